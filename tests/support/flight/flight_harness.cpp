// The headless flight harness.
#include "tests/support/flight/flight_harness.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "aircraft/acf_checks.h"
#include "aircraft/geometry/geo_tex_iface.h"
#include "aircraft/load_plane.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/forces/half_steps.h"
#include "flightmodel/pilot/fm_inputs.h"
#include "flightmodel/state/atmosphere.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/geo_position.h"
#include "flightmodel/state/quat.h"
#include "flightmodel/state/wind.h"
#include "flightmodel/world/fm_frame.h"
#include "flightmodel/world/plane_step.h"
#include "flightmodel/world/world_step.h"
#include "panel/dashbool.h"
#include "platform/random.h"
#include "scenery/formats/planet.h"
#include "tools/datagen/ins_spec_table.h"
#include "shell/event_proc.h"
#include "shell/macibm_init.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/acf_fixture.h"
#include "tests/support/flight/terrain_scene.h"

namespace {

constexpr float FH_REGION_LAT = 33.0f;    // south-west corner of the fixed region
constexpr float FH_REGION_LON = -119.0f;
constexpr float FH_JETT_LEN_FT = 40.0f;

// The alert display is a plain function with no way to carry a harness, so it finds the live
// harness's list through this pointer. The constructor sets it and release_records nulls it, after
// which alerts are dropped.
std::vector<alert_report_struct>* fh_alert_sink = nullptr;

void fh_record_alert(const alert_report_struct& report) {
  if (fh_alert_sink) fh_alert_sink->push_back(report);
}

// Set by place_with_pilot_inputs and nulled by release_records. A later place() leaves it set,
// because the hooks stay bound until the records are released.
std::vector<std::pair<int, int>>* fh_key_sink = nullptr;

void fh_record_key_command(int use_code, int int_key) {
  if (fh_key_sink) fh_key_sink->emplace_back(use_code, int_key);
}

// Notes every texture load and answers 1 when the file opens; uploads nothing.
class fh_tex_recorder_class : public geo_tex_iface_class {
 public:
  // Each entry is the texture reference, the path as asked for, and "ok" or "no", separated by
  // spaces.
  std::vector<std::string> loads;
  bool can_load() override { return true; }
  void setstate(int, int, int, int, int, int) override {}
  void setcolor(int, float) override {}
  int load(int, int, int ref, int, const std::string& path) override {
    // A path that already begins with the installation folder is used as it stands; anything else
    // is taken as relative to bmp_path.
    std::string full =
        path.compare(0, app_path.size(), app_path) == 0 ? path : bmp_path + path;
    set_dir_chars(&full);
    bool found = std::ifstream(full).good();
    // When the exact name is missing, the last four characters are replaced by each extension in
    // turn, so "a/b.bmp" is tried as "a/b.png" and then "a/b.bmp". The length test keeps the
    // subtraction from wrapping below zero on short names.
    if (!found && full.size() > 4)
      for (const char* ext : {".png", ".bmp"})
        found = found || std::ifstream(full.substr(0, full.size() - 4) + ext).good();
    loads.push_back(std::to_string(ref) + " " + path + (found ? " ok" : " no"));
    return found ? 1 : 0;
  }
  void unload(int) override {}
  float tex_dx_vis(int) override { return 0.0f; }
  float tex_dy_vis(int) override { return 0.0f; }
  float scale_rat() override { return 1.0f; }
  int read_paint(const std::string&, int*, int*) override { return 0; }
  int write_bmp(const std::string&, int, int) override { return 0; }
};

// Called from the constructor, so a test that wants wind, turbulence or thermals must set them
// after it has built the harness.
void fh_calm_weather() {
  for (int i = 0; i < ATM_WIND_LAYERS; ++i) {
    atm.set_wind_spd_kts[i] = 0.0f;
    atm.set_wind_dir_mag[i] = 0.0f;
    atm.set_shear_spd_kts[i] = 0.0f;
    atm.set_shear_dir[i] = 0.0f;
    atm.set_turb_inc[i] = 0.0f;
  }
  atm.wind_tbl = 0.0f;
  atm.burst_prob = 0.0f;
  atm.therm_prt = 0.0f;
  atm.therm_vvi_fpm = 0.0f;
}

}  // namespace

// The log streams, the alert sink, the key sink and the texture interface point into this object
// while the harness holds the records. They must be pointed elsewhere before it is destroyed,
// which is why the destructor runs release_records first. The *_old members hold what was in place
// before and are handed back there.
struct flight_harness_class::impl_struct {
  std::stringstream cyc_text;
  std::stringstream xer_text;
  std::streambuf* cyc_old = nullptr;
  std::streambuf* xer_old = nullptr;
  alert_display_fn alert_old = nullptr;
  std::vector<alert_report_struct> alerts;
  fh_tex_recorder_class tex;
  bool pilot_inputs = false;
  std::vector<std::pair<int, int>> key_commands;
  // True from the first pilot-input placing on; hooks_old means something only then.
  bool hooks_bound = false;
  fm_hooks_struct hooks_old;
  bool released = false;
};

namespace {

// The harness redirects process-wide records (streams, alert display, hooks), so only one may
// hold them. `harness = std::make_unique<...>()` builds the new one before the old one goes: the
// new one first makes the old one give the records back, or the old one's end would point them at
// freed memory while the new one flies.
flight_harness_class* fh_live = nullptr;

}  // namespace

// Runs either from the destructor or from the constructor of a successor, whichever comes first.
// The released flag makes the second call do nothing, so a replaced harness that is destroyed
// later cannot undo the redirections its successor has made.
void flight_harness_class::release_records() {
  impl_struct& h = *impl_;
  if (h.released) return;
  h.released = true;
  if (fh_live == this) fh_live = nullptr;
  if (h.hooks_bound) FM_set_hooks(h.hooks_old);
  fh_key_sink = nullptr;
  TERRAIN_clear_scene();
  GEO_set_tex_iface(nullptr);
  // The qualified call swaps the stream's buffer; a file stream's own rdbuf() takes no argument
  // and hides this one.
  cyc.std::ios::rdbuf(h.cyc_old);
  xer.std::ios::rdbuf(h.xer_old);
  MACIBM_set_alert_display(h.alert_old);
  fh_alert_sink = nullptr;
  STANDIN_record(false);
  FM_reset_settings();
  LOAD_reset_settings();
}

flight_harness_class::flight_harness_class(const std::string& folder)
    : impl_(std::make_unique<impl_struct>()) {
  // The old harness must let go before the redirections below are made. Otherwise the values saved
  // as "old" would be its own buffers and recorder rather than the process's.
  if (fh_live) fh_live->release_records();
  fh_live = this;
  MACIBM_align_image_areas();
  MACIBM_clear_records();
  MACIBM_fill_random();
  MACIBM_set_constants();
  APP_set_paths(folder);
  ACF_install_hooks();
  LOAD_reset_settings();
  FM_reset_settings();
  MACIBM_reset_frame_loop();
  PLAT_rand_reset();

  set_planet_specs(0);
  fh_calm_weather();
  env.lat_sou = FH_REGION_LAT;
  env.lon_wes = FH_REGION_LON;
  TERRAIN_set_region_bounds();
  env.mag_var = 0.0f;
  // The world-rendering start-up's longest acceptable frame period, which the frame-rate
  // protection of the in-flight step measures against.
  mnw.prd_max = 0.08f;
  FM_new_flight();
  PLANE_reset_step_state();
  WIND_reset_state();
  wind = wind_class();
  STANDIN_record(true);
  fh_alert_sink = &impl_->alerts;
  // Each of these calls returns what it replaces, and that value is kept for release_records to
  // put back.
  impl_->alert_old = MACIBM_set_alert_display(fh_record_alert);
  impl_->cyc_old = cyc.std::ios::rdbuf(impl_->cyc_text.rdbuf());
  impl_->xer_old = xer.std::ios::rdbuf(impl_->xer_text.rdbuf());
  GEO_set_tex_iface(&impl_->tex);
}

flight_harness_class::~flight_harness_class() { release_records(); }

// Writes only the files that are absent, so a tree that already has them keeps its own. The files
// are opened in binary so that the generator's line endings reach the disk unchanged.
void FLIGHT_ensure_ins_specs() {
  for (int i = 0; i < INS_SPEC_FILES; ++i) {
    const ins_spec_file_struct& f = INS_spec_files()[i];
    std::string path = bmp_path + f.sub_path;
    set_dir_chars(&path);
    if (std::filesystem::exists(path)) continue;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out << DATAGEN_ins_spec_text(f);
  }
}

int flight_harness_class::load(const std::string& rel) {
  FLIGHT_ensure_ins_specs();
  acf_fixture::set_text(veh[0].path, sizeof(veh[0].path), app_path + rel);
  return load_plane(0, 0);
}

namespace {

// One speed of a flight start: stopped, or from idle towards the red line with the throttle.
float fh_start_speed(bool running, float thro, float idle, float redline) {
  if (!running) return 0.0f;
  const float rsc = idle + (redline - idle) * std::sqrt(std::max(thro, 0.0f));
  return std::clamp(rsc, std::min(idle, redline), std::max(idle, redline));
}

// The engine rows of a flight start, cold or running, as the simulator's flight start leaves
// them; the throttle is the placing's.
void fh_set_engines(const flight_place_struct& w, bool on_ground) {
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  const fm_settings_struct& settings = FM_settings();
  const bool sr = w.engines == flight_engine_start::running;
  // A switch the aircraft lacks is on; one it has follows the engines.
  const auto follows = [sr](int fitted) { return sr || !fitted ? 1 : 0; };
  *settings.battery = follows(v.battery_EQ);
  *settings.avionics = follows(v.avionics_EQ);
  settings.inverter[0] = settings.inverter[1] = follows(v.inverter_EQ);
  // An aircraft with no engine rows counts as having no clutch, and the empty test also keeps
  // engn[0] from being read then.
  const int no_clutch = v.engn.empty() || !v.engn[0].prop_clutch_EQ;
  *settings.clutch_trq_engag = sr || no_clutch || !v.has_clutch_switch ? 1 : 0;
  *settings.fuel_tank_sel = 4;
  for (int e = 0; e < FLT_ENGN_COUNT; ++e) {
    flt_engn_struct& en = f.engn[e];
    // Null for rows beyond the aircraft's own engines. Those rows still get switches and speeds,
    // but the pitch and shaft rules that need engine data are skipped.
    const veh_engn_struct* ve =
        static_cast<size_t>(e) < v.engn.size() ? &v.engn[static_cast<size_t>(e)] : nullptr;
    settings.igniter[e] = follows(v.has_igniter);
    settings.generator[e] = follows(v.generator_EQ);
    settings.fuel_pump[e] = follows(v.fuelpump_EQ);
    // Three cases: no mixture lever gives 1, a lever on a cold engine gives 0 (cut off), and a
    // lever on a running engine gives the placing's running_mixture.
    en.mixt = !follows(v.has_mixture) ? 0.0f : sr && v.has_mixture ? w.running_mixture : 1.0f;
    en.ignition = follows(v.has_ignition) ? 3 : 0;
    settings.idle_speed[e] = 1;
    settings.fadec_on[e] = 1;
    settings.clutch_rat[e] = *settings.clutch_trq_engag ? 1.0f : 0.0f;
    en.thro_ref = en.thro_use = w.throttle;
    en.prop_rsc = v.RSC_redline_PROP;
    en.prop_mode = 1;
    en.cowl = en.alta = 0.0f;
    en.burning_fuel = sr ? 1 : 0;
    en.burning_rat = sr ? 1.0f : 0.0f;
    en.OILQ = en.bat_volt = en.sigma = en.oil_lube_rat = 1.0f;
    en.OILT = sr ? 0.5f * v.max_OILT : 0.0f;
    en.OILP = sr ? 0.5f * v.max_OILP : 0.0f;
    en.CHT = sr ? 0.5f * v.max_CHT : 0.0f;
    // A running engine's spool speeds go from 50 at closed throttle to 100 at full; throttle 0.4
    // gives 70.
    en.N1 = en.N2 = sr ? 50.0f + 50.0f * en.thro_ref : 0.0f;
    en.tacrad_ENGN =
        fh_start_speed(sr, en.thro_ref, v.RSC_idlespeed_ENGN, v.RSC_redline_ENGN);
    en.tacrad_PROP =
        fh_start_speed(sr, en.thro_ref, v.RSC_idlespeed_PROP, v.RSC_redline_PROP);
    if (ve) {
      // On the ground the blades start at their lowest pitch, in the air halfway between the
      // limits: 10 and 30 degrees give 20.
      en.pitch_deg_ref = on_ground ? ve->min_pitch : 0.5f * (ve->min_pitch + ve->max_pitch);
      if (sr) {
        // On a linked shaft, propeller speed times gear ratio must agree for all rows. With a red
        // line of 40 rad/s and gear 15.7 on engine 0, a row geared 3.14 turns at 40 * 15.7 / 3.14
        // = 200 rad/s. A zero gear ratio is left out because it would divide by zero.
        if (v.linked_prop_EQ && ve->prop_gear_rat != 0.0f) {
          en.tacrad_ENGN = v.RSC_redline_ENGN;
          en.tacrad_PROP = v.RSC_redline_PROP * v.engn[0].prop_gear_rat / ve->prop_gear_rat;
        }
        // These two rules come after the shaft rule so that they win over it: rotors that are spun
        // up before flight, and lift fans (type 6), start at rest even with the engines running.
        if (v.has_pre_rotate && (ve->prop_type == 3 || ve->prop_type == 7)) en.tacrad_PROP = 0.0f;
        if (ve->prop_type == 6) en.tacrad_PROP = 0.0f;
      }
    }
  }
}

// What every placing sets, up to its closing frame.
void fh_set_place(const flight_place_struct& w, bool on_ground) {
  // Starting the new flight comes before any field is set, so the placing has the last word on the
  // records.
  FM_new_flight();
  flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  f.update_type = 0;
  f.dob_x = w.x;
  f.dob_z = w.z;
  f.dob_y = w.y_above_ground
                ? w.y + return_terrain_y(static_cast<float>(w.x), static_cast<float>(w.z), 0)
                : w.y;
  f.psi = w.psi;
  f.the = w.the;
  f.phi = w.phi;
  // The attitude has to be complete before the velocity, since acf_to_wrl turns the speed along
  // the nose into the local frame. The nose is the aircraft's -z: level at psi 0, an airspeed of
  // 50 gives vz = -50.
  init_quaternion(w.psi, w.the, w.phi, f.q);
  const float d2r = con.degtorad;
  set_attitude_trig(f, d2r);
  if (w.airspeed >= 0.0f) {
    acf_to_wrl(f, 0.0f, 0.0f, -w.airspeed, &f.vx, &f.vy, &f.vz);
  } else {
    f.vx = w.vel[0];
    f.vy = w.vel[1];
    f.vz = w.vel[2];
  }
  f.P = w.P;
  f.Q = w.Q;
  f.R = w.R;
  f.Prad = w.P * d2r;
  f.Qrad = w.Q * d2r;
  f.Rrad = w.R * d2r;
  // Marks the closing frame as the first of the flight; run() clears it once that frame has been
  // stepped.
  mnw.first_miss_cycle = 1;

  // What a flight start that starts running leaves for the flight model.
  for (flt_engn_struct& e : f.engn) {
    e.bat_volt = 1.0f;
    e.sigma = 1.0f;
    e.oil_lube_rat = 1.0f;
    e.OILQ = 1.0f;
    e.thro_ref = e.thro_use = w.throttle;
    e.mixt = w.mixture;
    e.prop_rsc = v.RSC_redline_PROP;
  }
  f.disp_rat = 0.5f;
  f.jett_len = FH_JETT_LEN_FT * con.fttomtrs;
  f.gear_handle = w.gear_handle;
  f.handle_rat_req = f.handle_rat_act = w.flap_handle;
  const fm_settings_struct& settings = FM_settings();
  *settings.nw_steering = 1;
  *settings.battery = 1;
  for (int e = 0; e < FLT_ENGN_COUNT; ++e) settings.generator[e] = settings.fadec_on[e] = 1;
  // Must follow the general settings above, because a cold or running start overrides the battery,
  // generators, mixture and engine rows they set.
  if (w.engines != flight_engine_start::switches_only) fh_set_engines(w, on_ground);
  *settings.jet_sync_mode = 1;
  *settings.chute_on = 0;
  *settings.parkbrake = 0.0f;
  *settings.auto_brake_lvl = 1;
  update_geo_position(0);
}

}  // namespace

void flight_harness_class::place(const flight_place_struct& w) {
  impl_->pilot_inputs = false;
  fh_set_place(w, false);
  // A frame of period 0 works out forces and derived values for the placed state without moving
  // the clock.
  frame(0.0f);
}

void flight_harness_class::place_on_ground(double x, double z, float psi, float raise) {
  place_on_ground(x, z, psi, flight_engine_start::switches_only, raise);
}

void flight_harness_class::place_on_ground(double x, double z, float psi,
                                           flight_engine_start engines, float raise) {
  impl_->pilot_inputs = false;
  const veh_struct& v = veh[0];
  // Cleared before the terrain query so that only what is found at this spot is copied into the
  // "last" flags further down.
  env.over_rwy_this = env.over_obs_this = 0;
  const float gnd_y = return_terrain_y(static_cast<float>(x), static_cast<float>(z), 0);
  flight_place_struct w;
  w.x = x, w.z = z;
  // The height is already absolute, so y_above_ground stays false and the ground is not added
  // twice.
  w.y = gnd_y + v.h_eqlbm + raise;
  w.psi = psi;
  w.the = v.the_eqlbm;
  w.gear_handle = 1;
  w.engines = engines;
  fh_set_place(w, true);
  flt_struct& f = flt[0];
  f.terrain_y_cg = gnd_y;
  env.over_rwy_last = env.over_rwy_this;
  env.over_obs_last = env.over_obs_this;
  for (veh_gear_struct& g : veh[0].gear)
    if (g.gear_type != 0) g.dep_rat = 1.0f;
  // Set again after fh_set_place, which releases the parking brake for a start in the air.
  const fm_settings_struct& settings = FM_settings();
  *settings.parkbrake = 1.0f;
  *settings.nw_steering = 1;
  *settings.auto_brake_lvl = 1;
  frame(0.0f);
}



void flight_harness_class::frame(float period) { run(1, {}, period); }

void flight_harness_class::place_with_pilot_inputs(const flight_place_struct& w) {
  fh_set_place(w, false);
  // Set before the closing frame, so that frame already goes through FM_frame instead of the
  // direct-controls steps.
  impl_->pilot_inputs = true;
  WORLD_reset_state();
  mnw.miss_time = 0.0f;  // a flight starts
  impl_->key_commands.clear();
  fh_key_sink = &impl_->key_commands;
  // Saved on the first pilot-input placing only. On a second one FM_hooks() would return the
  // harness's own recorders, and release_records would then put those back.
  if (!impl_->hooks_bound) impl_->hooks_old = FM_hooks();
  impl_->hooks_bound = true;
  fm_hooks_struct hooks;
  hooks.key_command = fh_record_key_command;
  hooks.dashbool = update_dashbool;
  hooks.init_flt_0 = FLIGHT_record_init_flt_0;
  hooks.init_flt_p_other_ai = FLIGHT_record_init_flt_p_other_ai;
  FM_set_hooks(FLIGHT_noting_hooks(hooks));

  flt_struct& f = flt[0];
  const fm_settings_struct& settings = FM_settings();
  *settings.battery = 1;
  *settings.avionics = 1;
  *settings.num_acf = std::max(*settings.num_acf, 1);
  // Repeated after fh_set_place because a cold start there may have switched the fitted inverters
  // and generators off.
  settings.inverter[0] = settings.inverter[1] = 1;
  for (int e = 0; e < FLT_ENGN_COUNT; ++e) settings.generator[e] = 1;
  for (float& spin : f.gyr_spin) spin = 1.0f;
  nav.mode_fdir = 2;
  nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
  nav.baro_setting_HG[0] = nav.baro_setting_HG[1] = con.sl_P_pas * con.pasto_hg;
  frame(0.0f);
}

bool flight_harness_class::pilot_inputs() const { return impl_->pilot_inputs; }

const std::vector<std::pair<int, int>>& flight_harness_class::key_commands() const {
  return impl_->key_commands;
}

// Steps the frames in the mode chosen by the last placing. Script and sample may both be empty,
// and a count of 0 or less does nothing.
void flight_harness_class::run(int frames, const script_fn& script, float period,
                               const sample_fn& sample) {
  for (int i = 0; i < frames; ++i) {
    MACIBM_periodic_flags();
    mnw.real_time += period;
    // With pilot inputs the world step in flight moves the clocks, as in the program; in direct
    // controls the harness does. A replay moves the clock itself (the world step in flight does
    // not run during one).
    if (!impl_->pilot_inputs && mnw.replay_mode == 0) mnw.totl_time += period;
    mnw.prd_FM = period;
    if (impl_->pilot_inputs) {
      // The script is handed over as a callback because it has to run inside the frame, between
      // the world steps and the aircraft steps.
      FM_frame(period, [&] {
        if (script) script(i, flt[0]);
      });
    } else {
      // Wind and local air come before the script, so it sees this frame's air. The moving parts
      // and the forces come after it, so the commands it writes act in the same frame.
      WIND_per_cycle();
      update_local_air();
      if (script) script(i, flt[0]);
      update_def_angles(0);
      update_with_fullsim2(0);
      update_geo_position(0);
      // Where the drawing pass would hand over what it found under the aircraft.
      reset_surface_findings();
    }
    mnw.first_miss_cycle = 0;
    if (sample) sample(i, flt[0]);
  }
}

std::string flight_harness_class::cycle_log() const { return impl_->cyc_text.str(); }
std::string flight_harness_class::error_log() const { return impl_->xer_text.str(); }
// Empties the buffers in place; the log streams keep writing to them.
void flight_harness_class::clear_logs() {
  impl_->cyc_text.str(std::string());
  impl_->xer_text.str(std::string());
}
const std::vector<alert_report_struct>& flight_harness_class::alerts() const {
  return impl_->alerts;
}
const std::vector<std::string>& flight_harness_class::texture_loads() const {
  return impl_->tex.loads;
}

void FLIGHT_record_init_flt_0(int type_start1, int type_start2) {
  STANDIN_note("init_flt_0", {double(type_start1), double(type_start2)});
}

void FLIGHT_record_init_flt_p_other_ai(int p) {
  STANDIN_note("init_flt_p_other_ai", {double(p)});
}

// Works on its own copy and fills only empty entries, so hooks the caller has bound are kept.
fm_hooks_struct FLIGHT_noting_hooks(fm_hooks_struct hooks) {
  if (!hooks.planes_to_handle)
    hooks.planes_to_handle = [](int num_planes) {
      STANDIN_note("AVPGetNumberPlanesToHandle", {double(num_planes)});
      return num_planes;
    };
  if (!hooks.plugin_event)
    hooks.plugin_event = [](int type, float, float, long, long) {
      STANDIN_note("AVPEventHook", {double(type)});
      return 1;
    };
  if (!hooks.spawn_puff)
    hooks.spawn_puff = [](float x, float y, float z, float vx, float vy, float vz, float size,
                          int colour, float alpha) {
      STANDIN_note("spawn_puff", {x, y, z, vx, vy, vz, size, double(colour), alpha});
    };
  if (!hooks.shift_puffs)
    hooks.shift_puffs = [](const float q[4]) { STANDIN_note("shift_puffs", {q[0], q[1], q[2], q[3]}); };
  if (!hooks.update_fms) hooks.update_fms = [](int plot) { STANDIN_note("update_FMS", {double(plot)}); };
  return hooks;
}

void FLIGHT_fill_to_max_mass() {
  const veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  float fuel = 0.0f;
  // The sum stops at the aircraft's tank count or the size of the record's array, whichever is
  // smaller.
  for (int t = 0; t < v.num_tanks && t < ACF_TANKS; ++t) fuel += f.m_fuel[t];
  // For example, a maximum of 1,000 kg, 700 kg empty and 50 kg of fuel leave a payload of 250 kg.
  f.m_fixed = v.m_max - v.m_empty - fuel;
}

void FLIGHT_set_mass_lb(double lb) {
  constexpr float lb_per_kg = 2.2046226f;
  const veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  float fuel = 0.0f;
  for (int t = 0; t < v.num_tanks && t < ACF_TANKS; ++t) fuel += f.m_fuel[t];
  const float want = static_cast<float>(lb) / lb_per_kg;
  float fixed = want - v.m_empty - fuel;
  // The payload would be negative, so fuel has to go. For 750 kg with 700 kg empty and tanks of 60
  // and 40 kg, fixed is -50, keep is (100 - 50) / 100 = 0.5, the tanks drop to 30 and 20 kg, and
  // the payload comes out at 0.
  if (fixed < 0.0f && fuel > 0.0f) {
    const float keep = std::max(0.0f, (fuel + fixed) / fuel);
    for (int t = 0; t < v.num_tanks && t < ACF_TANKS; ++t) f.m_fuel[t] *= keep;
    fixed = want - v.m_empty - fuel * keep;
  }
  // A target below the empty mass ends here with no fuel and no payload, so the aircraft stays at
  // its empty mass.
  f.m_fixed = std::max(0.0f, fixed);
}

bool FLIGHT_write_point_mass(const std::string& rel) {
  constexpr int work = ACF_SLOTS - 1;
  // Separators are turned into '/' so that parent_path() can split off the folder to create.
  std::string rel_path = rel;
  for (char& c : rel_path)
    if (c == ':') c = '/';
  if (!acf_fixture::make_installation(std::filesystem::path(rel_path).parent_path().string()))
    return false;
  // The last slot is borrowed as scratch space: whatever it held is lost, and it is cleared again
  // after the write, whether or not that succeeded.
  clear_acf(work);
  veh_struct& v = veh[work];
  acf_fixture::set_text(v.tailnum, sizeof(v.tailnum), "PM001");
  v.Vne_kts = 200.0f;
  v.m_empty = 1000.0f;  // lb in the file
  v.m_max = 1000.0f;
  v.manual_rad_gyr = 1;
  v.Jxx_unitmass = v.Jyy_unitmass = v.Jzz_unitmass = 5.0f;  // radii of gyration, ft
  const bool written = acf_fixture::write_record(work, app_path + rel_path);
  clear_acf(work);
  return written;
}
