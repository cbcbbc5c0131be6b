// The flight model's frame and new flight: which steps a frame runs under each of the driver's
// flags, and the settings a new flight leaves alone (the same flight flown twice is in long/).
#include "flightmodel/world/fm_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/round_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/snap_struct.h"
#include "core/sound_slots.h"
#include "flightmodel/propulsion/engine_step.h"
#include "flightmodel/propulsion/jet_rocket.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/wind.h"
#include "flightmodel/world/weather_download.h"
#include "platform/random.h"
#include "shell/about_text.h"
#include "shell/event_proc.h"
#include "shell/fire_key.h"
#include "tests/flightmodel/trainer_runway_fixture.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/fixture_engines.h"
#include "tests/support/flight/flight_autopilot.h"
#include "tests/support/global_guard.h"

namespace {

// ---- which steps a frame runs ------------------------------------------------------------------

std::ostream* ffr_log = nullptr;
int ffr_answer = 0;  // the plug-in manager's count of slots it leaves to the flight model

void ffr_world_all_cases() { *ffr_log << "all "; }
void ffr_world_in_flight() { *ffr_log << "flight "; }
void ffr_plane(int p) { *ffr_log << "plane" << p << ' '; }
void ffr_region(double lat, double lon) { *ffr_log << "region" << lat << ',' << lon << ' '; }
void ffr_clear() { *ffr_log << "clear"; }
int ffr_planes(int in_use) {
  *ffr_log << "ask" << in_use << ' ';
  return ffr_answer;
}

struct ffr_row_struct {
  const char* name;
  int paused, top_win, replay_mode, track_cpu, answer;
  // The steps and the seam in order; the profile marks by their first letter.
  const char* expected;
};

// Slots run from the highest down to 0, and the answer is held to the slots that exist: 25 gives
// planes 9 to 0, and 0 still flies slot 0. Pausing or an open window drops the flight, ask and
// plane steps; a replay drops just the flight step. The mark m follows the all-cases step, w the
// in-flight step, even in a replay that skips it, and p each plane.
const ffr_row_struct kFfrRows[] = {
    {"flying", 0, 0, 0, 0, 3,
     "all flight seam ask3 plane2 plane1 plane0 region33.5,-118.5 clear"},
    {"paused", 1, 0, 0, 0, 3, "all seam region33.5,-118.5 clear"},
    {"weight window open", 0, 6, 0, 0, 3, "all seam region33.5,-118.5 clear"},
    {"replay", 0, 0, 1, 0, 3, "all seam ask3 plane2 plane1 plane0 region33.5,-118.5 clear"},
    {"profiled", 0, 0, 0, 1, 2,
     "all m flight w seam ask3 plane1 p plane0 p region33.5,-118.5 clear"},
    {"profiled replay", 0, 0, 1, 1, 1, "all m w seam ask3 plane0 p region33.5,-118.5 clear"},
    {"profiled and paused", 1, 0, 0, 1, 3, "all m seam region33.5,-118.5 clear"},
    // The profile marks are not written while a window is open.
    {"profiled, window open", 0, 6, 0, 1, 3, "all seam region33.5,-118.5 clear"},
    {"plug-ins claim 25 slots", 0, 0, 0, 0, 25,
     "all flight seam ask3 plane9 plane8 plane7 plane6 plane5 plane4 plane3 plane2 plane1 plane0 "
     "region33.5,-118.5 clear"},
    {"plug-ins claim every slot", 0, 0, 0, 0, 0,
     "all flight seam ask3 plane0 region33.5,-118.5 clear"},
};

// The steps and the profile marks are written into one buffer, so the text that results shows the
// order in which they ran. TearDown puts back the hooks, steps, settings, stream buffer and
// position that SetUp replaced.
class FrameStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ffr_log = &log_;
    fm_hooks_struct hooks;
    hooks.planes_to_handle = ffr_planes;
    FM_set_hooks(hooks);
    fm_frame_steps_struct steps;
    steps.world_all_cases = ffr_world_all_cases;
    steps.world_in_flight = ffr_world_in_flight;
    steps.plane = ffr_plane;
    steps.region_check = ffr_region;
    steps.clear_surface_findings = ffr_clear;
    FM_set_frame_steps(steps);
    // The qualified call reaches the std::ios function that sets a buffer, which a derived
    // stream's own rdbuf() without arguments hides. xer then writes into the same log as the
    // steps.
    xer_old_ = xer.std::ios::rdbuf(log_.rdbuf());
    *FM_settings().num_acf = 3;
    flt[0].dob_lat = 33.5;
    flt[0].dob_lon = -118.5;
  }
  void TearDown() override {
    // Has to happen before log_ is destroyed, or xer would be left writing to a buffer that is
    // gone.
    xer.std::ios::rdbuf(xer_old_);
    FM_set_frame_steps(fm_frame_steps_struct());
    FM_set_hooks(hooks_old_);
    FM_reset_settings();
    flt[0].dob_lat = lat_old_;
    flt[0].dob_lon = lon_old_;
    ffr_log = nullptr;
  }

  global_guard_class guard_;
  // Initialised when the fixture is constructed, ahead of SetUp, so it holds the hooks from before
  // the test. The same goes for the latitude and longitude below.
  fm_hooks_struct hooks_old_ = FM_hooks();
  double lat_old_ = flt[0].dob_lat, lon_old_ = flt[0].dob_lon;
  std::stringstream log_;
  std::streambuf* xer_old_ = nullptr;
};

TEST_F(FrameStepsTest, TheDriversFlagsChooseTheSteps) {
  for (const ffr_row_struct& row : kFfrRows) {
    SCOPED_TRACE(row.name);
    log_.str(std::string());
    mnw.paused = row.paused;
    mnw.top_win = row.top_win;
    mnw.replay_mode = row.replay_mode;
    mnw.track_cpu = row.track_cpu;
    ffr_answer = row.answer;
    // Clears what the previous row left in the frame loop, so the answer about animating comes
    // from this frame alone.
    MACIBM_reset_frame_loop();
    FM_frame(0.03f, [] { *ffr_log << "seam "; });
    // The world moving keeps the screen from resting.
    EXPECT_EQ(MACIBM_animating(), row.paused == 0 && row.top_win == 0);
    // A profile mark is a letter, blanks, a number and a tab. The number differs from run to run,
    // so "m   123" and its tab are reduced to "m " before the comparison.
    const std::string steps =
        std::regex_replace(log_.str(), std::regex("([mwp]) +[0-9]+\t"), "$1 ");
    EXPECT_EQ(steps, row.expected);
    // The period is stored for paused frames and open windows too, not just when the aircraft
    // move.
    EXPECT_EQ(mnw.prd_FM, 0.03f);
  }
}

// ---- what a new flight leaves ------------------------------------------------------------------

std::string fnf_host;
int fnf_port = 0;

// Takes the place of the network: it notes whom the download would have asked and returns no
// client, so nothing is sent.
HTTPClient* fnf_transfer_start(const std::string& host, int port, const std::string&,
                               const std::string&) {
  fnf_host = host;
  fnf_port = port;
  return nullptr;
}

class NewFlightWeatherServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fm_hooks_struct hooks;
    hooks.transfer_start = fnf_transfer_start;
    FM_set_hooks(hooks);
    // Real weather and its download are both on and no transfer is under way, so that a check that
    // is due asks a server.
    atm.use_rwx = 1;
    atm.download_rwx = 1;
    atm.rwx_download_object = nullptr;
  }
  void TearDown() override {
    RWX_reset_server();
    FM_set_hooks(hooks_old_);
    atm = atm_old_;
  }
  // The server the next weather check asks.
  std::pair<std::string, int> asked() {
    // Emptied first, so a check that asks nobody returns an empty name and port 0 instead of the
    // previous answer.
    fnf_host.clear();
    fnf_port = 0;
    // A next check time of zero makes the check due at once.
    atm.rwx_next_check_time = 0.0f;
    rwx_state_struct s;
    RWX_weather_stage(s);
    return {fnf_host, fnf_port};
  }

  global_guard_class guard_;
  fm_hooks_struct hooks_old_ = FM_hooks();
  atm_struct atm_old_ = atm;
};

// The new flight comes between setting the server and asking, so a reset inside it would show as
// the standard server. The second half proves that RWX_reset_server does bring that one back, and
// that the first answer came from the setting.
TEST_F(NewFlightWeatherServerTest, AServerSetByATestSurvivesANewFlight) {
  RWX_set_server("127.0.0.1", 48123);
  FM_new_flight();
  EXPECT_EQ(asked(), std::make_pair(std::string("127.0.0.1"), 48123));
  RWX_reset_server();
  EXPECT_EQ(asked(), std::make_pair(std::string(RWX_SERVER), RWX_PORT));
}

}  // namespace
