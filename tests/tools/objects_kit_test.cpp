// The object kit alone: the lamp post and its texture made into a small tree, read back through
// the object reader, and damaged one way at a time in copies of that tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/obj_model_struct.h"
#include "scenery/draw/obj_read.h"
#include "tests/support/test_support.h"
#include "tests/tools/package_kit_fixture.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/raster.h"

namespace {

// Makes only the object kit's files in the tree, not the whole package. Returns "" on success or
// the first fault, so callers compare it with "" before reading anything back.
std::string obj_t_make(const std::string& tree) {
  return PKG_T_make(tree, DATAGEN_object_files());
}

// Runs the object check alone on one tree. If the lamp post has no table entry, the list comes
// back empty, but the EXPECT_NE has already failed the test.
std::vector<std::string> obj_t_verify(const std::string& tree) {
  std::vector<std::string> faults;
  const datagen_file_struct* f =
      DATAGEN_find_file(DATAGEN_default_package() + DATAGEN_LAMP_POST_OBJ);
  EXPECT_NE(f, nullptr);
  if (f) DATAGEN_verify_object(tree, *f, &faults);
  return faults;
}

TEST(DatagenObjects, LampPostReadsBack) {
  temp_folder_class tmp;
  const std::string tree = tmp / "tree";
  ASSERT_EQ(obj_t_make(tree), "");
  const size_t models = vec_mod.size();
  EXPECT_EQ(PKG_T_joined(obj_t_verify(tree)), "");
  EXPECT_EQ(vec_mod.size(), models);  // the check leaves the list as it was

  const std::string bytes = DATAGEN_lamp_post_bytes();
  const int M = OBJ_read_bytes(bytes.data(), bytes.size(), "lamp", 1.0f);
  ASSERT_GE(M, 0);
  int vertices = 0, lights = 0;
  for (const vec_act_struct& a : vec_mod[M].vec_lod[0].vec_act) {
    // Each comparison adds 0 or 1. Act 13 falls inside 13..16, so a light counts in both totals.
    vertices += a.act >= 13 && a.act <= 16;
    lights += a.act == 13;
  }
  EXPECT_LT(vertices, 50);
  EXPECT_EQ(lights, 1);
  EXPECT_GT(vec_mod[M].cull_radius, 7.0f);
  // The model list and its name index are globals shared with other tests, so the model read above
  // and its name are both taken out again.
  vec_mod.resize(models);
  vec_mod_index.erase("lamp");
}

TEST(DatagenObjects, VerifyNamesEachDamage) {
  temp_folder_class tmp;
  // Each damage gets the package folder and appends file names to it directly, so the path must
  // end in a separator. The problem text need only be part of a fault.
  const struct {
    const char* name;
    void (*damage)(const std::string& folder);
    const char* problem;
  } cases[] = {
      {"a bad word",
       [](const std::string& f) {
         std::string o = TEST_read_file(f + DATAGEN_LAMP_POST_OBJ);
         // The swapped word has the same length, so the rest of the file keeps its bytes and
         // positions.
         o.replace(o.find("light"), 5, "lihgt");
         TEST_write_file(f + DATAGEN_LAMP_POST_OBJ, o);
       },
       "Bad polygon type"},
      {"a cut file",
       [](const std::string& f) {
         std::string o = TEST_read_file(f + DATAGEN_LAMP_POST_OBJ);
         TEST_write_file(f + DATAGEN_LAMP_POST_OBJ, o.substr(0, o.size() / 2));
       },
       "File-scanning error!"},
      {"not an object",
       [](const std::string& f) { TEST_write_file(f + DATAGEN_LAMP_POST_OBJ, "a\n700\n"); },
       "not an object file"},
      {"a missing texture",
       [](const std::string& f) { std::filesystem::remove(f + "lamp_post.png"); },
       "lamp_post.png is not beside it"},
      {"a texture of 100 texels",
       [](const std::string& f) {
         // Only the width breaks the rule: 64 is a power of two, 100 is not.
         ASSERT_EQ(RASTER_write_png(raster_canvas_class(100, 64), f + "lamp_post.png"), "");
       },
       "not powers of two"},
  };
  const std::string base = tmp / "base";
  ASSERT_EQ(obj_t_make(base), "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tree = tmp / c.name;
    // Every case starts from a fresh copy of the sound tree, so damages never add up.
    std::filesystem::copy(base, tree, std::filesystem::copy_options::recursive);
    c.damage(DATAGEN_tree_path(tree, DATAGEN_default_package()));
    bool named = false;
    const std::vector<std::string> faults = obj_t_verify(tree);
    // One damage may raise several faults; a single match is enough.
    for (const std::string& f : faults) named = named || f.find(c.problem) != std::string::npos;
    EXPECT_TRUE(named) << PKG_T_joined(faults);
  }
}

}  // namespace
