// Terrain layers: the bucket drawers, projected textures, layer colour and landing light.
#include "scenery/draw/terrain_layers.h"

#include <GL/gl.h>

#include <cmath>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/clou_field.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/obj_model_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/tex_refs.h"
#include "flightmodel/contact/terrain_query.h"
#include "flightmodel/state/wind.h"
#include "scenery/build/xdeg_struct.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/obj_draw.h"
#include "scenery/draw/terrain_lod.h"
#include "shell/matrix.h"
#include "shell/ogl_setstate.h"
#include "shell/xcam.h"
#include "shell/xdl.h"

#ifndef GL_TEXTURE0_ARB
#define GL_TEXTURE0_ARB 0x84C0
#endif

// Filled by turn_lite_on and turn_lite_off and read by set_water_land_color_state; while it still
// holds these zeros, water comes out black.
float wat_rgb_use[3] = {0.0f, 0.0f, 0.0f};
// The PROJ_LANDING_LIGHT set-up writes this and turn_lite_on hands it to GL, so the projection has
// to be set up first or the light stands at the previous position.
float light_xyz[3] = {0.0f, 0.0f, 0.0f};
int ilat = 0, ilon = 0;
float proj_otime[8] = {0, 0, 0, 0, 0, 0, 0, 0};
float wave_os_meter = 0.0f;
float wave_tp_meter = 0.005f;
float taxi_size_mtr = 25.0f;
float taxi_tp_mtr = 0.0f;
float snow_dx_apt = 0.0f, snow_dz_apt = 0.0f;
double SMatrix[16] = {0.5, 0.0, 0.0, 0.0, 0.0, 0.5, 0.0, 0.0,
                      0.0, 0.0, 0.5, 0.0, 0.5, 0.5, 0.5, 1.0};

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
// The cirrus cloud-shadow texture.

float sind(float deg) { return std::sin(deg * kDegToRad); }
float cosd(float deg) { return std::cos(deg * kDegToRad); }
float tand(float deg) { return std::tan(deg * kDegToRad); }

bool planes_finite(const proj_planes_struct& p) {
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(p.s[i]) || !std::isfinite(p.t[i]) || !std::isfinite(p.q[i])) return false;
  return true;
}

// Without the multitexture entry point the call is skipped and the current unit stays active.
void active_unit(int unit) {
  using active_texture_fn = void (*)(GLenum);
  if (glext::glActiveTextureARB)
    reinterpret_cast<active_texture_fn>(glext::glActiveTextureARB)(GL_TEXTURE0_ARB + unit);
}

// Sphere test in single precision, as the patches and instances store their spheres.
bool sphere_in_view(float x, float y, float z, float r) { return xcam.SphereInView(x, y, z, r); }

}  // namespace

float TERRAIN_wrap_drift(float v, float delta, float half) {
  const float period = 2.0f * half;
  // Adding half moves the range to 0..period for fmod. With half = 200, a drift of 199 advanced by
  // 3 gives fmod(402, 400) = 2 and returns -198.
  float r = std::fmod(v + delta + half, period);
  // A drift gone non-finite starts over rather than reaching GL.
  if (!std::isfinite(r)) return 0.0f;
  // fmod keeps the sign of its first argument: -199 advanced by -3 gives -2 here, which becomes
  // 398 and returns 198.
  if (r < 0.0f) r += period;
  return r - half;
}

proj_planes_struct TERRAIN_wave_planes(int wave_dir, float wave_os) {
  proj_planes_struct p;
  // At wave_dir 120 the texture axes line up with the ground axes: s follows x and t follows -z.
  // Other directions turn both axes together, and the drift then slides the pattern along s and t
  // by equal amounts.
  const float psi = static_cast<float>(wave_dir) - 120.0f;
  const float c = cosd(psi), s = sind(psi);
  p.s[0] = c * wave_tp_meter;
  p.s[2] = s * wave_tp_meter;
  p.s[3] = -wave_os * wave_tp_meter;
  p.t[0] = s * wave_tp_meter;
  p.t[2] = -c * wave_tp_meter;
  p.t[3] = wave_os * wave_tp_meter;
  return p;
}

proj_planes_struct TERRAIN_taxi_planes(const float view_xyz[3], float tile_m) {
  proj_planes_struct p;
  // Whole tiles under the eye, so the texture stays put as the eye moves.
  const float nx = tile_m * std::round(std::fabs(std::trunc(view_xyz[0])) / tile_m);
  const float nz = tile_m * std::round(std::fabs(std::trunc(view_xyz[2])) / tile_m);
  p.s[0] = 1.0f / tile_m;
  // nx is a whole number of tiles, so this offset is a whole number of repeats, which a repeating
  // texture does not show. An eye at x = 1030.7 with 25 m tiles gives nx = 1025 and an offset of
  // 41. A tile size of 0 makes the planes non-finite, and set_proj_tex then clears the projection.
  p.s[3] = nx / tile_m;
  p.t[2] = 1.0f / tile_m;
  p.t[3] = nz / tile_m;
  return p;
}

proj_planes_struct TERRAIN_shadow_planes(float base_h, float tops_h, int shadow_tex,
                                         float shadow_dx_by_dy, float shadow_dz_by_dy,
                                         float buc_dx, float buc_dz, float origin_x,
                                         float origin_z) {
  proj_planes_struct p;
  const float y_c = (base_h + tops_h) * 0.5f;
  // The cirrus texture holds finer cells: it repeats eight times as often.
  const float k = shadow_tex == TEX_REF_CIRRUS_SHADOW ? 8.0f : 1.0f;
  // One repeat spans eight cloud buckets, or a single bucket for cirrus, where k cancels the 8.
  // The t scale is negative because t runs against z.
  const float s0 = k / (buc_dx * 8.0f);
  const float t2 = -k / (buc_dz * 8.0f);
  p.s[0] = s0;
  p.s[1] = s0 * shadow_dx_by_dy;
  p.s[3] = (y_c * shadow_dx_by_dy - origin_x) * s0;
  p.t[1] = t2 * shadow_dz_by_dy;
  p.t[2] = t2;
  p.t[3] = (y_c * shadow_dz_by_dy - origin_z) * t2;
  return p;
}

proj_planes_struct TERRAIN_snow_planes(float wind_dir_mag, float mag_var, float dx, float dz) {
  proj_planes_struct p;
  const float w = wind_dir_mag - mag_var;
  // At 0.02 repeats per metre the snow texture repeats every 50 m. Multiplied out, the planes
  // below turn the point (x - dx, z - dz) by w, so the drift is applied in ground axes before the
  // rotation.
  const float c = 0.02f * cosd(w), n = 0.02f * sind(w);
  p.s[0] = c;
  p.s[2] = n;
  p.s[3] = -dx * c - dz * n;
  p.t[0] = n;
  p.t[2] = -c;
  p.t[3] = dz * c - dx * n;
  return p;
}

proj_planes_struct TERRAIN_chart_planes(int tile_lat, int tile_lon, float lat_sou,
                                        float fttomtrs, float nmtomtrs) {
  proj_planes_struct p;
  // s runs up the height scale of the chart colours, 10000 ft per texture, with a slight slope
  // across the outer tiles.
  const float H = fttomtrs * 10000.0f;
  // D is the east-west width in metres of a one-degree tile at its middle latitude.
  const float D = nmtomtrs * 60.0f * cosd(static_cast<float>(tile_lat) + lat_sou + 0.5f);
  p.s[1] = 1.0f / H;
  p.s[2] = tile_lat == 0 ? 0.00875f / H : (tile_lat == 1 ? -0.00875f / H : 0.0f);
  p.s[0] = tile_lon == 0 ? -0.0175f / H : (tile_lon == 2 ? 0.0175f / H : 0.0f);
  // This offset cancels the x slope at the tile's inner line: for column 0 at x = -D/2 the slope
  // gives +0.00875 D / H and the offset takes it away again. Column 2 does the same at x = +D/2,
  // and the middle column has neither slope nor offset.
  p.s[3] = (tile_lon == 0 || tile_lon == 2) ? -0.00875f * D / H : 0.0f;
  return p;
}

proj_planes_struct TERRAIN_depth_planes(const double bias[16], const double projection[16],
                                        const double model_view[16]) {
  double pm[16], m[16];
  multMatrices(pm, bias, projection);
  multMatrices(m, pm, model_view);
  proj_planes_struct p;
  for (int i = 0; i < 4; ++i) {
    // The matrices are column-major, so 2 + 4i walks the row that yields depth and 3 + 4i the row
    // that yields w. GL divides s by q, which turns s into window depth in 0..1; t stays 0.
    p.s[i] = static_cast<float>(m[2 + 4 * i]);
    p.q[i] = static_cast<float>(m[3 + 4 * i]);
  }
  p.use_q = true;
  return p;
}

proj_planes_struct TERRAIN_tiling_planes(const ogl_proj_struct& coords) {
  proj_planes_struct p;
  // A texture size of 0 gives an infinite plane, which set_proj_tex rejects before it reaches GL.
  p.s[0] = 1.0f / coords.x_tex_size_m;
  p.t[2] = -1.0f / coords.y_tex_size_m;
  return p;
}

lite_spot_struct TERRAIN_lite_spot(const lite_spot_input_struct& in) {
  lite_spot_struct out;
  const float sphi = sind(in.phi), cphi = cosd(in.phi);
  const float sthe = sind(in.the), cthe = cosd(in.the);
  const float spsi = sind(in.psi), cpsi = cosd(in.psi);
  const float x = in.lanliteC_xyz[0], y = in.lanliteC_xyz[1], z = in.lanliteC_xyz[2];
  // The light's offset in the airframe is turned by roll, then pitch, then heading, and the
  // aircraft's position is added last. Changing the order of the turns moves the light whenever
  // more than one angle is non-zero.
  const float a = x * cphi + y * sphi;
  const float b = y * cphi - x * sphi;
  const float c = z * cthe + b * sthe;
  out.light_xyz[0] = static_cast<float>(a * cpsi - c * spsi + in.dob_x);
  out.light_xyz[1] = static_cast<float>(b * cthe - z * sthe + in.dob_y);
  out.light_xyz[2] = static_cast<float>(c * cpsi + a * spsi + in.dob_z);

  const float agl = out.light_xyz[1] - in.terrain_y;
  const float the_set = in.the_ref + in.the_off, psi_set = in.psi_ref + in.psi_off;
  // Roll mixes the light's own two angles. Wings level, its pitch setting adds to pitch and its
  // heading setting to heading; at 90 degrees of roll the pitch setting acts as heading and the
  // heading setting as negative pitch.
  const float veh_the = the_set * cphi + in.the - psi_set * sphi;
  const float veh_psi = psi_set * cphi + in.psi + the_set * sphi;
  // The beam always points at least 1 degree down.
  const float lower = std::fmin(veh_the - in.width, -1.0f);
  // A level beam would never meet the ground, as tan(90) has no limit. Held at -1 degree, the
  // centre lands at most about 57 times the light's height away.
  const float centre = std::fmin(veh_the, -1.0f);
  float psi_light = veh_psi;
  if (in.steers) psi_light += cphi * in.tire_steer;

  // Example: a light 10 m up, aimed 5 degrees down with width 5, has its lower edge at 56.7 m and
  // its centre at 114.3 m. The slant is 114.7 m, so w is 10.0 and l is 115.2, and the spot's
  // middle lies at 56.7 + 57.6 = 114.3 m.
  const float dis_xz_lo = tand(lower + 90.0f) * agl;
  const float dis_xz = tand(centre + 90.0f) * agl;
  const float slant = std::sqrt(dis_xz * dis_xz + agl * agl);
  const float w = slant * tand(in.width);
  const float l = w / cosd(centre + 90.0f);
  const float r = dis_xz_lo + l * 0.5f;
  const float sp = sind(psi_light), cp = cosd(psi_light);
  const float x_cen = out.light_xyz[0] + r * sp;
  const float z_cen = out.light_xyz[2] - r * cp;
  // f stretches the texture sideways for shallow beams: about 0.36 at 1 degree down, where the
  // image spans roughly 2.8 w, rising to 1 when the beam points straight down.
  float f = 0.35f - 0.0072222f * centre;
  f = f < 0.35f ? 0.35f : (f > 1.0f ? 1.0f : f);

  proj_planes_struct& p = out.planes;
  p.s[0] = f * cp / w;
  p.s[2] = f * sp / w;
  // The offsets here and in t[3] put the spot's centre at (0.5, 0.5), the middle of the texture.
  p.s[3] = 0.5f - x_cen * p.s[0] - z_cen * p.s[2];
  p.t[0] = sp / l;
  p.t[2] = -cp / l;
  p.t[3] = 0.5f - z_cen * p.t[2] - x_cen * p.t[0];
  // A light of no width (or one on the ground) gives a spot of no size: nothing to project.
  out.ok = std::isfinite(w) && w > 0.0f && std::isfinite(l) && l > 0.0f && planes_finite(p);
  return out;
}

lite_spot_input_struct TERRAIN_lite_spot_input() {
  // Zeroed because terrain_y is not known until the light's position is. The first
  // TERRAIN_lite_spot call below runs with height 0, which is harmless: its light_xyz does not
  // depend on terrain_y, and the rest of its result is dropped.
  lite_spot_input_struct in{};
  const veh_struct& v = veh[0];
  const flt_struct& f = flt[0];
  for (int i = 0; i < 3; ++i) in.lanliteC_xyz[i] = v.lanliteC_xyz[i];
  in.phi = f.phi;
  in.the = f.the;
  in.psi = f.psi;
  in.dob_x = f.dob_x;
  in.dob_y = f.dob_y;
  in.dob_z = f.dob_z;
  in.the_ref = v.lan_lite_the_ref;
  in.the_off = v.lan_lite_the_off;
  in.psi_ref = v.lan_lite_psi_ref;
  in.psi_off = v.lan_lite_psi_off;
  in.width = v.lan_lite_width;
  in.steers = v.lan_lite_steers;
  const int g = v.gear_steer_EN;
  // A steering gear index outside the gear list counts as a wheel held straight.
  in.tire_steer = (g >= 0 && g < static_cast<int>(f.gear.size())) ? f.gear[g].tire_steer : 0.0f;
  // The ground under the light: its position first, then the height there.
  const lite_spot_struct at = TERRAIN_lite_spot(in);
  in.terrain_y = return_terrain_y(at.light_xyz[0], at.light_xyz[2], 27);
  return in;
}

bool TERRAIN_patch_in_range(float dis_near_sqr, float dis_far_sqr, float e) {
  // The near end is included and the far end is not, so two patches whose ranges meet at a
  // distance are not both drawn there.
  return dis_near_sqr <= e && (e < dis_far_sqr || dis_far_sqr == -1.0f);
}

int TERRAIN_object_level(const float* dis_near_sqr, const float* dis_far_sqr, int count,
                         float d2) {
  if (count <= 0) return -1;
  // A single level ignores its near distance, so an object does not vanish when the eye comes
  // close.
  if (count == 1) return d2 < dis_far_sqr[0] ? 0 : -1;
  // Both ends are included and later matches overwrite earlier ones: with ranges 0..1e6 and
  // 1e6..4e6, a d2 of exactly 1e6 picks level 1. A far value of -1 does not mean unlimited here,
  // unlike for patches.
  int level = -1;
  for (int i = 0; i < count; ++i)
    if (dis_near_sqr[i] <= d2 && d2 <= dis_far_sqr[i]) level = i;
  return level;
}

void TERRAIN_layer_color(int is_water, const float wat_rgb[3], int night_vision, float out[3]) {
  if (is_water) {
    out[0] = wat_rgb[0];
    out[1] = wat_rgb[1];
    out[2] = wat_rgb[2];
  } else {
    out[0] = out[1] = out[2] = 1.0f;
  }
  if (night_vision) {
    // Night vision shows brightness as green alone. Water of (45, 65, 75) / 255 sums to 0.73 and
    // becomes (0, 0.73, 0); land is full green.
    float g = is_water ? out[0] + out[1] + out[2] : 1.0f;
    g = g < 0.0f ? 0.0f : (g > 1.0f ? 1.0f : g);
    out[0] = 0.0f;
    out[1] = g;
    out[2] = 0.0f;
  }
}

namespace {

// The planes of kind pt for this set-up, advancing the drifting kinds at most once per step of
// real time. False when there is nothing to project.
bool planes_for(int pt, const ogl_proj_struct* coords, proj_planes_struct& p) {
  // pt indexes proj_otime, so it must be 0..7, which set_proj_tex checks before calling. Kinds
  // keep separate times, so setting up the waves does not hold back the snow in the same frame.
  const bool up_motion = mnw.real_time > proj_otime[pt];
  proj_otime[pt] = mnw.real_time;
  switch (pt) {
    case PROJ_WAVES: {
      if (up_motion) {
        const float dt = mnw.top_win != 0 ? mnw.prd_UI : mnw.prd_FM;
        // Wrapping from 200 to -200 shifts the texture by 400 m, which at wave_tp_meter = 0.005 is
        // two whole repeats and so does not show. Changing either number can bring back a visible
        // jump.
        wave_os_meter = TERRAIN_wrap_drift(wave_os_meter, atm.wave_speed * dt, 200.0f);
      }
      p = TERRAIN_wave_planes(atm.wave_dir, wave_os_meter);
      return true;
    }
    case PROJ_TAXI_GRID:
      taxi_tp_mtr = 1.0f / taxi_size_mtr;
      p = TERRAIN_taxi_planes(ren.view_xyz, taxi_size_mtr);
      return true;
    case PROJ_LANDING_LIGHT: {
      const lite_spot_struct spot = TERRAIN_lite_spot(TERRAIN_lite_spot_input());
      // The position is stored even when the spot cannot be projected, so turn_lite_on still gets
      // the current one.
      for (int i = 0; i < 3; ++i) light_xyz[i] = spot.light_xyz[i];
      p = spot.planes;
      return spot.ok;
    }
    case PROJ_CLOUD_SHADOW: {
      // Values other than 1 fall back to layer 0, which keeps the index within the two layers used
      // here.
      const int l = atm.prim_layer == 1 ? 1 : 0;
      p = TERRAIN_shadow_planes(atm.base_h_MSL[l], atm.tops_h_MSL[l], ren.shadow_final_tex,
                                ren.shadow_dx_by_dy, ren.shadow_dz_by_dy, clou_field.cld_buc_dx,
                                clou_field.cld_buc_dz, clou_field.cld_buc00_origin_x,
                                clou_field.cld_buc00_origin_z);
      return true;
    }
    case PROJ_SNOW:
      if (up_motion) {
        snow_dx_apt = TERRAIN_wrap_drift(snow_dx_apt, mnw.prd_FM * wind.final_X_msc, 10000.0f);
        snow_dz_apt = TERRAIN_wrap_drift(snow_dz_apt, mnw.prd_FM * wind.final_Z_msc, 10000.0f);
      }
      p = TERRAIN_snow_planes(atm.set_wind_dir_mag[0], env.mag_var, snow_dx_apt, snow_dz_apt);
      return true;
    case PROJ_CHART_TINT:
      p = TERRAIN_chart_planes(ilat, ilon, env.lat_sou, con.fttomtrs, con.nmtomtrs);
      return true;
    case PROJ_DEPTH_RAMP:
      p = TERRAIN_depth_planes(SMatrix, xcam.mPerspective, xcam.mModelView);
      return true;
    case PROJ_TILING:
      if (!coords) return false;
      p = TERRAIN_tiling_planes(*coords);
      return true;
    default:
      return false;
  }
}

// Works on whichever texture unit is active, so set_proj_tex selects the unit first.
void texgen_off() {
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_TEXTURE_GEN_Q);
}

}  // namespace

bool set_proj_tex(int pt, int tex_unit, const ogl_proj_struct* coords) {
  if (tex_unit < 0 || tex_unit >= ren.num_tex_units) {
    // GL 1.x always has unit 0, whatever the card reported.
    if (tex_unit != 0) return false;
  }
  // This return and the one above leave the unit's earlier texture generation as it was; the
  // failures below clear it.
  if (pt < PROJ_OFF || pt > PROJ_TILING) return false;
  if (tex_unit != 0) active_unit(tex_unit);
  bool projected = false;
  proj_planes_struct p;
  // The order matters: planes_for fills p, and planes_finite then tests it. An unusable projection
  // takes the same branch as PROJ_OFF.
  if (pt != PROJ_OFF && planes_for(pt, coords, p) && planes_finite(p)) {
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    // Object planes apply to vertex coordinates before the model-view matrix, so the texture stays
    // fixed to the ground while the camera turns.
    glTexGenfv(GL_S, GL_OBJECT_PLANE, p.s);
    glTexGenfv(GL_T, GL_OBJECT_PLANE, p.t);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    if (p.use_q) {
      glTexGeni(GL_Q, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
      glTexGenfv(GL_Q, GL_OBJECT_PLANE, p.q);
      glEnable(GL_TEXTURE_GEN_Q);
    } else {
      // A depth ramp set up earlier on this unit would otherwise go on dividing s and t by its q.
      glDisable(GL_TEXTURE_GEN_Q);
    }
    projected = true;
  } else {
    texgen_off();
  }
  // Unit 0 is active again on return, so texture calls that follow do not land on the unit just
  // set up.
  if (tex_unit != 0) active_unit(0);
  return projected;
}

void set_water_land_color_state(int is_water, int fog, int tex, char al, int deW) {
  // With lighting off GL uses the current colour directly, so water shows the colour set below;
  // land is lit and gets white.
  OGL_setstate(fog, tex, is_water ? lit_off : lit_on, al, depth_test_on, deW);
  float c[3];
  TERRAIN_layer_color(is_water, wat_rgb_use, ren.night_vision_on, c);
  glColor4f(c[0], c[1], c[2], ren.current_alpha);
}

void turn_lite_on() {
  const float one[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  const float pos[4] = {light_xyz[0], light_xyz[1], light_xyz[2], 1.0f};
  glEnable(GL_LIGHT1);
  glLightfv(GL_LIGHT1, GL_AMBIENT, one);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, one);
  // GL transforms the position by the model-view matrix current at this call, so the world's view
  // must be loaded before. The 1 in pos makes it a light at a place rather than a direction.
  glLightfv(GL_LIGHT1, GL_POSITION, pos);
  float power = veh[0].lan_lite_power;
  // Keeps the division below away from zero. NaN passes both comparisons, which is why it is
  // caught separately afterwards.
  power = power < 0.01f ? 0.01f : (power > 10.0f ? 10.0f : power);
  if (!std::isfinite(power)) power = 1.0f;
  // With GL's default constant attenuation of 1, power 1 halves the light at 100 m and power 10 at
  // 1000 m.
  glLightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 0.01f / power);
  // Water under the landing light keeps its daylight colour.
  for (int i = 0; i < 3; ++i) wat_rgb_use[i] = skyc.raw_wat_col[0][256][i];
}

void turn_lite_off(int is_map, int is_hits) {
  // These two displays use a fixed water colour that does not follow the sky, and GL_LIGHT1 is
  // left untouched.
  if (is_map || is_hits) {
    wat_rgb_use[0] = 45.0f / 255.0f;
    wat_rgb_use[1] = 65.0f / 255.0f;
    wat_rgb_use[2] = 75.0f / 255.0f;
    return;
  }
  glDisable(GL_LIGHT1);
  for (int i = 0; i < 3; ++i) wat_rgb_use[i] = skyc.wat_col[i];
}

void plot_bucket_terrain_layer(unsigned id, float dis_to_ctr_sqr, xlay_struct* ref) {
  if (num_units == 0)
    __MACIBM_alert(0, "plot_bucket_terrain_layer with no tex units!", "", "", "", ALERT_FATAL,
                   "1_terrain", __LINE__);
  ++ren.num_patch_buckets;
  const float bias = *DRAW_settings().LOD_bias_rat;
  // The limits are squared distances, so the bias is squared too. A bias of 1.5 makes a bucket
  // 2000 m away choose patches as if it were 3000 m away.
  const float e = bias * bias * dis_to_ctr_sqr;
  const unsigned level = XBucket_GetLevel(id);
  // The id packs a level and a cell index; a layer may have nothing stored at that level, or no
  // such cell.
  if (level >= ref->scene_buckets.mItems.size()) return;
  const auto& cells = ref->scene_buckets.mItems[level];
  const auto found = cells.find(XBucket_GetIndex(id));
  if (found == cells.end()) return;
  for (scene_patch_struct* patch : found->second) {
    ++ren.num_patches_test;
    if (!TERRAIN_patch_in_range(patch->dis_near_sqr, patch->dis_far_sqr, e)) continue;
    if (!sphere_in_view(patch->center_x, patch->center_y, patch->center_z, patch->radius))
      continue;
    if (patch->built && patch->patch_DL) TERRAIN_draw_patch_lod(patch->patch_DL);
    // Counts patches that pass both tests, including those with no display list yet.
    ++ren.num_patches;
  }
}

// The bucket's distance goes unused: objects in one bucket can need different levels, so their own
// distances are measured below.
void plot_bucket_instances_layer(unsigned id, float, xlay_struct* ref) {
  if (num_units == 0)
    __MACIBM_alert(0, "plot_bucket_instances_layer with no tex units!", "", "", "", ALERT_FATAL,
                   "1_terrain", __LINE__);
  ++ren.num_object_buckets;
  const unsigned level = XBucket_GetLevel(id);
  if (level >= ref->objct_buckets.mItems.size()) return;
  const auto& cells = ref->objct_buckets.mItems[level];
  const auto found = cells.find(XBucket_GetIndex(id));
  if (found == cells.end()) return;
  const float bias = *DRAW_settings().LOD_bias_rat;
  const int models = static_cast<int>(vec_mod.size());
  float near_sqr[16], far_sqr[16];
  // The layer's state and textures are set; the loop changes nothing else between its objects.
  OBJ_run_begin();
  for (scene_objct_struct* o : found->second) {
    ++ren.num_objects_test;
    // A tile from outside may name a model that is not loaded.
    if (o->M_SIM < 0 || o->M_SIM >= models) continue;
    const vec_mod_struct& m = vec_mod[o->M_SIM];
    if (!sphere_in_view(o->xyz[0] + m.cull_center_xyz[0], o->xyz[1] + m.cull_center_xyz[1],
                        o->xyz[2] + m.cull_center_xyz[2], m.cull_radius))
      continue;
    const float dx = o->xyz[0] - ren.view_xyz[0];
    const float dy = o->xyz[1] - ren.view_xyz[1];
    const float dz = o->xyz[2] - ren.view_xyz[2];
    // Measured from the object's origin, height included, whereas the view test above uses the
    // model's cull sphere.
    const float d2 = bias * bias * (dx * dx + dy * dy + dz * dz);
    const int count = static_cast<int>(m.vec_lod.size());
    int level_found;
    if (count <= 16) {
      for (int i = 0; i < count; ++i) {
        near_sqr[i] = m.vec_lod[i].dis_near_sqr;
        far_sqr[i] = m.vec_lod[i].dis_far_sqr;
      }
      level_found = TERRAIN_object_level(near_sqr, far_sqr, count, d2);
    } else {
      // More levels than the local arrays hold: the same last-match rule as TERRAIN_object_level,
      // read straight from the model.
      level_found = -1;
      for (int i = 0; i < count; ++i)
        if (m.vec_lod[i].dis_near_sqr <= d2 && d2 <= m.vec_lod[i].dis_far_sqr) level_found = i;
    }
    if (level_found < 0) continue;
    plot_obj_inloop(o->M_SIM, level_found, o->xyz[0], o->xyz[1], o->xyz[2], o->psi, o->the,
                    o->phi, ref->use_night_lite);
    ++ren.num_objects;
  }
  // The early returns come before OBJ_run_begin and the loop skips objects with continue, so a
  // started run reaches this call. A return inside the loop would leave it open.
  OBJ_run_end();
}
