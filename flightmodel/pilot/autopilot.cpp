// The flight control computer's driver, its kept values, and the small lever and mode functions
// the panel and the world step share with it.
//
// One call runs three stages on the slot given: the mode logic with the flight director and the
// servo channels, then stability augmentation, trims, the final control commands and the ground
// automation, then the engine and propeller automation. The stages pass their per-frame values
// in one record (autopilot_local.h); what must outlive the frame is in the statics record.
#include "flightmodel/pilot/autopilot.h"

#include <cmath>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "flightmodel/pilot/autopilot_internal.h"
#include "flightmodel/pilot/autopilot_local.h"

namespace {

autopilot_statics_struct ap_kept;

}  // namespace

const autopilot_statics_struct& AP_statics() { return ap_kept; }
autopilot_statics_struct& AP_statics_rw() { return ap_kept; }
void AP_reset_statics() { ap_kept = autopilot_statics_struct(); }

void update_autopilot(int p) {
  if (p < 0 || p >= ACF_SLOTS) return;
  ap_call_struct c;
  c.p = p;
  // A placing frame has no period; rates and integrators then stand still.
  c.prd = mnw.prd_FM > 0.0f && std::isfinite(mnw.prd_FM) ? mnw.prd_FM : 0.0f;
  AP_modes_and_servos(c);
  AP_stability_and_commands(c);
  AP_engine_automation(c);
}

void auto_set_thro_prop(float in_rat, float* thro_rat, float* prop_rat) {
  const veh_struct& v = veh[0];
  const float idle = v.auto_omega_idle, open = v.auto_omega_open, fire = v.auto_omega_fire;
  const float span = fire - idle > 1.0f ? fire - idle : 1.0f;
  const float h = (open - idle) / span;  // lever position where the throttle is fully open

  *thro_rat = h != 0.0f ? fltlim(in_rat / h, 0.0f, 1.0f) : 0.5f;

  float omega = 0.0f;
  if (in_rat <= h) {
    omega = h != 0.0f ? idle + in_rat * (open - idle) / h : (idle + open) * 0.5f;
    omega = fltlim(omega, fltmin2(idle, open), fltmax2(idle, open));
  }
  if (in_rat >= h) {
    omega = h != 1.0f ? fire + (in_rat - 1.0f) * (open - fire) / (h - 1.0f) : (fire + open) * 0.5f;
    omega = fltlim(omega, fltmin2(fire, open), fltmax2(fire, open));
  }

  const float lo = v.RSC_mingreen_ENGN, hi = v.RSC_redline_PROP;
  *prop_rat = hi != lo ? fltlim((omega - lo) / (hi - lo), 0.0f, 1.0f) : 0.5f;
}

int otto_running() {
  if (nav.mode_fdir != 2) return 0;
  const bool all_off = nav.mode_thro == 9 && nav.mode_hdng == 9 && nav.mode_alt_ == 9 &&
                       nav.mode_hnav == 9 && nav.mode_vnav == 9;
  return all_off ? 0 : 1;
}

float kias_with_mach(float mach) {
  // Air of no density (or a negative ratio from a bad weather record) reads no speed.
  return std::sqrt(fltmax2(0.0f, con.lcl_sig)) * mach * con.lcl_a * con.msctokts;
}
