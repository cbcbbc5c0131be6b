// Widgets only the editors use.
#include "shell/btn_editor.h"

#include <algorithm>

#include "core/helpers.h"
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_text.h"
#include "shell/ui_texels.h"
#include "shell/undo.h"

namespace {

bool bed_inside(float v, float lo, float hi) { return v >= lo && v <= hi; }

constexpr int BED_CHAR_CODES = 38;

}  // namespace

// ---- number fields with undo ---------------------------------------------------------------------

btn_undo_step_struct BTN_flt_range_undo_step(const mnw_struct& m, float x, float y, double var,
                                             int dig, int dec, double lo, double hi) {
  const btn_digit_step_struct s = BTN_digit_step(m, x, y, var, dig, dec, lo, hi);
  btn_undo_step_struct r{s.var, s.changed, 0, s.show_help};
  // The value as the float it is stored in: a click at a limit changes nothing.
  r.begin_undo = s.changed && static_cast<float>(s.var) != static_cast<float>(var) ? 1 : 0;
  return r;
}

int BTN_flt_range_undo(float x, float y, float* var, int dig, int dec, float lo, float hi,
                       const std::string& label0, const char* undo) {
  const btn_undo_step_struct s = BTN_flt_range_undo_step(mnw, x, y, *var, dig, dec, lo, hi);
  if (s.begin_undo && undo) UNDO_BeginCommand(undo);
  // The field itself applies the same click: its decision is the step above.
  return BTN_flt_range(x, y, *var, dig, dec, lo, hi, label0);
}

int BTN_flt_undo(float x, float y, float* var, int dig, int dec, int sign,
                 const std::string& label0, const char* undo) {
  const float hi = static_cast<float>(BTN_flt_hi(dig, dec));
  const float lo = sign ? -hi : 0.0f;
  return BTN_flt_range_undo(x, y, var, dig, dec, lo, hi, label0, undo);
}

// ---- character cells -----------------------------------------------------------------------------

btn_chars_step_struct BTN_chars_step(const mnw_struct& m, float x, float y, const char* chars,
                                     int dim) {
  btn_chars_step_struct r{-1, 0, -1};
  if (m.menu_up != -1) return r;
  for (int d = 0; d < dim; ++d) {
    const float x1 = x + 10.0f * d, x2 = x1 + 10.0f;
    if (bed_inside(m.mx, x1, x2) && bed_inside(m.my, y - 2.0f, y + 8.0f)) r.help_cell = d;
    if (!m.mouse_clicked || r.cell != -1) continue;
    if (!bed_inside(m.mx, x1, x2) || !bed_inside(m.my, y - 18.0f, y + 24.0f)) continue;
    char c = chars[d];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    int code = char_to_code(c) + (m.my < y + 3.0f ? 1 : -1);
    code = (code % BED_CHAR_CODES + BED_CHAR_CODES) % BED_CHAR_CODES;
    r.cell = d;
    r.value = code_to_char(code);
  }
  return r;
}

int BTN_chars(float x, float y, char* chars, int dim, const std::string& label0) {
  std::string label1, label2, help;
  label0to12h(label0, label1, label2, help);
  const btn_chars_step_struct s = BTN_chars_step(mnw, x, y, chars, dim);
  if (s.help_cell >= 0) stl.help_message = help;
  if (s.cell >= 0) chars[s.cell] = s.value;

  BTN_util_draw_boxed_button(x + 5.0f * dim + 1.0f, y + 3.0f, 10.0f * dim + 11.0f, 0.0f, dim);
  BTN_util_draw_label(x - 6.0f, y, 0, label1);
  for (int d = 0; d < dim; ++d)
    OGL_string(UI_COL_VALUE, x + 10.0f * d + 3.0f, y, std::string(1, chars[d]), 9999,
               CHARSET_MONO_WIDE);
  return s.cell >= 0 ? 1 : 0;
}

// ---- picture button ------------------------------------------------------------------------------

btn_icon_step_struct BTN_icon_step(const mnw_struct& m, float x_center, float y_center, float sdx,
                                   float sdy) {
  btn_icon_step_struct r{0, 0};
  if (m.menu_up != -1) return r;
  if (!bed_inside(m.mx, x_center - sdx, x_center + sdx) ||
      !bed_inside(m.my, y_center - sdy, y_center + sdy))
    return r;
  r.hover = 1;
  r.clicked = m.mouse_clicked ? 1 : 0;
  return r;
}

int BTN_icon(float x_center, float y_center, float sc_off, float tc_off, float sc_on, float tc_on,
             float sdx, float sdy, int color, int var, const std::string& label0) {
  BTN_util_element(x_center, y_center, var ? sc_on : sc_off, var ? tc_on : tc_off, sdx, sdy,
                   color);
  const btn_icon_step_struct s = BTN_icon_step(mnw, x_center, y_center, sdx, sdy);
  if (!s.hover) return 0;
  std::string label1, label2, help;
  label0to12h(label0, label1, label2, help);
  stl.help_message = help;
  return s.clicked;
}

// ---- byte check box and whole numbers ------------------------------------------------------------

int BTN_xbyt(float x, float y, std::uint8_t* var, const std::string& label0) {
  int v = *var;
  const int result = BTN_bool(x, y, v, label0, 0);
  *var = static_cast<std::uint8_t>(v & 0xff);
  return result;
}

void BTN_int_limits(int dig, int sign, float* lo, float* hi) {
  dig = std::clamp(dig, 1, 10);
  float p = 1.0f;
  for (int i = 0; i < dig; ++i) p *= 10.0f;
  *hi = p - 1.0f;
  *lo = sign ? -*hi : 0.0f;
}

int BTN_int(float x, float y, int* var, int dig, int sign, const std::string& label0) {
  float lo = 0.0f, hi = 0.0f;
  BTN_int_limits(dig, sign, &lo, &hi);
  return BTN_int_range(x, y, *var, std::clamp(dig, 1, 10), lo, hi, label0);
}
