// The widgets without a window: a recording back end takes their quads, texts, swaps and zoom
// commands; the mouse is set in mnw as the frame loop would leave it.
#include "shell/btn_widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/menu_struct.h"
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "core/zoom.h"
#include "shell/ogl_text.h"
#include "shell/ui_texels.h"

namespace {

// One recorded quad. The corners arrive lower-left, upper-left, upper-right, lower-right, so
// entries 0 and 2 are opposite corners, and the accessors ending in 0 and 1 read the low and high
// edges from just those two. That holds only for upright rectangles.
struct widget_quad_rec {
  int tex, col;
  float alp;
  float x[4], y[4];
  float s[4], t[4];  // in texels
  int num_tex, alB;
  float x0() const { return x[0]; }
  float x1() const { return x[2]; }
  float y0() const { return y[0]; }
  float y1() const { return y[2]; }
  float s0() const { return s[0]; }
  float s1() const { return s[2]; }
  float t0() const { return t[0]; }
  float t1() const { return t[2]; }
};
// The arguments of one text call. The text is held by value, so it stays readable after the
// widget's own string is gone.
struct widget_string_rec {
  int color;
  float x, y;
  std::string text;
  float dx;
  int charset;
};

// The back end is a set of plain function pointers with no user data, so the recorders can only
// write to globals. Entries stay in drawing order, and several tests rely on that when they index
// them.
std::vector<widget_quad_rec> g_widget_quads;
std::vector<widget_string_rec> g_widget_strings;
std::vector<int> g_widget_zooms;
int g_widget_swaps = 0;

// Stores one quad as the widget sent it, except that texture coordinates are multiplied by 512 to
// become texels: an s of 0.25 is kept as 128. The braces fill widget_quad_rec by position, so a
// field added or moved there must be matched here.
void widget_rec_quad(int tex, int col, float alp, float x1, float y1, float s1, float t1, float x2,
              float y2, float s2, float t2, float x3, float y3, float s3, float t3, float x4,
              float y4, float s4, float t4, int num_tex, int alB) {
  g_widget_quads.push_back({tex,
                     col,
                     alp,
                     {x1, x2, x3, x4},
                     {y1, y2, y3, y4},
                     {s1 * 512, s2 * 512, s3 * 512, s4 * 512},
                     {t1 * 512, t2 * 512, t3 * 512, t4 * 512},
                     num_tex,
                     alB});
}
void widget_rec_string(int color, float x, float y, const std::string& input, float dx, int charset) {
  g_widget_strings.push_back({color, x, y, input, dx, charset});
}
void widget_rec_swap() { ++g_widget_swaps; }
void widget_rec_zoom(int command) { g_widget_zooms.push_back(command); }

// Quads cut from inside a texel rectangle (t taken mod 512 is not needed by these cells).
std::vector<widget_quad_rec> widget_quads_from(const ui_texel_rect_struct& r) {
  // A quad counts only when all of it lies inside r, so a piece cut from the middle of a cell is
  // found as well as a whole one. The 1e-3 margin absorbs float rounding from the scaling by 512.
  // The drawing order is kept.
  std::vector<widget_quad_rec> out;
  for (const widget_quad_rec& q : g_widget_quads)
    if (q.s0() >= r.s0 - 1e-3f && q.s1() <= r.s1 + 1e-3f && q.t0() >= r.t0 - 1e-3f &&
        q.t1() <= r.t1 + 1e-3f)
      out.push_back(q);
  return out;
}

// Screen extent of all recorded quads.
struct widget_extent {
  float x0, y0, x1, y1;
};
widget_extent widget_painted(const std::vector<widget_quad_rec>& quads) {
  // The extent starts inside out so that the first quad sets all four edges. For an empty list it
  // stays inside out, 1e9 to -1e9, and a width taken from it would be meaningless.
  widget_extent e{1e9f, 1e9f, -1e9f, -1e9f};
  for (const widget_quad_rec& q : quads) {
    e.x0 = std::min(e.x0, q.x0());
    e.y0 = std::min(e.y0, q.y0());
    e.x1 = std::max(e.x1, q.x1());
    e.y1 = std::max(e.y1, q.y1());
  }
  return e;
}

// Puts the recorders in place for the length of one test and sets a known window, mouse and help
// text. The widgets read their input from the globals mnw and stl, so a test acts as the frame
// loop: it sets the mouse, calls the widget once for one frame, then looks at what was recorded
// and what came back.
class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    // Setting a back end hands back the one in use before. TearDown reinstalls it, so tests that
    // don't use this fixture do not draw into these recorders.
    previous_ = BTN_set_backend({&widget_rec_quad, &widget_rec_string, &widget_rec_swap, &widget_rec_zoom});
    mnw.top_win = 5;
    // Many expected positions below come from this 600 by 400 window, for example a title at 400 -
    // 13 = 387. Changing the size moves them all.
    mnw.win_dx = 600.0f;
    mnw.win_dy = 400.0f;
    // With -1 no menu is open. The cases that put 2 or 3 here expect the widgets to ignore the
    // mouse.
    mnw.menu_up = -1;
    release();
    stl.help_message.clear();
    stl.win_name = "Window";
    // A frame with no button held lets go of any slider grab an earlier test left.
    float v = 0.0f;
    BTN_horz_slider(0, 0, 10, 11, 0, 1, v, 1, "", "");
    // The slider call above draws too, so the recordings are emptied after it and not before.
    clear();
  }
  void TearDown() override { BTN_set_backend(previous_); }

  // Empties the recordings only. The mouse, the open menu, the help text and the zoom state stay
  // as they are, so a case that depends on one of them sets it itself.
  static void clear() {
    g_widget_quads.clear();
    g_widget_strings.clear();
    g_widget_zooms.clear();
    g_widget_swaps = 0;
  }
  static void mouse(float x, float y) {
    mnw.mx = x;
    mnw.my = y;
  }
  // The frame in which the button goes down: the click flag and the held flag are both set. hold()
  // is a later frame with the button still down, and release() lifts it without moving the mouse.
  static void click(float x, float y) {
    mouse(x, y);
    mnw.mouse_clicked = 1;
    mnw.now_dragging = 1;
  }
  static void hold(float x, float y) {
    mouse(x, y);
    mnw.mouse_clicked = 0;
    mnw.now_dragging = 1;
  }
  static void release() {
    mnw.mouse_clicked = 0;
    mnw.now_dragging = 0;
  }

 private:
  btn_backend_struct previous_{};
};

}  // namespace

// ---- labels -------------------------------------------------------------------------------------

TEST(WidgetLabels, SplitIntoLeftRightAndHelp) {
  // The rules these rows pin down: the brace is looked for first, the last bar before it splits
  // left from right, and the help starts two characters after the brace. So "abc{xy" loses the x
  // and gives "y", while "a|b|c" splits into "a|b" and "c".
  struct {
    const char* label0;
    const char* label1;
    const char* label2;
    const char* help;
  } const cases[] = {
      {"pitch offset|(deg)", "pitch offset", "(deg)", ""},
      {"|use custom autopilot constants", "", "use custom autopilot constants", ""},
      {"{ Minimize editor", "", "", "Minimize editor"},
      {"plain label", "plain label", "", ""},
      {"flaps|(deg){ how far the flaps go", "flaps", "(deg)", "how far the flaps go"},
      {"a|b|c", "a|b", "c", ""},
      {"", "", "", ""},
      // Fewer than two characters after the brace: no help, nothing read past the end.
      {"abc{", "abc", "", ""},
      {"abc{x", "abc", "", ""},
      {"abc{xy", "abc", "", "y"},
      // A bar inside the help text belongs to the help.
      {"rate{ feet|minute", "rate", "", "feet|minute"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label0);
    // Filled with junk so that an output the function fails to write shows up, even where the
    // expected piece is empty.
    std::string l1 = "junk", l2 = "junk", help = "junk";
    label0to12h(c.label0, l1, l2, help);
    EXPECT_EQ(l1, c.label1);
    EXPECT_EQ(l2, c.label2);
    EXPECT_EQ(help, c.help);
  }
}

// A side 2 label of more than 12 characters is broken at the blank, dash or slash nearest its
// middle. That character is dropped, and the two lines go 5 above and 5 below y. In the tie row
// the 17 characters have their middle at 8, with a dash at 6 and a slash at 10, both 2 away, and
// the dash wins.
TEST_F(Widgets, LongLabelsBreakNearTheMiddle) {
  struct line {
    std::string text;
    float y;
  };
  struct {
    const char* name;
    std::string label;
    int side;
    std::vector<line> lines;
  } const cases[] = {
      // Blanks at 4 and 12 of 20: 12 is 2 from the middle, 4 is 6 away.
      {"20 characters", "abcd efghijk lmnopqr", 2, {{"abcd efghijk", 105}, {"lmnopqr", 95}}},
      {"12 characters stay", "twelve chars", 2, {{"twelve chars", 100}}},
      {"13 characters split", "thirteen char", 2, {{"thirteen", 105}, {"char", 95}}},
      {"no separator", "abcdefghijklmnopqrst", 2, {{"abcdefghijklmnopqrst", 100}}},
      {"two equally near: the earlier", "abcdef-hij/lmnopq", 2,
       {{"abcdef", 105}, {"hij/lmnopq", 95}}},
      {"slash and dash break too", "abcdefg/ijklmn", 2, {{"abcdefg", 105}, {"ijklmn", 95}}},
      {"break on the last index keeps one line", "abcdefghijklm ", 2, {{"abcdefghijklm ", 100}}},
      {"leading dash: one line, dash not drawn", "-second elec or vacc sys", 2,
       {{"second elec or vacc sys", 100}}},
      {"side 1 never splits", "abcd efghijk lmnopqr", 1, {{"abcd efghijk lmnopqr", 100}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    BTN_util_draw_label(50, 100, c.side, c.label);
    // This has to be an ASSERT: with fewer strings than expected, the loop below would read past
    // the end of the recordings.
    ASSERT_EQ(g_widget_strings.size(), c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(g_widget_strings[i].text, c.lines[i].text);
      EXPECT_EQ(g_widget_strings[i].x, 50.0f);
      EXPECT_EQ(g_widget_strings[i].y, c.lines[i].y);
      EXPECT_EQ(g_widget_strings[i].color, 37);
      EXPECT_EQ(g_widget_strings[i].charset, CHARSET_PROP);
      // The label has already been broken by the widget, so each line must be sent with a wrap
      // width no smaller than OGL_NO_WRAP.
      EXPECT_GE(g_widget_strings[i].dx, OGL_NO_WRAP);
    }
  }

  // Side 0 ends each line at x. The blank at 2 is the only candidate (middle 7), so "ab" and
  // "cdefghijklm" both end at 300.
  clear();
  BTN_util_draw_label(300, 100, 0, "ab cdefghijklm");
  ASSERT_EQ(g_widget_strings.size(), 2u);
  EXPECT_EQ(g_widget_strings[0].text, "ab");
  EXPECT_EQ(g_widget_strings[0].x, 300.0f - 12.0f);  // a 6 + b 6
  EXPECT_EQ(g_widget_strings[1].text, "cdefghijklm");
  // Adding the measured width back to the start gives the right end, which checks the alignment
  // without a width written out by hand.
  EXPECT_EQ(g_widget_strings[1].x + str_dx("cdefghijklm"), 300.0f);

  clear();
  BTN_util_draw_label(300, 100, 0, "");
  EXPECT_TRUE(g_widget_strings.empty());
}

// ---- tiling -------------------------------------------------------------------------------------

TEST_F(Widgets, BarsArePaintedTheRequestedLengthToTheEvenNumberPlusShadows) {
  // The asked length is rounded up to an even number, and styles 9 and 10 then gain 4 for their
  // shadows. So 51 in style 9 becomes 52 + 4 = 56, and 101 in style 10 becomes 102 + 4 = 106,
  // while 300 in style 11 stays as it is.
  struct {
    int type;
    float asked, painted;
  } const cases[] = {
      {1, 101, 102}, {1, 100, 100}, {0, 99, 100}, {2, 33, 34},
      {9, 51, 56},   {9, 50, 54},   {10, 101, 106}, {11, 300, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.type) + " asked " + std::to_string(c.asked));
    clear();
    BTN_frame1(c.type, 500, 200, c.asked, 0);
    const widget_extent e = widget_painted(g_widget_quads);
    EXPECT_FLOAT_EQ(e.x1 - e.x0, c.painted);
    // The bar is placed by its centre, so rounding and shadows must grow it equally to both sides.
    EXPECT_FLOAT_EQ(0.5f * (e.x0 + e.x1), 500.0f);
    const ui_bar_style_struct* st = UI_bar_style(c.type);
    // Styles 0 and 1 sit 3 lower; all are as high as their cell.
    const float yc = c.type <= 1 ? 197.0f : 200.0f;
    EXPECT_FLOAT_EQ(e.y0, yc - 0.5f * st->dy_tex);
    EXPECT_FLOAT_EQ(e.y1, yc + 0.5f * st->dy_tex);
    for (const widget_quad_rec& q : g_widget_quads) {
      EXPECT_EQ(q.tex, 325);
      EXPECT_EQ(q.num_tex, 1);
      EXPECT_EQ(q.alB, 5);
      EXPECT_EQ(q.alp, 1.0f);
      // Each piece takes the full height of its cell. Bars are tiled along their length only, so a
      // cut never shows in t.
      EXPECT_FLOAT_EQ(q.t0(), static_cast<float>(st->t_base));
      EXPECT_FLOAT_EQ(q.t1(), static_cast<float>(st->t_base + st->dy_tex));
    }
  }
}

TEST_F(Widgets, CutMiddlePieceOfABarStretchesItsTexels) {
  // Style 1 (cell 100, caps 20, middle 60) 150 long from x 425: two middles, the second cut at
  // 130 after 50 units, its texel end 20 + 50 x 60 / 80 = 57.5 into the cell (which starts at
  // s 102).
  BTN_frame1(1, 500, 200, 150, 7);
  struct {
    float x0, x1, s0, s1;
  } const expected[] = {
      {425, 445, 102, 122}, {445, 505, 122, 182}, {505, 555, 122, 159.5f}, {555, 575, 182, 202}};
  // The pieces are a 20 cap, a whole middle of 60, a cut middle of 50 and a 20 cap, 150 in all.
  // The cut piece shows only 37.5 texels across its 50 units, from 122 to 159.5, so its art is
  // slightly stretched.
  ASSERT_EQ(g_widget_quads.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(g_widget_quads[i].x0(), expected[i].x0);
    EXPECT_FLOAT_EQ(g_widget_quads[i].x1(), expected[i].x1);
    EXPECT_FLOAT_EQ(g_widget_quads[i].s0(), expected[i].s0);
    EXPECT_FLOAT_EQ(g_widget_quads[i].s1(), expected[i].s1);
    EXPECT_EQ(g_widget_quads[i].col, 7);
    // Corners lower-left, upper-left, upper-right, lower-right.
    EXPECT_EQ(g_widget_quads[i].x[1], g_widget_quads[i].x[0]);
    EXPECT_EQ(g_widget_quads[i].x[3], g_widget_quads[i].x[2]);
    EXPECT_LT(g_widget_quads[i].y[0], g_widget_quads[i].y[1]);
    EXPECT_EQ(g_widget_quads[i].y[3], g_widget_quads[i].y[0]);
  }
}

// Checks the tiling arithmetic alone, with nothing drawn and so no fixture. Positions count from
// the start of the strip and texels from the start of the cell. In the first row two 40 caps leave
// 38 of the 118; the cell's middle is 100 - 80 = 20, so one whole piece and one of 18 fill the
// gap.
TEST(WidgetTiling, PiecesOfAStrip) {
  struct piece {
    float x0, x1, s0, s1;
  };
  struct {
    const char* name;
    float length, w, b;
    int rule;
    std::vector<piece> pieces;
  } const cases[] = {
      // Panel cell 100, caps 40: 118 long, the cut piece 18 units and 18 texels.
      {"panel cut one to one", 118, 100, 40, BTN_CUT_ONE_TO_ONE,
       {{0, 40, 0, 40}, {40, 60, 40, 60}, {60, 78, 40, 58}, {78, 118, 60, 100}}},
      // The track 60 long (cell 40, caps 10): two whole middles, nothing left to cut.
      {"whole middles", 60, 40, 10, BTN_CUT_STRETCH,
       {{0, 10, 0, 10}, {10, 30, 10, 30}, {30, 50, 10, 30}, {50, 60, 30, 40}}},
      {"only caps", 20, 40, 10, BTN_CUT_STRETCH, {{0, 10, 0, 10}, {10, 20, 30, 40}}},
      {"not a number", NAN, 40, 10, BTN_CUT_STRETCH, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A length that is not a number must come back as an empty list; the row with NAN expects no
    // pieces, not even the caps.
    const std::vector<btn_tile_piece_struct> got = BTN_tile(c.length, c.w, c.b, c.rule);
    ASSERT_EQ(got.size(), c.pieces.size());
    for (size_t i = 0; i < got.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_FLOAT_EQ(got[i].x0, c.pieces[i].x0);
      EXPECT_FLOAT_EQ(got[i].x1, c.pieces[i].x1);
      EXPECT_FLOAT_EQ(got[i].s0, c.pieces[i].s0);
      EXPECT_FLOAT_EQ(got[i].s1, c.pieces[i].s1);
    }
  }
}

// The position given is the lower-left corner of the face, and the shadows are painted outside it:
// 100 - 14 = 86 at the bottom, 200 + 4 = 204 at the top, and 9 more on each side.
TEST_F(Widgets, PanelsTileBothWaysAndTitleTheirFace) {
  // Style 12 face 100 x 100 at (200, 100): painted 191..309 across, 86..204 up (shadows 9, 14, 4).
  BTN_frame2(12, 200, 100, 100, 100, "Title");
  const widget_extent e = widget_painted(g_widget_quads);
  EXPECT_FLOAT_EQ(e.x0, 191);
  EXPECT_FLOAT_EQ(e.x1, 309);
  EXPECT_FLOAT_EQ(e.y0, 86);
  EXPECT_FLOAT_EQ(e.y1, 204);
  // 118 across and 118 up: four pieces each way.
  EXPECT_EQ(g_widget_quads.size(), 16u);
  for (const widget_quad_rec& q : g_widget_quads) {
    // One texel per unit everywhere, the cut pieces included.
    EXPECT_FLOAT_EQ(q.x1() - q.x0(), q.s1() - q.s0());
    EXPECT_FLOAT_EQ(q.y1() - q.y0(), q.t1() - q.t0());
    // The style's cell covers s 102 to 202 and t 358 to 458. A quad that reached past it would
    // show neighbouring art from the same image.
    EXPECT_GE(q.s0(), 102.0f);
    EXPECT_LE(q.s1(), 202.0f);
    EXPECT_GE(q.t0(), 358.0f);
    EXPECT_LE(q.t1(), 458.0f);
  }
  ASSERT_EQ(g_widget_strings.size(), 1u);
  EXPECT_EQ(g_widget_strings[0].color, 37);
  // Half the measured width added to the start must give the middle of the face, 200 + 50 = 250.
  EXPECT_FLOAT_EQ(g_widget_strings[0].x + 0.5f * str_dx("Title"), 250.0f);
  // 13 below the face's top, as the titled window frame has it.
  EXPECT_FLOAT_EQ(g_widget_strings[0].y, 187.0f);
}

TEST_F(Widgets, TitledFrameDrawsCloseBoxesOnlyInProgramWindows) {
  // The same frame is drawn each time and only the window number differs. The title must appear
  // for all five numbers, and the two close boxes just for 5 and 991.
  struct {
    int top_win;
    size_t boxes;
  } const cases[] = {{5, 2}, {991, 2}, {0, 0}, {996, 0}, {999, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.top_win);
    clear();
    mnw.top_win = c.top_win;
    BTN_fillwin(1, 19);
    EXPECT_EQ(widget_quads_from(UI_CLOSE_BOX).size(), c.boxes);
    ASSERT_FALSE(g_widget_strings.empty());
    EXPECT_EQ(g_widget_strings[0].text, "Window");
    EXPECT_EQ(g_widget_strings[0].color, 34);
    EXPECT_FLOAT_EQ(g_widget_strings[0].y, 400.0f - 13.0f);
  }
  // The boxes sit at the two top corners.
  mnw.top_win = 5;
  clear();
  // Draws the two boxes with their pressed art. They mirror each other: the left one starts 7 from
  // the left edge and the right one ends at 600 - 7 = 593.
  BTN_zap_boxes(1);
  ASSERT_EQ(g_widget_quads.size(), 2u);
  EXPECT_EQ(widget_quads_from(UI_CLOSE_BOX_DOWN).size(), 2u);
  EXPECT_FLOAT_EQ(g_widget_quads[0].x0(), 7);
  EXPECT_FLOAT_EQ(g_widget_quads[0].y1(), 399);
  EXPECT_FLOAT_EQ(g_widget_quads[1].x1(), 593);
}

TEST_F(Widgets, WindowFillsAndSubPanels) {
  // Fill 1: a window-wide bar 50 below the top (drawn 3 lower).
  BTN_fillwin(1, 1);
  const std::vector<widget_quad_rec> bar = widget_quads_from(UI_bar_rect(*UI_bar_style(1)));
  ASSERT_FALSE(bar.empty());
  const widget_extent be = widget_painted(bar);
  EXPECT_FLOAT_EQ(be.x0, 0);
  EXPECT_FLOAT_EQ(be.x1, 600);
  // 400 - 50 = 350, less the 3 by which style 1 is drawn lower.
  EXPECT_FLOAT_EQ(0.5f * (be.y0 + be.y1), 347);

  // An inner dark panel at (10, 10), 580 x 360: painted 1..599 across.
  clear();
  BTN_fillwin(0, 15);
  const std::vector<widget_quad_rec> inner = widget_quads_from(UI_panel_rect(*UI_panel_style(15)));
  const widget_extent ie = widget_painted(inner);
  EXPECT_FLOAT_EQ(ie.x0, 1);
  EXPECT_FLOAT_EQ(ie.x1, 599);
  // The panel's shadows reach 14 below its face and 4 above it, so 10 - 14 = -4 falls just under
  // the window, and the top is 10 + 360 + 4 = 374.
  EXPECT_FLOAT_EQ(ie.y0, -4);
  EXPECT_FLOAT_EQ(ie.y1, 374);

  // Sub-panel with every size defaulted under a row of tabs 30 high.
  clear();
  float x2 = 0, y2 = 0;
  // A -1 asks for the default position or size. x2 and y2 are outputs: the far edges of the panel
  // plus a margin of 10, where a caller can place the next thing.
  BTN_subwin(30, 13, -1, -1, -1, -1, "Sub", x2, y2);
  EXPECT_FLOAT_EQ(x2, 600);  // 10 + 580 + 10
  EXPECT_FLOAT_EQ(y2, 352);  // 10 + (400 - 28 - 10 - 30) + 10
  const widget_extent se = widget_painted(g_widget_quads);
  EXPECT_FLOAT_EQ(se.x0, 1);
  // The default height is 400 - 28 - 10 - 30 = 332, so the face ends at 342 and its top shadow at
  // 346.
  EXPECT_FLOAT_EQ(se.y1, 346);
  // Reset so that the results of the call before cannot pass for results of the next one.
  x2 = y2 = 0;
  BTN_subwin(0, 15, 20, 30, 100, 50, "", x2, y2);
  // With explicit sizes the same sum applies: 20 + 100 + 10 = 130 across and 30 + 50 + 10 = 90 up.
  EXPECT_FLOAT_EQ(x2, 130);
  EXPECT_FLOAT_EQ(y2, 90);
}

TEST(WidgetFaults, BadStylesAndMisplacedTracksAreFatal) {
  // Each death check runs its call in a child process, which must end with a message matching the
  // pattern. The threadsafe style starts the test program afresh for that child instead of
  // carrying on from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(BTN_frame1(6, 100, 100, 50, 0), "Bad BTN_frame1 call!");
  // Bars and panels share one numbering, but each function takes only its own kind: 12 is a good
  // panel style refused here, and 10 is a good bar style refused by BTN_frame2.
  EXPECT_DEATH(BTN_frame1(12, 100, 100, 50, 0), "Bad BTN_frame1 call!");
  EXPECT_DEATH(BTN_frame2(10, 0, 0, 50, 50, "Panel name"), "Bad BTN_frame2 call!.*Panel name");
  EXPECT_DEATH(BTN_frame0(7, 100, 100, 50), "Bad BTN_frame0 call!");
  // Style 6 gets past the style check that stops 7, so these two calls reach the checks for a
  // whole-number centre, one for each axis.
  EXPECT_DEATH(BTN_frame0(6, 100.5f, 100, 50), "BTN_frame0 non-int x_center!");
  EXPECT_DEATH(BTN_frame0(6, 100, 99.5f, 50), "BTN_frame0 non-int y_center!");
}

// ---- buttons and boxes --------------------------------------------------------------------------

TEST_F(Widgets, PushButtonHitsWithinItsFace) {
  // "OK" is 14 wide (O 8, K 6): the button is 35 wide, hit within 17.5 of the centre.
  struct {
    // The width is the 14 of the text plus 21. The edges belong to the button: 317.5 hits and 318
    // misses, and the height reaches 10 above and below the centre. A click with a menu open does
    // not count.
    const char* name;
    float mx, my;
    int clicked, menu;
    int result;
  } const cases[] = {
      {"centre", 300, 200, 1, -1, 1},       {"right edge", 317.5f, 200, 1, -1, 1},
      {"past right", 318, 200, 1, -1, 0},   {"left edge", 282.5f, 200, 1, -1, 1},
      {"top edge", 300, 210, 1, -1, 1},     {"above", 300, 210.5f, 1, -1, 0},
      {"bottom edge", 300, 190, 1, -1, 1},  {"no click", 300, 200, 0, -1, 0},
      {"menu open", 300, 200, 1, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mouse(c.mx, c.my);
    mnw.mouse_clicked = c.clicked;
    mnw.menu_up = c.menu;
    EXPECT_EQ(BTN_action(300, 200, 0, 0, "OK"), c.result);
  }
}

TEST_F(Widgets, PushButtonShowsThePressUnlessLatched) {
  struct {
    // All three rows report the click; they differ in what is drawn. The first draws the normal
    // face and label, then the pushed face and label, and swaps once so the press is seen. A
    // latched button already wears the pushed face, so it has one label and no swap.
    const char* name;
    int pressed, show_press;
    int swaps;
    size_t pushed_faces;  // style-3 pieces drawn
    size_t labels;
  } const cases[] = {
      {"flashes", 0, 1, 1, 3, 2},
      {"latched: no flash", 1, 1, 0, 3, 1},
      {"no show", 0, 0, 0, 0, 1},
  };
  const ui_texel_rect_struct pushed = UI_bar_rect(*UI_bar_style(3));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    click(300, 200);
    EXPECT_EQ(BTN_action(300, 200, c.pressed, c.show_press, "OK"), 1);
    EXPECT_EQ(g_widget_swaps, c.swaps);
    // "OK" + 21 = 35 asked, 36 painted: start cap, one cut middle, end cap.
    EXPECT_EQ(widget_quads_from(pushed).size(), c.pushed_faces);
    EXPECT_EQ(g_widget_strings.size(), c.labels);
    EXPECT_EQ(g_widget_strings[0].text, "OK");
    // 300 less half of the 14 wide text. The text's y lies 4 below the button's centre.
    EXPECT_FLOAT_EQ(g_widget_strings[0].x, 293);
    EXPECT_FLOAT_EQ(g_widget_strings[0].y, 196);
    if (c.swaps) {
      // The swap shows the pushed face: it was drawn before it.
      EXPECT_EQ(widget_quads_from(pushed).back().x1(), g_widget_quads.back().x1());
    }
  }
}

TEST_F(Widgets, CheckBoxesToggleAndPostTheirHelp) {
  // The zone reaches 8 each way from the middle of the drawn box, which lies 4 above the given y:
  // 92 to 108 across and 96 to 112 up, edges included. Any nonzero value counts as on, so 7 turns
  // to 0.
  struct {
    const char* name;
    int var_before;
    float mx, my;
    int clicked, menu;
    int var_after, result;
    bool help;
  } const cases[] = {
      {"off to on", 0, 100, 100, 1, -1, 1, 1, true},
      {"on to off", 1, 100, 100, 1, -1, 0, 1, true},
      {"any nonzero to off", 7, 108, 112, 1, -1, 0, 1, true},
      {"corner outside", 0, 108.5f, 100, 1, -1, 0, 0, false},
      {"below zone", 0, 100, 95.5f, 1, -1, 0, 0, false},
      {"hover posts help only", 0, 92, 96, 0, -1, 0, 0, true},
      {"menu open", 0, 100, 100, 1, 2, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The help text outlives a call, so one left by an earlier case could satisfy this one.
    stl.help_message.clear();
    mouse(c.mx, c.my);
    mnw.mouse_clicked = c.clicked;
    mnw.menu_up = c.menu;
    int var = c.var_before;
    EXPECT_EQ(BTN_bool(100, 100, var, "Left|Right{ Help text", 0), c.result);
    EXPECT_EQ(var, c.var_after);
    // Help needs only the mouse in the zone, not a click. An open menu suppresses it along with
    // the toggle.
    EXPECT_EQ(stl.help_message, c.help ? "Help text" : "");
  }

  // Drawn: the box at (x, y + 4), the mark over it in white when on, the labels either side.
  clear();
  release();
  int on = 1;
  BTN_bool(100, 100, on, "Left|Right", 1);
  ASSERT_EQ(g_widget_quads.size(), 2u);
  EXPECT_EQ(widget_quads_from(UI_RADIO).size(), 1u);
  EXPECT_EQ(widget_quads_from(UI_RADIO_ON).size(), 1u);
  EXPECT_EQ(g_widget_quads[1].col, 43);
  EXPECT_FLOAT_EQ(g_widget_quads[0].x0(), 91);
  EXPECT_FLOAT_EQ(g_widget_quads[0].y0(), 95);
  EXPECT_FLOAT_EQ(g_widget_quads[0].y1(), 113);
  ASSERT_EQ(g_widget_strings.size(), 2u);
  // The left label ends 12 before the box's centre and the right one starts 12 after it.
  EXPECT_FLOAT_EQ(g_widget_strings[0].x + str_dx("Left"), 88);
  EXPECT_FLOAT_EQ(g_widget_strings[1].x, 112);
}

TEST_F(Widgets, RadioButtonsForAValue) {
  struct {
    // Unlike a check box, a click on the value already chosen does not clear it, yet it still
    // returns 1. A caller therefore cannot read the result as a change of value.
    const char* name;
    int var, target, clicked;
    int var_after, result;
  } const cases[] = {
      {"choose", 2, 3, 1, 3, 1},
      {"already chosen stays chosen", 3, 3, 1, 3, 1},
      {"no click", 2, 3, 0, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mouse(50, 50);
    mnw.mouse_clicked = c.clicked;
    int var = c.var;
    EXPECT_EQ(BTN_is_int(50, 50, var, c.target, "choice"), c.result);
    EXPECT_EQ(var, c.var_after);
  }
}

TEST_F(Widgets, TabsReactInAZoneLeftOfTheirArt) {
  // Column 1, row 0: centre (150, 362).
  struct {
    // The zone runs from 50 left of the centre to 40 right of it, and 13 up and down, edges
    // included.
    float mx, my;
    int result;
  } const cases[] = {
      {100, 362, 1}, {99, 362, 0},  {190, 362, 1}, {191, 362, 0},
      {150, 349, 1}, {150, 348, 0}, {150, 375, 1}, {150, 376, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mx) + ", " + std::to_string(c.my));
    clear();
    click(c.mx, c.my);
    int tab = 0;
    EXPECT_EQ(BTN_tab(1, 0, tab, 4, "Tab"), c.result);
    // The click stores the tab's own number, here 4. Without a hit the variable keeps its 0.
    EXPECT_EQ(tab, c.result ? 4 : 0);
    // The art follows the value after the click.
    EXPECT_EQ(widget_quads_from(c.result ? UI_TAB_SEL : UI_TAB_UNSEL).size(), 1u);
    ASSERT_EQ(g_widget_strings.size(), 1u);
    EXPECT_EQ(g_widget_strings[0].color, c.result ? 35 : 36);
    EXPECT_FLOAT_EQ(g_widget_strings[0].x, 115);
    EXPECT_FLOAT_EQ(g_widget_strings[0].y, 358);
  }
  // Row 2 of column 0 sits 64 lower.
  clear();
  release();
  int tab = 1;
  BTN_tab(0, 2, tab, 1, "x");
  ASSERT_EQ(g_widget_quads.size(), 1u);
  // One column to the left is 88 less, 150 - 88 = 62, and each row is 32 lower, 362 - 64 = 298.
  // The art is 98 wide against a column step of 88, so neighbouring tabs overlap by 10.
  EXPECT_FLOAT_EQ(0.5f * (g_widget_quads[0].x0() + g_widget_quads[0].x1()), 62);
  EXPECT_FLOAT_EQ(0.5f * (g_widget_quads[0].y0() + g_widget_quads[0].y1()), 298);
  EXPECT_FLOAT_EQ(g_widget_quads[0].x1() - g_widget_quads[0].x0(), 98);
}

// ---- sliders ------------------------------------------------------------------------------------

TEST_F(Widgets, ScrollBarArrowsAndDragging) {
  // Track 100..300 over indices 0..10; a drag maps 289 to index 0 and 111 to index 10.
  struct {
    // A drag gives (289 - y) / 17.8, rounded to the nearest index and kept in range: y 210 gives
    // 79 / 17.8 = 4.44, so 4, and y 299 would be negative, so 0. The grip reaches 11 to each side
    // of the bar. Clicks above or below the track step by one and stop at the ends.
    const char* name;
    int start;
    float mx, my;
    int clicked, held;
    int index, result;
  } const cases[] = {
      {"up arrow", 5, 100, 310, 1, 1, 4, 0},
      {"down arrow", 5, 100, 90, 1, 1, 6, 0},
      {"up arrow at the top stays", 0, 100, 320, 1, 1, 0, 0},
      {"down arrow at the bottom stays", 10, 100, 80, 1, 1, 10, 0},
      {"drag top", 5, 100, 289, 0, 1, 0, 1},
      {"drag bottom", 5, 100, 111, 0, 1, 10, 1},
      {"drag middle", 3, 111, 200, 0, 1, 5, 1},
      {"drag 4.44 rounds down", 3, 100, 210, 0, 1, 4, 1},
      {"drag 5.56 rounds up", 3, 89, 190, 0, 1, 6, 1},
      {"drag past the top end", 5, 100, 299, 0, 1, 0, 1},
      {"beside the bar", 5, 111.5f, 200, 0, 1, 5, 0},
      {"no button", 5, 100, 200, 0, 0, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    mouse(c.mx, c.my);
    mnw.mouse_clicked = c.clicked;
    mnw.now_dragging = c.held;
    int index = c.start;
    // The result is 1 only for a drag. An arrow click moves the index and still returns 0, so a
    // caller that needs to notice arrows has to compare the index.
    EXPECT_EQ(BTN_vert_slider(100, 100, 300, 0, 10, index), c.result);
    EXPECT_EQ(index, c.index);
    // The thumb is tinted only while dragged; it shows the index from before the frame.
    const std::vector<widget_quad_rec> thumb = widget_quads_from(UI_SCROLL_THUMB);
    ASSERT_EQ(thumb.size(), 1u);
    EXPECT_EQ(thumb[0].col, c.result ? 40 : 0);
    const float thumb_y = 0.5f * (thumb[0].y0() + thumb[0].y1());
    // The thumb is drawn on a slightly longer scale than drags are read on: 290 down to 109, which
    // is 18.1 for each index, against 289 down to 111.
    EXPECT_NEAR(thumb_y, 290.0f - 18.1f * c.start, 1e-3f);
  }
}

TEST_F(Widgets, ScrollBarWithEmptyRangeDrawsOnlyTheTrack) {
  // The mouse is held on the track, where a range of more than one index would start a drag.
  hold(100, 200);
  int index = 7;
  EXPECT_EQ(BTN_vert_slider(100, 100, 300, 5, 5, index), 0);
  // The index lies outside the range 5 to 5 and must still be left alone, not pulled into it.
  EXPECT_EQ(index, 7);
  ASSERT_FALSE(g_widget_quads.empty());
  EXPECT_EQ(widget_quads_from(UI_VERT_TRACK).size(), g_widget_quads.size());
  // The track: 200 long plus 8, 20 wide, centred on the bar.
  const widget_extent e = widget_painted(g_widget_quads);
  EXPECT_FLOAT_EQ(e.x0, 90);
  EXPECT_FLOAT_EQ(e.x1, 110);
  EXPECT_FLOAT_EQ(e.y0, 96);
  EXPECT_FLOAT_EQ(e.y1, 304);
}

TEST_F(Widgets, HorizontalSliderDragsAcrossItsRange) {
  // From x 100 to 300 over 0..100.
  struct {
    // Values follow the mouse along the line, so 150 is a quarter of the way from 100 to 300. The
    // zone goes a little past both ends, and positions there take the end value. Ends given in
    // reverse are put in order first, and equal ends are set 0.01 apart so that the range has a
    // width.
    const char* name;
    float d1, d2;
    float mx;
    float data;
  } const cases[] = {
      {"quarter", 0, 100, 150, 25},
      {"left of the line, in the zone", 0, 100, 92, 0},
      {"right end", 0, 100, 310, 100},
      {"reversed ends map the same way", 100, 0, 150, 25},
      {"equal ends become 5 and 5.01", 5, 5, 300, 5.01f},
      {"equal ends, left end", 5, 5, 100, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // -1 lies outside the range of each case, so a value that was never written cannot pass.
    float data = -1;
    click(c.mx, 200);
    EXPECT_EQ(BTN_horz_slider(100, 200, 200, 44, c.d1, c.d2, data, 1, "", ""), 1);
    EXPECT_NEAR(data, c.data, 1e-4f);
    release();
    // A frame with the button up ends the grab, so the next case starts from an ungrabbed slider.
    BTN_horz_slider(100, 200, 200, 44, c.d1, c.d2, data, 1, "", "");
  }
  // Out of the zone sideways, and a slider that may not change.
  float data = 40;
  hold(89, 200);
  EXPECT_EQ(BTN_horz_slider(100, 200, 200, 44, 0, 100, data, 1, "", ""), 0);
  EXPECT_EQ(data, 40);
  hold(150, 200);
  // The mouse is well inside the zone here, so it is the 0 for allowing changes that keeps the
  // value.
  EXPECT_EQ(BTN_horz_slider(100, 200, 200, 44, 0, 100, data, 0, "", ""), 0);
  EXPECT_EQ(data, 40);
}

TEST_F(Widgets, HorizontalSliderGrabWidensItsZone) {
  // The frame table of btn_widgets.cpp, one slider on y 200.
  struct {
    // These rows are one sequence and not separate cases: the slider remembers its grab from call
    // to call, so each row depends on those before it. A grab starts close to the line, as at 8
    // off, but not at 15. Once grabbed, the value follows out to 20 off. At 25 it stops following,
    // though the grab lasts until the button is up.
    const char* name;
    int held;
    float my;
    bool changes;
  } const frames[] = {
      {"button up", 0, 200, false},
      {"held 15 off, not grabbed", 1, 215, false},
      {"button up", 0, 200, false},
      {"click on the line grabs", 1, 208, true},
      {"held 15 off stays grabbed", 1, 215, true},
      {"held 20 off, the edge", 1, 180, true},
      {"held 25 off: kept but still grabbed", 1, 225, false},
      {"back to 15 off", 1, 215, true},
      {"button up lets go", 0, 215, false},
      {"held 15 off again: not grabbed", 1, 215, false},
  };
  float data = 0;
  float mx = 110;
  for (const auto& f : frames) {
    SCOPED_TRACE(f.name);
    mx += 10;  // each frame aims at a new value
    mouse(mx, f.my);
    mnw.now_dragging = f.held;
    // The click flag stays 0 throughout, so the grab is seen to come from the held button alone.
    mnw.mouse_clicked = 0;
    const float before = data;
    const int r = BTN_horz_slider(100, 200, 200, 44, 0, 200, data, 1, "", "");
    EXPECT_EQ(r, f.changes ? 1 : 0);
    if (f.changes)
      EXPECT_FLOAT_EQ(data, mx - 100);
    else
      EXPECT_EQ(data, before);
  }
}

TEST_F(Widgets, HorizontalSliderFillLabelsAndHelp) {
  const ui_texel_rect_struct fill_cell = UI_bar_rect(*UI_bar_style(8));
  struct {
    const char* name;
    int col;
    float data;
    int allow;
    // A changeable slider's fill starts at 90, 10 before the line, and a fixed one's at 101. Both
    // then end according to the value: 25 of 100 on a 200 line is 50, which gives 90 to 150 and
    // 101 to 151. Equal numbers in a row mean that no fill is expected.
    float fill_x0, fill_x1;  // painted fill, none when equal
  } const cases[] = {
      // p = 50: q 50; changeable: centred at x + 20, 60 long.
      {"changeable", 44, 25, 1, 90, 150},
      // Fixed: centred at x + 26, 50 long.
      {"fixed", 44, 25, 0, 101, 151},
      // p = 51.5: trunc 51, nearest even 52 (half away from zero).
      {"odd length rounds up", 44, 25.75f, 0, 101, 153},
      {"colour 11 draws no fill", 11, 25, 1, 0, 0},
      {"p = 0 draws no fill", 44, 0, 1, 0, 0},
      {"below the range: no fill", 44, -5, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    release();
    // Away from the slider with the button up, so that the value under test is drawn and not
    // changed.
    mouse(0, 0);
    float data = c.data;
    BTN_horz_slider(100, 200, 200, c.col, 0, 100, data, c.allow, "", "");
    const std::vector<widget_quad_rec> fill = widget_quads_from(fill_cell);
    if (c.fill_x0 == c.fill_x1) {
      EXPECT_TRUE(fill.empty());
      continue;
    }
    ASSERT_FALSE(fill.empty());
    const widget_extent e = widget_painted(fill);
    EXPECT_FLOAT_EQ(e.x0, c.fill_x0);
    EXPECT_FLOAT_EQ(e.x1, c.fill_x1);
    EXPECT_FLOAT_EQ(0.5f * (e.y0 + e.y1), 205);
    for (const widget_quad_rec& q : fill) EXPECT_EQ(q.col, c.col);
  }

  // Track 18 longer when changeable; labels either side; the thumb at the value.
  clear();
  float data = 50;
  // 6 above the line is close enough to post the help; the call further down, at 8, is not,
  // although 8 off is still close enough to grab the slider.
  mouse(150, 206);
  BTN_horz_slider(100, 200, 200, 44, 0, 100, data, 1, "Gain|(dB){ How loud", "12");
  const widget_extent track = widget_painted(widget_quads_from(UI_bar_rect(*UI_bar_style(7))));
  EXPECT_FLOAT_EQ(track.x1 - track.x0, 218);
  const std::vector<widget_quad_rec> thumb = widget_quads_from(UI_SLIDER_THUMB);
  ASSERT_EQ(thumb.size(), 1u);
  EXPECT_FLOAT_EQ(0.5f * (thumb[0].x0() + thumb[0].x1()), 200);
  EXPECT_FLOAT_EQ(0.5f * (thumb[0].y0() + thumb[0].y1()), 202);
  EXPECT_EQ(stl.help_message, "How loud");
  ASSERT_EQ(g_widget_strings.size(), 3u);
  // The left label ends 9 before the line's start and the right one begins 11 after its end.
  EXPECT_FLOAT_EQ(g_widget_strings[0].x + str_dx("Gain"), 91);
  EXPECT_FLOAT_EQ(g_widget_strings[1].x, 311);
  // A number ends at the right end; words are centred and moved 5 right.
  EXPECT_EQ(g_widget_strings[2].text, "12");
  EXPECT_FLOAT_EQ(g_widget_strings[2].x + str_dx("12"), 300);
  EXPECT_FLOAT_EQ(g_widget_strings[2].y, 210);
  clear();
  stl.help_message.clear();
  mouse(150, 208);
  BTN_horz_slider(100, 200, 200, 44, 0, 100, data, 1, "{ tip", "half way");
  EXPECT_EQ(stl.help_message, "");
  // The label holds nothing but help, so the value text is the only string drawn.
  ASSERT_EQ(g_widget_strings.size(), 1u);
  EXPECT_FLOAT_EQ(g_widget_strings[0].x + 0.5f * str_dx("half way"), 205);
}

// ---- map pan and zoom ---------------------------------------------------------------------------

TEST_F(Widgets, PanZoomSendsZoomCommandsAndPansOncePerClick) {
  // These globals are not reset by the fixture, so the test sets the ones its numbers rest on. The
  // map is 100000 wide, and at zoom 2 each unit of distance from the disc's centre pans by 200, so
  // 10 units give 2000.
  env.reg_z1_mtr = -50000;
  env.reg_z2_mtr = 50000;
  zoom.Pmap_zoom = 2;
  // r = d x 100000 x 0.004 / 2 = 200 d.
  struct {
    // The pan goes towards the mouse, and up on the screen means a smaller z. A click on a zoom
    // button must not pan as well, and the x shared by both buttons, 500, sends one command and
    // not two.
    const char* name;
    float mx, my;
    int clicked;
    std::vector<int> zooms;
    float dx_mtr, dz_mtr;
  } const cases[] = {
      {"zoom out", 485, 255, 1, {BTN_ZOOM_OUT}, 0, 0},
      {"zoom out, left edge", 470, 245, 1, {BTN_ZOOM_OUT}, 0, 0},
      {"zoom in", 515, 255, 1, {BTN_ZOOM_IN}, 0, 0},
      {"shared edge goes to zoom out", 500, 250, 1, {BTN_ZOOM_OUT}, 0, 0},
      {"between buttons and disc", 520, 268, 1, {}, 0, 0},
      {"10 straight up", 500, 310, 1, {}, 0, -2000},
      {"10 right", 510, 300, 1, {}, 2000, 0},
      {"10 down", 500, 290, 1, {}, 0, 2000},
      {"left, 20", 480, 300, 1, {}, -4000, 0},
      {"outside the disc", 531, 300, 1, {}, 0, 0},
      {"no click", 500, 310, 0, {}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    // Offsets other than zero show that a pan is added to the old position and does not replace
    // it.
    zoom.Pmap_osx_mtr = 100;
    zoom.Pmap_osz_mtr = -100;
    mouse(c.mx, c.my);
    mnw.mouse_clicked = c.clicked;
    mnw.now_dragging = c.clicked;
    BTN_pan_zoom(500, 300);
    EXPECT_EQ(g_widget_zooms, c.zooms);
    EXPECT_NEAR(zoom.Pmap_osx_mtr, 100 + c.dx_mtr, 0.01f);
    EXPECT_NEAR(zoom.Pmap_osz_mtr, -100 + c.dz_mtr, 0.01f);
  }
  // Holding the button does not pan again.
  clear();
  zoom.Pmap_osz_mtr = 0;
  // Held but not newly clicked. If the disc acted on the held flag, the map would run on with each
  // frame.
  hold(500, 310);
  BTN_pan_zoom(500, 300);
  EXPECT_EQ(zoom.Pmap_osz_mtr, 0);
  // The disc and the two buttons.
  EXPECT_EQ(g_widget_quads.size(), 3u);
  EXPECT_EQ(widget_quads_from(UI_PAN_DISC).size(), 1u);
  const std::vector<widget_quad_rec> out = widget_quads_from(UI_ZOOM_OUT);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FLOAT_EQ(out[0].x0(), 470);
  EXPECT_FLOAT_EQ(out[0].x1(), 500);
  EXPECT_FLOAT_EQ(out[0].y0(), 246);
  EXPECT_FLOAT_EQ(out[0].y1(), 264);
}

// ---- the texel table ----------------------------------------------------------------------------

TEST(InterfaceTexels, RegionsShareTexelsOnlyWhereListed) {
  // Texels of a rectangle with rows taken mod 512.
  auto covers = [](const ui_texel_rect_struct& r, int s, int t) {
    if (s < r.s0 || s >= r.s1) return false;
    for (int row = r.t0; row < r.t1; ++row)
      if (row % UI_IMAGE_SIDE == t) return true;
    return false;
  };
  // One entry for each texel of the image: the index of the last region laid over it, or -1 while
  // it is free. The swatch and contrast checks at the end read this map, so it must be filled
  // first.
  std::vector<int> owner(UI_IMAGE_SIDE * UI_IMAGE_SIDE, -1);
  std::vector<std::string> problems;
  for (int i = 0; i < UI_REGION_COUNT; ++i) {
    const ui_texel_rect_struct& r = UI_REGIONS[i].rect;
    EXPECT_GE(r.s0, 0) << UI_REGIONS[i].name;
    // Columns have to end within the image. Rows have no such limit, because a region may run past
    // row 511 and go on from row 0.
    EXPECT_LE(r.s1, UI_IMAGE_SIDE) << UI_REGIONS[i].name;
    EXPECT_GE(r.t0, 0) << UI_REGIONS[i].name;
    EXPECT_LT(r.s0, r.s1) << UI_REGIONS[i].name;
    EXPECT_LT(r.t0, r.t1) << UI_REGIONS[i].name;
    for (int s = r.s0; s < r.s1; ++s)
      for (int row = r.t0; row < r.t1; ++row) {
        const int t = row % UI_IMAGE_SIDE;
        int& o = owner[t * UI_IMAGE_SIDE + s];
        // The texel is already taken, which is allowed only if the table lists this pair, in
        // either order, with a rectangle that includes this texel. Listing a pair does not excuse
        // overlaps elsewhere.
        if (o >= 0) {
          bool listed = false;
          for (const ui_shared_texels_struct& sh : UI_SHARED_TEXELS) {
            const std::string a = sh.first, b = sh.second;
            const std::string x = UI_REGIONS[o].name, y = UI_REGIONS[i].name;
            if (((a == x && b == y) || (a == y && b == x)) && covers(sh.rect, s, t)) listed = true;
          }
          // Ten reports are enough to find the place; one misplaced region could otherwise produce
          // thousands.
          if (!listed && problems.size() < 10)
            problems.push_back(std::string(UI_REGIONS[o].name) + " / " + UI_REGIONS[i].name +
                               " at " + std::to_string(s) + ", " + std::to_string(t));
        }
        o = i;
      }
  }
  // The streamed message is evaluated only on failure, when the list has a first entry, so front()
  // is never called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  // Each listed sharing really happens (a stale entry would hide a moved region).
  for (const ui_shared_texels_struct& sh : UI_SHARED_TEXELS) {
    SCOPED_TRACE(std::string(sh.first) + " / " + sh.second);
    const ui_region_struct* a = nullptr;
    const ui_region_struct* b = nullptr;
    for (const ui_region_struct& r : UI_REGIONS) {
      if (std::string(r.name) == sh.first) a = &r;
      if (std::string(r.name) == sh.second) b = &r;
    }
    // A listed name that matches no region stops the test here, before the null pointer would be
    // read.
    ASSERT_TRUE(a && b);
    // The first and the last texel of the listed rectangle must lie in both regions; the upper
    // edges are exclusive, hence the - 1. The row is compared after wrapping, so a listed
    // rectangle has to use image rows below 512 to match at all.
    EXPECT_TRUE(covers(a->rect, sh.rect.s0, sh.rect.t0) && covers(b->rect, sh.rect.s0, sh.rect.t0));
    EXPECT_TRUE(covers(a->rect, sh.rect.s1 - 1, sh.rect.t1 - 1) &&
                covers(b->rect, sh.rect.s1 - 1, sh.rect.t1 - 1));
  }
  // Swatches are free texels of their own.
  for (const ui_swatch_struct& sw : UI_SWATCHES) {
    SCOPED_TRACE(sw.color);
    // These bounds must hold before the map is indexed, so they are ASSERTs.
    ASSERT_LT(sw.s, UI_IMAGE_SIDE);
    ASSERT_LT(sw.t, UI_IMAGE_SIDE);
    // -1 means that no region covers the swatch, so moving a region onto it fails here.
    EXPECT_EQ(owner[sw.t * UI_IMAGE_SIDE + sw.s], -1);
  }
  // Every contrast sample lies on the art it names.
  for (const ui_contrast_pair_struct& p : UI_CONTRAST_PAIRS) {
    SCOPED_TRACE(p.where);
    // 0 or more means that a region covers the sample; -1 would be a blank part of the image.
    EXPECT_GE(owner[p.t * UI_IMAGE_SIDE + p.s], 0);
  }
}
