// The generated aircraft's panels. Positions are laid out by hand in rows and columns so that no
// two boxes touch and every box stays below the glare shield of the aircraft's class panel, where
// the mouse can reach it in the forward view of a 1024 x 768 window.
#include "tools/datagen/panel_layouts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "aircraft/files/acf_io.h"
#include "core/acf_struct.h"
#include "core/app_paths.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/ins_types.h"
#include "core/records_reset.h"
#include "core/scan.h"
#include "panel/art_contract.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"

namespace {

// The glare shield the panels kit paints reaches this many rows below the top edge it records.
constexpr int kPloShieldRows = 46;
constexpr float kPloPanelWidth = 1024.0f;

// The trainer on the general-aviation class panel, whose shield leaves rows 0..374 for the slots.
// Left: the flight instruments in three rows of four, the switches along the bottom. Middle: the
// compass and the annunciators under the shield, the autopilot, the engine gauges, the levers,
// flaps and trim. Right: the radio stack.
std::vector<datagen_panel_slot_struct> plo_trainer() {
  const float six = 0.75f;  // 96-pixel dials; those with corner knobs up to 105 pixels
  std::vector<datagen_panel_slot_struct> s = {
      // Flight instruments: airspeed, attitude, altimeter and the course indicator on top; turn
      // coordinator, HSI, vertical speed and the ADF needle below; clock, directional gyro,
      // tachometer and oil gauge at the bottom. The columns and rows leave room for the knobs
      // below the altimeter, the gyro, the vertical speed and the course indicator.
      {499, 50, 323, six, 0}, {526, 150, 323, six, 0}, {536, 254, 323, six, 0},
      {587, 356, 323, six, 0}, {546, 50, 219, six, 0}, {563, 150, 219, six, 0},
      {573, 254, 219, six, 0}, {595, 356, 219, six, 0}, {166, 50, 117, six, 0},
      {556, 150, 117, six, 0}, {296, 254, 117, six, 0}, {364, 356, 117, six, 0},
      // Switches: battery, avionics, generator, fuel pump, the five lights, pitot heat, parking
      // brake and the starter key.
      {68, 24, 30, 1, 0}, {67, 58, 30, 1, 0}, {92, 92, 30, 1, 0}, {90, 126, 30, 1, 0},
      {1, 160, 30, 1, 0}, {2, 194, 30, 1, 0}, {3, 228, 30, 1, 0}, {4, 262, 30, 1, 0},
      {5, 296, 30, 1, 0}, {40, 330, 30, 1, 0}, {66, 372, 30, 1, 0}, {87, 414, 30, 1, 0},
      // The compass and the annunciator row under the shield: test, master caution, low vacuum,
      // low voltage, fuel quantity, oil pressure.
      {551, 460, 340, 0.625f, 0}, {376, 520, 348, 0.75f, 0}, {377, 572, 348, 0.75f, 0},
      {383, 624, 348, 0.75f, 0}, {384, 676, 348, 0.75f, 0}, {385, 728, 348, 0.75f, 0},
      {390, 780, 348, 0.75f, 0},
      // Autopilot: HDG, HN, ALT and VVI engage buttons, the HDG lamp, the flight director and the
      // test button; below them the heading, altitude and vertical-speed selectors.
      {449, 440, 300, 0.75f, 0}, {452, 470, 300, 0.75f, 0}, {455, 500, 300, 0.75f, 0},
      {458, 530, 300, 0.75f, 0}, {420, 590, 300, 0.75f, 0}, {34, 640, 300, 0.75f, 0},
      {10, 670, 300, 0.75f, 0}, {439, 470, 262, 0.75f, 0}, {440, 580, 262, 0.75f, 0},
      {441, 690, 262, 0.75f, 0},
      // Engine and systems: CHT/EGT, ammeter, voltmeter, suction, Hobbs meter, the two fuel
      // gauges, the outside-air thermometer and the instrument brightness knob. The suction gauge
      // at its own size: its name is as wide as its face and would not read any smaller.
      {365, 470, 190, 0.75f, 0}, {373, 556, 214, 0.75f, 0}, {374, 610, 214, 0.75f, 0},
      {624, 672, 214, 1, 0}, {622, 734, 214, 0.75f, 0}, {409, 556, 160, 0.75f, 0},
      {409, 610, 160, 0.75f, 0}, {412, 700, 160, 0.75f, 0}, {103, 780, 214, 0.5f, 0},
      // Throttle, mixture and carburettor heat; the flap handle with its three lights; the pitch
      // trim wheel and its indicator; the tail-number plate.
      {133, 454, 95, 1, 0}, {137, 504, 95, 1, 0}, {139, 554, 95, 1, 0}, {149, 602, 95, 1, 0},
      {155, 652, 117, 0.5f, 0}, {156, 652, 97, 0.5f, 0}, {157, 652, 77, 0.5f, 0},
      {158, 704, 95, 1, 0}, {162, 744, 95, 1, 0}, {0, 790, 95, 0.75f, 0},
  };
  // The radio stack: audio panel, marker lights, two NAV/COM heads, ADF, DME, transponder and
  // the taller GPS, stacked from the shield down a hair apart (a head stands 44.9 pixels high at
  // this scale, the GPS 55.6).
  const int radios[7] = {173, 175, 186, 188, 190, 195, 200};
  for (int k = 0; k < 7; ++k)
    s.push_back({radios[k], 916, 351.0f - 45.0f * static_cast<float>(k), 0.535f, 0});
  s.push_back({204, 916, 30.6f, 0.535f, 0});
  return s;
}

// The tanker on the airliner class panel (rows 0..434). The glass PFD stands at its own size in
// the upper left, where its lettering reads (its readouts' rows are 8 of its pixels apart); the
// other displays in a row beside it under the shield, the flight-display elements below them and
// in a column at the right, the radios above the FMS, which stands at its own size in the lower
// right corner where the pedestal would hold it. The autopilot, the quadrant and the gear below
// the elements; the map controls, the autopilot's displays and the master lamps under the PFD.
// The HUD's slots lie in its glass.
// How far the HUD's airspeed and altitude tapes stand left and right of the glass's middle.
constexpr float kPloHudTapeDx = 80.0f;

std::vector<datagen_panel_slot_struct> plo_tanker(float hud_x, float hud_y) {
  std::vector<datagen_panel_slot_struct> s = {
      // PFD (416 x 320 with its soft keys), synthetic-vision window, EFIS map, MFD and ECAM.
      {233, 210, 272, 1, 0}, {227, 486, 368, 0.5f, 0}, {224, 616, 368, 0.5f, 0},
      {234, 746, 368, 0.5f, 0}, {266, 876, 368, 0.5f, 0},
      // The elements: airspeed and altitude in the right column; full rose, speed trend, true
      // and ground speed, Mach number, flaps and gear in a row below the displays. The rose and
      // the Mach readout are drawn small (the orbiter's display holds them at their own size),
      // so they stand larger here.
      {235, 983, 400, 0.25f, 0}, {243, 983, 334, 0.25f, 0}, {246, 454, 268, 0.625f, 0},
      {247, 522, 268, 0.25f, 0}, {249, 590, 268, 1, 0}, {252, 658, 268, 1, 0},
      {263, 726, 268, 0.25f, 0}, {264, 794, 268, 0.25f, 0},
      // The FMS at its own size, so its keys' legends read; the combined radio head and the
      // transponder (50.4 pixels high) above it.
      {207, 884, 96, 1, 0}, {198, 920, 272, 0.6f, 0}, {202, 920, 220, 0.6f, 0},
      // The map's mode selector and its range and mode knobs, under the PFD.
      {218, 30, 80, 0.25f, 0}, {27, 94, 70, 0.25f, 0}, {28, 164, 70, 0.25f, 0},
      {29, 234, 70, 0.25f, 0},
      // Autopilot: ATR, HDG, HN, ALT and VVI engage buttons; speed, heading, altitude and
      // vertical-speed selectors; their displays under the map controls.
      {448, 438, 208, 1, 0}, {451, 472, 208, 1, 0}, {454, 506, 208, 1, 0},
      {457, 540, 208, 1, 0}, {460, 574, 208, 1, 0}, {442, 608, 208, 1, 0},
      {443, 652, 208, 0.75f, 0}, {444, 694, 208, 1, 0}, {445, 728, 208, 1, 0},
      {434, 40, 18, 0.75f, 0}, {435, 94, 18, 0.75f, 0}, {436, 148, 18, 0.75f, 0},
      {437, 202, 18, 0.75f, 0},
      // Master caution and master warning.
      {377, 262, 18, 0.75f, 0}, {378, 316, 18, 0.75f, 0},
      // Four throttles around the grab-all box, flap handle, gear lights, speed brake and the
      // gear handle.
      {134, 446, 56, 1, 0}, {134, 496, 56, 1, 0}, {134, 596, 56, 1, 0},
      {134, 646, 56, 1, 0}, {151, 446, 140, 1, 0}, {15, 706, 80, 1, 0},
      {84, 496, 140, 1, 0}, {84, 532, 140, 1, 0}, {84, 568, 140, 1, 0},
      {142, 620, 140, 1, 0},
  };
  // The HUD's elements, each drawn about its own slot: frame and horizon in the glass's middle;
  // the airspeed tape with its trend in the left part and the altitude tape in the right, as a
  // pilot scans them; the heading tape along the top, clear of the tapes' drum windows; the
  // navigation source above the middle and the Mach, vertical-speed and radio-altitude readouts
  // one under another below it, between the tapes. On one centre they would write over each other.
  s.push_back({479, hud_x, hud_y, 1, 0});
  s.push_back({480, hud_x, hud_y, 1, 0});
  s.push_back({481, hud_x - kPloHudTapeDx, hud_y, 1, 0});
  s.push_back({482, hud_x + kPloHudTapeDx, hud_y, 1, 0});
  s.push_back({484, hud_x, hud_y + 96.0f, 1, 0});
  s.push_back({487, hud_x - kPloHudTapeDx + 38.0f, hud_y, 1, 0});
  s.push_back({498, hud_x, hud_y + 60.0f, 1, 0});
  s.push_back({489, hud_x, hud_y - 56.0f, 1, 0});
  s.push_back({492, hud_x, hud_y - 82.0f, 1, 0});
  s.push_back({491, hud_x, hud_y - 108.0f, 1, 0});
  return s;
}

// The carrier aircraft on the airliner class panel: the heavy-metal flight instruments on the
// left, then one column per engine of N1, EGT and fuel flow, engines 0..7 from left to right.
std::vector<datagen_panel_slot_struct> plo_carrier() {
  std::vector<datagen_panel_slot_struct> s = {
      {503, 60, 380, 0.75f, 0}, {522, 160, 380, 0.75f, 0}, {535, 260, 380, 0.75f, 0},
      {550, 60, 268, 0.75f, 0}, {559, 160, 268, 0.75f, 0},
      {151, 100, 130, 1, 0}, {15, 150, 130, 1, 0},
  };
  const int rows[3] = {297, 304, 302};
  const float ys[3] = {404, 344, 284};
  for (int r = 0; r < 3; ++r)
    for (int e = 0; e < 8; ++e)
      s.push_back({rows[r], 360.0f + 56.0f * static_cast<float>(e), ys[r], 0.375f, 0});
  return s;
}

// The orbiter on the general-aviation class panel: its three displays in a row (slots 0..2, in
// the order the shuttle starts look for them), the attitude globe and the six rocket buttons above
// them, clear of the titles the displays write 140 pixels above their centres, the orbital ground
// speed below, between the first two displays. The entry display stands far enough left for its
// longest page title (37 characters from 90 pixels left of its centre) to end on the screen.
std::vector<datagen_panel_slot_struct> plo_orbiter() {
  return {
      {230, 180, 182, 1, 0},      {231, 512, 182, 1, 0},      {232, 796, 182, 1, 0},
      {532, 512, 354, 0.3125f, 0}, {402, 400, 352, 1, 0},      {403, 436, 352, 1, 0},
      {404, 472, 352, 1, 0},      {405, 552, 352, 1, 0},      {406, 588, 352, 1, 0},
      {407, 624, 352, 1, 0},      {634, 346, 36, 1, 0},
  };
}

bool plo_is_hud(int type) { return INS_type_row(type) && INS_type_row(type)->family == FAM_HUD; }

std::string plo_slot_name(const datagen_panel_layout_struct& layout, size_t k) {
  return "slot " + std::to_string(k) + " (type " + std::to_string(layout.slots[k].type) + ")";
}

}  // namespace

const std::vector<datagen_panel_layout_struct>& DATAGEN_panel_layouts() {
  static const std::vector<datagen_panel_layout_struct> table = [] {
    constexpr float kHudX = 512, kHudY = 590, kHudDx = 240, kHudDy = 120;
    std::vector<datagen_panel_layout_struct> t;
    t.push_back({ACF_DEFAULT_AIRCRAFT, 0, plo_trainer(), 0, 0, 0, 0, 0, {}});
    t.push_back({ACF_TANKER_AIRCRAFT, 1, plo_tanker(kHudX, kHudY), 1, kHudX, kHudY, kHudDx, kHudDy,
                 {}});
    t.push_back({ACF_CARRIER_AIRCRAFT, 1, plo_carrier(), 0, 0, 0, 0, 0, {}});
    // The primary display (slot 0 at 180, 182) gets the attitude, rose and Mach elements.
    t.push_back({ACF_ORBITER_AIRCRAFT, 0, plo_orbiter(), 0, 0, 0, 0, 0,
                 {{252, 120, 172, 1, 0}, {246, 180, 112, 1, 0}, {236, 180, 252, 1, 0}}});
    return t;
  }();
  return table;
}

const datagen_panel_layout_struct* DATAGEN_panel_layout(const std::string& path) {
  for (const datagen_panel_layout_struct& l : DATAGEN_panel_layouts())
    if (path == l.path) return &l;
  return nullptr;
}

bool DATAGEN_apply_panel_layout(const std::string& path, int p) {
  const datagen_panel_layout_struct* l = DATAGEN_panel_layout(path);
  if (!l || p < 0 || p >= ACF_SLOTS) return false;
  veh_struct& v = veh[p];
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    v.ins_type[s] = -1;
    v.ins_x[s] = v.ins_y[s] = 0.0f;
    v.ins_size[s] = 1.0f;
    v.ins_specs[s] = 0;
  }
  for (size_t k = 0; k < l->slots.size() && k < static_cast<size_t>(ACF_PANEL_INS); ++k) {
    const datagen_panel_slot_struct& s = l->slots[k];
    v.ins_type[k] = s.type;
    v.ins_x[k] = s.x;
    v.ins_y[k] = s.y;
    v.ins_size[k] = s.size;
    v.ins_specs[k] = static_cast<unsigned char>(s.wiring);
  }
  v.cockpit_type = l->cockpit_type;
  if (l->hud) {
    v.has_HOOPS_HUD = 1;
    v.HUD_ctr_x = l->hud_x;
    for (float& y : v.HUD_ctr_y) y = l->hud_y;
    v.HUD_del_x = l->hud_dx;
    v.HUD_del_y = l->hud_dy;
  }
  return true;
}

datagen_slot_box_struct DATAGEN_slot_box(const datagen_panel_slot_struct& slot) {
  const ins_art_struct& art = INS_art(slot.type);
  const float hx = 0.5f * static_cast<float>(art.base_dx) * slot.size;
  const float hy = 0.5f * static_cast<float>(art.base_dy) * slot.size;
  return {slot.x - hx, slot.y - hy, slot.x + hx, slot.y + hy};
}

float DATAGEN_panel_top(int cockpit_type) {
  const std::vector<datagen_class_panel_struct>& panels = DATAGEN_class_panels();
  if (cockpit_type < 0 || cockpit_type >= static_cast<int>(panels.size())) return 0.0f;
  return static_cast<float>(panels[static_cast<size_t>(cockpit_type)].glare_top - kPloShieldRows);
}

const std::vector<int>& DATAGEN_trainer_panel_types() {
  // Every instrument a new user finds on the trainer's panel; the fuel gauge twice, one a tank.
  static const std::vector<int> types = {
      499, 526, 536, 546, 556, 573, 587, 563, 595, 551, 296, 364, 365, 373, 374, 409, 409,
      624, 412, 166, 622, 173, 175, 186, 188, 190, 195, 200, 204, 449, 452, 455, 458, 439,
      440, 441, 420, 34,  10,  376, 377, 383, 384, 385, 390, 68,  67,  92,  90,  1,   2,
      3,   4,   5,   40,  66,  87,  133, 137, 139, 149, 155, 156, 157, 158, 162, 103, 0};
  return types;
}

std::vector<std::string> DATAGEN_panel_layout_faults(const datagen_panel_layout_struct& layout,
                                                     const std::string& what) {
  std::vector<std::string> faults;
  const float top = DATAGEN_panel_top(layout.cockpit_type);
  if (layout.slots.size() > static_cast<size_t>(ACF_PANEL_INS))
    faults.push_back(what + ": " + std::to_string(layout.slots.size()) + " slots, more than " +
                     std::to_string(ACF_PANEL_INS));
  std::vector<datagen_slot_box_struct> boxes;
  for (size_t k = 0; k < layout.slots.size(); ++k) {
    const datagen_panel_slot_struct& s = layout.slots[k];
    const std::string name = what + ": " + plo_slot_name(layout, k);
    boxes.push_back(DATAGEN_slot_box(s));
    if (s.type < 0 || s.type >= INS_TYPE_COUNT) {
      faults.push_back(name + ": no such instrument type");
      continue;
    }
    if (!(s.size > 0.0f) || !std::isfinite(s.size)) faults.push_back(name + ": scale not positive");
    if (s.wiring < 0 || s.wiring > 3) faults.push_back(name + ": wiring outside 0..3");
    const datagen_slot_box_struct& b = boxes.back();
    if (plo_is_hud(s.type)) {
      if (!layout.hud)
        faults.push_back(name + ": a head-up display element on an aircraft without one");
      else if (std::fabs(s.x - layout.hud_x) > layout.hud_dx ||
               std::fabs(s.y - layout.hud_y) > layout.hud_dy)
        faults.push_back(name + ": outside the head-up display's glass");
      continue;
    }
    if (!(b.x1 >= 0.0f && b.y1 >= 0.0f && b.x2 <= kPloPanelWidth && b.y2 <= top))
      faults.push_back(name + ": box " + std::to_string(b.x1) + ".." + std::to_string(b.x2) +
                       " x " + std::to_string(b.y1) + ".." + std::to_string(b.y2) +
                       " leaves the panel below the glare shield (top " +
                       std::to_string(top) + ")");
  }
  // The levers' grab-all boxes, one per row, as the loader centres them.
  struct plo_grab_struct {
    datagen_slot_box_struct box;
    int lo, hi, count;
  };
  std::vector<plo_grab_struct> grabs;
  for (const ins_grab_all_row_struct& row : INS_GRAB_ALL) {
    float sum = 0.0f, y1 = 0.0f, y2 = 0.0f;
    int count = 0;
    for (size_t k = 0; k < layout.slots.size(); ++k)
      if (layout.slots[k].type >= row.lo && layout.slots[k].type <= row.hi) {
        sum += layout.slots[k].x;
        if (count == 0) y1 = boxes[k].y1, y2 = boxes[k].y2;
        ++count;
      }
    if (count == 0) continue;
    const float c = sum / static_cast<float>(count);
    grabs.push_back({{c - 20.0f, y1, c + 20.0f, y2}, row.lo, row.hi, count});
  }
  auto overlap = [](const datagen_slot_box_struct& a, const datagen_slot_box_struct& b) {
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
  };
  for (size_t i = 0; i < boxes.size(); ++i) {
    if (plo_is_hud(layout.slots[i].type)) continue;
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      if (plo_is_hud(layout.slots[j].type)) continue;
      if (overlap(boxes[i], boxes[j]))
        faults.push_back(what + ": " + plo_slot_name(layout, i) + " overlaps " +
                         plo_slot_name(layout, j));
    }
    const int type = layout.slots[i].type;
    // The shuttle displays write their page titles from 90 pixels left of their centre and 140
    // above it, up to 37 characters of their text font's cell: the title must end on the panel
    // and stand clear of every other slot.
    if (type == 231 || type == 232) {
      const datagen_panel_slot_struct& d = layout.slots[i];
      const float cell = static_cast<float>(INS_art(type).layer[3].width) / TXT_DIM;
      const datagen_slot_box_struct title{d.x - 90.0f * d.size, d.y + 140.0f * d.size,
                                          d.x + (-90.0f + 37.0f * cell) * d.size,
                                          d.y + 152.0f * d.size};
      if (title.x2 > kPloPanelWidth)
        faults.push_back(what + ": " + plo_slot_name(layout, i) + ": its page title runs off the panel");
      for (size_t j = 0; j < boxes.size(); ++j)
        if (j != i && !plo_is_hud(layout.slots[j].type) && overlap(title, boxes[j]))
          faults.push_back(what + ": " + plo_slot_name(layout, i) + ": its page title lies under " +
                           plo_slot_name(layout, j));
    }
    for (const plo_grab_struct& g : grabs) {
      if (g.count == 1 && type >= g.lo && type <= g.hi) continue;
      if (overlap(boxes[i], g.box))
        faults.push_back(what + ": " + plo_slot_name(layout, i) + " overlaps the grab-all box of types " +
                         std::to_string(g.lo) + ".." + std::to_string(g.hi));
    }
  }
  return faults;
}

namespace {

// Puts back the reader's log and policy and empties the slot the check read into.
struct plo_guard_class {
  int slot;
  std::ostream* log_was = nullptr;
  ~plo_guard_class() {
    clear_acf(slot);
    ACF_set_log(log_was);
    ACF_reset_post_read_policy();
  }
};

}  // namespace

void DATAGEN_verify_panel_layout(const std::string& tree, const datagen_file_struct& file,
                                 std::vector<std::string>* faults) {
  const datagen_panel_layout_struct* layout = DATAGEN_panel_layout(file.path);
  if (!layout) {
    faults->push_back(file.path + ": no panel layout for this aircraft");
    return;
  }

  // The file as the aircraft reader gives it, with no step after the read.
  constexpr int kPloSlot = 1;
  const std::string path = DATAGEN_tree_path(tree, file.path);
  if (path.size() >= sizeof(veh[kPloSlot].path)) {
    faults->push_back(file.path + ": the tree path is too long");
    return;
  }
  plo_guard_class guard{kPloSlot};
  std::ostringstream repairs;
  guard.log_was = ACF_set_log(&repairs);
  ACF_set_post_read_policy({0, 0, 0, 0});
  clear_acf(kPloSlot);
  const size_t cut = file.path.rfind(':');
  C_to_C(file.path.substr(cut == std::string::npos ? 0 : cut + 1).c_str(), veh[kPloSlot].name,
         sizeof(veh[kPloSlot].name));
  C_to_C(path.c_str(), veh[kPloSlot].path, sizeof(veh[kPloSlot].path));
  if (IO_acf(0, kPloSlot, 1) != 1) {
    faults->push_back(file.path + ": does not read back");
    return;
  }
  const veh_struct& v = veh[kPloSlot];
  // The panel as the file holds it must be sound itself, whatever the table says.
  datagen_panel_layout_struct held = *layout;
  held.slots.clear();
  const int first_overlay = ACF_PANEL_INS - static_cast<int>(layout->overlays.size());
  for (int s = 0; s < first_overlay; ++s)
    if (v.ins_type[s] != -1)
      held.slots.push_back({v.ins_type[s], v.ins_x[s], v.ins_y[s], v.ins_size[s], v.ins_specs[s]});
  held.cockpit_type = v.cockpit_type;
  for (const std::string& f : DATAGEN_panel_layout_faults(held, file.path)) faults->push_back(f);
  for (const std::string& f : DATAGEN_panel_cell_faults(held, v, file.path)) faults->push_back(f);
  if (v.cockpit_type != layout->cockpit_type)
    faults->push_back(file.path + ": cockpit class " + std::to_string(v.cockpit_type) + ", not " +
                      std::to_string(layout->cockpit_type));
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    const size_t k = static_cast<size_t>(s);
    datagen_panel_slot_struct want{-1, 0, 0, 1, 0};
    if (k < layout->slots.size()) want = layout->slots[k];
    if (s >= first_overlay) want = layout->overlays[static_cast<size_t>(s - first_overlay)];
    const std::string name = file.path + ": slot " + std::to_string(s);
    if (v.ins_type[s] != want.type) {
      faults->push_back(name + " holds type " + std::to_string(v.ins_type[s]) + ", not " +
                        std::to_string(want.type));
      continue;
    }
    if (want.type < 0) continue;
    if (v.ins_x[s] != want.x || v.ins_y[s] != want.y || v.ins_size[s] != want.size ||
        v.ins_specs[s] != want.wiring)
      faults->push_back(name + ": position, scale or wiring differ from the layout");
  }
  if (layout->hud && (v.has_HOOPS_HUD != 1 || v.HUD_ctr_x != layout->hud_x ||
                      v.HUD_ctr_y[0] != layout->hud_y))
    faults->push_back(file.path + ": the head-up display's glass or hoops differ from the layout");

  // The art every slot's type draws: its base image and the images of its art row's layers.
  const std::string bitmaps = DATAGEN_folder_literal(&bmp_path);
  std::vector<int> seen;
  for (const datagen_panel_slot_struct& s : layout->slots) {
    if (s.type < 0 || s.type >= INS_TYPE_COUNT) continue;
    if (std::find(seen.begin(), seen.end(), s.type) != seen.end()) continue;
    seen.push_back(s.type);
    const std::string base = bitmaps + ins_path[static_cast<size_t>(s.type)];
    std::error_code ec;
    if (!std::filesystem::is_regular_file(DATAGEN_tree_path(tree, base), ec))
      faults->push_back(file.path + ": type " + std::to_string(s.type) + " has no base image " +
                        base);
    const ins_art_struct& art = INS_art(s.type);
    for (int L = 0; L < 4; ++L) {
      if (art.layer[L].kind == ART_NONE) continue;
      const std::string layer = INS_layer_path(base, L);
      if (!std::filesystem::is_regular_file(DATAGEN_tree_path(tree, layer), ec))
        faults->push_back(file.path + ": type " + std::to_string(s.type) + " has no layer image " +
                          layer);
    }
  }

  // The trainer: every instrument the new user expects, as often as listed.
  if (file.path == ACF_DEFAULT_AIRCRAFT) {
    std::vector<int> have;
    for (int s = 0; s < ACF_PANEL_INS; ++s)
      if (v.ins_type[s] >= 0) have.push_back(v.ins_type[s]);
    for (int type : DATAGEN_trainer_panel_types()) {
      const auto it = std::find(have.begin(), have.end(), type);
      if (it == have.end())
        faults->push_back(file.path + ": the panel lacks instrument type " + std::to_string(type));
      else
        have.erase(it);
    }
  }
}
