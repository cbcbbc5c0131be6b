// The flight plan followed once a second: legs measured from the aircraft through the active
// entry on, the active entry advanced past waypoints that lie behind, the GPS handed the active
// entry, and the distance and time to the shown entry.
#include <cmath>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "panel/avionics/flight_plan.h"
#include "panel/avionics/fms.h"
#include "panel/avionics/gps.h"

float dis_to_go_nm = 0.0f;
int ete_hrs = 0, ete_min = 0;
int old_fms_next_index = -1;

namespace {
// A waypoint nearer than this and more than kFmsBehindDeg off the heading has been passed.
constexpr float kFmsPassNm = 10.0f;
constexpr float kFmsBehindDeg = 90.0f;
// The time to go shown at most: 99:59.
constexpr int kFmsMaxEteSec = 99 * 3600 + 59 * 60;
}  // namespace

void FMS_legs_pass() {
  if (nav.fms_type[0] == 0 || nav.fms_type[1] == 0 || !mnw.puff1) return;
  dis_to_go_nm = 0.0f;
  const int e1 = intlim(nav.fms_next_index, 1, NAV_FMS_ENTRIES - 1);
  // A leg starts at the last positioned point before it: the aircraft for the first leg, so an
  // empty entry in between never makes a leg from 0, 0.
  float lat1 = static_cast<float>(flt[0].dob_lat), lon1 = static_cast<float>(flt[0].dob_lon);
  const float psi = flt[0].psi;
  for (int e = e1; e < NAV_FMS_ENTRIES - 1; ++e) {
    if (!FMS_entry_has_position(e)) continue;
    float dis_to_e = 0.0f, crs_to_e = 0.0f;
    FMS_leg_measure(lat1, lon1, nav.fms_lat[e], nav.fms_lon[e], &dis_to_e, &crs_to_e);
    lat1 = nav.fms_lat[e];
    lon1 = nav.fms_lon[e];
    if (e <= nav.fms_disp_index) dis_to_go_nm += dis_to_e;
    if (!FMS_entry_has_position(e + 1)) continue;
    const float hdg_err = fltwrap(psi - crs_to_e, -180.0f, 180.0f);
    if (e == nav.fms_next_index && dis_to_e < kFmsPassNm && std::fabs(hdg_err) > kFmsBehindDeg)
      nav.fms_next_index = e + 1;
  }
  get_targ_for_index(nav.fms_next_index);

  float speed = flt[0].V_msc;
  speed = std::isfinite(speed) ? fltlim(speed, 0.01f, 9.9e9f) : 0.01f;
  const float t_sec = dis_to_go_nm * con.nmtomtrs / speed;
  const int t = std::isfinite(t_sec) ? static_cast<int>(fltlim(t_sec, 0.0f, float(kFmsMaxEteSec))) : 0;
  ete_hrs = t / 3600;
  ete_min = t / 60 - 60 * ete_hrs;

  if (nav.fms_next_index != old_fms_next_index) {
    old_fms_next_index = nav.fms_next_index;
    nav.fms_disp_index = intlim(nav.fms_next_index, 0, NAV_FMS_ENTRIES - 1);
  }
}
