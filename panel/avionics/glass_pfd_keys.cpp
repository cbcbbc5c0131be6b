// The PFD's soft keys and knobs: source and HSI-mode selection, the left knob (course or map
// range) and the right knob (heading bug, selected altitude, selected vertical speed, altimeter
// setting), the keys' time-outs, the source blocks beside the left keys, the values beside the
// right keys and the knob labels.
#include <cmath>
#include <string>
#include <vector>

#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "panel/avionics/glass_pfd.h"
#include "panel/avionics/glass_pfd_internal.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/panel_text.h"

namespace {

constexpr float kPkFontRows = 6.0f;
// Key centres from top to bottom in design units, multiplied by the layout scale in PFD_controls.
// The half sizes below are used unscaled.
constexpr float kPkKeyRows[4] = {-17.0f, -43.0f, -69.0f, -95.0f};
constexpr float kPkKeyHalfDx = 20.0f, kPkKeyHalfDy = 10.0f, kPkKnobHalf = 15.0f;
// A key falls back to key 0 this long after its last use.
constexpr float kPkSelectTimeout = 10.0f;
constexpr int kPkBlockRows[3] = {1, 2, 0};
constexpr int kPkMaxAsterisks = 5;

// Times of last use on the mnw.totl_time clock; PFD_controls compares them with the time-out to
// drop back to key 0.
float pk_g_lft_time = 0.0f;
float pk_g_rgt_time = 0.0f;

bool pk_in_keys(int k) { return k >= 0 && k <= 3; }

// A selection moved on by one and brought back into lo..hi by whole range lengths.
int pk_cycle(int v, int lo, int hi) {
  // The wide type lets the largest int be stepped without overflow. For 1..4, 4 gives a remainder
  // of 0 and returns to 1.
  const long long len = hi - lo + 1;
  long long n = (static_cast<long long>(v) + 1 - lo) % len;
  // A remainder keeps the sign of its dividend: -3 in 0..4 gives -2, which is lifted to 3.
  if (n < 0) n += len;
  return static_cast<int>(n + lo);
}

// A whole number written with at least `min_len` digits; blanks for a value that is not finite.
std::string pk_whole(float v, int min_len) {
  if (!std::isfinite(v)) return std::string(static_cast<size_t>(min_len), ' ');
  // The limit keeps the conversion to int within range; fractions are cut off, not rounded.
  const double t = std::trunc(fltlim(v, -2.0e9f, 2.0e9f));
  std::string out;
  int_to_str(static_cast<int>(t), &out, min_len, 0);
  return out;
}

// A knob value that is not a number is set to 0 before it is stepped; the first find is logged.
void pk_sanitize(float* v) {
  // The flag is shared by all callers, so a value that keeps breaking does not fill the log each
  // frame.
  static bool logged = false;
  if (std::isfinite(*v)) return;
  *v = 0.0f;
  if (!logged) {
    logged = true;
    xer << "A glass display knob value was not a number; it was set to 0." << std::endl;
  }
}

// The knob rule at the knob centred at (cx, cy): the step this frame, 0 outside its box.
float pk_knob(float cx, float cy, float click_step, float rate) {
  const float h = kPkKnobHalf;
  if (!in_ins_box(cx - h, cy - h, cx + h, cy + h)) return 0.0f;
  // The box test takes slot units but the mouse is in screen units, so the knob centre is scaled
  // and moved to the window origin first.
  const float dx = mnw.mx - (mnw.win_x + cx * ins_size);
  const float dy = mnw.my - (mnw.win_y + cy * ins_size);
  return PFD_knob_step(dx, dy, mnw.mouse_clicked, mnw.delay_dragging, click_step, rate, mnw.prd_FM,
                       &mnw.cursor_type);
}

// The value the right knob sets for right key k.
float* pk_right_value(int k, int side) {
  // The pointer leads to the live nav field, so writing through it changes the setting itself. For
  // any other key it is null, and PFD_controls leaves the right knob alone.
  switch (k) {
    case 0: return &nav.hdg_hold_mag[side];
    case 1: return &nav.alt_hold_ft_dial;
    case 2: return &nav.vvi_hold_fpm;
    case 3: return &nav.baro_setting_HG[side];
    default: return nullptr;
  }
}

void pk_text_at(float x, float y, const std::string& t, float row) {
  TEXT_plot_string(x, y, t, row, kPkFontRows);
}

}  // namespace

int PFD_next_source(int which, int sel) {
  return which == 0 ? pk_cycle(sel, 1, 4) : pk_cycle(sel, 0, 4);
}

int PFD_next_hsi_mode(int mode) { return pk_cycle(mode, 0, 3); }

float PFD_knob_step(float dx, float dy, int clicked, int delayed, float click_step, float rate,
                    float prd_fm, int* cursor) {
  // The line dx + dy = 0 splits the knob: the upper right half raises the value, the lower left
  // half lowers it. A NaN position fails both tests and counts as the diagonal.
  const float d = dx + dy;
  if (!(d < 0.0f) && !(d > 0.0f)) return 0.0f;  // on the diagonal (or no position)
  *cursor = d < 0.0f ? 4 : 5;
  float step = 0.0f;
  if (clicked) step = click_step;
  // Holding replaces the click step rather than adding to it. At 2000 per second and a period of
  // 0.02 s, the altitude moves 40 per frame.
  if (delayed) step = rate * prd_fm;
  if (!std::isfinite(step)) return 0.0f;
  return d < 0.0f ? -step : step;
}

void PFD_right_knob_rates(int key, float* click_step, float* rate) {
  // The key order here must match pk_right_value and PFD_right_knob_value: heading, altitude,
  // vertical speed, altimeter setting.
  static const float kClick[4] = {1.0f, 100.0f, 100.0f, 0.01f};
  static const float kRate[4] = {30.0f, 2000.0f, 1000.0f, 0.1f};
  *click_step = pk_in_keys(key) ? kClick[key] : 0.0f;
  *rate = pk_in_keys(key) ? kRate[key] : 0.0f;
}

float PFD_right_knob_value(int key, float v, float step) {
  const float x = v + step;
  switch (key) {
    case 0: return fltwrap(x, 0.0f, 360.0f);
    case 1: return fltlim(x, 0.0f, 99900.0f);
    case 2: return fltlim(x, -9999.0f, 9999.0f);
    case 3: return fltlim(x, 0.0f, 35.0f);
    default: return v;
  }
}

float PFD_course_value(float v, float step) { return fltwrap(v + step, 0.0f, 360.0f); }

int PFD_range_value(int sel, float step) {
  const double v = std::trunc(static_cast<double>(sel) + static_cast<double>(step));
  // The negated test also sends a NaN to 0. Both limits are applied before the conversion, so a
  // huge step cannot overflow the int.
  if (!(v > 0.0)) return 0;
  return v > 6.0 ? 6 : static_cast<int>(v);
}

std::vector<std::string> PFD_block_lines(int which, const pfd_source_struct& s, float scale) {
  std::vector<std::string> out;
  if (s.sel == 0 || s.type == 0) return out;
  out.push_back(s.id);
  // The GPS has no frequency to show. For the others 11005 is written as 110.05, the two-digit
  // minimum keeping the zero.
  if (s.type != 21) {
    const int whole_mhz = s.freq / 100;
    const int rest = s.freq % 100;
    out.push_back(pk_whole(static_cast<float>(whole_mhz), 3) + "." +
                  pk_whole(static_cast<float>(rest < 0 ? -rest : rest), 2));
  }
  if (which == 0) out.push_back("course " + pk_whole(s.course, 3) + "`");
  // Source 0 shows its course instead, and a localizer or ILS gets no bearing line.
  if (which != 0 && s.type != 4 && s.type != 5)
    out.push_back("brg " + pk_whole(s.bearing, 3) + "`");
  if (s.type == 21) {
    const float d = s.dist_nm;
    if (std::isfinite(d) && std::fabs(d) < 1.0e8f) {
      // The tenth is cut off, not rounded: 12.37 gives w = 12 and 3.7, written as 012.3 nm.
      const float w = std::trunc(d);
      out.push_back(pk_whole(w, 3) + "." + pk_whole(std::trunc(10.0f * d - 10.0f * w), 1) + " nm");
    } else {
      out.push_back("   . nm");
    }
    // The time line is added only when the layout is clearly larger than the design size.
    if (scale > 1.1f) {
      const float t = s.time_min;
      if (std::isfinite(t) && std::fabs(t) < 1.0e6f) {
        // 75.5 minutes splits into 1 hour, 15 minutes and 4530 - 3600 - 900 = 30 seconds, written
        // as 1:15:30.
        const float h = std::trunc(t / 60.0f);
        const float m = std::trunc(t - 60.0f * h);
        const float sec = std::trunc(60.0f * t - 3600.0f * h - 60.0f * m);
        out.push_back(pk_whole(h, 1) + ":" + pk_whole(m, 2) + ":" + pk_whole(sec, 2));
      } else {
        out.push_back(" :  :  ");
      }
    }
  }
  return out;
}

std::string PFD_left_label(int lft_hil, int hsi_mode, int src0_type) {
  // Keys 1 and 2 fall through to an empty label, which PFD_controls does not draw.
  if (lft_hil == 0) return src0_type == 4 || src0_type == 5 ? "Crs Set\tCenter" : "\t\t\t Center";
  if (lft_hil == 3) return hsi_mode == 0 || hsi_mode == 1 ? "  Range\tView  " : "\t\t\t View  ";
  return {};
}

std::string PFD_right_label(int rgt_hil) {
  static const char* const kLabels[4] = {" Hdg\tSync", " Alt\tSync", " VSI\tSync", "Baro\tSync"};
  return pk_in_keys(rgt_hil) ? kLabels[rgt_hil] : "";
}

std::string PFD_asterisks(int count) {
  if (count <= 0) return {};
  return std::string(static_cast<size_t>(count < kPkMaxAsterisks ? count : kPkMaxAsterisks), '*');
}

float PFD_left_select_time() { return pk_g_lft_time; }
float PFD_right_select_time() { return pk_g_rgt_time; }
void PFD_reset_select_times() { pk_g_lft_time = pk_g_rgt_time = 0.0f; }

void PFD_controls(const pfd_source_struct src[3], float s) {
  const int side = ins_copi01 ? 1 : 0;
  const float x_key_l = -180.0f * s, x_key_r = 180.0f * s;
  const float x_lab_l = -134.0f * s, x_lab_r = 134.0f * s;
  float y_label[4];
  for (int k = 0; k < 4; ++k) y_label[k] = kPkKeyRows[k] * s;

  // 1, 2: the keys.
  int pressed = -1;
  // Both columns are tested in one pass, but only a left key is remembered in pressed, since a
  // right key does nothing beyond selecting what the knob sets.
  for (int k = 0; k < 4; ++k) {
    const float y = y_label[k];
    if (but_mouse_region(x_key_l - kPkKeyHalfDx, y - kPkKeyHalfDy, x_key_l + kPkKeyHalfDx,
                         y + kPkKeyHalfDy, 0)) {
      pressed = k;
      nav.avi_lft_hil = k;
      pk_g_lft_time = mnw.totl_time;
    }
    if (but_mouse_region(x_key_r - kPkKeyHalfDx, y - kPkKeyHalfDy, x_key_r + kPkKeyHalfDx,
                         y + kPkKeyHalfDy, 0)) {
      nav.avi_rgt_hil = k;
      pk_g_rgt_time = mnw.totl_time;
    }
  }
  // 3: the highlights, frame 15 of the strip taken as 16 frames.
  if (pk_in_keys(nav.avi_lft_hil))
    plot_ins_overlay(x_lab_l, y_label[nav.avi_lft_hil], 90.0f, 15, 16, 1, 1, 1);
  if (pk_in_keys(nav.avi_rgt_hil))
    plot_ins_overlay(x_lab_r, y_label[nav.avi_rgt_hil], 90.0f, 15, 16, 1, 1, 1);
  // 4: what the pressed left key does.
  if (pressed >= 0 && pressed <= 2)
    nav.avi_src[pressed] = PFD_next_source(pressed, nav.avi_src[pressed]);
  if (pressed == 3) nav.avi_hsi_mode = PFD_next_hsi_mode(nav.avi_hsi_mode);

  // 5: the left knob.
  const float knob_y = -142.0f * s;
  if (nav.avi_lft_hil == 3) {
    // The held rate is 0, so the range moves one step per click and does not run on while the
    // button is held.
    const float step = pk_knob(-140.0f * s, knob_y, 1.0f, 0.0f);
    if (step != 0.0f) {
      // Turning the knob counts as use of the key and restarts its time-out.
      pk_g_lft_time = mnw.totl_time;
      nav.avi_map_range_sel = PFD_range_value(nav.avi_map_range_sel, step);
    }
  } else if (pk_in_keys(nav.avi_lft_hil)) {
    // Keys 0 to 2 all turn the course of source 0, on the receiver it was resolved to before the
    // keys were read.
    float* crs = &nav.OBS_mag[src[0].r][side];
    const float step = pk_knob(-140.0f * s, knob_y, 1.0f, 30.0f);
    // This runs even without a step, because a NaN plus any step would stay NaN and the setting
    // could never be turned back.
    pk_sanitize(crs);
    *crs = PFD_course_value(*crs, step);
  }
  // 6: the right knob.
  if (float* v = pk_right_value(nav.avi_rgt_hil, side)) {
    float click_step = 0.0f, rate = 0.0f;
    PFD_right_knob_rates(nav.avi_rgt_hil, &click_step, &rate);
    const float step = pk_knob(140.0f * s, knob_y, click_step, rate);
    if (step != 0.0f) pk_g_rgt_time = mnw.totl_time;
    pk_sanitize(v);
    *v = PFD_right_knob_value(nav.avi_rgt_hil, *v, step);
  }
  // 7: the time-outs, stopped while a network peer drives the fields.
  if (!net.getting_avidyne) {
    // Time-outs come after the knobs, so a turn in this frame has already renewed its key, and
    // before the labels, which therefore name the key now in force.
    if (mnw.totl_time > pk_g_lft_time + kPkSelectTimeout) nav.avi_lft_hil = 0;
    if (mnw.totl_time > pk_g_rgt_time + kPkSelectTimeout) nav.avi_rgt_hil = 0;
  }

  // 8: the source blocks.
  for (int k = 0; k < 3; ++k) {
    const std::vector<std::string> lines = PFD_block_lines(k, src[k], s);
    if (lines.empty()) continue;
    pk_text_at(x_lab_l - 12.0f, y_label[k] - 10.0f * s, src[k].name, 2);
    // The lines start just above the key's centre and go down 7 units each; the source name stands
    // on its own to the left.
    float y = y_label[k] + 3.0f * s;
    for (const std::string& line : lines) {
      pk_text_at(x_lab_l + 24.0f * s, y, line, static_cast<float>(kPkBlockRows[k]));
      y -= 7.0f * s;
    }
  }

  // 9: the right keys' values.
  const float cell = tex_dx_vis[3] * inv_num_TEXT;
  // chars counts the printed cells including the decimal point, which is why the altimeter setting
  // has 4 digits but 5 cells.
  struct {
    float v;
    int digits, decimals, chars;
  } const values[4] = {{nav.hdg_hold_mag[side], 3, 0, 3},
                       {nav.alt_hold_ft_dial, 5, 0, 5},
                       {nav.vvi_hold_fpm, 4, 0, 4},
                       {nav.baro_setting_HG[side], 4, 2, 5}};
  for (int k = 0; k < 4; ++k) {
    // A shorter number is moved right by 2.5 units for each cell it lacks, which centres it in a
    // five-cell field: the three-cell heading moves 5.
    float x = x_lab_r - 12.0f + (5 - values[k].chars) * 2.5f * s;
    const float y = y_label[k] - 10.0f * s;
    // The asterisks are placed before x is shifted for a minus sign, so they start where the
    // digits start.
    if (k == 1) pk_text_at(x, y, PFD_asterisks(nav.avi_alt_hil), 0);
    const std::string t = PFD_digits(values[k].v, values[k].digits, values[k].decimals);
    if (!t.empty() && t[0] == '-') x -= cell;
    pk_text_at(x, y, t, 2);
  }

  // 10: the knob labels.
  const std::string left = PFD_left_label(nav.avi_lft_hil, nav.avi_hsi_mode, src[0].type);
  if (!left.empty()) pk_text_at(-150.0f * s, -118.0f * s, left, 0);
  const std::string right = PFD_right_label(nav.avi_rgt_hil);
  if (!right.empty()) pk_text_at(90.0f * s, -118.0f * s, right, 0);
}
