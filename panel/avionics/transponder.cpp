// The transponder heads. The code, mode and ident are global (nav.transponder and the settings
// view), so every head on the panel shows the same transponder; the world step times the ident,
// flashes the reply light and fades it. Codes are four digits of 0..7: the knobs wrap a digit
// within 0..7 and the keypad has no 8 or 9, while a code set elsewhere with such a digit is shown
// as it is (its digits are those of the code's magnitude, as the stepper takes them).
#include "panel/avionics/transponder.h"

#include <cmath>
#include <cstdlib>

#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/art_contract.h"
#include "panel/avionics/radio_heads.h"
#include "panel/avionics/transponder_internal.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "panel/panel_text.h"
#include "panel/radio_steppers.h"

namespace {

int which_tran = 0;          // type 201's transponder selector: only its picture shows it
int knob_digit = 0;          // type 201: the digit its double knob edits, 0 thousands .. 3 units
int keypad_digit = 0;        // types 202, 203: the digit the next key fills

constexpr int kXpndrFailItem = 25;
constexpr float kIdentSeconds = 5.0f;
constexpr float kLightPixels = 8.0f;  // the reply light's square, screen pixels (not scaled)

struct xpndr_layout_struct {
  float ident_x, ident_y;
  float light_x, light_y;
  float knob_x, knob_y;
  int mode_frames;
  bool has_alt, has_test;
};

const xpndr_layout_struct& layout_of(int type) {
  static const xpndr_layout_struct k[4] = {
      {-68, 8, -66, -6, 62, -2, 4, false, true},
      {0, -13, -34, -31, -19, -20, 8, true, false},
      {17, -15, -16, 21, 50, -17, 5, true, true},
      {4, -9, 4, 8, 27, -5, 4, false, true},
  };
  return k[type - 200];
}

// The whole part of a knob's step (toward zero).
int whole(float v) { return static_cast<int>(std::trunc(v)); }

// One digit drawn as a number of its own: a 0 takes the leading-zero cell.
void plot_digit(float x, float y, int cell) {
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.bind_ref(INS_layer_ref(3, ins_index), 0, 0);
  gl.color_index(42, 1.0f);
  gl.begin(PANEL_GL_QUADS);
  NUM_plot_dig_INLOOP(static_cast<float>(intround(x * ins_size + mnw.win_x)),
                      static_cast<float>(intround(y * ins_size + mnw.win_y)), cell, 0, 3, 4.0f);
  gl.end();
}
void plot_code_digit(float x, float y, int d) {
  plot_digit(x, y, d == 0 ? static_cast<int>(NUM_lead_zero) : d);
}

void reply_light(const xpndr_layout_struct& l) {
  float a = *FM_settings().tran_alpha;
  if (!std::isfinite(a)) a = 0.0f;
  if (a <= 0.01f) return;
  if (a > 1.0f) a = 1.0f;
  // The 2-D quad adds the slot's origin itself.
  const float cx = l.light_x * ins_size, cy = l.light_y * ins_size;
  const float h = kLightPixels * 0.5f;
  PANEL_gl().quad2d(INS_layer_ref(1, ins_index), 42, a, cx - h, cy - h, 0.0f, 0.0f, cx - h, cy + h,
                    0.0f, 1.0f, cx + h, cy + h, 0.5f, 1.0f, cx + h, cy - h, 0.5f, 0.0f, 1, 5);
}

}  // namespace

void update_XPNDR(int manual_press) {
  const fm_settings_struct& s = FM_settings();
  if (manual_press != 0) {
    *s.tran_wink_time_left = kIdentSeconds;
    *s.tran_ID = 1;
    return;
  }
  if (ins_type < 200 || ins_type > 203) return;
  const xpndr_layout_struct& l = layout_of(ins_type);

  // Buttons act in every frame they are held.
  const bool ident =
      but_mouse_region(l.ident_x - 8, l.ident_y - 8, l.ident_x + 8, l.ident_y + 8, 1) != 0;
  bool test = false;
  if (ins_type == 201) {
    plot_ins_overlay(l.ident_x, l.ident_y, 0, ident ? 7 : 6, 8, 0, 0, 0);
    test = but_mouse_region(-8, -37, 8, -21, 1) != 0;
    plot_ins_overlay(0, -29, 0, test ? 7 : 6, 8, 0, 0, 0);
    which_tran += whole(but_scroll(0, 28, 22, 10, 1, 0, 0));
    which_tran = intlim(which_tran, 0, 1);
    plot_ins_overlay(28, 22, 0, which_tran == 1 ? 5 : 4, 8, 0, 0, 0);
  }

  // The mode knob; a type without an ALT or TEST position shows those modes one lower.
  const int mode =
      XPNDR_mode_after(*s.tran_mode, whole(but_scroll(0, l.knob_x, l.knob_y, 10, 1, 0, 0)));
  *s.tran_mode = mode;
  int v = mode;
  if (mode == 4 && !l.has_test) --v;
  if (mode == 4 && !l.has_alt) --v;
  if (mode == 3 && !l.has_alt) --v;
  plot_ins_overlay(l.knob_x, l.knob_y, 0, v, static_cast<float>(l.mode_frames), 0, 0, 0);

  if (ident) {
    *s.tran_wink_time_left = kIdentSeconds;
    *s.tran_ID = 1;
  }
  if (test) *s.tran_wink_time_left = kIdentSeconds;
  if (mode == 4) *s.tran_wink_time_left = 1.0f;

  if (ins_avio == 0 || mode <= 0 || flt[0].fail_stat[kXpndrFailItem] == FLT_FAILED) return;
  reply_light(l);

  int d[4];
  XPNDR_split_code(nav.transponder, d);
  switch (ins_type) {
    case 200: {
      constexpr float kx[4] = {-37, -14, 9, 32}, dx[4] = {-38, -15, 8, 31};
      for (int k = 1; k <= 4; ++k) {
        const int step = whole(but_scroll(0, kx[k - 1], -11, 10, 1, 0, 0));
        if (step != 0) XPNinc(&nav.transponder, step, k);
        plot_code_digit(dx[k - 1], 10, d[k - 1]);
      }
      break;
    }
    case 201: {
      XPNDR_double_knob(RADIO_concentric_knob(16, -21, but_scroll), &knob_digit,
                        &nav.transponder);
      constexpr float dx[4] = {-25, -15, -5, 5};
      for (int k = 0; k < 4; ++k) plot_code_digit(dx[k], 17, d[k]);
      plot_digit(dx[knob_digit], 15, static_cast<int>(NUM_underscore));
      break;
    }
    default: {
      const bool large = ins_type == 202;
      const float s_half = large ? 7.0f : 5.0f;
      const float col[3] = {large ? -30.0f : -41.0f, large ? -16.0f : -27.0f,
                            large ? -2.0f : -13.0f};
      const float row[3] = {large ? 11.0f : 10.0f, large ? -4.0f : 0.0f, large ? -19.0f : -10.0f};
      constexpr int kKeys[9] = {1, 2, 3, 4, 5, 6, 7, 0, -1};  // -1 is CLR
      for (int k = 0; k < 9; ++k) {
        const float x = col[k % 3], y = row[k / 3];
        if (!but_mouse_region(x - s_half, y - s_half, x + s_half, y + s_half, 0)) continue;
        XPNDR_keypad_key(kKeys[k], d, &keypad_digit);
      }
      const float cx[4] = {large ? 27.0f : 12.0f, large ? 35.0f : 20.0f, large ? 43.0f : 28.0f,
                           large ? 51.0f : 36.0f};
      const float cy = large ? 12.0f : 8.0f;
      for (int k = 0; k < 4; ++k) plot_code_digit(cx[k], cy, d[k]);
      nav.transponder = XPNDR_join_code(d);
      break;
    }
  }
}

void XPNDR_reset_statics() { which_tran = knob_digit = keypad_digit = 0; }

void XPNDR_split_code(int code, int d[4]) {
  long long m = code;
  if (m < 0) m = -m;
  d[0] = static_cast<int>(m / 1000 % 10);
  d[1] = static_cast<int>(m / 100 % 10);
  d[2] = static_cast<int>(m / 10 % 10);
  d[3] = static_cast<int>(m % 10);
}

int XPNDR_join_code(const int d[4]) { return d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3]; }

int XPNDR_mode_after(int mode, int step) {
  const long long m = static_cast<long long>(mode) + step;
  return static_cast<int>(m < 0 ? 0 : (m > 4 ? 4 : m));
}

void XPNDR_double_knob(int step, int* digit, int* code) {
  if (*digit < 0 || *digit > 3) *digit = 0;
  if (step == 1) *digit = *digit >= 3 ? 0 : *digit + 1;
  if (step == -1) *digit = *digit <= 0 ? 3 : *digit - 1;
  if (step == 2) XPNinc(code, 1, *digit + 1);
  if (step == -2) XPNinc(code, -1, *digit + 1);
}

void XPNDR_keypad_key(int key, int d[4], int* pos) {
  if (*pos < 0 || *pos > 3) *pos = 0;
  if (key < 0) {
    *pos = 0;
    return;
  }
  d[*pos] = key;
  *pos = *pos >= 3 ? 0 : *pos + 1;
}
