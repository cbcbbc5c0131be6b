// The generator's legacy panel kit: the cut table's own check (a cut off its sheet, a new cut
// over an old one), the sheets and the demonstration aircraft of the generated tree through the
// verify pass, and the faults it finds in damaged copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "panel/legacy/old_art.h"
#include "tests/support/test_support.h"
#include "tests/tools/generated_tree.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"
#include "tools/datagen/raster.h"

namespace {

std::vector<std::string> lpk_verify(const std::string& tree, const std::string& path) {
  const datagen_file_struct* f = DATAGEN_find_file(path);
  if (!f) return {"not in the table: " + path};
  std::vector<std::string> faults;
  DATAGEN_verify_legacy_panel(tree, *f, &faults);
  return faults;
}

std::string lpk_sheet(int k) {
  return DATAGEN_folder_literal(&bmp_path) + DATAGEN_legacy_panel_images()[k];
}

bool lpk_mentions(const std::vector<std::string>& faults, const std::string& what) {
  for (const std::string& f : faults)
    if (f.find(what) != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(LegacyPanelKit, TheCutTableHoldsTogetherAndANewOverlapIsReported) {
  std::vector<datagen_legacy_cut_struct> cuts = DATAGEN_legacy_cuts();
  EXPECT_EQ(TOOLS_joined(DATAGEN_legacy_cut_faults(cuts)), "");
  // Needle styles, both cards, nine painted glyph blocks are all in it.
  int needles = 0, fonts = 0;
  for (const datagen_legacy_cut_struct& c : cuts) {
    needles += c.name.compare(0, 7, "needle ") == 0;
    fonts += c.name.compare(0, 5, "font ") == 0;
  }
  EXPECT_EQ(needles, OLD_NEEDLE_STYLES);
  EXPECT_EQ(fonts, OLD_PANEL_CHARSETS - 1);
  struct damage_case {
    const char* name;
    datagen_legacy_cut_struct cut;
    const char* fault;
  };
  const damage_case cases[] = {
      // Over charset 110's block (1..127 x 387..442).
      {"a lamp over a glyph block", {"999:0", OLD_REF_NEAREST, 20, 400, 40, 410, 77, 43, 999},
       "cuts font 110 and 999:0 overlap"},
      // Over needle style 0 (88..99 x 0..98) on the linear sheet.
      {"a needle over a needle", {"needle 99", OLD_REF_LINEAR, 90, 10, 95, 60, 78, 0, -1},
       "cuts needle 0 and needle 99 overlap"},
      {"a cut past the top edge", {"998:0", OLD_REF_NEAREST, 300, 505, 310, 515, 79, 0, 998},
       "cut 998:0 does not lie on its sheet"},
  };
  for (const damage_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<datagen_legacy_cut_struct> copy = cuts;
    copy.push_back(c.cut);
    EXPECT_TRUE(lpk_mentions(DATAGEN_legacy_cut_faults(copy), c.fault))
        << TOOLS_joined(DATAGEN_legacy_cut_faults(copy));
  }
  // A one-pixel seam is no overlap: the toggles' 22-pixel cuts on their 21-pixel pitch.
  std::vector<datagen_legacy_cut_struct> seam = {
      {"a", OLD_REF_NEAREST, 0, 0, 22, 22, 1, 0, -1}, {"b", OLD_REF_NEAREST, 21, 0, 43, 22, 2, 0, -1}};
  EXPECT_TRUE(DATAGEN_legacy_cut_faults(seam).empty());
}

TEST(LegacyPanelKit, GeneratedSheetsAndDemonstrationAircraftPass) {
  temp_folder_class tmp;
  const std::string tree = TOOLS_generated_tree(tmp);
  for (int k = 0; k < 7; ++k) {
    SCOPED_TRACE(lpk_sheet(k));
    const datagen_file_struct* f = DATAGEN_find_file(lpk_sheet(k));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->checks & DG_CHECK_LEGACY_PANEL);
    EXPECT_EQ(TOOLS_joined(lpk_verify(tree, lpk_sheet(k))), "");
  }
  EXPECT_EQ(TOOLS_joined(lpk_verify(tree, DATAGEN_LEGACY_DEMO_SHEET)), "");
  EXPECT_EQ(TOOLS_joined(lpk_verify(tree, DATAGEN_LEGACY_DEMO_AIRCRAFT)), "");
  EXPECT_EQ(DATAGEN_legacy_flag_of(tree, DATAGEN_LEGACY_DEMO_AIRCRAFT), 1);
  // The default trainer has no legacy art: its panel stays the current one.
  EXPECT_EQ(DATAGEN_legacy_flag_of(tree, "Aircraft:General Aviation:Trainer:Trainer.acf"), 0);
}

TEST(LegacyPanelKit, DamagedCopiesAreCaught) {
  temp_folder_class tmp;
  const std::string tree = TOOLS_generated_tree(tmp);
  // The compass rose at the HSI rose's size: its cards would shrink to half.
  const std::string rose = DATAGEN_tree_path(tree, lpk_sheet(5));
  ASSERT_EQ(RASTER_write_png(DATAGEN_paint_legacy_sheet(6), rose), "");
  EXPECT_TRUE(lpk_mentions(lpk_verify(tree, lpk_sheet(5)), "128 x 128, not 256 x 256"));
  // A nearest sheet whose glyph of 'K' in charset 110 (cell 31: 61..67 x 398..409) was erased.
  const std::string near = DATAGEN_tree_path(tree, lpk_sheet(0));
  raster_canvas_class c = DATAGEN_paint_legacy_sheet(0);
  c.fill({61, 398, 67, 409}, RGBA(0, 0, 0, 0));
  ASSERT_EQ(RASTER_write_png(c, near), "");
  EXPECT_TRUE(lpk_mentions(lpk_verify(tree, lpk_sheet(0)), "glyph 'K' of charset 110 has no ink"));
  // The fuel-quantity lamp (385: 449..489 x 261..271) painted as plain glass, its legend lost.
  c = DATAGEN_paint_legacy_sheet(0);
  c.fill({449, 261, 489, 271}, RGBA(34, 30, 26));
  ASSERT_EQ(RASTER_write_png(c, near), "");
  EXPECT_TRUE(lpk_mentions(lpk_verify(tree, lpk_sheet(0)), "annunciator 385:0 shows no legend"));
  // Without its own sheet the Classic is a current-panel aircraft again.
  std::filesystem::remove(DATAGEN_tree_path(tree, DATAGEN_LEGACY_DEMO_SHEET));
  EXPECT_TRUE(lpk_mentions(lpk_verify(tree, DATAGEN_LEGACY_DEMO_AIRCRAFT),
                           "its texture stage leaves the legacy flag unset"));
}

// The HSI course pointers turn over the compass card: painted as thin arrows, they leave most of
// their cut clear (the card reads through) and their middle third empty for the deviation bar.
TEST(LegacyPanelKit, CoursePointersLeaveTheCardVisible) {
  for (int sheet : {2, 3}) {  // the linear sheet, day and lit
    const raster_canvas_class c = DATAGEN_paint_legacy_sheet(sheet);
    for (int k : {29, 30}) {
      SCOPED_TRACE(testing::Message() << "sheet " << sheet << " needle " << k);
      const old_needle_struct& n = OLD_NEEDLES[k];
      const int s1 = static_cast<int>(n.s1), s2 = static_cast<int>(n.s2);
      const int t1 = static_cast<int>(n.t1), t2 = static_cast<int>(n.t2);
      int ink = 0, middle = 0;
      for (int t = t1; t < t2; ++t)
        for (int s = s1; s < s2; ++s) {
          if (c.get(s, t).a <= 128) continue;
          ++ink;
          const float f = (t + 0.5f - n.t1) / (n.t2 - n.t1);
          middle += f > 0.4f && f < 0.6f;
        }
      EXPECT_GT(ink, 0);
      EXPECT_LT(ink, (s2 - s1) * (t2 - t1) / 4);
      EXPECT_EQ(middle, 0);
    }
  }
}

// The mechanical horizon's cover opens only over the shading layer: the ball is a square-cornered
// octagon reaching past the shading's lower edge, and a window wider than the shading shows its
// corners and lower edge round the shaded disc. Every clear texel of the cover's window lies within
// the shading's extent about the instrument's centre, and the window is still wide open there.
TEST(LegacyPanelKit, HorizonWindowOpensOnlyOverTheShading) {
  for (int sheet : {0, 1}) {  // the nearest sheet, day and lit
    SCOPED_TRACE(sheet);
    const raster_canvas_class c = DATAGEN_paint_legacy_sheet(sheet);
    const old_horizon_cut_struct& cut = OLD_AH_MECH_COVER;
    int clear = 0, outside = 0;
    for (int t = static_cast<int>(cut.t - cut.half_t); t < static_cast<int>(cut.t + cut.half_t); ++t)
      for (int s = static_cast<int>(cut.s - cut.half_s); s < static_cast<int>(cut.s + cut.half_s);
           ++s) {
        if (c.get(s, t).a > 0) continue;
        ++clear;
        const float x = s + 0.5f - cut.s, y = t + 0.5f - cut.t;
        outside += x < -OLD_AH_SHADE_X || x > OLD_AH_SHADE_X || y < -OLD_AH_SHADE_Y_LO ||
                   y > OLD_AH_SHADE_Y_HI;
      }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(clear, 90 * 90);  // a disc of radius 58 or so
  }
}
