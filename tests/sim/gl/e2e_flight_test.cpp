// The simulator as a new user meets it: the whole start-up on the generated tree ending with the
// trainer on runway 06 at KSBD, a take-off flown from the keyboard alone, and File -> Quit with
// the logbook and the preferences saved.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/helpers.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "flightmodel/state/fm_hooks.h"
#include "io/version_check.h"
#include "render/view_commands.h"
#include "scenery/draw/terrain_hooks.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "sim/stg_struct.h"
#include "tests/sim/gl/e2e_harness.h"
#include "aircraft/files/acf_defaults.h"
#include "tests/support/panel/panel_recorder.h"
#include "tools/datagen/panel_layouts.h"

namespace {

const e2e::program_row_struct kFlAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

constexpr float kFlRotateKts = 50.0f;   // the trainer's rotation speed
// Off the runway for good: half a second (of 50 Hz frames) with no wheel touching and clear of
// it; a bounce on the roll over the runway's bumps is not a lift-off.
constexpr int kFlAirFrames = 25;
constexpr float kFlClimbPitch = 8.0f;   // deg
constexpr double kFlMetresPerDegree = 111120.0;

// The lines of the simulator's own start-up, in order.
const std::vector<std::string> kFlStartLines = {
    "Will init gen.",        "Will init graphics world.", "Will build display lists.",
    "Will read logbook.",    "Will load your plane.",     "Will read nav data.",
    "Will read other aircraft.", "Will init flight vars."};

// What the frames tell the script: whether the user's aircraft moved on in the frame before.
struct fl_watch_struct {
  float last_totl = -1.0f;
  bool flew = false;  // the frame before advanced the flight
  double last_y = 0.0;
  float last_the = 0.0f;
};
fl_watch_struct fl_watch;

void fl_tap(int key, int mod = PLAT_MOD_NONE) {
  PLAT_push_us_key(key, mod, true);
  PLAT_push_us_key(key, mod, false);
}

bool fl_first_flying_frame() {
  return fl_watch.flew && mnw.top_win == 0 && !mnw.paused;
}

// Degrees from a to b, -180..180.
float fl_turn(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

// At the first flying frame: the world in the forward view, the trainer on runway 06 of KSBD,
// on its gear with the parking brake set and the engine running, and start-up without a fault.
void fl_expect_on_the_runway() {
  e2e::check(mnw.top_win == 0, "the first flying frame is in window " + std::to_string(mnw.top_win));
  e2e::check(ren.view_type_act == 1500, "view " + std::to_string(ren.view_type_act));
  e2e::check(std::string(veh[0].name) == "Trainer.acf", std::string("aircraft ") + veh[0].name);
  e2e::check(std::string(msc.apt_id_str, 4) == "KSBD",
             "airport " + std::string(msc.apt_id_str, 4));
  if (msc.loc_apt_wrl < 0 || msc.loc_apt_wrl >= static_cast<int>(vec_apt.size()))
    return e2e::problem("no current airport");
  const vec_apt_struct& apt = vec_apt[size_t(msc.loc_apt_wrl)];
  if (msc.lcl_rwy_ram < 0 || msc.lcl_rwy_ram >= static_cast<int>(apt.rwy.size()))
    return e2e::problem("no current runway");
  const vec_rwy_struct& r = apt.rwy[size_t(msc.lcl_rwy_ram)];
  std::string end1, end2;
  get_rway_strings(msc.loc_apt_wrl, msc.lcl_rwy_ram, &end1, &end2);
  std::erase(end1, ' ');
  std::erase(end2, ' ');
  e2e::check((msc.backwards ? end2 : end1) == "06", "runway " + end1 + "/" + end2);
  const flt_struct& f = flt[0];
  const double north = (f.dob_lat - r.lat) * kFlMetresPerDegree;
  const double east = (f.dob_lon - r.lon) * kFlMetresPerDegree * std::cos(r.lat * M_PI / 180.0);
  const double psi = r.psi_true * M_PI / 180.0;
  const double off_line = std::fabs(east * std::cos(psi) - north * std::sin(psi));
  e2e::check(off_line < 30.0, "off the centre line by " + std::to_string(off_line) + " m");
  const float heading = r.psi_true + (msc.backwards ? 180.0f : 0.0f);
  e2e::check(std::fabs(fl_turn(heading, f.psi)) < 2.0f,
             "heading " + std::to_string(f.psi) + " on a runway of " + std::to_string(heading));
  // The start places the wheels a few centimetres up; they touch within the first frames.
  e2e::check(f.y_agl_mtr >= -0.05f && f.y_agl_mtr < 0.1f,
             "not on the gear: " + std::to_string(f.y_agl_mtr) + " m");
  e2e::check(stg.parkbrake > 0.0f, "the parking brake is off");
  e2e::check(f.engn[0].burning_fuel != 0, "the engine is not running");
  // The progress lines in their order among everything drawn.
  const std::vector<std::string>& drawn = e2e::state().texts_in_order;
  auto at = drawn.begin();
  for (const std::string& line : kFlStartLines) {
    at = std::find(at, drawn.end(), line);
    e2e::check(at != drawn.end(), "progress line missing or out of order: " + line);
    if (at == drawn.end()) break;
  }
}

void fl_watch_frames() {
  const float totl = mnw.totl_time;
  fl_watch.flew = fl_watch.last_totl >= 0.0f && totl != fl_watch.last_totl;
  fl_watch.last_totl = totl;
  if (mnw.top_win == ALERT_WINDOW) e2e::problem("an alert was shown");
}

// Nothing in the run's logs says a file was missing or an alert was raised.
void fl_expect_clean_logs(const std::string& tree) {
  const std::string error_out = TEST_read_file(tree + "/Error.out");
  // Nor that the default aircraft needed a repair on loading.
  for (const char* bad : {"file: ", "ould not open", "catch anything else", "Zero divisors set",
                          "Repaired on reading"})
    EXPECT_EQ(error_out.find(bad), std::string::npos) << bad << " in Error.out:\n" << error_out;
  EXPECT_FALSE(std::filesystem::exists(tree + "/" + e2e::kBoxFile))
      << TEST_read_file(tree + "/" + e2e::kBoxFile);
}

// Pixels far from the screenshot's most common colour, and pixels where two shots differ.
int fl_off_mode(const e2e::shot_struct& shot) {
  std::map<int, int> counts;
  for (int y = 0; y < shot.dy; y += 4)
    for (int x = 0; x < shot.dx; x += 4) {
      const auto p = shot.rgb(x, y);
      ++counts[(p[0] / 16) << 8 | (p[1] / 16) << 4 | (p[2] / 16)];
    }
  const auto mode = std::max_element(counts.begin(), counts.end(),
                                     [](auto& a, auto& b) { return a.second < b.second; });
  const int total = (shot.dx / 4) * (shot.dy / 4);
  return total - mode->second;
}
int fl_differing(const e2e::shot_struct& a, const e2e::shot_struct& b) {
  int n = 0;
  for (int y = 0; y < a.dy; y += 4)
    for (int x = 0; x < a.dx; x += 4) {
      const auto p = a.rgb(x, y), q = b.rgb(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30) ++n;
    }
  return n;
}

// The screenshot key, then the shot once written; it shows two clearly different regions, the
// ground and the sky.
void fl_add_key_shot(const std::string& what, int index, std::function<bool()> ready,
                     e2e::shot_struct* into) {
  e2e::add(what + ": the screenshot key", std::move(ready), [] { fl_tap('-', PLAT_MOD_CTRL); });
  const std::string file = "/screenshot_" + std::to_string(index) + ".bmp";
  e2e::add(
      what + ": the screenshot written",
      [file] { return std::filesystem::exists(e2e::state().tree + file); },
      [what, file, into] {
        if (!into->read(e2e::state().tree + file)) return e2e::problem(what + ": unreadable shot");
        // At least a twentieth of the picture is clearly not the main colour: two regions.
        const int off = fl_off_mode(*into);
        e2e::check(off > (into->dx / 4) * (into->dy / 4) / 20,
                   what + ": the screenshot is almost one colour (" + std::to_string(off) + ")");
      });
}

// Whether the generated tree holds ground tiles for the region: without them the region loads
// no ground, the trainer starts on open water and cannot take off.
bool fl_ground_tiles(const std::string& tree) {
  std::error_code ec;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(tree + "/Resources/default scenery", ec))
    if (entry.is_regular_file() && entry.path().extension() == ".zad" &&
        entry.path().string().find("/Earth nav data/") != std::string::npos)
      return true;
  return false;
}

// A second of flight later: resting on the gear, held by the parking brake.
void fl_add_settled() {
  static double x = 0.0, z = 0.0;
  static int frame = 0;
  e2e::add("the first second", [] { return true; }, [] {
    x = flt[0].dob_x;
    z = flt[0].dob_z;
    frame = e2e::state().frame;
  });
  e2e::add("resting on the gear", [] { return e2e::state().frame >= frame + 50; }, [] {
    e2e::check(flt[0].onground_any != 0, "the gear does not touch the runway: " +
                                             std::to_string(flt[0].y_agl_mtr) + " m");
    const double moved = std::hypot(flt[0].dob_x - x, flt[0].dob_z - z);
    e2e::check(moved < 0.5, "the brake let it roll " + std::to_string(moved) + " m");
  });
}

// The chase view shows the trainer in front of the camera: a picture of the chase view with the
// terrain pass's aircraft drawer bound as the start binds it, and one with that drawer taken out,
// differ where the trainer stands, in the middle of the picture below the horizon, and nowhere
// much else; the forward view's aircraft pass leaves the user's own aircraft to the cockpit.
e2e::shot_struct fl_chase_with;
int fl_chase_frame = 0;
void fl_add_chase_view() {
  e2e::add("the chase view", [] { return true; }, [] {
    ZOOM_poke_view(1519);
    fl_chase_frame = e2e::state().frame;
  });
  e2e::add_shot(
      "the trainer from behind",
      [] { return ren.view_type_act == 1519 && e2e::state().frame >= fl_chase_frame + 10; },
      [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
        fl_chase_with = shot;
        terrain_hooks_struct t = TERRAIN_hooks();
        t.plot_airplanes = nullptr;
        TERRAIN_set_hooks(t);
      });
  e2e::add_shot(
      "the chase view without the aircraft pass", [] { return true; },
      [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
        const e2e::shot_struct& with = fl_chase_with;
        if (shot.dx != with.dx || shot.dy != with.dy) return e2e::problem("chase shot sizes");
        long n = 0, sx = 0, sy = 0;
        for (int y = 0; y < shot.dy; ++y)
          for (int x = 0; x < shot.dx; ++x) {
            const auto a = shot.rgb(x, y), b = with.rgb(x, y);
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 12)
              continue;
            ++n, sx += x, sy += y;
          }
        e2e::check(n > 2000, "the trainer covers only " + std::to_string(n) + " pixels");
        if (n == 0) return;
        const long cx = sx / n, cy = sy / n;
        e2e::check(std::abs(cx - shot.dx / 2) < shot.dx / 6 && cy < shot.dy * 3 / 5,
                   "the trainer stands at " + std::to_string(cx) + ", " + std::to_string(cy));
        AVIORNA_bind_render_hooks();
        ZOOM_poke_view(1500);
      });
}

void fl_quit_and_expect_saved(const e2e::program_row_struct& row) {
  e2e::reach_menu_bar(row.program);
  e2e::choose_from_menu_0(row.quit_command, "Quit");
}

void fl_expect_saved(const std::string& tree, const std::string& prefs) {
  EXPECT_TRUE(std::filesystem::exists(tree + "/Resources/Preferences/" + prefs));
  int entries = 0;
  std::string logbook;
  for (const auto& entry : std::filesystem::directory_iterator(tree + "/Output/logbooks")) {
    logbook = TEST_read_file(entry.path().string());
    for (const std::string& line : e2e::lines_of(logbook))
      if (line.rfind("2 ", 0) == 0 && line.find("KSBD") != std::string::npos) ++entries;
  }
  EXPECT_GE(entries, 1) << logbook;
}

class FlightEndToEnd : public e2e::EndToEndTest {
 protected:
  void prepare() {
    if (!death_folder_class::in_parent()) return;
    e2e::write_res(tree_, 0);
    std::filesystem::remove(tree_ + "/Resources/Preferences/" + kFlAviorna.main_prefs);
    for (const auto& entry : std::filesystem::directory_iterator(tree_ + "/Output/logbooks"))
      std::filesystem::remove(entry.path());
  }
};

// The two take-offs each fly for minutes of real time: suites of their own, so CTest runs them
// side by side and each has its own time limit.
class KeyboardTakeOff : public FlightEndToEnd {};
class ReadmeTakeOff : public FlightEndToEnd {};

}  // namespace

// Start-up on the generated tree ends on the runway with the flight running; Quit saves.
TEST_F(FlightEndToEnd, StartsOnTheRunwayAndQuitsFromTheFileMenu) {
  prepare();
  auto child = [&] {
    version_check_set_server("127.0.0.1", 1);
    fl_watch = {};
    e2e::state().each_frame = fl_watch_frames;
    e2e::add("the first flying frame", fl_first_flying_frame, [] {
      fl_expect_on_the_runway();
      e2e::move_to(512.0f, 300.0f);
    });
    fl_add_settled();
    fl_add_chase_view();
    fl_quit_and_expect_saved(kFlAviorna);
    e2e::run_child(kFlAviorna, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  fl_expect_clean_logs(tree_);
  fl_expect_saved(tree_, kFlAviorna.main_prefs);
}

namespace {

// The pilot: reads the flight and acts only through keys. Full throttle with F2 once the brake is
// off; from the rotation speed keypad 2 and 8 hold the climb pitch.
struct fl_pilot_struct {
  bool released = false;
  bool rotating = false;
  double x0 = 0.0, z0 = 0.0;
  float release_totl = 0.0f;
  double roll = -1.0;  // m, from brake release to the first frame of the lift-off
  int air_frames = 0;  // frames in a row clear of the runway
  bool airborne = false;
  float liftoff_totl = -1.0f;
  float pull = 0.0f;  // the integral part of the yoke
};
fl_pilot_struct fl_pilot;

// The puffs the wheels raise on the roll before rotation: smoke or dust (colour 15) and spray
// (22), counted on their way to the effects. A dry paved runway under freely rolling wheels
// raises none.
decltype(fm_hooks_struct{}.spawn_puff) fl_effects_puff = nullptr;
int fl_roll_puffs = 0;
void fl_count_puff(float x, float y, float z, float vx, float vy, float vz, float size, int colour,
                   float alpha) {
  if (fl_pilot.released && !fl_pilot.rotating && (colour == 15 || colour == 22)) ++fl_roll_puffs;
  if (fl_effects_puff) fl_effects_puff(x, y, z, vx, vy, vz, size, colour, alpha);
}

void fl_fly() {
  fl_watch_frames();
  const flt_struct& f = flt[0];
  const float pitch_rate = (f.the - fl_watch.last_the) / 0.02f;
  fl_watch.last_the = f.the;
  // FL_TRACE=1 prints the flight once a second, for tuning the pilot.
  if (std::getenv("FL_TRACE") && e2e::state().frame % 50 == 0)
    std::cerr << "t " << mnw.totl_time << " kts " << f.AV_sig_kts << " the " << f.the << " yoke "
              << mnw.YK_ptch << " thro " << f.engn[0].thro_ref << " gnd " << f.onground_any
              << " agl " << f.y_agl_mtr << " psi " << f.psi << " x " << f.dob_x << " z "
              << f.dob_z << " brake " << stg.parkbrake << "\n";
  if (!fl_pilot.released || mnw.top_win != 0) return;
  if (!fl_pilot.airborne && f.onground_any == 0 && f.y_agl_mtr > 0.3f) {
    if (fl_pilot.air_frames++ == 0)
      fl_pilot.roll = std::hypot(f.dob_x - fl_pilot.x0, f.dob_z - fl_pilot.z0);
    fl_pilot.airborne = fl_pilot.air_frames >= kFlAirFrames;
  } else if (!fl_pilot.airborne) {
    fl_pilot.air_frames = 0;
  }
  if (f.engn[0].thro_ref < 0.999f) fl_tap(PLAT_KEY_F1 + 1);
  if (!fl_pilot.rotating && f.AV_sig_kts >= kFlRotateKts) fl_pilot.rotating = true;
  // The yoke the pitch wants (proportional, damped, with a slow integral for the steady pull the
  // climb needs); the keys move the keyboard yoke towards it one step a frame.
  const float error = kFlClimbPitch - f.the;
  if (fl_pilot.rotating)
    fl_pilot.pull = std::clamp(fl_pilot.pull + 0.02f * 0.05f * error, -0.5f, 0.5f);
  const float want =
      fl_pilot.rotating
          ? std::clamp(0.15f * error - 0.06f * pitch_rate + fl_pilot.pull, -1.0f, 1.0f)
          : 0.0f;
  if (mnw.YK_ptch < want - 0.03f) fl_tap(PLAT_KEY_KP_0 + 2);
  if (mnw.YK_ptch > want + 0.03f) fl_tap(PLAT_KEY_KP_0 + 8);
}

}  // namespace

namespace {

// The trainer's airspeed and altimeter as the take-off's frames draw them: read through the panel
// recorder in one frame at rest and one on the roll just before rotation.
panel_recorder_class* fl_panel_rec = nullptr;
struct fl_gauges_struct {
  float asi = NAN;  // the airspeed needle's angle
  float alt = NAN;  // the altimeter's 100-ft needle's angle
  float ind_kts = NAN, ind_ft = NAN;
};
fl_gauges_struct fl_at_rest, fl_at_40;  // at rest; on the roll before rotation

int fl_layout_slot(int type) {
  const std::vector<datagen_panel_slot_struct>& s = DATAGEN_panel_layout(ACF_DEFAULT_AIRCRAFT)->slots;
  for (size_t k = 0; k < s.size(); ++k)
    if (s[k].type == type) return static_cast<int>(k);
  return -1;
}

float fl_frame0_angle(int slot, int layer) {
  float a = NAN;
  if (fl_panel_rec)
    for (const panel_frame_struct& f : fl_panel_rec->frames_of(slot, layer))
      if (f.frame == 0) a = f.angle;
  return a;
}

// Starts the recorder once `ready` holds; the next frame's gauges go into *out.
void fl_add_gauges(const std::string& what, std::function<bool()> ready, fl_gauges_struct* out) {
  e2e::add(what + ": recorder started", std::move(ready), [] {
    if (!fl_panel_rec) fl_panel_rec = new panel_recorder_class(true);
    fl_panel_rec->clear();
  });
  e2e::add(what + ": gauges read", [] { return true; }, [out] {
    out->asi = fl_frame0_angle(fl_layout_slot(499), 1);
    out->alt = fl_frame0_angle(fl_layout_slot(536), 1);
    out->ind_kts = flt[0].ind_v_kts[0];
    out->ind_ft = flt[0].ind_h_ft[0];
    delete fl_panel_rec;
    fl_panel_rec = nullptr;
  });
}

}  // namespace

// Keys only: a screenshot, the brake off, full throttle, rotation and a climb through 30 m within
// a minute after a ground roll in the trainer's band; a second screenshot shows the change.
TEST_F(KeyboardTakeOff, TakesOffFromTheKeyboard) {
  prepare();
  auto child = [&] {
    version_check_set_server("127.0.0.1", 1);
    fl_watch = {};
    fl_pilot = {};
    e2e::state().frame_limit = 6000;
    e2e::state().each_frame = fl_fly;
    static e2e::shot_struct first, second;
    e2e::add("the first flying frame", fl_first_flying_frame, [] {
      fl_expect_on_the_runway();
      e2e::move_to(512.0f, 300.0f);
    });
    fl_add_settled();
    // The trainer's airspeed needle rests at its zero before the brake is let go.
    fl_add_gauges("at rest", [] { return mnw.top_win == 0; }, &fl_at_rest);
    e2e::add("the airspeed at rest", [] { return true; }, [] {
      // Standing, only the wind blows past the pitot: far below where the dial starts.
      e2e::check(std::fabs(fl_at_rest.ind_kts) < 30.0f,
                 "indicated " + std::to_string(fl_at_rest.ind_kts) + " kt at rest");
      e2e::check(std::isfinite(fl_at_rest.asi), "no airspeed needle drawn at rest");
    });
    fl_add_key_shot("on the runway", 0, [] { return mnw.top_win == 0; }, &first);
    e2e::add("the brake released", [] { return mnw.top_win == 0; }, [] { fl_tap('b'); });
    e2e::add("the brake is off", [] { return true; }, [] {
      e2e::check(stg.parkbrake == 0.0f, "the brake key left " + std::to_string(stg.parkbrake));
      fl_pilot.released = true;
      fm_hooks_struct h = FM_hooks();
      fl_effects_puff = h.spawn_puff;
      fl_roll_puffs = 0;
      h.spawn_puff = fl_count_puff;
      FM_set_hooks(h);
      fl_pilot.x0 = flt[0].dob_x;
      fl_pilot.z0 = flt[0].dob_z;
      fl_pilot.release_totl = mnw.totl_time;
    });
    e2e::add("full throttle", [] { return flt[0].engn[0].thro_ref >= 0.999f; });
    if (fl_ground_tiles(tree_)) {
      // The panel on the roll, just before rotation: the airspeed needle has left where it rested
      // (the trainer's dial starts at about 40 kt, where the needle rests below it) and the
      // altimeter still shows the field's elevation (one 100-ft needle turn is 1,000 ft).
      fl_add_gauges("47 kt on the roll", [] { return flt[0].ind_v_kts[0] >= 47.0f; }, &fl_at_40);
      e2e::add("the gauges at 47 kt", [] { return true; }, [] {
        e2e::check(std::isfinite(fl_at_rest.asi) && std::isfinite(fl_at_40.asi) &&
                       std::fabs(fl_at_40.asi - fl_at_rest.asi) > 3.0f,
                   "the airspeed needle at " + std::to_string(fl_at_40.asi) + " deg at " +
                       std::to_string(fl_at_40.ind_kts) + " kt, at rest " +
                       std::to_string(fl_at_rest.asi));
        e2e::check(std::isfinite(fl_at_40.alt) &&
                       std::fabs(std::remainder(fl_at_40.alt - 0.36f * fl_at_rest.ind_ft, 360.0f)) <
                           0.36f * 30.0f,
                   "the altimeter's needle at " + std::to_string(fl_at_40.alt) +
                       " deg, the field at " + std::to_string(fl_at_rest.ind_ft) + " ft");
      });
      e2e::add("lift-off", [] { return fl_pilot.airborne; }, [] {
        fl_pilot.liftoff_totl = mnw.totl_time;
        // On the paved runway a trainer of this class at its maximum mass lifts off in some
        // 250 m; far less would mean far too much thrust or far too little mass.
        e2e::check(fl_pilot.roll >= 150.0 && fl_pilot.roll <= 450.0,
                   "ground roll " + std::to_string(fl_pilot.roll) + " m");
        e2e::check(fl_roll_puffs == 0,
                   std::to_string(fl_roll_puffs) + " puffs from the wheels on the roll");
      });
      e2e::add("30 m above the runway", [] { return flt[0].y_agl_mtr >= 30.0f; }, [] {
        const float t = mnw.totl_time - fl_pilot.release_totl;
        e2e::check(t <= 60.0f, "30 m only after " + std::to_string(t) + " s");
        e2e::check(flt[0].onground_any == 0, "on the ground at 30 m");
        fl_watch.last_y = flt[0].dob_y;
      });
      e2e::add("still climbing", [] { return true; }, [] {
        e2e::check(flt[0].dob_y > fl_watch.last_y, "the height no longer rises");
      });
    } else {
      // Until the default scenery's tiles are generated there is no runway under the wheels:
      // the run still presses every key and quits, but the flight itself is not judged.
      std::cerr << "note: no ground tiles in the generated tree; the take-off is not checked\n";
      e2e::add("five seconds at full throttle",
               [] { return mnw.totl_time >= fl_pilot.release_totl + 5.0f; });
    }
    fl_add_key_shot("climbing", 1, [] { return mnw.top_win == 0; }, &second);
    e2e::add("the two shots compared", [] { return true; }, [] {
      const int n = fl_differing(first, second);
      e2e::check(n > (first.dx / 4) * (first.dy / 4) / 50,
                 "the climb looks like the runway (" + std::to_string(n) + " pixels differ)");
    });
    fl_quit_and_expect_saved(kFlAviorna);
    e2e::run_child(kFlAviorna, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  fl_expect_clean_logs(tree_);
  fl_expect_saved(tree_, kFlAviorna.main_prefs);
}

namespace {

// A person at the keyboard following the README: looks at the airspeed, the heading and the
// nose (until the cockpit shows them, read from the flight record) every half second, presses a
// key at least 0.3 s after what prompted it and never more than one key in 0.25 s.
constexpr float kFpLook = 0.5f;       // s between looks at the screen
constexpr float kFpReact = 0.3f;      // s from a look to the key it prompts
constexpr float kFpKeyGap = 0.25f;    // s, at least, between two keys
constexpr int kFpThrottleTaps = 20;   // "tap F2 twenty times"
constexpr int kFpRudderTaps = 3;      // "tap keypad 3 three times"
constexpr int kFpRotateTaps = 6;      // "tap keypad 2 six times"
constexpr float kFpNoseLow = 6.0f;    // deg: "about 8 degrees up"
constexpr float kFpNoseHigh = 10.0f;
constexpr float kFpWaitForLiftoff = 5.0f;  // s
constexpr float kFpBankMax = 5.0f;         // deg: "keep the wings level"
constexpr int kFpAirFrames = 25;           // 0.5 s of frames

struct fp_key_struct {
  float at;
  int key;
};

struct fp_person_struct {
  bool released = false;
  float release_t = 0.0f;
  float next_look = 0.0f;
  float last_key = -1.0f;
  bool rotated = false;
  std::vector<fp_key_struct> keys;  // in the order the person will press them
  double x0 = 0.0, z0 = 0.0;
  double worst_off_line = 0.0;      // m, until lift-off
  double roll = -1.0;
  bool airborne = false;
  float ground_carb_ice = 0.0f;  // the most carburettor ice seen before lift-off
  float rotate_t = 0.0f;         // when the last pull before lift-off began
  float last_pitch = 0.0f;       // deg, at the look before
  float last_bank = 0.0f;        // deg, at the look before
  int air_frames = 0;            // frames in a row with no wheel on the runway
  bool rudder_centred = false;
};
fp_person_struct fp;

// Metres between the aircraft and the runway's centre line.
double fp_off_line() {
  if (msc.loc_apt_wrl < 0 || msc.loc_apt_wrl >= static_cast<int>(vec_apt.size())) return 1e9;
  const vec_apt_struct& apt = vec_apt[size_t(msc.loc_apt_wrl)];
  if (msc.lcl_rwy_ram < 0 || msc.lcl_rwy_ram >= static_cast<int>(apt.rwy.size())) return 1e9;
  const vec_rwy_struct& r = apt.rwy[size_t(msc.lcl_rwy_ram)];
  const flt_struct& f = flt[0];
  const double north = (f.dob_lat - r.lat) * kFlMetresPerDegree;
  const double east = (f.dob_lon - r.lon) * kFlMetresPerDegree * std::cos(r.lat * M_PI / 180.0);
  const double psi = r.psi_true * M_PI / 180.0;
  return std::fabs(east * std::cos(psi) - north * std::sin(psi));
}

void fp_fly() {
  fl_watch_frames();
  const flt_struct& f = flt[0];
  if (!fp.airborne) fp.ground_carb_ice = std::max(fp.ground_carb_ice, f.engn[0].carb_ice);
  if (std::getenv("FL_TRACE") && e2e::state().frame % 25 == 0)
    std::cerr << "t " << mnw.totl_time << " kts " << f.AV_sig_kts << " the " << f.the << " psi "
              << f.psi << " off " << fp_off_line() << " gnd " << f.onground_any
              << f.onground_all << " agl " << f.y_agl_mtr << " ice " << f.engn[0].carb_ice
              << " rpm " << f.engn[0].tacrad_ENGN * 9.5493f << " Tt " << con.lcl_T_cel_total
              << " phi " << f.phi << " yk " << mnw.YK_ptch << "/" << mnw.YK_roll << "/"
              << mnw.YK_hdng << "\n";
  if (!fp.released || mnw.top_win != 0) return;
  const float now = mnw.totl_time;
  // Off the runway for good: half a second with no wheel touching and clear of it (a bounce on
  // the roll is not a lift-off); the roll is measured to the first of those frames.
  if (!fp.released) {
  } else if (!fp.airborne && f.onground_any == 0 && f.y_agl_mtr > 0.3f) {
    if (fp.air_frames++ == 0) fp.roll = std::hypot(f.dob_x - fp.x0, f.dob_z - fp.z0);
    fp.airborne = fp.air_frames >= kFpAirFrames;
  } else if (!fp.airborne) {
    fp.air_frames = 0;
    fp.worst_off_line = std::max(fp.worst_off_line, fp_off_line());
  }
  if (now >= fp.next_look) {
    fp.next_look = now + kFpLook;
    const bool busy = !fp.keys.empty();
    const float pitch = f.the, was = fp.last_pitch, bank_was = fp.last_bank;
    fp.last_pitch = pitch;
    fp.last_bank = f.phi;
    if (!fp.rotated && f.AV_sig_kts >= kFlRotateKts) {
      fp.rotated = true;
      fp.rotate_t = now;
      for (int i = 0; i < kFpRotateTaps; ++i)
        fp.keys.push_back({now + kFpReact, PLAT_KEY_KP_0 + 2});
    } else if (fp.rotated && !fp.airborne && !busy && now >= fp.rotate_t + kFpWaitForLiftoff) {
      // "Still on the runway five seconds later: one more tap of keypad 2."
      fp.rotate_t = now;
      fp.keys.push_back({now + kFpReact, PLAT_KEY_KP_0 + 2});
    } else if (fp.airborne && !fp.rudder_centred) {
      fp.rudder_centred = true;
      fp.keys.push_back({now + kFpReact, PLAT_KEY_KP_0 + 5});
    } else if (fp.airborne && !busy && std::fabs(f.phi) > kFpBankMax &&
               std::fabs(f.phi) >= std::fabs(bank_was)) {
      fp.keys.push_back({now + kFpReact, f.phi > 0.0f ? PLAT_KEY_KP_0 + 4 : PLAT_KEY_KP_0 + 6});
    } else if (fp.airborne && !busy && pitch > kFpNoseHigh && pitch >= was) {
      fp.keys.push_back({now + kFpReact, PLAT_KEY_KP_0 + 8});
    } else if (fp.airborne && !busy && pitch < kFpNoseLow && pitch <= was) {
      fp.keys.push_back({now + kFpReact, PLAT_KEY_KP_0 + 2});
    }
  }
  if (!fp.keys.empty() && now >= fp.keys.front().at &&
      (fp.last_key < 0.0f || now - fp.last_key >= kFpKeyGap)) {
    fl_tap(fp.keys.front().key);
    fp.keys.erase(fp.keys.begin());
    fp.last_key = now;
  }
}

}  // namespace

// The README's take-off flown as a person flies it: twenty taps of F2, three of keypad 3, six of
// keypad 2 at 50 kt (one more every 5 s while the wheels stay down), keypad 5 once they are
// off, and single taps to hold the nose about 8 degrees up and the wings level. The trainer lifts off
// within 450 m, stays within 15 m of the centre line until then, and passes 100 m above the
// runway within 90 s of the brake's release.
TEST_F(ReadmeTakeOff, TakesOffAsAPersonFollowingTheReadme) {
  prepare();
  auto child = [&] {
    version_check_set_server("127.0.0.1", 1);
    fl_watch = {};
    fp = {};
    e2e::state().frame_limit = 8000;
    e2e::state().each_frame = fp_fly;
    e2e::add("the first flying frame", fl_first_flying_frame, [] {
      fl_expect_on_the_runway();
      e2e::move_to(512.0f, 300.0f);
    });
    fl_add_settled();
    e2e::add("the brake released", [] { return mnw.top_win == 0; }, [] { fl_tap('b'); });
    e2e::add("the brake is off", [] { return true; }, [] {
      e2e::check(stg.parkbrake == 0.0f, "the brake key left " + std::to_string(stg.parkbrake));
      fp.released = true;
      fp.release_t = mnw.totl_time;
      fp.x0 = flt[0].dob_x;
      fp.z0 = flt[0].dob_z;
      fp.next_look = mnw.totl_time + kFpLook;
      // What the README says to do at once: the throttle, then the rudder.
      float at = mnw.totl_time + kFpReact;
      for (int i = 0; i < kFpThrottleTaps; ++i) fp.keys.push_back({at, PLAT_KEY_F1 + 1});
      for (int i = 0; i < kFpRudderTaps; ++i) fp.keys.push_back({at, PLAT_KEY_KP_0 + 3});
    });
    if (fl_ground_tiles(tree_)) {
      e2e::add("lift-off", [] { return fp.airborne; }, [] {
        e2e::check(flt[0].engn[0].thro_ref >= 0.999f, "the throttle is not full");
        e2e::check(fp.roll <= 450.0, "ground roll " + std::to_string(fp.roll) + " m");
        e2e::check(fp.worst_off_line <= 15.0,
                   "off the centre line by " + std::to_string(fp.worst_off_line) + " m");
        e2e::check(fp.ground_carb_ice <= 0.01f,
                   "carburettor ice on the ground: " + std::to_string(fp.ground_carb_ice));
      });
      e2e::add("100 m above the runway", [] { return flt[0].y_agl_mtr >= 100.0f; }, [] {
        const float t = mnw.totl_time - fp.release_t;
        e2e::check(t <= 90.0f, "100 m only after " + std::to_string(t) + " s");
      });
    } else {
      std::cerr << "note: no ground tiles in the generated tree; the take-off is not checked\n";
      e2e::add("five seconds at full throttle",
               [] { return mnw.totl_time >= fp.release_t + 5.0f; });
    }
    fl_quit_and_expect_saved(kFlAviorna);
    e2e::run_child(kFlAviorna, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  fl_expect_clean_logs(tree_);
  fl_expect_saved(tree_, kFlAviorna.main_prefs);
}
