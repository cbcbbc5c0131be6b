// Released weapons in flight: once per frame, after both force passes, carried stores are put
// back on their attachments and every released one is flown as a rigid body from the forces and
// moments the last force pass left on it.
//
// Body axes are the weapon's (x right, y up, z aft); its roll inertia is Jzz, pitch Jxx, yaw Jyy.
// The velocity is advanced before the position on each axis (semi-implicit Euler), which keeps a
// store falling from rest exact to first order in the frame period.
#include <algorithm>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/hl_consts.h"
#include "core/mnw_struct.h"
#include "core/wpn_struct.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/quat.h"
#include "flightmodel/weapons/weapons.h"
#include "flightmodel/weapons/weapons_attach.h"

namespace {

// A released store rolls back towards wings level at this many rad/s per degree of bank, the
// bank counted up to WL_LEVEL_BANK_MAX_DEG: fins alone would let it spin up without bound.
constexpr float WL_LEVEL_RATE_PER_DEG = 0.01f;
constexpr float WL_LEVEL_BANK_MAX_DEG = 30.0f;

// a / b, or 0 when b is not above 0: a store of no mass or a body without wetted area (whose
// inertia the weapon load leaves at 0) would otherwise leave the step infinite or NaN.
float wl_per(float a, float b) { return b > 0.0f ? a / b : 0.0f; }

void wl_fly(wpn_struct& w, float dt) {
  const float m = w.total_weapon_mass_now;

  // Body force into world axes: roll, then pitch, then heading.
  const float A = w.fx_axis * w.cos_phi + w.fy_axis * w.sin_phi;
  const float B = w.fy_axis * w.cos_phi - w.fx_axis * w.sin_phi;
  const float C = B * w.cos_the - w.fz_axis * w.sin_the;
  const float D = B * w.sin_the + w.fz_axis * w.cos_the;
  const float ax = wl_per(A * w.cos_psi - D * w.sin_psi, m);
  const float ay = wl_per(C, m) - con.g;
  const float az = wl_per(A * w.sin_psi + D * w.cos_psi, m);

  const float P_dot = wl_per(w.L, w.Jzz_unitmass * m);
  const float Q_dot = wl_per(w.M, w.Jxx_unitmass * m);
  const float R_dot = wl_per(w.N, w.Jyy_unitmass * m);

  w.vx += ax * dt;
  w.x += w.vx * dt;
  w.Prad += P_dot * dt;
  w.vy += ay * dt;
  w.y += w.vy * dt;
  w.Qrad += Q_dot * dt;
  w.vz += az * dt;
  w.z += w.vz * dt;
  w.Rrad += R_dot * dt;

  w.Prad = -WL_LEVEL_RATE_PER_DEG *
           std::clamp(w.phi_wrl, -WL_LEVEL_BANK_MAX_DEG, WL_LEVEL_BANK_MAX_DEG);

  // The turn of this frame in body axes, the yaw increment in the heading place.
  const float k = dt * con.radtodeg;
  float dq[4];
  init_quaternion(w.Rrad * k, w.Qrad * k, w.Prad * k, dq);
  mul_quat(w.q, dq, w.q);
  quat_to_euler(w.q, &w.psi_wrl, &w.the_wrl, &w.phi_wrl);
}

}  // namespace

void integ_weapons(int p) {
  if (p < 0 || p >= ACF_SLOTS) return;
  std::vector<wpn_struct>& slots = veh[p].wpn;
  const int n = std::min<int>(WPN_AIRCRAFT_SLOTS, static_cast<int>(slots.size()));
  for (int en = 0; en < n; ++en) {
    const wpn_struct& w = slots[static_cast<size_t>(en)];
    if (w.type != 0 && (w.free_flyer == 0 || w.action_mode == 0)) attach_weapon(p, en);
  }
  const float dt = mnw.prd_FM;
  for (int en = 0; en < n; ++en) {
    wpn_struct& w = slots[static_cast<size_t>(en)];
    if (w.type != 0 && w.free_flyer != 0 && w.action_mode == 1) wl_fly(w, dt);
  }
}
