// The trainer's take-off roll from the brake at full throttle on a dry paved runway in calm air,
// flown as the README tells a keyboard pilot: the yoke centred until 50 kt, then pulled. At full
// power the propeller's spiral slipstream strikes the fin from the left and turns the nose left
// (some 440 N m); the tyres resist a turn by their sideways slide, which a steady turn rate
// gives them whatever the speed, so the nose drifts left at a steady rate. Three taps of keypad
// 3 (3 degrees of right rudder) hold it on the centre line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/world/world_flight.h"
#include "shell/standins.h"
#include "tests/flightmodel/trainer_runway_fixture.h"

namespace {

using runway_fixture::kPeriod;

constexpr float kTrKeyStep = 0.05f;      // one tap of a keypad key moves the keyboard yoke this far
constexpr float kTrRotateKts = 50.0f;    // the README's rotation speed
constexpr float kTrPull = 0.3f;          // six taps of keypad 2
constexpr float kTrMaxSeconds = 40.0f;

struct tr_roll_struct {
  bool lifted = false;
  float heading_change_at_rotation = 0.0f;  // deg, positive right
  double off_line_max = 0.0;                // m, largest distance from the line until lift-off
  double off_line_at_liftoff = 0.0;         // m, positive right
  double roll_m = 0.0;
};

// The roughness the generated airports give their runways.
constexpr float kTrGeneratedRoughness = 0.25f;

class TakeoffRollTest : public runway_fixture::TrainerRunwayTest {
 protected:
  // The fixture's runway with the given roughness, the trainer on it at its maximum mass.
  void stand_on_runway_of(float roughness) {
    terrain_tile_def land;
    land.z1 = -15000.0f;
    TERRAIN_build_tile(land);
    terrain_runway_def rwy;
    rwy.width = runway_fixture::kRunwayWidth;
    rwy.roughness = roughness;
    TERRAIN_add_airport({rwy});
    FLIGHT_fill_to_max_mass();
    harness->place_on_ground(0.0, runway_fixture::kStartZ, 0.0f, flight_engine_start::running);
  }

  // Brake set, full throttle for 3 s, brake off; the rudder held at `rudder`, the yoke centred
  // until the rotation speed and pulled from there, until the wheels leave the runway.
  tr_roll_struct roll(float rudder) {
    stand_on_runway(flight_engine_start::running);
    const auto controls = [rudder](flt_struct& f, bool rotating) {
      f.engn[0].thro_ref = 1.0f;
      f.FC_roll = 0.0f;
      f.FC_hdng = rudder;
      f.FC_ptch = rotating ? kTrPull : 0.0f;
      mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
    };
    harness->run(static_cast<int>(3.0f / kPeriod), [&](int, flt_struct& f) { controls(f, false); });
    *FM_settings().parkbrake = 0.0f;
    const double x0 = flt[0].dob_x, z0 = flt[0].dob_z;
    const float psi0 = flt[0].psi;
    tr_roll_struct r;
    bool rotating = false;
    for (int frame = 0; frame < static_cast<int>(kTrMaxSeconds / kPeriod); ++frame) {
      harness->run(1, [&](int, flt_struct& f) { controls(f, rotating); });
      const flt_struct& f = flt[0];
      float turn = std::fmod(f.psi - psi0 + 540.0f, 360.0f) - 180.0f;
      if (!rotating) r.heading_change_at_rotation = turn;
      if (!rotating && f.AV_sig_kts >= kTrRotateKts) rotating = true;
      // The runway runs north along z through x = 0: the distance off the line is x.
      r.off_line_max = std::max(r.off_line_max, std::fabs(f.dob_x));
      if (!f.onground_any && f.y_agl_mtr > 0.3f) {
        r.lifted = true;
        r.off_line_at_liftoff = f.dob_x - x0;
        r.roll_m = std::hypot(f.dob_x - x0, f.dob_z - z0);
        break;
      }
    }
    return r;
  }
};

TEST_F(TakeoffRollTest, RightRudderFromTheKeypadKeepsTheTrainerOnTheCentreLine) {
  load_trainer();
  struct case_struct {
    const char* name;
    int keypad3_taps;
    float max_heading_change;  // deg, before rotation
    double max_off_line;       // m, until lift-off; below 0: not judged
  };
  // Within a few metres of the line with the README's rudder. With none the swing to the left
  // stays under 5 degrees before rotation, but the slow turn carries the trainer some 20 m to
  // the left by lift-off, past the edge of a 30 m runway.
  const case_struct cases[] = {
      {"the README's three taps of keypad 3", 3, 2.0f, 4.0},
      {"rudder centred", 0, 5.0f, -1.0},
  };
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    const tr_roll_struct r = roll(static_cast<float>(c.keypad3_taps) * kTrKeyStep);
    std::printf("%s: heading change at rotation %.2f deg, off the line at lift-off %.2f m, "
                "largest %.2f m, ground roll %.0f m\n",
                c.name, r.heading_change_at_rotation, r.off_line_at_liftoff, r.off_line_max,
                r.roll_m);
    ASSERT_TRUE(r.lifted);
    EXPECT_LT(std::fabs(r.heading_change_at_rotation), c.max_heading_change);
    if (c.max_off_line >= 0.0) EXPECT_LT(r.off_line_max, c.max_off_line);
    EXPECT_LE(r.roll_m, 450.0);
    if (c.keypad3_taps == 0) {
      // The propeller turns clockwise seen from the cockpit: its slipstream swings the nose left.
      EXPECT_LT(r.heading_change_at_rotation, 0.0f);
      EXPECT_LT(r.off_line_at_liftoff, 0.0);
    }
  }
}

// Tyres smoke when they skid, and throw dust off unpaved ground: a take-off roll on a smooth dry
// runway, its wheels rolling freely, throws neither. Thirty seconds at full throttle with the yoke
// centred keeps the trainer on its wheels past 70 kt.
TEST_F(TakeoffRollTest, NoPuffsOnADryPavedRoll) {
  load_trainer();
  for (const float roughness : {0.0f}) {
    SCOPED_TRACE(roughness);
    stand_on_runway_of(roughness);
    *FM_settings().parkbrake = 0.0f;
    STANDIN_record(true);
    harness->run(static_cast<int>(30.0f / kPeriod), [](int, flt_struct& f) {
      f.engn[0].thro_ref = 1.0f;
      f.FC_ptch = f.FC_roll = 0.0f;
      f.FC_hdng = 3.0f * kTrKeyStep;
    });
    const std::vector<standin_call_struct> puffs = STANDIN_calls_of("spawn_puff");
    STANDIN_record(false);
    EXPECT_GT(flt[0].AV_sig_kts, 70.0f);
    EXPECT_TRUE(flt[0].onground_any);
    EXPECT_EQ(puffs.size(), 0u);
  }
}

// Carburettor ice builds only in flight: on the runway, at idle and at full throttle against the
// brake for five minutes each on a standard day (15 C, well inside the icing temperatures), the
// engine keeps its carburettor clear and every wheel stays on the ground.
TEST_F(TakeoffRollTest, NoCarburettorIceOnTheGround) {
  load_trainer();
  struct case_struct {
    const char* name;
    float roughness;
    float throttle;
  };
  // On the generated airports' rough runways a wheel leaves the ground for a moment now and
  // then at full power against the brake; the aircraft is still on the ground.
  const case_struct cases[] = {{"smooth runway, idle", 0.0f, 0.0f},
                               {"smooth runway, full throttle", 0.0f, 1.0f},
                               {"rough runway, idle", kTrGeneratedRoughness, 0.0f},
                               {"rough runway, full throttle", kTrGeneratedRoughness, 1.0f}};
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    stand_on_runway_of(c.roughness);
    float most_ice = 0.0f;
    int airborne_frames = 0;
    harness->run(
        static_cast<int>(300.0f / kPeriod),
        [&](int, flt_struct& f) {
          f.engn[0].thro_ref = c.throttle;
          f.FC_ptch = f.FC_roll = f.FC_hdng = 0.0f;
        },
        kPeriod,
        [&](int, const flt_struct& f) {
          WORLD_flight_icing();
          most_ice = std::max(most_ice, f.engn[0].carb_ice);
          if (!f.onground_any) ++airborne_frames;
        });
    EXPECT_EQ(most_ice, 0.0f);
    EXPECT_EQ(airborne_frames, 0);
    EXPECT_GT(*FM_settings().parkbrake, 0.0f);
  }
}

}  // namespace
