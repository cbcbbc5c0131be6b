// Carried stores on their attachments: the deflection of the part an attachment follows, and the
// placing of a carried weapon in the world from its attachment and its carrier's flight state.
//
// Axes are the flight model's (aircraft x right, y up, z aft; local x east, y up, z south). An
// attitude is found from where it sends the nose (0, 0, -1) and the top (0, 1, 0), so mounting
// angles, the deflection of a moving attachment and the carrier's attitude combine by turning
// those two vectors in turn, never by adding angles.
#include "flightmodel/weapons/weapons_attach.h"

#include <cmath>

#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "core/wpn_struct.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/quat.h"
#include "flightmodel/weapons/weapons.h"

namespace {

// Connection codes of an attachment.
constexpr int WL_CON_AIL1 = 1, WL_CON_AIL2 = 2, WL_CON_SPO1 = 3, WL_CON_SPO2 = 4;
constexpr int WL_CON_YAWB = 5, WL_CON_ELEV = 6, WL_CON_RUD1 = 7, WL_CON_RUD2 = 8;
constexpr int WL_CON_FLA1 = 9, WL_CON_FLA2 = 10, WL_CON_SLAT = 11, WL_CON_SBRK = 12;
constexpr int WL_CON_STAB = 13, WL_CON_GEAR0 = 14;
// An attachment's part number counts from this wing entry (the propellers come first).
constexpr int WL_PRT_WING_BASE = 8;
// Part numbers an attachment may name: the entries after the propellers.
constexpr int WL_PRT_COUNT = FLT_WING_COUNT - WL_PRT_WING_BASE;
// Slats at full extension follow at this many degrees.
constexpr float WL_SLAT_FULL_DEG = 120.0f;

const flt_struct* wl_flight_of(int p) {
  return (p >= 0 && p < ACF_SLOTS) ? &flt[p] : nullptr;
}

// The wing entry part `prt` names, or null: the part number comes from the aircraft file.
const flt_wing_struct* wl_wing_of(const flt_struct& f, int prt) {
  if (prt < 0 || prt >= WL_PRT_COUNT) return nullptr;
  const size_t i = static_cast<size_t>(prt + WL_PRT_WING_BASE);
  return i < f.wing.size() ? &f.wing[i] : nullptr;
}

const flt_gear_struct* wl_gear_of(const flt_struct& f, int con) {
  if (con < WL_CON_GEAR0 || con >= WL_CON_GEAR0 + FLT_GEAR_COUNT) return nullptr;
  const size_t i = static_cast<size_t>(con - WL_CON_GEAR0);
  return i < f.gear.size() ? &f.gear[i] : nullptr;
}

struct wl_vec_struct {
  float x, y, z;
};

// Sines and cosines of an attitude given in degrees.
struct wl_turn_struct {
  float sin_psi, cos_psi, sin_the, cos_the, sin_phi, cos_phi;
};

wl_turn_struct wl_turn_of(float psi, float the, float phi) {
  const float k = con.degtorad;
  return {std::sin(psi * k), std::cos(psi * k), std::sin(the * k),
          std::cos(the * k), std::sin(phi * k), std::cos(phi * k)};
}

wl_vec_struct wl_turn(const wl_turn_struct& t, const wl_vec_struct& v) {
  wl_vec_struct r;
  any_to_wrl(v.x, v.y, v.z, &r.x, &r.y, &r.z, t.sin_psi, t.cos_psi, t.sin_the, t.cos_the,
             t.sin_phi, t.cos_phi);
  return r;
}

// Heading 0..360, pitch -90..90 and roll -180..180 (degrees) of the attitude that sends the nose
// to `fwd` and the top to `up`.
void wl_angles(const wl_vec_struct& fwd, const wl_vec_struct& up, float* psi, float* the,
               float* phi) {
  const float r = con.radtodeg;
  *psi = fltwrap(std::atan2(fwd.x, -fwd.z) * r, 0.0f, 360.0f);
  *the = std::atan2(fwd.y, pythag(fwd.x, fwd.z)) * r;
  const float sh = std::sin(*psi * con.degtorad), ch = std::cos(*psi * con.degtorad);
  const float st = std::sin(*the * con.degtorad), ct = std::cos(*the * con.degtorad);
  *phi = std::atan2(up.x * ch + up.z * sh, up.y * ct + (up.z * ch - up.x * sh) * st) * r;
}

}  // namespace

float att_psi(int p, int prt, int con_code) {
  const flt_struct* f = wl_flight_of(p);
  if (!f) return 0.0f;
  if (con_code == WL_CON_RUD1 || con_code == WL_CON_RUD2) {
    const flt_wing_struct* w = wl_wing_of(*f, prt);
    if (!w) return 0.0f;
    return con_code == WL_CON_RUD1 ? w->rud1_def : w->rud2_def;
  }
  const flt_gear_struct* g = wl_gear_of(*f, con_code);
  return g ? g->gear_psi : 0.0f;
}

float att_the(int p, int prt, int con_code) {
  const flt_struct* f = wl_flight_of(p);
  if (!f) return 0.0f;
  if (con_code >= WL_CON_AIL1 && con_code <= WL_CON_FLA2 && con_code != WL_CON_RUD1 &&
      con_code != WL_CON_RUD2) {
    const flt_wing_struct* w = wl_wing_of(*f, prt);
    if (!w) return 0.0f;
    switch (con_code) {
      case WL_CON_AIL1: return -w->ail1_def;
      case WL_CON_AIL2: return -w->ail2_def;
      case WL_CON_SPO1: return -w->spo1_def;
      case WL_CON_SPO2: return -w->spo2_def;
      case WL_CON_YAWB: return -w->yawb_def;
      case WL_CON_ELEV: return -w->elev_def;
      case WL_CON_FLA1: return w->fla1_def;
      case WL_CON_FLA2: return w->fla2_def;
      default: return 0.0f;
    }
  }
  if (con_code == WL_CON_SLAT) return -f->slat_rat * WL_SLAT_FULL_DEG;
  if (con_code == WL_CON_SBRK) return -f->sbrk_rat * veh[p].sbrk_up;
  if (con_code == WL_CON_STAB) return f->stab_def;
  const flt_gear_struct* g = wl_gear_of(*f, con_code);
  return g ? g->gear_the : 0.0f;
}

float att_phi(int p, int con_code) {
  const flt_struct* f = wl_flight_of(p);
  if (!f) return 0.0f;
  const flt_gear_struct* g = wl_gear_of(*f, con_code);
  return g ? g->gear_phi : 0.0f;
}

void attach_weapon(int p, int en) {
  if (p < 0 || p >= ACF_SLOTS || en < 0 || en >= WPN_AIRCRAFT_SLOTS) return;
  veh_struct& v = veh[p];
  if (static_cast<size_t>(en) >= v.watt.size() || static_cast<size_t>(en) >= v.wpn.size()) return;
  const veh_watt_struct& at = v.watt[static_cast<size_t>(en)];
  wpn_struct& w = v.wpn[static_cast<size_t>(en)];
  const flt_struct& f = flt[p];

  w.psi_con = at.watt_psi;
  w.the_con = at.watt_the;
  w.phi_con = at.watt_phi;
  // Unbound (editors, tests) the switch reads 0, so a previewed gun never swings.
  if (w.type == 3 && *FM_settings().gun_armed != 0) {
    w.psi_con += mnw.YK_roll * w.gun_del_psi_deg_max;
    w.the_con += mnw.YK_ptch * w.gun_del_the_deg_max;
  }

  const wl_turn_struct mount = wl_turn_of(w.psi_con, w.the_con, w.phi_con);
  const wl_turn_struct defl = wl_turn_of(att_psi(p, at.watt_prt, at.watt_con),
                                         att_the(p, at.watt_prt, at.watt_con),
                                         att_phi(p, at.watt_con));
  const wl_vec_struct nose{0.0f, 0.0f, -1.0f}, top{0.0f, 1.0f, 0.0f};
  wl_angles(wl_turn(defl, wl_turn(mount, nose)), wl_turn(defl, wl_turn(mount, top)), &w.psi_acf,
            &w.the_acf, &w.phi_acf);

  // The weapon's origin sits so that its body's reference point is on the attachment point.
  const wl_turn_struct on_acf = wl_turn_of(w.psi_acf, w.the_acf, w.phi_acf);
  wl_vec_struct at_acf = wl_turn(on_acf, {-w.part.part_x, -w.part.part_y, -w.part.part_z});
  at_acf.x += at.watt_x;
  at_acf.y += at.watt_y;
  at_acf.z += at.watt_z;
  const wl_turn_struct carrier_stored{f.sin_psi, f.cos_psi, f.sin_the,
                                      f.cos_the, f.sin_phi, f.cos_phi};
  const wl_vec_struct at_wrl = wl_turn(carrier_stored, at_acf);
  w.x = static_cast<float>(f.dob_x + at_wrl.x);
  w.y = static_cast<float>(f.dob_y + at_wrl.y);
  w.z = static_cast<float>(f.dob_z + at_wrl.z);

  const wl_turn_struct carrier = wl_turn_of(f.psi, f.the, f.phi);
  wl_angles(wl_turn(carrier, wl_turn(on_acf, nose)), wl_turn(carrier, wl_turn(on_acf, top)),
            &w.psi_wrl, &w.the_wrl, &w.phi_wrl);

  w.vx = f.vx;
  w.vy = f.vy;
  w.vz = f.vz;
  w.Prad = f.Prad;
  w.Qrad = f.Qrad;
  w.Rrad = f.Rrad;
  init_quaternion(w.psi_wrl, w.the_wrl, w.phi_wrl, w.q);
}
