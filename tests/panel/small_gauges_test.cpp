// The small gauges through the panel recorder and the sound stand-in: needle laws, the
// stormscope's ring, the variometer and its tones, the angle-of-attack vane, bug and indexer, the
// water gauge, the pressure and DME readouts, and hostile values in everything these handlers and
// their neighbours read.
#include "panel/small_gauges.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "core/tex_refs.h"
#include "panel/small_gauges_internal.h"
#include "tests/panel/small_ins_fixture.h"
#include "tests/support/sound_recorder.h"

namespace {

using small_gauges_test = small_ins_test;

TEST_F(small_gauges_test, NeedleLaws) {
  struct needle_case {
    int type;
    float value;
    float angle;
  };
  const needle_case cases[] = {
      {614, 2.0f, -56.0f}, {614, -1.0f, -107.0f}, {614, 1.0f, -73.0f},
      {624, 1.0f, 45.0f},  {624, 0.0f, -180.0f},  {624, 0.5f, -67.5f},
      {517, 0.0f, 90.0f},  {517, 30.0f, -90.0f},  {517, -15.0f, 180.0f},
  };
  flt[0].V_msc = 50.0f;
  for (const needle_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.value);
    rec_.clear();
    flt[0].g_nrml = c.value;
    flt[0].vacuum[0] = c.value;
    flt[0].alpha = c.value;
    update_type(c.type);
    const std::vector<float> a = angles(1);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_TRUE(same_direction(a[0], c.angle, 0.01f));
  }
  // A custom scale replaces the suction gauge's default.
  veh[0].cus_rnd_use[26] = 1;
  veh[0].cus_rnd_lo_val[26] = 0.0f, veh[0].cus_rnd_hi_val[26] = 2.0f;
  veh[0].cus_rnd_lo_ang[26] = -90.0f, veh[0].cus_rnd_hi_ang[26] = 90.0f;
  rec_.clear();
  flt[0].vacuum[0] = 1.0f;
  update_type(624);
  ASSERT_EQ(angles(1).size(), 1u);
  EXPECT_NEAR(angles(1)[0], 0.0f, 1e-3f);
}

TEST_F(small_gauges_test, StormscopeRingAndPlot) {
  float px = 0.0f, py = 0.0f;
  // 25 km north (z south) with the heading east: on the left, half way out.
  ASSERT_TRUE(STORM_plot_pos(1000.0, -24000.0, 1000.0, 1000.0, 90.0f, &px, &py));
  EXPECT_NEAR(px, -22.0f, 1e-3f);
  EXPECT_NEAR(py, 0.0f, 1e-3f);
  ASSERT_TRUE(STORM_plot_pos(10000.0, 0.0, 0.0, 0.0, 0.0f, &px, &py));  // 10 km east, heading north
  EXPECT_NEAR(px, 8.8f, 1e-3f);
  EXPECT_NEAR(py, 0.0f, 1e-3f);
  EXPECT_FALSE(STORM_plot_pos(0.0, -50000.0, 0.0, 0.0, 0.0f, &px, &py));

  // A strike is kept once, when it begins, truncated to whole metres, for 120 s.
  storm_ring_struct r;
  STORM_note(&r, 1, 12.9f, -7.9f, 100.0f);
  STORM_note(&r, 1, 99.0f, 99.0f, 100.1f);  // the same strike still in progress
  EXPECT_EQ(r.next, 1);
  EXPECT_EQ(r.x[1], 12.0);
  EXPECT_EQ(r.z[1], -7.0);
  EXPECT_EQ(r.t_exp[1], 220.0f);
  STORM_note(&r, 0, 0.0f, 0.0f, 101.0f);
  STORM_note(&r, 1, std::numeric_limits<float>::quiet_NaN(), 5.0f, 102.0f);  // not stored
  EXPECT_EQ(r.next, 1);
  // 30 more strikes: the ring wraps and the 31st replaces the oldest.
  for (int k = 0; k < 30; ++k) {
    STORM_note(&r, 0, 0.0f, 0.0f, 103.0f + k);
    STORM_note(&r, 1, 1e30f, static_cast<float>(k), 103.5f + k);
  }
  EXPECT_EQ(r.next, 1);
  EXPECT_EQ(r.z[1], 29.0);
  EXPECT_EQ(r.x[1], static_cast<double>(1e30f));

  // Drawn: only live strikes within range, with avionics power; the overlay always.
  slot(620);
  flt[0].dob_x = 0.0;
  flt[0].dob_z = 0.0;
  flt[0].psi = 0.0f;
  mnw.totl_time = 50.0f;
  ligt.strike_stop_time = 50.5f;  // a strike in progress
  ligt.strike_xyz[0][0][0] = 0.0f;
  ligt.strike_xyz[0][0][2] = -25000.0f;
  update_stormscope();
  std::vector<panel_frame_struct> dots = frames(0);
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_NEAR(dots[0].x, mnw.win_x, 1e-3f);
  EXPECT_NEAR(dots[0].y, mnw.win_y + 22.0f, 1e-3f);
  struct frame_case {
    float totl;
    int avio;
    size_t dots;
  };
  const frame_case later[] = {{100.0f, 1, 1}, {100.0f, 0, 0}, {170.1f, 1, 0}};
  for (const frame_case& c : later) {
    SCOPED_TRACE(c.totl);
    rec_.clear();
    mnw.totl_time = c.totl;
    ins_avio = c.avio;
    update_stormscope();
    EXPECT_EQ(frames(0).size(), c.dots);
    EXPECT_EQ(frames(2).size(), 1u);
  }
}

TEST_F(small_gauges_test, VariometerRateNeedleAndTones) {
  struct tone_case {
    int type;
    float w;
    int audio;
    float up, down;
  };
  const tone_case tones[] = {
      {616, 0.0f, 1, 0.0f, 0.0f},    {617, 0.0f, 1, 0.0f, 1.0f},   {616, 300.0f, 1, 0.5f, 0.0f},
      {616, -900.0f, 1, 0.0f, 1.5f}, {617, -900.0f, 1, 0.0f, 0.0f}, {617, 3000.0f, 1, 2.0f, 2.0f},
      {617, 0.0f, 0, 0.0f, 0.0f},    {616, 3.0f, 1, 0.0f, 0.0f},
      {616, std::numeric_limits<float>::quiet_NaN(), 1, 0.0f, 0.0f},
  };
  for (const tone_case& c : tones) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.w);
    float up = -1.0f, down = -1.0f;
    VARIO_tones(c.w, c.type, c.audio, &up, &down);
    EXPECT_NEAR(up, c.up, 1e-5f);
    EXPECT_NEAR(down, c.down, 1e-5f);
  }
  // A climb of 1 m/s at constant speed: 196.85 ft a minute.
  vario_state_struct s;
  VARIO_rate(&s, 100.0f, 1000.0, 10.0f);
  EXPECT_NEAR(VARIO_rate(&s, 100.0f, 1001.0, 11.0f), 196.85f, 0.1f);
  // Trading 1 m of height for speed keeps the energy: no climb.
  const float v0 = 100.0f * con.ktstomsc;
  const float v1 = std::sqrt(v0 * v0 + 2.0f * con.g);
  EXPECT_NEAR(VARIO_rate(&s, v1 / con.ktstomsc, 1000.0, 12.0f), 0.0f, 0.5f);

  // Level flight: the needle at -90; tones on puff10 frames only, 617 sinking at ratio 1.
  *PANEL_settings().tot_ener_audio = 1;
  flt[0].ind_v_kts[0] = 120.0f;
  flt[0].dob_ele = 1500.0;
  for (int type : {616, 617}) {
    SCOPED_TRACE(type);
    STANDIN_record(true);
    VARIO_state() = vario_state_struct{};
    for (int k = 0; k < 4; ++k) {
      rec_.clear();
      mnw.totl_time = 20.0f + 0.1f * k;
      mnw.puff10 = k >= 2;
      update_type(type);
      if (k > 0) {
        ASSERT_EQ(angles(1).size(), 1u);
        EXPECT_NEAR(angles(1)[0], -90.0f, 0.01f);
      }
    }
    const std::vector<standin_call_struct> calls = STANDIN_calls_of("SOUND_set");
    ASSERT_EQ(calls.size(), 4u);
    const double sink = type == 617 ? 1.0 : 0.0;
    EXPECT_EQ(calls[2].args, (std::vector<double>{38, 0, 0}));
    EXPECT_EQ(calls[3].args, (std::vector<double>{37, sink, sink}));
  }
}

TEST_F(small_gauges_test, TwoVariometersInOneFrameShowTheSameClimb) {
  // A steady climb of 2 m/s: 393.7 ft a minute, -90 + 393.7 x 128 / 800 degrees.
  flt[0].ind_v_kts[0] = 100.0f;
  const float want = -90.0f + 393.7f * 256.0f / 1600.0f;
  for (int k = 0; k < 3; ++k) {
    rec_.clear();
    mnw.totl_time = 30.0f + 0.5f * k;
    flt[0].dob_ele = 500.0 + 1.0 * k;
    update_type(616);
    update_type(617);
    if (k == 0) continue;
    const std::vector<float> a = angles(1);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_NEAR(a[0], want, 0.05f);
    EXPECT_NEAR(a[1], want, 0.05f);
  }
}

TEST_F(small_gauges_test, AngleOfAttackVaneBugAndIndexer) {
  flt[0].V_msc = 0.5f;
  flt[0].alpha = 8.0f;
  update_type(517);
  EXPECT_NEAR(AOA_alpha_use(), 2.0f, 1e-5f);  // the vane droops at walking speed
  flt[0].V_msc = 40.0f;
  update_type(517);
  EXPECT_NEAR(AOA_alpha_use(), 8.0f, 1e-5f);
  // Frozen by the indicator's failure or an iced vane, for every angle-of-attack instrument.
  struct freeze_case {
    int fail;
    float ice;
    float shown;
  };
  const freeze_case freezes[] = {{6, 0.0f, 8.0f}, {0, 0.25f, 8.0f}, {0, 0.24f, 12.0f}};
  flt[0].alpha = 12.0f;
  for (const freeze_case& c : freezes) {
    SCOPED_TRACE(c.ice);
    AOA_alpha_use() = 8.0f;
    flt[0].fail_stat[16] = static_cast<char>(c.fail);
    flt[0].aoa_ice = c.ice;
    update_type(642);
    EXPECT_NEAR(AOA_alpha_use(), c.shown, 1e-5f);
  }
  // Indexer lamps for a warning angle of 15: on speed 7..11, slow above 10, fast below 8.
  struct lamp_case {
    float a;
    int fast, on, slow;
  };
  const lamp_case lamps[] = {{6.9f, 1, 0, 0}, {7.0f, 1, 1, 0}, {7.9f, 1, 1, 0}, {8.0f, 0, 1, 0},
                             {10.0f, 0, 1, 0}, {10.1f, 0, 1, 1}, {11.0f, 0, 1, 1}, {11.1f, 0, 0, 1}};
  for (const lamp_case& c : lamps) {
    SCOPED_TRACE(c.a);
    int l[3] = {};
    AOA_indexer_lamps(c.a, 15.0f, l);
    EXPECT_EQ(l[0], c.fast);
    EXPECT_EQ(l[1], c.on);
    EXPECT_EQ(l[2], c.slow);
  }
  // Drawn only while approaching: slow, gear down on a retractable, or flaps out.
  veh[0].stall_warn_aoa = 15.0f;
  veh[0].Vso_kts = 60.0f;
  AOA_alpha_use() = 9.0f;
  flt[0].fail_stat[16] = 6;
  struct active_case {
    float kias;
    int retract, gear;
    float flap;
    size_t lamps;
  };
  const active_case act[] = {{100, 0, 1, 0.0f, 1}, {130, 0, 1, 0.0f, 0}, {130, 1, 1, 0.0f, 1},
                             {130, 0, 0, 0.2f, 1}, {11, 0, 0, 0.0f, 0}};
  for (const active_case& c : act) {
    SCOPED_TRACE(c.kias);
    rec_.clear();
    flt[0].ind_v_kts[0] = c.kias;
    veh[0].gear_retract = c.retract;
    flt[0].gear_handle = c.gear;
    flt[0].handle_rat_req = c.flap;
    update_type(519);
    EXPECT_EQ(frames(1).size(), c.lamps);
  }
  // The bug knob: 0.5 a click, 10 a second held; the lower-left half raises; 0..25.
  struct knob_case {
    float start, d;
    int clicked, delayed;
    float after;
    int cursor;
  };
  const knob_case knobs[] = {{15.0f, -5.0f, 1, 0, 15.5f, 2}, {15.0f, 5.0f, 1, 0, 14.5f, 3},
                             {15.0f, -5.0f, 0, 1, 15.5f, 2}, {24.9f, -5.0f, 1, 0, 25.0f, 2},
                             {0.2f, 5.0f, 1, 0, 0.0f, 3}};
  for (const knob_case& c : knobs) {
    SCOPED_TRACE(c.after);
    rec_.clear();
    veh[0].stall_warn_aoa = c.start;
    mouse_at(-36.0f + c.d, -40.0f + c.d, c.clicked, 1, c.delayed);
    update_type(642);
    EXPECT_NEAR(veh[0].stall_warn_aoa, c.after, 1e-5f);
    EXPECT_EQ(mnw.cursor_type, c.cursor);
    const std::vector<panel_frame_struct> f = frames(1);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[1].frame, 1);
    EXPECT_TRUE(same_direction(f[1].angle, 90.0f - 6.0f * c.after, 0.01f));
  }
}

TEST_F(small_gauges_test, WaterGaugeAndStallLamp) {
  struct water_case {
    float now, cap;
    int lit;
  };
  const water_case cases[] = {{50.0f, 100.0f, 5},  {44.9f, 100.0f, 4}, {45.0f, 100.0f, 5},
                              {100.0f, 100.0f, 10}, {300.0f, 100.0f, 10}, {10.0f, 0.0f, 0},
                              {-5.0f, 100.0f, 0}};
  for (const water_case& c : cases) {
    SCOPED_TRACE(c.now);
    EXPECT_EQ(WATER_segments(c.now, c.cap), c.lit);
  }
  flt[0].m_jettison = 30.0f;
  veh[0].m_jettison = 100.0f;
  for (int power : {1, 0}) {
    SCOPED_TRACE(power);
    rec_.clear();
    ins_esys = power;
    update_type(623);
    int dark = 0, lit = 0;
    for (const panel_frame_struct& f : frames(0)) (f.frame ? lit : dark) += 1;
    EXPECT_EQ(dark, 10);
    EXPECT_EQ(lit, power ? 3 : 0);
    EXPECT_EQ(frames(2).size(), 1u);
    rec_.clear();
    flt[0].stall_warning = 1;
    update_type(621);
    EXPECT_EQ(frames(0).size(), power ? 1u : 0u);
  }
}

TEST_F(small_gauges_test, PressureAndDmeReadouts) {
  nav.baro_setting_HG[0] = 29.92f;
  nav.baro_setting_HG[1] = 30.12f;
  nav.dme_dist_nm[0] = 12.3f;
  nav.dme_dist_nm[1] = 105.0f;
  struct readout_case {
    int type, metric, copi, avio;
    std::vector<int> cells;
  };
  const readout_case cases[] = {
      {619, 0, 0, 1, {2, 9, 9, 2}},
      {619, 0, 1, 1, {3, 0, 1, 2}},
      {619, 1, 0, 1, {1, 0, 1, 3}},  // 1013.2 millibars
      {619, 0, 0, 0, {}},
      {589, 0, 0, 1, {14, 1, 2, 10, 3}},  // blank, 1, 2, point, 3
      {590, 0, 0, 1, {1, 0, 5, 10, 0}},
      {589, 0, 0, 0, {}},
  };
  for (const readout_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " m" << c.metric << " c" << c.copi);
    rec_.clear();
    con.metric_press = c.metric;
    ins_copi01 = c.copi;
    ins_avio = c.avio;
    update_type(c.type);
    EXPECT_EQ(cells(), c.cells);
  }
  // 591 rolls 10 x d on four drums, powered or not.
  ins_avio = 0;
  rec_.clear();
  update_type(591);
  EXPECT_EQ(rec_.quads_on(INS_layer_ref(0, 5)).size(), 4u);
  EXPECT_EQ(frames(2).size(), 1u);
}

}  // namespace

namespace {

// Every instrument of these handlers, powered, unpowered and on a failed slot (which the panel
// loop runs unpowered), with hostile values in what they read, and the mouse turning whatever
// knob lies under it: nothing non-finite reaches a vertex or the sound engine, and a knob turned
// from a non-finite setting leaves a finite one.
TEST_F(small_gauges_test, HostileValuesDrawNothingWrong) {
  const int types[] = {166, 167, 168, 169, 170, 171, 172, 397, 398, 399, 400, 401, 640, 408,
                       409, 410, 411, 412, 413, 414, 543, 544, 545, 614, 615, 616, 617, 619,
                       620, 621, 623, 624, 517, 518, 519, 642, 589, 590, 591, 592};
  const float inf = std::numeric_limits<float>::infinity();
  const float hostile[] = {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 1e30f, -1e30f,
                           -1.0f, static_cast<float>(INT_MAX)};
  const int hostile_int[] = {INT_MAX, INT_MIN, -1, 0, 360, 1000, -30};
  veh[0].wpn.assign(24, wpn_struct{});
  for (size_t k = 0; k < 7; ++k) {
    const float v = hostile[k];
    SCOPED_TRACE(v);
    veh_struct& a = veh[0];
    flt_struct& f = flt[0];
    mnw.locl_time = mnw.zulu_time = mnw.timr_time = mnw.totl_time = v;
    mnw.locl_date_jan1 = hostile_int[k];
    mnw.puff2 = mnw.puff10 = 1;
    a.num_tanks = static_cast<int>(k) - 2;
    a.m_fuel_tot = v;
    for (float& r : a.tank_rat) r = v;
    for (float& m : f.m_fuel) m = v;
    for (size_t w = 0; w < 3; ++w) {
      a.wpn[w].type = 23;
      a.wpn[w].fuel_warhead_mass_max = v;
      a.wpn[w].fuel_warhead_mass_now = v;
    }
    *FM_settings().cabin_alt_set_ft = *FM_settings().cabin_vvi_set_fpm = v;
    *FM_settings().max_allowable_alt_ft = *FM_settings().cabin_alt_act_ft = v;
    *FM_settings().cabin_vvi_act_fpm = v;
    *PANEL_settings().tot_ener_audio = 1;
    a.max_press_diff = v;
    con.lcl_T_cel = v;
    nav.radalt_bug_ft = v;
    f.y_agl_mtr = f.g_nrml = f.alpha = f.V_msc = f.m_jettison = v;
    f.vacuum[0] = f.vacuum[1] = f.ind_v_kts[0] = f.ind_v_kts[1] = v;
    f.dob_ele = f.dob_x = f.dob_z = v;
    f.psi = v;
    f.handle_rat_req = v;
    a.m_jettison = v;
    a.stall_warn_aoa = v;
    a.Vso_kts = v;
    nav.dme_dist_nm[0] = nav.dme_dist_nm[1] = v;
    nav.baro_setting_HG[0] = nav.baro_setting_HG[1] = v;
    ligt.strike_stop_time = inf;
    ligt.strike_xyz[0][0][0] = ligt.strike_xyz[0][0][2] = v;
    STORM_ring().o_inprog = 0;
    STANDIN_record(true);
    for (int power = 0; power < 2; ++power) {
      for (int type : types) {
        SCOPED_TRACE(testing::Message() << type << " power " << power);
        ins_esys = ins_avio = power;
        // The mouse on each knob's up half, held past the delay.
        int fuel = static_cast<int>(k);
        const float knob[][2] = {{5, -14}, {5, 5}, {48, -42}, {17, -41}, {-31, -35}};
        for (const auto& m : knob) {
          mouse_at(m[0], m[1], 1, 1, 1);
          update_type(type, &fuel);
          next_frame();
        }
        EXPECT_TRUE(rec_.faults().empty()) << ::testing::PrintToString(rec_.faults());
      }
    }
    for (const standin_call_struct& c : STANDIN_calls_of("SOUND_set"))
      for (double x : c.args) EXPECT_TRUE(std::isfinite(x));
    // Knobs turned from hostile settings leave finite ones within their limits.
    EXPECT_TRUE(nav.radalt_bug_ft >= 0.0f && nav.radalt_bug_ft <= 2500.0f) << nav.radalt_bug_ft;
    EXPECT_TRUE(a.stall_warn_aoa >= 0.0f && a.stall_warn_aoa <= 25.0f) << a.stall_warn_aoa;
    const float cab = *FM_settings().cabin_alt_set_ft, rate = *FM_settings().cabin_vvi_set_fpm;
    EXPECT_TRUE(cab >= 0.0f && cab <= 100000.0f) << cab;
    EXPECT_TRUE(rate >= 250.0f && rate <= 2500.0f) << rate;
    rec_.clear();
  }
}

}  // namespace
