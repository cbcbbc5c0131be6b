// The flight data recorder window drawn: its help text, header and label row where they stand,
// the aircraft left where it is while recorded rows are shown, and a click on the file button
// reading the chosen file within the frame.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/snap_struct.h"
#include "shell/btn_values.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "sim/flight_start.h"
#include "sim/windows/fdr_apply.h"
#include "sim/windows/fdr_file.h"
#include "sim/windows/manage_fdr.h"
#include "tests/sim/snapshot_fixture.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

namespace {

// Checks manage_fdr() by the strings it draws and by the global records it changes or leaves
// alone. The fixture hooks a string observer that fills g_seen with text and position, and a
// scripted file browser in place of a dialog, then puts the earlier state back. One test applies
// parsed text directly and draws; the other writes a file and presses the button, using a position
// learned from a first frame. g_seen keeps growing across frames until it is cleared, so lookups
// search it from the end.
struct fdr_t_seen {
  float x, y;
  std::string text;
};
std::vector<fdr_t_seen> g_seen;

void fdr_t_observe(int, float x, float y, const std::string& text, int) {
  g_seen.push_back({x, y, text});
}

std::string g_browser_path;
int g_browser_answer = 1;
// A zero g_browser_answer acts as a cancel: it returns before touching *file and *path, so the
// caller's strings stay as they were.
int fdr_t_browser(int, int, std::string* file, std::string* path) {
  if (!g_browser_answer) return 0;
  *file = "Flight.fdr";
  *path = g_browser_path;
  return 1;
}

// Builds n rows of FDR_COLUMNS values, the first being the row number r and column k holding k % 7
// + r. In row 2, column 8 is 8 % 7 + 2 = 3. Three rows therefore hold only whole numbers from 0 to
// 8.
std::string fdr_t_rows(int n) {
  std::string out;
  for (int r = 0; r < n; ++r) {
    out += "DATA " + std::to_string(r);
    for (int k = 1; k < FDR_COLUMNS; ++k) out += "," + std::to_string(k % 7 + r);
    out += "\r\n";
  }
  return out;
}

class FdrWindowGlTest : public snapshot_fixture::SnapshotTest {
 protected:
  // These initialisers run when the fixture is constructed, before SetUp() resets the same
  // globals, so they hold the values from before the test.
  fdr_state_struct saved_fdr_ = fdr;
  float saved_x_os_ = fdr_x_os;
  int saved_f_cen_ = fdr_f_cen;
  btn_file_browser_fn saved_browser_ = nullptr;

  void SetUp() override {
    SnapshotTest::SetUp();
    GL_TEST_start_shell();
    fdr = fdr_state_struct{};
    fdr_x_os = 0.0f;
    fdr_f_cen = 0;
    zero_path();
    mnw.win_x = mnw.win_y = 0.0f;
    mnw.win_dx = 1024.0f;
    mnw.win_dy = 768.0f;
    mnw.top_win = 13;
    mnw.menu_up = -1;
    mnw.entry_field = -1;
    // The pointer starts outside the window with no button down, so a plain draw presses nothing.
    mnw.mx = mnw.my = -100.0f;
    mnw.mouse_clicked = mnw.now_dragging = 0;
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1);
    g_seen.clear();
    OGL_set_string_observer(fdr_t_observe);
    // The setter returns the browser it replaces, which TearDown() hands back.
    saved_browser_ = BTN_set_file_browser(fdr_t_browser);
  }
  void TearDown() override {
    BTN_set_file_browser(saved_browser_);
    OGL_set_string_observer(nullptr);
    zero_path();
    pat.got_file = 0;
    fdr = saved_fdr_;
    fdr_x_os = saved_x_os_;
    fdr_f_cen = saved_f_cen_;
    GL_TEST_expect_no_error();
    SnapshotTest::TearDown();
  }

  // The last string drawn with this text.
  const fdr_t_seen* seen(const std::string& text) const {
    // Searching backwards gives the newest frame's string when several frames were drawn. The
    // pointer refers into g_seen, so it must not be used after another draw or a clear.
    for (auto s = g_seen.rbegin(); s != g_seen.rend(); ++s)
      if (s->text == text) return &*s;
    return nullptr;
  }
};

TEST_F(FdrWindowGlTest, HelpHeaderAndLabelsStandWhereTheyBelongAndDrawingMovesNothing) {
  fdr_file_struct f;
  FDR_parse("I\r\n1\r\nTAIL N81\r\nWIND 230,17\r\n" + fdr_t_rows(3), &f);
  FDR_apply(f, "test.fdr", 0);
  // f_max is the index of the last row, not the row count: three rows give 2.
  ASSERT_EQ(fdr.f_max, 2);

  // The live aircraft somewhere else than any recorded row.
  flt_struct& a = flt[0];
  // None of these values occurs in the recorded rows, which hold whole numbers from 0 to 8, so a
  // row copied into the live aircraft would show as a difference.
  a.dob_lat = 12.0, a.dob_lon = -100.0, a.dob_ele = 900.0;
  a.psi = 200.0f, a.the = -3.0f, a.FC_roll = 0.4f;
  a.engn[0].N1 = 55.0f;
  nav.Nfreq[0] = 11030;
  mnw.totl_time = 77.0f;
  // Copied after FDR_apply() and the edits above, so the comparisons cover only what manage_fdr()
  // does.
  const flt_struct before = a;
  const nav_struct nav_before = nav;

  manage_fdr();

  EXPECT_EQ(a.dob_lat, before.dob_lat);
  EXPECT_EQ(a.dob_lon, before.dob_lon);
  EXPECT_EQ(a.dob_ele, before.dob_ele);
  EXPECT_EQ(a.dob_x, before.dob_x);
  EXPECT_EQ(a.psi, before.psi);
  EXPECT_EQ(a.the, before.the);
  EXPECT_EQ(a.FC_roll, before.FC_roll);
  EXPECT_EQ(a.engn[0].N1, before.engn[0].N1);
  EXPECT_EQ(nav.Nfreq[0], nav_before.Nfreq[0]);
  // The recorded times are 0, 1 and 2, so 77 survives only if drawing leaves the clock alone.
  EXPECT_EQ(mnw.totl_time, 77.0f);

  // The help lines verbatim, ten apart, an empty line before the marked ones.
  const fdr_t_seen* first = seen("Create a text file with any name you like that ends in '.FDR'.");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->x, 15.0f);
  const fdr_t_seen* comm = seen("\t  COMM : any comment");
  ASSERT_NE(comm, nullptr);
  EXPECT_EQ(comm->y, first->y - 40.0f);
  const fdr_t_seen* acft = seen(
      "\t  ACFT : the aircraft file to use, with directory path from Aviorna itself, for example: "
      "Aircraft/General Aviation/Trainer/Trainer.acf");
  ASSERT_NE(acft, nullptr);
  EXPECT_EQ(acft->y, comm->y - 20.0f);
  const fdr_t_seen* last = seen(
      "Once you have clicked below to read in the file, close this windows and play the flight "
      "in Aviorna with the VCR buttons at the top of the screen.");
  ASSERT_NE(last, nullptr);
  // The last help line stands 220 below the first, 22 steps of ten.
  EXPECT_EQ(last->y, first->y - 16 * 10.0f - 6 * 10.0f);

  // The header: captions at 15, values at 100, from 25 below the lower frame's top.
  struct fdr_t_at {
    const char* text;
    float x, y;
  };
  for (const fdr_t_at& c : std::vector<fdr_t_at>{{"file version:", 15, 405},
                                                 {"aircraft:", 15, 385},
                                                 {"tail number:", 15, 375},
                                                 {"N81", 100, 375},
                                                 {"time:", 15, 355},
                                                 {"wind:", 15, 315},
                                                 {"230 deg @ 17 kt", 100, 315},
                                                 {" time", 20, 297},
                                                 {"secon", 20, 287},
                                                 {"   N1", 20 + 40 * 63, 297}}) {
    const fdr_t_seen* s = seen(c.text);
    // Label columns are 40 apart from x 20, so column 63 falls at 20 + 2520 = 2540, past the clip,
    // and its label must not be drawn at all.
    if (c.x > 980.0f) {
      EXPECT_EQ(s, nullptr) << c.text << " lies right of the table's clip";
      continue;
    }
    ASSERT_NE(s, nullptr) << c.text;
    EXPECT_EQ(s->x, c.x) << c.text;
    EXPECT_EQ(s->y, c.y) << c.text;
  }

  // Scrolled to its end, the last engine columns show from x 20.
  g_seen.clear();
  fdr_x_os = 3000.0f;
  manage_fdr();
  const fdr_t_seen* pitch = seen("p-pit");
  ASSERT_NE(pitch, nullptr);
  // Column 94 stands at 3780 unscrolled and at 780 once the offset of 3000 is subtracted. Column 0
  // moves to -2980, which is why " time" is gone.
  EXPECT_EQ(pitch->x, 20.0f + 40.0f * 94 - 3000.0f);
  EXPECT_EQ(seen(" time"), nullptr);
}

TEST_F(FdrWindowGlTest, TheFileButtonReadsTheChosenFileInTheSameFrameAndACancelReadsItAgain) {
  temp_folder_class tmp;
  g_browser_path = tmp / "Flight.fdr";
  {
    // Binary mode keeps the \r\n endings as written; text mode on Windows would turn each into
    // \r\r\n.
    std::ofstream out(g_browser_path, std::ios::binary);
    out << "I\r\n1\r\nACFT Aircraft/General Aviation/Trainer/Trainer.acf\r\nTAIL N55\r\n"
        << "MARK 1,here\r\n"
        << fdr_t_rows(4);
  }
  // The ACFT line gives a path relative to the program's folder, so that folder has to be the
  // generated tree for the aircraft to be found.
  APP_set_paths(std::string(CORVESSA_TREE) + "/");

  manage_fdr();  // where the help text ends decides where the button stands
  const fdr_t_seen* last = seen(
      "Once you have clicked below to read in the file, close this windows and play the flight "
      "in Aviorna with the VCR buttons at the top of the screen.");
  ASSERT_NE(last, nullptr);
  mnw.mx = 120.0f - 17.0f;
  // Must be computed before the next manage_fdr(), whose strings can reallocate g_seen and leave
  // `last` dangling.
  mnw.my = last->y - 20.0f + 2.0f;
  mnw.mouse_clicked = mnw.now_dragging = 1;
  g_browser_answer = 1;
  manage_fdr();
  EXPECT_EQ(fdr.fdr_file, "Flight.fdr");
  EXPECT_EQ(pat.got_file, 1);
  // Four rows, so the last index is 3.
  EXPECT_EQ(fdr.f_max, 3);
  EXPECT_STREQ(veh[0].name, "Trainer.acf");
  EXPECT_STREQ(veh[0].tailnum, "N55");
  ASSERT_EQ(pat.mark.size(), 1u);

  // Clearing both makes the second reading visible: left alone, the checks below would pass on
  // values from the first. The mouse flags are not set again, so the press must still count in the
  // next frame.
  pat.mark.clear();
  pat.got_file = 0;
  g_browser_answer = 0;
  manage_fdr();
  EXPECT_EQ(pat.got_file, 1);
  EXPECT_EQ(pat.mark.size(), 1u);
  // f_max was not reset, so this shows only that the cancel did not disturb it; got_file and the
  // mark prove the reading.
  EXPECT_EQ(fdr.f_max, 3);
}

}  // namespace
