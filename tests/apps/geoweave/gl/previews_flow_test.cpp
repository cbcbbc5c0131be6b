// The road and terrain-blend previews run whole on a generated tree, driven by input events: a
// road definition opened from the browser and drawn, then two terrain images chosen and reloaded
// with the blank key.
#include <string>
#include <vector>

#include "apps/geoweave/geoweave_app.h"
#include "apps/geoweave/geoweave_ids.h"
#include "apps/geoweave/road_preview.h"
#include "apps/geoweave/stg_struct.h"
#include "apps/geoweave/terrain_blend.h"
#include "shell/tman.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tools/png/png_writer.h"

namespace {

using namespace e2e;

const program_row_struct kPreviewRow = {"Geoweave", PROG_GEOWEAVE, GW_CMD_QUIT,
                                        "Corvessa 8 Geoweave.prf", 733, WinMain};

// Where the browsers open: the folder the start-up's scenery scan left them in.
const std::string kPvFolder = "/Resources/default scenery/";

// Ready when no window lies over the main one and its frame has been drawn. Steps wait on this, so
// their clicks do not land in a browser that is still open.
bool pv_main_view() { return mnw.top_win == 0 && MACIBM_frame_overlay().drawn; }

int pv_listed_count() {
  int count = 0;
  while (count < FILE_LIST_MAX && !g_file[count].empty()) ++count;
  return count;
}

// Finds the row from the entry's place in the list: rows are 10 pixels apart, later ones lower,
// with entry count / 2 (rounded down) at y 180. With 5 entries, entry 0 is clicked at 180 + (2 -
// 0) * 10 = 200 and entry 4 at 160. Of two equal names the later is clicked.
void pv_click_listed(const std::string& name) {
  int k = -1;
  for (int i = 0; i < FILE_LIST_MAX && !g_file[i].empty(); ++i)
    if (g_file[i] == name) k = i;
  check(k >= 0, "the browser in " + wrk_path + " does not list " + name);
  click_at(100.0f, 180.0f + static_cast<float>(pv_listed_count() / 2 - k) * 10.0f);
}

bool pv_browser() { return mnw.top_win == 998 && have_done_first_update; }

}  // namespace

using GeoweavePreviewsRun = EndToEndTest;

TEST_F(GeoweavePreviewsRun, ARoadDefinitionAndTwoTerrainImagesAreShown) {
  // Only the parent process writes the files; the child then runs the program on that same tree.
  if (death_folder_class::in_parent()) {
    write_res(tree_, 0);
    const std::vector<unsigned char> grey(32 * 32 * 4, 160);
    ASSERT_EQ(PNGW_write_texels(tree_ + kPvFolder + "road.png", 32, 32, 4, grey.data()), "");
    TEST_write_file(tree_ + kPvFolder + "test.net",
                    "I\r\n800\r\nROADS\r\nTEXTURE 0 road.png\r\n"
                    "ROAD_TYPE 0 10 20 0 1 1 1\r\nSEGMENT 0 20000 0 0 0 1 0 1\r\n");
  }
  // The steps are queued first and run_child comes last. Each step waits for its condition, then
  // acts, so every condition must be one that the step before it brings about.
  auto run = [&] {
    reach_menu_bar(PROG_GEOWEAVE);
    add("the road mode", pv_main_view,
        [] { click_at(62.0f + 88.0f * GW_MODE_ROADS, mnw.win_dy - 38.0f); });
    add("no view before a file", [] { return pv_main_view() && stg.mainW_tab == GW_MODE_ROADS; },
        [] {
          check(gw_road.roads.texes.empty(), "definitions before a file");
          click_at(953.0f, 10.0f);  // Open Roads
        });
    add("the road browser", pv_browser, [] { pv_click_listed("test.net"); });
    // Nothing to do here but wait until the definition has been read.
    add("the definition", [] { return pv_main_view() && !gw_road.roads.texes.empty(); }, [] {});
    // A radius other than 10000 is the sign that the view was fitted to the road; the extents are
    // not checked before that.
    add("the road drawn and fitted",
        [] { return pv_main_view() && gw_road.model_radius_sqr != 10000.0f; }, [] {
          check(gw_road.model_max[0] >= 99.9f && gw_road.model_min[0] <= -99.9f,
                "the road does not span its chain");
          click_at(62.0f + 88.0f * GW_MODE_TERRAIN, mnw.win_dy - 38.0f);
        });
    add("the terrain mode", [] { return pv_main_view() && stg.mainW_tab == GW_MODE_TERRAIN; },
        [] { click_at(953.0f, 25.0f); });  // Texture 1
    add("the first image browser", pv_browser, [] { pv_click_listed("road.png"); });
    add("texture 1", [] {
      return pv_main_view() && gw_ter.tex1_ref != 0 && gw_ter.tex1_ref != TMAN_BLANK_REF;
    }, [] { click_at(953.0f, 10.0f); });  // Texture 2
    // The same picture is chosen again on purpose, for the comparison of references after the
    // reload.
    add("the second image browser", pv_browser, [] { pv_click_listed("road.png"); });
    add("texture 2", [] {
      return pv_main_view() && gw_ter.tex2_ref != 0 && gw_ter.tex2_ref != TMAN_BLANK_REF;
    }, [] {
      PLAT_push_us_key(' ', PLAT_MOD_NONE, true);
      PLAT_push_us_key(' ', PLAT_MOD_NONE, false);
    });
    // An alert would be the top window and keep this step from becoming ready.
    add("reloaded without a warning", [] { return pv_main_view(); }, [] {
      check(gw_ter.tex1_ref != 0 && gw_ter.tex1_ref != TMAN_BLANK_REF, "texture 1 lost");
      // Both slots show the same file, so after the reload they must still share one reference.
      check(gw_ter.tex2_ref == gw_ter.tex1_ref, "one image, two references");
    });
    add("menu bar before quit", [] { return pv_main_view() && MACIBM_frame_overlay().bar; },
        [] { click_title(0); });
    add("menu open for quit", [] { return mnw.menu_up == 0; }, [] {
      const int i = item_with_code(0, GW_CMD_QUIT);
      check(i >= 0, "no quit item");
      // A missing item gives a negative index, which must not be clicked.
      if (i >= 0) click_item(0, i);
    });
    run_child(kPreviewRow, tree_);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}
