// The audio panels and the marker lights. The selection is global (nav.audio_sel), so every audio
// panel of the aircraft lights the same button; clicks select whether or not the panel has
// power, and the lights follow the power.
#include "panel/avionics/audio_panel.h"

#include "core/hl_types.h"
#include "core/nav_struct.h"
#include "panel/avionics/audio_panel_internal.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"

namespace {

// Two push buttons of type 173 that only turn their own picture.
int vol = 0;
int all = 0;

enum audio_effect_enum { kSelect, kMarker, kVol, kAll, kPowerLight };

// One control: click rectangle (left, bottom, right, top), effect, art centre and first cell.
struct audio_control_struct {
  float l, b, r, t;
  audio_effect_enum effect;
  int value;  // the receiver selected
  float ax, ay;
  int cell;
};

constexpr audio_control_struct kAudioGA[] = {
    {-69, -12, -53, 4, kVol, 0, -61, -4, 16},
    {0, 0, 0, 0, kPowerLight, 0, -51, -6, 18},
    {-45, -8, -29, 8, kAll, 0, -37, 0, 20},
    {-25, -14, -9, 2, kSelect, 10, -17, -6, 0},
    {-25, -2, -9, 14, kSelect, 11, -17, 6, 2},
    {2, -2, 18, 14, kSelect, 0, 10, 6, 4},
    {2, -14, 18, 2, kSelect, 1, 10, -6, 6},
    {29, -2, 45, 14, kSelect, 2, 37, 6, 8},
    {29, -14, 45, 2, kSelect, 3, 37, -6, 10},
    {56, -2, 72, 14, kSelect, 5, 64, 6, 12},
    {56, -14, 72, 2, kMarker, 0, 64, -6, 14},
};

constexpr audio_control_struct kAudioBC[] = {
    {-86, -6, -70, 10, kSelect, 10, -78, 2, 0}, {-64, -6, -48, 10, kSelect, 11, -56, 2, 2},
    {-42, -6, -26, 10, kSelect, 0, -34, 2, 4},  {-20, -6, -4, 10, kSelect, 1, -12, 2, 6},
    {2, -6, 18, 10, kSelect, 2, 10, 2, 8},      {24, -6, 40, 10, kSelect, 3, 32, 2, 10},
    {46, -6, 62, 10, kSelect, 5, 54, 2, 12},    {68, -6, 84, 10, kMarker, 0, 76, 2, 14},
};

template <int N>
void run_controls(const audio_control_struct (&controls)[N], int cells) {
  const int power = ins_avio != 0 ? 1 : 0;
  for (const audio_control_struct& c : controls) {
    if (c.effect != kPowerLight && but_mouse_region(c.l, c.b, c.r, c.t, 0)) {
      switch (c.effect) {
        case kSelect: nav.audio_sel = c.value; break;
        case kMarker: nav.marker_aud = nav.marker_aud ? 0 : 1; break;
        case kVol: vol = !vol; break;
        case kAll: all = !all; break;
        case kPowerLight: break;
      }
    }
    int cell = c.cell, lit = power;
    switch (c.effect) {
      case kSelect: cell += power && nav.audio_sel == c.value ? 1 : 0; break;
      case kMarker: cell += power && nav.marker_aud ? 1 : 0; break;
      case kVol: cell += vol ? 1 : 0; lit = 0; break;
      case kAll: cell += all ? 1 : 0; lit = 0; break;
      case kPowerLight: cell += power; break;
    }
    plot_ins_overlay(c.ax, c.ay, 0, cell, static_cast<float>(cells), lit, 0, 0);
  }
}

}  // namespace

void update_audiopanel() {
  if (ins_type == 173) run_controls(kAudioGA, 22);
  else if (ins_type == 174) run_controls(kAudioBC, 16);
}

void update_markers() {
  if (nav.OM_lit) plot_ins_overlay(-11, 0, 0, 0, 3, 1, 0, 1);
  if (nav.MM_lit) plot_ins_overlay(0, 0, 0, 1, 3, 1, 0, 1);
  if (nav.IM_lit) plot_ins_overlay(11, 0, 0, 2, 3, 1, 0, 1);
}

void AUDIO_panel_reset_statics() { vol = all = 0; }
