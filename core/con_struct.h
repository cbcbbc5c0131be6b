// Planet constants, the air at the user's aircraft, and the unit conversion factors.
//
// The global record `con` is cleared at start-up, which then fills the conversion factors once;
// `set_planet_specs` loads the planet fields, the world step rewrites the local air every frame,
// and the preferences and the environment window may change the planet fields. Main thread only;
// the navaid reader on a worker thread reads `fttomtrs`, which nothing changes meanwhile.
#pragma once
#include <type_traits>

struct con_struct {
  // The planet, loaded by set_planet_specs.
  float planet_mu;         // gravitational parameter GM, m^3/s^2
  float planet_rad;        // planet radius, m
  float planet_mu_air;     // dynamic viscosity of the air, kg/(m s)
  float planet_rho_water;  // density of water, kg/m^3
  float planet_deg_mtrs;   // metres per degree of arc on the surface
  float sl_T_cel;          // sea-level temperature, deg C
  float sl_P_pas;          // sea-level pressure, Pa
  float sl_r_met;          // sea-level standard air density, kg/m^3

  // The air at the user's aircraft, updated by the world step.
  float lcl_T_cel;        // static temperature, deg C
  float lcl_T_cel_total;  // total (ram) temperature, deg C
  float lcl_P_pas;        // static pressure, Pa
  float lcl_r_met;        // density, kg/m^3
  float lcl_sig;          // density ratio lcl_r_met / 1.225
  float lcl_a;            // speed of sound, m/s
  float lcl_g;            // gravity, m/s^2

  // Constants and conversion factors, filled once at start-up.
  float pi;
  float pim2;
  float pid2;
  float R;  // gas constant of the air
  float c;
  float g;
  float lb_per_gallon_gas;
  float lbstokgs;
  float kgstolbs;
  float fttomtrs;
  float mtrstoft;
  float hptowatt;
  float watttohp;
  float radtodeg;
  float degtorad;
  float ktstofps;
  float fpstokts;
  float ktstomsc;
  float msctokts;
  float rpmtorsc;
  float rsctorpm;
  float fpmtomsc;
  float msctofpm;
  float nmtomtrs;
  float mtrstonm;
  float sftosmtr;
  float smtrtosf;
  float lbstontn;
  float ntntolbs;
  float ftlbtonm;
  float nmtoftlb;
  float endtomed;
  float medtoend;
  float enptomep;
  float meptoenp;
  float enItomtI;
  float mtltoenl;
  float nm_to_sm;
  float sm_to_nm;
  float pasto_hg;
  float hg_topas;
  float milto_hg;
  float hg_tomil;
  float lbhtokgs;
  float kgstolbh;

  // Preference switches.
  int metric_temp;
  int metric_press;
};

static_assert(std::is_trivially_copyable_v<con_struct>);
static_assert(sizeof(con_struct) == 62 * 4, "60 floats and 2 ints, no padding");

// Defined with the other globals in core/hl_types.cpp.
extern con_struct con;
