// The flight-plan file: exact bytes of a save, what a load keeps and drops, and that a damaged
// file changes nothing and keeps the program running.
#include "panel/avionics/flight_plan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "tests/support/test_support.h"

namespace {

// One empty entry as a save writes it: type, identifier, altitude, latitude, longitude. The type
// fills 6 columns and each coordinate 14, so the line is 6 + 2 + 4 + 2 + 1 + 14 + 14 + 1 = 44
// bytes.
const std::string kEmptyLine = "     0  ----  0      0.000000      0.000000\n";

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// The temporary stream closes at the end of the statement, so the bytes are written out before a
// load opens the file. Binary mode here and in read_all keeps line ends untranslated, which the
// byte comparisons need.
void write_all(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The hand-written file of the worked example.
std::string worked_example_file() {
  std::string s = "I\n3 version\n     1\n     1\n";
  s += "    13  +47.45_-122.31  0     47.450001   -122.309998\n";
  s += "     3  ABC  5000     47.500000   -122.000000\n";
  for (int i = 2; i < 100; ++i) s += kEmptyLine;
  return s;
}

// Gives each test a zeroed nav and an empty vec_nav, because the save and the load work on these
// globals and not on arguments. TearDown puts both back and frees the heap copy, but sets ins_type
// to -1 whatever it was before.
class FlightPlanFile : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = new nav_struct(nav);
    saved_nav_ = vec_nav;
    nav = nav_struct{};
    vec_nav.clear();
    ins_type = 207;
  }
  void TearDown() override {
    nav = *saved_;
    delete saved_;
    vec_nav = saved_nav_;
    ins_type = -1;
    // A fault armed by one test must not reach the saves of the next.
    PLAT_set_save_fault(PLAT_FAULT_NONE);
  }
  // strncpy leaves the last byte of each text alone, so the terminator of a full-length text comes
  // from nav having been zeroed first. fms_index is not set here.
  static void set_entry(int e, int type, const char* id, const char* alt, float lat, float lon) {
    nav.fms_type[e] = type;
    std::strncpy(nav.fms_idstr[e], id, NAV_FMS_ID_CHARS - 1);
    std::strncpy(nav.fms_altstr[e], alt, NAV_FMS_ALT_CHARS - 1);
    nav.fms_lat[e] = lat;
    nav.fms_lon[e] = lon;
  }
  temp_folder_class dir_;
  nav_struct* saved_ = nullptr;
  std::vector<vec_nav_struct> saved_nav_;
};

// The save is asked for plan.FMS and read back as plan.fms, so where file names are case-sensitive
// this holds only if the writer uses the lower-case extension.
TEST_F(FlightPlanFile, WorkedExampleSavesItsExactBytesAndReadsBack) {
  nav.fms_next_index = 1;
  nav.fms_disp_index = 1;
  set_entry(0, FMS_LATLON, "+47.45 -122.31", "", 47.45f, -122.31f);
  set_entry(1, FMS_VOR, "ABC", "5000", 47.5f, -122.0f);
  const std::string path = dir_ / "plan.FMS";
  ASSERT_EQ(FMS_plan_write_file(path), 1);
  const std::string bytes = read_all(dir_ / "plan.fms");
  EXPECT_EQ(bytes.size(), 4438u);  // 2 + 10 + 7 + 7 + 54 + 46 + 98 x 44
  EXPECT_EQ(bytes, worked_example_file());
  // A save also rewrites the plan in memory to match the file: the space becomes an underscore, an
  // empty altitude "0" and an empty identifier "----".
  EXPECT_STREQ(nav.fms_idstr[0], "+47.45_-122.31");
  EXPECT_STREQ(nav.fms_altstr[0], "0");
  EXPECT_STREQ(nav.fms_idstr[2], "----");
  EXPECT_STREQ(nav.fms_altstr[99], "0");

  // Two VORs named ABC: the one nearest the stored position is chosen.
  vec_nav_struct far{}, near{};
  far.type = near.type = FMS_VOR;
  std::strcpy(far.nav_id, "ABC");
  std::strcpy(near.nav_id, "ABC");
  far.lat = 40.0f;
  far.lon = -100.0f;
  near.lat = 47.4f;
  near.lon = -122.1f;
  // The farther station comes first, so taking the first match would give index 0. The near one is
  // 0.1 degrees off the stored 47.5, -122.0 on each axis, hence the index 1 expected below.
  vec_nav = {far, near};
  nav = nav_struct{};
  nav.fms_index[5] = 42;
  alert_recorder_class alerts;
  ASSERT_EQ(FMS_plan_read_file(dir_ / "plan.fms", 1), 1);
  EXPECT_TRUE(alerts.alerts().empty());
  EXPECT_EQ(nav.fms_next_index, 1);
  EXPECT_EQ(nav.fms_disp_index, 0);
  EXPECT_EQ(nav.fms_type[0], FMS_LATLON);
  EXPECT_EQ(nav.fms_index[0], 0);
  EXPECT_EQ(nav.fms_index[1], 1);
  EXPECT_EQ(nav.fms_index[5], 42);  // nothing matched: the old index stays
  EXPECT_STREQ(nav.fms_idstr[1], "ABC");
  EXPECT_STREQ(nav.fms_altstr[1], "5000");
  // Exact equality is sound: floats near 47 lie about 0.000004 apart, so the six decimals of
  // 47.450001 lead back to the same float as 47.45f.
  EXPECT_EQ(nav.fms_lat[0], 47.45f);
  EXPECT_EQ(nav.fms_lon[0], -122.31f);
  EXPECT_EQ(nav.fms_lon[1], -122.0f);

  // The legacy unit's rule after a load.
  ASSERT_EQ(FMS_plan_read_file(dir_ / "plan.fms", 0), 1);
  EXPECT_EQ(nav.fms_next_index, 0);
}

TEST_F(FlightPlanFile, EmptyPlanAtStartSavesAndLoads) {
  // The file has no column for the index, so a distinct value in each entry shows that a load of
  // empty entries leaves them all alone.
  for (int e = 0; e < NAV_FMS_ENTRIES; ++e) nav.fms_index[e] = 1000 + e;
  ASSERT_EQ(FMS_plan_write_file(dir_ / "start.fms"), 1);
  std::string expected = "I\n3 version\n     0\n     0\n";
  for (int i = 0; i < 100; ++i) expected += kEmptyLine;
  EXPECT_EQ(read_all(dir_ / "start.fms"), expected);
  ASSERT_EQ(FMS_plan_read_file(dir_ / "start.fms", 1), 1);
  // The file stores 0 here, so the 1 comes from the load's second argument and not from the file.
  EXPECT_EQ(nav.fms_next_index, 1);
  EXPECT_EQ(nav.fms_disp_index, 0);
  for (int e = 0; e < NAV_FMS_ENTRIES; ++e) {
    ASSERT_EQ(nav.fms_type[e], 0);
    ASSERT_STREQ(nav.fms_idstr[e], "----");
    ASSERT_EQ(nav.fms_index[e], 1000 + e);
  }
}

TEST_F(FlightPlanFile, ReaderTakesValuesNotLines) {
  const std::string ex = worked_example_file();
  std::string long_id(200, 'Q');
  std::string spread = ex;
  spread.replace(spread.find("  ABC  5000"), 11, "\nABC\n\n5000\n");
  std::string tabs = ex;
  // Each pass turns two spaces into one tab, so the loop ends when no pair is left. Five spaces
  // become two tabs and a space, which must still count as one gap.
  for (size_t p; (p = tabs.find("  ")) != std::string::npos;) tabs.replace(p, 2, "\t");
  struct reader_case {
    const char* name;
    std::string file;
    // Null stands for the overlong identifier, which is checked against its first 149 characters
    // instead.
    const char* id1;
    const char* alt1;
    int type1;
  } cases[] = {
      {"as written", ex, "ABC", "5000", FMS_VOR},
      {"indices 7 and 9", [&] {
         std::string s = ex;
         // Both index lines are 7 bytes, hence 14. The common checks still expect 1 and 0, so the
         // stored indices must be read past but not used.
         s.replace(s.find("     1\n     1\n"), 14, "     7\n     9\n");
         return s;
       }(), "ABC", "5000", FMS_VOR},
      {"header A", "A" + ex.substr(1), "ABC", "5000", FMS_VOR},
      {"spread over lines", spread, "ABC", "5000", FMS_VOR},
      {"tabs", tabs, "ABC", "5000", FMS_VOR},
      {"comma after a text", [&] {
         std::string s = ex;
         s.replace(s.find("ABC  "), 5, "ABC,  ");
         return s;
       }(), "ABC", "5000", FMS_VOR},
      {"CR LF", [&] {
         std::string s;
         for (char c : ex) s += c == '\n' ? std::string("\r\n") : std::string(1, c);
         return s;
       }(), "ABC", "5000", FMS_VOR},
      {"200-character identifier", [&] {
         std::string s = ex;
         s.replace(s.find("ABC"), 3, long_id);
         return s;
       }(), nullptr, "5000", FMS_VOR},
      {"unknown type", [&] {
         std::string s = ex;
         // The entry is emptied, yet its remaining values must still be consumed, or entry 2 would
         // not read as "----".
         s.replace(s.find("     3  ABC"), 6, "    77");
         return s;
       }(), "", "", FMS_EMPTY},
  };
  for (const reader_case& c : cases) {
    SCOPED_TRACE(c.name);
    nav = nav_struct{};
    write_all(dir_ / "r.fms", c.file);
    alert_recorder_class alerts;
    ASSERT_EQ(FMS_plan_read_file(dir_ / "r.fms", 1), 1);
    EXPECT_TRUE(alerts.alerts().empty());
    EXPECT_EQ(nav.fms_next_index, 1);
    EXPECT_EQ(nav.fms_disp_index, 0);
    EXPECT_EQ(nav.fms_type[1], c.type1);
    if (c.id1) EXPECT_STREQ(nav.fms_idstr[1], c.id1);
    else EXPECT_EQ(std::string(nav.fms_idstr[1]), long_id.substr(0, 149));
    EXPECT_STREQ(nav.fms_altstr[1], c.alt1);
    EXPECT_EQ(nav.fms_lat[0], 47.45f);
    EXPECT_EQ(nav.fms_lon[0], -122.31f);
    if (c.type1 != FMS_EMPTY) EXPECT_EQ(nav.fms_lat[1], 47.5f);
    else EXPECT_EQ(nav.fms_lat[1], 0.0f);
    EXPECT_STREQ(nav.fms_idstr[2], "----");
  }
}

TEST_F(FlightPlanFile, DamagedFilesChangeNothingAndAlertOnce) {
  const std::string ex = worked_example_file();
  std::string after50 = ex;
  size_t pos = 0;
  // Steps past the 4 header lines and entries 0 to 50, so the cut falls cleanly between two lines
  // and only the missing entries can give it away.
  for (int line = 0; line < 4 + 51; ++line) pos = after50.find('\n', pos) + 1;
  after50.resize(pos);
  struct bad_case {
    const char* name;
    const char* file;  // null: no file
    std::string bytes;
  } cases[] = {
      {"missing", nullptr, ""},
      {"empty", "e.fms", ""},
      {"X header", "x.fms", "X" + ex.substr(1)},
      {"version 2", "v.fms", [&] {
         std::string s = ex;
         s.replace(s.find("3 version"), 1, "2");
         return s;
       }()},
      {"abc for a number", "n.fms", [&] {
         std::string s = ex;
         // This is entry 1's latitude, after a complete entry 0, so a loader that stored entries
         // as it read them would already have changed nav.
         s.replace(s.find("47.500000"), 9, "abc");
         return s;
       }()},
      {"truncated after entry 50", "t.fms", after50},
      {"nan latitude", "nan.fms", [&] {
         std::string s = ex;
         s.replace(s.find("47.500000"), 9, "nan");
         return s;
       }()},
  };
  std::strcpy(veh[0].name, "Tanker.acf");
  for (const bad_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Values unlike both a cleared plan and the example file, so that a reset and a partial load
    // would each show in the comparison.
    nav = nav_struct{};
    nav.fms_next_index = 4;
    nav.fms_disp_index = 6;
    set_entry(3, FMS_APT, "KSBD", "2000", 34.1f, -117.2f);
    const nav_struct before = nav;
    const std::string path = dir_ / (c.file ? c.file : "none.fms");
    if (c.file) write_all(path, c.bytes);
    alert_recorder_class alerts;
    EXPECT_EQ(FMS_plan_read_file(path, 1), 0);
    // Must stop the test on failure, since the next line takes element 0.
    ASSERT_EQ(alerts.alerts().size(), 1u);
    const alert_report_struct& a = alerts.alerts()[0];
    EXPECT_EQ(a.type, ALERT_WARN);
    EXPECT_EQ(a.lines[0], "I could not deal with this flight plan file!");
    EXPECT_EQ(a.lines[1], "cockpit:radios:GPS FMS:FMS.png");
    EXPECT_EQ(a.lines[2], "Tanker.acf");
    EXPECT_EQ(a.lines[3], "");
    // Compares the whole struct, so a change to a field that no other check names is caught too.
    EXPECT_EQ(std::memcmp(&nav, &before, sizeof nav), 0);
    if (c.file) EXPECT_EQ(read_all(path), c.bytes);
  }
  veh[0].name[0] = 0;
}

TEST_F(FlightPlanFile, FailedSaveKeepsTheOldFile) {
  const std::string path = dir_ / "keep.fms";
  write_all(path, "old bytes");
  // The fault strikes at the rename, so the old bytes survive only if the new ones were not
  // written straight over them.
  PLAT_set_save_fault(PLAT_FAULT_RENAME);
  alert_recorder_class alerts;
  EXPECT_EQ(FMS_plan_write_file(path), 0);
  PLAT_set_save_fault(PLAT_FAULT_NONE);
  EXPECT_EQ(alerts.alerts().size(), 1u);
  EXPECT_EQ(read_all(path), "old bytes");
}

// A space, tab or comma inside a text would end it early and shift every value after it, so the
// save puts an underscore for each. A text of blanks alone counts as empty: "\t  " becomes "0" and
// " \t" becomes "----", not a row of underscores.
TEST_F(FlightPlanFile, TextsThatAreNotOneWordStillReadBack) {
  set_entry(1, FMS_VOR, "AB\tC,D", "\t  ", 47.5f, -122.0f);
  set_entry(2, FMS_NDB, " \t", "12 3", 47.6f, -122.1f);
  ASSERT_EQ(FMS_plan_write_file(dir_ / "w.fms"), 1);
  nav = nav_struct{};
  ASSERT_EQ(FMS_plan_read_file(dir_ / "w.fms", 1), 1);
  EXPECT_STREQ(nav.fms_idstr[1], "AB_C_D");
  EXPECT_STREQ(nav.fms_altstr[1], "0");
  EXPECT_STREQ(nav.fms_idstr[2], "----");
  EXPECT_STREQ(nav.fms_altstr[2], "12_3");
  EXPECT_EQ(nav.fms_lat[2], 47.6f);
  EXPECT_EQ(nav.fms_type[2], FMS_NDB);
}

TEST(FlightPlanRules, PositionsLabelsAndLegs) {
  // This test does not use the fixture, so it saves and restores nav itself.
  const nav_struct saved = nav;
  struct pos_case {
    float lat, lon;
    int has;
  } pos[] = {{0.0f, 0.0f, 0}, {0.01f, -0.01f, 0}, {0.011f, 0.0f, 1}, {0.0f, -0.02f, 1}, {NAN, 5.0f, 0}};
  // One axis beyond 0.01 degrees is enough: 0.011, 0 counts as a position, while 0.01, -0.01 does
  // not. A NaN latitude rules the entry out even with a longitude of 5.
  for (const pos_case& c : pos) {
    nav.fms_lat[3] = c.lat;
    nav.fms_lon[3] = c.lon;
    EXPECT_EQ(FMS_entry_has_position(3), c.has) << c.lat << " " << c.lon;
  }
  EXPECT_EQ(FMS_entry_has_position(-1), 0);
  EXPECT_EQ(FMS_entry_has_position(100), 0);
  EXPECT_STREQ(FMS_entry_label(FMS_LATLON), "L-L");
  EXPECT_STREQ(FMS_entry_label(FMS_NDB), "NDB");
  EXPECT_STREQ(FMS_entry_label(77), "");
  nav = saved;
}

}  // namespace
