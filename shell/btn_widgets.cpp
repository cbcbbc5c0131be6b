// Immediate-mode widgets: each call draws from the interface image, reads this frame's mouse and
// edits the caller's variable. See btn_widgets.h for the contracts.
#include "shell/btn_widgets.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "core/zoom.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/ui_texels.h"

namespace {

// One flag for every horizontal slider: set by a drag on a changeable slider, cleared by the next
// changeable slider drawn while no button is held.
int slider_grabbed = 0;

btn_backend_struct g_widgets_backend{};

// The map commands go to whatever the program installs; until then the control changes nothing.
void no_zoom(int) {}

// The pieces of one frame in one colour, drawn together when the run is drawn (OGL_2dquads). A
// test back end still receives each piece as a quad of its own, in the same order.
class piece_run {
 public:
  explicit piece_run(int col) : col_(col) {}

  void add(float x0, float y0, float x1, float y1, float s0, float t0, float s1, float t1) {
    constexpr float k = 1.0f / UI_IMAGE_SIDE;
    // Corners lower-left, upper-left, upper-right, lower-right.
    const float q[16] = {x0, y0, s0 * k, t0 * k, x0, y1, s0 * k, t1 * k,
                         x1, y1, s1 * k, t1 * k, x1, y0, s1 * k, t0 * k};
    corners_.insert(corners_.end(), q, q + 16);
  }

  // Alpha 1, one unit, blending.
  void draw() {
    const float* q = corners_.data();
    const int quads = static_cast<int>(corners_.size() / 16);
    if (g_widgets_backend.quad) {
      for (int i = 0; i < quads; ++i, q += 16)
        g_widgets_backend.quad(UI_TEXTURE_REF, col_, 1.0f, q[0], q[1], q[2], q[3], q[4], q[5],
                               q[6], q[7], q[8], q[9], q[10], q[11], q[12], q[13], q[14], q[15],
                               1, 5);
    } else if (quads > 0) {
      OGL_2dquads(UI_TEXTURE_REF, col_, 1.0f, q, quads, 1, 5);
    }
    corners_.clear();
  }

 private:
  int col_;
  std::vector<float> corners_;
};

void emit_string(int color, float x, float y, const std::string& text) {
  if (text.empty()) return;
  auto str = g_widgets_backend.string ? g_widgets_backend.string : &OGL_string;
  str(color, x, y, text, OGL_NO_WRAP, CHARSET_PROP);
}

void emit_swap() { (g_widgets_backend.swap ? g_widgets_backend.swap : &OGL_sbuf)(); }

void emit_zoom(int command) {
  (g_widgets_backend.zoom ? g_widgets_backend.zoom : &no_zoom)(command);
}

void element(const ui_texel_rect_struct& r, float xc, float yc, float sdx, float sdy,
             int color) {
  BTN_util_element(xc, yc, UI_rect_sc(r), UI_rect_tc(r), sdx, sdy, color);
}

void fatal(const std::string& line1, const std::string& line4, int line) {
  __MACIBM_alert(0, line1, "", "", line4, ALERT_FATAL, "btn_widgets", line);
}

bool widgets_inside(float v, float lo, float hi) { return v >= lo && v <= hi; }

bool mouse_in(float x1, float y1, float x2, float y2) {
  return widgets_inside(mnw.mx, x1, x2) && widgets_inside(mnw.my, y1, y2);
}

bool no_menu_open() { return mnw.menu_up == -1; }

// An overwrite text made only of digits and signs (a number) is right-aligned; words are centred.
bool is_number_text(const std::string& s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '+' || c == '-')) return false;
  return true;
}

// A piece count past any screen: a runaway length must not exhaust memory.
constexpr double kMaxPieces = 100000.0;

}  // namespace

btn_backend_struct BTN_set_backend(const btn_backend_struct& backend) {
  const btn_backend_struct old = g_widgets_backend;
  g_widgets_backend = backend;
  return old;
}

// ---- labels -------------------------------------------------------------------------------------

void label0to12h(const std::string& label0, std::string& label1, std::string& label2,
                 std::string& help) {
  const size_t len = label0.size();
  const size_t brace = label0.rfind('{');
  const size_t c_bra = brace == std::string::npos ? len : brace;
  // The '|' must stand before the '{': a bar inside the help text splits nothing.
  const size_t bar = c_bra == 0 ? std::string::npos : label0.rfind('|', c_bra - 1);
  const size_t c_bar = bar == std::string::npos ? c_bra : bar;

  label1 = label0.substr(0, c_bar);
  label2 = c_bar < c_bra ? label0.substr(c_bar + 1, c_bra - c_bar - 1) : std::string();
  help = c_bra + 2 < len ? label0.substr(c_bra + 2) : std::string();
}

int BTN_label_break(const std::string& text, bool began_with_dash) {
  const int len = static_cast<int>(text.size());
  const int limit = began_with_dash ? 9999 : 12;
  if (len <= limit) return -1;
  const int mid = len / 2;
  int brk = 0;
  for (int i = 0; i < len; ++i) {
    const char c = text[i];
    if ((c == ' ' || c == '-' || c == '/') && std::abs(i - mid) < std::abs(brk - mid)) brk = i;
  }
  if (brk == 0 || brk == len - 1) return -1;
  return brk;
}

void BTN_util_draw_label(float x, float y, int side, const std::string& label) {
  if (label.empty()) return;
  const bool dash = label[0] == '-';
  std::string line1 = dash ? label.substr(1) : label;
  std::string line2;
  float y1 = y;
  if (side != 1) {
    const int brk = BTN_label_break(line1, dash);
    if (brk >= 0) {
      line2 = line1.substr(brk + 1);
      line1.resize(brk);
      y1 = y + 5.0f;
    }
  }
  const int col = UI_COL_LABEL;
  if (side == 0) {
    emit_string(col, x - str_dx(line1), y1, line1);
    emit_string(col, x - str_dx(line2), y1 - 10.0f, line2);
  } else {
    emit_string(col, x, y1, line1);
    if (side != 1) emit_string(col, x, y1 - 10.0f, line2);
  }
}

void BTN_util_element(float xc, float yc, float sc, float tc, float sdx, float sdy, int color) {
  piece_run one(color);
  one.add(xc - sdx, yc - sdy, xc + sdx, yc + sdy, sc - sdx, tc - sdy, sc + sdx, tc + sdy);
  one.draw();
}

// ---- tiling -------------------------------------------------------------------------------------

float BTN_even_length(float length) { return 2.0f * static_cast<float>(intround(length * 0.5f)); }

std::vector<btn_tile_piece_struct> BTN_tile(float length, float w, float b, int cut_rule) {
  std::vector<btn_tile_piece_struct> pieces;
  if (!std::isfinite(length) || !std::isfinite(w) || !std::isfinite(b)) return pieces;
  const float L = length;
  const float mid = w - 2.0f * b;
  int n = 0;
  if (mid > 0.0f) {
    double q = (static_cast<double>(L) - 2.0 * b) / mid;
    if (q > kMaxPieces) q = kMaxPieces;
    n = static_cast<int>(std::trunc(q));
  }
  pieces.push_back({0.0f, b, 0.0f, b});
  const float cut_at = L - b;
  for (int k = 0; k <= n; ++k) {
    const float x0 = b + k * mid;
    float x1 = x0 + mid;
    float s1 = w - b;
    if (x1 > cut_at) {
      x1 = cut_at;
      const float p = x1 - x0;
      if (cut_rule == BTN_CUT_ONE_TO_ONE)
        s1 = fltmin2(b + p, w - b);
      else
        s1 = interp(0.0f, b, w - b, w - b, p);
    }
    if (x1 > x0) pieces.push_back({x0, x1, b, s1});
  }
  pieces.push_back({L - b, L, w - b, w});
  return pieces;
}

// ---- frame painters -----------------------------------------------------------------------------

void BTN_frame0(int type, float x_center, float y_center, float dy_control) {
  if (type != UI_TRACK_TYPE) return fatal("Bad BTN_frame0 call!", "", __LINE__);
  // Whole-number centres keep the 20-texel track on whole pixels.
  if (!(std::floor(x_center) == x_center))
    return fatal("BTN_frame0 non-int x_center!", "", __LINE__);
  if (!(std::floor(y_center) == y_center))
    return fatal("BTN_frame0 non-int y_center!", "", __LINE__);

  const ui_texel_rect_struct& r = UI_VERT_TRACK;
  const float w = static_cast<float>(UI_rect_height(r));
  const float L = BTN_even_length(dy_control) + 2.0f * UI_VERT_TRACK_SHADOW;
  const float y_start = y_center - 0.5f * L;
  const float half = 0.5f * UI_rect_width(r);
  piece_run run(0);
  for (const btn_tile_piece_struct& p : BTN_tile(L, w, UI_VERT_TRACK_BORDER, BTN_CUT_STRETCH))
    run.add(x_center - half, y_start + p.x0, x_center + half, y_start + p.x1,
            static_cast<float>(r.s0), r.t0 + p.s0, static_cast<float>(r.s1), r.t0 + p.s1);
  run.draw();
}

void BTN_frame1(int type, float x_center, float y_center, float dx_control, int color) {
  const ui_bar_style_struct* st = UI_bar_style(type);
  if (!st) return fatal("Bad BTN_frame1 call!", "", __LINE__);

  const float L = BTN_even_length(dx_control) + 2.0f * st->shadow_dx;
  const float x_start = x_center - 0.5f * L;
  const float y_mid = (type == UI_BAR_MENU || type == UI_BAR_WINDOW) ? y_center - 3.0f : y_center;
  const float y0 = y_mid - 0.5f * st->dy_tex, y1 = y_mid + 0.5f * st->dy_tex;
  const float t0 = static_cast<float>(st->t_base), t1 = static_cast<float>(st->t_base + st->dy_tex);
  piece_run run(color);
  for (const btn_tile_piece_struct& p :
       BTN_tile(L, static_cast<float>(st->dx_tex), static_cast<float>(st->dx_border),
                BTN_CUT_STRETCH))
    run.add(x_start + p.x0, y0, x_start + p.x1, y1, st->s_base + p.s0, t0, st->s_base + p.s1, t1);
  run.draw();
}

void BTN_frame2(int type, float x, float y, float dx, float dy, const std::string& label0) {
  const ui_panel_style_struct* st = UI_panel_style(type);
  if (!st) return fatal("Bad BTN_frame2 call!", label0, __LINE__);

  const float c = static_cast<float>(st->total_dxy);
  const float b = UI_PANEL_BORDER_RATIO * c;
  const float x_start = x - st->shadow_dx;
  const float y_start = y - st->shadow_dyb;
  const std::vector<btn_tile_piece_struct> across =
      BTN_tile(dx + 2.0f * st->shadow_dx, c, b, BTN_CUT_ONE_TO_ONE);
  const std::vector<btn_tile_piece_struct> up =
      BTN_tile(dy + st->shadow_dyb + st->shadow_dyt, c, b, BTN_CUT_ONE_TO_ONE);
  piece_run run(0);
  for (const btn_tile_piece_struct& py : up)
    for (const btn_tile_piece_struct& px : across)
      run.add(x_start + px.x0, y_start + py.x0, x_start + px.x1, y_start + py.x1,
              st->s_base + px.s0, st->t_base + py.s0, st->s_base + px.s1, st->t_base + py.s1);
  run.draw();

  // Every title sits 13 below the face's top: 16, as panels once had it, puts the title's
  // glyphs onto the arrows of a field row laid at the panel's top.
  const float title_drop = 13.0f;
  emit_string(st->title_color, x + 0.5f * dx - 0.5f * str_dx(label0), y + dy - title_drop, label0);

  if (type == UI_PANEL_TITLED && mnw.top_win != 0 && !(mnw.top_win >= 996 && mnw.top_win <= 999))
    BTN_zap_boxes(0);
}

// ---- window frames ------------------------------------------------------------------------------

void BTN_fillwin(int bar, int fill_type) {
  BTN_frame2(bar ? UI_PANEL_TITLED : UI_PANEL_PLAIN, 0.0f, 0.0f, mnw.win_dx, mnw.win_dy,
             stl.win_name);
  if (fill_type == 1)
    BTN_frame1(UI_BAR_WINDOW, 0.5f * mnw.win_dx, mnw.win_dy - 50.0f, mnw.win_dx, 0);
  else if (fill_type != 19)
    BTN_frame2(fill_type, 10.0f, 10.0f, mnw.win_dx - 20.0f, mnw.win_dy - 40.0f, "");
}

void BTN_fillwin_around(int bar, int fill_type, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0 || x < 0 || y < 0) {
    BTN_fillwin(bar, fill_type);
    return;
  }
  constexpr GLsizei ALL = 1 << 15;  // past any window's edge
  const GLint strips[4][4] = {
      {0, 0, ALL, y}, {0, y + h, ALL, ALL}, {0, y, x, h}, {x + w, y, ALL, h}};
  const GLboolean scissor_was = glIsEnabled(GL_SCISSOR_TEST);
  GLint box_was[4] = {};
  glGetIntegerv(GL_SCISSOR_BOX, box_was);
  glEnable(GL_SCISSOR_TEST);
  for (const GLint* b : strips) {
    if (b[2] <= 0 || b[3] <= 0) continue;
    glScissor(b[0], b[1], b[2], b[3]);
    BTN_fillwin(bar, fill_type);
  }
  glScissor(box_was[0], box_was[1], box_was[2], box_was[3]);
  if (!scissor_was) glDisable(GL_SCISSOR_TEST);
}

void BTN_subwin(float tab_dy, int win_type, float x, float y, float dx, float dy,
                const std::string& str, float& x2, float& y2) {
  if (x < 0.0f) x = 10.0f;
  if (y < 0.0f) y = 10.0f;
  if (dx < 0.0f) dx = mnw.win_dx - 10.0f - x;
  if (dy < 0.0f) dy = mnw.win_dy - 28.0f - y - tab_dy;
  BTN_frame2(win_type, x, y, dx, dy, str);
  x2 = x + dx + 10.0f;
  y2 = y + dy + 10.0f;
}

void BTN_zap_boxes(int pressed) {
  const ui_texel_rect_struct& r = pressed ? UI_CLOSE_BOX_DOWN : UI_CLOSE_BOX;
  element(r, 16.0f, mnw.win_dy - 10.0f, 9.0f, 9.0f, 0);
  element(r, mnw.win_dx - 16.0f, mnw.win_dy - 10.0f, 9.0f, 9.0f, 0);
}

// ---- controls -----------------------------------------------------------------------------------

int BTN_tab(int col, int row, int& tab_variable, int tab_sel, const std::string& label) {
  const float x = col * 88.0f + 62.0f;
  const float y = mnw.win_dy - 38.0f - row * 32.0f;
  int result = 0;
  // The hit zone leans left of the art, where the label starts.
  if (mnw.mouse_clicked && mouse_in(x - 50.0f, y - 13.0f, x + 40.0f, y + 13.0f)) {
    tab_variable = tab_sel;
    result = 1;
  }
  const bool sel = tab_variable == tab_sel;
  element(sel ? UI_TAB_SEL : UI_TAB_UNSEL, x, y, 49.0f, 13.0f, 0);
  emit_string(sel ? UI_COL_TAB_SEL : UI_COL_TAB_UNSEL, x - 35.0f, y - 4.0f, label);
  return result;
}

int BTN_action(float x_center, float y_center, int pressed, int show_press,
               const std::string& label0) {
  std::string label1, label2, help;
  label0to12h(label0, label1, label2, help);
  const float text_dx = str_dx(label0);
  const float width = text_dx + 21.0f;
  const float label_x = x_center - 0.5f * text_dx;

  BTN_frame1(UI_BAR_BUTTON, x_center, y_center, width, 0);
  if (pressed) BTN_frame1(UI_BAR_BUTTON_DOWN, x_center, y_center, width, 0);
  BTN_util_draw_label(label_x, y_center - 4.0f, 1, label1);

  if (!no_menu_open() || !mnw.mouse_clicked) return 0;
  if (!mouse_in(x_center - 0.5f * width, y_center - 10.0f, x_center + 0.5f * width,
                y_center + 10.0f))
    return 0;
  // Show the press before the caller acts: its action may take a while or open another window.
  if (!pressed && show_press) {
    BTN_frame1(UI_BAR_BUTTON_DOWN, x_center, y_center, width, 0);
    BTN_util_draw_label(label_x, y_center - 4.0f, 1, label1);
    emit_swap();
  }
  return 1;
}

int BTN_bool(float x, float y, int& var, const std::string& label0, int is_radio) {
  std::string label1, label2, help;
  label0to12h(label0, label1, label2, help);

  const ui_texel_rect_struct& box = is_radio ? UI_RADIO : UI_CHECK_BOX;
  const ui_texel_rect_struct& on = is_radio ? UI_RADIO_ON : UI_CHECK_BOX_ON;
  element(box, x, y + 4.0f, 9.0f, 9.0f, 0);
  if (var) element(on, x, y + 4.0f, 9.0f, 9.0f, UI_COL_WHITE);
  BTN_util_draw_label(x - 12.0f, y, 0, label1);
  BTN_util_draw_label(x + 12.0f, y, 2, label2);

  if (!no_menu_open() || !mouse_in(x - 8.0f, y - 4.0f, x + 8.0f, y + 12.0f)) return 0;
  stl.help_message = help;
  if (!mnw.mouse_clicked) return 0;
  var = var == 0 ? 1 : 0;
  return 1;
}

int BTN_is_int(float x, float y, int& var, int target, const std::string& label0) {
  int flag = var == target ? 1 : 0;
  const int result = BTN_bool(x, y, flag, label0, 1);
  if (flag) var = target;
  return result;
}

// Scroll bar, frame by frame (the mouse within x_center +- 11):
//   button      | mouse                      | index                         | result
//   click       | hi_y .. hi_y + 20 (up)     | incoming - 1                  | 0
//   click       | lo_y - 20 .. lo_y (down)   | incoming + 1                  | 0
//   click/held  | lo_y .. hi_y (track)       | from my, rounded              | 1
//   held        | outside the x band         | unchanged                     | 0
// then limited to lo_ind .. hi_ind. The thumb shows where the index stood before the frame.
int BTN_vert_slider(float x_center, float lo_y, float hi_y, int lo_ind, int hi_ind,
                    int& center_index) {
  BTN_frame0(UI_TRACK_TYPE, x_center, 0.5f * (lo_y + hi_y), hi_y - lo_y);
  if (lo_ind >= hi_ind) return 0;

  const float thumb_y = interp(static_cast<float>(lo_ind), hi_y - 10.0f,
                               static_cast<float>(hi_ind), lo_y + 9.0f,
                               static_cast<float>(center_index));
  int result = 0;
  int index = center_index;
  if (widgets_inside(mnw.mx, x_center - 11.0f, x_center + 11.0f)) {
    if (mnw.mouse_clicked && widgets_inside(mnw.my, hi_y, hi_y + 20.0f)) index = center_index - 1;
    if (mnw.mouse_clicked && widgets_inside(mnw.my, lo_y - 20.0f, lo_y)) index = center_index + 1;
    if (mnw.now_dragging && widgets_inside(mnw.my, lo_y, hi_y)) {
      index = intround(interp(hi_y - 11.0f, static_cast<float>(lo_ind), lo_y + 11.0f,
                              static_cast<float>(hi_ind), mnw.my));
      result = 1;
    }
  }
  if (index < lo_ind) index = lo_ind;
  if (index > hi_ind) index = hi_ind;
  center_index = index;

  const int tint = result ? UI_COL_TEXT_DARK : 0;
  element(UI_SCROLL_UP, x_center, hi_y + 8.0f, 9.0f, 11.0f, tint);
  element(UI_SCROLL_THUMB, x_center, thumb_y, 9.0f, 13.0f, tint);
  element(UI_SCROLL_DOWN, x_center, lo_y - 10.0f, 9.0f, 11.0f, tint);
  return result;
}

// Horizontal slider grab, frame by frame (one flag for all changeable sliders; the mouse's x
// within x - 10 .. x + dx_max + 10):
//   button | mouse                  | grabbed before | data     | grabbed after | result
//   up     | anywhere               | any            | kept     | 0             | 0
//   click  | within 10 of the line  | 0              | from mx  | 1             | 1
//   held   | 15 off the line        | 1              | from mx  | 1             | 1
//   held   | 20 off the line        | 1              | from mx  | 1             | 1
//   held   | 25 off the line        | 1              | kept     | 1             | 0
//   held   | 15 off the line        | 0              | kept     | 0             | 0
// The wider zone while grabbed keeps a drag from dropping when the mouse strays off the line.
int BTN_horz_slider(float x, float y, float dx_max, int col, float data1, float data2,
                    float& data, int allow_change, const std::string& label0,
                    const std::string& overwrite) {
  std::string label1, label2, help;
  label0to12h(label0, label1, label2, help);
  // Ends closer than 0.01 would make the slider's scale infinite.
  if (std::fabs(data1 - data2) < 0.01f) {
    if (data1 < data2)
      data2 = data1 + 0.01f;
    else
      data1 = data2 + 0.01f;
  }

  BTN_frame1(UI_BAR_SLIDER, x + 0.5f * dx_max, y, dx_max + (allow_change ? 18.0f : 0.0f), 0);
  BTN_util_draw_label(x - 9.0f, y, 0, label1);
  BTN_util_draw_label(x + dx_max + 11.0f, y, 2, label2);

  if (mouse_in(x, y - 7.0f, x + dx_max, y + 7.0f)) stl.help_message = help;

  const float over_dx = str_dx(overwrite);
  const float over_x = is_number_text(overwrite) ? x + dx_max - over_dx
                                                 : x + 0.5f * dx_max - 0.5f * over_dx + 5.0f;
  emit_string(UI_COL_LABEL, over_x, y + 10.0f, overwrite);

  const float p = interp(data1, 0.0f, data2, dx_max, data);
  const float lo = fltmin2(data1, data2), hi = fltmax2(data1, data2);

  int result = 0;
  if (allow_change) {
    const float u = interp(lo, x, hi, x + dx_max, data);
    element(UI_SLIDER_THUMB, u, y + 2.0f, 10.0f, 11.0f, 0);
    if (!mnw.now_dragging) slider_grabbed = 0;
    const float h = slider_grabbed ? 20.0f : 10.0f;
    if (mnw.now_dragging && mouse_in(x - 10.0f, y - h, x + dx_max + 10.0f, y + h)) {
      data = interp(x, lo, x + dx_max, hi, mnw.mx);
      slider_grabbed = 1;
      result = 1;
    }
  }

  if (col != UI_COL_NO_FILL && p > 0.0f) {
    const float q = BTN_even_length(std::trunc(p));
    if (allow_change)
      BTN_frame1(UI_BAR_SLIDER_FILL, x + 0.5f * q - 5.0f, y + 5.0f, q + 10.0f, col);
    else
      BTN_frame1(UI_BAR_SLIDER_FILL, x + 0.5f * q + 1.0f, y + 5.0f, q, col);
  }
  return result;
}

void BTN_pan_zoom(float x, float y) {
  element(UI_PAN_DISC, x, y, 28.0f, 28.0f, 0);
  element(UI_ZOOM_OUT, x - 15.0f, y - 45.0f, 15.0f, 9.0f, 0);
  element(UI_ZOOM_IN, x + 15.0f, y - 45.0f, 15.0f, 9.0f, 0);

  if (!mnw.mouse_clicked) return;
  if (mouse_in(x - 30.0f, y - 55.0f, x, y - 35.0f)) return emit_zoom(BTN_ZOOM_OUT);
  if (mouse_in(x, y - 55.0f, x + 30.0f, y - 35.0f)) return emit_zoom(BTN_ZOOM_IN);
  if (!mouse_in(x - 30.0f, y - 30.0f, x + 30.0f, y + 30.0f)) return;

  // Direction from straight up, turning right, and a step that covers the same share of the
  // region at any map scale.
  const float dx = mnw.mx - x, dy = mnw.my - y;
  float a_deg = std::fmod(std::atan2(dx, dy) * 180.0f / std::numbers::pi_v<float>, 360.0f);
  if (a_deg < 0.0f) a_deg += 360.0f;
  if (!(zoom.Pmap_zoom > 0.0f)) return;  // a map without scale cannot be panned
  const float d = pythag(dx, dy);
  const float r = d * (env.reg_z2_mtr - env.reg_z1_mtr) * 0.004f / zoom.Pmap_zoom;
  const float a_rad = a_deg * std::numbers::pi_v<float> / 180.0f;
  zoom.Pmap_osx_mtr += r * std::sin(a_rad);
  zoom.Pmap_osz_mtr -= r * std::cos(a_rad);
}
