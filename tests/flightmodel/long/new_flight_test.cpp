// The same flights flown twice in one process with a new flight between give the same samples, one
// flight for each part of the flight model's per-flight state; with pilot inputs, frames stand
// still while paused or a window is open. Several simulated minutes in all.
#include "flightmodel/world/fm_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/mors.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/round_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/snap_struct.h"
#include "core/sound_slots.h"
#include "flightmodel/propulsion/engine_step.h"
#include "flightmodel/propulsion/jet_rocket.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/wind.h"
#include "flightmodel/world/weather_download.h"
#include "platform/random.h"
#include "shell/about_text.h"
#include "shell/event_proc.h"
#include "shell/fire_key.h"
#include "tests/flightmodel/trainer_runway_fixture.h"
#include "tests/support/call_record.h"
#include "tests/support/flight/fixture_engines.h"
#include "tests/support/flight/flight_autopilot.h"
#include "tests/support/global_guard.h"

namespace {

// ---- the same flight twice ---------------------------------------------------------------------

// The shared records a flight start fills, as the load left them; the flight model's own state is
// not among them. The harness's placing sets only part of them, so the test puts them all back
// before each flight, as the program's flight start fills them.
struct fnf_records_struct {
  std::vector<flt_struct> flts = std::vector<flt_struct>(flt, flt + ACF_SLOTS);
  std::vector<veh_struct> vehs = std::vector<veh_struct>(veh, veh + ACF_SLOTS);
  con_struct c = con;
  mnw_struct m = mnw;
  ren_struct r = ren;
  env_struct e = env;
  atm_struct a = atm;
  nav_struct n = nav;
  msc_struct s = msc;
  inet_struct i = net;
  atc_struct t = atc;
  fpl_struct f = fpl;
  std::unique_ptr<path_struct> p = std::make_unique<path_struct>(pat);
  wind_class w = wind;
  // The identifier's queue is timed on the restored clock: a queue left from a later time would
  // hold its tones back.
  mors_class o = mors;

  void restore() const {
    for (int k = 0; k < ACF_SLOTS; ++k) {
      flt[k] = flts[k];
      veh[k] = vehs[k];
    }
    con = c, mnw = m, ren = r, env = e, atm = a, nav = n, msc = s, net = i, atc = t, fpl = f;
    pat = *p;
    wind = w;
    mors = o;
  }
};

// What a flight leaves to compare: the user's aircraft, the autopilot's and radios' record and the
// annunciators every tenth frame, what it asked of the services outside the flight model, and
// what it logged.
struct fnf_flight_struct {
  std::vector<flt_plain_struct> states;
  std::vector<nav_struct> navs;
  std::vector<int> annunciators;
  std::vector<std::string> calls;
  std::vector<std::pair<int, int>> keys;
  std::string log;
  size_t alerts = 0;
};

enum class fnf_kind { autopilot, ai_flight, jet, ground_roll, dme, guns, replay };

struct fnf_row_struct {
  const char* name;
  fnf_kind kind;
  int frames;
};

const fnf_row_struct kFnfRows[] = {
    // The autopilot engaged after the start; a pitot tube and a throttle that block and stick
    // at the start, work for two seconds and then fail again, so their kept readings matter at
    // the next start; an intermittent fuel flow; the automatic views; and a non-finite value
    // the guard catches at the end.
    {"trainer on autopilot", fnf_kind::autopilot, 1500},
    // The AI flying the user's aircraft, drawing new headings and heights on its timers.
    {"trainer flown by the AI", fnf_kind::ai_flight, 1500},
    // A stalling compressor's surges.
    {"jet with a stalling compressor", fnf_kind::jet, 1500},
    // Rolling down the runway: the tyres' anti-chatter gains and last slide speeds, which only
    // a flight on its wheels reads.
    {"trainer rolling down the runway", fnf_kind::ground_roll, 500},
    // NAV1 on a DME station ahead: the DME's lagged distance carries from frame to frame.
    {"trainer tuned to a DME", fnf_kind::dme, 500},
    // A burst from a gun that fires and one whose rate of fire is 0, which is said once.
    {"trainer firing its guns", fnf_kind::guns, 500},
    // Playing back a recording with a warning, a text and a warning without a recorder sound:
    // the span of the clock whose events play, and the line said once for the warning list.
    {"trainer replaying a recording", fnf_kind::replay, 500},
};

constexpr int kFnfPitot = 2;          // failure items: the pitot tube of side 0,
constexpr int kFnfThrottleStuck = 359;  // the throttles stuck where they are
constexpr int kFnfAnnunciators = 19;
constexpr float kFnfPeriod = 0.02f;
constexpr float kFnfThrottle = 0.7f;
const char* const kFnfJet = "Aircraft/Engines/LowBypass.acf";
constexpr int kFnfDmeFrq = 11300;
constexpr int kFnfDmeType = 12;
constexpr int kFnfGun = 3;  // weapon kind
constexpr int kFnfFireFrom = 100, kFnfFireTo = 300;  // frames the trigger is held
constexpr int kFnfRecordSeconds = 20;

using NewFlightTest = runway_fixture::TrainerRunwayTest;

// The lists a row changes besides the records: navaids, rounds in flight, the airport its
// runway adds. Put back when the row ends.
struct fnf_lists_struct {
  std::vector<vec_nav_struct> navaids = vec_nav;
  std::unordered_multimap<long, long> hash = nav_hash;
  std::vector<vec_bro_struct> rounds = vec_bro;
  std::vector<vec_apt_struct> airports = vec_apt;
  std::vector<vec_rwy_geo_struct> runways = vec_rwy_geo;
  int lcl_max = apt_lcl_max;

  ~fnf_lists_struct() {
    vec_nav = navaids;
    nav_hash = hash;
    vec_bro = rounds;
    vec_apt = airports;
    vec_rwy_geo = runways;
    apt_lcl_max = lcl_max;
  }
};

// A gun in weapon slot en, hung on its attachment 1 m under the reference point.
void fnf_hang_gun(int en, float rate) {
  veh_struct& v = veh[0];
  const size_t slots = static_cast<size_t>(en) + 1;
  if (v.wpn.size() < slots) v.wpn.resize(slots);
  if (v.watt.size() < slots) v.watt.resize(slots);
  wpn_struct& w = v.wpn[static_cast<size_t>(en)];
  std::memset(&w, 0, sizeof(w));
  w.type = kFnfGun;
  w.bul_rounds_per_sec = rate;
  w.bul_rounds = 100.0f;
  w.bul_muzzle_speed = 800.0f;
  w.bul_area = 1e-4f;
  w.total_weapon_mass_max = w.total_weapon_mass_now = 0.1f;
  std::memset(&v.watt[static_cast<size_t>(en)], 0, sizeof(veh_watt_struct));
  v.watt[static_cast<size_t>(en)].watt_y = -1.0f;
}

// A DME station 0.2 deg north of the aircraft, the only navaid.
void fnf_add_dme() {
  vec_nav_struct n;
  n.type = kFnfDmeType;
  n.frq = kFnfDmeFrq;
  n.lat = static_cast<float>(flt[0].dob_lat + 0.2);
  n.lon = static_cast<float>(flt[0].dob_lon);
  n.sqr_range_deg = 4.0f;  // received within 2 deg
  std::snprintf(n.nav_id, sizeof n.nav_id, "%s", "D");
  n.in_reg = 1;
  vec_nav.assign(1, n);
  nav_hash.clear();
  nav_hash.emplace(n.frq, 0);
}

// A recording of one snapshot a second from a second before the clock on, with a warning on a
// recorder sound, a spoken text and a warning on a slot that is no recorder sound.
void fnf_record() {
  const float t0 = mnw.totl_time;
  for (int k = 0; k <= kFnfRecordSeconds; ++k) {
    snap_struct& s = pat.snap[k + 1];
    s.byt_dat[0] = 1;
    s.lcl_tot_time[1] = t0 - 1.0f + static_cast<float>(k);
  }
  pat.warn = {{t0 + 2.5f, SND_FIRST_PATH_SLOT}, {t0 + 4.5f, 1}};
  pat.text = {{t0 + 3.5f, "Gear down"}};
}

fnf_flight_struct fnf_fly(flight_harness_class& h, const fnf_records_struct& start,
                          const fnf_row_struct& row) {
  const fnf_kind kind = row.kind;
  start.restore();
  vec_bro.clear();     // no rounds in flight
  FIRE_reset_state();  // the trigger not pressed
  // The records take the program's clocks back to the load; the frame loop's pulses follow them.
  MACIBM_reset_frame_loop();
  FM_reset_settings();
  PLAT_rand_reset();
  STANDIN_record(false);
  STANDIN_record(true);
  h.clear_logs();
  const size_t alerts_before = h.alerts().size();
  flt_struct& f0 = flt[0];
  if (kind == fnf_kind::autopilot) {
    f0.fail_stat[ENG_FAIL_FUEL_FLOW] = FLT_FAILED;  // engine 0
    f0.fail_stat[kFnfPitot] = f0.fail_stat[kFnfThrottleStuck] = FLT_FAILED;
    msc.ai_views = 1;
  } else if (kind == fnf_kind::ai_flight) {
    msc.ai_flys = 1;
    f0.y_agl_mtr = 1500.0f;  // cruising from the placing's frame on, not taking off
    veh[0].has_asi_set = veh[0].has_vvi_set = veh[0].has_hdg_set = 1;
  } else if (kind == fnf_kind::jet) {
    f0.fail_stat[JR_FAIL_COMPRESSOR_STALL] = FLT_FAILED;  // engine 0
  } else if (kind == fnf_kind::dme) {
    nav.Nfreq[0] = kFnfDmeFrq;
  } else if (kind == fnf_kind::guns) {
    fnf_hang_gun(0, 10.0f);
    fnf_hang_gun(1, 0.0f);
    *FM_settings().gun_armed = 1;
  }
  flight_place_struct w;
  w.y = 1500.0;
  w.airspeed = kind == fnf_kind::jet ? 150.0f : 55.0f;
  w.throttle = kFnfThrottle;
  w.engines = flight_engine_start::running;
  if (kind == fnf_kind::ground_roll) {
    // On the runway's centre line at rest, the parking brake off.
    w.z = runway_fixture::kStartZ;
    w.y_above_ground = true;
    w.y = veh[0].h_eqlbm;
    w.the = veh[0].the_eqlbm;
    w.airspeed = 0.0f;
  }
  h.place_with_pilot_inputs(w);
  if (kind == fnf_kind::dme) fnf_add_dme();
  if (kind == fnf_kind::replay) {
    fnf_record();
    mnw.replay_mode = 7;  // play
  }

  fnf_flight_struct out;
  h.run(
      row.frames,
      [kind, frames = row.frames](int frame, flt_struct& f) {
        FLIGHT_hands_off(kFnfThrottle);
        if (kind == fnf_kind::guns) {
          if (frame >= kFnfFireFrom && frame < kFnfFireTo) start_fire();
          if (frame == kFnfFireTo) stop_fire();
        }
        if (kind != fnf_kind::autopilot) return;
        const char failing = frame < 100 || frame >= 200 ? FLT_FAILED : 0;  // as placed
        f.fail_stat[kFnfPitot] = f.fail_stat[kFnfThrottleStuck] = failing;
        if (frame == 50) {
          veh[0].has_asi_set = veh[0].has_vvi_set = veh[0].has_hdg_set = 1;
          nav.asi_hold_kts_mac = 100.0f;
          nav.vvi_hold_fpm = 300.0f;
          nav.hdg_hold_mag[0] = nav.hdg_hold_mag[1] = 90.0f;
          nav.mode_thro = 10;
          nav.mode_hdng = 11;
          nav.mode_alt_ = 14;
        }
        if (frame >= frames - 3) f.frame_ice = std::numeric_limits<float>::quiet_NaN();
      },
      kFnfPeriod,
      [&out](int frame, const flt_struct& f) {
        if (frame % 10 != 9) return;
        out.states.push_back(f);
        out.navs.push_back(nav);
        const int* codes = FM_settings().ann_code;
        out.annunciators.insert(out.annunciators.end(), codes, codes + kFnfAnnunciators);
      });
  for (const standin_call_struct& c : STANDIN_calls()) {
    std::ostringstream line;
    line << c.name << ' ' << c.text;
    for (const double a : c.args) line << ' ' << a;
    out.calls.push_back(line.str());
  }
  out.keys = h.key_commands();
  out.log = h.error_log();
  out.alerts = h.alerts().size() - alerts_before;
  return out;
}

// The frame of the first sample that differs byte for byte (or that one flight lacks), -1 when
// none does; a difference does not stop the rows after it from being flown.
template <class T>
int fnf_first_difference(const std::vector<T>& a, const std::vector<T>& b) {
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
    if (i >= a.size() || i >= b.size() || std::memcmp(&a[i], &b[i], sizeof(T)) != 0)
      return static_cast<int>(10 * i + 9);
  return -1;
}

TEST_F(NewFlightTest, TheSameFlightTwiceGivesTheSameSamples) {
  const fnf_records_struct records_before;  // the AI and view switches go back with them
  for (const fnf_row_struct& row : kFnfRows) {
    SCOPED_TRACE(row.name);
    const fnf_lists_struct lists;
    if (row.kind == fnf_kind::jet) {
      start();
      ASSERT_TRUE(FIXTURE_write_low_bypass_jet(kFnfJet));
      ASSERT_EQ(harness->load(kFnfJet), 1);
    } else {
      start_trainer();
    }
    if (row.kind == fnf_kind::ground_roll) build_runway();
    const fnf_records_struct start_records;
    const fnf_flight_struct first = fnf_fly(*harness, start_records, row);
    const fnf_flight_struct second = fnf_fly(*harness, start_records, row);
    EXPECT_EQ(fnf_first_difference(first.states, second.states), -1) << "the aircraft";
    EXPECT_EQ(fnf_first_difference(first.navs, second.navs), -1) << "the autopilot and radios";
    EXPECT_EQ(first.annunciators, second.annunciators);
    EXPECT_EQ(first.calls, second.calls);
    EXPECT_EQ(first.keys, second.keys);
    EXPECT_EQ(first.log, second.log);
    EXPECT_EQ(first.alerts, second.alerts);
    harness.reset();
  }
  records_before.restore();
}

// The harness's pilot-input frames are the program's: paused or with a window open, the aircraft
// and the clocks stand still while the script still runs.
TEST_F(NewFlightTest, PilotInputFramesStandStillWhilePausedOrAWindowIsOpen) {
  start_trainer();
  flight_place_struct w;
  w.y = 1500.0;
  w.airspeed = 55.0f;
  w.throttle = kFnfThrottle;
  w.engines = flight_engine_start::running;
  harness->place_with_pilot_inputs(w);
  const struct {
    const char* name;
    int paused, top_win;
  } rows[] = {{"paused", 1, 0}, {"weight window open", 0, 6}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    mnw.paused = row.paused;
    mnw.top_win = row.top_win;
    const flt_plain_struct before = flt[0];
    const float clock = mnw.totl_time;
    int scripted = 0;
    harness->run(20, [&](int, flt_struct&) { ++scripted; }, kFnfPeriod);
    EXPECT_EQ(scripted, 20);
    EXPECT_EQ(flt[0].dob_x, before.dob_x);
    EXPECT_EQ(flt[0].dob_y, before.dob_y);
    EXPECT_EQ(flt[0].dob_z, before.dob_z);
    EXPECT_EQ(flt[0].vz, before.vz);
    EXPECT_EQ(mnw.totl_time, clock);
  }
  mnw.paused = mnw.top_win = 0;
  const double z = flt[0].dob_z;
  harness->run(20, {}, kFnfPeriod);
  EXPECT_NE(flt[0].dob_z, z);
}

}  // namespace
