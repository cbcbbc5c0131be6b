// The legacy panel kit: the seven default legacy sheets painted from the legacy cut table
// (panel/legacy/old_art.h), and the demonstration aircraft that flies behind them. The check reads
// the sheets back at their contract sizes, holds every cut to its sheet and apart from the others,
// finds ink in every glyph cell, and reads the aircraft back through the simulator's own reader
// and texture stage.
//
// Sections: cuts; painting; the demonstration aircraft; the check.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/files/acf_io.h"
#include "aircraft/geometry/geo_names.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/records_reset.h"
#include "core/scan.h"
#include "panel/art_contract.h"
#include "panel/legacy/old_art.h"
#include "tools/datagen/aircraft_kit_local.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"
#include "tools/datagen/ins_spec_table.h"
#include "tools/datagen/panel_layouts.h"
#include "tools/datagen/pixel_font.h"
#include "tools/datagen/raster.h"

const char* const DATAGEN_LEGACY_DEMO_AIRCRAFT =
    "Aircraft:General Aviation:Trainer Classic:Trainer Classic.acf";
const char* const DATAGEN_LEGACY_DEMO_SHEET =
    "Aircraft:General Aviation:Trainer Classic:Trainer Classic_test_nearest.png";
const char* const DATAGEN_LEGACY_DEMO_TAIL = "N42TC";

namespace {

constexpr int kLpSlot = 1;
// The screen the demonstration panel is laid out on.
constexpr float kLpScreenDx = 1024.0f, kLpScreenDy = 768.0f;
constexpr float kLpPi = 3.14159265f;

// Sheet indices of GEO_LEGACY_IMAGES.
constexpr int kLpNearest = 0, kLpNearestLit = 1, kLpLinear = 2, kLpLinearLit = 3, kLpBlend = 4,
              kLpCompass = 5, kLpHsi = 6;

int lp_sheet_side(int k) {
  switch (k) {
    case kLpBlend: return OLD_SHEET_BLEND_PIX;
    case kLpCompass: return OLD_SHEET_COMPASS_ROSE_PIX;
    case kLpHsi: return OLD_SHEET_HSI_ROSE_PIX;
    case kLpLinear:
    case kLpLinearLit: return OLD_SHEET_LINEAR_PIX;
    default: return OLD_SHEET_NEAREST_PIX;
  }
}

// ---- cuts ---------------------------------------------------------------------------------------

void lp_add(std::vector<datagen_legacy_cut_struct>* out, const std::string& name, int sheet,
            float s, float t, float w, float h, int group, int col = OLD_COL_ART, int type = -1) {
  out->push_back(
      {name, sheet, s - w * 0.5f, t - h * 0.5f, s + w * 0.5f, t + h * 0.5f, group, col, type});
}

// Knob art groups by type: the states of one type share their place, across rows too.
constexpr int kLpTypeGroup = 10000;
constexpr int kLpApGroup = 100000;
// The horizons' cuts carry the first horizon type.
constexpr int kLpHorizonType = 520;

std::string lp_state_name(int type, int state) {
  return std::to_string(type) + ":" + std::to_string(state);
}

// The rows of the full map and the digit maps as text, cell by cell.
std::string lp_map_chars(int map) {
  std::string s;
  if (map == OLD_MAP_FULL) {
    s = " 0123456789";
    for (int l = 0; l < 26; ++l) {
      s += static_cast<char>('A' + l);
      s += static_cast<char>('a' + l);
    }
    return s + OLD_FULL_SIGNS;
  }
  s = "0123456789";
  if (map == OLD_MAP_DIGITS_A) return s + OLD_DIGITS_A_TAIL;
  if (map == OLD_MAP_DIGITS_B) return s + OLD_DIGITS_B_TAIL;
  return s + OLD_DIGITS_C_TAIL;
}

}  // namespace

const std::vector<datagen_legacy_dial_struct>& DATAGEN_legacy_dials() {
  // The airspeed dials' thin and thick needles and the barber pole, the three-needle altimeters'
  // hundreds, thousands and ten-thousands, the one-needle altimeters' and the vertical speed's.
  static const std::vector<datagen_legacy_dial_struct> dials = {
      {499, {0, 1, 2}}, {533, {3, 4, 5}}, {536, {6}}, {537, {8}}, {538, {7}}, {570, {11}}};
  return dials;
}

float DATAGEN_legacy_needle_reach(int style) {
  if (style < 0 || style >= OLD_NEEDLE_STYLES) return 0.0f;
  const old_needle_struct& n = OLD_NEEDLES[style];
  float reach = (n.t2 - n.t1) * (1.0f - n.rat);
  // Tips on the dial's tick ring, as the current panel's needles; the altimeter's thousands
  // needle a stubby hand, its ten-thousands pointer a little past the ring.
  for (const datagen_legacy_dial_struct& d : DATAGEN_legacy_dials())
    for (int k : d.styles) {
      if (k != style) continue;
      const ins_art_struct& a = INS_art(d.type);
      const int side = std::min(a.base_dx, a.base_dy);
      const float on_face = style == 4   ? side / 4.0f
                            : style == 5 ? static_cast<float>(DATAGEN_needle_length(side) + 4)
                                         : static_cast<float>(DATAGEN_needle_length(side));
      reach = std::min(reach, on_face);
    }
  return reach;
}

std::vector<datagen_legacy_cut_struct> DATAGEN_legacy_cuts() {
  std::vector<datagen_legacy_cut_struct> out;
  int group = 0;
  for (int i = 0; i < OLD_NEEDLE_STYLES; ++i) {
    const old_needle_struct& n = OLD_NEEDLES[i];
    out.push_back({"needle " + std::to_string(i), OLD_REF_LINEAR, n.s1, n.t1, n.s2, n.t2, ++group,
                   n.glass ? OLD_COL_SELF_LIT : OLD_COL_ART});
  }
  for (const old_card_cut_struct* c : {&OLD_CARD_FIRST_CUT, &OLD_CARD_SECOND_CUT})
    out.push_back({c == &OLD_CARD_FIRST_CUT ? "card 1" : "card 2", OLD_REF_LINEAR, c->s1, c->t1,
                   c->s2, c->t2, ++group, OLD_COL_ART});
  for (const old_charset_struct& c : OLD_CHARSETS) {
    if (c.charset == OLD_CHARSET_UNPAINTED) continue;
    const int rows = (c.cells + c.cells_per_row - 1) / c.cells_per_row;
    const int cols = std::min(c.cells, c.cells_per_row);
    out.push_back({"font " + std::to_string(c.charset), c.sheet, c.s_pix, c.t_pix,
                   c.s_pix + c.ds_pix * cols, c.t_pix + c.dt_pix * rows, ++group, OLD_COL_ART});
  }
  for (const old_knob_row_struct& r : OLD_KNOBS) {
    if (r.lo == OLD_ANN_FIRST) {
      for (int t = OLD_ANN_FIRST; t <= OLD_ANN_LAST; ++t)
        lp_add(&out, lp_state_name(t, 0), OLD_REF_NEAREST, r.s,
               r.t + OLD_ANN_DT * static_cast<float>(t - OLD_ANN_FIRST), r.w, r.h,
               kLpTypeGroup + t, r.col, t);
      continue;
    }
    for (int st = r.state_lo; st <= r.state_hi; ++st)
      lp_add(&out, lp_state_name(r.lo, st), OLD_REF_NEAREST, r.s + r.ds * st, r.t + r.dt * st, r.w,
             r.h, kLpTypeGroup + r.lo, r.col, r.lo);
  }
  for (int k = 0; k < OLD_ROTARY_STATES; ++k)
    lp_add(&out, "rotary " + std::to_string(k), OLD_REF_NEAREST,
           OLD_ROTARY_ROW.s + OLD_ROTARY_ROW.ds * k, OLD_ROTARY_ROW.t, OLD_ROTARY_ROW.w,
           OLD_ROTARY_ROW.h, kLpTypeGroup + OLD_ROTARY_ROW.lo, OLD_COL_ART, OLD_ROTARY_ROW.lo);
  // The transponders' reply light, one lamp for the four types.
  out.push_back({"reply light", OLD_REF_NEAREST, OLD_XPNDR_LIGHT_S1, OLD_XPNDR_LIGHT_T1,
                 OLD_XPNDR_LIGHT_S2, OLD_XPNDR_LIGHT_T2, ++group, OLD_COL_SELF_LIT, 200});
  // The autopilot grid: each column's lamp and its three button styles are one button's art.
  for (int t = OLD_AP_LAMP_FIRST; t <= OLD_AP_LAMP_LAST; ++t) {
    const int col = OLD_AP_LAMP_COL[t - OLD_AP_LAMP_FIRST];
    lp_add(&out, lp_state_name(t, 0), OLD_REF_NEAREST, OLD_AP_S0 + OLD_AP_DS * col, OLD_AP_LAMP_T,
           OLD_AP_W, OLD_AP_LAMP_H, kLpApGroup + col, OLD_COL_SELF_LIT, t);
  }
  for (int t = OLD_AP_BUT_FIRST; t <= OLD_AP_BUT_LAST; ++t) {
    const int col = OLD_AP_BUT_COL[(t - OLD_AP_BUT_FIRST) / 3];
    const int j = 2 - (t - OLD_AP_BUT_FIRST) % 3;
    for (int st = 0; st < OLD_AP_STATES; ++st) {
      const old_ap_style_struct& a = OLD_AP_STYLE[j][st];
      lp_add(&out, lp_state_name(t, st), OLD_REF_NEAREST, OLD_AP_S0 + OLD_AP_DS * col, a.t,
             OLD_AP_W, a.h, kLpApGroup + col, a.col == OLD_COL_ART ? OLD_COL_ART : OLD_COL_SELF_LIT,
             t);
    }
  }
  // The EFIS map's station sprites and the lit marks of the map-layer switches and the highway
  // display's page buttons.
  static const char* const kMapCellNames[OLD_MAP_CELL_KINDS] = {"map NDB", "map VOR", "map fix",
                                                                "map airport"};
  for (int k = 0; k < OLD_MAP_CELL_KINDS; ++k) {
    const old_map_cell_struct& m = OLD_MAP_CELLS[k];
    out.push_back({kMapCellNames[k], OLD_REF_NEAREST, m.s1, m.t1, m.s2, m.t2, ++group,
                   OLD_COL_SELF_LIT});
  }
  for (const old_knob_row_struct& r : OLD_EFIS_MARK_ROWS)
    for (int st = r.state_lo; st <= r.state_hi; ++st)
      lp_add(&out, lp_state_name(r.lo, st), OLD_REF_NEAREST, r.s + r.ds * st, r.t + r.dt * st, r.w,
             r.h, kLpTypeGroup + r.lo, r.col, r.lo);
  // The tapes' strips and signs, the drawn scales' tick cells and the tape-bar texel.
  out.push_back({"drum strip", OLD_REF_LINEAR, OLD_DRUM_S1, OLD_DRUM_T0 - OLD_DRUM_HALF,
                 OLD_DRUM_S2, OLD_DRUM_T0 + OLD_DRUM_DT * (OLD_DRUM_DIGITS - 1) + OLD_DRUM_HALF,
                 ++group, OLD_COL_ART});
  out.push_back({"compass strip", OLD_REF_LINEAR, 0.0f, OLD_COMPASS_STRIP_T1,
                 OLD_COMPASS_STRIP_BASE + OLD_COMPASS_STRIP_HALF, OLD_COMPASS_STRIP_T2, ++group,
                 OLD_COL_ART});
  out.push_back({"heading strip", OLD_REF_LINEAR, 1.0f, OLD_HEADING_STRIP_T1, OLD_SHEET_PIX,
                 OLD_HEADING_STRIP_T2, ++group, OLD_COL_ART});
  out.push_back({"minus sign", OLD_REF_LINEAR, OLD_MINUS_S1, OLD_MINUS_T1, OLD_MINUS_S2,
                 OLD_MINUS_T2, ++group, OLD_COL_ART});
  out.push_back({"KT label", OLD_REF_LINEAR, OLD_KT_S1, OLD_KT_T1, OLD_KT_S2, OLD_KT_T2, ++group,
                 OLD_COL_ART});
  out.push_back({"major tick", OLD_REF_LINEAR, OLD_TICK_MAJOR_S1, OLD_TICK_T1, OLD_TICK_MAJOR_S2,
                 OLD_TICK_T2, ++group, OLD_COL_ART});
  out.push_back({"minor tick", OLD_REF_LINEAR, OLD_TICK_MINOR_S1, OLD_TICK_T1, OLD_TICK_MINOR_S2,
                 OLD_TICK_T2, ++group, OLD_COL_ART});
  out.push_back({"tape bar", OLD_REF_NEAREST, OLD_BAR_S, OLD_BAR_T, OLD_BAR_S + 1.0f,
                 OLD_BAR_T + 1.0f, ++group, OLD_COL_SELF_LIT});
  // The horizons: the pitch art as far as the ladders are painted, the roll scales, the covers
  // (the glass cover's texel past the top edge left off), the director pieces, and on the blend
  // sheet the shading layer and the compass glass.
  auto piece = [&](const std::string& name, int sheet, const old_horizon_cut_struct& c,
                   float reach_t) {
    out.push_back({name, sheet, c.s - c.half_s, std::max(0.0f, c.t - c.half_t - reach_t),
                   c.s + c.half_s, std::min(OLD_SHEET_PIX, c.t + c.half_t + reach_t), ++group,
                   OLD_COL_ART, kLpHorizonType});
  };
  piece("horizon glass picture", OLD_REF_LINEAR, OLD_AH_GLASS_PITCH,
        OLD_AH_LADDER_DEG * OLD_AH_GLASS_PITCH_K);
  piece("horizon glass roll scale", OLD_REF_LINEAR, OLD_AH_GLASS_ROLL, 0.0f);
  piece("horizon ball", OLD_REF_LINEAR, OLD_AH_MECH_PITCH, OLD_AH_LADDER_DEG * OLD_AH_MECH_PITCH_K);
  piece("horizon roll scale", OLD_REF_LINEAR, OLD_AH_MECH_ROLL, 0.0f);
  piece("horizon glass cover", OLD_REF_NEAREST, OLD_AH_GLASS_COVER, 0.0f);
  piece("horizon cover", OLD_REF_NEAREST, OLD_AH_MECH_COVER, 0.0f);
  static const char* const fd_names[3] = {"aircraft", "single-cue aircraft", "single-cue bars"};
  for (int glass = 0; glass < 2; ++glass)
    for (int k = 0; k < 3; ++k) {
      const old_fd_cut_struct& c = OLD_FD_CUTS[glass][k];
      out.push_back({std::string(glass ? "glass " : "") + "director " + fd_names[k],
                     OLD_REF_LINEAR, c.x_l, c.y_b, c.x_r, c.y_t, ++group,
                     glass ? OLD_COL_SELF_LIT : OLD_COL_ART, kLpHorizonType});
    }
  out.push_back({"horizon shading", OLD_REF_BLEND, 0.0f, OLD_AH_SHADE_T1,
                 static_cast<float>(OLD_SHEET_BLEND_PIX), OLD_AH_SHADE_T2, ++group, OLD_COL_ART});
  out.push_back({"compass glass", OLD_REF_BLEND, OLD_COMPASS_GLASS_S1, OLD_COMPASS_GLASS_T1,
                 OLD_COMPASS_GLASS_S2, OLD_COMPASS_GLASS_T2, ++group, OLD_COL_ART});
  return out;
}

namespace {

// Overlaps the art is laid out with on purpose, as type ranges whose cuts may share texels: the
// lever and flap handles over the audio-panel buttons and the autopilot grid; the flap indicator over the
// marker lights and an autopilot lamp; the flap and trim indicators over each other and the
// second audio panel; the transponder knobs over each other and the RMI knob; the annunciator
// column over the stall light, the knots/Mach cut and the autopilot's rightmost column; the gear
// lamp rows over each other and over the transponders' reply light.
struct lp_allowed_struct {
  int a_lo, a_hi, b_lo, b_hi;
};
constexpr lp_allowed_struct kLpAllowed[] = {
    {133, 153, 173, 174}, {133, 153, 419, 478}, {145, 145, 175, 175}, {145, 145, 427, 427},
    {153, 165, 153, 165}, {153, 165, 174, 174}, {200, 202, 200, 202}, {201, 201, 611, 613},
    {377, 394, 621, 621}, {377, 394, 419, 478}, {66, 66, 377, 394},   {81, 84, 81, 84},
    {81, 84, 200, 200},
};

// The pitch ladders run to the vertical: past about 40 degrees nose down the glass picture, and
// past about 70 the ball, reach under the heading strip and three needles, which are painted over
// them; those ends show only in such steep attitudes.
struct lp_allowed_name_struct {
  const char *a, *b;
};
constexpr lp_allowed_name_struct kLpAllowedNames[] = {
    {"horizon glass picture", "heading strip"}, {"horizon glass picture", "needle 33"},
    {"horizon glass picture", "needle 34"},     {"horizon glass picture", "needle 60"},
    {"horizon ball", "heading strip"},
};

bool lp_allowed_pair(const datagen_legacy_cut_struct& a, const datagen_legacy_cut_struct& b) {
  for (const lp_allowed_name_struct& r : kLpAllowedNames)
    if ((a.name == r.a && b.name == r.b) || (a.name == r.b && b.name == r.a)) return true;
  if (a.type < 0 || b.type < 0) return false;
  for (const lp_allowed_struct& r : kLpAllowed) {
    const bool ab = a.type >= r.a_lo && a.type <= r.a_hi && b.type >= r.b_lo && b.type <= r.b_hi;
    const bool ba = b.type >= r.a_lo && b.type <= r.a_hi && a.type >= r.b_lo && a.type <= r.b_hi;
    if (ab || ba) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> DATAGEN_legacy_cut_faults(const std::vector<datagen_legacy_cut_struct>& cuts) {
  std::vector<std::string> faults;
  for (const datagen_legacy_cut_struct& c : cuts) {
    const float side = OLD_SHEET_PIX;
    if (!(c.x1 >= 0.0f && c.y1 >= 0.0f && c.x2 <= side && c.y2 <= side && c.x1 < c.x2 &&
          c.y1 < c.y2))
      faults.push_back("cut " + c.name + " does not lie on its sheet");
  }
  // Two cuts overlap when they share more than a one-pixel seam (the 22-pixel toggles sit on a
  // 21-pixel pitch); identical cuts are one piece of art drawn for several types.
  for (size_t i = 0; i < cuts.size(); ++i)
    for (size_t k = i + 1; k < cuts.size(); ++k) {
      const datagen_legacy_cut_struct& a = cuts[i];
      const datagen_legacy_cut_struct& b = cuts[k];
      if (a.sheet != b.sheet || a.group == b.group) continue;
      if (a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2) continue;
      const float w = std::min(a.x2, b.x2) - std::max(a.x1, b.x1);
      const float h = std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
      if (w > 1.0f && h > 1.0f && !lp_allowed_pair(a, b))
        faults.push_back("cuts " + a.name + " and " + b.name + " overlap");
    }
  return faults;
}

// ---- painting -----------------------------------------------------------------------------------

namespace {

const rgba_struct kLpInk = RGBA(255, 255, 255);
const rgba_struct kLpFace = RGBA(70, 72, 78);
const rgba_struct kLpLight = RGBA(170, 174, 182);
const rgba_struct kLpDark = RGBA(24, 24, 28);

raster_rect_struct lp_rect(const datagen_legacy_cut_struct& c) {
  return {static_cast<int>(std::floor(c.x1)), static_cast<int>(std::floor(c.y1)),
          static_cast<int>(std::ceil(c.x2)), static_cast<int>(std::ceil(c.y2))};
}

// Knob, switch and lamp art: a bevelled face, lamps a white glass the colour index tints; on the
// lit sheet lamps glow and the faces take the warm cockpit light.
void lp_paint_knob(raster_canvas_class* c, const datagen_legacy_cut_struct& cut, bool lit) {
  const raster_rect_struct r = lp_rect(cut);
  if (cut.type >= OLD_ANN_FIRST && cut.type <= OLD_ANN_LAST) {
    // An annunciator: dark glass with its legend in bright ink, the word centred on the lamp.
    c->fill(r, RGBA(34, 30, 26));
    const std::string word = OLD_ANN_LEGENDS[cut.type - OLD_ANN_FIRST];
    const int w = PFONT_text_dx(word);
    PFONT_draw_text(c, (r.x0 + r.x1 - w) / 2, r.y0 - 1, word,
                    lit ? RGBA(255, 236, 170) : RGBA(255, 210, 110));
    return;
  }
  if (cut.col == OLD_COL_SELF_LIT) {
    c->fill(r, lit ? RGBA(255, 255, 240) : RGBA(225, 225, 225));
    c->frame(r, RGBA(90, 90, 90));
    return;
  }
  c->fill(r, lit ? RGBA(104, 92, 76) : kLpFace);
  c->bevel(r, kLpLight, kLpDark);
  // A grip mark across the middle, so a turned or moved piece shows its state.
  const int my = (r.y0 + r.y1) / 2;
  c->fill({r.x0 + 2, my, r.x1 - 2, my + 1}, lit ? RGBA(240, 220, 180) : kLpInk);
}

// A map station sprite in white on clear, so the map's colour tints it: the NDB a dotted ring
// round a dot, the VOR a hexagon round a dot, the fix a triangle, the airport a ring with a runway.
void lp_paint_map_cell(raster_canvas_class* c, const datagen_legacy_cut_struct& cut, bool lit) {
  const rgba_struct ink = lit ? RGBA(255, 248, 230) : kLpInk;
  const float cx = (cut.x1 + cut.x2) * 0.5f, cy = (cut.y1 + cut.y2) * 0.5f;
  if (cut.name == "map NDB") {
    for (int k = 0; k < 12; ++k) {
      const float a = static_cast<float>(k) * kLpPi / 6.0f;
      c->disc(cx + 5.5f * std::sin(a), cy + 5.5f * std::cos(a), 0.8f, ink);
    }
    c->disc(cx, cy, 1.5f, ink);
  } else if (cut.name == "map VOR") {
    for (int k = 0; k < 6; ++k) {
      const float a0 = static_cast<float>(k) * kLpPi / 3.0f, a1 = a0 + kLpPi / 3.0f;
      c->thick_line(cx + 6 * std::sin(a0), cy + 6 * std::cos(a0), cx + 6 * std::sin(a1),
                    cy + 6 * std::cos(a1), 1.0f, ink);
    }
    c->disc(cx, cy, 1.2f, ink);
  } else if (cut.name == "map fix") {
    c->thick_line(cx - 5, cy - 4, cx + 5, cy - 4, 1.0f, ink);
    c->thick_line(cx + 5, cy - 4, cx, cy + 5, 1.0f, ink);
    c->thick_line(cx, cy + 5, cx - 5, cy - 4, 1.0f, ink);
  } else {
    c->ring(cx, cy, 6.5f, 5.0f, ink);
    c->thick_line(cx - 3, cy - 3, cx + 3, cy + 3, 1.5f, ink);
  }
}

// The maps' heading-readout box: a white frame round a dark window, so the white digits drawn in
// it stand out.
void lp_paint_readout_box(raster_canvas_class* c, const datagen_legacy_cut_struct& cut, bool lit) {
  const raster_rect_struct r = lp_rect(cut);
  c->fill(r, RGBA(12, 12, 14));
  c->frame(r, lit ? RGBA(255, 248, 230) : kLpInk);
}

// The HSI course pointers (mechanical and glass): an arrow as wide as its cut, turning over the
// compass card.
constexpr int kLpCourseArrows[] = {29, 30};

// A course pointer: a thin shaft from tail to tip with an arrowhead at the tip, and nothing in
// its middle third, where the deviation bar moves. The card beneath reads through it everywhere
// else; a bar as wide as the cut would cover most of the card.
void lp_paint_course_arrow(raster_canvas_class* c, const old_needle_struct& n, rgba_struct ink) {
  const float cx = (n.s1 + n.s2) * 0.5f;
  const float half = (n.s2 - n.s1) * 0.5f;
  const float len = n.t2 - n.t1;
  const float head = 0.18f * len;
  for (int t = static_cast<int>(n.t1); t < static_cast<int>(n.t2); ++t) {
    const float f = (static_cast<float>(t) + 0.5f - n.t1) / len;
    if (f > 1.0f / 3.0f && f < 2.0f / 3.0f) continue;
    float hw = 1.5f;
    const float from_tip = n.t2 - (static_cast<float>(t) + 0.5f);
    if (from_tip < head) hw = std::max(hw, 0.5f * half * from_tip / head);
    for (int s = static_cast<int>(n.s1); s < static_cast<int>(n.s2); ++s)
      if (std::fabs(static_cast<float>(s) + 0.5f - cx) <= hw) c->set(s, t, ink);
  }
}

// The turn coordinator's miniature aircraft, seen from behind. The instrument turns it a quarter
// turn to the right, so its length (t) becomes the wing span and its s1 side the top: level wings
// of equal width either side of the pivot, the fuselage at the pivot and the fin on the s1 side.
// A tapered needle there reads as a lopsided wing.
constexpr int kLpTurnAircraft = 9;

void lp_paint_turn_aircraft(raster_canvas_class* c, const old_needle_struct& n, rgba_struct ink) {
  const float cx = (n.s1 + n.s2) * 0.5f;
  const float half = (n.s2 - n.s1) * 0.5f;
  const float pivot = n.t1 + (n.t2 - n.t1) * n.rat;
  const float span = std::min(pivot - n.t1, n.t2 - pivot) - 1.0f;
  const auto at = [](float v) { return static_cast<int>(std::lround(v)); };
  c->fill({at(cx) - 1, at(pivot - span), at(cx) + 2, at(pivot + span)}, ink);
  c->disc(cx, pivot, std::min(half - 1.0f, 4.0f), ink);
  c->fill({at(cx) - 9, at(pivot) - 1, at(cx), at(pivot) + 1}, ink);
}

// A needle: a tapered white bar from the tail (t1) to the tip (t2), a hub at the pivot.
void lp_paint_needle(raster_canvas_class* c, const old_needle_struct& n, bool lit) {
  const rgba_struct ink = lit && !n.glass ? RGBA(150, 140, 120) : kLpInk;
  for (int k : kLpCourseArrows)
    if (&n == &OLD_NEEDLES[k]) return lp_paint_course_arrow(c, n, ink);
  if (&n == &OLD_NEEDLES[kLpTurnAircraft]) return lp_paint_turn_aircraft(c, n, ink);
  const float cx = (n.s1 + n.s2) * 0.5f;
  const float half = (n.s2 - n.s1) * 0.5f;
  const float pivot = n.t1 + (n.t2 - n.t1) * n.rat;
  const float tail_half = std::max(0.5f, half * 0.6f);
  const float tip_half = std::max(0.5f, half * 0.25f);
  // The cut's far end is where the drawing puts the tip; a needle of a round dial ends sooner,
  // on its face, and the texels beyond stay clear.
  const float tip = std::min(n.t2, pivot + DATAGEN_legacy_needle_reach(static_cast<int>(&n - OLD_NEEDLES)));
  for (int t = static_cast<int>(n.t1); t < static_cast<int>(std::lround(tip)); ++t) {
    const float f = (static_cast<float>(t) + 0.5f - n.t1) / (tip - n.t1);
    const float hw = tail_half + (tip_half - tail_half) * f;
    for (int s = static_cast<int>(n.s1); s < static_cast<int>(n.s2); ++s)
      if (std::fabs(static_cast<float>(s) + 0.5f - cx) <= hw) c->set(s, t, ink);
  }
  c->disc(cx, pivot, std::min(half, 3.0f), ink);
  if (lit && n.glass) {
    // The glow of a self-lit needle on the lit sheet: a faint halo inside its cut.
    for (int t = static_cast<int>(n.t1); t < static_cast<int>(n.t2); ++t)
      for (int s = static_cast<int>(n.s1); s < static_cast<int>(n.s2); ++s)
        if (c->get(s, t).a == 0) c->set(s, t, RGBA(255, 255, 220, 60));
  }
}

// A compass card centred in its square: ring, graduations every 5 degrees, longer every 10,
// numerals (N, 3, 6, E, ...) every 30, the graduation for heading h at h clockwise from the top.
void lp_paint_card(raster_canvas_class* c, float cx, float cy, float r, bool lit) {
  const rgba_struct ink = lit ? RGBA(255, 240, 200) : kLpInk;
  c->disc(cx, cy, r, RGBA(20, 20, 22));
  c->ring(cx, cy, r, r - 1.5f, ink);
  for (int deg = 0; deg < 360; deg += 5) {
    const float a = static_cast<float>(deg) * kLpPi / 180.0f;
    const float len = r * (deg % 10 == 0 ? 0.14f : 0.08f);
    c->thick_line(cx + std::sin(a) * (r - 2.0f), cy + std::cos(a) * (r - 2.0f),
                  cx + std::sin(a) * (r - 2.0f - len), cy + std::cos(a) * (r - 2.0f - len),
                  r > 100.0f ? 2.0f : 1.0f, ink);
  }
  static const char* const labels[12] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W",
                                         "30", "33"};
  const int scale = r > 100.0f ? 2 : 1;
  for (int k = 0; k < 12; ++k) {
    const float a = static_cast<float>(k * 30) * kLpPi / 180.0f;
    const float rr = r * 0.68f;
    const int w = PFONT_text_dx(labels[k]) * scale;
    PFONT_draw_text(c, static_cast<int>(cx + std::sin(a) * rr) - w / 2,
                    static_cast<int>(cy + std::cos(a) * rr) - 5 * scale, labels[k], ink, scale);
  }
  // The lubber mark's place: a small triangle at the top.
  c->triangle(cx - 3, cy + r * 0.55f, cx + 3, cy + r * 0.55f, cx, cy + r * 0.55f + 6,
              RGBA(255, 140, 0));
}

// The glyph blocks of one sheet: each cell's glyph from the pixel font, left in its 6-pixel cell.
void lp_paint_glyphs(raster_canvas_class* c, int sheet, bool lit) {
  const rgba_struct ink = lit ? RGBA(255, 248, 230) : kLpInk;
  for (const old_charset_struct& set : OLD_CHARSETS) {
    if (set.sheet != sheet || set.charset == OLD_CHARSET_UNPAINTED) continue;
    const std::string chars = lp_map_chars(set.map);
    for (int i = 0; i < set.cells && i < static_cast<int>(chars.size()); ++i) {
      const int x = static_cast<int>(std::ceil(set.s_pix + set.ds_pix * (i % set.cells_per_row)));
      const int y = static_cast<int>(set.t_pix + set.dt_pix * (i / set.cells_per_row));
      PFONT_draw_glyph(c, x, y, static_cast<unsigned char>(chars[i]), true, ink);
    }
  }
}

const rgba_struct kLpSky = RGBA(40, 120, 215);
const rgba_struct kLpGround = RGBA(140, 90, 40);
const rgba_struct kLpAircraft = RGBA(255, 200, 0);
const rgba_struct kLpCue = RGBA(230, 60, 230);

int lp_i(float v) { return static_cast<int>(std::lround(v)); }

// A pitch ladder: sky above the centre row, ground below, the horizon line and a rung every 10
// degrees of pitch (short ones at 5), from its centre row `deg` degrees either way, `k` texels a
// degree, and the picture's half-height beyond, across s0..s1.
void lp_paint_ladder(raster_canvas_class* c, float s0, float s1, float t_ctr, float k, float deg,
                     float half_t, float t_lo, float t_hi, bool lit) {
  const rgba_struct sky = lit ? RASTER_shade(kLpSky, 0.8f) : kLpSky;
  const rgba_struct ground = lit ? RASTER_shade(kLpGround, 0.8f) : kLpGround;
  const int lo = std::max(lp_i(t_lo), lp_i(t_ctr - deg * k - half_t));
  const int hi = std::min(lp_i(t_hi), lp_i(t_ctr + deg * k + half_t));
  c->fill({lp_i(s0), lo, lp_i(s1), lp_i(t_ctr)}, ground);
  c->fill({lp_i(s0), lp_i(t_ctr), lp_i(s1), hi}, sky);
  const float mid = (s0 + s1) * 0.5f;
  c->fill({lp_i(s0), lp_i(t_ctr) - 1, lp_i(s1), lp_i(t_ctr) + 1}, kLpInk);
  for (int d = 5; d <= static_cast<int>(deg); d += 5)
    for (int sign : {-1, 1}) {
      const int t = lp_i(t_ctr + static_cast<float>(sign * d) * k);
      if (t < lo || t >= hi) continue;
      const float half = d % 10 == 0 ? 20.0f : 10.0f;
      c->fill({lp_i(mid - half), t, lp_i(mid + half), t + 1}, kLpInk);
    }
}

// A roll scale: ticks at 10, 20, 30, 45 and 60 degrees either side of the top on an arc, longer
// at 30 and 60, and a triangle at the top; the rest clear.
void lp_paint_roll_scale(raster_canvas_class* c, float cx, float cy, float r) {
  for (int a : {-60, -45, -30, -20, -10, 10, 20, 30, 45, 60}) {
    const float rad = static_cast<float>(a) * kLpPi / 180.0f;
    const float len = a % 30 == 0 ? 9.0f : 5.0f;
    c->thick_line(cx + std::sin(rad) * r, cy + std::cos(rad) * r, cx + std::sin(rad) * (r - len),
                  cy + std::cos(rad) * (r - len), 2.0f, kLpInk);
  }
  c->triangle(cx - 5, cy + r, cx + 5, cy + r, cx, cy + r - 8, kLpInk);
}

// A cover: an opaque bezel with a clear window, round (mechanical) or square (glass).
void lp_paint_cover(raster_canvas_class* c, const old_horizon_cut_struct& cut, bool round,
                    bool lit) {
  const raster_rect_struct r = {lp_i(cut.s - cut.half_s), lp_i(cut.t - cut.half_t),
                                lp_i(cut.s + cut.half_s), std::min(lp_i(cut.t + cut.half_t), 512)};
  c->fill(r, lit ? RGBA(60, 52, 44) : RGBA(36, 36, 40));
  c->bevel(r, kLpLight, kLpDark, 2);
  if (round) {
    // The window shows the ball only where the shading lies over it (x within its half-width, y
    // from its lower to its upper extent): a larger one would show the ball's square corners and
    // its lower edge past the shading's rim.
    const float win = std::min(OLD_AH_SHADE_X, 0.5f * (OLD_AH_SHADE_Y_LO + OLD_AH_SHADE_Y_HI)) - 0.5f;
    const float t_mid = cut.t + 0.5f * (OLD_AH_SHADE_Y_HI - OLD_AH_SHADE_Y_LO);
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x) {
        const float dx = static_cast<float>(x) + 0.5f - cut.s, dy = static_cast<float>(y) + 0.5f - t_mid;
        if (dx * dx + dy * dy < win * win) c->set(x, y, RGBA(0, 0, 0, 0));
      }
  } else {
    c->fill({r.x0 + 6, r.y0 + 6, r.x1 - 6, r.y1 - 6}, RGBA(0, 0, 0, 0));
  }
}

// A director piece: the miniature aircraft's wings and centre dot on its row, or the single-cue
// V-bars.
void lp_paint_fd(raster_canvas_class* c, const old_fd_cut_struct& f, int kind) {
  const float mid = (f.x_l + f.x_r) * 0.5f;
  if (kind == OLD_FD_BARS) {
    c->thick_line(f.x_l + 2, f.y_c - 3, mid, f.y_c + 0.5f, 2.0f, kLpCue);
    c->thick_line(mid, f.y_c + 0.5f, f.x_r - 2, f.y_c - 3, 2.0f, kLpCue);
    return;
  }
  c->fill({lp_i(f.x_l) + 1, lp_i(f.y_c) - 1, lp_i(mid) - 8, lp_i(f.y_c) + 1}, kLpAircraft);
  c->fill({lp_i(mid) + 8, lp_i(f.y_c) - 1, lp_i(f.x_r) - 1, lp_i(f.y_c) + 1}, kLpAircraft);
  if (kind == OLD_FD_REF_SC)
    c->triangle(mid - 10, f.y_b + 1, mid + 10, f.y_b + 1, mid, f.y_c, kLpAircraft);
  else
    c->disc(mid, f.y_c, 2.0f, kLpAircraft);
}

// The horizons' art of the linear sheet, painted first: the neighbours' art lies over the far ends
// of the ladders.
void lp_paint_horizons(raster_canvas_class* c, bool lit) {
  const old_horizon_cut_struct& g = OLD_AH_GLASS_PITCH;
  lp_paint_ladder(c, g.s - g.half_s, g.s + g.half_s, g.t, OLD_AH_GLASS_PITCH_K, OLD_AH_LADDER_DEG,
                  g.half_t, 0.0f, OLD_SHEET_PIX, lit);
  const old_horizon_cut_struct& m = OLD_AH_MECH_PITCH;
  lp_paint_ladder(c, m.s - m.half_s, m.s + m.half_s, m.t, OLD_AH_MECH_PITCH_K, OLD_AH_LADDER_DEG,
                  m.half_t, 0.0f, OLD_SHEET_PIX, lit);
  // The needles drawn over the ladders' far ends keep clear cells around their shapes.
  for (const old_needle_struct& n : OLD_NEEDLES)
    c->fill({lp_i(n.s1), lp_i(n.t1), lp_i(n.s2), lp_i(n.t2)}, RGBA(0, 0, 0, 0));
  for (const old_horizon_cut_struct* r : {&OLD_AH_GLASS_ROLL, &OLD_AH_MECH_ROLL})
    lp_paint_roll_scale(c, r->s, r->t, r->half_s - 3.0f);
  for (int glass = 0; glass < 2; ++glass)
    for (int k = 0; k < 3; ++k) lp_paint_fd(c, OLD_FD_CUTS[glass][k], k);
}

// The tapes' strips: digits down the drum strip, the compass and heading strips' graduations and
// numerals, the minus sign, the "KT" label and the tick cells.
void lp_paint_strips(raster_canvas_class* c, bool lit) {
  const rgba_struct ink = lit ? RGBA(255, 248, 230) : kLpInk;
  c->fill({lp_i(OLD_DRUM_S1), lp_i(OLD_DRUM_T0 - OLD_DRUM_HALF), lp_i(OLD_DRUM_S2),
           lp_i(OLD_DRUM_T0 + OLD_DRUM_DT * (OLD_DRUM_DIGITS - 1) + OLD_DRUM_HALF)},
          RGBA(16, 16, 18));
  for (int d = 0; d < OLD_DRUM_DIGITS; ++d) {
    // The pixel font's digits are 7 rows tall from row 2 of their cell.
    const int y = lp_i(OLD_DRUM_T0 + OLD_DRUM_DT * static_cast<float>(d)) - 4 - PFONT_BASELINE_ROW;
    PFONT_draw_glyph(c, lp_i(OLD_DRUM_S1), y, static_cast<unsigned char>('0' + d % 10), true, ink);
  }
  // Compass strip: heading h at s base + rate h, a graduation every 10 degrees, letters at the
  // cardinal points and numerals between.
  c->fill({0, lp_i(OLD_COMPASS_STRIP_T1), lp_i(OLD_COMPASS_STRIP_BASE + OLD_COMPASS_STRIP_HALF),
           lp_i(OLD_COMPASS_STRIP_T2)},
          RGBA(16, 16, 18));
  static const char* const cardinal[4] = {"N", "E", "S", "W"};
  for (int h = -40; h <= 400; h += 10) {
    const float s = OLD_COMPASS_STRIP_BASE + OLD_COMPASS_STRIP_RATE * static_cast<float>(h);
    if (s < 0.5f || s > OLD_COMPASS_STRIP_BASE + OLD_COMPASS_STRIP_HALF - 0.5f) continue;
    c->fill({lp_i(s), lp_i(OLD_COMPASS_STRIP_T2) - 2, lp_i(s) + 1, lp_i(OLD_COMPASS_STRIP_T2)}, ink);
    const int hw = ((h % 360) + 360) % 360;
    if (hw % 90 == 0)
      PFONT_draw_glyph(c, lp_i(s) - 2, lp_i(OLD_COMPASS_STRIP_T1) - PFONT_BASELINE_ROW,
                       static_cast<unsigned char>(cardinal[hw / 90][0]), true, ink);
  }
  // Heading strip: a graduation every 5 degrees, longer every 10, the tens of every 30.
  c->fill({1, lp_i(OLD_HEADING_STRIP_T1), lp_i(OLD_SHEET_PIX), lp_i(OLD_HEADING_STRIP_T2)},
          RGBA(16, 16, 18));
  for (int h = -30; h <= 390; h += 5) {
    const float s = OLD_HEADING_STRIP_BASE + OLD_HEADING_STRIP_RATE * static_cast<float>(h);
    if (s < 1.5f || s > OLD_SHEET_PIX - 1.0f) continue;
    const int len = h % 10 == 0 ? 4 : 2;
    c->fill({lp_i(s), lp_i(OLD_HEADING_STRIP_T2) - len, lp_i(s) + 1, lp_i(OLD_HEADING_STRIP_T2)}, ink);
    const int hw = ((h % 360) + 360) % 360;
    if (hw % 30 == 0) {
      const std::string label = std::to_string(hw / 10);
      PFONT_draw_text(c, lp_i(s) - PFONT_text_dx(label) / 2,
                      lp_i(OLD_HEADING_STRIP_T1) + 1 - PFONT_BASELINE_ROW, label, ink);
    }
  }
  c->fill({lp_i(OLD_MINUS_S1), lp_i(OLD_MINUS_T1) + 2, lp_i(OLD_MINUS_S2), lp_i(OLD_MINUS_T1) + 3},
          ink);
  PFONT_draw_text(c, lp_i(OLD_KT_S1) + 2, lp_i(OLD_KT_T1) - PFONT_BASELINE_ROW, "KT", ink);
  c->fill({lp_i(OLD_TICK_MAJOR_S1), lp_i(OLD_TICK_T1), lp_i(OLD_TICK_MAJOR_S2), lp_i(OLD_TICK_T2)},
          ink);
  c->fill({lp_i(OLD_TICK_MINOR_S1) + 1, lp_i(OLD_TICK_T1) + 5, lp_i(OLD_TICK_MINOR_S2) - 1,
           lp_i(OLD_TICK_T2)},
          ink);
}

// The blend sheet: the horizons' shading layer, darker towards its rim (alpha only), and the
// compass glass's highlight.
void lp_paint_blend(raster_canvas_class* c) {
  const float cx = OLD_SHEET_BLEND_PIX * 0.5f;
  const float cy = (OLD_AH_SHADE_T1 + OLD_AH_SHADE_T2) * 0.5f;
  for (int y = lp_i(OLD_AH_SHADE_T1); y < lp_i(OLD_AH_SHADE_T2); ++y)
    for (int x = 0; x < OLD_SHEET_BLEND_PIX; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - cx) / cx;
      const float dy = (static_cast<float>(y) + 0.5f - cy) / ((OLD_AH_SHADE_T2 - OLD_AH_SHADE_T1) * 0.5f);
      const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
      c->set(x, y, RGBA(0, 0, 0, lp_i(40.0f + 200.0f * r * r)));
    }
  c->gradient({lp_i(OLD_COMPASS_GLASS_S1), lp_i(OLD_COMPASS_GLASS_T1), lp_i(OLD_COMPASS_GLASS_S2),
               lp_i(OLD_COMPASS_GLASS_T2)},
              RGBA(255, 255, 255, 30), RGBA(255, 255, 255, 150));
}

}  // namespace

std::vector<std::string> DATAGEN_legacy_panel_images() {
  std::vector<std::string> out;
  for (const geo_legacy_layer_struct& l : GEO_LEGACY_IMAGES) out.push_back(l.fallback);
  return out;
}

raster_canvas_class DATAGEN_paint_legacy_sheet(int k) {
  const int side = lp_sheet_side(k);
  raster_canvas_class c(side, side, RGBA(0, 0, 0, 0));
  const bool lit = k == kLpNearestLit || k == kLpLinearLit;
  if (k == kLpNearest || k == kLpNearestLit) {
    for (const datagen_legacy_cut_struct& cut : DATAGEN_legacy_cuts())
      if (cut.sheet == OLD_REF_NEAREST && cut.name.compare(0, 4, "map ") == 0)
        lp_paint_map_cell(&c, cut, lit);
      else if (cut.name == lp_state_name(219, 1) || cut.name == lp_state_name(227, 1))
        lp_paint_readout_box(&c, cut, lit);
      else if (cut.sheet == OLD_REF_NEAREST && cut.name.compare(0, 5, "font ") != 0 &&
               cut.type != kLpHorizonType)
        lp_paint_knob(&c, cut, lit);
    lp_paint_cover(&c, OLD_AH_GLASS_COVER, false, lit);
    lp_paint_cover(&c, OLD_AH_MECH_COVER, true, lit);
    lp_paint_glyphs(&c, OLD_REF_NEAREST, lit);
  } else if (k == kLpLinear || k == kLpLinearLit) {
    lp_paint_horizons(&c, lit);
    lp_paint_strips(&c, lit);
    for (const old_needle_struct& n : OLD_NEEDLES) lp_paint_needle(&c, n, lit);
    for (const old_card_cut_struct* cut : {&OLD_CARD_FIRST_CUT, &OLD_CARD_SECOND_CUT})
      lp_paint_card(&c, (cut->s1 + cut->s2) * 0.5f, (cut->t1 + cut->t2) * 0.5f,
                    (cut->s2 - cut->s1) * 0.5f, lit);
    lp_paint_glyphs(&c, OLD_REF_LINEAR, lit);
  } else if (k == kLpBlend) {
    lp_paint_blend(&c);
  } else {
    const float half = static_cast<float>(side) * 0.5f;
    lp_paint_card(&c, half, half, half - 1.0f, false);
  }
  return c;
}

std::string DATAGEN_make_legacy_sheet(const std::string& tree, const datagen_file_struct& file) {
  const std::string bitmaps = DATAGEN_folder_literal(&bmp_path);
  int k = -1;
  for (int i = 0; i < GEO_LEGACY_LAYERS; ++i)
    if (file.path == bitmaps + GEO_LEGACY_IMAGES[i].fallback) k = i;
  if (file.path == DATAGEN_LEGACY_DEMO_SHEET) k = kLpNearest;
  if (k < 0) return "not a legacy sheet";
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (ec) return "cannot create the folder of " + path + ": " + ec.message();
  return RASTER_write_png(DATAGEN_paint_legacy_sheet(k), path);
}

// ---- the demonstration aircraft -----------------------------------------------------------------

namespace {

struct lp_slot_struct {
  int type;
  float x, y;
};

// The classic trainer's panel on the 1024 x 768 screen, y up, every slot at its art's base size
// and no two overlapping: the tail number, switches along the bottom, annunciators over the
// six-pack, the clock and the engine dial on the left, the six-pack in the middle (the attitude
// indicator's square bezel reaches 20 pixels past its dial, so the columns keep that room), the
// fuel gauge beside it, the
// radio stack on the right with the autopilot below it, levers, flaps and trim along the bottom,
// the EFIS moving map above the six-pack and its layer switches beside it, the FMS above those at
// the left: the top right corner is the simulator's, where it writes its status lines.
// Slots keep their order (the tests name the engine dial, the airspeed and the clock by slot).
const std::vector<lp_slot_struct>& lp_demo_panel() {
  static const std::vector<lp_slot_struct> slots = {
      {0, 140, 390},
      {499, 270, 310}, {523, 426, 310}, {533, 582, 310},
      {546, 270, 164}, {557, 426, 164}, {570, 582, 164},
      {186, 892, 534}, {193, 892, 450}, {200, 892, 366}, {204, 892, 272}, {173, 892, 178},
      {296, 110, 150}, {409, 680, 164},
      {133, 540, 60}, {135, 590, 60}, {137, 640, 60}, {149, 700, 60}, {158, 740, 60},
      {377, 324, 407}, {379, 392, 407}, {381, 460, 407}, {383, 528, 407},
      {166, 110, 285},
      {446, 800, 112}, {449, 836, 112}, {455, 872, 112},
      {438, 828, 72}, {439, 958, 72}, {440, 828, 36}, {441, 958, 36},
      {1, 80, 60}, {2, 120, 60}, {3, 160, 60}, {4, 200, 60}, {5, 240, 60},
      {207, 150, 672},
      {219, 426, 552}, {218, 150, 470},
  };
  return slots;
}

void lp_fill_demo(int p) {
  DATAGEN_fill_trainer(p);
  veh_struct& v = veh[p];
  std::memset(v.tailnum, 0, sizeof v.tailnum);
  C_to_C(DATAGEN_LEGACY_DEMO_TAIL, v.tailnum, sizeof v.tailnum);
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    v.ins_type[s] = -1;
    v.ins_x[s] = v.ins_y[s] = 0.0f;
    v.ins_size[s] = 1.0f;
    v.ins_specs[s] = 0;
  }
  const std::vector<lp_slot_struct>& slots = lp_demo_panel();
  for (size_t s = 0; s < slots.size(); ++s) {
    v.ins_type[s] = slots[s].type;
    v.ins_x[s] = slots[s].x;
    v.ins_y[s] = slots[s].y;
  }
}

}  // namespace

std::vector<std::string> DATAGEN_legacy_demo_layout_faults() {
  std::vector<std::string> faults;
  const std::vector<lp_slot_struct>& slots = lp_demo_panel();
  std::vector<datagen_slot_box_struct> boxes;
  for (const lp_slot_struct& s : slots) boxes.push_back(DATAGEN_slot_box({s.type, s.x, s.y, 1.0f, 0}));
  const auto name = [&](size_t k) {
    return "slot " + std::to_string(k) + " (type " + std::to_string(slots[k].type) + ")";
  };
  // The simulator writes its warnings (data output, carburettor ice, over-speeds, ...) centred at
  // x 898, 30 to 100 pixels below the top of the screen: no slot lies under them.
  const datagen_slot_box_struct status{898.0f - 100.0f, kLpScreenDy - 112.0f, 898.0f + 100.0f,
                                       kLpScreenDy - 20.0f};
  for (size_t i = 0; i < boxes.size(); ++i) {
    const datagen_slot_box_struct& a = boxes[i];
    if (a.x1 < 0.0f || a.y1 < 0.0f || a.x2 > kLpScreenDx || a.y2 > kLpScreenDy)
      faults.push_back(name(i) + " leaves the screen");
    if (a.x1 < status.x2 && status.x1 < a.x2 && a.y1 < status.y2 && status.y1 < a.y2)
      faults.push_back(name(i) + " lies under the simulator's status lines");
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const datagen_slot_box_struct& b = boxes[j];
      if (a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2)
        faults.push_back(name(i) + " overlaps " + name(j));
    }
  }
  return faults;
}

std::string DATAGEN_make_legacy_demo(const std::string& tree, const datagen_file_struct& file) {
  std::string fault = DATAGEN_acf_parent(tree, file);
  if (!fault.empty()) return fault;
  lp_fill_demo(kLpSlot);
  const bool settled = DATAGEN_acf_settle_contact(kLpSlot);
  const int ok = settled && DATAGEN_acf_write(kLpSlot, tree, file.path);
  clear_acf(kLpSlot);
  if (!settled) return "its resting attitude does not settle";
  return ok ? "" : "the aircraft could not be written";
}

// ---- the check ----------------------------------------------------------------------------------

namespace {

void lp_verify_sheet(const std::string& tree, const datagen_file_struct& file, int k,
                     std::vector<std::string>* faults) {
  raster_canvas_class c(1, 1);
  const std::string err = DATAGEN_read_image(DATAGEN_tree_path(tree, file.path), &c);
  if (!err.empty()) {
    faults->push_back(file.path + ": " + err);
    return;
  }
  const int side = lp_sheet_side(k);
  if (c.width() != side || c.height() != side) {
    faults->push_back(file.path + ": " + std::to_string(c.width()) + " x " +
                      std::to_string(c.height()) + ", not " + std::to_string(side) + " x " +
                      std::to_string(side));
    return;
  }
  const int sheet = k == kLpNearest || k == kLpNearestLit ? OLD_REF_NEAREST
                    : k == kLpLinear || k == kLpLinearLit ? OLD_REF_LINEAR
                                                          : 0;
  if (!sheet) return;
  // Every visible glyph holds ink inside its cell.
  for (const old_charset_struct& set : OLD_CHARSETS) {
    if (set.sheet != sheet || set.charset == OLD_CHARSET_UNPAINTED) continue;
    const std::string chars = lp_map_chars(set.map);
    for (int i = 0; i < set.cells; ++i) {
      if (chars[i] == ' ') continue;
      const int x0 = static_cast<int>(std::floor(set.s_pix + set.ds_pix * (i % set.cells_per_row)));
      const int y0 = static_cast<int>(set.t_pix + set.dt_pix * (i / set.cells_per_row));
      int ink = 0;
      for (int y = y0; y < y0 + static_cast<int>(set.dt_pix); ++y)
        for (int x = x0; x < x0 + static_cast<int>(set.ds_pix); ++x) ink += c.get(x, y).a > 128;
      if (!ink)
        faults->push_back(file.path + ": glyph '" + std::string(1, chars[i]) + "' of charset " +
                          std::to_string(set.charset) + " has no ink");
    }
  }
  // A round dial's needles end on its dial, whatever way they turn: their ink reaches no further
  // ahead of the pivot than the dial's radius inside its bezel, and at least half of it.
  if (sheet == OLD_REF_LINEAR)
    for (const datagen_legacy_dial_struct& d : DATAGEN_legacy_dials()) {
      const float dial = DATAGEN_round_dial_radius(d.type);
      for (int k : d.styles) {
        const old_needle_struct& n = OLD_NEEDLES[k];
        const float pivot = n.t1 + (n.t2 - n.t1) * n.rat;
        float reach = 0.0f;
        for (int y = static_cast<int>(pivot); y < static_cast<int>(n.t2); ++y)
          for (int x = static_cast<int>(n.s1); x < static_cast<int>(n.s2); ++x)
            if (c.get(x, y).a > 128) reach = std::max(reach, static_cast<float>(y) + 1.0f - pivot);
        const std::string what = file.path + ": needle " + std::to_string(k) + " of instrument " +
                                 std::to_string(d.type) + " reaches " + std::to_string(reach);
        if (reach > dial - 1.0f)
          faults->push_back(what + " past its dial of radius " + std::to_string(dial));
        else if (reach < dial * 0.5f)
          faults->push_back(what + ", short of half its dial of radius " + std::to_string(dial));
      }
    }
  // Every knob, lamp and needle cut holds art.
  for (const datagen_legacy_cut_struct& cut : DATAGEN_legacy_cuts()) {
    if (cut.sheet != sheet || cut.name.compare(0, 5, "font ") == 0) continue;
    const raster_rect_struct r = lp_rect(cut);
    int ink = 0;
    for (int y = r.y0; y < r.y1; ++y)
      for (int x = r.x0; x < r.x1; ++x) ink += c.get(x, y).a > 128;
    if (!ink) faults->push_back(file.path + ": cut " + cut.name + " is empty");
    // An annunciator lamp reads as its legend: bright strokes on dark glass, neither alone (the
    // stall light shares part of one lamp's place, so only both being there is asked).
    if (cut.type >= OLD_ANN_FIRST && cut.type <= OLD_ANN_LAST) {
      int bright = 0, dark = 0;
      for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
          const rgba_struct p = c.get(x, y);
          const int level = (p.r + p.g + p.b) / 3;
          bright += p.a > 128 && level > 150;
          dark += p.a > 128 && level < 60;
        }
      if (bright < 10 || dark < 10)
        faults->push_back(file.path + ": annunciator " + cut.name + " shows no legend");
    }
  }
}

void lp_verify_demo(const std::string& tree, const datagen_file_struct& file,
                    std::vector<std::string>* faults) {
  const std::string where = file.path + ": ";
  const std::string app_path_was = app_path;
  APP_set_paths(tree.empty() || tree.back() == '/' ? tree : tree + "/");
  clear_acf(kLpSlot);
  const std::string path = app_path + file.path;
  C_to_C(path.c_str(), veh[kLpSlot].path, sizeof veh[kLpSlot].path);
  ACF_set_post_read_policy({0, 0, 0, 0});  // reading steps only
  const int read = IO_acf(0, kLpSlot, 1);
  ACF_reset_post_read_policy();
  if (!read) {
    faults->push_back(where + "the aircraft reader does not take it");
  } else {
    const std::vector<lp_slot_struct>& slots = lp_demo_panel();
    for (const std::string& f : DATAGEN_legacy_demo_layout_faults()) faults->push_back(where + f);
    for (size_t s = 0; s < slots.size(); ++s)
      if (veh[kLpSlot].ins_type[s] != slots[s].type ||
          veh[kLpSlot].ins_x[s] != slots[s].x || veh[kLpSlot].ins_y[s] != slots[s].y)
        faults->push_back(where + "slot " + std::to_string(s) + " reads back otherwise");
    if (std::strncmp(veh[kLpSlot].tailnum, DATAGEN_LEGACY_DEMO_TAIL, sizeof veh[kLpSlot].tailnum))
      faults->push_back(where + "its tail number reads back otherwise");
  }
  clear_acf(kLpSlot);
  APP_set_paths(app_path_was);
  const int flag = DATAGEN_legacy_flag_of(tree, file.path);
  if (flag < 0) faults->push_back(where + "the simulator's loader does not load it");
  else if (flag != 1) faults->push_back(where + "its texture stage leaves the legacy flag unset");
}

}  // namespace

void DATAGEN_verify_legacy_panel(const std::string& tree, const datagen_file_struct& file,
                                 std::vector<std::string>* faults) {
  if (file.path == DATAGEN_LEGACY_DEMO_AIRCRAFT) return lp_verify_demo(tree, file, faults);
  if (file.path == DATAGEN_LEGACY_DEMO_SHEET) return lp_verify_sheet(tree, file, kLpNearest, faults);
  const std::string bitmaps = DATAGEN_folder_literal(&bmp_path);
  for (int k = 0; k < GEO_LEGACY_LAYERS; ++k)
    if (file.path == bitmaps + GEO_LEGACY_IMAGES[k].fallback) {
      lp_verify_sheet(tree, file, k, faults);
      // The table itself, once: with the day nearest sheet.
      if (k == kLpNearest)
        for (const std::string& f : DATAGEN_legacy_cut_faults(DATAGEN_legacy_cuts()))
          faults->push_back(file.path + ": " + f);
      return;
    }
  faults->push_back(file.path + ": not a file of the legacy panel kit");
}
