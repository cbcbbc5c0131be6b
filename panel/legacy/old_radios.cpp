// The legacy audio panels, NAV/COM/ADF heads and DME units.
//
// Tuning goes through the radio steppers and the concentric knob of the current heads, so both
// panels step a frequency the same way; this file keeps only the legacy layout and drawing. The
// DME selectors live in `nav` where plug-ins and peers write them too, so each is checked where it
// picks a receiver or a layout.
#include "panel/legacy/old_radios.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "panel/avionics/radio_heads.h"
#include "panel/hot_spots.h"
#include "panel/legacy/old_prims.h"
#include "panel/legacy/old_radios_internal.h"
#include "panel/legacy/old_text.h"
#include "panel/radio_steppers.h"

namespace {

constexpr int kORText = 43;  // every readout of these heads is self-lit white
constexpr float kORNoWrap = 9999.9f;
// Index of the DME frequency in nav.Nfreq, the one the DME knobs tune. Units 193 and 194 also take
// their distance, speed and time from this index.
constexpr int kORDmeReceiver = 5;

// The all-in-one heads' selected radio: 0 NAV1, 1 NAV2, 2 COM1, 3 COM2, 4 ADF1, 5 ADF2.
int or_mode = 0;
// The ADF digit the inner knob steps (1 hundreds, 2 tens, 3 units): one for the separate
// flip-flop ADF heads, another for the all-in-one heads in ADF mode.
int or_ff_adf_digit = 1;
int or_combo_adf_digit = 1;

// Callers read the sign of the result as the direction and its size, 1 or 2, as the part of the
// knob that was turned.
int or_knob(float x, float y) { return RADIO_concentric_knob(x, y, OLD_but_scroll); }

// Wraps at both ends, so 3 stepped up gives 1 and 1 stepped down gives 3.
int or_next_digit(int d, int step) {
  d += step;
  if (d > 3) d = 1;
  if (d < 1) d = 3;
  return d;
}

void or_swap(int* a, int* b) {
  const int t = *a;
  *a = *b;
  *b = t;
}

// True in the press frame only, so a held button cannot swap or select again. The box is square, h
// to each side of the centre, in unscaled units.
bool or_pressed(float cx, float cy, float h) {
  return OLD_but_mouse_region(cx - h, cy - h, cx + h, cy + h, 0) != 0;
}

// Frequencies are stored as whole hundredths of a megahertz: 11030 reads 110.30.
void or_mhz(float x, float y, int freq, int font) {
  OLD_OGL_number(kORText, x * ins_size, y * ins_size, static_cast<float>(freq) / 100.0f, 5, 2, 0,
                 font);
}
// ADF frequencies are stored in whole kilohertz, so they are drawn undivided and without decimals.
void or_khz(float x, float y, int freq, int font) {
  OLD_OGL_number(kORText, x * ins_size, y * ins_size, static_cast<float>(freq), 3, 0, 0, font);
}

// The chosen ADF digit's mark under the standby readout.
void or_adf_mark(float x, float y, int font) {
  OLD_OGL_string(kORText, x * ins_size, y * ins_size, "_", kORNoWrap, font);
}

// With a flip-flop, one part of the knob (results of 1 or -1) chooses the digit and the other (2
// or -2) steps it in the standby frequency. Without one there is no standby, and three small knobs
// tune the active frequency directly.
void or_adf_head(int w, bool ff, int font) {
  if (ff) {
    const int r = or_knob(16, -21);
    if (r == 1 || r == -1) or_ff_adf_digit = or_next_digit(or_ff_adf_digit, r);
    if (r == 2 || r == -2) ADFinc(&nav.NfreqSTDBY[w], r > 0 ? 1 : -1, or_ff_adf_digit);
    // Drawn after the knob is handled, so a turn shows in the same frame; the swap below comes
    // after the readouts and shows in the next.
    or_khz(-15, 23, nav.Nfreq[w], font);
    or_khz(-15, 13, nav.NfreqSTDBY[w], font);
    // Digits 1, 2 and 3 put the mark at x -15, -9 and -3, six units apart from the left edge of
    // the standby readout.
    or_adf_mark(6.0f * static_cast<float>(or_ff_adf_digit) - 21.0f, 10, font);
    if (OLD_but_mouse_region(20, 13, 30, 23, 0)) or_swap(&nav.Nfreq[w], &nav.NfreqSTDBY[w]);
    return;
  }
  // Three knobs, one per digit, each stepping the active frequency every frame: a stored value
  // of four digits loses its thousands at once.
  constexpr float kx[3] = {-18, 0, 18};
  for (int k = 0; k < 3; ++k) {
    // keep_going is 0, so a knob gives 1 or -1 in the press frame and 0 otherwise, and holding the
    // button does not repeat the step.
    const int r = static_cast<int>(OLD_but_scroll(0, kx[k], -10, 8, 1, 1, 0));
    ADFinc(&nav.Nfreq[w], r, k + 1);
  }
  or_khz(-10, 2, nav.Nfreq[w], font);
}

// Places in unscaled instrument units. The six mode buttons are a grid of col and row; h and
// swap_h are half the side of the click boxes.
struct or_combo_layout_struct {
  float h, col[3], row[2], readout_y, active_x, standby_x, knob_x, knob_y, swap_x, swap_y, swap_h;
};
constexpr or_combo_layout_struct kORComboBig = {
    10, {-45, -18, 9}, {-7, -27}, 15, -64, 20, 54, -18, 0, 18, 8};
constexpr or_combo_layout_struct kORComboSmall = {
    7, {-37, -14, 9}, {0, -10}, 8, -40, 15, 37, 0, 0, 14, 6};

// One knob, one pair of readouts and one swap button serve whichever radio or_mode selects. The
// mode is shared by types 198 and 199, so both heads always show the same radio.
void or_combo_head(int font) {
  const bool big = ins_type == 198;
  const or_combo_layout_struct& L = big ? kORComboBig : kORComboSmall;
  for (int m = 0; m < 6; ++m) {
    // The column picks the kind of radio and the row its number: mode 3 falls in column 1, row 1,
    // which is COM2.
    const float x = L.col[m / 2], y = L.row[m % 2];
    if (or_pressed(x, y, L.h)) or_mode = m;
    if (m == or_mode) {
      OLD_plot_INS_handle(x * ins_size, y * ins_size, or_mode);
      // Type 198 lights a second piece nine units above the button; its art states start at 10,
      // clear of the buttons' 0..5.
      if (big) OLD_plot_INS_handle(x * ins_size, (y + 9) * ins_size, 10 + or_mode);
    }
  }
  const int r = or_knob(L.knob_x, L.knob_y);
  // or_mode stays within 0..5 and each branch below sets both pointers, so the swap at the end
  // never meets a null one.
  int *active = nullptr, *standby = nullptr;
  if (or_mode <= 1) {
    active = &nav.Nfreq[or_mode];
    standby = &nav.NfreqSTDBY[or_mode];
    // The sign gives the direction, and the size tells the stepper which part of the knob was
    // turned.
    if (r != 0) NAVinc(standby, r, std::abs(r));
    or_mhz(L.active_x, L.readout_y, *active, font);
    or_mhz(L.standby_x, L.readout_y, *standby, font);
  } else if (or_mode <= 3) {
    active = &nav.Cfreq[or_mode - 2];
    standby = &nav.CfreqSTDBY[or_mode - 2];
    if (r != 0) COMinc(standby, r, std::abs(r));
    or_mhz(L.active_x, L.readout_y, *active, font);
    or_mhz(L.standby_x, L.readout_y, *standby, font);
  } else {
    // The ADF receivers share the NAV arrays: modes 4 and 5 become indices 2 and 3, just after the
    // two NAV receivers.
    active = &nav.Nfreq[or_mode - 2];
    standby = &nav.NfreqSTDBY[or_mode - 2];
    if (r == 1 || r == -1) or_combo_adf_digit = or_next_digit(or_combo_adf_digit, r);
    if (r == 2 || r == -2) ADFinc(standby, r > 0 ? 1 : -1, or_combo_adf_digit);
    or_khz(L.active_x, L.readout_y, *active, font);
    or_khz(L.standby_x, L.readout_y, *standby, font);
    or_adf_mark(L.standby_x + 6.0f * static_cast<float>(or_combo_adf_digit - 1), L.readout_y - 2,
                font);
  }
  if (or_pressed(L.swap_x, L.swap_y, L.swap_h)) or_swap(active, standby);
}

// One layout serves NAV, COM and combined heads. A combined head moves its NAV half 41 units to
// the right and gives its COM half places of its own on the left.
void or_nav_com_head(int w, bool is_nav, bool is_com, bool ff, int font) {
  const bool both = is_nav && is_com;
  const float knob_y = ff ? -22.0f : -15.0f;
  // A combined flip-flop head puts the NAV knob at 10 + 5 + 41 = 56; a NAV head without a
  // flip-flop has it at 10.
  const float nav_knob_x = 10.0f + (ff ? 5.0f : 0.0f) + (both ? 41.0f : 0.0f);
  const float com_knob_x = both ? (ff ? -24.0f : -31.0f) : 10.0f + (ff ? 5.0f : 0.0f);
  const float read_y = ff ? 23.0f : 8.0f;
  const float nav_read_x = -16.0f - (ff ? 15.0f : 0.0f) + (both ? 41.0f : 0.0f);
  const float com_read_x = both ? (ff ? -70.0f : -57.0f) : -16.0f - (ff ? 15.0f : 0.0f);
  // With a flip-flop the knob changes only the standby frequency, and the active one changes by
  // the swap alone; without one the knob tunes the active frequency.
  int* nav_tuned = ff ? &nav.NfreqSTDBY[w] : &nav.Nfreq[w];
  int* com_tuned = ff ? &nav.CfreqSTDBY[w] : &nav.Cfreq[w];
  if (is_nav) {
    const int r = or_knob(nav_knob_x, knob_y);
    if (r != 0) NAVinc(nav_tuned, r, std::abs(r));
  }
  if (is_com) {
    const int r = or_knob(com_knob_x, knob_y);
    if (r != 0) COMinc(com_tuned, r, std::abs(r));
  }
  if (is_nav) or_mhz(nav_read_x, read_y, nav.Nfreq[w], font);
  if (is_com) or_mhz(com_read_x, read_y, nav.Cfreq[w], font);
  // Standby readouts and swap buttons belong to flip-flop heads only.
  if (!ff) return;
  if (is_nav) or_mhz(nav_read_x, read_y - 10.0f, nav.NfreqSTDBY[w], font);
  if (is_com) or_mhz(com_read_x, read_y - 10.0f, nav.CfreqSTDBY[w], font);
  // The swap button is placed from its knob, 9 units right and 42 up: a COM knob at (-24, -22) has
  // it at (-15, 20).
  if (is_com && or_pressed(com_knob_x + 9.0f, knob_y + 42.0f, 6))
    or_swap(&nav.Cfreq[w], &nav.CfreqSTDBY[w]);
  if (is_nav && or_pressed(nav_knob_x + 9.0f, knob_y + 42.0f, 6))
    or_swap(&nav.Nfreq[w], &nav.NfreqSTDBY[w]);
}

// ---- DME ------------------------------------------------------------------------------------

enum { kORFreq, kORDist, kORSpeed, kORTime, kORReadouts };

struct or_dme_pos_struct {
  float x, y;
};
// Marks a readout that the layout leaves out; the drawing loop in OLD_update_DME skips any x not
// above -9999.
constexpr float kORNone = -9999.9f;

// Every readout starts hidden and is placed only where the type and mode call for it. Units 193
// and 194 therefore show nothing in modes other than 1 and 2, while 195 and 196 ignore the mode.
void or_dme_layout(int type, int dme_mode, or_dme_pos_struct p[kORReadouts]) {
  for (int k = 0; k < kORReadouts; ++k) p[k] = {kORNone, kORNone};
  switch (type) {
    case 193:
      if (dme_mode == 1) {
        p[kORFreq] = {-76, -1};
        p[kORDist] = {-22, -1};
      } else if (dme_mode == 2) {
        p[kORSpeed] = {-76, -1};
        p[kORTime] = {-22, -1};
      }
      break;
    case 194:
      if (dme_mode == 1) {
        p[kORFreq] = {-35, 20};
        p[kORDist] = {-35, 10};
      } else if (dme_mode == 2) {
        p[kORSpeed] = {-35, 20};
        p[kORTime] = {-35, 10};
      }
      break;
    case 195:
      p[kORDist] = {-76, -1};
      p[kORSpeed] = {-30, -1};
      p[kORTime] = {0, -1};
      break;
    case 196:
      p[kORDist] = {-35, 20};
      p[kORSpeed] = {-35, 10};
      p[kORTime] = {0, 10};
      break;
    case 197:
      if (dme_mode == 0 || dme_mode == 2) {
        p[kORDist] = {-76, -8};
        p[kORSpeed] = {-76, 2};
        p[kORTime] = {-22, 2};
      } else if (dme_mode == 1) {
        p[kORFreq] = {-76, 2};
        p[kORDist] = {-76, -8};
        p[kORTime] = {-22, 2};
      }
      break;
    default: break;
  }
}

// A whole number of at least `digits` digits; values far outside what a head shows are held
// inside the int range first.
std::string or_dme_int(float v, int digits) {
  // Done before the cast, because turning a NaN or an out-of-range float into an int is undefined.
  if (!std::isfinite(v)) v = 0.0f;
  v = fltlim(v, -99999.0f, 99999.0f);
  std::string s;
  int_to_str(static_cast<int>(v), &s, digits, 0);
  return s;
}

std::string or_dme_distance(float nm) {
  if (!std::isfinite(nm)) nm = 0.0f;
  nm = fltlim(nm, 0.0f, 999.9f);
  // Tenths are cut off, not rounded: 12.37 becomes 123, split into 12 and 3. The limit of 999.9
  // keeps the whole part to three digits.
  const int i_dis = static_cast<int>(nm * 10.0f);
  std::string a, b;
  int_to_str(i_dis / 10, &a, 3, 0);
  int_to_str(i_dis % 10, &b, 1, 0);
  return a + "." + b;
}

std::string or_dme_frequency(int freq) {
  std::string a, b;
  int_to_str(freq / 100, &a, 3, 0);
  // The remainder of a negative value is negative too, so abs keeps a second minus sign from
  // appearing after the point.
  int_to_str(std::abs(freq % 100), &b, 2, 0);
  return a + "." + b;
}

void or_dme_lever(float x, float y) { OLD_plot_INS_handle(x * ins_size, y * ins_size, 0); }

// Clicks are handled before each lever is drawn, so it moves in the press frame. A lever is drawn
// only for a value it has a place for, since others may write these fields. DME_mode and DME_01
// are shared by all the units, so a click on one changes the others.
void or_dme_selectors(int type) {
  switch (type) {
    case 195:
      if (OLD_but_mouse_region(48, -7, 60, 5, 0)) nav.DME_01 = 0;
      if (OLD_but_mouse_region(60, -7, 72, 5, 0)) nav.DME_01 = 1;
      if (nav.DME_01 == 0 || nav.DME_01 == 1)
        or_dme_lever(54.0f + 12.0f * static_cast<float>(nav.DME_01), -1);
      break;
    case 193:
      if (OLD_but_mouse_region(24, -7, 36, 5, 0)) nav.DME_mode = 1;
      if (OLD_but_mouse_region(37, -7, 49, 5, 0)) nav.DME_mode = 2;
      // Mode 0 has a lever place here, x 18, but no click box; modes 1 and 2 sit at 30 and 42.
      if (nav.DME_mode >= 0 && nav.DME_mode <= 2)
        or_dme_lever(18.0f + 12.0f * static_cast<float>(nav.DME_mode), -1);
      break;
    case 197:
      if (OLD_but_mouse_region(12, -2, 24, 10, 0)) nav.DME_mode = 0;
      if (OLD_but_mouse_region(24, -2, 36, 10, 0)) nav.DME_mode = 1;
      if (OLD_but_mouse_region(36, -2, 48, 10, 0)) nav.DME_mode = 2;
      if (nav.DME_mode >= 0 && nav.DME_mode <= 2)
        or_dme_lever(18.0f + 12.0f * static_cast<float>(nav.DME_mode), 4);
      if (OLD_but_mouse_region(24, -12, 36, 0, 0)) nav.DME_01 = 0;
      if (OLD_but_mouse_region(36, -12, 48, 0, 0)) nav.DME_01 = 1;
      if (nav.DME_01 == 0 || nav.DME_01 == 1)
        or_dme_lever(30.0f + 12.0f * static_cast<float>(nav.DME_01), -6);
      break;
    case 194:
      // One button alternates between modes 1 and 2; any other stored mode goes to 1 at the first
      // press.
      if (OLD_but_mouse_region(18, 14, 30, 26, 0)) nav.DME_mode = nav.DME_mode == 1 ? 2 : 1;
      break;
    case 196:
      // Anything other than 0 goes back to 0, so a stray value is put right by one press.
      if (OLD_but_mouse_region(16, -26, 28, -14, 0)) nav.DME_01 = nav.DME_01 == 0 ? 1 : 0;
      break;
    default: break;
  }
}

}  // namespace

// Answers a signed step: the size comes from the press or the hold, the sign from the half of the
// knob the mouse is on. Outside the box, or with a menu open, it gives 0 and leaves the cursor
// alone.
float OLD_but_scroll(int but_typ, float x, float y, float s, float rate1, float rate2,
                     int keep_going) {
  if (!OLD_in_ins_box(x - s, y - s, x + s, y + s)) return 0.0f;
  float step = 0.0f;
  if (mnw.mouse_clicked) step = rate1;
  // Comes second so that a hold replaces the press step. Scaling by mnw.prd_FM makes the held step
  // fractional, so callers that cast to int pass keep_going 0.
  if (mnw.delay_dragging && keep_going) step = rate2 * mnw.prd_FM;
  const float dx = mnw.mx - (mnw.win_x + x * ins_size);
  const float dy = mnw.my - (mnw.win_y + y * ins_size);
  float lower = 0.0f, upper = 0.0f;  // the split value below and above the line
  int cur_down = 0, cur_up = 0;
  switch (but_typ) {
    case 0:
      // dx < -dy is the same as dx + dy < 0, the diagonal of OLD_knob_side: a mouse 4 right and 6
      // below compares 4 with 6 and steps down.
      lower = dx;
      upper = -dy;
      cur_down = s > 10.0f ? CURSOR_KNOB_DOWN_LARGE : CURSOR_KNOB_DOWN_SMALL;
      cur_up = s > 10.0f ? CURSOR_KNOB_UP_LARGE : CURSOR_KNOB_UP_SMALL;
      break;
    case 1:
      // Split by a level line: the lower half steps down, the upper half up.
      lower = dy;
      upper = 0.0f;
      cur_down = CURSOR_KNOB_LOWER;
      cur_up = CURSOR_KNOB_UPPER;
      break;
    case 2:
      // Split by an upright line: the left half steps down, the right half up.
      lower = dx;
      upper = 0.0f;
      cur_down = CURSOR_KNOB_LEFT;
      cur_up = CURSOR_KNOB_RIGHT;
      break;
    default: return 0.0f;
  }
  // The cursor follows the half even when step is 0, so hovering shows which way a click would go.
  // Exactly on the line nothing changes.
  if (lower < upper) {
    mnw.cursor_type = cur_down;
    return -step;
  }
  if (lower > upper) {
    mnw.cursor_type = cur_up;
    return step;
  }
  return 0.0f;
}

void OLD_update_rad_audiopanel() {
  // Without ins_esys the panel neither draws nor takes clicks, so the selection stays as it was.
  if (!ins_esys) return;
  struct audio_button_struct {
    float x173, y173, x174, y174;
    int sel;  // -1: the marker audio switch
  };
  // The index in this table is also the art state passed to OLD_plot_INS_handle, so reordering the
  // rows would change the picture on each button.
  constexpr audio_button_struct kButtons[8] = {
      {-17, 6, -78, 2, 10}, {-17, -6, -56, 2, 11}, {10, 6, -34, 2, 0}, {10, -6, -12, 2, 1},
      {37, 6, 10, 2, 2},    {37, -6, 32, 2, 3},    {64, 6, 54, 2, 5},  {64, -6, 76, 2, -1},
  };
  const bool wide = ins_type == 174;
  for (int k = 0; k < 8; ++k) {
    const audio_button_struct& b = kButtons[k];
    const float cx = wide ? b.x174 : b.x173, cy = wide ? b.y174 : b.y173;
    if (OLD_but_mouse_region(cx - 8, cy - 8, cx + 8, cy + 8, 0)) {
      // The marker switch toggles by itself, while the other seven share nav.audio_sel, so
      // choosing one releases the one before.
      if (b.sel < 0) nav.marker_aud = nav.marker_aud == 0 ? 1 : 0;
      else nav.audio_sel = b.sel;
    }
    const bool lit = b.sel < 0 ? nav.marker_aud != 0 : nav.audio_sel == b.sel;
    if (lit) OLD_plot_INS_handle(cx * ins_size, cy * ins_size, k);
  }
}

// The three flags pick the head: ADF alone, all three together as the all-in-one head, anything
// else as NAV, COM or both. The all-in-one head goes by or_mode and not by w, though w must still
// pass the range test.
void OLD_update_navcomadf(int w, int is_nav, int is_com, int is_adf, int is_FF) {
  if (!ins_avio) return;
  // The loop passes fixed receivers; anything else is held to the arrays.
  const int radios = is_adf && !is_nav && !is_com ? NAV_RADIOS : 2;
  // An ADF head may use any index of the NAV arrays, where its frequencies are kept; heads with
  // NAV or COM stop at the first two.
  if (w < 0 || w >= radios) return;
  int font = is_FF ? 113 : 112;
  if (ins_type == 198 || ins_type == 199) font = 114;
  if (is_adf && !is_nav && !is_com) or_adf_head(w, is_FF != 0, font);
  else if (is_adf && is_nav && is_com) or_combo_head(font);
  else or_nav_com_head(w, is_nav != 0, is_com != 0, is_FF != 0, font);
}

// Runs in a fixed order: knob, selectors, choice of receiver, then readouts, so that a click or a
// turn shows in the same frame.
void OLD_update_DME() {
  if (!ins_avio) return;
  const int type = ins_type;
  const int font = type == 194 || type == 196 ? 113 : 112;

  float kx = 0.0f, ky = 0.0f;
  bool has_knob = true;
  if (type == 197) kx = 63, ky = -1;
  else if (type == 193) kx = 63, ky = -8;
  else if (type == 194) kx = 17, ky = -22;
  else has_knob = false;
  if (has_knob) {
    const int step = or_knob(kx, ky);
    if (step != 0) NAVinc(&nav.Nfreq[kORDmeReceiver], step, std::abs(step));
  }

  or_dme_selectors(type);

  // Read after the selectors have run, so a receiver just clicked is used at once, and a value out
  // of range can still be clicked back although no readouts are drawn.
  const int w = type == 193 || type == 194 ? kORDmeReceiver : nav.DME_01;
  // A receiver outside the arrays: no readouts, as a receiver without DME would give none.
  if (w < 0 || w >= NAV_RADIOS) return;

  std::string text[kORReadouts];
  text[kORFreq] = or_dme_frequency(nav.Nfreq[kORDmeReceiver]);
  text[kORDist] = or_dme_distance(nav.dme_dist_nm[w]);
  text[kORSpeed] = or_dme_int(nav.dme_speed[w], 3);
  text[kORTime] = or_dme_int(nav.dme_time[w], 3);
  // Dashes replace what would come from the station; the tuned frequency is still shown.
  if (nav.has_dme[w] == 0) {
    text[kORDist] = "-----";
    text[kORSpeed] = "---";
    text[kORTime] = "---";
  }

  or_dme_pos_struct p[kORReadouts];
  or_dme_layout(type, nav.DME_mode, p);
  // Each legend stands to the right of its readout by this gap plus 8: a distance at x -22 has its
  // legend at -22 + 30 + 8 = 16. The art states run from 1 for frequency to 4 for time.
  constexpr float kLegendGap[kORReadouts] = {36, 30, 18, 18};
  for (int k = 0; k < kORReadouts; ++k) {
    if (!(p[k].x > -9999.0f)) continue;
    OLD_OGL_string(kORText, p[k].x * ins_size, p[k].y * ins_size, text[k].c_str(), kORNoWrap, font);
    OLD_plot_INS_handle((p[k].x + kLegendGap[k] + 8.0f) * ins_size, (p[k].y + 3.0f) * ins_size,
                        k + 1);
  }
}

// Restores only the selections kept here; the frequencies and DME selectors in nav are left as
// they are.
void OLD_radios_reset_statics() {
  or_mode = 0;
  or_ff_adf_digit = 1;
  or_combo_adf_digit = 1;
}
