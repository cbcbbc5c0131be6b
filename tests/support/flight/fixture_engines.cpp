// The trainer with the other engine kinds.
#include "tests/support/flight/fixture_engines.h"

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "tests/support/flight/flight_trainer.h"

namespace {

// A jet at the nose in place of the propeller engine, with fuel for a minute on the burner.
void jet_airframe(veh_struct& v, int kind) {
  veh_engn_struct& e = v.engn[0];
  e.engn_type = kind;
  e.SFC_idle = 1.0f;  // lb per lb of thrust per hour
  v.SFC_max[0] = 0.8f;
  v.face_jet = 2.0f;  // sq ft
  v.crit_alt_jet = 0.0f;
  v.max_mach_eff = 2.0f;
  v.spool_time_jet = 2.0f;
  v.fuel_intro_time_jet = 2.0f;
  v.has_igniter = 1;
  v.m_fuel_tot = 1000.0f;
  v.m_max = 3500.0f;
}

}  // namespace

bool FIXTURE_write_low_bypass_jet(const std::string& rel) {
  return FLIGHT_write_trainer(rel, [](veh_struct& v) {
    jet_airframe(v, 4);
    v.thrust_max = 2500.0f;
    v.burner_inc = 1500.0f;
  });
}

bool FIXTURE_write_high_bypass_jet(const std::string& rel) {
  return FLIGHT_write_trainer(rel, [](veh_struct& v) {
    jet_airframe(v, 5);
    v.thrust_max = 3000.0f;
    v.face_jet = 4.0f;
    v.burner_inc = 0.0f;
  });
}

bool FIXTURE_write_rocket_plane(const std::string& rel) {
  return FLIGHT_write_trainer(rel, [](veh_struct& v) {
    veh_engn_struct& e = v.engn[0];
    e.engn_type = 6;
    e.SFC_idle = 10.0f;
    v.SFC_max[0] = 10.0f;
    v.rock_max_sl = 2000.0f;
    v.rock_max_opt = 2200.0f;
    v.rock_max_vac = 2400.0f;
    v.rock_h_opt = 30000.0f;  // ft
    v.fuel_intro_time_jet = 0.5f;
    v.m_fuel_tot = 1000.0f;
    v.m_max = 3500.0f;
    v.jato_thrust = 1000.0f;
    v.jato_theta = 10.0f;
    v.jato_Y = -1.5f;  // ft, below and at the centre of gravity's station
    v.jato_Z = v.cgZ;
    v.jato_dur = 10.0f;
    v.puff_xyz[0] = 100.0f, v.puff_xyz[1] = 150.0f, v.puff_xyz[2] = 200.0f;
    v.puff_LMN[0] = 500.0f, v.puff_LMN[1] = 800.0f, v.puff_LMN[2] = 400.0f;
  });
}

bool FIXTURE_write_electric(const std::string& rel) {
  return FLIGHT_write_trainer(rel, [](veh_struct& v) {
    veh_engn_struct& e = v.engn[0];
    e.engn_type = 3;
    e.SFC_idle = 0.0f;
    v.SFC_max[0] = 0.0f;
    v.power_max = 120.0f;
    v.RSC_idlespeed_ENGN = 0.0f;
    v.has_mixture = 0;
  });
}

bool FIXTURE_write_turboprop(const std::string& rel, int kind) {
  if (kind != 2 && kind != 8) return false;
  return FLIGHT_write_trainer(rel, [kind](veh_struct& v) {
    veh_engn_struct& e = v.engn[0];
    e.engn_type = kind;
    e.SFC_idle = 0.7f;  // lb per hp per hour
    v.SFC_max[0] = 0.6f;
    v.power_max = 300.0f;
    v.RSC_idlespeed_ENGN = 1000.0f;
    v.RSC_redline_ENGN = 2700.0f;
    v.fuel_intro_time_prop = 2.0f;
    v.has_igniter = 1;
  });
}
