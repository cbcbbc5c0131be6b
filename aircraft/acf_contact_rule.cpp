// Contact springs and the resting attitude of an aircraft, in file units.
#include "aircraft/acf_contact_rule.h"

#include <algorithm>
#include <cmath>

#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/geometry/presence.h"
#include "core/acf_struct.h"

namespace {

constexpr float CR_FAR = 9.9e9f;
constexpr float CR_STEP = 0.05f;       // largest step of the height (ft) and pitch (deg)
constexpr float CR_RUNAWAY = 100.0f;   // a height or pitch beyond this is reset
constexpr float CR_TIP_OVER = 29.9f;   // deg: a pitch beyond this rests level
constexpr float CR_CENTRE = 0.1f;      // ft: a gear this near the centre line is on it
constexpr int CR_FIRST_BODY = 56;
constexpr int CR_LAST_BODY = 84;
constexpr float CR_RAD = 0.017453292f;

// A gear's share of the stiffness by its tyre against the biggest tyre. A record made in memory
// skips the reader's floor on tyre sizes: with no tyre of any size (or sizes that are not
// numbers) every gear keeps its whole spring instead of a 0/0.
float cr_tyre_factor(float radius, float biggest) {
  const float ratio = radius / biggest;
  if (!(biggest > 0.0f) || !std::isfinite(ratio)) return 1.0f;
  return std::clamp(ratio, 0.0f, 1.0f);
}

float cr_settle(float v) { return std::isfinite(v) && std::fabs(v) <= CR_RUNAWAY ? v : 0.0f; }

void cr_no_gear(int p) {
  veh_struct& v = veh[p];
  const float th = v.the_eqlbm * CR_RAD;
  const float s = std::sin(th), c = std::cos(th);
  float h = 0.0f;
  const int n = static_cast<int>(v.part.size());
  for (int b = CR_FIRST_BODY; b <= CR_LAST_BODY && b < n; ++b) {
    if (!has_this_body(p, b)) continue;
    const veh_part_struct& part = v.part[b];
    for (int i = 0; i < ACF_PART_STATIONS; ++i)
      for (int j = 0; j < ACF_PART_POINTS; ++j) {
        const float y = part.part_y + part.geo_xyz[i][j][1];
        const float z = part.part_z + part.geo_xyz[i][j][2];
        h = std::max(h, z * s - y * c);
      }
  }
  v.h_eqlbm = cr_settle(h + v.cgY * c - v.cgZ * s);
}

}  // namespace

float ACF_static_deflection(float m_max) {
  const float d = 0.1f + (m_max - 1.0f) * (0.9f / 99999.0f);
  return std::clamp(std::isfinite(d) ? d : 0.1f, 0.1f, 1.0f);
}

void ACF_contact_rest_step(int p) {
  if (p < 0 || p >= ACF_SLOTS) return;
  veh_struct& v = veh[p];
  if (!v.gear_EQ) {
    cr_no_gear(p);
    return;
  }
  const int n_gear = std::min(static_cast<int>(v.gear.size()), ACF_GEAR);

  // Springs from the weight; the legs as extended.
  const float statdef = ACF_static_deflection(v.m_max);
  for (veh_part_struct& part : v.part) {
    part.scon = v.m_max / statdef / 5.0f * 0.1f;
    part.damp = part.scon * 0.1f;
  }
  int count = 0;
  float rad_sum = 0.0f;
  for (int g = 0; g < n_gear; ++g) {
    if (!has_this_gear(p, g)) continue;
    veh_gear_struct& gr = v.gear[g];
    gr.scon = v.m_max / statdef / 3.0f;
    gr.damp = gr.scon * 0.1f;
    gr.latN = gr.latE, gr.lonN = gr.lonE, gr.axiN = gr.axiE;
    gr.dep_rat = 1.0f;
    ++count;
    rad_sum += gr.tire_radius;
  }

  // A tail-sitter: its wheels spread more in height than along the aircraft.
  float z_lo = CR_FAR, z_hi = -CR_FAR, y_lo = CR_FAR, y_hi = -CR_FAR;
  for (int g = 0; g < n_gear; ++g) {
    if (!has_this_gear(p, g)) continue;
    const float z = ret_gear_z_nodef(p, g), y = ret_gear_y_nodef(p, g, 0);
    z_lo = std::min(z_lo, z), z_hi = std::max(z_hi, z);
    y_lo = std::min(y_lo, y), y_hi = std::max(y_hi, y);
  }
  if (y_hi - y_lo > z_hi - z_lo) {
    v.h_eqlbm = z_hi - v.cgZ;
    v.the_eqlbm = 90.0f;
    return;
  }

  // Stiffness by the part each gear plays.
  if (count > 0) {
    const float ave_rad = rad_sum / static_cast<float>(count);
    float biggest = 0.0f, ave_gear_z = 0.0f;
    for (int g = 0; g < n_gear; ++g) {
      if (!has_this_gear(p, g)) continue;
      biggest = std::max(biggest, v.gear[g].tire_radius);
      ave_gear_z += std::fabs(ret_gear_z_nodef(p, g) - v.cgZ);
    }
    ave_gear_z /= static_cast<float>(count);
    for (int g = 0; g < n_gear; ++g) {
      if (!has_this_gear(p, g)) continue;
      veh_gear_struct& gr = v.gear[g];
      float k = 1.0f;
      if (gr.gear_type != 1) {
        if (std::fabs(gr.gear_x) > CR_CENTRE && gr.tire_radius < 0.99f * ave_rad) k *= 0.25f;
        if (std::fabs(gr.gear_x) < CR_CENTRE && ret_gear_z_nodef(p, g) - v.cgZ > ave_gear_z)
          k *= 0.5f;
        k *= cr_tyre_factor(gr.tire_radius, biggest);
      } else {
        k *= 0.5f;
      }
      gr.scon *= k;
      gr.damp *= k;
    }
  }

  // One relaxation step towards the height and pitch at which the springs carry the weight.
  const float th = v.the_eqlbm * CR_RAD;
  const float s = std::sin(th), c = std::cos(th);
  float force = 0.0f, moment = 0.0f;
  for (int g = 0; g < n_gear; ++g) {
    if (!has_this_gear(p, g)) continue;
    veh_gear_struct& gr = v.gear[g];
    const float dy = ret_gear_y_nodef(p, g, 0) - v.cgY;
    const float dz = ret_gear_z_nodef(p, g) - v.cgZ;
    const float bottom = v.h_eqlbm + dy * c - dz * s - gr.tire_radius;
    gr.stat_def = std::clamp(-bottom, 0.0f, CR_FAR);
    if (!std::isfinite(gr.stat_def)) gr.stat_def = 0.0f;
    force += gr.stat_def * gr.scon;
    moment += gr.stat_def * gr.scon * (dy * s + dz * c);
  }
  if (v.m_max > 0.0f) {
    v.h_eqlbm += std::clamp((force - v.m_max) / v.m_max * CR_STEP, -CR_STEP, CR_STEP);
    v.the_eqlbm -= std::clamp(moment / v.m_max * CR_STEP, -CR_STEP, CR_STEP);
  }
  v.the_eqlbm = std::clamp(v.the_eqlbm, -30.0f, 30.0f);
  if (std::fabs(v.the_eqlbm) > CR_TIP_OVER) v.the_eqlbm = 0.0f;
  v.h_eqlbm = cr_settle(v.h_eqlbm);
  v.the_eqlbm = cr_settle(v.the_eqlbm);

  // Four skids rest without deflection.
  if (n_gear >= 4 && v.gear[0].gear_type == 1 && v.gear[1].gear_type == 1 &&
      v.gear[2].gear_type == 1 && v.gear[3].gear_type == 1)
    for (int g = 0; g < 4; ++g) v.gear[g].stat_def = 0.0f;
}
