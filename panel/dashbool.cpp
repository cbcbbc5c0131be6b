// Panel switches and buttons.
#include "panel/dashbool.h"

#include <cmath>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/nav_struct.h"
#include "core/soun.h"
#include "core/util.h"
#include "flightmodel/state/fm_settings.h"

namespace {

constexpr int DB_GEAR_HANDLE = 13;
constexpr int DB_JETTISON = 63;
constexpr int DB_CLUTCH = 76;
constexpr int DB_KNOTS_MACH = 78;
// The gear handle's clunk.
constexpr int DB_GEAR_SOUND = 39;

void db_gear_handle() {
  if (!veh[0].gear_retract) return;
  flt[0].gear_handle = flt[0].gear_handle ? 0 : 1;
  soun.SOUND_set(DB_GEAR_SOUND, 1.0f, 1.0f);
}

void db_jettison() {
  flt_struct& f = flt[0];
  if (veh[0].jett_is_water)
    f.is_dumping_water = f.m_jettison > 0.0f ? 1 : 0;
  else
    f.m_jettison = 0.0f;
}

void db_clutch() {
  int& engaged = *FM_settings().clutch_trq_engag;
  engaged = engaged ? 0 : 1;
}

// Indicated knots per Mach in the local air: the speed of sound in knots times the root of the
// density ratio. The root is held within 0.01..1 so thin or unset air still gives a usable
// factor.
float db_knots_per_mach() {
  const float root = fltlim(std::sqrt(fltmax2(con.lcl_sig, 0.0f)), 0.01f, 1.0f);
  return con.lcl_a * con.msctokts * root;
}

void db_knots_mach() {
  const float k = db_knots_per_mach();
  nav.km_is_mach = nav.km_is_mach ? 0 : 1;
  // Before the local air is known the speed of sound is 0: the target keeps its number rather
  // than becoming infinite.
  if (!(k > 0.0f)) return;
  if (nav.km_is_mach)
    nav.asi_hold_kts_mac /= k;
  else
    nav.asi_hold_kts_mac *= k;
}

}  // namespace

void update_dashbool(int manual_type, [[maybe_unused]] int en) {
  if (manual_type < 0) return;
  ins_type = manual_type;
  switch (manual_type) {
    case DB_GEAR_HANDLE: db_gear_handle(); break;
    case DB_JETTISON: db_jettison(); break;
    case DB_CLUTCH: db_clutch(); break;
    case DB_KNOTS_MACH: db_knots_mach(); break;
    default: break;
  }
}
