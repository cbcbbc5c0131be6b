// The airfoil editor's one screen: 27 parameter entries, the readout box and the plot of the
// lift, drag and moment tables with the scan line.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "aircraft/airfoils/airfoils.h"
#include "apps/cambrel/cambrel_app.h"
#include "apps/cambrel/stg_struct.h"
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/event_proc.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/ogl_text.h"
#include "shell/ui_texels.h"

namespace {

constexpr float X1 = AFL_SCREEN_X1, Y1 = AFL_SCREEN_Y1, X2 = AFL_SCREEN_X2, Y2 = AFL_SCREEN_Y2;
// The full range gives -180..-20 and 20..180 degrees four ninths of the width each, so the
// axis stays linear in degrees although the table has tenths between -20 and 20.
const float X_N160 = X1 + (X2 - X1) * 4.0f / 9.0f;
const float X_P160 = X2 - (X2 - X1) * 4.0f / 9.0f;

constexpr int COL_AXES = 43, COL_LIFT = 50, COL_DRAG = 45, COL_MOMENT = 52, COL_READOUT = 40;
constexpr int NO_GROUP = -1;

float g_scan_x = 0.0f;
bool g_scan_set = false;
int g_scale_type = 0;

// One entry of the parameter panel.
struct entry_struct {
  float afl_struct::*scalar;  // the field, when it is one of the record's scalars
  int table;                  // else which per-table number (below)
  float i, j;
  int dig, dec;
  int sign;            // BTN_flt's sign, for the plain entries
  bool ranged;         // BTN_flt_range with lo..hi instead
  float lo, hi;
  int group;
};

enum { T_NONE, T_RE, T_TRAT, T_MACH, T_CLB, T_CLM, T_ALMIN, T_ALMAX };

float* entry_field(afl_struct& a, const entry_struct& e) {
  switch (e.table) {
    case T_RE: return &a.re_num[0][0];
    case T_TRAT: return &a.t_rat[0];
    case T_MACH: return &a.mach_div[0];
    case T_CLB: return &a.clB[0][0];
    case T_CLM: return &a.clM[0][0];
    case T_ALMIN: return &a.almin[0][0];
    case T_ALMAX: return &a.almax[0][0];
    default: return &(a.*e.scalar);
  }
}

// In the order of their text numbers 0..26.
const entry_struct kEntries[AFL_ENTRIES] = {
    {nullptr, T_RE, 2, 13.5f, 3, 1, 0, false, 0, 0, NO_GROUP},
    {nullptr, T_TRAT, 2, 12.5f, 4, 3, 0, false, 0, 0, NO_GROUP},
    {nullptr, T_MACH, 2, 11.5f, 4, 3, 0, false, 0, 0, NO_GROUP},
    {nullptr, T_CLB, 0, 9.5f, 5, 4, 1, false, 0, 0, 0},
    {nullptr, T_CLM, 1, 9.5f, 5, 4, 0, false, 0, 0, 0},
    {&afl_struct::Llinrange, T_NONE, 2, 9.5f, 5, 3, 0, false, 0, 0, 0},
    {&afl_struct::Lpow, T_NONE, 3, 9.5f, 5, 4, 0, false, 0, 0, 0},
    {&afl_struct::Lstall, T_NONE, 0, 8.5f, 5, 4, 0, false, 0, 0, 0},
    {&afl_struct::Ldrop1, T_NONE, 1, 8.5f, 5, 4, 0, false, 0, 0, 0},
    {&afl_struct::Lpowstl, T_NONE, 2, 8.5f, 5, 4, 0, false, 0, 0, 0},
    {&afl_struct::Ldrop2, T_NONE, 3, 8.5f, 5, 4, 0, false, 0, 0, 0},
    {&afl_struct::Dmin, T_NONE, 0, 6.5f, 5, 4, 0, false, 0, 0, 1},
    {&afl_struct::DminCL, T_NONE, 1, 6.5f, 5, 4, 1, false, 0, 0, 1},
    {&afl_struct::Dal10, T_NONE, 2, 6.5f, 5, 4, 0, false, 0, 0, 1},
    {&afl_struct::Dpow, T_NONE, 3, 6.5f, 5, 4, 0, false, 0, 0, 1},
    {&afl_struct::Bloc, T_NONE, 0, 5.5f, 5, 4, 1, false, 0, 0, 1},
    {&afl_struct::Bwidth, T_NONE, 1, 5.5f, 5, 4, 0, false, 0, 0, 1},
    {&afl_struct::Bdepth, T_NONE, 2, 5.5f, 5, 4, 0, false, 0, 0, 1},
    {&afl_struct::Bpower, T_NONE, 3, 5.5f, 5, 4, 0, false, 0, 0, 1},
    {&afl_struct::cmal2, T_NONE, 1, 3.5f, 5, 3, 1, false, 0, 0, 2},
    {&afl_struct::cmal3, T_NONE, 2, 3.5f, 5, 3, 1, false, 0, 0, 2},
    {&afl_struct::cm1, T_NONE, 0, 2.5f, 5, 4, 1, false, 0, 0, 2},
    {&afl_struct::cm2, T_NONE, 1, 2.5f, 5, 4, 1, false, 0, 0, 2},
    {&afl_struct::cm3, T_NONE, 2, 2.5f, 5, 4, 1, false, 0, 0, 2},
    {&afl_struct::cm4, T_NONE, 3, 2.5f, 5, 4, 1, false, 0, 0, 2},
    {nullptr, T_ALMIN, 0, 1.5f, 5, 3, 0, true, -19.999f, -10.001f, NO_GROUP},
    {nullptr, T_ALMAX, 3, 1.5f, 5, 3, 0, true, 10.001f, 19.999f, NO_GROUP},
};

int BTN_fltij(float i, float j, float* var, int dig, int dec, int sign, const std::string& label) {
  return BTN_flt(75.0f * (i + 1.0f) - 10.0f * dig, 25.0f + 50.0f * j, *var, dig, dec, sign,
                 label);
}

int BTN_flt_rangeij(float i, float j, float* var, int dig, int dec, float lo, float hi,
                    const std::string& label) {
  return BTN_flt_range(75.0f * (i + 1.0f) - 10.0f * dig, 25.0f + 50.0f * j, *var, dig, dec, lo,
                       hi, label);
}

float field_x(const entry_struct& e) { return 75.0f * (e.i + 1.0f) - 10.0f * e.dig; }
float field_y(const entry_struct& e) { return 25.0f + 50.0f * e.j; }

// The label part of an entry's text: before any '|' or '{', end blanks dropped.
std::string label_text(const std::string& label0) {
  std::string label1, label2, help;
  label0to12h(label0, label1, label2, help);
  while (!label1.empty() && label1.back() == ' ') label1.pop_back();
  return label1;
}

// What the field itself is given: the rest of the text (a right-hand label, the help), so that
// it draws no label of its own.
std::string field_text(const std::string& label0) {
  std::string label1, label2, help;
  label0to12h(label0, label1, label2, help);
  std::string rest = label2.empty() ? std::string() : "|" + label2;
  if (!help.empty()) rest += "{ " + help;
  return rest;
}

bool box_inside(const afl_box_struct& b, const afl_box_struct& area) {
  return b.x1 >= area.x1 && b.x2 <= area.x2 && b.y1 >= area.y1 && b.y2 <= area.y2;
}

// x1 <= x <= x2 and y1 <= y <= y2.
bool in_box(float x, float y, float x1, float y1, float x2, float y2) {
  return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

float piece(float x, float x_a, float x_b, float i_a, float i_b) {
  return i_a + (x - x_a) / (x_b - x_a) * (i_b - i_a);
}

float alpha_lo(int full_range) { return full_range ? -180.0f : -20.0f; }
float alpha_hi(int full_range) { return full_range ? 180.0f : 20.0f; }

void elementpoint(int i, float value) {
  const float x = AFL_element_x(i, stg.full_range);
  const float y = Y1 + (value + 1.0f) / 2.0f * (Y2 - Y1);
  // Placed by the 2-D origin and pixel centre as the shell's lines are, so the curves meet the
  // frame, grid and ticks on windows of any width.
  if (in_box(x, y, X1, Y1, X2, Y2)) glVertex2f(x + mnw.win_x + 0.5f, y + mnw.win_y + 0.5f);
}

void draw_curve(int color, const float* table, float scale, int lo, int hi) {
  OGL_setcolorINDEX(color, 1.0f);
  glBegin(GL_LINE_STRIP);
  for (int i = lo; i <= hi; ++i) elementpoint(i, table[i] * scale);
  glEnd();
}

}  // namespace

// ---- geometry -----------------------------------------------------------------------------------

int AFL_scan_index(float scan_x, int full_range) {
  float f = 0.0f;
  if (!full_range)
    f = fltlim(piece(scan_x, X1, X2, 160.0f, 560.0f), 160.0f, 560.0f);
  else if (scan_x < X_N160)
    f = fltlim(piece(scan_x, X1, X_N160, 0.0f, 160.0f), 0.0f, 160.0f);
  else if (scan_x < X_P160)
    f = fltlim(piece(scan_x, X_N160, X_P160, 160.0f, 560.0f), 160.0f, 560.0f);
  else
    f = fltlim(piece(scan_x, X_P160, X2, 560.0f, 720.0f), 560.0f, 720.0f);
  return static_cast<int>(f);
}

float AFL_element_x(int i, int full_range) {
  const float fi = static_cast<float>(i);
  if (!full_range) return X1 + (fi - 160.0f) / 400.0f * (X2 - X1);
  if (i <= 160) return fltlim(piece(fi, 0.0f, 160.0f, X1, X_N160), X1, X_N160);
  if (i <= 560) return fltlim(piece(fi, 160.0f, 560.0f, X_N160, X_P160), X_N160, X_P160);
  return fltlim(piece(fi, 560.0f, 720.0f, X_P160, X2), X_P160, X2);
}

float AFL_scan_angle(float scan_x, int full_range) {
  const float lo = alpha_lo(full_range), hi = alpha_hi(full_range);
  return fltlim(lo + (scan_x - X1) / (X2 - X1) * (hi - lo), lo, hi);
}

void AFL_apply_bounds(afl_struct* a) {
  if (a->Dmin < 0.0001f) a->Dmin = 0.0001f;
  if (a->Dal10 < 0.0002f) a->Dal10 = 0.0002f;
  a->almin[0][0] = fltlim(a->almin[0][0], -20.0f, -(a->Llinrange + 1.0f));
  a->almax[0][0] = fltlim(a->almax[0][0], a->Llinrange + 1.0f, 20.0f);
}

void AFL_grid_values(float s, float* values, int* count, int max_count) {
  *count = 0;
  for (float v = -1.0f / s - 0.00001f; v <= 1.0f / s + 0.00001f; v += 0.05f / s)
    if (std::fabs(v) > 0.0001f && *count < max_count) values[(*count)++] = v;
}

// ---- the labels ---------------------------------------------------------------------------------

afl_box_struct AFL_field_box(int n) {
  const entry_struct& e = kEntries[n];
  const float x = field_x(e), y = field_y(e), dig = static_cast<float>(e.dig);
  // The value box: a frame 10 dig + 15 long centred at x + 5 dig - 1, y + 3, with its shadow.
  const ui_bar_style_struct& frame = *UI_bar_style(UI_BAR_VALUE);
  const float half = 0.5f * BTN_even_length(10.0f * dig + 15.0f) + frame.shadow_dx;
  const float xc = x + 5.0f * dig - 1.0f;
  // The arrows: 14 wide, centred from x + 6 in steps of 10; 18 high, centred at y - 10 and
  // y + 18.
  const float arrows_x2 = x + 10.0f * (dig - 1.0f) + 13.0f;
  return {std::min(xc - half, x - 1.0f), y - 19.0f, std::max(xc + half, arrows_x2), y + 27.0f};
}

afl_box_struct AFL_panel_box() {
  // The readout's frame (face 66 high from Y1 - 10, shadow 4 above) and the plot's (shadow 9
  // left of X1 - 44) bound the panel; the menu bar, 26 high, is centred 12 below the top.
  const ui_bar_style_struct& bar = *UI_bar_style(UI_BAR_MENU);
  return {0.0f, Y1 - 10.0f + 66.0f + 4.0f, X1 - 44.0f - 9.0f,
          768.0f - 12.0f - 0.5f * static_cast<float>(bar.dy_tex)};
}

afl_box_struct AFL_text_box(const std::string& text, float x, float y) {
  // Glyph cells are 11 high from two below the rounded y; each advances by its width.
  const float x0 = static_cast<float>(intround(x)), y0 = static_cast<float>(intround(y)) - 2.0f;
  return {x0, y0, x0 + str_dx(text), y0 + 11.0f};
}

bool AFL_boxes_overlap(const afl_box_struct& a, const afl_box_struct& b) {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

void AFL_place_labels(const std::string* texts, afl_label_struct* labels) {
  constexpr float GAP = 2.0f;
  const afl_box_struct panel = AFL_panel_box();
  afl_box_struct fields[AFL_ENTRIES];
  for (int n = 0; n < AFL_ENTRIES; ++n) fields[n] = AFL_field_box(n);

  for (int n = 0; n < AFL_ENTRIES; ++n) {
    const entry_struct& e = kEntries[n];
    const float x = field_x(e), y = field_y(e);
    afl_label_struct& l = labels[n];
    l.text = label_text(texts[n]);
    const float w = str_dx(l.text);
    // Before the field the text starts where the field itself would start it, end blanks and
    // all.
    std::string label1, label2, help;
    label0to12h(texts[n], label1, label2, help);
    const float w_field = str_dx(label1);
    const afl_box_struct& f = fields[n];
    // The value box's right end.
    const float right = x + 10.0f * static_cast<float>(e.dig) + 6.0f;
    const struct {
      int side;
      float x, y;
    } places[] = {
        {AFL_LABEL_BEFORE, x - 12.0f - w_field, y},
        {AFL_LABEL_ABOVE, right - w, f.y2 + GAP + 2.0f},
        {AFL_LABEL_BELOW, right - w, f.y1 - GAP - 9.0f},
        {AFL_LABEL_AFTER, x + 10.0f * static_cast<float>(e.dig) + 12.0f, y},
    };
    bool placed = false;
    for (const auto& p : places) {
      const afl_box_struct box = AFL_text_box(l.text, p.x, p.y);
      bool free = box_inside(box, panel);
      for (int k = 0; free && k < AFL_ENTRIES; ++k) free = !AFL_boxes_overlap(box, fields[k]);
      for (int k = 0; free && k < n; ++k) free = !AFL_boxes_overlap(box, labels[k].box);
      if (!free) continue;
      l.side = p.side;
      l.x = p.x;
      l.y = p.y;
      l.box = box;
      placed = true;
      break;
    }
    // A label with no free place keeps the field's own.
    if (!placed) {
      l.side = AFL_LABEL_BEFORE;
      l.x = places[0].x;
      l.y = places[0].y;
      l.box = AFL_text_box(l.text, l.x, l.y);
    }
  }
}

float AFL_scan_x() { return g_scan_x; }
int AFL_scale_type() { return g_scale_type; }

void AFL_reset_screen_state() {
  g_scan_x = 0.0f;
  g_scan_set = false;
  g_scale_type = 0;
}

// ---- the frame ----------------------------------------------------------------------------------

void APP_update() {
  afl_struct& a = *AFL_doc();
  const bool draw = MACIBM_frame_output();
  const float cls = 0.5f, cds = stg.full_range ? 0.5f : 50.0f, cms = 1.0f;
  const int lo = stg.full_range ? 0 : 160, hi = stg.full_range ? 720 : 560;
  const float al_lo = alpha_lo(stg.full_range), al_hi = alpha_hi(stg.full_range);
  if (!g_scan_set) {
    g_scan_x = (X1 + X2) / 2.0f;
    g_scan_set = true;
  }

  if (draw) {
    OGL_plot_background();
    BTN_fillwin(0, 19);
    BTN_frame2(15, 10.0f, Y1 - 10.0f, X1 - 64.0f, 66.0f, "");
    BTN_frame2(15, X1 - 44.0f, Y1 - 10.0f, X2 - X1 + 54.0f, Y2 - Y1 + 20.0f, "");
  }

  bool changed = false;
  for (int n = 0; n < AFL_ENTRIES; ++n) {
    const entry_struct& e = kEntries[n];
    float* field = entry_field(a, e);
    const std::string rest = field_text(stl.text[n]);
    const int hit = e.ranged ? BTN_flt_rangeij(e.i, e.j, field, e.dig, e.dec, e.lo, e.hi, rest)
                             : BTN_fltij(e.i, e.j, field, e.dig, e.dec, e.sign, rest);
    if (hit) {
      changed = true;
      if (e.group != NO_GROUP) g_scale_type = e.group;
    }
  }
  if (draw) {
    afl_label_struct labels[AFL_ENTRIES];
    AFL_place_labels(stl.text, labels);
    for (const afl_label_struct& l : labels)
      OGL_string(UI_COL_LABEL, l.x, l.y, l.text, OGL_NO_WRAP, CHARSET_PROP);
  }

  AFL_apply_bounds(&a);
  if (mnw.mouse_clicked && changed) {
    gen_cl_cd_cm(&a, 0, 0);
    stg.airfoil_mod = 1;
  }

  if (in_box(mnw.mx, mnw.my, X1, Y1, X2, Y2)) g_scan_x = mnw.mx;
  if (!draw) return;

  OGL_line(COL_AXES, 1.0f, g_scan_x, Y1, g_scan_x, Y2);

  float s = 1.0f;
  int c = COL_AXES;
  if (g_scale_type == 0) s = cls, c = COL_LIFT;
  if (g_scale_type == 1) s = cds, c = COL_DRAG;
  if (g_scale_type == 2) s = cms, c = COL_MOMENT;
  float grid[64];
  int count = 0;
  AFL_grid_values(s, grid, &count, 64);
  for (int k = 0; k < count; ++k) {
    const float y = Y1 + (grid[k] * s + 1.0f) / 2.0f * (Y2 - Y1);
    OGL_number(c, 336.0f, y - 3.0f, grid[k], 5, 3, 101);
    OGL_line(c, 0.4f, X1, y, X2, y);
  }

  const float ym = (Y1 + Y2) / 2.0f;
  OGL_line(COL_AXES, 1.0f, X1, ym, X2, ym);
  for (float al = al_lo; al <= al_hi; al += 1.0f) {
    const float x = X1 + (al - al_lo) / (al_hi - al_lo) * (X2 - X1);
    const float k = (al == -10.0f || al == 0.0f || al == 10.0f) ? 1.0f : 0.25f;
    OGL_line(COL_AXES, k, x, ym - 5.0f, x, ym + 5.0f);
  }

  OGL_setstate(fog_off, 0, lit_off, blend_on, depth_test_off, depth_write_off);
  draw_curve(COL_LIFT, a.cl[0][0], cls, lo, hi);
  draw_curve(COL_DRAG, a.cd[0][0], cds, lo, hi);
  draw_curve(COL_MOMENT, a.cm[0][0], cms, lo, hi);

  const int i = AFL_scan_index(g_scan_x, stg.full_range);
  OGL_number(COL_READOUT, 20.0f, 55.0f, AFL_scan_angle(g_scan_x, stg.full_range), 5, 2, 101);
  OGL_string(COL_READOUT, 20.0f, 35.0f, stg.C_file, 9999.0f, 100);
  OGL_number(COL_LIFT, 270.0f, 55.0f, a.cl[0][0][i], 5, 4, 101);
  OGL_number(COL_DRAG, 270.0f, 45.0f, a.cd[0][0][i], 5, 4, 101);
  OGL_number(COL_MOMENT, 270.0f, 35.0f, a.cm[0][0][i], 5, 4, 101);
}
