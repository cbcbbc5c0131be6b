// A person's first take-off in Aviorna, by the keys the README gives: the frame-rate advisory
// switched off and the times, speeds, attitude, position and distance ticked for "Data.out"
// through the Settings menu; then the parking brake off, full throttle, three taps of right rudder,
// and six taps of up elevator once the airspeed dial's needle passes 50 kt as the screen shows it
// (one more each 5 s the wheels stay down). Once off the ground keypad 5 centres the rudder, and
// single taps hold the nose about 8 degrees up and the wings level, judged from the attitude the
// file's newest row gives. The file then shows the wheels leaving the runway after the rotation,
// 180 to 450 m from the roll's start, and the trainer 500 ft above the runway within two minutes
// of the brake's release.
//
// The first start's wind is random, up to 10 kt from about the runway's heading: into it the roll
// is shorter (some 210 to 230 m at 9 to 10 kt), which is what the shortest roll allows for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "tests/acceptance/support/screen_checks.h"
#include "tests/acceptance/support/sim_settings.h"
#include "tests/acceptance/support/x_session.h"
#include "tests/support/test_support.h"
#include "tools/datagen/panel_layouts.h"

namespace {

// ---- what the screen shows -------------------------------------------------------------------

// The trainer's airspeed dial as it shows: its lowest mark, 40 kt, at the top, where the needle
// rests below it; the marks run clockwise every 20 kt evenly to 180 kt, 330 degrees on.
constexpr double kToDialLowKt = 40.0, kToDialHighKt = 180.0, kToDialSweep = 330.0;
double to_dial_angle(double kt) {
  return kToDialSweep * (kt - kToDialLowKt) / (kToDialHighKt - kToDialLowKt);
}

// The needle's angle (deg clockwise from the top) from what is bright now in the dial's inner ring
// and was not at rest: the scale, the words and the arcs stay where they were, the needle moved.
// -1 while too little moved to say.
double to_needle_angle(const acc_image_struct& now, const acc_image_struct& rest, int cx, int cy) {
  constexpr int kInner = 8, kOuter = 22;
  auto bright = [](const unsigned char* p) {
    return std::min({p[0], p[1], p[2]}) >= 170 && std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 40;
  };
  std::vector<double> angles;
  for (int dy = -kOuter; dy <= kOuter; ++dy)
    for (int dx = -kOuter; dx <= kOuter; ++dx) {
      const int r2 = dx * dx + dy * dy;
      if (r2 < kInner * kInner || r2 > kOuter * kOuter) continue;
      const unsigned char* p = now.px(cx + dx, cy + dy);
      const unsigned char* q = rest.px(cx + dx, cy + dy);
      if (!bright(p) || std::max({q[0], q[1], q[2]}) >= 120) continue;
      double a = std::atan2(dx, dy) * 180.0 / M_PI;
      if (a < 0.0) a += 360.0;
      angles.push_back(a);
    }
  if (angles.size() < 8) return -1.0;
  std::nth_element(angles.begin(), angles.begin() + angles.size() / 2, angles.end());
  return angles[angles.size() / 2];
}

// ---- what the data file holds ----------------------------------------------------------------

constexpr double kToFtM = 0.3048;
// Resting on its wheels the trainer's reference point stands a few tenths of a foot over the
// runway, and the roll rocks it by as much again; a metre is clear air.
constexpr double kToLiftOffFt = 3.3;
constexpr double kToClimbFt = 500.0;
constexpr double kToClimbLimitS = 120.0;
constexpr double kToRotateKt = 50.0;
constexpr double kToShortestRollM = 180.0, kToLongestRollM = 450.0;

// The row index where the height above the runway first passes `ft`, or -1.
int to_first_above(const acc_data_struct& d, int agl, double ft) {
  for (size_t k = 0; k < d.rows.size(); ++k)
    if (d.rows[k][agl] > ft) return static_cast<int>(k);
  return -1;
}

// ---- the person's hands after the rotation ----------------------------------------------------

// The looks go by the flight's own clock ("total,_secs" of the newest row), so a machine too
// loaded to fly in real time slows them with the trainer; the hands go by the wall clock, for the
// file gains its rows in bursts (some 1.8 s of flight at once), and a key held back until the next
// burst would come that much late.
constexpr double kToLook = 0.5;            // s of flight between looks at the attitude
constexpr double kToReact = 0.3;           // s from a look to the key it prompts
constexpr double kToKeyGap = 0.25;         // s, at least, between two keys
constexpr double kToWaitForLiftOff = 5.0;  // s: "still on the runway five seconds later"
constexpr double kToAirborne = 0.5;        // s clear of the runway before the wheels count as off
constexpr double kToNoseLow = 6.0, kToNoseHigh = 10.0;  // deg: "about 8 degrees up"
constexpr double kToBankMax = 5.0;                      // deg: "keep the wings level"

struct to_key_struct {
  double at;  // wall clock
  std::string key;
};

struct to_person_struct {
  std::vector<to_key_struct> keys;  // in the order the person will press them
  double next_look = 0.0;   // flight time
  double last_key = -1.0;   // wall clock
  double rotate_t = 0.0;    // flight time of the last pull on the runway
  double last_pitch = 0.0;  // deg, at the look before
  double last_bank = 0.0;   // deg, at the look before
  bool rudder_centred = false;
  int keys_pressed = 0;
};

// One look at the newest row at flight time `now`: what the README's steps 3 and 4 prompt is
// queued, and the first queued key pressed once it is due.
void to_person_step(to_person_struct& p, x_screen_class& screen, double now, double pitch,
                    double bank, bool airborne) {
  const double wall = ACC_seconds_now();
  if (now >= p.next_look) {
    p.next_look = now + kToLook;
    const bool busy = !p.keys.empty();
    const double was = p.last_pitch, bank_was = p.last_bank;
    p.last_pitch = pitch;
    p.last_bank = bank;
    if (!airborne && !busy && now >= p.rotate_t + kToWaitForLiftOff) {
      p.rotate_t = now;
      p.keys.push_back({wall + kToReact, "KP_2"});
    } else if (airborne && !p.rudder_centred) {
      p.rudder_centred = true;
      p.keys.push_back({wall + kToReact, "KP_5"});
    } else if (airborne && !busy && std::fabs(bank) > kToBankMax &&
               std::fabs(bank) >= std::fabs(bank_was)) {
      p.keys.push_back({wall + kToReact, bank > 0.0 ? "KP_4" : "KP_6"});
    } else if (airborne && !busy && pitch > kToNoseHigh && pitch >= was) {
      p.keys.push_back({wall + kToReact, "KP_8"});
    } else if (airborne && !busy && pitch < kToNoseLow && pitch <= was) {
      p.keys.push_back({wall + kToReact, "KP_2"});
    }
  }
  if (!p.keys.empty() && wall >= p.keys.front().at &&
      (p.last_key < 0.0 || wall - p.last_key >= kToKeyGap)) {
    screen.key(p.keys.front().key);
    p.keys.erase(p.keys.begin());
    p.last_key = wall;
    ++p.keys_pressed;
  }
}

}  // namespace

TEST(AviornaTakeOff, FullThrottleAndRotationAtFiftyKnotsLiftOffAndClimbAway) {
  const datagen_panel_layout_struct* layout = DATAGEN_panel_layout(ACF_DEFAULT_AIRCRAFT);
  ASSERT_NE(layout, nullptr);
  const auto asi = std::find_if(layout->slots.begin(), layout->slots.end(),
                                [](const datagen_panel_slot_struct& s) { return s.type == 499; });
  ASSERT_NE(asi, layout->slots.end());
  const datagen_slot_box_struct asi_box = DATAGEN_slot_box(*asi);
  const int cx = static_cast<int>(std::lround((asi_box.x1 + asi_box.x2) / 2));
  const int cy = static_cast<int>(std::lround((asi_box.y1 + asi_box.y2) / 2));
  const acc_box_struct dial = {static_cast<int>(std::ceil(asi_box.x1)),
                               static_cast<int>(std::ceil(asi_box.y1)),
                               static_cast<int>(std::floor(asi_box.x2)),
                               static_cast<int>(std::floor(asi_box.y2))};

  acc_run_struct run("Aviorna", {TEST_MARS_TILES});
  ASSERT_TRUE(run.ok);
  const double rotate_at = to_dial_angle(kToRotateKt);

  ASSERT_TRUE(ACC_accept_language_chooser(run));
  run.interrupt = ACC_answer_boxes(run.program, "aviorna_takeoff");
  ASSERT_TRUE(run.wait_until("the forward view with the airspeed dial", [&](const acc_image_struct& s) {
    const unsigned char* sky = s.px(512, 740);
    return sky[2] > sky[0] + 20 && sky[0] > 100 && ACC_distinct_colours(s, dial) >= 3;
  }));

  // Settings > Warnings...: "warn of a low frame rate" off, so no advisory takes the keys of the
  // roll on a slow machine; the window closed by its close box.
  ASSERT_TRUE(ACC_frame_rate_warning_off(run));

  // Settings > Data Output...: sets 19 (distance travelled), 18 (height above ground), 16
  // (pitch and roll), 2 (speeds) and 1 (times) ticked for the file, the lower rows first before
  // the pointer's help covers them.
  ASSERT_TRUE(ACC_tick_for_file(run, {{78, 236}, {78, 254}, {78, 308}, {78, 632}, {78, 668}}));
  run.screen.move(512, 500);

  const acc_image_struct rest = ACC_wait_still(run, dial, {}, "the airspeed dial at rest");
  ASSERT_FALSE(rest.empty());

  const std::string data_file = run.program.tree() + "Data.out";
  acc_data_struct data;
  int time = -1, pitch = -1, bank = -1, agl = -1;
  auto read_rows = [&] {
    data = ACC_read_data(TEST_read_file(data_file));
    time = data.column("total,_secs");
    pitch = data.column("pitch,__deg");
    bank = data.column("_roll,__deg");
    agl = data.column("__alt,ftagl");
    return time >= 0 && pitch >= 0 && bank >= 0 && agl >= 0 && !data.rows.empty();
  };
  ASSERT_TRUE(run.wait_until("the ticked sets' rows in the data file",
                             [&](const acc_image_struct&) { return read_rows(); }));
  // The newest row before the brake goes: the release is no earlier, so the climb's time is not
  // short of the truth.
  const double released = data.rows.back()[time];
  run.screen.key("b");
  for (int k = 0; k < 20; ++k) run.screen.key("F2");
  for (int k = 0; k < 3; ++k) run.screen.key("KP_3");

  double needle = -1.0;
  ASSERT_TRUE(run.wait_until("the airspeed needle passing 50 kt", [&](const acc_image_struct& s) {
    needle = to_needle_angle(s, rest, cx, cy);
    return needle >= rotate_at;
  })) << "the needle at " << needle << " deg, 50 kt at " << rotate_at << " deg";
  for (int k = 0; k < 6; ++k) run.screen.key("KP_2");

  to_person_struct person;
  ASSERT_TRUE(run.wait_until("the rows after the rotation",
                             [&](const acc_image_struct&) { return read_rows(); }));
  person.rotate_t = data.rows.back()[time];
  person.next_look = person.rotate_t + kToLook;
  // Until 500 ft, or the flight's two minutes from the release are up without it; the screen's
  // time limit is a loaded machine's, whose flight runs slower than the clock on the wall.
  int off = -1, climbed = -1;
  bool airborne = false;
  double seen_s = 0.0, seen_ft = 0.0;  // the newest row's, for a climb that does not come
  ASSERT_TRUE(run.wait_until("the climb to 500 ft", [&](const acc_image_struct&) {
    if (!read_rows()) return false;
    const std::vector<double>& newest = data.rows.back();
    const double now = newest[time];
    seen_s = now - released;
    seen_ft = newest[agl];
    // Clear of the runway for good: half a second above it (a bounce on the roll is no lift-off);
    // the lift-off is the first row of that stretch.
    if (!airborne) {
      off = -1;
      for (int k = static_cast<int>(data.rows.size()) - 1;
           k >= 0 && data.rows[k][agl] > kToLiftOffFt; --k)
        off = k;
      airborne = off >= 0 && now >= data.rows[off][time] + kToAirborne;
    }
    climbed = to_first_above(data, agl, kToClimbFt);
    if (climbed >= 0) return true;
    to_person_step(person, run.screen, now, newest[pitch], newest[bank], airborne);
    return now > released + kToClimbLimitS;
  }, 3.0 * kAccWaitLimitS)) << "the newest row " << seen_s << " s after the release, "
                           << seen_ft << " ft up";
  ASSERT_GE(off, 0) << "the trainer never left the runway";
  ASSERT_GE(climbed, 0) << "not " << kToClimbFt << " ft above the runway " << kToClimbLimitS
                        << " s after the brake's release, but "
                        << data.rows.back()[agl] << " ft";
  const double climb_s = data.rows[static_cast<size_t>(climbed)][time] - released;
  EXPECT_LE(climb_s, kToClimbLimitS);
  double low = 90.0, high = -90.0, widest = 0.0;
  for (size_t k = static_cast<size_t>(off); k <= static_cast<size_t>(climbed); ++k) {
    low = std::min(low, data.rows[k][pitch]);
    high = std::max(high, data.rows[k][pitch]);
    widest = std::max(widest, std::fabs(data.rows[k][bank]));
  }
  std::printf("from brake release to %g ft above the runway: %.1f s, %d keys after the rotation, "
              "the nose %.1f to %.1f deg up and the bank within %.1f deg in the climb\n",
              kToClimbFt, climb_s, person.keys_pressed, low, high, widest);

  const int dist = data.column("_dist,___ft");
  const int kias = data.column("_Vind,_kias");
  ASSERT_GE(dist, 0);
  ASSERT_GE(kias, 0);
  ASSERT_FALSE(data.rows.empty());
  const double roll_m = (data.rows[off][dist] - data.rows.front()[dist]) * kToFtM;
  EXPECT_GE(roll_m, kToShortestRollM);
  EXPECT_LE(roll_m, kToLongestRollM);
  // Not before the rotation: the trainer stays on its wheels until the elevator lifts its nose.
  EXPECT_GE(data.rows[off][kias], kToRotateKt);
  std::printf("lift-off after %.0f m at %.0f kt, %.0f kt of wind at rest (rotated with the needle "
              "at %.0f deg, 50 kt at %.0f)\n",
              roll_m, data.rows[off][kias], data.rows.front()[kias], needle, rotate_at);
}
