// The legacy tiles' library content of the default package: the seven models and their texture
// in the file table, their export rows with the road network definition's, and the check that
// resolves each through the library and reads it back, naming what a damaged package lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/obj_model_struct.h"
#include "tests/support/test_support.h"
#include "tests/tools/package_kit_fixture.h"

namespace {

std::string legacy_t_table_name(std::string name) {
  std::replace(name.begin(), name.end(), '/', ':');
  return name;
}

// The legacy files, the road network with its images and the library file.
std::vector<std::string> legacy_t_names() {
  std::vector<std::string> names;
  for (const std::string& n : DATAGEN_legacy_files()) names.push_back(legacy_t_table_name(n));
  for (const std::string& n : DATAGEN_road_files()) names.push_back(n);
  names.push_back(DATAGEN_LIBRARY_FILE);
  return names;
}

std::vector<std::string> legacy_t_verify(const std::string& tree) {
  std::vector<std::string> faults;
  for (const datagen_file_struct& f : DATAGEN_file_table())
    if ((f.checks & DG_CHECK_LAND_USE_IMAGE) &&
        f.path.rfind(DATAGEN_default_package(), 0) == 0)
      DATAGEN_verify_legacy_file(tree, f, &faults);
  return faults;
}

TEST(DatagenLegacyKit, ModelsAndTheRoadNetworkAreExportedUnderTheLegacyPaths) {
  const std::vector<std::string> files = DATAGEN_legacy_files();
  for (const char* model : {"small_building.obj", "big_building1.obj", "big_building2.obj",
                            "big_building3.obj", "big_building4.obj", "radio_tower.obj",
                            "smoke_stack.obj"}) {
    const std::string path = std::string("lib/legacy/") + model;
    EXPECT_NE(std::find(files.begin(), files.end(), path), files.end()) << path;
    const datagen_file_struct* f =
        DATAGEN_find_file(DATAGEN_default_package() + legacy_t_table_name(path));
    ASSERT_NE(f, nullptr) << path;
    EXPECT_EQ(f->checks, datagen_checks_t(DG_CHECK_LAND_USE_IMAGE));
    // One shared texture.
    EXPECT_NE(DATAGEN_legacy_model_bytes(model).find("\nlegacy_objects  // texture\n"),
              std::string::npos);
  }
  const std::string lib = DATAGEN_library_bytes();
  EXPECT_NE(lib.find("\r\nEXPORT lib/legacy/roads.net roads.net\r\n"), std::string::npos);
  EXPECT_NE(lib.find("\r\nEXPORT lib/legacy/smoke_stack.obj lib/legacy/smoke_stack.obj\r\n"),
            std::string::npos);
  EXPECT_TRUE(DATAGEN_find_file(DATAGEN_default_package() + DATAGEN_ROAD_NET)->checks &
              DG_CHECK_LAND_USE_IMAGE);
}

TEST(DatagenLegacyKit, MadeFilesPassAndDamageIsNamed) {
  temp_folder_class tmp;
  const std::string tree = tmp / "t";
  ASSERT_EQ(PKG_T_make(tree, legacy_t_names()), "");
  const size_t models = vec_mod.size();
  EXPECT_EQ(PKG_T_joined(legacy_t_verify(tree)), "");
  EXPECT_EQ(vec_mod.size(), models);

  // The library loses a model's row, the road network its header, a model its texture word.
  const std::string pkg = DATAGEN_tree_path(tree, DATAGEN_default_package());
  std::string lib = TEST_read_file(pkg + DATAGEN_LIBRARY_FILE);
  const std::string row = "EXPORT lib/legacy/radio_tower.obj lib/legacy/radio_tower.obj\r\n";
  ASSERT_NE(lib.find(row), std::string::npos);
  lib.erase(lib.find(row), row.size());
  TEST_write_file(pkg + DATAGEN_LIBRARY_FILE, lib);
  TEST_write_file(pkg + DATAGEN_ROAD_NET, "I\n800\nNOT_ROADS\n");
  std::string stack = TEST_read_file(pkg + "lib/legacy/smoke_stack.obj");
  stack.replace(stack.find("legacy_objects"), 14, "missing_image");
  TEST_write_file(pkg + "lib/legacy/smoke_stack.obj", stack);

  const std::string faults = PKG_T_joined(legacy_t_verify(tree));
  for (const char* problem : {"'lib/legacy/radio_tower.obj' is not exported once",
                              "the road network reader refuses 'lib/legacy/roads.net'",
                              "smoke_stack.obj: its texture missing_image.png is not beside it"})
    EXPECT_NE(faults.find(problem), std::string::npos) << problem << "\n" << faults;
  EXPECT_EQ(std::count(faults.begin(), faults.end(), '\n'), 3) << faults;
}

}  // namespace
