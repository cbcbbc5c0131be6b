// The radio heads: one handler for every NAV, COM, ADF and DME head and for the combined head.
//
// A head is a set of sections (NAV, COM, ADF, DME) laid out from one table; each section has its
// readouts, a concentric tuning knob, and on the flip-flop ("_BC") heads a power knob, two push
// buttons and a flip-flop button. Knobs and buttons work with or without power, so a pilot can
// tune a dead radio; only the readouts need the section's power. Tuning goes through the radio
// steppers, so a frequency outside its band (from a hand-edited preferences file or a plug-in)
// comes back into it with the first step and is shown without fault until then.
//
// Positions are the instrument's art pixels from the slot centre, y up.
#include "panel/avionics/radio_heads.h"

#include <cstdlib>

#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "panel/avionics/radio_heads_internal.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/panel_text.h"
#include "panel/radio_steppers.h"

namespace {

// The ADF digit the flip-flop ADF heads' knob changes: 1 hundreds, 2 tens, 3 units. Shared by
// every such head.
int digit_to_change = 1;
// The combined head's selected radio (0 NAV1, 1 NAV2, 2 COM1, 3 COM2, 4 ADF1, 5 ADF2) and its own
// ADF digit.
int combo_mode = 0;
int combo_digit_to_change = 1;

constexpr int kDmeReceiver = 5;
constexpr int kLayerButtons = 0, kLayerLegends = 1;
constexpr float kNavRows = 5.0f, kAdfRows = 3.0f;

// Frequency readout value: 10 kHz units as MHz, nudged up so the truncation keeps the last digit.
float mhz(int freq) { return static_cast<float>(freq) * 0.01f + 0.001f; }

int next_digit(int d, int s) {
  d += s;
  if (d > 3) d = 1;
  if (d < 1) d = 3;
  return d;
}

// The mouse in the square of half size s around (x, y), with the button held.
bool held_in(float x, float y, float s) {
  const int in = in_ins_box(x - s, y - s, x + s, y + s);
  if (in) mnw.cursor_type = CURSOR_HAND;
  return in && mnw.now_dragging;
}
bool clicked_in(float x, float y, float s) {
  const int in = in_ins_box(x - s, y - s, x + s, y + s);
  if (in) mnw.cursor_type = CURSOR_HAND;
  return in && mnw.mouse_clicked;
}

}  // namespace

int RADIO_concentric_knob(float x, float y, RADIO_scroll_fn scroll) {
  const int prior = mnw.cursor_type;
  constexpr int kUnset = -1000;
  mnw.cursor_type = kUnset;
  const float inner = scroll(0, x, y, 5.0f, 2.0f, 0.0f, 0);
  const int inner_cursor = mnw.cursor_type;
  if (inner_cursor == kUnset) mnw.cursor_type = prior;
  if (inner != 0.0f) return inner > 0.0f ? 2 : -2;
  const float outer = scroll(0, x, y, 15.0f, 1.0f, 0.0f, 0);
  if (outer == 0.0f &&
      (inner_cursor == CURSOR_KNOB_DOWN_SMALL || inner_cursor == CURSOR_KNOB_UP_SMALL))
    mnw.cursor_type = inner_cursor;
  if (outer > 0.0f) return 1;
  if (outer < 0.0f) return -1;
  return 0;
}

namespace {

int concentric_knob(float x, float y) { return RADIO_concentric_knob(x, y, but_scroll); }

// A rotary power knob: the square of half size 10 with the diagonal rule, one position per click,
// the new position held within 0..top (a stored value outside it is brought back on the click).
void power_knob_click(float x, float y, int* pos, int top) {
  const float s = but_scroll(0, x, y, 10.0f, 1.0f, 0.0f, 0);
  if (s == 0.0f) return;
  long long p = static_cast<long long>(*pos) + (s > 0.0f ? 1 : -1);
  if (p < 0) p = 0;
  if (p > top) p = top;
  *pos = static_cast<int>(p);
}

// A power position as an art cell: positions past the knob's last picture show the last one.
int knob_cell(int pos, int last) { return pos < 0 ? 0 : (pos > last ? last : pos); }

void tune_nav(int* f, int s) {
  if (s != 0) NAVinc(f, s, std::abs(s));
}
void tune_com(int* f, int s) {
  if (s != 0) COMinc(f, s, std::abs(s));
}

void swap(int* a, int* b) {
  const int t = *a;
  *a = *b;
  *b = t;
}

// ---- DME readouts --------------------------------------------------------------------------

enum { kFreq, kDist, kSpeed, kTime };

// Where a DME head draws its four readouts; `has` false leaves a readout out.
struct dme_place_struct {
  bool has;
  float x, y;
};

void dme_places(int type, int mode, dme_place_struct p[4]) {
  for (int k = 0; k < 4; ++k) p[k] = {false, 0.0f, 0.0f};
  switch (type) {
    case 193:
      if (mode == 1) {
        p[kFreq] = {true, -76, 4};
        p[kDist] = {true, -22, 4};
      } else if (mode == 2) {
        p[kSpeed] = {true, -76, 4};
        p[kTime] = {true, -22, 4};
      }
      break;
    case 194:
      if (mode == 1) {
        p[kFreq] = {true, -32, 24};
        p[kDist] = {true, -32, 12};
      } else if (mode == 2) {
        p[kSpeed] = {true, -32, 24};
        p[kTime] = {true, -32, 12};
      }
      break;
    case 195:
      p[kDist] = {true, -76, 4};
      p[kSpeed] = {true, -28, 4};
      p[kTime] = {true, 2, 4};
      break;
    case 196:
      p[kDist] = {true, -32, 24};
      p[kTime] = {true, -32, 12};
      break;
    case 197:
      p[kDist] = {true, -76, -4};
      p[kTime] = {true, -22, 10};
      if (mode == 1) p[kFreq] = {true, -76, 10};
      else p[kSpeed] = {true, -76, 10};
      break;
    default: break;
  }
}

// The readouts of a DME head with power: digits (distance, speed and time only with DME on the
// station) and, always, their legends of layer 1.
void dme_readouts(int w) {
  dme_place_struct p[4];
  dme_places(ins_type, nav.DME_mode, p);
  const bool dme = nav.has_dme[w] != 0;
  if (p[kFreq].has) {
    NUM_plot_readout(p[kFreq].x, p[kFreq].y, mhz(nav.Nfreq[w]), 5, 2, kNavRows);
    plot_ins_overlay(p[kFreq].x + 42, p[kFreq].y - 1, 0, 5, 6, 1, 0, kLayerLegends);
  }
  if (p[kDist].has) {
    if (dme) NUM_plot_readout(p[kDist].x, p[kDist].y, nav.dme_dist_nm[w], 5, 1, kNavRows);
    plot_ins_overlay(p[kDist].x + 40, p[kDist].y - 1, 0, 3, 6, 1, 0, kLayerLegends);
  }
  if (p[kSpeed].has) {
    if (dme) NUM_plot_readout(p[kSpeed].x, p[kSpeed].y, nav.dme_speed[w], 3, 0, kNavRows);
    plot_ins_overlay(p[kSpeed].x + 22, p[kSpeed].y - 1, 0, 2, 6, 1, 0, kLayerLegends);
  }
  if (p[kTime].has) {
    if (dme) NUM_plot_readout(p[kTime].x, p[kTime].y, nav.dme_time[w], 3, 0, kNavRows);
    plot_ins_overlay(p[kTime].x + 24, p[kTime].y - 1, 0, 4, 6, 1, 0, kLayerLegends);
  }
}

// The DME receiver a slaved head follows: DME_01, anything but 1 counting as NAV1.
int dme_slave() { return nav.DME_01 == 1 ? 1 : 0; }

// A click rectangle (left, bottom, right, top) of a DME switch.
bool dme_switch(float l, float b, float r, float t) { return but_mouse_region(l, b, r, t, 0) != 0; }

// Types 193, 195 and 197: the tuning knob (powered only), then the switches, whose art shows the
// click at once.
void dme_plain_head(int w, bool power) {
  if (ins_type == 193) {
    if (power) tune_nav(&nav.Nfreq[kDmeReceiver], concentric_knob(64, -7));
    if (dme_switch(26, -7, 38, 5)) nav.DME_mode = 1;
    if (dme_switch(38, -7, 50, 5)) nav.DME_mode = 2;
    // Mode 0 (set from another head) has no picture of its own and shows the first.
    plot_ins_overlay(38, 1, 0, nav.DME_mode >= 1 ? nav.DME_mode - 1 : -1, 2, 0, 0, kLayerButtons);
  } else if (ins_type == 195) {
    if (dme_switch(46, -8, 62, 8)) nav.DME_01 = 0;
    if (dme_switch(62, -8, 78, 8)) nav.DME_01 = 1;
    plot_ins_overlay(62, 0, 0, dme_slave(), 2, 0, 0, kLayerButtons);
  } else {
    if (power) tune_nav(&nav.Nfreq[kDmeReceiver], concentric_knob(64, -5));
    if (dme_switch(12, -2, 24, 10)) nav.DME_mode = 0;
    if (dme_switch(24, -2, 36, 10)) nav.DME_mode = 1;
    if (dme_switch(36, -2, 48, 10)) nav.DME_mode = 2;
    plot_ins_overlay(30, 8, 0, knob_cell(nav.DME_mode, 4), 5, 0, 0, kLayerButtons);
    if (dme_switch(18, -12, 30, 0)) nav.DME_01 = 0;
    if (dme_switch(30, -12, 42, 0)) nav.DME_01 = 1;
    plot_ins_overlay(30, -3, 0, dme_slave() + 3, 5, 0, 0, kLayerButtons);
  }
  if (power) dme_readouts(w);
}

// ---- the combined head ----------------------------------------------------------------------

struct combo_geometry_struct {
  int cells;
  float sel_half;
  float col_x[3];
  float row_y[2];
  float ff_x, ff_y, ff_half;
  float knob_x, knob_y;
  float act_x, act_y, stby_x, stby_y;
};
constexpr combo_geometry_struct kComboLarge = {14, 10, {-45, -18, 9}, {-6, -26}, 0, 18, 8,
                                               54, -18, -54, 19, 24, 19};
constexpr combo_geometry_struct kComboSmall = {12, 7, {-35, -13, 9}, {1, -11}, 0, 14, 6,
                                               37, 0, -46, 13, 10, 13};

void combined_head() {
  const bool large = ins_type == 198;
  const combo_geometry_struct& g = large ? kComboLarge : kComboSmall;
  const bool power = ins_avio != 0;
  if (combo_mode < 0 || combo_mode > 5) combo_mode = 0;
  // Selectors: NAV1 top left, NAV2 below it, COM in the middle column, ADF on the right.
  for (int k = 0; k < 6; ++k) {
    const float x = g.col_x[k / 2], y = g.row_y[k % 2];
    if (clicked_in(x, y, g.sel_half)) combo_mode = k;
    if (large) plot_ins_overlay(x, y, 0, 2 * k + (combo_mode == k ? 1 : 0), g.cells, 0, 0, 0);
    if (combo_mode == k && power) plot_ins_overlay(x, y, 0, 0, 1, 1, 0, 1);
  }
  if (large)
    plot_ins_overlay(g.ff_x, g.ff_y, 0, held_in(g.ff_x, g.ff_y, g.ff_half) ? 13 : 12, g.cells, 0,
                     0, 0);
  if (!power) return;

  int *act = nullptr, *stby = nullptr;
  const bool com = combo_mode == 2 || combo_mode == 3;
  const bool adf = combo_mode >= 4;
  if (com) {
    act = &nav.Cfreq[combo_mode - 2];
    stby = &nav.CfreqSTDBY[combo_mode - 2];
  } else {
    const int r = adf ? combo_mode - 2 : combo_mode;
    act = &nav.Nfreq[r];
    stby = &nav.NfreqSTDBY[r];
  }
  const int s = concentric_knob(g.knob_x, g.knob_y);
  if (adf) {
    if (s == 1 || s == -1) combo_digit_to_change = next_digit(combo_digit_to_change, s);
    if (s == 2 || s == -2) ADFinc(stby, s > 0 ? 1 : -1, combo_digit_to_change);
  } else if (com) {
    tune_com(stby, s);
  } else {
    tune_nav(stby, s);
  }
  if (adf) {
    NUM_plot_readout(g.act_x, g.act_y, static_cast<float>(*act), 3, 0, kNavRows);
    NUM_plot_readout(g.stby_x, g.stby_y, static_cast<float>(*stby), 3, 0, kNavRows);
    NUM_plot_cells(g.stby_x + 6.0f * (combo_digit_to_change - 1), g.stby_y - 2, "_", kNavRows);
  } else {
    NUM_plot_readout(g.act_x, g.act_y, mhz(*act), 5, 2, kNavRows);
    NUM_plot_readout(g.stby_x, g.stby_y, mhz(*stby), 5, 2, kNavRows);
  }
  if (clicked_in(g.ff_x, g.ff_y, g.ff_half)) swap(act, stby);
}

// ---- the separate heads ---------------------------------------------------------------------

struct point_struct {
  float x, y;
};

// The separate heads' layout: "_GA" positions, moved by the flip-flop offset on "_BC" heads and
// apart on the NAV/COM heads (NAV right, COM left).
struct layout_struct {
  point_struct nav_read, nav_stby, com_read, com_stby, adf_read, adf_stby;
  point_struct nav_knob, com_knob, adf_knob;
};

layout_struct separate_layout(bool ff, bool nav_com) {
  layout_struct l{};
  if (ff) {
    l.nav_read = l.com_read = {-23, 26};
    l.adf_read = {-10, 25};
    l.adf_stby = {-10, 15};
    l.nav_knob = l.com_knob = l.adf_knob = {15, -22};
  } else {
    l.nav_read = l.com_read = {-13, 14};
    l.adf_read = {-6, 8};
    l.nav_knob = l.com_knob = {9, -14};
  }
  if (nav_com) {
    l.nav_read.x += 40;
    l.nav_knob.x += 40;
    l.com_read.x -= 39;
    l.com_knob.x -= 39;
  }
  l.nav_stby = {l.nav_read.x, 16};
  l.com_stby = {l.com_read.x, 16};
  return l;
}

// The ADF digit squares of the "_GA" ADF heads: hundreds, tens, units.
constexpr float kAdfSquareX[3] = {-18, 0, 18};
constexpr float kAdfSquareY = -10, kAdfSquareHalf = 8;

void separate_head(int w, bool is_nav, bool is_com, bool is_adf, bool is_dme, bool ff, bool power) {
  const layout_struct l = separate_layout(ff, is_nav && is_com);
  const bool avio = ins_avio != 0;

  // Knobs.
  if (is_nav)
    tune_nav(ff ? &nav.NfreqSTDBY[w] : &nav.Nfreq[w], concentric_knob(l.nav_knob.x, l.nav_knob.y));
  if (is_com)
    tune_com(ff ? &nav.CfreqSTDBY[w] : &nav.Cfreq[w], concentric_knob(l.com_knob.x, l.com_knob.y));
  if (is_dme) tune_nav(&nav.Nfreq[w], concentric_knob(15, -22));
  if (is_adf) {
    if (ff) {
      const int s = concentric_knob(l.adf_knob.x, l.adf_knob.y);
      if (s == 1 || s == -1) digit_to_change = next_digit(digit_to_change, s);
      if (s == 2 || s == -2) ADFinc(&nav.NfreqSTDBY[w], s > 0 ? 1 : -1, digit_to_change);
    } else {
      for (int d = 0; d < 3; ++d) {
        const float s = but_scroll(0, kAdfSquareX[d], kAdfSquareY, kAdfSquareHalf, 1.0f, 0.0f, 0);
        if (s != 0.0f) ADFinc(&nav.Nfreq[w], s > 0.0f ? 1 : -1, d + 1);
      }
    }
  }

  // Power knobs and buttons of the flip-flop heads; each picture shows the knob before this
  // frame's click.
  if (ff) {
    const int strip = is_adf ? 8 : 7;
    // The ADF knob's momentary position springs back once the button is let go.
    if (is_adf && nav.nav_power[w] == 4 && !mnw.now_dragging) nav.nav_power[w] = 3;
    if (is_nav) {
      const point_struct k{l.nav_knob.x - 35, -22};
      plot_ins_overlay(k.x, k.y, 0, knob_cell(nav.nav_power[w], 2), 7, 0, 0, kLayerButtons);
      power_knob_click(k.x, k.y, &nav.nav_power[w], 2);
    }
    if (is_com) {
      const point_struct k{l.com_knob.x - 35, -22};
      plot_ins_overlay(k.x, k.y, 0, knob_cell(nav.com_power[w], 2), 7, 0, 0, kLayerButtons);
      power_knob_click(k.x, k.y, &nav.com_power[w], 2);
    }
    if (is_adf) {
      plot_ins_overlay(-20, -22, 0, knob_cell(nav.nav_power[w], 3), 8, 0, 0, kLayerButtons);
      power_knob_click(-20, -22, &nav.nav_power[w], 4);
    }
    if (is_dme) {
      plot_ins_overlay(-20, -22, 0, knob_cell(nav.nav_power[w], 2), 7, 0, 0, kLayerButtons);
      power_knob_click(-20, -22, &nav.nav_power[w], 2);
    }
    // Push buttons: pictures only.
    const int push_up = is_adf ? 7 : 6, push_rest = is_adf ? 6 : 5;
    for (float dy : {9.0f, -7.0f}) {
      if (is_nav) {
        const point_struct b{l.nav_knob.x - 16, l.nav_knob.y + dy};
        plot_ins_overlay(b.x, b.y, 0, held_in(b.x, b.y, 6) ? push_up : push_rest, strip, 0, 0, 0);
      }
      if (is_com) {
        const point_struct b{l.com_knob.x - 16, l.com_knob.y + dy};
        plot_ins_overlay(b.x, b.y, 0, held_in(b.x, b.y, 6) ? push_up : push_rest, strip, 0, 0, 0);
      }
      if (is_adf || is_dme) {
        const point_struct b{-1, -22 + dy};
        plot_ins_overlay(b.x, b.y, 0, held_in(b.x, b.y, 6) ? push_up : push_rest, strip, 0, 0, 0);
      }
    }
    // Flip-flop buttons: the swap takes effect in the click frame.
    if (is_nav) {
      const point_struct b{l.nav_knob.x + 11, l.nav_knob.y + 41};
      plot_ins_overlay(b.x, b.y, 0, held_in(b.x, b.y, 6) ? 3 : 4, strip, 0, 0, 0);
      if (clicked_in(b.x, b.y, 6)) swap(&nav.Nfreq[w], &nav.NfreqSTDBY[w]);
    }
    if (is_com) {
      const point_struct b{l.com_knob.x + 11, l.com_knob.y + 41};
      plot_ins_overlay(b.x, b.y, 0, held_in(b.x, b.y, 6) ? 3 : 4, strip, 0, 0, 0);
      if (clicked_in(b.x, b.y, 6)) swap(&nav.Cfreq[w], &nav.CfreqSTDBY[w]);
    }
    if (is_adf) {
      const point_struct b{l.adf_knob.x + 11, l.adf_knob.y + 41};
      plot_ins_overlay(b.x, b.y, 0, held_in(b.x, b.y, 6) ? 4 : 5, strip, 0, 0, 0);
      if (clicked_in(b.x, b.y, 6)) swap(&nav.Nfreq[w], &nav.NfreqSTDBY[w]);
    }
    if (is_dme) {
      // The mode button; its picture shows the state before the click.
      if (ins_type == 196) {
        plot_ins_overlay(26, 19, 0, nav.DME_01 == 1 ? 3 : 4, 7, 0, 0, kLayerButtons);
        if (dme_switch(20, 13, 32, 25)) nav.DME_01 = nav.DME_01 == 1 ? 0 : 1;
      } else {
        plot_ins_overlay(26, 19, 0, nav.DME_mode == 2 ? 3 : 4, 7, 0, 0, kLayerButtons);
        if (dme_switch(20, 13, 32, 25)) nav.DME_mode = nav.DME_mode == 1 ? 2 : 1;
      }
    }
  }

  // Readouts: each section with its power knob on and avionics power.
  const bool nav_on = is_nav && avio && nav.nav_power[w] != 0;
  const bool com_on = is_com && avio && nav.com_power[w] != 0;
  const bool adf_on = is_adf && avio && nav.nav_power[w] != 0;
  if (nav_on) NUM_plot_readout(l.nav_read.x, l.nav_read.y, mhz(nav.Nfreq[w]), 5, 2, kNavRows);
  if (com_on) NUM_plot_readout(l.com_read.x, l.com_read.y, mhz(nav.Cfreq[w]), 5, 2, kNavRows);
  if (adf_on)
    NUM_plot_readout(l.adf_read.x, l.adf_read.y, static_cast<float>(nav.Nfreq[w]), 3, 0, kAdfRows);
  if (ff) {
    if (nav_on)
      NUM_plot_readout(l.nav_stby.x, l.nav_stby.y, mhz(nav.NfreqSTDBY[w]), 5, 2, kNavRows);
    if (com_on)
      NUM_plot_readout(l.com_stby.x, l.com_stby.y, mhz(nav.CfreqSTDBY[w]), 5, 2, kNavRows);
    if (adf_on) {
      NUM_plot_readout(l.adf_stby.x, l.adf_stby.y, static_cast<float>(nav.NfreqSTDBY[w]), 3, 0,
                       kAdfRows);
      NUM_plot_cells(-10.0f + 6.0f * (digit_to_change - 1), 13, "_", kAdfRows);
    }
  }
  if (is_dme && power) dme_readouts(w);
}

}  // namespace

void update_NAV_COM_ADF(int w, int is_nav, int is_com, int is_adf, int is_dme, int is_FF) {
  if (is_nav && is_com && is_adf) {
    combined_head();
    return;
  }
  // The receiver comes from the caller, but a slaved DME head's from the settings as they stand:
  // DME_01 is written by plug-ins and peers and only 0 and 1 name a receiver.
  if (is_dme) {
    if (ins_type == 195 || ins_type == 196) w = dme_slave();
    else if (ins_type == 197) w = nav.DME_mode == 1 ? kDmeReceiver : dme_slave();
    else w = kDmeReceiver;
  }
  if (w < 0 || w >= NAV_RADIOS) w = 0;
  const bool power = ins_avio != 0 && nav.nav_power[kDmeReceiver] != 0;
  if (is_dme && (ins_type == 193 || ins_type == 195 || ins_type == 197)) {
    dme_plain_head(w, power);
    return;
  }
  separate_head(w, is_nav != 0, is_com != 0, is_adf != 0, is_dme != 0, is_FF != 0, power);
}

void RADIO_heads_reset_statics() {
  digit_to_change = 1;
  combo_mode = 0;
  combo_digit_to_change = 1;
}
