// Engine levers, the single throttle lever's bands, generator output, bleed air and runway call
// signs, on the records of slot 0 after a harness start.
#include <gtest/gtest.h>

#include <string>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "flightmodel/propulsion/engine_controls.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/flightmodel/flight_fixture.h"

namespace {

// Checks the engine control functions by writing aircraft and engine records directly, calling the
// function under test and comparing what it stored or returned. Those functions take no record
// argument: they work on the shared veh[0], flt[0], mnw and the values behind FM_settings(), so
// each table loop writes the inputs its rows vary before the call. State left by one row is still
// there for the next, and the lever test relies on that to switch between aircraft. The call sign
// test at the end needs no records and so runs without the fixture.
class EngineControlsTest : public flight_fixture::FlightTest {
 protected:
  void SetUp() override {
    start();
    // The tests drive engines 0 and 1, so two is the smallest count that covers both.
    veh[0].num_engines = 2;
  }
  // There is no range check here, and a negative en would become a huge index. Tests of bad engine
  // numbers therefore pass them only to the functions under test, never to this helper.
  static flt_engn_struct& engine(int en) { return flt[0].engn[static_cast<size_t>(en)]; }
};

// The lever's bands belong to the aircraft in use: an aircraft without reverse must not leave
// the next one without reverse and beta, and each aircraft's own maxima scale the lever.
TEST_F(EngineControlsTest, LeverBandsFollowTheAircraftInUse) {
  struct aircraft_case {
    const char* name;
    int beta, rev;
    float fwd_max, rev_max;
  };
  const aircraft_case with_beta_and_reverse{"beta and reverse", 1, 1, 1.0f, 0.8f};
  const aircraft_case reverse_only{"reverse without beta", 0, 1, 0.9f, 0.6f};
  const aircraft_case forward_only{"no reverse", 1, 0, 0.95f, 0.5f};
  struct lever_case {
    const aircraft_case* acf;
    float lever;
    int mode;
    float thro_ref;
    // The lever position that stands for the resulting engine state, which need not be the
    // position passed in: in beta, 0.25 and 0.22 both come back as 0.2.
    float returned;
  };
  // Reverse fills the lever from 0 to 0.2 and grows towards the bottom: at 0.1 the throttle is 0.8
  // x (1 - 0.1 / 0.2) = 0.4. Forward starts at 0.3 with beta and at 0.25 without it, so 0.65 gives
  // (0.65 - 0.3) / 0.7 = 0.5. Without reverse the whole travel is forward, even with beta fitted:
  // 0.5 x 0.95 = 0.475.
  const lever_case cases[] = {
      {&with_beta_and_reverse, 0.0f, 3, 0.8f, 0.0f},   // full reverse at the bottom
      {&with_beta_and_reverse, 0.1f, 3, 0.4f, 0.1f},   // half of it
      {&with_beta_and_reverse, 0.25f, 2, 0.0f, 0.2f},  // beta: the band's lower end
      {&with_beta_and_reverse, 0.3f, 1, 0.0f, 0.3f},
      {&with_beta_and_reverse, 0.65f, 1, 0.5f, 0.65f},
      {&with_beta_and_reverse, 1.0f, 1, 1.0f, 1.0f},
      {&reverse_only, 0.1f, 3, 0.3f, 0.1f},
      {&reverse_only, 0.22f, 2, 0.0f, 0.2f},
      {&reverse_only, 0.25f, 1, 0.0f, 0.25f},
      {&reverse_only, 1.0f, 1, 0.9f, 1.0f},
      {&forward_only, 0.0f, 1, 0.0f, 0.0f},
      {&forward_only, 0.5f, 1, 0.475f, 0.5f},
      {&forward_only, 1.0f, 1, 0.95f, 1.0f},
      {&with_beta_and_reverse, 0.25f, 2, 0.0f, 0.2f},  // the first aircraft has its bands back
      {&with_beta_and_reverse, 0.0f, 3, 0.8f, 0.0f},
      {&with_beta_and_reverse, 0.3f, 1, 0.0f, 0.3f},
  };
  // Row order matters: the closing rows return to the first aircraft after one without reverse,
  // which would expose bands kept from an earlier call.
  for (const lever_case& c : cases) {
    SCOPED_TRACE(std::string(c.acf->name) + ", lever " + std::to_string(c.lever));
    veh[0].beta_prop_EQ = c.acf->beta;
    veh[0].rev_thrust_EQ = c.acf->rev;
    veh[0].throt_max_FWD = c.acf->fwd_max;
    veh[0].throt_max_REV = c.acf->rev_max;
    const float returned = set_thro_prop(c.lever, 1, 1);
    EXPECT_EQ(engine(1).prop_mode, c.mode);
    EXPECT_NEAR(engine(1).thro_ref, c.thro_ref, 1e-5f);
    EXPECT_NEAR(returned, c.returned, 1e-5f);
  }
}

TEST_F(EngineControlsTest, LeverNotDraggedOnlyReportsTheEngineState) {
  veh[0].beta_prop_EQ = veh[0].rev_thrust_EQ = 1;
  veh[0].throt_max_FWD = 1.0f;
  veh[0].throt_max_REV = 0.8f;
  set_thro_prop(0.1f, 0, 1);
  // With the last argument 0 the lever value 0.9 is ignored. The result is worked back from the
  // stored state: reverse at 0.4 of a 0.8 maximum is half of the 0.2 band, so 0.1.
  EXPECT_NEAR(set_thro_prop(0.9f, 0, 0), 0.1f, 1e-5f);
  EXPECT_EQ(engine(0).prop_mode, 3);
  EXPECT_NEAR(engine(0).thro_ref, 0.4f, 1e-5f);
  engine(0).prop_mode = 7;  // no band stands for an unknown mode
  EXPECT_EQ(set_thro_prop(0.5f, 0, 0), 0.0f);
}

TEST_F(EngineControlsTest, PitchRangesAndRates) {
  veh[0].feathered_pitch = 85.0f;
  mnw.prd_FM = 0.1f;  // a rate-limited propeller moves 4.5 degrees per call
  struct pitch_case {
    const char* name;
    int prop_type, prop_mode;
    float start, request, expected;
  };
  // The limits apply after the rate: from 38 a step up would reach 42.5 but stops at 40, and from
  // 12 a step down would reach 7.5 but stops at 10. Kinds 1, 4 and 7 move by steps here, while 0,
  // 2 and 5 reach their target in one call.
  const pitch_case cases[] = {
      {"fixed pitch feathers at once", 0, 0, 15.0f, 0.0f, 85.0f},
      {"manual pitch feathers at once", 2, 0, 15.0f, 0.0f, 85.0f},
      {"governed propeller feathers at its rate", 1, 0, 15.0f, 0.0f, 19.5f},
      {"governed propeller rate-limited upward", 1, 1, 15.0f, 50.0f, 19.5f},
      {"governed propeller stops at coarse", 1, 1, 38.0f, 50.0f, 40.0f},
      {"kind 4 rate-limited downward", 4, 1, 17.0f, 10.0f, 12.5f},
      {"kind 4 stops at fine", 4, 1, 12.0f, 0.0f, 10.0f},
      {"rotor in reverse at its rate", 7, 3, 0.0f, -100.0f, -4.5f},
      {"manual pitch reverse floor", 2, 3, 0.0f, -100.0f, -90.0f},
      {"manual pitch reverse ceiling is fine pitch", 2, 3, 0.0f, 30.0f, 10.0f},
      {"beta holds the blades flat", 0, 2, 20.0f, 30.0f, 0.0f},
      {"unknown mode holds the blades flat", 3, 9, 20.0f, 30.0f, 0.0f},
      {"normal range floor", 0, 1, 20.0f, 5.0f, 10.0f},
      {"normal range jumps within", 5, 1, 10.0f, 33.0f, 33.0f},
  };
  for (const pitch_case& c : cases) {
    SCOPED_TRACE(c.name);
    veh[0].engn[0].prop_type = c.prop_type;
    veh[0].engn[0].min_pitch = 10.0f;
    veh[0].engn[0].max_pitch = 40.0f;
    engine(0).prop_mode = c.prop_mode;
    // The starting pitch has to be written for each row, because a rate-limited result is measured
    // from it and the previous row has overwritten it.
    engine(0).pitch_deg_ref = c.start;
    set_ptch(0, c.request);
    EXPECT_NEAR(engine(0).pitch_deg_ref, c.expected, 1e-4f);
  }
}

TEST_F(EngineControlsTest, ThrottlePropellerAndMixtureLimits) {
  veh[0].throt_max_FWD = 0.9f;
  veh[0].throt_max_REV = 0.5f;
  veh[0].RSC_mingreen_PROP = 200.0f;
  veh[0].RSC_redline_PROP = 280.0f;
  struct lever_case {
    const char* name;
    void (*setter)(int, float);
    int prop_mode;
    float request, expected;
    // A pointer to the member that the setter writes, so one loop can check three setters that
    // store into different fields.
    float flt_engn_struct::*field;
  };
  const lever_case cases[] = {
      {"forward throttle limit", set_thro, 1, 1.0f, 0.9f, &flt_engn_struct::thro_ref},
      {"reverse throttle limit", set_thro, 3, 1.0f, 0.5f, &flt_engn_struct::thro_ref},
      {"throttle never negative", set_thro, 1, -0.3f, 0.0f, &flt_engn_struct::thro_ref},
      {"throttle within", set_thro, 1, 0.4f, 0.4f, &flt_engn_struct::thro_ref},
      {"propeller below the green arc", set_prop, 1, 100.0f, 200.0f, &flt_engn_struct::prop_rsc},
      {"propeller within", set_prop, 1, 250.0f, 250.0f, &flt_engn_struct::prop_rsc},
      {"propeller above red line", set_prop, 1, 300.0f, 280.0f, &flt_engn_struct::prop_rsc},
      {"mixture below 0", set_mixt, 1, -0.5f, 0.0f, &flt_engn_struct::mixt},
      {"mixture within", set_mixt, 1, 0.5f, 0.5f, &flt_engn_struct::mixt},
      {"mixture above 1", set_mixt, 1, 1.5f, 1.0f, &flt_engn_struct::mixt},
  };
  for (const lever_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the call because set_thro picks its upper limit by mode: a request of 1.0 is cut
    // to 0.9 in mode 1 and to 0.5 in mode 3.
    engine(1).prop_mode = c.prop_mode;
    c.setter(1, c.request);
    EXPECT_FLOAT_EQ(engine(1).*c.field, c.expected);
  }
  // An engine outside the records is left alone rather than written past the end.
  for (const int en : {-1, 8, 99}) {
    set_thro(en, 1.0f);
    set_prop(en, 1.0f);
    set_mixt(en, 1.0f);
    set_ptch(en, 1.0f);
    // The four setters above return nothing to compare, so this is the one call with a checked
    // result: 0 instead of the lever's 0.5.
    EXPECT_EQ(set_thro_prop(0.5f, en, 1), 0.0f);
  }
}

TEST_F(EngineControlsTest, GeneratorOutput) {
  // The reference is const, but its members point at the live settings, so the rows can still
  // write through it.
  const fm_settings_struct& s = FM_settings();
  struct gen_case {
    const char* name;
    int kind;
    float N1;
    int switch_on, failed, has_APU, APU_running;
    float tank0_kg;
    float expected;
  };
  // Output rises as N1 / 20 and is capped at 1, so 10 % gives 0.5. The APU is a separate source:
  // it gives full output even with the generator switched off and failed, but needs to be fitted,
  // running and supplied from tank 0.
  const gen_case cases[] = {
      {"stopped", 0, 0.0f, 1, 0, 0, 0, 10.0f, 0.0f},
      {"half output at 10 % N1", 0, 10.0f, 1, 0, 0, 0, 10.0f, 0.5f},
      {"full output from 20 % N1", 5, 20.0f, 1, 0, 0, 0, 10.0f, 1.0f},
      {"full output above", 2, 60.0f, 1, 0, 0, 0, 10.0f, 1.0f},
      {"a rocket always gives full output", 6, 0.0f, 1, 0, 0, 0, 10.0f, 1.0f},
      {"a tip rocket too", 7, 0.0f, 1, 0, 0, 0, 10.0f, 1.0f},
      {"switched off", 0, 50.0f, 0, 0, 0, 0, 10.0f, 0.0f},
      {"failed", 0, 50.0f, 1, 1, 0, 0, 10.0f, 0.0f},
      {"running APU with fuel", 0, 0.0f, 0, 1, 1, 1, 10.0f, 1.0f},
      {"running APU without fuel", 0, 0.0f, 0, 0, 1, 1, 0.0f, 0.0f},
      {"APU not running", 0, 0.0f, 0, 0, 1, 0, 10.0f, 0.0f},
      {"APU running on an aircraft without one", 0, 0.0f, 0, 0, 0, 1, 10.0f, 0.0f},
  };
  for (const gen_case& c : cases) {
    SCOPED_TRACE(c.name);
    veh[0].engn[1].engn_type = c.kind;
    veh[0].has_APU = c.has_APU;
    engine(1).N1 = c.N1;
    s.generator[1] = c.switch_on;
    // The failure entry is offset by the engine number, so it must follow the engine used in the
    // rest of the loop. Writing 0 otherwise clears a failure set by an earlier row.
    flt[0].fail_stat[446 + 1] = c.failed ? FLT_FAILED : 0;
    *s.APU_running = c.APU_running;
    flt[0].m_fuel[0] = c.tank0_kg;
    EXPECT_FLOAT_EQ(gen_avail(1), c.expected);
  }
  EXPECT_EQ(gen_avail(-1), 0.0f);
  EXPECT_EQ(gen_avail(8), 0.0f);
}

TEST_F(EngineControlsTest, BleedAirByMode) {
  const fm_settings_struct& s = FM_settings();
  struct bleed_case {
    int mode;
    float N1_0, N1_1;
    int APU_running, APU_failed;
    int expected;
  };
  // N1 exactly 10 does not count as running.
  const bleed_case cases[] = {
      {0, 50, 50, 1, 0, 0},   {1, 50, 0, 0, 0, 1},    {1, 10, 50, 1, 0, 0},
      {1, 10.01f, 0, 0, 0, 1}, {2, 0, 50, 0, 0, 1},    {2, 50, 0, 0, 0, 1},
      {2, 10, 10, 1, 0, 0},   {3, 0, 50, 0, 0, 1},    {3, 50, 0, 0, 0, 0},
      {4, 50, 50, 0, 0, 0},   {4, 0, 0, 1, 0, 1},     {4, 0, 0, 1, 1, 0},
      {5, 0, 0, 1, 0, 1},     {5, 0, 0, 1, 1, 0},     {5, 0, 50, 1, 1, 1},
      {5, 50, 0, 0, 0, 1},    {6, 50, 50, 1, 0, 0},   {-1, 50, 50, 1, 0, 0},
  };
  for (const bleed_case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " N1 " + std::to_string(c.N1_0) + "/" +
                 std::to_string(c.N1_1) + " APU " + std::to_string(c.APU_running) +
                 (c.APU_failed ? " failed" : ""));
    *s.bleed_air_mode = c.mode;
    engine(0).N1 = c.N1_0;
    engine(1).N1 = c.N1_1;
    *s.APU_running = c.APU_running;
    // Written on every pass, so a failed APU in one row does not carry over into the next.
    flt[0].fail_stat[361] = c.APU_failed ? FLT_FAILED : 0;
    EXPECT_EQ(bleed_air_avail(), c.expected);
  }
}

TEST(EngineCallSign, RunwayAndHelipad) {
  struct cs_case {
    const char* before;
    const char* input;
    const char* expected;
  };
  // The text is appended to what the string already holds. A leading H selects PAD, and an x comes
  // out as a space, so "06x" ends in a blank and "x" alone leaves two after RWY.
  const cs_case cases[] = {
      {"", "06x", "RWY 06 "},       {"", "H1", "PAD H1"},     {"", "27L", "RWY 27L"},
      {"ATIS ", "09", "ATIS RWY 09"}, {"", "", "RWY "},        {"", "x", "RWY  "},
  };
  for (const cs_case& c : cases) {
    SCOPED_TRACE(c.input);
    std::string out = c.before;
    rway_to_cs(c.input, &out);
    EXPECT_EQ(out, c.expected);
  }
}

}  // namespace
