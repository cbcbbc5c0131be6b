// The legacy orbiter displays in the running simulator: the Shuttle Orbiter is given the default
// legacy nearest sheet beside its file, so it flies with the legacy panel; a person starts the
// Space Shuttle approach and closes the start's advice; the legacy approach map then steers the
// heading hold to the next point of the approach (within 0..360) and both the map's and an entry
// page's titles are drawn.
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "core/atmosphere_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "panel/legacy/old_text.h"
#include "tests/sim/gl/e2e_panel_run.h"

namespace {

const char* const kLoSheet = "/Resources/bitmaps/legacy custom panels/panel_test_nearest.png";
const char* const kLoBeside = "/Aircraft/Space Ships/Space Shuttle/Shuttle Orbiter_test_nearest.png";

std::set<std::string> g_lo_texts;
void lo_observe(int, float, float, const std::string& text, int) { g_lo_texts.insert(text); }

// The magnetic course to the next point of the approach from where the orbiter is (a second of
// flight from its start passes no further point), in 0..360.
float lo_next_point_course() {
  orb_approach_struct a;
  if (!e2e::orbiter_approach_here(&a)) return -999.0f;
  orb_fixes_struct fixes;
  ORB_pass_fixes(a, &fixes);
  float c = std::fmod(ORB_course_mag(ORB_next_point(a, fixes), env.mag_var), 360.0f);
  return c < 0.0f ? c + 360.0f : c;
}

class LegacyOrbiterEndToEnd : public e2e::PanelEndToEndTest {};

}  // namespace

TEST_F(LegacyOrbiterEndToEnd, ApproachStartSteersByTheLegacyMap) {
  prepare_trainer({});
  if (death_folder_class::in_parent()) {
    std::error_code ec;
    std::filesystem::copy_file(tree_ + kLoSheet, tree_ + kLoBeside,
                               std::filesystem::copy_options::overwrite_existing, ec);
    ASSERT_FALSE(ec) << ec.message();
  }
  auto child = [&] {
    OLD_set_string_observer(lo_observe);
    e2e::wait_for_forward_view();
    e2e::start_shuttle_approach(
        [] { e2e::check(veh[0].old_cus_layers == 1, "the orbiter's panel is not legacy"); });
    e2e::add(
        "the legacy displays show the approach", e2e::orbiter_flown_a_second,
        [] {
          const float hold = nav.hdg_hold_mag[0];
          e2e::check(hold >= 0.0f && hold < 360.0f, "heading hold " + std::to_string(hold));
          const float want = lo_next_point_course();
          float d = std::fabs(hold - want);
          d = std::fmin(d, 360.0f - d);
          e2e::check(d < 0.5f, "heading hold " + std::to_string(hold) + ", next point at " +
                                   std::to_string(want));
          e2e::check(g_lo_texts.count("Horizontal Situation 1") == 1, "no map title drawn");
          bool entry = false;
          for (const std::string& t : g_lo_texts)
            entry = entry || t.find("Vertical Situation") != std::string::npos ||
                    t.find("Entry Trajectory") != std::string::npos;
          e2e::check(entry, "no entry page title drawn");
        });
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  e2e::expect_no_box(tree_);
}
