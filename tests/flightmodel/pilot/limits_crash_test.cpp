// The stages after the aircraft systems: automatic views, wire release and launch starts, the
// airframe limits and their damage, the frame-rate protection, the crash test and the restart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "flightmodel/pilot/limits_crash.h"
#include "flightmodel/pilot/limits_crash_internal.h"
#include "flightmodel/state/fm_guard.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "platform/clock.h"
#include "platform/plat_test_seams.h"
#include "platform/random.h"
#include "shell/macibm_init.h"
#include "shell/text_ids.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/sound_recorder.h"

namespace {

// Everything the stages call out to, in one ordered record: the stand-ins note themselves, and
// the sleep and the alerts are noted here beside them.
std::vector<alert_report_struct> lcr_t_alerts;

// Stands in for the real sleep, so the three-second pause of a restart is recorded with its length
// and costs the test no time.
void lcr_t_sleep(double s) { STANDIN_note("sleep", {s}); }
// Keeps the full report for checks of its text, and also notes the type and first line in the
// shared record, so an alert can be placed in order against sounds, sleeps and flight starts.
void lcr_t_alert(const alert_report_struct& r) {
  lcr_t_alerts.push_back(r);
  STANDIN_note("alert", {double(r.type)}, r.lines[0]);
}
// A view command selects its view, as the simulator's menu handler does.
std::vector<int> lcr_t_menus;
void lcr_t_menu(int code) {
  lcr_t_menus.push_back(code);
  ren.view_type_act = code;
}

// Reduces the record to call names in the order made. SOUND_maintain is dropped so that its calls,
// however many, cannot upset an exact comparison of the sequence.
std::vector<std::string> lcr_t_names() {
  std::vector<std::string> n;
  for (const standin_call_struct& c : STANDIN_calls())
    if (c.name != "SOUND_maintain") n.push_back(c.name);
  return n;
}

// Items the airframe limits break.
constexpr int LCR_T_ENGINES[] = {414, 415};
// The even items belong to the left wing. 551 is checked separately as one that must stay whole.
constexpr int LCR_T_WING[] = {550, 552, 554, 556};

// Fixture that puts aircraft 0 in a quiet state where no limit trips: 1 g, 100 knots and 300 m
// above the terrain. Each test then changes just the values it is about. Table tests call SetUp
// and TearDown themselves around each row, since flags and damage latch and would otherwise carry
// over into the next row.
class LimitsCrashTest : public ::testing::Test {
 protected:
  // These copies are taken when the fixture is constructed, once per test, so a repeated SetUp
  // cannot replace them with test values.
  mnw_struct saved_mnw_ = mnw;
  atm_struct saved_atm_ = atm;
  env_struct saved_env_ = env;
  inet_struct saved_net_ = net;
  int saved_view_ = ren.view_type_act;
  int saved_ai_views_ = msc.ai_views;
  float saved_damp_ = msc.crash_damp_timeout;
  std::string saved_texts_[4];
  float saved_veh_[5] = {veh[0].Gpos, veh[0].Gneg, veh[0].Vne_kts, veh[0].Vle_kts, veh[0].Vfe_kts};
  int saved_gear_retract_ = veh[0].gear_retract;
  alert_display_fn saved_display_ = nullptr;
  // The display found may itself be null, so a flag and not the pointer tells whether it has been
  // saved.
  bool display_saved_ = false;

  void SetUp() override {
    MACIBM_set_constants();
    LIMITS_reset_state();
    FM_reset_settings();
    FM_guard_clear();
    STANDIN_reset();
    // Gives each case the same starting point in the random sequence. The flap test depends on
    // this when it skips a chosen number of draws.
    PLAT_rand_reset();
    lcr_t_alerts.clear();
    lcr_t_menus.clear();
    // The cases of a table run SetUp again: keep the display found before the first.
    const alert_display_fn before = MACIBM_set_alert_display(lcr_t_alert);
    if (!display_saved_) saved_display_ = before;
    display_saved_ = true;
    PLAT_set_sleep(lcr_t_sleep);
    fm_hooks_struct h;
    h.handle_menu = lcr_t_menu;
    h.init_flt_0 = FLIGHT_record_init_flt_0;
    FM_set_hooks(FLIGHT_noting_hooks(h));
    for (int i = 0; i < 4; ++i) {
      saved_texts_[i] = stl.text[TXT_SIM_FRAME_IDS[i]];
      // Each text carries its own id, so the advisory test can tell which string ended up on which
      // line of the alert.
      stl.text[TXT_SIM_FRAME_IDS[i]] = "text " + std::to_string(TXT_SIM_FRAME_IDS[i]);
    }

    // Has to come before the assignments below, which fill in the cleared record.
    clear_flt(0);
    flt_struct& f = flt[0];
    f.update_type = 0;
    // The height that the crash test compares with the terrain under the centre of gravity. It
    // also lies inside the 200 to 400 m cloud layer used by the visibility table.
    f.dob_y = 300.0;
    f.terrain_y_cg = 0.0f;
    f.g_nrml = 1.0f;
    f.V_msc = 50.0f;
    f.AV_sig_kts = 100.0f;
    // With these limits the load trips beyond 1.5 x 4 = 6 g upward and 1.5 x 2 = 3 g downward, and
    // the speeds trip above 1.1 times their limit. The 100 knots set above is under the lowest of
    // them, 132.
    veh[0].Gpos = 4.0f;
    veh[0].Gneg = 2.0f;
    veh[0].Vne_kts = 200.0f;
    veh[0].Vle_kts = 150.0f;
    veh[0].Vfe_kts = 120.0f;
    veh[0].gear_retract = 1;

    // Well past the five seconds in which nothing is judged, so the limits and the crash test are
    // active unless a case lowers it.
    mnw.miss_time = 60.0f;
    // Expected times build on this value: a crash now gives a damping timeout of 1001, and a
    // catapult launch starts at 1000.
    mnw.totl_time = 1000.0f;
    mnw.real_time = 77.0f;
    mnw.prd_FM = 0.02f;
    mnw.prd_max = 0.1f;
    // -1 stands for no menu open; the tests use 2 or 3 for an open one, which suspends the
    // frame-rate checks.
    mnw.menu_up = -1;
    mnw.puff1 = 0;
    msc.ai_views = 0;
    msc.crash_damp_timeout = 0.0f;
    atm.vis_frmult = 0.5f;
    for (int l = 0; l < ATM_CLOUD_LAYERS; ++l) atm.cld_type[l] = 0;
    ren.view_type_act = 1500;
    std::memset(net.use_ip, 0, sizeof net.use_ip);
    env.over_carr = env.over_frig = env.over_obs_last = 0;
    env.over_rwy_last = 1;  // on a runway: dry ground
    STANDIN_record(true);
  }

  // Table tests call this after each row and gtest calls it once more after the test body, so
  // every step must bear running twice in a row. When an ASSERT ends the body early, gtest's own
  // call still does the restoring.
  void TearDown() override {
    STANDIN_reset();
    FM_set_hooks(fm_hooks_struct());
    PLAT_set_sleep(nullptr);
    MACIBM_set_alert_display(saved_display_);
    FM_reset_settings();
    FM_guard_clear();
    LIMITS_reset_state();
    clear_flt(0);
    for (int i = 0; i < 4; ++i) stl.text[TXT_SIM_FRAME_IDS[i]] = saved_texts_[i];
    veh[0].Gpos = saved_veh_[0];
    veh[0].Gneg = saved_veh_[1];
    veh[0].Vne_kts = saved_veh_[2];
    veh[0].Vle_kts = saved_veh_[3];
    veh[0].Vfe_kts = saved_veh_[4];
    veh[0].gear_retract = saved_gear_retract_;
    mnw = saved_mnw_;
    atm = saved_atm_;
    env = saved_env_;
    net = saved_net_;
    ren.view_type_act = saved_view_;
    msc.ai_views = saved_ai_views_;
    msc.crash_damp_timeout = saved_damp_;
  }

  static const fm_settings_struct& s() { return FM_settings(); }
  static bool failed(int item) { return flt[0].fail_stat[item] == FLT_FAILED; }
  // Counts the AVPEventHook calls whose first argument is 2, the crash event. Each comparison adds
  // 0 or 1, so calls with another event leave the count alone.
  static int crash_events() {
    int n = 0;
    for (const standin_call_struct& c : STANDIN_calls_of("AVPEventHook")) n += c.args[0] == 2.0;
    return n;
  }
  // One second of frames at period `period`: the tick frame first.
  static void second_at(float period) {
    mnw.prd_FM = period;
    mnw.puff1 = 1;
    LIMITS_crash_stages();
    mnw.puff1 = 0;
    // The second frame has the same period but no tick. A stage that acted on every frame would
    // show up as twice the expected change.
    LIMITS_crash_stages();
  }
};

// ---- airframe limits --------------------------------------------------------------------------

TEST_F(LimitsCrashTest, NothingIsJudgedInTheFirstFiveSecondsOfAFlight) {
  // The limit is strict: at 5.0 seconds nothing is judged yet, at 5.05 it is.
  struct lcr_t_case {
    float miss_time;
    bool judged;
  };
  for (const lcr_t_case& c : {lcr_t_case{0.0f, false}, lcr_t_case{5.0f, false},
                              lcr_t_case{5.05f, true}}) {
    SCOPED_TRACE(c.miss_time);
    SetUp();
    *s().warn_oG = 1;
    *s().warn_oVfe = 1;
    // Each value breaks one rule: 10 g is beyond 6, 190 knots with flaps out is beyond 132, and
    // the terrain at 400 m is above the aircraft at 300. The crash comes from the terrain, since
    // 10 g is below the 25 g crash load, and the wing damage from the load, since 190 knots is
    // below the 220 that trips Vne.
    flt[0].g_nrml = 10.0f;
    flt[0].AV_sig_kts = 190.0f;
    flt[0].handle_rat_act = 0.5f;
    flt[0].onground_any = 1;
    flt[0].terrain_y_cg = 400.0f;
    mnw.miss_time = c.miss_time;
    LIMITS_crash_stages();
    EXPECT_EQ(*s().over_g, c.judged);
    EXPECT_EQ(*s().over_vfe, c.judged);
    EXPECT_EQ(failed(550), c.judged);
    EXPECT_EQ(crash_events(), c.judged ? 1 : 0);
    TearDown();
  }
}

TEST_F(LimitsCrashTest, OverGBreaksEnginesAndLeftWingEveryFrameAfter) {
  *s().warn_oG = 1;
  flt[0].g_nrml = 6.0f;  // exactly 1.5 x Gpos: holds
  LIMITS_crash_stages();
  EXPECT_EQ(*s().over_g, 0);
  flt[0].g_nrml = 6.01f;
  // One frame must both raise the flag and do the damage, as the flag and the failed items are
  // checked after this single call.
  LIMITS_crash_stages();
  EXPECT_EQ(*s().over_g, 1);
  for (int item : LCR_T_ENGINES) EXPECT_TRUE(failed(item)) << item;
  for (int item : LCR_T_WING) EXPECT_TRUE(failed(item)) << item;
  EXPECT_FALSE(failed(551)) << "only the left wing";

  // Whatever repairs them, the next frame breaks them again while the flag stands.
  std::memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
  // Back to a normal load, so the damage that returns can come only from the latched flag and not
  // from a new overload.
  flt[0].g_nrml = 1.0f;
  LIMITS_crash_stages();
  for (int item : LCR_T_ENGINES) EXPECT_TRUE(failed(item)) << item;
  for (int item : LCR_T_WING) EXPECT_TRUE(failed(item)) << item;
}

TEST_F(LimitsCrashTest, OverGNeedsItsWarningAndANeverExceedSpeedNotBustedFirst) {
  struct lcr_t_case {
    const char* name;
    int warn_oG, over_vne;
    float g;
    int over_g;
  };
  const lcr_t_case cases[] = {
      {"negative load beyond 1.5 x Gneg", 1, 0, -3.01f, 1},
      {"negative load at 1.5 x Gneg", 1, 0, -3.0f, 0},
      {"warning off", 0, 0, 9.0f, 0},
      {"never-exceed speed busted first", 1, 1, 9.0f, 0},
  };
  for (const lcr_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    *s().warn_oG = c.warn_oG;
    *s().over_vne = c.over_vne;
    // In the last row over_vne is set by hand while the speed stays at 100 knots. The flag alone
    // must then keep over_g from being raised at 9 g, spare the engines and still break the wing.
    flt[0].g_nrml = c.g;
    // Several frames, because damage follows a flag on later frames too, and a flag that must stay
    // clear has to do so beyond the first one.
    for (int k = 0; k < 3; ++k) LIMITS_crash_stages();
    EXPECT_EQ(*s().over_g, c.over_g);
    for (int item : LCR_T_ENGINES) EXPECT_EQ(failed(item), c.over_g == 1) << item;
    // The wing goes with either flag.
    for (int item : LCR_T_WING) EXPECT_EQ(failed(item), c.over_g || c.over_vne) << item;
    TearDown();
  }
}

TEST_F(LimitsCrashTest, SpeedLimitsTripJustAboveElevenTenthsOfTheLimit) {
  struct lcr_t_case {
    const char* name;
    float speed;
    int gear_retract, gear_handle;
    float flaps;
    int vne, vle, vfe;
  };
  // Limits 200 (Vne), 150 (Vle) and 120 (Vfe) knots: trips above 220, 165 and 132.
  const lcr_t_case cases[] = {
      {"at 1.1 Vfe", 132.0f, 1, 1, 0.5f, 0, 0, 0},
      {"above 1.1 Vfe", 132.1f, 1, 0, 0.5f, 0, 0, 1},
      {"above 1.1 Vfe, flaps up", 140.0f, 1, 0, 0.01f, 0, 0, 0},
      {"at 1.1 Vle", 165.0f, 1, 1, 0.0f, 0, 0, 0},
      {"above 1.1 Vle", 165.1f, 1, 1, 0.0f, 0, 1, 0},
      {"above 1.1 Vle, gear up", 170.0f, 1, 0, 0.0f, 0, 0, 0},
      {"above 1.1 Vle, fixed gear", 170.0f, 0, 1, 0.0f, 0, 0, 0},
      {"at 1.1 Vne", 220.0f, 0, 0, 0.0f, 0, 0, 0},
      {"above 1.1 Vne", 220.1f, 0, 0, 0.0f, 1, 0, 0},
  };
  for (const lcr_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    *s().warn_oV = *s().warn_oVle = *s().warn_oVfe = 1;
    // All three warnings are on in every row, so the gear and flap columns alone keep the lower
    // limits quiet. At 220.1 knots with the handle at 0 and the flaps at 0, just Vne trips. Flaps
    // at 0.01 still count as up, and a fixed gear has no Vle to exceed.
    veh[0].gear_retract = c.gear_retract;
    flt[0].gear_handle = c.gear_handle;
    flt[0].handle_rat_act = c.flaps;
    flt[0].AV_sig_kts = c.speed;
    LIMITS_crash_stages();
    EXPECT_EQ(*s().over_vne, c.vne);
    EXPECT_EQ(*s().over_vle, c.vle);
    EXPECT_EQ(*s().over_vfe, c.vfe);
    for (int item : LCR_T_WING) EXPECT_EQ(failed(item), c.vne == 1) << item;
    EXPECT_FALSE(failed(414)) << "speed breaks no engine";
    // Which flap item fails is drawn at random, so either one satisfies a Vfe trip, and neither
    // may fail without it.
    EXPECT_EQ(failed(337) || failed(338), c.vfe == 1);
    TearDown();
  }
}

TEST_F(LimitsCrashTest, SpeedLimitsNeedTheirWarnings) {
  flt[0].gear_handle = 1;
  flt[0].handle_rat_act = 1.0f;
  // Beyond all three trip speeds of 220, 165 and 132 knots with gear and flaps out, so the
  // warnings, off after SetUp, are the one thing holding the flags back.
  flt[0].AV_sig_kts = 300.0f;
  for (int k = 0; k < 3; ++k) LIMITS_crash_stages();
  EXPECT_EQ(*s().over_vne, 0);
  EXPECT_EQ(*s().over_vle, 0);
  EXPECT_EQ(*s().over_vfe, 0);
  EXPECT_FALSE(failed(337) || failed(338) || failed(550));
}

TEST_F(LimitsCrashTest, FlapsOverTheirSpeedLoseOneOfThreeWaysOnce) {
  // Pairs of (337 failed, 338 failed). The pair with neither is ruled out for each draw below, so
  // a size of three means that left, right and both have all occurred.
  std::set<std::pair<bool, bool>> outcomes;
  for (int draw = 0; draw < 30; ++draw) {
    SCOPED_TRACE(draw);
    SetUp();
    // Starts each case one draw further along the same sequence, which varies the outcome and
    // still repeats exactly from run to run.
    for (int k = 0; k < draw; ++k) PLAT_rand();
    *s().warn_oVfe = 1;
    flt[0].handle_rat_act = 0.3f;
    // Above the 132 knots for flaps but below the 220 for Vne, so no other speed limit adds its
    // damage.
    flt[0].AV_sig_kts = 150.0f;
    LIMITS_crash_stages();
    ASSERT_EQ(*s().over_vfe, 1);
    const std::pair<bool, bool> lost{failed(337), failed(338)};
    EXPECT_TRUE(lost.first || lost.second);
    outcomes.insert(lost);
    // Latched: later frames draw no new outcome.
    std::memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
    // Unlike the over-g damage, which returns each frame while its flag stands, the flaps are lost
    // only in the frame that raises the flag, so repaired flaps stay whole.
    LIMITS_crash_stages();
    EXPECT_FALSE(failed(337) || failed(338));
    TearDown();
  }
  EXPECT_EQ(outcomes.size(), 3u) << "left, right and both";
}

// ---- crash ------------------------------------------------------------------------------------

TEST_F(LimitsCrashTest, CrashTestOnTheGround) {
  struct lcr_t_case {
    const char* name;
    float side, nrml, axil;
    float terrain;  // terrain under the centre of gravity; the aircraft is at 300 m
    int onground, update_type, dry;
    bool crash;
  };
  const lcr_t_case cases[] = {
      {"25 g exactly", 0.0f, 25.0f, 0.0f, 299.0f, 1, 0, 1, false},
      {"25 g exactly, spread over the axes", 15.0f, 0.0f, 20.0f, 299.0f, 1, 0, 1, false},
      {"just above 25 g", 0.0f, 25.01f, 0.0f, 299.0f, 1, 0, 1, true},
      {"30 g in the air", 0.0f, 30.0f, 0.0f, 299.0f, 0, 0, 1, false},
      {"30 g of an aircraft moved by the network", 0.0f, 30.0f, 0.0f, 299.0f, 1, 2, 1, false},
      {"centre of gravity below the land", 0.0f, 1.0f, 0.0f, 300.5f, 1, 0, 1, true},
      {"centre of gravity below the water", 0.0f, 1.0f, 0.0f, 300.5f, 1, 0, 0, false},
      {"centre of gravity on the land", 0.0f, 1.0f, 0.0f, 300.0f, 1, 0, 1, false},
  };
  // The load is judged as the length of the three axes together: side 15 and axial 20 give the
  // root of 225 + 400, exactly 25 g, which still holds. Both the load and the height limit are
  // strict, so 25 g and a centre of gravity level with the land are no crash.
  for (const lcr_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    flt_struct& f = flt[0];
    f.g_side = c.side;
    f.g_nrml = c.nrml;
    f.g_axil = c.axil;
    // Rows that test the load keep the terrain a metre below the aircraft, and rows that test the
    // height keep the load at 1 g, so a single cause decides each result.
    f.terrain_y_cg = c.terrain;
    f.onground_any = c.onground;
    f.update_type = c.update_type;
    // Off a runway and with no tile loaded, the ground under the aircraft is water.
    env.over_rwy_last = c.dry;
    LIMITS_crash_stages();
    EXPECT_EQ(crash_events(), c.crash ? 1 : 0);
    // With restart on crash left off, a crash sets the timeout one second past now, 1000 + 1.
    // Without a crash it stays at the 0 from SetUp.
    EXPECT_EQ(msc.crash_damp_timeout, c.crash ? 1001.0f : 0.0f);
    TearDown();
  }
}

TEST_F(LimitsCrashTest, CrashWithoutRestartDampsFromOneSecondPastNow) {
  flt[0].onground_any = 1;
  flt[0].g_nrml = 40.0f;
  LIMITS_crash_stages();
  EXPECT_EQ(msc.crash_damp_timeout, 1001.0f);
  // Still damping: the timeout is not pushed on by the next frames' crashes.
  mnw.totl_time = 1000.5f;
  LIMITS_crash_stages();
  EXPECT_EQ(msc.crash_damp_timeout, 1001.0f);
  // The timeout of 1001 has now passed and the load is still 40 g, so a new one is set at 1001.5 +
  // 1 = 1002.5.
  mnw.totl_time = 1001.5f;
  LIMITS_crash_stages();
  EXPECT_EQ(msc.crash_damp_timeout, 1002.5f);
  // The crash event goes out on each of the three crash frames, including the one where damping
  // was already running and the timeout did not move.
  EXPECT_EQ(crash_events(), 3);
  // The sound, the pause, the explanations and the new flight belong to the restart path and must
  // be absent here.
  EXPECT_TRUE(STANDIN_calls_of("init_flt_0").empty());
  EXPECT_TRUE(STANDIN_calls_of("SOUND_set").empty());
  EXPECT_TRUE(STANDIN_calls_of("sleep").empty());
  EXPECT_TRUE(lcr_t_alerts.empty());
}

TEST_F(LimitsCrashTest, CrashWithRestartExplainsEveryCauseInOrderThenRestarts) {
  *s().reset_on_crash = 1;
  *s().over_g = 1;
  *s().over_vne = 1;
  *s().over_vfe = 1;
  flt_struct& f = flt[0];
  f.window_ice = 0.001f;
  // The ice is on engine 7, so a check that looked at the first engine alone would miss it. The
  // next test puts it on engine 0.
  f.engn[7].carb_ice = 0.02f;
  // Item 0 is the vacuum system, the cause behind the third explanation.
  f.fail_stat[0] = FLT_FAILED;
  f.onground_any = 1;
  f.g_nrml = 30.0f;
  LIMITS_crash_stages();

  const std::vector<std::string> expected = {"AVPEventHook", "SOUND_stop", "SOUND_set", "sleep",
                                             "alert",        "alert",      "alert",     "alert",
                                             "alert",        "alert",      "init_flt_0"};
  // The whole sequence is compared, so an extra call fails the test as much as a missing one. The
  // pause comes before the first alert, and the new flight starts after the last.
  EXPECT_EQ(lcr_t_names(), expected);
  EXPECT_EQ(crash_events(), 1);
  const auto sounds = STANDIN_calls_of("SOUND_set");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].args, (std::vector<double>{44, 1, 1}));
  const auto sleeps = STANDIN_calls_of("sleep");
  ASSERT_EQ(sleeps.size(), 1u);
  EXPECT_EQ(sleeps[0].args[0], 3.0);
  const auto starts = STANDIN_calls_of("init_flt_0");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].args, (std::vector<double>{608, 601}));

  const char* const firsts[] = {"The aircraft was carrying ice at time of impact.",
                                "The aircraft was carrying carb ice at time of impact.",
                                "Your vacuum system had failed before impact.",
                                "You busted the airframe G-limit.",
                                "You busted the redline speed.",
                                "You extended the flaps above Vfe_kts."};
  // An ASSERT, because the checks below index the alerts and would read past the end of a shorter
  // list.
  ASSERT_EQ(lcr_t_alerts.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lcr_t_alerts[i].type, ALERT_WARN);
    EXPECT_EQ(lcr_t_alerts[i].lines[0], firsts[i]);
  }
  EXPECT_EQ(lcr_t_alerts[2].lines[3],
            "Aviorna features realistic gyro spin-down effects, including gyro sluggishness and "
            "tumble.");
  for (size_t i = 3; i < 6; ++i) {
    EXPECT_EQ(lcr_t_alerts[i].lines[1],
              "(To avoid this occurrence again, you can fly more carefully or select the "
              "'Warnings' item in the 'Settings' menu).");
    EXPECT_EQ(lcr_t_alerts[i].lines[2], "");
  }
}

TEST_F(LimitsCrashTest, CrashExplanationsShowOnlyTheCausesThatHold) {
  struct lcr_t_case {
    const char* name;
    float inlet_ice, carb_ice;
    const char* first;  // null: no explanation
  };
  const lcr_t_case cases[] = {
      {"clean", 0.0f, 0.0f, nullptr},
      {"inlet ice", 0.5f, 0.0f, "The aircraft was carrying ice at time of impact."},
      {"carb ice at 0.01", 0.0f, 0.01f, nullptr},
      {"carb ice above 0.01", 0.0f, 0.011f,
       "The aircraft was carrying carb ice at time of impact."},
  };
  // Ice on the inlet is reported in a row that sets 0.5, while carburettor ice must exceed 0.01:
  // the row at exactly 0.01 gives no alert and the row at 0.011 gives one.
  for (const lcr_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    *s().reset_on_crash = 1;
    flt[0].inlet_ice = c.inlet_ice;
    flt[0].engn[0].carb_ice = c.carb_ice;
    flt[0].onground_any = 1;
    flt[0].g_nrml = 30.0f;
    LIMITS_crash_stages();
    ASSERT_EQ(lcr_t_alerts.size(), c.first ? 1u : 0u);
    if (c.first) {
      EXPECT_EQ(lcr_t_alerts[0].lines[0], c.first);
    }
    // The restart does not depend on there being something to explain; the row without a cause
    // restarts as well.
    EXPECT_EQ(STANDIN_calls_of("init_flt_0").size(), 1u);
    TearDown();
  }
}

TEST_F(LimitsCrashTest, NonFiniteFaultIsACrashAnytimeAndIsClearedOnceHandled) {
  struct lcr_t_case {
    const char* name;
    int reset_on_crash;
    float miss_time;
    int onground, update_type;
  };
  const lcr_t_case cases[] = {
      {"restart, first second, in the air", 1, 0.5f, 0, 0},
      {"restart, moved by the network", 1, 60.0f, 0, 2},
      {"damping, first second, in the air", 0, 0.5f, 0, 0},
  };
  // Each row has something that would rule out an ordinary crash: too early in the flight, in the
  // air, or moved by the network. The load stays at 1 g, so the fault alone must be the cause.
  for (const lcr_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    *s().reset_on_crash = c.reset_on_crash;
    mnw.miss_time = c.miss_time;
    flt[0].onground_any = c.onground;
    flt[0].update_type = c.update_type;
    fm_guard.fault = 1;
    fm_guard.logged = 1;
    LIMITS_crash_stages();
    EXPECT_EQ(crash_events(), 1);
    // If the fault stayed set, every later frame would be a crash again, and with restart on the
    // flight would start over endlessly.
    EXPECT_EQ(fm_guard.fault, 0);
    EXPECT_EQ(fm_guard.logged, 1) << "the log line stays once per flight";
    EXPECT_TRUE(lcr_t_alerts.empty()) << "no explanation of its own";
    EXPECT_EQ(STANDIN_calls_of("init_flt_0").size(), c.reset_on_crash ? 1u : 0u);
    EXPECT_EQ(STANDIN_calls_of("sleep").size(), c.reset_on_crash ? 1u : 0u);
    // The two ways of handling a crash exclude each other: a restart leaves the timeout at 0, and
    // damping sets it to 1000 + 1.
    EXPECT_EQ(msc.crash_damp_timeout, c.reset_on_crash ? 0.0f : 1001.0f);
    // Handled once: the next frame is no crash.
    LIMITS_crash_stages();
    EXPECT_EQ(crash_events(), 1);
    TearDown();
  }
}

// ---- frame-rate protection ----------------------------------------------------------------------

// prd_max 0.1: slow above 0.085, fast below 0.07225.
constexpr float LCR_T_SLOW = 0.09f;
constexpr float LCR_T_FAST = 0.05f;
// Lies between the two thresholds, which are 0.85 x 0.1 = 0.085 and 0.85 x 0.085 = 0.07225, so it
// neither shrinks nor raises the visibility.
constexpr float LCR_T_MIDDLE = 0.08f;

TEST_F(LimitsCrashTest, SlowSecondsShrinkTheVisibilityAndFastOnesRaiseItToNinetyNine) {
  atm.vis_frmult = 0.8f;
  for (int k = 0; k < 3; ++k) second_at(LCR_T_SLOW);
  EXPECT_FLOAT_EQ(atm.vis_frmult, 0.8f * 0.96f * 0.96f * 0.96f);
  const float shrunk = atm.vis_frmult;
  second_at(LCR_T_MIDDLE);
  EXPECT_EQ(atm.vis_frmult, shrunk) << "neither slow nor fast";
  second_at(LCR_T_FAST);
  EXPECT_FLOAT_EQ(atm.vis_frmult, shrunk * 1.02f);
  // More than enough to reach the top: from about 0.722, sixteen steps of 1.02 give about 0.991,
  // and the remaining seconds must change nothing.
  for (int k = 0; k < 40; ++k) second_at(LCR_T_FAST);
  EXPECT_GE(atm.vis_frmult, 0.99f);
  // The raise is made only while the value is below 0.99, so the last step can carry it past 0.99,
  // but by less than one factor of 1.02.
  EXPECT_LT(atm.vis_frmult, 0.99f * 1.02f);
  const float top = atm.vis_frmult;
  second_at(LCR_T_FAST);
  EXPECT_EQ(atm.vis_frmult, top);
  // Only the tick frame of each second counts.
  mnw.prd_FM = LCR_T_SLOW;
  // puff1 is still 0 from second_at, so these ten slow frames contain no tick and must leave the
  // value alone.
  for (int k = 0; k < 10; ++k) LIMITS_crash_stages();
  EXPECT_EQ(atm.vis_frmult, top);
}

TEST_F(LimitsCrashTest, VisibilityIsLeftAloneWhereItShouldBe) {
  struct lcr_t_case {
    const char* name;
    int menu_up, cloud_type, dest;
    int view;
    float expected;  // after three slow seconds from 0.5
  };
  const lcr_t_case cases[] = {
      {"menu open", 2, 0, -1, 1500, 0.5f},
      {"inside an open-topped cloud layer", -1, 5, -1, 1500, 0.5f},
      {"inside another cloud layer", -1, 4, -1, 1500, 0.5f * 0.96f * 0.96f * 0.96f},
      {"outside view sent to destination 15", -1, 0, 15, 1500, 0.5f},
      {"destination 17 only", -1, 0, 17, 1500, 0.5f * 0.96f * 0.96f * 0.96f},
      {"free camera", -1, 0, -1, 1541, 1.0f},
  };
  for (const lcr_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    mnw.menu_up = c.menu_up;
    atm.cld_type[1] = c.cloud_type;
    // The layer encloses the aircraft at 300 m. With these same heights type 5 leaves the
    // visibility alone, while type 4 lets it shrink from 0.5 to about 0.442.
    atm.base_h_MSL[1] = 200.0f;
    atm.tops_h_MSL[1] = 400.0f;
    // Destination 15 stops the visibility change but 17 does not, although 17 does hold back the
    // advisory in the table further down.
    if (c.dest >= 0) net.use_ip[c.dest] = 1;
    ren.view_type_act = c.view;
    for (int k = 0; k < 3; ++k) second_at(LCR_T_SLOW);
    // The free camera is the one row that does more than hold the value: it sets the multiplier
    // from 0.5 to full.
    EXPECT_FLOAT_EQ(atm.vis_frmult, c.expected);
    TearDown();
  }
}

TEST_F(LimitsCrashTest, AdvisoryOnceAfterMoreThanTenSlowSecondsInARow) {
  *s().warn_frame = 1;
  for (int k = 0; k < 10; ++k) second_at(LCR_T_SLOW);
  EXPECT_TRUE(lcr_t_alerts.empty());
  // A menu opened in between neither counts nor breaks the run of slow seconds.
  mnw.menu_up = 3;
  // With no menu open, fast seconds would end the run. Here the ten slow seconds counted so far
  // must survive them.
  for (int k = 0; k < 5; ++k) second_at(LCR_T_FAST);
  mnw.menu_up = -1;
  EXPECT_TRUE(lcr_t_alerts.empty());
  // The eleventh slow second, the first to make the run longer than ten.
  second_at(LCR_T_SLOW);
  ASSERT_EQ(lcr_t_alerts.size(), 1u);
  EXPECT_EQ(lcr_t_alerts[0].type, ALERT_WARN);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(lcr_t_alerts[0].lines[i], "text " + std::to_string(TXT_SIM_FRAME_IDS[i]));
  EXPECT_EQ(TXT_SIM_FRAME_IDS[0], 408);
  EXPECT_EQ(TXT_SIM_FRAME_IDS[3], 521);

  // Once per run.
  for (int k = 0; k < 30; ++k) second_at(LCR_T_SLOW);
  // Thirty more slow seconds would be long enough for further runs of eleven, so a single alert
  // shows that the advisory is latched.
  EXPECT_EQ(lcr_t_alerts.size(), 1u);
}

TEST_F(LimitsCrashTest, TheWallClocksPeriodIsJudgedAndALongFrameIsOneSlowCheck) {
  *s().warn_frame = 1;
  // The flight model's period stays short, held and smoothed as it is; the wall clock's says
  // the frames stood still.
  mnw.prd_FM = LCR_T_FAST;
  // The wall clock's period disagrees with the flight model's on purpose: 20 s is slow and 0.05 s
  // is fast, so the result tells which one was judged.
  mnw.prd_wall = 20.0f;
  mnw.puff1 = 1;
  LIMITS_crash_stages();
  EXPECT_FLOAT_EQ(atm.vis_frmult, 0.5f * 0.96f) << "a stalled frame is a slow one";
  // One long frame, as an aircraft load takes, is one slow check, not twenty slow seconds.
  mnw.real_time += 20.0f;
  LIMITS_crash_stages();
  EXPECT_TRUE(lcr_t_alerts.empty()) << "two slow checks so far";
  // Nine checks on top of the two above make eleven, just past the ten that are allowed.
  for (int k = 0; k < 9; ++k) {
    mnw.real_time += 1.0f;
    LIMITS_crash_stages();
  }
  ASSERT_EQ(lcr_t_alerts.size(), 1u) << "more than ten slow checks in a row";
  // Measured fast again, the run is broken as before.
  LIMITS_reset_state();
  // The advisory comes once per run, so without the reset above an empty list would prove nothing
  // about the period that is judged.
  lcr_t_alerts.clear();
  mnw.prd_wall = LCR_T_FAST;
  mnw.prd_FM = LCR_T_SLOW;
  // Twelve checks would be enough for the advisory if the slow flight model period were the one
  // used.
  for (int k = 0; k < 12; ++k) {
    mnw.real_time += 1.0f;
    LIMITS_crash_stages();
  }
  EXPECT_TRUE(lcr_t_alerts.empty()) << "the wall clock's period is the one judged";
}

TEST_F(LimitsCrashTest, AdvisoryNeedsItsSwitchAndNoViewDestinationAndAnUnbrokenRun) {
  struct lcr_t_case {
    const char* name;
    int warn_frame, dest;
    bool middle_second;  // a second neither slow nor fast in the run
    size_t alerts;
  };
  const lcr_t_case cases[] = {
      {"switched on", 1, -1, false, 1},
      {"switched off", 0, -1, false, 0},
      {"destination 14 in use", 1, 14, false, 0},
      {"destination 17 in use", 1, 17, false, 0},
      {"destination 18 in use", 1, 18, false, 1},
      {"run broken", 1, -1, true, 0},
  };
  for (const lcr_t_case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    *s().warn_frame = c.warn_frame;
    if (c.dest >= 0) net.use_ip[c.dest] = 1;
    // Eleven slow seconds is the shortest run that raises the advisory, so anything that breaks it
    // is enough to keep the alert away.
    for (int k = 0; k < 11; ++k) {
      // The extra second splits the slow ones into runs of five and six, neither of them longer
      // than ten.
      if (c.middle_second && k == 5) second_at(LCR_T_MIDDLE);
      second_at(LCR_T_SLOW);
    }
    EXPECT_EQ(lcr_t_alerts.size(), c.alerts);
    TearDown();
  }
}

// ---- wire, launches and views -------------------------------------------------------------------

TEST_F(LimitsCrashTest, WireLetsGoWhenNearlyStoppedOrSlidingSideways) {
  struct lcr_t_case {
    float speed, psi, path;
    int wired;
  };
  const lcr_t_case cases[] = {
      {1.99f, 90.0f, 90.0f, 0},  {2.0f, 90.0f, 90.0f, 1},   {30.0f, 90.0f, 151.0f, 0},
      {30.0f, 90.0f, 149.0f, 1}, {30.0f, 350.0f, 10.0f, 1}, {30.0f, 10.0f, 290.0f, 0},
  };
  // The hook lets go below 2 m/s, or when heading and path differ by more than 60 degrees: 90 to
  // 151 is 61 and releases, 90 to 149 is 59 and holds. The difference is taken the short way
  // round, so 350 to 10 is 20 and holds, while 10 to 290 is 80 and releases.
  for (const lcr_t_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " m/s, heading " << c.psi << ", path " << c.path);
    SetUp();
    *s().wired = 1;
    flt[0].V_msc = c.speed;
    flt[0].psi = c.psi;
    flt[0].h_path = c.path;
    LIMITS_crash_stages();
    EXPECT_EQ(*s().wired, c.wired);
    TearDown();
  }
}

TEST_F(LimitsCrashTest, WaitingLaunchesStartOnceTheParkingBrakeIsOff) {
  // The brake counts as off only strictly below 0.01, so exactly 0.01 keeps all three launches
  // waiting.
  for (float brake : {0.01f, 0.009f}) {
    SCOPED_TRACE(brake);
    SetUp();
    *s().parkbrake = brake;
    *s().cat_waiting = *s().tow_waiting = *s().win_waiting = 1;
    LIMITS_crash_stages();
    const int go = brake < 0.01f;
    // Each launch must leave the waiting state in the same frame in which it goes in progress, so
    // the two flags stay opposite for both brake values.
    EXPECT_EQ(*s().cat_waiting, !go);
    EXPECT_EQ(*s().cat_inprog, go);
    EXPECT_EQ(*s().cat_start_time, go ? 1000.0f : 0.0f);
    EXPECT_EQ(*s().tow_waiting, !go);
    EXPECT_EQ(*s().tow_inprog, go);
    EXPECT_EQ(*s().win_waiting, !go);
    EXPECT_EQ(*s().win_inprog, go);
    TearDown();
  }
}

TEST_F(LimitsCrashTest, AutomaticViewsEveryTenToThirtySeconds) {
  mnw.totl_time = 0.0f;
  LIMITS_crash_stages();
  EXPECT_TRUE(lcr_t_menus.empty()) << "switched off";
  msc.ai_views = 1;
  LIMITS_crash_stages();
  EXPECT_TRUE(lcr_t_menus.empty()) << "time 0 has not passed the first change at 0";

  std::vector<float> changes;
  std::set<int> views;
  size_t seen = 0;
  // 50000 frames of 0.05 s make 2500 s. With gaps of at most about 30 s that gives over 80
  // changes, well above the 50 required below.
  for (int frame = 1; frame <= 50000; ++frame) {
    // Worked out from the frame number and not summed up, so rounding errors do not build up over
    // the run.
    mnw.totl_time = frame * 0.05f;
    LIMITS_crash_stages();
    // A reference to the live list, so its size already includes the calls of the frame just run.
    const std::vector<int>& calls = lcr_t_menus;
    if (calls.size() == seen) continue;
    changes.push_back(mnw.totl_time);
    const int view = calls[seen];
    ASSERT_GE(view, 1500);
    ASSERT_LE(view, 1525);
    views.insert(view);
    // A view below the chase views is followed by the forward view, in the same frame.
    const size_t expected = view < 1516 ? 2 : 1;
    ASSERT_EQ(calls.size() - seen, expected) << view;
    if (expected == 2) {
      EXPECT_EQ(calls[seen + 1], 1500);
    }
    seen = calls.size();
  }
  ASSERT_GT(changes.size(), 50u);
  for (size_t i = 1; i < changes.size(); ++i) {
    // A change shows on the first frame after it falls due, so a measured gap can be off by about
    // one 0.05 s frame; the bounds allow for that and for rounding.
    EXPECT_GE(changes[i] - changes[i - 1], 10.0f - 0.05f);
    EXPECT_LE(changes[i] - changes[i - 1], 30.0f + 0.06f);
  }
  // There are 26 possible views from 1500 to 1525, so more than 15 different ones shows that the
  // choice is spread over the range.
  EXPECT_GT(views.size(), 15u);
}

}  // namespace
