// The instrument specification files: where each file is found, what a row reads, and what a
// broken aircraft copy or a damaged default tree does. The default files are the generated
// tree's, copied into a temporary installation per test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/hl_types.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Every array the loader writes, to compare two loads and to put the process state back.
struct spec_arrays_struct {
  // Slots 0 to 3 follow the column order of a tape row (bottom, top of t, then bottom, top of v),
  // and slot 4 holds the fifth column. AircraftCopyReplacesItsEntryOnly relies on this order when
  // it loops over the first four.
  float tape[5][INS_TAPE_ENTRIES][INS_TAPE_ROWS];
  float scroll[4][INS_SCROLL_ENTRIES][INS_SCROLL_ROWS];
  float sma[INS_SCROLL_ENTRIES], scale[INS_SCROLL_ENTRIES];
  int big[INS_SCROLL_ENTRIES], num[INS_SCROLL_ENTRIES];
  float cus[8][INS_CUS_TYPES];

  // Each member is filled whole from its global, so two snapshots can be compared byte by byte. An
  // array added to the loader needs a member here, a copy in take() and the matching copy in
  // put().
  static spec_arrays_struct take() {
    spec_arrays_struct a;
    std::memcpy(a.tape[0], t_bot_tape, sizeof t_bot_tape);
    std::memcpy(a.tape[1], t_top_tape, sizeof t_top_tape);
    std::memcpy(a.tape[2], v_bot_tape, sizeof v_bot_tape);
    std::memcpy(a.tape[3], v_top_tape, sizeof v_top_tape);
    std::memcpy(a.tape[4], misc1_tape, sizeof misc1_tape);
    std::memcpy(a.scroll[0], s_lft_scroll, sizeof s_lft_scroll);
    std::memcpy(a.scroll[1], s_rgt_scroll, sizeof s_rgt_scroll);
    std::memcpy(a.scroll[2], t_bot_scroll, sizeof t_bot_scroll);
    std::memcpy(a.scroll[3], t_top_scroll, sizeof t_top_scroll);
    std::memcpy(a.sma, sma_tic_scroll, sizeof a.sma);
    std::memcpy(a.scale, scale_scroll, sizeof a.scale);
    std::memcpy(a.big, big_tic_scroll, sizeof a.big);
    std::memcpy(a.num, num_mod_scroll, sizeof a.num);
    const float* cus[8] = {cus_dat_1, cus_dat_2, cus_dat_3, cus_dat_4,
                           cus_dat_5, cus_dat_6, cus_dat_7, cus_dat_8};
    // The local cus holds pointers, so the size has to come from the member row; sizeof cus[k]
    // would copy only the bytes of a pointer.
    for (int k = 0; k < 8; ++k) std::memcpy(a.cus[k], cus[k], sizeof a.cus[k]);
    return a;
  }
  // The reverse of take(): the slot numbers must pair with the same globals in both, or a restore
  // would swap arrays between tests.
  void put() const {
    std::memcpy(t_bot_tape, tape[0], sizeof t_bot_tape);
    std::memcpy(t_top_tape, tape[1], sizeof t_top_tape);
    std::memcpy(v_bot_tape, tape[2], sizeof v_bot_tape);
    std::memcpy(v_top_tape, tape[3], sizeof v_top_tape);
    std::memcpy(misc1_tape, tape[4], sizeof misc1_tape);
    std::memcpy(s_lft_scroll, scroll[0], sizeof s_lft_scroll);
    std::memcpy(s_rgt_scroll, scroll[1], sizeof s_rgt_scroll);
    std::memcpy(t_bot_scroll, scroll[2], sizeof t_bot_scroll);
    std::memcpy(t_top_scroll, scroll[3], sizeof t_top_scroll);
    std::memcpy(sma_tic_scroll, sma, sizeof sma);
    std::memcpy(scale_scroll, scale, sizeof scale);
    std::memcpy(big_tic_scroll, big, sizeof big);
    std::memcpy(num_mod_scroll, num, sizeof num);
    float* dst[8] = {cus_dat_1, cus_dat_2, cus_dat_3, cus_dat_4,
                     cus_dat_5, cus_dat_6, cus_dat_7, cus_dat_8};
    // Here cus is the member array, not a table of pointers, so sizeof cus[k] is a full row of
    // INS_CUS_TYPES floats.
    for (int k = 0; k < 8; ++k) std::memcpy(dst[k], cus[k], sizeof cus[k]);
  }
};

// Sub paths are ':' separated and relative: the same string names the default below
// Resources/bitmaps and the aircraft's copy below its own folder. This one fills tape entry 1.
constexpr const char* kAsi = "cockpit:standard six:airspeed:ASI_linear.txt";
constexpr const char* kHudAsi = "cockpit:HUD:HUD_airspeed.txt";
constexpr const char* kTurn = "cockpit:standard six:turn slip:turn.txt";
// The index into cus_dat_1 to cus_dat_8 that kTurn fills; its single row sets the first two
// arrays.
constexpr int kTurnType = 546;

// Only sub is converted, so root must already be a platform path ending in '/'. With root "/t/"
// and sub "cockpit:HUD:a.txt" the result is "/t/cockpit/HUD/a.txt".
std::string platform_path(const std::string& root, const std::string& sub) {
  std::string p = sub;
  for (char& c : p)
    if (c == ':') c = '/';
  return root + p;
}

// Gives each test its own installation with a full set of default files and an aircraft folder
// without copies. The loader writes process-wide arrays, so SetUp snapshots them and TearDown puts
// them back.
class InsSpecs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The snapshot has to come before any load, since TearDown restores exactly what is taken
    // here.
    saved_ = spec_arrays_struct::take();
    std::memcpy(saved_path_, veh[0].path, sizeof saved_path_);
    // The qualified call reaches the std::ios overload that takes a buffer, which a file stream's
    // own rdbuf() hides. From here on the log text can be read from log_.
    xer_old_ = xer.std::ios::rdbuf(log_.rdbuf());
    APP_set_paths(tmp_.path());
    // The default files, as the build generated them.
    for (int i = 0; i < INS_SPEC_FILES; ++i) {
      const std::string sub = INS_spec_files()[i].sub_path;
      const std::string to = platform_path(tmp_.path() + "Resources/bitmaps/", sub);
      fs::create_directories(fs::path(to).parent_path());
      // Copies, not the generated tree itself, because tests delete and damage default files. A
      // missing source file throws and fails the test in SetUp.
      fs::copy_file(platform_path(std::string(CORVESSA_TREE) + "/Resources/bitmaps/", sub), to);
    }
    fs::create_directories(tmp_.path() + "Aircraft/Mine");
    // No Mine.acf is written: these tests need only the path, from which the aircraft's folder is
    // derived.
    set_aircraft(app_path + "Aircraft:Mine:Mine.acf");
  }
  void TearDown() override {
    // Must happen before log_ is destroyed, or xer would keep a pointer to a dead buffer.
    xer.std::ios::rdbuf(xer_old_);
    std::memcpy(veh[0].path, saved_path_, sizeof saved_path_);
    saved_.put();
  }

  static void set_aircraft(const std::string& path) {
    // snprintf cuts an overlong path to the buffer and still ends it with a zero.
    std::snprintf(veh[0].path, sizeof veh[0].path, "%s", path.c_str());
  }
  // A file beside the aircraft at `sub`.
  void write_own(const std::string& sub, const std::string& bytes) {
    const std::string to = platform_path(tmp_.path() + "Aircraft/Mine/", sub);
    fs::create_directories(fs::path(to).parent_path());
    TEST_write_file(to, bytes);
  }
  void remove_default(const std::string& sub) {
    fs::remove(platform_path(tmp_.path() + "Resources/bitmaps/", sub));
  }

  // Members are destroyed in reverse order, so the guard, declared first, goes last, after the log
  // and the temporary folder.
  global_guard_class guard_;
  temp_folder_class tmp_;
  std::ostringstream log_;

 private:
  spec_arrays_struct saved_;
  char saved_path_[sizeof(veh[0].path)];
  std::streambuf* xer_old_ = nullptr;
};

bool same_arrays(const spec_arrays_struct& a, const spec_arrays_struct& b) {
  // A byte comparison is valid because the struct holds only float and int arrays, with no padding
  // between them. It is stricter than ==: 0.0 and -0.0 count as different.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(InsSpecTable, HoldsEachEntryAndTypeOnce) {
  int tapes = 0, scrolls = 0, customs = 0;
  bool tape_seen[INS_TAPE_ENTRIES] = {}, scroll_seen[INS_SCROLL_ENTRIES] = {};
  bool type_seen[INS_CUS_TYPES] = {};
  for (int i = 0; i < INS_SPEC_FILES; ++i) {
    const ins_spec_file_struct& f = INS_spec_files()[i];
    SCOPED_TRACE(f.sub_path);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(std::string(f.sub_path).rfind("cockpit:", 0), 0u);
    EXPECT_EQ(std::string(f.sub_path).substr(std::strlen(f.sub_path) - 4), ".txt");
    switch (f.kind) {
      case INS_SPEC_TAPE:
        ++tapes;
        // A fatal check, because the index is used on the seen array right after it; a bad one
        // would read and write out of bounds.
        ASSERT_TRUE(f.index >= 0 && f.index < INS_TAPE_ENTRIES);
        EXPECT_FALSE(tape_seen[f.index]);
        tape_seen[f.index] = true;
        break;
      case INS_SPEC_SCROLL:
        ++scrolls;
        ASSERT_TRUE(f.index >= 0 && f.index < INS_SCROLL_ENTRIES);
        EXPECT_FALSE(scroll_seen[f.index]);
        scroll_seen[f.index] = true;
        break;
      case INS_SPEC_CUSTOM:
        ++customs;
        ASSERT_TRUE(f.index >= 0 && f.index < INS_CUS_TYPES);
        EXPECT_FALSE(type_seen[f.index]);
        type_seen[f.index] = true;
        // A custom row carries two values for the eight cus_dat arrays, so four rows fill all
        // eight and one row fills the first two.
        EXPECT_TRUE(f.rows == 1 || f.rows == 2 || f.rows == 4);
        break;
    }
  }
  EXPECT_EQ(tapes, 21);
  EXPECT_EQ(scrolls, 16);
  EXPECT_EQ(customs, 128);
}

TEST(InsSpecTable, AircraftFolderEndsAtTheLastSeparator) {
  struct folder_case {
    const char* path;
    const char* folder;
  } cases[] = {
      {"/inst/Aircraft:Mine:Mine.acf", "/inst/Aircraft:Mine:"},
      {"/inst/Aircraft/Mine/Mine.acf", "/inst/Aircraft/Mine/"},
      {"C:\\Aircraft\\Mine.acf", "C:\\Aircraft\\"},
      {"Mine.acf", "M"},  // no separator: only the first character
      {":Mine.acf", ":"},  // the first character is never looked at
      {"", ""},
  };
  for (const folder_case& c : cases) {
    SCOPED_TRACE(c.path);
    // The separator stays on the result, so a sub path can be appended to it directly.
    EXPECT_EQ(INS_aircraft_folder(c.path), c.folder);
  }
}

// The aircraft's copy of one file replaces that entry only; the rest come from the default tree,
// with either separator in the aircraft's path.
TEST_F(InsSpecs, AircraftCopyReplacesItsEntryOnly) {
  init_tapes_specs();
  const spec_arrays_struct defaults = spec_arrays_struct::take();
  write_own(kAsi, "I\n750 version\n1 2 3 4\n");
  for (const char* sep : {":", "/"}) {
    SCOPED_TRACE(sep);
    set_aircraft(app_path + "Aircraft" + sep + "Mine" + sep + "Mine.acf");
    init_tapes_specs();
    EXPECT_EQ(t_bot_tape[1][0], 1.0f);
    EXPECT_EQ(t_top_tape[1][0], 2.0f);
    EXPECT_EQ(v_bot_tape[1][0], 3.0f);
    EXPECT_EQ(v_top_tape[1][0], 4.0f);
    spec_arrays_struct now = spec_arrays_struct::take();
    // Puts the default back into the four cells the copy may change. The full comparison then
    // fails if any other cell moved, including entry 1 of misc1_tape.
    for (int k = 0; k < 4; ++k) now.tape[k][1][0] = defaults.tape[k][1][0];
    EXPECT_TRUE(same_arrays(now, defaults));
  }
}

TEST_F(InsSpecs, CommentsAfterTheNumbersAreSkipped) {
  write_own(kTurn, "I\r\n750 version\r\n5.5 -7\r\n");
  init_tapes_specs();
  // Kept aside because the next load overwrites the arrays.
  const float plain[2] = {cus_dat_1[kTurnType], cus_dat_2[kTurnType]};
  write_own(kTurn, "I\r\n750 version of the turn needle\r\n5.5 -7 pivot of the needle\r\n");
  init_tapes_specs();
  EXPECT_EQ(cus_dat_1[kTurnType], plain[0]);
  EXPECT_EQ(cus_dat_2[kTurnType], plain[1]);
  // Pins the real numbers as well: two loads that both read nothing would otherwise agree on zero.
  EXPECT_EQ(plain[0], 5.5f);
  EXPECT_EQ(plain[1], -7.0f);
  // A multi-row custom file with comments on every row.
  write_own("cockpit:standard six:HSIs:HSI_1_GA.txt",
            "I\n750 version\n1 2 pivot\n3 4 radii\n5 6 x\n7 8 last row, no line end");
  init_tapes_specs();
  const float* cus[8] = {cus_dat_1, cus_dat_2, cus_dat_3, cus_dat_4,
                         cus_dat_5, cus_dat_6, cus_dat_7, cus_dat_8};
  // Rows are spread in pairs: "1 2" goes to arrays 1 and 2, and "7 8" to arrays 7 and 8, so array
  // k + 1 holds k + 1.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(cus[k][557], k + 1.0f) << k;
}

// Custom values are cleared at each load: a type whose file is gone in both places reads 0.
TEST_F(InsSpecs, CustomValuesOfAnAbsentFileAreZero) {
  write_own(kTurn, "I\n750 version\n5.5 -7\n");
  init_tapes_specs();
  // Proves the value was non-zero first, so the zeros below come from clearing and not from a file
  // that never loaded.
  ASSERT_EQ(cus_dat_1[kTurnType], 5.5f);
  fs::remove(platform_path(tmp_.path() + "Aircraft/Mine/", kTurn));
  remove_default(kTurn);
  alert_recorder_class alerts;
  init_tapes_specs();
  const float* cus[8] = {cus_dat_1, cus_dat_2, cus_dat_3, cus_dat_4,
                         cus_dat_5, cus_dat_6, cus_dat_7, cus_dat_8};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(cus[k][kTurnType], 0.0f) << k;
  // An absent custom file is no fault, unlike an absent default tape or scroll file, which is
  // fatal.
  EXPECT_TRUE(alerts.alerts().empty());
}

TEST_F(InsSpecs, OtherVersionCountsAsMissing) {
  init_tapes_specs();
  const spec_arrays_struct defaults = spec_arrays_struct::take();
  write_own(kAsi, "I\n740 version\n1 2 3 4\n");
  alert_recorder_class alerts;
  init_tapes_specs();
  // The copy is passed over without a warning, and its well-formed numbers must not reach the
  // arrays.
  EXPECT_TRUE(same_arrays(spec_arrays_struct::take(), defaults));
  EXPECT_TRUE(alerts.alerts().empty());
}

TEST_F(InsSpecs, MissingDefaultTapeOrScrollFileIsFatal) {
  remove_default(kHudAsi);
  const auto fatal = TEST_fatal_of([] { init_tapes_specs(); });
  ASSERT_TRUE(fatal.has_value());
  EXPECT_EQ(fatal->lines[0], "File-scanning error!");
  EXPECT_EQ(fatal->lines[1], "");
  EXPECT_EQ(fatal->lines[2], "file:");
  // The message names the sub path with its ':' separators, not the full path on disk.
  EXPECT_EQ(fatal->lines[3], kHudAsi);
}

TEST_F(InsSpecs, BrokenDefaultFileIsFatal) {
  // The third field is no number and the fourth is absent. In an aircraft's copy this would be a
  // warning, but behind the default file there is nothing to fall back to.
  TEST_write_file(platform_path(tmp_.path() + "Resources/bitmaps/", kAsi), "I\n750 version\n1 2 x");
  const auto fatal = TEST_fatal_of([] { init_tapes_specs(); });
  ASSERT_TRUE(fatal.has_value());
  EXPECT_EQ(fatal->lines[3], kAsi);
}

TEST_F(InsSpecs, RowsReadAsTheirEntryWants) {
  // Entry 7 reads three drum rows; a fourth is ignored and the row past the count is untouched.
  s_lft_scroll[7][3] = 777.0f;
  write_own("cockpit:autopilot:autopilot select:ott_disp_HDG.txt",
            "I\n750 version\n1 2 3 4\n5 6 7 8\n9 10 11 12\n13 14 15 16\n");
  // Entry 6 reads two rows of five.
  write_own("cockpit:standard six:altimeters:alt_GA.txt",
            "I\n750 version\n1 2 3 4 -30\n5 6 7 8 30\n");
  // Entry 10 reads four drum rows and the tick rows.
  write_own("cockpit:EFIS:EFIS elements primary:el_altitude.txt",
            "I\r\n750 version\r\n0 1 2 3\r\n4 5 6 7\r\n8 9 10 11\r\n12 13 14 15\r\n"
            "50 step\r\n5 big\r\n10 numbered\r\n0.5 scale\r\n");
  init_tapes_specs();
  for (int r = 0; r < 3; ++r) {
    // The numbers count up along the rows, so column c of row r holds 4r + c + 1: row 2 gives 9 on
    // the left and 12 in the last column.
    EXPECT_EQ(s_lft_scroll[7][r], 4 * r + 1.0f);
    EXPECT_EQ(t_top_scroll[7][r], 4 * r + 4.0f);
  }
  EXPECT_EQ(s_lft_scroll[7][3], 777.0f);
  // The fifth column of a tape row lands in misc1_tape, one value per row.
  EXPECT_EQ(misc1_tape[6][0], -30.0f);
  EXPECT_EQ(misc1_tape[6][1], 30.0f);
  EXPECT_EQ(t_bot_tape[6][1], 5.0f);
  EXPECT_EQ(v_top_tape[6][1], 8.0f);
  EXPECT_EQ(s_rgt_scroll[10][3], 13.0f);
  // After the drum rows come four single values in fixed order: small step, big, numbered, scale.
  // Big and numbered are stored as integers.
  EXPECT_EQ(sma_tic_scroll[10], 50.0f);
  EXPECT_EQ(big_tic_scroll[10], 5);
  EXPECT_EQ(num_mod_scroll[10], 10);
  EXPECT_EQ(scale_scroll[10], 0.5f);
}

// An aircraft copy that does not read whole is logged, gets one warning naming it, and leaves the
// default values; an editor's copy without a final line end reads.
TEST_F(InsSpecs, BrokenAircraftCopyFallsBackToTheDefault) {
  init_tapes_specs();
  const spec_arrays_struct defaults = spec_arrays_struct::take();
  struct copy_case {
    const char* name;
    const char* sub;
    const char* bytes;
    bool reads;
  } cases[] = {
      {"no final line end", kAsi, "I\n750 version\n1 2 3 4", true},
      {"CR LF", kAsi, "I\r\n750 version\r\n1 2 3 4\r\n", true},
      {"cut mid-row", kAsi, "I\n750 version\n1 2 3", false},
      {"letters in a field", kAsi, "I\n750 version\n1 abc 3 4\n", false},
      {"nan in a field", kAsi, "I\n750 version\n1 nan 3 4\n", false},
      {"beyond float", kAsi, "I\n750 version\n1 1e999 3 4\n", false},
      {"tick rows cut", kHudAsi, "I\n750 version\n0 1 2 3\n4 5 6 7\n8 9 10 11\n5\n10\n", false},
      {"tick modulus not a number", kHudAsi,
       "I\n750 version\n0 1 2 3\n4 5 6 7\n8 9 10 11\n5\nten\n20\n2\n", false},
      {"custom row short", kTurn, "I\n750 version\n5.5", false},
  };
  for (const copy_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the defaults, so numbers left by an earlier case that reads cannot
    // blur the comparison.
    defaults.put();
    log_.str("");
    write_own(c.sub, c.bytes);
    alert_recorder_class alerts;
    init_tapes_specs();
    // Removed before the continue below, so it happens on both paths. A broken copy left behind
    // would add its own warning to a later case that uses another file.
    fs::remove(platform_path(tmp_.path() + "Aircraft/Mine/", c.sub));
    if (c.reads) {
      EXPECT_EQ(t_top_tape[1][0], 2.0f);
      EXPECT_TRUE(alerts.alerts().empty());
      continue;
    }
    // Holds for partly good rows too: of "1 2 3" cut before its fourth number, none of the three
    // may remain in the arrays.
    EXPECT_TRUE(same_arrays(spec_arrays_struct::take(), defaults));
    ASSERT_EQ(alerts.alerts().size(), 1u);
    EXPECT_EQ(alerts.alerts()[0].type, ALERT_WARN);
    EXPECT_EQ(alerts.alerts()[0].lines[1], c.sub);
    EXPECT_NE(log_.str().find(c.sub), std::string::npos) << log_.str();
  }
}

TEST(InsSpecParse, EveryKindReadsWhatTheRowsHold) {
  // Describes a three-row scroll entry by hand. The path can be a dummy because the parser is
  // given a stream and opens no file.
  const ins_spec_file_struct hdg{INS_SPEC_SCROLL, 7, 3, "x"};
  std::istringstream in("1 2 3 4 c\r\n5 6 7 8\n9 10 11 12");
  ins_spec_record_struct rec;
  std::string fault;
  ASSERT_TRUE(INS_parse_spec(in, hdg, &rec, &fault)) << fault;
  // The last number of the last row, so the parser got past the comment, the mixed line ends and
  // the missing final one.
  EXPECT_EQ(rec.row[2][3], 12.0f);
  // The whole-file form refuses another header.
  for (const char* header : {"X\n750 version\n", "I\n749 version\n", "I\nversion\n"}) {
    SCOPED_TRACE(header);
    // The rows are the same valid numbers each time, so only the header can cause the refusal: a
    // wrong letter, another version, or no version number.
    std::istringstream f(std::string(header) + "1 2 3 4\n5 6 7 8\n9 10 11 12\n");
    EXPECT_FALSE(INS_parse_spec_file(f, hdg, &rec, &fault));
    EXPECT_EQ(fault, "header");
  }
}

}  // namespace
