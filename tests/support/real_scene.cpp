// The real scenes' places, views, autopilot and weather, set on the simulator's own start.
#include "tests/support/real_scene.h"

#include <cstring>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/start_codes.h"
#include "flightmodel/state/fm_settings.h"
#include "render/view_commands.h"
#include "shell/menu_commands.h"
#include "shell/program_hooks.h"
#include "sim/stg_struct.h"
#include "tools/datagen/datagen.h"

const real_scene_row_struct REAL_SCENE_rows[3] = {
    {"runway06_cockpit", real_scene_case::runway},
    {"chase_300m", real_scene_case::chase_above},
    {"coast_1500m_clouds", real_scene_case::coast_clouds},
};

namespace {

// The trainer's autopilot holding `alt_ft`, heading `hdg` and 100 kt with the autothrottle, the
// selectors it reads fitted.
void real_scene_autopilot(float alt_ft, float hdg) {
  veh[0].has_asi_set = veh[0].has_hdg_set = veh[0].has_vvi_set = veh[0].has_alt_set = 1;
  nav.asi_hold_kts_mac = 100.0f;
  nav.alt_hold_ft_dial = nav.alt_hold_ft_use = alt_ft;
  nav.hdg_hold_mag[0] = nav.hdg_hold_mag[1] = hdg;
  nav.mode_thro = 10;
  nav.mode_alt_ = 15;
  nav.mode_hdng = 11;
}

// An air start as the map windows make one: the region moved when the place lies outside it, then
// the custom start at 100 kt, on the autopilot.
void real_scene_air_start(double lat, double lon, float alt_msl, float psi) {
  stg.cus_lat = static_cast<float>(lat);
  stg.cus_lon = static_cast<float>(lon);
  stg.cus_alt = alt_msl;
  stg.cus_psi = psi;
  stg.cus_v = 100.0f * con.ktstomsc;
  const program_hooks_struct& h = MACIBM_program_hooks();
  if (h.check_for_shift) h.check_for_shift(lat, lon);
  if (h.init_flt_0) h.init_flt_0(START_CUSTOM, 0);
  real_scene_autopilot(alt_msl * con.mtrstoft, psi);
}

// The true heading of the loaded default airport's runway 06, along which the default start sits.
float real_scene_runway_psi() {
  for (const vec_apt_struct& a : vec_apt)
    if (std::strncmp(a.apt_id, "KSBD", 4) == 0 && !a.rwy.empty()) return a.rwy[0].psi_true;
  return 60.0f;
}

}  // namespace

int REAL_SCENE_view(real_scene_case which) {
  return which == real_scene_case::chase_above ? MENU_CMD_VIEW_CHASE : MENU_CMD_VIEW_FORWARD;
}

void REAL_SCENE_set(real_scene_case which) {
  switch (which) {
    case real_scene_case::runway:  // the default start itself: the cockpit on runway 06
      break;
    case real_scene_case::chase_above:
      real_scene_air_start(DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON,
                           static_cast<float>(flt[0].dob_y) + 300.0f, real_scene_runway_psi());
      ZOOM_poke_view(MENU_CMD_VIEW_CHASE);
      break;
    case real_scene_case::coast_clouds:
      // A scattered layer of heaped clouds above (its base at 2,100 m) besides the default's
      // high sheet, 15 km east of the shore, looking west over it to the sea.
      atm.cld_type[0] = 3;
      atm.base_h_MSL[0] = 2100.0f;
      atm.tops_h_MSL[0] = 2100.0f;
      real_scene_air_start(34.1, -118.40, 1500.0f, 270.0f);
      break;
    case real_scene_case::flight:
      real_scene_air_start(DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON, 1500.0f, 180.0f);
      break;
  }
}

void REAL_SCENE_hold() {
  atm.vis_frmult = 1.0f;
  *FM_settings().warn_frame = 0;
}
