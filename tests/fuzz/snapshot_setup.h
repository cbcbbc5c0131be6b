// The surroundings a snapshot is recalled into for the fuzz target and its seed writer: the Earth
// with the local origin at 34.5 N 117.5 W, every aircraft slot with its lists as a loaded
// aircraft has them (four engines, five gear, stores on racks 0 to 3, one of them released and
// flying), and the clocks and cockpit of a flight in progress.
#pragma once
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "core/wpn_struct.h"
#include "shell/macibm_init.h"

inline void FUZZ_snapshot_setup() {
  MACIBM_set_constants();
  con.planet_rad = 6378145.0f;
  env.planet = 0;
  env.lat_sou = 33.5f;
  env.lon_wes = -119.0f;
  mnw.locl_time = 43200.0f;
  mnw.totl_time = 600.0f;
  nav.baro_setting_HG[0] = nav.baro_setting_HG[1] = 29.92f;
  for (int p = 0; p < ACF_SLOTS; ++p) {
    clear_flt(p);
    veh_struct& v = veh[p];
    v.num_engines = 4;
    v.engn.assign(ACF_ENGINES, veh_engn_struct{});
    for (int i = 0; i < ACF_ENGINES; ++i) {
      v.engn[i].engn_type = i;  // a piston, a turboprop, a jet and others
      v.engn[i].max_pitch = 30.0f;
      v.SFC_max[i] = 0.0002f;
    }
    v.gear.assign(ACF_GEAR, veh_gear_struct{});
    v.gear_steer_EN = p % 3;
    v.throt_max_FWD = 1.0f;
    v.RSC_redline_PROP = 280.0f;
    v.MP_max = 30.0f;
    v.EPR_max = 2.0f;
    v.trq_max_eng = 1500.0f;
    v.power_max = 150000.0f;
    v.thrust_max = 20000.0f;
    v.burner_inc = 2.0f;
    v.rock_max_opt = 3.0f;
    v.max_ITT = 900.0f;
    v.max_EGT = 1500.0f;
    v.wpn.assign(ACF_WATTS, wpn_struct{});
    v.watt.assign(ACF_WATTS, veh_watt_struct{});
    for (int w = 0; w < 4; ++w) {
      v.wpn[w].type = 19;
      v.wpn[w].free_flyer = 1;
      v.watt[w].watt_x = w - 1.5f;
      v.watt[w].watt_y = -1.0f;
    }
    v.wpn[3].action_mode = 1;
    flt_struct& f = flt[p];
    f.update_type = p == 0 ? 0 : (p < 5 ? 2 : 1);
    f.dob_x = 300.0 * p;
    f.dob_y = 500.0 + 20.0 * p;
    f.dob_z = -200.0 * p;
    xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
    f.vz = -50.0f;
    f.psi = 10.0f * p;
    f.sin_phi = 0.0f;
    f.cos_phi = 1.0f;
    f.m_fixed = 80.0f;
    f.m_fuel[0] = 100.0f;
  }
}
