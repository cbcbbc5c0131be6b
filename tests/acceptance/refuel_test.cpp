// The air-refuelling start flown in the Tanker as a person flies it: the frame-rate advisory
// switched off and the times, speeds, the user's position, all aircraft's positions and the
// autopilot's modes and values ticked for "Data.out"; the Tanker opened (File > Open Aircraft),
// Location > Special Starts > "Air Force Tanker" chosen and its notice answered. The start sets the
// user going at the tanker's height, speed and level attitude with the little fuel of a receiver,
// so the light aircraft begins to climb away at once: the pilot first holds the vertical speed it
// has and the wings level. The start leaves the autopilot's speed and altitude selectors at zero,
// so the pilot then turns them on the panel, the speed a few knots under the airspeed the start
// gave and the height to the tanker's (the knobs held turning, then clicked a step at a time, the
// file telling where they stand), engaging the auto-throttle, coming back down to the tanker's
// height on the vertical speed selector and then engaging the altitude hold. A minute
// of flight later by the flight's own clock the tanker, which flies on straight and level at the
// start's speed, is still ahead within a nautical mile and level with the user within 200 ft.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/program.h"
#include "tests/acceptance/support/menu_walk.h"
#include "tests/acceptance/support/screen_checks.h"
#include "tests/acceptance/support/sim_settings.h"
#include "tests/acceptance/support/x_session.h"
#include "tests/support/test_support.h"
#include "tools/datagen/panel_layouts.h"

namespace {

// The data window's file boxes: sets 102 (autopilot values) and 101 (autopilot modes) in the
// last column, then 22, 21 and 20 (every aircraft's altitude, longitude and latitude), 18 (the
// user's position and indicated altitude), 3 (Mach), 2 (speeds) and 1 (times), the lower rows first.
const std::vector<acc_point_struct> kRfSets = {{798, 524}, {798, 542}, {78, 182}, {78, 200},
                                               {78, 218},  {78, 254},  {78, 614}, {78, 632},
                                               {78, 668}};

// The autopilot's speed, altitude and vertical speed selectors on the Tanker's panel; a click on a
// knob's upper right half turns it up a step (1 kt, 100 ft, 100 fpm), on its lower left half down,
// and held it turns on (50 kt, 2,000 ft a second).
constexpr int kRfSpeedKnob = 442, kRfAltitudeKnob = 444, kRfVerticalSpeedKnob = 445;
constexpr int kRfKnobOffset = 7;
// The modes as the file gives them: the auto-throttle holding speed, the wing leveller, the
// vertical speed hold, the altitude hold.
constexpr double kRfSpeedMode = 10.0, kRfWingsLevelMode = 12.0, kRfVerticalSpeedMode = 14.0,
                 kRfAltitudeMode = 15.0;

constexpr double kRfStartAboveFt = 20000.0;  // the user's altitude once the start has placed it
constexpr double kRfSettleS = 1.0;           // s of flight after the start before the speed is read
constexpr double kRfFlightS = 60.0;
constexpr double kRfMaxRangeNm = 1.0, kRfMaxStepFt = 200.0, kRfMaxOffTrackDeg = 90.0;
constexpr double kRfTrackS = 5.0;  // s of flight the user's track is taken over
// The file gains its rows in bursts (some 1 s of flight at once); a knob held turning is let go
// this far short of its target and clicked the rest of the way.
constexpr double kRfSpeedShortKt = 60.0, kRfAltitudeShortFt = 3000.0;
constexpr double kRfSpeedShortMach = 0.1;
// The pilot holds a little under the speed the start gave, so as to stay behind the tanker rather
// than overrun it: some 0.1 nm a minute.
constexpr double kRfSpeedUnderKt = 5.0, kRfSpeedUnderMach = 0.01;
constexpr int kRfClickRounds = 5;
// A click's step shows in the file this long of flight after it at the latest.
constexpr double kRfFileLagS = 3.0;
// Further from the tanker's height than this, the pilot first comes back to it on the vertical
// speed hold at this rate, and engages the altitude hold within this much of the selector.
constexpr double kRfReturnFpm = 1000.0, kRfVerticalSpeedStepFpm = 100.0,
                 kRfCaptureFt = 150.0;
constexpr double kRfClickOnly = 1e9;  // a turn this short is clicked, never held

struct rf_file_struct {
  std::string path;
  acc_data_struct data;
  int time = -1, kias = -1, mach = -1, ind_alt = -1, thro_mode = -1, hdng_mode = -1,
      alt_mode = -1, spd_bug = -1, vvi_bug = -1, alt_dial = -1;
  int lat[2] = {-1, -1}, lon[2] = {-1, -1}, alt[2] = {-1, -1};

  bool read() {
    data = ACC_read_data(TEST_read_file(path));
    time = data.column("total,secs");
    kias = data.column("Vind,kias");
    mach = data.column("Mach,ratio");
    ind_alt = data.column("alt,ind");
    thro_mode = data.column("thro,mode");
    hdng_mode = data.column("hdng,mode");
    alt_mode = data.column("alt,mode");
    spd_bug = data.column("spd,hold");
    vvi_bug = data.column("vvi,hold");
    alt_dial = data.column("alt,dial");
    for (int p = 0; p < 2; ++p) {
      lat[p] = data.column("lat,acf" + std::to_string(p));
      lon[p] = data.column("lon,acf" + std::to_string(p));
      alt[p] = data.column("alt,acf" + std::to_string(p));
    }
    const int all[] = {time,     kias,    mach,    ind_alt, thro_mode, hdng_mode,
                       alt_mode, spd_bug, vvi_bug, alt_dial, lat[0],   lat[1],
                       lon[0],   lon[1],  alt[0],  alt[1]};
    return std::all_of(std::begin(all), std::end(all), [](int c) { return c >= 0; }) &&
           !data.rows.empty();
  }
  const std::vector<double>& newest() const { return data.rows.back(); }
  double now() const { return newest()[time]; }
};

// Waits until the file holds a row `s` seconds of flight past `after`.
bool rf_wait_rows_past(acc_run_struct& run, rf_file_struct& file, double after, double s,
                       const std::string& what) {
  return run.wait_until(what, [&](const acc_image_struct&) {
    return file.read() && file.now() >= after + s;
  });
}

// Nautical miles north and east from one latitude/longitude to another (flat over a mile or two).
struct rf_offset_struct {
  double north, east;
  double range() const { return std::hypot(north, east); }
  double bearing() const {
    const double b = std::atan2(east, north) * 180.0 / M_PI;
    return b < 0.0 ? b + 360.0 : b;
  }
};
rf_offset_struct rf_offset(double lat0, double lon0, double lat1, double lon1) {
  return {(lat1 - lat0) * 60.0, (lon1 - lon0) * 60.0 * std::cos(lat0 * M_PI / 180.0)};
}

double rf_angle_between(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

// One selector's turning: where it should stand, its click's step, how far short of the target a
// hold turning it is let go, and how near the target is near enough.
struct rf_turn_struct {
  double target, step, short_by, near_enough;
};

// Turns a selector to the target as a pilot does: held turning toward it until the file shows it
// within `short_by`, then clicked a step at a time the rest of the way, and looked at again once
// the file has caught up (a click the program missed between two frames is made again).
bool rf_turn_knob(acc_run_struct& run, rf_file_struct& file, const datagen_panel_slot_struct& knob,
                  int column, const rf_turn_struct& turn, const std::string& what) {
  const int up_x = static_cast<int>(knob.x) + kRfKnobOffset;
  const int up_y = static_cast<int>(knob.y) + kRfKnobOffset;
  const int down_x = static_cast<int>(knob.x) - kRfKnobOffset;
  const int down_y = static_cast<int>(knob.y) - kRfKnobOffset;
  if (!file.read()) return false;
  double at = file.newest()[column];
  if (std::fabs(turn.target - at) > turn.short_by) {
    const bool up = turn.target > at;
    run.screen.press(up ? up_x : down_x, up ? up_y : down_y);
    const bool near = run.wait_until(what + " turned near its target", [&](const acc_image_struct&) {
      if (!file.read()) return false;
      const double v = file.newest()[column];
      return up ? v >= turn.target - turn.short_by : v <= turn.target + turn.short_by;
    });
    run.screen.release();
    if (!near) return false;
  }
  for (int round = 0;; ++round) {
    if (!file.read() || !rf_wait_rows_past(run, file, file.now(), kRfFileLagS,
                                           what + " standing still in the file"))
      return false;
    at = file.newest()[column];
    if (std::fabs(turn.target - at) <= turn.near_enough) return true;
    if (round == kRfClickRounds) break;
    const long clicks = std::lround((turn.target - at) / turn.step);
    for (long k = 0; k < std::labs(clicks); ++k)
      run.screen.click(clicks > 0 ? up_x : down_x, clicks > 0 ? up_y : down_y);
  }
  ADD_FAILURE() << what << " at " << at << ", not " << turn.target << ", after " << kRfClickRounds
                << " rounds of clicks";
  return false;
}

// The speed selector counts knots or, above the crossover height, Mach: one click up shows which
// (a knot or a hundredth). 0 when no click showed in the file.
double rf_speed_step(acc_run_struct& run, rf_file_struct& file,
                     const datagen_panel_slot_struct& knob, int column) {
  for (int round = 0; round < kRfClickRounds; ++round) {
    if (!file.read()) return 0.0;
    const double was = file.newest()[column];
    run.screen.click(static_cast<int>(knob.x) + kRfKnobOffset,
                     static_cast<int>(knob.y) + kRfKnobOffset);
    if (!file.read() || !rf_wait_rows_past(run, file, file.now(), kRfFileLagS,
                                           "the speed selector clicked"))
      return 0.0;
    const double moved = file.newest()[column] - was;
    if (moved > 0.5) return 1.0;
    if (moved > 0.005) return 0.01;
  }
  return 0.0;
}

// An autopilot mode as the file gives it and the key that switches it.
struct rf_mode_struct {
  const char* key;
  int rf_file_struct::*column;
  double mode;
};

// Checks that the modes show in the file once it has caught up with the keys, and keys again
// where the program missed a key (each key switches its mode, so only a mode still off is keyed
// again).
bool rf_engaged(acc_run_struct& run, rf_file_struct& file, const std::vector<rf_mode_struct>& modes,
                const std::string& what) {
  for (int round = 0; round <= kRfClickRounds; ++round) {
    if (!file.read() || !rf_wait_rows_past(run, file, file.now(), kRfFileLagS, what)) return false;
    bool all = true;
    for (const rf_mode_struct& m : modes)
      if (file.newest()[file.*m.column] != m.mode) {
        all = false;
        run.screen.key(m.key);
      }
    if (all) return true;
  }
  ADD_FAILURE() << what << " not engaged after " << kRfClickRounds << " rounds of keys";
  return false;
}

// A failed run keeps its data file beside its pictures.
struct rf_keep_file_struct {
  std::string path;
  ~rf_keep_file_struct() {
    if (!::testing::Test::HasFailure()) return;
    std::error_code ec;
    std::filesystem::copy_file(path, ACC_shot_folder() + "air_refuelling_Data.out",
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
};

const datagen_panel_slot_struct* rf_slot(const datagen_panel_layout_struct& layout, int type) {
  for (const datagen_panel_slot_struct& s : layout.slots)
    if (s.type == type) return &s;
  return nullptr;
}

}  // namespace

TEST(AirRefuelling, OnTheAltitudeAndSpeedHoldsTheTankerStaysAheadAndLevel) {
  const datagen_panel_layout_struct* layout = DATAGEN_panel_layout(ACF_TANKER_AIRCRAFT);
  ASSERT_NE(layout, nullptr);
  const datagen_panel_slot_struct* speed_knob = rf_slot(*layout, kRfSpeedKnob);
  const datagen_panel_slot_struct* altitude_knob = rf_slot(*layout, kRfAltitudeKnob);
  ASSERT_NE(speed_knob, nullptr);
  ASSERT_NE(altitude_knob, nullptr);
  const datagen_panel_slot_struct* vs_knob = rf_slot(*layout, kRfVerticalSpeedKnob);
  ASSERT_NE(vs_knob, nullptr);

  acc_run_struct run("Aviorna", {TEST_MARS_TILES});
  ASSERT_TRUE(run.ok);
  ASSERT_TRUE(ACC_accept_language_chooser(run));
  run.interrupt = ACC_answer_boxes(run.program, "air_refuelling");
  auto forward_view = [](const acc_image_struct& s) {
    const unsigned char* sky = s.px(512, 740);
    return sky[2] > sky[0] + 20 && sky[0] > 100;
  };
  ASSERT_TRUE(run.wait_until("the forward view", forward_view));
  ASSERT_TRUE(ACC_frame_rate_warning_off(run));
  ASSERT_TRUE(ACC_tick_for_file(run, kRfSets));
  run.screen.move(512, 500);

  // The Tanker: Heavy Metal, Tanker, Tanker.acf.
  acc_image_struct before;
  ASSERT_TRUE(run.wait_until("the forward view again", [&](const acc_image_struct& s) {
    before = s;
    return forward_view(s);
  }));
  ASSERT_TRUE(ACC_choose_menu(run, PROG_AVIORNA, {"File", "Open Aircraft"}));
  ASSERT_TRUE(ACC_browse(run, before, {0, 0, 0}));
  const acc_box_struct panel = {0, 0, kAccScreenDx,
                                static_cast<int>(DATAGEN_panel_top(layout->cockpit_type))};
  ASSERT_FALSE(ACC_wait_still(run, panel, {}, "the Tanker's panel").empty());
  ASSERT_TRUE(ACC_choose_menu(run, PROG_AVIORNA, {"Location", "Special Starts", "Air Force Tanker"}));
  ASSERT_TRUE(ACC_answer_notice(run, "the notice of the refuelling start"));
  // At once, before the climb gathers: the vertical speed held and the wings level.
  run.screen.key("v");
  run.screen.key("H");

  rf_file_struct file;
  file.path = run.program.tree() + "Data.out";
  const rf_keep_file_struct keep{file.path};
  double started = 0.0;
  ASSERT_TRUE(run.wait_until("the user placed behind the tanker", [&](const acc_image_struct&) {
    if (!file.read()) return false;
    for (const std::vector<double>& row : file.data.rows)
      if (row[file.alt[0]] > kRfStartAboveFt) {
        started = row[file.time];
        return true;
      }
    return false;
  }));
  ASSERT_TRUE(rf_engaged(run, file,
                         {{"H", &rf_file_struct::hdng_mode, kRfWingsLevelMode},
                          {"v", &rf_file_struct::alt_mode, kRfVerticalSpeedMode}},
                         "the wing leveller and the vertical speed hold"));
  ASSERT_TRUE(rf_wait_rows_past(run, file, started, kRfSettleS, "the rows after the start"));
  double speed_kt = 0.0, speed_mach = 0.0;
  for (const std::vector<double>& row : file.data.rows)
    if (row[file.time] >= started + kRfSettleS) {
      speed_kt = std::round(row[file.kias]);
      speed_mach = 0.01 * std::round(100.0 * row[file.mach]);
      std::printf("the start placed the user at %.0f ft indicated, %.0f KIAS and Mach %.2f; the "
                  "vertical speed held at %.0f fpm\n",
                  row[file.ind_alt], speed_kt, speed_mach, row[file.vvi_bug]);
      break;
    }

  // The speed first: the auto-throttle then keeps the user from running up on the tanker while
  // the altitude is set.
  const double speed_step = rf_speed_step(run, file, *speed_knob, file.spd_bug);
  ASSERT_GT(speed_step, 0.0) << "no click on the speed selector showed in the file";
  // A few knots either way are a few hundred feet in the minute.
  const rf_turn_struct speed =
      speed_step >= 1.0
          ? rf_turn_struct{speed_kt - kRfSpeedUnderKt, 1.0, kRfSpeedShortKt, 3.0}
          : rf_turn_struct{speed_mach - kRfSpeedUnderMach, 0.01, kRfSpeedShortMach, 0.005};
  ASSERT_TRUE(rf_turn_knob(run, file, *speed_knob, file.spd_bug, speed, "the speed selector"));
  run.screen.key("Z");
  ASSERT_TRUE(rf_engaged(run, file, {{"Z", &rf_file_struct::thro_mode, kRfSpeedMode}},
                         "the auto-throttle"));
  // The tanker's height as the file gives it now, to the selector's hundred feet.
  ASSERT_TRUE(file.read());
  const double altitude_ft = 100.0 * std::round(file.newest()[file.alt[1]] / 100.0);
  std::printf("the selectors: %.2f %s, %.0f ft\n", speed.target,
              speed_step >= 1.0 ? "KIAS" : "Mach", altitude_ft);
  ASSERT_TRUE(rf_turn_knob(run, file, *altitude_knob, file.alt_dial,
                           {altitude_ft, 100.0, kRfAltitudeShortFt, 0.0}, "the altitude selector"));
  // The climb the start began has carried the user above the tanker, and the vertical speed hold
  // keeps a little of it (the light receiver flies nose down and the hold settles off its target
  // in proportion), so the pilot first comes back to the selected height on the vertical speed
  // hold, as fast as the altitude hold would not, and engages the altitude hold near it.
  ASSERT_TRUE(file.read());
  const double off_ft = file.newest()[file.ind_alt] - altitude_ft;
  if (std::fabs(off_ft) > kRfCaptureFt) {
    const double rate = off_ft > 0.0 ? -kRfReturnFpm : kRfReturnFpm;
    std::printf("%.0f ft off the selected height: the vertical speed at %.0f fpm\n", off_ft, rate);
    ASSERT_TRUE(rf_turn_knob(run, file, *vs_knob, file.vvi_bug,
                             {rate, kRfVerticalSpeedStepFpm, kRfClickOnly,
                              0.5 * kRfVerticalSpeedStepFpm},
                             "the vertical speed selector"));
    ASSERT_TRUE(run.wait_until("the user back near the selected height",
                               [&](const acc_image_struct&) {
      return file.read() && std::fabs(file.newest()[file.ind_alt] - altitude_ft) <= kRfCaptureFt;
    }, 3.0 * kAccWaitLimitS));
  }
  run.screen.key("A");
  ASSERT_TRUE(rf_engaged(run, file, {{"A", &rf_file_struct::alt_mode, kRfAltitudeMode}},
                         "the altitude hold"));
  double engaged = 0.0;
  ASSERT_TRUE(run.wait_until("the altitude hold and the auto-throttle engaged",
                             [&](const acc_image_struct&) {
    if (!file.read()) return false;
    for (const std::vector<double>& row : file.data.rows)
      if (row[file.thro_mode] == kRfSpeedMode && row[file.alt_mode] == kRfAltitudeMode) {
        engaged = row[file.time];
        return true;
      }
    return false;
  }));

  double shown = engaged;
  ASSERT_TRUE(run.wait_until("a minute of flight on the holds", [&](const acc_image_struct&) {
    if (!file.read()) return false;
    if (file.now() >= shown + 10.0) {
      shown = file.now();
      const std::vector<double>& r = file.newest();
      std::printf("  %.0f s on the holds: %.0f ft, %.0f KIAS, modes %g/%g, tanker at %.0f ft\n",
                  shown - engaged, r[file.ind_alt], r[file.kias], r[file.thro_mode],
                  r[file.alt_mode], r[file.alt[1]]);
    }
    return file.now() >= engaged + kRfFlightS;
  }, 3.0 * kAccWaitLimitS));
  // The row a minute on, and the user's track over the seconds before it.
  size_t last = 0, track_from = 0;
  for (size_t k = 0; k < file.data.rows.size(); ++k) {
    const double t = file.data.rows[k][file.time];
    if (t <= engaged + kRfFlightS - kRfTrackS) track_from = k;
    if (t <= engaged + kRfFlightS) last = k;
  }
  const std::vector<double>& end = file.data.rows[last];
  const std::vector<double>& before_end = file.data.rows[track_from];
  const rf_offset_struct tanker =
      rf_offset(end[file.lat[0]], end[file.lon[0]], end[file.lat[1]], end[file.lon[1]]);
  const rf_offset_struct moved = rf_offset(before_end[file.lat[0]], before_end[file.lon[0]],
                                           end[file.lat[0]], end[file.lon[0]]);
  const double step_ft = end[file.alt[1]] - end[file.alt[0]];
  const double off_track = rf_angle_between(tanker.bearing(), moved.bearing());
  std::printf("%.0f s after engaging: the tanker %.2f nm away, %.0f deg off the user's track "
              "(%.0f deg true), %.0f ft above the user; the user at %.0f KIAS\n",
              end[file.time] - engaged, tanker.range(), off_track, moved.bearing(), step_ft,
              end[file.kias]);
  EXPECT_GE(end[file.time] - engaged, kRfFlightS - 0.5);
  EXPECT_LE(tanker.range(), kRfMaxRangeNm);
  EXPECT_LE(off_track, kRfMaxOffTrackDeg);
  EXPECT_LE(std::fabs(step_ft), kRfMaxStepFt);
  if (HasFailure()) ACC_keep_shot("air_refuelling_end", run.screen.grab());
}
