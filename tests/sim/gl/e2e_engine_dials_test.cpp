// The engine and airspeed dials in the running simulator: the trainer, rewritten with the
// adaptive airspeed dial and the engine tachometer, starts at KSBD with the engine idling; a
// person holds the throttle key for three seconds, and the tachometer's needle follows the engine
// clockwise, on the dial's law and on the screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "aircraft/files/acf_io.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "io/version_check.h"
#include "platform/sdl_app.h"
#include "shell/menu_commands.h"
#include "sim/aviorna_app.h"
#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/global_guard.h"
#include "tests/support/panel/panel_recorder.h"

namespace {

const e2e::program_row_struct kEdAviorna = {
    "Aviorna", PROG_AVIORNA, MENU_CMD_QUIT_AVIORNA, "Corvessa 8 Aviorna.prf", 0, WinMain};

const std::string kEdTrainer = "/Aircraft/General Aviation/Trainer/Trainer.acf";

struct ed_slot_struct {
  int slot, type;
  float x, y;
};
constexpr ed_slot_struct kEdAsi = {290, 499, 380, 560};
constexpr ed_slot_struct kEdTach = {291, 296, 640, 560};
constexpr float kEdNeedleTip = 51.0f;  // the generated needle's length on a 128-pixel face

void ed_add_dials(const std::string& tree) {
  global_guard_class guard;
  const int saved_program = app_program;
  app_program = PROG_METEODESK;  // reads and writes the file as it is: no post-read steps
  ACF_reset_post_read_policy();
  app_path = tree + "/";
  clear_acf(0);
  const std::string path = tree + kEdTrainer;
  std::snprintf(veh[0].path, sizeof veh[0].path, "%s", path.c_str());
  std::snprintf(veh[0].name, sizeof veh[0].name, "%s", "Trainer.acf");
  ASSERT_EQ(IO_acf(0, 0, 1), 1);
  for (const ed_slot_struct& s : {kEdAsi, kEdTach}) {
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

panel_recorder_class* ed_rec = nullptr;

// The tachometer's needle as last drawn: its pivot on the screen and its angle (NaN for none).
panel_frame_struct ed_needle() {
  if (!ed_rec) return {0, 0.0f, 0.0f, NAN};
  const auto f = ed_rec->frames_of(kEdTach.slot, 1);
  return f.empty() ? panel_frame_struct{0, 0.0f, 0.0f, NAN} : f.back();
}
float ed_needle_angle() { return ed_needle().angle; }

// The dial's law worked by hand: 0 rpm at -135 degrees, 1.2 x the redline at +135.
float ed_law_of_engine() {
  const float rpm = con.rsctorpm * flt[0].engn[0].tacrad_ENGN;
  const float hi = 1.2f * veh[0].RSC_redline_ENGN * con.rsctorpm;
  return -135.0f + 270.0f * std::clamp(rpm / hi, 0.0f, 1.0f);
}

void ed_fresh_frame(const std::string& what) {
  e2e::add(what + ": recorder cleared", [] { return true; }, [] {
    if (!ed_rec) ed_rec = new panel_recorder_class(true);
    ed_rec->clear();
  });
}

// The screenshot's pixel (y up) at `r` pixels from the pivot (x, y) toward dial angle `deg`.
std::array<int, 3> ed_pixel(const e2e::shot_struct& shot, float x, float y, float deg, float r) {
  const float a = deg * 3.14159265f / 180.0f;
  return shot.rgb(static_cast<int>(std::lround(x + r * std::sin(a))),
                  static_cast<int>(std::lround(y + r * std::cos(a))));
}

e2e::shot_struct ed_idle_shot;
float ed_idle_angle = NAN;
int ed_key_frames = 0;

class EngineDialsEndToEnd : public e2e::EndToEndTest {
 protected:
  void prepare() {
    if (!death_folder_class::in_parent()) return;
    e2e::write_res(tree_, 0);
    ed_add_dials(tree_);
  }
};

}  // namespace

TEST_F(EngineDialsEndToEnd, TheTachometerFollowsTheThrottleKey) {
  prepare();
  auto run = [&] {
    version_check_set_server("127.0.0.1", 1);
    e2e::add("the forward view after start-up", [] {
      return have_done_first_update && mnw.top_win == 0 && mnw.totl_time > 1.0f &&
             ren.view_type_act == MENU_CMD_VIEW_FORWARD;
    });
    e2e::add("the engine idling", [] { return flt[0].engn[0].tacrad_ENGN > 1.0f; });
    ed_fresh_frame("idle");
    e2e::add_shot(
        "the tachometer at idle", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          ed_idle_angle = ed_needle_angle();
          e2e::check(std::isfinite(ed_idle_angle), "the tachometer drew no needle");
          ed_idle_shot = shot;
        });
    // Three simulated seconds of the throttle key (F2 steps the throttle up), a press a frame.
    e2e::add("hold the throttle key", [] {
      PLAT_push_us_key(PLAT_KEY_F1 + 1, 0, true);
      PLAT_push_us_key(PLAT_KEY_F1 + 1, 0, false);
      return ++ed_key_frames >= 150;
    });
    e2e::add("the throttle open", [] { return true; }, [] {
      e2e::check(flt[0].engn[0].thro_ref > 0.5f,
                 "throttle " + std::to_string(flt[0].engn[0].thro_ref));
    });
    ed_fresh_frame("open");
    e2e::add_shot(
        "the tachometer with the throttle open", [] { return true; },
        [](const e2e::shot_struct& shot, const std::vector<e2e::drawn_string_struct>&) {
          const panel_frame_struct n = ed_needle();
          const float a = n.angle;
          const float want = ed_law_of_engine();
          e2e::check(std::fabs(a - want) <= 0.5f, "needle at " + std::to_string(a) +
                                                      ", the law of the engine's speed " +
                                                      std::to_string(want));
          e2e::check(a > ed_idle_angle + 5.0f, "needle from " + std::to_string(ed_idle_angle) +
                                                   " to " + std::to_string(a));
          // The pivot where the trainer's file puts the dial, and near the tip the needle now
          // covers the face where it did not at idle.
          e2e::check(std::fabs(n.x - (kEdTach.x + mnw.win_x)) <= 1.0f &&
                         std::fabs(n.y - (kEdTach.y + mnw.win_y)) <= 1.0f,
                     "pivot at " + std::to_string(n.x) + ", " + std::to_string(n.y));
          const auto now = ed_pixel(shot, n.x, n.y, a, kEdNeedleTip - 6.0f);
          const auto was = ed_pixel(ed_idle_shot, n.x, n.y, a, kEdNeedleTip - 6.0f);
          const int d = std::abs(now[0] - was[0]) + std::abs(now[1] - was[1]) + std::abs(now[2] - was[2]);
          e2e::check(d > 24, "the needle's tip pixel changed by " + std::to_string(d));
        });
    e2e::add("recorder removed", [] { return true; }, [] {
      delete ed_rec;
      ed_rec = nullptr;
    });
    e2e::reach_menu_bar(kEdAviorna.program);
    e2e::choose_from_menu_0(kEdAviorna.quit_command, "Quit");
    e2e::run_child(kEdAviorna, tree_);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}
