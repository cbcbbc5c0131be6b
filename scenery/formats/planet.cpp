// Standard constants of Earth and Mars.
#include "scenery/formats/planet.h"

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/nav_struct.h"

namespace {

struct planet_specs_struct {
  float mu;         // gravitational parameter GM, m3/s2
  float rad;        // radius, m
  float mu_air;     // dynamic viscosity of the air, kg/(m s)
  float rho_water;  // kg/m3
  float sl_T_cel;   // standard sea-level temperature, deg C
  float sl_P_pas;   // standard sea-level pressure, Pa
  float sl_r_met;   // standard sea-level density, kg/m3
  float baro_HG;    // altimeter setting, inches of mercury
};

// Mars's altimeter setting is Earth's scaled by the density ratio (29.92 x 0.01505 / 1.225), not
// the inches of mercury its 920 Pa would give.
constexpr planet_specs_struct PLANET_SPECS[2] = {
    {3.986012e14f, 6378145.0f, 1.7894e-5f, 1000.0f, 15.0f, 101325.0f, 1.225f, 29.92f},
    {4.2845e13f, 3396200.0f, 1.7894e-5f, 1000.0f, -60.0f, 920.0f, 0.01505f, 0.3676f},
};

// The radius that makes one degree of arc 60 nautical miles.
constexpr double PLANET_NM_RADIUS = 6378145.0;

}  // namespace

void set_planet_specs(int planet) {
  const int p = planet == 1 ? 1 : 0;
  const planet_specs_struct& s = PLANET_SPECS[p];
  env.planet = p;
  con.planet_mu = s.mu;
  con.planet_rad = s.rad;
  con.planet_mu_air = s.mu_air;
  con.planet_rho_water = s.rho_water;
  con.sl_T_cel = s.sl_T_cel;
  con.sl_P_pas = s.sl_P_pas;
  con.sl_r_met = s.sl_r_met;
  nav.baro_setting_HG[0] = s.baro_HG;
  nav.baro_setting_HG[1] = s.baro_HG;
  con.planet_deg_mtrs = static_cast<float>(static_cast<double>(con.planet_rad) *
                                           static_cast<double>(con.nmtomtrs) * 60.0 /
                                           PLANET_NM_RADIUS);
}
