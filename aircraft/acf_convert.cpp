// The loader's conversion of a read aircraft to SI units about its centre of gravity.
#include "aircraft/acf_convert.h"

#include <cmath>
#include <cstring>
#include <string>

#include "aircraft/acf_geometry_util.h"
#include "aircraft/airfoils/airfoils.h"
#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/geometry/part_ranges.h"
#include "aircraft/geometry/presence.h"
#include "aircraft/std_atmosphere.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/util.h"

namespace {

// A Reynolds pair closer than this is one airfoil given twice: it is spread to the table's ends.
constexpr float RE_PAIR_SAME = 0.01f;

// The scan stops at `size`, so a name that fills its whole array without a closing zero is still
// read within bounds.
std::string field_name(const char* field, size_t size) {
  size_t n = 0;
  while (n < size && field[n] != 0) ++n;
  return std::string(field, n);
}

// A pure change of unit. Used for offsets, forces and moments, which must not have the centre of
// gravity subtracted as cg_ref_xyz does for locations.
void scale3(float* xyz, float f) {
  for (int i = 0; i < 3; ++i) xyz[i] *= f;
}

}  // namespace

// Engine 0's gear ratio serves for the whole aircraft. Later stages rely on the results:
// ACF_derive_singles needs thrust_max and face_jet converted, and ACF_boost_limits needs the
// critical altitudes in metres.
void ACF_convert_engines(int p) {
  veh_struct& v = veh[p];
  v.power_max *= con.hptowatt;
  v.crit_alt_prop *= con.fttomtrs;
  v.crit_alt_jet *= con.fttomtrs;
  v.RSC_idlespeed_ENGN *= con.rpmtorsc;
  v.RSC_redline_ENGN *= con.rpmtorsc;
  v.RSC_mingreen_ENGN *= con.rpmtorsc;
  v.RSC_maxgreen_ENGN *= con.rpmtorsc;
  // A gear ratio that is not above 0 would make every propeller speed infinite: it counts as 1.
  const float gear_rat = v.engn[0].prop_gear_rat > 0.0f ? v.engn[0].prop_gear_rat : 1.0f;
  // Taken from engine speeds that are already converted, so no unit factor belongs here. A ratio
  // of 2 gives a propeller half the engine's speed.
  v.RSC_idlespeed_PROP = v.RSC_idlespeed_ENGN / gear_rat;
  v.RSC_redline_PROP = v.RSC_redline_ENGN / gear_rat;
  v.RSC_mingreen_PROP = v.RSC_mingreen_ENGN / gear_rat;
  v.RSC_maxgreen_PROP = v.RSC_maxgreen_ENGN / gear_rat;
  v.auto_omega_idle *= con.rpmtorsc;
  v.auto_omega_open *= con.rpmtorsc;
  v.auto_omega_fire *= con.rpmtorsc;
  v.thrust_max *= con.lbstontn;
  v.rock_max_sl *= con.lbstontn;
  v.rock_max_opt *= con.lbstontn;
  v.rock_max_vac *= con.lbstontn;
  v.burner_inc *= con.lbstontn;
  v.face_jet *= con.sftosmtr;
  v.face_rocket *= con.sftosmtr;
  v.rock_h_opt *= con.fttomtrs;
  scale3(v.puff_LMN, con.ftlbtonm);
  // Scaled from pounds to newtons: these are forces along the axes, not a location.
  scale3(v.puff_xyz, con.lbstontn);
  v.jato_thrust *= con.lbstontn;
  // Jets, rockets and gliders have no red line: no shaft torque rather than an infinite one.
  v.trq_max_eng = v.RSC_redline_ENGN > 0.0f ? v.power_max / v.RSC_redline_ENGN : 0.0f;

  for (int en = 0; en < ACF_ENGINES; ++en) {
    veh_engn_struct& e = v.engn[en];
    e.des_rpm_prp *= con.rpmtorsc;
    float factor = 1.0f;
    switch (e.engn_type) {
      case 4: case 5: case 6: case 7:  // rated in thrust
        // Pounds per hour per pound of thrust is the same number in kilograms per kilogram, so
        // just the step to newtons remains: 0.6 becomes about 0.061 kg per hour per newton.
        factor = 1.0f / con.g;
        break;
      case 0: case 1: case 2: case 3: case 8:  // rated in power
        // From pounds per horsepower-hour to kilograms per watt-hour: 0.5 becomes about 0.000304.
        factor = con.lbstokgs * con.watttohp;
        break;
      default:
        break;
    }
    if (factor != 1.0f) {
      e.SFC_idle *= factor;
      v.SFC_max[en] *= factor;
    }
    // Hours to seconds. This also applies to an engine type the switch does not list, whose factor
    // stayed 1.
    e.SFC_idle /= 3600.0f;
    v.SFC_max[en] /= 3600.0f;
  }
}

// Must run before ACF_convert_parts, because the nose-wheel cut-off reads a tyre radius in feet
// and the points below subtract a centre of gravity that is still in file units.
void ACF_convert_record(int p) {
  veh_struct& v = veh[p];
  const float ft = con.fttomtrs;
  v.vectarmY *= ft;
  v.vectarmZ *= ft;
  v.mass_shift_dx *= ft;
  v.mass_shift_dz *= ft;
  scale3(v.exhaust_os_xyz, ft);
  v.m_empty *= con.lbstokgs;
  v.m_displaced *= con.lbstokgs;
  v.m_max *= con.lbstokgs;
  v.m_fuel_tot *= con.lbstokgs;
  v.m_jettison *= con.lbstokgs;
  v.mass_shift *= con.lbstokgs;
  v.water_rud_area *= con.sftosmtr;
  v.chute_area *= con.sftosmtr;
  v.h_eqlbm *= ft;
  v.flap_arm *= ft;
  v.jett_len *= ft;
  v.tip_weight *= con.lbstokgs;
  v.blown_flap_add_speed *= con.ktstomsc;
  // The 144 square inches in a square foot turn psi into pounds per square foot first: 8 psi is
  // 1152.
  v.max_press_diff *= con.enptomep * 144.0f;
  v.nw_side_k *= con.lbstontn;
  // The steering gear's tyre radius is still in feet here; without a tyre there is no cut-off.
  const int steer = v.gear_steer_EN;
  const float radius = (steer >= 0 && steer < ACF_GEAR) ? v.gear[steer].tire_radius : 0.0f;
  // Speed over radius gives the wheel's turning rate: 20 knots on a 1 ft tyre is 10.29 m/s /
  // 0.3048 m, about 33.8 rad/s.
  v.nw_cutoff_omega = radius > 0.0f ? v.nw_cutoff_omega * (con.ktstomsc / (ft * radius)) : 0.0f;

  float* points[] = {v.pe_xyz,      v.lanlite1_xyz, v.lanlite2_xyz, v.taxilite_xyz,
                     v.fuserb1_xyz, v.fuserb2_xyz,  v.taillite_xyz, v.refuel_xyz,
                     v.jett_xyz,    v.anchor_xyz,   v.cockpit_xyz,  v.tank_xyz[0],
                     v.tank_xyz[1], v.tank_xyz[2]};
  for (float* xyz : points) cg_ref_xyz(p, xyz);
}

void ACF_convert_wings(int p) {
  veh_struct& v = veh[p];
  for (int w = 0; w < ACF_WINGS; ++w) {
    veh_wing_struct& wing = v.wing[w];
    wing.Croot *= con.fttomtrs;
    wing.Ctip *= con.fttomtrs;
    wing.semilen_SEG *= con.fttomtrs;
    wing.semilen_JND *= con.fttomtrs;
    // Wrapping keeps the direction: 190 degrees becomes -170.
    wing.sweep1 = fltwrap(wing.sweep1, -180.0f, 180.0f);
    wing.sweep2 = fltwrap(wing.sweep2, -180.0f, 180.0f);
    wing.dihed1 = fltwrap(wing.dihed1, -180.0f, 180.0f);
    wing.dihed2 = fltwrap(wing.dihed2, -180.0f, 180.0f);
    const int els = elements_of(wing);
    for (int k = 0; k < els; ++k) {
      wing.el_s[k] *= con.sftosmtr;
      wing.mac[k] *= con.fttomtrs;
    }
    // Absent surfaces have their dimensions converted above but load no airfoils.
    if (!has_this_wing(p, w)) continue;

    load_foil_for_part(field_name(wing.Rafl0, sizeof(wing.Rafl0)), p, w, 0, 0);
    load_foil_for_part(field_name(wing.Rafl1, sizeof(wing.Rafl1)), p, w, 0, 1);
    load_foil_for_part(field_name(wing.Tafl0, sizeof(wing.Tafl0)), p, w, 1, 0);
    load_foil_for_part(field_name(wing.Tafl1, sizeof(wing.Tafl1)), p, w, 1, 1);
    afl_struct& afl = v.afl[w];
    for (int rt = 0; rt < 2; ++rt) {
      // Numbers of 3.0 and 3.005 are spread to 0 and 99.9, while 3.0 and 6.0 stay as loaded.
      if (std::fabs(afl.re_num[rt][0] - afl.re_num[rt][1]) < RE_PAIR_SAME) {
        afl.re_num[rt][0] = 0.0f;
        afl.re_num[rt][1] = 99.9f;
      }
    }
  }
}

void ACF_convert_parts(int p) {
  veh_struct& v = veh[p];
  const float ft = con.fttomtrs;
  // Pounds per foot to newtons per metre, about 14.6. Dampers take the same factor, since seconds
  // are the same in both systems.
  const float spring = con.lbstokgs * con.g / ft;

  for (veh_part_struct& part : v.part) {
    cg_ref_x(&part.part_x);
    cg_ref_y(p, &part.part_y);
    cg_ref_z(p, &part.part_z);
    part.part_r *= ft;
    part.scon *= spring;
    part.damp *= spring;
    // Grid points are offsets from the part's own position, which has just been re-referred.
    // Subtracting the centre of gravity here too would count it twice.
    for (auto& station : part.geo_xyz)
      for (auto& point : station) scale3(point, ft);
  }
  for (veh_gear_struct& g : v.gear) {
    cg_ref_x(&g.gear_x);
    cg_ref_y(p, &g.gear_y);
    cg_ref_z(p, &g.gear_z);
    g.scon *= spring;
    g.damp *= spring;
    g.leg_len *= ft;
    g.strut_comp *= ft;
    g.tire_radius *= ft;
    g.tire_swidth *= ft;
    g.stat_def *= ft;
    const float r2 = g.tire_radius * g.tire_radius;
    // Needs radius and width in metres, so it follows their conversion. It grows with the fourth
    // power of the radius: 0.3 m and 0.1 m give 4.05.
    g.tire_mi = r2 * (r2 * g.tire_swidth * 2.0f) * 2500.0f;
  }
  for (veh_watt_struct& a : v.watt) {
    cg_ref_x(&a.watt_x);
    cg_ref_y(p, &a.watt_y);
    cg_ref_z(p, &a.watt_z);
  }
  auto door_points = [&](veh_door_struct& d) {
    cg_ref_xyz(p, d.xyz);
    for (auto& row : d.geo)
      for (auto& point : row) scale3(point, ft);
  };
  for (veh_door_struct& d : v.door) door_points(d);
  for (veh_door_struct& d : v.sbrk) {
    door_points(d);
    // An area given as negative counts by its size.
    d.area = std::fabs(d.area * con.sftosmtr);
  }

  cg_ref_y(p, &v.jato_Y);
  cg_ref_z(p, &v.jato_Z);
  cg_ref_y(p, &v.chute_Y);
  cg_ref_z(p, &v.chute_Z);
  cg_ref_y(p, &v.tow_hook_Y);
  cg_ref_z(p, &v.tow_hook_Z);
  cg_ref_y(p, &v.win_hook_Y);
  cg_ref_z(p, &v.win_hook_Z);
  cg_ref_y(p, &v.m_displaced_Y);
  cg_ref_z(p, &v.water_rud_Z);
  cg_ref_z(p, &v.cgZ_fwd);
  cg_ref_z(p, &v.cgZ_aft);
  // The centre of gravity goes last: every conversion above subtracts it.
  cg_ref_y(p, &v.cgY);
  cg_ref_z(p, &v.cgZ);
  // Smaller z is further forward. A forward limit lying 0.2 m aft of the centre of gravity is
  // pulled to 0.01 m ahead of it; one 0.3 m ahead stays. The aft limit mirrors this.
  v.cgZ_fwd = fltmin2(v.cgZ - 0.01f, v.cgZ_fwd);
  v.cgZ_aft = fltmax2(v.cgZ + 0.01f, v.cgZ_aft);
}

// Runs on converted values, and changes vect_rate and idle_rat[0] in place, so a second run would
// scale them again.
void ACF_derive_singles(int p) {
  veh_struct& v = veh[p];
  for (int i = 0; i < 3; ++i)
    v.lanliteC_xyz[i] =
        v.has_lanlite2 ? (v.lanlite1_xyz[i] + v.lanlite2_xyz[i]) * 0.5f : v.lanlite1_xyz[i];
  // The limits apply in knots, before conversion: a Vso of 60 gives 78 knots, about 40.1 m/s,
  // while 30 gives 39, raised to 50.
  v.V_ref_ms = fltlim(1.3f * v.Vso_kts, 50.0f, 250.0f) * con.ktstomsc;
  // Without a vectoring range the rate stays as the file gives it.
  const float range = v.vect_max_disc - v.vect_min_disc;
  if (range != 0.0f) v.vect_rate /= range;
  // Sea-level pressure times inlet area is a force. The floor of 1 keeps the division finite for
  // an aircraft with no jet inlet. With 50,000 N and 0.5 square metres the ratio is about 1.99.
  const float q = con.sl_P_pas * v.face_jet;
  v.EPR_max = v.thrust_max / (q > 1.0f ? q : 1.0f) + 1.0f;
  v.idle_rat[0] *= 0.75f;
  // The contact length is taken as radius times the sine of 4 degrees: about 0.021 m for a 0.3 m
  // tyre.
  const float sin4 = std::sin(4.0f * con.degtorad);
  v.tire_s_contact = 0.0f;
  for (int g = 0; g < ACF_GEAR; ++g)
    if (has_this_gear(p, g))
      v.tire_s_contact += v.gear[g].tire_swidth * v.gear[g].tire_radius * sin4;
}

// The loss of density up to the critical altitude, as a share of sea-level pressure. A density of
// 0.9 there gives (1 - 0.735) * 101325, about 26,900 Pa; a critical altitude at sea level gives
// about 0.
void ACF_boost_limits(int p) {
  veh_struct& v = veh[p];
  v.max_boost_pas_prop = (1.0f - find_standard_rho(0, v.crit_alt_prop) / 1.225f) * 101325.0f;
  v.max_boost_pas_jet = (1.0f - find_standard_rho(0, v.crit_alt_jet) / 1.225f) * 101325.0f;
}
