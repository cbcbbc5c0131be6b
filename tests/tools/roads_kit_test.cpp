// The road kit alone: the default road network definition and its textures made into a small
// tree, checked, and damaged one way at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scenery/formats/road_extrude.h"
#include "tests/support/test_support.h"
#include "tests/tools/package_kit_fixture.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/raster.h"

namespace {

std::string road_t_make(const std::string& tree) {
  // The highway places the lamp post, which the definition finds beside it.
  std::vector<std::string> names = DATAGEN_road_files();
  for (const std::string& name : DATAGEN_object_files()) names.push_back(name);
  return PKG_T_make(tree, names);
}

std::vector<std::string> road_t_verify(const std::string& tree) {
  std::vector<std::string> faults;
  const datagen_file_struct* net = DATAGEN_find_file(DATAGEN_default_package() + DATAGEN_ROAD_NET);
  EXPECT_NE(net, nullptr);
  if (net) DATAGEN_verify_road_net(tree, *net, &faults);
  return faults;
}

std::string road_t_folder(const std::string& tree) {
  return DATAGEN_tree_path(tree, DATAGEN_default_package());
}

TEST(DatagenRoads, DefinitionReadsBackWithTheMainRoadsAtTheLowestDensity) {
  temp_folder_class tmp;
  const std::string tree = tmp / "tree";
  ASSERT_EQ(road_t_make(tree), "");
  EXPECT_EQ(PKG_T_joined(road_t_verify(tree)), "");

  const std::string bytes = TEST_read_file(road_t_folder(tree) + DATAGEN_ROAD_NET);
  EXPECT_EQ(bytes, DATAGEN_road_net_bytes());
  EXPECT_EQ(bytes.substr(0, 5), "I\r\n80");  // CR LF line ends
  // Every line ends in CR LF.
  for (size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
    ASSERT_EQ(bytes[i - 1], '\r') << i;
  // The road density keeps types 0 to 25, 54 to 57 and 62 at its lowest setting, 26 to 41 from
  // setting 2: the highway and the power line show by default, the two-lane road from 2.
  for (const char* line : {"ROAD_TYPE 2 ", "ROAD_TYPE 54 ", "ROAD_TYPE 30 "})
    EXPECT_NE(bytes.find(line), std::string::npos) << line;
}

TEST(DatagenRoads, VerifyNamesEachDamage) {
  temp_folder_class tmp;
  const struct {
    const char* name;
    void (*damage)(const std::string& folder);
    const char* problem;
  } cases[] = {
      {"texture of 200 texels",
       [](const std::string& f) {
         ASSERT_EQ(RASTER_write_png(raster_canvas_class(200, 256), f + "road_highway.png"), "");
       },
       "not powers of two"},
      {"texture missing",
       [](const std::string& f) { std::filesystem::remove(f + "powerline_track.png"); },
       "powerline_track.png not found"},
      {"wires gone",
       [](const std::string& f) {
         std::string net = TEST_read_file(f + DATAGEN_ROAD_NET);
         for (size_t at; (at = net.find("WIRE ")) != std::string::npos;) net.erase(at, 1);
         TEST_write_file(f + DATAGEN_ROAD_NET, net);
       },
       "wires, 2 wanted"},
      {"a road type gone",
       [](const std::string& f) {
         std::string net = TEST_read_file(f + DATAGEN_ROAD_NET);
         net.replace(net.find("ROAD_TYPE 30 "), 13, "ROAD_TYPE 54 ");
         TEST_write_file(f + DATAGEN_ROAD_NET, net);
       },
       "2 road types, 3 wanted"},
      {"lamp post missing",
       [](const std::string& f) { std::filesystem::remove(f + DATAGEN_LAMP_POST_OBJ); },
       "lamp_post.obj not found"},
      {"header refused",
       [](const std::string& f) {
         std::string net = TEST_read_file(f + DATAGEN_ROAD_NET);
         net.replace(net.find("800"), 3, "700");
         TEST_write_file(f + DATAGEN_ROAD_NET, net);
       },
       "refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tree = tmp / c.name;
    ASSERT_EQ(road_t_make(tree), "");
    c.damage(road_t_folder(tree));
    bool named = false;
    const std::vector<std::string> faults = road_t_verify(tree);
    for (const std::string& f : faults) named = named || f.find(c.problem) != std::string::npos;
    EXPECT_TRUE(named) << PKG_T_joined(faults);
  }
}

}  // namespace
