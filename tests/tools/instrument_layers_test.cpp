// The instruments' layer images: the generated tree holds every layer the art rows list, with the
// sizes and font cells the rows give, and the verify check names a damaged or missing layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ins_tables.h"
#include "panel/art_contract.h"
#include "tests/support/test_support.h"
#include "tests/tools/generated_tree.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"

namespace {

// The table path of the tail-number plate's lettering.
std::string ilt_tail_layer_path() {
  for (const std::string& p : DATAGEN_instrument_layer_paths())
    if (p.find("tailnum-4.png") != std::string::npos) return p;
  return "";
}

// Whether any texel of the box (x0..x1, y0..y1, exclusive ends) has alpha.
bool ilt_inked(const raster_canvas_class& c, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (c.get(x, y).a > 0) return true;
  return false;
}

TEST(InstrumentLayers, EveryListedLayerIsGeneratedAndPassesItsCheck) {
  const std::vector<std::string> paths = DATAGEN_instrument_layer_paths();
  ASSERT_FALSE(paths.empty());
  std::vector<std::string> faults;
  for (const std::string& p : paths) {
    const datagen_file_struct* f = DATAGEN_find_file(p);
    ASSERT_NE(f, nullptr) << p;
    EXPECT_TRUE(f->checks & datagen_checks_t(DG_CHECK_INSTRUMENT_LAYER)) << p;
    DATAGEN_verify_instrument_layer(CORVESSA_TREE, *f, &faults);
  }
  EXPECT_TRUE(faults.empty()) << TOOLS_joined(faults);
}

TEST(InstrumentLayers, TheTailNumberFontHoldsItsLetters) {
  const std::string path = ilt_tail_layer_path();
  ASSERT_FALSE(path.empty());
  raster_canvas_class c(1, 1);
  ASSERT_EQ(DATAGEN_read_image(DATAGEN_tree_path(CORVESSA_TREE, path), &c), "");
  // One row of 53 cells of 8 x 12.
  ASSERT_EQ(c.width(), 424);
  ASSERT_EQ(c.height(), 12);
  EXPECT_FALSE(ilt_inked(c, 0, 0, 8, 12)) << "the space";
  // "N", "1" and "/" hold ink, each inside its own cell.
  for (int cell : {24, 2, 50}) {
    SCOPED_TRACE(cell);
    EXPECT_TRUE(ilt_inked(c, cell * 8, 0, cell * 8 + 8, 12));
  }
}

TEST(InstrumentLayers, BaseImagesHaveTheSizesOfTheirArtRows) {
  for (int t = 0; t < INS_TYPE_COUNT; ++t) {
    SCOPED_TRACE(ins_path[t]);
    raster_canvas_class c(1, 1);
    ASSERT_EQ(DATAGEN_read_image(
                  DATAGEN_tree_path(CORVESSA_TREE, "Resources:bitmaps:" + ins_path[t]), &c),
              "");
    EXPECT_EQ(c.width(), INS_art(t).base_dx);
    EXPECT_EQ(c.height(), INS_art(t).base_dy);
  }
}

TEST(InstrumentLayers, DamagedLayersAreNamed) {
  const std::string path = ilt_tail_layer_path();
  const datagen_file_struct* file = DATAGEN_find_file(path);
  ASSERT_NE(file, nullptr);
  const raster_canvas_class good = DATAGEN_paint_instrument_layer(0, 3);
  struct damage_case {
    const char* name;
    int dx, dy;      // the damaged image's sides; 0: the good image, edited
    int ink_cell;    // a cell given ink, or -1
    int clear_cell;  // a cell emptied, or -1
    bool write;      // false: the file is missing
    const char* problem;
  };
  const damage_case cases[] = {
      {"one texel narrower", 423, 12, -1, -1, true, "no whole multiple of its 53 cells"},
      {"a taller image", 424, 13, -1, -1, true, "its art row fixes 424 x 12"},
      {"the space inked", 0, 0, 0, -1, true, "the blank cell 0 of row 0 is not empty"},
      {"a letter missing", 0, 0, -1, 24, true, "font cell 24 of row 0 is empty"},
      {"no file", 0, 0, -1, -1, false, ""},
  };
  for (const damage_case& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder_class tmp;
    const std::string tree = tmp.path() + "tree";
    const std::string out = DATAGEN_tree_path(tree, path);
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    if (c.write) {
      raster_canvas_class img = c.dx ? raster_canvas_class(c.dx, c.dy, RGBA(0, 0, 0, 0)) : good;
      if (c.ink_cell >= 0) img.fill({c.ink_cell * 8 + 2, 4, c.ink_cell * 8 + 4, 6}, RGBA(255, 255, 255));
      if (c.clear_cell >= 0) img.fill({c.clear_cell * 8, 0, c.clear_cell * 8 + 8, 12}, RGBA(0, 0, 0, 0));
      ASSERT_EQ(RASTER_write_png(img, out), "");
    }
    std::vector<std::string> faults;
    DATAGEN_verify_instrument_layer(tree, *file, &faults);
    ASSERT_EQ(faults.size(), 1u) << TOOLS_joined(faults);
    EXPECT_EQ(faults[0].rfind(path + ": ", 0), 0u) << faults[0];
    EXPECT_NE(faults[0].find(c.problem), std::string::npos) << faults[0];
  }
}

}  // namespace
