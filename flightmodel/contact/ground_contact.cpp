// Contact of the gear, airframe and floats with land or water: steering, the surface's friction,
// the brakes, blown tyres, and every wheel, wing tip and body point handed to the contact.
#include <algorithm>
#include <cmath>

#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/geometry/presence.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/util.h"
#include "flightmodel/contact/contact_point.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/forces_blocks.h"
#include "flightmodel/forces/forces_pass.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/contact/terrain_query.h"

namespace {

// Runs the contact stage for flt[0]. FS_contact sets the wheel steering, clears the contact
// results of the last pass, and hands over to the water branch if the aircraft stands over water.
// On land it takes the friction of the surface and passes wing tips, body points and wheels to
// handle_contact_point. The wheels come last and leave their contact in fm_pass.down, from which
// the on-ground flags are then set. fm_pass also carries the auto-brake reduction and the angles
// of blown wheels from one pass to the next.
constexpr int GC_FIRST_TIP = 8;  // wings, tails and fins whose tips can touch
constexpr int GC_LAST_TIP = 39;
constexpr int GC_FIRST_BODY = 56;  // fuselage, pods and nacelles; the fairings never touch
constexpr int GC_LAST_BODY = 84;
constexpr float GC_CENTRE_BAND = 0.05f;  // m: wheels this near the centre line get no toe brake
constexpr float GC_BASE_BRAKE = 0.001f;
constexpr float GC_BODY_SPRING_SHARE = 0.25f;

int gc_gear_count(const veh_struct& v, const flt_struct& f) {
  // The shortest of the lists, so one index g is valid in both the aircraft's gear and the flight
  // state's gear.
  return static_cast<int>(
      std::min({v.gear.size(), f.gear.size(), static_cast<size_t>(FLT_GEAR_COUNT)}));
}

void gc_steering(const veh_struct& v, flt_struct& f, int n_gear) {
  const int castoring = nw_castoring(0);
  const int pedals = mnw.eq_ped_nobrk || mnw.eq_ped_wibrk || net.getting_rawjoy ||
                     net.getting_astab || net.getting_flightcons || msc.ai_flys;
  const int sel = v.gear_steer_EN;
  // The selected gear's wheel speed picks between the two steering ranges for the whole aircraft.
  // A selection outside the list counts as a standing wheel.
  const float sel_omega = sel >= 0 && sel < n_gear ? f.gear[sel].tire_omega : 0.0f;
  const float range = sel_omega < v.nw_cutoff_omega ? v.nw_steerdeg1 : v.nw_steerdeg2;
  for (int g = 0; g < n_gear; ++g) {
    const veh_gear_struct& vg = v.gear[g];
    if (vg.gear_type == 0) continue;
    flt_gear_struct& fg = f.gear[g];
    // Zeroed before the steers test, so a gear that does not steer cannot keep an old angle.
    fg.tire_steer = 0.0f;
    if (!vg.steers) continue;
    if (castoring) {
      fg.tire_steer = -f.beta;
    } else {
      const float input = pedals ? mnw.YK_hdng : mnw.YK_roll;
      // Wheels at positive z turn the opposite way to those ahead: input 0.5 with a range of 40
      // gives 20 degrees in front and -20 behind.
      const float def_rat = input * (vg.z_nodef > 0.0f ? -1.0f : 1.0f);
      fg.tire_steer = def_rat * range;
    }
  }
}

void gc_wing_tips(const veh_struct& v, flt_struct& f, float mco, float* steer) {
  const int n = static_cast<int>(std::min({v.wing.size(), f.wing.size(), v.part.size()}));
  for (int w = GC_FIRST_TIP; w <= GC_LAST_TIP && w < n; ++w) {
    if (!has_this_wing(0, w)) continue;
    const veh_wing_struct& vw = v.wing[w];
    const flt_wing_struct& fw = f.wing[w];
    const veh_part_struct& p = v.part[w];
    // Length from root to tip: 10 elements of 0.5 m make 5 m. Sweep and dihedral then split it
    // into x, y and z, and lat_sign mirrors x alone.
    const float d = static_cast<float>(std::clamp(vw.els, 0, ACF_WING_ELS)) * vw.element_len;
    const float x = p.part_x + vw.lat_sign * d * fw.cos_act_sweep * fw.cos_act_dihed;
    const float y = p.part_y + d * fw.cos_act_sweep * fw.sin_act_dihed;
    const float z = p.part_z + d * fw.sin_act_sweep;
    handle_contact_point(0, w, 0, f.dob_x, f.vx, x, 0.0f, mco, f.dob_y, f.vy, y, 0.0f, mco,
                         p.scon, steer, f.dob_z, f.vz, z, 0.0f, mco, p.damp, 0);
  }
}

void gc_bodies(const veh_struct& v, flt_struct& f, float mco, float* steer) {
  const int n = static_cast<int>(v.part.size());
  for (int b = GC_FIRST_BODY; b <= GC_LAST_BODY && b < n; ++b) {
    if (!has_this_body(0, b)) continue;
    const veh_part_struct& p = v.part[b];
    const int s_dim = std::clamp(p.s_dim, 0, ACF_PART_STATIONS);
    // Two points half a ring apart are tested at every second station. An r_dim of 18 gives points
    // 9 and 0; 20 stations give 20 contact points.
    const int r_half = std::clamp(p.r_dim, 0, ACF_PART_POINTS) / 2;
    // With a quarter of the spring and damping per point, four points pressed in equally push as
    // hard as one with the full values.
    const float k = p.scon * GC_BODY_SPRING_SHARE, c = p.damp * GC_BODY_SPRING_SHARE;
    for (int s = 0; s < s_dim; s += 2) {
      for (const int r : {r_half, 0}) {
        const float* g = p.geo_xyz[s][r];
        handle_contact_point(0, b, 0, f.dob_x, f.vx, p.part_x + g[0], 0.0f, mco, f.dob_y, f.vy,
                             p.part_y + g[1], 0.0f, mco, k, steer, f.dob_z, f.vz,
                             p.part_z + g[2], 0.0f, mco, c, 0);
      }
    }
  }
}

// The brake fraction of a wheel that does not steer.
float gc_wheel_brake(const veh_struct& v, flt_struct& f, const veh_gear_struct& vg,
                     const flt_gear_struct& fg, float ref_omega) {
  const fm_settings_struct& s = FM_settings();
  float part_brake = GC_BASE_BRAKE + *s.parkbrake;
  // Eases the brake as the wheel lags behind term_omega, but not at low wheel speed. With a 0.5 m
  // radius, a lag of 0.5 rad/s halves the brake, and from 0.75 rad/s on it stays at a quarter.
  if (fg.tire_omega > 2.0f * ref_omega)
    part_brake *= fltlim(1.0f - vg.tire_radius * (fg.term_omega - fg.tire_omega) * 2.0f, 0.25f,
                         1.0f);
  if (*s.parkbrake > 0.99f && v.fbrk_on_td_EQ) {
    const float decel = GROUND_auto_brake_decel(*s.auto_brake_lvl);
    if (decel > 0.0f) {
      const float dt = mnw.prd_FM;
      // A lag filter with a time constant of one second. At g_axil 0.4, decel 0.3 and dt 0.02 the
      // new value is 0.02 * 2 + 0.98 * old. Below the wanted deceleration the reduction drifts
      // negative and so adds brake.
      fm_pass.braking_red = dt * ((f.g_axil - decel) * 20.0f) + (1.0f - dt) * fm_pass.braking_red;
      part_brake = fltlim(part_brake - fm_pass.braking_red, 0.0f, 1.0f);
    }
  }
  if (vg.x_nodef < -GC_CENTRE_BAND) {
    part_brake += *s.l_brake_add;
    // Comes after the sums, so a failed side loses its parking brake and auto-brake as well as the
    // pedal. Wheels in the centre band are not affected by either failure.
    if (f.fail_stat[FAIL_BRAKES_L] == FLT_FAILED) part_brake = 0.0f;
  }
  if (vg.x_nodef > GC_CENTRE_BAND) {
    part_brake += *s.r_brake_add;
    if (f.fail_stat[FAIL_BRAKES_R] == FLT_FAILED) part_brake = 0.0f;
  }
  return part_brake;
}

void gc_wheels(const veh_struct& v, flt_struct& f, int n_gear, const ground_friction_struct& fr) {
  int braking = 0;
  for (int g = 0; g < n_gear; ++g)
    if (v.gear[g].gear_type != 0 && !v.gear[g].steers) ++braking;
  // An aircraft whose gears all steer still passes a count of 1 to the brake functions, not 0.
  braking = std::max(braking, 1);
  const int castoring = nw_castoring(0);
  const float ref_omega = GROUND_brake_ref_speed(mnw.prd_FM);
  for (int g = 0; g < n_gear; ++g) {
    const veh_gear_struct& vg = v.gear[g];
    if (vg.gear_type == 0) continue;
    flt_gear_struct& fg = f.gear[g];
    const float part_brake =
        vg.steers ? GC_BASE_BRAKE : gc_wheel_brake(v, f, vg, fg, ref_omega);
    fg.tire_TRQ = GROUND_brake_torque(fg.tire_omega, ref_omega, v.m_max, con.g, braking,
                                      vg.tire_radius, part_brake);
    const float brake_k = GROUND_brake_stiffness(fg.tire_omega, ref_omega, v.m_max, con.g,
                                                 braking, vg.tire_radius, part_brake);
    const bool blown = g < FAIL_TIRE_COUNT && f.fail_stat[FAIL_TIRE + g] == FLT_FAILED;
    const float blown_fac = blown ? GROUND_blown_share(vg.gear_type) : 0.0f;
    float rco = vg.gear_type == 1 ? fr.mco : fr.rco;
    float bco = vg.gear_type == 1 ? fr.mco : fr.bco;
    float blown_dy = 0.0f;
    if (blown_fac > 0.0f) {
      float& rot = fm_pass.wheel_rotation[g];
      rot = std::fmod(rot + fg.term_omega * con.radtodeg * mnw.prd_FM, 360.0f);
      if (rot < 0.0f) rot += 360.0f;
      // The angle is kept between passes, so a single non-finite wheel speed would otherwise spoil
      // it for good.
      if (!std::isfinite(rot)) rot = 0.0f;
      const float bump = GROUND_blown_bump(rot * con.degtorad);
      rco += bump * blown_fac;
      bco += bump * blown_fac;
      // Raises the contact point, so the wheel rides lower. With radius 0.5 m, share 1 and bump
      // 0.5 the rise is 0.5 * (0.8 - 0.2) = 0.3 m.
      blown_dy = vg.tire_radius * (0.8f - bump * 0.4f) * blown_fac;
    }
    fm_pass.down[g] = handle_contact_point(
        0, g, 1, f.dob_x, f.vx, vg.x_nodef, 0.0f, rco, f.dob_y, f.vy,
        vg.y_nodef - vg.tire_radius + blown_dy, 0.0f, bco, vg.scon, &fg.tire_steer, f.dob_z,
        f.vz, vg.z_nodef, 0.0f, bco * 0.7f, vg.damp, vg.steers && castoring ? 1 : 0, brake_k);
  }
}

}  // namespace

void FS_contact() {
  const veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  const int n_gear = gc_gear_count(v, f);
  gc_steering(v, f, n_gear);

  // Cleared ahead of the water test, so land contact from the last pass does not survive the early
  // return over water.
  f.onground_any = f.onground_all = 0;
  for (int g = 0; g < n_gear; ++g) {
    if (v.gear[g].gear_type == 0) continue;
    f.gear[g].tire_vrt_def_veh = 0.0f;
    f.gear[g].tire_skid_rat = 0.0f;
  }
  if (wheels_are_wet()) {
    FS_water_branch();
    return;
  }

  // The surface code is what the last query found; the frame's reset of the drawing pass's
  // findings sets it to 0, so without a query of its own the first pass of every frame would
  // take a runway for soft ground. Ask for the surface under the aircraft afresh (its own slot,
  // the point the pass asks for anyway after moving).
  return_terrain_y(static_cast<float>(f.dob_x), static_cast<float>(f.dob_z), 0);
  const int aqua = GROUND_aquaplaning(f.m_total, con.lcl_g, v.tire_s_contact, f.V_msc);
  const ground_friction_struct fr =
      GROUND_surface_friction(env.surf_tex, atm.rway_fric_code, v.roll_co, v.brake_co, aqua);
  // Tips and body points have no steering, so they share this zero angle; wheels pass their own
  // tire_steer.
  float steer = 0.0f;
  gc_wing_tips(v, f, fr.mco, &steer);
  gc_bodies(v, f, fr.mco, &steer);
  gc_wheels(v, f, n_gear, fr);

  int any = 0;
  for (int g = 0; g < n_gear; ++g)
    if (v.gear[g].gear_type != 0 && fm_pass.down[g]) any = 1;
  if (!any) return;
  // Both flags start at 1 and a lifted gear clears onground_all. Gear of type 1 can set the flags
  // by touching but does not clear onground_all when it is up. Tips and body points count for
  // neither.
  f.onground_any = f.onground_all = 1;
  for (int g = 0; g < n_gear; ++g) {
    const veh_gear_struct& vg = v.gear[g];
    if (vg.gear_type != 0 && vg.gear_type != 1 && !fm_pass.down[g]) f.onground_all = 0;
  }
}
