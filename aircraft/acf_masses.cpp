// Masses, inertias and initial loads of a loaded aircraft.
#include "aircraft/acf_masses.h"

#include <cmath>
#include <ostream>

#include "aircraft/acf_geometry_util.h"
#include "aircraft/acf_report.h"
#include "aircraft/geometry/element_loc.h"
#include "aircraft/geometry/part_ranges.h"
#include "aircraft/geometry/presence.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/afl_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "platform/random.h"

namespace {

constexpr float BLADE_FILL = 0.6f;         // share of a blade's outline volume that is solid
constexpr float BLADE_DENSITY = 2700.0f;   // kg/m3
constexpr float SURFACE_WEIGHT = 0.5f;     // flying surfaces carry half the shell per area

// Engine mass by kind, pounds, from shaft horsepower P and thrust T in pounds.
float engine_pounds(int type, float P, float T, float MP_max) {
  // For kinds 0 and 1 the weight per horsepower falls as manifold pressure rises: at 29.92 it is
  // 1.75 pounds, at twice that about 0.62. A missing pressure gives 0 instead of a division by
  // zero, and an unlisted kind weighs nothing.
  switch (type) {
    case 0: case 1:
      return MP_max > 0.0f ? std::pow(29.92f / MP_max, 1.5f) * 1.75f * P : 0.0f;
    case 3: return 1.75f * P;
    case 2: case 8: return 0.5f * P;
    case 4: case 5: return 0.18f * T;
    case 6: case 7: return 0.01f * T;
    default: return 0.0f;
  }
}

// Radius of gyration from a moment and its mass: 400 kg*m*m over 100 kg gives 2 m. A mass of zero
// or less gives 0.
float root_ratio(float moment, float mass) { return mass > 0.0f ? std::sqrt(moment / mass) : 0.0f; }

// Takes moments per unit mass, so the square root alone is the radius. The z axis is longitudinal,
// which is why roll uses Jzz, pitch Jxx and yaw Jyy.
void gyration_lines(std::ostream& out, float Jxx, float Jyy, float Jzz) {
  out << "\tThe radius of gyration in roll is  " << acf_num{std::sqrt(Jzz), 7, 2} << " m.\n";
  out << "\tThe radius of gyration in pitch is " << acf_num{std::sqrt(Jxx), 7, 2} << " m.\n";
  out << "\tThe radius of gyration in yaw is\t" << acf_num{std::sqrt(Jyy), 7, 2} << " m.\n\n";
}

}  // namespace

// Engine en, wing record en and airfoil record en belong together. The indices are not checked,
// and chords and span must already be in metres.
void ACF_prop_mass(int p, int en, std::ostream* report) {
  veh_struct& v = veh[p];
  veh_engn_struct& e = v.engn[en];
  const veh_wing_struct& blade = v.wing[en];
  const afl_struct& afl = v.afl[en];
  const float R = blade.semilen_SEG;
  // Span times mean chord times mean thickness, then fill, blade count, rotor_mi_rat and density.
  // With R = 2, chords 0.2 and 0.1 and both ratios 0.1, the outline is 2 * 0.15 * 0.015 = 0.0045
  // m3, or 7.29 kg for one blade at a rotor_mi_rat of 1.
  e.prop_mass = R * 0.5f * (blade.Croot + blade.Ctip) *
                (0.5f * (afl.t_rat[0] * blade.Croot + afl.t_rat[1] * blade.Ctip)) * BLADE_FILL *
                e.num_blades * v.rotor_mi_rat * BLADE_DENSITY;
  // The blades' mass is treated as sitting at 65% of the radius: 14.58 kg with R = 2 gives 14.58 *
  // 1.69, about 24.6 kg*m*m.
  e.mi_prop_rpm = e.prop_mass * (0.65f * R) * (0.65f * R);
  if (report)
    *report << "Before any tip weights, the " << ACF_part_name(en) << " weighs "
            << acf_num{e.prop_mass, 10, 2} << " kg, and the MI is " << acf_num{e.mi_prop_rpm, 10, 2}
            << " kg*m*m.\n";
  // Doubled before the tip weights are added, so these are not doubled; the figure reported above
  // is the one before doubling.
  if (e.prop_type == 6) e.mi_prop_rpm *= 2.0f;
  if (e.prop_type != 5) {
    // Tip weights raise the inertia but not prop_mass. They are placed at 85% of the radius, and
    // type 5 gets none.
    const float m_tip = v.tip_weight * e.num_blades;
    const float r_tip = 0.85f * R;
    e.mi_prop_rpm += m_tip * r_tip * r_tip;
    if (report)
      *report << "The mass of " << ACF_part_name(en) << "\t\t\t\ttip weights is "
              << acf_num{m_tip, 10, 2} << " kg total (all blades) centered at location "
              << acf_num{r_tip, 10, 2} << " m.\n";
  }
  if (report)
    *report << "The SEMI-SPAN  of the blades is " << acf_num{R, 7, 2}
            << " m, and the moment of inertia in rotation about the HUB (for RPM change) is "
            << acf_num{e.mi_prop_rpm, 10, 2} << " kg*m*m.\n\n\n";
}

// Sums the engines as point masses, then gathers area-weighted moments of surfaces and bodies, and
// finally turns area into mass once the shell's share is known. Positions must already be in
// metres from the centre of gravity.
void ACF_engine_shell_masses(int p, std::ostream* report) {
  veh_struct& v = veh[p];
  float mas_engines = 0.0f, Jxx_engines = 0.0f, Jyy_engines = 0.0f, Jzz_engines = 0.0f;
  float wet_shell = 0.0f, Jxx_shell = 0.0f, Jyy_shell = 0.0f, Jzz_shell = 0.0f;

  const float P = v.power_max * con.watttohp;
  const float T = v.thrust_max * con.ntntolbs;
  const int engines = intlim(v.num_engines, 0, ACF_ENGINES);
  for (int en = 0; en < engines; ++en) {
    veh_engn_struct& e = v.engn[en];
    e.engn_mass = engine_pounds(e.engn_type, P, T, v.MP_max) * con.lbstokgs;
    // A redline below 1 is taken as 1, so an unset one cannot cause a division by zero.
    const float R = v.RSC_redline_ENGN > 1.0f ? v.RSC_redline_ENGN : 1.0f;
    e.mi_engn_rpm = 0.4f * v.trq_max_eng / R;
    // The engines' total is held to half the empty mass, leaving at least the other half for the
    // shell. With 1000 kg empty and two engines of 300 kg, the sum goes to 300, then stops at 500.
    mas_engines = fltlim(mas_engines + e.engn_mass, 0.0f, 0.5f * v.m_empty);
    const veh_part_struct& at = v.part[en];
    // Each moment uses the distance from its own axis, so the coordinate along that axis is left
    // out.
    Jxx_engines += e.engn_mass * (at.part_y * at.part_y + at.part_z * at.part_z);
    Jyy_engines += e.engn_mass * (at.part_x * at.part_x + at.part_z * at.part_z);
    Jzz_engines += e.engn_mass * (at.part_y * at.part_y + at.part_x * at.part_x);
  }

  // Records below 8 are skipped: a wing record numbered like an engine holds that engine's blades,
  // which ACF_prop_mass weighs.
  for (int w = 8; w < ACF_WINGS; ++w) {
    if (!has_this_wing(p, w)) continue;
    const veh_wing_struct& wing = v.wing[w];
    const int els = elements_of(wing);
    for (int k = 0; k < els; ++k) {
      // The halved area goes into both the total and the moments, so 10 square meters here count
      // as much as 5 of a body.
      const float a = SURFACE_WEIGHT * wing.el_s[k];
      const float el = static_cast<float>(k) + 0.75f;
      const float X = get_el_base_loc(p, w, el, 'X');
      const float Y = get_el_base_loc(p, w, el, 'Y');
      const float Z = get_el_base_loc(p, w, el, 'Z');
      wet_shell += a;
      Jxx_shell += (Y * Y + Z * Z) * a;
      Jyy_shell += (X * X + Z * Z) * a;
      Jzz_shell += (X * X + Y * Y) * a;
    }
  }
  for (int b = ACF_FIRST_BODY; b <= ACF_LAST_BODY; ++b) {
    if (!has_this_body(p, b)) continue;
    veh_part_struct& part = v.part[b];
    // get_MI_S_body raises or adds to these three, so old values would distort them. wet_shell and
    // the shell moments are passed uncleared on purpose of the sum: they run on from the flying
    // surfaces through all the bodies.
    part.area_frnt = part.area_side = part.area_nrml = 0.0f;
    get_MI_S_body(p, b, 0, part.part_x, part.part_y, part.part_z, &part.area_frnt,
                  &part.area_side, &part.area_nrml, &part.aero_x_os, &part.aero_y_os,
                  &part.aero_z_os, &wet_shell, &Jxx_shell, &Jyy_shell, &Jzz_shell);
  }

  const float mas_shell = v.m_empty - mas_engines;
  // The sums so far are in area units; mass per area converts them. A shell of 500 kg over 100
  // square meters weighs 5 kg per square meter.
  if (wet_shell > 0.0f) {
    const float per_area = mas_shell / wet_shell;
    Jxx_shell *= per_area;
    Jyy_shell *= per_area;
    Jzz_shell *= per_area;
  } else {
    Jxx_shell = Jyy_shell = Jzz_shell = 0.0f;
  }

  // On entry these fields hold radii in feet; on return, squared metres. A radius of 10 ft becomes
  // 3.048 m and is stored as about 9.29. Running this twice on one loaded record would convert the
  // result again.
  if (v.manual_rad_gyr) {
    const float rx = con.fttomtrs * v.Jxx_unitmass;
    const float ry = con.fttomtrs * v.Jyy_unitmass;
    const float rz = con.fttomtrs * v.Jzz_unitmass;
    v.Jxx_unitmass = rx * rx;
    v.Jyy_unitmass = ry * ry;
    v.Jzz_unitmass = rz * rz;
    if (report) {
      *report << "As specified in the manual radius of gyration in the Weight and Balance screen "
                 "in Hullcraft:\n";
      gyration_lines(*report, v.Jxx_unitmass, v.Jyy_unitmass, v.Jzz_unitmass);
    }
    // Engine masses and body areas are already stored by now; only the computed inertias and their
    // breakdown in the report are skipped.
    return;
  }

  // Engine and shell moments are added before dividing by the empty mass, so the result can be
  // scaled by whatever mass the aircraft has later.
  const float inv_empty = v.m_empty > 0.0f ? 1.0f / v.m_empty : 0.0f;
  v.Jxx_unitmass = (Jxx_engines + Jxx_shell) * inv_empty;
  v.Jyy_unitmass = (Jyy_engines + Jyy_shell) * inv_empty;
  v.Jzz_unitmass = (Jzz_engines + Jzz_shell) * inv_empty;
  if (!report) return;

  std::ostream& out = *report;
  // Percentages are of the maximum mass, not the empty mass: 250 kg of 1000 gives 25%.
  const float inv_max = v.m_max > 0.0f ? 100.0f / v.m_max : 0.0f;
  const char* engine_tail = " m, based on all engine powers/thrusts and locations.\n";
  if (mas_engines > 0.0f) {
    out << "Engines have mass " << acf_num{mas_engines, 3, 2} << " kg ("
        << acf_num{mas_engines * inv_max, 4, 2} << "% of total):\n";
    out << "\tThe radius of gyration of the engines in roll is  "
        << acf_num{root_ratio(Jzz_engines, mas_engines), 7, 2} << engine_tail;
    out << "\tThe radius of gyration of the engines in pitch is "
        << acf_num{root_ratio(Jxx_engines, mas_engines), 7, 2} << engine_tail;
    out << "\tThe radius of gyration of the engines in yaw is\t"
        << acf_num{root_ratio(Jyy_engines, mas_engines), 7, 2}
        << " m, based on all engine powers/thrusts and locations.\n\n";
  }
  const char* shell_tail =
      " m, based on mass-distribution across the shell of the craft with a 50% weighting on all "
      "of the flying surfaces.\n";
  out << "Remainder of the craft has mass " << acf_num{mas_shell, 3, 2} << " ("
      << acf_num{mas_shell * inv_max, 4, 2} << "% of total):\n";
  out << "\tThe radius of gyration of the shell\tin roll is  "
      << acf_num{root_ratio(Jzz_shell, mas_shell), 7, 2} << shell_tail;
  out << "\tThe radius of gyration of the shell\tin pitch is "
      << acf_num{root_ratio(Jxx_shell, mas_shell), 7, 2} << shell_tail;
  out << "\tThe radius of gyration of the shell\tin yaw is\t"
      << acf_num{root_ratio(Jyy_shell, mas_shell), 7, 2} << shell_tail << "\n";
  out << "Final combined results:\n";
  gyration_lines(out, v.Jxx_unitmass, v.Jyy_unitmass, v.Jzz_unitmass);
}

void ACF_initial_loads(int p) {
  veh_struct& v = veh[p];
  flt_struct& f = flt[p];
  // Clears all the tanks, so those beyond num_tanks hold no fuel from an earlier aircraft.
  for (float& m : f.m_fuel) m = 0.0f;
  // Each tank gets the smaller of its own share and an equal split of half the fuel. With two
  // tanks the split is 0.25 of the total, so the aircraft starts at most half full. With no tanks
  // the loop, and its division, never runs.
  const int tanks = intlim(v.num_tanks, 0, ACF_TANKS);
  for (int t = 0; t < tanks; ++t)
    f.m_fuel[t] = v.m_fuel_tot * fltmin2(0.5f / static_cast<float>(tanks), v.tank_rat[t]);
  f.m_jettison = v.jett_is_slung ? 0.0f : 0.5f * v.m_jettison;

  float m_weapons = 0.0f;
  // Stations without a name count as empty, whatever masses their records hold.
  for (int w = 0; w < ACF_WATTS; ++w)
    if (v.watt[w].watt_name[0] != 0)
      m_weapons += v.wpn[w].added_mass + v.wpn[w].total_weapon_mass_now;

  // When m_displaced exceeds half the maximum mass, the fixed load fills the whole gap up to it;
  // otherwise it is half the remaining capacity. Full fuel and jettisonable load are deducted,
  // although less is loaded above. Maximum 1000, empty 600 and fuel 200 leave 200, so 100 is
  // loaded.
  const float spare = v.m_displaced > 0.5f * v.m_max
                          ? v.m_displaced - v.m_fuel_tot - v.m_jettison - v.m_empty - m_weapons
                          : 0.5f * (v.m_max - v.m_fuel_tot - v.m_jettison - v.m_empty - m_weapons);
  // An aircraft already over its limit gets no fixed load instead of a negative one.
  f.m_fixed = spare > 0.0f ? spare : 0.0f;

  // Stored in seconds: a draw of 32767 gives 1000 hours, or 3,600,000.
  if (p == 0)
    mnw.hobs_time = static_cast<float>(PLAT_rand()) * 1000.0f / 32767.0f * 3600.0f;
}
