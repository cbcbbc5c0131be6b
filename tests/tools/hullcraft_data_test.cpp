// The generator's files for the aircraft editor: its menus carry only the program's commands with
// Quit in the first menu, its texts are all there with a main-screen format the program accepts,
// and every instrument type has a base image of its family's size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ins_tables.h"
#include "tests/support/test_support.h"
#include "tests/tools/generated_tree.h"
#include "tools/datagen/datagen.h"
#include "tools/png/png_writer.h"

namespace fs = std::filesystem;

TEST(HullcraftData, VerifyNamesEachFaultOfTheEditorsFiles) {
  temp_folder_class tmp;
  const std::string tree = TOOLS_generated_tree(tmp, "damaged");
  const std::string menus = tree + "/Resources/menus/";
  const std::string texts = tree + "/Resources/text/";

  // Several files damaged at once, one verify pass: each fault must be named at its file, and
  // nothing else may be found (the untouched tree verifies in the generator's own tests).
  const struct {
    const char* name;
    const char* file;  // below the tree, as the fault names it
    const char* start;
    const char* replacement;
    const char* problem;
  } cases[] = {
      {"an invented command in the view menu", "Resources:menus:english:Hullcraft.txt", "1517 ",
       "1524 Export Model", "has code 1524, no command of the program"},
      {"a window id that is no window of the program", "Resources:menus:korean:Hullcraft.txt",
       "620 ", "621 283", "has code 621, no command of the program"},
      {"Quit taken out of the first menu", "Resources:menus:french:Hullcraft.txt", "305 ", "",
       "menu 0 has no Quit item (305)"},
      {"the main screen's format with one conversion", "Resources:text:german:Hullcraft.txt",
       "314 ", "314 resting pitch %1.1f deg", "text 314"},
      {"a window title removed", "Resources:text:spanish:Hullcraft.txt", "660 ", "",
       "text 660 is missing"},
      {"a tab caption given twice", "Resources:text:italian:Hullcraft.txt", "747 ",
       "747 Motor\n748 Fuse", "Trying to read a text string we already have"},
  };
  for (const auto& c : cases) {
    std::string path = DATAGEN_tree_path(tree, c.file);
    TOOLS_edit_line(path, c.start, c.replacement);
  }
  const std::vector<std::string> faults = DATAGEN_verify(tree, DG_CHECK_SCENERY_TILE);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bool named = false;
    for (const std::string& f : faults)
      if (f.rfind(c.file, 0) == 0 && f.find(c.problem) != std::string::npos) named = true;
    EXPECT_TRUE(named) << TOOLS_joined(faults);
  }
  for (const std::string& f : faults) {
    bool expected = false;
    for (const auto& c : cases) expected = expected || f.rfind(c.file, 0) == 0;
    EXPECT_TRUE(expected) << f;
  }
}

// The family rule, written out independently of the generator's table: every image of a family's
// folder has that family's sides, and every instrument type falls in a family.
TEST(HullcraftData, InstrumentImagesHaveTheirFamilysSides) {
  temp_folder_class tmp;
  const std::string tree = TOOLS_generated_tree(tmp);
  const struct {
    const char* folder;
    int dx, dy;
  } families[] = {
      {"cockpit:buttons:lights:", 32, 32},         {"cockpit:handles:", 32, 32},
      {"cockpit:annunciators:", 64, 32},           {"cockpit:autopilot:autopilot annunciators:", 64, 32},
      {"cockpit:rheostats:", 64, 64},              {"cockpit:standard six:airspeed:", 128, 128},
      {"cockpit:engine:engine round dig:", 128, 128}, {"cockpit:clocks:", 128, 128},
      {"cockpit:radios:NAV COM:", 256, 84},        {"cockpit:radios:GPS FMS:", 256, 104},
      {"cockpit:EFIS:EFIS maps:", 256, 256},
      {"cockpit:ECAM:mode ENG:engine pie:", 256, 256},
  };
  // Faces larger than their family's, for what stands past it: the engine levers' grip boxes
  // over their travel, the FMS units' page over their keypads.
  const struct {
    const char* name;
    int dx, dy;
  } own_sides[] = {
      {"cockpit:handles:han_thro_vernier.png", 48, 80},
      {"cockpit:handles:han_thro_linear.png", 48, 80},
      {"cockpit:handles:han_prop_vernier.png", 48, 80},
      {"cockpit:handles:han_prop_linear.png", 48, 80},
      {"cockpit:handles:han_mixture_vernier.png", 48, 80},
      {"cockpit:handles:han_mixture_linear.png", 48, 80},
      {"cockpit:handles:han_cheat_vernier.png", 48, 80},
      {"cockpit:handles:han_cheat_linear.png", 48, 80},
      {"cockpit:handles:han_cowlflaps.png", 48, 80},
      {"cockpit:handles:han_alt_air.png", 48, 80},
      {"cockpit:radios:GPS FMS:FMS.png", 272, 192},
      {"cockpit:radios:GPS FMS:FMS_small.png", 272, 144},
  };
  for (const auto& fam : families) {
    SCOPED_TRACE(fam.folder);
    int images = 0;
    for (int t = 0; t < INS_TYPE_COUNT; ++t) {
      const std::string& name = ins_path[t];
      if (name.rfind(fam.folder, 0) != 0 || name.find(':', std::string(fam.folder).size()) !=
                                                std::string::npos)
        continue;
      ++images;
      raster_canvas_class image(1, 1);
      ASSERT_EQ(DATAGEN_read_image(DATAGEN_tree_path(tree, "Resources:bitmaps:" + name), &image),
                "")
          << name;
      int dx = fam.dx, dy = fam.dy;
      for (const auto& own : own_sides)
        if (name == own.name) dx = own.dx, dy = own.dy;
      EXPECT_EQ(image.width(), dx) << name;
      EXPECT_EQ(image.height(), dy) << name;
    }
    EXPECT_GT(images, 0);
  }
  for (int t = 0; t < INS_TYPE_COUNT; ++t) {
    int dx = 0, dy = 0;
    EXPECT_TRUE(DATAGEN_instrument_size(ins_path[t], &dx, &dy)) << t << " " << ins_path[t];
  }
}

// The editor's default layouts against the tree: an image of a placed type at another size than
// its art row draws is named at the editor's first menu file, and only there.
TEST(HullcraftData, VerifyNamesALayoutTypeWhoseArtChangedSize) {
  temp_folder_class tmp;
  const std::string tree = TOOLS_generated_tree(tmp, "layouts");
  // Type 217 opens the airliner's layout.
  const std::string art = DATAGEN_tree_path(tree, "Resources:bitmaps:" + ins_path[217]);
  const std::vector<unsigned char> texels(12 * 20 * 4, 200);
  ASSERT_EQ(PNGW_write_texels(art, 12, 20, 4, texels.data()), "");
  const std::vector<std::string> faults =
      DATAGEN_verify(tree, DG_CHECK_SCENERY_TILE | DG_CHECK_INSTRUMENT);
  bool named = false;
  for (const std::string& f : faults)
    if (f.rfind("Resources:menus:english:Hullcraft.txt", 0) == 0 &&
        f.find("type 217 art is 12 x 20") != std::string::npos)
      named = true;
  EXPECT_TRUE(named) << TOOLS_joined(faults);
}
