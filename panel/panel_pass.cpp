// The panel pass's state: building a slot's context record and mirroring it into the
// current-instrument globals.
#include "panel/panel_pass.h"

#include <cmath>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/tex_refs.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "shell/tman.h"

int is_3dc = 0;

namespace {

constexpr int PP_LAYERS = TEX_REF_INS_LAYERS;
static_assert(TEX_REF_INS_LAYER_STEP == ACF_PANEL_INS, "one art reference per panel slot");
// Failure item of slot n.
constexpr int PP_FAIL_SLOT0 = 26;
constexpr unsigned char PP_FAILED = 6;

void pp_mirror(const ins_ctx_struct& ctx) {
  ins_index = ctx.slot;
  ins_type = ctx.type;
  ins_size = ctx.size;
  ins_copi01 = ctx.copi01;
  ins_emer01 = ctx.emer01;
  ins_esys = ctx.esys;
  ins_avio = ctx.avio;
  ins_ac = ctx.ac;
  for (int L = 0; L < PP_LAYERS; L++) {
    const int ref = INS_layer_ref(L, ctx.slot);
    tex_dx_vis[L] = tman.tex_dx_vis(ref);
    tex_dy_vis[L] = tman.tex_dy_vis(ref);
    tex_dx_tot[L] = tman.tex_dx_tot(ref);
    tex_dy_tot[L] = tman.tex_dy_tot(ref);
  }
}

}  // namespace

ins_ctx_struct PANEL_slot_ctx(int slot) {
  ins_ctx_struct ctx;
  if (slot < 0) slot = 0;
  if (slot >= ACF_PANEL_INS) slot = ACF_PANEL_INS - 1;
  ctx.slot = slot;
  ctx.type = veh[0].ins_type[slot];
  ctx.size = veh[0].ins_size[slot];
  // Instruments divide by the scale; the aircraft reader already mends a bad one.
  if (!(ctx.size > 0.0f) || !std::isfinite(ctx.size)) ctx.size = 1.0f;
  int wiring = veh[0].ins_specs[slot];
  ctx.copi01 = wiring >= 2 ? 1 : 0;
  if (ctx.copi01) wiring -= 2;
  ctx.emer01 = wiring >= 1 ? 1 : 0;
  if (ctx.type >= 0 && ctx.type < INS_TYPE_COUNT && ins_powr[ctx.type]) {
    ctx.esys = esys_working(ctx.emer01);
    ctx.avio = avio_working(ctx.emer01);
    ctx.ac = ac_working(ctx.emer01);
    if (flt[0].fail_stat[PP_FAIL_SLOT0 + slot] == PP_FAILED) ctx.esys = ctx.avio = ctx.ac = 0;
  }
  ctx.is_3dc = is_3dc;
  return ctx;
}

void PANEL_make_current(const ins_ctx_struct& ctx) {
  pp_mirror(ctx);
  mnw.win_x = ctx.x;
  mnw.win_y = ctx.y;
}

void set_cur_ins(int slot) {
  if (slot < 0) {
    ins_index = 0;
    ins_type = -1;
    ins_size = 1.0f;
    ins_copi01 = 0;
    ins_emer01 = 0;
    // Commands between passes find the main bus's avionics power, as the legacy callers expect.
    ins_esys = ins_avio = ins_ac = avio_working(0);
    return;
  }
  pp_mirror(PANEL_slot_ctx(slot));
}

int PANEL_new_frame(float* stamp) {
  if (*stamp == mnw.real_time) return 0;
  *stamp = mnw.real_time;
  return 1;
}
