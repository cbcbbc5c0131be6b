// The generated aircraft's panel layouts: the table is sound, the trainer carries what a new user
// needs, the kits write the table into the aircraft files, and the verify pass finds a panel whose
// slots overlap, leave the panel or differ from the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/hl_consts.h"
#include "core/msc_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "core/records_reset.h"
#include "panel/art_contract.h"
#include "tests/support/global_guard.h"
#include "tests/support/test_support.h"
#include "tests/tools/generated_tree.h"
#include "tools/datagen/aircraft_kit_local.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"
#include "tools/datagen/panel_layouts.h"

namespace {

std::vector<std::string> plt_verify(const std::string& tree, const std::string& path) {
  const datagen_file_struct* f = DATAGEN_find_file(path);
  if (!f) return {"not in the table: " + path};
  std::vector<std::string> faults;
  DATAGEN_verify_panel_layout(tree, *f, &faults);
  return faults;
}

size_t plt_index_of(const datagen_panel_layout_struct& l, int type, size_t from = 0) {
  for (size_t k = from; k < l.slots.size(); ++k)
    if (l.slots[k].type == type) return k;
  return l.slots.size();
}

}  // namespace

TEST(PanelLayouts, EveryLayoutIsSoundAndTheTrainerIsComplete) {
  ASSERT_EQ(DATAGEN_panel_layouts().size(), 4u);
  for (const datagen_panel_layout_struct& l : DATAGEN_panel_layouts()) {
    SCOPED_TRACE(l.path);
    EXPECT_EQ(TOOLS_joined(DATAGEN_panel_layout_faults(l, l.path)), "");
    const datagen_file_struct* f = DATAGEN_find_file(l.path);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->checks & datagen_checks_t(DG_CHECK_PANEL_LAYOUT));
  }
  // The trainer: every listed type as often as listed, and nothing of the glass cockpit.
  const datagen_panel_layout_struct* t = DATAGEN_panel_layout(ACF_DEFAULT_AIRCRAFT);
  ASSERT_NE(t, nullptr);
  std::vector<int> have;
  for (const datagen_panel_slot_struct& s : t->slots) have.push_back(s.type);
  for (int type : DATAGEN_trainer_panel_types()) {
    SCOPED_TRACE(type);
    const auto it = std::find(have.begin(), have.end(), type);
    ASSERT_NE(it, have.end());
    have.erase(it);
  }
  // Nothing beyond the list; the fuel gauge is there once per tank.
  EXPECT_EQ(have, std::vector<int>{});
  EXPECT_EQ(std::count(DATAGEN_trainer_panel_types().begin(), DATAGEN_trainer_panel_types().end(),
                       409),
            2);
  // The flat panel of the general-aviation class: the shield's lower edge is the limit.
  EXPECT_EQ(t->cockpit_type, 0);
  EXPECT_FLOAT_EQ(DATAGEN_panel_top(0), 420.0f - 46.0f);
}

TEST(PanelLayouts, SpecialStartAircraftCarryTheirDisplays) {
  // The orbiter: its three displays first, in the order the shuttle starts find them.
  const datagen_panel_layout_struct* o = DATAGEN_panel_layout(ACF_ORBITER_AIRCRAFT);
  ASSERT_NE(o, nullptr);
  ASSERT_GE(o->slots.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(o->slots[static_cast<size_t>(k)].type, 230 + k);
  for (int type : {634, 402, 403, 404, 405, 406, 407, 532})
    EXPECT_LT(plt_index_of(*o, type), o->slots.size()) << type;

  // The carrier aircraft: eight of each engine dial, engines 0..7 from left to right in slot
  // order, so the engine counters walk all eight.
  const datagen_panel_layout_struct* c = DATAGEN_panel_layout(ACF_CARRIER_AIRCRAFT);
  ASSERT_NE(c, nullptr);
  for (int type : {297, 304, 302}) {
    SCOPED_TRACE(type);
    float last_x = -1.0f;
    int n = 0;
    for (size_t k = plt_index_of(*c, type); k < c->slots.size(); k = plt_index_of(*c, type, k + 1)) {
      EXPECT_GT(c->slots[k].x, last_x);
      last_x = c->slots[k].x;
      ++n;
    }
    EXPECT_EQ(n, 8);
  }

  // The tanker: the glass types and the ten HUD elements in the glass, with the hoops.
  const datagen_panel_layout_struct* k = DATAGEN_panel_layout(ACF_TANKER_AIRCRAFT);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->hud, 1);
  for (int type : {233, 234, 227, 224, 218, 27, 28, 29, 266, 235, 243, 246, 247, 249, 252, 263,
                   264, 479, 480, 481, 482, 484, 487, 489, 491, 492, 498, 207, 198, 202, 151, 15,
                   84, 142, 377, 378})
    EXPECT_LT(plt_index_of(*k, type), k->slots.size()) << type;
  EXPECT_EQ(std::count_if(k->slots.begin(), k->slots.end(),
                          [](const datagen_panel_slot_struct& s) { return s.type == 134; }),
            4);
}

// Damaged copies of the trainer's layout: each fault is named.
TEST(PanelLayouts, DamagedLayoutsAreCaught) {
  const datagen_panel_layout_struct& trainer = *DATAGEN_panel_layout(ACF_DEFAULT_AIRCRAFT);
  const datagen_panel_layout_struct& tanker = *DATAGEN_panel_layout(ACF_TANKER_AIRCRAFT);
  const datagen_panel_layout_struct& orbiter = *DATAGEN_panel_layout(ACF_ORBITER_AIRCRAFT);
  const struct {
    const char* what;
    const datagen_panel_layout_struct* from;
    void (*change)(datagen_panel_layout_struct& l);
    const char* fault;
  } cases[] = {
      {"slot 1 moved onto slot 0", &trainer,
       [](datagen_panel_layout_struct& l) {
         l.slots[1].x = l.slots[0].x + 10.0f;
         l.slots[1].y = l.slots[0].y;
       },
       "slot 0 (type 499) overlaps slot 1 (type 526)"},
      // 96 pixels high around 330: reaches 378, into the shield above 374.
      {"the airspeed raised into the glare shield", &trainer,
       [](datagen_panel_layout_struct& l) { l.slots[0].y = 330.0f; }, "below the glare shield"},
      {"a switch off the left edge", &trainer,
       [](datagen_panel_layout_struct& l) { l.slots[plt_index_of(l, 68)].x = 10.0f; },
       "leaves the panel"},
      {"a type beyond the table", &trainer,
       [](datagen_panel_layout_struct& l) { l.slots[2].type = 654; }, "no such instrument type"},
      {"a zero scale", &trainer, [](datagen_panel_layout_struct& l) { l.slots[3].size = 0.0f; },
       "scale not positive"},
      {"a HUD element on the trainer", &trainer,
       [](datagen_panel_layout_struct& l) { l.slots.push_back({480, 512, 590, 1, 0}); },
       "without one"},
      {"a HUD element outside the glass", &tanker,
       [](datagen_panel_layout_struct& l) { l.slots[plt_index_of(l, 480)].x = l.hud_x + 300.0f; },
       "outside the head-up display's glass"},
      // The four throttles' mean moves to 566, where the grab-all box covers the third.
      {"a throttle moved into the middle", &tanker,
       [](datagen_panel_layout_struct& l) { l.slots[plt_index_of(l, 134)].x += 80.0f; },
       "grab-all box of types 133..134"},
      // The entry display at the screen's right edge: "Entry Trajectory 1: Relative Velocity"
      // from 90 pixels left of its centre, 37 cells of six pixels, runs past 1024.
      {"the entry display against the right edge", &orbiter,
       [](datagen_panel_layout_struct& l) { l.slots[plt_index_of(l, 232)].x = 900.0f; },
       "slot 2 (type 232): its page title runs off the panel"},
      // The horizontal display raised until its title meets the rocket buttons.
      {"the rocket buttons over the map's title", &orbiter,
       [](datagen_panel_layout_struct& l) { l.slots[plt_index_of(l, 231)].y = 200.0f; },
       "slot 1 (type 231): its page title lies under slot 5 (type 403)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    datagen_panel_layout_struct copy = *c.from;
    c.change(copy);
    const std::string faults = TOOLS_joined(DATAGEN_panel_layout_faults(copy, "copy"));
    EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
  }
}

// The generated tree holds the layouts; a trainer written with one slot moved onto another, or
// with a slot the table does not list, fails the check, and the trainer made again passes.
TEST(PanelLayouts, VerifyPassReadsTheLayoutsFromTheTree) {
  temp_folder_class tmp;
  const std::string tree = TOOLS_generated_tree(tmp);
  for (const datagen_panel_layout_struct& l : DATAGEN_panel_layouts()) {
    SCOPED_TRACE(l.path);
    EXPECT_EQ(TOOLS_joined(plt_verify(tree, l.path)), "");
  }

  constexpr int kSlot = 5;
  const datagen_file_struct& trainer = *DATAGEN_find_file(ACF_DEFAULT_AIRCRAFT);
  const struct {
    const char* what;
    void (*change)(veh_struct& v);
    const char* fault;
  } cases[] = {
      {"the attitude moved onto the airspeed",
       [](veh_struct& v) {
         v.ins_x[1] = v.ins_x[0];
         v.ins_y[1] = v.ins_y[0];
       },
       "overlaps"},
      {"the clock taken off",
       [](veh_struct& v) {
         for (int s = 0; s < ACF_PANEL_INS; ++s)
           if (v.ins_type[s] == 166) v.ins_type[s] = -1;
       },
       "lacks instrument type 166"},
      {"another class panel", [](veh_struct& v) { v.cockpit_type = 3; }, "cockpit class 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DATAGEN_fill_trainer(kSlot);
    c.change(veh[kSlot]);
    ASSERT_NE(DATAGEN_acf_write(kSlot, tree, trainer.path), 0);
    clear_acf(kSlot);
    const std::string faults = TOOLS_joined(plt_verify(tree, trainer.path));
    EXPECT_NE(faults.find(c.fault), std::string::npos) << faults;
    ASSERT_EQ(trainer.make(tree, trainer), "");
    EXPECT_EQ(TOOLS_joined(plt_verify(tree, trainer.path)), "");
  }
}

// The layout check draws each slot with the simulator's own handlers: a slot whose hot spots or
// letters leave its art is reported, whatever the table says of its box, and the check leaves the
// records it drew with as it found them.
TEST(PanelLayouts, CellsOutsideTheirArtAreFound) {
  global_guard_class guard;
  clear_acf(0);
  ASSERT_TRUE(DATAGEN_apply_panel_layout(ACF_DEFAULT_AIRCRAFT, 0));
  const veh_struct trainer = veh[0];
  const datagen_panel_layout_struct& layout = *DATAGEN_panel_layout(ACF_DEFAULT_AIRCRAFT);
  const int hot_spots_were = msc.show_hotspots, battery_was = *FM_settings().battery;

  // The radio stack and every other slot of the trainer keep their cells on their art.
  veh_struct aircraft = trainer;
  std::snprintf(aircraft.tailnum, sizeof aircraft.tailnum, "%s", "N42TC");
  EXPECT_EQ(DATAGEN_panel_cell_faults(layout, aircraft, "trainer"), std::vector<std::string>{});

  // A registration too long for its plate runs its letters off the plate's art.
  std::snprintf(aircraft.tailnum, sizeof aircraft.tailnum, "%s", "N1234567890");
  const std::vector<std::string> faults = DATAGEN_panel_cell_faults(layout, aircraft, "trainer");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("(type 0): a text cell"), std::string::npos) << faults[0];

  // Nothing the check drew with stays changed.
  EXPECT_EQ(std::memcmp(&veh[0].ins_type, &trainer.ins_type, sizeof trainer.ins_type), 0);
  EXPECT_EQ(msc.show_hotspots, hot_spots_were);
  EXPECT_EQ(*FM_settings().battery, battery_was);
  clear_acf(0);
}

// The flight-display elements that are a row of digits draw their glyphs at their font's cell
// size times the slot's scale: on every shipped panel those digits must stand high and wide
// enough to read (the panels' smallest lettering is 6 pixels high).
TEST(PanelLayouts, ReadoutElementsDigitsAreLargeEnoughToRead) {
  constexpr int kReadoutTypes[] = {240, 241, 242, 249, 251, 252, 253, 262, 634};
  constexpr float kLeastGlyphDy = 6.0f, kLeastGlyphDx = 4.0f;
  for (const datagen_panel_layout_struct& l : DATAGEN_panel_layouts())
    for (size_t k = 0; k < l.slots.size(); ++k) {
      const datagen_panel_slot_struct& s = l.slots[k];
      if (std::find(std::begin(kReadoutTypes), std::end(kReadoutTypes), s.type) == std::end(kReadoutTypes))
        continue;
      SCOPED_TRACE(std::string(l.path) + " slot " + std::to_string(k) + " type " + std::to_string(s.type));
      const ins_layer_art_struct& font = INS_art(s.type).layer[3];
      ASSERT_EQ(font.kind, ART_DIGIT_FONT);
      const raster_canvas_class glyphs = DATAGEN_paint_instrument_layer(s.type, 3);
      const float glyph_dy = static_cast<float>(glyphs.height()) / std::max(1, font.rows) * s.size;
      const float glyph_dx = static_cast<float>(glyphs.width()) / std::max(1, font.frames) * s.size;
      EXPECT_GE(glyph_dy, kLeastGlyphDy);
      EXPECT_GE(glyph_dx, kLeastGlyphDx);
    }
}

// The HUD's elements are drawn about their own slots. Its airspeed and altitude tapes write their
// labels about their centres (the airspeed's four digits from 7 units left of it with its ticks 5
// right, the altitude's six digits from 12 left with its ticks 19 left): on a panel with a HUD the
// two must stand apart, the airspeed on the left, and the heading strip and the digital readouts
// must keep clear of each other and of the tapes, so nothing writes over anything else.
TEST(PanelLayouts, HudElementsDoNotWriteOverEachOther) {
  constexpr float kTickDx = 8.0f;  // the longest tick mark
  int huds = 0;
  for (const datagen_panel_layout_struct& l : DATAGEN_panel_layouts()) {
    if (!l.hud) continue;
    ++huds;
    SCOPED_TRACE(l.path);
    const size_t a = plt_index_of(l, 481), h = plt_index_of(l, 482);
    ASSERT_LT(a, l.slots.size());
    ASSERT_LT(h, l.slots.size());
    auto cell = [](int type) {
      return static_cast<float>(DATAGEN_paint_instrument_layer(type, 3).width()) / NUM_DIM;
    };
    const float as = l.slots[a].size, hs = l.slots[h].size;
    const float speed_right =
        l.slots[a].x + as * std::max(-7.0f + 4.0f * cell(481), 5.0f + kTickDx);
    const float alt_left = l.slots[h].x + hs * (-19.0f - kTickDx);
    EXPECT_LT(speed_right, alt_left) << "airspeed tape at " << l.slots[a].x << ", altitude at "
                                     << l.slots[h].x;

    // The heading strip and the digital readouts are boxes of their own art about their slots:
    // no two of them may cover each other, nor stand in a tape's label column.
    struct hud_box_struct {
      int type;
      float x1, y1, x2, y2;
    };
    std::vector<hud_box_struct> boxes;
    for (const datagen_panel_slot_struct& s : l.slots) {
      const int layer = s.type == 484 ? 2 : 0;
      if (s.type != 484 && s.type != 489 && s.type != 491 && s.type != 492 && s.type != 498) continue;
      const ins_layer_art_struct& art = INS_art(s.type).layer[layer];
      ASSERT_GT(art.width, 0) << s.type;
      const float dx = static_cast<float>(art.width) / std::max(1, art.frames) * s.size / 2.0f;
      const float dy = static_cast<float>(art.height) * s.size / 2.0f;
      boxes.push_back({s.type, s.x - dx, s.y - dy, s.x + dx, s.y + dy});
    }
    EXPECT_EQ(boxes.size(), 5u);
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const hud_box_struct &p = boxes[i], &q = boxes[j];
        EXPECT_TRUE(p.x2 <= q.x1 || q.x2 <= p.x1 || p.y2 <= q.y1 || q.y2 <= p.y1)
            << "HUD types " << p.type << " and " << q.type << " cover each other";
      }
      if (boxes[i].type == 484) continue;  // the strip runs across the top, above the labels
      EXPECT_GT(boxes[i].x1, speed_right) << "HUD type " << boxes[i].type << " on the airspeed tape";
      EXPECT_LT(boxes[i].x2, alt_left) << "HUD type " << boxes[i].type << " on the altitude tape";
    }
  }
  EXPECT_GE(huds, 1);
}
