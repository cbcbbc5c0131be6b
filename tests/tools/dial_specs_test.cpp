// The custom files of the dials whose scales the program builds: the generated ones put the pivot
// on the face and the ticks at the tip of the generated needle, and the verify check names a file
// or needle that disagrees.
#include <gtest/gtest.h>

#include <cmath>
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

const std::string kBitmaps = "Resources:bitmaps:";

TEST(DialSpecs, GeneratedFilesPassAndTheTachometerReadsAsWorkedOut) {
  std::vector<std::string> faults;
  int checked = 0;
  for (int i = 0; i < INS_SPEC_FILES; ++i) {
    const ins_spec_file_struct& f = INS_spec_files()[i];
    float t = 0, n = 0;
    if (f.kind != INS_SPEC_CUSTOM || !DATAGEN_dial_radii(f.index, &t, &n)) continue;
    const datagen_file_struct* file = DATAGEN_find_file(kBitmaps + f.sub_path);
    ASSERT_NE(file, nullptr) << f.sub_path;
    EXPECT_TRUE(file->checks & datagen_checks_t(DG_CHECK_DIAL_SPECS)) << f.sub_path;
    DATAGEN_verify_dial_specs(CORVESSA_TREE, *file, &faults);
    ++checked;
  }
  EXPECT_GT(checked, 0);
  EXPECT_TRUE(faults.empty()) << TOOLS_joined(faults);
  // The piston tachometer's 128-pixel face: the needle reaches 2/5 of it, 51 pixels; the numbers
  // stand a 12-pixel cell and a texel inside, at 38.
  const ins_spec_file_struct* f = TOOLS_custom_spec_file(296);
  ASSERT_NE(f, nullptr);
  std::ifstream in(DATAGEN_tree_path(CORVESSA_TREE, kBitmaps + f->sub_path), std::ios::binary);
  ins_spec_record_struct got;
  std::string fault;
  ASSERT_TRUE(INS_parse_spec_file(in, *f, &got, &fault)) << fault;
  EXPECT_EQ(got.row[0][0], 0.0f);
  EXPECT_EQ(got.row[0][1], 0.0f);
  EXPECT_EQ(got.row[1][0], 51.0f);
  EXPECT_EQ(got.row[1][1], 38.0f);
}

TEST(DialSpecs, DisagreeingFilesAndNeedlesAreNamed) {
  TOOLS_expect_damage_named(
      296,
      {
          {"ticks short of the tip", "0 0\n47 30\n", false, "is not the needle's tip"},
          {"numbers over the ticks", "0 0\n51 45\n", false, "numbers do not fit inside the ticks"},
          {"pivot off the face", "70 0\n51 38\n", false, "the pivot lies outside the face"},
          {"needle turned down", "0 0\n51 38\n", true, "does not point up from the pivot"},
          {"unreadable rows", "0 0\nfifty one\n", false, "the loader cannot read it"},
      },
      DATAGEN_verify_dial_specs);
}

TEST(DialSpecs, FixedArtFacesPrintTheir120WhereTheNeedlePointsAt120) {
  std::vector<std::string> faults;
  for (int type = 505; type <= 511; ++type) {
    SCOPED_TRACE(type);
    const datagen_file_struct* file = DATAGEN_find_file(kBitmaps + ins_path[type]);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->checks & datagen_checks_t(DG_CHECK_DIAL_SPECS));
    DATAGEN_verify_asi_face(CORVESSA_TREE, *file, &faults);
  }
  EXPECT_TRUE(faults.empty()) << TOOLS_joined(faults);
  // Type 505's face: 120 knots at 206 degrees, below and right of the centre of its 128-pixel
  // face on the 38.4-pixel number circle.
  for (const datagen_face_label_struct& l : DATAGEN_asi_face_labels(505)) {
    if (l.value != 120) continue;
    EXPECT_NEAR(l.deg, 206.0f, 0.5f);
    EXPECT_NEAR(l.x, 64.0f + 38.4f * std::sin(206.0f * 3.14159265f / 180.0f), 0.5f);
    EXPECT_NEAR(l.y, 64.0f + 38.4f * std::cos(206.0f * 3.14159265f / 180.0f), 0.5f);
  }
  // A face whose 120 was printed elsewhere is named.
  temp_folder_class tmp;
  const std::string tree = tmp.path() + "tree";
  const std::string path = kBitmaps + ins_path[505];
  const std::string out = DATAGEN_tree_path(tree, path);
  std::filesystem::create_directories(std::filesystem::path(out).parent_path());
  ASSERT_EQ(RASTER_write_png(raster_canvas_class(128, 128, RGBA(18, 18, 20)), out), "");
  std::vector<std::string> blank;
  DATAGEN_verify_asi_face(tree, *DATAGEN_find_file(path), &blank);
  EXPECT_NE(TOOLS_joined(blank).find("no 120 printed"), std::string::npos) << TOOLS_joined(blank);
}

}  // namespace
