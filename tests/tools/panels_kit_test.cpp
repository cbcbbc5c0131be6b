// The trainer's own panel picture: found by the loader's own path rule before the shared class
// panel, and its switch placards read back as a pilot reads them; a picture whose placards are
// missing, squashed, faint or cut off fails the verify pass's reading.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "aircraft/panel_path.h"
#include "core/acf_struct.h"
#include "core/records_reset.h"
#include "tests/support/global_guard.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/panel_layouts.h"

namespace {

// The plates of the trainer's bottom switch row, in picture texels: 1024 - 768 rows lie below
// the screen, and each plate stands on its switch's 32-pixel art at y 30.
constexpr int kPktHidden = 256;
constexpr int kPktRowTop = kPktHidden + 30 + 16;

bool pkt_any(const std::vector<std::string>& faults, const std::string& part) {
  for (const std::string& f : faults)
    if (f.find(part) != std::string::npos) return true;
  return false;
}

// Every texel of the rows y0..y1 - 1 over the switch row's width painted `c`.
void pkt_paint_rows(raster_canvas_class& c, int y0, int y1, rgba_struct colour) {
  c.fill({0, y0, 420, y1}, colour);
}

// Every light texel of the placards turned to `colour`.
void pkt_recolour_ink(raster_canvas_class& c, rgba_struct colour) {
  for (int y = kPktRowTop; y < kPktRowTop + 24; ++y)
    for (int x = 0; x < 420; ++x) {
      const rgba_struct t = c.get(x, y);
      if (t.r > 180 && t.g > 180 && t.b > 180) c.set(x, y, colour);
    }
}

}  // namespace

TEST(PanelsKit, TheTrainersOwnPanelIsTheOneTheLoaderTakesFirst) {
  global_guard_class guard;
  clear_acf(0);
  std::snprintf(veh[0].path, sizeof veh[0].path, "%s", ACF_DEFAULT_AIRCRAFT);
  veh[0].cockpit_type = DATAGEN_panel_layout(ACF_DEFAULT_AIRCRAFT)->cockpit_type;
  std::string own, shared;
  panel_path(PANEL_CLASS_OWN, 0, &own);
  panel_path(PANEL_CLASS_TREE, 0, &shared);
  EXPECT_EQ(own, DATAGEN_trainer_panel_path());
  EXPECT_NE(own, shared);
  // Not the aircraft's own per-view picture: with that one the loader would leave the instrument
  // faces uncomposited and the live dials without their scales.
  std::string per_view;
  panel_path(PANEL_OWN, 0, &per_view);
  EXPECT_NE(own, per_view);
  clear_acf(0);
}

TEST(PanelsKit, SwitchPlacardsReadBackAndDamagedOnesAreFound) {
  EXPECT_EQ(DATAGEN_placard_faults(DATAGEN_paint_trainer_panel()), std::vector<std::string>{});

  struct damage_case {
    const char* name;
    void (*damage)(raster_canvas_class&);
    const char* fault;
  };
  const damage_case cases[] = {
      {"the shared class panel has no placards",
       [](raster_canvas_class& c) {
         c = DATAGEN_paint_class_panel(
             DATAGEN_class_panels()[static_cast<size_t>(
                 DATAGEN_panel_layout(ACF_DEFAULT_AIRCRAFT)->cockpit_type)]);
       },
       "lines of text"},
      {"the upper line's two lowest rows painted over",
       [](raster_canvas_class& c) {
         pkt_paint_rows(c, kPktRowTop + 13, kPktRowTop + 15, RGBA(22, 22, 24));
       },
       "rows tall"},
      {"the words drawn in grey on the plate",
       [](raster_canvas_class& c) { pkt_recolour_ink(c, RGBA(60, 60, 62)); }, "lines of text"},
      {"the words over the plate's edge",
       [](raster_canvas_class& c) {
         for (int y = kPktRowTop + 3; y < kPktRowTop + 10; ++y) c.set(8, y, RGBA(240, 240, 240));
       },
       "run off the plate"},
      {"a plate of panel grey: the words do not stand out",
       [](raster_canvas_class& c) {
         for (int y = kPktRowTop + 1; y < kPktRowTop + 22; ++y)
           for (int x = 0; x < 420; ++x) {
             const rgba_struct t = c.get(x, y);
             if (t.r < 40) c.set(x, y, RGBA(170, 170, 170));
           }
       },
       "stand out"},
  };
  for (const damage_case& d : cases) {
    SCOPED_TRACE(d.name);
    raster_canvas_class c = DATAGEN_paint_trainer_panel();
    d.damage(c);
    const std::vector<std::string> faults = DATAGEN_placard_faults(c);
    EXPECT_TRUE(pkt_any(faults, d.fault)) << (faults.empty() ? "no fault" : faults[0]);
  }
}
