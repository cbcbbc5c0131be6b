// Snapshots of one aircraft: where it is, how it moves and how it lies, enough for the replay to
// fly the user's aircraft along a recording.
//
// The record is packed to 4 bytes, so its doubles may sit off their natural boundary: fields are
// read and written by value only, never through a pointer or reference to one of them.
#include "sim/snapshot.h"

#include <cstdint>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_consts.h"
#include "core/mnw_struct.h"
#include "core/snap_struct.h"
#include "core/util.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/quat.h"

void snap_save(snap_struct* out, int p) {
  if (out == nullptr) return;
  snap_struct s{};
  // A slot outside the aircraft gives an empty record rather than reading past the slots.
  if (p >= 0 && p < ACF_SLOTS) {
    const flt_struct& f = flt[p];
    s.lcl_tot_time[0] = mnw.locl_time;
    s.lcl_tot_time[1] = mnw.totl_time;
    s.lat_lon_ele[0] = f.dob_lat;
    s.lat_lon_ele[1] = f.dob_lon;
    s.lat_lon_ele[2] = f.dob_ele;
    const float vel_angs[9] = {f.vx, f.vy, f.vz, f.P, f.Q, f.R, f.the, f.psi, f.phi};
    for (int k = 0; k < 9; ++k) s.pln_vel_angs[k] = vel_angs[k];
    s.byt_dat[0] = 1;
    s.byt_dat[1] = static_cast<std::uint8_t>(p);
  }
  *out = s;
}

void snap_recall(snap_struct a, snap_struct b, float ratio) {
  // An empty record on either side places nothing. Only the user's aircraft is placed: a record
  // of another slot must not move it.
  if (a.byt_dat[0] == 0 || b.byt_dat[0] == 0) return;
  if (a.byt_dat[1] != 0) return;
  flt_struct& f = flt[0];

  double xa, ya, za, xb, yb, zb;
  xdob_xyz_with_latlonel(&xa, &ya, &za, a.lat_lon_ele[0], a.lat_lon_ele[1], a.lat_lon_ele[2]);
  xdob_xyz_with_latlonel(&xb, &yb, &zb, b.lat_lon_ele[0], b.lat_lon_ele[1], b.lat_lon_ele[2]);
  const double r = ratio;
  f.dob_x = xa + (xb - xa) * r;
  f.dob_y = ya + (yb - ya) * r;
  f.dob_z = za + (zb - za) * r;

  const float va[3] = {a.pln_vel_angs[0], a.pln_vel_angs[1], a.pln_vel_angs[2]};
  const float vb[3] = {b.pln_vel_angs[0], b.pln_vel_angs[1], b.pln_vel_angs[2]};
  f.vx = va[0] + (vb[0] - va[0]) * ratio;
  f.vy = va[1] + (vb[1] - va[1]) * ratio;
  f.vz = va[2] + (vb[2] - va[2]) * ratio;

  // Each angle the shorter way round, so a heading through north or a roll through inverted
  // does not swing the long way; below half a turn apart this is the plain linear blend.
  auto blend = [ratio](float a1, float a2) {
    return a1 + ratio * fltwrap(a2 - a1, -180.0f, 180.0f);
  };
  f.the = fltwrap(blend(a.pln_vel_angs[6], b.pln_vel_angs[6]), -180.0f, 180.0f);
  f.psi = fltwrap(blend(a.pln_vel_angs[7], b.pln_vel_angs[7]), 0.0f, 360.0f);
  f.phi = fltwrap(blend(a.pln_vel_angs[8], b.pln_vel_angs[8]), -180.0f, 180.0f);

  init_quaternion(f.psi, f.the, f.phi, f.q);
  set_attitude_trig(f, con.degtorad);
}
