// The air data and forces of the user's free-flying weapons: what a carried store adds to the
// aircraft, and what a released one stores for its own flight.
#include "flightmodel/weapons/weapons_aero.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "aircraft/geometry/geometry.h"
#include "aircraft/std_atmosphere.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_consts.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "flightmodel/state/atmosphere.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_report.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/forces_blocks.h"
#include "flightmodel/forces/forces_element.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/weapons/weapons.h"
#include "flightmodel/state/wind.h"

namespace {

constexpr int WF_TERRAIN_CHECKER = 40;   // + slot: the weapons' terrain-cache slots
constexpr float WF_MAX_LEAD_TIME = 10.0f;  // s: the prediction looks no further ahead
constexpr float WF_MIN_FIN_SIZE = 0.01f;   // m: smaller fins do nothing
constexpr int WA_SMOKE_COLOUR = 16;
constexpr float WA_SMOKE_ALPHA = 2.0f;

// The flow on the weapon: speeds, angles (rad) and the axial component of the relative wind.
struct wf_air_struct {
  float alpha = 0.0f, beta = 0.0f, angle = 0.0f;
  float u = 0.0f;
  float air[3] = {0.0f, 0.0f, 0.0f};  // air velocity of the weapon, world axes
  float rho = 0.0f;
};

// Lift, side force and drag along the weapon's path (N).
struct wf_path_force_struct {
  float drag = 0.0f, side = 0.0f, lift = 0.0f;
};

bool wf_predicted_kind(int type) {
  return type == 8 || type == 9 || type == 10 || type == 15 || type == 19 || type == 20;
}

// The target slot, when it names one the simulator moves; -1 otherwise, since the setting comes
// from keys, situations, datagrams and plug-ins and may name anything.
int wf_target_slot() {
  const fm_settings_struct& s = FM_settings();
  const int n = std::clamp(FM_hooks().planes_to_handle(*s.num_acf), 0, ACF_SLOTS);
  const int t = *s.p_targ;
  return t >= 0 && t < n ? t : -1;
}

void wf_predict(wpn_struct& w, const flt_struct& t) {
  const float lead = w.time_point;
  const float dx = static_cast<float>(t.dob_x + t.vx * lead) - w.x;
  const float dy = static_cast<float>(t.dob_y + t.vy * lead) - w.y;
  const float dz = static_cast<float>(t.dob_z + t.vz * lead) - w.z;
  w.dist_point = pythag(dx, dy, dz);
  w.time_point = fltlim(w.dist_point / fltmax2(w.V_msc, 1.0f), 0.0f, WF_MAX_LEAD_TIME);
  const float psi_to = std::atan2(dx, -dz) * con.radtodeg;
  // atan2 of the climb over the level distance: the same angle, and 90 degrees straight above.
  const float the_to = std::atan2(dy, pythag(dx, dz)) * con.radtodeg;
  w.del_psi = fltwrap(psi_to - w.psi_wrl, -180.0f, 180.0f);
  w.del_the = fltwrap(the_to - w.the_wrl, -180.0f, 180.0f);
  w.rudd_rat = 0.0f;
  w.elev_rat = 0.0f;
  w.dist_targ = pythag(static_cast<float>(t.dob_x) - w.x, static_cast<float>(t.dob_y) - w.y,
                       static_cast<float>(t.dob_z) - w.z);
}

// Detonates a released weapon that left the usable region or went below the terrain; true when
// it did.
bool wf_detonated(wpn_struct& w, int en) {
  if (!WPN_in_usable_region(w.x, w.z)) {
    w.action_mode = 2;
    return true;
  }
  const float ground = return_terrain_y(w.x, w.z, WF_TERRAIN_CHECKER + en);
  if (w.y < ground) {
    w.action_mode = 2;
    w.y = ground;
    w.impact_time = mnw.totl_time;
    return true;
  }
  return false;
}

wf_air_struct wf_air_data(wpn_struct& w) {
  const float d2r = con.degtorad;
  w.sin_the = std::sin(w.the_wrl * d2r);
  w.cos_the = std::cos(w.the_wrl * d2r);
  w.sin_psi = std::sin(w.psi_wrl * d2r);
  w.cos_psi = std::cos(w.psi_wrl * d2r);
  w.sin_phi = std::sin(w.phi_wrl * d2r);
  w.cos_phi = std::cos(w.phi_wrl * d2r);
  w.L = w.M = w.N = 0.0f;

  wf_air_struct a;
  a.air[0] = w.vx - wind.final_X_msc;
  a.air[1] = w.vy - wind.final_Y_msc;
  a.air[2] = w.vz - wind.final_Z_msc;
  float lateral, vertical;
  wrl_to_any(-a.air[0], -a.air[1], -a.air[2], &lateral, &vertical, &a.u, w.sin_psi, w.cos_psi,
             w.sin_the, w.cos_the, w.sin_phi, w.cos_phi);
  a.alpha = std::atan2(vertical, a.u);
  a.beta = std::atan2(lateral, a.u);
  a.angle = std::atan2(pythag(lateral, vertical), std::fabs(a.u));
  w.V_msc = pythag(w.vx, w.vy, w.vz);
  w.AV_msc = pythag(a.air[0], a.air[1], a.air[2]);

  double lat, lon, ele;
  xdob_latlonel_with_xyz(&lat, &lon, &ele, w.x, w.y, w.z);
  a.rho = find_current_rho_rat() * find_standard_rho(env.planet, static_cast<float>(ele));
  return a;
}

// The weapon's own moment of a force given along its path (drag, side, lift) acting at (x, y, z)
// from its centre of gravity, as the aircraft's force-at-a-point turns and adds it.
void wf_add_moment(wpn_struct& w, const wf_air_struct& a, const wf_path_force_struct& f, float x,
                   float y, float z) {
  const float sa = std::sin(a.alpha), ca = std::cos(a.alpha);
  const float sb = std::sin(a.beta), cb = std::cos(a.beta);
  const float nrml = f.lift * ca + f.drag * sa;
  const float axil = (f.drag * ca - f.lift * sa) * cb - f.side * sb;
  const float side = f.side * cb + f.drag * sb;
  w.L += side * y - nrml * x;
  w.M += axil * y - nrml * z;
  w.N += axil * x - side * z;
}

// Adds the fins' forces to the totals and their moments to the weapon. k is -1 unless the body
// side force is exactly 0.
void wf_fins(wpn_struct& w, const wf_air_struct& a, float k, wf_path_force_struct* tot) {
  const float d2r = con.degtorad;
  const float sa = std::sin(a.alpha), ca = std::cos(a.alpha);
  const float sb = std::sin(a.beta), cb = std::cos(a.beta);
  const float uc = std::fabs(a.u) > 1.0f ? a.u : (a.u < 0.0f ? -1.0f : 1.0f);
  for (int i = 0; i < WPN_FINS; ++i) {
    const float semilen = w.mis_fin_semilen[i];
    if (!(semilen > WF_MIN_FIN_SIZE) ||
        !(w.mis_fin_cr[i] > WF_MIN_FIN_SIZE || w.mis_fin_ct[i] > WF_MIN_FIN_SIZE))
      continue;
    const float cs = std::cos(w.mis_fin_sweep[i] * d2r);
    const float qf = 0.5f * a.rho * sqr(a.u * cs);
    const float area = (w.mis_fin_cr[i] + w.mis_fin_ct[i]) * 0.5f * semilen * cs;
    const float arm = 0.5f * semilen * cs + w.mis_fin_z[i];
    const float a_q = std::atan(arm * w.Qrad / uc);
    const float a_r = std::atan(arm * w.Rrad / uc);
    for (int j = 0; j < 2; ++j) {
      const float sd = std::sin(w.mis_fin_dihed[i][j] * d2r);
      const float cd = std::cos(w.mis_fin_dihed[i][j] * d2r);
      const float af = ((a.alpha + a_q) * cd + (a.beta + a_r) * sd * k) * con.radtodeg;
      const float fn = 0.05f * af * area * qf;
      const float fd = 0.001f * af * af * area * qf;
      const float fs = fn * sd * k;
      const float fl = fn * cd;
      tot->drag += fd;
      tot->side += fs;
      tot->lift += fl;
      w.M -= (fl * ca + fd * sa) * arm;
      w.N -= (fs * cb + fd * sb) * arm;
    }
  }
}

void wf_carried_on_aircraft(const wpn_struct& w, int en, const wf_path_force_struct& tot) {
  const veh_struct& v = veh[0];
  if (static_cast<size_t>(en) >= v.watt.size()) return;
  const veh_watt_struct& at = v.watt[static_cast<size_t>(en)];
  FE_add_path_force(flt[0], tot.drag, tot.side, tot.lift, at.watt_x - w.part.part_x,
                    at.watt_y - w.part.part_y, at.watt_z - w.part.part_z);
  if (FM_reporting()) {
    std::ostream& out = FM_report_stream();
    out << "\tcarried-weapon aero drag force=" << acf_num{tot.drag, 10, 2} << " N.\n";
    out << "\tcarried-weapon aero side force=" << acf_num{tot.side, 10, 2} << " N.\n";
    out << "\tcarried-weapon aero lift force=" << acf_num{tot.lift, 10, 2} << " N.\n\n";
    aero_forcerep("After weapon:");
  }
}

void wf_released_forces(wpn_struct& w, const wf_air_struct& a, const wf_path_force_struct& tot) {
  const float sa = std::sin(a.alpha), ca = std::cos(a.alpha);
  const float sb = std::sin(a.beta), cb = std::cos(a.beta);
  const float d = tot.drag * ca - tot.lift * sa;
  w.fx_axis = tot.side * cb + d * sb;
  w.fy_axis = tot.lift * ca + tot.drag * sa;
  w.fz_axis = d * cb - tot.side * sb;
  for (int k = 0; k < WPN_BURNS; ++k) {
    if (!(w.mis_duration[k] > 0.0f)) continue;
    w.mis_duration[k] -= mnw.prd_FM;
    w.fz_axis -= w.mis_thrust[k];  // forward is -z
    FM_hooks().spawn_puff(w.x, w.y, w.z, w.vx, w.vy, w.vz,
                          0.04f * std::sqrt(fltmax2(w.total_weapon_mass_max, 0.0f)),
                          WA_SMOKE_COLOUR, WA_SMOKE_ALPHA);
    break;
  }
}

}  // namespace

int WPN_in_usable_region(float x, float z) {
  return flt_box(x, z, env.reg_x1_mtr + WPN_REGION_MARGIN, env.reg_z1_mtr + WPN_REGION_MARGIN,
                 env.reg_x2_mtr - WPN_REGION_MARGIN, env.reg_z2_mtr - WPN_REGION_MARGIN);
}

void WPN_slot_aero(int en) {
  if (!wpn_can_exist(0, en)) return;
  wpn_struct& w = veh[0].wpn[static_cast<size_t>(en)];
  if (!w.free_flyer) return;
  const bool carried = w.action_mode == 0;
  const bool in_flight = w.action_mode == 1;
  if (!carried && !in_flight) return;

  if (in_flight && wf_predicted_kind(w.type)) {
    const int t = wf_target_slot();
    if (t >= 0) wf_predict(w, flt[t]);
  }
  if (in_flight && wf_detonated(w, en)) return;

  const wf_air_struct a = wf_air_data(w);
  wf_path_force_struct body;
  get_body_coeffs(w.s_frn, w.s_sid, w.s_top, w.part.cd, w.AV_msc, a.alpha, &body.lift, a.beta,
                  &body.side, a.angle, &body.drag);
  if (in_flight) {
    const float div = w.AV_msc > 1.0f ? w.AV_msc : 1.0f;
    for (int c = 0; c < 3; ++c) w.chute_vector_wrl[c] = -a.air[c] / div;
    body.drag += 0.5f * con.lcl_r_met * w.AV_msc * w.AV_msc * w.mis_drag_chute_S;
  }
  wf_add_moment(w, a, body, w.part.aero_x_os, w.part.aero_y_os, w.part.aero_z_os);

  wf_path_force_struct tot = body;
  wf_fins(w, a, body.side == 0.0f ? 1.0f : -1.0f, &tot);

  if (carried)
    wf_carried_on_aircraft(w, en, tot);
  else
    wf_released_forces(w, a, tot);
}
