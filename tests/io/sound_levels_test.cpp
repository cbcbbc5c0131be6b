// The per-frame sound levels on explicit records: what each continuous sound of a small aircraft
// made in code is sent, the listener factors, the starters, the reverse rumble's wander, and
// aircraft records whose counts and reference values come from a careless file.
#include "io/sound_levels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/records_reset.h"
#include "platform/random.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

namespace {

struct lvl_call_struct {
  int snd;
  float frq, vol;
};

std::vector<lvl_call_struct> g_lvl_calls;
int g_lvl_draws = 0;

void lvl_record(int snd, float frq, float vol) { g_lvl_calls.push_back({snd, frq, vol}); }
int lvl_counted_rand() {
  ++g_lvl_draws;
  return PLAT_rand();
}

// Knots per metre per second and radians per second per rpm, from their definitions (1 kt is
// 1852 m an hour; one turn is 2 pi radians).
constexpr float kKtsPerMsc = 3600.0f / 1852.0f;
constexpr float kRscPerRpm = 2.0f * 3.14159265f / 60.0f;

// A small single piston-engine aircraft with a propeller, fixed tricycle gear and the new-aircraft
// reference values (2500 rpm for engine and propeller, 200 kt, 100 % N1), at rest in the
// inside view with power on the bus; nothing has ever been heard.
class sound_levels_test : public ::testing::Test {
 protected:
  global_guard_class guard_;
  alert_recorder_class alerts_;
  sound_levels_in_struct in_;
  sound_levels_state_struct st_;
  float ext_frq_ = 1.0f, ext_vol_ = 1.0f;
  sound_levels_out_struct out_;

  void SetUp() override {
    setup_base_acf_record(0);
    clear_flt(0);
    veh_struct& v = veh[0];
    v.num_engines = 1, v.num_thrustpoints = 1;
    v.engn[0].engn_type = 0;
    v.engn[0].prop_gear_rat = 1.0f;
    v.Vne_kts = 160.0f;
    for (veh_gear_struct& g : v.gear) g.gear_type = 0, g.dep_rat = 0.0f;
    for (int g = 0; g < 3; ++g) v.gear[size_t(g)].gear_type = 2;
    g_lvl_calls.clear();
    g_lvl_draws = 0;
    in_.sound_avail = 1;
    in_.prd_FM = 0.02f;
    in_.totl_time = 10.0f;
    in_.lcl_a = 340.0f;
    in_.msctokts = kKtsPerMsc;
    in_.rpmtorsc = kRscPerRpm;
    in_.volt_bus0 = 1.0f;
    in_.surf_tex = 1;
    // No wander steps unless a test asks: its draws stay out of the other tables.
    st_.mod_time = 1.0e9f;
    out_.ext_fac_frq = &ext_frq_;
    out_.ext_fac_vol = &ext_vol_;
    out_.set = lvl_record;
    out_.draw = lvl_counted_rand;
  }
  void TearDown() override {
    clear_acf(0);
    clear_flt(0);
    EXPECT_TRUE(alerts_.alerts().empty());
  }

  void run() {
    g_lvl_calls.clear();
    SNDLVL_run(in_, veh[0], flt[0], st_, out_);
  }
  std::vector<lvl_call_struct> calls_of(int snd) const {
    std::vector<lvl_call_struct> r;
    for (const lvl_call_struct& c : g_lvl_calls)
      if (c.snd == snd) r.push_back(c);
    return r;
  }
  // The one call of a sound in the last run; fails when there is not exactly one.
  lvl_call_struct only(int snd) const {
    const std::vector<lvl_call_struct> c = calls_of(snd);
    EXPECT_EQ(c.size(), 1u) << "calls of sound " << snd;
    return c.empty() ? lvl_call_struct{snd, -1.0f, -1.0f} : c.front();
  }
  std::set<int> sounds_called() const {
    std::set<int> r;
    for (const lvl_call_struct& c : g_lvl_calls) r.insert(c.snd);
    return r;
  }
  void expect_only(int snd, float frq, float vol, float tol = 1e-5f) const {
    const lvl_call_struct c = only(snd);
    EXPECT_NEAR(c.frq, frq, tol) << "sound " << snd;
    EXPECT_NEAR(c.vol, vol, tol) << "sound " << snd;
  }
};

TEST_F(sound_levels_test, ClosedDeviceSetsNothingAndKeepsTheFactors) {
  in_.sound_avail = 0;
  in_.external = true;
  in_.view_xyz[0] = 600.0f;
  st_.mod_time = 0.0f;
  ext_frq_ = 1.3f, ext_vol_ = 0.4f;
  run();
  EXPECT_TRUE(g_lvl_calls.empty());
  EXPECT_EQ(ext_frq_, 1.3f);
  EXPECT_EQ(ext_vol_, 0.4f);
  EXPECT_EQ(st_.o_dis, 0.0f);
  EXPECT_EQ(g_lvl_draws, 0);
}

// The camera on the x axis at `d` metres; `o_dis` the distance a run before, one period earlier.
TEST_F(sound_levels_test, ListenerFactorsFadeWithDistanceAndShiftWithClosingSpeed) {
  struct row_struct {
    const char* what;
    bool external;
    float d, o_dis;
    float vol, frq;
  } rows[] = {
      {"inside, far and receding fast", false, 5000.0f, 0.0f, 1.0f, 1.0f},
      {"outside at rest next to it", true, 0.0f, 0.0f, 1.0f, 1.0f},
      {"outside at 500 m, still", true, 500.0f, 500.0f, 0.25f, 1.0f},
      {"outside at 1000 m", true, 1000.0f, 1000.0f, 0.0f, 1.0f},
      {"outside at 3000 m", true, 3000.0f, 3000.0f, 0.0f, 1.0f},
      // 340 m/s away over a period of 0.02 s is 6.8 m.
      {"receding at the speed of sound", true, 500.0f, 493.2f, 0.25f, 0.001f},
      {"receding at twice the speed of sound", true, 500.0f, 486.4f, 0.25f, 0.001f},
      {"approaching at the speed of sound", true, 500.0f, 506.8f, 0.25f, 1.999f},
      {"receding at half the speed of sound", true, 500.0f, 496.6f, 0.25f, 0.5f},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    in_.external = r.external;
    in_.view_xyz[0] = r.d;
    st_.o_dis = r.o_dis;
    ext_frq_ = ext_vol_ = -7.0f;
    run();
    EXPECT_NEAR(ext_vol_, r.vol, 1e-5f);
    EXPECT_NEAR(ext_frq_, r.frq, 2e-3f);
    EXPECT_FLOAT_EQ(st_.o_dis, r.d);
  }
}

TEST_F(sound_levels_test, ZeroPeriodKeepsThePitchFactorAndStillTracksTheDistance) {
  in_.prd_FM = 0.0f;
  in_.external = true;
  in_.view_xyz[1] = 500.0f;
  ext_frq_ = 1.3f;
  run();
  EXPECT_EQ(ext_frq_, 1.3f);
  EXPECT_NEAR(ext_vol_, 0.25f, 1e-6f);
  EXPECT_FLOAT_EQ(st_.o_dis, 500.0f);
  // Inside the cockpit the factor is 1 whatever the period.
  in_.external = false;
  run();
  EXPECT_EQ(ext_frq_, 1.0f);
  EXPECT_EQ(ext_vol_, 1.0f);
}

// One engine of each kind, standing or turning: pitch the root of the speed ratio, volume from
// idle up with the throttle term |throttle x fuel| and the speed ratio.
TEST_F(sound_levels_test, EngineSoundByEngineKind) {
  struct row_struct {
    const char* what;
    int type;
    float rpm, n1, thro, burn;
    float frq, vol;
  } rows[] = {
      {"piston stopped, half throttle", 0, 0, 0, 0.5f, 1, 0.0f, 0.7f},
      {"injected piston stopped", 1, 0, 0, 0, 0, 0.0f, 0.6f},
      {"piston at its recorded rpm, full", 0, 2500, 0, 1, 1, 1.0f, 1.0f},
      {"piston at a quarter of it", 0, 625, 0, 0, 0, 0.5f, 0.65f},
      {"piston turning backwards", 0, -625, 0, 0, 0, 0.5f, 0.65f},
      {"turboprop stopped, full throttle", 2, 0, 0, 1, 1, 0.0f, 0.8f},
      {"shaft turboprop at 25 % N1", 8, 0, 25, 0, 0, 0.5f, 0.65f},
      {"electric at rest", 3, 0, 0, 0, 0, 0.0f, 0.0f},
      {"electric at its rpm, half power", 3, 2500, 0, 0.5f, 1, 1.0f, 0.5f},
      {"jet stopped, half throttle", 4, 0, 0, 0.5f, 1, 0.0f, 0.85f},
      {"high-bypass jet at 25 % N1", 5, 0, 25, 0, 0, 0.5f, 0.825f},
      {"jet in reverse: the throttle term is a size", 5, 0, 0, -0.5f, 1, 0.0f, 0.85f},
      {"rocket at rest", 6, 0, 0, 0, 0, 0.0f, 0.0f},
      {"tip rocket burning", 7, 0, 100, 1, 1, 1.0f, 1.0f},
      {"unknown kind", 9, 2500, 100, 1, 1, 0.0f, 0.0f},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    veh[0].engn[0].engn_type = r.type;
    flt_engn_struct& e = flt[0].engn[0];
    e.tacrad_ENGN = r.rpm * kRscPerRpm;
    e.N1 = r.n1;
    e.thro_use = r.thro;
    e.burning_rat = r.burn;
    run();
    expect_only(0, r.frq, r.vol);
  }
}

TEST_F(sound_levels_test, PropellerFollowsItsDiscAndGearing) {
  veh_struct& v = veh[0];
  v.num_engines = 2, v.num_thrustpoints = 2;
  v.engn[1].engn_type = 0;
  // Disc 1's speed counts through its gearing over disc 0's: half the speed, twice the ratio.
  v.engn[1].prop_gear_rat = 2.0f;
  flt[0].engn[0].tacrad_PROP = 2500 * kRscPerRpm;
  flt[0].engn[1].tacrad_PROP = -1250 * kRscPerRpm;
  run();
  expect_only(8, 1.0f, 1.0f);
  expect_only(9, 1.0f, 1.0f);
}

TEST_F(sound_levels_test, WhichEnginesAndDiscsAreCalled) {
  struct row_struct {
    const char* what;
    int engines, points, type;
    std::set<int> called;  // engine and propeller sounds, 0 to 15
  } rows[] = {
      {"two propeller engines, four thrust points", 2, 4, 0, {0, 1, 8, 9, 10, 11}},
      {"two jets, no discs", 2, 2, 4, {0, 1}},
      {"two jets and two more thrust points", 2, 4, 5, {0, 1, 10, 11}},
      {"tip rockets turn discs", 1, 1, 7, {0, 8}},
      {"a plain rocket has none", 1, 1, 6, {0}},
      {"a glider", 0, 0, 0, {}},
      {"counts from a careless file", 40, 60, 0,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"negative counts", -3, -1, 0, {}},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    veh[0].num_engines = r.engines, veh[0].num_thrustpoints = r.points;
    for (veh_engn_struct& e : veh[0].engn) e.engn_type = r.type;
    run();
    std::set<int> engine_and_prop;
    for (int s : sounds_called())
      if (s < 16) engine_and_prop.insert(s);
    EXPECT_EQ(engine_and_prop, r.called);
    for (int s : engine_and_prop) EXPECT_EQ(calls_of(s).size(), 1u) << "sound " << s;
  }
}

TEST_F(sound_levels_test, SeparatedEngineIsSilencedEveryRun) {
  veh[0].num_engines = veh[0].num_thrustpoints = 2;
  veh[0].engn[1].engn_type = 0;
  flt[0].engn[1].tacrad_ENGN = flt[0].engn[1].tacrad_PROP = 2500 * kRscPerRpm;
  flt[0].fail_stat[FAIL_ENGINE_SEPARATED + 1] = FLT_FAILED;
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    run();
    expect_only(1, 0.0f, 0.0f);
    expect_only(9, 0.0f, 0.0f);
    EXPECT_EQ(calls_of(0).size(), 1u);
    EXPECT_EQ(calls_of(8).size(), 1u);
  }
}

TEST_F(sound_levels_test, DiscHiddenWhenVectoredUpGetsNoCall) {
  veh[0].hide_prop_at_90_vect = 1;
  flt[0].engn[0].tacrad_PROP = 2500 * kRscPerRpm;
  struct row_struct {
    float vector_deg;
    size_t prop_calls;
  } rows[] = {{0.0f, 1}, {89.9f, 1}, {90.0f, 0}, {120.0f, 0}};
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.vector_deg);
    flt[0].engn[0].vert_disc_vector = r.vector_deg;
    run();
    EXPECT_EQ(calls_of(8).size(), r.prop_calls);
    EXPECT_EQ(calls_of(0).size(), 1u);
  }
  // Without the aircraft's flag the vectored disc is heard.
  veh[0].hide_prop_at_90_vect = 0;
  run();
  expect_only(8, 1.0f, 1.0f);
}

// Wander factors held at 1.5 (pitch) and 0.8 (volume) with no steps and a period of 0.
TEST_F(sound_levels_test, ReverseRumbleAndAfterburner) {
  struct jet_struct {
    int type = 4, burning = 1, mode = 0, burner = 0;
    float n1 = 100.0f, thro = 1.0f, burn = 1.0f;
  };
  struct row_struct {
    const char* what;
    std::vector<jet_struct> jets;
    int jato = 0;
    float rocket_until = 0.0f;
    float rumble_f, rumble_v, burn_f, burn_v;
  } rows[] = {
      // sqrt(1) x 1.5 / 2; ((0.5 + 0.5) x 0.9 + 0.1) x 0.8 / 2.
      {"one of two jets reversing at 100 % N1", {{.mode = 3}, {}}, 0, 0, 0.75f, 0.4f, 0, 0},
      // sqrt(0.25) x 1.5 / 2; ((0.125 + 0) x 0.9 + 0.1) x 0.8 / 2.
      {"reversing at 25 % N1, throttle closed", {{.mode = 3, .n1 = 25, .thro = 0}, {}}, 0, 0,
       0.375f, 0.085f, 0, 0},
      {"none reversing", {{}, {}}, 0, 0, 0, 0, 0, 0},
      {"reversing without fuel", {{.burning = 0, .mode = 3}, {}}, 0, 0, 0, 0, 0, 0},
      {"a reversing turboprop is no jet", {{.type = 2, .mode = 3}, {}}, 0, 0, 0, 0, 0, 0},
      {"one of four afterburners", {{.burner = 1}, {}, {}, {}}, 0, 0, 0, 0, 0.25f, 0.25f},
      {"all four afterburners", {{.burner = 1}, {.burner = 1}, {.burner = 1}, {.burner = 1}}, 0,
       0, 0, 0, 1, 1},
      {"take-off rockets", {{}, {}}, 1, 0, 0, 0, 1, 1},
      {"manoeuvring rockets still burning", {{}, {}}, 0, 10.5f, 0, 0, 1, 1},
      {"manoeuvring rockets burnt out", {{}, {}}, 0, 10.0f, 0, 0, 0, 0},
      {"a glider", {}, 0, 0, 0, 0, 0, 0},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    in_.prd_FM = 0.0f;
    st_.rev_frq_rat = 1.5f, st_.rev_vol_rat = 0.8f;
    st_.rev_frq_rat_del = st_.rev_vol_rat_del = 0.0f;
    veh[0].num_engines = veh[0].num_thrustpoints = int(r.jets.size());
    for (size_t e = 0; e < r.jets.size(); ++e) {
      const jet_struct& j = r.jets[e];
      veh[0].engn[e].engn_type = j.type;
      flt_engn_struct& f = flt[0].engn[e];
      f.burning_fuel = j.burning, f.prop_mode = j.mode, f.burner_on = j.burner;
      f.N1 = j.n1, f.thro_use = j.thro, f.burning_rat = j.burn;
    }
    in_.jato_on = r.jato;
    flt[0].rocket_timeout = r.rocket_until;
    run();
    expect_only(25, r.rumble_f, r.rumble_v);
    expect_only(24, r.burn_f, r.burn_v);
  }
}

TEST_F(sound_levels_test, FlapMotorRunsWhileTheHandleMoves) {
  struct row_struct {
    float req, act, level;
  } rows[] = {{0.0001f, 0.0f, 0.0f}, {0.0f, 0.0001f, 0.0f}, {0.5f, 0.5f, 0.0f},
              {0.0002f, 0.0f, 1.0f}, {0.0f, 0.3f, 1.0f},    {1.0f, 0.2f, 1.0f}};
  for (const row_struct& r : rows) {
    SCOPED_TRACE(testing::Message() << r.req << " vs " << r.act);
    flt[0].handle_rat_req = r.req, flt[0].handle_rat_act = r.act;
    run();
    expect_only(36, r.level, r.level);
  }
}

TEST_F(sound_levels_test, WindRainAndHail) {
  const float vne_msc = 160.0f / kKtsPerMsc;
  struct row_struct {
    const char* what;
    float kias, gear_dep, vne, v_msc, rain, hail;
    float wind_f, wind_v, rain_f, rain_v, hail_f, hail_v;
  } rows[] = {
      {"half the sound's airspeed, gear up", 100, 0, 160, 0, 0, 0, 0.5f, 0.25f, 0, 0, 0, 0},
      {"the same with the gear out", 100, 1, 160, 0, 0, 0, 0.6f, 0.36f, 0, 0, 0, 0},
      {"gear barely out", 100, 0.01f, 160, 0, 0, 0, 0.5f, 0.25f, 0, 0, 0, 0},
      {"rain at rest", 0, 0, 160, 0, 0.8f, 0, 0, 0, 0.4f, 0.2f, 0, 0},
      // (0.5 + 0.005 x V) x 0.8 with V in m/s; 0.8 x 1.25.
      {"rain at the never-exceed speed", 0, 0, 160, vne_msc, 0.8f, 0,
       0, 0, (0.5f + 0.005f * vne_msc) * 0.8f, 1.0f, 0, 0},
      {"rain on an aircraft without a never-exceed speed", 0, 0, 0, 50, 0.8f, 0,
       0, 0, (0.5f + 0.25f) * 0.8f, 0.6f, 0, 0},
      {"rain below 0.01", 0, 0, 160, 30, 0.009f, 0, 0, 0, 0, 0, 0, 0},
      {"hail at rest", 0, 0, 160, 0, 0, 0.5f, 0, 0, 0, 0, 0.25f, 0.125f},
      {"hail at 50 m/s", 0, 0, 0, 50, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0.375f},
      {"hail below 0.01", 0, 0, 160, 0, 0, 0.005f, 0, 0, 0, 0, 0, 0},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    flt[0].AV_sig_kts = r.kias;
    veh[0].gear[0].dep_rat = r.gear_dep;
    veh[0].Vne_kts = r.vne;
    flt[0].V_msc = r.v_msc;
    in_.rain_rat_acf = r.rain, in_.hail_rat_acf = r.hail;
    run();
    expect_only(26, r.wind_f, r.wind_v);
    expect_only(27, r.rain_f, r.rain_v);
    expect_only(28, r.hail_f, r.hail_v);
  }
}

TEST_F(sound_levels_test, RollingOnRunwayOrGround) {
  struct row_struct {
    const char* what;
    int on_ground, surf;
    float kts;
    float runway, ground;
  } rows[] = {
      {"90 kt on a runway", 1, 1, 90, 1, 0},
      {"22.5 kt on a runway", 1, 7, 22.5f, 0.5f, 0},
      {"90 kt on surface 0", 1, 0, 90, 0, 1},
      {"22.5 kt on grass", 1, 121, 22.5f, 0, 0.5f},
      {"on surface 117", 1, 117, 90, 0, 1},
      {"standing on a runway", 1, 1, 0, 0, 0},
      {"airborne over a runway", 0, 1, 90, 0, 0},
      {"airborne over grass", 0, 0, 90, 0, 0},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    flt[0].onground_any = r.on_ground;
    in_.surf_tex = r.surf;
    flt[0].V_msc = r.kts / kKtsPerMsc;
    run();
    expect_only(30, r.runway, r.runway);
    expect_only(31, r.ground, r.ground);
  }
}

TEST_F(sound_levels_test, TyreSkidOfTheLoadedWheels) {
  struct leg_struct {
    int type;
    float deflection, skid;
  };
  struct row_struct {
    const char* what;
    std::vector<leg_struct> legs;
    float frq, vol;
  } rows[] = {
      {"three loaded wheels skidding 0.5: the ratio is held to 1",
       {{2, 0.02f, 0.5f}, {2, 0.02f, 0.5f}, {2, 0.02f, 0.5f}}, 1.0f, 1.0f},
      {"one wheel skidding 0.3", {{2, 0.02f, 0.3f}, {2, 0.02f, 0}, {2, 0.02f, 0}}, 0.86f, 0.3f},
      {"rolling without a skid", {{2, 0.02f, 0}, {2, 0.02f, 0}}, 0.8f, 0.0f},
      {"the skidding wheel carries no load", {{2, 0.0f, 0.9f}, {2, 0.02f, 0}}, 0.8f, 0.0f},
      {"a skid leg has no tyre to squeal", {{1, 0.02f, 0.9f}}, 0.0f, 0.0f},
      {"airborne", {{2, 0, 0.5f}, {2, 0, 0.5f}}, 0.0f, 0.0f},
      {"a negative skid ratio is held to 0", {{2, 0.02f, -3.0f}}, 0.8f, 0.0f},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    for (size_t g = 0; g < veh[0].gear.size(); ++g) {
      const bool fitted = g < r.legs.size();
      veh[0].gear[g].gear_type = fitted ? r.legs[g].type : 0;
      flt[0].gear[g].tire_vrt_def_veh = fitted ? r.legs[g].deflection : 0.0f;
      flt[0].gear[g].tire_skid_rat = fitted ? r.legs[g].skid : 0.0f;
    }
    run();
    expect_only(32, r.frq, r.vol);
    EXPECT_TRUE(calls_of(33).empty());
  }
  // On a wet runway only the wet sound is set; the dry one keeps what it had.
  in_.rway_fric_code = 1;
  run();
  EXPECT_TRUE(calls_of(32).empty());
  EXPECT_EQ(calls_of(33).size(), 1u);
}

// Frame by frame: the starter's end time, the tenth-second flag and the bus; what is sent.
TEST_F(sound_levels_test, StartersOncePerStartOrOnTheTenthSecondFrames) {
  struct frame_struct {
    float start_until;
    int puff10;
    float volt;
    bool sent;
    int flag_after;
  };
  struct row_struct {
    const char* what;
    int type;
    std::vector<frame_struct> frames;
  } rows[] = {
      {"piston",
       0,
       {{0, 1, 1, false, 0},       // not engaged
        {15, 0, 1, false, 1},      // engaged, waiting for a tenth-second frame
        {15, 1, 1, true, 1},
        {15, 0, 1, false, 1},
        {15, 1, 1, true, 1},       // cranking on
        {15, 1, 0.1f, false, 1},   // no power at 0.1: nothing, flag kept
        {5, 1, 1, false, 0}}},
      {"turbine",
       4,
       {{15, 0, 1, true, 1},       // engages: once, on any frame
        {15, 1, 1, false, 1},
        {15, 0, 1, false, 1},
        {5, 0, 1, false, 0},       // released
        {5, 0, 0.05f, false, 0},
        {15, 0, 0.05f, false, 0},  // engaged without power: flag kept at 0
        {15, 0, 1, true, 1},       // power back with the starter still engaged
        {5, 0, 0.0f, false, 1}}},  // released without power: flag kept at 1
      {"turboprop", 8, {{15, 0, 1, true, 1}, {15, 1, 1, false, 1}}},
      {"electric", 3, {{15, 1, 1, false, 1}, {15, 1, 1, false, 1}}},
      {"rocket", 6, {{15, 1, 1, false, 1}}},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    veh[0].engn[0].engn_type = r.type;
    st_.star_in_prog_old[0] = 0;
    for (size_t k = 0; k < r.frames.size(); ++k) {
      SCOPED_TRACE(k);
      const frame_struct& fr = r.frames[k];
      in_.start_time[0] = fr.start_until;
      in_.puff10 = fr.puff10;
      in_.volt_bus0 = fr.volt;
      run();
      const std::vector<lvl_call_struct> c = calls_of(16);
      ASSERT_EQ(c.size(), fr.sent ? 1u : 0u);
      if (fr.sent) {
        EXPECT_TRUE(c[0].frq == 1.0f && c[0].vol == 1.0f);
      }
      EXPECT_EQ(st_.star_in_prog_old[0], fr.flag_after);
    }
  }
}

TEST_F(sound_levels_test, StarterLoopStopsAtEightEngines) {
  veh[0].num_engines = 30;
  for (veh_engn_struct& e : veh[0].engn) e.engn_type = 5;
  for (float& t : in_.start_time) t = 15.0f;
  run();
  std::set<int> starters;
  for (int s : sounds_called())
    if (s >= 16 && s < 24) starters.insert(s);
  EXPECT_EQ(starters, (std::set<int>{16, 17, 18, 19, 20, 21, 22, 23}));
  for (int e = 0; e < 8; ++e) EXPECT_EQ(st_.star_in_prog_old[e], 1);
}

TEST_F(sound_levels_test, WanderDrawsFreshStepsAndStaysInItsBand) {
  // The first run with time on the clock draws three numbers: the next draw time, then the
  // pitch step, then the volume step. Draws of 0, 32767, 0 from factors of exactly 1 give the
  // time 0.1 s on, the pitch step +0.2 and the volume step -0.2.
  static const int kDraws[] = {0, 32767, 0};
  static int next;
  next = 0;
  out_.draw = [] { return kDraws[next++ % 3]; };
  st_ = sound_levels_state_struct{};
  in_.totl_time = 0.02f;
  in_.prd_FM = 0.0f;
  run();
  EXPECT_EQ(next, 3);
  EXPECT_NEAR(st_.mod_time, 0.12f, 1e-6f);
  EXPECT_NEAR(st_.rev_frq_rat, 1.2f, 1e-6f);
  EXPECT_NEAR(st_.rev_vol_rat, 0.8f, 1e-6f);
  // Before the draw time nothing is drawn; the step is added again, blended toward 1.
  in_.totl_time = 0.1f;
  in_.prd_FM = 0.5f;
  run();
  EXPECT_EQ(next, 3);
  EXPECT_NEAR(st_.rev_frq_rat, 0.5f + 0.5f * 1.4f, 1e-6f);
  EXPECT_NEAR(st_.rev_vol_rat, 0.5f + 0.5f * 0.6f, 1e-6f);

  // Ten thousand runs of the project's generator at 50 frames a second.
  PLAT_rand_reset();
  out_.draw = lvl_counted_rand;
  st_ = sound_levels_state_struct{};
  in_.prd_FM = 0.02f;
  float lo = 2.0f, hi = 0.5f;
  for (int k = 1; k <= 10000; ++k) {
    in_.totl_time = 0.02f * float(k);
    run();
    for (float f : {st_.rev_frq_rat, st_.rev_vol_rat}) {
      ASSERT_GE(f, 0.5f) << k;
      ASSERT_LE(f, 2.0f) << k;
      lo = std::min(lo, f), hi = std::max(hi, f);
    }
  }
  // New steps on the first frame past 0.1 to 0.2 s, at 50 frames a second every 0.12 to 0.22 s:
  // 200 s give 909 to 1667 draws of three numbers.
  EXPECT_GE(g_lvl_draws, 3 * 909);
  EXPECT_LE(g_lvl_draws, 3 * 1667);
  // It wanders both ways.
  EXPECT_LT(lo, 0.95f);
  EXPECT_GT(hi, 1.05f);
}

TEST_F(sound_levels_test, ZeroReferenceValuesAndZeroPeriodSpreadNoNaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  veh_struct& v = veh[0];
  v.num_engines = 2, v.num_thrustpoints = 3;
  v.engn[1].engn_type = 5;
  flt[0].engn[0].tacrad_ENGN = flt[0].engn[0].tacrad_PROP = 200.0f;
  flt[0].engn[1].N1 = 90.0f;
  flt[0].engn[1].burning_fuel = 1, flt[0].engn[1].prop_mode = 3;
  flt[0].engn[2].tacrad_PROP = 150.0f;
  flt[0].AV_sig_kts = 120.0f, flt[0].V_msc = 60.0f, flt[0].onground_any = 1;
  in_.rain_rat_acf = in_.hail_rat_acf = 0.5f;
  in_.external = true;
  in_.view_xyz[0] = 40.0f;
  struct row_struct {
    const char* what;
    float rpm_eng, n1, rpm_prp, kias, gear0, vne, prd, lcl_a;
    std::vector<int> silent_frq;  // sounds whose pitch ratio must be 0
  } rows[] = {
      {"every reference value 0", 0, 0, 0, 0, 0, 0, 0, 0, {0, 1, 8, 10, 26}},
      {"only disc 0's gearing 0", 2500, 100, 2500, 200, 0, 160, 0.02f, 340, {8, 10}},
      {"NaN reference values", nan, nan, nan, nan, nan, nan, nan, nan, {0, 1, 8, 10, 26}},
      {"infinite period and speed of sound", 2500, 100, 2500, 200, 1, 160, inf, inf, {}},
  };
  for (const row_struct& r : rows) {
    SCOPED_TRACE(r.what);
    v.snd_rpm_eng = r.rpm_eng, v.snd_N1 = r.n1, v.snd_rpm_prp = r.rpm_prp, v.snd_kias = r.kias;
    v.engn[0].prop_gear_rat = r.gear0;
    v.Vne_kts = r.vne;
    in_.prd_FM = r.prd;
    in_.lcl_a = r.lcl_a;
    st_.mod_time = 0.0f;
    for (int k = 0; k < 3; ++k) {
      in_.totl_time += 1.0f;
      run();
      ASSERT_FALSE(g_lvl_calls.empty());
      for (const lvl_call_struct& c : g_lvl_calls) {
        EXPECT_TRUE(std::isfinite(c.frq) && std::isfinite(c.vol)) << "sound " << c.snd;
      }
      for (int s : r.silent_frq) EXPECT_EQ(only(s).frq, 0.0f) << "sound " << s;
      EXPECT_TRUE(std::isfinite(ext_frq_) && std::isfinite(ext_vol_));
      EXPECT_TRUE(std::isfinite(st_.rev_frq_rat) && std::isfinite(st_.rev_vol_rat));
      EXPECT_TRUE(std::isfinite(st_.o_dis));
    }
  }
}

// Every continuous sound gets its call in the order the frame builds them, each once.
TEST_F(sound_levels_test, OneCallPerSoundInFrameOrder) {
  veh[0].num_engines = 2, veh[0].num_thrustpoints = 2;
  veh[0].engn[1].engn_type = 0;
  in_.start_time[0] = 15.0f;
  in_.puff10 = 1;
  run();
  std::vector<int> order;
  for (const lvl_call_struct& c : g_lvl_calls) order.push_back(c.snd);
  EXPECT_EQ(order, (std::vector<int>{16, 0, 8, 1, 9, 25, 24, 36, 26, 27, 28, 30, 31, 32}));
}

}  // namespace
