// The glider fixtures.
#include "tests/support/flight/fixture_gliders.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "aircraft/acf_checks.h"
#include "aircraft/acf_contact_rule.h"
#include "aircraft/airfoils/airfoils.h"
#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/afl_struct.h"
#include "core/app_paths.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/records_reset.h"
#include "tests/support/flight/acf_fixture.h"
#include "tools/datagen/datagen.h"

namespace {

constexpr float FG_FT = 1.0f / 0.3048f;  // feet per metre: the file keeps feet
constexpr float FG_LB = 2.20462f;        // pounds per kilogram

std::string fg_slashes(std::string path) {
  for (char& c : path)
    if (c == ':') c = '/';
  return path;
}

const datagen_foil_struct* fg_default_foil(const char* name) {
  for (const datagen_foil_struct& f : DATAGEN_default_foils())
    if (std::string(f.name) == name) return &f;
  return nullptr;
}

void fg_foils(veh_wing_struct& w, const char* name) {
  acf_fixture::set_text(w.Rafl0, sizeof(w.Rafl0), name);
  acf_fixture::set_text(w.Rafl1, sizeof(w.Rafl1), name);
  acf_fixture::set_text(w.Tafl0, sizeof(w.Tafl0), name);
  acf_fixture::set_text(w.Tafl1, sizeof(w.Tafl1), name);
}

// A right-hand surface in metres from the reference datum, as the file keeps it in feet.
void fg_surface(veh_struct& v, int w, float x, float y, float z, float croot, float ctip,
                float semi, int els, float dihed, float inc, const char* foil) {
  v.part[w].part_eq = 1;
  v.part[w].part_x = x * FG_FT, v.part[w].part_y = y * FG_FT, v.part[w].part_z = z * FG_FT;
  veh_wing_struct& s = v.wing[w];
  s.Croot = croot * FG_FT, s.Ctip = ctip * FG_FT, s.semilen_SEG = semi * FG_FT;
  s.els = els;
  s.dihed1 = dihed;
  for (int k = 0; k < els; ++k) s.incidence[k] = inc;
  fg_foils(s, foil);
}

void fg_control(int* flags, float* el_r, float* el_t, int from, int to) {
  for (int e = from; e <= to; ++e) flags[e] = 1;
  *el_r = static_cast<float>(from);
  *el_t = static_cast<float>(to + 1);
}

bool fg_start(const std::string& rel) {
  const std::string path = fg_slashes(rel);
  return acf_fixture::make_installation(std::filesystem::path(path).parent_path().string());
}

bool fg_finish(int work, const std::string& rel) {
  const bool written = acf_fixture::write_record(work, app_path + fg_slashes(rel));
  clear_acf(work);
  return written;
}

}  // namespace

const datagen_foil_struct& FIXTURE_foil_a1() {
  static const datagen_foil_struct a1 = {
      FIXTURE_A1_FOIL, 3.0f, 0.12f, 0.8f, 0.1f, 0.0f, -14.0f, 14.0f, 10.0f, 2.0f, 1.3f, 0.1f,
      1.4f,            0.5f, 0.006f, 0.0f, 0.006f, 2.0f, -10.0f, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  return a1;
}

bool FIXTURE_write_foil(const datagen_foil_struct& foil, const std::string& file) {
  std::filesystem::create_directories(afl_path);
  auto afl = std::make_unique<afl_struct>();
  DATAGEN_fill_foil(foil, afl.get());
  return IO_afl(AFL_IO_WRITE, afl.get(), 0, 0, afl_path + file) == 700;
}

bool FIXTURE_write_wing_w(const std::string& rel) {
  constexpr int work = ACF_SLOTS - 1;
  if (!fg_start(rel) || !FIXTURE_write_foil(FIXTURE_foil_a1(), FIXTURE_A1_FOIL)) return false;
  clear_acf(work);
  veh_struct& v = veh[work];
  acf_fixture::set_text(v.tailnum, sizeof(v.tailnum), "WING-W");
  v.Vne_kts = 200.0f, v.Vs_kts = 40.0f;
  v.m_empty = v.m_max = 500.0f * FG_LB;
  v.cgY = 0.0f, v.cgZ = 0.375f * 1.5f * FG_FT;  // the quarter chord
  fg_surface(v, 9, 0.0f, 0.0f, 0.0f, 1.5f, 1.5f, 5.625f, 6, 0.0f, 0.0f, FIXTURE_A1_FOIL);
  v.part[8].part_eq = 1;
  return fg_finish(work, rel);
}

bool FIXTURE_write_sailplane(const std::string& rel) {
  constexpr int work = ACF_SLOTS - 1;
  const datagen_foil_struct* wing_foil = fg_default_foil(AFL_DEFAULT_WING);
  const datagen_foil_struct* tail_foil = fg_default_foil(AFL_DEFAULT_TAIL);
  if (!wing_foil || !tail_foil || !fg_start(rel) ||
      !FIXTURE_write_foil(*wing_foil, AFL_DEFAULT_WING) ||
      !FIXTURE_write_foil(*tail_foil, AFL_DEFAULT_TAIL))
    return false;
  clear_acf(work);
  veh_struct& v = veh[work];
  acf_fixture::set_text(v.tailnum, sizeof(v.tailnum), "SAIL-S");
  v.Vso_kts = v.Vs_kts = 38.0f, v.Vne_kts = 140.0f, v.Vfe_kts = 80.0f;
  v.m_empty = v.m_max = 350.0f * FG_LB;

  // Radii of gyration set by hand. The loader spreads the whole mass over the wetted shell, with
  // no pilot or spar mass near the centre of gravity, and gives a pitch radius near 1.9 m, high
  // for a sailplane: with no lag in the tail's downwash to damp it the attitude then overshoots
  // the path in every swing and the phugoid grows. Roll and yaw keep about the loader's values.
  v.manual_rad_gyr = 1;
  v.Jxx_unitmass = 1.5f * FG_FT;  // pitch
  v.Jzz_unitmass = 2.4f * FG_FT;  // roll
  v.Jyy_unitmass = 3.0f * FG_FT;  // yaw

  // Datum at the nose; the centre of gravity 2.12 m aft of it and 0.3 m ahead of the wing's
  // lifting line, a margin that lets the phugoid decay at the pitch inertia above. The tail's
  // incidence trims the glide from 22 to 36 m/s with the stick inside about +-0.85.
  constexpr float cg = 2.12f;
  constexpr float wing_z = cg + 0.3f;
  constexpr float tail_incidence = -9.0f;
  v.cgY = 0.0f, v.cgZ = cg * FG_FT;
  fg_surface(v, 9, 0.0f, 0.0f, wing_z, 0.95f, 0.45f, 7.5f, 8, 3.0f, 1.0f, AFL_DEFAULT_WING);
  veh_wing_struct& wing = v.wing[9];
  fg_control(wing.ail1, &wing.ail1_elR, &wing.ail1_elT, 5, 7);
  v.part[8].part_eq = 1;
  v.ail1_cratR = v.ail1_cratT = 0.25f;
  v.ail1_up = 20.0f, v.ail1_dn = 15.0f;
  v.ail1_vmax = v.ail2_vmax = v.spo1_vmax = v.spo2_vmax = 1000.0f;

  fg_surface(v, 17, 0.0f, 0.1f, cg + 4.5f, 0.5f, 0.5f, 1.2f, 4, 0.0f, tail_incidence,
             AFL_DEFAULT_TAIL);
  veh_wing_struct& stab = v.wing[17];
  fg_control(stab.elev, &stab.elev_elR, &stab.elev_elT, 0, 3);
  v.part[16].part_eq = 1;
  v.elev_cratR = v.elev_cratT = 0.4f;
  v.elev_up = v.elev_dn = 20.0f;

  fg_surface(v, 18, 0.0f, 0.1f, cg + 4.6f, 1.0f, 0.6f, 1.2f, 4, 90.0f, 0.0f,
             AFL_DEFAULT_TAIL);
  veh_wing_struct& fin = v.wing[18];
  fg_control(fin.rud1, &fin.rud1_elR, &fin.rud1_elT, 0, 3);
  v.rud1_cratR = v.rud1_cratT = 0.4f;
  v.rud1_lr = 25.0f;

  // Fuselage: 7 m from the nose, 0.35 m radius, tapering at both ends.
  veh_part_struct& body = v.part[56];
  body.part_eq = 1;
  body.part_x = body.part_y = body.part_z = 0.0f;
  body.cd = 0.1f;
  body.s_dim = 8, body.r_dim = 10;
  const float stations[8][2] = {{0.0f, 0.05f}, {0.5f, 0.25f}, {1.2f, 0.35f}, {2.5f, 0.35f},
                                {3.5f, 0.25f}, {5.0f, 0.15f}, {6.5f, 0.10f}, {7.0f, 0.05f}};
  constexpr double two_pi = 6.283185307179586;
  for (int s = 0; s < body.s_dim; ++s)
    for (int r = 0; r < body.r_dim; ++r) {
      const double a = two_pi * (r < body.r_dim / 2 ? r : r - 1) / (body.r_dim - 2);
      body.geo_xyz[s][r][0] = static_cast<float>(stations[s][1] * std::sin(a)) * FG_FT;
      body.geo_xyz[s][r][1] = static_cast<float>(stations[s][1] * std::cos(a)) * FG_FT;
      body.geo_xyz[s][r][2] = stations[s][0] * FG_FT;
    }
  return fg_finish(work, rel);
}

bool FIXTURE_write_cart(const std::string& rel) {
  constexpr int work = ACF_SLOTS - 1;
  if (!fg_start(rel)) return false;
  clear_acf(work);
  veh_struct& v = veh[work];
  acf_fixture::set_text(v.tailnum, sizeof(v.tailnum), "CART-C");
  v.Vso_kts = v.Vs_kts = 30.0f, v.Vne_kts = 100.0f, v.Vfe_kts = 60.0f, v.Vle_kts = 60.0f;
  v.m_empty = v.m_max = 300.0f * FG_LB;
  v.manual_rad_gyr = 1;
  v.Jxx_unitmass = v.Jyy_unitmass = v.Jzz_unitmass = 1.0f * FG_FT;  // radii of gyration
  v.cgY = 0.0f, v.cgZ = 0.0f;
  v.roll_co = 0.02f, v.brake_co = 0.5f;
  const float corners[4][2] = {{-1.0f, -1.5f}, {1.0f, -1.5f}, {-1.0f, 1.5f}, {1.0f, 1.5f}};
  for (int g = 0; g < 4; ++g) {
    veh_gear_struct& gear = v.gear[g];
    gear.gear_type = 2;
    gear.gear_x = corners[g][0] * FG_FT, gear.gear_z = corners[g][1] * FG_FT;
    gear.gear_y = -0.3f * FG_FT;
    gear.leg_len = 0.2f * FG_FT;
    gear.tire_radius = 0.2f * FG_FT, gear.tire_swidth = 0.1f * FG_FT;
    gear.dep_rat = 1.0f;
  }
  // A box 0.6 m across and 3 m long around the reference point.
  veh_part_struct& body = v.part[56];
  body.part_eq = 1;
  body.cd = 0.3f;
  body.s_dim = 4, body.r_dim = 6;
  constexpr double two_pi = 6.283185307179586;
  for (int s = 0; s < body.s_dim; ++s)
    for (int r = 0; r < body.r_dim; ++r) {
      const double a = two_pi * (r < body.r_dim / 2 ? r : r - 1) / (body.r_dim - 2);
      body.geo_xyz[s][r][0] = static_cast<float>(0.3 * std::sin(a)) * FG_FT;
      body.geo_xyz[s][r][1] = static_cast<float>(0.3 * std::cos(a)) * FG_FT;
      body.geo_xyz[s][r][2] = (-1.5f + static_cast<float>(s)) * FG_FT;
    }
  ACF_autoset(work);
  for (int i = 0; i < 20000; ++i) {
    const float h = v.h_eqlbm, the = v.the_eqlbm;
    ACF_contact_rest_step(work);
    if (std::fabs(v.h_eqlbm - h) < 0.001f && std::fabs(v.the_eqlbm - the) < 0.01f) break;
  }
  return fg_finish(work, rel);
}
