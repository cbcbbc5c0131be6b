// The four Space Shuttle starts in the running simulator: a person chooses each from the menu,
// closes its advice, and the orbiter then flies unattended for a few seconds. Each start must come
// out flying as its advice promises: going forward at the scenario's speed and height on its
// heading, the airflow from ahead (indicated airspeed positive), the nose near the flight path and
// the load near one g, not tumbling or flown backwards.
#include <cmath>
#include <ostream>
#include <string>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "shell/menu_commands.h"
#include "tests/sim/gl/e2e_panel_run.h"

namespace {

struct shuttle_start_struct {
  const char* name;
  int code;
  float speed_fps, alt_ft;
  float psi;               // true heading; below 0 the runway's own
  float kias_lo, kias_hi;  // the indicated airspeed a few seconds on
};

void PrintTo(const shuttle_start_struct& s, std::ostream* os) { *os << s.name; }

const shuttle_start_struct kShuttleStarts[] = {
    // Next to no air at 450,000 ft: the indicated speed is all but nil.
    {"Reentry", MENU_CMD_START_SHUTTLE_REENTRY, 25750.0f, 450000.0f, 52.0f, 0.0f, 30.0f},
    {"Glide", MENU_CMD_START_SHUTTLE_GLIDE, 14000.0f, 167270.0f, 86.0f, 150.0f, 350.0f},
    {"Turn", MENU_CMD_START_SHUTTLE_TURN, 2500.0f, 83000.0f, 89.0f, 200.0f, 350.0f},
    // "on an 8 mile final at 18,000 feet, 250 knots indicated".
    {"Final", MENU_CMD_START_SHUTTLE_FINAL, 600.0f, 18000.0f, -1.0f, 220.0f, 290.0f},
};

float g_flying_since = 0.0f;

class ShuttleStartsEndToEnd : public e2e::PanelEndToEndTest,
                              public ::testing::WithParamInterface<shuttle_start_struct> {};

}  // namespace

TEST_P(ShuttleStartsEndToEnd, TheOrbiterComesOutFlying) {
  prepare_trainer({}, {}, e2e::OWN_PANEL_KEPT);
  const shuttle_start_struct s = GetParam();
  auto child = [&] {
    e2e::wait_for_forward_view();
    e2e::add("the start chosen", e2e::in_forward_view, [s] { APP_handlemenu(s.code); });
    e2e::add(
        "the start's advice is read and closed", [] { return mnw.top_win == ALERT_WINDOW; },
        [] { e2e::click_at(mnw.win_dx / 2, 18.0f); });
    e2e::add("the orbiter flies", e2e::orbiter_flying, [] { g_flying_since = mnw.totl_time; });
    e2e::add(
        "five seconds of flight",
        [] { return e2e::orbiter_flying() && mnw.totl_time > g_flying_since + 5.0f; },
        [s] {
          const flt_struct& f = flt[0];
          const std::string at = std::string(s.name) + ": ";
          const float fps = f.V_msc * con.mtrstoft;
          e2e::check(std::fabs(fps - s.speed_fps) < 0.1f * s.speed_fps,
                     at + "true airspeed " + std::to_string(fps) + " ft/s");
          e2e::check(std::fabs(f.ind_h_ft[0] - s.alt_ft) < 0.02f * s.alt_ft,
                     at + "altitude " + std::to_string(f.ind_h_ft[0]) + " ft");
          const float psi = s.psi >= 0.0f ? s.psi
                                          : vec_apt[static_cast<size_t>(msc.loc_apt_wrl)]
                                                .rwy[static_cast<size_t>(msc.lcl_rwy_ram)]
                                                .psi_true;
          const float dpsi = std::fabs(std::fmod(f.psi - psi + 540.0f, 360.0f) - 180.0f);
          e2e::check(dpsi < 3.0f, at + "heading " + std::to_string(f.psi) + ", wanted " + std::to_string(psi));
          e2e::check(f.ind_v_kts[0] >= s.kias_lo && f.ind_v_kts[0] <= s.kias_hi,
                     at + "indicated airspeed " + std::to_string(f.ind_v_kts[0]) + " kt");
          e2e::check(f.alpha > -5.0f && f.alpha < 20.0f, at + "angle of attack " + std::to_string(f.alpha));
          e2e::check(f.g_nrml > -0.5f && f.g_nrml < 2.0f, at + "load factor " + std::to_string(f.g_nrml));
          e2e::check(std::fabs(f.phi) < 10.0f && std::fabs(f.the) < 20.0f,
                     at + "attitude: bank " + std::to_string(f.phi) + ", pitch " + std::to_string(f.the));
        });
    e2e::quit_and_run(tree_);
  };
  EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
  e2e::expect_no_box(tree_);
}

INSTANTIATE_TEST_SUITE_P(, ShuttleStartsEndToEnd, ::testing::ValuesIn(kShuttleStarts),
                         [](const ::testing::TestParamInfo<shuttle_start_struct>& i) {
                           return std::string(i.param.name);
                         });
