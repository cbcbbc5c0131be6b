// The panel loop: slot by slot, the context record and the registry's handler.
#include "panel/panel_loop.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "panel/ins_registry.h"
#include "panel/panel_gl.h"
#include "panel/panel_hooks.h"
#include "render/cockpit_obj.h"
#include "render/effects.h"
#include "render/view_class.h"
#include "shell/menu_commands.h"

namespace {

// Whether the panel of this pass is the 3-D cockpit's texture.
int pl_is_3dc() {
  if (ren.view_type_act != MENU_CMD_VIEW_FORWARD) return 1;
  return plot_OBJ7_cock() || plot_AV3D_cock() ? 1 : 0;
}

void pl_run_handler(const ins_registry_row_struct& row, const ins_ctx_struct& ctx, int* counter,
                    int* counter2) {
  row.handler(ctx, counter, counter2);
}

}  // namespace

void APP_update_panel() { PANEL_pass(pl_run_handler); }

void PANEL_pass(panel_dispatch_fn dispatch) {
  // The pass's quads are drawn grouped (panel/panel_gl.h); everything is on screen on return.
  panel_gl_batch_class batch;
  if (veh[0].old_cus_layers) {
    PANEL_hooks().old_ins_loop();
    return;
  }
  ins_pass_counters_struct counters;
  const float saved_x = mnw.win_x, saved_y = mnw.win_y;
  set_lit_ins(0);
  is_3dc = pl_is_3dc();
  for (int n = 0; n < ACF_PANEL_INS; n++) {
    const int t = veh[0].ins_type[n];
    if (t == -1) continue;
    if (t < 0 || t >= INS_TYPE_COUNT) {
      mnw.win_x = saved_x;
      mnw.win_y = saved_y;
      set_cur_ins(-1);
      const std::string name(veh[0].name, strnlen(veh[0].name, sizeof(veh[0].name)));
      __MACIBM_alert(0, "Bad instrument type!", "(no art path)", name, "", ALERT_FATAL, "p_update",
                     __LINE__);
      return;
    }
    ins_ctx_struct ctx = PANEL_slot_ctx(n);
    // Rounded in floating point: a file's huge position only lands the instrument off screen.
    ctx.x = std::round(saved_x + veh[0].ins_x[n]);
    ctx.y = std::round(saved_y + veh[0].ins_y[n] - zoom.Pscroll_pix);
    PANEL_make_current(ctx);
    const ins_registry_row_struct& row = INS_registry(t);
    if (row.handler == nullptr) continue;
    int* counter = row.facts->counter != CTR_NONE ? &counters.v[row.facts->counter] : nullptr;
    int* counter2 = row.facts->counter2 != CTR_NONE ? &counters.v[row.facts->counter2] : nullptr;
    dispatch(row, ctx, counter, counter2);
    INS_counter_advance(row.counter, counter, veh[0].num_engines);
  }
  mnw.win_x = saved_x;
  mnw.win_y = saved_y;
  set_cur_ins(-1);
}
