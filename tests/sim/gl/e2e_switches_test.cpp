// Panel switches and levers in the running simulator: the trainer, rewritten with a landing-light
// switch, a battery switch and a throttle, starts at its airport; a person clicks the landing-light
// switch on (the switch's picture changes on screen), turns it off again with its Ctrl key command
// and drags the throttle to the top, and the engine runs up.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "aircraft/files/acf_io.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "io/version_check.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

const e2e::program_row_struct kSwAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

const std::string kSwTrainer = "/Aircraft/General Aviation/Trainer/Trainer.acf";

struct sw_slot_struct {
  int slot, type;
  float x, y;
};
constexpr sw_slot_struct kSwLanding = {290, 5, 300, 560};
constexpr sw_slot_struct kSwBattery = {291, 68, 360, 560};
constexpr sw_slot_struct kSwThrottle = {292, 133, 700, 520};
constexpr sw_slot_struct kSwSlots[] = {kSwLanding, kSwBattery, kSwThrottle};

void sw_add_switches(const std::string& tree) {
  global_guard_class guard;
  const int saved_program = app_program;
  app_program = PROG_METEODESK;  // reads and writes the file as it is: no post-read steps
  ACF_reset_post_read_policy();
  app_path = tree + "/";
  clear_acf(0);
  const std::string path = tree + kSwTrainer;
  std::snprintf(veh[0].path, sizeof veh[0].path, "%s", path.c_str());
  std::snprintf(veh[0].name, sizeof veh[0].name, "%s", "Trainer.acf");
  ASSERT_EQ(IO_acf(0, 0, 1), 1);
  for (const sw_slot_struct& s : kSwSlots) {
    veh[0].ins_type[s.slot] = s.type;
    veh[0].ins_x[s.slot] = s.x;
    veh[0].ins_y[s.slot] = s.y;
    veh[0].ins_size[s.slot] = 1.0f;
    veh[0].ins_specs[s.slot] = 0;
  }
  ASSERT_EQ(IO_acf(1, 0, 1), 1);
  clear_acf(0);
  app_program = saved_program;
  ACF_reset_post_read_policy();
}

panel_recorder_class* sw_rec = nullptr;

// The frame the landing-light switch was last drawn with, or -1.
int sw_landing_frame() {
  if (!sw_rec) return -1;
  const auto f = sw_rec->frames_of(kSwLanding.slot, 0);
  return f.empty() ? -1 : f.back().frame;
}

void sw_fresh_frame(const std::string& what) {
  e2e::add(what + ": recorder cleared", [] { return true; }, [] {
    if (!sw_rec) sw_rec = new panel_recorder_class(true);
    sw_rec->clear();
  });
}

// Pixels of the switch's 32 x 32 box that differ clearly between two pictures.
e2e::shot_struct sw_off_shot, sw_on_shot;
int sw_diff(const e2e::shot_struct& a, const e2e::shot_struct& b, float cx, float cy) {
  int n = 0;
  for (int y = static_cast<int>(cy) - 16; y < static_cast<int>(cy) + 16; ++y)
    for (int x = static_cast<int>(cx) - 16; x < static_cast<int>(cx) + 16; ++x) {
      const auto p = a.rgb(x, y), q = b.rgb(x, y);
      if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24) ++n;
    }
  return n;
}

float sw_start_speed = 0.0f;

class SwitchEndToEnd : public e2e::EndToEndTest {
 protected:
  void prepare() {
    if (!death_folder_class::in_parent()) return;
    e2e::write_res(tree_, 0);
    sw_add_switches(tree_);
  }
};

}  // namespace

TEST_F(SwitchEndToEnd, ClickTheLandingLightOnAndDragTheThrottleUp) {
  prepare();
  auto run = [&] {
    version_check_set_server("127.0.0.1", 1);
    e2e::add("the forward view after start-up", [] {
      return have_done_first_update && mnw.top_win == 0 && mnw.totl_time > 1.0f &&
             ren.view_type_act == MENU_CMD_VIEW_FORWARD;
    });
    e2e::add("landing light off, throttle closed", [] { return true; }, [] {
      flt[0].lan_lite = 0;
      flt[0].engn[0].thro_ref = 0.0f;
    });
    sw_fresh_frame("the switch off");
    e2e::add_shot(
        "the landing-light switch off", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(sw_landing_frame() == 0, "the switch drew frame " +
                                                  std::to_string(sw_landing_frame()));
          sw_off_shot = shot;
          sw_start_speed = flt[0].engn[0].tacrad_ENGN;
        });
    e2e::add("click on the landing-light switch", [] { return true; }, [] {
      e2e::click_at(kSwLanding.x + 4 - mnw.win_x, kSwLanding.y + 4 - mnw.win_y);
    });
    e2e::add("the landing light on", [] { return flt[0].lan_lite == 1; });
    sw_fresh_frame("the switch on");
    e2e::add_shot(
        "the landing-light switch on", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(sw_landing_frame() == 1, "the switch drew frame " +
                                                  std::to_string(sw_landing_frame()));
          const int px = sw_diff(sw_off_shot, shot, kSwLanding.x, kSwLanding.y);
          e2e::check(px >= 20, "the switch's picture changed " + std::to_string(px) + " pixels");
          sw_on_shot = shot;
        });
    // Ctrl + '?' (Ctrl, Shift and the slash key) is the landing light's switch on the keyboard.
    e2e::add("Ctrl+? on the keyboard", [] { return true; }, [] {
      PLAT_push_us_key('/', PLAT_MOD_CTRL | PLAT_MOD_SHIFT, true);
      PLAT_push_us_key('/', PLAT_MOD_CTRL | PLAT_MOD_SHIFT, false);
    });
    e2e::add("the landing light off again", [] { return flt[0].lan_lite == 0; });
    sw_fresh_frame("the switch off again");
    e2e::add_shot(
        "the landing-light switch off again", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(sw_landing_frame() == 0, "the switch drew frame " +
                                                  std::to_string(sw_landing_frame()));
          // The view behind the switch may have moved since the first picture: the switch's
          // picture is compared with the one it had while on.
          const int px = sw_diff(sw_on_shot, shot, kSwLanding.x, kSwLanding.y);
          e2e::check(px >= 20, "the switch's picture changed " + std::to_string(px) + " pixels");
        });
    // The throttle: press at the bottom of its travel, move to the top, let go.
    e2e::add("press on the throttle", [] { return true; }, [] {
      e2e::move_to(kSwThrottle.x - mnw.win_x, kSwThrottle.y - 10 - mnw.win_y);
      PLAT_push_button(0, true);
    });
    for (int k = 1; k <= 4; ++k)
      e2e::add("drag the throttle up " + std::to_string(k), [] { return true; }, [k] {
        e2e::move_to(kSwThrottle.x - mnw.win_x, kSwThrottle.y - 10 + 10.0f * k - mnw.win_y);
      });
    e2e::add("let go of the throttle", [] { return true; }, [] { PLAT_push_button(0, false); });
    e2e::add("the throttle open", [] { return true; }, [] {
      e2e::check(flt[0].engn[0].thro_ref > 0.9f,
                 "throttle " + std::to_string(flt[0].engn[0].thro_ref));
    });
    e2e::add("the engine runs up",
             [] { return flt[0].engn[0].tacrad_ENGN > sw_start_speed + 5.0f; });
    e2e::add("recorder removed", [] { return true; }, [] {
      delete sw_rec;
      sw_rec = nullptr;
    });
    e2e::reach_menu_bar(kSwAviorna.program);
    e2e::choose_from_menu_0(kSwAviorna.quit_command, "Quit");
    e2e::run_child(kSwAviorna, tree_);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}
