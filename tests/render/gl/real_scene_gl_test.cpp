// The real scenes a user sees, kept as golden images: the simulator's own start on a copy of the
// generated tree, at a fixed date and time with the substitute clock, then the cockpit on runway 06
// at KSBD, the chase view 300 m above the airport, and the cockpit at 1,500 m over the shore
// looking out to sea under a scattered layer of heaped clouds, set up as the frame benchmark's
// real scenes are (tests/support/real_scene.h). Each is shot a fixed number of frames after it was
// set, once the loads it caused have settled, and compared with its golden image (halved, at most
// 0.5 % of the pixels differing by more than 40 in a channel). The frame's drawing order, depth tests and
// states may change for speed; what these pictures show may not.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "shell/showinit.h"
#include "tests/sim/gl/e2e_panel_run.h"
#include "tests/sim/gl/golden_image.h"
#include "tests/support/real_scene.h"

namespace {

// The shot comes this many frames after the case was set (3.6 s on the substitute clock), with no
// progress line in the last kRscQuietFrames of them: every load the place caused is drawn.
constexpr int kRscShotFrame = 180;
constexpr int kRscQuietFrames = 60;

// Midsummer, a little after local noon at KSBD (UTC-7 in summer).
plat_calendar_struct rsc_calendar(bool utc) {
  plat_calendar_struct c;
  c.year = 2026;
  c.month = 6;
  c.day = 21;
  c.hour = utc ? 19 : 12;
  c.minute = 30;
  return c;
}

std::filesystem::path rsc_golden_path(const std::string& name) {
  std::filesystem::path here(__FILE__);
  if (here.is_relative()) here = std::filesystem::path(CORVESSA_TREE).parent_path() / here;
  return (here.parent_path() / "golden" / (name + ".png")).lexically_normal();
}

// "" when the shot matches golden image `name` (or, with CORVESSA_REGENERATE_GOLDEN=1, was
// written as it), else what differs.
std::string rsc_compare(const e2e::shot_struct& shot, const std::string& name) {
  const std::vector<uint16_t> now =
      GOLDEN_halve(shot.dx, shot.dy, [&](int x, int y) { return shot.rgb(x, y); });
  return GOLDEN_compare_halved(now, shot.dx / 2, shot.dy / 2, rsc_golden_path(name));
}

class RealScenes : public e2e::PanelEndToEndTest,
                   public ::testing::WithParamInterface<real_scene_row_struct> {};

}  // namespace

TEST_P(RealScenes, DrawAsTheirGoldenImages) {
  const real_scene_row_struct row = GetParam();
  const std::string golden = std::string("real_") + row.name;
  if (death_folder_class::in_parent()) e2e::write_res(tree_, 0);
  auto child = [&] {
    PLAT_set_calendar(rsc_calendar);
    static int set_at = -1, lines = 0, quiet = 0;
    e2e::state().frame_limit = 4000;
    e2e::state().each_frame = [] {
      if (set_at >= 0) REAL_SCENE_hold();
      const int now = MACIBM_showinit_count();
      quiet = now == lines ? quiet + 1 : 0;
      lines = now;
    };
    e2e::wait_for_forward_view();
    e2e::add("the case set", [] { return true; }, [row] {
      REAL_SCENE_set(row.which);
      set_at = e2e::state().frame;
    });
    e2e::add_shot(
        "the scene " + golden,
        [] { return e2e::state().frame >= set_at + kRscShotFrame; },
        [row, golden](const e2e::shot_struct& shot,
                      const std::vector<e2e::drawn_string_struct>&) {
          e2e::check(quiet >= kRscQuietFrames, "the loads had not settled by the shot");
          e2e::check(mnw.top_win == 0 && !mnw.paused && ren.view_type_act == REAL_SCENE_view(row.which),
                     "the shot does not show the case's view");
          const std::string diff = rsc_compare(shot, golden);
          e2e::check(diff.empty(), diff);
        });
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, RealScenes, ::testing::ValuesIn(REAL_SCENE_rows),
                         [](const ::testing::TestParamInfo<real_scene_row_struct>& info) {
                           return std::string("real_") + info.param.name;
                         });
