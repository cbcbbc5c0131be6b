// The legacy panel in the running simulator: the Trainer Classic is chosen through the aircraft
// browser as a user would, and its forward view shows the legacy panel: the tail number's glyphs
// in the interface font at slot 0, drawn by the legacy loop, and none of the current panel's art
// at any slot; the legacy sheets it lacks come from "legacy custom panels:".
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/win_ids.h"
#include "io/version_check.h"
#include "panel/art_contract.h"
#include "panel/legacy/old_text.h"
#include "shell/menu_commands.h"
#include "shell/tman.h"
#include "sim/aviorna_app.h"
#include "tests/sim/gl/e2e_panel_run.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

// Where the generated Classic's slot 0 sits and its tail number's colour (tools/datagen).
constexpr float kLeSlotX = 140.0f, kLeSlotY = 390.0f;
constexpr int kLeTailColor = 5;

// Records the panel's drawing in the child while forwarding it to GL.
panel_recorder_class* g_le_rec = nullptr;

class LegacyPanelEndToEnd : public e2e::EndToEndTest {};

}  // namespace

TEST_F(LegacyPanelEndToEnd, TrainerClassicOpenedFromTheAircraftBrowser) {
  if (death_folder_class::in_parent()) e2e::write_res(tree_, 0);
  auto child = [&] {
    version_check_set_server("127.0.0.1", 1);
    e2e::state().frame_limit = 500;
    e2e::state().each_frame = [] {
      if (mnw.top_win != OPENSAVE_WIN_OPEN) return;
      std::string list;
      for (int k = 0; k < FILE_LIST_MAX && !g_file[k].empty(); ++k) list += g_file[k] + "|";
      TEST_write_file(e2e::state().tree + "/listing.txt", list);
    };
    OLD_set_string_observer(e2e::record_string);
    e2e::open_classic_from_browser();
    e2e::add(
        "the Classic loaded, back in the forward view",
        [] {
          return mnw.top_win == 0 && have_done_first_update &&
                 ren.view_type_act == MENU_CMD_VIEW_FORWARD &&
                 std::string(veh[0].tailnum) == e2e::kClassicTail;
        },
        [] {
          e2e::check(veh[0].old_cus_layers == 1, "the Classic's panel is not legacy");
          // The sheets the Classic lacks come from the defaults; its own nearest sheet, also
          // standing in for its missing lit twin, from its folder.
          for (int ref = 352; ref <= 356; ++ref)
            e2e::check(tman.ref_dat[ref].hard_path.find("legacy custom panels") != std::string::npos,
                       "sheet " + std::to_string(ref) + " from " + tman.ref_dat[ref].hard_path);
          for (int ref = 350; ref <= 351; ++ref)
            e2e::check(tman.ref_dat[ref].hard_path.find("Trainer Classic_test_nearest") !=
                           std::string::npos,
                       "sheet " + std::to_string(ref) + " from " + tman.ref_dat[ref].hard_path);
          g_le_rec = new panel_recorder_class(true);
          e2e::move_to(900.0f, 700.0f);
        });
    e2e::add_shot(
        "the legacy panel", [] { return e2e::state().frame > 0; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>& strings) {
          // The tail number, drawn by the legacy loop at slot 0.
          bool tail = false;
          for (const e2e::drawn_string_struct& s : strings)
            tail = tail || (s.text == e2e::kClassicTail && s.color == kLeTailColor &&
                            std::fabs(s.x - (kLeSlotX - 16.0f)) < 0.5f &&
                            std::fabs(s.y - (kLeSlotY - 4.0f)) < 0.5f);
          e2e::check(tail, "the tail number was not drawn at slot 0");
          // Its glyphs on the screen: the interface font's yellow lettering in their box.
          e2e::check(e2e::shot_shows_colour(shot, kLeSlotX - 17.0f, kLeSlotY - 8.0f,
                                            kLeSlotX - 16.0f + 40.0f, kLeSlotY + 6.0f,
                                            kLeTailColor),
                     "no tail-number lettering on the screen");
          // The legacy loop drew the panel: the interface font and the legacy sheets; of the
          // current panel's art only the switches' (types 1-81, which both panels draw alike).
          std::set<int> allowed = {325, 350, 351, 352, 353, 354, 355, 356};
          for (int n = 0; n < 200; ++n) {
            const int t = veh[0].ins_type[n];
            if (t >= 1 && t <= 81 && t != 57 && t != 73 && t != 78 && t != 80)
              for (int L = 0; L < 4; ++L) allowed.insert(INS_layer_ref(L, n));
          }
          std::set<int> refs;
          for (const panel_prim_struct& p : g_le_rec->prims()) refs.insert(p.ref);
          for (int ref : refs)
            e2e::check(allowed.count(ref) == 1, "the panel drew from texture " + std::to_string(ref));
          e2e::check(refs.count(325) == 1, "the panel drew no text");
          e2e::check(g_le_rec->faults().empty(), "the panel's drawing left a fault");
          delete g_le_rec;
          g_le_rec = nullptr;
        });
    e2e::add("done", [] { return mnw.top_win == 0; }, [] { e2e::move_to(512.0f, 760.0f); });
    e2e::choose_from_menu_0(MENU_CMD_QUIT_AVIORNA, "Quit");
    e2e::run_child(e2e::kPanelAviorna, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "") << TEST_read_file(tree_ + "/listing.txt");
  e2e::expect_nothing_missing(tree_);
  e2e::expect_no_box(tree_);
}
