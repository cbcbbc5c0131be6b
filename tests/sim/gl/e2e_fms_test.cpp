// The FMS in the running simulator: the trainer, rewritten with an FMS on its panel, starts at
// KSBD; a person clears the plan, pages to entry 2, makes it a VOR and keys P, D, Z, saves the
// plan under the proposed name, then opens the example plan and sees its first entry.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/files/acf_io.h"
#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/opensave.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "io/version_check.h"
#include "shell/dialog_opensave.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_recorder.h"
#include "tests/support/test_support.h"

namespace {

const e2e::program_row_struct kFmAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

const std::string kFmTrainer = "/Aircraft/General Aviation/Trainer/Trainer.acf";
constexpr int kFmSlot = 290;
constexpr float kFmX = 512.0f, kFmY = 420.0f;  // the unit's centre, screen pixels, y up

// The generated trainer with an FMS, written back by the aircraft writer. Parent only.
void fm_add_unit(const std::string& tree) {
  global_guard_class guard;
  const int saved_program = app_program;
  app_program = PROG_METEODESK;  // reads and writes the file as it is: no post-read steps
  ACF_reset_post_read_policy();
  app_path = tree + "/";
  clear_acf(0);
  const std::string path = tree + kFmTrainer;
  std::snprintf(veh[0].path, sizeof veh[0].path, "%s", path.c_str());
  std::snprintf(veh[0].name, sizeof veh[0].name, "%s", "Trainer.acf");
  ASSERT_EQ(IO_acf(0, 0, 1), 1);
  veh[0].ins_type[kFmSlot] = 207;
  veh[0].ins_x[kFmSlot] = kFmX;
  veh[0].ins_y[kFmSlot] = kFmY;
  veh[0].ins_size[kFmSlot] = 1.0f;
  veh[0].ins_specs[kFmSlot] = 0;
  ASSERT_EQ(IO_acf(1, 0, 1), 1);
  clear_acf(0);
  app_program = saved_program;
  ACF_reset_post_read_policy();
}

panel_recorder_class* fm_rec = nullptr;

// A click at a point of the unit (art units from its centre).
void fm_click(float x, float y) { e2e::click_at(kFmX + x - mnw.win_x, kFmY + y - mnw.win_y); }

// One click a frame, as a person keys.
void fm_key(const std::string& what, float x, float y) {
  e2e::add(what, [] { return mnw.top_win == 0 && have_done_first_update; },
           [x, y] { fm_click(x, y); });
}

void fm_fresh_frame(const std::string& what) {
  e2e::add(what + ": recorder cleared", [] { return mnw.top_win == 0; }, [] {
    if (!fm_rec) fm_rec = new panel_recorder_class(true);
    fm_rec->clear();
  });
}

std::string fm_text() { return fm_rec ? fm_rec->text_of(kFmSlot) : "(no recorder)"; }

int fm_count_at_open = 0;

void fm_click_listed(const std::string& name) {
  int k = -1;
  for (int i = 0; i < FILE_LIST_MAX && !g_file[i].empty(); ++i)
    if (g_file[i] == name) k = i;
  e2e::check(k >= 0, "the browser does not list " + name);
  e2e::click_at(100.0f, 180.0f + static_cast<float>(fm_count_at_open / 2 - k) * 10.0f);
}

class FmsEndToEnd : public e2e::EndToEndTest {};

}  // namespace

TEST_F(FmsEndToEnd, KeyAWaypointSaveThePlanAndOpenTheExample) {
  if (death_folder_class::in_parent()) {
    e2e::write_res(tree_, 0);
    fm_add_unit(tree_);
  }
  auto child = [&] {
    version_check_set_server("127.0.0.1", 1);
    e2e::add("the forward view after start-up", [] {
      return have_done_first_update && mnw.top_win == 0 && mnw.totl_time > 1.0f &&
             ren.view_type_act == MENU_CMD_VIEW_FORWARD;
    });
    // Clear plan, next entry, the VOR type key, then P, D, Z on the keypad.
    fm_key("clear-plan key", -56, 12);
    fm_key("next-entry key", -10, 12);
    fm_key("VOR type key", -33, -6);
    fm_key("P", -9, -71);
    fm_key("D", 42, -26);
    fm_key("Z", 59, -86);
    fm_fresh_frame("the keyed entry");
    e2e::add("entry 2 shows PDZ", [] { return mnw.top_win == 0; }, [] {
      e2e::check(nav.fms_type[2] == 3, "entry 2 type " + std::to_string(nav.fms_type[2]));
      e2e::check(std::string(nav.fms_idstr[2]) == "PDZ",
                 std::string("entry 2 reads ") + nav.fms_idstr[2]);
      const std::string t = fm_text();
      e2e::check(t.find("PLAN SEGMENT03") != std::string::npos, "the unit shows " + t);
      e2e::check(t.find("VORPDZ") != std::string::npos, "the unit shows " + t);
    });
    fm_key("save key", -43, -86);
    e2e::add("the save browser", [] {
      return mnw.top_win == OPENSAVE_WIN_SAVE && have_done_first_update;
    }, [] { e2e::press_return(); });
    e2e::add("saved", [] { return mnw.top_win == 0 && have_done_first_update; }, [] {
      const std::string path = e2e::state().tree + "/Output/FMS plans/Unitled.fms";
      const std::string bytes = TEST_read_file(path);
      e2e::check(bytes.find("\n     3  PDZ  0 ") != std::string::npos, "the saved plan: " + bytes.substr(0, 300));
    });
    fm_key("open key", -60, -86);
    e2e::add("the open browser", [] {
      return mnw.top_win == OPENSAVE_WIN_OPEN && have_done_first_update;
    }, [] {
      fm_count_at_open = 0;
      while (fm_count_at_open < FILE_LIST_MAX && !g_file[fm_count_at_open].empty()) ++fm_count_at_open;
      fm_click_listed("KSBD local.fms");
    });
    fm_fresh_frame("the example plan");
    e2e::add("the example plan shown", [] { return mnw.top_win == 0; }, [] {
      e2e::check(std::string(nav.fms_idstr[2]) == "PDZ" && nav.fms_type[1] == 1,
                 std::string("entry 1 ") + nav.fms_idstr[1]);
      // The load shows entry 0; the first sequencing pass after it (once a second) moves the
      // display to the active entry 1, which may fall on this frame.
      const std::string t = fm_text();
      const std::string want = nav.fms_disp_index == 0 ? "PLAN SEGMENT01" : "PLAN SEGMENT02";
      e2e::check(nav.fms_disp_index == 0 || nav.fms_disp_index == 1,
                 "shown entry " + std::to_string(nav.fms_disp_index));
      e2e::check(t.rfind(want, 0) == 0, "the unit shows " + t);
    });
    e2e::add("recorder removed", [] { return true; }, [] {
      delete fm_rec;
      fm_rec = nullptr;
    });
    e2e::reach_menu_bar(kFmAviorna.program);
    e2e::choose_from_menu_0(kFmAviorna.quit_command, "Quit");
    e2e::run_child(kFmAviorna, tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const std::string saved = TEST_read_file(tree_ + "/Output/FMS plans/Unitled.fms");
  EXPECT_NE(saved.find("\n     3  PDZ  0 "), std::string::npos) << saved.substr(0, 400);
}
