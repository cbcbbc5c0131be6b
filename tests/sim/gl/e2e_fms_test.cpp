// The FMS in the running simulator: the trainer, rewritten with an FMS on its panel, starts at
// KSBD; a person clears the plan, pages to entry 2, makes it a VOR and keys P, D, Z, saves the
// plan under the proposed name, then opens the example plan and sees its first entry.
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/opensave.h"
#include "shell/dialog_opensave.h"
#include "tests/sim/gl/e2e_panel_run.h"
#include "tests/support/test_support.h"

namespace {

constexpr int kFmSlot = 290;
constexpr float kFmX = 512.0f, kFmY = 420.0f;  // the unit's centre, screen pixels, y up

// A click at a point of the unit (art units from its centre).
void fm_click(float x, float y) { e2e::click_on_screen(kFmX + x, kFmY + y); }

// One click a frame, as a person keys.
void fm_key(const std::string& what, float x, float y) {
  e2e::add(what, [] { return mnw.top_win == 0 && have_done_first_update; },
           [x, y] { fm_click(x, y); });
}

std::string fm_text() {
  return e2e::panel_rec ? e2e::panel_rec->text_of(kFmSlot) : "(no recorder)";
}

int fm_count_at_open = 0;

void fm_click_listed(const std::string& name) {
  int k = -1;
  for (int i = 0; i < FILE_LIST_MAX && !g_file[i].empty(); ++i)
    if (g_file[i] == name) k = i;
  e2e::check(k >= 0, "the browser does not list " + name);
  e2e::click_at(100.0f, 180.0f + static_cast<float>(fm_count_at_open / 2 - k) * 10.0f);
}

class FmsEndToEnd : public e2e::PanelEndToEndTest {};

}  // namespace

TEST_F(FmsEndToEnd, KeyAWaypointSaveThePlanAndOpenTheExample) {
  // The generated trainer with an FMS.
  prepare_trainer({{kFmSlot, 207, kFmX, kFmY}});
  auto child = [&] {
    e2e::wait_for_forward_view();
    // Clear plan, next entry, the VOR type key, then P, D, Z on the keypad.
    fm_key("clear-plan key", -56, 12);
    fm_key("next-entry key", -10, 12);
    fm_key("VOR type key", -33, -6);
    fm_key("P", -9, -71);
    fm_key("D", 42, -26);
    fm_key("Z", 59, -86);
    e2e::fresh_panel_frame("the keyed entry", [] { return mnw.top_win == 0; });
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
    e2e::fresh_panel_frame("the example plan", [] { return mnw.top_win == 0; });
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
    e2e::remove_panel_recorder();
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  const std::string saved = TEST_read_file(tree_ + "/Output/FMS plans/Unitled.fms");
  EXPECT_NE(saved.find("\n     3  PDZ  0 "), std::string::npos) << saved.substr(0, 400);
}
