// Making a read aircraft or weapon safe: the reading step, the simulator's zero-divisor repairs,
// and a seeded run of corrupted files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "aircraft/files/acf_fields.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/files/acf_sanitise.h"
#include "tests/aircraft/acf_files_fixture.h"
#include "tests/support/test_support.h"

using namespace acf_fixture;

namespace {

// A plain flyable slot: cleared, with the divisors the simulator repairs set to non-zero values.
void plain_aircraft(int p, const std::string& path) {
  // The slot is cleared first, so nothing from an earlier row or round survives. The values below
  // are then laid over the cleared record.
  clear_acf(p);
  veh_struct& v = veh[p];
  std::snprintf(v.name, sizeof(v.name), "plane.acf");
  std::snprintf(v.path, sizeof(v.path), "%s", path.c_str());
  std::snprintf(v.tailnum, sizeof(v.tailnum), "N1");
  // These divisors are non-zero so that the simulator's repair passes them by. A test can then
  // zero one field and expect that field alone to be named in the log.
  v.fuel_intro_time_prop = v.fuel_intro_time_jet = 2.0f;
  v.throt_time_prop = v.throt_time_jet = v.inertia_rat_prop = v.spool_time_jet = 2.0f;
  v.min_trim_elev = v.max_trim_elev = v.min_trim_ailn = v.max_trim_ailn = 0.5f;
  v.min_trim_rudd = v.max_trim_rudd = 0.5f;
  v.max_ITT = v.max_EGT = v.max_CHT = v.max_OILT = v.max_OILP = v.max_FUELP = 100.0f;
  for (auto& g : v.gear) g.cyc_time = g.tire_radius = 1.0f;
  for (auto& w : v.wing) w.Croot = 1.0f;
  // -1 lies inside the range for ins_type and is also what a bad type falls back to. The ins_size
  // rows below first give their slot a type of 3, because a size is held to its range for a used
  // slot.
  for (int& t : v.ins_type) t = -1;
}

// Each test gets a fresh object of this class, so it starts with its own folder and an empty log.
// Members are destroyed in reverse order of declaration: the log stream goes first, then the
// folder, and the guard last.
class SanitiseTest : public ::testing::Test {
 protected:
  settings_guard_class guard;
  temp_folder_class dir;
  std::ostringstream log;
  void SetUp() override {
    app_path = dir.path();
    // The log is caught in a string so that tests can compare the exact repair messages.
    ACF_set_log(&log);
  }
};

// Works on the record in memory, with no file involved. Each row spoils a plain aircraft in one
// way, runs the reading step and checks both the resulting value and the number of changes
// reported.
TEST_F(SanitiseTest, ReadingStepHoldsEveryValueToItsRange) {
  const float nan = std::nanf("");
  // The two steps are std::function objects rather than plain function pointers because some rows
  // capture the NaN made above.
  struct case_row {
    const char* what;
    std::function<void(veh_struct&)> spoil;
    std::function<bool(const veh_struct&)> holds;
    // The number of changes the reading step must return and also record in the fix list. It is 0
    // for a value that is already allowed, which proves that the limit itself is kept.
    int changed;
  };
  // Three kinds of correction appear here. Counts move to the nearest limit, so els 11 becomes 10
  // and -3 becomes 0. Selectors fall back to one fixed value, so ins_type 700 becomes -1 and
  // cockpit_type 9 becomes 0. Floats that are not finite become 0.
  const case_row cases[] = {
      {"els 11", [](veh_struct& v) { v.wing[3].els = 11; },
       [](const veh_struct& v) { return v.wing[3].els == 10; }, 1},
      {"els -3", [](veh_struct& v) { v.wing[55].els = -3; },
       [](const veh_struct& v) { return v.wing[55].els == 0; }, 1},
      {"els 10 kept", [](veh_struct& v) { v.wing[0].els = 10; },
       [](const veh_struct& v) { return v.wing[0].els == 10; }, 0},
      {"num_engines 9", [](veh_struct& v) { v.num_engines = 9; },
       [](const veh_struct& v) { return v.num_engines == 8; }, 1},
      {"num_thrustpoints -1", [](veh_struct& v) { v.num_thrustpoints = -1; },
       [](const veh_struct& v) { return v.num_thrustpoints == 0; }, 1},
      {"num_tanks 4", [](veh_struct& v) { v.num_tanks = 4; },
       [](const veh_struct& v) { return v.num_tanks == 3; }, 1},
      {"s_dim 25", [](veh_struct& v) { v.part[60].s_dim = 25; },
       [](const veh_struct& v) { return v.part[60].s_dim == 20; }, 1},
      {"r_dim 19", [](veh_struct& v) { v.part[94].r_dim = 19; },
       [](const veh_struct& v) { return v.part[94].r_dim == 18; }, 1},
      {"s_dim 20 and r_dim 18 kept",
       [](veh_struct& v) { v.part[56].s_dim = 20, v.part[56].r_dim = 18; },
       [](const veh_struct& v) { return v.part[56].s_dim == 20 && v.part[56].r_dim == 18; }, 0},
      {"flap_detents 12", [](veh_struct& v) { v.flap_detents = 12; },
       [](const veh_struct& v) { return v.flap_detents == 9; }, 1},
      {"flap_detents 9 kept", [](veh_struct& v) { v.flap_detents = 9; },
       [](const veh_struct& v) { return v.flap_detents == 9; }, 0},
      {"ins_type 700", [](veh_struct& v) { v.ins_type[299] = 700; },
       [](const veh_struct& v) { return v.ins_type[299] == -1; }, 1},
      {"ins_type -2", [](veh_struct& v) { v.ins_type[0] = -2; },
       [](const veh_struct& v) { return v.ins_type[0] == -1; }, 1},
      {"ins_type 653 kept", [](veh_struct& v) { v.ins_type[5] = 653, v.ins_size[5] = 1.0f; },
       [](const veh_struct& v) { return v.ins_type[5] == 653; }, 0},
      {"ins_size 0 of a used slot", [](veh_struct& v) { v.ins_type[4] = 3, v.ins_size[4] = 0.0f; },
       [](const veh_struct& v) { return v.ins_size[4] == 1.0f; }, 1},
      {"negative ins_size", [](veh_struct& v) { v.ins_type[8] = 3, v.ins_size[8] = -2.0f; },
       [](const veh_struct& v) { return v.ins_size[8] == 1.0f; }, 1},
      {"ins_size 0.5 kept", [](veh_struct& v) { v.ins_type[8] = 3, v.ins_size[8] = 0.5f; },
       [](const veh_struct& v) { return v.ins_size[8] == 0.5f; }, 0},
      {"cockpit_type 9", [](veh_struct& v) { v.cockpit_type = 9; },
       [](const veh_struct& v) { return v.cockpit_type == 0; }, 1},
      {"cockpit_type 7 kept", [](veh_struct& v) { v.cockpit_type = 7; },
       [](const veh_struct& v) { return v.cockpit_type == 7; }, 0},
      {"NaN Vne_kts", [nan](veh_struct& v) { v.Vne_kts = nan; },
       [](const veh_struct& v) { return v.Vne_kts == 0.0f; }, 1},
      {"infinite gear value", [](veh_struct& v) { v.gear[9].z_nodef = -INFINITY; },
       [](const veh_struct& v) { return v.gear[9].z_nodef == 0.0f; }, 1},
      {"NaN in a part's shape", [nan](veh_struct& v) { v.part[70].geo_xyz[19][17][2] = nan; },
       [](const veh_struct& v) { return v.part[70].geo_xyz[19][17][2] == 0.0f; }, 1},
      {"infinity opening a part's shape",
       [](veh_struct& v) { v.part[2].geo_xyz[0][0][0] = INFINITY; },
       [](const veh_struct& v) { return v.part[2].geo_xyz[0][0][0] == 0.0f; }, 1},
      {"NaN inside a wing's hinge line", [nan](veh_struct& v) { v.wing[7].co_xyz[5][0] = nan; },
       [](const veh_struct& v) { return v.wing[7].co_xyz[5][0] == 0.0f; }, 1},
      {"largest and smallest floats kept",
       [](veh_struct& v) {
         // Two neighbouring values of -FLT_MAX add up to minus infinity, so a check that tested
         // only a sum of several floats would take them for bad. FLT_TRUE_MIN is the smallest
         // positive float and must not be flushed to 0.
         float* at = &v.part[9].geo_xyz[4][0][0];
         at[0] = FLT_MAX, at[1] = -FLT_MAX, at[2] = -FLT_MAX, at[3] = FLT_TRUE_MIN;
       },
       [](const veh_struct& v) {
         // Exact comparison is right here, because a kept value must come through without
         // rounding.
         const float* at = &v.part[9].geo_xyz[4][0][0];
         return at[0] == FLT_MAX && at[1] == -FLT_MAX && at[2] == -FLT_MAX &&
                at[3] == FLT_TRUE_MIN;
       },
       0},
      {"reserved area left as stored", [nan](veh_struct& v) { v.xflt_overflow[7] = nan; },
       [](const veh_struct& v) { return std::isnan(v.xflt_overflow[7]); }, 0},
      {"tailnum of 40 characters",
       [](veh_struct& v) { std::memset(v.tailnum, 'N', sizeof(v.tailnum)); },
       [](const veh_struct& v) { return std::string(v.tailnum) == std::string(39, 'N'); }, 1},
      {"airfoil name of 40 characters",
       [](veh_struct& v) { std::memset(v.wing[20].Tafl1, 'x', 40); },
       [](const veh_struct& v) { return std::strlen(v.wing[20].Tafl1) == 39; }, 1},
      {"watt_name of 40 characters",
       [](veh_struct& v) { std::memset(v.watt[23].watt_name, 'w', 40); },
       [](const veh_struct& v) { return std::strlen(v.watt[23].watt_name) == 39; }, 1},
      {"locked bytes are no text", [](veh_struct& v) { std::memset(v.part[56].locked, 1, 360); },
       [](const veh_struct& v) { return v.part[56].locked[19][17] == 1; }, 0},
  };
  for (const case_row& c : cases) {
    SCOPED_TRACE(c.what);
    // The slot is rebuilt for each row. Otherwise a value spoiled by the row before could add to
    // this row's count.
    plain_aircraft(0, dir / "plane.acf");
    c.spoil(veh[0]);
    fix_list_class fixes;
    EXPECT_EQ(ACF_sanitise_read(veh[0], &fixes), c.changed);
    EXPECT_TRUE(c.holds(veh[0]));
    // The fix list feeds the log, so its count has to agree with the number returned.
    EXPECT_EQ(fixes.changed(), c.changed);
  }
}

// One file with bad values is written once and then read as two different programs. The simulator
// must repair the divisors and the editor must show them as stored, while both hold num_tanks to
// its range.
TEST_F(SanitiseTest, SimulatorRepairsZeroDivisorsAndTheEditorKeepsThem) {
  const std::string path = dir / "plane.acf";
  plain_aircraft(0, path);
  veh[0].fuel_intro_time_jet = 0.0f;
  veh[0].min_trim_rudd = 0.0f;
  veh[0].max_CHT = 0.0f;
  veh[0].gear[2].tire_radius = 0.0f;
  // This value is not zero, yet the simulator raises it to 0.01 below. For Croot the repair
  // therefore acts as a minimum and not as a plain test for zero.
  veh[0].wing[12].Croot = 0.005f;
  // A count out of range, not a divisor. It makes the reading step report too, so the order of the
  // two log lines can be checked.
  veh[0].num_tanks = 4;
  // The policy is set before saving, and the later reads show that the zeros and the count of 4
  // reached the file as they were set here.
  ACF_set_post_read_policy(ACF_policy_of_program(PROG_METEODESK));
  ASSERT_EQ(IO_acf(1, 0, 0), 1);
  // These bytes are the reference for both reads: a repair changes the record in memory and must
  // leave the file alone.
  const std::string on_disk = TEST_read_file(path);

  // With the forced policy dropped, the value of app_program set next decides which repairs the
  // read makes.
  ACF_reset_post_read_policy();
  app_program = PROG_AVIORNA;
  ASSERT_EQ(IO_acf(0, 0, 0), 1);
  // Each divisor has a replacement of its own: 10 for this time, 0.001 for the trim, 500 for the
  // temperature and 0.01 for the tire radius.
  EXPECT_EQ(veh[0].fuel_intro_time_jet, 10.0f);
  EXPECT_EQ(veh[0].min_trim_rudd, 0.001f);
  EXPECT_EQ(veh[0].max_CHT, 500.0f);
  EXPECT_EQ(veh[0].gear[2].tire_radius, 0.01f);
  EXPECT_EQ(veh[0].wing[12].Croot, 0.01f);
  EXPECT_EQ(veh[0].num_tanks, 3);
  EXPECT_EQ(veh[0].fuel_intro_time_prop, 2.0f);  // non-zero values stay
  // One line for each step that changed something, naming the file and the fields.
  const std::string lines = log.str();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 2);
  // The range repairs are reported before the divisors. Array fields appear by name without an
  // index, so gear[2] shows up as tire_radius only.
  EXPECT_EQ(lines, "Repaired on reading " + path +
                       ": num_tanks\n"
                       "Zero divisors set " +
                       path +
                       ": fuel_intro_time_jet, min_trim_rudd, max_CHT, tire_radius, Croot\n");
  EXPECT_TRUE(TEST_read_file(path) == on_disk);

  // The log is emptied so that the comparison below covers the second read alone.
  log.str("");
  ACF_reset_post_read_policy();
  app_program = PROG_HULLCRAFT;
  ASSERT_EQ(IO_acf(0, 0, 0), 1);
  EXPECT_EQ(veh[0].fuel_intro_time_jet, 0.0f);
  EXPECT_EQ(veh[0].max_CHT, 0.0f);
  EXPECT_EQ(veh[0].gear[2].tire_radius, 0.0f);
  // The range limit holds for the editor as well; only the divisor repair is left out, and with it
  // the second log line.
  EXPECT_EQ(veh[0].num_tanks, 3);
  EXPECT_EQ(log.str(), "Repaired on reading " + path + ": num_tanks\n");
  EXPECT_TRUE(TEST_read_file(path) == on_disk);
}

// An aircraft with tuning of its own gets the default for each autopilot divisor at or below 0;
// its other tuning stays, and without tuning of its own the loader's defaults replace it all, so
// the repair leaves it alone.
TEST_F(SanitiseTest, SimulatorRepairsTheAutopilotDivisorsOfOwnTuning) {
  const std::string path = dir / "plane.acf";
  struct tuning_case {
    const char* name;
    int custom;
    // The values expected after the read. The third one, 7, is above 0 and so must stay in both
    // rows.
    float the_sec_to_tune, phi_deg_off, def_sec_to_tune;
    const char* logged;
  };
  // With tuning of its own, the 0 becomes 10 and the -5 becomes 60. With default tuning both stay
  // as stored and nothing is logged.
  const tuning_case cases[] = {
      {"own tuning", 1, 10.0f, 60.0f, 7.0f,
       ": ott_phi_deg_off_for_full_def, ott_the_sec_to_tune\n"},
      {"default tuning", 0, 0.0f, -5.0f, 7.0f, ""},
  };
  for (const tuning_case& tc : cases) {
    SCOPED_TRACE(tc.name);
    log.str("");
    plain_aircraft(0, path);
    // The read goes into the same slot, so the checks through this reference see the values that
    // came back from the file.
    veh_struct& v = veh[0];
    v.custom_autopilot = tc.custom;
    v.ott_asi_kts_off_for_full_def = 4.0f;
    v.ott_def_sec_to_tune = 7.0f;
    v.ott_phi_sec_to_tune = 3.0f;
    v.ott_the_deg_off_for_full_def = 12.0f;
    v.ott_asi_ratio = 0.0f;  // not a divisor: kept
    // One divisor is exactly 0 and the other is below it, so both ways of failing the test for a
    // positive value are covered.
    v.ott_the_sec_to_tune = 0.0f;
    v.ott_phi_deg_off_for_full_def = -5.0f;
    ACF_set_post_read_policy(ACF_policy_of_program(PROG_METEODESK));
    ASSERT_EQ(IO_acf(1, 0, 0), 1);

    ACF_reset_post_read_policy();
    app_program = PROG_AVIORNA;
    // Emptied again between save and read, so that only messages from the read are compared.
    log.str("");
    ASSERT_EQ(IO_acf(0, 0, 0), 1);
    EXPECT_EQ(v.ott_the_sec_to_tune, tc.the_sec_to_tune);
    EXPECT_EQ(v.ott_phi_deg_off_for_full_def, tc.phi_deg_off);
    EXPECT_EQ(v.ott_def_sec_to_tune, tc.def_sec_to_tune);
    EXPECT_EQ(v.ott_asi_kts_off_for_full_def, 4.0f);
    EXPECT_EQ(v.ott_phi_sec_to_tune, 3.0f);
    EXPECT_EQ(v.ott_the_deg_off_for_full_def, 12.0f);
    EXPECT_EQ(v.ott_asi_ratio, 0.0f);
    // An empty expected text stands for no log line at all, not for a line without field names.
    const std::string logged = *tc.logged ? "Zero divisors set " + path + tc.logged : "";
    EXPECT_EQ(log.str(), logged);
  }
}

// Every count and index in range, every text terminated and every float finite.
::testing::AssertionResult record_is_safe(const veh_struct& v) {
  // Walks a record by its field table, using offsets and sizes in bytes, so one routine serves
  // each record type below. It looks at floats and texts only; counts and indices need the
  // explicit range checks further down.
  auto finite_fields = [](const void* rec, fld_table table) {
    const unsigned char* p = static_cast<const unsigned char*>(rec);
    for (const fld_struct& f : table) {
      if (f.kind == FLD_FLT)
        for (int at = 0; at < f.size; at += 4) {
          // The bytes are copied out because the record is seen as raw memory here; memcpy avoids
          // alignment and aliasing trouble. A field of 12 bytes is taken as three floats.
          float x;
          std::memcpy(&x, p + f.offset + at, 4);
          if (!std::isfinite(x)) return false;
        }
      // A text field may hold several strings of text_len bytes each. With a size of 160 and a
      // length of 40, bytes 39, 79, 119 and 159 must be zero, so no string can run into the next
      // one.
      if (f.kind == FLD_TEXT)
        for (int at = f.text_len - 1; at < f.size; at += f.text_len)
          if (p[f.offset + at] != 0) return false;
    }
    return true;
  };
  // The cast goes to the base part of the record because the offsets in this table count from the
  // start of that part.
  if (!finite_fields(static_cast<const veh_image_struct*>(&v), acf_image_fields))
    return ::testing::AssertionFailure() << "image";
  for (const auto& e : v.engn)
    if (!finite_fields(&e, acf_engn_fields)) return ::testing::AssertionFailure() << "engine";
  for (const auto& e : v.wing)
    if (!finite_fields(&e, acf_wing_fields) || e.els < 0 || e.els > 10)
      return ::testing::AssertionFailure() << "wing";
  for (const auto& e : v.part)
    if (!finite_fields(&e, acf_part_fields) || e.s_dim < 0 || e.s_dim > 20 || e.r_dim < 0 ||
        e.r_dim > 18)
      return ::testing::AssertionFailure() << "part";
  for (const auto& e : v.gear)
    if (!finite_fields(&e, acf_gear_fields)) return ::testing::AssertionFailure() << "gear";
  for (const auto& e : v.watt)
    if (!finite_fields(&e, acf_watt_fields)) return ::testing::AssertionFailure() << "watt";
  for (const auto& e : v.door)
    if (!finite_fields(&e, acf_door_fields)) return ::testing::AssertionFailure() << "door";
  // The sbrk records are walked with the door table, so the two must keep the same layout.
  for (const auto& e : v.sbrk)
    if (!finite_fields(&e, acf_door_fields)) return ::testing::AssertionFailure() << "sbrk";
  if (v.num_engines < 0 || v.num_engines > 8 || v.num_thrustpoints < 0 || v.num_thrustpoints > 8 ||
      v.num_tanks < 0 || v.num_tanks > 3 || v.flap_detents < 0 || v.flap_detents > 9 ||
      v.cockpit_type < 0 || v.cockpit_type > 7)
    return ::testing::AssertionFailure() << "counts";
  // -1 is allowed because it marks an unused slot; code that indexes by type has to skip it.
  for (int t : v.ins_type)
    if (t < -1 || t > 653) return ::testing::AssertionFailure() << "ins_type";
  return ::testing::AssertionSuccess();
}

// Damages a good file in four ways over 150 rounds and reads each one into slot 1. The contents
// may come out as nonsense, but the record must still pass record_is_safe.
TEST_F(SanitiseTest, CorruptedAircraftFilesNeverLeaveAnUnsafeRecord) {
  const std::string path = dir / "plane.acf";
  fill_pattern_acf(0, "plane.acf", path);
  ACF_set_post_read_policy(ACF_policy_of_program(PROG_METEODESK));
  ASSERT_EQ(IO_acf(1, 0, 0), 1);
  const std::string good = TEST_read_file(path);
  // The good file was saved under the other policy; from here on the simulator's repairs run on
  // the damaged values too.
  ACF_set_post_read_policy(ACF_policy_of_program(PROG_AVIORNA));

  // Offsets worth hitting: counts, indices, floats and the last byte of texts.
  const size_t targets[] = {
      5 + 10568,                     // flap_detents
      5 + 1012 + 39,                 // tailnum's last byte
      5 + 1052 + 499,                // author's last byte
      2101,                          // Vso_kts
      5 + 5260 + 4 * 17,             // an ins_type
      158429 + 172,                  // wing 0 els
      158429 + 30 * 1740 + 12 + 39,  // a wing's airfoil name, last byte
      255869 + 56 * 12004 + 116,     // part 56 s_dim
      255869 + 94 * 12004 + 120,     // part 94 r_dim
      1396249 + 36,                  // gear 0 tire_radius
      1397329 + 23 * 72 + 39,        // last watt_name's last byte
  };
  // The seed is fixed and the standard defines this engine's sequence, so a failing round, named
  // by the trace, can be repeated.
  std::mt19937 rng(20240611u);
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(round);
    std::string bad = good;
    switch (round % 4) {
      case 0:
        // The remainder is below the full size, so the file is at least one byte short and may
        // even be empty.
        bad.resize(rng() % bad.size());
        break;
      case 1:
        // The mask runs from 1 to 255 and is never 0, so the chosen byte really changes. The draw
        // of 0 to 3 picks one of the four bytes starting at the target.
        for (size_t t : targets) bad[t + rng() % 4] ^= static_cast<char>(1 + rng() % 255);
        break;
      case 2:
        // Offsets start at 5, past the header, so the file still opens as an aircraft and its
        // damaged contents get read.
        for (int k = 0; k < 64; ++k) bad[5 + rng() % (bad.size() - 5)] = static_cast<char>(rng());
        break;
      default:
        // Whole words of NaN and huge counts.
        for (size_t t : targets) std::memset(&bad[t & ~size_t(3)], 0xFF, 4);
        // The largest start is the size minus 5, so four bytes fit before the end. Bytes of 0x7F
        // give the int 2139062143, a huge count, but as a float they are finite, about 3.4e38.
        for (int k = 0; k < 16; ++k)
          std::memset(&bad[(5 + rng() % (bad.size() - 9)) & ~size_t(3)], 0x7F, 4);
        break;
    }
    TEST_write_file(path, bad);
    // IO_acf takes the file from the slot's own path, so the path is set again before each read.
    std::snprintf(veh[1].path, sizeof(veh[1].path), "%s", path.c_str());
    int ok = IO_acf(0, 1, 0);
    // A shortened file must be refused. The other kinds keep their full length and are accepted
    // with their values repaired.
    EXPECT_EQ(ok, round % 4 == 0 ? 0 : 1);
    // Checked after a refused file too, because a failed read must not leave a half-filled record
    // behind.
    EXPECT_TRUE(record_is_safe(veh[1]));
  }
}

// The same idea for weapons, with three kinds of damage over 300 rounds: a cut file, flipped bytes
// at chosen places, and flipped bytes plus words of 0xFF.
TEST_F(SanitiseTest, CorruptedWeaponFilesNeverLeaveAnUnsafeRecord) {
  clear_acf(0);
  fill_pattern_wpn(&veh[0].wpn[0], 9);
  std::string path = dir / "w.wpn";
  ASSERT_EQ(IO_wpn(1, 0, 0, "", &path, 1), 1);
  const std::string good = TEST_read_file(path);
  // The weapon's body starts 656 bytes into the record, and the file puts 5 header bytes before
  // that. The same 656 is used below to find the body in memory.
  const size_t part = 5 + 656;
  const size_t targets[] = {5 + 20,     5 + 224 + 39, 5 + 224 + 159, part + 116,
                            part + 120, part + 124,   5 + 400};
  std::mt19937 rng(77u);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::string bad = good;
    if (round % 3 == 0)
      bad.resize(rng() % bad.size());
    else
      for (size_t t : targets) bad[t + rng() % 4] ^= static_cast<char>(1 + rng() % 255);
    // These rounds have already had their target bytes flipped, so both kinds of damage meet in
    // one file. Four bytes of 0xFF read as a float are a NaN.
    if (round % 3 == 2)
      for (int k = 0; k < 32; ++k)
        std::memset(&bad[(5 + rng() % (bad.size() - 9)) & ~size_t(3)], 0xFF, 4);
    TEST_write_file(path, bad);
    // The result is ignored on purpose: some of these files are refused and others are read, and
    // the slot must hold sound values either way.
    IO_wpn(0, 0, 1, "", &path, 1);
    const wpn_struct& w = veh[0].wpn[1];
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&w);
    bool finite = true;
    for (const fld_struct& f : wpn_fields)
      if (f.kind == FLD_FLT)
        for (int at = 0; at < f.size; at += 4) {
          float x;
          std::memcpy(&x, p + f.offset + at, 4);
          finite = finite && std::isfinite(x);
        }
    // The first loop looks at the weapon's own float fields. The body has a table of its own, so
    // its floats are walked separately, with offsets counted from byte 656.
    for (const fld_struct& f : acf_part_fields)
      if (f.kind == FLD_FLT)
        for (int at = 0; at < f.size; at += 4) {
          float x;
          std::memcpy(&x, p + 656 + f.offset + at, 4);
          finite = finite && std::isfinite(x);
        }
    EXPECT_TRUE(finite);
    EXPECT_GE(w.part.s_dim, 0);
    EXPECT_LE(w.part.s_dim, 20);
    EXPECT_GE(w.part.r_dim, 0);
    EXPECT_LE(w.part.r_dim, 18);
    // Each fin name has 40 bytes, and a zero in the last one keeps string functions inside it.
    for (int f = 0; f < WPN_FINS; ++f) EXPECT_EQ(w.mis_afl[f][39], 0);
  }
}

}  // namespace
