// The trainer's take-off roll from the brake at full throttle on a dry paved runway in calm air,
// flown as the README tells a keyboard pilot: the yoke centred until 50 kt, then pulled. At full
// power the propeller's spiral slipstream strikes the fin from the left and turns the nose left
// (some 440 N m); the tyres resist a turn by their sideways slide, which a steady turn rate
// gives them whatever the speed, so the nose drifts left at a steady rate. Three taps of keypad
// 3 (3 degrees of right rudder) hold it on the centre line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/world/world_flight.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_inline.h"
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

// The puffs the contact points ask the effects for, by where they rise (aircraft axes: x right,
// y up, z aft, metres from the centre of gravity).
std::vector<std::array<float, 5>>& tr_puffs() {
  static std::vector<std::array<float, 5>> p;
  return p;
}
void tr_record_puff(float x, float y, float z, float, float, float, float, int colour, float) {
  float ax = 0.0f, ay = 0.0f, az = 0.0f;
  const flt_struct& f = flt[0];
  wrl_to_acf(f, x - static_cast<float>(f.dob_x), y - static_cast<float>(f.dob_y),
             z - static_cast<float>(f.dob_z), &ax, &ay, &az);
  tr_puffs().push_back({ax, ay, az, static_cast<float>(colour), f.AV_sig_kts});
}

// Tyres smoke when they skid, and throw dust off unpaved ground: a take-off roll on a dry paved
// runway, its wheels rolling freely, throws neither, whether the runway is smooth or as rough as
// the generated airports make theirs; the same roll on open ground beside the runway throws dust
// from every wheel. Thirty seconds at full throttle with the yoke centred keeps the trainer on its
// wheels past 70 kt on the runway.
TEST_F(TakeoffRollTest, NoPuffsOnADryPavedRoll) {
  load_trainer();
  struct case_struct {
    const char* name;
    bool on_runway;
    float roughness;
  };
  const case_struct cases[] = {{"smooth runway", true, 0.0f},
                               {"generated runway's roughness", true, kTrGeneratedRoughness},
                               {"open ground", false, 0.0f}};
  for (const case_struct& c : cases) {
    SCOPED_TRACE(c.name);
    stand_on_runway_of(c.roughness);
    if (!c.on_runway) {
      // The same ground with no airport: the wheels roll on the land tile.
      terrain_tile_def land;
      land.z1 = -15000.0f;
      TERRAIN_build_tile(land);
      apt_lcl_max = -1;
      msc.loc_apt_wrl = -1;
      harness->place_on_ground(0.0, runway_fixture::kStartZ, 0.0f, flight_engine_start::running);
    }
    // The wheels at rest: placing the aircraft keeps the spin the last case's roll left them.
    for (flt_gear_struct& g : flt[0].gear) g.tire_omega = 0.0f;
    *FM_settings().parkbrake = 0.0f;
    // The effects' hook as the simulator binds it; the harness leaves it unbound.
    fm_hooks_struct h = FM_hooks();
    h.spawn_puff = tr_record_puff;
    FM_set_hooks(h);
    tr_puffs().clear();
    harness->run(static_cast<int>(30.0f / kPeriod), [](int, flt_struct& f) {
      f.engn[0].thro_ref = 1.0f;
      f.FC_ptch = f.FC_roll = 0.0f;
      f.FC_hdng = 3.0f * kTrKeyStep;
    });
    const std::vector<std::array<float, 5>> puffs = tr_puffs();
    EXPECT_TRUE(flt[0].onground_any);
    if (c.on_runway) {
      EXPECT_GT(flt[0].AV_sig_kts, 70.0f);
      EXPECT_EQ(puffs.size(), 0u);
      for (size_t k = 0; k < std::min<size_t>(puffs.size(), 50); k += 7)
        ADD_FAILURE() << "a puff at " << puffs[k][0] << ", " << puffs[k][1] << ", " << puffs[k][2]
                      << " colour " << puffs[k][3] << " at " << puffs[k][4] << " kt";
      continue;
    }
    // Dust from the wheels: every puff rises at a wheel's contact patch, below the airframe, and
    // each of the three wheels throws some.
    ASSERT_FALSE(puffs.empty());
    int by_wheel[3] = {0, 0, 0};
    for (const auto& q : puffs) {
      EXPECT_LT(q[1], -0.5f);
      if (q[2] < -0.5f) ++by_wheel[0];        // the nosewheel, ahead of the centre of gravity
      else if (q[0] < 0.0f) ++by_wheel[1];    // the left main wheel
      else ++by_wheel[2];                     // the right main wheel
    }
    for (int w = 0; w < 3; ++w) EXPECT_GT(by_wheel[w], 0) << w;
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
