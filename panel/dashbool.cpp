// Panel switches and buttons.
#include "panel/dashbool.h"

#include <cmath>
#include <vector>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/nav_struct.h"
#include "core/soun.h"
#include "core/util.h"
#include "core/wpn_struct.h"
#include "aircraft/geometry/geometry.h"
#include "flightmodel/state/fm_settings.h"
#include "shell/sound_entry.h"
#include "shell/standins.h"

namespace {

constexpr int DB_PRE_ROTATE = 11;
constexpr int DB_GEAR_HANDLE = 13;
constexpr int DB_FUEL_DUMP = 21;
constexpr int DB_YAW_DAMPER = 61;
constexpr int DB_ARREST_HOOK = 62;
constexpr int DB_DRAG_CHUTE = 64;
constexpr int DB_JATO = 65;
constexpr int DB_ART_STAB = 69;
constexpr int DB_WATER_SCOOP = 70;
constexpr int DB_DROP_TANK = 71;
constexpr int DB_FADEC = 94;
constexpr int DB_IDLE_SPEED = 95;
constexpr int DB_JETTISON = 63;
constexpr int DB_CLUTCH = 76;
constexpr int DB_KNOTS_MACH = 78;
// The gear handle's clunk.
constexpr int DB_GEAR_SOUND = 39;
// The weapon type of a droppable fuel tank, and the stations that can carry one.
constexpr int DB_WPN_DROP_TANK = 23;
constexpr int DB_WPN_STATIONS = 24;
// JATO below this many seconds of burn counts as spent.
constexpr float DB_JATO_LEFT_MIN = 0.01f;

void db_toggle(int& flag) { flag = flag ? 0 : 1; }

// A per-engine switch of engine en; an engine outside the record does nothing.
void db_toggle_engine(int* flags, int en) {
  if (en < 0 || en >= FM_SET_ENGINES) return;
  db_toggle(flags[en]);
}

void db_jato() { *FM_settings().jato_on = flt[0].jato_left > DB_JATO_LEFT_MIN ? 1 : 0; }

// Releases the highest station's drop tank that is still carried: one tank per command.
void db_drop_tank() {
  std::vector<wpn_struct>& wpn = veh[0].wpn;
  for (int i = DB_WPN_STATIONS - 1; i >= 0; --i) {
    if (!wpn_can_exist(0, i)) continue;
    wpn_struct& w = wpn[static_cast<size_t>(i)];
    if (w.type != DB_WPN_DROP_TANK || (w.free_flyer && w.action_mode)) continue;
    w.action_mode = 1;
    return;
  }
}

void db_gear_handle() {
  if (!veh[0].gear_retract) return;
  flt[0].gear_handle = flt[0].gear_handle ? 0 : 1;
  SOUND_set(DB_GEAR_SOUND, 1.0f, 1.0f);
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

void update_dashbool(int manual_type, int en) {
  // The panel's drawing request: the switches are drawn once their family is built.
  if (manual_type < 0) {
    STANDIN_note("update_dashbool", {double(manual_type), double(en)});
    return;
  }
  ins_type = manual_type;
  const fm_settings_struct& s = FM_settings();
  switch (manual_type) {
    case DB_PRE_ROTATE: db_toggle(*s.pre_rotating); break;
    case DB_FUEL_DUMP: db_toggle(*s.dumping_fuel); break;
    case DB_YAW_DAMPER: db_toggle(*s.yaw_damper_on); break;
    case DB_ARREST_HOOK: db_toggle(*s.arrest_gear); break;
    case DB_DRAG_CHUTE: db_toggle(*s.chute_on); break;
    case DB_JATO: db_jato(); break;
    case DB_ART_STAB: db_toggle(*s.art_stab_on); break;
    case DB_WATER_SCOOP: db_toggle(*s.water_scoop); break;
    case DB_DROP_TANK: db_drop_tank(); break;
    case DB_FADEC: db_toggle_engine(s.fadec_on, en); break;
    case DB_IDLE_SPEED: db_toggle_engine(s.idle_speed, en); break;
    case DB_GEAR_HANDLE: db_gear_handle(); break;
    case DB_JETTISON: db_jettison(); break;
    case DB_CLUTCH: db_clutch(); break;
    case DB_KNOTS_MACH: db_knots_mach(); break;
    default: break;
  }
}
