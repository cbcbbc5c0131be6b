// AI traffic in the harness: the generated trainer as the user's aircraft, parked 20 km east of
// the region centre and moved by nobody (update type 3), and the trainer again in slot 1 as an AI
// aircraft; an airport with one 2,500 m runway heading north at the region centre; no scenery, so
// the ground is the sea-level surface. The placing hook is recorded; a frame moves every AI slot
// as the per-aircraft step does, from the last down to slot 1.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/geo_position.h"
#include "flightmodel/world/plane_step.h"
#include "flightmodel/contact/terrain_query.h"
#include "plugins/plugin_host.h"
#include "tests/flightmodel/aero_fixture.h"
#include "tests/flightmodel/trainer_runway_fixture.h"
#include "tests/support/flight/flight_traffic.h"

namespace ai_fixture {

inline constexpr float kPeriod = 0.02f;
inline constexpr double kUserEast = 20000.0;  // m
inline constexpr float kRunwayLen = 2500.0f;

// Slots the placing hook was asked to place, in order.
inline std::vector<int>& respawns() {
  static std::vector<int> calls;
  return calls;
}
inline void record_respawn(int p) { respawns().push_back(p); }

// One frame of the per-aircraft step for every AI slot moved, last first.
inline void traffic_frame(float prd = kPeriod) {
  mnw.prd_FM = prd;
  mnw.totl_time += prd;
  mnw.real_time += prd;
  const int n = std::clamp(AVPGetNumberPlanesToHandle(*FM_settings().num_acf, 0), 0, ACF_SLOTS);
  for (int p = n - 1; p >= 1; --p) {
    if (flt[p].update_type != 1) continue;
    update_with_AI(p);
    update_def_angles(p);
    update_geo_position(p);
  }
}

class AiTrafficTest : public aero_fixture::AeroTest {
 protected:
  void SetUp() override {
    hooks_old_ = FM_hooks();
    fm_hooks_struct hooks = hooks_old_;
    hooks.init_flt_p_other_ai = record_respawn;
    FM_set_hooks(hooks);
    respawns().clear();
  }
  void TearDown() override {
    airport_.reset();
    FM_set_hooks(hooks_old_);
    respawns().clear();
    AeroTest::TearDown();
  }

  // The user's trainer parked, the AI trainer loaded into slot 1 (not yet placed) and the
  // airport with its runway assigned to the traffic.
  void start_traffic(float runway_len = kRunwayLen) {
    start_trainer();
    if (HasFatalFailure()) return;
    ASSERT_EQ(FLIGHT_load_slot(1, ACF_DEFAULT_AIRCRAFT), 1);
    flight_slot_place_struct user;
    user.x = kUserEast;
    user.y = veh[0].h_eqlbm;
    user.y_above_ground = true;
    user.update_type = 3;
    FLIGHT_place_slot(0, user);
    flt[0].onground_all = 1;
    flight_runway_struct rwy;
    rwy.len = runway_len;
    airport_ = std::make_unique<flight_airport_class>(std::vector<flight_runway_struct>{rwy});
    airport_->runway_xyz(0, &rwy_x, &rwy_y, &rwy_z);
  }

  // A place on the runway's extended centre line `before` metres south of its reference point,
  // `height` metres above the airport, heading north along it.
  flight_slot_place_struct on_centre_line(double before, double height, float speed,
                                          int mode) const {
    flight_slot_place_struct w;
    w.x = rwy_x;
    w.z = rwy_z + before;
    w.y = height;
    w.y_above_ground = true;
    w.psi = 0.0f;
    w.V_msc = speed;
    w.ai_app_mode = mode;
    return w;
  }

  // The start of the final: six nautical miles plus 0.45 runway lengths before the reference.
  double final_start(float runway_len = kRunwayLen) const {
    return 6.0 * con.nmtomtrs + 0.45 * runway_len;
  }

  double rwy_x = 0.0, rwy_y = 0.0, rwy_z = 0.0;
  std::unique_ptr<flight_airport_class> airport_;

 private:
  fm_hooks_struct hooks_old_;
};

}  // namespace ai_fixture
