// The facade editor run whole on a generated tree, driven by input events: a new facade saved
// beside its texture, a level and a wall added, the document saved from the menu, and the next
// start reopening it with its texture.
#include <cstring>
#include <string>
#include <vector>

#include "apps/geoweave/facade_doc.h"
#include "apps/geoweave/geoweave_app.h"
#include "apps/geoweave/geoweave_ids.h"
#include "apps/geoweave/stg_struct.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tools/png/png_writer.h"

namespace {

using namespace e2e;

// Works the facade editor through two program starts that share nothing but the files in the
// test's tree. Steps are queued as a condition and an action, and run_child then plays them
// against the program in a child process. The clicks aim at fixed places in the window, so each
// step waits for the effect of the one before it in stg or gw_fac. Between the starts the parent
// compares the saved file byte for byte, and at the end it reads it with the editor's own reader.
const program_row_struct kFacadeRow = {"Geoweave", PROG_GEOWEAVE, GW_CMD_QUIT,
                                       "Corvessa 8 Geoweave.prf", 733, WinMain};

// Where the browsers open: the folder the start-up's scenery scan left them in.
const std::string kFacFolder = "/Resources/default scenery/";

bool fac_main_view() { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; }

// Opens menu m in one step and clicks in the next, once menu_up shows it open; the item is found
// by its command code, not its position.
void fac_choose(int m, int code, const std::string& what) {
  add("menu bar before " + what, [] { return fac_main_view() && MACIBM_frame_overlay().bar; },
      [m] { click_title(m); });
  add("menu open for " + what, [m] { return mnw.menu_up == m; }, [m, code, what] {
    const int i = item_with_code(m, code);
    check(i >= 0, "no menu item for " + what);
    if (i >= 0) click_item(m, i);
  });
}

void fac_press_key(int key) {
  PLAT_push_us_key(key, PLAT_MOD_NONE, true);
  PLAT_push_us_key(key, PLAT_MOD_NONE, false);
}

// The list ends at the first empty name, or at FILE_LIST_MAX when it is full.
int fac_listed_count() {
  int count = 0;
  while (count < FILE_LIST_MAX && !g_file[count].empty()) ++count;
  return count;
}

// Clicks a file's row in the open browser. Rows are 10 apart around y = 180 and later names lie
// lower: with 5 files, 5 / 2 is 2, so the first is at 200 and the last at 160.
void fac_click_listed(const std::string& name) {
  int k = -1;
  for (int i = 0; i < FILE_LIST_MAX && !g_file[i].empty(); ++i)
    if (g_file[i] == name) k = i;
  check(k >= 0, "the browser in " + wrk_path + " does not list " + name);
  click_at(100.0f, 180.0f + static_cast<float>(fac_listed_count() / 2 - k) * 10.0f);
}

bool fac_shown(const std::string& text) { return state().texts_shown.count(text) > 0; }

}  // namespace

using GeoweaveFacadeRun = EndToEndTest;

TEST_F(GeoweaveFacadeRun, NewFacadeEditedSavedAndReopened) {
  // Only the parent lays out the tree and the texture, since a child that repeats the test must
  // find the first start's files as they were left.
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    // 64 x 32 pixels of four bytes, all of them 180.
    const std::vector<unsigned char> brick(64 * 32 * 4, 180);
    ASSERT_EQ(PNGW_write_texels(tree_ + kFacFolder + "wall.png", 64, 32, 4, brick.data()), "");
  }
  auto first = [&] {
    reach_menu_bar(PROG_GEOWEAVE);
    add("the facade mode", fac_main_view, [] { click_at(62.0f + 88.0f * 3, mnw.win_dy - 38.0f); });
    add("no levels yet", [] { return fac_main_view() && stg.mainW_tab == GW_MODE_FACADE; }, [] {
      check(fac_shown("No LODs defined.  Click Add LOD to create one."), "no empty-list line");
    });
    fac_choose(1, GW_CMD_NEW_FACADE, "New Facade");
    add("the save browser", [] { return mnw.top_win == 999 && have_done_first_update; }, [] {
      // Clears the name the browser offers, so that what is typed next is the whole name.
      for (int k = 0; k < 13; ++k) fac_press_key(PLAT_KEY_BACKSPACE);
      PLAT_push_us_key('t', PLAT_MOD_SHIFT, true);
      PLAT_push_us_key('t', PLAT_MOD_SHIFT, false);
      for (char c : std::string(".fac")) fac_press_key(c);
      press_return();
    });
    add("the new file", [] { return fac_main_view() && stg.facade_file_name[0] != 0; }, [] {
      const std::string name = stg.facade_file_name;
      // The slash in "/T.fac" shows that nothing of the offered name was left in front. The size
      // is tested first, because size() - 6 would wrap round on a shorter name.
      check(name.size() > 6 && name.compare(name.size() - 6, 6, "/T.fac") == 0, "file " + name);
      click_at(953.0f, 10.0f);
    });
    add("the picture browser", [] { return mnw.top_win == 998 && have_done_first_update; },
        [] { fac_click_listed("wall.png"); });
    add("the texture", [] { return fac_main_view() && gw_fac.has_tex; }, [] {
      // The document holds the bare file name, as the picture lies beside the facade; the full
      // path is kept in texture_path.
      check(gw_fac.facade.texture == "wall.png", "texture " + gw_fac.facade.texture);
      click_at(65.0f, mnw.win_dy - 170.0f);  // Add LOD
    });
    add("a level", [] { return fac_main_view() && gw_fac.facade.lods.size() == 1; }, [] {
      // A new level starts with both distances at 0.
      check(GenLODNames(0) == "LOD 0 (0-0)", "the level's entry reads " + GenLODNames(0));
      // The far distance's thousands digit, upper half, twice.
      click_at(470.0f, mnw.win_dy - 140.0f + 15.0f);
    });
    add("far once", [] { return fac_main_view() && gw_fac.facade.lods[0].lod_far > 0.0f; },
        [] { click_at(470.0f, mnw.win_dy - 140.0f + 15.0f); });
    // The bound of 1000 keeps this step from passing on the first click's value: the distance goes
    // from 0 to 1000 and then to 2000.
    add("far twice", [] { return fac_main_view() && gw_fac.facade.lods[0].lod_far > 1000.0f; }, [] {
      check(gw_fac.facade.lods[0].lod_far == 2000.0f,
            "far " + std::to_string(gw_fac.facade.lods[0].lod_far));
      click_at(245.0f, mnw.win_dy - 170.0f);  // Add Wall
    });
    add("a wall", [] { return fac_main_view() && gw_fac.facade.lods[0].walls.size() == 1; },
        [] { check(gw_fac.is_dirty, "the edits are not marked"); });
    fac_choose(1, GW_CMD_SAVE_FACADE, "Save Facade");
    // Quits only after the save has cleared the mark.
    add("saved", [] { return fac_main_view() && !gw_fac.is_dirty; }, [] {});
    fac_choose(0, GW_CMD_QUIT, "Quit");
    run_child(kFacadeRow, tree_);
  };
  EXPECT_EXIT(first(), ::testing::ExitedWithCode(0), "");
  const std::string path = tree_ + kFacFolder + "T.fac";
  // The whole text is compared, line endings included. The level's 2000 comes from the two clicks;
  // the wall's values are those it was added with.
  EXPECT_EQ(TEST_read_file(path),
            "A\r\n800\r\nFACADE\r\n\r\nTEXTURE wall.png\r\nRING 1\r\nTWO_SIDED 0\r\n"
            "LOD 0.000000 2000.000000\r\n  ROOF 0.500000 0.500000\r\n"
            "  WALL 0.000000 100.000000\r\n    SCALE 1.000000 1.000000\r\n"
            "    ROOF_SLOPE 0.000000\r\n    CENTER 0.000000 1.000000\r\n"
            "    MIDDLE 0.000000 1.000000\r\n");

  auto second = [&] {
    reach_menu_bar(PROG_GEOWEAVE);
    // No file is chosen in this run: the program must open the last document by itself and return
    // to the facade mode.
    add("the facade reopened", [] {
      return fac_main_view() && stg.mainW_tab == GW_MODE_FACADE && !gw_fac.first_time;
    }, [] {
      check(gw_fac.has_tex, "the texture is not loaded");
      check(gw_fac.texture_path.size() > 9 &&
                gw_fac.texture_path.compare(gw_fac.texture_path.size() - 9, 9, "/wall.png") == 0,
            "texture " + gw_fac.texture_path);
      check(!gw_fac.is_dirty, "marked as changed");
      check(gw_fac.facade.lods.size() == 1 && gw_fac.facade.lods[0].walls.size() == 1,
            "not the saved document");
      // The entry now shows the far distance that was read back, where a new level showed 0-0.
      check(GenLODNames(0) == "LOD 0 (0-2000)", "the level's entry reads " + GenLODNames(0));
      check(fac_shown("1 floors, 1 panels"), "no status line");
    });
    fac_choose(0, GW_CMD_QUIT, "Quit");
    run_child(kFacadeRow, tree_);
  };
  EXPECT_EXIT(second(), ::testing::ExitedWithCode(0), "");
  FacadeObj_t back;
  ASSERT_TRUE(ReadFacadeObjFile(path.c_str(), back));
  // Stops the test unless there is exactly one level, as the next line uses the first.
  ASSERT_EQ(back.lods.size(), 1u);
  EXPECT_EQ(back.lods[0].lod_far, 2000.0f);
  EXPECT_EQ(back.texture, "wall.png");
}
