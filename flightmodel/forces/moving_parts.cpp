// Moving parts: gear, doors, speed-brake panels, vectoring, throttles, afterburners and
// collective, and the order of the whole step.
#include "flightmodel/forces/moving_parts.h"

#include <algorithm>
#include <cmath>

#include "aircraft/geometry/engine_kinds.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/fail_items.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/forces/forces_stages.h"

namespace {

// Moves the parts of one aircraft slot towards their commanded positions and turns those positions
// into the geometry and angles of the current step. update_def_angles runs the stages in a fixed
// order, each reading what earlier ones left in veh[p] and flt[p]: gear travel feeds gear geometry
// and doors, and the vectoring angles feed throttles and collective. Travel is scaled by
// mnw.prd_FM, so a frame of no time moves nothing. Throttles and control deflections are skipped
// when the matching net flag is set. MP_ground_start_height stands apart and only computes a
// height.
constexpr int MP_RANDOM_RATIOS = 10000;
constexpr int MP_FAILABLE_GEAR = 5;  // gear after these have no leg failure of their own
constexpr float MP_FADEC_IDLE_DROP = 0.03f;
constexpr float MP_SYNC_PULL = 0.015f;

// Zero counts as positive. mp_throttles therefore keeps centreline engines out of the differential
// terms with its own 0.01 test.
float mp_sign(float x) { return x < 0.0f ? -1.0f : 1.0f; }

// The random rate factor of gear i in the current second; a rewound (negative), huge or
// non-finite time still picks a ratio from the table. The remainder is taken on the whole
// seconds as a double, which holds them exactly and never overflows an integer.
float mp_gear_rate_factor(int i) {
  const double t = std::isfinite(mnw.totl_time) ? static_cast<double>(mnw.totl_time) : 0.0;
  // Adding i before the floor shifts the table by gear, so gear 1 uses now what gear 0 will use a
  // second later. At t = -3.2 gear 1 gets floor(-2.2) = -3, which the next line turns into 9997.
  double m = std::fmod(std::floor(static_cast<double>(i) + t), MP_RANDOM_RATIOS);
  if (m < 0.0) m += MP_RANDOM_RATIOS;
  const int idx = std::min(static_cast<int>(m), MP_RANDOM_RATIOS - 1);
  // A table value of 0.5 gives a factor of 1, the nominal rate.
  return randrat[idx] + 0.5f;
}

// How far a travel of full length in `time` seconds moves in this frame: nothing in a frame of
// no time, all of it when the travel time is not positive.
float mp_travel(float prd, float time) {
  // The negated comparisons also catch NaN: a NaN period moves nothing, and a NaN travel time
  // counts as instant. The result may exceed 1, so callers test for that.
  if (!(prd > 0.0f)) return 0.0f;
  if (!(time > 0.0f)) return 1.0f;
  return prd / time;
}

void mp_gear_deployment(int p) {
  veh_struct& v = veh[p];
  const flt_struct& f = flt[p];
  if (!v.gear_retract) return;
  for (int i = 0; i < ACF_GEAR; ++i) {
    if (!has_this_gear(p, i)) continue;
    // A failed leg is skipped and so stays at whatever dep_rat it had reached.
    if (i < MP_FAILABLE_GEAR && f.fail_stat[FAIL_GEAR_LEG + i] == FLT_FAILED) continue;
    veh_gear_struct& g = v.gear[static_cast<size_t>(i)];
    const float k = mp_gear_rate_factor(i);
    const float travel = mp_travel(mnw.prd_FM, g.cyc_time);
    // A frame that covers the whole travel skips the random factor, which could otherwise leave
    // the gear short of its stop. Normally 0.02 s of a 10 s cycle at a factor of 1.2 moves 0.0024.
    const float step = travel >= 1.0f ? 1.0f : travel * k;
    g.dep_rat = fltlim(g.dep_rat + (f.gear_handle ? step : -step), 0.0f, 1.0f);
  }
}

void mp_gear_geometry(int p) {
  veh_struct& v = veh[p];
  flt_struct& f = flt[p];
  const float d2r = con.degtorad, r2d = con.radtodeg;
  for (int i = 0; i < ACF_GEAR; ++i) {
    if (!has_this_gear(p, i)) continue;
    veh_gear_struct& g = v.gear[static_cast<size_t>(i)];
    // The current angles are a straight blend from the R to the E values by dep_rat, so
    // mp_gear_deployment has to run first.
    g.latN = g.latR + g.dep_rat * (g.latE - g.latR);
    g.lonN = g.lonR + g.dep_rat * (g.lonE - g.lonR);
    g.axiN = g.axiR + g.dep_rat * (g.axiE - g.axiR);
    // The strut is shortened by the full strut_comp when retracted and by nothing when fully down:
    // a 2 m leg with 0.3 m of compression is 1.7 m long at dep_rat 0 and 1.85 m at 0.5.
    const float len = g.leg_len - g.strut_comp * (1.0f - g.dep_rat);
    g.x_nodef = g.gear_x + len * std::sin(g.latN * d2r) * std::cos(g.lonN * d2r);
    // With both angles zero the leg points straight down. The static deflection is taken off as
    // well, in proportion to dep_rat, so the stored point is that of an unloaded wheel and lies
    // below its loaded position.
    g.y_nodef = g.gear_y - len * std::cos(g.latN * d2r) * std::cos(g.lonN * d2r) -
                g.stat_def * g.dep_rat * std::cos(v.the_eqlbm * d2r);
    g.z_nodef = g.gear_z - len * std::sin(g.lonN * d2r);
    const float dx = g.x_nodef - g.gear_x, dy = g.y_nodef - g.gear_y, dz = g.z_nodef - g.gear_z;
    flt_gear_struct& fg = f.gear[static_cast<size_t>(i)];
    fg.gear_psi = std::atan2(dx, -dz) * r2d;
    // A leg pointing straight down gives -90 degrees, a level one 0.
    fg.gear_the = std::atan2(dy, std::sqrt(dx * dx + dz * dz)) * r2d;
    fg.gear_phi = 0.0f;
  }
}

void mp_doors(int p) {
  veh_struct& v = veh[p];
  for (veh_door_struct& door : v.door) {
    if (door.type == 0) continue;
    // The door follows the gear closest to it in plan view, height ignored. If the aircraft has no
    // gear, the index stays 0 and gear 0's dep_rat is used.
    int nearest = 0;
    float best = 9.9e9f;
    for (int i = 0; i < ACF_GEAR; ++i) {
      if (!has_this_gear(p, i)) continue;
      const veh_gear_struct& g = v.gear[static_cast<size_t>(i)];
      const float dist = std::hypot(door.xyz[0] - g.gear_x, door.xyz[2] - g.gear_z);
      if (dist < best) {
        best = dist;
        nearest = i;
      }
    }
    const float d = v.gear[static_cast<size_t>(nearest)].dep_rat;
    switch (door.type) {
      // The door is fully open at a fifth of the gear's travel, so at dep_rat 0.1 it stands half
      // way.
      case 1: door.ang_now = interp(0.0f, door.ret_ang, 0.2f, door.ext_ang, d); break;
      case 2: door.ang_now = interp(0.0f, door.ret_ang, 1.0f, door.ext_ang, d); break;
      case 3:
        // This door opens over the first tenth of the travel and closes again over the last, so
        // dep_rat 0.05 and 0.95 both put it half way and it is back at ret_ang with the gear fully
        // down.
        door.ang_now = d < 0.5f ? interp(0.0f, door.ret_ang, 0.1f, door.ext_ang, d)
                                : interp(1.0f, door.ret_ang, 0.9f, door.ext_ang, d);
        break;
      default: break;
    }
  }
}

void mp_speed_brake_panels(int p) {
  for (veh_door_struct& sb : veh[p].sbrk)
    if (sb.type != 0) sb.ang_now = interp(0.0f, sb.ret_ang, 1.0f, sb.ext_ang, flt[p].sbrk_rat);
}

// Returns the nacelle's vectoring angle, which the element incidence stage adds too.
float mp_vectoring(int p) {
  const veh_struct& v = veh[p];
  flt_struct& f = flt[p];
  const float d2r = con.degtorad;
  const float nace_add = interp(0.0f, v.vect_min_nace, 1.0f, v.vect_max_nace, f.vect_rat);
  const float disc_add = interp(0.0f, v.vect_min_disc, 1.0f, v.vect_max_disc, f.vect_rat);
  for (int e = 0; e < ACF_ENGINES; ++e) {
    if (!has_this_thru(p, e, THRU_POINT)) continue;
    const veh_engn_struct& ve = v.engn[static_cast<size_t>(e)];
    const veh_part_struct& part = v.part[static_cast<size_t>(e)];
    flt_engn_struct& fe = f.engn[static_cast<size_t>(e)];
    // Whether an engine turns with the vectoring is read from the first inc_vect entry of the wing
    // with the same index; without it the engine stays at vert_init.
    const bool follows = v.wing[static_cast<size_t>(e)].inc_vect[0] != 0;
    fe.vert_nace_vector = ve.vert_init + (follows ? nace_add : 0.0f);
    fe.vert_disc_vector = ve.vert_init + (follows ? disc_add : 0.0f);
    const float n = fe.vert_nace_vector * d2r;
    fe.XYZ[0] = part.part_x;
    // The arm from the pivot to the disc is rotated by the nacelle angle: at 0 degrees vectarmY
    // points up and vectarmZ aft, at 90 degrees vectarmY points aft and vectarmZ down.
    fe.XYZ[1] = part.part_y - v.vectarmZ * std::sin(n) + v.vectarmY * std::cos(n);
    fe.XYZ[2] = part.part_z + v.vectarmZ * std::cos(n) + v.vectarmY * std::sin(n);
    float a = 0.0f, b = 0.0f;
    if (ve.prop_type != 6) {
      const float s = std::sin(fe.vert_disc_vector * d2r), c = std::cos(fe.vert_disc_vector * d2r);
      // The at_00 terms are weighted by the cosine of the disc angle and the at_90 terms by its
      // sine, so control passes gradually from one set to the other: at 60 degrees the weights are
      // 0.5 and 0.87.
      if (v.phase_ptch_tvect_in_at_00) a -= v.tvec_ptch * f.FC_ptch * mp_sign(fe.XYZ[2]) * c;
      if (v.phase_roll_tvect_in_at_00) a -= v.tvec_roll * f.FC_roll * mp_sign(fe.XYZ[0]) * c;
      if (v.phase_hdng_tvect_in_at_00) b -= v.tvec_hdng * f.FC_hdng * mp_sign(fe.XYZ[2]) * c;
      if (v.phase_ptch_tvect_in_at_90) a += v.tvec_ptch * f.FC_ptch * mp_sign(fe.XYZ[1]) * s;
      if (v.phase_roll_tvect_in_at_90) b += v.tvec_roll * f.FC_roll * mp_sign(fe.XYZ[1]) * s;
      if (v.phase_hdng_tvect_in_at_90) a += v.tvec_hdng * f.FC_hdng * mp_sign(fe.XYZ[0]) * s;
    }
    // Control inputs go into separate cyclic angles, leaving vert_disc_vector free of them,
    // because mp_throttles and mp_collective take their sine and cosine from it.
    fe.vert_disc_cyclic = a + fe.vert_disc_vector + fe.cyclic_elev_disc_tilt;
    fe.side_disc_cyclic = b + ve.side_init + fe.cyclic_ailn_disc_tilt;
  }
  return nace_add;
}

void mp_throttles(int p) {
  const veh_struct& v = veh[p];
  flt_struct& f = flt[p];
  const float d2r = con.degtorad;
  const int engines = std::min(v.num_engines, ACF_ENGINES);
  for (int e = 0; e < engines; ++e) {
    const veh_engn_struct& ve = v.engn[static_cast<size_t>(e)];
    const veh_part_struct& part = v.part[static_cast<size_t>(e)];
    flt_engn_struct& fe = f.engn[static_cast<size_t>(e)];
    // Pitch and roll differentials act through the upward share of thrust, the sine, and heading
    // through the forward share, the cosine. A right engine with diff_thro_hdng 0.2, FC_hdng 0.5
    // and level thrust gets -0.1.
    const float s = std::sin(fe.vert_disc_vector * d2r), c = std::cos(fe.vert_disc_vector * d2r);
    float t = 0.0f;
    if (std::fabs(part.part_z) > 0.01f) t -= v.diff_thro_ptch * f.FC_ptch * mp_sign(part.part_z) * s;
    if (std::fabs(part.part_x) > 0.01f) {
      t -= v.diff_thro_roll * f.FC_roll * mp_sign(part.part_x) * s;
      t -= v.diff_thro_hdng * f.FC_hdng * mp_sign(part.part_x) * c;
    }
    float thro = fltlim(fe.thro_ref + t, 0.0f, v.throt_max_FWD);
    if (eng_has_plane_fadec(p, e) && !fadec_is_running(p, e))
      thro = fltmax2(thro - MP_FADEC_IDLE_DROP, 0.0f);
    // Other engines are pulled towards engine 0 by at most 0.015. The loop starts at engine 0, so
    // its thro_use is already this step's: against 0.80, a demand of 0.78 becomes 0.795 and one of
    // 0.79 becomes 0.80.
    if (*FM_settings().jet_sync_mode != 1 && e > 0)
      thro += fltlim(f.engn[0].thro_use - thro, -MP_SYNC_PULL, MP_SYNC_PULL);
    const float time = (ve.engn_type == 4 || ve.engn_type == 5) ? v.throt_time_jet
                                                                : v.throt_time_prop;
    const float step = mp_travel(mnw.prd_FM, time);
    // Only increases are rate limited. With a step of 0.005 from 0.4, a demand of 0.9 gives 0.405,
    // while a demand of 0.3 is taken at once.
    fe.thro_use = step >= 1.0f ? thro : fltmin2(thro, fe.thro_use + step);
  }
}

void mp_afterburners(int p) {
  const int engines = std::min(veh[p].num_engines, ACF_ENGINES);
  for (int e = 0; e < engines; ++e) {
    flt_engn_struct& fe = flt[p].engn[static_cast<size_t>(e)];
    // Half a unit per second, so lighting up or dying down fully takes two seconds.
    const float step = 0.5f * mnw.prd_FM;
    fe.burner_rat = fltlim(fe.burner_rat + (fe.burner_on ? step : -step), 0.0f, 1.0f);
  }
}

void mp_collective(int p) {
  const veh_struct& v = veh[p];
  flt_struct& f = flt[p];
  const float d2r = con.degtorad;
  const int points = std::min(v.num_thrustpoints, ACF_ENGINES);
  float coll_rat = 0.0f;
  for (int e = 0; e < points; ++e) {
    const veh_engn_struct& ve = v.engn[static_cast<size_t>(e)];
    if (ve.prop_type != 3) continue;
    // Equal pitch limits would divide by zero, so the middle is used. Otherwise limits of 2 and 12
    // with a reference of 7 give 0.5. With several engines of prop_type 3 the last one sets the
    // ratio; with none it stays 0.
    coll_rat = ve.max_pitch == ve.min_pitch
                   ? 0.5f
                   : fltlim((f.engn[static_cast<size_t>(e)].pitch_deg_ref - ve.min_pitch) /
                                (ve.max_pitch - ve.min_pitch),
                            0.0f, 1.0f);
  }
  // A second loop is needed because a prop_type 5 engine may have a lower index than the prop_type
  // 3 engine whose ratio it uses.
  for (int e = 0; e < points; ++e) {
    const veh_engn_struct& ve = v.engn[static_cast<size_t>(e)];
    const veh_part_struct& part = v.part[static_cast<size_t>(e)];
    flt_engn_struct& fe = f.engn[static_cast<size_t>(e)];
    if (ve.prop_type == 5) {
      // Heading control of -1 gives max_pitch and +1 gives min_pitch; the collective share is then
      // added, and the reference itself is overwritten.
      const float pitch = interp(-1.0f, ve.max_pitch, 1.0f, ve.min_pitch, f.FC_hdng);
      fe.pitch_deg_ref = coll_rat * v.tail_with_coll + pitch;
      fe.pitch_deg_use = fe.pitch_deg_ref;
    } else {
      const float s = std::sin(fe.vert_disc_vector * d2r), c = std::cos(fe.vert_disc_vector * d2r);
      // The mixing is taken off a copy and pitch_deg_ref stays untouched, so control inputs do not
      // pile up from step to step.
      fe.pitch_deg_use = fe.pitch_deg_ref -
                         v.diff_coll_with_roll * f.FC_roll * s * mp_sign(part.part_x) -
                         v.diff_coll_with_hdng * f.FC_hdng * c * mp_sign(part.part_x) -
                         v.diff_coll_with_ptch * f.FC_ptch * s * mp_sign(part.part_z);
    }
  }
}

void mp_attitude_trig(int p) {
  set_attitude_trig(flt[p], con.degtorad);
}

}  // namespace

void update_def_angles(int p) {
  if (p < 0 || p >= ACF_SLOTS) return;
  mp_gear_deployment(p);                          // 1
  mp_gear_geometry(p);                            // 2
  mp_doors(p);                                    // 3
  mp_speed_brake_panels(p);                       // 4
  // Has to come before the throttles and the collective, which read the disc angles it sets; the
  // returned nacelle angle is handed on to step 10.
  const float vert_nace_add = mp_vectoring(p);    // 5
  // When skipped, thro_use keeps its present value and is not moved towards thro_ref.
  if (!net.getting_thro) mp_throttles(p);         // 6
  mp_afterburners(p);                             // 7
  ms_surfaces_struct surfaces;
  // Filled once here and then shared by the surface stages below.
  MS_present_surfaces(p, surfaces);
  MS_surface_geometry(p, surfaces);               // 8
  const float speed_inc = MS_speed_incidence(p);  // 9
  MS_element_incidence(p, surfaces, vert_nace_add, speed_inc);  // 10
  MS_actuators(p);                                // 11
  if (!net.getting_indcons) MS_control_deflections(p, surfaces);  // 12
  mp_collective(p);                               // 13
  mp_attitude_trig(p);                            // 14
  MS_surface_trig(p, surfaces);                   // 15
}

float MP_ground_start_height(int p) {
  const veh_struct& v = veh[p];
  const float drop_cos = std::cos(v.the_eqlbm * con.degtorad);
  // The springs settle where their summed force is the weight again: each carrying gear sits
  // `drop` lower, so the shared rise is the drops' mean weighted by stiffness.
  double k_sum = 0.0, k_drop_sum = 0.0;
  for (int i = 0; i < ACF_GEAR; ++i) {
    if (!has_this_gear(p, i)) continue;
    const veh_gear_struct& g = v.gear[static_cast<size_t>(i)];
    // Gear with no static deflection or no spring stiffness is left out of the mean; the negated
    // tests also reject NaN.
    if (!(g.stat_def > 0.0f) || !(g.scon > 0.0f)) continue;
    k_sum += g.scon;
    k_drop_sum += static_cast<double>(g.scon) * g.stat_def * drop_cos;
  }
  // Stiffnesses of 100 and 300 with drops of 0.1 and 0.2 m give 70 / 400 = 0.175 m. With no
  // carrying gear the rise is 0, and a result that is not finite falls back to h_eqlbm alone.
  const float rise = k_sum > 0.0 ? static_cast<float>(k_drop_sum / k_sum) : 0.0f;
  return std::isfinite(rise) ? v.h_eqlbm + rise : v.h_eqlbm;
}
