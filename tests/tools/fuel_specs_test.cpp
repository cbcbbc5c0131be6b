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
#include "tests/tools/generated_tree.h"
#include "tests/tools/spec_damage.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"
#include "tools/datagen/ins_spec_table.h"

namespace {

const std::string kFuelBitmaps = "Resources:bitmaps:";

TEST(FuelSpecs, GeneratedFilesReadBackWithTheTwinPivotsOfItsArt) {
  for (int type : {408, 410}) {
    SCOPED_TRACE(type);
    const ins_spec_file_struct* f = TOOLS_custom_spec_file(type);
    ASSERT_NE(f, nullptr);
    const datagen_file_struct* file = DATAGEN_find_file(kFuelBitmaps + f->sub_path);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->checks & datagen_checks_t(DG_CHECK_FUEL_SPECS));
    std::vector<std::string> faults;
    DATAGEN_verify_fuel_specs(CORVESSA_TREE, *file, &faults);
    EXPECT_TRUE(faults.empty()) << TOOLS_joined(faults);
  }
  // The twin's left pivot 24 pixels left of the centre of its 64-pixel face, on the middle line.
  const ins_spec_file_struct* f = TOOLS_custom_spec_file(410);
  std::ifstream in(DATAGEN_tree_path(CORVESSA_TREE, kFuelBitmaps + f->sub_path), std::ios::binary);
  ins_spec_record_struct got;
  std::string fault;
  ASSERT_TRUE(INS_parse_spec_file(in, *f, &got, &fault)) << fault;
  EXPECT_EQ(got.row[0][0], -24.0f);
  EXPECT_EQ(got.row[0][1], 0.0f);
}

TEST(FuelSpecs, DisagreeingFilesAndNeedlesAreNamed) {
  TOOLS_expect_damage_named(
      410,
      {
          {"pivot off the face", "-40 0\n", false, "the pivot lies outside the face"},
          {"pivot moved", "-20 0\n", false, "not where the twin's needles are painted"},
          {"needle over the edge", "-24 25\n", false, "reaches off the face"},
          {"needle turned down", "-24 0\n", true, "pixels up from its pivot"},
          {"unreadable", "left middle\n", false, "the loader cannot read it"},
      },
      DATAGEN_verify_fuel_specs);
}

}  // namespace
