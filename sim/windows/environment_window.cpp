// Window 21: the physical constants of the planet flown on. Gravity follows from the planet's
// parameter and radius every frame; the two buttons load the standard sets.
#include "core/con_struct.h"
#include "scenery/formats/planet.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "sim/windows/util_atm_apt_tim.h"
#include "sim/windows/windows.h"

// Lets the user edit the planet's constants, showing mu and radius in other units than the stored
// ones. Each call works out gravity, handles the two buttons, copies mu and radius into locals for
// their fields to edit, and stores them back at the end; the remaining fields edit con directly.
void manage_env() {
  BTN_fillwin(1, 19);
  float x2 = 0, y2 = 0;
  BTN_subwin(0.0f, 13, -1.0f, -1.0f, -1.0f, -1.0f, "", x2, y2);

  // Worked out anew on each call, so a number typed into the gravity field lasts only until the
  // next one.
  con.lcl_g = ENV_gravity(con.planet_mu, con.planet_rad);
  if (BTN_action(300.0f, 365.0f, 0, 0, "Set to Earth Standard")) set_planet_specs(0);
  if (BTN_action(300.0f, 315.0f, 0, 0, "Set to Mars Standard")) set_planet_specs(1);

  // Read after the buttons: copies taken earlier would be stored back below and undo the mu and
  // radius a button has just loaded.
  float mu = ENV_mu_shown(con.planet_mu), rad = ENV_rad_shown(con.planet_rad);
  BTN_flt_range(250.0f, 265.0f, con.lcl_g, 8, 4, 0.0f, 9999.9999f,
                "G|(m/s, controlled by planet mu and radius)");
  BTN_flt_range(100.0f, 365.0f, mu, 6, 5, 0.0f, 9.99999f, "planet mu|(x10^14)");
  BTN_flt_range(100.0f, 315.0f, rad, 6, 0, ENV_RAD_KM_MIN, ENV_RAD_KM_MAX, "planet radius|(km)");
  BTN_flt_range(100.0f, 265.0f, con.planet_mu_air, 8, 7, 0.0f, 9.9999999f, "viscosity of air");
  BTN_flt_range(100.0f, 215.0f, con.planet_rho_water, 4, 0, 0.0f, 9999.0f,
                "density of water|(kg/mmm)");
  BTN_flt_range(100.0f, 165.0f, con.sl_T_cel, 4, 0, -9999.0f, 9999.0f,
                "temperature at sea level|(deg C)");
  BTN_flt_range(100.0f, 115.0f, con.sl_P_pas, 8, 0, 0.0f, 99999999.0f,
                "pressure at sea level|(pascals)");
  BTN_flt_range(100.0f, 65.0f, con.sl_r_met, 8, 4, ENV_RHO_MIN, ENV_RHO_MAX,
                "density of air at sea level|(kg/mmm)");
  con.planet_mu = ENV_mu_stored(mu);
  con.planet_rad = ENV_rad_stored(rad);
}
