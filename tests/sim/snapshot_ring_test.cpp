// Whole snapshots where they are kept: the replay ring as the world step records it, and the
// snapshot a situation or movie file stores.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/prefs_io.h"
#include "core/snap_struct.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/world/world_step.h"
#include "sim/prefs_sim.h"
#include "sim/snapshot.h"
#include "tests/sim/snapshot_fixture.h"
#include "tests/support/test_support.h"

namespace {

constexpr size_t kSituationBytes = 11756;
constexpr size_t kMovieBytes = 1559498;
constexpr size_t kRecordFieldBytes = 258;

// The records, the recorder's hooks bound to the real snapshots, and a ring of the test's own
// (the process's ring is put back at the end).
class SnapshotRingTest : public snapshot_fixture::SnapshotTest {
 protected:
  void SetUp() override {
    SnapshotTest::SetUp();
    saved_hooks_ = FM_hooks();
    fm_hooks_struct h = saved_hooks_;
    h.snap_save = snap_save;
    h.snap_recall = snap_recall;
    FM_set_hooks(h);
    ring_ = std::make_unique<path_struct>();
    std::swap(pat.snap, ring_->snap);
    saved_cntr_ = pat.cntr_record;
    clear_ring();
    mnw.replay_mode = mnw.paused = mnw.top_win = 0;
    mnw.puff5 = 1;
    // A situation stores the aircraft's path, which must lie in the installation: an aircraft
    // an earlier test loaded from elsewhere would make the save refuse.
    std::memset(veh[0].name, 0, sizeof veh[0].name);
    std::memset(veh[0].path, 0, sizeof veh[0].path);
  }
  void TearDown() override {
    std::swap(pat.snap, ring_->snap);
    pat.cntr_record = saved_cntr_;
    FM_set_hooks(saved_hooks_);
    SnapshotTest::TearDown();
  }
  static void clear_ring() {
    std::memset(static_cast<void*>(pat.snap), 0, sizeof pat.snap);
    pat.cntr_record = 0;
  }
  // One frame of the world step's recording, the aircraft's clock reading t.
  static void record(float t) {
    mnw.totl_time = t;
    WORLD_replay_snapshot(WORLD_recording_allowed());
  }

  fm_hooks_struct saved_hooks_;
  std::unique_ptr<path_struct> ring_;
  int saved_cntr_ = 0;
  temp_folder_class tmp_;
};

TEST_F(SnapshotRingTest, RecordingFillsTheRingWithAnEmptySlotAfterTheNewest) {
  snapshot_fixture::set_golden_state(0);
  for (int k = 0; k < SNAP_RING_SLOTS; ++k) pat.snap[k].byt_dat[0] = 1;
  pat.cntr_record = 0;
  record(1.0f);
  EXPECT_EQ(pat.cntr_record, 1);
  EXPECT_EQ(pat.snap[1].byt_dat[0], 1);
  EXPECT_EQ(pat.snap[1].lcl_tot_time[1], 1.0f);
  EXPECT_EQ(pat.snap[1].byt_dat[72], 255) << "the whole record: engine 0's N1";
  EXPECT_EQ(pat.snap[1].radio_frqs[0], 11170 * 1000 + 210);
  EXPECT_EQ(pat.snap[2].byt_dat[0], 0);

  clear_ring();
  for (int k = 1; k <= SNAP_RING_SLOTS; ++k) record(static_cast<float>(k));
  EXPECT_EQ(pat.cntr_record, 0);
  EXPECT_EQ(pat.snap[0].lcl_tot_time[1], float(SNAP_RING_SLOTS)) << "the newest";
  EXPECT_EQ(pat.snap[1].byt_dat[0], 0) << "emptied after the newest";
  int valid = 0;
  for (int k = 0; k < SNAP_RING_SLOTS; ++k) valid += pat.snap[k].byt_dat[0] != 0;
  EXPECT_EQ(valid, SNAP_RING_SLOTS - 1);
}

TEST_F(SnapshotRingTest, NothingIsRecordedWhilePausedInReplayOrBehindAWindow) {
  snapshot_fixture::set_golden_state(0);
  struct snp_t_case {
    const char* name;
    int paused, replay_mode, top_win, dest_15;
    bool records;
  };
  const snp_t_case cases[] = {
      {"flying", 0, 0, 0, 0, true},
      {"paused", 1, 0, 0, 0, false},
      {"in replay", 0, 5, 0, 0, false},
      {"window 6 open", 0, 0, 6, 0, false},
      {"window 6 open, destination 15 in use", 0, 0, 6, 1, true},
  };
  for (const snp_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_ring();
    mnw.paused = c.paused;
    mnw.replay_mode = c.replay_mode;
    mnw.top_win = c.top_win;
    net.use_ip[15] = c.dest_15;
    record(3.0f);
    EXPECT_EQ(pat.cntr_record, c.records ? 1 : 0);
    EXPECT_EQ(pat.snap[1].byt_dat[0], c.records ? 1 : 0);
  }
  // Off the five-per-second tick nothing is recorded either.
  clear_ring();
  mnw.paused = mnw.replay_mode = mnw.top_win = 0;
  mnw.puff5 = 0;
  record(4.0f);
  EXPECT_EQ(pat.cntr_record, 0);
}

TEST_F(SnapshotRingTest, SituationRightAfterAFlightStartHoldsTheAircraft) {
  snapshot_fixture::set_round_trip_state(0);
  const double x = flt[0].dob_x, y = flt[0].dob_y, z = flt[0].dob_z;
  clear_ring();
  pat.cntr_record = 0;
  const std::string path = tmp_ / "start.sit";
  ASSERT_EQ(handle_prefs(PRF_SITUATION, PREF_WRITE, path), 1);
  EXPECT_EQ(pat.snap[0].byt_dat[0], 0) << "the ring is not changed";
  const std::string bytes = TEST_read_file(path);
  ASSERT_EQ(bytes.size(), kSituationBytes);

  snapshot_fixture::scramble(0);
  ASSERT_EQ(handle_prefs(PRF_SITUATION, PREF_READ, path), 1);
  ASSERT_EQ(pat.snap[0].byt_dat[0], 1);
  EXPECT_EQ(std::memcmp(&pat.snap[0], bytes.data() + kSituationBytes - kRecordFieldBytes,
                        kRecordFieldBytes),
            0);
  snap_recall(pat.snap[0], pat.snap[0], 0.5f);
  EXPECT_NEAR(flt[0].dob_x, x, 0.01);
  EXPECT_NEAR(flt[0].dob_y, y, 0.01);
  EXPECT_NEAR(flt[0].dob_z, z, 0.01);
}

TEST_F(SnapshotRingTest, SituationWithARecordingStoresTheNewestSlot) {
  snapshot_fixture::set_golden_state(0);
  snap_struct newest;
  std::memset(&newest, 0x5C, sizeof newest);
  snap_save(&newest, 0);
  newest.lcl_tot_time[1] = 777.0f;
  pat.snap[7] = newest;
  pat.cntr_record = 7;
  snapshot_fixture::set_round_trip_state(0);  // the aircraft has moved on since

  const std::string sit = tmp_ / "rec.sit";
  ASSERT_EQ(handle_prefs(PRF_SITUATION, PREF_WRITE, sit), 1);
  const std::string bytes = TEST_read_file(sit);
  ASSERT_EQ(bytes.size(), kSituationBytes);
  // The record's fields in the serializer's order are its bytes without the padding: 2 floats,
  // 3 doubles, 9 and 10 floats, 2 ints, 1 unsigned, 4 floats, 122 bytes.
  EXPECT_EQ(std::memcmp(bytes.data() + kSituationBytes - kRecordFieldBytes, &newest,
                        kRecordFieldBytes),
            0);

  const std::string mov = tmp_ / "rec.smo";
  ASSERT_EQ(handle_prefs(PRF_MOVIE, PREF_WRITE, mov), 1);
  EXPECT_EQ(TEST_read_file(mov).size(), kMovieBytes);
}

}  // namespace
