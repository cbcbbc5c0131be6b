// The forest definition reader: small ".for" files made in code inside a test installation, read
// through the bytes form with a substitute door that makes a model for each tree object.
#include <gtest/gtest.h>

#include <string>

#include "core/hl_types.h"
#include "core/obj_model_struct.h"
#include "scenery/formats/forest_def.h"
#include "tests/scenery/formats/fatal_alert_catch.h"
#include "tests/scenery/formats/scenery_io_scope.h"
#include "tests/support/scenery_res_fake.h"
#include "tests/support/test_support.h"

namespace {

// The shortest accepted file; the other tests append their rows to it.
const std::string kHead = "I\n800\nFOREST\n";

class ForestDef : public ::testing::Test {
 protected:
  // tmp_ is declared before scope_ because the scope is built from its path. The members go away
  // in reverse order, so the alert display is put back first and the folder is removed last.
  ForestDef() : scope_(tmp_.path()) {
    door_.model.tex_ref_1 = 2000;
    // The definition lies three folders below the program folder, which decides the relative
    // object paths expected below. The text is handed over as bytes, so no file is written at this
    // place.
    def_path_ = app_path + "Custom Scenery/pkg/trees/pines.for";
  }

  bool read(const std::string& text, forest_info_struct* f) {
    return io_read_forest_bytes(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                def_path_, *f);
  }

  temp_folder_class tmp_;
  scenery_io_scope_class scope_;
  scenery_res_fake_class door_;
  scenery_alerts_class alerts_;
  std::string def_path_;
};

TEST_F(ForestDef, HeadersAndTheirRefusals) {
  struct row_struct {
    const char* text;
    bool ok;
  };
  const row_struct kRows[] = {
      {"I\n800\nFOREST\n", true},     {"A\n800\nFOREST\n", true},
      {"I\n800\nFOREST", true},       {"I\n800\nFOREST extra\n", true},
      {"I\n700\nFOREST\n", false},    {"I\n800\nFORESTS\n", false},
      {"X\n800\nFOREST\n", false},    {"", false},
  };
  for (const row_struct& row : kRows) {
    SCOPED_TRACE(row.text);
    forest_info_struct f;
    // Old contents on purpose: the reader must clear them before it judges the header, so a
    // refused file leaves no stale trees.
    f.tex_ref = 5;
    f.tree_models = {1};
    EXPECT_EQ(read(row.text, &f), row.ok);
    EXPECT_EQ(f.tex_ref, 0);
    EXPECT_TRUE(f.tree_models.empty());
  }
}

TEST_F(ForestDef, TreesInFileOrderWithTheirNumbers) {
  // Each row gives smallest size, largest size and percentage, kept in parallel lists: "4 9 50"
  // lands at index 0 of all three. Leading blanks do not matter.
  forest_info_struct f;
  ASSERT_TRUE(read(kHead +
                       "TREE pine.obj 4 9 50\n"
                       "  TREE fir.obj 3 6.5 30\n"
                       "TREE pine.obj 2 3 20\n"
                       "DENSITY 0.7\nNOISE_CURVE 1.5\n",
                   &f));
  ASSERT_EQ(f.tree_models.size(), 3u);
  EXPECT_EQ(f.tree_models[0], f.tree_models[2]) << "one object named twice is one model";
  EXPECT_NE(f.tree_models[0], f.tree_models[1]);
  EXPECT_EQ(f.tree_sizes_min, (std::vector<float>{4.0f, 3.0f, 2.0f}));
  EXPECT_EQ(f.tree_sizes_max, (std::vector<float>{9.0f, 6.5f, 3.0f}));
  EXPECT_EQ(f.tree_percent, (std::vector<float>{50.0f, 30.0f, 20.0f}));
  EXPECT_EQ(f.tex_ref, 2000);
  EXPECT_FLOAT_EQ(f.density, 0.7f);
  EXPECT_FLOAT_EQ(f.noise_curve, 1.5f);
  // The objects are loaded by their path relative to the program folder.
  const auto loads = door_.calls_of("build_obs");
  // Three rows make three load calls although two objects are named. The equal model for the
  // repeated name comes from the door and not from the reader dropping the repeat.
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads[0].path, "Custom Scenery/pkg/trees/pine.obj");
  EXPECT_EQ(loads[0].args, (std::vector<int>{0, 0}));
}

TEST_F(ForestDef, SpacingsNoTreesAndTheEndRow) {
  forest_info_struct f;
  // Two keywords may share a line, and a later value replaces an earlier one, so x spacing goes
  // from 5 to 6. The row 99 ends the reading: the valid tree after it is never looked at, which
  // the empty load list confirms.
  ASSERT_TRUE(read(kHead + "X_SPACE 5 Y_SPACE 7\nDENSITY\nX_SPACE 6\n99\nTREE pine.obj 1 2 3\n",
                   &f));
  EXPECT_FLOAT_EQ(f.x_spacing_m, 6.0f);
  EXPECT_FLOAT_EQ(f.y_spacing_m, 7.0f);
  EXPECT_FLOAT_EQ(f.density, 0.0f) << "DENSITY at the line end is no keyword";
  EXPECT_TRUE(f.tree_models.empty());
  EXPECT_EQ(f.tex_ref, 0);
  EXPECT_TRUE(door_.calls_of("build_obs").empty());
}

TEST_F(ForestDef, Alerts) {
  // A tree object of another texture than the first.
  door_.model.tex_ref_1 = 2100;
  // Has the door make oak while its texture is 2100. Switching back to 2000 afterwards gives pine
  // another texture, so the second row of that forest clashes with the first.
  door_.build_obs("Custom Scenery/pkg/trees/oak.obj", 0, 0);
  door_.model.tex_ref_1 = 2000;
  door_.missing_objects.insert("Custom Scenery/pkg/trees/gone.obj");
  struct row_struct {
    const char* name;
    std::string body;
    std::string line1, line4;
  };
  // The folder lies three levels deep, so four steps up leave the program folder. That object is
  // reported as written in the file, while the others are reported by their path from the program
  // folder.
  const row_struct kRows[] = {
      {"second texture", "TREE pine.obj 1 1 1\nTREE oak.obj 1 1 1\n",
       "Error: tree object doesn't match other tree texture", "Custom Scenery/pkg/trees/oak.obj"},
      {"object not loaded", "TREE gone.obj 1 1 1\n", "Could not load object for forest",
       "Custom Scenery/pkg/trees/gone.obj"},
      {"object outside its folder", "TREE ../../../../x.obj 1 1 1\n",
       "Could not load object for forest", "../../../../x.obj"},
  };
  for (const row_struct& row : kRows) {
    SCOPED_TRACE(row.name);
    forest_info_struct f;
    try {
      read(kHead + row.body, &f);
      // Reached when the read returns normally. The substitute display throws on a fatal alert, so
      // without this line a missing alert would pass unnoticed.
      ADD_FAILURE() << "no alert";
    } catch (const scenery_fatal_struct& e) {
      EXPECT_EQ(e.report.lines[0], row.line1);
      // The alert names the definition as well as the object, so a user can tell which file to
      // mend.
      EXPECT_EQ(e.report.lines[2], def_path_);
      EXPECT_EQ(e.report.lines[3], row.line4);
    }
  }
}

TEST(ForestDefPlace, DefinitionOutsideTheProgramFolderLoadsNoTree) {
  // The relative path is cut from the definition's folder only where that folder lies inside
  // the program folder; elsewhere the tree counts as not found.
  temp_folder_class tmp;
  // The program folder is made a subfolder here, so that "elsewhere" is its sibling: inside the
  // temporary folder but outside the program's.
  scenery_io_scope_class scope(tmp.path() + "app/");
  scenery_res_fake_class door;
  scenery_alerts_class alerts;
  const std::string text = kHead + "TREE pine.obj 1 1 1\n";
  forest_info_struct f;
  EXPECT_THROW(io_read_forest_bytes(reinterpret_cast<const unsigned char*>(text.data()),
                                    text.size(), tmp.path() + "elsewhere/pines.for", f),
               scenery_fatal_struct);
  // The tree must be given up before the door is asked, since there is no relative path to ask
  // with.
  EXPECT_TRUE(door.calls_of("build_obs").empty());
}

}  // namespace
