// The weapons stage in the harness: the point-mass aircraft (no wings, engines or bodies, so the
// only aerodynamic forces are the stores') flying level north at 100 m/s, 1,000 m over the
// sea-level ground of a region 100 km square, the only aircraft the simulator moves; weapon records written in memory in loaded units;
// the trigger worked with start_fire and stop_fire and each frame's two force passes run as the
// weapons stage alone.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/round_struct.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/weapons/weapons.h"
#include "shell/fire_key.h"
#include "tests/flightmodel/flight_fixture.h"
#include "tests/support/call_record.h"

namespace weapons_fire_fixture {

inline constexpr float kSpeed = 100.0f;      // m/s, north
inline constexpr float kHeight = 1000.0f;    // m
inline constexpr float kHalfRegion = 50000.0f;
inline constexpr float kPeriod = 0.02f;      // s, one frame; each pass has half

class WeaponsTest : public flight_fixture::FlightTest {
 protected:
  void SetUp() override {
    start_point_mass();
    FM_set_hooks(FLIGHT_noting_hooks());
    flight_place_struct w;
    w.y = kHeight;
    w.vel[2] = -kSpeed;
    w.gear_handle = 0;
    place(w);
    saved_env_ = env;
    env.reg_x1_mtr = env.reg_z1_mtr = -kHalfRegion;
    env.reg_x2_mtr = env.reg_z2_mtr = kHalfRegion;
    saved_bro_ = vec_bro;
    vec_bro.clear();
    for (wpn_struct& w : veh[0].wpn) std::memset(&w, 0, sizeof(w));
    FIRE_reset_state();
    WPN_reset_fire_state();
    mnw.fire_key_is_down = 0;
    *settings().num_acf = 1;
    mnw.cyc_out = 0;
    mnw.totl_time = 100.0f;
    mnw.prd_FM = kPeriod * 0.5f;
  }
  void TearDown() override {
    STANDIN_record(false);
    FM_set_hooks(fm_hooks_struct());
    vec_bro = saved_bro_;
    env = saved_env_;
    FIRE_reset_state();
    WPN_reset_fire_state();
    FlightTest::TearDown();
  }

  static const fm_settings_struct& settings() { return FM_settings(); }

  // A store of `type` in slot en on an attachment at (x, y, z) from the reference point, where
  // the aircraft is and moving with it, nose along the flight; 100 kg, no area, fins or motor.
  static wpn_struct& hang(int en, int type, float x = 0.0f, float y = -1.0f, float z = 0.0f) {
    wpn_struct& w = veh[0].wpn[static_cast<size_t>(en)];
    std::memset(&w, 0, sizeof(w));
    w.type = type;
    w.free_flyer = type >= 1 && type <= 4 ? 0 : 1;
    w.total_weapon_mass_max = w.total_weapon_mass_now = 100.0f;
    veh_watt_struct& at = veh[0].watt[static_cast<size_t>(en)];
    at.watt_x = x;
    at.watt_y = y;
    at.watt_z = z;
    const flt_struct& f = flt[0];
    w.x = static_cast<float>(f.dob_x) + x;
    w.y = static_cast<float>(f.dob_y) + y;
    w.z = static_cast<float>(f.dob_z) + z;
    w.vx = f.vx;
    w.vy = f.vy;
    w.vz = f.vz;
    w.psi_wrl = f.psi;
    w.the_wrl = f.the;
    w.phi_wrl = f.phi;
    return w;
  }
  // A gun (kind 3) or rocket pod (kind 4) with rounds of 0.1 kg.
  static wpn_struct& hang_gun(int en, int type = 3, float rate = 10.0f, float rounds = 100.0f) {
    wpn_struct& w = hang(en, type);
    w.bul_rounds_per_sec = rate;
    w.bul_rounds = rounds;
    w.bul_muzzle_speed = 800.0f;
    w.bul_area = 1e-4f;
    w.total_weapon_mass_max = 0.1f;
    return w;
  }

  static int mode(int en) { return veh[0].wpn[static_cast<size_t>(en)].action_mode; }
  // Slots whose store has been released.
  static std::vector<int> released() {
    std::vector<int> out;
    for (int en = 0; en < WPN_AIRCRAFT_SLOTS; ++en) {
      const wpn_struct& w = veh[0].wpn[static_cast<size_t>(en)];
      if (w.type != 0 && w.free_flyer && w.action_mode == 1) out.push_back(en);
    }
    return out;
  }
  static int rounds_in_flight() {
    int n = 0;
    for (const vec_bro_struct& b : vec_bro) n += b.type != 0 ? 1 : 0;
    return n;
  }

  // One frame: the clock moves on, then the two force passes run the weapons stage.
  static void frame() {
    mnw.totl_time += kPeriod;
    mnw.prd_FM = kPeriod * 0.5f;
    force_weapons();
    force_weapons();
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // A press of the trigger held for one frame, and a frame with it released.
  static void press() {
    start_fire();
    frame();
    stop_fire();
    frame();
  }

  env_struct saved_env_;
  std::vector<vec_bro_struct> saved_bro_;
};

}  // namespace weapons_fire_fixture
