// The aircraft kit: the default airfoils and the default trainer, written by the programs' own
// writers and checked back through their readers.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "aircraft/acf_checks.h"
#include "aircraft/acf_contact_rule.h"
#include "aircraft/acf_downwash.h"
#include "aircraft/acf_geometry_util.h"
#include "aircraft/acf_prop_design.h"
#include "aircraft/airfoils/airfoils.h"
#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_fields.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/load_plane.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "core/records_reset.h"
#include "core/scan.h"
#include "platform/files.h"
#include "tools/datagen/aircraft_kit_local.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/panel_layouts.h"

namespace {

namespace fs = std::filesystem;

// The project's starting parameter sets. Later tuning changes these numbers, never a file.
const std::vector<datagen_foil_struct>& foils() {
  static const std::vector<datagen_foil_struct> table = {
      // name, re_num, t_rat, mach_div, clM, clB, almin, almax, Llinrange, Lpow, Lstall, Ldrop1,
      // Lpowstl, Ldrop2, Dmin, DminCL, Dal10, Dpow, cmal2, cmal3, cm1, cm2, cm3, cm4
      {AFL_DEFAULT_WING, 4.5f, 0.12f, 0.72f, 0.105f, 0.23f, -16, 16, 10, 2.0f, 1.6f, 0.1f, 1.4f,
       0.7f, 0.0062f, 0.2f, 0.0115f, 2.3f, -10, 16, 0.05f, -0.05f, -0.025f, -0.075f},
      {AFL_DEFAULT_TAIL, 3.0f, 0.09f, 0.78f, 0.102f, 0.0f, -13, 13, 8, 1.4f, 1.18f, 0.1f, 1.4f,
       0.6f, 0.0058f, 0.0f, 0.0125f, 2.3f, -10, 10, 0.03f, 0.0f, 0.0f, -0.03f},
      // The trainer's wing section: the popular section's lift and moment, its drag raised to
      // carry what the trainer has no element for, none of which sits in the propeller's wash:
      // the fixed gear's legs and wheels beyond their tyres, the wing struts, the cooling flow
      // and the wing-body interference. It gives the trainer the class's flat-plate drag area,
      // about 0.7 m^2 with its idling propeller, without loading the fuselage in the wash.
      {DATAGEN_TRAINER_WING, 4.5f, 0.12f, 0.72f, 0.105f, 0.23f, -16, 16, 10, 2.0f, 1.6f, 0.1f,
       1.4f, 0.7f, 0.022f, 0.2f, 0.0225f, 2.3f, -10, 16, 0.05f, -0.05f, -0.025f, -0.075f},
      {AFL_DEFAULT_PROP, 1.5f, 0.117f, 0.70f, 0.10f, 0.35f, -12, 15, 8, 2.0f, 1.5f, 0.15f, 1.4f,
       0.7f, 0.0075f, 0.3f, 0.0135f, 2.3f, -10, 15, 0.0f, -0.08f, -0.08f, -0.10f},
  };
  return table;
}

// The file name after the last separator of a table path.
std::string base_name(const std::string& path) {
  size_t cut = path.find_last_of(":/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

const datagen_foil_struct* foil_of(const datagen_file_struct& file) {
  const std::string name = base_name(file.path);
  for (const datagen_foil_struct& f : foils())
    if (name == f.name) return &f;
  return nullptr;
}

std::string parent_of(const std::string& tree, const datagen_file_struct& file) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  return ec ? "cannot create the folder of " + path + ": " + ec.message() : "";
}

// A fault text from an alert raised on a checking thread.
std::string alert_text(const XException& e) {
  std::string text;
  for (const std::string* l : {&e.c1_, &e.c2_, &e.c3_, &e.c4_})
    if (!l->empty()) text += (text.empty() ? "" : " / ") + *l;
  return text;
}

// Bytes of an aircraft file: header, image and the seven stored arrays.
constexpr size_t kAcfFileSize = 5 + sizeof(veh_image_struct) + ACF_ENGINES * sizeof(veh_engn_struct) +
                                ACF_WINGS * sizeof(veh_wing_struct) +
                                ACF_PARTS * sizeof(veh_part_struct) +
                                ACF_GEAR * sizeof(veh_gear_struct) +
                                ACF_WATTS * sizeof(veh_watt_struct) +
                                (ACF_DOORS + ACF_SBRKS) * sizeof(veh_door_struct);
static_assert(kAcfFileSize == 1409905);

// The folder literal of a path global ("Airfoils:" for afl_path).
std::string folder_literal_of(const std::string* global) {
  for (const app_path_entry_struct& e : APP_path_table())
    if (e.path == global) return e.literal;
  return "";
}

// The slot the kit builds and checks the trainer in: the generator has no aircraft of its own.
constexpr int kSlot = 0;

// The first body is the fuselage.
constexpr int kFuselagePart = ACF_WINGS;

// Puts back what a check changed in the shared state, also when an alert ends the check. While
// it lives, the programs' own derived settings and checks run after a read, as at their start: a
// failed check is their alert, which comes back here as the check's exception.
struct state_guard_class {
  std::string app_path_was = app_path;
  std::string afl_path_was = afl_path;
  std::ostream* log_was = nullptr;
  acf_step_fn autoset_was = ACF_set_autoset_hook(ACF_autoset);
  acf_check_fn check_was = ACF_set_check_hook(ACF_check);
  body_measure_fn measure_was = ACF_set_body_measure_hook(get_MI_S_body);
  ~state_guard_class() {
    APP_set_paths(app_path_was);
    afl_path = afl_path_was;
    ACF_set_log(log_was);
    ACF_set_autoset_hook(autoset_was);
    ACF_set_check_hook(check_was);
    ACF_set_body_measure_hook(measure_was);
    ACF_reset_post_read_policy();
  }
};

// The simulator's whole load of the trainer into an AI slot (no panel, sound or report): any
// alert it raises comes back as the check's exception. Afterwards every stored float must be
// finite and both static margins positive.
void check_build_up(const std::string& tree, const std::string& path, const std::string& where,
                    std::vector<std::string>* faults) {
  constexpr int kLoadSlot = 1;
  // The programs set their unit constants at start; the generator has not needed them before.
  CON_set_units(con);
  APP_set_paths(tree.empty() || tree.back() == '/' ? tree : tree + "/");
  ACF_reset_post_read_policy();
  clear_acf(kLoadSlot);
  clear_flt(kLoadSlot);
  C_to_C(base_name(path).c_str(), veh[kLoadSlot].name, sizeof(veh[kLoadSlot].name));
  C_to_C(path.c_str(), veh[kLoadSlot].path, sizeof(veh[kLoadSlot].path));
  int loaded = 0;
  {
    // A generated aircraft needs no repair and no remark: every line the loader writes would
    // greet a user in "Error.out" on every start.
    datagen_load_lines_class lines;
    loaded = load_plane(kLoadSlot, 0);
    if (!lines.text().empty())
      faults->push_back(where + ": the loader writes to Error.out: " + lines.text());
  }
  if (loaded != 1) {
    faults->push_back(where + ": the loader does not load it (the default fall-back was taken)");
    clear_acf(kLoadSlot);
    return;
  }
  const std::string bad = FLD_first_non_finite(kLoadSlot);
  if (!bad.empty()) faults->push_back(where + ": the build-up leaves " + bad + " not finite");
  const acf_centroid_struct c = ACF_centroids(kLoadSlot, nullptr);
  const float mac = veh[kLoadSlot].average_MAC_acf;
  const float margin_025 = mac > 0.0f ? c.centroid_025 / mac : 0.0f;
  const float margin_delta = mac > 0.0f ? c.centroid_delta / mac : 0.0f;
  if (!(margin_025 > 0.0f) || !(margin_delta > 0.0f))
    faults->push_back(where + ": static margins " + std::to_string(margin_025) + " and " +
                      std::to_string(margin_delta) + ", must be positive");
  clear_acf(kLoadSlot);
  clear_flt(kLoadSlot);
}

// A resting attitude counts as settled when one more step of the contact rule moves the height by
// less than this (ft) and the pitch by less than this (deg). Near rest the rule's steps shrink
// geometrically, so a looser test stops short of where the editor's per-frame steps come to rest.
constexpr float kRestStepFt = 1e-5f;
constexpr float kRestStepDeg = 1e-4f;

// Starts the resting attitude from nothing, as the editor's batch re-save does, and repeats the
// contact rule until it has settled; false when it does not settle.
bool trainer_settle_contact(int p) {
  veh_struct& v = veh[p];
  v.h_eqlbm = 0, v.the_eqlbm = 0;
  for (veh_gear_struct& gear : v.gear) gear.stat_def = 0;
  ACF_autoset(p);
  for (int i = 0; i < 20000; ++i) {
    const float h = v.h_eqlbm, the = v.the_eqlbm;
    ACF_contact_rest_step(p);
    if (std::fabs(v.h_eqlbm - h) < kRestStepFt && std::fabs(v.the_eqlbm - the) < kRestStepDeg)
      return true;
  }
  return false;
}

// Whether the last trainer filled settled on its gear.
bool trainer_settled = false;

// The editor frame over which the propeller design rule is applied once. The blades turn slower
// than their design blade speed, so their sweep rests at 0 whatever the period.
constexpr float kPropDesignPeriod = 0.05f;

void set_ring_body(veh_part_struct* part, int s, float z, float radius) {
  const int r_dim = part->r_dim;
  const double two_pi = 2.0 * 3.14159265358979323846;
  for (int r = 0; r < r_dim; ++r) {
    const double a = two_pi * (r < r_dim / 2 ? r : r - 1) / (r_dim - 2);
    part->geo_xyz[s][r][0] = static_cast<float>(radius * std::sin(a));
    part->geo_xyz[s][r][1] = static_cast<float>(radius * std::cos(a));
    part->geo_xyz[s][r][2] = z;
  }
}

// The fuselage's radius at z (ft): nose 1.0, cabin 2.1 from z 5 to 10, tail 0.3.
float fuselage_radius(float z) {
  if (z <= 5.0f) return 1.0f + (2.1f - 1.0f) * (z - 0.5f) / (5.0f - 0.5f);
  if (z <= 10.0f) return 2.1f;
  return 2.1f + (0.3f - 2.1f) * (z - 10.0f) / (24.5f - 10.0f);
}

void set_surface(veh_struct& v, int w, float x, float y, float z, float semilen, float croot,
                 float ctip) {
  v.part[w].part_eq = 1;
  v.part[w].part_x = x;
  v.part[w].part_y = y;
  v.part[w].part_z = z;
  v.wing[w].semilen_SEG = semilen;
  v.wing[w].Croot = croot;
  v.wing[w].Ctip = ctip;
  v.wing[w].lat_sign = 1;
  v.wing[w].is_left = 0;
}

// The left member of a mirrored pair from its right one.
void mirror_surface(veh_struct& v, int left, int right) {
  v.wing[left] = v.wing[right];
  v.wing[left].is_left = 1;
  v.wing[left].lat_sign = -1;
  v.part[left] = v.part[right];
  v.part[left].part_x = -v.part[right].part_x;
}

// Sets a control's element flags from element `from` to `to` with its root and tip ends.
void set_control(int* flags, float* elR, float* elT, int from, int to) {
  for (int e = from; e <= to; ++e) flags[e] = 1;
  *elR = static_cast<float>(from);
  *elT = static_cast<float>(to + 1);
}

void no_zero_divisors(veh_struct& v) {
  for (veh_gear_struct& g : v.gear) {
    if (g.cyc_time == 0.0f) g.cyc_time = g.gear_type != 0 ? 8.0f : 1.0f;
    if (g.tire_radius < 0.01f) g.tire_radius = 0.01f;
  }
  for (veh_wing_struct& w : v.wing)
    if (w.Croot < 0.01f) w.Croot = 0.01f;
}

void fill_trainer(int p) {
  setup_base_acf_record(p);
  veh_struct& v = veh[p];

  std::memset(v.tailnum, 0, sizeof(v.tailnum));
  C_to_C("N101TR", v.tailnum, sizeof(v.tailnum));
  C_to_C("Four-seat single-engine trainer.", v.descrip, sizeof(v.descrip));
  v.cockpit_type = 0;

  v.Vso_kts = 48, v.Vs_kts = 55, v.Vfe_kts = 85, v.Vno_kts = 129, v.Vne_kts = 163, v.Vle_kts = 0;
  v.Gpos = 3.8f, v.Gneg = 1.52f;
  v.stall_warn_aoa = 13;

  v.m_empty = 1650, v.m_max = 2450, v.m_fuel_tot = 318;
  v.num_tanks = 2;
  for (int t = 0; t < 2; ++t) {
    v.tank_rat[t] = 0.5f;
    v.tank_xyz[t][0] = t == 0 ? -6.0f : 6.0f;
    v.tank_xyz[t][1] = -1.0f;
    v.tank_xyz[t][2] = 7.2f;
  }
  v.cgY = 0, v.cgZ = 6.9f, v.cgZ_fwd = 6.3f, v.cgZ_aft = 7.5f;

  v.num_engines = 1, v.num_thrustpoints = 1;
  veh_engn_struct& e = v.engn[0];
  e.engn_type = 0, e.prop_type = 0, e.num_blades = 2, e.prop_dir = 1, e.prop_gear_rat = 1;
  // The blade's twist and pitch range follow from the design point through the propeller
  // design rule (trainer_design_prop). A climb propeller of the class: designed for 123 kt at
  // 2,400 rpm (a pitch of about 62 in.), its blades turn about 2,300 rpm standing still at full
  // power and stay below the red line at the top speed.
  e.des_rpm_prp = 2400, e.des_kts_acf = 123, e.SFC_idle = 0.5f;
  v.SFC_max[0] = 0.45f;
  v.power_max = 160, v.MP_max = 29.92f;
  v.RSC_idlespeed_ENGN = 600, v.RSC_redline_ENGN = 2700;
  // Idle, the throttle at its stop: the opening chokes at the idle speed, and the engine idles
  // just below it on the ground (about 585 rpm), where its combustion torque meets its friction
  // and the propeller. Low idle is the loader's 0.75 of the file's, the same opening as the high
  // idle a running flight start sets.
  v.idle_rat[0] = 1.0f, v.idle_rat[1] = 0.75f;
  v.RSC_mingreen_ENGN = 2100, v.RSC_maxgreen_ENGN = 2700;
  v.battery_EQ = 1, v.generator_EQ = 1, v.avionics_EQ = 1, v.has_mixture = 1, v.has_stallwarn = 1;
  // Heard at the recorded pitch in cruise: the design rpm of engine and propeller, and about
  // the cruise airspeed for the wind.
  v.snd_rpm_eng = 2400, v.snd_rpm_prp = 2400, v.snd_kias = 120, v.snd_N1 = 100;

  // Propeller: the hub is the origin.
  v.part[0].part_x = v.part[0].part_y = v.part[0].part_z = 0;
  v.wing[0].semilen_SEG = 3.1f, v.wing[0].Croot = 0.72f, v.wing[0].Ctip = 0.48f;
  // A metal blade thins from a thick root to a thin tip, so most of its mass turns close to the
  // hub: some 1.4 kg*m^2 of rotating inertia where a blade of even section would give 4.5. The
  // crankshaft of a four-cylinder engine of the class adds about 0.2 kg*m^2. With both the
  // engine reaches its full-throttle speed from idle within two seconds, as the class's do.
  v.rotor_mi_rat = 0.3f;
  v.inertia_rat_prop = 0.35f;

  // Main wing: about 40 ft from tip to tip, 170 sq ft, on the trainer's own section.
  set_surface(v, 9, 1.9f, -1.2f, 7.0f, 18.0f, 4.97f, 4.47f);
  veh_wing_struct& wing = v.wing[9];
  for (char* name : {wing.Rafl0, wing.Rafl1, wing.Tafl0, wing.Tafl1})
    C_to_C(DATAGEN_TRAINER_WING, name, sizeof(wing.Rafl0));
  wing.els = 6, wing.dihed1 = 5;
  for (int k = 0; k < wing.els; ++k) wing.incidence[k] = 1.5f * (wing.els - 1 - k) / (wing.els - 1);
  set_control(wing.ail1, &wing.ail1_elR, &wing.ail1_elT, 4, 5);
  set_control(wing.fla1, &wing.fla1_elR, &wing.fla1_elT, 0, 3);
  mirror_surface(v, 8, 9);
  v.ail1_cratR = v.ail1_cratT = 0.25f;
  v.fla1_cratR = v.fla1_cratT = 0.25f;
  v.ail1_up = 20, v.ail1_dn = 15;
  const float detents[4] = {0, 10, 20, 30};
  for (int d = 0; d < 4; ++d) v.fla1_dn[d] = detents[d];
  v.flap_detents = 3, v.flap_deftime = 6;
  // Slotted flaps over the inner two thirds of the span: full flap lowers the stall by about
  // 8 kt, as the class's do.
  v.fla1_cl = 1.3f, v.fla1_cd = 0.08f, v.fla1_cm = -0.1f;

  // Horizontal stabiliser.
  set_surface(v, 17, 0.5f, 0.0f, 20.5f, 5.6f, 3.4f, 2.6f);
  veh_wing_struct& stab = v.wing[17];
  stab.els = 4;
  for (int k = 0; k < stab.els; ++k) stab.incidence[k] = -2;
  set_control(stab.elev, &stab.elev_elR, &stab.elev_elT, 0, stab.els - 1);
  mirror_surface(v, 16, 17);
  v.elev_cratR = v.elev_cratT = 0.4f;
  v.elev_up = 25, v.elev_dn = 20;

  // Fin.
  set_surface(v, 18, 0.0f, 0.7f, 21.0f, 5.0f, 4.2f, 2.4f);
  veh_wing_struct& fin = v.wing[18];
  fin.dihed1 = 90;
  set_control(fin.rud1, &fin.rud1_elR, &fin.rud1_elT, 0, fin.els - 1);
  v.rud1_cratR = v.rud1_cratT = 0.4f;
  v.rud1_lr = 20;

  // Fuselage: 20 rings from z 0.5 to 24.5.
  veh_part_struct& body = v.part[56];
  body.part_x = body.part_y = body.part_z = 0;
  body.part_r = 2.1f;
  for (int s = 0; s < body.s_dim; ++s) {
    const float z = 0.5f + 24.0f * s / (body.s_dim - 1);
    set_ring_body(&body, s, z, fuselage_radius(z));
  }

  // Fixed tricycle gear. Its springs and the attitude it rests at follow the contact rule, run
  // once the rest of the aircraft is set (trainer_settle_contact).
  v.gear_retract = 0;
  v.nw_steerdeg1 = 30, v.nw_steerdeg2 = 10;
  v.nw_cutoff_omega = 15;  // kt
  const float gear_xyz[3][3] = {{0, -2.2f, 2.0f}, {-3.8f, -2.2f, 8.6f}, {3.8f, -2.2f, 8.6f}};
  for (int g = 0; g < 3; ++g) {
    veh_gear_struct& gear = v.gear[g];
    gear.steers = g == 0 ? 1 : 0;
    gear.gear_x = gear_xyz[g][0], gear.gear_y = gear_xyz[g][1], gear.gear_z = gear_xyz[g][2];
    gear.leg_len = 1.3f, gear.tire_radius = 0.65f, gear.tire_swidth = 0.4f;
    gear.dep_rat = 1;
  }

  // External lights: red and green on the wing tips and the beacon on the fin (the drawing
  // places those from the surfaces), a beacon on top of the fuselage behind the cabin, a
  // landing light in the left wing's leading edge near the root, the taxi light at the nose
  // gear and the tail light at the tail cone.
  v.has_navlites = 1;
  v.has_fuserb1 = 1;
  v.fuserb1_xyz[0] = 0.0f, v.fuserb1_xyz[1] = 2.1f, v.fuserb1_xyz[2] = 11.5f;
  v.has_lanlite1 = 1;
  v.lanlite1_xyz[0] = -3.5f, v.lanlite1_xyz[1] = -1.05f, v.lanlite1_xyz[2] = 5.7f;
  v.has_taxilite = 1;
  v.taxilite_xyz[0] = 0.0f, v.taxilite_xyz[1] = -1.5f, v.taxilite_xyz[2] = 1.6f;
  v.has_taillite = 1;
  v.taillite_xyz[0] = 0.0f, v.taillite_xyz[1] = 0.0f, v.taillite_xyz[2] = 24.7f;

  // The pilot's eye, seated in the left front seat: behind the panel at the firewall (z 5), under
  // the wing's leading edge, and just under the cabin roof, some 1.8 m over the runway parked.
  // Design feet like every location here (x right, y up, z aft of the nose); the loader makes it
  // metres from the centre of gravity.
  v.pe_xyz[0] = -0.6f, v.pe_xyz[1] = 1.9f, v.pe_xyz[2] = 7.2f;

  // The instrument panel a new user sees first.
  DATAGEN_apply_panel_layout(ACF_DEFAULT_AIRCRAFT, p);

  // The paint layout every new aircraft starts with; the trainer's paint is drawn on it.
  set_base_st(p, 0);
  no_zero_divisors(v);
  trainer_settled = trainer_settle_contact(p);
  // The design rule converts knots, rpm and feet with the programs' unit constants.
  CON_set_units(con);
  ACF_prop_design(p, kPropDesignPeriod);
}

// Writes slot p below `folder` under the table path `rel`, with that path stored in the file:
// the stored path then names the aircraft inside the installation, the same for every tree. The
// writer opens the path it stores, so the write runs from inside `folder`.
int write_relative(int p, const std::string& folder, const std::string& rel) {
  struct cwd_guard_class {
    fs::path was;
    ~cwd_guard_class() {
      std::error_code ec;
      fs::current_path(was, ec);
    }
  };
  std::error_code ec;
  cwd_guard_class guard{fs::current_path(ec)};
  if (ec) return 0;
  fs::current_path(folder, ec);
  if (ec) return 0;
  // The whole fields are stored: no byte of an earlier, longer text may stay behind.
  std::memset(veh[p].name, 0, sizeof(veh[p].name));
  std::memset(veh[p].path, 0, sizeof(veh[p].path));
  C_to_C(base_name(rel).c_str(), veh[p].name, sizeof(veh[p].name));
  C_to_C(rel.c_str(), veh[p].path, sizeof(veh[p].path));
  return IO_acf(1, p, 1);
}

// The stored resting attitude is where the contact rule has settled: one more step moves it by
// less than kRestStepFt and kRestStepDeg. Every gear and every part present has a spring. Changes
// veh[kSlot].
void check_contact_rest(const std::string& where, std::vector<std::string>* faults) {
  veh_struct& v = veh[kSlot];
  for (size_t g = 0; g < v.gear.size(); ++g)
    if (v.gear[g].gear_type != 0 && !(v.gear[g].scon > 0.0f))
      faults->push_back(where + ": gear " + std::to_string(g) + " has no spring");
  for (size_t i = 0; i < v.part.size(); ++i)
    if (v.part[i].part_eq && !(v.part[i].scon > 0.0f))
      faults->push_back(where + ": part " + std::to_string(i) + " has no spring");
  const float h = v.h_eqlbm, the = v.the_eqlbm;
  ACF_autoset(kSlot);
  ACF_contact_rest_step(kSlot);
  if (!(std::fabs(v.h_eqlbm - h) < kRestStepFt) || !(std::fabs(v.the_eqlbm - the) < kRestStepDeg))
    faults->push_back(where + ": the resting attitude has not settled (height " +
                      std::to_string(h) + " ft, pitch " + std::to_string(the) + " deg)");
}

// The stored propeller is the design rule's: applying it once more moves no twist by more than
// 0.01 degree and no sweep at all. Changes veh[kSlot]; run after ACF_autoset.
void check_prop_design(const std::string& where, std::vector<std::string>* faults) {
  const veh_struct& v = veh[kSlot];
  std::vector<veh_engn_struct> engn = v.engn;
  std::vector<veh_wing_struct> wing(v.wing.begin(), v.wing.begin() + ACF_ENGINES);
  CON_set_units(con);
  ACF_prop_design(kSlot, kPropDesignPeriod);
  for (int en = 0; en < ACF_ENGINES; ++en) {
    const size_t i = static_cast<size_t>(en);
    for (int el = 0; el < ACF_WING_ELS; ++el) {
      const std::string what = where + ": propeller " + std::to_string(en) + " element " +
                               std::to_string(el);
      if (!(std::fabs(v.wing[i].incidence[el] - wing[i].incidence[el]) <= 0.01f))
        faults->push_back(what + ": the design rule moves its twist from " +
                          std::to_string(wing[i].incidence[el]) + " to " +
                          std::to_string(v.wing[i].incidence[el]) + " deg");
      if (v.engn[i].bladesweep[el] != engn[i].bladesweep[el])
        faults->push_back(what + ": the design rule moves its sweep");
    }
  }
}

// A folder for the second write that no other check uses at the same time.
std::string scratch_folder() {
  std::random_device rd;
  std::ostringstream name;
  name << "corvessa_verify_" << std::hex << rd() << rd();
  std::error_code ec;
  return (fs::temp_directory_path(ec) / name.str()).string();
}

std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

const std::vector<datagen_foil_struct>& DATAGEN_default_foils() { return foils(); }

void DATAGEN_fill_foil(const datagen_foil_struct& f, afl_struct* afl) {
  std::memset(afl, 0, sizeof(*afl));
  afl->re_num[0][0] = f.re_num;
  afl->t_rat[0] = f.t_rat;
  afl->mach_div[0] = f.mach_div;
  afl->clM[0][0] = f.clM;
  afl->clB[0][0] = f.clB;
  afl->almin[0][0] = f.almin;
  afl->almax[0][0] = f.almax;
  afl->Llinrange = f.Llinrange;
  afl->Lpow = f.Lpow;
  afl->Lstall = f.Lstall;
  afl->Ldrop1 = f.Ldrop1;
  afl->Lpowstl = f.Lpowstl;
  afl->Ldrop2 = f.Ldrop2;
  afl->Dmin = f.Dmin;
  afl->DminCL = f.DminCL;
  afl->Dal10 = f.Dal10;
  afl->Dpow = f.Dpow;
  // No low-drag bucket.
  afl->Bloc = 0, afl->Bwidth = 0, afl->Bdepth = 0, afl->Bpower = 2;
  afl->cmal2 = f.cmal2;
  afl->cmal3 = f.cmal3;
  afl->cm1 = f.cm1;
  afl->cm2 = f.cm2;
  afl->cm3 = f.cm3;
  afl->cm4 = f.cm4;
  gen_cl_cd_cm(afl, 0, 0);
}

void DATAGEN_fill_trainer(int p) { fill_trainer(p); }

std::string DATAGEN_make_airfoil(const std::string& tree, const datagen_file_struct& file) {
  const datagen_foil_struct* f = foil_of(file);
  if (!f) return "no parameter set for " + file.path;
  std::string fault = parent_of(tree, file);
  if (!fault.empty()) return fault;
  auto afl = std::make_unique<afl_struct>();
  DATAGEN_fill_foil(*f, afl.get());
  if (IO_afl(AFL_IO_WRITE, afl.get(), 0, 0, DATAGEN_tree_path(tree, file.path)) != AFL_VERSION)
    return "the airfoil could not be written";
  return "";
}

std::string DATAGEN_make_trainer(const std::string& tree, const datagen_file_struct& file) {
  std::string fault = parent_of(tree, file);
  if (!fault.empty()) return fault;
  fill_trainer(kSlot);
  if (!trainer_settled) {
    clear_acf(kSlot);
    return "the trainer's resting attitude does not settle";
  }
  const int ok = write_relative(kSlot, tree, file.path);
  clear_acf(kSlot);
  return ok ? "" : "the aircraft could not be written";
}

void DATAGEN_verify_airfoil(const std::string& tree, const datagen_file_struct& file,
                            std::vector<std::string>* faults) {
  auto afl = std::make_unique<afl_struct>();
  const int version = IO_afl(AFL_IO_READ, afl.get(), 0, 0, DATAGEN_tree_path(tree, file.path));
  if (version != AFL_VERSION) {
    faults->push_back(file.path + ": reads as version " + std::to_string(version) + ", not " +
                      std::to_string(AFL_VERSION));
    return;
  }
  const int state = afl_table_state(afl.get(), 0, 0);
  if (state & AFL_TABLE_CORRUPT) faults->push_back(file.path + ": a value is NaN or out of range");
  if (state & AFL_TABLE_NEG_DRAG) faults->push_back(file.path + ": a row has negative drag");
}

void DATAGEN_verify_trainer(const std::string& tree, const datagen_file_struct& file,
                            std::vector<std::string>* faults) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  const std::string original = read_whole(path);
  if (original.size() != kAcfFileSize) {
    faults->push_back(file.path + ": " + std::to_string(original.size()) + " bytes, not " +
                      std::to_string(kAcfFileSize));
    return;
  }
  if (path.size() >= sizeof(veh[kSlot].path)) {
    faults->push_back(file.path + ": the tree path is too long");
    return;
  }

  state_guard_class guard;
  std::ostringstream repairs;
  guard.log_was = ACF_set_log(&repairs);

  // Reading steps only: the read-back must compare byte for byte.
  ACF_set_post_read_policy({0, 0, 0, 0});
  afl_path = tree + "/" + folder_literal_of(&afl_path);

  clear_acf(kSlot);
  C_to_C(base_name(file.path).c_str(), veh[kSlot].name, sizeof(veh[kSlot].name));
  C_to_C(path.c_str(), veh[kSlot].path, sizeof(veh[kSlot].path));
  if (IO_acf(0, kSlot, 1) != 1) {
    faults->push_back(file.path + ": does not read back");
    return;
  }
  if (!repairs.str().empty())
    faults->push_back(file.path + ": the reading repairs changed it: " + repairs.str());
  if (const acf_check_failure_struct f = ACF_check_first_failure(kSlot); f.check)
    faults->push_back(file.path + ": fails the aircraft check " + std::to_string(f.check) + ": " +
                      f.lines[0]);

  // The second write goes to a scratch copy of the folder layout, never into the tree.
  const std::string scratch = scratch_folder();
  std::error_code ec;
  fs::create_directories(fs::path(DATAGEN_tree_path(scratch, file.path)).parent_path(), ec);
  const int written = !ec && write_relative(kSlot, scratch, file.path);
  C_to_C(base_name(file.path).c_str(), veh[kSlot].name, sizeof(veh[kSlot].name));
  C_to_C(path.c_str(), veh[kSlot].path, sizeof(veh[kSlot].path));
  const std::string second = written ? read_whole(DATAGEN_tree_path(scratch, file.path)) : "";
  fs::remove_all(scratch, ec);
  if (!written || second != original)
    faults->push_back(file.path + ": a second write is not byte-identical");

  // Every airfoil the wings name loads, from the aircraft's folder or the default one.
  std::vector<std::string> loaded;
  for (int w = 0; w < ACF_WINGS; ++w) {
    const veh_wing_struct& wing = veh[kSlot].wing[w];
    const char* names[4] = {wing.Rafl0, wing.Rafl1, wing.Tafl0, wing.Tafl1};
    for (int k = 0; k < 4; ++k) {
      const std::string name = field_text(names[k], sizeof(wing.Rafl0));
      bool seen = false;
      for (const std::string& l : loaded) seen = seen || l == name;
      if (seen) continue;
      loaded.push_back(name);
      try {
        if (!load_foil_for_part(name, kSlot, w, k / 2, k % 2))
          faults->push_back(file.path + ": airfoil \"" + name + "\" of wing " +
                            std::to_string(w) + " does not load");
      } catch (const XException& e) {
        faults->push_back(file.path + ": airfoil \"" + name + "\": " + alert_text(e));
      }
    }
  }
  DATAGEN_eye_faults(veh[kSlot], file.path, faults);
  check_contact_rest(file.path, faults);
  check_prop_design(file.path, faults);
  DATAGEN_acf_check_sound_refs(veh[kSlot], file.path, faults);
  clear_acf(kSlot);
  check_build_up(tree, path, file.path, faults);
}

void DATAGEN_eye_faults(const veh_struct& v, const std::string& name,
                       std::vector<std::string>* faults) {
  const veh_part_struct& body = v.part[kFuselagePart];
  const int s_dim = std::min(body.s_dim, ACF_PART_STATIONS);
  const int r_dim = std::min(body.r_dim, ACF_PART_POINTS);
  const std::string at = name + ": the pilot's eye (" + std::to_string(v.pe_xyz[0]) + ", " +
                         std::to_string(v.pe_xyz[1]) + ", " + std::to_string(v.pe_xyz[2]) + " ft)";
  if (!body.part_eq || s_dim < 2 || r_dim < 3) {
    faults->push_back(at + " has no fuselage to sit in");
    return;
  }
  // The eye in the body's own axes: the generated fuselages are not turned.
  const float ex = v.pe_xyz[0] - body.part_x;
  const float ey = v.pe_xyz[1] - body.part_y;
  const float ez = v.pe_xyz[2] - body.part_z;
  // Each station is a ring at one z; the outline between two stations is the blend of the two.
  const auto ring_z = [&](int s) { return body.geo_xyz[s][0][2]; };
  int s = 0;
  while (s + 1 < s_dim - 1 && ring_z(s + 1) < ez) ++s;
  const float z0 = ring_z(s), z1 = ring_z(s + 1);
  if (!(ez >= ring_z(0)) || !(ez <= ring_z(s_dim - 1)) || !(z1 > z0)) {
    faults->push_back(at + " lies ahead of or behind the fuselage");
    return;
  }
  const float t = (ez - z0) / (z1 - z0);
  // Even-odd crossings of the ray from the eye towards +x with the blended ring's edges.
  bool inside = false;
  const auto at_eye = [&](int r, int k) {
    return body.geo_xyz[s][r][k] + t * (body.geo_xyz[s + 1][r][k] - body.geo_xyz[s][r][k]);
  };
  for (int r = 0, q = r_dim - 1; r < r_dim; q = r++) {
    const float xr = at_eye(r, 0), yr = at_eye(r, 1);
    const float xq = at_eye(q, 0), yq = at_eye(q, 1);
    if ((yr > ey) != (yq > ey) && ex < xr + (ey - yr) * (xq - xr) / (yq - yr)) inside = !inside;
  }
  if (!inside) faults->push_back(at + " lies outside the fuselage's outline");
}

// ---- shared with the special-start aircraft ----------------------------------------------------

void DATAGEN_acf_surface(veh_struct& v, int w, float x, float y, float z, float semilen,
                         float croot, float ctip) {
  set_surface(v, w, x, y, z, semilen, croot, ctip);
}

void DATAGEN_acf_mirror(veh_struct& v, int left, int right) { mirror_surface(v, left, right); }

void DATAGEN_acf_control(int* flags, float* elR, float* elT, int from, int to) {
  set_control(flags, elR, elT, from, to);
}

void DATAGEN_acf_ring(veh_part_struct* part, int s, float z, float radius) {
  set_ring_body(part, s, z, radius);
}

void DATAGEN_acf_no_zero_divisors(veh_struct& v) { no_zero_divisors(v); }

datagen_load_lines_class::datagen_load_lines_class() {
  error_out_was_ = static_cast<std::ostream&>(xer).rdbuf(out_.rdbuf());
  log_was_ = ACF_set_log(&out_);
}

datagen_load_lines_class::~datagen_load_lines_class() {
  ACF_set_log(log_was_);
  static_cast<std::ostream&>(xer).rdbuf(error_out_was_);
}

bool DATAGEN_acf_settle_contact(int p) { return trainer_settle_contact(p); }

void DATAGEN_acf_check_sound_refs(const veh_struct& v, const std::string& where,
                                  std::vector<std::string>* faults) {
  const struct {
    const char* name;
    float value;
  } refs[] = {{"snd_rpm_eng", v.snd_rpm_eng},
              {"snd_N1", v.snd_N1},
              {"snd_rpm_prp", v.snd_rpm_prp},
              {"snd_kias", v.snd_kias},
              {"engine 0's prop_gear_rat", v.engn.empty() ? 0.0f : v.engn[0].prop_gear_rat}};
  for (const auto& r : refs)
    if (!(r.value > 0.0f))
      faults->push_back(where + ": the sound reference " + r.name + " is " +
                        std::to_string(r.value) + ", not above 0");
}

int DATAGEN_acf_write(int p, const std::string& folder, const std::string& rel) {
  return write_relative(p, folder, rel);
}

std::string DATAGEN_acf_parent(const std::string& tree, const datagen_file_struct& file) {
  return parent_of(tree, file);
}
