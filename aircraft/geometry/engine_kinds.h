// What an engine is, and whether an engine, thrust point or landing gear exists on an aircraft.
//
// Engine kinds (`engn_type`): 0 carburetted piston, 1 injected piston, 2 free-turbine turboprop,
// 3 electric motor, 4 low-bypass jet, 5 high-bypass jet, 6 rocket, 7 tip rocket, 8 turboprop on
// the engine shaft. These small tests are inline because every subsystem, the aircraft's derived
// settings included, asks them in its loops; they read `veh` and `flt` only.
//
// An index outside its range is a programming error: the presence tests raise the fatal alert
// and give 0 should the alert ever return. The kind tests give 0 for an engine outside 0..7.
// Main thread only.
#pragma once
#include <cmath>

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/program.h"

// Kinds of has_this_engn.
enum { ENGN_ANY = 0, ENGN_PROP = 1, ENGN_RECIP = 2, ENGN_JET = 3, ENGN_ROCKET = 4 };
// Kinds of has_this_thru.
enum { THRU_POINT = 5, THRU_DISC = 6 };

namespace engine_kinds_detail {

inline constexpr float deg_to_rad = 0.017453292f;

inline int engn_type(int p, int e) {
  if (p < 0 || p >= ACF_SLOTS || e < 0 || e >= ACF_ENGINES) return -1;
  const std::vector<veh_engn_struct>& engn = veh[p].engn;
  return static_cast<size_t>(e) < engn.size() ? engn[static_cast<size_t>(e)].engn_type : -1;
}

inline bool separated(int p, int e) {
  return flt[p].fail_stat[FAIL_ENGINE_SEPARATED + e] == FLT_FAILED;
}

inline const veh_gear_struct* gear_of(int p, int g) {
  if (p < 0 || p >= ACF_SLOTS || g < 0 || g >= ACF_GEAR) return nullptr;
  const std::vector<veh_gear_struct>& gear = veh[p].gear;
  return static_cast<size_t>(g) < gear.size() ? &gear[static_cast<size_t>(g)] : nullptr;
}

inline void range_alert(const char* what, int line) {
  __MACIBM_alert(0, what, "", "", "", ALERT_FATAL, "engine_kinds", line);
}

}  // namespace engine_kinds_detail

// 1 when engine e of aircraft p is of the named kind, else 0.
inline int en_is_recip(int p, int e) {
  const int t = engine_kinds_detail::engn_type(p, e);
  return t == 0 || t == 1 ? 1 : 0;
}
inline int en_is_jet(int p, int e) {
  const int t = engine_kinds_detail::engn_type(p, e);
  return t == 4 || t == 5 ? 1 : 0;
}
inline int en_is_roc(int p, int e) {
  const int t = engine_kinds_detail::engn_type(p, e);
  return t == 6 || t == 7 ? 1 : 0;
}
// Turns a propeller or rotor.
inline int en_is_prop(int p, int e) {
  const int t = engine_kinds_detail::engn_type(p, e);
  return t == 0 || t == 1 || t == 2 || t == 3 || t == 8 ? 1 : 0;
}
// Rockets at the blade tips of a rotor.
inline int en_is_tip(int p, int e) { return engine_kinds_detail::engn_type(p, e) == 7 ? 1 : 0; }

// Engine en (0..7) exists: it has not separated and lies below `num_engines`; kinds 1..4 also
// ask for a propeller, piston, jet or rocket engine.
inline int has_this_engn(int p, int en, int kind = ENGN_ANY) {
  if (en < 0 || en >= ACF_ENGINES) {
    engine_kinds_detail::range_alert("Bad has_this_engn search range!", __LINE__);
    return 0;
  }
  if (p < 0 || p >= ACF_SLOTS || engine_kinds_detail::separated(p, en)) return 0;
  const int present = en < veh[p].num_engines ? 1 : 0;
  switch (kind) {
    case ENGN_ANY:
      return present;
    case ENGN_PROP:
      return present && en_is_prop(p, en);
    case ENGN_RECIP:
      return present && en_is_recip(p, en);
    case ENGN_JET:
      return present && en_is_jet(p, en);
    case ENGN_ROCKET:
      return present && en_is_roc(p, en);
    default:
      engine_kinds_detail::range_alert("Bad has_this_engn search type!", __LINE__);
      return 0;
  }
}

// Thrust point i (0..7) exists for `kind`: THRU_POINT, the point itself; THRU_DISC, a propeller
// or rotor disc there (beyond the engines every thrust point carries one; an engine's point
// carries one when the engine turns a propeller or is a tip rocket). A separated engine, or a
// disc vectored to 90 degrees or more on an aircraft that hides it there, has neither.
inline int has_this_thru(int p, int i, int kind) {
  if (i < 0 || i >= ACF_ENGINES) {
    engine_kinds_detail::range_alert("Bad has_this_thru search range!", __LINE__);
    return 0;
  }
  if (p < 0 || p >= ACF_SLOTS || engine_kinds_detail::separated(p, i)) return 0;
  const veh_struct& v = veh[p];
  if (v.hide_prop_at_90_vect) {
    const std::vector<flt_engn_struct>& engn = flt[p].engn;
    if (static_cast<size_t>(i) < engn.size() &&
        engn[static_cast<size_t>(i)].vert_disc_vector >= 90.0f)
      return 0;
  }
  if (kind == THRU_POINT) return i < v.num_thrustpoints ? 1 : 0;
  if (kind == THRU_DISC) {
    if (i >= v.num_engines) return i < v.num_thrustpoints ? 1 : 0;
    return en_is_prop(p, i) || en_is_tip(p, i) ? 1 : 0;
  }
  engine_kinds_detail::range_alert("Bad has_this_thru search type!", __LINE__);
  return 0;
}

// Gear g (0..9) is fitted.
inline int has_this_gear(int p, int g) {
  if (g < 0 || g >= ACF_GEAR) {
    engine_kinds_detail::range_alert("Bad has_this_gear search range!", __LINE__);
    return 0;
  }
  const veh_gear_struct* gear = engine_kinds_detail::gear_of(p, g);
  return gear && gear->gear_type != 0 ? 1 : 0;
}

// ---- wheel position with the strut at rest ---------------------------------------------------
// L = leg_len - strut_comp (1 - dep_rat), leaning by the current leg angles latN and lonN
// (degrees). The simulator also lowers the wheel by the static deflection at the resting pitch;
// the editors show the leg as drawn and leave that out. A gear outside 0..9 gives 0.

namespace engine_kinds_detail {
inline float leg_at_rest(const veh_gear_struct& g) {
  return g.leg_len - g.strut_comp * (1.0f - g.dep_rat);
}
inline bool editor_program() {
  return app_program == PROG_HULLCRAFT || app_program == PROG_GEOWEAVE ||
         app_program == PROG_CAMBREL;
}
}  // namespace engine_kinds_detail

inline float ret_gear_x_nodef(int p, int g) {
  using namespace engine_kinds_detail;
  const veh_gear_struct* gr = gear_of(p, g);
  if (!gr) return 0.0f;
  return gr->gear_x + leg_at_rest(*gr) * std::sin(gr->latN * deg_to_rad) *
                          std::cos(gr->lonN * deg_to_rad);
}

// with_static_deflection: 1 the simulator's form, 0 the editors'.
inline float ret_gear_y_nodef(int p, int g, int with_static_deflection) {
  using namespace engine_kinds_detail;
  const veh_gear_struct* gr = gear_of(p, g);
  if (!gr) return 0.0f;
  float y = gr->gear_y - leg_at_rest(*gr) * std::cos(gr->latN * deg_to_rad) *
                             std::cos(gr->lonN * deg_to_rad);
  if (with_static_deflection)
    y -= gr->stat_def * gr->dep_rat * std::cos(veh[p].the_eqlbm * deg_to_rad);
  return y;
}
// The running program's form.
inline float ret_gear_y_nodef(int p, int g) {
  return ret_gear_y_nodef(p, g, engine_kinds_detail::editor_program() ? 0 : 1);
}

inline float ret_gear_z_nodef(int p, int g) {
  using namespace engine_kinds_detail;
  const veh_gear_struct* gr = gear_of(p, g);
  if (!gr) return 0.0f;
  return gr->gear_z - leg_at_rest(*gr) * std::sin(gr->lonN * deg_to_rad);
}
