// Floats and hulls on the water, and the wave surface.
#include "flightmodel/contact/floats.h"

#include <algorithm>
#include <cmath>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_inline.h"
#include "platform/random.h"

namespace {

// Turns one sampled hull point into water forces on the aircraft. handle_float_point rotates the
// point and its velocity into the world, builds the patch around it from the body grid, and
// compares its height with the still level plus the waves. A submerged point goes through
// FLOAT_point_forces, whose result is turned back into aircraft axes and added to the gear sums
// and moments. Points of a line must come in order along the body, because a step changes the
// planing of the points after it.
constexpr float FLO_WAVE_MIN_FT = 0.1f;      // lower waves leave the water flat
constexpr float FLO_MIN_RUN = 0.01f;         // m: shortest run of a patch along the body
constexpr float FLO_SPRAY_CHANCE = 0.2f;
constexpr float FLO_SPRAY_MIN_SPEED = 1.0f;  // m/s
constexpr float FLO_SPRAY_MIN_SHARE = 0.05f;  // of the aircraft's size
constexpr int FLO_SPRAY_COLOUR = 22;
constexpr float FLO_RAND_MAX = 32767.0f;

// a wrapped into lo..lo + 360; fmod so that huge or non-finite angles end.
float flo_wrap(float a, float lo) {
  // fmod keeps the sign of its first argument, hence the correction below. With lo = -180, 190
  // gives fmod(370, 360) = 10 and so -170.
  float w = std::fmod(a - lo, 360.0f);
  if (w < 0.0f) w += 360.0f;
  return w + lo;
}

}  // namespace

int FLOAT_wave_index(int dir) {
  const int i = dir % 360;
  return i < 0 ? i + 360 : i;
}

bool FLOAT_waves_count(const float_waves_struct& w, float mtrstoft) {
  if (!std::isfinite(w.height) || !std::isfinite(w.length) || !std::isfinite(w.speed))
    return false;
  return w.height * mtrstoft > FLO_WAVE_MIN_FT && w.length > 0.0f;
}

float FLOAT_wave_displacement(const float_waves_struct& w, float mtrstoft, float sn, float cs,
                              float x, float z) {
  if (!FLOAT_waves_count(w, mtrstoft)) return 0.0f;
  const float d = w.speed * w.time;
  // Multiplied out this is z * cs - x * sn - d: the distance along the direction (-sn, cs) less
  // the way travelled. At dir 0 and a positive speed the crests move towards +z.
  const float dis = (z - d * cs) * cs - (x + d * sn) * sn;
  return 0.5f * w.height * std::sin(2.0f * con.pi * dis / w.length);
}

float_patch_struct FLOAT_patch(const float (*geo)[ACF_PART_POINTS][3], int s, int r) {
  float_patch_struct p;
  p.dX = 0.5f * (geo[s][r - 1][0] - geo[s][r][0]) + 0.5f * (geo[s][r][0] - geo[s][r + 1][0]);
  p.dY = geo[s + 1][r][1] - geo[s][r][1];
  // The floor keeps the division in FLOAT_is_step finite and positive even where two stations
  // coincide or run backwards.
  p.dZ = std::max(geo[s + 1][r][2] - geo[s][r][2], FLO_MIN_RUN);
  return p;
}

int FLOAT_is_step(const float_patch_struct& p) { return p.dY / p.dZ > 1.0f ? 1 : 0; }

float_point_out_struct FLOAT_point_forces(const float_point_in_struct& in) {
  float_point_out_struct o;
  const float course = flo_wrap(std::atan2(in.vx, -in.vz) * con.radtodeg, 0.0f);
  // Wrapping to -180..180 gives the short way round: heading 10 and course 350 make 20, not -340.
  const float drift = flo_wrap(in.psi - course, -180.0f) * con.degtorad;
  const float course_rad = course * con.degtorad;
  o.speed = std::sqrt(in.vx * in.vx + in.vy * in.vy + in.vz * in.vz);

  const float_patch_struct& p = in.patch;
  o.dY_glo = p.dY * in.cos_the - p.dZ * in.sin_the;
  o.dZ_glo = p.dZ * in.cos_the + p.dY * in.sin_the;
  if (std::fabs(o.dZ_glo) <= FLO_MIN_RUN) o.dZ_glo = o.dZ_glo < 0.0f ? -FLO_MIN_RUN : FLO_MIN_RUN;
  float slope = fltlim(o.dY_glo / o.dZ_glo, -1.0f, 1.0f);
  // A positive slope would turn the planing term below into a downward pull. From a step onwards
  // it counts as flat, so planing can still lift but not suck.
  if (in.stepped && slope > 0.0f) slope = 0.0f;

  const float plan = std::fabs(p.dZ * p.dX);
  const float front = std::max(0.0f, -p.dX * o.dY_glo);
  const float side = std::fabs(o.dZ_glo * o.dY_glo);
  const float q = o.speed * o.speed * in.rho_water * 0.5f;

  // The weight of the water column over the patch: 0.5 m deep on 0.2 m2 at 1000 kg/m3 and 9.8 m/s2
  // gives 980 N.
  o.buoyancy = in.depth * plan * in.rho_water * in.g;
  o.damping = -in.vy * std::fabs(in.vy) * plan * in.rho_water;
  o.planing = -o.speed * std::fabs(o.speed) * slope * front * in.rho_water;
  o.nrml = o.buoyancy + o.damping + o.planing;

  const float sd = std::sin(drift), cd = std::cos(drift);
  o.along = (plan * 0.0016f + front * 0.025f + side * 0.25f * std::fabs(sd)) * q;
  o.across = side * 0.1f * sd * std::fabs(cd) * q;
  const float sc = std::sin(course_rad), cc = std::cos(course_rad);
  // Turns path axes into world axes. On course 0 the point moves towards -z and the drag lands on
  // +z; on course 90 it moves towards +x and the drag lands on -x.
  o.axil_wrl = o.along * cc + o.across * sc;
  o.side_wrl = o.across * cc - o.along * sc;

  // The limit applies to the three world components separately; buoyancy, damping and planing in
  // the result keep their unlimited values.
  const float lim = std::fabs(in.weight);
  o.axil_wrl = fltlim(o.axil_wrl, -lim, lim);
  o.nrml = fltlim(o.nrml, -lim, lim);
  o.side_wrl = fltlim(o.side_wrl, -lim, lim);
  return o;
}

float FLOAT_spray_size(const float_point_out_struct& out, float dX) {
  return std::sqrt(out.dZ_glo * out.dZ_glo + dX * dX + out.dY_glo * out.dY_glo) *
         std::sqrt(0.004f * out.speed);
}

namespace {

float_waves_struct flo_current_waves() {
  float_waves_struct w;
  w.height = atm.wave_height;
  w.length = atm.wave_length;
  w.speed = atm.wave_speed;
  w.dir = atm.wave_dir;
  w.time = mnw.totl_time;
  return w;
}

float flo_current_displacement(float x, float z) {
  const float_waves_struct w = flo_current_waves();
  if (!FLOAT_waves_count(w, con.mtrstoft)) return 0.0f;
  const int i = FLOAT_wave_index(w.dir);
  return FLOAT_wave_displacement(w, con.mtrstoft, lookup_sin[i], lookup_cos[i], x, z);
}

}  // namespace

float wave_h(float x, float y, float z) { return y + flo_current_displacement(x, z); }

int handle_float_point(int en, int s, int r, float x_acf, float y_acf, float z_acf,
                       int* stepped) {
  if (en < 0 || en >= ACF_PARTS || s < 0 || s + 1 >= ACF_PART_STATIONS || r < 1 ||
      r + 1 >= ACF_PART_POINTS)
    return 0;
  const veh_struct& v = veh[0];
  flt_struct& f = flt[0];

  float wx = 0.0f, wy = 0.0f, wz = 0.0f;
  acf_to_wrl(f, x_acf, y_acf, z_acf, &wx, &wy, &wz);
  const double x_glo = f.dob_x + wx, y_glo = f.dob_y + wy, z_glo = f.dob_z + wz;
  float rvx = 0.0f, rvy = 0.0f, rvz = 0.0f;
  // The velocity from the aircraft's rotation, worked out in aircraft axes and then turned into
  // the world. A point at x = 2 m with Prad = 0.5 gets -1 m/s along y.
  acf_to_wrl(f, y_acf * f.Prad - z_acf * f.Rrad, -x_acf * f.Prad - z_acf * f.Qrad,
             x_acf * f.Rrad + y_acf * f.Qrad, &rvx, &rvy, &rvz);

  float_point_in_struct in;
  in.vx = rvx + f.vx;
  in.vy = rvy + f.vy;
  in.vz = rvz + f.vz;
  in.patch = FLOAT_patch(v.part[en].geo_xyz, s, r);
  // Set before the depth test, so a step that is itself out of the water still counts for the
  // points behind it, and for this point too.
  if (FLOAT_is_step(in.patch)) *stepped = 1;

  const float level = f.terrain_y_cg + flo_current_displacement(static_cast<float>(x_glo),
                                                                static_cast<float>(z_glo));
  const float depth = static_cast<float>(level - y_glo);
  // Written as a negation so that a NaN depth also counts as out of the water.
  if (!(depth >= 0.0f)) return 0;

  in.depth = depth;
  in.psi = f.psi;
  in.sin_the = f.sin_the;
  in.cos_the = f.cos_the;
  in.stepped = *stepped;
  in.rho_water = con.planet_rho_water;
  in.g = con.g;
  in.weight = f.m_total * con.g;
  const float_point_out_struct o = FLOAT_point_forces(in);

  float side = 0.0f, nrml = 0.0f, axil = 0.0f;
  wrl_to_acf(f, o.side_wrl, o.nrml, o.axil_wrl, &side, &nrml, &axil);
  f.fside_gear_acf += side;
  f.fnrml_gear_acf += nrml;
  f.faxil_gear_acf += axil;
  add_force_moments(f, side, nrml, axil, x_acf, y_acf, z_acf);

  // The order matters to the random sequence: a number is drawn for a submerged point when puff10
  // is set, even if it is too slow for spray.
  if (mnw.puff10 && static_cast<float>(PLAT_rand()) / FLO_RAND_MAX < FLO_SPRAY_CHANCE &&
      o.speed > FLO_SPRAY_MIN_SPEED) {
    const float size = FLOAT_spray_size(o, in.patch.dX);
    if (size > FLO_SPRAY_MIN_SHARE * v.size_tot)
      FM_hooks().spawn_puff(static_cast<float>(x_glo), static_cast<float>(y_glo),
                            static_cast<float>(z_glo), in.vx, in.vy, in.vz, size,
                            FLO_SPRAY_COLOUR, 1.0f);
  }
  return 1;
}
