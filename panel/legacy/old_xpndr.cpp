// The legacy transponder heads. The code, mode, ident and reply light are the aircraft's one
// transponder (nav.transponder and the settings view), shared with the current panel's heads, and
// the code rules are theirs (transponder.h); this file keeps the legacy layout and drawing. The
// IDENT button and the mode knob work without power and in mode 0; the code does not.
#include "panel/legacy/old_xpndr.h"

#include <cmath>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/avionics/radio_heads.h"
#include "panel/avionics/transponder.h"
#include "panel/legacy/old_art.h"
#include "panel/legacy/old_prims.h"
#include "panel/legacy/old_radios.h"
#include "panel/legacy/old_text.h"
#include "panel/panel_gl.h"
#include "panel/radio_steppers.h"

namespace {

// Type 201's picked digit (0 thousands .. 3 units) and the keypads' next digit: each shared by
// every head of its kind, kept for the program's life.
int ox_knob_digit = 0;
int ox_keypad_digit = 0;

constexpr int kOXText = 43;
constexpr float kOXIdentSeconds = 5.0f;
constexpr float kOXLightHalf = 4.0f;  // drawing units: the light does not grow with the slot
constexpr float kOXLightS1 = OLD_XPNDR_LIGHT_S1 / OLD_SHEET_PIX;
constexpr float kOXLightS2 = OLD_XPNDR_LIGHT_S2 / OLD_SHEET_PIX;
constexpr float kOXLightT1 = OLD_XPNDR_LIGHT_T1 / OLD_SHEET_PIX;
constexpr float kOXLightT2 = OLD_XPNDR_LIGHT_T2 / OLD_SHEET_PIX;

struct ox_old_xpndr_layout_struct {
  float ident_x, ident_y, light_x, light_y, knob_x, knob_y;
};
constexpr ox_old_xpndr_layout_struct kOXLayouts[4] = {
    {-68, 8, -66, -6, 62, -2},
    {-3, -12, -34, -31, -19, -20},
    {17, -15, -16, 21, 50, -17},
    {4, -9, 4, 8, 27, -5},
};

int ox_whole(float v) { return static_cast<int>(std::trunc(v)); }

// The knob rule: a press on the lower-left half of the 20-unit square steps -1, on the upper-right
// half +1.
int ox_knob_step(float x, float y) { return ox_whole(OLD_but_scroll(0, x, y, 10, 1, 0, 0)); }

void ox_digit(float x, float y, int d, int font) {
  OLD_OGL_number(kOXText, x * ins_size, y * ins_size, static_cast<float>(d), 1, 0, 0, font);
}

void ox_reply_light(const ox_old_xpndr_layout_struct& l) {
  float a = *FM_settings().tran_alpha;
  if (!std::isfinite(a) || a <= 0.01f) return;
  if (a > 1.0f) a = 1.0f;
  // The 2-D quad adds the origin itself.
  const float X = l.light_x * ins_size, Y = l.light_y * ins_size;
  const float h = kOXLightHalf;
  PANEL_gl().quad2d(near_tex(), kOXText, a, X - h, Y - h, kOXLightS1, kOXLightT1, X - h, Y + h,
                    kOXLightS1, kOXLightT2, X + h, Y + h, kOXLightS2, kOXLightT2, X + h, Y - h,
                    kOXLightS2, kOXLightT1, 1, 5);
}

void ox_code_knobs_200() {
  constexpr float kKnobX[4] = {-37, -14, 9, 32}, kDigitX[4] = {-38, -15, 8, 31};
  int d[4];
  XPNDR_split_code(nav.transponder, d);
  // A step of 0 still folds the digit into 0..7 and the code into four digits.
  for (int k = 1; k <= 4; ++k) {
    XPNinc(&nav.transponder, ox_knob_step(kKnobX[k - 1], -11), k);
    ox_digit(kDigitX[k - 1], 5, d[k - 1], 112);
  }
}

void ox_double_knob_201() {
  int d[4];
  XPNDR_split_code(nav.transponder, d);
  XPNDR_double_knob(RADIO_concentric_knob(16, -21, OLD_but_scroll), &ox_knob_digit,
                    &nav.transponder);
  constexpr float kDigitX[4] = {-25, -15, -5, 5};
  for (int k = 0; k < 4; ++k) ox_digit(kDigitX[k], 17, d[k], 113);
  OLD_OGL_string(kOXText, kDigitX[ox_knob_digit] * ins_size, 15 * ins_size, "_", 9999.0f, 113);
}

void ox_keypad_202_203() {
  const bool large = ins_type == 202;
  const float s = large ? 7.0f : 5.0f;
  const float col[3] = {large ? -30.0f : -41.0f, large ? -16.0f : -27.0f, large ? -2.0f : -13.0f};
  const float row[3] = {large ? 11.0f : 10.0f, large ? -4.0f : 0.0f, large ? -19.0f : -10.0f};
  constexpr int kKeys[9] = {1, 2, 3, 4, 5, 6, 7, 0, -1};  // -1: back to the first digit
  int d[4];
  XPNDR_split_code(nav.transponder, d);
  for (int k = 0; k < 9; ++k) {
    const float x = col[k % 3], y = row[k / 3];
    if (OLD_but_mouse_region(x - s, y - s, x + s, y + s, 0))
      XPNDR_keypad_key(kKeys[k], d, &ox_keypad_digit);
  }
  const float dx[4] = {large ? 27.0f : 14.0f, large ? 35.0f : 22.0f, large ? 43.0f : 30.0f,
                       large ? 51.0f : 38.0f};
  const float dy = large ? 8.0f : 4.0f;
  for (int k = 0; k < 4; ++k) ox_digit(dx[k], dy, d[k], 114);
  nav.transponder = XPNDR_join_code(d);
}

}  // namespace

void OLD_update_xpndr(int manual_press) {
  (void)manual_press;  // the loop passes 0; the head takes its presses from the mouse
  if (ins_type < 200 || ins_type > 203) return;
  const ox_old_xpndr_layout_struct& l = kOXLayouts[ins_type - 200];
  const fm_settings_struct& stg = FM_settings();

  if (OLD_but_mouse_region(l.ident_x - 8, l.ident_y - 8, l.ident_x + 8, l.ident_y + 8, 0)) {
    *stg.tran_wink_time_left = kOXIdentSeconds;
    *stg.tran_ID = 1;
  }
  *stg.tran_mode = XPNDR_mode_after(*stg.tran_mode, ox_knob_step(l.knob_x, l.knob_y));
  OLD_plot_INS_handle(l.knob_x * ins_size, l.knob_y * ins_size, *stg.tran_mode);

  if (!ins_avio || *stg.tran_mode < 1) return;
  switch (ins_type) {
    case 200: ox_code_knobs_200(); break;
    case 201: ox_double_knob_201(); break;
    default: ox_keypad_202_203(); break;
  }
  ox_reply_light(l);
}

void OLD_xpndr_reset_statics() { ox_knob_digit = ox_keypad_digit = 0; }
