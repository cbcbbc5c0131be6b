// The AI trainer flies the pattern: in to the start of the final, down the final to the runway,
// a touch and go, round again and onto the final once more, within 20 simulated minutes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "flightmodel/contact/terrain_query.h"
#include "tests/flightmodel/ai_traffic_fixture.h"

namespace {

using ai_fixture::AiTrafficTest;
using ai_fixture::respawns;
using ai_fixture::traffic_frame;

TEST_F(AiTrafficTest, TrainerFliesThePatternWithATouchAndGo) {
  start_traffic();
  const flt_struct user = flt[0];
  const double fin = final_start();
  FLIGHT_place_slot(1, on_centre_line(fin + 5000.0, 300.0, 1.5f * veh[1].V_ref_ms, 1));
  const double final_z = rwy_z + fin;                // start of the final
  const double touch_z = rwy_z + 0.45 * ai_fixture::kRunwayLen;  // the final's target point

  enum { AI_INBOUND, AI_FINAL, AI_AROUND, AI_FINAL_AGAIN } phase = AI_INBOUND;
  double lowest_near_runway = 1e9;
  const int frames = static_cast<int>(20.0f * 60.0f / ai_fixture::kPeriod);
  int frame = 0;
  for (; frame < frames && phase != AI_FINAL_AGAIN; ++frame) {
    const int mode_before = flt[1].ai_app_mode;
    traffic_frame();
    const flt_struct& f = flt[1];
    const int mode = f.ai_app_mode;
    ASSERT_LE(std::fabs(f.dob_x - user.dob_x), max_dis_traff) << "frame " << frame;
    ASSERT_LE(std::fabs(f.dob_z - user.dob_z), max_dis_traff) << "frame " << frame;
    ASSERT_TRUE(std::isfinite(f.dob_x) && std::isfinite(f.dob_y) && std::isfinite(f.dob_z) &&
                std::isfinite(f.psi) && std::isfinite(f.the) && std::isfinite(f.phi) &&
                std::isfinite(f.V_msc))
        << "frame " << frame;
    if (frame % 250 == 0) {
      ASSERT_EQ(runway_fixture::first_non_finite(f), "") << "frame " << frame;
    }
    ASSERT_TRUE(respawns().empty()) << "frame " << frame;

    if (mode == 2) {
      const double along = f.dob_z - rwy_z;
      const double across = f.dob_x - rwy_x;
      if (std::sqrt(along * along + across * across) < 1.5 * ai_fixture::kRunwayLen) {
        const float ground =
            return_terrain_y(static_cast<float>(f.dob_x), static_cast<float>(f.dob_z), 1);
        lowest_near_runway = std::min(lowest_near_runway, f.dob_y - ground);
      }
    }
    if (mode == mode_before) continue;
    SCOPED_TRACE("frame " + std::to_string(frame) + ", mode " + std::to_string(mode_before) +
                 " to " + std::to_string(mode));
    switch (phase) {
      case AI_INBOUND:
        ASSERT_EQ(mode, 2);
        EXPECT_LT(f.dob_z, final_z);  // past the start of the final
        EXPECT_GT(f.dob_z, final_z - 500.0);
        phase = AI_FINAL;
        break;
      case AI_FINAL:
        ASSERT_EQ(mode, 1);
        EXPECT_LT(f.dob_z, touch_z);  // past the target point: a touch and go
        EXPECT_LE(lowest_near_runway, 30.0);
        phase = AI_AROUND;
        break;
      case AI_AROUND:
        // Round the start of the final it may change back and forth in one frame; it ends a
        // frame in the final only when it heads along the runway.
        if (mode == 2) {
          EXPECT_LT(std::fabs(std::remainder(f.psi, 360.0f)), 135.0f);
          phase = AI_FINAL_AGAIN;
        }
        break;
      case AI_FINAL_AGAIN:
        break;
    }
  }
  EXPECT_EQ(phase, AI_FINAL_AGAIN) << "after " << frame * ai_fixture::kPeriod << " s";
  EXPECT_EQ(runway_fixture::first_non_finite(flt[1]), "");
  // The user's aircraft was not moved.
  EXPECT_EQ(flt[0].dob_x, user.dob_x);
  EXPECT_EQ(flt[0].dob_y, user.dob_y);
  EXPECT_EQ(flt[0].dob_z, user.dob_z);
}

}  // namespace
