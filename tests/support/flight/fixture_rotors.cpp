// The rotorcraft and disc fixtures.
#include "tests/support/flight/fixture_rotors.h"

#include <filesystem>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/records_reset.h"
#include "tests/support/flight/acf_fixture.h"
#include "tests/support/flight/fixture_gliders.h"

namespace {

constexpr float ROT_FT = 1.0f / 0.3048f;  // feet per metre: the file keeps feet
constexpr float ROT_LB = 2.20462f;        // pounds per kilogram
constexpr float ROT_RPM = 60.0f / 6.2831853f;  // rpm per rad/s

std::string rot_slashes(std::string path) {
  for (char& c : path)
    if (c == ':') c = '/';
  return path;
}

bool rot_start(const std::string& rel) {
  const std::string folder = std::filesystem::path(rot_slashes(rel)).parent_path().string();
  return acf_fixture::make_installation(folder) &&
         FIXTURE_write_foil(FIXTURE_foil_a1(), FIXTURE_A1_FOIL);
}

bool rot_finish(int work, const std::string& rel) {
  const bool written = acf_fixture::write_record(work, app_path + rot_slashes(rel));
  clear_acf(work);
  return written;
}

// The airframe: mass (kg), radii of gyration (m) and a small body around the reference point,
// which is the centre of gravity.
void rot_airframe(veh_struct& v, const char* tail, float mass, float kx, float ky, float kz) {
  acf_fixture::set_text(v.tailnum, sizeof(v.tailnum), tail);
  v.Vso_kts = v.Vs_kts = 0.0f, v.Vne_kts = 150.0f, v.Vfe_kts = 80.0f;
  v.m_empty = v.m_max = mass * ROT_LB;
  v.manual_rad_gyr = 1;
  v.Jxx_unitmass = kx * ROT_FT, v.Jyy_unitmass = ky * ROT_FT, v.Jzz_unitmass = kz * ROT_FT;
  v.cgY = 0.0f, v.cgZ = 0.0f;
  v.rotor_mi_rat = 1.0f;
  v.battery_EQ = 1, v.generator_EQ = 1;
  v.throt_max_FWD = 1.0f;
}

struct rot_disc_spec {
  float x, y, z;          // m, hub
  float radius, chord;    // m
  int els;
  float blades;
  int prop_type;
  float dir;
  float gear;             // engine speed per disc speed
  float vert, side;       // deg
  float min_pitch, max_pitch;
};

void rot_disc(veh_struct& v, int t, const rot_disc_spec& d) {
  veh_part_struct& part = v.part[t];
  part.part_eq = 1;
  part.part_x = d.x * ROT_FT, part.part_y = d.y * ROT_FT, part.part_z = d.z * ROT_FT;
  veh_wing_struct& w = v.wing[t];
  w.Croot = w.Ctip = d.chord * ROT_FT;
  w.semilen_SEG = d.radius * ROT_FT;
  w.els = d.els;
  for (int k = 0; k < d.els; ++k) w.incidence[k] = 0.0f;
  acf_fixture::set_text(w.Rafl0, sizeof(w.Rafl0), FIXTURE_A1_FOIL);
  acf_fixture::set_text(w.Rafl1, sizeof(w.Rafl1), FIXTURE_A1_FOIL);
  acf_fixture::set_text(w.Tafl0, sizeof(w.Tafl0), FIXTURE_A1_FOIL);
  acf_fixture::set_text(w.Tafl1, sizeof(w.Tafl1), FIXTURE_A1_FOIL);
  veh_engn_struct& e = v.engn[t];
  e.num_blades = d.blades;
  e.prop_type = d.prop_type;
  e.prop_dir = d.dir;
  e.prop_gear_rat = d.gear;
  e.vert_init = d.vert;
  e.side_init = d.side;
  e.min_pitch = d.min_pitch;
  e.max_pitch = d.max_pitch;
}

// A free turbine of `hp` with a red line of `redline` rpm (idle at half of it).
void rot_turbine(veh_struct& v, float hp, float redline) {
  v.power_max = hp;
  v.RSC_redline_ENGN = v.RSC_maxgreen_ENGN = redline;
  v.RSC_idlespeed_ENGN = 0.5f * redline;
  v.RSC_mingreen_ENGN = 0.9f * redline;
  v.has_igniter = 1;
  v.trans_loss = 0.0f;
}

// The helicopter's main rotor and its design speed's gear on a 6,000 rpm turbine.
constexpr float ROT_HELI_REDLINE = 6000.0f;
constexpr float ROT_HELI_GEAR = ROT_HELI_REDLINE / (FIXTURE_HELI_ROTOR_RAD_S * ROT_RPM);

// Fuel of the rotorcraft: one tank at the centre of gravity, which the flight start fills half
// (kg loaded); the empty mass is less by the load so that the aircraft weighs its fixture mass.
constexpr float ROT_HELI_FUEL_KG = 50.0f;

void rot_heli_airframe(veh_struct& v, const char* tail) {
  rot_airframe(v, tail, FIXTURE_HELI_MASS_KG, 1.2f, 2.5f, 2.5f);
  v.num_tanks = 1;
  v.tank_rat[0] = 1.0f;
  v.m_fuel_tot = 2.0f * ROT_HELI_FUEL_KG * ROT_LB;
  v.m_empty = (FIXTURE_HELI_MASS_KG - ROT_HELI_FUEL_KG) * ROT_LB;
  v.m_max = (FIXTURE_HELI_MASS_KG + ROT_HELI_FUEL_KG) * ROT_LB;
  v.cyclic_def_elev = v.cyclic_def_ailn = 10.0f;
  v.delta3 = 0.0f;
  v.flap_arm = 0.3f * ROT_FT;
  rot_disc(v, 0, {0.0f, 1.5f, 0.0f, 5.0f, 0.25f, 8, 2.0f, 3, 1.0f, ROT_HELI_GEAR, 90.0f, 0.0f,
                  0.0f, 16.0f});
}

}  // namespace

bool FIXTURE_write_helicopter(const std::string& rel) {
  constexpr int work = ACF_SLOTS - 1;
  if (!rot_start(rel)) return false;
  clear_acf(work);
  veh_struct& v = veh[work];
  rot_heli_airframe(v, "HELI-H");
  v.num_engines = 1, v.num_thrustpoints = 2;
  v.linked_prop_EQ = 1;
  v.engn[0].engn_type = 2;
  rot_turbine(v, 400.0f, ROT_HELI_REDLINE);
  v.engn[0].SFC_idle = v.SFC_max[0] = 0.6f;  // lb per hp per hour
  // The tail rotor turns 5.2 times as fast as the main rotor and pushes the tail right.
  rot_disc(v, 1, {0.0f, 1.0f, 6.0f, 0.8f, 0.12f, 4, 2.0f, 5, 1.0f, ROT_HELI_GEAR / 5.2f, 0.0f,
                  90.0f, -10.0f, 20.0f});
  v.engn[1].engn_type = 2;
  return rot_finish(work, rel);
}

bool FIXTURE_write_tip_rocket_rotor(const std::string& rel) {
  constexpr int work = ACF_SLOTS - 1;
  if (!rot_start(rel)) return false;
  clear_acf(work);
  veh_struct& v = veh[work];
  rot_heli_airframe(v, "TIPR-T");
  v.engn[0].prop_type = 7;
  v.engn[0].prop_gear_rat = 1.0f;
  v.num_engines = 1, v.num_thrustpoints = 1;
  v.engn[0].engn_type = 7;
  v.rock_max_sl = v.rock_max_opt = v.rock_max_vac = 50.0f;  // lb a blade
  v.face_rocket = 0.05f;
  v.engn[0].SFC_idle = v.SFC_max[0] = 10.0f;  // lb per lb of thrust per hour
  return rot_finish(work, rel);
}

bool FIXTURE_write_lift_fan_jet(const std::string& rel) {
  constexpr int work = ACF_SLOTS - 1;
  if (!rot_start(rel)) return false;
  clear_acf(work);
  veh_struct& v = veh[work];
  rot_airframe(v, "FANJ-J", 3000.0f, 1.5f, 3.0f, 3.0f);
  v.num_engines = 1, v.num_thrustpoints = 3;
  v.engn[0].engn_type = 4;
  v.part[0].part_eq = 1;
  v.thrust_max = 3000.0f;
  v.face_jet = 2.0f;
  v.lift_fan_rat = 0.3f;
  for (int t = 1; t <= 2; ++t)
    rot_disc(v, t, {t == 1 ? -1.5f : 1.5f, 0.0f, -1.0f, 0.6f, 0.15f, 4, 8.0f, 6,
                    t == 1 ? 1.0f : -1.0f, 1.0f, 90.0f, 0.0f, 20.0f, 20.0f});
  return rot_finish(work, rel);
}

bool FIXTURE_write_eight_discs(const std::string& rel) {
  constexpr int work = ACF_SLOTS - 1;
  if (!rot_start(rel)) return false;
  clear_acf(work);
  veh_struct& v = veh[work];
  rot_airframe(v, "OCTO-8", 2000.0f, 3.0f, 4.0f, 3.0f);
  v.cyclic_def_elev = v.cyclic_def_ailn = 5.0f;
  v.flap_arm = 0.2f * ROT_FT;
  v.num_engines = v.num_thrustpoints = 8;
  v.linked_prop_EQ = 1;
  rot_turbine(v, 1200.0f, ROT_HELI_REDLINE);
  for (int t = 0; t < 8; ++t) {
    const float x = static_cast<float>(t % 4) * 3.0f - 4.5f;
    const float z = t < 4 ? -2.5f : 2.5f;
    rot_disc(v, t, {x, 1.5f, z, 1.4f, 0.12f, 10, 3.0f, 3, t % 2 ? 1.0f : -1.0f,
                    ROT_HELI_GEAR / 2.5f, 90.0f, 0.0f, 0.0f, 16.0f});
    v.engn[t].engn_type = 2;
  }
  return rot_finish(work, rel);
}
