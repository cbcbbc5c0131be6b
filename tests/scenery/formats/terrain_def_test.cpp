// The terrain definition reader: small ".ter" files made in code, read through the bytes form
// with a substitute resource door that finds every image beside its definition.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/ren_struct.h"
#include "scenery/formats/terrain_def.h"
#include "tests/scenery/formats/fatal_alert_catch.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/scenery_res_fake.h"
#include "tests/support/test_support.h"

namespace {

// The header the reader accepts: a lone I, version 800 and the word TERRAIN. Tests append their
// body text to it, so a failure in them points at the body and not at the header.
const std::string kHead = "I\n800\nTERRAIN\n";

// Runs the reader on text held in memory. The member order matters: tmp_ comes first because
// scope_ opens its log inside that folder, and since members are destroyed in reverse, scope_
// closes the log before the folder's own destructor runs.
class TerrainDef : public ::testing::Test {
 protected:
  // Four texture units is the setting under which a composite survives next to a border mask. The
  // old count is kept so that the destructor can put it back, which matters because ren outlives
  // the test.
  TerrainDef() : scope_(tmp_.path()), folder_(tmp_.path() + "pkg/terrain/") {
    door_.find_all = true;
    units_ = ren.num_tex_units;
    ren.num_tex_units = 4;
  }
  ~TerrainDef() override { ren.num_tex_units = units_; }

  // The length goes along with the bytes, so the empty text is a real case of zero bytes.
  // grass.ter need not exist: its path supplies the folder for the images and the name shown in an
  // alert.
  bool read(const std::string& text, terrain_info_struct* t) {
    return io_read_terrain_bytes(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                 folder_ + "grass.ter", *t);
  }
  // Looks the image up by its full path, and gives 0 for one that was not loaded. A lookup with
  // find leaves the map unchanged, so asking about an image cannot make it appear loaded.
  int ref_of(const std::string& image) const {
    auto it = door_.refs.find(folder_ + image);
    return it == door_.refs.end() ? 0 : it->second;
  }

  temp_folder_class tmp_;
  scenery_io_scope_class scope_;
  scenery_res_fake_class door_;
  scenery_alerts_class alerts_;
  std::string folder_;
  int units_;
};

TEST_F(TerrainDef, RefusedHeadersReturnFalseWithStartingValuesAndNoAlert) {
  // Each text but the empty one carries a valid BASE_TEX line, so the refusal can come from the
  // header alone: a wrong first letter, a space before it, a version below or above 800, and a
  // longer or different type word.
  const char* const kBad[] = {
      "X\n800\nTERRAIN\nBASE_TEX a.png\n",  " I\n800\nTERRAIN\nBASE_TEX a.png\n",
      "I\n700\nTERRAIN\nBASE_TEX a.png\n",  "I\n850\nTERRAIN\nBASE_TEX a.png\n",
      "I\n800\nTERRAINS\nBASE_TEX a.png\n", "I\n800\nFOREST\nBASE_TEX a.png\n", ""};
  for (const char* text : kBad) {
    SCOPED_TRACE(text);
    terrain_info_struct t;
    // The fields are spoiled first, so the checks below show that a refused read still resets the
    // struct. With a fresh struct they would also pass if the reader had left it untouched.
    t.plane_tex_ref = 9;
    t.is_water = 1;
    t.bump_amp2 = 7.0f;
    EXPECT_FALSE(read(text, &t));
    EXPECT_EQ(t.plane_tex_ref, 0);
    EXPECT_EQ(t.is_water, 0);
    EXPECT_FLOAT_EQ(t.bump_amp2, 0.025f);
  }
  EXPECT_TRUE(alerts_.alerts.empty());
  // A refusal comes before the body is acted on: the BASE_TEX lines in the table cause no load.
  EXPECT_TRUE(door_.calls_of("load_texture").empty());
}

TEST_F(TerrainDef, LoneBaseTextureGivesTheDefaults) {
  terrain_info_struct t;
  ASSERT_TRUE(read(kHead + "BASE_TEX grass.png\n", &t));
  EXPECT_EQ(t.plane_tex_ref, ref_of("grass.png"));
  // ref_of gives 0 for an image that was not loaded, so the equality above would also hold for 0
  // and 0. This check rules that out.
  EXPECT_NE(t.plane_tex_ref, 0);
  EXPECT_EQ(t.compo_tex_ref, 0);
  EXPECT_EQ(t.night_tex_ref, 0);
  EXPECT_EQ(t.plane_bor_ref, 0);
  EXPECT_EQ(t.projected, 0);
  EXPECT_EQ(t.zap_alpha, 0);
  EXPECT_EQ(t.is_water, 0);
  EXPECT_FLOAT_EQ(t.bump_freq1, 1.0f);
  EXPECT_FLOAT_EQ(t.bump_amp1, 0.025f);
  EXPECT_FLOAT_EQ(t.bump_freq2, 4.0f);
  EXPECT_FLOAT_EQ(t.bump_amp2, 0.025f);
  // A colour texture, dynamically numbered, found as an image of a terrain definition.
  const auto loads = door_.calls_of("load_texture");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].args, (std::vector<int>{1, -100, 1844, -114}));
  const auto finds = door_.calls_of("locate_secondary");
  ASSERT_EQ(finds.size(), 1u);
  EXPECT_EQ(finds[0].args, (std::vector<int>{1, 2, 1}));
}

TEST_F(TerrainDef, KeywordRecognition) {
  struct row_struct {
    const char* name;
    std::string body;
    bool base_loaded;  // whether a base image was taken (else the fatal alert)
    int zap, wet, projected;
  };
  // Every row names a.png in a form that counts, so the read succeeds and the row's oddity shows
  // in the flags or in b.png. A flag may end at a line break or at the end of the data, while
  // PROJECTED must be followed by a space. BASE_TEX leaves the rest of its line open to a further
  // keyword, but NO_ALPHA uses up its line.
  const row_struct kRows[] = {
      {"tab before the name is no keyword", "BASE_TEX\tb.png\nBASE_TEX a.png\n", true, 0, 0, 0},
      {"longer word is no keyword", "BASE_TEXT b.png\nBASE_TEX a.png\n", true, 0, 0, 0},
      {"lower case is no keyword", "base_tex b.png\nBASE_TEX a.png\n", true, 0, 0, 0},
      {"leading spaces do no harm", "   BASE_TEX a.png\n", true, 0, 0, 0},
      {"flag after the image on one line", "BASE_TEX a.png NO_ALPHA\n", true, 1, 0, 0},
      {"image after the flag is skipped", "NO_ALPHA BASE_TEX b.png\nBASE_TEX a.png\n", true, 1,
       0, 0},
      {"flags at line end", "BASE_TEX a.png\nNO_ALPHA\nWET\n", true, 1, 1, 0},
      {"flag at the end of the data", "BASE_TEX a.png\nWET", true, 0, 1, 0},
      {"CR LF lines", "BASE_TEX a.png\r\nNO_ALPHA\r\n", true, 1, 0, 0},
      {"PROJECTED needs a space", "BASE_TEX a.png\nPROJECTED\n", true, 0, 0, 0},
      {"99 ends the body", "BASE_TEX a.png\n99\nNO_ALPHA\n", true, 0, 0, 0},
      {"99 with a space does not end", "BASE_TEX a.png\n99 \nWET\n", true, 0, 1, 0},
  };
  for (const row_struct& row : kRows) {
    SCOPED_TRACE(row.name);
    terrain_info_struct t;
    ASSERT_TRUE(read(kHead + row.body, &t));
    EXPECT_EQ(t.plane_tex_ref, ref_of("a.png"));
    EXPECT_EQ(t.zap_alpha, row.zap);
    EXPECT_EQ(t.is_water, row.wet);
    EXPECT_EQ(t.projected, row.projected);
    EXPECT_EQ(ref_of("b.png"), 0) << "an image on a skipped line was loaded";
  }
}

TEST_F(TerrainDef, BumpyNeedsItsSpaceAndReadsFourNumbers) {
  terrain_info_struct t;
  // The bare BUMPY line is passed over without disturbing the next one. The four numbers then fill
  // frequency 1, amplitude 1, frequency 2 and amplitude 2 in that order, and .05 is read without a
  // leading zero.
  ASSERT_TRUE(read(kHead + "BASE_TEX a.png\nBUMPY\nBUMPY 2 0.1 8 .05\n", &t));
  EXPECT_FLOAT_EQ(t.bump_freq1, 2.0f);
  EXPECT_FLOAT_EQ(t.bump_amp1, 0.1f);
  EXPECT_FLOAT_EQ(t.bump_freq2, 8.0f);
  EXPECT_FLOAT_EQ(t.bump_amp2, 0.05f);
}

TEST_F(TerrainDef, ProjectionSizesAndSecondBaseWins) {
  terrain_info_struct t;
  // Later lines replace earlier ones: plane_tex_ref ends as b.png's reference although a.png was
  // loaded first.
  ASSERT_TRUE(read(kHead + "BASE_TEX a.png\nPROJECTED 1000 500\nBASE_TEX b.png\n", &t));
  EXPECT_EQ(t.projected, 1);
  EXPECT_FLOAT_EQ(t.projection.x_tex_size_m, 1000.0f);
  EXPECT_FLOAT_EQ(t.projection.y_tex_size_m, 500.0f);
  EXPECT_EQ(t.plane_tex_ref, ref_of("b.png"));
  EXPECT_NE(ref_of("a.png"), 0) << "the first image stays loaded";

  // The same struct is read into again, so the new sizes must replace 1000 and 500. A negative
  // size is stored as written.
  ASSERT_TRUE(read(kHead + "PROJECTED -250 30 BASE_TEX a.png\n", &t));
  EXPECT_FLOAT_EQ(t.projection.x_tex_size_m, -250.0f);
  EXPECT_FLOAT_EQ(t.projection.y_tex_size_m, 30.0f);
  EXPECT_EQ(t.plane_tex_ref, ref_of("a.png")) << "a keyword after PROJECTED's numbers is applied";
}

TEST_F(TerrainDef, SameImageFromTwoDefinitionsIsOneReference) {
  terrain_info_struct a, b;
  ASSERT_TRUE(read(kHead + "BASE_TEX a.png\n", &a));
  // One image serves two roles here, night and base, and was already loaded for the first
  // definition. All three fields must hold the same reference.
  ASSERT_TRUE(read(kHead + "LIT_TEX a.png\nBASE_TEX a.png\n", &b));
  EXPECT_EQ(a.plane_tex_ref, b.plane_tex_ref);
  EXPECT_EQ(b.night_tex_ref, b.plane_tex_ref);
}

TEST_F(TerrainDef, BorderMaskIsAlphaOnlyAndSmallRenderersDropTheComposite) {
  const std::string body = kHead + "BASE_TEX a.png\nCOMPOSITE_TEX c.png\nBORDER_TEX m.png\n";
  terrain_info_struct t;
  ASSERT_TRUE(read(body, &t));
  EXPECT_EQ(t.compo_tex_ref, ref_of("c.png"));
  EXPECT_EQ(t.zap_alpha, 0);
  // The border is the last image in the body, so its load is the last one recorded. Its fourth
  // argument is -112, where a base colour texture gets -114.
  EXPECT_EQ(door_.calls_of("load_texture").back().args[3], -112);

  // With two units, a border and a composite together make the reader drop the composite and set
  // zap_alpha, though the text has no NO_ALPHA. The third read shows that both conditions are
  // needed: two units without a border keep the composite.
  ren.num_tex_units = 2;
  ASSERT_TRUE(read(body, &t));
  EXPECT_EQ(t.compo_tex_ref, 0);
  EXPECT_EQ(t.zap_alpha, 1);
  EXPECT_EQ(t.plane_bor_ref, ref_of("m.png"));
  ASSERT_TRUE(read(kHead + "BASE_TEX a.png\nCOMPOSITE_TEX c.png\n", &t));
  EXPECT_EQ(t.compo_tex_ref, ref_of("c.png")) << "without a border the composite stays";
}

TEST_F(TerrainDef, TheThreeAlerts) {
  struct row_struct {
    const char* name;
    std::string body;
    std::string lines[4];
  };
  // This image is found but fails to load, which separates the second alert from the first, where
  // no file is located at all.
  door_.unloadable.insert(folder_ + "bad.png");
  // The last two rows reach the same alert by different ways: a night image does not stand in for
  // the base, and a base image after the 99 row is not seen.
  const row_struct kRows[] = {
      {"image found nowhere", "BASE_TEX ../out.png\n",
       {"Error, could not locate image for terrain", "", folder_, "../out.png"}},
      {"image not loaded", "BASE_TEX bad.png\n",
       {"Error, could not load image for terrain", folder_, "bad.png", folder_ + "bad.png"}},
      {"no base image", "LIT_TEX a.png\n",
       {"Error, never got base texture,", "", "", folder_ + "grass.ter"}},
      {"base image after the end row", "99\nBASE_TEX a.png\n",
       {"Error, never got base texture,", "", "", folder_ + "grass.ter"}},
  };
  for (const row_struct& row : kRows) {
    SCOPED_TRACE(row.name);
    terrain_info_struct t;
    try {
      read(kHead + row.body, &t);
      // Reached when read returns normally. The failure is recorded without leaving the test, so
      // the remaining rows still run.
      ADD_FAILURE() << "no alert";
    } catch (const scenery_fatal_struct& f) {
      for (int i = 0; i < 4; ++i) EXPECT_EQ(f.report.lines[i], row.lines[i]) << "line " << i + 1;
    }
  }
}

TEST(TerrainDefFile, ImagesAreSoughtAsPngThenBmpAndMissingFilesAreFalse) {
  temp_folder_class tmp;
  scenery_io_scope_class scope(tmp.path());
  scenery_res_fake_class door;  // the real locator
  scenery_alerts_class alerts;
  const std::string dir = tmp.path() + "pkg/";
  std::filesystem::create_directories(dir);
  // At first the bitmap is the sole image on disk, though the definition asks for grass.dds. The
  // extension in the text therefore does not decide which file is taken.
  TEST_write_file(dir + "grass.bmp", "BM");
  TEST_write_file(dir + "grass.ter", kHead + "BASE_TEX grass.dds\n");
  terrain_info_struct t;
  ASSERT_TRUE(io_read_terrain(dir + "grass.ter", t));
  ASSERT_EQ(door.calls_of("load_texture").size(), 1u);
  EXPECT_EQ(door.calls_of("load_texture")[0].path, dir + "grass.bmp");
  // The bitmap stays in place, so the second read has both files to choose from and must prefer
  // the PNG. The recorded calls add up across reads, hence index 1 below.
  TEST_write_file(dir + "grass.png", "png");
  ASSERT_TRUE(io_read_terrain(dir + "grass.ter", t));
  EXPECT_EQ(door.calls_of("load_texture")[1].path, dir + "grass.png");

  // A missing file and a file of zero bytes both end in a plain false, unlike a definition without
  // a base image, which raises an alert.
  EXPECT_FALSE(io_read_terrain(dir + "none.ter", t));
  TEST_write_file(dir + "empty.ter", "");
  EXPECT_FALSE(io_read_terrain(dir + "empty.ter", t));
  EXPECT_TRUE(alerts.alerts.empty());
}

}  // namespace
