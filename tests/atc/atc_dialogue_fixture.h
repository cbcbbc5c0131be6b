// The records the controller dialogue reads and writes, saved and made afresh in code for each
// test: a region around 34 N 118 W, no wind, standard pressure, the user's trainer at the local
// origin and a recording speech door. Airports and navaids are placed by local position.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "scenery/draw/draw_settings.h"
#include "tests/support/call_record.h"
#include "core/stl_struct.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/sound_recorder.h"

// SetUp zeroes this count and TearDown expects it still to be zero, so one alert raised during a
// test fails that test.
inline int g_atc_alerts = 0;
inline void atc_count_alert(const alert_report_struct&) { ++g_atc_alerts; }

// GoogleTest builds a new object for each test, so the member initialisers copy the globals before
// SetUp overwrites them, and TearDown writes the copies back. A global newly changed in SetUp or
// in a test needs the same pair, or its value leaks into later tests.
class atc_dialogue_fixture : public ::testing::Test {
 protected:
  // Declared first, so it is constructed before the copies below are taken and destroyed after
  // them, once TearDown has finished.
  global_guard_class guard_;
  std::vector<vec_apt_struct> saved_apt_ = vec_apt;
  std::vector<vec_nav_struct> saved_nav_ = vec_nav;
  atm_struct saved_atm_ = atm;
  env_struct saved_env_ = env;
  con_struct saved_con_ = con;
  atc_struct saved_atc_ = atc;
  fpl_struct saved_fpl_ = fpl;
  mnw_struct saved_mnw_ = mnw;
  stl_struct saved_stl_ = stl;
  float saved_lite_rat_ = ren.apt_lite_rat;
  int saved_lites_on_ = skyc.runway_lites_on_priv;
  int saved_draw_boats_ = *DRAW_settings().draw_boats;
  // Plain arrays can't be initialised from another array, so this one and the two char buffers
  // start zeroed and SetUp fills them. Both copies take their size from this member, so 300
  // entries are kept.
  int saved_lcl_[300] = {};
  int saved_lcl_max_ = apt_lcl_max;
  flt_plain_struct saved_flt0_ = flt[0];
  flt_plain_struct saved_flt1_ = flt[1];
  char saved_tail_[sizeof veh[0].tailnum] = {};
  char saved_path1_[sizeof veh[1].path] = {};
  alert_display_fn saved_alert_ = nullptr;

  void SetUp() override {
    std::memcpy(saved_lcl_, apt_lcl_to_wrl, sizeof saved_lcl_);
    std::memcpy(saved_tail_, veh[0].tailnum, sizeof saved_tail_);
    std::memcpy(saved_path1_, veh[1].path, sizeof saved_path1_);
    g_atc_alerts = 0;
    saved_alert_ = MACIBM_set_alert_display(atc_count_alert);

    vec_apt.clear();
    vec_nav.clear();
    // This is the index of the last entry, not a count: -1 means an empty list and 0 means one
    // airport.
    apt_lcl_max = -1;
    atm = atm_struct{};
    atm.vis_rep = 18520.0f;  // 10 nm
    env = env_struct{};
    env.lat_sou = 34.0f, env.lon_wes = -118.0f;
    env.reg_x1_mtr = env.reg_z1_mtr = -100000.0f;
    env.reg_x2_mtr = env.reg_z2_mtr = 100000.0f;
    con = con_struct{};
    // Called on the cleared record and before the three constants below, so those hold whatever
    // the call fills in.
    CON_set_units(con);
    con.planet_rad = 6378145.0f;
    con.sl_P_pas = 101325.0f;  // 29.92 inches of mercury
    con.sl_T_cel = 15.0f;
    atc = atc_struct{};
    std::strcpy(atc.callsign_for_us, "Trainer");
    fpl = fpl_struct{};
    fpl.cruise_alt = 10000;
    mnw = mnw_struct{};
    mnw.real_time = 100.0f;
    mnw.totl_time = 1000.0f;
    stl.verbal_timeout = 0.0f;
    ren.apt_lite_rat = 1.0f;
    skyc.runway_lites_on_priv = 0;
    *DRAW_settings().draw_boats = 0;
    // The cast limits the assignment to the flt_plain_struct part; anything else in flt[0] keeps
    // its value. TearDown restores through the same cast.
    static_cast<flt_plain_struct&>(flt[0]) = flt_plain_struct{};
    static_cast<flt_plain_struct&>(flt[1]) = flt_plain_struct{};
    flt[0].ind_v_kts[0] = 100.0f;
    std::strcpy(veh[0].tailnum, "N1234X");
    veh[1].path[0] = 0;
    STANDIN_reset();
    STANDIN_record(true);
  }

  void TearDown() override {
    STANDIN_reset();
    MACIBM_set_alert_display(saved_alert_);
    // EXPECT lets the function run on after a failure. An ASSERT would return here and leave the
    // test's globals in place for the next one.
    EXPECT_EQ(g_atc_alerts, 0) << "the dialogue raised an alert";
    vec_apt = saved_apt_;
    vec_nav = saved_nav_;
    atm = saved_atm_;
    env = saved_env_;
    con = saved_con_;
    atc = saved_atc_;
    fpl = saved_fpl_;
    mnw = saved_mnw_;
    stl = saved_stl_;
    ren.apt_lite_rat = saved_lite_rat_;
    skyc.runway_lites_on_priv = saved_lites_on_;
    *DRAW_settings().draw_boats = saved_draw_boats_;
    std::memcpy(apt_lcl_to_wrl, saved_lcl_, sizeof saved_lcl_);
    apt_lcl_max = saved_lcl_max_;
    static_cast<flt_plain_struct&>(flt[0]) = saved_flt0_;
    static_cast<flt_plain_struct&>(flt[1]) = saved_flt1_;
    std::memcpy(veh[0].tailnum, saved_tail_, sizeof saved_tail_);
    std::memcpy(veh[1].path, saved_path1_, sizeof saved_path1_);
  }

  // Latitude and longitude of a local point at sea level.
  static void lat_lon_at(double x, double z, float* lat, float* lon) {
    // The conversion works in doubles but the records hold floats. Near 118 W neighbouring floats
    // lie about 0.7 m apart on the ground, so a placed point can shift slightly; local_of gives
    // the position after that rounding.
    double la = 0, lo = 0, el = 0;
    xdob_latlonel_with_xyz(&la, &lo, &el, x, 0.0, z);
    *lat = static_cast<float>(la);
    *lon = static_cast<float>(lo);
  }

  // An airport whose first runway lies at local (x, z); further runways at the same point.
  struct rwy_def {
    const char* num;
    float psi_true, len_m;
  };
  // Returns the index in vec_apt, which stays valid while later airports are added or popped
  // behind it. An empty runway list gives an airport with no runways.
  static int add_airport(const std::string& name, double x, double z,
                         std::initializer_list<rwy_def> runways, int towered = 1) {
    vec_apt_struct a;
    a.apt_name = name;
    a.atc_twr = static_cast<unsigned char>(towered);
    a.apt_type = 1;
    for (const rwy_def& r : runways) {
      vec_rwy_struct w{};
      lat_lon_at(x, z, &w.lat, &w.lon);
      // Copies the characters without a terminator and cuts longer names at RWY_NUM_CHARS; "36"
      // writes two bytes and leaves the rest as initialised.
      std::memcpy(w.num_str, r.num, std::min<size_t>(std::strlen(r.num), RWY_NUM_CHARS));
      w.psi_true = r.psi_true;
      w.len = r.len_m;
      a.rwy.push_back(w);
    }
    vec_apt.push_back(a);
    return static_cast<int>(vec_apt.size()) - 1;
  }
  // Returns the index in vec_nav, which a test can compare with the ils_index from
  // get_active_rway.
  static int add_navaid(int type, const std::string& name, double x, double z, float psi_true) {
    vec_nav_struct n;
    n.type = type;
    n.nav_name = name;
    lat_lon_at(x, z, &n.lat, &n.lon);
    n.psi_true = psi_true;
    vec_nav.push_back(n);
    return static_cast<int>(vec_nav.size()) - 1;
  }
  // Replaces the list: {4, 7} puts 4 in entry 0 and 7 in entry 1 and leaves apt_lcl_max at 1. An
  // empty list leaves it at -1. The list must fit the table.
  static void make_local(std::initializer_list<int> wrl) {
    apt_lcl_max = -1;
    for (int w : wrl) apt_lcl_to_wrl[++apt_lcl_max] = w;
  }
  // Where the code will see a stored position: the local point of its latitude and longitude.
  static void local_of(float lat, float lon, double* x, double* z) {
    double y = 0;
    xdob_xyz_with_latlonel(x, &y, z, lat, lon, 0.0);
  }

  // Gives the recorded texts in order and checks the argument of each call on the way, so those
  // checks run only in tests that call this or last_spoken.
  static std::vector<std::string> spoken() {
    std::vector<std::string> out;
    for (const standin_call_struct& c : STANDIN_calls_of("SPEECH_speakstring")) {
      EXPECT_EQ(c.args.size(), 1u);
      // The size check above doesn't stop the function, so a call without arguments must be kept
      // from reading args[0].
      if (!c.args.empty()) {
        EXPECT_EQ(c.args[0], 1.0) << "every controller message is shown";
      }
      out.push_back(c.text);
    }
    return out;
  }
  // The marker tells silence apart from a message whose text is empty.
  static std::string last_spoken() {
    const std::vector<std::string> s = spoken();
    return s.empty() ? std::string("<nothing>") : s.back();
  }
  static void clear_spoken() {
    STANDIN_record(false);
    STANDIN_record(true);
  }
};

// The user's call opening with the fixture's call sign and tail number.
inline constexpr const char* ATC_TEST_OPENING = "Trainer one two three four x ray ";
