// The value widgets without a window: their decisions through the step and layout functions, and
// the widgets themselves with recording back ends, the mouse set in mnw as the frame loop leaves it.
#include "shell/btn_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/program.h"
#include "core/stl_struct.h"
#include "shell/btn_values_internal.h"
#include "shell/btn_widgets.h"
#include "shell/event_proc.h"
#include "shell/menus.h"
#include "shell/ogl_text.h"
#include "shell/program_hooks.h"
#include "shell/startwind.h"
#include "shell/ui_texels.h"
#include "tests/shell/widget_input.h"
#include "tests/support/test_support.h"

namespace {

// Keeps two opposite corners of a quad, enough for an upright rectangle, with the texture corners
// in texels so that they compare directly with the UI_ rectangles.
struct quad_rec {
  int col;
  float x0, y0, x1, y1;
  float s0, t0, s1, t1;  // texels
};
struct text_rec {
  int color;
  float x, y;
  std::string text;
  int charset;
};
struct rect_rec {
  char kind;  // 'f' fillrect, 'r' framerect, 'g' grayrect, 'l' line
  int color;
  float alpha;
  // The meaning depends on kind: x, y, width and height for 'f' and 'r', but two end points for
  // 'l' and two corners for 'g'. A 'g' record has colour 0 and keeps its ratio in alpha.
  float a, b, c, d;
};
struct number_rec {
  int color;
  float x, y, value;
  int dig, dec, charset;
};

// The recording functions append here in drawing order. Nothing empties these lists between two
// draws of one test, so a test calls clear() when it wants to see the next draw alone.
std::vector<quad_rec> g_quads;
std::vector<text_rec> g_texts;
std::vector<rect_rec> g_rects;
std::vector<number_rec> g_numbers;

void rec_quad(int, int col, float, float x1, float y1, float s1, float t1, float, float, float,
              float, float x3, float y3, float s3, float t3, float, float, float, float, int,
              int) {
  // Takes the first and third corners and ignores the other two. Texture coordinates run from 0 to
  // 1 across 512 texels, so s = 0.25 is recorded as 128.
  g_quads.push_back({col, x1, y1, x3, y3, s1 * 512, t1 * 512, s3 * 512, t3 * 512});
}
void rec_string(int color, float x, float y, const std::string& input, float, int charset) {
  g_texts.push_back({color, x, y, input, charset});
}
void rec_number(int color, float x, float y, float v, int dig, int dec, int charset) {
  g_numbers.push_back({color, x, y, v, dig, dec, charset});
}
void rec_line(int color, float alpha, float x1, float y1, float x2, float y2) {
  g_rects.push_back({'l', color, alpha, x1, y1, x2, y2});
}
void rec_fill(int color, float alpha, float x, float y, float dx, float dy) {
  g_rects.push_back({'f', color, alpha, x, y, dx, dy});
}
void rec_frame(int color, float alpha, float x, float y, float dx, float dy) {
  g_rects.push_back({'r', color, alpha, x, y, dx, dy});
}
void rec_gray(float x1, float y1, float x2, float y2, float rat) {
  g_rects.push_back({'g', 0, rat, x1, y1, x2, y2});
}
void rec_swap() {}
void rec_zoom(int) {}

// Asks whether the quad's texels lie within the rectangle, not whether they equal it, so a quad
// showing part of a cell also counts. The margin of 0.001 absorbs the rounding of the scaling by
// 512.
bool from_cell(const quad_rec& q, const ui_texel_rect_struct& r) {
  return q.s0 >= r.s0 - 1e-3f && q.s1 <= r.s1 + 1e-3f && q.t0 >= r.t0 - 1e-3f &&
         q.t1 <= r.t1 + 1e-3f;
}
int quads_from(const ui_texel_rect_struct& r) {
  int n = 0;
  for (const quad_rec& q : g_quads) n += from_cell(q, r);
  return n;
}
// Finds the first exact match or returns null. The pointer leads into g_texts and is invalid after
// the next recorded text or clear().
const text_rec* text_of(const std::string& s) {
  for (const text_rec& t : g_texts)
    if (t.text == s) return &t;
  return nullptr;
}

// Gives each widget test the same window size, no open menu, no active text field and an empty
// typing buffer. The back ends are installed first, so whatever a test draws ends up in the
// recording lists.
class Values : public ::testing::Test {
 protected:
  void SetUp() override {
    old_widgets_ = BTN_set_backend({&rec_quad, &rec_string, &rec_swap, &rec_zoom});
    old_values_ = BTN_set_values_backend(
        {&rec_string, &rec_number, &rec_line, &rec_fill, &rec_frame, &rec_gray});
    app_program = PROG_AVIORNA;
    MACIBM_clear_menus(1);
    // Must not be 0: text fields treat window 0 as the world view and then take over the typing
    // buffer without a click.
    mnw.top_win = 5;
    mnw.win_dx = 600.0f;
    mnw.win_dy = 500.0f;
    mnw.y_res_now = 768;
    mnw.menu_up = -1;
    mnw.entry_field = -1;
    mnw.key_hit = 0;
    mnw.search_type = 1;
    mnw.pulse_alpha = 0.8f;
    active_popup_code = select_popup_code = popup_menu_select = 0;
    C_s_input[0] = 0;
    stl.help_message.clear();
    release();
    clear();
  }
  void TearDown() override {
    BTN_set_backend(old_widgets_);
    BTN_set_values_backend(old_values_);
    app_program = PROG_AVIORNA;
    // The name-list tests fill these global tables, and later tests expect them empty.
    vec_apt.clear();
    vec_nav.clear();
    active_popup_code = select_popup_code = 0;
    mnw.menu_up = -1;
    mnw.entry_field = -1;
  }
  static void clear() {
    g_quads.clear();
    g_texts.clear();
    g_rects.clear();
    g_numbers.clear();
  }
  // The click stays down until release() or hover(), so each widget drawn in between sees it.
  // Tests use this to repeat a click or to offer one click to two widgets.
  static void click(float x, float y) {
    mnw.mx = x;
    mnw.my = y;
    mnw.mouse_clicked = 1;
  }
  static void release() { mnw.mouse_clicked = 0; }
  static void hover(float x, float y) {
    mnw.mx = x;
    mnw.my = y;
    mnw.mouse_clicked = 0;
  }

 private:
  btn_backend_struct old_widgets_{};
  btn_values_backend_struct old_values_{};
};

// ---- digit fields -------------------------------------------------------------------------------

TEST(DigitStep, ClicksOnAThreeDigitFieldWithOneDecimal) {
  // Field at (100, 200): columns 100..110, 110..120, 120..130; above y + 3 adds.
  struct row {
    // All rows start from 12.3. The tens column gives 22.3 or 2.3. Columns include both of their
    // edges, so x 110 hits two of them and adds 10 + 1 for 23.3. Clamping comes last: 22.3 with a
    // limit of 20 ends at 20 and still counts as changed, whereas clamping without a click does
    // not.
    const char* name;
    float mx, my;
    int clicked, menu_up;
    double lo, hi;
    double want;
    int changed;
  } rows[] = {
      {"first column above", 105, 206, 1, -1, -1000, 1000, 22.3, 1},
      {"first column below", 105, 201, 1, -1, -1000, 1000, 2.3, 1},
      {"exactly y + 3 counts as above", 105, 203, 1, -1, -1000, 1000, 22.3, 1},
      {"third column above", 125, 210, 1, -1, -1000, 1000, 12.4, 1},
      {"third column below", 125, 190, 1, -1, -1000, 1000, 12.2, 1},
      {"border of the first two columns", 110, 210, 1, -1, -1000, 1000, 23.3, 1},
      {"above hi comes back to hi", 105, 210, 1, -1, 0, 20, 20.0, 1},
      {"below lo comes back to lo", 105, 190, 1, -1, 5, 99.9, 5.0, 1},
      {"a pull-down menu is open", 105, 206, 1, 3, -1000, 1000, 12.3, 0},
      {"above the field", 105, 225, 1, -1, -1000, 1000, 12.3, 0},
      {"right of the field", 131, 206, 1, -1, -1000, 1000, 12.3, 0},
      {"no click", 105, 206, 0, -1, -1000, 1000, 12.3, 0},
      {"unclicked value outside the range", 500, 500, 0, -1, 0, 10, 10.0, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    mnw_struct m = WIDGET_TEST_input(r.mx, r.my, r.clicked);
    m.menu_up = r.menu_up;
    const btn_digit_step_struct s = BTN_digit_step(m, 100, 200, 12.3, 3, 1, r.lo, r.hi);
    EXPECT_NEAR(s.var, r.want, 1e-9);
    EXPECT_EQ(s.changed, r.changed);
  }
}

TEST(DigitStep, HelpOnlyWithinTwoBelowToEightAbove) {
  struct row {
    float my;
    int help;
  } rows[] = {{197.9f, 0}, {198, 1}, {203, 1}, {208, 1}, {208.1f, 0}, {220, 0}};
  // The help band runs from y - 2 to y + 8 with both ends included, here 198 to 208. It is
  // narrower than the click area: the rows above accept a click at 210, where no help is shown.
  for (const row& r : rows) {
    SCOPED_TRACE(r.my);
    EXPECT_EQ(BTN_digit_step(WIDGET_TEST_input(105, r.my, 0), 100, 200, 1, 3, 1, 0, 99).show_help,
              r.help);
  }
}

TEST(DigitStep, PlaceValuesAndTheRangesTheDigitsShow) {
  // The place value is 10 to the power (digits - decimals - 1 - column). For 3 and 1 that is 10^1
  // in column 0 and 10^-1 in column 2.
  EXPECT_DOUBLE_EQ(BTN_place_value(3, 1, 0), 10.0);
  EXPECT_DOUBLE_EQ(BTN_place_value(3, 1, 2), 0.1);
  EXPECT_DOUBLE_EQ(BTN_place_value(5, 4, 4), 0.0001);
  struct row {
    // The highest value is 10^(digits - decimals) less one unit of the last place: 100 - 0.1 =
    // 99.9 for 3 and 1, and 10 - 0.0001 = 9.9999 for 5 and 4.
    int dig, dec;
    double hi;
  } rows[] = {{1, 0, 9}, {2, 0, 99}, {3, 1, 99.9}, {5, 3, 99.999}, {5, 4, 9.9999},
              {10, 0, 9999999999.0}};
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.dig) + " digits, " + std::to_string(r.dec) + " decimals");
    EXPECT_DOUBLE_EQ(BTN_flt_hi(r.dig, r.dec), r.hi);
  }
}

TEST_F(Values, FloatFieldsClampToWhatTheirDigitsShow) {
  struct row {
    int dig, dec, sign;
    float lo, hi;
  } rows[] = {{2, 0, 1, -99, 99},
              {2, 0, 0, 0, 99},
              {3, 1, 0, 0, 99.9f},
              {5, 3, 0, 0, 99.999f},
              {5, 4, 0, 0, 9.9999f}};
  // The mouse is away from the field, so the clamping seen below comes from drawing alone, and the
  // field returns 0 although it changed the variable.
  hover(900, 900);
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.dig) + "/" + std::to_string(r.dec) + "/" +
                 std::to_string(r.sign));
    float v = 1e9f;
    EXPECT_EQ(BTN_flt(100, 100, v, r.dig, r.dec, r.sign, "a"), 0);
    EXPECT_FLOAT_EQ(v, r.hi);
    v = -1e9f;
    BTN_flt(100, 100, v, r.dig, r.dec, r.sign, "a");
    EXPECT_FLOAT_EQ(v, r.lo);
  }
}

TEST_F(Values, FloatFieldEditsItsVariableAndDrawsItsParts) {
  float v = 12.3f;
  stl.help_message.clear();
  click(125, 206);
  EXPECT_EQ(BTN_flt_range(100, 200, v, 3, 1, 0, 99.9f, "Left|Right{ the help"), 1);
  EXPECT_FLOAT_EQ(v, 12.4f);
  // The label splits at the bar into a left and a right text. What follows the brace is the help,
  // stored without its leading blank because the mouse is within the help band.
  EXPECT_EQ(stl.help_message, "the help");
  // Three digit columns: three decrement and three increment arrows 10 apart from x + 6.
  std::vector<float> dec_x, inc_x;
  for (const quad_rec& q : g_quads) {
    if (from_cell(q, UI_VALUE_DEC)) dec_x.push_back(0.5f * (q.x0 + q.x1));
    if (from_cell(q, UI_VALUE_INC)) inc_x.push_back(0.5f * (q.x0 + q.x1));
  }
  // Centres of the arrows, taken from the two recorded corners. The increment arrows must stand in
  // the same columns as the decrement arrows.
  EXPECT_EQ(dec_x, (std::vector<float>{106, 116, 126}));
  EXPECT_EQ(inc_x, dec_x);
  ASSERT_EQ(g_numbers.size(), 1u);
  // The number drawn is already the edited one, so the click shows in the same frame.
  EXPECT_FLOAT_EQ(g_numbers[0].value, 12.4f);
  EXPECT_EQ(g_numbers[0].color, UI_COL_VALUE);
  EXPECT_EQ(g_numbers[0].charset, CHARSET_MONO_WIDE);
  const text_rec* right = text_of("Right");
  ASSERT_NE(right, nullptr);
  // The texts keep 12 clear of the digits on both sides: three columns end at 130, so the right
  // text starts at 142 and the left one ends at 88.
  EXPECT_FLOAT_EQ(right->x, 142);
  const text_rec* left = text_of("Left");
  ASSERT_NE(left, nullptr);
  EXPECT_FLOAT_EQ(left->x + str_dx("Left"), 88);

  clear();
  BTN_display_number(100, 200, 7.5f, 3, 1, "Shown");
  // The display-only form shares the layout but has no arrows to click, and it draws with the
  // narrower character set.
  EXPECT_EQ(quads_from(UI_VALUE_DEC) + quads_from(UI_VALUE_INC), 0);
  ASSERT_EQ(g_numbers.size(), 1u);
  EXPECT_EQ(g_numbers[0].charset, CHARSET_MONO);
}

TEST_F(Values, IntFieldTruncatesTowardZeroAndKeepsLargeValues) {
  hover(900, 900);
  // This value does not fit a float exactly; a round trip through one would give 123456792.
  // Keeping it unchanged shows that the field does not convert the variable that way.
  int v = 123456789;
  EXPECT_EQ(BTN_int_range(100, 200, v, 9, 0, 1e9f, ""), 0);
  EXPECT_EQ(v, 123456789);
  // Nine columns of 10 start at x 100, so the ninth covers 180 to 190.
  click(185, 210);  // the units column
  EXPECT_EQ(BTN_int_range(100, 200, v, 9, 0, 1e9f, ""), 1);
  EXPECT_EQ(v, 123456790);
  hover(900, 900);
  v = 100;
  BTN_int_range(100, 200, v, 3, 0, 7.9f, "");
  // Limits with a fraction are cut toward zero: 7.9 becomes 7, and -2.5 below becomes -2 where
  // rounding down would give -3.
  EXPECT_EQ(v, 7);
  v = -100;
  BTN_int_range(100, 200, v, 3, -2.5f, 10, "");
  EXPECT_EQ(v, -2);
}

// ---- pop-up list ------------------------------------------------------------------------------

TEST(TextList, ItemsSplitAtEachHyphen) {
  struct row {
    const char* list;
    // Each hyphen makes one more item, and empty items are kept. An empty list therefore still has
    // one item, and "My Planes-Old-" has a third, empty one.
    std::vector<std::string> items;
  } rows[] = {{"a-b-c", {"a", "b", "c"}},
              {"", {""}},
              {"-", {"", ""}},
              {"one", {"one"}},
              {"My Planes-Old-", {"My Planes", "Old", ""}}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.list);
    EXPECT_EQ(BTN_textlist_items(r.list, "label"), r.items);
  }
  std::string three_hundred;
  // 299 hyphens and the final x make 300 items, the most the list takes.
  for (int i = 0; i < 299; ++i) three_hundred += "x-";
  EXPECT_EQ(BTN_textlist_items(three_hundred + "x", "").size(), 300u);
}

TEST(TextListDeath, BarAndOverflowAreFatal) {
  // The threadsafe style starts the test program afresh for the dying child, so threads running in
  // this process cannot upset it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string too_many;
  // One item more than the limit: 300 hyphens give 301.
  for (int i = 0; i < 300; ++i) too_many += "x-";
  EXPECT_DEATH(BTN_textlist_items(too_many + "x", "the label"),
               "BTN_text_list overflow!.*the label");
  // The bar is escaped because it means "or" in the expected pattern.
  EXPECT_DEATH(BTN_textlist_items("a-b|c", "the label"), "Found \\| char in text string!.*a-b");
}

TEST(TextList, StepOpensTakesTheChoiceOnceAndClampsTheSelection) {
  const float x = 300, y = 400;
  // The code is built from the button's position, x + y * 1024 = 300 + 409600 = 409900. Lists
  // share the popup state, and this number tells each one whether that state concerns it.
  const int code = BTN_popup_code(x, y);
  EXPECT_EQ(code, 300 + 400 * 1024);
  // The click zone: (x + 10) +- (max_dx / 2 + 15), y - 2 .. y + 8; max_dx 40.
  btn_textlist_step_struct s =
      BTN_textlist_step(WIDGET_TEST_input(345, 408, 1), {0, 0, 0}, x, y, 0, 2, 40);
  // The zone is 310 +- 35, so x 345 is its last accepted position and 346, tried next, already
  // misses.
  EXPECT_EQ(s.popup.active_popup_code, code);
  EXPECT_EQ(s.is_open, 1);
  s = BTN_textlist_step(WIDGET_TEST_input(346, 408, 1), {0, 0, 0}, x, y, 0, 2, 40);
  EXPECT_EQ(s.popup.active_popup_code, 0);
  EXPECT_EQ(s.show_help, 0);
  s = BTN_textlist_step(WIDGET_TEST_input(300, 401, 0), {0, 0, 0}, x, y, 0, 2, 40);
  EXPECT_EQ(s.show_help, 1);
  // Another list's button clicked replaces the open one.
  s = BTN_textlist_step(WIDGET_TEST_input(300, 401, 1), {777, 0, 0}, x, y, 0, 2, 40);
  EXPECT_EQ(s.popup.active_popup_code, code);

  // A waiting choice with this list's code is taken over and its code cleared. Feeding the
  // returned state into the next step then reports no change, so the caller sees the choice
  // exactly once.
  s = BTN_textlist_step(WIDGET_TEST_input(0, 0, 0), {0, code, 2}, x, y, 0, 2, 40);
  EXPECT_EQ(s.changed, 1);
  EXPECT_EQ(s.sel, 2);
  EXPECT_EQ(s.popup.select_popup_code, 0);
  s = BTN_textlist_step(WIDGET_TEST_input(0, 0, 0), s.popup, x, y, s.sel, 2, 40);
  EXPECT_EQ(s.changed, 0);
  // Another list's choice is not this one's.
  s = BTN_textlist_step(WIDGET_TEST_input(0, 0, 0), {0, 999, 1}, x, y, 0, 2, 40);
  EXPECT_EQ(s.changed, 0);
  // Another list's waiting choice has to stay in place, or its owner would never see it.
  EXPECT_EQ(s.popup.select_popup_code, 999);

  // A selection outside the list is brought to the nearest end: 5 becomes 2 and -3 becomes 0.
  EXPECT_EQ(BTN_textlist_step(WIDGET_TEST_input(0, 0, 0), {0, 0, 0}, x, y, 5, 2, 40).sel, 2);
  EXPECT_EQ(BTN_textlist_step(WIDGET_TEST_input(0, 0, 0), {0, 0, 0}, x, y, -3, 2, 40).sel, 0);
}

TEST(PopupLayout, ChosenItemOnTheButtonOthersTwelveApart) {
  menu_struct m;
  // A stale parent number, to prove that the layout sets the field itself.
  m.menu_prnt = 7;
  const int next = BTN_popup_layout(300, 400, 1, {"a", "bb", "c"}, 20, 768, m);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(m.menu_prnt, -1);
  EXPECT_EQ(m.menux1, 287);
  EXPECT_EQ(m.menux2, 315);
  EXPECT_EQ(m.menuy1, 384);
  EXPECT_EQ(m.menuy2, 422);
  ASSERT_EQ(m.item.size(), 3u);
  // Item i starts at 400 + (1 - i) * 12, because item 1 is the chosen one and has to lie on the
  // button at 400.
  const int y1[] = {412, 400, 388};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m.item[i].itemy1, y1[i]);
    EXPECT_EQ(m.item[i].itemy2, y1[i] + 12);
    EXPECT_EQ(m.item[i].itemx1, 287);
    EXPECT_EQ(m.item[i].itemx2, 315);
    EXPECT_EQ(m.item[i].is_korean, 0);
  }
  EXPECT_EQ(m.item[1].item_name, "bb");

  // Items keep what a menu item keeps, never more.
  BTN_popup_layout(300, 400, 0, {std::string(60, 'n')}, 20, 768, m);
  EXPECT_EQ(m.item[0].item_name, std::string(39, 'n'));
}

TEST(PopupLayout, ListMovesOneItemPerFrameUntilItFits) {
  menu_struct m;
  const std::vector<std::string> items = {"a", "b", "c", "d"};
  // Low on the screen: the lowest item starts at 10 - 36 = -26.
  std::vector<int> seen;
  int sel = 0;
  // The returned selection goes back in on each frame, which is how the list moves. Item 3 starts
  // at -26, then -14, -2 and finally 10; once it is no longer below 0 the selection stays at 3.
  for (int frame = 0; frame < 6; ++frame) {
    sel = BTN_popup_layout(300, 10, sel, items, 20, 768, m);
    seen.push_back(sel);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3, 3, 3}));
  EXPECT_GE(m.item[3].itemy1, 0);
  // High on the screen: the highest item's top 740 + 36 + 12 lies above 768.
  sel = 3;
  seen.clear();
  for (int frame = 0; frame < 4; ++frame) {
    sel = BTN_popup_layout(300, 740, sel, items, 20, 768, m);
    seen.push_back(sel);
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 1, 1, 1}));
  EXPECT_LE(m.item[0].itemy2, 768);
}

TEST_F(Values, PopupListOpensAsMenuAndTakesTheMenuChoiceOnce) {
  int sel = 0;
  const std::string list = "Alpha-Bravo-Charlie";
  click(300, 401);
  // Opening returns 0, since nothing has been chosen yet, but the popup menu is already laid out
  // in this same call.
  EXPECT_EQ(BTN_textlist(300, 400, sel, list, "Pick|{ choose one"), 0);
  EXPECT_EQ(mnw.menu_up, MENU_POPUP);
  EXPECT_EQ(active_popup_code, BTN_popup_code(300, 400));
  const menu_struct& pm = menu[MENU_POPUP];
  ASSERT_EQ(pm.item.size(), 3u);
  EXPECT_EQ(pm.item[0].itemy1, 400);
  EXPECT_EQ(pm.item[2].itemy1, 376);
  // While open the button shows no item.
  EXPECT_EQ(text_of("Alpha"), nullptr);

  // The menu system chooses item 2 ("Charlie") when it is clicked.
  click(0.5f * (pm.item[2].itemx1 + pm.item[2].itemx2), pm.item[2].itemy1 + 6.0f);
  // The menu system, not the widget, handles the click on an item. It stores the choice under the
  // list's code and closes the list; the widget picks the choice up when it is next drawn.
  MACIBM_handleclick(0);
  EXPECT_EQ(select_popup_code, BTN_popup_code(300, 400));
  EXPECT_EQ(active_popup_code, 0);
  release();
  // Drops the texts of the open frame, so what is found below comes from the draw that took the
  // choice.
  clear();
  EXPECT_EQ(BTN_textlist(300, 400, sel, list, ""), 1);
  EXPECT_EQ(sel, 2);
  ASSERT_NE(text_of("Charlie"), nullptr);
  EXPECT_EQ(text_of("Charlie")->color, UI_COL_MENU_TEXT);
  // The same call again, with the choice used up: no change is reported and the selection stays.
  EXPECT_EQ(BTN_textlist(300, 400, sel, list, ""), 0);
  EXPECT_EQ(sel, 2);
}

TEST_F(Values, MovingAnOpenListLeavesTheCallersSelectionAlone) {
  int sel = 0;
  const std::string list = "a-b-c-d";
  click(300, 11);
  BTN_textlist(300, 10, sel, list, "");
  release();
  // Three moves bring the last item up to 10, so four more frames are enough for the list to
  // settle. The shift must live outside the caller's sel, which would otherwise change without a
  // choice.
  for (int frame = 0; frame < 4; ++frame) BTN_textlist(300, 10, sel, list, "");
  EXPECT_EQ(sel, 0);
  EXPECT_GE(menu[MENU_POPUP].item[3].itemy1, 0);
  EXPECT_EQ(menu[MENU_POPUP].item[3].itemy1, 10);
}

TEST_F(Values, SecondListClickedOpenReplacesTheFirstAndAWindowChangeClosesIt) {
  int a = 0, b = 0;
  click(100, 301);
  // Both lists are drawn with the same click down, and just the one under the mouse opens. In the
  // second round the click is on the other button, which takes over the shared active code.
  BTN_textlist(100, 300, a, "x-y", "");
  BTN_textlist(400, 300, b, "p-q", "");
  EXPECT_EQ(active_popup_code, BTN_popup_code(100, 300));
  click(400, 301);
  BTN_textlist(100, 300, a, "x-y", "");
  BTN_textlist(400, 300, b, "p-q", "");
  EXPECT_EQ(active_popup_code, BTN_popup_code(400, 300));

  // Plants a waiting choice that belongs to neither list, to show that a window change drops
  // pending choices as well as the open list.
  select_popup_code = 12345;
  MACIBM_set_frame_output(false);
  MACIBM_startwind(6, "test");
  MACIBM_set_frame_output(true);
  EXPECT_EQ(active_popup_code, 0);
  EXPECT_EQ(select_popup_code, 0);
  release();
  // Clears the menu number by hand; the list must not put it back, because its active code is
  // gone.
  mnw.menu_up = -1;
  BTN_textlist(400, 300, b, "p-q", "");
  EXPECT_EQ(mnw.menu_up, -1);
}

TEST(PopupItems, CarryACodeNoPlugInClaims) {
  // Plug-in items are numbered -(menu * 100 + item + 2), always -2 or below; others 0 and up.
  EXPECT_EQ(BTN_POPUP_ITEM_CODE, -1);
}

// ---- long name list -----------------------------------------------------------------------------

TEST(NameList, GeometryDefaultsAndRounding) {
  // Positions round to whole units with halves going away from zero: 20.5 becomes 21 and, below,
  // -0.5 becomes -1. A size of 0 selects the default 280 by 220, and the list reaches half its
  // height to either side of y: 180 - 110 = 70 and 180 + 110 = 290.
  btn_list_geom_struct g = BTN_list_geometry(20.5f, 180.4f, 0, 0);
  EXPECT_FLOAT_EQ(g.x, 21);
  EXPECT_FLOAT_EQ(g.y, 180);
  EXPECT_FLOAT_EQ(g.dx, 280);
  EXPECT_FLOAT_EQ(g.dy, 220);
  EXPECT_FLOAT_EQ(g.bottom, 70);
  EXPECT_FLOAT_EQ(g.top, 290);
  EXPECT_EQ(g.span, 10);
  g = BTN_list_geometry(-0.5f, 200, 150, 100);
  EXPECT_FLOAT_EQ(g.x, -1);
  EXPECT_FLOAT_EQ(g.dx, 150);
  EXPECT_FLOAT_EQ(g.bottom, 150);
  EXPECT_FLOAT_EQ(g.top, 250);
  EXPECT_EQ(g.span, 4);
}

TEST(NameList, RowUnderTheMouseAndRowsAroundTheCentre) {
  struct row {
    float my;
    int want;
  } rows[] = {{180, 50}, {185, 49}, {175, 51}, {184.9f, 50}, {200, 48}, {90, 59}};
  // Rows are 10 apart and indices grow downwards. At 200 the mouse is two rows above the centre,
  // 50 - 2 = 48. Exactly half a row off counts as the farther row, so 185 gives 49 but 184.9 still
  // gives 50.
  for (const row& r : rows) {
    SCOPED_TRACE(r.my);
    EXPECT_EQ(BTN_list_row_index(50, 180, r.my), r.want);
  }
  const btn_list_geom_struct g = BTN_list_geometry(20, 180, 0, 0);
  // Entries 0 to 5 around entry 3: the list's ends cut the rows short, leaving three above the
  // centre, up to 180 + 30 = 210, and two below, down to 160.
  const std::vector<btn_list_row_struct> rs = BTN_list_rows(g, 3, 0, 5);
  ASSERT_EQ(rs.size(), 6u);
  EXPECT_EQ(rs.front().entry, 0);
  EXPECT_FLOAT_EQ(rs.front().y, 210);
  EXPECT_EQ(rs.back().entry, 5);
  EXPECT_FLOAT_EQ(rs.back().y, 160);
  // In a long list the full span shows: 10 rows on each side and the centre make 21.
  EXPECT_EQ(BTN_list_rows(g, 500, 0, 1000).size(), 21u);
}

TEST(NameList, StepHighlightsFollowsTheMouseAndClicksCentre) {
  const btn_list_geom_struct g = BTN_list_geometry(20, 180, 0, 0);
  // Without a click just the highlight follows the mouse; the centre moves when the row is
  // clicked. A list that recentred on hover would slide away under the mouse.
  btn_list_step_struct s = BTN_list_step(WIDGET_TEST_input(100, 200, 0), g, 995, 10, 10);
  EXPECT_EQ(s.hil_index, 8);
  EXPECT_EQ(s.ctr_index, 10);
  EXPECT_EQ(s.clicked, 0);
  s = BTN_list_step(WIDGET_TEST_input(100, 200, 1), g, 995, 10, 10);
  EXPECT_EQ(s.ctr_index, 8);
  EXPECT_EQ(s.clicked, 1);
  // Outside the list: nothing moves.
  s = BTN_list_step(WIDGET_TEST_input(301, 200, 1), g, 995, 10, 4);
  EXPECT_EQ(s.hil_index, 4);
  EXPECT_EQ(s.clicked, 0);
}

TEST(NameList, SearchFieldsOnlyForNavaidsAndAirportsOfTheirPrograms) {
  const btn_list_geom_struct g = BTN_list_geometry(20, 180, 0, 0);
  struct row {
    const char* name;
    int program, win_type;
    float mx, my;
    int field;
  } rows[] = {
      {"airport name field", PROG_AVIORNA, 994, 100, 52, 0},
      {"navaid identifier field", PROG_AVIORNA, 993, 280, 42, 1},
      {"between the fields", PROG_AVIORNA, 994, 256, 52, -1},
      {"file list", PROG_AVIORNA, 995, 100, 52, -1},
      {"scenery editor", PROG_GEOWEAVE, 994, 100, 52, 0},
      {"aircraft editor", PROG_HULLCRAFT, 994, 100, 52, -1},
      {"cockpit editor", PROG_CAMBREL, 993, 100, 52, -1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // The step reads the program from a global, so each row sets it, and it is put back after the
    // loop for the tests that follow.
    app_program = r.program;
    const btn_list_step_struct s = BTN_list_step(WIDGET_TEST_input(r.mx, r.my, 1), g, r.win_type, 5, 5);
    EXPECT_EQ(s.entry_field, r.field);
    // Entering a search field also asks for the typing buffer to be emptied, so old text does not
    // become the start of the new search.
    EXPECT_EQ(s.clear_input, r.field >= 0 ? 1 : 0);
    if (r.field >= 0) {
      EXPECT_EQ(s.clicked, 1);
    }
  }
  app_program = PROG_AVIORNA;
  EXPECT_EQ(BTN_file_icon_s(1), 34);
  EXPECT_EQ(BTN_file_icon_s(5), 146);
  EXPECT_EQ(BTN_file_icon_s(18), 76);
  // A file type without an icon gives -1 instead of a texel column.
  EXPECT_EQ(BTN_file_icon_s(7), -1);
  // Identifiers are cut to four characters and put in upper case, matching how they are stored in
  // the tables.
  EXPECT_EQ(BTN_id_field_text("ksfoxyz"), "KSFO");
  EXPECT_EQ(BTN_id_field_text("o1"), "O1");
}

TEST(NameList, NameSearchFindsTheFirstNameNotBelowTheText) {
  const std::vector<std::string> names = {"Aspen", "Boston", "Oakland", "San Diego",
                                          "San Francisco", "Tahoe"};
  auto name_of = [&](int i) { return names[i]; };
  struct row {
    const char* text;
    int want;
  } rows[] = {{"san", 3}, {"SAN F", 4}, {"", 0}, {"b", 1}, {"zzz", 5}, {"boz", 2}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    // The second argument is the last index, not the count. Names must be sorted, and case is
    // ignored. "boz" sorts after Boston and so finds Oakland; "zzz", beyond all of them, stays on
    // the last entry.
    EXPECT_EQ(BTN_name_search(r.text, 5, name_of), r.want);
  }
}

TEST_F(Values, FileListDrawsIconsHighlightAndCentreFrame) {
  const char* names[] = {"A.ACF", "Sub", "b.acf", "log.fdr", "w.wpn"};
  const int codes[] = {2, 1, 2, 7, 4};
  // The list reads names and type codes from two global arrays with the same index. The names are
  // emptied again at the end of the test.
  for (int i = 0; i < 5; ++i) {
    g_file[i] = names[i];
    g_file_type[i] = codes[i];
  }
  int ctr = 2, hil = 1;
  hover(900, 900);
  EXPECT_EQ(BTN_big_name_list(998, 20, 180, 0, 0, ctr, hil, 0, 4, C_s_input, nullptr), 0);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(names[i]);
    const text_rec* t = text_of(names[i]);
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->x, 40);
    // Entry 2 is centred at 180, and the text baseline lies 3 below the middle of its row: entry 0
    // is drawn at 197 and entry 4 at 157.
    EXPECT_FLOAT_EQ(t->y, 180 - 10 * (i - 2) - 3);
    EXPECT_EQ(t->color, UI_COL_VALUE);
  }
  // Icons centred at (30, row): the folder, two aircraft and the weapon; none for code 7.
  std::vector<std::pair<float, float>> icons;  // row y, first texel column
  // Picks the icons out of all recorded quads by their texel rows and their width of 12; the panel
  // and slider quads fail one of these tests.
  for (const quad_rec& q : g_quads)
    if (q.t0 >= 57 - 1e-3f && q.t1 <= 69 + 1e-3f && q.x1 - q.x0 == 12.0f) {
      EXPECT_FLOAT_EQ(0.5f * (q.x0 + q.x1), 30);
      EXPECT_EQ(q.col, UI_COL_WHITE);
      icons.push_back({0.5f * (q.y0 + q.y1), q.s0});
    }
  EXPECT_EQ(icons, (std::vector<std::pair<float, float>>{
                       {200, 48}, {190, 34}, {180, 48}, {160, 90}}));
  int fills = 0, frames = 0;
  for (const rect_rec& r : g_rects) {
    if (r.kind == 'f') {
      ++fills;
      EXPECT_EQ(r.color, 11);
      EXPECT_FLOAT_EQ(r.alpha, 0.25f);
      EXPECT_FLOAT_EQ(r.a, 38);
      EXPECT_FLOAT_EQ(r.b, 185);  // entry 1's row at 190, less 5
      EXPECT_FLOAT_EQ(r.c, 258);
      EXPECT_FLOAT_EQ(r.d, 10);
    }
    if (r.kind == 'r') {
      ++frames;
      EXPECT_EQ(r.color, UI_COL_VALUE);
      // The frame marks the centre row and not the highlighted one: 180 - 5 = 175, while the fill
      // lies on entry 1.
      EXPECT_FLOAT_EQ(r.b, 175);
      EXPECT_FLOAT_EQ(r.d, 11);
    }
  }
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(frames, 1);
  EXPECT_GT(quads_from(UI_SCROLL_THUMB), 0);

  // A click on entry 4's row centres it.
  click(100, 160);
  // Y 160 is two rows below the centre, so 2 + 2 = entry 4. Both indices are references and change
  // in the caller.
  EXPECT_EQ(BTN_big_name_list(998, 20, 180, 0, 0, ctr, hil, 0, 4, C_s_input, nullptr), 1);
  EXPECT_EQ(ctr, 4);
  EXPECT_EQ(hil, 4);
  // Beyond the last entry the indices come back to it.
  click(100, 120);
  // Now entry 4 is the centre and y 120 lies six rows below it, which would be entry 10.
  BTN_big_name_list(998, 20, 180, 0, 0, ctr, hil, 0, 4, C_s_input, nullptr);
  EXPECT_EQ(ctr, 4);
  EXPECT_EQ(hil, 4);
  for (int i = 0; i < 5; ++i) g_file[i].clear();
}

TEST_F(Values, SliderOnlyForARangeAndOnlyTheBackgroundForNone) {
  int ctr = 0, hil = 0;
  // First and last are both 0, so there is one entry and nothing to scroll.
  BTN_big_name_list(992, 20, 180, 0, 0, ctr, hil, 0, 0, C_s_input, nullptr);
  EXPECT_EQ(quads_from(UI_SCROLL_THUMB), 0);
  EXPECT_EQ(quads_from(UI_VERT_TRACK), 0);
  EXPECT_FALSE(g_rects.empty());  // the centre frame

  clear();
  // A last index below the first means an empty list. Even the centre frame is left out, and the
  // result is 0.
  const int n = BTN_big_name_list(992, 20, 180, 0, 0, ctr, hil, 0, -1, C_s_input, nullptr);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(g_texts.empty());
  EXPECT_TRUE(g_rects.empty());
  const ui_texel_rect_struct panel = UI_panel_rect(*UI_panel_style(UI_PANEL_LIST));
  // Each quad drawn must come from the panel's own texels; the next check makes sure that there
  // were some.
  EXPECT_EQ(quads_from(panel), static_cast<int>(g_quads.size()));
  EXPECT_GT(g_quads.size(), 0u);
}

TEST(NameListDeath, UnknownTypeIsFatal) {
  // The back end is installed inside the death statement, which runs in the child process, so this
  // process keeps its own back end.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  int ctr = 0, hil = 0;
  btn_backend_struct quiet{&rec_quad, &rec_string, &rec_swap, &rec_zoom};
  EXPECT_DEATH(
      {
        BTN_set_backend(quiet);
        BTN_big_name_list(996, 20, 180, 0, 0, ctr, hil, 0, 3, C_s_input, nullptr);
      },
      "Bad big_name_list type!");
}

TEST_F(Values, AirportAndNavaidSearchFieldsJumpAsTheUserTypes) {
  // The airports are sorted by name, as the name search needs.
  const char* apts[][2] = {{"KASE", "Aspen"},     {"KBOS", "Boston"},
                           {"KOAK", "Oakland"},   {"KSAN", "San Diego"},
                           {"KSFO", "San Francisco"}, {"KTVL", "Tahoe"}};
  for (auto& a : apts) {
    vec_apt_struct apt;
    std::strncpy(apt.apt_id, a[0], APT_ID_CHARS - 1);
    apt.apt_name = a[1];
    apt.rwy.resize(1);
    vec_apt.push_back(apt);
  }
  int ctr = 0, hil = 0;
  // A click on the name field starts typing from an empty buffer.
  std::strcpy(C_s_input, "left over");
  click(100, 52);
  EXPECT_EQ(BTN_big_name_list(994, 20, 180, 0, 0, ctr, hil, 0, 5, C_s_input, nullptr), 1);
  // Field 0 is the name field and field 1 the identifier field. The leftover text must be gone, or
  // typing would continue it.
  EXPECT_EQ(mnw.entry_field, 0);
  EXPECT_STREQ(C_s_input, "");
  release();
  std::strcpy(C_s_input, "san");
  // The search runs on a frame in which a key was hit, so the test sets the flag next to the text
  // that a user would have typed.
  mnw.key_hit = 1;
  BTN_big_name_list(994, 20, 180, 0, 0, ctr, hil, 0, 5, C_s_input, nullptr);
  EXPECT_EQ(ctr, 3);
  const text_rec* typed = text_of("san");
  ASSERT_NE(typed, nullptr);
  EXPECT_FLOAT_EQ(typed->x, 26);
  EXPECT_FLOAT_EQ(typed->y, 48);
  ASSERT_NE(text_of("KSAN"), nullptr);
  EXPECT_FLOAT_EQ(text_of("KSAN")->x, 262);

  // The identifier field: four characters, upper case, found by identifier.
  click(280, 52);
  BTN_big_name_list(994, 20, 180, 0, 0, ctr, hil, 0, 5, C_s_input, nullptr);
  EXPECT_EQ(mnw.entry_field, 1);
  release();
  std::strcpy(C_s_input, "ksfox");
  mnw.key_hit = 1;
  clear();
  BTN_big_name_list(994, 20, 180, 0, 0, ctr, hil, 0, 5, C_s_input, nullptr);
  // The trimmed, upper-case text is written back to the typing buffer, so further typing goes on
  // from what the field shows.
  EXPECT_STREQ(C_s_input, "KSFO");
  EXPECT_EQ(ctr, 4);
  ASSERT_NE(text_of("KSFO"), nullptr);
  bool caret = false;
  // The caret is an upright line from 54 down to 48, drawn with the pulsing alpha.
  for (const rect_rec& r : g_rects)
    if (r.kind == 'l' && r.b == 54 && r.d == 48 && r.alpha == mnw.pulse_alpha) caret = true;
  EXPECT_TRUE(caret);
  // No key this frame: the list stays where the user scrolled it.
  mnw.key_hit = 0;
  // The buffer still holds "KSFO", which would lead to entry 4; staying at 1 shows that the search
  // was not repeated.
  ctr = 1;
  BTN_big_name_list(994, 20, 180, 0, 0, ctr, hil, 0, 5, C_s_input, nullptr);
  EXPECT_EQ(ctr, 1);

  // Navaids: their names and identifiers, the identifier found for the search type.
  vec_nav_struct vor, ndb;
  vor.type = 3;
  std::strcpy(vor.nav_id, "OAK");
  vor.nav_name = "OAKLAND VOR";
  ndb.type = 2;
  std::strcpy(ndb.nav_id, "OAK");
  ndb.nav_name = "OAKLAND NDB";
  // Both share the identifier OAK, so just the type tells them apart. The search type 3 has to
  // skip entry 0 and find entry 1. The identifier field is still active from the airport list.
  vec_nav = {ndb, vor};
  mnw.search_type = 3;
  std::strcpy(C_s_input, "oak");
  mnw.key_hit = 1;
  ctr = 0;
  clear();
  BTN_big_name_list(993, 20, 180, 0, 0, ctr, hil, 0, 1, C_s_input, nullptr);
  EXPECT_EQ(ctr, 1);
  EXPECT_NE(text_of("OAKLAND NDB"), nullptr);
}

// ---- file selector ------------------------------------------------------------------------------

struct browser_call {
  // Holds both sides of the fake browser: what it was called with, and what it hands back. A
  // result of 0 plays a cancelled dialog.
  int calls = 0;
  int open_save = 0, file_type = 0;
  std::string file_in;
  std::string file_out, path_out;
  int result = 1;
} g_browser;

int fake_browser(int open_save, int file_type, std::string* file, std::string* path) {
  ++g_browser.calls;
  g_browser.open_save = open_save;
  g_browser.file_type = file_type;
  // Must be copied before the lines below overwrite the caller's string with the chosen name.
  g_browser.file_in = *file;
  if (g_browser.result) {
    *file = g_browser.file_out;
    *path = g_browser.path_out;
  }
  return g_browser.result;
}

class SelectFile : public Values {
 protected:
  void SetUp() override {
    // The base fixture goes first here and last in TearDown, so the fake browser lives inside the
    // time when the recording back ends are installed. Assigning a new browser_call resets the
    // count and makes the next dialog succeed.
    Values::SetUp();
    g_browser = browser_call();
    old_ = BTN_set_file_browser(&fake_browser);
  }
  void TearDown() override {
    BTN_set_file_browser(old_);
    Values::TearDown();
  }

 private:
  btn_file_browser_fn old_ = nullptr;
};

TEST_F(SelectFile, FolderButtonOpensTheBrowser) {
  std::string file = "untitled", path = "";
  hover(100 - 17, 203);
  // Hovering shows the help but must not open the browser.
  EXPECT_EQ(BTN_select_file(100, 200, file, path, 9, 999, "Output|{ where the movie goes"), 0);
  EXPECT_EQ(g_browser.calls, 0);
  EXPECT_EQ(stl.help_message, "where the movie goes");
  ASSERT_NE(text_of("untitled"), nullptr);
  EXPECT_EQ(quads_from(UI_FOLDER_BUTTON), 1);

  g_browser.file_out = "film.mov";
  g_browser.path_out = "/home/u/film.mov";
  // A point at (72, 192) still hits the button, while (95, 200) further down misses it.
  click(100 - 28, 200 - 8);
  EXPECT_EQ(BTN_select_file(100, 200, file, path, 9, 999, ""), 1);
  EXPECT_EQ(g_browser.calls, 1);
  EXPECT_EQ(g_browser.open_save, 999);
  EXPECT_EQ(g_browser.file_type, 9);
  EXPECT_EQ(g_browser.file_in, "untitled");
  EXPECT_EQ(file, "film.mov");
  EXPECT_EQ(path, "/home/u/film.mov");
  // The return value says that the button was used; this says whether a file was chosen. The
  // cancelled dialog below separates the two.
  EXPECT_EQ(BTN_select_file_chosen(), 1);

  // A cancelled browser still counts as a use of the button, but not as a choice.
  g_browser.result = 0;
  // The mouse is still down, so this call opens the browser a second time, and the path chosen
  // before must survive.
  EXPECT_EQ(BTN_select_file(100, 200, file, path, 9, 999, ""), 1);
  EXPECT_EQ(BTN_select_file_chosen(), 0);
  EXPECT_EQ(path, "/home/u/film.mov");

  click(100 - 5, 200);
  EXPECT_EQ(BTN_select_file(100, 200, file, path, 9, 999, ""), 0);
  EXPECT_EQ(g_browser.calls, 2);
}

TEST_F(SelectFile, CBuffersTakeOnlyWhatFits) {
  alert_recorder_class alerts;
  struct row {
    const char* name;
    // With its terminator, a text of 499 characters is the longest that fits. One of 500 is
    // refused and not cut, since a shortened path would name a different file.
    size_t file_len, path_len;
    int result;
    bool copied;
  } rows[] = {
      {"fits", 30, 499, 1, true},
      {"path of 500", 30, 500, 0, false},
      {"name of 500", 500, 20, 0, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    alerts.clear();
    // Fresh buffers for each row. If either text is too long, neither is copied, so the name and
    // path still belong together.
    char c_file[TEXT_MAX] = "old.mov", c_path[TEXT_MAX] = "/old/old.mov";
    g_browser.file_out = std::string(r.file_len, 'f');
    g_browser.path_out = std::string(r.path_len, 'p');
    click(100 - 17, 203);
    EXPECT_EQ(BTN_select_file(100, 200, c_file, c_path, 9, 999, ""), r.result);
    EXPECT_EQ(BTN_select_file_chosen(), r.copied ? 1 : 0);
    if (r.copied) {
      EXPECT_EQ(std::string(c_file), g_browser.file_out);
      EXPECT_EQ(std::string(c_path), g_browser.path_out);
      EXPECT_TRUE(alerts.alerts().empty());
    } else {
      EXPECT_STREQ(c_file, "old.mov");
      EXPECT_STREQ(c_path, "/old/old.mov");
      ASSERT_EQ(alerts.alerts().size(), 1u);
      EXPECT_EQ(alerts.alerts()[0].type, 2);
      EXPECT_EQ(alerts.alerts()[0].lines[0], "This path is too long to use.");
      // The alert shows the path even when the name was the part that did not fit.
      EXPECT_EQ(alerts.alerts()[0].lines[1], g_browser.path_out);
    }
  }
  // A cancelled browser leaves the buffers as they were.
  char c_file[TEXT_MAX] = "keep", c_path[TEXT_MAX] = "/k/keep";
  g_browser.result = 0;
  click(100 - 17, 203);
  // Unlike a path that is too long, a cancelled dialog returns 1, as with the string version.
  EXPECT_EQ(BTN_select_file(100, 200, c_file, c_path, 9, 999, ""), 1);
  EXPECT_STREQ(c_file, "keep");
  EXPECT_STREQ(c_path, "/k/keep");
}

// ---- text field ---------------------------------------------------------------------------------

TEST(EnterStep, WhoHasTheKeyboard) {
  struct row {
    const char* name;
    int program, top_win, entry_field;
    float mx, my;
    int clicked;
    // load means that the field's text goes into the typing buffer, take means the reverse. The
    // click that activates a field loads without taking; a click on the field already active must
    // not load again, or it would undo what was typed.
    int want_field, result, load, take;
  } rows[] = {
      {"click takes the keyboard", PROG_AVIORNA, 5, -1, 110, 104, 1, 7, 1, 1, 0},
      {"click on the active field", PROG_AVIORNA, 5, 7, 110, 104, 1, 7, 0, 0, 1},
      {"another field has it", PROG_AVIORNA, 5, 3, 110, 104, 0, 3, 0, 0, 0},
      {"click right of the field", PROG_AVIORNA, 5, -1, 149, 104, 1, -1, 0, 0, 0},
      {"click below the field", PROG_AVIORNA, 5, -1, 110, 99, 1, -1, 0, 0, 0},
      {"world view takes the buffer always", PROG_AVIORNA, 0, -1, 0, 0, 0, -1, 0, 0, 1},
      {"editors' main view does not", PROG_GEOWEAVE, 0, -1, 0, 0, 0, -1, 0, 0, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    app_program = r.program;
    mnw_struct m = WIDGET_TEST_input(r.mx, r.my, r.clicked);
    m.top_win = r.top_win;
    m.entry_field = r.entry_field;
    // Eight characters of 6 units reach from x 100 to 148, which is why 149 misses. The last
    // argument, 7, is the field's own number.
    const btn_entry_step_struct s = BTN_enterstring_step(m, 100, 100, 8, 7);
    EXPECT_EQ(s.entry_field, r.want_field);
    EXPECT_EQ(s.result, r.result);
    EXPECT_EQ(s.load_buffer, r.load);
    EXPECT_EQ(s.take_buffer, r.take);
  }
  app_program = PROG_AVIORNA;
}

TEST_F(Values, TextFieldTypingTrailsByAFrameAndKeepsDimLessOne) {
  std::string a = "hello", b = "world";
  click(110, 104);
  EXPECT_EQ(BTN_enterstring(100, 100, a, 8, 1, "Name"), 1);
  EXPECT_EQ(mnw.entry_field, 1);
  // Activation fills the typing buffer with the field's text, so typing continues that text.
  EXPECT_STREQ(C_s_input, "hello");
  release();

  std::strcpy(C_s_input, "abcdefghij");  // typed
  clear();
  EXPECT_EQ(BTN_enterstring(100, 100, a, 8, 1, "Name"), 0);
  ASSERT_NE(text_of("hello"), nullptr);  // drawn before the buffer is taken
  EXPECT_EQ(text_of("hello")->charset, CHARSET_MONO);
  // A size of 8 leaves room for 7 characters and a terminator. The buffer is cut as well, so the
  // surplus does not come back on the next frame.
  EXPECT_EQ(a, "abcdefg");
  EXPECT_STREQ(C_s_input, "abcdefg");
  // The caret stands after the drawn text, 6 units a character.
  bool caret = false;
  for (const rect_rec& r : g_rects)
    if (r.kind == 'l' && r.a == 131 && r.b == 106 && r.d == 99) caret = true;
  EXPECT_TRUE(caret);
  clear();
  BTN_enterstring(100, 100, a, 8, 1, "Name");
  EXPECT_NE(text_of("abcdefg"), nullptr);

  // A second field clicked takes the buffer over with its own text; the first lets go.
  click(110, 84);
  EXPECT_EQ(BTN_enterstring(100, 80, b, 8, 2, "Other"), 1);
  EXPECT_EQ(mnw.entry_field, 2);
  EXPECT_STREQ(C_s_input, "world");
  release();
  BTN_enterstring(100, 100, a, 8, 1, "Name");
  // The buffer now holds "world". Field 1 must leave it alone because the active number is 2;
  // otherwise it would copy the other field's text.
  EXPECT_EQ(a, "abcdefg");

  // Typing ends with a window change.
  MACIBM_set_frame_output(false);
  MACIBM_startwind(6, "test");
  MACIBM_set_frame_output(true);
  EXPECT_EQ(mnw.entry_field, -1);
}

TEST_F(Values, WorldViewFieldMirrorsTheBufferOnGrey) {
  mnw.top_win = 0;
  std::string msg = "";
  std::strcpy(C_s_input, "hi there");
  // In window 0 the field needs no click and takes the buffer on each draw, but leaves the label
  // out.
  BTN_enterstring(10, 10, msg, 40, 0, "Ignored label");
  EXPECT_EQ(msg, "hi there");
  EXPECT_EQ(text_of("Ignored label"), nullptr);
  ASSERT_FALSE(g_rects.empty());
  EXPECT_EQ(g_rects[0].kind, 'g');
  EXPECT_FLOAT_EQ(g_rects[0].a, 8);
  // The grey runs 2 beyond the text on both sides: from 10 - 2 = 8 to 10 + 40 * 6 + 2 = 252. It is
  // recorded first, so it lies under the text.
  EXPECT_FLOAT_EQ(g_rects[0].c, 252);
  EXPECT_FLOAT_EQ(g_rects[0].alpha, 0.5f);
  clear();
  // The text is drawn before the buffer is taken, so the message appears on this second draw.
  BTN_enterstring(10, 10, msg, 40, 0, "");
  ASSERT_NE(text_of("hi there"), nullptr);
  EXPECT_EQ(text_of("hi there")->color, UI_COL_TEXT_DARK);
}

TEST_F(Values, TextFieldOfCBufferAndLongTexts) {
  char buf[8] = "abc";
  click(101, 101);
  EXPECT_EQ(BTN_enterstring(100, 100, buf, 8, 4, ""), 1);
  release();
  std::strcpy(C_s_input, "0123456789");
  BTN_enterstring(100, 100, buf, 8, 4, "");
  // The form for C arrays follows the same rule, 7 characters and the terminator in the 8 bytes of
  // buf.
  EXPECT_STREQ(buf, "0123456");

  // A field holding more than the typing buffer takes what fits instead of stopping.
  std::string long_text(700, 'q');
  click(101, 101);
  mnw.entry_field = -1;
  EXPECT_EQ(BTN_enterstring(100, 100, long_text, 800, 9, ""), 1);
  // The field may hold 799 characters, but the typing buffer takes 499 and a terminator, so the
  // copy has to be limited by the buffer and not by the field's size.
  EXPECT_EQ(std::strlen(C_s_input), 499u);
}

}  // namespace
