// The simulator's preferences, situation and movie files: their sizes and layout, what a read
// restores and what it leaves alone, the index checks after reading, and failed saves.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "core/prefs_io.h"
#include "core/ren_struct.h"
#include "core/snap_struct.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "sim/prefs_sim.h"
#include "sim/stg_struct.h"
#include "tests/support/test_support.h"

namespace {

// The ten blocks of the main list as the file holds them, after the 5-byte header; the odd ones
// travel with situations and movies, the even ones stay in the main preferences file only.
constexpr size_t kHeader = 5;
constexpr size_t kBlock[10] = {1065, 5336, 96, 16, 100, 4124, 12, 4, 236, 504};
constexpr size_t kMainSize = 11498;
constexpr size_t kSnapBytes = 258;

size_t block_start(int b) {
  size_t at = kHeader;
  for (int k = 0; k < b; k++) at += kBlock[k];
  return at;
}
bool block_always(int b) { return b % 2 == 0; }

template <typename T>
void fill_bytes(T* rec, size_t n, int pattern) {
  // Every 4-byte word is a finite float (top byte 0x3e or 0x3d), every other byte is nonzero,
  // and the two patterns differ in every byte, so any field moved or not moved shows.
  unsigned char* p = reinterpret_cast<unsigned char*>(rec);
  for (size_t i = 0; i < n; i++) {
    const unsigned char b = static_cast<unsigned char>(1 + (i * 37 + i / 251) % 250);
    if (i % 4 == 3)
      p[i] = pattern == 1 ? 0x3e : 0x3d;
    else
      p[i] = pattern == 1 ? b : static_cast<unsigned char>(b + 1);
  }
}

void clear_records() {
  std::memset(static_cast<void*>(&mnw), 0, sizeof mnw);
  std::memset(static_cast<void*>(&msc), 0, sizeof msc);
  std::memset(static_cast<void*>(&ren), 0, sizeof ren);
  std::memset(static_cast<void*>(&net), 0, sizeof net);
  std::memset(static_cast<void*>(&atm), 0, sizeof atm);
  std::memset(static_cast<void*>(&env), 0, sizeof env);
  std::memset(static_cast<void*>(&con), 0, sizeof con);
  std::memset(static_cast<void*>(&stg), 0, sizeof stg);
  std::memset(static_cast<void*>(&nav), 0, sizeof nav);
  std::memset(veh[0].name, 0, sizeof veh[0].name);
  std::memset(veh[0].path, 0, sizeof veh[0].path);
  std::memset(static_cast<void*>(pat.snap), 0, sizeof pat.snap);
  pat.cntr_record = 0;
}

// Every record the files touch, filled whole with one of two patterns; the index fields then get
// valid values of their own so that the checks after reading change nothing.
void fill_records(int pattern) {
  fill_bytes(&mnw, sizeof mnw, pattern);
  fill_bytes(&msc, sizeof msc, pattern);
  fill_bytes(&ren, sizeof ren, pattern);
  fill_bytes(&net, sizeof net, pattern);
  fill_bytes(&atm, sizeof atm, pattern);
  fill_bytes(&env, sizeof env, pattern);
  fill_bytes(&con, sizeof con, pattern);
  fill_bytes(&stg, sizeof stg, pattern);
  fill_bytes(&nav, sizeof nav, pattern);
  fill_bytes(veh[0].name, sizeof veh[0].name, pattern);
  fill_bytes(veh[0].path, sizeof veh[0].path, pattern);
  fill_bytes(pat.snap, sizeof pat.snap, pattern);
  atm.rwx_download_object = nullptr;
  mnw.window = nullptr;
  stg.num_acf = pattern == 1 ? 3 : 7;
  env.planet = pattern == 1 ? 0 : 1;
  atm.cld_type[0] = pattern == 1 ? 1 : 4;
  atm.cld_type[1] = pattern == 1 ? 5 : 0;
  stg.fuel_tank_sel = pattern == 1 ? 2 : 4;
  pat.cntr_record = 0;
}

class prefs_files : public ::testing::Test {
 protected:
  void SetUp() override { clear_records(); }
  void TearDown() override {
    PLAT_set_save_fault(PLAT_FAULT_NONE);
    clear_records();
  }

  std::string write(int prf, const std::string& name) {
    const std::string path = tmp_ / name;
    EXPECT_EQ(handle_prefs(prf, PREF_WRITE, path), 1);
    return TEST_read_file(path);
  }

  temp_folder_class tmp_;
};

uint32_t le32_at(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; k--) v = v << 8 | static_cast<unsigned char>(s[at + k]);
  return v;
}

TEST_F(prefs_files, sizes_and_header_with_start_up_values) {
  struct case_struct {
    int prf;
    const char* name;
    size_t size;
  } cases[] = {{PRF_MAIN, "Corvessa 8 Aviorna.prf", 11498},
               {PRF_SITUATION, "flight.sit", 11756},
               {PRF_MOVIE, "flight.smo", 1559498}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = write(c.prf, c.name);
    ASSERT_EQ(bytes.size(), c.size);
    EXPECT_EQ(bytes[0], 'i');
    EXPECT_EQ(le32_at(bytes, 1), 804u);
  }
}

// Fields at the places other programs read them from (the briefing tool reads blocks 1 to 5).
TEST_F(prefs_files, main_file_layout) {
  std::strcpy(veh[0].name, "Trainer.acf");
  std::strcpy(veh[0].path, "Aircraft:General Aviation:Trainer:Trainer.acf");
  std::strcpy(msc.apt_id_str, "KSBD");
  msc.lcl_rwy_ram = 3;
  mnw.locl_date_jan1 = 200;
  stg.num_acf = 4;
  const std::string bytes = write(PRF_MAIN, "main.prf");
  ASSERT_EQ(bytes.size(), kMainSize);
  EXPECT_EQ(bytes.substr(5, 12), std::string("Trainer.acf\0", 12));
  EXPECT_EQ(bytes.substr(5 + 11, 489), std::string(489, '\0'));
  EXPECT_EQ(bytes.substr(505, 5), "Aircr");
  EXPECT_EQ(bytes.substr(1005, 5), std::string("KSBD\0", 5));
  EXPECT_EQ(le32_at(bytes, 1050), 3u);
  EXPECT_EQ(le32_at(bytes, 1066), 200u);
  EXPECT_EQ(le32_at(bytes, block_start(5) + 28), 4u) << "num_acf, eighth int of block 6";
  EXPECT_EQ(bytes.substr(kMainSize - 380), std::string(380, '\0')) << "95 reserved ints";
}

TEST_F(prefs_files, main_file_restores_every_field) {
  fill_records(1);
  const std::string first = write(PRF_MAIN, "main.prf");
  fill_records(2);
  ASSERT_EQ(handle_prefs(PRF_MAIN, PREF_READ, tmp_ / "main.prf"), 1);
  const std::string again = write(PRF_MAIN, "again.prf");
  ASSERT_EQ(again.size(), first.size());
  for (int b = 0; b < 10; b++) {
    SCOPED_TRACE(b + 1);
    EXPECT_TRUE(again.compare(block_start(b), kBlock[b], first, block_start(b), kBlock[b]) == 0);
  }
}

// Situations and movies carry the flight: reading one stores the "always" fields and its
// snapshots, and leaves the joystick, network, rendering and other preferences as they were.
TEST_F(prefs_files, situation_and_movie_restore_only_what_travels_with_the_flight) {
  struct case_struct {
    int prf;
    const char* name;
    size_t snaps;
  } cases[] = {{PRF_SITUATION, "flight.sit", 1}, {PRF_MOVIE, "flight.smo", 6000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fill_records(1);
    const std::string shared = write(c.prf, c.name);
    fill_records(2);
    const std::string own = write(PRF_MAIN, "own.prf");
    ASSERT_EQ(handle_prefs(c.prf, PREF_READ, tmp_ / c.name), 1);
    const std::string after = write(c.prf, "after.tmp");
    ASSERT_EQ(after.size(), kMainSize + c.snaps * kSnapBytes);
    for (int b = 0; b < 10; b++) {
      SCOPED_TRACE(b + 1);
      const std::string& expect = block_always(b) ? shared : own;
      EXPECT_TRUE(after.compare(block_start(b), kBlock[b], expect, block_start(b), kBlock[b]) == 0);
    }
    EXPECT_TRUE(after.compare(kMainSize, std::string::npos, shared, kMainSize) == 0)
        << "the snapshots";
  }
}

// A situation stores the current snapshot; reading it fills slot 0. The record on disk is the
// snapshot's fields without the padding, in the order and form they have in memory.
TEST_F(prefs_files, situation_snapshot_slots) {
  fill_records(1);
  pat.cntr_record = 4321;
  unsigned char current[260];
  std::memcpy(current, &pat.snap[4321], sizeof current);
  const std::string bytes = write(PRF_SITUATION, "s.sit");
  ASSERT_EQ(bytes.size(), kMainSize + kSnapBytes);
  EXPECT_EQ(std::memcmp(bytes.data() + kMainSize, current, kSnapBytes), 0);

  std::memset(static_cast<void*>(pat.snap), 0, sizeof pat.snap);
  ASSERT_EQ(handle_prefs(PRF_SITUATION, PREF_READ, tmp_ / "s.sit"), 1);
  EXPECT_EQ(std::memcmp(&pat.snap[0], current, kSnapBytes), 0);
  EXPECT_EQ(pat.snap[4321].byt_dat[0], 0) << "only slot 0 is filled";
}

// Reading a movie takes the simulated time back to its earliest recorded snapshot.
TEST_F(prefs_files, movie_reading_lowers_the_total_time) {
  pat.snap[5].byt_dat[0] = 1;
  pat.snap[5].lcl_tot_time[1] = 300.0f;
  pat.snap[9].byt_dat[0] = 2;
  pat.snap[9].lcl_tot_time[1] = 120.0f;
  pat.snap[11].byt_dat[0] = 0;  // an empty slot does not count
  pat.snap[11].lcl_tot_time[1] = 5.0f;
  write(PRF_MOVIE, "m.smo");
  struct case_struct {
    float before, after;
  } cases[] = {{1000.0f, 120.0f}, {60.0f, 60.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    mnw.totl_time = c.before;
    ASSERT_EQ(handle_prefs(PRF_MOVIE, PREF_READ, tmp_ / "m.smo"), 1);
    EXPECT_EQ(mnw.totl_time, c.after);
  }
}

// Index fields from a file are held to the tables they index.
TEST_F(prefs_files, index_fields_are_checked_after_reading) {
  struct case_struct {
    const char* name;
    int num_acf, planet, cld0, cld1, tank;
    int want_num_acf, want_planet, want_cld0, want_cld1, want_tank;
  } cases[] = {
      {"past the top", 12, 2, 9, 6, 7, 10, 1, 5, 5, 4},
      {"below the bottom", 0, -1, -3, -1, -2, 1, 0, 0, 0, 0},
      {"valid values stay", 6, 1, 3, 5, 4, 6, 1, 3, 5, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stg.num_acf = c.num_acf;
    env.planet = c.planet;
    atm.cld_type[0] = c.cld0;
    atm.cld_type[1] = c.cld1;
    stg.fuel_tank_sel = c.tank;
    write(PRF_MAIN, "main.prf");
    ASSERT_EQ(handle_prefs(PRF_MAIN, PREF_READ, tmp_ / "main.prf"), 1);
    EXPECT_EQ(stg.num_acf, c.want_num_acf);
    EXPECT_EQ(env.planet, c.want_planet);
    EXPECT_EQ(atm.cld_type[0], c.want_cld0);
    EXPECT_EQ(atm.cld_type[1], c.want_cld1);
    EXPECT_EQ(stg.fuel_tank_sel, c.want_tank);
  }

  // The language lives in the resolution file, which the simulator reads through the same call.
  const std::string res = tmp_ / "res.prf";
  for (int lang : {9, -2, 6}) {
    SCOPED_TRACE(lang);
    mnw.lang = lang;
    mnw.x_res_req = 1024;
    mnw.y_res_req = 768;
    ASSERT_EQ(handle_prefs(PRF_RESOLUTION, PREF_WRITE, res), 1);
    mnw.lang = 1;
    ASSERT_EQ(handle_prefs(PRF_RESOLUTION, PREF_READ, res), 1);
    EXPECT_EQ(mnw.lang, lang == 6 ? 6 : -1);
  }
}

// Files that are not read in full: another version is not read at all and says nothing; a file
// cut short stores what it holds and leaves the rest.
TEST_F(prefs_files, other_version_and_cut_short_files) {
  fill_records(1);
  const std::string first = write(PRF_MAIN, "main.prf");
  fill_records(2);
  const std::string own = write(PRF_MAIN, "own.prf");

  alert_recorder_class alerts;
  std::string old_version = first;
  old_version[1] = static_cast<char>(803 & 0xff);
  old_version[2] = static_cast<char>(803 >> 8);
  TEST_write_file(tmp_ / "803.prf", old_version);
  EXPECT_EQ(handle_prefs(PRF_MAIN, PREF_READ, tmp_ / "803.prf"), 0);
  EXPECT_EQ(write(PRF_MAIN, "after803.prf"), own);
  EXPECT_TRUE(alerts.alerts().empty());

  // Cut at a field boundary inside block 2 (the third data-output table).
  const size_t cut = block_start(1) + 40 + 60 + 800 * 2 + 232;
  TEST_write_file(tmp_ / "short.prf", first.substr(0, cut));
  EXPECT_EQ(handle_prefs(PRF_MAIN, PREF_READ, tmp_ / "short.prf"), 1);
  const std::string after = write(PRF_MAIN, "aftershort.prf");
  EXPECT_EQ(after.substr(0, cut), first.substr(0, cut));
  EXPECT_EQ(after.substr(cut), own.substr(cut));
  EXPECT_TRUE(alerts.alerts().empty());
}

// A save that fails at any step shows the save alert, returns 0 and leaves the old file as it
// was, with no temporary file beside it.
TEST_F(prefs_files, failed_save_keeps_the_old_file) {
  fill_records(1);
  const std::string old_file = write(PRF_MAIN, "main.prf");
  fill_records(2);
  const plat_save_fault_enum faults[] = {PLAT_FAULT_WRITE, PLAT_FAULT_FLUSH, PLAT_FAULT_RENAME};
  for (auto fault : faults) {
    SCOPED_TRACE(static_cast<int>(fault));
    alert_recorder_class alerts;
    PLAT_set_save_fault(fault);
    EXPECT_EQ(handle_prefs(PRF_MAIN, PREF_WRITE, tmp_ / "main.prf"), 0);
    PLAT_set_save_fault(PLAT_FAULT_NONE);
    ASSERT_EQ(alerts.alerts().size(), 1u);
    EXPECT_EQ(alerts.alerts()[0].type, ALERT_WARN);
    EXPECT_EQ(TEST_read_file(tmp_ / "main.prf"), old_file);
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(tmp_.path())) {
      (void)e;
      entries++;
    }
    EXPECT_EQ(entries, 1);
  }
}

}  // namespace
