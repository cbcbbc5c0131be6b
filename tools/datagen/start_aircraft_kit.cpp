// The special starts' companions: the tanker of both refuelling starts, the aircraft that carries
// the user's aloft for a drop, and the orbiter of the shuttle starts. Built like the trainer, from
// the new-aircraft record with values of their own, written by the programs' own writer.
#include <array>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/acf_checks.h"
#include "aircraft/acf_contact_rule.h"
#include "aircraft/acf_geometry_util.h"
#include "aircraft/files/acf_autopilot_tuning.h"
#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/load_plane.h"
#include "aircraft/std_atmosphere.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/hl_types.h"
#include "core/records_reset.h"
#include "core/scan.h"
#include "tools/datagen/aircraft_kit_local.h"
#include "panel/art_contract.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/panel_layouts.h"

namespace {

// The slot the kit builds in: the generator has no aircraft of its own.
constexpr int kSakSlot = 0;

constexpr float SAK_TANKER_SLAT_INC = 6.0f;

// A fuselage of s_dim rings from z0 to z1 (ft): a rounded nose over the first `nose` feet, the
// cabin's radius, and a tail tapering to `tail_r` over the last `tail` feet.
void sak_fuselage(veh_struct& v, float z0, float z1, float radius, float nose, float tail,
                  float tail_r, float cd) {
  veh_part_struct& body = v.part[56];
  body.part_x = body.part_y = body.part_z = 0;
  body.part_r = radius;
  body.cd = cd;
  for (int s = 0; s < body.s_dim; ++s) {
    const float z = z0 + (z1 - z0) * static_cast<float>(s) / static_cast<float>(body.s_dim - 1);
    float r = radius;
    if (z - z0 < nose) r = radius * std::sqrt(std::fmax(0.05f, (z - z0) / nose));
    if (z1 - z < tail) r = tail_r + (radius - tail_r) * (z1 - z) / tail;
    DATAGEN_acf_ring(&body, s, z, r);
  }
}

// The main wing on surfaces 9 (right) and 8, with its sweep, dihedral, twist from `root_inc` to
// `tip_inc`, ailerons outboard and flaps inboard.
void sak_wing(veh_struct& v, float x, float y, float z, float semilen, float croot, float ctip,
              float sweep, float dihed, float root_inc, float tip_inc, const char* foil) {
  DATAGEN_acf_surface(v, 9, x, y, z, semilen, croot, ctip);
  veh_wing_struct& wing = v.wing[9];
  for (char* name : {wing.Rafl0, wing.Rafl1, wing.Tafl0, wing.Tafl1})
    C_to_C(foil, name, sizeof(wing.Rafl0));
  wing.els = 6;
  wing.sweep1 = sweep;
  wing.dihed1 = dihed;
  for (int k = 0; k < wing.els; ++k)
    wing.incidence[k] = root_inc + (tip_inc - root_inc) * static_cast<float>(k) / (wing.els - 1);
  DATAGEN_acf_control(wing.ail1, &wing.ail1_elR, &wing.ail1_elT, 4, 5);
  DATAGEN_acf_control(wing.fla1, &wing.fla1_elR, &wing.fla1_elT, 0, 3);
  DATAGEN_acf_mirror(v, 8, 9);
  v.ail1_cratR = v.ail1_cratT = 0.25f;
  v.fla1_cratR = v.fla1_cratT = 0.25f;
  v.ail1_up = 20, v.ail1_dn = 15;
  v.fla1_cl = 1.2f, v.fla1_cd = 0.08f, v.fla1_cm = -0.1f;
  v.flap_detents = 3, v.flap_deftime = 12;
  const float detents[4] = {0, 10, 25, 40};
  for (int d = 0; d < 4; ++d) v.fla1_dn[d] = detents[d];
}

// Leading-edge devices (slats or Krueger flaps) on every element of the main wing, running out
// with the first flap setting and staying out; `stall_inc` (deg) is how much later the wing
// stalls with them out (the loader stretches the section's lift curve by as much).
void sak_leading_edge_flaps(veh_struct& v, float stall_inc) {
  for (const int en : {8, 9}) {
    veh_wing_struct& wing = v.wing[en];
    for (int k = 0; k < wing.els; ++k) wing.slat[k] = 1;
  }
  v.slat_EQ = 1;
  v.slat_inc = stall_inc;
  for (int d = 1; d <= v.flap_detents; ++d) v.slat_dn[d] = 1.0f;
  v.slat_dn[0] = 0.0f;
}

// The horizontal stabiliser on surfaces 17 (right) and 16, with a full-span elevator.
void sak_stab(veh_struct& v, float y, float z, float semilen, float croot, float ctip,
              float sweep, float incidence) {
  DATAGEN_acf_surface(v, 17, 0.0f, y, z, semilen, croot, ctip);
  veh_wing_struct& stab = v.wing[17];
  for (char* name : {stab.Rafl0, stab.Rafl1, stab.Tafl0, stab.Tafl1})
    C_to_C(AFL_DEFAULT_TAIL, name, sizeof(stab.Rafl0));
  stab.els = 4;
  stab.sweep1 = sweep;
  for (int k = 0; k < stab.els; ++k) stab.incidence[k] = incidence;
  DATAGEN_acf_control(stab.elev, &stab.elev_elR, &stab.elev_elT, 0, stab.els - 1);
  DATAGEN_acf_mirror(v, 16, 17);
  v.elev_cratR = v.elev_cratT = 0.35f;
  v.elev_up = 25, v.elev_dn = 20;
}

// The fin on surface 18, with a rudder.
void sak_fin(veh_struct& v, float y, float z, float semilen, float croot, float ctip,
             float sweep) {
  DATAGEN_acf_surface(v, 18, 0.0f, y, z, semilen, croot, ctip);
  veh_wing_struct& fin = v.wing[18];
  for (char* name : {fin.Rafl0, fin.Rafl1, fin.Tafl0, fin.Tafl1})
    C_to_C(AFL_DEFAULT_TAIL, name, sizeof(fin.Rafl0));
  fin.dihed1 = 90;
  fin.sweep1 = sweep;
  DATAGEN_acf_control(fin.rud1, &fin.rud1_elR, &fin.rud1_elT, 0, fin.els - 1);
  v.rud1_cratR = v.rud1_cratT = 0.3f;
  v.rud1_lr = 25;
}

// Retractable tricycle gear: a steering nose leg at z_nose and two main legs at +-x_main, z_main,
// attached at y (ft below the datum as negative numbers). Extended the legs hang straight down;
// retracted the nose leg lies forward and the main legs fold inward, so a raised gear is seen
// raised.
void sak_gear(veh_struct& v, float y, float z_nose, float x_main, float z_main, float leg,
              float tire_r, float tire_w) {
  v.gear_retract = 1;
  v.nw_steerdeg1 = 60, v.nw_steerdeg2 = 8;
  v.nw_cutoff_omega = 20;  // kt
  const float xyz[3][3] = {{0, y, z_nose}, {-x_main, y, z_main}, {x_main, y, z_main}};
  for (int g = 0; g < 3; ++g) {
    veh_gear_struct& gear = v.gear[g];
    gear.steers = g == 0 ? 1 : 0;
    gear.gear_x = xyz[g][0], gear.gear_y = xyz[g][1], gear.gear_z = xyz[g][2];
    gear.leg_len = leg, gear.tire_radius = tire_r, gear.tire_swidth = tire_w;
    gear.latE = gear.lonE = gear.axiE = 0.0f;
    gear.lonR = g == 0 ? 90.0f : 0.0f;
    gear.latR = g == 0 ? 0.0f : (xyz[g][0] < 0.0f ? 90.0f : -90.0f);
    gear.dep_rat = 1;
  }
}

// The seated pilot's eye (ft, design axes: x right, y up, z aft of the nose).
void sak_eye(veh_struct& v, float x, float y, float z) {
  v.pe_xyz[0] = x, v.pe_xyz[1] = y, v.pe_xyz[2] = z;
}

void sak_names(veh_struct& v, const char* tail, const char* descrip) {
  std::memset(v.tailnum, 0, sizeof(v.tailnum));
  C_to_C(tail, v.tailnum, sizeof(v.tailnum));
  C_to_C(descrip, v.descrip, sizeof(v.descrip));
}

// Jet engines of one kind at the given thrust points (ft): thrust per engine (lb), inlet area
// (sq ft), specific fuel consumption at full power (lb per lb of thrust an hour; a fifth of it at
// idle).
void sak_jets(veh_struct& v, const std::vector<std::array<float, 3>>& at, float thrust,
              float face, float sfc) {
  v.num_engines = v.num_thrustpoints = static_cast<int>(at.size());
  v.thrust_max = thrust, v.face_jet = face, v.spool_time_jet = 6;
  for (size_t e = 0; e < at.size(); ++e) {
    veh_engn_struct& en = v.engn[e];
    en.engn_type = 4;
    en.SFC_idle = 0.2f * sfc;
    v.SFC_max[e] = sfc;
    v.part[e].part_x = at[e][0], v.part[e].part_y = at[e][1], v.part[e].part_z = at[e][2];
  }
  v.battery_EQ = 1, v.generator_EQ = 1, v.avionics_EQ = 1, v.inverter_EQ = 1, v.fuelpump_EQ = 1;
  v.has_igniter = 1;
  // Heard at the recorded pitch in cruise: the cruise N1 and about the cruise airspeed.
  v.snd_N1 = 90, v.snd_kias = 300;
}

// The autopilot's tuning of a heavy jet: the common tuning, with an autothrottle whose lever
// follows the speed error more firmly, so that cruise, which needs most of the thrust, leaves
// a knot or two of error where the common tuning leaves five.
void sak_jet_autopilot(veh_struct& v) {
  v.custom_autopilot = 1;
  for (const acf_ott_default_struct& d : ACF_OTT_DEFAULTS) v.*d.field = d.value;
  v.ott_asi_kts_off_for_full_def = 4.0f;
}

// ---- the tanker: four jets, a swept wing, 320,000 lb --------------------------------------------

void sak_fill_tanker(int p) {
  setup_base_acf_record(p);
  veh_struct& v = veh[p];
  sak_names(v, "N135TK", "Four-engine jet tanker.");
  // The glass cockpit, its flight-management unit among the radios: the aircraft then has an FMS.
  DATAGEN_apply_panel_layout(ACF_TANKER_AIRCRAFT, p);
  // The loader's reference speed, 1.3 x 130 kt, flies at about 380 kt true at the refuelling
  // starts' 25,000 ft by the traffic rule (1.5 reference speeds over the root of the density
  // ratio).
  v.Vso_kts = 130, v.Vs_kts = 145, v.Vfe_kts = 200, v.Vle_kts = 270, v.Vno_kts = 340;
  v.Vne_kts = 400, v.Mmo = 0.9f;
  v.Gpos = 2.5f, v.Gneg = 1.0f;
  v.m_empty = 120000, v.m_max = 320000, v.m_fuel_tot = 180000;
  v.num_tanks = 3;
  const float shares[3] = {0.3f, 0.4f, 0.3f};
  for (int t = 0; t < 3; ++t) {
    v.tank_rat[t] = shares[t];
    v.tank_xyz[t][0] = (t - 1) * 25.0f;
    v.tank_xyz[t][1] = -3.0f;
    v.tank_xyz[t][2] = 60.0f;
  }
  v.cgY = 0, v.cgZ = 58, v.cgZ_fwd = 54, v.cgZ_aft = 62;
  sak_jets(v, {{-30, -6, 42}, {30, -6, 42}, {-48, -5, 48}, {48, -5, 48}}, 22000, 30, 0.65f);
  sak_jet_autopilot(v);
  // The swept wing of the class, some 2,400 sq ft, its lift a little behind the centre of
  // gravity. Set at the incidence that has the tanker cruise nose up by about 1.5 degrees at
  // 400 kt true and 25,000 ft: the autopilot's altitude hold, which steers the flight path,
  // then keeps it within some 50 ft, where a wing flying at 4 degrees sagged a hundred.
  sak_wing(v, 6.5f, -4.0f, 46.0f, 59.0f, 30.0f, 10.0f, 30.0f, 6.0f, 5.5f, 2.5f,
           AFL_DEFAULT_WING);
  // The tailplane's incidence puts the elevator trim of every flight of the class well inside its
  // travel: about a third of the nose-down trim at the refuelling starts' 400 KTAS and 25,000 ft
  // with a receiver's little fuel, up to two thirds either way on the approach and slow and clean.
  // The starts leave the trim at zero and the autopilot holds height by running it, so a tail set
  // for slower flight has a light tanker zoom up from the start's level attitude with its trim
  // against the stop.
  sak_stab(v, 2.0f, 118.0f, 20.0f, 14.0f, 6.0f, 30.0f, 1.5f);
  sak_fin(v, 6.0f, 114.0f, 24.0f, 20.0f, 8.0f, 35.0f);
  // Double-slotted flaps: more lift than the common kit's, with the nose-down moment the tail can
  // still trim at the approach.
  v.fla1_cl = 1.6f, v.fla1_cm = -0.05f;
  // Leading-edge flaps along the span, out from the first flap setting: the swept wing's stall
  // is put off to the angle of a landing jet of the class, whose approach at its landing weight
  // is flown at some 140 kt.
  sak_leading_edge_flaps(v, SAK_TANKER_SLAT_INC);
  sak_fuselage(v, 0.0f, 136.0f, 6.5f, 14.0f, 40.0f, 1.5f, 0.05f);
  sak_gear(v, -6.0f, 14.0f, 11.0f, 64.0f, 4.0f, 2.0f, 0.8f);
  // The left seat of the flight deck behind the nose, its eye above the cabin's centre line:
  // some 4 m over the runway parked.
  sak_eye(v, -1.7f, 1.7f, 11.5f);
  set_base_st(p, 0);
}

// ---- the carrier aircraft: eight jets on a long wing, 450,000 lb -------------------------------

void sak_fill_carrier(int p) {
  setup_base_acf_record(p);
  veh_struct& v = veh[p];
  sak_names(v, "N052CP", "Eight-engine jet that carries aircraft aloft for a drop.");
  DATAGEN_apply_panel_layout(ACF_CARRIER_AIRCRAFT, p);
  // 1.3 x 85 kt of reference speed flies at about 385 kt true at the drop start's 45,000 ft by
  // the traffic rule.
  v.Vso_kts = 85, v.Vs_kts = 100, v.Vfe_kts = 180, v.Vle_kts = 250, v.Vno_kts = 330;
  v.Vne_kts = 390, v.Mmo = 0.86f;
  v.Gpos = 2.0f, v.Gneg = 1.0f;
  v.m_empty = 180000, v.m_max = 450000, v.m_fuel_tot = 250000;
  v.num_tanks = 3;
  const float shares[3] = {0.35f, 0.3f, 0.35f};
  for (int t = 0; t < 3; ++t) {
    v.tank_rat[t] = shares[t];
    v.tank_xyz[t][0] = (t - 1) * 35.0f;
    v.tank_xyz[t][1] = 2.0f;
    v.tank_xyz[t][2] = 68.0f;
  }
  v.cgY = 0, v.cgZ = 64, v.cgZ_fwd = 60, v.cgZ_aft = 68;
  sak_jets(v,
           {{-28, -2, 40}, {28, -2, 40}, {-34, -2, 44}, {34, -2, 44}, {-58, -2, 52},
            {58, -2, 52}, {-64, -2, 56}, {64, -2, 56}},
           17000, 18, 0.7f);
  v.max_mach_eff = 0.9f;
  // As the tanker's: the wing's lift a little behind the centre of gravity, trimming at about
  // 5 degrees in cruise.
  sak_wing(v, 6.0f, 4.0f, 46.0f, 86.0f, 35.5f, 11.0f, 35.0f, 0.0f, 3.0f, 0.0f,
           AFL_DEFAULT_WING);
  sak_stab(v, 4.0f, 138.0f, 26.0f, 16.0f, 7.0f, 30.0f, -2.0f);
  sak_fin(v, 6.0f, 132.0f, 30.0f, 24.0f, 9.0f, 35.0f);
  sak_fuselage(v, 0.0f, 156.0f, 6.5f, 16.0f, 40.0f, 2.0f, 0.05f);
  sak_gear(v, -6.0f, 20.0f, 12.0f, 72.0f, 4.0f, 2.0f, 0.8f);
  // The left seat of the raised flight deck: some 4.5 m over the runway parked.
  sak_eye(v, -1.8f, 3.0f, 14.0f);
  set_base_st(p, 0);
}

// ---- the orbiter: a heavy, unpowered delta-wing glider -----------------------------------------

// The orbiter's three displays, whose art rows the shuttle starts rely on.
constexpr int kSakOrbiterDisplays[] = {230, 231, 232};

void sak_fill_orbiter(int p) {
  setup_base_acf_record(p);
  veh_struct& v = veh[p];
  sak_names(v, "OV-101", "Unpowered delta-wing orbiter, for approach and landing practice.");
  v.cockpit_type = 0;
  // Lands at about 200 kt: the loader's reference speed is its highest, 250 kt.
  v.Vso_kts = 195, v.Vs_kts = 200, v.Vfe_kts = 300, v.Vle_kts = 300, v.Vno_kts = 330;
  v.Vne_kts = 420, v.Mmo = 0.95f;
  v.Gpos = 3.0f, v.Gneg = 1.0f;
  v.m_empty = 200000, v.m_max = 230000, v.m_fuel_tot = 0;
  v.num_engines = 0, v.num_thrustpoints = 0, v.num_tanks = 0;
  // Only the wind is heard: at the recorded pitch at about the approach speed.
  v.snd_kias = 250;
  v.battery_EQ = 1, v.avionics_EQ = 1, v.inverter_EQ = 1;
  v.sbrk_EQ = 1;
  // The forward panel: the primary display, the approach map and the entry display in a row,
  // with the attitude globe, the rocket buttons and the orbital ground speed.
  DATAGEN_apply_panel_layout(ACF_ORBITER_AIRCRAFT, p);
  v.cgY = 0, v.cgZ = 80, v.cgZ_fwd = 78, v.cgZ_aft = 82;
  // A low delta wing of 2,600 sq ft, swept 45 degrees. With the body flap it trims hands-off at
  // about 7 degrees and 150 to 170 m/s true from the shuttle final's 18,000 ft: a glide near 13
  // degrees, which the speed brake steepens to the approach's 18 to 20.
  sak_wing(v, 6.0f, -6.0f, 70.0f, 36.0f, 58.0f, 14.0f, 45.0f, 3.0f, 3.0f, 0.0f,
           AFL_DEFAULT_TAIL);
  // The body flap at the tail trims the glide; the fin carries the rudder.
  sak_stab(v, -4.0f, 118.0f, 12.0f, 11.0f, 9.0f, 0.0f, -9.0f);
  sak_fin(v, 10.0f, 108.0f, 26.0f, 24.0f, 9.0f, 45.0f);
  // The rudder splits into the speed brake: its two panels, some 45 % of the fin's chord, flare
  // apart up to 60 degrees each and hold the steep outer glide at about 290 KEAS.
  veh_wing_struct& fin = v.wing[18];
  DATAGEN_acf_control(fin.sbrk, &fin.sbrk_elR, &fin.sbrk_elT, 0, fin.els - 1);
  v.sbrk_cratR = v.sbrk_cratT = 0.45f;
  v.sbrk_up = 60;
  // A smooth body: the subsonic glide of its class, lift to drag about 4.5 gear up.
  sak_fuselage(v, 0.0f, 122.0f, 11.0f, 20.0f, 15.0f, 8.0f, 0.08f);
  sak_gear(v, -9.0f, 18.0f, 11.0f, 86.0f, 3.5f, 2.0f, 0.8f);
  // The commander's seat on the flight deck, high in the forward fuselage behind the windows:
  // some 6 m over the runway on the gear.
  sak_eye(v, -2.5f, 5.0f, 23.0f);
  set_base_st(p, 0);
}

struct sak_aircraft_struct {
  const char* path;
  void (*fill)(int p);
  float alt_ft;  // the default height the start flies it at; 0: none
};

const sak_aircraft_struct kSakAircraft[] = {
    {ACF_TANKER_AIRCRAFT, sak_fill_tanker, 25000.0f},
    {ACF_CARRIER_AIRCRAFT, sak_fill_carrier, 45000.0f},
    {ACF_ORBITER_AIRCRAFT, sak_fill_orbiter, 0.0f},
};

const sak_aircraft_struct* sak_find(const std::string& path) {
  for (const sak_aircraft_struct& a : kSakAircraft)
    if (path == a.path) return &a;
  return nullptr;
}

}  // namespace

std::vector<std::string> DATAGEN_start_aircraft() {
  std::vector<std::string> r;
  for (const sak_aircraft_struct& a : kSakAircraft) r.push_back(a.path);
  return r;
}

bool DATAGEN_fill_start_aircraft(const std::string& path, int p) {
  const sak_aircraft_struct* a = sak_find(path);
  if (!a || p < 0 || p >= ACF_SLOTS) return false;
  a->fill(p);
  DATAGEN_acf_no_zero_divisors(veh[p]);
  return true;
}

std::string DATAGEN_make_start_aircraft(const std::string& tree, const datagen_file_struct& file) {
  std::string fault = DATAGEN_acf_parent(tree, file);
  if (!fault.empty()) return fault;
  if (!DATAGEN_fill_start_aircraft(file.path, kSakSlot)) return "not a special-start aircraft";
  const bool settled = DATAGEN_acf_settle_contact(kSakSlot);
  const int ok = settled && DATAGEN_acf_write(kSakSlot, tree, file.path);
  clear_acf(kSakSlot);
  if (!settled) return "its resting attitude does not settle";
  return ok ? "" : "the aircraft could not be written";
}

float DATAGEN_traffic_speed_kts(float v_ref_ms, float alt_ft) {
  const float sigma = find_standard_rho(0, alt_ft * 0.3048f) / 1.225f;
  return 1.5f * v_ref_ms / std::sqrt(sigma) / 0.514444f;
}

namespace {

// Puts back the paths, the reader's log and hooks the check changed, also when an alert ends it.
struct sak_guard_class {
  std::string app_path_was = app_path;
  std::string afl_path_was = afl_path;
  std::ostream* log_was = nullptr;
  acf_step_fn autoset_was = ACF_set_autoset_hook(ACF_autoset);
  acf_check_fn check_was = ACF_set_check_hook(ACF_check);
  ~sak_guard_class() {
    clear_acf(1);
    clear_flt(1);
    APP_set_paths(app_path_was);
    afl_path = afl_path_was;
    ACF_set_log(log_was);
    ACF_set_autoset_hook(autoset_was);
    ACF_set_check_hook(check_was);
    ACF_reset_post_read_policy();
  }
};

}  // namespace

void DATAGEN_verify_start_aircraft(const std::string& tree, const datagen_file_struct& file,
                                   std::vector<std::string>* faults) {
  const sak_aircraft_struct* a = sak_find(file.path);
  if (!a) {
    faults->push_back(file.path + ": not a special-start aircraft");
    return;
  }
  constexpr int kLoadSlot = 1;
  sak_guard_class guard;
  std::ostringstream repairs;
  guard.log_was = ACF_set_log(&repairs);
  CON_set_units(con);
  APP_set_paths(tree.empty() || tree.back() == '/' ? tree : tree + "/");
  ACF_reset_post_read_policy();
  clear_acf(kLoadSlot);
  clear_flt(kLoadSlot);
  const std::string path = app_path + file.path;
  const size_t cut = file.path.rfind(':');
  C_to_C(file.path.substr(cut == std::string::npos ? 0 : cut + 1).c_str(), veh[kLoadSlot].name,
         sizeof(veh[kLoadSlot].name));
  C_to_C(path.c_str(), veh[kLoadSlot].path, sizeof(veh[kLoadSlot].path));
  if (load_plane(kLoadSlot, 0) != 1) {
    faults->push_back(file.path + ": the loader does not load it");
    return;
  }
  if (!repairs.str().empty())
    faults->push_back(file.path + ": the loader repaired it: " + repairs.str());
  const veh_struct& v = veh[kLoadSlot];
  DATAGEN_acf_check_sound_refs(v, file.path, faults);
  // A retractable leg draws where its angles put it: raised, its wheel comes up by at least half
  // the leg, or the views show wheels hanging under an aircraft whose gear is up.
  if (v.gear_retract)
    for (int g = 0; g < ACF_GEAR; ++g) {
      const veh_gear_struct& gear = v.gear[static_cast<size_t>(g)];
      if (!(gear.leg_len > 0.0f)) continue;
      const float d2r = 3.14159265f / 180.0f;
      const auto drop = [&](float lat, float lon) {
        return gear.leg_len * std::cos(lat * d2r) * std::cos(lon * d2r);
      };
      if (!(drop(gear.latE, gear.lonE) - drop(gear.latR, gear.lonR) >= 0.5f * gear.leg_len))
        faults->push_back(file.path + ": gear leg " + std::to_string(g) +
                          " hangs down as far retracted as extended");
    }
  if (a->alt_ft > 0.0f) {
    // A companion flown as traffic: several jets, and a true speed at its start height a
    // refuelling or drop can be flown at.
    if (v.num_engines < 2) faults->push_back(file.path + ": fewer than two engines");
    for (int e = 0; e < v.num_engines && e < ACF_ENGINES; ++e)
      if (v.engn[static_cast<size_t>(e)].engn_type != 4)
        faults->push_back(file.path + ": engine " + std::to_string(e) + " is not a jet");
    const float kts = DATAGEN_traffic_speed_kts(v.V_ref_ms, a->alt_ft);
    if (!(kts >= 300.0f && kts <= 450.0f))
      faults->push_back(file.path + ": flies " + std::to_string(static_cast<int>(kts)) +
                        " kt true at " + std::to_string(static_cast<int>(a->alt_ft)) +
                        " ft as traffic, not 300 to 450");
  } else {
    // The orbiter: a heavy glider with the highest reference speed.
    if (v.num_engines != 0) faults->push_back(file.path + ": the orbiter has engines");
    if (!(v.V_ref_ms >= 120.0f))
      faults->push_back(file.path + ": reference speed " +
                        std::to_string(static_cast<int>(v.V_ref_ms)) + " m/s, below 120");
    if (!(v.m_empty >= 50000.0f))
      faults->push_back(file.path + ": empty mass " + std::to_string(static_cast<int>(v.m_empty)) +
                        " kg, too light for the shuttle starts");
    // Its three displays on the forward panel, each with the art its drawing reads.
    for (const int d : kSakOrbiterDisplays) {
      bool found = false;
      for (int s = 0; s < ACF_PANEL_INS; ++s) found = found || v.ins_type[s] == d;
      const std::string t = std::to_string(d);
      if (!found) faults->push_back(file.path + ": no slot of instrument type " + t);
      const ins_art_struct& art = INS_art(d);
      const bool fonts = d == 230 ? art.layer[2].kind == ART_TEXT_FONT &&
                                        art.layer[3].kind == ART_DIGIT_FONT &&
                                        art.layer[3].rows == 4
                                  : art.layer[0].kind == ART_FRAMES &&
                                        art.layer[0].frames == d - 229 &&
                                        art.layer[3].kind == ART_TEXT_FONT;
      if (!art.specified || !fonts)
        faults->push_back(file.path + ": the art row of type " + t + " lacks its layers");
    }
  }
}

// ---- the head-up display's layout ----

void DATAGEN_hud_layout_faults(const veh_struct& v, const std::string& name,
                               std::vector<std::string>* faults) {
  bool any = false;
  const float x0 = v.HUD_ctr_x - v.HUD_del_x, x1 = v.HUD_ctr_x + v.HUD_del_x;
  const float y0 = v.HUD_ctr_y[0] - v.HUD_del_y, y1 = v.HUD_ctr_y[0] + v.HUD_del_y;
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    const int t = v.ins_type[s];
    if (t < 480 || t > 498) continue;
    any = true;
    const float x = v.ins_x[s], y = v.ins_y[s];
    if (!(x >= x0 && x <= x1 && y >= y0 && y <= y1))
      faults->push_back(name + ": HUD slot " + std::to_string(s) + " (type " + std::to_string(t) +
                        ") lies outside the glass");
  }
  if (any && !(v.HUD_del_x > 0.0f && v.HUD_del_y > 0.0f))
    faults->push_back(name + ": HUD slots without a glass size");
}

void DATAGEN_verify_hud_layout(const std::string& tree, const datagen_file_struct& file,
                               std::vector<std::string>* faults) {
  constexpr int kLoadSlot = 1;
  sak_guard_class guard;
  std::ostringstream repairs;
  guard.log_was = ACF_set_log(&repairs);
  CON_set_units(con);
  APP_set_paths(tree.empty() || tree.back() == '/' ? tree : tree + "/");
  ACF_reset_post_read_policy();
  clear_acf(kLoadSlot);
  clear_flt(kLoadSlot);
  const std::string path = app_path + file.path;
  C_to_C(path.c_str(), veh[kLoadSlot].path, sizeof(veh[kLoadSlot].path));
  if (load_plane(kLoadSlot, 0) != 1) {
    faults->push_back(file.path + ": the loader does not load it");
    return;
  }
  DATAGEN_hud_layout_faults(veh[kLoadSlot], file.path, faults);
}
