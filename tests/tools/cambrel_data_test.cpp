// The generator's checks of the airfoil editor's files: its menus may only carry the program's
// commands and every text the program draws must be there. The preferences the program writes at
// a normal exit are no fault of a tree it ran in (the generator shipping none is checked with the
// tree as a whole).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/tools/generated_tree.h"
#include "tools/datagen/datagen.h"

namespace fs = std::filesystem;

namespace {

const std::string kMenus = "/Resources/menus/";
const std::string kTexts = "/Resources/text/";

}  // namespace

TEST(CambrelData, VerifyNamesEachFaultOfTheProgramsFiles) {
  temp_folder_class tmp;
  const std::string base = TOOLS_generated_tree(tmp, "base");
  ASSERT_EQ(TOOLS_joined(DATAGEN_verify(base, DG_CHECK_SCENERY_TILE)), "");

  struct damage_case {
    const char* name;
    void (*damage)(const std::string& tree);
    const char* file;     // the file the fault must name ("" when any)
    const char* problem;  // what the fault must say; null when the tree must still verify
  } const cases[] = {
      {"item moved to a code the program does not answer",
       [](const std::string& t) {
         TOOLS_edit_line(t + kMenus + "english/Cambrel.txt", "305 ", "304 Re-save Old Foils");
       },
       "Resources:menus:english:Cambrel.txt", "has code 304, no command of the program"},
      {"the range toggle under a foreign code, in the second menu",
       [](const std::string& t) {
         TOOLS_edit_line(t + kMenus + "spanish/Cambrel.txt", "600 ", "601 Full Circle Range");
       },
       "Resources:menus:spanish:Cambrel.txt", "menu 1 item \"Full Circle Range\" has code 601"},
      {"a parameter label removed",
       [](const std::string& t) { TOOLS_edit_line(t + kTexts + "english/Cambrel.txt", "12 ", ""); },
       "Resources:text:english:Cambrel.txt", "text 12 is missing"},
      {"the last parameter label removed",
       [](const std::string& t) { TOOLS_edit_line(t + kTexts + "french/Cambrel.txt", "26 ", ""); },
       "Resources:text:french:Cambrel.txt", "text 26 is missing"},
      {"the prompt's question removed",
       [](const std::string& t) { TOOLS_edit_line(t + kTexts + "german/Cambrel.txt", "610 ", ""); },
       "Resources:text:german:Cambrel.txt", "text 610 is missing"},
      {"a progress-screen text removed",
       [](const std::string& t) { TOOLS_edit_line(t + kTexts + "italian/Cambrel.txt", "406 ", ""); },
       "Resources:text:italian:Cambrel.txt", "text 406 is missing"},
      // Arrangement and captions are free: a separator carries no command, and a caption may
      // change.
      {"a caption changed and a separator added",
       [](const std::string& t) {
         TOOLS_edit_line(t + kMenus + "english/Cambrel.txt", "302 ", "302 Save");
         TOOLS_edit_line(t + kMenus + "english/Cambrel.txt", "303 ", "1 -\n303 Save As...");
       },
       "", nullptr},
      // A tree the programs ran in holds their preferences.
      {"the program's preferences in the tree",
       [](const std::string& t) {
         std::string prefs(1013, '\0');
         prefs[0] = 'i';
         TEST_write_file(t + "/Resources/Preferences/Corvessa 8 Cambrel.prf", prefs);
       },
       "", nullptr},
      {"another program's preferences in the tree",
       [](const std::string& t) {
         TEST_write_file(t + "/Resources/Preferences/Corvessa 8 Hullcraft.prf", "i");
       },
       "", nullptr},
  };
  // A verify pass reads the whole tree: the faults, each in a file of its own, share one damaged
  // copy, and the changes that must still verify share another.
  for (const bool faulty : {true, false}) {
    const std::string tree = tmp / (faulty ? "damaged" : "still_valid");
    fs::copy(base, tree, fs::copy_options::recursive);
    for (const damage_case& c : cases)
      if ((c.problem != nullptr) == faulty) c.damage(tree);
    const std::vector<std::string> faults = DATAGEN_verify(tree, DG_CHECK_SCENERY_TILE);
    if (!faulty) {
      EXPECT_EQ(TOOLS_joined(faults), "");
      continue;
    }
    for (const damage_case& c : cases) {
      if (!c.problem) continue;
      SCOPED_TRACE(c.name);
      bool named = false;
      for (const std::string& f : faults)
        if (f.find(c.file) != std::string::npos && f.find(c.problem) != std::string::npos)
          named = true;
      EXPECT_TRUE(named) << TOOLS_joined(faults);
    }
  }
}
