// The airfoil editor without a window: its preferences, the new document, saving, the start-up
// read, the screen's geometry and bounds, and the batch walk's guards.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "aircraft/airfoils/airfoils.h"
#include "apps/cambrel/cambrel_app.h"
#include "apps/cambrel/stg_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "platform/sdl_app.h"
#include "shell/event_proc.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Leaves the event untouched and reports that none is waiting, so code that polls while a test
// runs sees an empty queue.
bool no_events(plat_event_struct*) { return false; }

// gtest builds a new fixture for each test. guard_ is the first member, so it is constructed
// before the temporary folder and the alert recorder and destroyed after them; keep it first.
class CambrelLogic : public ::testing::Test {
 protected:
  global_guard_class guard_;
  void SetUp() override {
    app_program = PROG_CAMBREL;
    // The trailing slash matters: the tests join file names straight onto app_path.
    app_path = tmp_.path() + "/";
    clear_acf(0);
    std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
    MACIBM_set_event_source(no_events);
    MACIBM_set_frame_output(false);
    // Comes after both clears, because it writes the new document's values and names into the
    // storage they emptied.
    reset_to_default();
  }
  // The event source and the frame switch outlive the fixture, so both are put back for whatever
  // test runs next in this process.
  void TearDown() override {
    MACIBM_set_event_source(nullptr);
    MACIBM_set_frame_output(true);
  }
  // Refers to the live document, not a copy: writes through it change what the program edits, and
  // a test that wants a before-and-after comparison must copy it first.
  afl_struct& doc() { return *AFL_doc(); }
  std::string prefs() const { return tmp_ / "p.prf"; }

  temp_folder_class tmp_;
  alert_recorder_class alerts_;
};

// Builds the preferences file byte by byte: the letter at 0, three 32-bit integers (800, the
// range, the modified flag) at 1 to 12, the file name at 13 and the path at 513, each name in a
// field of 500. That makes 1 + 12 + 500 + 500 = 1013 bytes.
std::string prefs_image(char letter, int32_t full_range, int32_t mod, const std::string& file,
                        const std::string& path, size_t size = 1013) {
  // Starts as zeros so that the unused tail of each name field is defined and whole files can be
  // compared.
  std::string b(1013, '\0');
  b[0] = letter;
  int32_t head[3] = {800, full_range, mod};
  // Letter 'a' stands for the opposite byte order: on a little-endian host 800 is stored as 20 03
  // 00 00, and after the swap as 00 00 03 20.
  if (letter == 'a')
    for (int32_t& v : head) v = static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(v)));
  std::memcpy(&b[1], head, 12);
  // A name of 500 characters or more fills its field and leaves no NUL, and the limit keeps it
  // from running into the next field.
  std::memcpy(&b[13], file.data(), std::min<size_t>(file.size(), 500));
  std::memcpy(&b[513], path.data(), std::min<size_t>(path.size(), 500));
  // Cuts the finished image last; a size of 700 ends inside the path field, which starts at 513.
  b.resize(size);
  return b;
}

}  // namespace

TEST_F(CambrelLogic, PreferencesRoundTripAndDamagedFiles) {
  stg.full_range = 1;
  stg.airfoil_mod = 1;
  AFL_set_name(stg.C_file, "a.afl");
  // The file keeps the document's path relative to the installation folder.
  AFL_set_name(stg.C_path, app_path + "Airfoils:a.afl");
  // With 7 the call writes the preferences and with 6 it reads them; 1 is success either way.
  ASSERT_EQ(handle_prefs(1, 7, prefs()), 1);
  EXPECT_EQ(TEST_read_file(prefs()), prefs_image('i', 1, 1, "a.afl", "Airfoils:a.afl"));

  const std::string long_name(600, 'n');
  // Where the result is 0, the expected values are those reset_to_default leaves, so a refused
  // file must not have changed a setting. The last case has the full 1013 bytes and differs in its
  // number, 0x321 = 801 instead of 800. The names of 600 characters come back as 499, which leaves
  // one byte of the 500 for the NUL.
  const struct {
    const char* what;
    std::string bytes;
    int result;
    int full_range, mod;
    std::string file, stored_path;  // the path as the file keeps it
    std::string path;               // and as the program holds it
  } cases[] = {
      {"written image", prefs_image('i', 1, 1, "a.afl", "Airfoils:a.afl"), 1, 1, 1, "a.afl",
       "Airfoils:a.afl", app_path + "Airfoils:a.afl"},
      {"other byte order", prefs_image('a', 1, 0, "b.afl", "Airfoils:b.afl"), 1, 1, 0, "b.afl",
       "Airfoils:b.afl", app_path + "Airfoils:b.afl"},
      {"names without a NUL", prefs_image('i', 0, 1, long_name, long_name), 1, 0, 1,
       std::string(499, 'n'), std::string(499, 'n'), std::string(499, 'n')},
      {"cut short", prefs_image('i', 1, 1, "c.afl", "Airfoils:c.afl", 700), 0, 0, 0,
       "Untitled.afl", "Untitled.afl", "Untitled.afl"},
      {"another version", std::string("i\x21\x03\0\0", 5) + std::string(1008, '\0'), 0, 0, 0,
       "Untitled.afl", "Untitled.afl", "Untitled.afl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the new document, so values read by the case before cannot satisfy
    // this one.
    std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
    reset_to_default();
    TEST_write_file(prefs(), c.bytes);
    EXPECT_EQ(handle_prefs(1, 6, prefs()), c.result);
    EXPECT_EQ(stg.full_range, c.full_range);
    EXPECT_EQ(stg.airfoil_mod, c.mod);
    EXPECT_EQ(std::string(stg.C_file), c.file);
    EXPECT_EQ(std::string(stg.C_path), c.path);
    // Nothing stale behind the names when they are written again.
    ASSERT_EQ(handle_prefs(1, 7, prefs()), 1);
    // The image is written with 'i' even after reading the swapped one, and the path has lost the
    // folder that reading put in front of it.
    EXPECT_EQ(TEST_read_file(prefs()),
              prefs_image('i', c.full_range, c.mod, c.file, c.stored_path));
  }
  // A missing file is refused. In the next line the file is there and was just written, so the
  // refusal comes from passing 4 instead of 1.
  EXPECT_EQ(handle_prefs(1, 6, tmp_ / "none.prf"), 0);
  EXPECT_EQ(handle_prefs(4, 6, prefs()), 0);
}

TEST_F(CambrelLogic, NewKeepsLlinrangeAndResetsTheRest) {
  // Each value set here differs from the one New gives, so a field that New skipped would show.
  doc().Llinrange = 7.5f;
  doc().Dmin = 0.5f;
  doc().cm4 = 1.0f;
  stg.airfoil_mod = 1;
  AFL_set_name(stg.C_file, "x.afl");
  dothing(AFL_CMD_NEW);
  EXPECT_EQ(doc().Llinrange, 7.5f);
  EXPECT_EQ(doc().Dmin, 0.0065f);
  EXPECT_EQ(doc().cm4, -0.075f);
  EXPECT_EQ(stg.airfoil_mod, 0);
  EXPECT_EQ(std::string(stg.C_file), "Untitled.afl");
  EXPECT_EQ(std::string(stg.C_path), "Untitled.afl");
  // The tables follow the parameters: row 360 (0 degrees) has cl = clB.
  EXPECT_FLOAT_EQ(doc().cl[0][0][360], 0.25f);
}

TEST_F(CambrelLogic, SaveWritesBesideTheProgramAndRefusesBadTables) {
  // The path is the bare name Untitled.afl, so the file has to land in app_path, which is the
  // temporary folder.
  stg.airfoil_mod = 1;
  ASSERT_EQ(AFL_save_document(), 1);
  EXPECT_EQ(stg.airfoil_mod, 0);
  EXPECT_TRUE(fs::exists(tmp_ / "Untitled.afl"));
  const std::string saved = TEST_read_file(tmp_ / "Untitled.afl");

  // Setting the parameter does not change the tables; the rebuild after it carries the bad values
  // into them.
  doc().clM[0][0] = 0.0f;  // the lift formulas divide zero by zero
  gen_cl_cd_cm(AFL_doc(), 0, 0);
  // The builder can raise an alert of its own, so the list is emptied to make the single alert
  // counted below belong to Save.
  alerts_.clear();
  APP_handlemenu(AFL_CMD_SAVE);
  // The flag was 0 after the first save; a refused save leaves it at 1, and the earlier file keeps
  // its bytes.
  EXPECT_EQ(stg.airfoil_mod, 1);
  EXPECT_EQ(TEST_read_file(tmp_ / "Untitled.afl"), saved);
  ASSERT_EQ(alerts_.alerts().size(), 1u);
  EXPECT_EQ(alerts_.alerts()[0].type, ALERT_WARN);
  EXPECT_EQ(alerts_.alerts()[0].lines[1], "Untitled.afl");

  // A folder that is gone: the save alert, still modified.
  reset_to_default();
  // The reset has brought back good tables, so this refusal comes from the missing folder.
  AFL_set_name(stg.C_path, tmp_ / "gone/a.afl");
  stg.airfoil_mod = 1;
  EXPECT_EQ(AFL_save_document(), 0);
  EXPECT_EQ(stg.airfoil_mod, 1);
}

TEST_F(CambrelLogic, RememberedDocumentThatCannotBeReadLeavesTheNewOne) {
  const std::string good = tmp_ / "good.afl";
  // 0.3 marks the file: a new document has 0.25, so clB alone tells which of the two is open.
  doc().clB[0][0] = 0.3f;
  // A successful write returns the format version, 700.
  ASSERT_EQ(IO_afl(AFL_IO_WRITE, AFL_doc(), 0, 0, good), 700);
  const std::string text = TEST_read_file(good);
  // The last case carries type code 1235, where a readable airfoil has 1234.
  const struct {
    const char* what;
    std::string bytes;  // empty: missing
    bool reads;
  } cases[] = {
      {"good", text, true},
      {"missing", "", false},
      {"cut short", text.substr(0, text.size() / 3), false},
      {"not an airfoil", "I\n700 version\n1235 device type code\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = tmp_ / "doc.afl";
    // Without this the missing case would find the file of the case before it.
    fs::remove(path);
    if (!c.bytes.empty()) TEST_write_file(path, c.bytes);
    reset_to_default();
    AFL_set_name(stg.C_file, "doc.afl");
    AFL_set_name(stg.C_path, path);
    // Set to 1 to tell the outcomes apart: a successful read keeps the remembered flag, a failed
    // one falls back to the new document with 0.
    stg.airfoil_mod = 1;
    AFL_read_remembered_document();
    EXPECT_EQ(doc().clB[0][0], c.reads ? 0.3f : 0.25f);
    EXPECT_EQ(std::string(stg.C_file), c.reads ? "doc.afl" : "Untitled.afl");
    EXPECT_EQ(stg.airfoil_mod, c.reads ? 1 : 0);
    if (!c.bytes.empty()) {
      EXPECT_EQ(TEST_read_file(path), c.bytes);
    }
  }
  // Holds for all four cases: the start-up read fails without an alert.
  EXPECT_TRUE(alerts_.alerts().empty());
}

TEST_F(CambrelLogic, MenuCodesOutsideTheTableAndTheRangeToggle) {
  const auto before = std::make_unique<afl_struct>(doc());
  const stg_struct stg_before = stg;
  // Whole structures are compared byte for byte, so a change to any field by an unknown code is
  // caught, not only to the fields a test would think of.
  for (int code : {1, 299, 304, 306, 308, 601, -5}) {
    SCOPED_TRACE(code);
    APP_handlemenu(code);
    EXPECT_EQ(std::memcmp(&doc(), before.get(), sizeof(afl_struct)), 0);
    EXPECT_EQ(std::memcmp(&stg, &stg_before, sizeof(stg)), 0);
  }
  EXPECT_EQ(g_done, 0);
  APP_handlemenu(AFL_CMD_RANGE);
  EXPECT_EQ(stg.full_range, 1);
  APP_handlemenu(AFL_CMD_RANGE);
  EXPECT_EQ(stg.full_range, 0);
}

TEST_F(CambrelLogic, ScanLineIndexAndCurveX) {
  const float x1 = AFL_SCREEN_X1, x2 = AFL_SCREEN_X2, w = x2 - x1;
  // The narrow range shows rows 160 to 560, -20 to 20 degrees in steps of 0.1. The full range
  // shows all rows, with steps of 1 degree outside those 20. At 2/9 of the width the angle is -180
  // + 80 = -100, which is row 80; at 8/9 it is 140, which is 560 + 120 = 680. Positions outside
  // the plot give its end rows. The extra 1e-3 keeps rounding from falling short of row 160.
  const struct {
    float x;
    int full_range;
    int index;
  } cases[] = {
      {x1, 0, 160},          {x2, 0, 560},           {x1 + w / 2, 0, 360},
      {x1 - 50, 0, 160},     {x2 + 50, 0, 560},      {x1, 1, 0},
      {x2, 1, 720},          {x1 + w / 2, 1, 360},   {x1 + w * 2 / 9, 1, 80},
      {x1 + w * 8 / 9, 1, 680}, {x1 + w * 4 / 9 + 1e-3f, 1, 160},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    SCOPED_TRACE(c.full_range);
    EXPECT_EQ(AFL_scan_index(c.x, c.full_range), c.index);
  }
  // Curve points: 0 degrees in the middle either way; the full range is linear in degrees.
  EXPECT_FLOAT_EQ(AFL_element_x(360, 0), x1 + w / 2);
  EXPECT_FLOAT_EQ(AFL_element_x(360, 1), x1 + w / 2);
  // Row 160 is -20 degrees, and (180 - 20) / 360 = 4/9 of the width.
  EXPECT_NEAR(AFL_element_x(160, 1), x1 + w * 4 / 9, 1e-3);
  EXPECT_NEAR(AFL_element_x(0, 1), x1, 1e-3);
  EXPECT_NEAR(AFL_element_x(720, 1), x2, 1e-3);
  EXPECT_NEAR(AFL_element_x(80, 1), x1 + w * 2 / 9, 1e-3);  // -100 degrees
  // Angles of the readout.
  EXPECT_FLOAT_EQ(AFL_scan_angle(x1 + w / 4, 0), -10.0f);
  // A quarter of the way across is -180 + 360 / 4 = -90 degrees, against -20 + 40 / 4 = -10 in the
  // narrow range.
  EXPECT_FLOAT_EQ(AFL_scan_angle(x1 + w / 4, 1), -90.0f);
  EXPECT_FLOAT_EQ(AFL_scan_angle(x2 + 100, 1), 180.0f);
}

TEST_F(CambrelLogic, BoundsOfEveryFrame) {
  // The angles are limited to 20 either way, then pushed out to at least Llinrange + 1: 12.5 turns
  // 13 into 13.5. The second rule wins, so 25 gives 26 although that is past 20. Zero drag values
  // rise to small floors.
  const struct {
    float Llinrange, almin, almax, Dmin, Dal10;
    float want_almin, want_almax, want_Dmin, want_Dal10;
  } cases[] = {
      {0, -15, 15, 0, 0, -15, 15, 0.0001f, 0.0002f},
      {12.5f, -13, 13, 0.01f, 0.02f, -13.5f, 13.5f, 0.01f, 0.02f},
      {25, -19.999f, 19.999f, 0.01f, 0.02f, -26, 26, 0.01f, 0.02f},
      {10, -25, 25, 0.01f, 0.02f, -20, 20, 0.01f, 0.02f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Llinrange);
    doc().Llinrange = c.Llinrange;
    doc().almin[0][0] = c.almin;
    doc().almax[0][0] = c.almax;
    doc().Dmin = c.Dmin;
    doc().Dal10 = c.Dal10;
    AFL_apply_bounds(AFL_doc());
    EXPECT_FLOAT_EQ(doc().almin[0][0], c.want_almin);
    EXPECT_FLOAT_EQ(doc().almax[0][0], c.want_almax);
    EXPECT_FLOAT_EQ(doc().Dmin, c.want_Dmin);
    EXPECT_FLOAT_EQ(doc().Dal10, c.want_Dal10);
  }
  // Llinrange 25 with the bounds applied still builds finite tables.
  doc().Llinrange = 25;
  doc().almin[0][0] = -19.999f;
  doc().almax[0][0] = 19.999f;
  AFL_apply_bounds(AFL_doc());
  EXPECT_EQ(gen_cl_cd_cm(AFL_doc(), 0, 0), 1);
  EXPECT_EQ(afl_table_state(AFL_doc(), 0, 0) & AFL_TABLE_CORRUPT, 0);
}

TEST_F(CambrelLogic, GridLabels) {
  // The labels run from -1/s to 1/s in steps of 0.05/s: for s = 50 that is -0.02 to 0.02 in steps
  // of 0.001.
  const struct {
    float s;
    float first, step;
  } cases[] = {{50.0f, -0.02f, 0.001f}, {0.5f, -2.0f, 0.1f}, {1.0f, -1.0f, 0.05f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    float v[64];
    int n = 0;
    AFL_grid_values(c.s, v, &n, 64);
    ASSERT_EQ(n, 40);
    for (int k = 0; k < n; ++k) {
      // Label 19 is one step below zero and label 20 one step above it, so the second half is
      // shifted by one: for s = 1, k = 20 gives -1 + 0.05 x 21 = 0.05.
      const int unit = k < 20 ? k : k + 1;  // zero is left out
      // The walk starts 0.00001 below the first line, far below the labels' third decimal.
      EXPECT_NEAR(v[k], c.first + c.step * unit, 2e-5);
    }
  }
}

TEST_F(CambrelLogic, BatchSkipsLongPathsAndFollowsNoLoop) {
  // The link made next leads from Airfoils/a back to Airfoils, so a walk that followed it would
  // never end.
  fs::create_directories(tmp_ / "Airfoils/a");
  fs::create_directory_symlink("..", tmp_ / "Airfoils/a/loop");
  // A deep chain of folders whose paths pass 499 characters.
  std::string deep = tmp_ / "Aircraft";
  while (deep.size() < 520) deep += "/" + std::string(40, 'd');
  fs::create_directories(deep);
  // A valid old version that the walk would convert if it reached it; unchanged bytes therefore
  // show that the long path was skipped.
  TEST_write_file(deep + "/old.afl", "I\n363 version\n1234 device type code\nNACA 0.11 2.5 -14 "
                                     "14.5 0.2 0.09 1.5 1.45 0.12 0.6 1.3 0.25 0.006 0.0111 2.2 "
                                     "-9 14 0.04 -0.04 -0.02 -0.07 0 0 2 0\n");
  const std::string old = TEST_read_file(deep + "/old.afl");
  // A modified flag and an unusual Dmin make it visible if the walk replaced the open document or
  // failed to restore it.
  stg.airfoil_mod = 1;
  doc().Dmin = 0.0123f;
  batch_update();
  EXPECT_EQ(TEST_read_file(deep + "/old.afl"), old);
  EXPECT_EQ(doc().Dmin, 0.0123f);
  EXPECT_EQ(stg.airfoil_mod, 1);
  EXPECT_FALSE(AFL_batch_running());
  // The opening alert, and nothing else.
  EXPECT_EQ(alerts_.alerts().size(), 1u);
  for (const auto& a : alerts_.alerts()) std::cerr << a.lines[0] << "|" << a.lines[1] << "|" << a.lines[2] << "\n";
}

TEST_F(CambrelLogic, ValuesOutsideTheirEntriesArePulledInWithoutARebuild) {
  // As read from a file: each beyond what its entry can show.
  doc().re_num[0][0] = 150.0f;   // three digits, one decimal
  doc().t_rat[0] = -0.1f;        // no sign
  doc().cm1 = -12.0f;            // five digits, four decimals, signed
  doc().cmal2 = 150.0f;          // five digits, three decimals
  doc().almin[0][0] = -25.0f;    // a ranged entry
  doc().almax[0][0] = 25.0f;
  doc().Dal10 = -1.0f;           // no sign, then the drag floor
  // Taken after the values are spoiled and before the frame, so it holds the tables as they were
  // when the frame began.
  auto tables_before = std::make_unique<afl_struct>(doc());
  // No click, no open menu and a mouse far outside the window: whatever changes during the frame
  // is the entries' own doing.
  mnw.mouse_clicked = 0;
  mnw.menu_up = -1;
  mnw.mx = -100.0f;
  mnw.my = -100.0f;
  APP_update();

  const struct {
    const char* what;
    float got, want;
  } cases[] = {
      {"re_num", doc().re_num[0][0], 99.9f}, {"t_rat", doc().t_rat[0], 0.0f},
      {"cm1", doc().cm1, -9.9999f},           {"cmal2", doc().cmal2, 99.999f},
      {"almin", doc().almin[0][0], -19.999f}, {"almax", doc().almax[0][0], 19.999f},
      {"Dal10", doc().Dal10, 0.0002f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FLOAT_EQ(c.got, c.want);
  }
  // Pulling a value into its entry's range does not count as an edit by the user.
  EXPECT_EQ(stg.airfoil_mod, 0);
  const size_t table_bytes = sizeof(doc().cl[0][0]);
  EXPECT_EQ(std::memcmp(doc().cl[0][0], tables_before->cl[0][0], table_bytes), 0);
  EXPECT_EQ(std::memcmp(doc().cd[0][0], tables_before->cd[0][0], table_bytes), 0);
  EXPECT_EQ(std::memcmp(doc().cm[0][0], tables_before->cm[0][0], table_bytes), 0);
}

TEST_F(CambrelLogic, BatchLeavesFilesWhoseNewTablesWouldBeBad) {
  // clM 0 makes the lift formulas divide zero by zero.
  const std::string old_values_clm0 =
      "NACA 0.11 2.5 -14 14.5 0.2 0 1.5 1.45 0.12 0.6 1.3 0.25 0.006 0.0111 2.2 -9 14 0.04 "
      "-0.04 -0.02 -0.07 0 0 2 0\n";
  std::string v650_rows = "alpha cl cd cm:\n";
  // The rows hold plain numbers, so the file itself reads well and the refusal has to come from
  // the tables built from clM 0.
  for (int i = 0; i < AFL_ROWS; ++i) v650_rows += "0.0 0.1 0.01 0.0\n";
  const std::string v650_clm0 =
      "2.5 0.11 0.71 0 0.2 1.5 1.45 0.12 1.3 0.6 0.006 0.9 0.9 0.9 0.25 0.0111 2.2 0 0 0 2 -9 "
      "14 0.04 -0.04 -0.02 -0.07 -14 14.5\n";
  auto file = [](const std::string& version, const std::string& body) {
    return "I\n" + version + " version\n1234 device type code\n" + body;
  };
  const std::string folder = tmp_ / "Airfoils/";
  fs::create_directories(folder);
  const struct {
    const char* name;
    std::string text;
    bool converted;
  } files[] = {
      {"bad363.afl", file("363", old_values_clm0), false},
      {"bad613.afl", file("613", old_values_clm0 + "0.7\n"), false},
      {"bad650.afl", file("650", v650_clm0 + v650_rows), false},
      // A good one beside them shows the walk went through the folder.
      {"good613.afl",
       file("613",
            "NACA 0.11 2.5 -14 14.5 0.2 0.09 1.5 1.45 0.12 0.6 1.3 0.25 0.006 0.0111 2.2 -9 14 "
            "0.04 -0.04 -0.02 -0.07 0 0 2 0\n0.7\n"),
       true},
  };
  std::vector<fs::file_time_type> mtimes;
  for (const auto& f : files) {
    TEST_write_file(folder + f.name, f.text);
    // Taken after each write; a file rewritten with identical bytes would still show a newer time.
    mtimes.push_back(fs::last_write_time(folder + f.name));
  }
  batch_update();
  for (size_t k = 0; k < std::size(files); ++k) {
    SCOPED_TRACE(files[k].name);
    const std::string path = folder + files[k].name;
    if (files[k].converted) {
      // rfind with position 0 tests only the start of the text, so this asks whether the file
      // begins as version 700.
      EXPECT_EQ(TEST_read_file(path).rfind("I\n700 version\n", 0), 0u);
    } else {
      EXPECT_EQ(TEST_read_file(path), files[k].text);
      EXPECT_EQ(fs::last_write_time(path), mtimes[k]);
    }
  }
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, std::size(files));  // no temporary file left behind
  EXPECT_FALSE(AFL_batch_running());
  // The files read well: what refused them is the builder, once for each (its NaN alert), not
  // the reader.
  ASSERT_EQ(alerts_.alerts().size(), 1u + 3u);
  // Starts at 1 because alert 0 is the one that opens the batch.
  for (size_t k = 1; k < alerts_.alerts().size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(alerts_.alerts()[k].type, ALERT_WARN);
    EXPECT_NE(alerts_.alerts()[k].lines[0], "I could not re-save this airfoil:");
  }
}
