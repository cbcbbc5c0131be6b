// Water contact, water scoop, arrestor wire and catapult.
#include "flightmodel/contact/water_contact.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>

#include "aircraft/acf_report.h"
#include "aircraft/geometry/presence.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/soun.h"
#include "core/util.h"
#include "flightmodel/contact/floats.h"
#include "flightmodel/contact/ship_consts.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/forces/forces_pass.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_report.h"
#include "flightmodel/state/fm_settings.h"
#include "shell/sound_entry.h"

namespace {

constexpr int WAT_SPLASH_SOUND = 40;
constexpr float WAT_SPLASH_GAP = 1.5f;    // s between splash sounds
constexpr float WAT_RUDDER_GAIN = 0.05f;  // per degree of rudder against the drift
constexpr float WAT_ANCHOR_SPRING = 0.1f;
constexpr float WAT_ANCHOR_LIMIT = 2.0f;  // m/s2 per axis
constexpr float WAT_SCOOP_FILL_S = 12.0f;
constexpr float WAT_DUMP_S = 4.0f;
constexpr float WAT_WIRE_ARM = 3.0f;      // m: the hook's arm for the wire's moments
// The catapult track on the carrier (ship 0), in the ship's frame (m).
constexpr float WAT_CAT_START[3] = {-12.5f, SHIP_CARRIER_DECK_M, -60.0f};
constexpr float WAT_CAT_END[3] = {-9.1f, SHIP_CARRIER_DECK_M, -152.0f};
constexpr float WAT_CAT_TRACK_SQ = 8475.56f;  // m2: the track's length squared
constexpr float WAT_CAT_EXIT_SHARE = 1.5f;    // of the stall speed at the end of the stroke
constexpr float WAT_CAT_MIN_VSO = 1.0f;       // kt
constexpr float WAT_CAT_DAMPING = 0.1f;       // s
constexpr float WAT_CAT_DOWN_GAIN = 5.0f;
constexpr float WAT_CAT_STALE = 1.0f;         // s: older offsets give no rate
constexpr int WAT_RULE_TAIL = 72;

}  // namespace

int WATER_rows(int r_dim, int* first, int* last) {
  const int n = std::clamp(r_dim, 0, ACF_PART_POINTS);
  *first = std::max(n / 2 - 3, 1);
  *last = std::min(n / 2 + 2, n - 2);
  return std::max(*last - *first + 1, 0);
}

float WATER_wrap180(float deg) {
  float w = std::fmod(deg + 180.0f, 360.0f);
  if (w < 0.0f) w += 360.0f;
  return w - 180.0f;
}

float WATER_rudder_force(float input, float maxdef, float drift, float q, float area,
                         float m_empty) {
  const float u = fltlim((input * maxdef - drift) * WAT_RUDDER_GAIN, -1.0f, 1.0f);
  const float lim = std::fabs(m_empty);
  return fltlim(q * u * area, -lim, lim);
}

water_splash_struct WATER_splash(float v) {
  return {fltlim(v * 0.05f, 0.0f, 1.0f), fltlim(v * 0.02f, 0.0f, 1.0f)};
}

water_anchor_struct WATER_anchor_pull(float off_x, float off_z, float vx, float vz, float m) {
  water_anchor_struct a;
  a.side = fltlim(-off_x * WAT_ANCHOR_SPRING - vx, -WAT_ANCHOR_LIMIT, WAT_ANCHOR_LIMIT) * m;
  a.axil = fltlim(-off_z * WAT_ANCHOR_SPRING - vz, -WAT_ANCHOR_LIMIT, WAT_ANCHOR_LIMIT) * m;
  return a;
}

water_scoop_struct WATER_scoop_dump(float carried, float full, int scoop, int dumping, float v,
                                    float dt) {
  water_scoop_struct s;
  s.carried = carried;
  s.dumping = dumping;
  if (scoop && carried < full) {
    const float rate = full / WAT_SCOOP_FILL_S;
    s.drag = rate * v;
    s.carried += rate * dt;
  }
  if (dumping) {
    s.carried -= full / WAT_DUMP_S * dt;
    if (s.carried <= 0.0f) s.dumping = 0;
  }
  s.carried = fltlim(s.carried, 0.0f, std::max(full, 0.0f));
  return s;
}

float WATER_cat_stroke_time(float vso_kts, float ktstomsc) {
  const float vso = std::max(vso_kts, WAT_CAT_MIN_VSO) * ktstomsc;
  return 2.0f * std::sqrt(WAT_CAT_TRACK_SQ) / (vso * WAT_CAT_EXIT_SHARE);
}

float WATER_cat_travel(float share) {
  const float f = fltlim(share, 0.0f, 1.0f);
  return f * f;
}

void WATER_set_anchor(double x, double z) {
  fm_pass.anchor_x = static_cast<float>(x);
  fm_pass.anchor_z = static_cast<float>(z);
}

float WATER_rate(float now, float old, float dt) { return dt > 0.0f ? (now - old) / dt : 0.0f; }

water_cat_pull_struct WATER_cat_pull(float m, const float off[3], const float rate[3]) {
  water_cat_pull_struct p;
  p.side = m * (rate[0] * WAT_CAT_DAMPING + off[0]);
  p.nrml = std::min(m * (rate[1] * WAT_CAT_DAMPING + off[1]) * WAT_CAT_DOWN_GAIN, 0.0f);
  p.axil = m * (rate[2] * WAT_CAT_DAMPING + off[2]);
  return p;
}

void WATER_ship_point(const float p[3], float out[3]) {
  const float d2r = con.degtorad;
  const float psi = env.boat_psi[0] * d2r, the = env.boat_the[0] * d2r,
              phi = env.boat_phi[0] * d2r;
  any_to_wrl(p[0], p[1], p[2], &out[0], &out[1], &out[2], std::sin(psi), std::cos(psi),
             std::sin(the), std::cos(the), std::sin(phi), std::cos(phi));
  out[0] += env.boat_x[0];
  out[1] += env.boat_y[0];
  out[2] += env.boat_z[0];
}

namespace {

void wat_report_banner(int b) {
  if (!FM_reporting()) return;
  std::ostream& out = FM_report_stream();
  out << "\n";
  FM_report_rule(out);
  out << std::string(3, FM_RULE_BYTE) << ACF_part_name(b) << " WATER-CONTACT"
      << std::string(WAT_RULE_TAIL, FM_RULE_BYTE) << "\n";
  FM_report_rule(out);
}

// The sum of the coordinates' sizes of a body's stations over rows first..last; see
// wat_body_clear. The loop's points are midpoints of two neighbouring stations; the sum of sizes
// of a midpoint is at most the larger of its two ends', so the stations themselves bound the
// reach, with half the arithmetic and in the order they lie in memory.
float wat_station_reach(const veh_part_struct& p, int first, int last, int s_dim) {
  float reach = 0.0f;
  if (s_dim >= 2)
    for (int s = 0; s < s_dim; ++s)
      for (int r = first; r <= last; ++r) {
        const float* a = p.geo_xyz[s][r];
        const float size =
            std::fabs(p.part_x + a[0]) + std::fabs(p.part_y + a[1]) + std::fabs(p.part_z + a[2]);
        reach = std::max(reach, size);
      }
  return reach;
}

// A body's reach changes only when its stations, rows or position do: at a load, or when a tool
// or a test edits the body in memory. So the last reach of each body is kept beside a copy of
// what it came from, and a body found the same byte for byte takes the kept reach again; the
// comparison of the bytes costs a fraction of the sums.
struct wat_reach_memo_struct {
  bool known = false;
  int first = 0, last = -1, s_dim = 0;
  float part_xyz[3] = {0.0f, 0.0f, 0.0f};
  float reach = 0.0f;
  float geo_xyz[ACF_PART_STATIONS][ACF_PART_POINTS][3];
};
wat_reach_memo_struct wat_reach_memo[WATER_LAST_BODY - WATER_FIRST_BODY + 1];

float wat_reach(const veh_part_struct& p, int b, int first, int last, int s_dim) {
  if (b < WATER_FIRST_BODY || b > WATER_LAST_BODY)
    return wat_station_reach(p, first, last, s_dim);
  wat_reach_memo_struct& m = wat_reach_memo[b - WATER_FIRST_BODY];
  const float part_xyz[3] = {p.part_x, p.part_y, p.part_z};
  const std::size_t geo_bytes = static_cast<std::size_t>(s_dim) * sizeof(p.geo_xyz[0]);
  if (m.known && m.first == first && m.last == last && m.s_dim == s_dim &&
      std::memcmp(m.part_xyz, part_xyz, sizeof(part_xyz)) == 0 &&
      std::memcmp(m.geo_xyz, p.geo_xyz, geo_bytes) == 0)
    return m.reach;
  m.known = true;
  m.first = first;
  m.last = last;
  m.s_dim = s_dim;
  std::memcpy(m.part_xyz, part_xyz, sizeof(part_xyz));
  std::memcpy(m.geo_xyz, p.geo_xyz, geo_bytes);
  m.reach = wat_station_reach(p, first, last, s_dim);
  return m.reach;
}

// Whether every point the body's float loop visits is certainly above the water: no rotation
// moves a point further from the reference point than the sum of its coordinates' sizes, and no
// wave rises above half its height. A body flying well clear of the water then skips the loop,
// whose points would all find no depth (the loop's step flag only matters to wet points).
bool wat_body_clear(const veh_part_struct& p, int b, int first, int last, int s_dim) {
  const flt_struct& f = flt[0];
  const float h = atm.wave_height;
  // Waves of a height that is not a number do not count: the water is flat.
  const double wave = std::isfinite(h) ? 0.5 * std::fabs(static_cast<double>(h)) : 0.0;
  const float reach = wat_reach(p, b, first, last, s_dim);
  constexpr double margin = 1.0;  // m, far beyond the rounding of the rotation
  return f.dob_y - reach > static_cast<double>(f.terrain_y_cg) + wave + margin;
}

// The sampled lines of one body; 1 when a point of it is in the water.
int wat_body(const veh_part_struct& p, int b) {
  int first = 0, last = -1;
  WATER_rows(p.r_dim, &first, &last);
  const int s_dim = std::clamp(p.s_dim, 0, ACF_PART_STATIONS);
  if (wat_body_clear(p, b, first, last, s_dim)) return 0;
  int wet = 0;
  for (int r = first; r <= last; ++r) {
    int stepped = 0;
    for (int s = 0; s + 1 < s_dim; ++s) {
      const float* a = p.geo_xyz[s][r];
      const float* c = p.geo_xyz[s + 1][r];
      if (handle_float_point(b, s, r, p.part_x + 0.5f * (a[0] + c[0]),
                             p.part_y + 0.5f * (a[1] + c[1]), p.part_z + 0.5f * (a[2] + c[2]),
                             &stepped))
        wet = 1;
    }
  }
  return wet;
}

void wat_rudder(const veh_struct& v, flt_struct& f) {
  const float drift = WATER_wrap180(f.psi - f.h_path);
  const float q = 0.5f * con.planet_rho_water * f.V_msc * f.V_msc;
  const float input = (mnw.eq_ped_nobrk || mnw.eq_ped_wibrk) ? mnw.YK_hdng : mnw.YK_roll;
  const float force =
      WATER_rudder_force(input, v.water_rud_maxdef, drift, q, v.water_rud_area, v.m_empty);
  f.fside_gear_acf -= force;
  f.N += force * v.water_rud_Z;
}

void wat_splash(const flt_struct& f) {
  if (!(mnw.totl_time > fm_pass.time_last_play + WAT_SPLASH_GAP)) return;
  fm_pass.time_last_play = mnw.totl_time;
  const water_splash_struct s = WATER_splash(f.V_msc);
  SOUND_set(WAT_SPLASH_SOUND, s.frq, s.vol);
}

// The anchor holds only while the aircraft is on the water with the parking brake set; at any
// other pass over water its point follows the aircraft, so that setting the brake drops it where
// the aircraft is. The offset is taken in the aircraft's axes, as its velocity is, so it pulls
// back at any heading.
void wat_anchor(const veh_struct& v, flt_struct& f) {
  if (!f.onground_any || !(*FM_settings().parkbrake > 0.5f)) {
    fm_pass.anchor_x = static_cast<float>(f.dob_x);
    fm_pass.anchor_z = static_cast<float>(f.dob_z);
    return;
  }
  float ox = 0.0f, oy = 0.0f, oz = 0.0f;
  wrl_to_acf(f, static_cast<float>(f.dob_x - fm_pass.anchor_x), 0.0f,
             static_cast<float>(f.dob_z - fm_pass.anchor_z), &ox, &oy, &oz);
  const water_anchor_struct a =
      WATER_anchor_pull(ox, oz, f.vx_acf_axis, f.vz_acf_axis, f.m_total);
  f.fside_gear_acf += a.side;
  f.faxil_gear_acf += a.axil;
  add_force_moments(f, a.side, 0.0f, a.axil, v.anchor_xyz[0], v.anchor_xyz[1], v.anchor_xyz[2]);
}

void wat_scoop(const veh_struct& v, flt_struct& f) {
  if (!v.jett_is_water) return;
  const int scoop = *FM_settings().water_scoop && f.onground_any && f.m_jettison < v.m_jettison &&
                    wheels_are_wet();
  const water_scoop_struct s =
      WATER_scoop_dump(f.m_jettison, v.m_jettison, scoop, f.is_dumping_water, f.V_msc,
                       mnw.prd_FM);
  f.faxil_aero_acf += s.drag;
  f.m_jettison = s.carried;
  f.is_dumping_water = s.dumping;
}

void wat_wire(flt_struct& f) {
  const fm_settings_struct& st = FM_settings();
  if (!*st.wired) return;
  const float pull = *st.trap_accel * f.m_total;
  f.faxil_aero_acf = pull;
  f.M -= pull * WAT_WIRE_ARM * f.sin_alph;
  f.N -= pull * WAT_WIRE_ARM * f.sin_beta;
}

void wat_catapult(const veh_struct& v, flt_struct& f) {
  const fm_settings_struct& st = FM_settings();
  if (!*st.cat_waiting && !*st.cat_inprog) return;
  if (*st.cat_waiting) *st.cat_start_time = mnw.totl_time;
  if (v.gear.empty()) return;
  float start[3], end[3];
  WATER_ship_point(WAT_CAT_START, start);
  WATER_ship_point(WAT_CAT_END, end);
  const veh_gear_struct& g0 = v.gear[0];
  float gx = 0.0f, gy = 0.0f, gz = 0.0f;
  acf_to_wrl(f, g0.x_nodef, g0.y_nodef - g0.tire_radius, g0.z_nodef, &gx, &gy, &gz);
  const double gear[3] = {f.dob_x + gx, f.dob_y + gy, f.dob_z + gz};

  const float stroke = WATER_cat_stroke_time(v.Vso_kts, con.ktstomsc);
  const float share = (mnw.totl_time - *st.cat_start_time) / stroke;
  if (share > 1.0f) {
    *st.cat_inprog = 0;
    return;
  }
  const float k = WATER_cat_travel(share);
  float off_wrl[3];
  for (int i = 0; i < 3; ++i)
    off_wrl[i] = static_cast<float>(start[i] + (end[i] - start[i]) * k - gear[i]);
  float off[3];
  wrl_to_acf(f, off_wrl[0], off_wrl[1], off_wrl[2], &off[0], &off[1], &off[2]);

  float* old[3] = {&fm_pass.dx_acf_old, &fm_pass.dy_acf_old, &fm_pass.dz_acf_old};
  float rate[3];
  const bool stale = mnw.totl_time - fm_pass.t_acf_old > WAT_CAT_STALE;
  for (int i = 0; i < 3; ++i) {
    rate[i] = stale ? 0.0f : WATER_rate(off[i], *old[i], mnw.prd_FM);
    *old[i] = off[i];
  }
  fm_pass.t_acf_old = mnw.totl_time;

  const water_cat_pull_struct p = WATER_cat_pull(f.m_total, off, rate);
  f.fside_gear_acf += p.side;
  f.fnrml_gear_acf += p.nrml;
  f.faxil_gear_acf += p.axil;
  add_force_moments(f, p.side, p.nrml, p.axil, g0.x_nodef, g0.y_nodef, g0.z_nodef);
}

}  // namespace

void FS_water_branch() {
  const veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  const int n = std::min(static_cast<int>(v.part.size()), WATER_LAST_BODY + 1);
  for (int b = WATER_FIRST_BODY; b < n; ++b) {
    // Most body slots are empty, which their part_eq tells before the presence test does.
    if (!v.part[static_cast<size_t>(b)].part_eq || !has_this_body(0, b)) continue;
    wat_report_banner(b);
    if (wat_body(v.part[b], b)) f.onground_any = f.onground_all = 1;
  }
  if (!f.onground_any) {
    wat_anchor(v, f);
    return;
  }
  wat_rudder(v, f);
  wat_splash(f);
  wat_anchor(v, f);
}

void FS_scoop_wire_catapult() {
  const veh_struct& v = veh[0];
  flt_struct& f = flt[0];
  wat_scoop(v, f);
  wat_wire(f);
  wat_catapult(v, f);
}
