// AI traffic: a kinematic flight that wanders, flies the pattern to an assigned runway, lands and
// goes around, or pulls a glider. No forces: targets for heading, pitch, bank and speed, rate-
// limited attitude, velocity along the flight path. A cruise (no runway to fly to: traffic
// wandering, the lead of the formation, refuelling and drop starts) flies in the air mass over the
// round planet.
#include "flightmodel/world/plane_step.h"

#include <algorithm>
#include <cmath>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/skyc.h"
#include "core/util.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/quat.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/state/wind.h"

namespace {

constexpr float AI_MIN_SPEED = 0.01f;         // m/s: slower than this is placed afresh
constexpr float AI_TOW_LIFTOFF = 25.0f;       // m/s: the tow plane leaves the ground
constexpr float AI_TOW_SPEED = 35.0f;         // m/s: towing speed it tends to
constexpr float AI_TOW_CIRCLE = 34.9f;        // m/s: circles above this
constexpr float AI_CRUISE_FLOOR = 500.0f;     // m above the terrain in cruise
constexpr float AI_TAKEOFF_CLIMB = 200.0f;    // m above the airport: wings held level
constexpr float AI_SEPARATION = 500.0f;       // m
constexpr float AI_JET_SHORT_RWY = 2000.0f;   // m: jets do not land on shorter runways
constexpr float AI_JET_LIGHTS_BELOW = 3000.0f;  // m

float ai_wrap360(float a) { return fltwrap(a, 0.0f, 360.0f); }
float ai_wrap180(float a) { return fltwrap(a, -180.0f, 180.0f); }

bool ai_is_jet(const veh_struct& v) {
  if (v.num_engines < 1 || v.engn.empty()) return false;
  const int t = v.engn[0].engn_type;
  return t == 4 || t == 5;
}

// The assigned runway, or null when the indices do not name one (no airport found, an airport
// without runways): such an aircraft flies as in cruise until it is placed again.
const vec_rwy_struct* ai_runway(const vec_apt_struct** apt) {
  const int a = msc.ai_apt_wrl_use;
  const int r = msc.ai_rwy_wrl_use;
  if (a < 0 || static_cast<size_t>(a) >= vec_apt.size()) return nullptr;
  const vec_apt_struct& ap = vec_apt[static_cast<size_t>(a)];
  if (r < 0 || static_cast<size_t>(r) >= ap.rwy.size()) return nullptr;
  *apt = &ap;
  return &ap.rwy[static_cast<size_t>(r)];
}

// Slots the simulator moves itself, never more than there are.
int ai_slots_to_handle() {
  return std::clamp(FM_hooks().planes_to_handle(*FM_settings().num_acf), 0, ACF_SLOTS);
}

struct ai_targets_struct {
  float psi_des, the_des, phi_des, psi_dot;
};

// The pattern and the final: target point, height, steering, speed and the mode changes.
void ai_pattern(int p, const vec_apt_struct& apt, const vec_rwy_struct& rwy, float ymin,
                float spd, float final_len, ai_targets_struct* t) {
  flt_struct& f = flt[p];
  const flt_struct& user = flt[0];
  const veh_struct& v = veh[p];
  const float d2r = con.degtorad;
  const float r2d = con.radtodeg;
  const int mode = f.ai_app_mode;

  double rx = 0.0, ry = 0.0, rz = 0.0;
  xdob_xyz_with_latlonel(&rx, &ry, &rz, rwy.lat, rwy.lon, apt.ele);
  const float rwy_psi = rwy.psi_true + (msc.ai_directn_use < 0 ? 180.0f : 0.0f);
  const float sin_rwy = std::sin(rwy_psi * d2r);
  const float cos_rwy = std::cos(rwy_psi * d2r);
  const double back = 0.45 * rwy.len + (mode == 1 ? final_len : 0.0f);
  double tx = rx - back * sin_rwy;
  double tz = rz + back * cos_rwy;

  // The user flying below us near by: we pass 100 m to the right of the runway.
  const double ux = user.dob_x - f.dob_x;
  const double uz = user.dob_z - f.dob_z;
  const bool low_approach =
      std::sqrt(ux * ux + uz * uz) < AI_SEPARATION && user.dob_y < f.dob_y;
  if (low_approach) {
    tx += 100.0 * cos_rwy;
    tz += 100.0 * sin_rwy;
  }
  const float dx = static_cast<float>(tx - f.dob_x);
  const float dz = static_cast<float>(f.dob_z - tz);  // northward
  const float r = std::sqrt(dx * dx + dz * dz);
  const float bearing = ai_wrap180(std::atan2(dx, dz) * r2d);
  const bool takeoff_climb =
      mode == 1 && f.dob_ele - static_cast<double>(apt.ele) < AI_TAKEOFF_CLIMB;

  float hgt = std::clamp(0.052f * r, 0.0f, 3000.0f);
  if (mode == 1) hgt = std::max(hgt, 400.0f);
  if (low_approach && hgt < 50.0f) hgt = 100.0f;
  hgt += apt.ele;
  if (r > 3.5f * con.nmtomtrs) hgt = std::max(hgt, ymin + 300.0f);
  if (r > con.nmtomtrs) hgt = std::max(hgt, ymin);

  float v_des = 1.5f * v.V_ref_ms;
  if (mode == 1) {
    t->psi_des = bearing;
  } else {
    const float cut = std::clamp(2.0f * ai_wrap180(bearing - rwy_psi), -90.0f, 90.0f);
    t->psi_des = ai_wrap180(rwy_psi + cut);
    v_des = r < 0.1f * final_len ? 0.7f * v.V_ref_ms : v.V_ref_ms;
  }
  const float acc = std::clamp(0.1f * std::fabs(f.V_msc - v_des), 0.0f, 0.5f);
  const float prd = mnw.prd_FM;
  if (f.V_msc < v_des) f.V_msc += acc * prd;
  if (f.V_msc > v_des) f.V_msc -= acc * prd;

  const float slow = 0.7f * v.V_ref_ms;
  f.alpha = 18.0f * slow * slow / (spd * spd) - 2.5f;
  const float g = con.g;
  const float bank = f.phi >= 0.0f ? std::max(f.phi, 0.01f) : std::min(f.phi, -0.01f);
  float rb = spd * spd / (g * std::tan(bank * d2r));
  if (std::fabs(rb) < 500.0f) rb = std::copysign(500.0f, rb);
  const float pat_spd = 1.5f * v.V_ref_ms;
  const float rp = std::max(pat_spd * pat_spd / (g * std::tan(30.0f * d2r)), 1500.0f);
  t->psi_dot = 360.0f * spd / (2.0f * con.pi * rb);
  t->the_des = std::clamp((hgt - static_cast<float>(f.dob_ele)) / spd * 100.0f, -7.0f, 7.0f) +
               f.alpha;
  t->phi_des =
      takeoff_climb ? 0.0f : std::clamp(2.0f * ai_wrap180(t->psi_des - f.psi), -30.0f, 30.0f);
  f.gear_handle = mode == 2 || takeoff_climb || !v.gear_retract ? 1 : 0;
  f.handle_rat_req = mode == 2 ? 1.0f : 0.0f;

  // Past the start of the final, or over the runway and going around.
  if (std::fabs(ai_wrap180(bearing - f.psi)) > 90.0f && r < 2.0f * rp)
    f.ai_app_mode = f.ai_app_mode == 1 ? 2 : 1;
  if (f.ai_app_mode == 2 && std::fabs(ai_wrap180(f.psi - rwy_psi)) > 135.0f) f.ai_app_mode = 1;
  if (f.ai_app_mode == 2 && ai_is_jet(v) && v.num_engines > 1 && rwy.len < AI_JET_SHORT_RWY)
    f.ai_app_mode = 1;

  const int slots = ai_slots_to_handle();
  for (int s = 0; s < slots; ++s) {
    if (s == p) continue;
    const flt_struct& o = flt[s];
    const double ox = o.dob_x - f.dob_x;
    const double oy = o.dob_y - f.dob_y;
    const double oz = o.dob_z - f.dob_z;
    if (!(std::sqrt(ox * ox + oy * oy + oz * oz) < AI_SEPARATION)) continue;
    if (s == 0) {
      const float to_user = std::atan2(static_cast<float>(ox), static_cast<float>(-oz)) * r2d;
      if (std::fabs(ai_wrap180(to_user - f.psi)) <= 45.0f && !o.onground_all)
        f.ai_app_mode = 1;
    } else if (p < s) {
      f.ai_app_mode = 1;
    }
  }
}

// The tow plane: on the ground until lift-off speed, then a climb; circles while towing and
// turns away the other way once the glider is released.
void ai_tow(int p, float ymin) {
  flt_struct& f = flt[p];
  const float prd = mnw.prd_FM;
  const float d2r = con.degtorad;
  const bool towing = *FM_settings().tow_inprog != 0;
  const float blend = std::clamp(f.V_msc - AI_TOW_LIFTOFF, 0.0f, 1.0f);
  if (towing) f.V_msc += prd * std::clamp((AI_TOW_SPEED - f.V_msc) * 0.4f, 0.0f, 2.0f);
  f.vx = f.V_msc * std::sin(f.psi * d2r) + blend * wind.final_X_msc;
  f.vz = -f.V_msc * std::cos(f.psi * d2r) + blend * wind.final_Z_msc;
  if (f.V_msc < AI_TOW_LIFTOFF) {
    f.dob_y = ymin + veh[p].h_eqlbm;
    f.vy = 0.0f;
  } else {
    f.vy = (f.V_msc - AI_TOW_LIFTOFF) * 0.5f;
  }
  if (f.V_msc > AI_TOW_CIRCLE) {
    float target = -45.0f;
    if (towing) {
      const int n = intround(mnw.totl_time / 60.0f);
      target = ((n % 3) + 3) % 3 < 2 ? 15.0f : 0.0f;
    }
    f.phi = (1.0f - 0.2f * prd) * f.phi + 0.2f * prd * target;
    f.psi = ai_wrap360(f.psi + prd * con.g * std::sin(f.phi * d2r) * 360.0f /
                                   (2.0f * con.pi * f.V_msc));
  }
}

// A cruise step: the aircraft flies in the air mass over the round planet. The wind at its height
// carries it as it carries any aircraft in the air, and it climbs or sinks along its own vertical,
// so a level cruise keeps its distance from the planet's centre, its height above sea level. A
// straight line in the local frame rises from the planet away from the frame's origin (some
// 200 ft a minute 30 km out at 400 kt), which a receiver holding its altitude cannot follow. Its
// velocity becomes the one it moved with over the ground. No time, no move.
void ai_cruise_move(flt_struct& f, float prd) {
  if (!(prd > 0.0f)) return;
  const double dt = prd;
  const double centre_y = con.planet_rad;  // the planet's centre lies this far below the origin
  const double r0 = std::sqrt(f.dob_x * f.dob_x + (centre_y + f.dob_y) * (centre_y + f.dob_y) +
                              f.dob_z * f.dob_z);
  float wind_x = 0.0f, wind_z = 0.0f;
  WIND_layer_wind_wrl(static_cast<float>(r0 - centre_y), &wind_x, &wind_z);
  const double x = f.dob_x + (static_cast<double>(f.vx) + wind_x) * dt;
  const double y = f.dob_y + static_cast<double>(f.vy) * dt;
  const double z = f.dob_z + (static_cast<double>(f.vz) + wind_z) * dt;
  const double r1 = std::sqrt(x * x + (centre_y + y) * (centre_y + y) + z * z);
  if (!(r1 > 0.0)) return;
  // Back out along the radius to the height it flies at; worked as a small change, so the
  // position keeps its precision beside the planet's radius.
  const double k = (r0 + static_cast<double>(f.vy) * dt - r1) / r1;
  const double nx = x + x * k, ny = y + (centre_y + y) * k, nz = z + z * k;
  f.vx = static_cast<float>((nx - f.dob_x) / dt);
  f.vy = static_cast<float>((ny - f.dob_y) / dt);
  f.vz = static_cast<float>((nz - f.dob_z) / dt);
  f.dob_x = nx;
  f.dob_y = ny;
  f.dob_z = nz;
}

}  // namespace

void update_with_AI(int p) {
  if (p == 0) {
    __MACIBM_alert(0, "I cannot do aupdate_with_AI with p==0!", "", "", "", ALERT_FATAL,
                   __FILE__, __LINE__);
    return;
  }
  if (p < 0 || p >= ACF_SLOTS) return;
  flt_struct& f = flt[p];
  const veh_struct& v = veh[p];
  const flt_struct& user = flt[0];
  const float prd = mnw.prd_FM;
  const float d2r = con.degtorad;

  if (f.ai_app_mode != 3) {
    const double lim = max_dis_traff;
    const bool inside = std::fabs(f.dob_x - user.dob_x) <= lim &&
                        std::fabs(f.dob_z - user.dob_z) <= lim && f.V_msc >= AI_MIN_SPEED;
    if (!inside) FM_hooks().init_flt_p_other_ai(p);
  }
  const float ymin =
      return_terrain_y(static_cast<float>(f.dob_x), static_cast<float>(f.dob_z), p);

  bool cruise = false;
  if (f.ai_app_mode == 3) {
    ai_tow(p, ymin);
  } else {
    ai_targets_struct t{f.psi, 0.0f, 0.0f, 0.0f};
    const float spd = std::clamp(f.V_msc, 1.0f, 9999.9f);
    if (f.dob_y < ymin + v.h_eqlbm) {
      f.dob_y = ymin + v.h_eqlbm;
      f.vy = 0.0f;
    }
    const vec_apt_struct* apt = nullptr;
    const vec_rwy_struct* rwy =
        f.ai_app_mode == 1 || f.ai_app_mode == 2 ? ai_runway(&apt) : nullptr;
    cruise = rwy == nullptr;
    if (rwy) {
      ai_pattern(p, *apt, *rwy, ymin, spd, 6.0f * con.nmtomtrs, &t);
    } else if (f.dob_y - ymin < AI_CRUISE_FLOOR) {
      t.the_des = std::clamp(50.0f * (ymin + AI_CRUISE_FLOOR - static_cast<float>(f.dob_y)) / spd,
                             -7.0f, 7.0f);
    }

    f.P = (1.0f - 0.5f * prd) * f.P +
          0.5f * prd * std::clamp(1.5f * (t.phi_des - f.phi), -15.0f, 15.0f);
    f.Q = (1.0f - 5.0f * prd) * f.Q +
          5.0f * prd * std::clamp(1.5f * (t.the_des - f.the), -15.0f, 15.0f);
    f.phi += prd * f.P;
    f.the += prd * f.Q;
    f.psi = ai_wrap360(f.psi + prd * t.psi_dot);
    const float gamma = (f.the - f.alpha) * d2r;
    f.vx = f.V_msc * std::sin(f.psi * d2r) * std::cos(gamma);
    f.vy = f.V_msc * std::sin(gamma);
    f.vz = -f.V_msc * std::cos(f.psi * d2r) * std::cos(gamma);
  }

  if (cruise) {
    ai_cruise_move(f, prd);
  } else {
    // The pattern steers for points on the ground and the tow plane tows near its airfield: both
    // fly the local frame.
    f.dob_x += static_cast<double>(f.vx) * prd;
    f.dob_y += static_cast<double>(f.vy) * prd;
    f.dob_z += static_cast<double>(f.vz) * prd;
  }
  init_quaternion(f.psi, f.the, f.phi, f.q);

  const int lit = skyc.runway_lites_on_priv ||
                          (ai_is_jet(v) && f.dob_y < AI_JET_LIGHTS_BELOW)
                      ? 1
                      : 0;
  f.nav_lite = f.bea_lite = f.str_lite = f.lan_lite = f.tax_lite = lit;
}
