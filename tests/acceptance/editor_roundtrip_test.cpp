// An edit saved and read back, as a person makes it in each editor: Hullcraft's first wing made a
// foot longer in the Wings window and the aircraft saved, Geoweave's first navaid of the start
// tile tuned a step up on the Navaids tab and the navaids saved, and Cambrel's trainer airfoil
// opened through the browser, its zero-angle lift raised a step and saved. The saved file, read
// back with the programs' own readers (or its plain text), holds the edit and nothing else moved.
// And Geoweave looked at without an edit: taxiways and navaids selected, both files saved, the
// same bytes written back, and quitting asks nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/airfoils/airfoils.h"
#include "core/acf_struct.h"
#include "core/afl_struct.h"
#include "tests/acceptance/support/aircraft_files.h"
#include "tests/acceptance/support/screen_checks.h"
#include "tests/acceptance/support/x_session.h"
#include "tests/support/test_support.h"

namespace {

// One thing a person does: a click, then a look at the box where its answer shows; or, with
// browse rows, the entries of the file browser the click opened.
struct rt_step_struct {
  const char* what;
  int x, y;
  acc_box_struct answer;
  std::vector<int> browse_rows;  // rows below the browser's chosen entry, in order
};

// What a file holds before and after: a reader's view of it, compared by the case.
using rt_check_fn = std::function<void(const std::string& before, const std::string& after)>;

struct rt_row_struct {
  const char* program;
  std::vector<std::string> leave_out;
  const char* file;  // relative to the tree
  std::vector<rt_step_struct> steps;
  rt_check_fn check;
};

constexpr int kRtFileX = 27, kRtMenuBarY = 759;
// The File menu's drop-down, under its title.
constexpr acc_box_struct kRtFileMenu = {10, 620, 150, 750};
constexpr acc_box_struct kRtWhole = {0, 0, kAccScreenDx, kAccScreenDy};

// ---- Hullcraft: the wing's semi-length ----------------------------------------------------------

// Each wing's semi-length as the aircraft file holds it (feet: the reader alone converts nothing).
std::vector<float> rt_semilengths(const std::string& path) {
  std::vector<float> out;
  ACC_read_aircraft(path, [&](const veh_struct& v) {
    for (const veh_wing_struct& w : v.wing) out.push_back(w.semilen_SEG);
  });
  return out;
}

void rt_check_wing(const std::string& before_path, const std::string& after_path) {
  const std::vector<float> before = rt_semilengths(before_path);
  const std::vector<float> after = rt_semilengths(after_path);
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(after.size(), before.size());
  int longer = 0;
  for (size_t k = 0; k < before.size(); ++k) {
    if (std::fabs(after[k] - before[k]) < 1e-4f) continue;
    SCOPED_TRACE("wing part " + std::to_string(k));
    EXPECT_NEAR(after[k] - before[k], 1.0, 1e-3);
    ++longer;
  }
  // The first wing is the left and the right one: both halves take the new length.
  EXPECT_GE(longer, 1);
  EXPECT_LE(longer, 2);
}

// ---- Geoweave: a navaid's frequency ----------------------------------------------------------

struct rt_nav_line_struct {
  std::string text;
  std::string name;  // the words after the identifier
  long frequency = 0;
};

std::vector<rt_nav_line_struct> rt_nav_lines(const std::string& text) {
  std::vector<rt_nav_line_struct> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // the file's lines end CR LF
    rt_nav_line_struct l;
    l.text = line;
    std::istringstream fields(line);
    std::string kind, lat, lon, ele, freq, range, var, id;
    if (fields >> kind >> lat >> lon >> ele >> freq >> range >> var >> id) {
      l.frequency = std::strtol(freq.c_str(), nullptr, 10);
      std::getline(fields >> std::ws, l.name);
    }
    out.push_back(l);
  }
  return out;
}

void rt_check_navaid(const std::string& before_path, const std::string& after_path) {
  const std::vector<rt_nav_line_struct> before = rt_nav_lines(TEST_read_file(before_path));
  const std::vector<rt_nav_line_struct> after = rt_nav_lines(TEST_read_file(after_path));
  ASSERT_GT(before.size(), 3u);
  ASSERT_EQ(after.size(), before.size());
  int changed = 0;
  for (size_t k = 0; k < before.size(); ++k) {
    if (after[k].text == before[k].text) continue;
    ++changed;
    // The start tile's first navaid, chosen when the tab opens, one kHz up.
    EXPECT_EQ(after[k].name, "APPLE WELLS NDB") << after[k].text;
    EXPECT_EQ(after[k].frequency, before[k].frequency + 1) << after[k].text;
  }
  EXPECT_EQ(changed, 1);
}

// ---- Cambrel: the airfoil's lift at zero angle of attack -------------------------------------

std::unique_ptr<afl_struct> rt_airfoil(const std::string& path) {
  auto afl = std::make_unique<afl_struct>();
  std::string reason;
  if (IO_afl_read_quiet(afl.get(), 0, 0, path, &reason) == 0) {
    ADD_FAILURE() << path << ": " << reason;
    return nullptr;
  }
  return afl;
}

void rt_check_airfoil(const std::string& before_path, const std::string& after_path) {
  const auto before = rt_airfoil(before_path);
  const auto after = rt_airfoil(after_path);
  ASSERT_TRUE(before && after);
  EXPECT_NEAR(after->clB[0][0], before->clB[0][0] + 0.01f, 1e-5f);
  // The rest of the parameters as they were.
  EXPECT_FLOAT_EQ(after->clM[0][0], before->clM[0][0]);
  EXPECT_FLOAT_EQ(after->Lstall, before->Lstall);
  EXPECT_FLOAT_EQ(after->Dmin, before->Dmin);
  EXPECT_FLOAT_EQ(after->almax[0][0], before->almax[0][0]);
  // The lift table follows the new parameter: more lift at zero angle than before.
  const float zero_before = ret_cl(0.0f, before.get(), 0, 0);
  const float zero_after = ret_cl(0.0f, after.get(), 0, 0);
  EXPECT_GT(zero_after, zero_before);
}

const rt_row_struct kRtRows[] = {
    // The aircraft editor opens the example aircraft; Standard > Wings..., the up arrow over the
    // feet of Wing 1's semi-length (18 ft to 19 ft), the window closed, File > Save Aircraft.
    {"Hullcraft",
     {TEST_SCENERY_FOLDER},
     "-EXAMPLE PLANE-/Example.acf",
     {{"the Standard menu", 88, kRtMenuBarY, {58, 560, 170, 750}, {}},
      {"the Wings window", 90, 681, {95, 620, 165, 650}, {}},
      {"the semi-length a foot longer", 127, 636, {95, 620, 165, 650}, {}},
      {"the Wings window closed", 17, 754, {95, 620, 165, 650}, {}},
      {"the File menu", kRtFileX, kRtMenuBarY, kRtFileMenu, {}},
      {"", 58, 706, {}, {}}},
     [](const std::string& before, const std::string& after) { rt_check_wing(before, after); }},
    // The scenery editor's Navaids tab chooses the start tile's first navaid; the up arrow over
    // the last digit of its frequency, then File > Save Navaids.
    {"Geoweave",
     {TEST_MARS_TILES},
     "Resources/Earth nav data/nav.dat",
     {{"the Navaids tab", 222, 729, {20, 420, 300, 650}, {}},
      {"the frequency a step up", 311, 52, {263, 30, 318, 60}, {}},
      {"the File menu", kRtFileX, kRtMenuBarY, kRtFileMenu, {}},
      {"", 60, 692, {}, {}}},
     [](const std::string& before, const std::string& after) { rt_check_navaid(before, after); }},
    // File > Open Airfoil... starts in the top folder with Output chosen: Airfoils three rows up,
    // in it the trainer's airfoil below the chosen NACA 2412 (popular). The up arrow over cl0's
    // hundredths (0.23 to 0.24), then File > Save Airfoil.
    {"Cambrel",
     {TEST_SCENERY_FOLDER},
     "Airfoils/NACA 2412 (trainer).afl",
     {{"the File menu", kRtFileX, kRtMenuBarY, kRtFileMenu, {}},
      {"the trainer's airfoil", 60, 719, {}, {-3, 1}},
      {"cl0 a step up", 51, 517, {20, 500, 80, 530}, {}},
      {"the File menu", kRtFileX, kRtMenuBarY, kRtFileMenu, {}},
      {"", 60, 707, {}, {}}},
     [](const std::string& before, const std::string& after) { rt_check_airfoil(before, after); }},
};

void PrintTo(const rt_row_struct& row, std::ostream* os) { *os << row.program; }

class EditorRoundTrip : public ::testing::TestWithParam<rt_row_struct> {};

std::string rt_name(const ::testing::TestParamInfo<rt_row_struct>& info) {
  return info.param.program;
}

}  // namespace

TEST_P(EditorRoundTrip, TheSavedFileHoldsTheEdit) {
  const rt_row_struct& row = GetParam();
  acc_run_struct run(row.program, row.leave_out);
  ASSERT_TRUE(run.ok);
  const std::string file = run.program.tree() + row.file;
  // The file as the tree has it, kept aside before the program can write it.
  const std::string original = TEST_read_file(file);
  ASSERT_FALSE(original.empty()) << file;
  const std::string kept = run.program.tree() + "../original_" + row.program;
  {
    FILE* out = std::fopen(kept.c_str(), "wb");
    ASSERT_NE(out, nullptr) << kept;
    std::fwrite(original.data(), 1, original.size(), out);
    std::fclose(out);
  }
  ASSERT_TRUE(ACC_accept_language_chooser(run));
  run.interrupt = ACC_answer_boxes(run.program, std::string("roundtrip_") + row.program);
  acc_image_struct before = ACC_wait_still(run, kRtWhole, {}, "the first screen");
  ASSERT_FALSE(before.empty());
  for (const rt_step_struct& step : row.steps) {
    run.screen.click(step.x, step.y);
    if (!step.browse_rows.empty()) {
      ASSERT_TRUE(ACC_browse(run, before, step.browse_rows)) << step.what;
    } else if (step.answer.dx() > 0) {
      ASSERT_TRUE(run.wait_until(step.what, [&](const acc_image_struct& s) {
        return !ACC_same_in(s, before, step.answer, 10);
      }));
    } else {
      break;  // the save: judged by the file
    }
    before = ACC_wait_still(run, kRtWhole, {}, step.what);
    ASSERT_FALSE(before.empty()) << step.what;
  }
  // Saved once two looks in a row find the same new contents.
  std::string last;
  ASSERT_TRUE(run.wait_until("the file saved", [&](const acc_image_struct&) {
    const std::string now = TEST_read_file(file);
    const bool done = !now.empty() && now != original && now == last;
    last = now;
    return done;
  }));
  row.check(kept, file);
}

INSTANTIATE_TEST_SUITE_P(, EditorRoundTrip, ::testing::ValuesIn(kRtRows), rt_name);

namespace {

// ---- Geoweave: looked at, saved, nothing edited ----------------------------------------------

constexpr acc_box_struct kRtRunwayList = {17, 20, 95, 206};
constexpr acc_box_struct kRtFields = {20, 20, 1010, 400};
constexpr int kRtAirportsTabX = 140, kRtNavaidsTabX = 222, kRtTabY = 729;
// The File menu's items, 12 apart: Save Airports, Save Navaids, then past a 2-pixel rule Quit.
constexpr int kRtMenuX = 60, kRtSaveAirportsY = 704, kRtSaveNavaidsY = 692, kRtQuitY = 678;
// KSBD's runway list: 06 / 24 first, then the taxiways xA1 and xB below it, 10 apart.
constexpr int kRtRowX = 40, kRtXa1Y = 181, kRtXbY = 171;
// The navaid list keeps the selected navaid on the row at y 536, the others 10 apart: the
// Navaids tab opens on the beacon APPLE WELLS, ARROWHEAD below it.
constexpr int kRtNavRowX = 60, kRtNavSelectedY = 536, kRtNavRowDy = 10;

// A save shows in the file's time, the same bytes or not: the file is dated long ago first.
const std::filesystem::file_time_type kRtLongAgo =
    std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);

// The question before unsaved data is dropped: a 300 x 165 window in the middle of the screen,
// its title bar dark blue, its body pale.
bool rt_question_shown(const acc_image_struct& s) {
  for (int x : {373, 410, 620, 651}) {
    const unsigned char* title = s.px(x, 455);
    if (!(title[2] > title[0] + 40 && title[0] < 90 && title[1] < 110)) return false;
  }
  const unsigned char* body = s.px(370, 310);
  return body[0] > 200 && body[1] > 200 && body[2] > 200;
}

// Clicks and waits until `box` shows something else; the screen then, once still.
acc_image_struct rt_click(acc_run_struct& run, const acc_image_struct& before, int x, int y,
                          const acc_box_struct& box, const char* what) {
  run.screen.click(x, y);
  if (!run.wait_until(what, [&](const acc_image_struct& s) {
        return !ACC_same_in(s, before, box, 10);
      }))
    return {};
  return ACC_wait_still(run, kRtWhole, {}, what);
}

// Dates `file` long ago and returns the time it then reads back (the file system's own grain).
std::filesystem::file_time_type rt_date_long_ago(const std::string& file) {
  std::filesystem::last_write_time(file, kRtLongAgo);
  return std::filesystem::last_write_time(file);
}

// File > the item at y, then waits until `file` is written again and holds still.
bool rt_save(acc_run_struct& run, const acc_image_struct& before, int y, const std::string& file) {
  const std::filesystem::file_time_type dated = rt_date_long_ago(file);
  if (rt_click(run, before, kRtFileX, kRtMenuBarY, kRtFileMenu, "the File menu").empty())
    return false;
  run.screen.click(kRtMenuX, y);
  std::string last;
  return run.wait_until("the file saved: " + file, [&](const acc_image_struct&) {
    std::error_code ec;
    if (std::filesystem::last_write_time(file, ec) == dated || ec) return false;
    const std::string now = TEST_read_file(file);
    const bool done = !now.empty() && now == last;
    last = now;
    return done;
  });
}

}  // namespace

TEST(EditorShownOnly, GeoweaveSavesWhatItOnlyShowedByteForByte) {
  acc_run_struct run("Geoweave", {TEST_MARS_TILES});
  ASSERT_TRUE(run.ok);
  const std::string apt = run.program.tree() + "Resources/Earth nav data/apt.dat";
  const std::string nav = run.program.tree() + "Resources/Earth nav data/nav.dat";
  const std::string apt_read = TEST_read_file(apt), nav_read = TEST_read_file(nav);
  ASSERT_FALSE(apt_read.empty());
  ASSERT_FALSE(nav_read.empty());
  ASSERT_TRUE(ACC_accept_language_chooser(run));
  run.interrupt = ACC_answer_boxes(run.program, "roundtrip_Geoweave_shown");
  acc_image_struct s = ACC_wait_still(run, kRtWhole, {}, "the first screen");
  ASSERT_FALSE(s.empty());

  // The Airports tab opens on KSBD; its taxiways xB and xA1 selected in its runway list, whose
  // names the number field cannot show as they are, then File > Save Airports.
  s = rt_click(run, s, kRtAirportsTabX, kRtTabY, kRtFields, "the Airports tab");
  ASSERT_FALSE(s.empty());
  s = rt_click(run, s, kRtRowX, kRtXbY, kRtRunwayList, "taxiway xB selected");
  ASSERT_FALSE(s.empty());
  s = rt_click(run, s, kRtRowX, kRtXa1Y, kRtRunwayList, "taxiway xA1 selected");
  ASSERT_FALSE(s.empty());
  ASSERT_TRUE(rt_save(run, s, kRtSaveAirportsY, apt));
  EXPECT_TRUE(TEST_read_file(apt) == apt_read) << "apt.dat changed";
  s = ACC_wait_still(run, kRtWhole, {}, "after the airports' save");

  // The Navaids tab, a navaid of its list selected, File > Save Navaids.
  s = rt_click(run, s, kRtNavaidsTabX, kRtTabY, kRtFields, "the Navaids tab");
  ASSERT_FALSE(s.empty());
  s = rt_click(run, s, kRtNavRowX, kRtNavSelectedY - kRtNavRowDy, kRtFields,
               "the beacon ARROWHEAD selected");
  ASSERT_FALSE(s.empty());
  ASSERT_TRUE(rt_save(run, s, kRtSaveNavaidsY, nav));
  EXPECT_TRUE(TEST_read_file(nav) == nav_read) << "nav.dat changed";
  s = ACC_wait_still(run, kRtWhole, {}, "after the navaids' save");

  // Selected once more in both tabs, then File > Quit: nothing was edited, so nothing is asked
  // and the program ends.
  s = rt_click(run, s, kRtNavRowX, kRtNavSelectedY + kRtNavRowDy, kRtFields,
               "the beacon APPLE WELLS selected again");
  ASSERT_FALSE(s.empty());
  s = rt_click(run, s, kRtAirportsTabX, kRtTabY, kRtFields, "the Airports tab again");
  ASSERT_FALSE(s.empty());
  s = rt_click(run, s, kRtRowX, kRtXbY, kRtRunwayList, "taxiway xB selected again");
  ASSERT_FALSE(s.empty());
  ASSERT_FALSE(rt_click(run, s, kRtFileX, kRtMenuBarY, kRtFileMenu, "the File menu").empty());
  run.interrupt = nullptr;  // a question now is the fault itself
  run.screen.click(kRtMenuX, kRtQuitY);
  ASSERT_TRUE(run.wait_until("the program ending, or a question", [&](const acc_image_struct& now) {
    return !run.program.running() || rt_question_shown(now);
  }));
  EXPECT_FALSE(run.program.running()) << "Quit asked a question: "
                                       << ACC_keep_shot("rt_quit_question", run.screen.grab());
  if (!run.program.running()) {
    const int status = run.program.exit_status();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_TRUE(TEST_read_file(apt) == apt_read) << "apt.dat changed";
  EXPECT_TRUE(TEST_read_file(nav) == nav_read) << "nav.dat changed";
}
