// The flap handles, flap position indicators and flap lights.
#include "panel/flaps.h"

#include <cmath>

#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/util.h"
#include "panel/ins_draw.h"
#include "panel/panel_utils.h"

namespace {

// The custom round dial an aircraft may give its round flap indicator.
constexpr int FLAP_CUSTOM_DIAL = 22;
// The lights' lamp sits left of the legend.
constexpr float FLAP_LIGHT_X = -29.0f;
// Half width of the handles' hot region, art pixels.
constexpr float FLAP_HANDLE_SEMI_WIDTH = 15.0f;

float flap_cus(const float* cus) {
  const float v = (ins_type >= 0 && ins_type < INS_CUS_TYPES) ? cus[ins_type] : 0.0f;
  return std::isfinite(v) ? v : 0.0f;
}

// 1 when the light of the current type shows.
int flap_light_on(const flt_struct& f) {
  switch (ins_type) {
    case 154: return f.handle_rat_req != f.handle_rat_act;
    case 155: return f.fla1_rat <= 0.0f;
    case 156: return f.fla1_rat >= 0.01f && f.fla1_rat <= 0.5f;
    default: return f.fla1_rat >= 1.0f;
  }
}

}  // namespace

void update_flaps() {
  flt_struct& f = flt[0];
  const float y1 = flap_cus(cus_dat_1), y2 = flap_cus(cus_dat_2);
  if (ins_type >= 154 && ins_type <= 157) {
    if (ins_esys) plot_ins_overlay(FLAP_LIGHT_X, 0.0f, 0.0f, flap_light_on(f), 2.0f, 1, 0, 0);
    return;
  }
  const float act = std::isfinite(f.handle_rat_act) ? f.handle_rat_act : 0.0f;
  if (ins_type == 153) {
    plot_ins_overlay(0.0f, y2 + (y1 - y2) * act, 0.0f, 0, 1.0f, 0, 0, 0);
    return;
  }
  if (ins_type == 152) {
    const veh_struct& v = veh[0];
    float lo_val = 0.0f, hi_val = 1.0f, lo_ang = y1, hi_ang = y2;
    if (v.cus_rnd_use[FLAP_CUSTOM_DIAL]) {
      lo_val = v.cus_rnd_lo_val[FLAP_CUSTOM_DIAL];
      hi_val = v.cus_rnd_hi_val[FLAP_CUSTOM_DIAL];
      lo_ang = v.cus_rnd_lo_ang[FLAP_CUSTOM_DIAL];
      hi_ang = v.cus_rnd_hi_ang[FLAP_CUSTOM_DIAL];
    }
    float ang = interp(lo_val, lo_ang, hi_val, hi_ang, act);
    if (!std::isfinite(ang)) ang = 0.0f;
    plot_ins_overlay(0.0f, 0.0f, ang, 0, 1.0f, 0, 1, 0);
    return;
  }
  if (ins_type >= 149 && ins_type <= 151)
    plot_eng_slider(0.0f, 0.0f, 1.0f, ins_size * y2, ins_size * y1, FLAP_HANDLE_SEMI_WIDTH, 0,
                    &f.handle_rat_req, 0, 2.0f);
}
