// The default instrument specification values.
#include "tools/datagen/ins_spec_table.h"

#include <algorithm>
#include <initializer_list>

#include "panel/art_contract.h"

namespace {

struct tape_geo_struct {
  int strip_dx, strip_dy;
  float row[INS_TAPE_ROWS][5];  // t_bot, t_top, v_bot, v_top, misc1
};

// Strips keep a 16-pixel margin at both ends so the window never runs off the image.
constexpr tape_geo_struct kTapes[INS_TAPE_ENTRIES] = {
    {32, 256, {{16, 240, -10, 30, 0}}},     // 0 angle of attack, degrees
    {32, 512, {{16, 496, 0, 240, 0}}},      // 1 airspeed, knots
    {32, 256, {{16, 240, -4, 8, 0}}},       // 2 g
    {32, 256, {{16, 240, 0, 1, 0}}},        // 3 Mach
    {32, 512, {{16, 496, 0, 2500, 0}}},     // 4 radio altitude, feet
    {32, 256, {{16, 240, -2000, 2000, 0}}},  // 5 vertical speed, feet a minute
    // 6 the altimeter's setting windows: millibars on the left strip, inches on the right; misc1
    // the window's x in art pixels.
    {64, 256, {{16, 240, 940, 1060, -24}, {16, 240, 27.8f, 31.3f, 24}}},
    // 7..17 the horizons' pitch ladders, degrees: the card images are these strips.
    {128, 512, {{16, 496, -90, 90, 0}}},
    {128, 512, {{16, 496, -90, 90, 0}}},
    {128, 512, {{16, 496, -90, 90, 0}}},
    {128, 512, {{16, 496, -90, 90, 0}}},
    {128, 512, {{16, 496, -90, 90, 0}}},
    {128, 512, {{16, 496, -90, 90, 0}}},
    {128, 512, {{16, 496, -90, 90, 0}}},
    {128, 512, {{16, 496, -90, 90, 0}}},
    {128, 512, {{16, 496, -90, 90, 0}}},
    {128, 512, {{16, 496, -90, 90, 0}}},
    {128, 512, {{16, 496, -90, 90, 0}}},
    {256, 1024, {{32, 992, -90, 90, 0}}},  // 18, 19 the flight displays' horizon elements
    {256, 1024, {{32, 992, -90, 90, 0}}},
    {128, 512, {{16, 496, -90, 90, 0}}},  // 20 the ball: its flight-director scale
};

struct tick_geo_struct {
  float step;
  int big_mod, num_mod;
  float scale;  // art pixels per unit
};

// Scroll entries 10..13: altitude in feet, airspeed in knots.
constexpr tick_geo_struct kTicks[4] = {
    {100.0f, 500, 500, 0.2f},  // 10 glass altitude
    {5.0f, 10, 20, 2.0f},      // 11 glass airspeed
    {100.0f, 500, 500, 0.2f},  // 12 head-up altitude
    {5.0f, 10, 20, 2.0f},      // 13 head-up airspeed
};

bool starts(const char* s, const char* prefix) {
  for (; *prefix; ++s, ++prefix)
    if (*s != *prefix) return false;
  return true;
}

// A lever's handle slides over the middle three quarters of its image, its grip's middle an
// eighth of the image inside either edge; the position pointer of the vectoring, sweep and
// incidence handles runs over the middle five eighths, inside the handle's travel.
float lever_half_travel(int type) { return 0.375f * static_cast<float>(INS_art(type).base_dy); }
float lever_half_scale(int type) { return 0.3125f * static_cast<float>(INS_art(type).base_dy); }

void set_values(ins_spec_record_struct* r, int rows, std::initializer_list<float> w) {
  float v[8] = {};
  int k = 0;
  for (float x : w) v[k++] = x;
  for (int row = 0; row < rows && row < 4; ++row) {
    r->row[row][0] = v[2 * row];
    r->row[row][1] = v[2 * row + 1];
  }
}

// Custom values by family, each from what its handler reads them as: pivots and centres in art
// pixels from the instrument's centre, tick and number radii, lever travels, needle angles.
// Nullptr for a file no family claims, whose values stay 0 and which the verify pass names.
const char* custom_values(const ins_spec_file_struct& f, ins_spec_record_struct* r) {
  const char* p = f.sub_path;
  float dial[2] = {};
  if (DATAGEN_dial_radii(f.index, &dial[0], &dial[1]) && f.rows <= 2) {
    // The dials the program scales: the pivot at the face's centre, where the needle frames turn;
    // ticks at the needle's tip, numbers inside them. Square gauges: the pivot only.
    set_values(r, f.rows, {0, 0, dial[0], dial[1]});
    return "dial";
  }
  if (f.index == 410) {
    // The twin fuel gauge: the left needle's pivot; the right one is its mirror.
    set_values(r, f.rows, {DATAGEN_FUEL_TWIN_PIVOT_X, DATAGEN_FUEL_TWIN_PIVOT_Y});
    return "twin fuel gauge";
  }
  if (f.index == 152) {
    // The round flap indicator's needle angles: straight up with the flaps up, a quarter turn on
    // at full flaps.
    set_values(r, f.rows, {0, 90});
    return "round flap indicator";
  }
  if (starts(p, "cockpit:handles:") || starts(p, "cockpit:flaps:")) {
    // Levers: the ratio-0 end below, the ratio-1 end above; the position pointer's ratio-1 end
    // above its ratio-0 end. The flap handle and the linear indicator read the same pair as the
    // full-flap end below and the flaps-up end above.
    const float t = lever_half_travel(f.index), s = lever_half_scale(f.index);
    set_values(r, f.rows, {-t, t, s, -s});
    return "lever";
  }
  if (f.index == 546 || f.index == 547) {
    // The ball's arc: radius 100, its lowest point 34 pixels below the centre.
    set_values(r, f.rows, {100, -34});
    return "slip ball";
  }
  if (f.index == 239) {
    // The vertical-speed element: needle and bug on one pivot at the right, pointing left at 0.
    set_values(r, f.rows, {100, 0, 100, 0});
    return "vertical-speed element";
  }
  if (starts(p, "cockpit:nav displays:VORs:")) {
    // The wipers: the course wiper hangs from (0, 30), the glideslope wiper from (-30, 0).
    set_values(r, f.rows, {0, 30, -30, 0});
    return "course wipers";
  }
  if (starts(p, "cockpit:standard six:HSIs:")) {
    // The HSIs: the card on the centre (the two-mode glass arc's pivot 40 below it), the
    // glideslope scales 50 out at mid height, 16 pixels a dot for the bar, 12 for the pointers.
    const bool two_mode = f.index == 567 || f.index == 568;
    set_values(r, f.rows, {0, 0, 0, two_mode ? -40.0f : 0.0f, 50, 0, 16, 12});
    return "HSI";
  }
  if (f.index == 245 || f.index == 246) {
    // The glass HSI roses: the half rose's card turns about a centre 40 pixels below the
    // element's middle (the full rose's about its middle); the deviation bar moves 20 pixels a
    // dot, so two and a half dots stay inside the card.
    set_values(r, f.rows, {0, f.index == 245 ? -40.0f : 0.0f, 0, 0, 0, 0, 20, 0});
    return "glass HSI rose";
  }
  if (f.index >= 219 && f.index <= 224) {
    // The moving maps' rose centres: low in the frame for the arc modes, in the middle for the
    // full rose and north up, where the roses and backgrounds of the map art are drawn.
    set_values(r, f.rows, {0, DATAGEN_map_arc_rose_y(f.index), 0, 0});
    return "moving map";
  }
  if (f.index == 483) {
    // The HUD's round HSI draws as the glass half rose: the same centre and deviation scale.
    set_values(r, f.rows, {0, -40.0f, 0, 0, 0, 0, 20, 0});
    return "glass HSI rose";
  }
  if (f.index == 480) {
    // The HUD horizon: the roll pointer 100 units above the centre, inside the 256-unit clip
    // frame, clear of the boresight and the ladder's middle rungs.
    set_values(r, f.rows, {0, 100});
    return "HUD horizon";
  }
  return nullptr;
}

}  // namespace

bool DATAGEN_dial_radii(int type, float* tick, float* number) {
  const bool scaled = (type >= 295 && type <= 367) || (type >= 499 && type <= 504) ||
                      type == 513 || type == 570 || type == 238;
  const bool square = (type >= 368 && type <= 375) || type == 408 || type == 413 ||
                      type == 414 || type == 631 || type == 632 || type == 645 || type == 646;
  if (!scaled && !square) return false;
  const ins_art_struct& a = INS_art(type);
  const int side = std::min(a.base_dx, a.base_dy);
  *tick = square ? 0.0f : static_cast<float>(DATAGEN_needle_length(side));
  *number = square ? 0.0f : *tick - static_cast<float>(INS_DRUM_CELL_DY + 1);
  return true;
}

int DATAGEN_needle_length(int side) { return std::max(4, 2 * side / 5); }

void DATAGEN_ins_tape_strip(int tape_en, int* dx, int* dy) {
  if (tape_en < 0 || tape_en >= INS_TAPE_ENTRIES) {
    *dx = *dy = 0;
    return;
  }
  *dx = kTapes[tape_en].strip_dx;
  *dy = kTapes[tape_en].strip_dy;
}

void DATAGEN_ins_tape_row(int tape_en, float row[5]) {
  for (int k = 0; k < 5; ++k)
    row[k] = tape_en >= 0 && tape_en < INS_TAPE_ENTRIES ? kTapes[tape_en].row[0][k] : 0.0f;
}

ins_spec_record_struct DATAGEN_ins_spec_values(const ins_spec_file_struct& f) {
  ins_spec_record_struct r;
  switch (f.kind) {
    case INS_SPEC_TAPE:
      if (f.index < 0 || f.index >= INS_TAPE_ENTRIES) break;
      for (int row = 0; row < f.rows && row < INS_TAPE_ROWS; ++row)
        for (int k = 0; k < 5; ++k) r.row[row][k] = kTapes[f.index].row[row][k];
      break;
    case INS_SPEC_SCROLL:
      // The drums side by side, one column each, the strip's 14 cells from row 0 up. An
      // altimeter's windows (entries 0..5, drum rows 0..11) show a column's first nine texels
      // only: two pressure windows of four drums stand as little as 37 units apart, and ten-texel
      // drums would roll the left window's last digit under the right window's first.
      for (int row = 0; row < f.rows && row < INS_SCROLL_ROWS; ++row) {
        const bool altimeter = f.index >= 0 && f.index <= 5 && row < 12;
        r.row[row][0] = static_cast<float>(row * DATAGEN_DRUM_DX);
        r.row[row][1] = static_cast<float>((row + 1) * DATAGEN_DRUM_DX - (altimeter ? 1 : 0));
        r.row[row][2] = 0.0f;
        r.row[row][3] = static_cast<float>(DATAGEN_DRUM_CELLS * DATAGEN_DRUM_CELL_DY);
      }
      if (INS_spec_has_ticks(f)) {
        const tick_geo_struct& t = kTicks[f.index - INS_TICK_SCROLL_LO];
        r.tick_step = t.step;
        r.big_mod = t.big_mod;
        r.num_mod = t.num_mod;
        r.scale = t.scale;
      }
      break;
    case INS_SPEC_CUSTOM:
      custom_values(f, &r);
      break;
  }
  return r;
}

const char* DATAGEN_ins_custom_family(const ins_spec_file_struct& f) {
  if (f.kind != INS_SPEC_CUSTOM) return nullptr;
  ins_spec_record_struct r;
  return custom_values(f, &r);
}
