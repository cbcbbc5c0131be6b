// The orbiter's displays in the running simulator: a person starts the Space Shuttle approach
// (the final to KEDW), reads the start's advice and closes it; the orbiter's forward panel then
// shows the approach map, which has turned the heading bug to the next point of the approach,
// and the entry display on a vertical-situation page.
#include <cmath>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "panel/avionics/shuttle_displays.h"
#include "tests/sim/gl/e2e_panel_run.h"

namespace {

class ShuttleDisplaysEndToEnd : public e2e::PanelEndToEndTest {};

// The course to the next point of the approach, worked from the destination and the aircraft.
float next_point_course() {
  orb_approach_struct a;
  if (!e2e::orbiter_approach_here(&a)) return -999.0f;
  return ORB_course_mag(ORB_next_point(a, orb_horz.fixes), env.mag_var);
}

}  // namespace

TEST_F(ShuttleDisplaysEndToEnd, ApproachStartSteersTheHeadingAndShowsTheVerticalPages) {
  prepare_trainer({});
  auto child = [&] {
    e2e::wait_for_forward_view();
    e2e::start_shuttle_approach();
    // A second of flight, then one frame recorded.
    e2e::fresh_panel_frame("the orbiter's panel", e2e::orbiter_flown_a_second);
    e2e::add(
        "the displays show the approach", [] { return mnw.top_win == 0; },
        [] {
          const float want = next_point_course();
          e2e::check(std::fabs(nav.hdg_hold_mag[0] - want) < 0.5f,
                     "heading bug " + std::to_string(nav.hdg_hold_mag[0]) + ", next point at " +
                         std::to_string(want));
          e2e::check(nav.OBS_mag[4][0] == nav.hdg_hold_mag[0], "the GPS course is not the bug");
          const std::string map = e2e::panel_rec->text_of(e2e::kOrbiterMapSlot);
          e2e::check(map.find("HORIZONTAL SITUATION 1") != std::string::npos,
                     "the map's title is not drawn: " + map);
          // On the 8 nm final the entry display shows a vertical-situation page: its tab lit.
          bool vs_lit = false;
          for (const panel_call_struct& c : e2e::panel_rec->calls_named("fillrect"))
            vs_lit = vs_lit || (c.args[0] == 50.0f && (c.args[2] == 50.0f || c.args[2] == 80.0f));
          e2e::check(vs_lit, "no vertical-situation tab lit");
          e2e::check(e2e::panel_rec->faults().empty(), "the panel drew wrongly");
        });
    e2e::remove_panel_recorder();
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  e2e::expect_no_box(tree_);
}
