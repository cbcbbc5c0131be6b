// Mass, accelerations, limits, special cases and integration of one pass, driven with
// accumulators and records the test sets.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/records_reset.h"
#include "core/wpn_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/forces_pass.h"
#include "tests/flightmodel/flight_fixture.h"

namespace {

using flight_fixture::FlightTest;

// Runs FM_mass_and_integrate on records set by hand and checks the mass, inertia, accelerations,
// speeds and rates it leaves in flt[0]. Forces and moments go in through the accumulators of
// flt[0], the aircraft's data through veh[0], and flt[1] is the other aircraft of a tow or carried
// launch. The globals con, mnw, msc, env and the settings steer the pass as well. The table test
// therefore puts this shared state back before each row, applies the row's changes, integrates
// once and checks.
constexpr float kMiEmpty = 400.0f;  // kg
constexpr float kMiPrd = 0.01f;     // s, one pass

class MassIntegTest : public FlightTest {
 protected:
  // A bare aircraft of kMiEmpty kg with 2 m radii of gyration, level, at 1,000 m, calm.
  void SetUp() override {
    start();
    // The records are cleared before anything is set, since clearing later would wipe the values
    // below.
    clear_acf(0);
    clear_flt(0);
    clear_flt(1);
    veh_struct& v = veh[0];
    v.m_empty = kMiEmpty;
    // The square of a 2 m radius of gyration. Times 400 kg it gives an inertia of 1600 kg m2 about
    // each axis.
    v.Jxx_unitmass = v.Jyy_unitmass = v.Jzz_unitmass = 4.0f;
    flt_struct& f = flt[0];
    f.dob_y = 1000.0;
    f.cos_the = f.cos_psi = f.cos_phi = 1.0f;
    con.lcl_g = 9.8f;
    mnw.prd_FM = kMiPrd;
    // The clock stands at 100 and the timeout below at 0, so crash damping is off unless a case
    // moves the timeout past 100.
    mnw.totl_time = 100.0f;
    msc.crash_damp_timeout = 0.0f;
  }
  // One pass for slot 0, with slot 1 handed over as the other aircraft. Results accumulate in
  // flt[0], so a second call starts from the first one's speeds and rates.
  void integrate() { FM_mass_and_integrate(flt[0], veh[0], flt[1]); }
};

TEST_F(MassIntegTest, MassSumsEveryContribution) {
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  v.jato_thrust = 1000.0f;
  v.jato_sfc = 0.36f;
  f.jato_left = 10.0f;                // 10 * 1000 * 0.36 / 3600 / g = 1 / g kg
  f.m_jettison = 50.0f;
  // Ice scales the empty mass: 1.1 * 400 = 440 kg.
  f.frame_ice = 0.1f;
  f.m_fixed = 80.0f;
  v.num_tanks = 2;
  f.m_fuel[0] = 30.0f;
  f.m_fuel[1] = 20.0f;
  f.m_fuel[2] = 1000.0f;              // beyond num_tanks: not counted
  std::strcpy(v.watt[3].watt_name, "store.wpn");
  v.wpn[3].added_mass = 5.0f;         // no weapon type: only the added mass
  v.wpn[3].total_weapon_mass_now = 500.0f;
  const float jato = 1.0f / con.g;
  integrate();
  // About 0.1 + 50 + 440 + 80 + 50 + 5 = 625.1 kg. The third tank and the 500 kg weapon mass would
  // show up at once if they were counted.
  EXPECT_NEAR(f.m_total, jato + 50.0f + 1.1f * kMiEmpty + 80.0f + 50.0f + 5.0f, 1e-3f);

  v.jett_is_slung = 1;                // a slung load is not carried by the airframe
  integrate();
  EXPECT_NEAR(f.m_total, jato + 1.1f * kMiEmpty + 80.0f + 50.0f + 5.0f, 1e-3f);
}

TEST_F(MassIntegTest, SeparatedEngineMassIsRemoved) {
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  v.num_thrustpoints = 2;
  v.engn[1].engn_mass = 100.0f;
  // The engine sits 2 m off in x, so its loss must change the inertia as well as the mass.
  v.part[1].part_x = 2.0f;
  integrate();
  // An attached engine is already part of the empty mass and is not added to it.
  EXPECT_NEAR(f.m_total, kMiEmpty, 1e-3f);
  f.fail_stat[FAIL_ENGINE_SEPARATED + 1] = FLT_FAILED;
  integrate();
  EXPECT_NEAR(f.m_total, kMiEmpty - 100.0f, 1e-3f);
  // Removes mass times distance squared, 100 * 2 * 2 = 400, from 1600, leaving 1200.
  EXPECT_NEAR(f.Jyy_total, kMiEmpty * 4.0f - 100.0f * 4.0f, 1e-2f);
}

TEST_F(MassIntegTest, ZeroMassAndInertiaStayFinite) {
  veh[0].m_empty = 0.0f;
  veh[0].Jxx_unitmass = veh[0].Jyy_unitmass = veh[0].Jzz_unitmass = 0.0f;
  flt_struct& f = flt[0];
  // Non-zero loads matter here: divided by a mass or inertia of 0 they would give infinities,
  // which the two minimum values prevent.
  f.fnrml_aero_acf = 10.0f;
  f.L = f.M = f.N = 1.0f;
  integrate();
  EXPECT_EQ(f.m_total, FM_MIN_MASS);
  EXPECT_EQ(f.Jxx_total, FM_MIN_INERTIA);
  for (float x : {f.g_nrml, f.ay, f.vy, f.Pdot, f.Qdot, f.Rdot, f.P, f.Q, f.R})
    EXPECT_TRUE(std::isfinite(x));
}

// One row: set changes the restored global records, and check reads flt[0] after a single pass.
// The lambdas capture nothing because they work on globals.
struct mi_case {
  const char* name;
  std::function<void()> set;
  std::function<void(const flt_struct&)> check;
};

TEST_F(MassIntegTest, LimitsSpecialCasesAndDamping) {
  const flt_struct start_flt = flt[0];
  const veh_struct start_veh = veh[0];
  // The huge loads lie far beyond the limits: 1e9 N on 400 kg is about 255,000 g against a limit
  // of 1000.
  const mi_case cases[] = {
      {"load factor clamped", [] { flt[0].fnrml_aero_acf = 1e9f; },
       [](const flt_struct& f) { EXPECT_EQ(f.g_nrml, 1000.0f); }},
      {"negative load factor clamped", [] { flt[0].faxil_prop_acf = -1e9f; },
       [](const flt_struct& f) { EXPECT_EQ(f.g_axil, -1000.0f); }},
      {"angular acceleration clamped after stability terms",
       [] {
         // Over a roll inertia of 1600 this is 625,000 even before any conversion to degrees, well
         // above the limit of 10,000.
         flt[0].L = 1e9f;
         mnw.damp_rat[1] = 1.0f;
       },
       [](const flt_struct& f) { EXPECT_EQ(f.Pdot, 10000.0f); }},
      {"no artificial stability",
       [] {
         // The same attitude and rates as the next row, but with all damping ratios left at 0, so
         // the two rows together isolate the stability terms.
         flt[0].phi = 30.0f;
         flt[0].P = 5.0f;
         flt[0].the = -20.0f;
         flt[0].R = 7.0f;
       },
       [](const flt_struct& f) {
         EXPECT_EQ(f.Pdot, 0.0f);
         EXPECT_EQ(f.Qdot, 0.0f);
         EXPECT_EQ(f.Rdot, 0.0f);
       }},
      {"roll and pitch terms saturate at 10 degrees",
       [] {
         flt[0].phi = 30.0f;
         flt[0].P = 5.0f;
         flt[0].the = -20.0f;
         flt[0].R = 7.0f;
         mnw.damp_rat[0] = mnw.damp_rat[1] = mnw.damp_rat[2] = 1.0f;
       },
       [](const flt_struct& f) {
         // The bank of 30 counts as 10, giving -(10 * 4 + 5) = -45. The pitch of -20 counts as
         // -10, giving +60. Yaw has only the rate term, -7.
         EXPECT_FLOAT_EQ(f.Pdot, -(10.0f * 4.0f + 5.0f));
         EXPECT_FLOAT_EQ(f.Qdot, 10.0f * 6.0f);
         EXPECT_FLOAT_EQ(f.Rdot, -7.0f);
       }},
      {"launch car",
       [] {
         *FM_settings().car_inprog = 1;
         flt[1].vx = 10.0f, flt[1].vy = 1.0f, flt[1].vz = -30.0f;
         // Rates and moments are given on purpose: during a carried launch they must be discarded,
         // while the velocity is copied from slot 1.
         flt[0].P = flt[0].Q = flt[0].R = 5.0f;
         flt[0].L = flt[0].M = flt[0].N = 100.0f;
       },
       [](const flt_struct& f) {
         EXPECT_EQ(f.vx, 10.0f);
         EXPECT_EQ(f.vy, 1.0f);
         EXPECT_EQ(f.vz, -30.0f);
         for (float x : {f.P, f.Q, f.R, f.Prad, f.Qrad, f.Rrad, f.Pdot, f.Qdot, f.Rdot})
           EXPECT_EQ(x, 0.0f);
       }},
      {"tow wake inside the cone",
       [] {
         *FM_settings().tow_inprog = 1;
         // Just inside the cone on both sides. The next row shows that exactly 4 degrees is
         // already outside.
         env.tow_line_alph = 3.9f;
         env.tow_line_beta = -3.9f;
       },
       [](const flt_struct& f) {
         EXPECT_NE(f.Pdot, 0.0f);
         EXPECT_NE(f.Qdot, 0.0f);
         EXPECT_NE(f.Rdot, 0.0f);
       }},
      {"no tow wake beyond 4 degrees in pitch",
       [] {
         *FM_settings().tow_inprog = 1;
         env.tow_line_alph = 4.0f;
       },
       [](const flt_struct& f) { EXPECT_EQ(f.Pdot, 0.0f); }},
      {"no tow wake beyond 4 degrees in heading",
       [] {
         *FM_settings().tow_inprog = 1;
         // Slot 1 keeps heading 0, so the headings differ by 5 degrees, more than the cone allows.
         flt[0].psi = 5.0f;
       },
       [](const flt_struct& f) { EXPECT_EQ(f.Rdot, 0.0f); }},
      {"no tow wake on the ground",
       [] {
         *FM_settings().tow_inprog = 1;
         flt[0].onground_all = 1;
       },
       [](const flt_struct& f) { EXPECT_EQ(f.Qdot, 0.0f); }},
      {"yaw hold at standstill on the ground",
       [] {
         flt[0].V_msc = 0.5f;
         // The gear carries the full weight, 400 * 9.8 = 3920 N.
         flt[0].fnrml_gear_acf = kMiEmpty * 9.8f;
         flt[0].R = 1.5f;
       },
       [](const flt_struct& f) {
         EXPECT_EQ(f.R, 0.0f);
         EXPECT_EQ(f.Rrad, 0.0f);
       }},
      {"yaw hold fades out towards 4 deg/s",
       [] {
         flt[0].V_msc = 0.5f;
         flt[0].fnrml_gear_acf = kMiEmpty * 9.8f;
         // A rate of 3 is halved, 1.5 is stopped entirely and 4 is untouched. That fits a factor
         // rising from 0 at 2 deg/s to 1 at 4 deg/s.
         flt[0].R = 3.0f;
       },
       [](const flt_struct& f) { EXPECT_FLOAT_EQ(f.R, 1.5f); }},
      {"no yaw hold while moving",
       [] {
         // Exactly 1 is already too fast for the hold, so the limit is exclusive.
         flt[0].V_msc = 1.0f;
         flt[0].fnrml_gear_acf = kMiEmpty * 9.8f;
         flt[0].R = 1.5f;
       },
       [](const flt_struct& f) { EXPECT_EQ(f.R, 1.5f); }},
      {"yaw hold leaves 4 deg/s alone",
       [] {
         flt[0].V_msc = 0.5f;
         flt[0].fnrml_gear_acf = kMiEmpty * 9.8f;
         flt[0].R = 4.0f;
       },
       [](const flt_struct& f) { EXPECT_EQ(f.R, 4.0f); }},
      {"crash damping",
       [] {
         msc.crash_damp_timeout = 101.0f;
         flt[0].P = flt[0].Q = flt[0].R = 10.0f;
         flt[0].vx = 10.0f;
         flt[0].vz = -20.0f;
       },
       [](const flt_struct& f) {
         // One pass of 0.01 s leaves 1 - 5 * 0.01 = 0.95: a rate of 10 becomes 9.5 and a speed of
         // -20 becomes -19.
         const float k = 1.0f - 5.0f * kMiPrd;
         EXPECT_FLOAT_EQ(f.P, 10.0f * k);
         EXPECT_FLOAT_EQ(f.R, 10.0f * k);
         EXPECT_FLOAT_EQ(f.vx, 10.0f * k);
         EXPECT_FLOAT_EQ(f.vz, -20.0f * k);
         EXPECT_FLOAT_EQ(f.Rrad, 10.0f * k * con.degtorad);
       }},
      {"crash damping over once the clock passed the timeout",
       [] {
         // Equal to the clock, which already ends the damping.
         msc.crash_damp_timeout = 100.0f;
         flt[0].P = 10.0f;
       },
       [](const flt_struct& f) { EXPECT_EQ(f.P, 10.0f); }},
      {"chute damping",
       [] {
         veh[0].chute_area = 5.0f;
         *FM_settings().chute_on = 1;
         *FM_settings().chute_deploy_rat = 0.5f;
         flt[0].P = flt[0].Q = flt[0].R = 10.0f;
         flt[0].vx = 10.0f;
       },
       [](const flt_struct& f) {
         // 1 - 0.01 * 0.5 * 0.1 = 0.9995, so a rate of 10 becomes 9.995. Unlike crash damping, the
         // chute term leaves vx alone.
         const float k = 1.0f - kMiPrd * 0.5f * 0.1f;
         EXPECT_FLOAT_EQ(f.P, 10.0f * k);
         EXPECT_FLOAT_EQ(f.Q, 10.0f * k);
         EXPECT_EQ(f.vx, 10.0f);
       }},
  };
  for (const mi_case& c : cases) {
    SCOPED_TRACE(c.name);
    flt[0] = start_flt;
    // Slot 1 starts level and on the same heading as slot 0, so a tow row begins inside the cone
    // unless it changes an angle.
    flt[1] = flt_struct(start_flt);
    veh[0] = start_veh;
    // Clears the launch, tow and chute settings of the row before. This must precede c.set(),
    // which switches on what its own row needs.
    FM_reset_settings();
    FM_clear_pass_state();
    // These ratios and the line angles below are not part of the copied aircraft records, so they
    // are put back separately.
    mnw.damp_rat[0] = mnw.damp_rat[1] = mnw.damp_rat[2] = 0.0f;
    env.tow_line_alph = env.tow_line_beta = 0.0f;
    msc.crash_damp_timeout = 0.0f;
    c.set();
    integrate();
    c.check(flt[0]);
  }
}

TEST_F(MassIntegTest, GravityAndBuoyancyGiveTheWorldAcceleration) {
  veh[0].m_displaced = 100.0f;
  flt[0].disp_rat = 0.5f;
  con.lcl_sig = 1.0f;
  integrate();
  // Half of 100 kg displaced lifts with 50 * g, about 490 N, or 1.23 m/s2 on 400 kg: -9.8 + 1.23
  // is about -8.57.
  EXPECT_NEAR(flt[0].ay, -9.8f + con.g * 50.0f / kMiEmpty, 1e-4f);
  EXPECT_NEAR(flt[0].vy, kMiPrd * flt[0].ay, 1e-7f);
  // The load factor leaves gravity out and keeps only the buoyancy: 50 / 400 = 0.125.
  EXPECT_NEAR(flt[0].g_total, (con.g * 50.0f / kMiEmpty) / con.g, 1e-5f);
}

}  // namespace
