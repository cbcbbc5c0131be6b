// Flight-data-recorder files: what a file reads as, what it does to the program, what it refuses,
// and the recorder window's decisions that need no drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/snap_struct.h"
#include "sim/flight_start.h"
#include "sim/snapshot.h"
#include "sim/stg_struct.h"
#include "sim/windows/fdr_apply.h"
#include "sim/windows/fdr_file.h"
#include "sim/windows/manage_fdr.h"
#include "tests/sim/snapshot_fixture.h"
#include "tests/support/test_support.h"

namespace {

// A file from its lines, each ended with `eol`.
std::string fdr_t_file(const std::vector<std::string>& lines, const std::string& eol = "\r\n") {
  std::string out;
  // The last line gets an ending too; a test that needs an unfinished last line appends it by
  // hand.
  for (const std::string& l : lines) out += l + eol;
  return out;
}

// The two lines a file must open with to be readable: the letter, then the version number. The
// word after the number is ignored.
std::string fdr_t_head() { return "I\r\n1 version\r\n"; }

// A "DATA" line of 95 numbers: column k holds base + k unless `values` says otherwise.
std::string fdr_t_row(float base, int count = FDR_COLUMNS) {
  // No line end is added, so a caller can join rows or cut the five characters of "DATA " to make
  // a continuation line. Counts other than 95 give rows that are too short or too long.
  std::string s = "DATA ";
  for (int k = 0; k < count; ++k) {
    if (k) s += ",";
    s += std::to_string(base + float(k));
  }
  return s;
}

fdr_file_struct fdr_t_parse(const std::string& bytes) {
  fdr_file_struct f;
  FDR_parse(bytes, &f);
  return f;
}

// Tests go through the same two steps, FDR_parse and then FDR_apply, and look at the globals and
// at the alerts gathered in alerts_. SetUp leaves known values in those globals, so a test can
// tell a value the file set from one it left alone.
class FdrTest : public snapshot_fixture::SnapshotTest {
 protected:
  // These copies are taken when the fixture is constructed, before SetUp changes the globals, and
  // TearDown writes them back.
  atm_struct saved_atm_ = atm;
  fdr_state_struct saved_fdr_ = fdr;
  alert_recorder_class alerts_;

  void SetUp() override {
    // The base class goes first here and last in TearDown, so this class's changes are made and
    // undone inside its own.
    SnapshotTest::SetUp();
    fdr = fdr_state_struct{};
    zero_path();
    pat.got_file = 0;
    // Something of an earlier recording, which a new file clears.
    pat.warn.push_back({1.0f, 150});
    // Marker values: tests of refused or missing entries expect to find these two strings
    // unchanged.
    std::strcpy(veh[0].path, "current.acf");
    std::strcpy(veh[0].tailnum, "N-OWN");
  }
  void TearDown() override {
    zero_path();
    pat.got_file = 0;
    atm = saved_atm_;
    fdr = saved_fdr_;
    SnapshotTest::TearDown();
  }

  // Applies a file from memory, so no file on disk is needed.
  void apply(const std::string& bytes) { FDR_apply(fdr_t_parse(bytes), "test.fdr", 0); }

  std::string alert_text() const {
    std::string all;
    for (const alert_report_struct& a : alerts_.alerts())
      for (const std::string& l : a.lines) all += l + "|";
    // The bar after each line keeps a search from matching across two alert lines.
    return all;
  }
};

// ---- reading -------------------------------------------------------------------------------

TEST(FdrRules, NumbersTimesAndDates) {
  struct fdr_t_num {
    const char* word;
    float value;
  };
  // The longest leading number counts and the rest is ignored, so "12abc" is 12. Words for nan and
  // infinity, a value too large for a float (1e39) and a double sign all give 0, and "0x10" is not
  // read as 16.
  for (const fdr_t_num& c : std::vector<fdr_t_num>{{"10", 10.0f},
                                                   {"-2.50", -2.5f},
                                                   {"+3e2", 300.0f},
                                                   {"12abc", 12.0f},
                                                   {"abc", 0.0f},
                                                   {"", 0.0f},
                                                   {"nan", 0.0f},
                                                   {"inf", 0.0f},
                                                   {"-inf", 0.0f},
                                                   {"1e39", 0.0f},
                                                   {"+-1", 0.0f},
                                                   {"0x10", 0.0f}})
    EXPECT_EQ(FDR_number(c.word), c.value) << c.word;

  EXPECT_FLOAT_EQ(FDR_time_text("10"), 10.0f);
  EXPECT_FLOAT_EQ(FDR_time_text("-2.50"), -2.5f);
  // Separators are dropped and the digits run together, so "1:30" is 130 and not 90 seconds.
  EXPECT_FLOAT_EQ(FDR_time_text("1:30"), 130.0f);
  EXPECT_FLOAT_EQ(FDR_time_text("2-+5"), 25.0f);  // the last sign wins
  EXPECT_EQ(FDR_time_text(std::string(60, '9')), 0.0f);  // overflows: no time at all
  // Sixty digits after a point give 0 as well, although the value would be only 1.
  EXPECT_EQ(FDR_time_text("1." + std::string(60, '0')), 0.0f);

  // 18 * 3600 + 54 * 60 + 32 = 68072 seconds.
  EXPECT_EQ(FDR_time_of_day("18:54:32"), 68072.0f);
  // Digits are taken by their position in hh:mm:ss. In "7:05" the 7 stands in the tens of hours
  // and the 5 in the tens of minutes: 70 * 3600 + 50 * 60 = 255000.
  EXPECT_EQ(FDR_time_of_day("7:05"), 255000.0f);
  EXPECT_EQ(FDR_time_of_day(""), 0.0f);

  // Months count as 30 days and the first day is 0: 2 * 30 + 5 - 1 = 64. The result is held to
  // 0..364, which is why 13/30, at 389, gives 364 and 00/00 gives 0.
  EXPECT_EQ(FDR_date("03/05/02"), 64);
  EXPECT_EQ(FDR_date("12/31/99"), 360);
  EXPECT_EQ(FDR_date("13/30"), 364);
  EXPECT_EQ(FDR_date("00/00"), 0);
}

TEST(FdrParse, HeaderEntriesAndListsInAnyLetterCase) {
  // The comment line and the unknown XXXX key must be passed over without disturbing the entries
  // around them.
  const fdr_file_struct f = fdr_t_parse(
      fdr_t_head() + fdr_t_file({"COMM a take-off, from the ramp",
                                 "acft Aircraft/General Aviation/Trainer/Trainer.acf",
                                 "Tail N8141Q", "TIME 18:54:32", "DATE 03/05/02", "PRES 29.92",
                                 "TEMP 65", "WIND 230,17", "WARN 10,Resources/sounds/alert/a.wav",
                                 "TEXT 10,Copilot left, here", "MARK 12.5,Approach began here",
                                 "EVNT 10,5", "XXXX anything at all"}));
  ASSERT_EQ(f.readable, 1);
  EXPECT_EQ(f.version, 1);
  EXPECT_EQ(f.acft, "Aircraft/General Aviation/Trainer/Trainer.acf");
  EXPECT_EQ(f.tail, "N8141Q");
  EXPECT_EQ(f.time_str, "18:54:32");
  EXPECT_EQ(f.start_time_of_day, 68072.0f);
  EXPECT_EQ(f.date_jan1, 64);
  EXPECT_FLOAT_EQ(f.pres_inhg, 29.92f);
  EXPECT_EQ(f.temp_f, 65.0f);
  EXPECT_EQ(f.wind_dir, 230.0f);
  EXPECT_EQ(f.wind_kts, 17.0f);
  ASSERT_EQ(f.warn.size(), 1u);
  EXPECT_EQ(f.warn[0].time, 10.0f);
  EXPECT_EQ(f.warn[0].text, "Resources/sounds/alert/a.wav");
  ASSERT_EQ(f.text.size(), 1u);
  EXPECT_EQ(f.text[0].text, "Copilot left");  // the text ends at a comma
  ASSERT_EQ(f.mark.size(), 1u);
  EXPECT_EQ(f.mark[0].time, 12.5f);
  EXPECT_EQ(f.mark[0].text, "Approach began here");
  // The file gives a start and a length, and the record keeps the start and the end: 10 and 10 +
  // 5.
  EXPECT_EQ(f.evnt, (std::vector<float>{10.0f, 15.0f}));
  EXPECT_TRUE(f.rows.empty());
  // The three are counts, so a sum of 0 means that each of them is 0.
  EXPECT_EQ(f.short_rows + f.warn_dropped + f.warn_refused, 0);
}

// Files written on any system read alike: lone LF and lone CR end lines too, and an entry's
// missing field never takes the next line.
TEST(FdrParse, EveryLineEndGivesTheSameRecord) {
  // "TAIL" has no field and "TEX" is no whole key; each is followed by a line that would be lost
  // if the reader ran on past the line end. The first row is split into 50 numbers and, with its
  // key cut off, 45 more.
  const std::vector<std::string> lines = {
      "I", "1", "TAIL", "MARK 5,first", "TEX", "MARK 6,second", "TIME 01:00:00",
      fdr_t_row(0.0f, 50), fdr_t_row(100.0f, 45).substr(5), "WIND 90", "DATA 7"};
  std::vector<fdr_file_struct> read;
  for (const char* eol : {"\r\n", "\n", "\r"}) read.push_back(fdr_t_parse(fdr_t_file(lines, eol)));
  for (const fdr_file_struct& f : read) {
    EXPECT_EQ(f.tail, "");
    ASSERT_EQ(f.mark.size(), 2u);
    EXPECT_EQ(f.mark[1].text, "second");
    ASSERT_EQ(f.rows.size(), 2u);
    EXPECT_EQ(f.rows[0].v[49], 49.0f);
    EXPECT_EQ(f.rows[0].v[50], 100.0f);  // a row may wrap over lines
    // Column 94 is the 45th number of the continuation line: 100 + 44.
    EXPECT_EQ(f.rows[0].v[94], 144.0f);
    // A row keeps the start time in force when it was read, here the one from the TIME line above
    // it.
    EXPECT_EQ(f.rows[0].start_time_of_day, 3600.0f);
    EXPECT_EQ(f.wind_dir, 90.0f);
    EXPECT_EQ(f.wind_kts, 0.0f);
    EXPECT_EQ(f.rows[1].v[0], 7.0f);  // the last row ends with the data
  }
  // Comparing bytes covers all 95 columns and the start time at once. The row count asserted in
  // the loop above keeps the comparison inside both vectors.
  for (size_t k = 1; k < read.size(); ++k)
    EXPECT_EQ(std::memcmp(read[0].rows.data(), read[k].rows.data(),
                          read[0].rows.size() * sizeof(fdr_row_struct)),
              0);
}

TEST(FdrParse, RowsThatAreShortLongOrEmptyAndFilesWithoutHeader) {
  // One file holds a short row, a row with one number too many, a full row and a last line without
  // an ending, so damage from one would show in the next.
  const fdr_file_struct f = fdr_t_parse(
      fdr_t_head() + fdr_t_file({"DATA 1,,2, 3", "WARN 4,Resources/sounds/alert/a.wav",
                                 fdr_t_row(10.0f, 96), fdr_t_row(20.0f)}) +
      "MARK 9,no line end");
  ASSERT_EQ(f.rows.size(), 3u);
  // Two commas in a row skip; a key ends a short row, whose missing values are 0.
  EXPECT_EQ(f.rows[0].v[0], 1.0f);
  EXPECT_EQ(f.rows[0].v[1], 2.0f);
  EXPECT_EQ(f.rows[0].v[2], 3.0f);
  EXPECT_EQ(f.rows[0].v[3], 0.0f);
  // Only the first row counts as short; the one with 96 numbers does not.
  EXPECT_EQ(f.short_rows, 1);
  ASSERT_EQ(f.warn.size(), 1u);
  EXPECT_EQ(f.warn[0].time, 4.0f);
  // A 96th number is read as a key that matches nothing; the next row is not shifted.
  EXPECT_EQ(f.rows[1].v[94], 104.0f);
  EXPECT_EQ(f.rows[2].v[0], 20.0f);
  EXPECT_EQ(f.rows[2].v[94], 114.0f);
  ASSERT_EQ(f.mark.size(), 1u);
  EXPECT_EQ(f.mark[0].text, "no line end");

  // Nothing at all, a wrong first letter and an empty first line each make the file unreadable.
  for (const char* bytes : {"", "X\r\n1\r\nTAIL N1\r\n", "\r\n1\r\n"})
    EXPECT_EQ(fdr_t_parse(bytes).readable, 0) << bytes;
  // The letter A is accepted as well as I, and the text after it is read the same way.
  const fdr_file_struct big_endian_letter = fdr_t_parse("A\n1\nTAIL N2\n");
  EXPECT_EQ(big_endian_letter.readable, 1);
  EXPECT_EQ(big_endian_letter.tail, "N2");
  const fdr_file_struct v2 = fdr_t_parse("I\r\n2\r\nTAIL N3\r\n");
  // The version is still reported for an unsupported file, but the entries after it are not read.
  EXPECT_EQ(v2.version, 2);
  EXPECT_EQ(v2.tail, "");
}

TEST(FdrParse, RefusedPathsTailsAndWarningsPastTheSoundSlots) {
  std::vector<std::string> lines = {"ACFT Aircraft/Good.acf", "ACFT ../x.acf", "TAIL " +
                                    std::string(60, 'N')};
  // 110 warnings against the 101 that are kept, so the last nine find no place.
  for (int k = 0; k < 110; ++k) lines.push_back("WARN " + std::to_string(k) + ",s/w.wav");
  lines.push_back("WARN 1,/etc/passwd");
  const fdr_file_struct f = fdr_t_parse(fdr_t_head() + fdr_t_file(lines));
  EXPECT_EQ(f.acft, "Aircraft/Good.acf");  // a refused path keeps the one before
  EXPECT_EQ(f.acft_refused, "../x.acf");
  EXPECT_FALSE(f.has_tail);
  EXPECT_EQ(f.tail_refused.size(), 60u);
  EXPECT_EQ(f.warn.size(), 101u);
  // Nine from the loop and the one after it. Its path is bad too, but with the list already full
  // it counts as dropped.
  EXPECT_EQ(f.warn_dropped, 10);

  // An absolute path, a drive letter, a climb in the middle, a wrong extension and no extension:
  // each is refused and its text kept for the alert.
  for (const char* path : {"/abs/x.acf", "C:x.acf", "a/../../x.acf", "a/x.wav", "a/x"}) {
    const fdr_file_struct g = fdr_t_parse(fdr_t_head() + "ACFT " + path + "\r\n");
    EXPECT_FALSE(g.has_acft) << path;
    EXPECT_EQ(g.acft_refused, path);
  }
  EXPECT_EQ(fdr_t_parse(fdr_t_head() + "WARN 1,../x.wav\r\n").warn_refused, 1);
  // A tail number of 39 characters is still taken whole, while the one of 60 above is refused.
  EXPECT_EQ(fdr_t_parse(fdr_t_head() + "TAIL " + std::string(39, 'T') + "\r\n").tail.size(), 39u);
}

TEST(FdrParse, RowsPastTheRecordingKeepOnlyTheLast) {
  std::string bytes = fdr_t_head();
  // Each row's only number is its own index, so the rows that were kept can be told from their
  // values.
  for (int k = 0; k < FDR_ROWS_MAX + 3; ++k) bytes += "DATA " + std::to_string(k) + "\r\n";
  const fdr_file_struct f = fdr_t_parse(bytes);
  EXPECT_EQ(f.rows_read, FDR_ROWS_MAX + 3);
  // The first FDR_ROWS_MAX rows stay in place and one further element holds the latest row read
  // after them. Three extra rows therefore leave only the third, with the value FDR_ROWS_MAX + 2.
  ASSERT_EQ(f.rows.size(), size_t(FDR_ROWS_MAX + 1));
  EXPECT_EQ(f.rows[FDR_ROWS_MAX - 1].v[0], float(FDR_ROWS_MAX - 1));
  EXPECT_EQ(f.rows[FDR_ROWS_MAX].v[0], float(FDR_ROWS_MAX + 2));
}

// ---- applying ------------------------------------------------------------------------------

TEST_F(FdrTest, TheMinimalFileClearsTheRecording) {
  apply("I\r\n1 x\r\n");
  EXPECT_EQ(pat.got_file, 1);
  EXPECT_EQ(fdr.f_max, -1);
  // The warning put there by SetUp is gone, although the file has no WARN line.
  EXPECT_TRUE(pat.warn.empty());
  // Without a TIME line the recording starts at noon.
  EXPECT_EQ(pat.start_time_of_day, FDR_NOON);
  EXPECT_STREQ(veh[0].path, "current.acf");  // the current aircraft is the one reloaded
  EXPECT_TRUE(alerts_.alerts().empty());
}

TEST_F(FdrTest, HeaderValuesReachTheConditionsAndTheCaptions) {
  apply(fdr_t_head() + fdr_t_file({"ACFT Aircraft/T/T.acf", "TAIL N81", "TIME 18:54:32",
                                   "DATE 13/30", "PRES 29.92", "TEMP 65", "WIND 230,17",
                                   "WARN 10,s/a.wav", "WARN 11,s/b.wav", "TEXT 3,hello",
                                   "MARK 4,m", "EVNT 10,5"}));
  // The file's path is relative, and the program's own folder is put in front of it.
  EXPECT_EQ(std::string(veh[0].path), app_path + "Aircraft/T/T.acf");
  EXPECT_STREQ(veh[0].tailnum, "N81");
  EXPECT_EQ(fdr.acf_name, "Aircraft/T/T.acf");
  EXPECT_EQ(pat.start_time_of_day, 68072.0f);
  // The date's upper limit holds here too: 13/30 arrives as 364.
  EXPECT_EQ(mnw.locl_date_jan1, 364);
  // (65 - 32) * 5 / 9 = 18.333 degrees Celsius.
  EXPECT_NEAR(con.sl_T_cel, 18.333f, 0.001f);
  EXPECT_EQ(fdr.temp_str, "65");
  EXPECT_EQ(fdr.pres_str, "29.92");
  EXPECT_NEAR(con.sl_P_pas, 101320.0f, 20.0f);
  EXPECT_EQ(fdr.wind_str, "230 deg @ 17 kt");
  // The file has a single wind, which is set in each layer.
  for (int k = 0; k < ATM_WIND_LAYERS; ++k) {
    EXPECT_EQ(atm.set_wind_dir_mag[k], 230.0f);
    EXPECT_EQ(atm.set_wind_spd_kts[k], 17.0f);
  }
  ASSERT_EQ(pat.warn.size(), 2u);
  // Warning sounds take consecutive indices from 121 in the order of the file.
  EXPECT_EQ(pat.warn[0].warn_index, 121);
  EXPECT_EQ(pat.warn[1].warn_index, 122);
  ASSERT_EQ(pat.text.size(), 1u);
  EXPECT_EQ(pat.text[0].text_str, "hello");
  ASSERT_EQ(pat.mark.size(), 1u);
  ASSERT_EQ(pat.evnt.size(), 1u);
  EXPECT_EQ(pat.evnt[0].time2, 15.0f);

  // The header strings stay until a line of a later file sets them.
  apply(fdr_t_head() + "TIME 00:00:10\r\n");
  EXPECT_EQ(fdr.wind_str, "230 deg @ 17 kt");
  EXPECT_EQ(fdr.time_str, "00:00:10");
  EXPECT_STREQ(veh[0].tailnum, "N81");
}

// Each column reaches its own field: every column stored with its own value reads back as it
// was given, so no two columns share a field and each conversion has its inverse.
TEST_F(FdrTest, EveryColumnLandsInAFieldOfItsOwn) {
  // All columns are stored before the first is read back. If two shared a field, the later store
  // would overwrite the earlier one and its check would fail.
  for (int col = 0; col < FDR_COLUMNS; ++col) FDR_store(col, float(col + 2), 0.0f);
  for (int col = 0; col < FDR_COLUMNS; ++col)
    EXPECT_NEAR(FDR_live_value(col), float(col + 2), 0.001f * float(col + 2))
        << FDR_column_label(col);
}

TEST_F(FdrTest, ColumnsAndTheirConversions) {
  // One row: store `value` in column `col`, then `field` must return `stored`. The lambdas read
  // the globals when called, so they see the value after the store.
  struct fdr_t_col {
    int col;
    float value;
    std::function<double()> field;
    double stored;
  };
  flt_struct& f = flt[0];
  // Feet become metres (1000 gives 304.8), flags and frequencies lose their fraction (1.9 gives 1,
  // 11030.7 gives 11030), frequencies are held to 0..99999, and a number too large for an int ends
  // at its maximum.
  const std::vector<fdr_t_col> cases = {
      {2, -117.5f, [&] { return f.dob_lon; }, -117.5},
      {4, 1000.0f, [&] { return f.dob_ele; }, 304.8},
      {5, 100.0f, [&] { return f.y_agl_mtr; }, 30.48},
      {16, 1.9f, [&] { return f.stall_warning; }, 1},
      {21, -0.7f, [&] { return f.gear_handle; }, 0},
      {22, 0.25f, [&] { return veh[0].gear[0].dep_rat; }, 0.25},
      {24, 0.75f, [&] { return veh[0].gear[2].dep_rat; }, 0.75},
      {25, 11030.7f, [&] { return nav.Nfreq[0]; }, 11030},
      {26, 3e9f, [&] { return nav.Nfreq[1]; }, 99999},
      {26, -5.0f, [&] { return nav.Nfreq[1]; }, 0},
      {29, 120.0f, [&] { return nav.has_dme[0]; }, 1},
      {30, 0.0f, [&] { return nav.has_dme[1]; }, 0},
      {32, -1.5f, [&] { return nav.nav_type[1]; }, 4},
      {44, 3e30f, [&] { return nav.mode_thro; }, 2147483647},
      {58, 1.0f, [&] { return stg.BB_pullup; }, 1},
      {59, 0.5f, [&] { return f.engn[0].thro_ref; }, 0.5},
      {62, 0.8f, [&] { return f.engn[3].thro_ref; }, 0.8},
      {63, 95.0f, [&] { return f.engn[0].N1; }, 95.0},
      {79, 3600.0f, [&] { return f.engn[0].FF_kgs; }, 3600.0 * double(con.lbhtokgs)},
      {83, 100.0f, [&] { return f.engn[0].TRQ_nm; }, 100.0 * double(con.ftlbtonm)},
      {87, 2400.0f, [&] { return f.engn[0].prop_rsc; }, 2400.0 * double(con.rpmtorsc)},
      {94, 20.0f, [&] { return f.engn[3].pitch_deg_ref; }, 20.0},
  };
  // Each case is checked right after its own store, so a column may appear twice, as 26 does.
  for (const fdr_t_col& c : cases) {
    FDR_store(c.col, c.value, 0.0f);
    EXPECT_NEAR(c.field(), c.stored, 0.01 + 1e-6 * std::fabs(c.stored)) << FDR_column_label(c.col);
  }
  // The third argument is the start time of day. Column 0 sets the elapsed time and, added to that
  // start, the local time: 68072 + 10 = 68082.
  FDR_store(0, 10.0f, 68072.0f);
  EXPECT_EQ(mnw.totl_time, 10.0f);
  EXPECT_EQ(mnw.locl_time, 68082.0f);
}

TEST_F(FdrTest, RowsFillTheRecordingAndATimeLineMovesOnlyTheRowsAfterIt) {
  apply(fdr_t_head() + fdr_t_file({fdr_t_row(1.0f), "TIME 01:00:00", fdr_t_row(2.0f)}));
  ASSERT_EQ(fdr.f_max, 1);
  const snap_struct s0 = pat.snap[0];
  const snap_struct s1 = pat.snap[1];
  // This row stands before the TIME line, so it still counts from noon.
  EXPECT_EQ(s0.lcl_tot_time[0], FDR_NOON + 1.0f);
  EXPECT_EQ(s1.lcl_tot_time[0], 3600.0f + 2.0f);
  EXPECT_EQ(s1.lcl_tot_time[1], 2.0f);
  EXPECT_TRUE(snap_is_usable(s1));

  // The table shows a recorded row as the file gave it, within the snapshot's resolution.
  snap_view_struct v{};
  // The same snapshot is given as both ends, so no other row can influence the view.
  snap_decode(s1, s1, 0.0f, &v);
  float cells[FDR_COLUMNS];
  FDR_row_values(v, cells);
  EXPECT_EQ(cells[0], 2.0f);
  // Column k of this row was given as 2 + k, so column 2 must read 4. The tolerances differ
  // because the snapshot stores some fields more coarsely than others; the heading may be 2 off.
  EXPECT_NEAR(cells[2], 4.0f, 1e-5);  // longitude
  EXPECT_NEAR(cells[3], 5.0f, 1e-5);  // latitude
  EXPECT_NEAR(cells[4], 6.0f, 0.01f);  // feet
  EXPECT_NEAR(cells[11], 13.0f, 2.0f);  // heading
  EXPECT_NEAR(cells[25], 27.0f, 0.5f);  // NAV-1
}

TEST_F(FdrTest, AFullRecordingThenTheLastRowOnlySetsTheLiveState) {
  std::string bytes = fdr_t_head();
  // The bound is inclusive, which makes one row more than the recording holds.
  for (int k = 0; k <= FDR_ROWS_MAX; ++k) bytes += fdr_t_row(float(k), 1) + "\r\n";
  apply(bytes);
  EXPECT_EQ(fdr.f_max, FDR_ROWS_MAX - 1);
  EXPECT_EQ(pat.snap[FDR_ROWS_MAX - 1].lcl_tot_time[1], float(FDR_ROWS_MAX - 1));
  // The extra row has no snapshot, but its time reaches the live state.
  EXPECT_EQ(mnw.totl_time, float(FDR_ROWS_MAX));
  // Rows of one number are short: one alert counts them.
  ASSERT_EQ(alerts_.alerts().size(), 1u);
  EXPECT_NE(alert_text().find("6001 DATA row"), std::string::npos) << alert_text();
}

TEST_F(FdrTest, WhatCannotBeUsedIsListedInOneAlertAndTheRestIsRead) {
  std::vector<std::string> lines = {"ACFT ../x.acf", "TAIL " + std::string(60, 'N'),
                                    fdr_t_row(0.0f, 3)};
  for (int k = 0; k < 110; ++k) lines.push_back("WARN " + std::to_string(k) + ",s/w.wav");
  apply(fdr_t_head() + fdr_t_file(lines));
  EXPECT_STREQ(veh[0].path, "current.acf");
  EXPECT_STREQ(veh[0].tailnum, "N-OWN");
  EXPECT_EQ(pat.warn.size(), 101u);
  // The 101 sounds take the indices 121 to 221.
  EXPECT_EQ(pat.warn.back().warn_index, 221);
  // The row of three numbers is still recorded, at index 0; being short only earns it a mention in
  // the alert.
  EXPECT_EQ(fdr.f_max, 0);
  ASSERT_EQ(alerts_.alerts().size(), 1u);
  EXPECT_EQ(alerts_.alerts()[0].type, ALERT_WARN);
  const std::string text = alert_text();
  // One part for each problem. The nine warnings are the 110 in the file less the 101 kept.
  for (const char* part : {"../x.acf", "tail number", "9 warning", "1 DATA row"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
}

TEST_F(FdrTest, AWrongVersionIsSaidAndChangesNothing) {
  apply("I\r\n2\r\nTAIL N99\r\n" + fdr_t_row(1.0f) + "\r\n");
  EXPECT_EQ(pat.got_file, 0);
  // The one warning is the one from SetUp: a refused file must not clear the earlier recording.
  EXPECT_EQ(pat.warn.size(), 1u);
  EXPECT_EQ(fdr.f_max, -1);
  EXPECT_STREQ(veh[0].tailnum, "N-OWN");
  ASSERT_EQ(alerts_.alerts().size(), 1u);
  EXPECT_EQ(alerts_.alerts()[0].lines[0],
            "The following file is the wrong version for this version of Aviorna:");
  EXPECT_EQ(alerts_.alerts()[0].lines[2], "Throw that file away.");
}

TEST_F(FdrTest, ReadingAFileThatCannotBeOpenedChangesNothing) {
  temp_folder_class tmp;
  // The folder is new, so the name cannot exist in it. Both this and an empty name return 0 before
  // the recording is touched.
  EXPECT_EQ(FDR_read_file(tmp / "none.fdr"), 0);
  EXPECT_EQ(FDR_read_file(""), 0);
  EXPECT_EQ(pat.got_file, 0);
  EXPECT_EQ(pat.warn.size(), 1u);
}

// ---- the window's decisions ----------------------------------------------------------------

TEST(FdrWindow, RowsColumnsLabelsAndDigits) {
  // With no file only the label row; with f_cen 10, row 9 gives the labels and 10-45 values.
  EXPECT_TRUE(FDR_row_shown(-1, 0));
  EXPECT_FALSE(FDR_row_shown(-1, 10));
  // A row's place is its index less f_cen. Places -1 to 35 are drawn, and -1 is the line above the
  // values, used for labels.
  EXPECT_EQ(FDR_row_place(9, 10), -1);
  EXPECT_FALSE(FDR_row_shown(8, 10));
  EXPECT_TRUE(FDR_row_shown(45, 10));
  EXPECT_FALSE(FDR_row_shown(46, 10));

  // Columns are 40 apart and the first starts at 20, less the scroll: 20 + 75 * 40 - 3000 = 20.
  // The index counts from 0, so 75 is the 76th column.
  EXPECT_EQ(FDR_column_x(75, 3000.0f), 20.0f);  // at the far end columns 76..95 show
  EXPECT_EQ(FDR_column_x(94, 3000.0f), 780.0f);
  EXPECT_LT(FDR_column_x(74, 3000.0f), 20.0f);
  EXPECT_EQ(FDR_column_x(0, 0.0f), 20.0f);  // at the start columns 1..24
  EXPECT_EQ(FDR_column_x(23, 0.0f), 940.0f);

  struct fdr_t_label {
    const char* label;
    const char* upper;
    const char* lower;
  };
  // The split is by position: five characters go to the upper line, the sixth is dropped whatever
  // it is, and the rest go to the lower line. A tab counts as one character.
  for (const fdr_t_label& c : std::vector<fdr_t_label>{{"\tOM  over", "\tOM  ", "ver"},
                                                       {"\tDH    ft", "\tDH  ", " ft"},
                                                       {" time secon", " time", "secon"},
                                                       {"   N1     %", "   N1", "    %"}}) {
    std::string upper, lower;
    FDR_split_label(c.label, &upper, &lower);
    EXPECT_EQ(upper, c.upper);
    EXPECT_EQ(lower, c.lower);
  }
  // Large numbers give up their decimal; 9999 still has one.
  EXPECT_EQ(FDR_cell_decimals(12345.6f), 0);
  EXPECT_EQ(FDR_cell_decimals(9999.0f), 1);
  EXPECT_EQ(FDR_cell_decimals(-3.2f), 1);

  EXPECT_STREQ(FDR_column_label(0), " time secon");
  EXPECT_STREQ(FDR_column_label(58), " GPWS   0/1");
  // Columns 59 to 62 are one quantity for four engines and share a label; the next quantity starts
  // at 63.
  EXPECT_STREQ(FDR_column_label(59), "throt ratio");
  EXPECT_STREQ(FDR_column_label(62), "throt ratio");
  EXPECT_STREQ(FDR_column_label(63), "   N1     %");
  EXPECT_STREQ(FDR_column_label(94), "p-pit   deg");
}

}  // namespace
