// The data-set catalogue and its router without a window: output values, received rows, the
// file line and headings, the graph samples, the label split, and the sets that do not exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "atc/data_output.h"
#include "atc/data_router.h"
#include "atc/data_sets.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/data_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/net_records.h"
#include "core/records_reset.h"
#include "core/stl_struct.h"
#include "tests/support/call_record.h"
#include "tests/support/death_folder.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_udp.h"
#include "tests/support/test_support.h"

namespace {

// Marks a position without a value, both in rows that come in and in values that go out. Tests
// compare it with ==, so it must be exactly the number the router uses.
constexpr float kNoValue = -999.0f;

// A twin piston aircraft made in code: engines 0 and 1 turn propellers, three gear legs, wing
// parts 8 and 9 and the two horizontal stabiliser parts 16 and 17 (no fins 18 and 19).
void make_twin() {
  // The records are cleared before the few fields below are set, so engines and parts not named
  // here stay absent.
  clear_acf(0);
  clear_flt(0);
  veh_struct& v = veh[0];
  v.num_engines = 2;
  v.num_thrustpoints = 2;
  for (int e = 0; e < 2; ++e) v.engn[static_cast<size_t>(e)].engn_type = 0;
  for (int g = 0; g < 3; ++g) v.gear[static_cast<size_t>(g)].gear_type = 1;
  for (int p : {8, 9, 16, 17}) v.part[static_cast<size_t>(p)].part_eq = 1;
}

// Builds a received row. Positions not listed hold -999, which the router skips, so a test touches
// only the values it names. Positions count from 1 and must lie in 1..8, because they index the
// array unchecked.
data_struct row_of(int set, std::initializer_list<std::pair<int, float>> values) {
  data_struct r{};
  r.index = set;
  for (float& d : r.data) d = kNoValue;
  for (const auto& [pos, value] : values) r.data[pos - 1] = value;  // positions 1..8
  return r;
}

// The column block of a label from eight (line 1, line 2) headings, each right-aligned in its
// five characters; an empty line 1 leaves the column blank.
std::string label_block(const std::vector<std::pair<std::string, std::string>>& cols) {
  // A column takes 5 + 1 + 5 = 11 characters with a space between columns, so eight columns give 8
  // * 11 + 7 = 95, the block size that DATA_split_label returns.
  std::string block;
  for (size_t k = 0; k < cols.size(); ++k) {
    // Headings may have at most five characters; with more, the unsigned 5 - size would wrap to a
    // huge count.
    auto cell = [](const std::string& s) { return std::string(5 - s.size(), ' ') + s; };
    block += cell(cols[k].first) + ' ' + cell(cols[k].second) + (k + 1 < cols.size() ? " " : "");
  }
  return block;
}

// Fixture for the router tests: puts the twin and known conversion factors into the global records
// and opens the error log and the data file in a temporary folder. Tests then drive
// DATA_apply_row, DATA_output_value or in_out_dat and look at the records or at the text of the
// files.
class DataSetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_records();
    xer.open(folder_ / "Error.out");
    dat.open(folder_ / "Data.out");
  }
  // Also called before each case of the tables, so that a case starts clean. Of mnw it sets only
  // the frame period and track_net itself, so a test that depends on the times or the empty weight
  // must set them after this call.
  static void reset_records() {
    make_twin();
    std::memset(&nav, 0, sizeof nav);
    std::memset(&net, 0, sizeof net);
    std::memset(&net_stat, 0, sizeof net_stat);
    // The factors are fixed here because expected values depend on them: a speed of sound of 340
    // makes 340 m/s Mach 1, and a period of 0.02 s makes 50 frames per second.
    con.msctokts = 1.9438445f;
    con.nm_to_sm = 1.1507794f;
    con.mtrstoft = 3.2808399f;
    con.pasto_hg = 0.0002953f;
    con.ntntolbs = 0.2248089f;
    con.lcl_a = 340.0f;
    con.kgstolbh = 7936.641f;  // 1 kg/s = 3600 s/h / 0.45359237 kg/lb
    mnw.prd_FM = 0.02f;
    mnw.track_net = 0;
    ins_emer01 = 0;
    // The empty positions share this one variable, so a value left in it would show up in many
    // sets at once.
    empty_slot = kNoValue;
  }
  void TearDown() override {
    // The streams are closed here because folder_ is destroyed only after TearDown, and the files
    // must not be open by then.
    xer.close();
    dat.close();
    clear_acf(0);
    clear_flt(0);
    std::memset(&nav, 0, sizeof nav);
    ins_emer01 = 0;
    // Removes labels a test has put in, such as text 421, so that later tests do not find headings
    // they did not set.
    for (int n = 400; n < 600; ++n) stl.text[n].clear();
  }
  std::string log_text() {
    // Text still in the stream's buffer is not in the file yet, so it is flushed before reading.
    xer.flush();
    return TEST_read_file(folder_ / "Error.out");
  }
  std::string data_text() {
    dat.flush();
    return TEST_read_file(folder_ / "Data.out");
  }
  // Takes the position counted from 1, as the catalogue numbers them, and turns it into the index
  // 0..7. EXPECT is used because ASSERT cannot stand in a function that returns a value.
  static float out(int set, int pos) {
    data_set_struct d;
    EXPECT_TRUE(DATA_describe(set, &d));
    return DATA_output_value(d, pos - 1);
  }

  global_guard_class guard_;
  temp_folder_class folder_;
};

TEST_F(DataSetsTest, OutputValuesFollowFactorsIndicesAndLimits) {
  // Each case names the state to set up, the set and position to read, and the value expected. The
  // state functions capture nothing and work on the global records only, so they fit a plain
  // function pointer.
  struct out_case {
    const char* name;
    void (*state)();
    int set, pos;
    float expected;
  } cases[] = {
      {"frames per second from the period", [] { mnw.prd_FM = 0.02f; }, 0, 1, 50.0f},
      {"a period of 0 is the limit, never Inf", [] { mnw.prd_FM = 0.0f; }, 0, 1, 9.9e9f},
      {"the wall clock's period once measured: a stalled frame shows", [] {
         // Both periods are set: 0.02 s would give 50, but the measured 4 s must win and give 1 /
         // 4 = 0.25.
         mnw.prd_FM = 0.02f;
         mnw.prd_wall = 4.0f;
       }, 0, 1, 0.25f},
      {"the second airspeed reading", [] {
         // ins_emer01 chooses the element that is reported. The two elements hold different
         // numbers, so reading the wrong one would show.
         ins_emer01 = 1;
         flt[0].ind_v_kts[0] = 100.0f;
         flt[0].ind_v_kts[1] = 120.0f;
       }, 2, 2, 120.0f},
      {"the second vertical-speed reading", [] {
         ins_emer01 = 1;
         flt[0].ind_vvi_fpm[0] = 500.0f;
         flt[0].ind_vvi_fpm[1] = -600.0f;
       }, 2, 5, -600.0f},
      {"the first reading", [] { flt[0].ind_v_kts[0] = 100.0f; }, 2, 2, 100.0f},
      // 1000 m is 1000 / 0.3048 = 3280.84 ft.
      {"metres to feet", [] { flt[0].dat_ele = 1000.0f; }, 18, 3, 3280.84f},
      // 340 m/s at a speed of sound of 340 m/s is Mach 1.
      {"Mach from the speed of sound", [] { flt[0].AV_msc = 340.0f; }, 3, 1, 1.0f},
      {"axial load reversed", [] { flt[0].g_axil = 0.25f; }, 3, 3, -0.25f},
      {"an int as float", [] { nav.Cfreq[0] = 12345; }, 86, 1, 12345.0f},
      {"above the limit", [] { mnw.totl_time = 2e10f; }, 1, 1, 9.9e9f},
      {"below the limit", [] { mnw.timr_time = -5e12f; }, 1, 2, -9.9e9f},
      {"+Inf", [] { mnw.totl_time = INFINITY; }, 1, 1, 9.9e9f},
      {"NaN is absent", [] { mnw.totl_time = NAN; }, 1, 1, kNoValue},
      {"an empty position", [] {}, 1, 5, kNoValue},
      {"engine 3 of a twin", [] { flt[0].engn[2].thro_ref = 0.5f; }, 23, 3, kNoValue},
      {"engine 2 of a twin", [] { flt[0].engn[1].thro_ref = 0.5f; }, 23, 2, 0.5f},
      {"a jet value on a piston twin", [] { flt[0].engn[0].EPR = 1.2f; }, 40, 1, kNoValue},
      {"a fin the aircraft lacks", [] { flt[0].wing[18].CL_grndeffect = 1.1f; }, 78, 3, kNoValue},
      {"a fin the aircraft lacks, position 4", [] {}, 78, 4, kNoValue},
      {"a stabiliser it has", [] { flt[0].wing[16].CL_grndeffect = 1.1f; }, 78, 1, 1.1f},
      {"positions 5 to 8 of set 78 are empty", [] {}, 78, 6, kNoValue},
      {"a steered gear past the gear", [] { veh[0].gear_steer_EN = 12; }, 9, 4, kNoValue},
      {"a steered gear", [] {
         veh[0].gear_steer_EN = 0;
         flt[0].gear[0].tire_steer = 7.0f;
       }, 9, 4, 7.0f},
      {"a DME receiver past the arrays", [] {
         // The receiver number 9 must make the value absent; the 120 stored in element 5 must not
         // turn up in its place.
         nav.DME_01 = 9;
         nav.dme_speed[5] = 120.0f;
       }, 91, 3, kNoValue},
      {"the DME receiver", [] {
         nav.DME_01 = 1;
         nav.dme_speed[1] = 120.0f;
       }, 91, 3, 120.0f},
      {"a failure word in host order", [] { net_stat.fail_int_dat[5] = 0x12345; }, 106, 6,
       74565.0f},
      {"past the six failure words", [] { net_stat.fail_int_dat[6] = 7; }, 106, 7, kNoValue},
      {"a separated engine", [] {
         // The failure items of the engines follow one another, so + 1 is the second engine,
         // reported at position 2. Its N1 of 90 must vanish once the engine is gone.
         flt[0].engn[1].N1 = 90.0f;
         flt[0].fail_stat[FAIL_ENGINE_SEPARATED + 1] = FLT_FAILED;
       }, 37, 2, kNoValue},
  };
  for (const out_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order matters: the reset would wipe out what the state function sets.
    reset_records();
    c.state();
    const float v = out(c.set, c.pos);
    // The absent marker and the limits are constants handed out unchanged, so they are compared
    // exactly. Computed values get a relative tolerance of 1e-5, about 0.03 on 3280.84.
    if (c.expected == kNoValue || std::fabs(c.expected) >= 9.9e9f)
      EXPECT_EQ(v, c.expected);
    else
      EXPECT_NEAR(v, c.expected, std::fabs(c.expected) * 1e-5f);
  }
}

TEST_F(DataSetsTest, TheGuidedWeaponIsTheLastFreeFlyerInActionModeOne) {
  // The distances are 100 times the slot, so the result tells which slot was taken: 200 would be
  // the first match, 700 would mean that free_flyer was ignored, and 500 is the last slot that
  // meets the conditions.
  for (int slot : {2, 5, 7}) {
    wpn_struct& w = veh[0].wpn[static_cast<size_t>(slot)];
    w.type = 1;
    w.free_flyer = slot != 7;  // slot 7 is fitted but not a free flyer
    w.action_mode = 1;
    w.dist_targ = 100.0f * static_cast<float>(slot);
  }
  EXPECT_EQ(out(103, 8), 500.0f);
  // Slot 0 was given no type and no action mode, so its 42 can be reported only as the fallback.
  veh[0].wpn[0].dist_targ = 42.0f;
  veh[0].wpn[2].action_mode = veh[0].wpn[5].action_mode = 0;
  EXPECT_EQ(out(103, 8), 42.0f) << "with no guided weapon, slot 0 whatever its state";
}

TEST_F(DataSetsTest, AUdpRowCarriesAbsentValuesAsZero) {
  flt[0].engn[0].thro_ref = 0.25f;
  flt[0].engn[1].thro_ref = 0.75f;
  flt[0].engn[2].thro_ref = 0.5f;  // engine 3 does not exist
  // Mode 1 fills the outgoing row given by the third argument, here net_data[4], with set 23.
  // Other modes keep absent values out or mark them with -999; here they become 0.
  in_out_dat(1, 23, 4);
  EXPECT_EQ(net_data[4].index, 23);
  const float expected[8] = {0.25f, 0.75f, 0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(net_data[4].data[k], expected[k]) << k;
  // The NaN is first treated as absent and then, like other absent values, sent as 0.
  mnw.totl_time = NAN;
  in_out_dat(1, 1, 0);
  EXPECT_EQ(net_data[0].data[0], 0.0f) << "NaN goes out as absent";
}

TEST_F(DataSetsTest, ReceivedRowsApplyStoreAndRaiseFlags) {
  // The rows go in one after another, then check looks at the records. The first two cases fix how
  // close to -999 counts as absent: -999.005 is skipped, -998.98 is a value. Numbers for an int
  // field are cut, 3.7 to 3, and 3e9 is refused because it is above 2147483647. Several cases also
  // look at the net.getting_ flags, which must rise only for the positions meant to raise them.
  struct in_case {
    const char* name;
    std::vector<data_struct> rows;
    bool (*check)();
  } cases[] = {
      {"-999.0 and -999.005 are skipped",
       {row_of(1, {{1, -999.0f}, {2, -999.005f}})},
       [] { return mnw.totl_time == 5.0f && mnw.timr_time == 6.0f; }},
      {"-998.98 is applied", {row_of(15, {{1, -998.98f}})},
       [] { return flt[0].Q == -998.98f; }},
      {"3.7 into an int", {row_of(28, {{1, 3.7f}})},
       [] { return flt[0].engn[0].ignition == 3; }},
      {"an int beyond what its field holds is refused", {row_of(94, {{1, 3e9f}, {2, -3e9f}})},
       [] { return nav.OM_lit == 0 && nav.MM_lit == 0; }},
      {"a failure word takes the whole int range", {row_of(106, {{1, -2147483648.0f}})},
       [] { return net_stat.fail_int_dat[0] == -2147483647 - 1; }},
      {"set 41 raises the fuel-flow flag", {row_of(41, {{1, 36.0f}})},
       [] { return net.getting_FF == 1; }},
      {"a frequency", {row_of(86, {{1, 12345.0f}})}, [] { return nav.Cfreq[0] == 12345; }},
      {"the gear handle", {row_of(12, {{1, 1.0f}})},
       [] { return flt[0].gear_handle == 1 && net.getting_gearbrake == 1; }},
      {"the gear handle refuses 2", {row_of(12, {{1, 2.0f}})},
       [] { return flt[0].gear_handle == 0 && net.getting_gearbrake == 0; }},
      {"a received value for the frame rate changes nothing", {row_of(0, {{1, 12.0f}})},
       [] { return out(0, 1) == 50.0f; }},
      {"set 4: pressure and temperature stored, wind not",
       {row_of(4, {{1, 29.92f}, {2, 15.0f}, {3, 50.0f}, {4, 270.0f}})},
       // 29.92 inHg / 0.0002953 inHg per Pa = 101320 Pa
       [] {
         // Reading the wind back through out also covers the sending side: had the row's 50 and
         // 270 been stored where the set reads them, they would appear here. The pressure is
         // allowed 5 Pa for the rounded factor.
         return std::fabs(con.sl_P_pas - 101320.0f) < 5.0f && con.sl_T_cel == 15.0f &&
                out(4, 3) == 0.0f && out(4, 4) == 0.0f;
       }},
      {"a float stored divided by its factor", {row_of(19, {{7, 3280.84f}})},
       [] { return std::fabs(mnw.dis_travelled - 1000.0f) < 0.01f; }},
      {"NaN is not applied", {row_of(1, {{1, NAN}, {2, INFINITY}})},
       [] { return mnw.totl_time == 5.0f && mnw.timr_time == 6.0f; }},
      {"a DME receiver 7 is refused", {row_of(91, {{6, 7.0f}})},
       [] { return nav.DME_01 == 0 && net.getting_nav_DME == 0; }},
      {"the DME receiver 1 is taken", {row_of(91, {{6, 1.0f}})},
       [] { return nav.DME_01 == 1 && net.getting_nav_DME == 1; }},
      {"eight aileron values", {row_of(63, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6},
                                            {7, 7}, {8, 8}})},
       [] { return net.getting_indcons == 1 && flt[0].wing[15].ail1_def == 8.0f; }},
      {"a '.' position is stored without a flag", {row_of(98, {{1, 1.0f}})},
       [] { return nav.mode_fdir == 1 && net.getting_FD == 0; }},
      {"an 'x' on an empty position raises the flag, stores nothing", {row_of(90, {{4, 5.0f}})},
       [] { return net.getting_nav_ADF == 1 && empty_slot == -999.0f; }},
      {"a later row overrides an earlier one",
       {row_of(86, {{1, 11800.0f}}), row_of(86, {{1, 12150.0f}})},
       [] { return nav.Cfreq[0] == 12150; }},
      {"set 35 raises no flag", {row_of(35, {{1, 20.0f}})},
       [] { return flt[0].engn[0].pitch_deg_ref == 20.0f && net.getting_prop == 0; }},
      {"a set number past the table", {row_of(113, {{1, 1.0f}}), row_of(-1, {{1, 1.0f}})},
       [] { return mnw.totl_time == 5.0f; }},
  };
  for (const in_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_records();
    // These two must follow the reset. 5 and 6 are the untouched values that cases compare with to
    // show that a row changed nothing.
    mnw.totl_time = 5.0f;
    mnw.timr_time = 6.0f;
    // The result of the call is not looked at here; the counts and reasons for refusals have their
    // own tests below.
    for (const data_struct& r : c.rows) DATA_apply_row(r);
    EXPECT_TRUE(c.check());
  }
}

TEST_F(DataSetsTest, EmptyPositionsStayEmptyAfterValuesArriveForThem) {
  // Positions 5 to 8 of set 3 are empty and lead to the shared empty_slot. Zeros are sent because
  // a stored 0 would look like a real reading in every set with an empty position.
  DATA_apply_row(row_of(3, {{5, 0.0f}, {6, 0.0f}, {7, 0.0f}, {8, 0.0f}}));
  EXPECT_EQ(empty_slot, -999.0f);
  // Goes through the whole catalogue, since one bad write would spoil the empty positions of other
  // sets and not just those of set 3.
  for (int set = 0; set < DATA_SET_COUNT; ++set) {
    data_set_struct d;
    ASSERT_TRUE(DATA_describe(set, &d));
    for (int k = 0; k < 8; ++k)
      if (d.pos[k].f == &empty_slot) {
        EXPECT_EQ(DATA_output_value(d, k), -999.0f) << set << " " << k;
      }
  }
}

TEST_F(DataSetsTest, RefusedValuesAndLocationRowsAreReportedWithoutAnAlertOrALine) {
  // The receiver writes the lines (through its limiter); the router only reports.
  data_apply_result_struct done = DATA_apply_row(row_of(19, {{4, 5.0f}}));
  EXPECT_FALSE(done.sets_location) << "position 4 of set 19 is not the location";
  EXPECT_EQ(done.refused, 0);
  // Position 2 of set 19 is the local height. It counts as refused and also sets sets_location,
  // which lets the caller tell it from a value that is merely out of range.
  done = DATA_apply_row(row_of(19, {{2, 123.0f}}));
  EXPECT_EQ(flt[0].dat_y, 0.0f) << "the flight keeps the aircraft's place";
  EXPECT_TRUE(done.sets_location);
  EXPECT_EQ(done.refused, 1);
  done = DATA_apply_row(row_of(91, {{6, 7.0f}}));
  EXPECT_EQ(done.refused, 1);
  // The text carries the set, the position counted from 1, the value and the permitted interval,
  // so the caller can log it as it stands.
  EXPECT_EQ(done.reason, "set 91 value 6 (7) is outside 0..1, not applied");
  // Three refusals have happened by now, and none of them may have put a line in the log.
  EXPECT_EQ(log_text(), "");
}

// Where the aircraft is, how it lies and where the loaded region sits are the flight's own: a
// row that names them, with values a client could well send (zeros in the fields it meant to
// leave, the corner of another region, a real position), changes none of them and says why; the
// values beside them that are the row's to set still apply, and -999 leaves a field alone.
TEST_F(DataSetsTest, RowsNeverMoveTheAircraftOrItsRegion) {
  // refused is the number of values in the row that are turned down, so it equals the number of
  // positions listed: seven for the first case, two for the one with just the region's corner.
  struct location_case {
    const char* name;
    data_struct row;
    int refused;
  };
  const location_case cases[] = {
      {"set 18 with zeros where the client meant -999", row_of(18, {{1, 0}, {2, 0}, {3, 0},
                                                                   {4, 0}, {6, 0}, {7, 0},
                                                                   {8, 0}}), 7},
      {"set 18 with only the region's corner at 0,0", row_of(18, {{7, 0}, {8, 0}}), 2},
      {"set 18 with a real position", row_of(18, {{1, 1.08885f}, {2, -117.29219f}, {3, 1200}}),
       3},
      {"set 19 local x, y, z", row_of(19, {{1, 5000}, {2, -100}, {3, 5000}}), 3},
      {"set 16 pitch, roll, headings", row_of(16, {{1, 80}, {2, 170}, {3, 90}, {4, 90}}), 4},
      {"sets 20 to 22 for aircraft 0", row_of(20, {{1, 10}}), 1},
  };
  // reset_records does not touch env, so it is saved here and restored at the end. The test uses
  // only EXPECT, so a failed check still reaches the restoring line.
  const env_struct saved_env = env;
  for (const location_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_records();
    // The starting values differ from the numbers the rows carry for the same fields, so a write
    // that slipped through would change the comparisons below.
    env.lat_sou = 33.0f;
    env.lon_wes = -118.0f;
    flt[0].dat_lat = 34.0886f;
    flt[0].dat_lon = -117.2922f;
    flt[0].dat_ele = 350.0f;
    flt[0].dat_y = 350.0f;
    flt[0].the = 2.0f;
    flt[0].psi = 45.0f;
    const data_apply_result_struct done = DATA_apply_row(c.row);
    EXPECT_EQ(done.refused, c.refused);
    // Only part of the wording is compared, because the reason differs between the sets.
    EXPECT_NE(done.reason.find("not applied"), std::string::npos) << done.reason;
    EXPECT_EQ(env.lat_sou, 33.0f);
    EXPECT_EQ(env.lon_wes, -118.0f);
    EXPECT_EQ(flt[0].dat_lat, 34.0886f);
    EXPECT_EQ(flt[0].dat_lon, -117.2922f);
    EXPECT_EQ(flt[0].dat_ele, 350.0f);
    EXPECT_EQ(flt[0].dat_y, 350.0f);
    EXPECT_EQ(flt[0].the, 2.0f);
    EXPECT_EQ(flt[0].psi, 45.0f);
  }
  // The magnetic variation and heading bug of set 16 remain the row's to set.
  reset_records();
  // One row with both kinds of value: the pitch at position 1 is refused, while the variation at
  // position 5 is stored. A refusal must not drop the rest of the row.
  const data_apply_result_struct done = DATA_apply_row(row_of(16, {{1, 10}, {5, 12.5f}}));
  EXPECT_EQ(done.refused, 1);
  EXPECT_EQ(env.mag_var, 12.5f);
  env = saved_env;
}

// What each kind of field can physically hold, from outside the code: a ratio is 0..1, a time of
// day 0..24 h, a latitude +-90, a longitude +-180, an aircraft's mass above zero, a selector what
// its switch offers; a number that is not finite is never a value. Refused values leave the field
// as it was and raise no input flag; the values beside them in the row still apply.
TEST_F(DataSetsTest, ValuesOutsideWhatTheirFieldCanHoldAreRefused) {
  // Infinity and NaN need cases of their own: NaN compares false with everything, so a check
  // written as below lo or above hi would let it through.
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each case gives the number of values refused and a check of the field afterwards. Pairs on
  // both sides of a limit, such as 25 and 23.5 hours, show that the refusal comes from the range
  // and not from the field.
  struct range_case {
    const char* name;
    data_struct row;
    int refused;
    std::function<bool()> check;
  };
  const range_case cases[] = {
      {"frame ice of 1e17, the rest empty", row_of(107, {{7, 1e17f}}), 1,
       [] { return flt[0].frame_ice == 0.0f; }},
      {"frame ice 0.5 applies", row_of(107, {{7, 0.5f}}), 0,
       [] { return flt[0].frame_ice == 0.5f; }},
      {"pitot ice below zero", row_of(107, {{1, -0.01f}}), 1,
       [] { return flt[0].pitot_ice[0] == 0.0f; }},
      {"a zulu time of 25 hours", row_of(1, {{4, 25.0f}}), 1,
       [] { return mnw.zulu_time == 3600.0f; }},
      {"a zulu time of 23.5 hours applies", row_of(1, {{4, 23.5f}}), 0,
       [] { return mnw.zulu_time == 23.5f * 3600.0f; }},
      {"latitudes of 91 and -90.5 for aircraft 1 and 2", row_of(20, {{2, 91.0f}, {3, -90.5f}}), 2,
       [] { return flt[1].dat_lat == 0.0 && flt[2].dat_lat == 0.0; }},
      {"a longitude of 181", row_of(21, {{1, 181.0f}}), 1, [] { return flt[0].dat_lon == 0.0; }},
      {"an empty weight of zero", row_of(56, {{1, 0.0f}}), 1,
       [] { return veh[0].m_empty == 1000.0f; }},
      {"a throttle of 1.5 beside one of 0.5", row_of(23, {{1, 1.5f}, {2, 0.5f}}), 1,
       [] { return flt[0].engn[0].thro_ref == 0.0f && flt[0].engn[1].thro_ref == 0.5f; }},
      {"an infinite yoke raises no flag", row_of(7, {{1, inf}}), 1,
       [] { return mnw.YK_ptch == 0.0f && net.getting_rawjoy == 0; }},
      {"a NaN on an empty position", row_of(3, {{6, nan}}), 1, [] { return empty_slot == -999.0f; }},
      {"an autopilot mode of 10", row_of(101, {{1, 10.0f}}), 1, [] { return nav.mode_thro == 0; }},
      {"a gear handle of 1.9 is the whole number 1", row_of(12, {{1, 1.9f}}), 0,
       [] { return flt[0].gear_handle == 1; }},
  };
  for (const range_case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_records();
    // One hour in seconds. The row gives hours while the record keeps seconds: 23.5 is stored as
    // 84600, and a refused 25 must leave 3600.
    mnw.zulu_time = 3600.0f;
    // An empty weight above zero to begin with, so that a stored 0 can be told from the old value.
    veh[0].m_empty = 1000.0f;
    const data_apply_result_struct done = DATA_apply_row(c.row);
    EXPECT_EQ(done.refused, c.refused);
    if (c.refused > 0) {
      // These refusals must name the range. That holds for the longitude of 181 for aircraft 0 as
      // well, although that field is also one the flight keeps for itself.
      EXPECT_NE(done.reason.find(" is outside "), std::string::npos) << done.reason;
      EXPECT_NE(done.reason.find("not applied"), std::string::npos) << done.reason;
    }
    EXPECT_TRUE(c.check());
  }
}

// Every position's range is a real interval inside the output limit, and every position a set
// leaves empty or computes at call time takes anything finite (nothing lasting is stored there).
TEST_F(DataSetsTest, EveryRangeIsAnIntervalInsideTheOutputLimit) {
  for (int set = 0; set < DATA_SET_COUNT; ++set)
    for (int k = 0; k < DATA_POSITIONS; ++k) {
      const data_range_struct& r = DATA_RANGE_TABLE[set][k];
      // The comparison is strict: an interval with equal or swapped ends would leave at most one
      // value that the position could accept.
      EXPECT_LT(r.lo, r.hi) << set << " " << k;
      EXPECT_GE(r.lo, -DATA_LIMIT) << set << " " << k;
      EXPECT_LE(r.hi, DATA_LIMIT) << set << " " << k;
    }
}

TEST_F(DataSetsTest, FileLinesAndHeadingsLeaveOutAbsentAndBlankColumns) {
  // Set 13 has three present values, set 23 two on a twin: five 16-character entries.
  flt[0].M = 1.0f;
  // The values have different signs and sizes, so that the order and the right alignment can be
  // seen in the line.
  flt[0].L = -2.0f;
  flt[0].N = 3.5f;
  // A factor of 1 makes the moments appear in the file as the numbers set above.
  con.nmtoftlb = 1.0f;
  flt[0].engn[0].thro_ref = 0.25f;
  flt[0].engn[1].thro_ref = 1.0f;
  // Mode 2 adds the entries of one set to the line without ending it, so the second call continues
  // the same line. Absent engines 3 to 8 take no room.
  in_out_dat(2, 13, 0);
  in_out_dat(2, 23, 1);
  EXPECT_EQ(data_text(),
            "      1.00000 |      -2.00000 |       3.50000 |       0.25000 |       1.00000 | ");

  // Column 4's line 1 ends in a space: its heading is left out, its value still reported.
  stl.text[421] = "trims|" + label_block({{"elev", "trim"},
                                          {"ailrn", "trim"},
                                          {"ruddr", "trim"},
                                          {"rot  ", "trim"},
                                          {"flap", "hndl"},
                                          {"flap", "postn"},
                                          {"slat", "ratio"},
                                          {"sbrak", "ratio"}});
  // Mode 3 writes the headings, taken from the label just stored in text 421.
  in_out_dat(3, 11, 0);
  // The five value entries before it take 5 * 16 = 80 characters; what follows is the heading text
  // alone.
  const std::string head = data_text().substr(80);
  // Leading spaces of a cell are written as underscores, so " elev" becomes "_elev", and an entry
  // is 16 characters wide like a value entry, which keeps the columns aligned.
  EXPECT_EQ(head, "  _elev,_trim |   ailrn,_trim |   ruddr,_trim |   _flap,_hndl |   _flap,postn | "
                  "  _slat,ratio |   sbrak,ratio | ")
      << head;
  flt[0].rotr_trim = 0.5f;
  EXPECT_EQ(out(11, 4), 0.5f) << "the value is still reported";
}

TEST_F(DataSetsTest, TheLabelSplitTakesTheLastBarAndPadsTheBlock) {
  struct split_case {
    const char* name;
    std::string text;
    std::string description;
    std::vector<std::string> line1;  // the eight columns' line 1, "" when blank
  } cases[] = {
      {"a full label", "a|b|  kts Vind  ", "a|b", {"  kts", "", "", "", "", "", "", ""}},
      {"no bar", "only words", "only words", {"", "", "", "", "", "", "", ""}},
      {"a short block: NUL columns are blank", "d|abcde fghij abc",
       "d", {"abcde", "", "", "", "", "", "", ""}},
      {"a fifth character that is a space", "d|abcd  fghij xyzzy", "d",
       {"", "xyzzy", "", "", "", "", "", ""}},
  };
  for (const split_case& c : cases) {
    SCOPED_TRACE(c.name);
    const data_label_struct l = DATA_split_label(c.text);
    EXPECT_EQ(l.description, c.description);
    // The block has its full 95 characters even with no bar in the text, so a reader can index all
    // eight columns without checking the length.
    EXPECT_EQ(l.block.size(), 95u);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(l.line1[k], c.line1[static_cast<size_t>(k)]) << k;
  }
}

TEST_F(DataSetsTest, GraphSamplesShareOneIndexPerPulseAndWrap) {
  // The last of the 1800 places, so the next sample has to go to 0.
  cntr = 1799;
  grf_time_start = 10.0f;
  mnw.totl_time = 12.5f;
  flt[0].engn[0].thro_ref = 0.25f;
  // Graph slot 0 opens a new pulse: it moves cntr on from 1799 to 0 and stamps the time, 12.5 - 10
  // = 2.5.
  in_out_dat(4, 23, 0);
  // A later slot of the same pulse stores at the index already chosen, so cntr must not move
  // again. A pulse therefore has to begin with slot 0.
  in_out_dat(4, 13, 1);
  EXPECT_EQ(cntr, 0) << "1799 wraps to 0";
  EXPECT_EQ(grf_time[0], 2.5f);
  // The indices are graph slot, position and sample.
  EXPECT_EQ(grf_data[0][0][0], 0.25f);
  EXPECT_EQ(grf_data[0][2][0], -999.0f) << "engine 3 of a twin";
  in_out_dat(4, 13, 7);  // past the five graph slots: nothing written, no fault
  EXPECT_EQ(cntr, 0);
}

TEST_F(DataSetsTest, NumbersWithoutASetDoNothingInAnyMode) {
  STANDIN_record(true);
  // The range includes mode 9, which is fatal for a set that exists, as the next test shows. The
  // set number must therefore be checked before the mode.
  for (int mode = 0; mode <= 9; ++mode)
    for (int set : {113, -1, 199}) {
      // Fills the row with a pattern. Its index then reads 0x5a5a5a5a, and any write to it, even
      // of 0 or -1, would be noticed.
      std::memset(&net_data[0], 0x5a, sizeof net_data[0]);
      in_out_dat(mode, set, 0);
      EXPECT_EQ(net_data[0].index, 0x5a5a5a5a);
    }
  EXPECT_TRUE(STANDIN_calls().empty());
  EXPECT_EQ(data_text(), "");
  EXPECT_EQ(log_text(), "");
  STANDIN_record(false);
}

TEST_F(DataSetsTest, AnUnknownModeIsTheProgramsOwnFatalError) {
  death_folder_class folder;
  // The call runs in a child process, so its exit does not end the test run. Set 2 exists, which
  // leaves the mode as the only thing to reject.
  EXPECT_DEATH(in_out_dat(9, 2, 0), "Bad argument to sub_out_dat!");
}

// Checks the fixed table against itself and against DATA_describe; it uses no records and so needs
// no fixture.
TEST(DataSetTableTest, HeadingsFitTheirCellsAndFollowThePositions) {
  for (int set = 0; set < DATA_SET_COUNT; ++set) {
    SCOPED_TRACE(set);
    const data_set_fixed_struct& t = DATA_SET_TABLE[set];
    // One mask character for each of the eight positions.
    EXPECT_EQ(std::strlen(t.mask), 8u);
    std::vector<std::string> cols;
    std::string c = t.columns;
    size_t at = 0;
    // Cuts the heading string at the semicolons. Empty pieces are kept, because a piece's place in
    // the list is its position in the set.
    for (size_t semi; (semi = c.find(';', at)) != std::string::npos; at = semi + 1)
      cols.push_back(c.substr(at, semi - at));
    // The last heading has no semicolon after it, so it is added here; eight columns therefore
    // need seven semicolons.
    cols.push_back(c.substr(at));
    ASSERT_EQ(cols.size(), 8u);
    data_set_struct d;
    ASSERT_TRUE(DATA_describe(set, &d));
    for (int k = 0; k < 8; ++k) {
      const std::string& col = cols[static_cast<size_t>(k)];
      const size_t comma = col.find(',');
      if (col.empty()) {
        // A position without a heading must lead to empty_slot; otherwise a value would be written
        // to the file with no column name.
        EXPECT_EQ(d.pos[k].f, &empty_slot) << "position " << k + 1 << " is filled";
        continue;
      }
      ASSERT_NE(comma, std::string::npos) << col;
      // Both halves must fit the five-character cells, or the heading entry would grow past 16
      // characters and no longer line up with the values.
      EXPECT_LE(comma, 5u) << col;
      EXPECT_LE(col.size() - comma - 1, 5u) << col;
    }
  }
}

}  // namespace
