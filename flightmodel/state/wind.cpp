// The wind field: layer winds with shear, microbursts, thermals and slope lift filtered into a
// mean wind, a moving sine pattern of turbulence over it, and the drift of the clouds.
#include "flightmodel/state/wind.h"

#include <cmath>
#include <cstdint>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/soun.h"
#include "core/util.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/wind_internal.h"
#include "platform/random.h"
#include "shell/sound_entry.h"

namespace {

constexpr int WIND_SOUND_MICROBURST = 51;
constexpr float WIND_RAND_MAX = 32767.0f;
constexpr float WIND_BURST_MAX_AGL = 300.0f;   // m: microbursts start only below this height
constexpr float WIND_BURST_MIN_PROB = 0.01f;
constexpr float WIND_PATTERN_SPAN = 60.0f;     // m: wavelength unit of the turbulence pattern
constexpr float WIND_PATTERN_DRIFT_LIM = 1000.0f;  // m: the drift offsets stay within this
constexpr float WIND_WANDER = 25.0f;           // m: reach of the pattern's random wander
constexpr float WIND_THERMAL_GRID = 0.001f;    // cells per metre of the thermal grid (1 km)
constexpr int WIND_RANDRAT = 10000;            // entries of randrat
constexpr int64_t WIND_THERMAL_ROW = 8932;     // randrat step from one grid row to the next
// Beyond this many grid cells from the origin the grid is not looked up: no scenery lies there,
// and the cell numbers would no longer fit the index arithmetic.
constexpr float WIND_THERMAL_MAX_CELL = 1.0e12f;

wind_state_struct wind_st{};
// Set by a new flight: the next cycle takes the base wind and slope lift at once instead of
// filtering toward them from the calm of the reset, so a flight starts in the wind it meets.
bool wind_settle_next = false;

// The cloud field drifted while none is bound.
struct wind_own_cloud_struct {
  float origin_x = 0.0f, origin_z = 0.0f, span_x = 0.0f, span_z = 0.0f;
};
wind_own_cloud_struct wind_own_cloud;
wind_cloud_field_struct wind_own_field() {
  return {&wind_own_cloud.origin_x, &wind_own_cloud.origin_z, &wind_own_cloud.span_x,
          &wind_own_cloud.span_z};
}
wind_cloud_field_struct wind_cloud = wind_own_field();

float wind_rand() { return static_cast<float>(PLAT_rand()); }

// v brought into -half..half of span by whole spans; a zero span or a value that is not finite
// gives 0.
float wind_wrap_centred(float v, float span) {
  if (!(span != 0.0f) || !std::isfinite(v) || !std::isfinite(span)) return 0.0f;
  const float s = std::fabs(span);
  float r = std::fmod(v, s);
  if (r > 0.5f * s) r -= s;
  if (r < -0.5f * s) r += s;
  return r;
}

// A whole-degree direction 0..359 for the degree tables: truncated toward zero, then wrapped;
// a direction that is not finite counts as 0.
int wind_table_degree(float dir) {
  if (!std::isfinite(dir)) return 0;
  double d = std::fmod(std::trunc(static_cast<double>(dir)), 360.0);
  if (d < 0.0) d += 360.0;
  const int i = static_cast<int>(d);
  return i >= 0 && i < 360 ? i : 0;
}

// One first-order lag step toward target at rate k (1/s).
float wind_lag(float c, float target, float k_dt) { return (1.0f - k_dt) * c + k_dt * target; }

// The smooth random value 0..1 of the 1 km thermal grid at (x, z), or -1 where the grid is not
// defined (a position that is not finite or absurdly far).
float wind_thermal_value(double x, double z) {
  const double X = std::fabs(x * WIND_THERMAL_GRID);
  const double Z = std::fabs(z * WIND_THERMAL_GRID);
  if (!(X < WIND_THERMAL_MAX_CELL) || !(Z < WIND_THERMAL_MAX_CELL)) return -1.0f;
  const int64_t i = static_cast<int64_t>(X);
  const int64_t j = static_cast<int64_t>(Z);
  const float fx = static_cast<float>(X - static_cast<double>(i));
  const float fz = static_cast<float>(Z - static_cast<double>(j));
  auto at = [](int64_t a, int64_t b) {
    int64_t k = (a + WIND_THERMAL_ROW * b) % WIND_RANDRAT;
    if (k < 0) k += WIND_RANDRAT;
    return randrat[k];
  };
  const float v0 = at(i, j) + (at(i + 1, j) - at(i, j)) * fx;
  const float v1 = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fx;
  return v0 + (v1 - v0) * fz;
}

// Climb rate (ft/min, negative sinking) of the thermals for grid value v and share P.
float wind_thermal_fpm(float v, float P, float vvi_fpm) {
  if (v < 0.0f) return 0.0f;
  // Rising air wins where both zones hold: with a share above a third the sinking zone would
  // otherwise swallow the rising one.
  if (v < P) return vvi_fpm * fltlim(1.0f - (v - (P - 0.1f)) / 0.1f, 0.0f, 1.0f);
  if (v > 1.0f - 2.0f * P) return -0.5f * vvi_fpm * fltlim((v - (1.0f - 2.0f * P)) / 0.1f, 0.0f, 1.0f);
  return 0.0f;
}

}  // namespace

const wind_state_struct& WIND_state() { return wind_st; }

void WIND_bind_cloud_field(const wind_cloud_field_struct& f) {
  const wind_cloud_field_struct o = wind_own_field();
  wind_cloud.origin_x = f.origin_x ? f.origin_x : o.origin_x;
  wind_cloud.origin_z = f.origin_z ? f.origin_z : o.origin_z;
  wind_cloud.span_x = f.span_x ? f.span_x : o.span_x;
  wind_cloud.span_z = f.span_z ? f.span_z : o.span_z;
}

const wind_cloud_field_struct& WIND_cloud_field() { return wind_cloud; }

void WIND_reset_cloud_field() {
  wind_own_cloud = wind_own_cloud_struct();
  wind_cloud = wind_own_field();
}

void WIND_reset_state() {
  wind_st = wind_state_struct{};
  wind_settle_next = false;
}

void WIND_new_flight() {
  WIND_reset_state();
  wind = wind_class();
  wind_settle_next = true;
}

void WIND_ret_wind_stats(float h, float* wndspd_kts, float* wnddir_mag, float* shrspd_kts,
                                float* shrdir_deg, float* trblnc_lev) {
  const float* A = atm.set_wind_alt_mtrs;
  const float* layers[5] = {atm.set_wind_spd_kts, atm.set_wind_dir_mag, atm.set_shear_spd_kts,
                            atm.set_shear_dir, atm.set_turb_inc};
  float* out[5] = {wndspd_kts, wnddir_mag, shrspd_kts, shrdir_deg, trblnc_lev};
  for (int k = 0; k < 5; ++k) {
    const float* v = layers[k];
    float r;
    if (h < A[0]) r = v[0];
    else if (h < A[1]) r = interp(A[0], v[0], A[1], v[1], h);
    else if (h < A[2]) r = interp(A[1], v[1], A[2], v[2], h);
    else r = v[2];
    *out[k] = r;
  }
}

void WIND_layer_wind_wrl(float h, float* wind_x_wrl, float* wind_z_wrl) {
  float spd_kts, dir_mag, shr_spd_kts, shr_dir_deg, trb_lev;
  WIND_ret_wind_stats(h, &spd_kts, &dir_mag, &shr_spd_kts, &shr_dir_deg, &trb_lev);
  // The same direction table and sense as the user's mean wind (WIND_per_cycle, step 5).
  const float spd = spd_kts * con.ktstomsc;
  const int d = wind_table_degree(dir_mag - env.mag_var);
  *wind_x_wrl = -spd * lookup_sin[d];
  *wind_z_wrl = spd * lookup_cos[d];
}

void WIND_ret_wind_wrl(float x_wrl, float y_wrl, float z_wrl, float* wind_x_wrl,
                              float* wind_y_wrl, float* wind_z_wrl) {
  const float dx = x_wrl - wind.totl_os_x;
  const float dy = y_wrl - wind.totl_os_y;
  const float dz = z_wrl - wind.totl_os_z;
  const float t = wind.totl_os_t;
  const float A = 10.0f * wind.final_trb_rat;
  const float w = con.pim2 / WIND_PATTERN_SPAN;
  auto S = [&](float k, float d) { return std::sin(w * k * d + t); };
  auto C = [&](float k, float d) { return std::cos(w * k * d + t); };
  *wind_x_wrl = wind.final_X_msc + A * (S(0.8f, dz) + S(1.4f, dx) - C(0.9f, dy));
  *wind_y_wrl = wind.final_Y_msc + A * (S(1.3f, dy) + C(0.8f, dx) - C(1.2f, dz));
  *wind_z_wrl = wind.final_Z_msc + A * (C(0.6f, dy) + S(0.7f, dx) - S(0.7f, dz));
}

void WIND_ret_wind_acf(float x_acf, float y_acf, float z_acf, float* wind_x_acf,
                              float* wind_y_acf, float* wind_z_acf) {
  const flt_struct& f = flt[0];
  float ax = wind.final_X_msc, ay = wind.final_Y_msc, az = wind.final_Z_msc;
  // Without turbulence the pattern adds nothing anywhere: the point need not be placed nor the
  // pattern's sines taken, which is most of a query's cost.
  if (!wind.uniform()) {
    float wx, wy, wz;
    acf_to_wrl(f, x_acf, y_acf, z_acf, &wx, &wy, &wz);
    WIND_ret_wind_wrl(static_cast<float>(f.dob_x + wx), static_cast<float>(f.dob_y + wy),
                 static_cast<float>(f.dob_z + wz), &ax, &ay, &az);
  }
  wrl_to_acf(f, ax - f.vx, ay - f.vy, az - f.vz, wind_x_acf, wind_y_acf, wind_z_acf);
}

void WIND_per_cycle() {
  wind_state_struct& s = wind_st;
  const flt_struct& f = flt[0];
  const float dt = mnw.prd_FM;
  const bool new_second = mnw.puff1 != 0;

  // 1. The layer values at the middle of the primary cloud layer.
  const int layer = atm.prim_layer == 1 ? 1 : 0;
  float cld_spd, cld_dir, cld_shr_spd, cld_shr_dir, cld_trb;
  WIND_ret_wind_stats(0.5f * (atm.base_h_MSL[layer] + atm.tops_h_MSL[layer]), &cld_spd, &cld_dir,
                 &cld_shr_spd, &cld_shr_dir, &cld_trb);

  // 2. The layer values at the aircraft.
  WIND_ret_wind_stats(static_cast<float>(f.dob_ele), &wind.base_wndspd_kts, &wind.base_wnddir_mag,
                 &wind.base_shrspd_kts, &wind.base_shrdir_deg, &wind.base_trblnc_lev);

  // 3. The clouds drift with the wind at their layer.
  {
    const float V = cld_spd * con.ktstomsc;
    const float D = (cld_dir - env.mag_var) * con.degtorad;
    const wind_cloud_field_struct& c = wind_cloud;
    *c.origin_x = wind_wrap_centred(*c.origin_x - V * std::sin(D) * dt, *c.span_x);
    *c.origin_z = wind_wrap_centred(*c.origin_z + V * std::cos(D) * dt, *c.span_z);
  }

  // 4. Shear: new random targets each second, approached at 2 per second.
  if (new_second) {
    s.shr_term_spd_msc = wind.base_shrspd_kts * (wind_rand() * 2.0f / WIND_RAND_MAX - 1.0f) * con.ktstomsc;
    s.shr_term_dir_true = wind.base_shrdir_deg * (wind_rand() * 2.0f / WIND_RAND_MAX - 1.0f);
  }
  s.shr_crnt_spd_msc = wind_lag(s.shr_crnt_spd_msc, s.shr_term_spd_msc, 2.0f * dt);
  s.shr_crnt_dir_true = wind_lag(s.shr_crnt_dir_true, s.shr_term_dir_true, 2.0f * dt);

  // 5. The mean horizontal wind, blowing from direction d.
  const float spd = wind.base_wndspd_kts * con.ktstomsc + s.shr_crnt_spd_msc;
  const int d = wind_table_degree(wind.base_wnddir_mag - env.mag_var + s.shr_crnt_dir_true);
  const float wind_x = -spd * lookup_sin[d];
  const float wind_z = spd * lookup_cos[d];

  // 6. Microbursts, only low over the ground.
  if (s.burst_type == 0 && atm.burst_prob > WIND_BURST_MIN_PROB && f.y_agl_mtr < WIND_BURST_MAX_AGL) {
    const float mean_interval = 600.0f - 540.0f * atm.burst_prob;
    if (wind_rand() * mean_interval / WIND_RAND_MAX < dt) {
      s.burst_type = ((PLAT_rand() * 4) >> 15) + 1;
      s.burst_on_top = wind_rand() / WIND_RAND_MAX < 0.5f ? 1 : 0;
      s.burst_strt_time = mnw.totl_time;
      s.burst_stop_time = mnw.totl_time + 10.0f + 10.0f * wind_rand() / WIND_RAND_MAX;
      s.burst_speed = (30.0f + 60.0f * wind_rand() / WIND_RAND_MAX) * con.ktstomsc;
      s.burst_vertv = (-2000.0f - 6000.0f * wind_rand() / WIND_RAND_MAX) * con.fpmtomsc;
      if ((veh[0].warn1_EQ || veh[0].warn2_EQ) && *FM_settings().warn_bb)
        SOUND_set(WIND_SOUND_MICROBURST, 1.0f, 1.0f);
    }
  }
  float burst_x = 0.0f, burst_y = 0.0f, burst_z = 0.0f;
  if (s.burst_type != 0 && mnw.totl_time > s.burst_stop_time) s.burst_type = 0;
  if (s.burst_type != 0) {
    const float span = s.burst_stop_time - s.burst_strt_time;
    float p = span != 0.0f ? (mnw.totl_time - s.burst_strt_time) / span : 0.5f;
    // A clock wound back before the start (replay) holds the burst at its start.
    p = fltlim(p, 0.0f, 1.0f);
    const float w = std::sin(p * con.pi);
    switch (s.burst_type) {
      case 1: burst_z = s.burst_speed * w; break;
      case 2: burst_z = -s.burst_speed * w; break;
      case 3: burst_x = s.burst_speed * w; break;
      default: burst_x = -s.burst_speed * w; break;
    }
    if (s.burst_on_top) burst_y = s.burst_vertv * w;
  }

  // 7. The base wind follows at 2 per second (at once on a new flight's first cycle).
  const bool settle = wind_settle_next;
  wind_settle_next = false;
  const float base_k = settle ? 1.0f : 2.0f * dt;
  s.base_X_msc = wind_lag(s.base_X_msc, wind_x + burst_x, base_k);
  s.base_Y_msc = wind_lag(s.base_Y_msc, burst_y, base_k);
  s.base_Z_msc = wind_lag(s.base_Z_msc, wind_z + burst_z, base_k);

  // 8. The pattern drifts with the wind.
  const float lim = WIND_PATTERN_DRIFT_LIM;
  s.wind_os_x = wind_wrap_centred(s.wind_os_x + s.base_X_msc * dt, 2.0f * lim);
  s.wind_os_y = wind_wrap_centred(s.wind_os_y + s.base_Y_msc * dt, 2.0f * lim);
  s.wind_os_z = wind_wrap_centred(s.wind_os_z + s.base_Z_msc * dt, 2.0f * lim);

  // 9. And wanders toward new random targets each second, at 1 per second.
  if (new_second) {
    s.term_os_x = 2.0f * WIND_WANDER * wind_rand() / WIND_RAND_MAX - WIND_WANDER;
    s.term_os_y = 2.0f * WIND_WANDER * wind_rand() / WIND_RAND_MAX - WIND_WANDER;
    s.term_os_z = 2.0f * WIND_WANDER * wind_rand() / WIND_RAND_MAX - WIND_WANDER;
  }
  s.crnt_os_x = wind_lag(s.crnt_os_x, s.term_os_x, dt);
  s.crnt_os_y = wind_lag(s.crnt_os_y, s.term_os_y, dt);
  s.crnt_os_z = wind_lag(s.crnt_os_z, s.term_os_z, dt);

  // 10.
  wind.totl_os_x = s.crnt_os_x + s.wind_os_x;
  wind.totl_os_y = s.crnt_os_y + s.wind_os_y;
  wind.totl_os_z = s.crnt_os_z + s.wind_os_z;
  wind.totl_os_t += dt;

  // 11. Turbulence: half on the ground, fading above the highest layer, and stronger in cloud.
  const float top = fltmax2(6000.0f, atm.set_wind_alt_mtrs[2]);
  const float g = fltlim(f.y_agl_mtr / 20.0f, 0.5f, 1.0f);
  const float a = fltlim((top + 2000.0f - static_cast<float>(f.dob_ele)) / 1000.0f, 0.1f, 1.0f);
  float L = atm.level_rat_acf;
  const float gap_lo = fltmin2(atm.base_h_MSL[1], atm.tops_h_MSL[0]);
  const float gap_hi = fltmax2(atm.base_h_MSL[1], atm.tops_h_MSL[0]);
  for (int k = 0; k < 2; ++k)
    if (atm.cld_type[k] == 5 && ren.view_ele_msl >= gap_lo && ren.view_ele_msl <= gap_hi)
      L = fltlim(2.0f * (L - 0.5f), 0.0f, 1.0f);

  // 12. Thermals over a random 1 km grid, fading near their tops and near the ground.
  const float climb_fpm = wind_thermal_fpm(wind_thermal_value(f.dob_x, f.dob_z), atm.therm_prt,
                                           atm.therm_vvi_fpm);
  const float tops = atm.therm_alt_ft * con.fttomtrs;
  const float h1 = fltlim(1.0f - (f.y_agl_mtr - (tops - 100.0f)) / 200.0f, 0.0f, 1.0f);
  const float h2 = fltlim(0.01f * f.y_agl_mtr, 0.0f, 1.0f);

  // 13. Slope lift: the wind up the ground's slope, fading over the first kilometre.
  const float s2 = fltlim(1.0f - 0.001f * f.y_agl_mtr, 0.0f, 1.0f);
  s.slope_vy = wind_lag(s.slope_vy,
                        s2 * (-s.base_X_msc * env.terrain_nrm_CG[0] -
                              s.base_Z_msc * env.terrain_nrm_CG[2]),
                        settle ? 1.0f : dt);

  // 14.
  wind.final_X_msc = s.base_X_msc;
  wind.final_Y_msc = s.base_Y_msc + climb_fpm * con.fpmtomsc * h1 * h2 + s.slope_vy;
  wind.final_Z_msc = s.base_Z_msc;
  float dir = std::atan2(-wind.final_X_msc, wind.final_Z_msc) * con.radtodeg;
  dir = std::fmod(dir, 360.0f);
  if (dir < 0.0f) dir += 360.0f;
  wind.final_dir_true = dir;
  wind.final_spd_msc = fltlim(std::sqrt(wind.final_X_msc * wind.final_X_msc + wind.final_Z_msc * wind.final_Z_msc), 0.0f,
                         999.0f);
  wind.final_trb_rat = (0.5f * L + 0.05f * wind.base_trblnc_lev) * g * a;
}
