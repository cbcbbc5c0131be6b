// The editor widgets: their decisions through the step functions, and the undo-aware number
// field drawn through recording back ends with the undo stack behind a fake state.
#include "shell/btn_editor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "core/mnw_struct.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/program_hooks.h"
#include "shell/undo.h"
#include "tests/shell/widget_input.h"

namespace {

// Empty drawing functions let the widgets run without a window. Their parameter lists must match
// the function pointers of the back-end structs exactly. bed_rect fills two slots, the filled and
// the framed rectangle.
void bed_quad(int, int, float, float, float, float, float, float, float, float, float, float,
              float, float, float, float, float, float, float, int, int) {}
void bed_string(int, float, float, const std::string&, float, int) {}
void bed_number(int, float, float, float, int, int, int) {}
void bed_line(int, float, float, float, float, float) {}
void bed_rect(int, float, float, float, float, float) {}
void bed_gray(float, float, float, float, float) {}
void bed_swap() {}
void bed_zoom(int) {}

// Stands for the whole undoable state. Saving replaces the record's ins_x with this one value and
// restoring reads it back; at(0) throws if a record was never filled.
float g_bed_value = 0.0f;
void bed_save(xundo_t* rec) { rec->ins_x.assign(1, g_bed_value); }
void bed_restore(const xundo_t* rec) { g_bed_value = rec->ins_x.at(0); }

}  // namespace

TEST(EditorWidgets, CharacterCellsStepThroughTheCharacterSet) {
  struct row {
    const char* what;
    char shown;
    float my;  // the cell's row is at y 100: at or above 103 steps down
    char want;
  };
  // The rows imply the order '-', blank, 0 to 9, then A onwards. The upper half of a cell steps to
  // the previous character and the lower half to the next, so A goes to 9 or to B.
  const row rows[] = {
      {"upper half of A", 'A', 110.0f, '9'},
      {"lower half of A", 'A', 95.0f, 'B'},
      {"lower half of -", '-', 95.0f, ' '},
      {"upper half of a blank", ' ', 110.0f, '-'},
      {"lower-case letter stepped from its upper case", 'q', 95.0f, 'R'},
      {"upper half of 0", '0', 120.0f, ' '},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    // The neighbours are all X, whose steps would be W or Y. Neither is a wanted value, so reading
    // the wrong cell fails.
    const char chars[4] = {'X', r.shown, 'X', 'X'};
    const btn_chars_step_struct s = BTN_chars_step(WIDGET_TEST_input(215.0f, r.my, 1), 200.0f, 100.0f,
                                                   chars, 4);
    EXPECT_EQ(s.cell, 1);
    EXPECT_EQ(s.value, r.want);
  }
  const char chars[2] = {'A', 'B'};
  // At 30 above the row the click misses. Without a click, the next two checks show no cell
  // stepped but the hovered one still named for its help text.
  EXPECT_EQ(BTN_chars_step(WIDGET_TEST_input(215.0f, 130.0f, 1), 200.0f, 100.0f, chars, 2).cell, -1);
  EXPECT_EQ(BTN_chars_step(WIDGET_TEST_input(215.0f, 100.0f, 0), 200.0f, 100.0f, chars, 2).cell, -1);
  EXPECT_EQ(BTN_chars_step(WIDGET_TEST_input(215.0f, 100.0f, 0), 200.0f, 100.0f, chars, 2).help_cell, 1);
  mnw_struct menu_open = WIDGET_TEST_input(215.0f, 100.0f, 1);
  // Zero or more names an open pull-down menu and -1 means none; an open menu keeps clicks from
  // the widgets under it.
  menu_open.menu_up = 2;
  EXPECT_EQ(BTN_chars_step(menu_open, 200.0f, 100.0f, chars, 2).cell, -1);
}

TEST(EditorWidgets, WholeNumberLimitsFollowTheDigits) {
  struct row {
    int dig, sign;
    float lo, hi;
  };
  // The digit count is held to 1 through 10, so 0 and -3 act as 1 and 14 acts as 10. The limit is
  // 10^digits - 1, but in float 1e10f - 1.0f is 1e10 again, since neighbouring floats there lie
  // 1024 apart.
  const row rows[] = {{4, 0, 0.0f, 9999.0f},  {4, 1, -9999.0f, 9999.0f}, {1, 0, 0.0f, 9.0f},
                      {1, 1, -9.0f, 9.0f},    {10, 0, 0.0f, 1e10f - 1.0f}, {0, 0, 0.0f, 9.0f},
                      {-3, 1, -9.0f, 9.0f},   {14, 0, 0.0f, 1e10f - 1.0f}};
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.dig << " digits, sign " << r.sign);
    // Both start at 1, which no row expects, so an output left unwritten is noticed.
    float lo = 1, hi = 1;
    BTN_int_limits(r.dig, r.sign, &lo, &hi);
    EXPECT_EQ(lo, r.lo);
    EXPECT_EQ(hi, r.hi);
  }
}

TEST(EditorWidgets, IconReactsOnlyInsideItsBox) {
  EXPECT_EQ(BTN_icon_step(WIDGET_TEST_input(105, 95, 1), 100, 100, 10, 8).clicked, 1);
  EXPECT_EQ(BTN_icon_step(WIDGET_TEST_input(105, 95, 0), 100, 100, 10, 8).hover, 1);
  EXPECT_EQ(BTN_icon_step(WIDGET_TEST_input(105, 95, 0), 100, 100, 10, 8).clicked, 0);
  EXPECT_EQ(BTN_icon_step(WIDGET_TEST_input(111, 95, 1), 100, 100, 10, 8).hover, 0);
  mnw_struct menu_open = WIDGET_TEST_input(105, 95, 1);
  // Menu 0 is a real menu, so a test for "greater than zero" in place of "not negative" would let
  // this click through.
  menu_open.menu_up = 0;
  EXPECT_EQ(BTN_icon_step(menu_open, 100, 100, 10, 8).clicked, 0);
}

class UndoField : public ::testing::Test {
 protected:
  void SetUp() override {
    // Replaces both back ends and the undo hooks, then empties the stack, so each test counts its
    // own steps from zero. The old values are kept because they are global to the test program.
    old_widgets_ = BTN_set_backend({&bed_quad, &bed_string, &bed_swap, &bed_zoom});
    old_values_ = BTN_set_values_backend(
        {&bed_string, &bed_number, &bed_line, &bed_rect, &bed_rect, &bed_gray});
    old_hooks_ = MACIBM_program_hooks();
    program_hooks_struct h;
    h.save_undo = bed_save;
    h.restore_undo = bed_restore;
    MACIBM_set_program_hooks(h);
    UNDO_PurgeUndo();
    old_mnw_ = mnw;
  }
  void TearDown() override {
    // Abort drops a command left open by a failed test. Abort and purge both run while the fake
    // hooks are still installed, so records made by bed_save never reach the program's own hooks.
    UNDO_AbortCommand();
    UNDO_PurgeUndo();
    BTN_set_backend(old_widgets_);
    BTN_set_values_backend(old_values_);
    MACIBM_set_program_hooks(old_hooks_);
    mnw = old_mnw_;
  }
  // One frame with a click at (mx, my); completes the command when the field reports a click.
  int click(float mx, float my) {
    mnw.menu_up = -1;
    mnw.mx = mx;
    mnw.my = my;
    mnw.mouse_clicked = 1;
    // Three digits, one decimal and a sign give the range -99.9 to 99.9.
    const int r = BTN_flt_undo(100.0f, 200.0f, &g_bed_value, 3, 1, 1, "Span|ft{help", "Span.");
    // The field begins the command and its caller completes it. This also runs when a click
    // changed nothing and no command was begun; the limit test shows that the count then stays at
    // 0.
    if (r) UNDO_CompleteCommand();
    mnw.mouse_clicked = 0;
    return r;
  }
  btn_backend_struct old_widgets_;
  btn_values_backend_struct old_values_;
  program_hooks_struct old_hooks_;
  mnw_struct old_mnw_;
};

// A 3/1 field at x 100: digit columns 100..110 (tens), 110..120 (ones), 120..130 (tenths).
TEST_F(UndoField, EachDigitClickIsOneUndoStep) {
  g_bed_value = 0.0f;
  EXPECT_EQ(click(105.0f, 210.0f), 1);  // +10
  EXPECT_EQ(click(125.0f, 210.0f), 1);  // +0.1
  EXPECT_FLOAT_EQ(g_bed_value, 10.1f);
  // Each completed click is a step of its own, so the first undo takes back just the 0.1 and the
  // second the 10.
  EXPECT_EQ(UNDO_undo_count(), 2);
  UNDO_Undo();
  EXPECT_FLOAT_EQ(g_bed_value, 10.0f);
  UNDO_Undo();
  EXPECT_FLOAT_EQ(g_bed_value, 0.0f);
  UNDO_Redo();
  EXPECT_FLOAT_EQ(g_bed_value, 10.0f);
}

TEST_F(UndoField, AClickAtTheLimitBeginsNothing) {
  g_bed_value = 99.9f;
  // 99.9 + 10 is clamped straight back to 99.9. The click is still reported, but an unchanged
  // value must not leave an undo step that would appear to do nothing.
  EXPECT_EQ(click(105.0f, 210.0f), 1);
  EXPECT_FLOAT_EQ(g_bed_value, 99.9f);
  EXPECT_EQ(UNDO_undo_count(), 0);
  g_bed_value = -99.9f;
  EXPECT_EQ(click(115.0f, 190.0f), 1);
  EXPECT_EQ(UNDO_undo_count(), 0);
  // Inside the range the same kind of click does ask for an undo step: the ones column takes 5 to
  // 6.
  const btn_undo_step_struct s = BTN_flt_range_undo_step(WIDGET_TEST_input(115.0f, 210.0f, 1), 100.0f,
                                                         200.0f, 5.0, 3, 1, -99.9, 99.9);
  EXPECT_EQ(s.begin_undo, 1);
  EXPECT_DOUBLE_EQ(s.var, 6.0);
}

namespace {

// Counts quads across draws, so a test sets it to 0 before the draw it measures.
int g_bed_quads = 0;
void bed_count_quad(int, int, float, float, float, float, float, float, float, float, float,
                    float, float, float, float, float, float, float, float, int, int) {
  ++g_bed_quads;
}

// The byte check box and the whole-number field drawn through back ends that count the quads.
class ByteAndWholeFields : public ::testing::Test {
 protected:
  void SetUp() override {
    old_widgets_ = BTN_set_backend({&bed_count_quad, &bed_string, &bed_swap, &bed_zoom});
    old_values_ = BTN_set_values_backend(
        {&bed_string, &bed_number, &bed_line, &bed_rect, &bed_rect, &bed_gray});
    old_mnw_ = mnw;
    mnw.menu_up = -1;
    mnw.mouse_clicked = 0;
    // Parks the mouse far outside the widgets, so drawing alone causes neither hover nor click.
    mnw.mx = mnw.my = -1000.0f;
  }
  void TearDown() override {
    BTN_set_backend(old_widgets_);
    BTN_set_values_backend(old_values_);
    mnw = old_mnw_;
  }
  btn_backend_struct old_widgets_;
  btn_values_backend_struct old_values_;
  mnw_struct old_mnw_;
};

}  // namespace

TEST_F(ByteAndWholeFields, ByteBoxShowsASetByteAndAClickClearsIt) {
  std::uint8_t flag = 1;
  g_bed_quads = 0;
  EXPECT_EQ(BTN_xbyt(100.0f, 200.0f, &flag, "Lit"), 0);
  const int set_quads = g_bed_quads;
  std::uint8_t clear = 0;
  g_bed_quads = 0;
  BTN_xbyt(100.0f, 200.0f, &clear, "Lit");
  // The set box is the empty box with its mark drawn over it.
  EXPECT_EQ(set_quads, g_bed_quads + 1);
  mnw.mx = 100.0f;
  mnw.my = 204.0f;
  mnw.mouse_clicked = 1;
  EXPECT_EQ(BTN_xbyt(100.0f, 200.0f, &flag, "Lit"), 1);
  EXPECT_EQ(flag, 0);
  // mouse_clicked is still 1, so this call counts as a second click and toggles the byte back.
  EXPECT_EQ(BTN_xbyt(100.0f, 200.0f, &flag, "Lit"), 1);
  EXPECT_EQ(flag, 1);
}

TEST_F(ByteAndWholeFields, WholeNumberFieldHoldsItsValueWithinItsDigits) {
  struct row {
    int sign, in, out;
  };
  const row rows[] = {{0, 12345, 9999}, {0, -5, 0},          {0, 9999, 9999}, {0, 0, 0},
                      {1, -12345, -9999}, {1, 12345, 9999}, {1, -9999, -9999}, {1, -1, -1}};
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.in << ", sign " << r.sign);
    int v = r.in;
    // Clamping happens on a plain draw and is not reported as a click: 12345 in four digits
    // becomes 9999, and -5 without a sign becomes 0, while the result stays 0.
    EXPECT_EQ(BTN_int(100.0f, 200.0f, &v, 4, r.sign, "Length"), 0);
    EXPECT_EQ(v, r.out);
  }
}
