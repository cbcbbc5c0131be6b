// The rotor's flapping disc: commands and blade cyclic, settling, tip rockets, hub moments and
// coning.
#include "flightmodel/propulsion/rotor_disc.h"

#include <cmath>
#include <cstdint>
#include <ostream>

#include "aircraft/acf_report.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/util.h"
#include "flightmodel/state/fm_report.h"
#include "flightmodel/forces/forces_blocks.h"

namespace {

constexpr float RDC_MIN_INERTIA = 0.001f;   // kg m^2: floor of the disc's inertia
constexpr float RDC_SPRING = 0.01f;         // tilt spring, per kg m of blade and degree
constexpr float RDC_HALF_ROOT2 = 0.7071f;   // the blade's centrifugal arm and its hinge share
constexpr float RDC_CONE_MAX_DEG = 8.0f;
constexpr float RDC_CONE_FLOOR = 0.01f;     // lift and centrifugal force floors of the cone
constexpr int RDC_RANDOM_TABLE = 10000;     // entries of the project's random table
constexpr int RDC_POSITIONS = 4;

float rdc_sign_floor(float x, float floor) {
  if (std::fabs(x) <= floor) return x < 0.0f ? -floor : floor;
  return x;
}

// Positions a quarter turn on in the direction of rotation: (x', y') per position, clockwise
// (3, 6, 9, 12 o'clock) and counter-clockwise (9, 12, 3, 6 o'clock).
constexpr float RDC_CW_X[RDC_POSITIONS] = {1.0f, 0.0f, -1.0f, 0.0f};
constexpr float RDC_CW_Y[RDC_POSITIONS] = {0.0f, -1.0f, 0.0f, 1.0f};
constexpr float RDC_CCW_X[RDC_POSITIONS] = {-1.0f, 0.0f, 1.0f, 0.0f};
constexpr float RDC_CCW_Y[RDC_POSITIONS] = {0.0f, 1.0f, 0.0f, -1.0f};
constexpr float RDC_PROP_X[RDC_POSITIONS] = {0.0f, 1.0f, 0.0f, -1.0f};
constexpr float RDC_PROP_Y[RDC_POSITIONS] = {1.0f, 0.0f, -1.0f, 0.0f};

// The precession of one disc-tilt rate toward the rate its hub moment holds against the
// aircraft's rotation, half of the step each time.
float rdc_precess(float rate, float moment, float inertia, float target, float dt) {
  if (target >= 0.0f) {
    const float cand = fltmin2(rate + moment / inertia * dt, target);
    rate = 0.5f * cand + 0.5f * rate;
  }
  if (target <= 0.0f) {
    const float cand = fltmax2(rate + moment / inertia * dt, target);
    rate = 0.5f * cand + 0.5f * rate;
  }
  return rate;
}

void rdc_line(std::ostream& out, const char* label, float value) {
  out << label << acf_num{value, 10, 2} << "\n";
}

}  // namespace

rdc_flags_struct RDC_flags(const veh_struct& v, const veh_engn_struct& ve) {
  rdc_flags_struct r;
  r.rotor = ve.prop_type == 3 || ve.prop_type == 7;
  r.apply_cyclic = r.rotor && (v.cyclic_def_elev > 0.0f || v.cyclic_def_ailn > 0.0f);
  r.apply_tilt = r.rotor && (v.disc_tilt_elev > 0.0f || v.disc_tilt_ailn > 0.0f);
  r.steered = r.apply_cyclic || r.apply_tilt;
  return r;
}

float RDC_vector_fade(int vect_EQ, float vert_disc_vector_deg) {
  if (!vect_EQ) return 1.0f;
  const float s = std::sin(vert_disc_vector_deg * con.degtorad);
  return (s < 0.0f ? -1.0f : 1.0f) * std::sqrt(std::fabs(s));
}

void RDC_commands(const veh_struct& v, const flt_struct& f, int en, flt_engn_struct& fe) {
  const float vf = RDC_vector_fade(v.vect_EQ, fe.vert_disc_vector);
  const veh_part_struct& part = v.part[static_cast<size_t>(en)];
  const float sz = part.part_z < 0.0f ? -1.0f : 1.0f;
  const float sx = part.part_x < 0.0f ? -1.0f : 1.0f;
  fe.cyclic_ailn_command =
      v.cyclic_def_ailn * f.FC_roll * vf - v.diff_cycl_with_hdng_lat * f.FC_hdng * vf * sz;
  fe.cyclic_elev_command =
      v.cyclic_def_elev * f.FC_ptch * vf + sx * v.diff_cycl_with_hdng_lon * f.FC_hdng * vf +
      (v.rotor_trim_max_fwd + (v.rotor_trim_max_aft - v.rotor_trim_max_fwd) * f.FC_ptch) *
          f.rotr_trim;
  const float d2r = con.degtorad, r2d = con.radtodeg;
  const float e = fe.cyclic_ailn_command - fe.cyclic_ailn_disc_tilt;
  const float p = fe.cyclic_elev_command - fe.cyclic_elev_disc_tilt;
  const float s3 = std::sin(v.delta3 * d2r);
  fe.cyclic_elev_blad_alph = p - r2d * std::atan(std::tan(e * d2r) * s3);
  fe.cyclic_ailn_blad_alph = r2d * std::atan(std::tan(p * d2r) * s3) + e;
}

void RDC_location(bool steered, float prop_dir, int p, float r, float* xd, float* yd) {
  const int k = p & (RDC_POSITIONS - 1);
  const float* xs = !steered ? RDC_PROP_X : prop_dir > 0.0f ? RDC_CW_X : RDC_CCW_X;
  const float* ys = !steered ? RDC_PROP_Y : prop_dir > 0.0f ? RDC_CW_Y : RDC_CCW_Y;
  *xd = xs[k] * r;
  *yd = ys[k] * r;
}

float RDC_cyclic_pitch(const flt_engn_struct& fe, float prop_dir, int p) {
  switch (p) {
    case 0: return -fe.cyclic_ailn_blad_alph * prop_dir;
    case 1: return fe.cyclic_elev_blad_alph * prop_dir;
    case 2: return fe.cyclic_ailn_blad_alph * prop_dir;
    default: return -fe.cyclic_elev_blad_alph * prop_dir;
  }
}

float RDC_settle_ratio(float descent, float wash_below) {
  if (!(descent > 0.0f && wash_below > 0.0f)) return 0.0f;
  const float k = descent / wash_below;
  if (k < 0.9f || k > 2.1f) return 0.0f;
  if (k < 1.1f) return interp(0.9f, 0.0f, 1.1f, 1.0f, k);
  if (k <= 1.9f) return 1.0f;
  return interp(1.9f, 1.0f, 2.1f, 0.0f, k);
}

float RDC_settle_random(int p, double t) {
  // Replay runs the clock back below 0 and a long session can outgrow an int: the remainder is
  // taken in double, exact for any finite value, and brought into the table.
  if (!std::isfinite(t)) return 0.0f;
  const double n = static_cast<double>(p) + std::round(2.0 * t);
  auto idx = static_cast<std::int64_t>(std::fmod(n, static_cast<double>(RDC_RANDOM_TABLE)));
  if (idx < 0) idx += RDC_RANDOM_TABLE;
  return randrat[idx];
}

void RDC_tip_rockets(float rocket_thrust, float pitch_deg, float* a, float* d) {
  const float quarter = rocket_thrust / 4.0f, pitch = pitch_deg * con.degtorad;
  *a -= quarter * std::sin(pitch);
  *d -= quarter * std::cos(pitch);
}

float RDC_blade_radii(const float* bladesweep_deg, float element_len, int els, float* r_mid) {
  const float half = 0.5f * static_cast<float>(els);
  float tip = 0.0f, mid = 0.0f;
  for (int i = 0; i < els; ++i) {
    const float along = element_len * std::cos(bladesweep_deg[i] * con.degtorad);
    tip += along;
    mid += fltlim(half - static_cast<float>(i), 0.0f, 1.0f) * along;
  }
  *r_mid = mid;
  return tip;
}

void RDC_hub_moments(const veh_struct& v, flt_struct& f, int en, const rdc_flags_struct& flags,
                     const rdc_hub_inputs_struct& in, float* M_hub, float* N_hub) {
  const veh_engn_struct& ve = v.engn[static_cast<size_t>(en)];
  flt_engn_struct& fe = f.engn[static_cast<size_t>(en)];
  const float d2r = con.degtorad, r2d = con.radtodeg, dt = in.dt;
  const float inertia = fltmax2(ve.mi_prop_rpm, RDC_MIN_INERTIA);
  const float vf = RDC_vector_fade(v.vect_EQ, fe.vert_disc_vector);

  // The aircraft's rotation as seen by the disc, the gyroscopic reaction and the tilt spring.
  const float rq = f.Qrad * std::sqrt(in.ay * in.ay + in.az * in.az);
  const float rr = f.Rrad * std::sqrt(in.ax * in.ax + in.az * in.az) +
                   f.Prad * std::sqrt(in.ax * in.ax + in.ay * in.ay);
  *M_hub -= fe.tacrad_PROP * (rq + fe.Q_rotor_rad) * ve.mi_prop_rpm;
  *N_hub -= fe.tacrad_PROP * (rr + fe.R_rotor_rad) * ve.mi_prop_rpm;
  const float spring = ve.prop_mass * in.r_tip * RDC_SPRING;
  *M_hub -= spring * fe.cyclic_elev_disc_tilt;
  *N_hub -= spring * fe.cyclic_ailn_disc_tilt;

  if (flags.apply_cyclic) {
    const float w = fltmax2(std::fabs(fe.tacrad_PROP), 1.0f);
    const float target_q = *M_hub / (inertia * w) - rq;
    const float target_r = *N_hub / (inertia * w) - rr;
    fe.Q_rotor_rad = rdc_precess(fe.Q_rotor_rad, *M_hub, inertia, target_q, dt);
    fe.R_rotor_rad = rdc_precess(fe.R_rotor_rad, *N_hub, inertia, target_r, dt);
  }
  if (flags.apply_tilt) {
    // The disc goes to the stick in one pass; a pass of no period moves it nowhere.
    if (dt > 0.0f) {
      fe.R_rotor_rad = (v.disc_tilt_ailn * f.FC_roll * vf - fe.cyclic_ailn_disc_tilt) / dt * d2r;
      fe.Q_rotor_rad = (v.disc_tilt_elev * f.FC_ptch * vf - fe.cyclic_elev_disc_tilt) / dt * d2r;
    } else {
      fe.R_rotor_rad = fe.Q_rotor_rad = 0.0f;
    }
  }
  fe.cyclic_elev_disc_tilt += r2d * fe.Q_rotor_rad * dt;
  fe.cyclic_ailn_disc_tilt += r2d * fe.R_rotor_rad * dt;

  // The mast stops: the hub moment reaches the airframe only against them, or always when the
  // disc is held rigidly.
  const float le = 2.0f * v.cyclic_def_elev * vf, la = 2.0f * v.cyclic_def_ailn * vf;
  const float sin_v = std::sin(in.vert_disc_deg * d2r), cos_v = std::cos(in.vert_disc_deg * d2r);
  const float te = fe.cyclic_elev_disc_tilt, ta = fe.cyclic_ailn_disc_tilt;
  if ((te > le && *M_hub > 0.0f) || (te < -le && *M_hub < 0.0f) || flags.apply_tilt)
    f.M += *M_hub;
  if ((ta > la && *N_hub > 0.0f) || (ta < -la && *N_hub < 0.0f) || flags.apply_tilt) {
    f.N += *N_hub * cos_v;
    f.L += *N_hub * sin_v;
  }
  const bool report = FM_reporting();
  if (report) {
    std::ostream& out = FM_report_stream();
    rdc_line(out, "M_PRP_on_HUB_prp_coord=", *M_hub);
    rdc_line(out, "N_PRP_on_HUB_prp_coord=", *N_hub);
    prop_forcerep("After mast-bumping:");
  }

  // The blades' centrifugal force through the flapping-hinge offset.
  float L_cf = 0.0f, M_cf = 0.0f, N_cf = 0.0f;
  if (flags.apply_cyclic) {
    fe.cyclic_elev_disc_tilt = fltlim(fe.cyclic_elev_disc_tilt, -std::fabs(le), std::fabs(le));
    fe.cyclic_ailn_disc_tilt = fltlim(fe.cyclic_ailn_disc_tilt, -std::fabs(la), std::fabs(la));
    const float fc = fe.tacrad_PROP * fe.tacrad_PROP * in.r_tip * RDC_HALF_ROOT2 * ve.prop_mass;
    const float arm = fc * RDC_HALF_ROOT2 * v.flap_arm;
    M_cf = std::sin(fe.cyclic_elev_disc_tilt * d2r) * arm;
    const float roll = std::sin(fe.cyclic_ailn_disc_tilt * d2r) * arm;
    N_cf = roll * cos_v;
    L_cf = roll * sin_v;
    f.L += L_cf;
    f.M += M_cf;
    f.N += N_cf;
  }
  if (report) {
    std::ostream& out = FM_report_stream();
    rdc_line(out, "L_f_centrifugal=", L_cf);
    rdc_line(out, "M_f_centrifugal=", M_cf);
    rdc_line(out, "N_f_centrifugal=", N_cf);
    prop_forcerep("After centrifugal force:");
  }
}

float RDC_cone_target(float thrust, float prop_mass, float tacrad, float r_mid) {
  // The blade mass is taken from the thrust as a number, kilograms against newtons.
  const float lift = rdc_sign_floor(thrust - prop_mass, RDC_CONE_FLOOR);
  const float centrifugal = rdc_sign_floor(tacrad * tacrad * r_mid * prop_mass, RDC_CONE_FLOOR);
  const float lim = RDC_CONE_MAX_DEG * con.degtorad;
  return fltlim(std::atan(lift / centrifugal), -lim, lim);
}

float RDC_coning(float cone_rad, float target, float dt) {
  // A period above one second would carry the relaxation past its target.
  const float lim = RDC_CONE_MAX_DEG * con.degtorad;
  return fltlim((1.0f - dt) * cone_rad + dt * target, -lim, lim);
}
