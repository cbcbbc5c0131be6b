// Flights recorded by the world step with the simulator's own snapshots and replayed: a turn
// played through the per-aircraft step passes where the flown one was, and a take-off played back
// shows the cockpit as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/con_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/snap_struct.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/world/plane_step.h"
#include "flightmodel/world/world_step.h"
#include "sim/snapshot.h"
#include "tests/support/airport_scene.h"
#include "tests/support/flight/flight_autopilot.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/flight/flight_pilot.h"
#include "tests/support/flight/terrain_scene.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/global_guard_shell.h"

namespace {

struct rft_pos_struct {
  double x, y, z;
};

TEST(ReplayFlightTest, ReplayedTurnPassesWhereTheFlownOneWas) {
  global_guard_class guard;
  const std::string tree = CORVESSA_TREE;
  ASSERT_TRUE(std::filesystem::exists(tree + "/Aircraft")) << "build the default_data target";
  auto harness = std::make_unique<flight_harness_class>(tree + "/");
  ASSERT_EQ(harness->load(ACF_DEFAULT_AIRCRAFT), 1);
  const flight_autopilot_start_struct start = FLIGHT_place_on_autopilot(*harness, 5000.0f, 100.0f);
  ASSERT_TRUE(start.trim.ok) << start.trim.message;
  // A turn to the east on the heading hold.
  veh[0].has_hdg_set = 1;
  nav.hdg_hold_mag[0] = nav.hdg_hold_mag[1] = 120.0f;
  nav.mode_hdng = 11;
  fm_hooks_struct hooks = FM_hooks();
  hooks.snap_save = snap_save;
  hooks.snap_recall = snap_recall;
  FM_set_hooks(hooks);

  // The world step of each frame records a snapshot on the 0.2 s tick into an empty ring (the
  // test's own ring is put back at the end).
  auto path = std::make_unique<path_struct>();
  std::swap(pat.snap, path->snap);
  pat.cntr_record = 0;
  // The world step records before the world step in flight advances the clock, so a snapshot
  // stamped with a clock holds where the aircraft was when the clock read that: at the end of
  // the frame before.
  std::map<float, rft_pos_struct> flown;  // by the clock at the end of each frame
  const int kFrames = 3000;  // 60 s at 50 Hz
  harness->run(
      kFrames, [&](int, flt_struct&) { FLIGHT_hands_off(start.throttle_axis); }, 0.02f,
      [&](int, const flt_struct& f) { flown[mnw.totl_time] = {f.dob_x, f.dob_y, f.dob_z}; });
  ASSERT_GT(pat.cntr_record, 250);
  const float psi_turned = flt[0].psi;
  EXPECT_GT(psi_turned, 60.0f);  // it did turn

  // Play from the first record (the ring's slot 1: the world step advances before it saves).
  REPLAY_reset_state();
  mnw.totl_time = pat.snap[1].lcl_tot_time[1];
  mnw.replay_mode = 7;
  int compared = 0;
  double worst = 0.0;
  for (int n = 0; n < kFrames && mnw.replay_mode == 7; ++n) {
    harness->frame(0.02f);
    const auto it = flown.find(mnw.totl_time);
    if (it == flown.end()) continue;
    const flt_struct& f = flt[0];
    const double d = std::sqrt((f.dob_x - it->second.x) * (f.dob_x - it->second.x) +
                               (f.dob_y - it->second.y) * (f.dob_y - it->second.y) +
                               (f.dob_z - it->second.z) * (f.dob_z - it->second.z));
    worst = std::max(worst, d);
    ++compared;
  }
  EXPECT_GT(compared, 2800);
  EXPECT_LT(worst, 0.5);
  EXPECT_EQ(mnw.replay_mode, 5);  // stopped at the end of the recording
  mnw.replay_mode = 0;
  std::swap(pat.snap, path->snap);
  harness.reset();
}

// What the cockpit showed when a snapshot was taken.
struct rft_cockpit_struct {
  float flap_req, flap_act, flaps, gear, N1, prop_rsc, MPR;
};

rft_cockpit_struct rft_cockpit_of(const flt_struct& f) {
  return {f.handle_rat_req, f.handle_rat_act, f.fla1_rat, veh[0].gear[0].dep_rat,
          f.engn[0].N1,     f.engn[0].tacrad_PROP, f.engn[0].MPR};
}

TEST(ReplayFlightTest, ReplayedTakeOffShowsFlapsGearAndEngineAsFlown) {
  global_guard_class guard;
  // The runway laid below (its record, strip, local airport and box) goes with the test.
  apt_test_scene_guard_class scene;
  const std::string tree = CORVESSA_TREE;
  ASSERT_TRUE(std::filesystem::exists(tree + "/Aircraft")) << "build the default_data target";
  auto harness = std::make_unique<flight_harness_class>(tree + "/");
  ASSERT_EQ(harness->load(ACF_DEFAULT_AIRCRAFT), 1);
  // A paved runway 2,000 m long heading north on flat land at sea level.
  terrain_tile_def land;
  land.z1 = -15000.0f;
  TERRAIN_build_tile(land);
  terrain_runway_def rwy;
  rwy.width = 30.0f;
  TERRAIN_add_airport({rwy});
  FLIGHT_fill_to_max_mass();
  harness->place_on_ground(0.0, 950.0, 0.0f, flight_engine_start::running);
  fm_hooks_struct hooks = FM_hooks();
  hooks.snap_save = snap_save;
  hooks.snap_recall = snap_recall;
  FM_set_hooks(hooks);
  auto path = std::make_unique<path_struct>();
  std::swap(pat.snap, path->snap);
  pat.cntr_record = 0;

  // Take-off with half flaps, rotating at 50 kt, the flaps up once 20 m above the runway. The
  // world step's recording runs after each frame, as it does at the start of the next.
  const float period = 0.02f;
  *FM_settings().parkbrake = 0.0f;
  flight_pilot_class pilot;
  pilot.hold_line(0.0, 950.0, 0.0f);
  pilot.hold_pitch(veh[0].the_eqlbm);
  bool rotated = false, flaps_up = false;
  std::map<float, rft_cockpit_struct> flown;  // by the clock of each snapshot
  const int kFrames = 2000;                   // 40 s
  harness->run(
      kFrames,
      [&](int, flt_struct& f) {
        f.engn[0].thro_ref = 1.0f;
        f.handle_rat_req = flaps_up ? 0.0f : 0.5f;
        if (!rotated && f.AV_sig_kts >= 50.0f) {
          rotated = true;
          pilot.hold_pitch(8.0f);
        }
        pilot.fly(f, period);
        if (!rotated) f.FC_ptch = 0.0f;
      },
      period,
      [&](int, const flt_struct& f) {
        if (!f.onground_any && f.y_agl_mtr > 20.0f) flaps_up = true;
        if (!mnw.puff5) return;
        WORLD_replay_snapshot(WORLD_recording_allowed());
        flown[mnw.totl_time] = rft_cockpit_of(f);
      });
  EXPECT_TRUE(flaps_up) << "the trainer did not climb away";
  ASSERT_GT(flown.size(), 150u);

  // Played back at each recorded instant, the cockpit shows what it showed then, to within one
  // step of each byte's scale.
  const veh_struct& v = veh[0];
  const float flap_step = 1.0f / 255.0f;
  const float n1_step = 110.0f / 255.0f;
  const float prop_step = (v.RSC_redline_PROP + 1.0f) / 255.0f;
  const float mp_step = (v.MP_max + 1.0f) / 255.0f;
  REPLAY_reset_state();
  mnw.replay_mode = 5;
  float flap_lo = 1.0f, flap_hi = 0.0f;
  int compared = 0;
  for (const auto& [t, want] : flown) {
    SCOPED_TRACE(t);
    mnw.totl_time = t;
    mnw.replay_mode = 5;
    update_with_replay();
    const rft_cockpit_struct got = rft_cockpit_of(flt[0]);
    EXPECT_NEAR(got.flap_req, want.flap_req, flap_step);
    EXPECT_NEAR(got.flap_act, want.flap_act, flap_step);
    EXPECT_NEAR(got.flaps, want.flaps, flap_step);
    EXPECT_NEAR(got.gear, want.gear, flap_step);
    EXPECT_NEAR(got.N1, want.N1, n1_step);
    EXPECT_NEAR(got.prop_rsc, want.prop_rsc, prop_step);
    EXPECT_NEAR(got.MPR, want.MPR, mp_step);
    flap_lo = std::min(flap_lo, got.flap_act);
    flap_hi = std::max(flap_hi, got.flap_act);
    ++compared;
  }
  EXPECT_GT(compared, 150);
  EXPECT_LT(flap_lo, 0.1f) << "the replay raised the flaps";
  EXPECT_GT(flap_hi, 0.4f) << "and showed them down";
  mnw.replay_mode = 0;
  std::swap(pat.snap, path->snap);
  TERRAIN_clear_scene();
  harness.reset();
}

}  // namespace
