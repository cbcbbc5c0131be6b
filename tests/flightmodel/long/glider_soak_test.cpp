// Ten minutes of the sailplane with random stick, pedal, flap and speed-brake inputs: through
// stalls and spins, every value stays finite.
#include <gtest/gtest.h>

#include <cmath>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "flightmodel/state/fm_guard.h"
#include "platform/random.h"
#include "tests/flightmodel/aero_fixture.h"

namespace {

using aero_fixture::AeroTest;
using GliderSoakTest = AeroTest;

// -1..1 from the project generator.
float gs_random_ratio() { return static_cast<float>(PLAT_rand()) / 16383.5f - 1.0f; }

TEST_F(GliderSoakTest, TenMinutesOfRandomInputsStayFinite) {
  start_sailplane();
  veh_struct& v = veh[0];
  // Flaps, spoilers and speed brakes to work with.
  v.flap_detents = 2;
  // Index 0 is not set here; the two detents take 10 and 25 degrees at indices 1 and 2.
  v.fla1_dn[1] = 10.0f, v.fla1_dn[2] = 25.0f;
  v.fla1_cl = 0.5f, v.fla1_cd = 0.04f, v.fla1_cm = -0.08f;
  v.flap_deftime = 3.0f;
  v.sbrk_up = 60.0f;
  for (int w : {8, 9}) {
    for (int e = 0; e < 4; ++e) v.wing[static_cast<size_t>(w)].fla1[e] = 1;
    for (int e = 2; e < 5; ++e) v.wing[static_cast<size_t>(w)].sbrk[e] = 1;
    v.wing[static_cast<size_t>(w)].fla1_elT = 4.0f;
    v.wing[static_cast<size_t>(w)].sbrk_elR = 2.0f, v.wing[static_cast<size_t>(w)].sbrk_elT = 5.0f;
  }
  v.fla1_cratR = v.fla1_cratT = 0.25f;
  v.sbrk_cratR = v.sbrk_cratT = 0.15f;

  flight_place_struct w;
  w.y = 5000.0;
  w.airspeed = 30.0f;
  w.gear_handle = 0;
  place(w);
  // Restarts the generator so that each run draws the same inputs and a failure can be repeated.
  PLAT_rand_reset();
  bool finite = true;
  float highest_alpha = 0.0f;
  float roll = 0.0f, ptch = 0.0f, hdng = 0.0f;
  harness->run(
      30000,
      [&](int i, flt_struct& f) {
        // 50 frames of 0.02 s make the second; the 30000 frames make 600 s. The flap and
        // speed-brake draw nested below comes every 500 frames, or 10 s.
        if (i % 50 == 0) {  // a new input every second
          roll = gs_random_ratio();
          ptch = gs_random_ratio();
          hdng = gs_random_ratio();
          if (i % 500 == 0) {
            // Maps -1..1 onto the handle's 0..1: a draw of -0.5 gives 0.25.
            f.handle_rat_req = (gs_random_ratio() + 1.0f) * 0.5f;
            // Draws above 0.5 are about a quarter of the range, so the brakes are in more often
            // than out.
            f.sbrk_rqst = gs_random_ratio() > 0.5f ? 1.0f : 0.0f;
          }
        }
        // Written every frame, so the last draw is held until the next one.
        f.FC_roll = roll;
        f.FC_ptch = ptch;
        f.FC_hdng = hdng;
      },
      0.02f,
      [&](int, const flt_struct& f) {
        // Once false, the flag stays false, so a bad value in a single frame still fails the test
        // after the run.
        finite = finite && std::isfinite(f.dob_y) && std::isfinite(f.vx) &&
                 std::isfinite(f.vy) && std::isfinite(f.vz) && std::isfinite(f.q[0]) &&
                 std::isfinite(f.P) && std::isfinite(f.Q) && std::isfinite(f.R) &&
                 std::isfinite(f.L) && std::isfinite(f.M) && std::isfinite(f.N);
        // fmax passes over a NaN operand, so the maximum stays a number.
        highest_alpha = std::fmax(highest_alpha, std::fabs(f.alpha));
      });
  EXPECT_TRUE(finite);
  EXPECT_EQ(fm_guard.fault, 0);
  // Without this, a flight that stayed gentle would pass and prove nothing about stalls.
  EXPECT_GT(highest_alpha, 20.0f);  // it did leave the normal flight range
  for (const flt_wing_struct& fw : flt[0].wing)
    for (int i = 0; i < 10; ++i) {
      // The elements are read once, as the last frame left them.
      EXPECT_TRUE(std::isfinite(fw.v_el[i][0]) && std::isfinite(fw.alpha_el[i][0]));
      EXPECT_TRUE(std::isfinite(fw.downwash_deg[i]));
    }
}

}  // namespace
