// Standard temperature layers of Earth and Mars, and the local air at the user's aircraft.
#include "flightmodel/state/atmosphere.h"

#include <cmath>

#include "aircraft/std_atmosphere.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/util.h"

namespace {

constexpr float ATM_KELVIN = 273.15f;
constexpr float ATM_MIN_KELVIN = 1.0f;  // below this a temperature has no meaning here
constexpr float ATM_RHO_SL_REF = 1.225f;  // kg/m3, the reference of the density ratio
constexpr float ATM_GAMMA = 1.4f;

// Temperature layers: heights (m) and temperatures (deg C), linear between rows.
constexpr float ATM_EARTH_H[6] = {0.0f, 11019.0f, 25100.0f, 47350.0f, 53445.0f, 80772.0f};
constexpr float ATM_EARTH_T[6] = {15.0f, -56.5f, -56.5f, -2.5f, -2.5f, -92.5f};
constexpr float ATM_MARS_H[3] = {0.0f, 5000.0f, 40000.0f};
constexpr float ATM_MARS_T[3] = {-60.15f, -60.15f, -131.15f};

// Standard sea level of each planet: pressure (Pa) and temperature (K).
constexpr float ATM_P0[2] = {101325.0f, 920.0f};
constexpr float ATM_T0[2] = {288.15f, 213.15f};

float atm_kelvin(float cel) { return std::fmax(cel + ATM_KELVIN, ATM_MIN_KELVIN); }

// Pressure and temperature ratios of the day against the planet's standard sea level.
void atm_day_ratios(float* baro, float* temp) {
  *baro = 1.0f;
  *temp = 1.0f;
  if (env.planet != 0 && env.planet != 1) return;
  *baro = con.sl_P_pas / ATM_P0[env.planet];
  *temp = atm_kelvin(con.sl_T_cel) / ATM_T0[env.planet];
}

// Density of the day from the standard density: no pressure, no air.
float atm_day_density(float rho_std, float baro, float temp) {
  if (!(baro > 0.0f)) return 0.0f;
  return rho_std * baro / temp;
}

}  // namespace

float find_temp_cel(float h) {
  if (env.planet == 0) {
    const float dT = con.sl_T_cel - ATM_EARTH_T[0];
    if (h < ATM_EARTH_H[1])
      return dT + extrap(ATM_EARTH_H[0], ATM_EARTH_T[0], ATM_EARTH_H[1], ATM_EARTH_T[1], h);
    for (int i = 1; i < 5; ++i)
      if (h >= ATM_EARTH_H[i] && h < ATM_EARTH_H[i + 1])
        return dT + extrap(ATM_EARTH_H[i], ATM_EARTH_T[i], ATM_EARTH_H[i + 1], ATM_EARTH_T[i + 1],
                           h);
    return dT + ATM_EARTH_T[5];
  }
  if (env.planet == 1) {
    const float dT = con.sl_T_cel - ATM_MARS_T[0];
    if (h < ATM_MARS_H[1])
      return dT + extrap(ATM_MARS_H[0], ATM_MARS_T[0], ATM_MARS_H[1], ATM_MARS_T[1], h);
    if (h < ATM_MARS_H[2])
      return dT + extrap(ATM_MARS_H[1], ATM_MARS_T[1], ATM_MARS_H[2], ATM_MARS_T[2], h);
    return dT + ATM_MARS_T[2];
  }
  return 0.0f;
}

float find_current_rho_rat() {
  float baro, temp;
  atm_day_ratios(&baro, &temp);
  return atm_day_density(1.0f, baro, temp);
}

void update_local_air() {
  const flt_struct& f = flt[0];
  const float y = static_cast<float>(f.dob_y);
  const float ele = static_cast<float>(f.dob_ele);

  con.lcl_g = con.planet_mu / sqr(con.planet_rad + y);
  con.lcl_T_cel = find_temp_cel(ele);
  float baro, temp;
  atm_day_ratios(&baro, &temp);
  con.lcl_r_met = atm_day_density(find_standard_rho(env.planet, ele), baro, temp);
  const float t_k = atm_kelvin(con.lcl_T_cel);
  con.lcl_P_pas = t_k * con.lcl_r_met * con.R;
  con.lcl_sig = con.lcl_r_met / ATM_RHO_SL_REF;
  con.lcl_a = std::sqrt(con.R * ATM_GAMMA * t_k);
  const float mach = con.lcl_a > 0.0f ? f.AV_msc / con.lcl_a : 0.0f;
  con.lcl_T_cel_total = t_k * (1.0f + 0.2f * mach * mach) - ATM_KELVIN;
}
