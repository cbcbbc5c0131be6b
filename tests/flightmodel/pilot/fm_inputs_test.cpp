// The control inputs of the user's aircraft: every axis function into its control, the
// autothrottle's lock-out of the throttle axis, single-lever power, the throttle axis as
// collective or speed brake, the AI flight's take-off set-up, cruise targets and restart, and the
// program error of a slot other than 0.
//
// Each check runs the whole input stage, the autopilot included, on an aircraft the autopilot
// leaves alone: every mode off, no power unless a case needs it, trim limits of 1, pedals with
// toe brakes, and a period of 0.
#include "flightmodel/pilot/fm_inputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/pilot/autopilot.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "platform/random.h"
#include "tests/flightmodel/flight_fixture.h"
#include "tests/support/death_folder.h"
#include "tests/support/flight/terrain_scene.h"

namespace {

constexpr float INP_T_GREEN = 100.0f;  // rad/s
constexpr float INP_T_RED = 250.0f;
constexpr float INP_T_REV = 0.5f;     // reverse throttle limit
constexpr float INP_T_UNSET = -7.0f;  // a value no input gives

struct inp_t_call {
  int a, b;
};
std::vector<inp_t_call> inp_t_starts;
void inp_t_record_start(int a, int b) { inp_t_starts.push_back({a, b}); }

class InputsTest : public flight_fixture::FlightTest {
 protected:
  void SetUp() override {
    start();
    saved_apt_ = vec_apt;
    veh_struct& v = veh[0];
    v.num_engines = v.num_thrustpoints = 4;
    v.throt_max_FWD = 1.0f;
    v.throt_max_REV = INP_T_REV;
    v.RSC_mingreen_PROP = INP_T_GREEN;
    v.RSC_redline_PROP = INP_T_RED;
    v.min_trim_elev = v.max_trim_elev = v.min_trim_ailn = v.max_trim_ailn = 1.0f;
    v.min_trim_rudd = v.max_trim_rudd = 1.0f;
    for (int e = 0; e < 4; ++e) {
      v.engn[e].engn_type = 0;
      v.engn[e].prop_type = 1;
      v.engn[e].min_pitch = 10.0f;
      v.engn[e].max_pitch = 30.0f;
      flt[0].engn[e].prop_mode = 1;
    }
    mnw.eq_ped_wibrk = 1;
    mnw.prd_FM = 0.0f;
    msc.ai_flys = 0;
    nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
    nav.mode_fdir = 0;
    clear_axes();
    inp_t_starts.clear();
    fm_hooks_struct h;
    h.init_flt_0 = inp_t_record_start;
    FM_set_hooks(h);
  }
  void TearDown() override {
    FM_set_hooks(fm_hooks_struct());
    vec_apt = saved_apt_;
    FlightTest::TearDown();
  }

  static void clear_axes() {
    for (int i = 0; i < MNW_AXIS_ROLES; ++i) {
      mnw.assigned[i] = 0;
      mnw.axis[i] = 0.0f;
    }
    for (int i = 0; i < MNW_RAW_AXES; ++i) mnw.joy_AXIS_use[i] = 0;
  }
  static void axis(int fn, float value) {
    mnw.assigned[fn] = 1;
    mnw.axis[fn] = value;
  }
  static flt_engn_struct& engine(int e) { return flt[0].engn[static_cast<size_t>(e)]; }
  // Every field an axis can drive set to a value no axis gives.
  static void unset_controls() {
    flt_struct& f = flt[0];
    const fm_settings_struct& s = FM_settings();
    mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
    *s.l_brake_add = *s.r_brake_add = INP_T_UNSET;
    for (flt_engn_struct& e : f.engn) {
      e.thro_ref = e.prop_rsc = e.mixt = e.heat = e.pitch_deg_ref = INP_T_UNSET;
    }
    f.vect_rqst = f.swdi_rqst = f.disp_rat = f.sbrk_rqst = INP_T_UNSET;
    f.elev_trim = f.ailn_trim = f.rudd_trim = INP_T_UNSET;
  }
  // Bus 0 powered from the battery and inverter 0 on: the autopilot has power.
  static void power_on() {
    *FM_settings().battery = 1;
    for (flt_engn_struct& e : flt[0].engn) e.bat_volt = 1.0f;
    FM_settings().inverter[0] = 1;
  }
  static void glider() { veh[0].num_engines = veh[0].num_thrustpoints = 0; }

  std::vector<vec_apt_struct> saved_apt_;
};

// ---- the pilot flies -------------------------------------------------------------------------

TEST_F(InputsTest, EachAxisFunctionDrivesItsControl) {
  const fm_settings_struct& s = FM_settings();
  engine(2).prop_mode = 3;  // engine 2 in reverse: its throttle scales to the reverse limit
  veh[0].engn[2].prop_type = 0;
  struct axis_case {
    int fn;
    float value;
    const char* what;
    std::function<float()> field;
    float expect;
  };
  const axis_case cases[] = {
      {1, 0.3f, "pitch", [] { return mnw.YK_ptch; }, 0.3f},
      {2, -0.4f, "roll", [] { return mnw.YK_roll; }, -0.4f},
      {3, 0.5f, "yaw", [] { return mnw.YK_hdng; }, 0.5f},
      {4, 0.6f, "throttle, engine 0", [] { return engine(0).thro_ref; }, 0.6f},
      {4, 0.6f, "throttle, engine 2 in reverse", [] { return engine(2).thro_ref; },
       0.6f * INP_T_REV},
      {6, 0.7f, "left toe brake", [&s] { return *s.l_brake_add; }, 0.7f},
      {7, 0.2f, "right toe brake", [&s] { return *s.r_brake_add; }, 0.2f},
      {8, 0.4f, "propeller, engine 3", [] { return engine(3).prop_rsc; },
       INP_T_GREEN + 0.4f * (INP_T_RED - INP_T_GREEN)},
      {9, 0.7f, "mixture, engine 1", [] { return engine(1).mixt; }, 0.7f},
      {10, 0.2f, "carburettor heat, engine 3", [] { return engine(3).heat; }, 0.2f},
      {11, 0.3f, "vectoring", [] { return flt[0].vect_rqst; }, 0.3f},
      {12, 0.6f, "sweep", [] { return flt[0].swdi_rqst; }, 0.6f},
      {13, 0.3f, "speed brake, inverted", [] { return flt[0].sbrk_rqst; }, 0.7f},
      {14, 0.9f, "disp_rat", [] { return flt[0].disp_rat; }, 0.9f},
      {15, 0.25f, "elevator trim", [] { return flt[0].elev_trim; }, -0.5f},
      {16, 0.75f, "aileron trim", [] { return flt[0].ailn_trim; }, 0.5f},
      {17, 1.0f, "rudder trim", [] { return flt[0].rudd_trim; }, 1.0f},
      {18, 0.8f, "throttle 1", [] { return engine(0).thro_ref; }, 0.8f},
      {19, 0.8f, "throttle 2", [] { return engine(1).thro_ref; }, 0.8f},
      {20, 0.8f, "throttle 3 in reverse", [] { return engine(2).thro_ref; }, 0.8f * INP_T_REV},
      {21, 0.3f, "throttle 4", [] { return engine(3).thro_ref; }, 0.3f},
      {22, 0.0f, "propeller 1", [] { return engine(0).prop_rsc; }, INP_T_GREEN},
      {23, 1.0f, "propeller 2", [] { return engine(1).prop_rsc; }, INP_T_RED},
      {24, 0.5f, "propeller 3", [] { return engine(2).prop_rsc; }, 175.0f},
      {25, 0.2f, "propeller 4", [] { return engine(3).prop_rsc; }, 130.0f},
      {26, 0.1f, "mixture 1", [] { return engine(0).mixt; }, 0.1f},
      {27, 0.2f, "mixture 2", [] { return engine(1).mixt; }, 0.2f},
      {28, 0.3f, "mixture 3", [] { return engine(2).mixt; }, 0.3f},
      {29, 0.4f, "mixture 4", [] { return engine(3).mixt; }, 0.4f},
  };
  for (const axis_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fn) + " " + c.what);
    unset_controls();
    clear_axes();
    // The engine automation at the end of each frame puts a fixed-pitch propeller back in its
    // normal mode; the levers are read before it.
    engine(2).prop_mode = 3;
    axis(c.fn, c.value);
    update_with_fullsim1(0);
    EXPECT_NEAR(c.field(), c.expect, 1e-5f);
  }
  // A lever of one engine leaves the others alone.
  unset_controls();
  clear_axes();
  axis(19, 0.8f);
  axis(24, 0.5f);
  axis(29, 0.4f);
  update_with_fullsim1(0);
  for (int e = 0; e < 4; ++e) {
    SCOPED_TRACE("engine " + std::to_string(e));
    EXPECT_EQ(engine(e).thro_ref == INP_T_UNSET, e != 1);
    EXPECT_EQ(engine(e).prop_rsc == INP_T_UNSET, e != 2);
    EXPECT_EQ(engine(e).mixt == INP_T_UNSET, e != 3);
  }
}

TEST_F(InputsTest, NetworkControlledAxesAreIgnoredButTheThrottleActs) {
  struct net_case {
    const char* name;
    int ptch, roll, hdng, rawjoy;
  };
  const net_case cases[] = {
      {"pitch from the network", 1, 0, 0, 0},
      {"roll from the network", 0, 1, 0, 0},
      {"yaw from the network", 0, 0, 1, 0},
      {"raw joystick from the network", 0, 0, 0, 1},
  };
  for (const net_case& c : cases) {
    SCOPED_TRACE(c.name);
    net.getting_ptch = c.ptch;
    net.getting_roll = c.roll;
    net.getting_hdng = c.hdng;
    net.getting_rawjoy = c.rawjoy;
    unset_controls();
    clear_axes();
    axis(1, 0.5f);
    axis(2, 0.5f);
    axis(3, 0.5f);
    axis(4, 0.9f);
    update_with_fullsim1(0);
    EXPECT_FLOAT_EQ(mnw.YK_ptch, c.ptch || c.rawjoy ? 0.0f : 0.5f);
    EXPECT_FLOAT_EQ(mnw.YK_roll, c.roll || c.rawjoy ? 0.0f : 0.5f);
    EXPECT_FLOAT_EQ(mnw.YK_hdng, c.hdng || c.rawjoy ? 0.0f : 0.5f);
    EXPECT_FLOAT_EQ(engine(0).thro_ref, 0.9f);
  }
  net.getting_ptch = net.getting_roll = net.getting_hdng = net.getting_rawjoy = 0;
}

// Seen on a glider, whose throttle axis works its speed brakes: the autothrottle's own throttle
// writes cannot be mistaken for the axis.
TEST_F(InputsTest, EngagedAutothrottleLocksOutTheThrottleAxis) {
  struct lock_case {
    const char* name;
    bool power;
    int inverter0, inverter1;
    int failed;  // failure item, 0 none
    int fdir, thro_mode;
    bool locked;
  };
  const lock_case cases[] = {
      {"engaged with power", true, 1, 0, 0, 2, 10, true},
      {"flight director only", true, 1, 0, 0, 1, 10, true},
      {"inverter 2 alone", true, 0, 1, 0, 2, 10, true},
      {"no bus power", false, 1, 0, 0, 2, 10, false},
      {"no inverter switched on", true, 0, 0, 0, 2, 10, false},
      {"the only inverter failed", true, 1, 0, 372, 2, 10, false},
      {"the other inverter failed", true, 1, 0, 373, 2, 10, true},
      {"autopilot failed", true, 1, 0, 355, 2, 10, false},
      {"director off", true, 1, 0, 0, 0, 10, false},
      {"throttle mode off", true, 1, 0, 0, 2, 9, false},
  };
  glider();
  for (const lock_case& c : cases) {
    SCOPED_TRACE(c.name);
    flt[0].fail_stat[372] = flt[0].fail_stat[373] = flt[0].fail_stat[355] = 0;
    if (c.failed) flt[0].fail_stat[c.failed] = FLT_FAILED;
    *FM_settings().battery = 0;
    if (c.power) power_on();
    FM_settings().inverter[0] = c.inverter0;
    FM_settings().inverter[1] = c.inverter1;
    nav.mode_fdir = c.fdir;
    nav.mode_thro = c.thro_mode;
    unset_controls();
    clear_axes();
    axis(4, 0.25f);
    update_with_fullsim1(0);
    if (c.locked)
      EXPECT_EQ(flt[0].sbrk_rqst, INP_T_UNSET);
    else
      EXPECT_FLOAT_EQ(flt[0].sbrk_rqst, 0.75f);
  }
}

TEST_F(InputsTest, SingleLeverPowerSetsThePropellerFromTheThrottle) {
  veh[0].auto_rpm_EQ = 1;
  // The throttle axis works both levers through the single-lever mapping.
  unset_controls();
  axis(4, 0.5f);
  axis(8, 0.9f);  // a propeller axis of its own is overruled
  update_with_fullsim1(0);
  float thro = 0.0f, prop = 0.0f;
  auto_set_thro_prop(0.5f, &thro, &prop);
  EXPECT_NEAR(engine(0).thro_ref, thro, 1e-5f);
  EXPECT_NEAR(engine(0).prop_rsc, INP_T_GREEN + prop * (INP_T_RED - INP_T_GREEN), 1e-4f);
  // Without a throttle axis the propeller is left alone, whatever its own axis says.
  unset_controls();
  clear_axes();
  axis(8, 0.9f);
  update_with_fullsim1(0);
  EXPECT_EQ(engine(0).prop_rsc, INP_T_UNSET);
  EXPECT_EQ(engine(0).thro_ref, INP_T_UNSET);
}

TEST_F(InputsTest, ThrottleAxisBecomesTheCollective) {
  veh_struct& v = veh[0];
  v.collective_EQ = 1;
  v.collective_en = 0;
  v.num_engines = v.num_thrustpoints = 2;
  for (int t = 0; t < 2; ++t) {
    v.engn[t].prop_type = 3;
    v.engn[t].min_pitch = 2.0f;
    v.engn[t].max_pitch = 14.0f;
  }
  // No collective axis: the throttle axis sets the blade pitch, low lever for high pitch.
  unset_controls();
  axis(4, 0.25f);
  update_with_fullsim1(0);
  EXPECT_FLOAT_EQ(engine(0).pitch_deg_ref, 11.0f);
  EXPECT_FLOAT_EQ(engine(1).pitch_deg_ref, 11.0f);
  EXPECT_EQ(engine(0).thro_ref, INP_T_UNSET);
  // A device axis set to the collective keeps the throttle axis a throttle.
  mnw.joy_AXIS_use[5] = 5;
  unset_controls();
  axis(5, 1.0f);
  update_with_fullsim1(0);
  EXPECT_FLOAT_EQ(engine(0).pitch_deg_ref, 2.0f);
  EXPECT_FLOAT_EQ(engine(0).thro_ref, 0.25f);
  // A rotor without a pitch range is no collective: the throttle stays a throttle.
  mnw.joy_AXIS_use[5] = 0;
  mnw.assigned[5] = 0;
  v.engn[0].min_pitch = v.engn[0].max_pitch;
  unset_controls();
  update_with_fullsim1(0);
  EXPECT_FLOAT_EQ(engine(0).thro_ref, 0.25f);
  EXPECT_EQ(engine(0).pitch_deg_ref, INP_T_UNSET);
}

TEST_F(InputsTest, ThrottleAxisBecomesTheSpeedBrakeWithoutPower) {
  struct brake_case {
    const char* name;
    int engines, kind;
    float fuel_capacity;
    int sbrk_eq;
    bool device_axis;  // a device axis is set to the speed brake
    float expect;      // sbrk_rqst
  };
  const brake_case cases[] = {
      {"glider: full throttle retracts", 0, 0, 0.0f, 0, false, 0.0f},
      {"glider with a speed-brake axis", 0, 0, 0.0f, 0, true, INP_T_UNSET},
      {"rocket without fuel, with speed brakes", 1, 6, 0.0f, 1, false, 0.0f},
      {"rocket without fuel or speed brakes", 1, 6, 0.0f, 0, false, INP_T_UNSET},
      {"rocket with fuel", 1, 6, 500.0f, 1, false, INP_T_UNSET},
      {"piston engine", 1, 0, 0.0f, 1, false, INP_T_UNSET},
  };
  for (const brake_case& c : cases) {
    SCOPED_TRACE(c.name);
    veh[0].num_engines = veh[0].num_thrustpoints = c.engines;
    veh[0].engn[0].engn_type = c.kind;
    veh[0].engn[0].prop_type = 0;
    veh[0].m_fuel_tot = c.fuel_capacity;
    veh[0].sbrk_EQ = c.sbrk_eq;
    clear_axes();
    mnw.joy_AXIS_use[7] = c.device_axis ? 13 : 0;
    unset_controls();
    axis(4, 1.0f);
    update_with_fullsim1(0);
    EXPECT_EQ(flt[0].sbrk_rqst, c.expect);
    // Where the axis works the brakes it is no longer a throttle.
    if (c.engines > 0) {
      EXPECT_EQ(engine(0).thro_ref == INP_T_UNSET, c.expect != INP_T_UNSET);
    }
  }
}

TEST_F(InputsTest, SticksAreLimited) {
  axis(1, 3.0f);
  axis(2, -2.0f);
  mnw.YK_hdng = -1.5f;
  update_with_fullsim1(0);
  EXPECT_EQ(mnw.YK_ptch, 1.0f);
  EXPECT_EQ(mnw.YK_roll, -1.0f);
  EXPECT_EQ(mnw.YK_hdng, -1.0f);
}

TEST(InputsDeathTest, OnlySlotZeroHasControlInputs) {
  death_folder_class folder;
  EXPECT_DEATH(update_with_fullsim1(1), "I cannot do an update_with_fullsim1 with p!=0!");
}

// ---- the AI flies the user's aircraft --------------------------------------------------------

class AiFlightTest : public InputsTest {
 protected:
  void SetUp() override {
    InputsTest::SetUp();
    msc.ai_flys = 1;
    veh_struct& v = veh[0];
    v.Vne_kts = 200.0f;
    v.Vno_kts = 150.0f;
    v.V_ref_ms = 30.0f;
    v.num_engines = v.num_thrustpoints = 1;
    v.engn[0].prop_type = 3;
    v.engn[0].min_pitch = 2.0f;
    v.engn[0].max_pitch = 14.0f;
    flt_struct& f = flt[0];
    f.m_fuel[0] = 50.0f;
    v.m_fuel_tot = 100.0f;
    v.num_tanks = 1;
    v.tank_rat[0] = 1.0f;
    mnw.totl_time = 100.0f;
  }
  // A runway of the local airport, true heading psi.
  static void local_runway(float psi) {
    vec_apt.clear();
    vec_apt.emplace_back();
    vec_apt[0].rwy.emplace_back();
    vec_apt[0].rwy[0].psi_true = psi;
    msc.loc_apt_wrl = 0;
    msc.lcl_rwy_ram = 0;
  }
  // The frame that switches the autopilot modes comes first: the grabs of a mode change belong
  // to the autopilot, and the AI's targets stand from the next frame on.
  static void frames(int n) {
    for (int i = 0; i < n; ++i) update_with_fullsim1(0);
  }
};

TEST_F(AiFlightTest, TakeOffSetUpAlongTheLocalRunway) {
  struct runway_case {
    const char* name;
    int airport, runway;  // -1: none
    float psi_true, mag_var;
    int backwards;
    float psi_mag_act;
    float heading;  // held
    float yaw;      // YK_hdng
  };
  const runway_case cases[] = {
      {"runway 09", 0, 0, 90.0f, -5.0f, 0, 80.0f, 85.0f, 1.0f},
      {"runway 09 from its other end", 0, 0, 90.0f, -5.0f, 1, 265.0f, 265.0f, 0.0f},
      {"north across 360", 0, 0, 0.5f, 0.0f, 0, 359.7f, 0.5f, 0.4f},
      {"north, the other side", 0, 0, 359.5f, 0.0f, 0, 0.3f, 359.5f, -0.4f},
      {"no airport in the region", -1, 0, 90.0f, 0.0f, 0, 123.0f, 123.0f, 0.0f},
      {"airport without runways", 0, -1, 90.0f, 0.0f, 0, 124.0f, 124.0f, 0.0f},
      {"runway index past the list", 0, 3, 90.0f, 0.0f, 0, 125.0f, 125.0f, 0.0f},
  };
  for (const runway_case& c : cases) {
    SCOPED_TRACE(c.name);
    vec_apt.clear();
    if (c.airport >= 0) {
      local_runway(c.psi_true);
      if (c.runway < 0) vec_apt[0].rwy.clear();
      msc.lcl_rwy_ram = c.runway < 0 ? 0 : c.runway;
    } else {
      msc.loc_apt_wrl = -1;
    }
    env.mag_var = c.mag_var;
    msc.backwards = c.backwards;
    flt_struct& f = flt[0];
    f.y_agl_mtr = 2.0f;
    f.psi_mag_act = c.psi_mag_act;
    f.R = 0.0f;
    f.Vh_fpm = 120.0f;
    f.terrain_y_cg = 100.0f;
    *FM_settings().parkbrake = 1.0f;
    f.elev_trim = 0.3f;
    f.gear_handle = 0;
    f.handle_rat_req = 0.0f;
    frames(2);
    EXPECT_EQ(nav.mode_thro, 10);
    EXPECT_EQ(nav.mode_hdng, 11);
    EXPECT_EQ(nav.mode_alt_, 17);
    EXPECT_EQ(nav.syn_hold_deg, 10.0f);
    EXPECT_EQ(nav.asi_hold_kts_mac, 200.0f);
    EXPECT_NEAR(nav.hdg_hold_mag[0], c.heading, 1e-3f);
    EXPECT_NEAR(mnw.YK_hdng, c.yaw, 1e-4f);
    EXPECT_EQ(nav.vvi_hold_fpm, 120.0f);
    EXPECT_NEAR(nav.alt_hold_ft_use, 100.0f * con.mtrstoft + 1000.0f, 1e-2f);
    EXPECT_EQ(nav.alt_hold_ft_dial, nav.alt_hold_ft_use);
    EXPECT_EQ(*FM_settings().parkbrake, 0.0f);
    EXPECT_EQ(f.elev_trim, 0.0f);
    EXPECT_FLOAT_EQ(f.handle_rat_req, 0.33f);
    EXPECT_EQ(f.gear_handle, 1);
    EXPECT_FLOAT_EQ(f.disp_rat, 0.75f);
    EXPECT_FLOAT_EQ(engine(0).pitch_deg_ref, 8.0f);  // the rotor's mean pitch
    EXPECT_TRUE(inp_t_starts.empty());
  }
}

TEST_F(AiFlightTest, CruiseTargetsFromTheRandomDraws) {
  flt_struct& f = flt[0];
  f.y_agl_mtr = 2.0f;
  frames(2);  // on the runway: the next targets are 15 s away
  f.y_agl_mtr = 900.0f;
  f.dob_y = 1000.0;
  f.terrain_y_cg = 100.0f;
  f.psi = 180.0f;
  f.V_msc = 60.0f;
  f.beta = 2.0f;
  f.R = 4.0f;
  f.ind_h_ft[0] = 99999.0f;  // above the target: no trade of climb for speed
  mnw.totl_time = 110.0f;
  frames(1);  // the autopilot's grabs of the new pitch mode
  const float held_heading = nav.hdg_hold_mag[0];
  // Before the timers run out the targets stay, but never below 3,000 ft above the terrain.
  nav.alt_hold_ft_use = 10.0f;
  frames(1);
  EXPECT_EQ(nav.hdg_hold_mag[0], held_heading);
  const float ht = 100.0f * con.mtrstoft;
  EXPECT_NEAR(nav.alt_hold_ft_use, ht + 3000.0f, 1e-2f);
  EXPECT_EQ(nav.mode_alt_, 15);
  EXPECT_EQ(nav.asi_hold_kts_mac, 150.0f);
  EXPECT_EQ(f.gear_handle, 0);
  EXPECT_EQ(f.handle_rat_req, 0.0f);
  EXPECT_NEAR(mnw.YK_hdng, -0.05f * 2.0f - 0.05f * 4.0f, 1e-6f);
  // climb factor: ((1000 - 100) - 3000) * -0.0045 + 1 = 10.45, limited to 10
  EXPECT_NEAR(nav.vvi_hold_fpm, con.ktstomsc * 60.0f * con.msctofpm * 0.25f * 10.0f, 1e-2f);

  // Past both timers: a heading, its timer, an altitude and its timer, in that order.
  PLAT_rand_reset();
  const float r[4] = {PLAT_rand() / 32767.0f, PLAT_rand() / 32767.0f, PLAT_rand() / 32767.0f,
                      PLAT_rand() / 32767.0f};
  PLAT_rand_reset();
  mnw.totl_time = 116.0f;
  frames(1);
  EXPECT_NEAR(nav.hdg_hold_mag[0], 360.0f * r[0], 1e-3f);
  EXPECT_NEAR(nav.alt_hold_ft_use, ht + 3000.0f + 3000.0f * r[2], 1e-2f);
  EXPECT_EQ(nav.alt_hold_ft_dial, nav.alt_hold_ft_use);
  // The next changes come 30 to 120 s later: nothing new just before, new targets just after.
  const float next_hdg = 116.0f + 30.0f + 90.0f * r[1];
  const float next_alt = 116.0f + 30.0f + 90.0f * r[3];
  const float alt = nav.alt_hold_ft_use;
  mnw.totl_time = std::fmin(next_hdg, next_alt) - 0.01f;
  frames(1);
  EXPECT_NEAR(nav.hdg_hold_mag[0], 360.0f * r[0], 1e-3f);
  EXPECT_EQ(nav.alt_hold_ft_use, alt);
  mnw.totl_time = std::fmax(next_hdg, next_alt) + 0.01f;
  frames(1);
  EXPECT_NE(nav.hdg_hold_mag[0], 360.0f * r[0]);
  EXPECT_NE(nav.alt_hold_ft_use, alt);
}

TEST_F(AiFlightTest, CruiseClimbsLessAtFullThrottleNearVref) {
  flt_struct& f = flt[0];
  f.y_agl_mtr = 2.0f;
  frames(2);
  f.y_agl_mtr = 900.0f;
  f.dob_y = 3000.0;
  f.terrain_y_cg = 0.0f;
  f.psi = 180.0f;
  f.V_msc = 40.0f;
  f.ind_h_ft[0] = 0.0f;  // below any target
  // climb factor 1 at 3,000 m above the terrain; full rate 0.25 V in the record's units
  const float full = con.ktstomsc * 40.0f * con.msctofpm * 0.25f;
  struct trade_case {
    const char* name;
    float eas_ms, thro, agl;
    float share;
  };
  const trade_case cases[] = {
      {"at Vref", 30.0f, 1.0f, 900.0f, 0.0f},
      {"halfway", 37.5f, 1.0f, 900.0f, 0.5f},
      {"at 1.5 Vref", 45.0f, 1.0f, 900.0f, 1.0f},
      {"below Vref", 20.0f, 1.0f, 900.0f, 0.0f},
      {"throttle not full", 30.0f, 0.99f, 900.0f, 1.0f},
      {"low over the ground", 30.0f, 1.0f, 40.0f, 1.0f},
  };
  mnw.totl_time = 110.0f;
  frames(1);  // the autopilot's grabs of the new pitch mode
  for (const trade_case& c : cases) {
    SCOPED_TRACE(c.name);
    f.AV_sig_kts = c.eas_ms / con.ktstomsc;
    engine(0).thro_ref = c.thro;
    f.y_agl_mtr = c.agl;
    frames(1);
    EXPECT_NEAR(nav.vvi_hold_fpm, full * c.share, 0.05f);
  }
}

TEST_F(AiFlightTest, CruiseLooksAheadForTerrain) {
  // A 600 m hill 5 km north of the aircraft, flat ground elsewhere.
  terrain_tile_def tile;
  tile.x1 = tile.z1 = -8000.0f;
  tile.x2 = tile.z2 = 8000.0f;
  tile.height = TERRAIN_hill(0.0f, 0.0f, -5000.0f, 600.0f, 1500.0f);
  ASSERT_GT(TERRAIN_build_tile(tile), 0);
  flt_struct& f = flt[0];
  f.y_agl_mtr = 2.0f;
  frames(2);
  f.y_agl_mtr = 900.0f;
  f.dob_x = f.dob_z = 0.0;
  f.dob_y = 1000.0;
  f.terrain_y_cg = 0.0f;
  f.ind_h_ft[0] = 99999.0f;
  mnw.totl_time = 110.0f;
  frames(1);  // the autopilot's grabs of the new pitch mode
  struct look_case {
    const char* name;
    float psi;
    float floor_ft;
  };
  const look_case cases[] = {
      {"heading south, away from the hill", 180.0f, 3000.0f},
      {"heading north, towards it", 0.0f, 600.0f * con.mtrstoft + 3000.0f},
  };
  for (const look_case& c : cases) {
    SCOPED_TRACE(c.name);
    f.psi = c.psi;
    nav.alt_hold_ft_use = 0.0f;
    frames(1);
    EXPECT_NEAR(nav.alt_hold_ft_use, c.floor_ft, 5.0f);
  }
}

TEST_F(AiFlightTest, RestartsOnTheRunway) {
  // A single-engine aircraft flying at 50 m/s, wings level, nothing failed, 300 kg of tankage
  // shared 70/30 between two tanks; each row changes what it is about.
  struct restart_case {
    const char* name;
    float v = 50.0f, phi = 0.0f;
    int failed = -1;  // item, -1 none
    int engines = 1;
    float capacity = 300.0f;
    int tanks = 2;
    float rat[3] = {0.7f, 0.3f, 0.0f};
    float fuel[3] = {};
    bool restart = false;
    float refilled[3] = {};
  };
  const restart_case cases[] = {
      {.name = "flying", .fuel = {40, 0, 0}, .restart = false, .refilled = {40, 0, 0}},
      {.name = "upside down and stopped",
       .v = 0.5f,
       .phi = 150,
       .fuel = {40, 0, 0},
       .restart = true,
       .refilled = {40, 0, 0}},
      {.name = "upside down, still moving",
       .v = 2,
       .phi = 150,
       .fuel = {40, 0, 0},
       .restart = false,
       .refilled = {40, 0, 0}},
      {.name = "stopped on its side",
       .v = 0.5f,
       .phi = 120,
       .fuel = {40, 0, 0},
       .restart = false,
       .refilled = {40, 0, 0}},
      {.name = "a failure",
       .failed = 100,
       .fuel = {40, 0, 0},
       .restart = true,
       .refilled = {40, 0, 0}},
      {.name = "the last failure item",
       .failed = 587,
       .fuel = {40, 0, 0},
       .restart = true,
       .refilled = {40, 0, 0}},
      {.name = "dry, two tanks",
       .fuel = {0.004f, 0.004f, 0},
       .restart = true,
       .refilled = {75, 75, 0}},
      {.name = "dry, three tanks",
       .tanks = 3,
       .rat = {0.1f, 0.5f, 0.4f},
       .fuel = {0, 0, 0},
       .restart = true,
       .refilled = {30, 50, 50}},
      {.name = "dry, a negative share",
       .rat = {-0.2f, 1.2f, 0},
       .fuel = {0, 0, 0},
       .restart = true,
       .refilled = {0, 75, 0}},
      {.name = "dry, more tanks than the record holds",
       .tanks = 5,
       .rat = {0.2f, 0.2f, 0.2f},
       .fuel = {0, 0, 0},
       .restart = true,
       .refilled = {30, 30, 30}},
      {.name = "almost dry",
       .fuel = {0.006f, 0.006f, 0},
       .restart = false,
       .refilled = {0.006f, 0.006f, 0}},
      {.name = "dry glider",
       .engines = 0,
       .fuel = {0, 0, 0},
       .restart = false,
       .refilled = {0, 0, 0}},
      {.name = "no fuel capacity",
       .capacity = 0,
       .fuel = {0, 0, 0},
       .restart = false,
       .refilled = {0, 0, 0}},
  };
  for (const restart_case& c : cases) {
    SCOPED_TRACE(c.name);
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];
    for (char& s : f.fail_stat) s = 0;
    if (c.failed >= 0) f.fail_stat[c.failed] = FLT_FAILED;
    f.V_msc = c.v;
    f.phi = c.phi;
    f.y_agl_mtr = 2.0f;
    v.num_engines = c.engines;
    v.m_fuel_tot = c.capacity;
    v.num_tanks = c.tanks;
    for (int i = 0; i < 3; ++i) {
      v.tank_rat[i] = c.rat[i];
      f.m_fuel[i] = c.fuel[i];
    }
    inp_t_starts.clear();
    update_with_fullsim1(0);
    ASSERT_EQ(inp_t_starts.size(), c.restart ? 1u : 0u);
    if (c.restart) {
      EXPECT_EQ(inp_t_starts[0].a, 608);
      EXPECT_EQ(inp_t_starts[0].b, 601);
    }
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(f.m_fuel[i], c.refilled[i], 1e-3f) << "tank " << i;
  }
}

// ---- a frame of period 0 ---------------------------------------------------------------------

TEST_F(InputsTest, PeriodZeroGivesFiniteControls) {
  for (int ai = 0; ai < 2; ++ai) {
    SCOPED_TRACE(ai ? "AI flight" : "pilot");
    msc.ai_flys = ai;
    for (int fn = 1; fn <= 29; ++fn) axis(fn, 0.5f);
    flt[0].y_agl_mtr = 500.0f;
    mnw.prd_FM = 0.0f;
    const double x = flt[0].dob_x, y = flt[0].dob_y, z = flt[0].dob_z;
    update_with_fullsim1(0);
    for (float yk : {mnw.YK_ptch, mnw.YK_roll, mnw.YK_hdng}) EXPECT_TRUE(std::isfinite(yk));
    for (float t : {nav.asi_hold_kts_mac, nav.hdg_hold_mag[0], nav.vvi_hold_fpm,
                    nav.alt_hold_ft_use, flt[0].sbrk_rqst, flt[0].elev_trim})
      EXPECT_TRUE(std::isfinite(t));
    for (const flt_engn_struct& e : flt[0].engn) {
      EXPECT_TRUE(std::isfinite(e.thro_ref));
      EXPECT_TRUE(std::isfinite(e.prop_rsc));
      EXPECT_TRUE(std::isfinite(e.pitch_deg_ref));
    }
    EXPECT_EQ(flt[0].dob_x, x);
    EXPECT_EQ(flt[0].dob_y, y);
    EXPECT_EQ(flt[0].dob_z, z);
  }
}

}  // namespace
