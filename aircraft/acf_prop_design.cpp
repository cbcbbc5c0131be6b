// The propeller design rule: blade twist along the design helix, sweep toward the design blade
// speed.
#include "aircraft/acf_prop_design.h"

#include <cmath>

#include "aircraft/geometry/element_loc.h"
#include "aircraft/geometry/engine_kinds.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/util.h"

namespace {

constexpr int APD_ELEMENTS = 10;
constexpr float APD_SWEEP_RATE = 5.0f;   // degrees of sweep per second of editing
constexpr float APD_MAX_SWEEP = 90.0f;

bool apd_absolute_twist(int prop_type) { return prop_type == 0 || prop_type == 6; }

// Twist (degrees) of an element turning at r (m/s) in a flow of v_acf (m/s) along the axis. An
// element that does not turn (at the hub, or an engine just chosen with no design rpm) takes the
// formula's limit: across a flow, flat in none.
float apd_twist(float v_acf, float r) {
  if (r == 0.0f) return v_acf > 0.0f ? 90.0f : 0.0f;
  return std::atan(v_acf / r) * con.radtodeg;
}

// An element position that is not a number (a blade whose length or sweep is not one) counts as
// the hub, so no NaN twist spreads along the blade.
float apd_finite_or_0(float x) { return std::isfinite(x) ? x : 0.0f; }

}  // namespace

void ACF_prop_design(int p, float period_s) {
  if (p < 0 || p >= ACF_SLOTS) return;
  veh_struct& v = veh[p];
  for (int en = 0; en < ACF_ENGINES; ++en) {
    if (!has_this_thru(p, en, THRU_DISC)) continue;
    veh_engn_struct& e = v.engn[static_cast<size_t>(en)];
    veh_wing_struct& blade = v.wing[static_cast<size_t>(en)];
    if (apd_absolute_twist(e.prop_type)) e.min_pitch = e.max_pitch = 0.0f;
    const float omega = con.rpmtorsc * e.des_rpm_prp;
    const float v_blade = con.ktstomsc * e.des_kts_prp;
    const float v_acf = con.ktstomsc * e.des_kts_acf;
    blade.els = APD_ELEMENTS;
    for (int el = 0; el < APD_ELEMENTS; ++el) {
      // The element centre in metres: the record is in feet.
      const float at = static_cast<float>(el) + 0.5f;
      const float x = apd_finite_or_0(get_el_base_loc(p, en, at, 'X')) * con.fttomtrs;
      const float z = apd_finite_or_0(get_el_base_loc(p, en, at, 'Z')) * con.fttomtrs;
      const float sweep = e.bladesweep[el] * con.degtorad;
      const float r = omega * (x * std::cos(sweep) + z * std::sin(sweep));
      const float total = std::sqrt(r * r + v_acf * v_acf);
      if (total > v_blade) e.bladesweep[el] += period_s * APD_SWEEP_RATE;
      if (total < v_blade) e.bladesweep[el] -= period_s * APD_SWEEP_RATE;
      e.bladesweep[el] = fltlim(e.bladesweep[el], 0.0f, APD_MAX_SWEEP);
      blade.incidence[el] = apd_twist(v_acf, r);
    }
    if (!apd_absolute_twist(e.prop_type)) {
      const float tip = blade.incidence[APD_ELEMENTS - 1];
      for (int el = 0; el < APD_ELEMENTS; ++el) blade.incidence[el] -= tip;
    }
  }
}
