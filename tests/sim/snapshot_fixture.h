// Aircraft states made in code for the snapshot tests, and a fixture that puts back every record a
// save or recall reads or writes.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "core/ren_struct.h"
#include "core/snap_struct.h"
#include "flightmodel/world/region_shift.h"
#include "shell/macibm_init.h"
#include "sim/snapshot.h"
#include "sim/stg_struct.h"
#include "tests/support/global_guard.h"

namespace snapshot_fixture {

struct snp_t_state_struct {
  double x, y, z;
  float vx, vy, vz;
  float the, psi, phi;
};

// Slot p at the given local state, its geographic position worked out as the step does.
inline void put(int p, const snp_t_state_struct& s) {
  flt_struct& f = flt[p];
  f.dob_x = s.x;
  f.dob_y = s.y;
  f.dob_z = s.z;
  xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, s.x, s.y, s.z);
  f.vx = s.vx;
  f.vy = s.vy;
  f.vz = s.vz;
  f.the = s.the;
  f.psi = s.psi;
  f.phi = s.phi;
}

inline snap_struct saved(int p, const snp_t_state_struct& s) {
  put(p, s);
  snap_struct r{};
  snap_save(&r, p);
  return r;
}

// The aircraft's lists as a loaded aircraft has them, and the full scales of its engine bytes.
inline void load_lists(int p) {
  veh_struct& v = veh[p];
  v.engn.assign(ACF_ENGINES, veh_engn_struct{});
  v.gear.assign(ACF_GEAR, veh_gear_struct{});
  v.wpn.clear();
  v.watt.clear();
  for (veh_engn_struct& e : v.engn) e.max_pitch = 29.0f;
  v.throt_max_FWD = 1.0f;
  v.RSC_redline_PROP = 254.0f;
  v.MP_max = 29.0f;
  v.EPR_max = 0.0f;
  v.trq_max_eng = 0.0f;
  for (float& s : v.SFC_max) s = 0.5f;
  v.power_max = 2.0f;  // propeller engines: fuel-flow scale 0.5 * 2 + 1
  v.max_ITT = 899.0f;
  v.max_EGT = 0.0f;
  v.gear_steer_EN = 0;
}

// One state of slot p with the shared cockpit records, every value on a whole byte or a half
// (the golden record's values are worked out by hand from these).
inline void set_golden_state(int p) {
  clear_flt(p);
  load_lists(p);
  nav = nav_struct{};
  ren.night_vision_on = 0;
  stg.BB_pullup = stg.ann_code[0] = 0;
  flt_struct& f = flt[p];
  mnw.locl_time = 43200.5f;
  mnw.totl_time = 812.25f;
  f.dob_lat = 34.5;
  f.dob_lon = -117.5;
  f.dob_ele = 1523.5;
  f.vx = 1.5f, f.vy = -2.5f, f.vz = 3.5f;
  f.P = 4.0f, f.Q = -5.0f, f.R = 6.0f;
  f.the = 7.5f, f.psi = 271.0f, f.phi = -33.0f;
  f.m_jettison = 10.0f;
  f.m_fixed = 90.0f;
  f.m_fuel[0] = 100.0f, f.m_fuel[1] = 50.0f, f.m_fuel[2] = 25.0f;
  f.ind_v_kts[0] = 120.0f, f.ind_v_kts[1] = 99.0f;
  f.y_agl_mtr = 300.0f;
  nav.asi_hold_kts_mac = 110.0f;
  nav.radalt_bug_ft = 200.0f;
  nav.alt_hold_ft_dial = 5500.0f;
  nav.Nfreq[0] = 11170, nav.Nfreq[1] = 10890, nav.Nfreq[2] = 210, nav.Nfreq[3] = 350;

  f.onground_any = 1;
  f.gear_handle = 1;
  f.engn[0].burning_fuel = 1;
  f.engn[3].burner_on = 1;
  f.nav_lite = 1;
  nav.has_dme[0] = 1;
  stg.ann_code[1] = 1;

  env.boat_x[0] = 1000.0f, env.boat_z[0] = 3000.0f;
  env.boat_x[1] = -2000.0f, env.boat_z[1] = -4000.0f;
  env.boat_psi[0] = 90.0f, env.boat_psi[1] = 270.0f;

  f.FC_ptch = 0.0f, f.FC_roll = 1.0f, f.FC_hdng = -1.0f;
  f.handle_rat_req = 0.5f, f.handle_rat_act = 0.2f;
  f.fla1_rat = 1.0f;
  for (int g = 0; g < 5; ++g) veh[p].gear[g].dep_rat = 1.0f;
  f.ind_compass = 90.0f;
  f.Mach = 0.4f;
  f.ind_vvi_fpm[0] = 1000.0f;
  f.g_nrml = 1.0f;
  f.gear[0].tire_steer = 45.0f;
  nav.mode_fdir = 2;
  nav.mode_hdng = 11;
  nav.mode_alt_ = 300;
  nav.OBS_mag[0][0] = 180.0f;
  nav.dme_dist_nm[1] = 50.0f;
  nav.ntf[0][0] = 1, nav.ntf[1][0] = 2;
  nav.nav_type[0] = 3;
  nav.hdg_hold_mag[0] = 360.0f;
  nav.baro_setting_HG[0] = nav.baro_setting_HG[1] = 29.92f;
  con.lcl_T_cel = 15.0f;

  flt_engn_struct& e = f.engn[0];
  e.thro_ref = 1.0f;
  e.prop_rsc = 127.5f;
  e.mixt = 1.0f;
  e.N1 = 110.0f;
  e.N2 = 55.0f;
  e.MPR = 30.0f;
  e.FF_kgs = 0.5f;
  e.ITT = 450.0f;
  e.pitch_deg_ref = 15.0f;
  e.DVinc = 35.0f;
  f.fail_stat[0] = 6, f.fail_stat[1] = 1, f.fail_stat[2] = 127, f.fail_stat[3] = 0;
}

// A state of slot p with values between the bytes' steps, its geographic position agreeing with
// its local one.
inline void set_round_trip_state(int p) {
  set_golden_state(p);
  veh[p].max_EGT = 1499.0f;
  flt_struct& f = flt[p];
  f.dob_x = 120.0, f.dob_y = 1500.0, f.dob_z = -340.0;
  xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
  f.FC_ptch = 0.3f;
  f.handle_rat_act = 0.6f;
  f.fla1_rat = 0.4f;
  f.sbrk_rat = 0.25f;
  f.elev_trim = -0.2f;
  f.frame_ice = 0.1f;
  veh[p].gear[2].dep_rat = 0.75f;
  f.gear[1].tire_vrt_def_veh = 0.05f;
  f.engn[1].cyclic_ailn_disc_tilt = -7.0f;
  f.ind_compass = 123.0f;
  f.Mach = 0.7f;
  f.ind_vvi_fpm[0] = -1500.0f;
  f.alpha = 4.0f;
  f.ind_TR_roll_deg[0] = 12.0f;
  f.gear[0].tire_steer = -20.0f;
  nav.fd_ptch = 5.0f;
  nav.OBS_mag[1][0] = 270.0f;
  nav.dme_dist_nm[0] = 42.0f;
  nav.hdef_dots[1][0] = -1.2f;
  nav.hdg_hold_mag[0] = 200.0f;
  nav.vvi_hold_fpm = 700.0f;
  nav.baro_setting_HG[0] = 30.12f;
  con.lcl_T_cel = 22.0f;
  f.engn[0].thro_ref = 0.7f;
  f.engn[2].N1 = 80.0f;
  f.engn[2].burning_fuel = 1;
  f.engn[1].FF_kgs = 0.3f;
  f.engn[3].EGT = 900.0f;
  env.boat_psi[1] = 200.0f;
  f.fail_stat[0] = 6, f.fail_stat[1] = 5, f.fail_stat[2] = 0, f.fail_stat[3] = 3;
}

// Every field a recall writes set to something else.
inline void scramble(int p) {
  flt_struct& f = flt[p];
  f.dob_x = f.dob_y = f.dob_z = 4321.0;
  f.dob_lat = f.dob_lon = f.dob_ele = 12.0;
  f.vx = f.vy = f.vz = f.P = f.Q = f.R = 77.0f;
  f.the = f.psi = f.phi = 33.0f;
  f.m_jettison = f.m_fixed = f.m_fuel[0] = f.m_fuel[1] = f.m_fuel[2] = 1.0f;
  f.ind_v_kts[0] = f.ind_v_kts[1] = f.y_agl_mtr = 3.0f;
  f.FC_ptch = f.FC_roll = f.FC_hdng = f.handle_rat_act = f.fla1_rat = f.sbrk_rat = 0.9f;
  f.frame_ice = f.window_ice = f.ind_compass = f.Mach = f.alpha = 0.9f;
  f.onground_any = f.gear_handle = f.nav_lite = 0;
  for (flt_engn_struct& e : f.engn) e.N1 = e.thro_ref = e.FF_kgs = e.EGT = 5.0f;
  for (flt_gear_struct& g : f.gear) g.tire_steer = g.tire_vrt_def_veh = 0.5f;
  for (veh_gear_struct& g : veh[p].gear) g.dep_rat = 0.5f;
  for (int i = 0; i < 4; ++i) f.fail_stat[i] = 9;
  if (p == 0) {
    nav.Nfreq[0] = nav.Nfreq[1] = nav.Nfreq[2] = nav.Nfreq[3] = 1;
    nav.OBS_mag[0][0] = nav.hdg_hold_mag[0] = 1.0f;
    nav.mode_hdng = nav.has_dme[0] = 0;
    con.lcl_T_cel = -50.0f;
  }
  env.boat_x[0] = env.boat_z[1] = env.boat_psi[0] = 5.0f;
  mnw.locl_time = mnw.totl_time = 1.0f;
}

// The bytes of every record a recall may touch: the ten flight records with their lists, the
// aircraft lists it writes, the cockpit, the surroundings and the clocks.
struct snp_t_records_struct {
  std::vector<unsigned char> bytes;
  bool operator==(const snp_t_records_struct& o) const { return bytes == o.bytes; }
};

inline void append(std::vector<unsigned char>* out, const void* p, size_t n) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  out->insert(out->end(), b, b + n);
}

inline snp_t_records_struct records() {
  snp_t_records_struct r;
  for (int p = 0; p < ACF_SLOTS; ++p) {
    const flt_plain_struct& plain = flt[p];
    append(&r.bytes, &plain, offsetof(flt_plain_struct, end_of_data));
    for (const flt_engn_struct& e : flt[p].engn) append(&r.bytes, &e, sizeof e);
    for (const flt_gear_struct& g : flt[p].gear) append(&r.bytes, &g, sizeof g);
    for (const veh_gear_struct& g : veh[p].gear) append(&r.bytes, &g, sizeof g);
  }
  append(&r.bytes, &nav, sizeof nav);
  append(&r.bytes, &env, sizeof env);
  append(&r.bytes, &con, sizeof con);
  append(&r.bytes, &ren, sizeof ren);
  append(&r.bytes, &stg, sizeof stg);
  append(&r.bytes, &mnw.locl_time, sizeof mnw.locl_time);
  append(&r.bytes, &mnw.totl_time, sizeof mnw.totl_time);
  return r;
}

// Puts back the records a snapshot reads and writes, and starts from the Earth with the local
// origin at 34.5 N 117.5 W (the golden state's position), a user and an AI slot with their lists.
class SnapshotTest : public ::testing::Test {
 protected:
  global_guard_class guard_;
  std::unique_ptr<std::array<flt_struct, ACF_SLOTS>> saved_flt_ =
      std::make_unique<std::array<flt_struct, ACF_SLOTS>>();
  std::unique_ptr<std::array<veh_struct, ACF_SLOTS>> saved_veh_ =
      std::make_unique<std::array<veh_struct, ACF_SLOTS>>();
  con_struct saved_con_ = con;
  env_struct saved_env_ = env;
  nav_struct saved_nav_ = nav;
  ren_struct saved_ren_ = ren;
  stg_struct saved_stg_ = stg;
  inet_struct saved_net_ = net;
  int saved_emer_ = ins_emer01;

  void SetUp() override {
    for (int p = 0; p < ACF_SLOTS; ++p) (*saved_flt_)[p] = flt[p];
    for (int p = 0; p < ACF_SLOTS; ++p) (*saved_veh_)[p] = veh[p];
    MACIBM_set_constants();
    con.planet_rad = 6378145.0f;  // the Earth's, which the planet selection sets
    env = env_struct{};
    env.planet = 0;
    env.lat_sou = 33.5f;
    env.lon_wes = -119.0f;
    nav = nav_struct{};
    net = inet_struct{};
    ins_emer01 = 0;
    REGION_reset_state();
    for (int p : {0, 3}) {
      clear_flt(p);
      load_lists(p);
    }
  }
  void TearDown() override {
    for (int p = 0; p < ACF_SLOTS; ++p) flt[p] = (*saved_flt_)[p];
    for (int p = 0; p < ACF_SLOTS; ++p) veh[p] = (*saved_veh_)[p];
    con = saved_con_;
    env = saved_env_;
    nav = saved_nav_;
    ren = saved_ren_;
    stg = saved_stg_;
    net = saved_net_;
    ins_emer01 = saved_emer_;
  }
};

}  // namespace snapshot_fixture
