// A flight recorded by the world step with the simulator's own snapshots and replayed through the
// per-aircraft step: the replayed aircraft passes where the flown one was.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/snap_struct.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/world/plane_step.h"
#include "sim/snapshot.h"
#include "tests/support/flight/flight_autopilot.h"
#include "tests/support/flight/flight_harness.h"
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

}  // namespace
