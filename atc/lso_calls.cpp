// The landing signal officer's calls.
#include "atc/lso_calls.h"

#include <cmath>
#include <string>

#include "atc/atc_phrases.h"
#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "shell/sound_entry.h"

namespace {

constexpr double LSO_RAD_TO_DEG = 57.295779513082320876798154814105;

// The carrier must lie well inside the loaded region: near its edge the ship step has no water.
bool lso_carrier_in_region() {
  const float x = env.boat_x[0], z = env.boat_z[0];
  return x >= env.reg_x1_mtr + 2500.0f && x <= env.reg_x2_mtr - 2500.0f &&
         z >= env.reg_z1_mtr + 2500.0f && z <= env.reg_z2_mtr - 2500.0f;
}

}  // namespace

void LSO_respond() {
  if (!lso_carrier_in_region()) return;

  const double dx = atc.carr_dxyz[0], dy = atc.carr_dxyz[1], dz = atc.carr_dxyz[2];
  const double dis = std::sqrt(dx * dx + dz * dz);
  const double dis_nm = dis * con.mtrstonm;
  const double brng = std::atan2(-dx, dz) * LSO_RAD_TO_DEG;
  const double gs = std::atan2(dy, dis) * LSO_RAD_TO_DEG;
  // The angled deck lies 8 degrees left of the ship's heading.
  const double land_crs = double(env.boat_psi[0]) - 8.0;
  const double lineup = ATC_wrap180(brng - land_crs);
  const double hdg_off = ATC_wrap180(double(flt[0].psi) - land_crs);

  // A broken offset (non-finite) fails every test below and so counts as out of the groove.
  const bool in_groove = std::fabs(lineup) < 15.0 && std::fabs(hdg_off) < 15.0 && gs >= 1.0 &&
                         gs <= 9.0 && dis_nm >= 0.1 && dis_nm <= 5.0;
  if (!in_groove) {
    atc.car_in_groove = 0;
    return;
  }
  if (!atc.car_in_groove) {
    std::string s = "Call the ball, I L S 1 0 8 point 0 0, heading ";
    app_heading_string(&s, std::trunc(land_crs), 1);
    SPEECH_speakstring(s, 1);
    atc.car_in_groove = 1;
    return;
  }
  if (veh[0].collective_EQ) return;

  const float alpha = flt[0].alpha;
  const bool lo = gs < 2.0, hi = gs > 6.0;
  const bool fast = alpha < 6.0f, slow = alpha > 12.0f;
  const bool left = lineup > 3.0, rigt = lineup < -3.0;
  const char* call = nullptr;
  if (dis_nm < 0.25) {
    if (hi || lo) call = "Wave Off!";
    else if (fast) call = "Attitude!";
  } else if (hi) call = "Power Off";
  else if (lo) call = "Power";
  else if (fast) call = "Power Off";
  else if (slow) call = "Power";
  else if (left) call = "Right for line up";
  else if (rigt) call = "Come left";
  if (call) SPEECH_speakstring(call, 1);
}
