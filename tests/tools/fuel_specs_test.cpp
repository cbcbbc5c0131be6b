// The fuel gauges' custom files: the generated ones read back through the loader's reader with
// the pivots their needle art turns about, and the verify check names a file or needle that
// disagrees.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "aircraft/ins_specs.h"
#include "core/ins_tables.h"
#include "panel/art_contract.h"
#include "tests/support/test_support.h"
#include "tests/tools/generated_tree.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"
#include "tools/datagen/ins_spec_table.h"

namespace {

const std::string kFuelBitmaps = "Resources:bitmaps:";

const ins_spec_file_struct* fst_file_of(int type) {
  for (int i = 0; i < INS_SPEC_FILES; ++i)
    if (INS_spec_files()[i].kind == INS_SPEC_CUSTOM && INS_spec_files()[i].index == type)
      return &INS_spec_files()[i];
  return nullptr;
}

TEST(FuelSpecs, GeneratedFilesReadBackWithTheTwinPivotsOfItsArt) {
  for (int type : {408, 410}) {
    SCOPED_TRACE(type);
    const ins_spec_file_struct* f = fst_file_of(type);
    ASSERT_NE(f, nullptr);
    const datagen_file_struct* file = DATAGEN_find_file(kFuelBitmaps + f->sub_path);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->checks & datagen_checks_t(DG_CHECK_FUEL_SPECS));
    std::vector<std::string> faults;
    DATAGEN_verify_fuel_specs(CORVESSA_TREE, *file, &faults);
    EXPECT_TRUE(faults.empty()) << TOOLS_joined(faults);
  }
  // The twin's left pivot 24 pixels left of the centre of its 64-pixel face, on the middle line.
  const ins_spec_file_struct* f = fst_file_of(410);
  std::ifstream in(DATAGEN_tree_path(CORVESSA_TREE, kFuelBitmaps + f->sub_path), std::ios::binary);
  ins_spec_record_struct got;
  std::string fault;
  ASSERT_TRUE(INS_parse_spec_file(in, *f, &got, &fault)) << fault;
  EXPECT_EQ(got.row[0][0], -24.0f);
  EXPECT_EQ(got.row[0][1], 0.0f);
}

TEST(FuelSpecs, DisagreeingFilesAndNeedlesAreNamed) {
  const ins_spec_file_struct* f = fst_file_of(410);
  ASSERT_NE(f, nullptr);
  const std::string spec = kFuelBitmaps + f->sub_path;
  const std::string needle = kFuelBitmaps + INS_layer_path(ins_path[410], 1);
  const datagen_file_struct* file = DATAGEN_find_file(spec);
  ASSERT_NE(file, nullptr);
  raster_canvas_class good(1, 1);
  ASSERT_EQ(DATAGEN_read_image(DATAGEN_tree_path(CORVESSA_TREE, needle), &good), "");
  struct damage_case {
    const char* name;
    const char* rows;
    bool flip;
    const char* problem;
  };
  const damage_case cases[] = {
      {"pivot off the face", "-40 0\n", false, "the pivot lies outside the face"},
      {"pivot moved", "-20 0\n", false, "not where the twin's needles are painted"},
      {"needle over the edge", "-24 25\n", false, "reaches off the face"},
      {"needle turned down", "-24 0\n", true, "pixels up from its pivot"},
      {"unreadable", "left middle\n", false, "the loader cannot read it"},
  };
  for (const damage_case& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder_class tmp;
    const std::string tree = tmp.path() + "tree";
    const std::string spec_out = DATAGEN_tree_path(tree, spec);
    std::filesystem::create_directories(std::filesystem::path(spec_out).parent_path());
    std::ofstream(spec_out, std::ios::binary) << "I\n750 version\n" << c.rows;
    raster_canvas_class img = good;
    if (c.flip)
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.set(x, y, good.get(x, img.height() - 1 - y));
    ASSERT_EQ(RASTER_write_png(img, DATAGEN_tree_path(tree, needle)), "");
    std::vector<std::string> faults;
    DATAGEN_verify_fuel_specs(tree, *file, &faults);
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults[0].rfind(spec + ": ", 0), 0u) << faults[0];
    EXPECT_NE(TOOLS_joined(faults).find(c.problem), std::string::npos) << TOOLS_joined(faults);
  }
}

}  // namespace
