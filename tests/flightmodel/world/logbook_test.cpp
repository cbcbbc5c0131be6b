// The pilot logbook: entries for new flights, the text file's layout, reading it back, and
// damaged files kept instead of lost.
#include "flightmodel/world/logbook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

plat_calendar_struct lgbt_today;
plat_calendar_struct lgbt_calendar(bool) { return lgbt_today; }

struct lgbt_entry {
  int date;
  const char* depa;
  const char* dest;
  int land;
  float flit, nigt, inst, xcnt;
  const char* tail;
  const char* acft;
};

const lgbt_entry LGBT_THREE[] = {
    {50115, "KSBD", "KLAX", 3, 1.5f, 0.2f, 0.0f, 12.3f, "N172SP", "Trainer 172"},
    {51231, "EGLL", "LFPG", 1, 0.9f, 0.9f, 0.4f, 0.9f, "G-ABCD", "Twin Jet"},
    {260301, "ABCD", "ABCD", 0, 0.0f, 0.0f, 0.0f, 0.0f, "X", "A"},
};

// The logbooks folder of a test's own installation, the records the logbook uses, the calendar
// and the alerts, all put back afterwards.
class LogbookTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  temp_folder_class tmp_;
  std::unique_ptr<msc_struct> saved_msc_ = std::make_unique<msc_struct>(msc);
  std::vector<vec_apt_struct> saved_apt_ = vec_apt;
  char saved_tail_[sizeof veh[0].tailnum];
  char saved_name_[sizeof veh[0].name];
  std::unique_ptr<alert_recorder_class> alerts_;

  void SetUp() override {
    std::memcpy(saved_tail_, veh[0].tailnum, sizeof saved_tail_);
    std::memcpy(saved_name_, veh[0].name, sizeof saved_name_);
    APP_set_paths(tmp_.path());
    fs::create_directories(tmp_ / "Output/logbooks");
    lgbt_today = {2005, 1, 15, 10, 30, 0};
    PLAT_set_calendar(lgbt_calendar);
    LOGBOOK_reset_state();
    std::memset(&msc, 0, sizeof msc);
    msc.log_index = -1;
    pilot("Test Pilot.txt");
    vec_apt.clear();
    alerts_ = std::make_unique<alert_recorder_class>();
  }
  void TearDown() override {
    alerts_.reset();
    PLAT_set_save_fault(PLAT_FAULT_NONE);
    PLAT_set_calendar(nullptr);
    LOGBOOK_reset_state();
    msc = *saved_msc_;
    vec_apt = saved_apt_;
    std::memcpy(veh[0].tailnum, saved_tail_, sizeof saved_tail_);
    std::memcpy(veh[0].name, saved_name_, sizeof saved_name_);
  }

  static void pilot(const char* name) {
    std::memset(msc.log_pilot, 0, sizeof msc.log_pilot);
    std::strncpy(msc.log_pilot, name, sizeof msc.log_pilot - 1);
  }
  std::string folder() const { return tmp_ / "Output/logbooks/"; }
  std::string file() const { return folder() + "Test Pilot.txt"; }
  std::vector<std::string> files_in(const std::string& dir) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  const std::vector<alert_report_struct>& alerts() const { return alerts_->alerts(); }

  static void put(int i, const lgbt_entry& e) {
    msc.log_date[i] = e.date;
    std::strcpy(msc.log_depa[i], e.depa);
    std::strcpy(msc.log_dest[i], e.dest);
    msc.log_numb_land[i] = e.land;
    msc.log_flit_time[i] = e.flit;
    msc.log_nigt_time[i] = e.nigt;
    msc.log_inst_time[i] = e.inst;
    msc.log_xcnt_time[i] = e.xcnt;
    std::strcpy(msc.log_tail[i], e.tail);
    std::strcpy(msc.log_acft[i], e.acft);
  }
  static void expect_entry(int i, const lgbt_entry& e) {
    SCOPED_TRACE(i);
    EXPECT_EQ(msc.log_date[i], e.date);
    EXPECT_STREQ(msc.log_depa[i], e.depa);
    EXPECT_STREQ(msc.log_dest[i], e.dest);
    EXPECT_EQ(msc.log_numb_land[i], e.land);
    EXPECT_EQ(msc.log_flit_time[i], e.flit);
    EXPECT_EQ(msc.log_nigt_time[i], e.nigt);
    EXPECT_EQ(msc.log_inst_time[i], e.inst);
    EXPECT_EQ(msc.log_xcnt_time[i], e.xcnt);
    EXPECT_STREQ(msc.log_tail[i], e.tail);
    EXPECT_STREQ(msc.log_acft[i], e.acft);
  }
  static void write_three() {
    for (int i = 0; i < 3; ++i) put(i, LGBT_THREE[i]);
    msc.log_index = 2;
    logbook_write();
  }
  // Forgets the logbook in memory, so a read shows what the file held.
  static void forget() {
    std::memset(msc.log_date, 0x55, sizeof msc.log_date);
    std::memset(msc.log_acft, 'x', sizeof msc.log_acft);
    msc.log_index = 77;
  }
  static void airport(const char* id) {
    vec_apt_struct a;
    std::memcpy(a.apt_id, id, std::min(std::strlen(id), sizeof a.apt_id));
    vec_apt.push_back(a);
  }
  static void aircraft(const char* tail, const std::string& name) {
    std::memset(veh[0].tailnum, 0, sizeof veh[0].tailnum);
    std::strncpy(veh[0].tailnum, tail, sizeof veh[0].tailnum);
    std::memset(veh[0].name, 0, sizeof veh[0].name);
    std::strncpy(veh[0].name, name.c_str(), sizeof veh[0].name - 1);
  }
};

const char* const LGBT_HEADER = "I\n1 version\n";
const char* const LGBT_LINE_0 =
    "2    50115    KSBD    KLAX   3   1.5   0.2   0.0  12.3  N172SP  Trainer 172\n";

TEST_F(LogbookTest, ThreeEntriesWrittenAndReadBack) {
  write_three();
  EXPECT_TRUE(alerts().empty());
  const std::string text = TEST_read_file(file());
  ASSERT_EQ(text.rfind(LGBT_HEADER, 0), 0u) << text;
  // One line per entry, each field right-aligned in its width with two blanks after it.
  EXPECT_EQ(text.substr(std::strlen(LGBT_HEADER), std::strlen(LGBT_LINE_0)), LGBT_LINE_0);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 3 + 1);
  EXPECT_EQ(text.substr(text.size() - 4), "\n99\n");
  EXPECT_NE(text.find("  260301    ABCD    ABCD   0   0.0   0.0   0.0   0.0       X  A\n"),
            std::string::npos);

  forget();
  logbook_read();
  EXPECT_TRUE(alerts().empty());
  ASSERT_EQ(msc.log_index, 2);
  for (int i = 0; i < 3; ++i) expect_entry(i, LGBT_THREE[i]);
}

TEST_F(LogbookTest, MissingOrEmptyLogbookReadsAsNoEntry) {
  forget();
  logbook_read();
  EXPECT_EQ(msc.log_index, -1);
  TEST_write_file(file(), "I\n1 version\n99\n");
  forget();
  logbook_read();
  EXPECT_EQ(msc.log_index, -1);
  EXPECT_TRUE(alerts().empty());
  EXPECT_EQ(files_in(folder()), std::vector<std::string>{"Test Pilot.txt"});
}

TEST_F(LogbookTest, CrLfLineEndsReadAsLf) {
  write_three();
  std::string crlf;
  for (char c : TEST_read_file(file())) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  TEST_write_file(file(), crlf);
  forget();
  logbook_read();
  EXPECT_TRUE(alerts().empty());
  ASSERT_EQ(msc.log_index, 2);
  for (int i = 0; i < 3; ++i) expect_entry(i, LGBT_THREE[i]);
}

// A flight this run started is taken again by the next flight while it holds 3 minutes at most.
TEST_F(LogbookTest, NewFlightReusesAnEntryOfThreeMinutesAtMost) {
  struct row {
    const char* name;
    float flit_hours;
    int index_after;
  };
  const row rows[] = {
      {"2 minutes", 2.0f / 60, 4},
      {"3 minutes", 0.05f, 4},
      {"4 minutes", 4.0f / 60, 5},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    msc.log_index = 3;
    logbook_entry();
    ASSERT_EQ(msc.log_index, 4);
    msc.log_flit_time[4] = r.flit_hours;
    logbook_entry();
    EXPECT_EQ(msc.log_index, r.index_after);
    EXPECT_EQ(msc.log_flit_time[r.index_after], 0.0f);
  }
  // The first flight of an empty logbook, and an index past the end held to the last entry.
  msc.log_index = -1;
  logbook_entry();
  EXPECT_EQ(msc.log_index, 0);
  msc.log_index = 9000;
  logbook_entry();
  EXPECT_EQ(msc.log_index, MSC_LOG_ENTRIES - 1);
  EXPECT_EQ(msc.log_flit_time[MSC_LOG_ENTRIES - 1], 0.0f);
}

// Each start of the program reads the logbook and starts its flight's entry after the last one
// read, however short that flight was: three runs of a few seconds each leave three entries, in
// the order they were flown, each with its own airport and aircraft.
TEST_F(LogbookTest, EveryRunAddsItsFlightAfterTheEntriesRead) {
  airport("KSBD");
  airport("L35");
  airport("KLAX");
  const struct {
    int apt;
    const char* tail;
    const char* acft;
  } runs[] = {{0, "N42TC", "Trainer.acf"}, {1, "N42TC", "Trainer.acf"}, {2, "N7TK", "Tanker.acf"}};
  for (const auto& r : runs) {
    // A fresh process: nothing in memory but what the file gives.
    LOGBOOK_reset_state();
    forget();
    logbook_read();
    msc.loc_apt_wrl = r.apt;
    aircraft(r.tail, r.acft);
    logbook_entry();
    // A few seconds on the runway.
    msc.log_flit_time[msc.log_index] += 0.002f;
    logbook_write();
  }
  forget();
  logbook_read();
  EXPECT_TRUE(alerts().empty());
  ASSERT_EQ(msc.log_index, 2);
  const char* const ids[] = {"KSBD", "L35", "KLAX"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(msc.log_depa[i], ids[i]);
    EXPECT_STREQ(msc.log_tail[i], runs[i].tail);
  }
  EXPECT_STREQ(msc.log_acft[2], "Tanker");

  // A second flight in the same run after a short one still takes its entry again.
  logbook_entry();
  EXPECT_EQ(msc.log_index, 3);
  logbook_entry();
  EXPECT_EQ(msc.log_index, 3);
}

TEST_F(LogbookTest, EntryTakesDateAircraftAndAirport) {
  airport("KSBD");
  airport("LONGX");
  const std::string name50(50, 'n');
  aircraft("N1234567", name50 + ".acf");
  struct row {
    const char* name;
    int apt;
    const char* id;
  };
  const row rows[] = {{"the current airport", 0, "KSBD"},
                      {"five characters keep four", 1, "LONG"},
                      {"no airport in the region", -1, ""},
                      {"an index past the list", 2, ""}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    msc.loc_apt_wrl = r.apt;
    msc.log_index = -1;
    logbook_entry();
    ASSERT_EQ(msc.log_index, 0);
    EXPECT_EQ(msc.log_date[0], 50115);
    EXPECT_STREQ(msc.log_depa[0], r.id);
    EXPECT_STREQ(msc.log_dest[0], r.id);
    EXPECT_STREQ(msc.log_tail[0], "N12345");
    EXPECT_EQ(std::string(msc.log_acft[0]), name50.substr(0, 39));
  }
  // Written whole, read back as the 38 characters a line of the file keeps.
  logbook_write();
  forget();
  logbook_read();
  ASSERT_EQ(msc.log_index, 0);
  EXPECT_EQ(std::string(msc.log_acft[0]), name50.substr(0, 38));
  EXPECT_STREQ(msc.log_tail[0], "N12345");

  // Another day's date, and an aircraft name shorter than its extension.
  lgbt_today = {2026, 12, 3, 0, 0, 0};
  aircraft("", "abc");
  msc.log_flit_time[0] = 1.0f;
  logbook_entry();
  EXPECT_EQ(msc.log_index, 1);
  EXPECT_EQ(msc.log_date[1], 261203);
  EXPECT_STREQ(msc.log_acft[1], "");
  EXPECT_STREQ(msc.log_tail[1], "");
  EXPECT_TRUE(alerts().empty());
}

TEST_F(LogbookTest, ClearEmptiesEveryEntryAndKeepsThePilot) {
  write_three();
  airport("KSBD");
  msc.loc_apt_wrl = 0;
  aircraft("N1", "Glider.acf");
  logbook_clear();
  EXPECT_EQ(msc.log_index, 0);
  expect_entry(0, {50115, "KSBD", "KSBD", 0, 0, 0, 0, 0, "N1", "Glider"});
  for (int i = 1; i < 3; ++i) expect_entry(i, {0, "", "", 0, 0, 0, 0, 0, "", ""});
  EXPECT_STREQ(msc.log_pilot, "Test Pilot.txt");
}

// Identifiers and tail numbers are words in the file: empty ones and separators inside them
// must leave every later field where it was.
TEST_F(LogbookTest, EmptyAndSplitWordsKeepTheFieldsInPlace) {
  const lgbt_entry written[] = {
      {50115, "", "", 2, 1.5f, 0.0f, 0.0f, 0.0f, "", "Trainer"},
      {50116, "A B", "C,D", 1, 0.5f, 0.1f, 0.2f, 0.3f, "N1 23", "Twin Jet"},
      {50117, "-", "X\tY", 4, 2.5f, 0.0f, 0.0f, 0.0f, "N\n1", "Glider, two seats"},
  };
  const lgbt_entry read_back[] = {
      {50115, "", "", 2, 1.5f, 0.0f, 0.0f, 0.0f, "", "Trainer"},
      {50116, "A_B", "C_D", 1, 0.5f, 0.1f, 0.2f, 0.3f, "N1_23", "Twin Jet"},
      {50117, "", "X_Y", 4, 2.5f, 0.0f, 0.0f, 0.0f, "N_1", "Glider, two seats"},
  };
  for (int i = 0; i < 3; ++i) put(i, written[i]);
  msc.log_index = 2;
  logbook_write();
  EXPECT_NE(TEST_read_file(file()).find("2    50115       -       -   2   1.5"),
            std::string::npos);
  forget();
  logbook_read();
  EXPECT_TRUE(alerts().empty());
  ASSERT_EQ(msc.log_index, 2);
  for (int i = 0; i < 3; ++i) expect_entry(i, read_back[i]);
}

// A time that is not a number, or an aircraft name holding a line end, must not make the file
// unreadable from that entry on.
TEST_F(LogbookTest, BadValuesStillWriteAReadableFile) {
  write_three();
  msc.log_flit_time[1] = std::nanf("");
  msc.log_xcnt_time[1] = INFINITY;
  std::strcpy(msc.log_acft[1], "Two\nlines\r");
  logbook_write();
  forget();
  logbook_read();
  EXPECT_TRUE(alerts().empty());
  ASSERT_EQ(msc.log_index, 2);
  expect_entry(1, {51231, "EGLL", "LFPG", 1, 0.0f, 0.9f, 0.4f, 0.0f, "G-ABCD", "Two_lines_"});
  expect_entry(2, LGBT_THREE[2]);
}

TEST_F(LogbookTest, FullLogbookReusesTheLastEntryAfterAnAlert) {
  msc.log_index = MSC_LOG_ENTRIES - 2;
  msc.log_flit_time[MSC_LOG_ENTRIES - 2] = 1.0f;
  logbook_entry();
  EXPECT_EQ(msc.log_index, MSC_LOG_ENTRIES - 1);
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].type, ALERT_WARN);
  EXPECT_EQ(alerts()[0].lines[0], "Too many logbook entries! (Aviorna allows 5000.)");

  msc.log_flit_time[MSC_LOG_ENTRIES - 1] = 1.0f;
  msc.log_numb_land[MSC_LOG_ENTRIES - 1] = 7;
  logbook_entry();
  EXPECT_EQ(msc.log_index, MSC_LOG_ENTRIES - 1);
  EXPECT_EQ(msc.log_flit_time[MSC_LOG_ENTRIES - 1], 0.0f);
  EXPECT_EQ(msc.log_numb_land[MSC_LOG_ENTRIES - 1], 0);
  EXPECT_EQ(alerts().size(), 2u);

  // A file of 5000 entries reads whole, with the reader's own form of the alert.
  logbook_write();
  alerts_->clear();
  forget();
  logbook_read();
  EXPECT_EQ(msc.log_index, MSC_LOG_ENTRIES - 1);
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].lines[0], "Too many logbook entries! (Aviorna allows 5000).");
  EXPECT_EQ(msc.log_date[MSC_LOG_ENTRIES - 1], 50115);
}

TEST_F(LogbookTest, DamagedFileKeepsWholeEntriesAndIsSetAside) {
  write_three();
  const std::string whole = TEST_read_file(file());
  const size_t third = whole.find("  260301");
  const size_t third_line = whole.rfind('\n', third) + 1;
  const size_t end_line = whole.rfind("99\n");
  struct row {
    const char* name;
    std::string bytes;
    int entries;
  };
  const row rows[] = {
      {"cut in its third entry", whole.substr(0, third + 20), 2},
      {"cut in the third entry's aircraft name", whole.substr(0, end_line - 2), 2},
      {"no end line after whole entries", whole.substr(0, end_line), 3},
      {"another version", "I\n2 version\n" + whole.substr(std::strlen(LGBT_HEADER)), 0},
      {"no header", whole.substr(std::strlen(LGBT_HEADER)), 0},
      {"empty", "", 0},
      {"an unknown row", whole.substr(0, third_line) + "7 junk\n99\n", 2},
      {"a word where a number belongs", whole.substr(0, third_line) + "2  abc\n99\n", 2},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    fs::remove(file() + ".damaged");
    TEST_write_file(file(), r.bytes);
    forget();
    alerts_->clear();
    logbook_read();
    ASSERT_EQ(msc.log_index, r.entries - 1);
    for (int i = 0; i < r.entries; ++i) expect_entry(i, LGBT_THREE[i]);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].type, ALERT_WARN);
    EXPECT_EQ(alerts()[0].lines[1], file());

    // The next write keeps the damaged file beside the new one; later writes replace only the
    // new one.
    logbook_write();
    EXPECT_EQ(files_in(folder()),
              (std::vector<std::string>{"Test Pilot.txt", "Test Pilot.txt.damaged"}));
    EXPECT_EQ(TEST_read_file(file() + ".damaged"), r.bytes);
    put(0, LGBT_THREE[2]);
    msc.log_index = 0;
    logbook_write();
    EXPECT_EQ(TEST_read_file(file() + ".damaged"), r.bytes);
    forget();
    logbook_read();
    EXPECT_EQ(msc.log_index, 0);
    expect_entry(0, LGBT_THREE[2]);
    EXPECT_EQ(alerts().size(), 1u);
  }
}

TEST_F(LogbookTest, DamagedFileIsNeverLost) {
  const std::string damaged = "I\n1 version\n2  5";
  TEST_write_file(file(), damaged);
  // An older copy set aside is replaced.
  TEST_write_file(file() + ".damaged", "older copy");
  logbook_read();
  logbook_write();
  EXPECT_EQ(TEST_read_file(file() + ".damaged"), damaged);
  EXPECT_EQ(TEST_read_file(file()), "I\n1 version\n99\n");

  // When it cannot be set aside, the write is refused with the save alert.
  fs::remove(file() + ".damaged");
  TEST_write_file(file(), damaged);
  fs::create_directories(file() + ".damaged/in the way");
  alerts_->clear();
  logbook_read();
  logbook_write();
  EXPECT_EQ(TEST_read_file(file()), damaged);
  ASSERT_EQ(alerts().size(), 2u);
  EXPECT_EQ(alerts()[1].type, ALERT_WARN);
  EXPECT_EQ(alerts()[1].lines[1], file());
  EXPECT_NE(alerts()[1].lines[0].find("could not save"), std::string::npos);

  // Thrown away by the user meanwhile: nothing left to keep, and the write goes ahead.
  fs::remove(file());
  logbook_write();
  EXPECT_EQ(TEST_read_file(file()), "I\n1 version\n99\n");
}

// The save lowers the extension and writes through a link; the damaged file it would replace is
// still the one set aside.
TEST_F(LogbookTest, DamagedFileUnderAnotherSpellingOrBehindALink) {
  const std::string damaged = "I\n1 version\n2  5";
  pilot("Test Pilot.TXT");
  TEST_write_file(folder() + "Test Pilot.TXT", damaged);
  logbook_read();
  logbook_write();
  // With the old spelling moved aside, the new file takes the save's own.
  EXPECT_EQ(files_in(folder()),
            (std::vector<std::string>{"Test Pilot.TXT.damaged", "Test Pilot.txt"}));
  EXPECT_EQ(TEST_read_file(folder() + "Test Pilot.TXT.damaged"), damaged);
  EXPECT_EQ(TEST_read_file(folder() + "Test Pilot.txt"), "I\n1 version\n99\n");

  fs::create_directories(tmp_ / "kept");
  TEST_write_file(tmp_ / "kept/real.txt", damaged);
  fs::create_symlink(tmp_ / "kept/real.txt", folder() + "Linked.txt");
  pilot("Linked.txt");
  logbook_read();
  logbook_write();
  EXPECT_TRUE(fs::is_symlink(folder() + "Linked.txt"));
  EXPECT_EQ(TEST_read_file(tmp_ / "kept/real.txt.damaged"), damaged);
  EXPECT_EQ(TEST_read_file(tmp_ / "kept/real.txt"), "I\n1 version\n99\n");
  EXPECT_EQ(alerts().size(), 2u);
}

TEST_F(LogbookTest, FailedSaveKeepsTheOldFile) {
  write_three();
  const std::string before = TEST_read_file(file());
  PLAT_set_save_fault(PLAT_FAULT_WRITE);
  msc.log_index = 0;
  logbook_write();
  PLAT_set_save_fault(PLAT_FAULT_NONE);
  EXPECT_EQ(TEST_read_file(file()), before);
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].type, ALERT_WARN);
  EXPECT_EQ(files_in(folder()), std::vector<std::string>{"Test Pilot.txt"});
}

TEST_F(LogbookTest, PilotNamesStayInsideTheLogbooksFolder) {
  const std::string name39(39, 'p');
  struct row {
    const char* pilot;
    std::string file;
  };
  const row rows[] = {{"../x", ".._x"},
                      {"a:b", "a_b"},
                      {"", "Aviorna Pilot.txt"},
                      {".", "Aviorna Pilot.txt"},
                      {"..", "Aviorna Pilot.txt"},
                      {"..\\..\\up", ".._.._up"},
                      {"/abs", "_abs"},
                      {name39.c_str(), name39}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.pilot);
    pilot(r.pilot);
    write_three();
    EXPECT_TRUE(fs::is_regular_file(folder() + r.file));
    EXPECT_STREQ(msc.log_pilot, r.pilot);
    forget();
    logbook_read();
    EXPECT_EQ(msc.log_index, 2);
    fs::remove(folder() + r.file);
    EXPECT_TRUE(files_in(folder()).empty());
  }
  EXPECT_EQ(files_in(tmp_.path()), std::vector<std::string>{"Output"});
  EXPECT_EQ(files_in(tmp_ / "Output"), std::vector<std::string>{"logbooks"});
  EXPECT_TRUE(alerts().empty());
}

}  // namespace
