// The tow plane and the winch of the harness.
#include "tests/support/flight/flight_lines.h"

#include <cmath>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/quat.h"

namespace {

// Sets up the far end of a tow or winch launch by writing into the shared flight, line and
// settings records, with slot 0 as the towed aircraft and slot 1 as the tug. Both placing
// functions work from slot 0's current position and heading, and the velocity given to the tug at
// placing is what the move function later integrates.
constexpr float FL_WINCH_CABLE_M = 950.0f;

// World position of the point (x, y, z) of slot p's aircraft axes.
void fl_point_of(int p, float x, float y, float z, float out[3]) {
  const flt_struct& f = flt[p];
  float wx, wy, wz;
  acf_to_wrl(f, x, y, z, &wx, &wy, &wz);
  out[0] = static_cast<float>(f.dob_x) + wx;
  out[1] = static_cast<float>(f.dob_y) + wy;
  out[2] = static_cast<float>(f.dob_z) + wz;
}

}  // namespace

void FLIGHT_place_tow_plane(float ahead_m, float speed_msc) {
  const flt_struct& u = flt[0];
  flt_struct& t = flt[1];
  const float s = std::sin(u.psi * con.degtorad);
  const float c = std::cos(u.psi * con.degtorad);
  // Heading 0 points to -z and 90 to +x, so 100 m ahead at heading 90 adds 100 to x and leaves z.
  t.dob_x = u.dob_x + ahead_m * s;
  t.dob_y = u.dob_y;
  t.dob_z = u.dob_z - ahead_m * c;
  t.psi = u.psi;
  t.the = t.phi = 0.0f;
  init_quaternion(t.psi, t.the, t.phi, t.q);
  set_attitude_trig(t, con.degtorad);
  t.V_msc = speed_msc;
  t.vx = speed_msc * s;
  t.vy = 0.0f;
  t.vz = -speed_msc * c;
  t.ai_app_mode = 3;
  *FM_settings().tow_inprog = 1;
  // The tug's hook point depends on the position and attitude written above, so the rope ends come
  // last.
  fl_point_of(0, 0.0f, veh[0].tow_hook_Y, veh[0].tow_hook_Z, env.tow_line[0]);
  fl_point_of(1, 0.0f, veh[1].tow_hook_Y, veh[1].tow_hook_Z, env.tow_line[1]);
}

void FLIGHT_move_tow_plane(float period) {
  flt_struct& t = flt[1];
  // Velocity and attitude stay as they are: 40 m/s over 0.05 s moves it 2 m.
  t.dob_x += t.vx * period;
  t.dob_y += t.vy * period;
  t.dob_z += t.vz * period;
}

void FLIGHT_place_winch() {
  const flt_struct& u = flt[0];
  const float at[3] = {static_cast<float>(u.dob_x), static_cast<float>(u.dob_y),
                       static_cast<float>(u.dob_z)};
  // With both ends on one point, each line starts with zero length.
  for (int end = 0; end < 2; ++end)
    for (int k = 0; k < 3; ++k) env.tow_line[end][k] = env.jet_line[end][k] = at[k];
  const fm_settings_struct& settings = FM_settings();
  *settings.win_len = FL_WINCH_CABLE_M;
  settings.winxyz[0] = at[0] + FL_WINCH_CABLE_M * std::sin(u.psi * con.degtorad);
  settings.winxyz[1] = at[1];
  settings.winxyz[2] = at[2] - FL_WINCH_CABLE_M * std::cos(u.psi * con.degtorad);
  *settings.win_waiting = 1;
}
