// Radio reception of the user's aircraft.
//
// Reception is geometric: a station on the tuned frequency is received when it lies within its
// published range (shortened near the ground), and among several the nearest wins, except that a
// later one less than 0.2 square degrees farther takes over. Stations under one frequency are
// examined in the order of their place in the navaid list, so which of two near-equal stations
// wins never depends on how the frequency hash happens to order them.
#include "flightmodel/pilot/radios.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/geometry.h"
#include "core/helpers.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/soun.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "shell/sound_entry.h"

namespace {

// Receivers.
constexpr int RAD_NAV1 = 0;
constexpr int RAD_NAV2 = 1;
constexpr int RAD_ADF1 = 2;
constexpr int RAD_ADF2 = 3;
constexpr int RAD_GPS = 4;
constexpr int RAD_DME = 5;

// Station kinds of the navaid list.
constexpr int RAD_NDB = 2;
constexpr int RAD_VOR = 3;
constexpr int RAD_ILS_LOC = 4;
constexpr int RAD_LOC = 5;
constexpr int RAD_GLIDE_SLOPE = 6;
constexpr int RAD_OUTER_MARKER = 7;
constexpr int RAD_MIDDLE_MARKER = 8;
constexpr int RAD_INNER_MARKER = 9;
constexpr int RAD_STATION_DME = 12;
constexpr int RAD_GPS_TYPE = 21;  // what the GPS shows as its received kind

// GPS target kinds.
constexpr int RAD_GPS_AIRPORT = 1;
constexpr int RAD_GPS_FIX = 11;
constexpr int RAD_GPS_PLAN = 13;

// Failure items of the receivers.
constexpr int RAD_FAIL_NAV1 = 17;
constexpr int RAD_FAIL_NAV2 = 18;
constexpr int RAD_FAIL_ADF1 = 19;
constexpr int RAD_FAIL_ADF2 = 20;
constexpr int RAD_FAIL_GPS = 21;
constexpr int RAD_FAIL_DME = 22;
constexpr int RAD_FAIL_LOC = 23;
constexpr int RAD_FAIL_GLS = 24;

constexpr long RAD_MARKER_FRQ = 0;       // markers are listed under frequency 0
constexpr float RAD_BOX_DEG = 5.0f;      // stations farther in latitude or longitude are skipped
constexpr float RAD_NO_STATION = 999.0f; // best squared distance before any station is found
constexpr float RAD_TAKEOVER_DEG2 = 0.2f;
constexpr int RAD_GS_WARNING_SOUND = 49;
constexpr float RAD_DOT_MAX = 2.5f;
constexpr int RAD_ID_CHARS = 5;
constexpr int RAD_RAND_TABLE = 10000;
constexpr int64_t RAD_RAND_STRIDE = 8932;

struct rad_state_struct {
  float sqr_minrange_locvor[NAV_RADIOS] = {};
  float sqr_minrange_slo[NAV_RADIOS] = {};
  float sqr_minrange_dme[NAV_RADIOS] = {};
  float sqr_minrange_adf[NAV_RADIOS] = {};
  int got_any_course[NAV_RADIOS] = {};
  float sig_wander[NAV_RADIOS] = {};
  float o_dme_dist[NAV_RADIOS] = {};
  float o_dme_time[NAV_RADIOS] = {};
  Point3 gps_src;
  Point3 gps_dst;
  int o_type = -1;
  int o_indx = -1;
  int o_lat = -1;
  int o_lon = -1;
  int in_the_pipe = 0;
  // This frame's course and glide-slope deviations in degrees, and whether they were computed,
  // for the glide-slope warning.
  float hdef_deg[NAV_RADIOS][NAV_SIDES] = {};
  float vdef_deg[NAV_RADIOS][NAV_SIDES] = {};
  bool dev_valid[NAV_RADIOS][NAV_SIDES] = {};
  std::vector<long> stations;  // work list of one frequency, kept to spare an allocation a frame
};

rad_state_struct rad_state;

float rad_wrap180(float v) { return fltwrap(v, -180.0f, 180.0f); }

bool rad_failed(int item) { return flt[0].fail_stat[item] == FLT_FAILED; }

bool rad_is_localizer(int type) { return type == RAD_ILS_LOC || type == RAD_LOC; }

// Copies a station identifier into a receiver's identifier text.
void rad_set_id(int r, const char* id) {
  char* out = nav.nav_id[r];
  int i = 0;
  for (; i < RAD_ID_CHARS && id[i] != '\0'; ++i) out[i] = id[i];
  out[i] = '\0';
}

// The navaids listed under a frequency, in the order of their place in the navaid list; numbers
// outside the list are left out.
const std::vector<long>& rad_stations_on(long frq) {
  std::vector<long>& out = rad_state.stations;
  out.clear();
  const auto range = nav_hash.equal_range(frq);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second >= 0 && static_cast<size_t>(it->second) < vec_nav.size())
      out.push_back(it->second);
  std::sort(out.begin(), out.end());
  return out;
}

bool rad_in_box(const vec_nav_struct& n) {
  const flt_struct& f = flt[0];
  return std::fabs(f.dob_lat - static_cast<double>(n.lat)) <= RAD_BOX_DEG &&
         std::fabs(f.dob_lon - static_cast<double>(n.lon)) <= RAD_BOX_DEG;
}

// The common range test: true when the station is a candidate against `best` (the receiver's
// best squared distance so far for that kind of station), which it then becomes.
bool rad_candidate(int r, const vec_nav_struct& n, float* best) {
  const flt_struct& f = flt[0];
  const float dlat = static_cast<float>(f.dob_lat - static_cast<double>(n.lat));
  const float dlon = static_cast<float>(f.dob_lon - static_cast<double>(n.lon));
  const float d2 = dlat * dlat + dlon * dlon;
  const float h = static_cast<float>(f.dob_ele - static_cast<double>(n.ele));
  const bool ils_part = n.type == RAD_ILS_LOC || n.type == RAD_LOC || n.type == RAD_GLIDE_SLOPE;
  const float fac = ils_part ? interp(0.0f, 0.25f, 500.0f, 1.0f, h)
                             : interp(0.0f, 0.05f, 2000.0f, 1.0f, h);
  const float r2 = fac * fac * n.sqr_range_deg;
  if (!(d2 < r2 && d2 < *best + RAD_TAKEOVER_DEG2)) return false;
  *best = d2;
  rad_state.sig_wander[r] = interp(0.85f, 0.0f, 1.0f, 1.0f, d2 / r2);
  return true;
}

struct rad_local_struct {
  double x, y, z;
};

rad_local_struct rad_local(const vec_nav_struct& n) {
  rad_local_struct p{};
  xdob_xyz_with_latlonel(&p.x, &p.y, &p.z, n.lat, n.lon, n.ele);
  return p;
}

// Bearing in degrees from north (0 when the point is due north) from the aircraft to (x, z).
float rad_bearing_to(double x, double z) {
  const flt_struct& f = flt[0];
  return static_cast<float>(std::atan2(x - f.dob_x, f.dob_z - z)) * con.radtodeg;
}

// A smooth noise in 0..1 that changes over each second of total time, the same in every run.
// The table indices are taken in 64 bits and modulo the table from the whole seconds' remainder,
// so long flights never index outside it; a time that is not a number gives no noise (0.5).
float rad_wander_noise(int r) {
  const double t = std::fabs(static_cast<double>(mnw.totl_time));
  if (!std::isfinite(t)) return 0.5f;
  const double whole = std::floor(t);
  const float u = static_cast<float>(t - whole);
  const int64_t i = static_cast<int64_t>(std::fmod(whole, static_cast<double>(RAD_RAND_TABLE)));
  const auto at = [](int64_t k) {
    const int64_t m = ((k % RAD_RAND_TABLE) + RAD_RAND_TABLE) % RAD_RAND_TABLE;
    return randrat[m];
  };
  const int64_t base = i * RAD_RAND_STRIDE + i + r;
  const int64_t next = (i + 1) * RAD_RAND_STRIDE + i + r;
  const float a = at(base), b = at(base + 1), c = at(next), e = at(next + 1);
  return interp_rat(interp_rat(a, b, u), interp_rat(c, e, u), u);
}

// ---- markers ------------------------------------------------------------------------------------

void rad_markers() {
  nav.ovr_OM = nav.ovr_MM = nav.ovr_IM = 0;
  const flt_struct& f = flt[0];
  if (f.onground_any) return;
  for (const long i : rad_stations_on(RAD_MARKER_FRQ)) {
    const vec_nav_struct& n = vec_nav[static_cast<size_t>(i)];
    if (!n.in_reg) continue;
    const double dlat = std::fabs(f.dob_lat - static_cast<double>(n.lat));
    const double dlon = std::fabs(f.dob_lon - static_cast<double>(n.lon));
    const auto over = [&](double box) { return dlat < box && dlon < box; };
    if (n.type == RAD_OUTER_MARKER && over(0.008)) nav.ovr_OM = 1;
    if (n.type == RAD_MIDDLE_MARKER && over(0.004)) nav.ovr_MM = 1;
    if (n.type == RAD_INNER_MARKER && over(0.002)) nav.ovr_IM = 1;
  }
}

void rad_clear() {
  rad_state_struct& s = rad_state;
  for (int r = 0; r < NAV_RADIOS; ++r) {
    nav.nav_type[r] = 0;
    nav.ntf[r][0] = nav.ntf[r][1] = 0;
    nav.has_dme[r] = 0;
    nav.dme_offset[r] = 0.0f;
    s.sqr_minrange_locvor[r] = s.sqr_minrange_slo[r] = RAD_NO_STATION;
    s.sqr_minrange_dme[r] = s.sqr_minrange_adf[r] = RAD_NO_STATION;
    s.got_any_course[r] = 0;
    s.sig_wander[r] = 0.0f;
    for (int k = 0; k < NAV_SIDES; ++k) s.dev_valid[r][k] = false;
  }
}

// ---- GPS ----------------------------------------------------------------------------------------

// The GPS target's latitude and longitude; (0, 0) for a target that does not exist.
void rad_gps_target(double* lat, double* lon) {
  *lat = 0.0;
  *lon = 0.0;
  const int idx = nav.gps_use_index;
  switch (nav.gps_type) {
    case RAD_VOR:
    case RAD_NDB:
      if (idx >= 0 && static_cast<size_t>(idx) < vec_nav.size()) {
        *lat = vec_nav[static_cast<size_t>(idx)].lat;
        *lon = vec_nav[static_cast<size_t>(idx)].lon;
      }
      break;
    case RAD_GPS_FIX:
      if (idx >= 0 && static_cast<size_t>(idx) < vec_fix.size()) {
        *lat = vec_fix[static_cast<size_t>(idx)].lat;
        *lon = vec_fix[static_cast<size_t>(idx)].lon;
      }
      break;
    case RAD_GPS_AIRPORT:
      // An airport without a runway has no position to steer to.
      if (idx >= 0 && static_cast<size_t>(idx) < vec_apt.size() &&
          !vec_apt[static_cast<size_t>(idx)].rwy.empty()) {
        *lat = vec_apt[static_cast<size_t>(idx)].rwy[0].lat;
        *lon = vec_apt[static_cast<size_t>(idx)].rwy[0].lon;
      }
      break;
    case RAD_GPS_PLAN:
      // The active entry, the one the flight plan handed to the GPS: paging the FMS display
      // must not re-route the aircraft.
      if (nav.fms_next_index >= 0 && nav.fms_next_index < NAV_FMS_ENTRIES) {
        *lat = nav.fms_lat[nav.fms_next_index];
        *lon = nav.fms_lon[nav.fms_next_index];
      }
      break;
    default:
      break;
  }
}

// A latitude and longitude on the sphere at the aircraft's elevation, in the local frame. Unlike
// the scenery's conversion this keeps far targets on the sphere, as the leg's plane needs.
Point3 rad_gps_local(double lat, double lon) {
  const double d2r = static_cast<double>(con.pi) / 180.0;
  const int planet = intlim(env.planet, 0, 1);
  const double R = con.planet_rad;
  const double rho = R + flt[0].dob_ele;
  const double phi0 = (static_cast<double>(env.lat_sou) + lat_secs_os[planet]) * d2r;
  const double lam0 = (static_cast<double>(env.lon_wes) + lon_secs_os[planet]) * d2r;
  const double phi = lat * d2r;
  const double dlam = dobwrap(lon * d2r - lam0, -std::numbers::pi, std::numbers::pi);
  const double A = rho * std::cos(phi) * std::cos(dlam) - R * std::cos(phi0);
  const double B = R * std::sin(phi0) - rho * std::sin(phi);
  return Point3(rho * std::cos(phi) * std::sin(dlam), A * std::cos(phi0) - B * std::sin(phi0),
                A * std::sin(phi0) + B * std::cos(phi0));
}

void rad_gps() {
  rad_state_struct& s = rad_state;
  const flt_struct& f = flt[0];
  double lat = 0.0, lon = 0.0;
  rad_gps_target(&lat, &lon);
  s.gps_dst = rad_gps_local(lat, lon);
  nav.X_nav[RAD_GPS] = static_cast<float>(s.gps_dst.x);
  nav.Y_nav[RAD_GPS] = static_cast<float>(s.gps_dst.y);
  nav.Z_nav[RAD_GPS] = static_cast<float>(s.gps_dst.z);

  const double d2r = static_cast<double>(con.pi) / 180.0;
  const double pa = f.dob_lat * d2r, la = f.dob_lon * d2r;
  const double pt = lat * d2r, lt = lon * d2r;
  const double k = std::clamp(
      std::sin(pa) * std::sin(pt) + std::cos(pa) * std::cos(pt) * std::cos(la - lt), -1.0, 1.0);
  const float great_circle_nm =
      static_cast<float>((std::numbers::pi / 2.0 - std::asin(k)) * 180.0 * 60.0 / static_cast<double>(con.pi));
  const float dx = nav.X_nav[RAD_GPS] - static_cast<float>(f.dob_x);
  const float dz = static_cast<float>(f.dob_z) - nav.Z_nav[RAD_GPS];
  const float flat_nm = pythag(dx, dz) * con.mtrstonm;
  nav.act_crs_mag[RAD_GPS] = fltwrap(std::atan2(dx, dz) * con.radtodeg, 0.0f, 360.0f) + env.mag_var;
  nav.dme_dist_nm[RAD_GPS] =
      interp(10.0f, flat_nm, 20.0f, great_circle_nm, (flat_nm + great_circle_nm) * 0.5f);

  const int corner_lat = intround(env.lat_sou);
  const int corner_lon = intround(env.lon_wes);
  if (nav.gps_type != s.o_type || nav.gps_use_index != s.o_indx || corner_lat != s.o_lat ||
      corner_lon != s.o_lon || mnw.first_miss_cycle) {
    nav.OBS_mag[RAD_GPS][0] = nav.act_crs_mag[RAD_GPS];
    s.o_type = nav.gps_type;
    s.o_indx = nav.gps_use_index;
    s.o_lat = corner_lat;
    s.o_lon = corner_lon;
    s.gps_src = Point3(f.dob_x, f.dob_y, f.dob_z);
  }
  nav.has_dme[RAD_GPS] = 1;
  nav.nav_type[RAD_GPS] = RAD_GPS_TYPE;
  nav.ntf[RAD_GPS][0] = 1;
  nav.sel_crs_mag[RAD_GPS][0] = nav.OBS_mag[RAD_GPS][0];

  // Cross-track: the offset from the great circle of the leg, the plane through its two ends and
  // the planet's centre. A leg without a plane (both ends on one line through the centre) leaves
  // the needle where it was.
  const Point3 centre(0.0, -static_cast<double>(con.planet_rad), 0.0);
  Vector3 n = Vector3(s.gps_src, centre).cross(Vector3(s.gps_src, s.gps_dst));
  if (!(n.squared_length() > 0.0) || !std::isfinite(n.squared_length())) return;
  n.normalize();
  const double off = n.dot(Vector3(s.gps_src, Point3(f.dob_x, f.dob_y, f.dob_z)));
  const float dist = static_cast<float>(-off);  // negative on the side the normal points to
  nav.hdef_dots[RAD_GPS][0] = fltlim(dist * con.mtrstonm * 4.0f, -RAD_DOT_MAX, RAD_DOT_MAX);
}

// ---- bearings and deviations ---------------------------------------------------------------------

void rad_bearing(int r, bool wander) {
  float b = rad_bearing_to(nav.X_nav[r], nav.Z_nav[r]) + env.mag_var;
  if (wander) b += (2.0f * rad_wander_noise(r) - 1.0f) * 180.0f * rad_state.sig_wander[r];
  nav.act_crs_mag[r] = fltwrap(b, 0.0f, 360.0f);
}

void rad_relative(int r) {
  nav.rel_crs[r] = rad_wrap180(nav.act_crs_mag[r] - flt[0].psi - env.mag_var);
}

void rad_adf_attitude(int r) {
  const flt_struct& f = flt[0];
  const float rel = nav.rel_crs[r] * con.degtorad;
  nav.rel_crs[r] = rad_wrap180(
      std::atan2(std::sin(rel) * f.cos_phi, std::cos(rel) * f.cos_the) * con.radtodeg);
}

float rad_lag(float x, float target) { return x * (1.0f - mnw.prd_FM) + target * mnw.prd_FM; }

void rad_course_deviation(int r) {
  const flt_struct& f = flt[0];
  const int type = nav.nav_type[r];
  if (type != RAD_VOR && !rad_is_localizer(type)) return;
  for (int k = 0; k < NAV_SIDES; ++k) {
    const float diff = rad_wrap180(nav.act_crs_mag[r] - nav.sel_crs_mag[r][k]);
    float hdef = 0.0f, vdef = 0.0f;
    if (diff >= -90.0f && diff <= 90.0f) {
      nav.ntf[r][k] = 1;
      hdef = diff;
      if (type == RAD_ILS_LOC && !rad_failed(RAD_FAIL_GLS)) {
        const float horiz = pythag(nav.X_gls[r] - static_cast<float>(f.dob_x),
                                   nav.Z_gls[r] - static_cast<float>(f.dob_z));
        vdef = std::atan2(static_cast<float>(f.dob_ele) - nav.h_gls[r], horiz) * con.radtodeg -
               nav.slope[r];
      }
    } else {
      nav.ntf[r][k] = type == RAD_VOR ? 2 : 1;
      hdef = -rad_wrap180(diff + 180.0f);
    }
    rad_state.hdef_deg[r][k] = hdef;
    rad_state.vdef_deg[r][k] = vdef;
    rad_state.dev_valid[r][k] = true;
    const float h_full = type == RAD_VOR ? 5.0f : 3.0f;
    const float h_dots = fltlim(hdef / h_full * RAD_DOT_MAX, -RAD_DOT_MAX, RAD_DOT_MAX);
    const float v_dots =
        type == RAD_VOR ? 0.0f : fltlim(vdef / 0.7f * RAD_DOT_MAX, -RAD_DOT_MAX, RAD_DOT_MAX);
    nav.hdef_dots[r][k] = rad_lag(nav.hdef_dots[r][k], h_dots);
    nav.vdef_dots[r][k] = rad_lag(nav.vdef_dots[r][k], v_dots);
  }
}

// The warning of a captured ILS approach that sinks below the glide slope.
void rad_glide_slope_warning() {
  const flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  rad_state_struct& s = rad_state;
  if (!(v.warn1_EQ || v.warn2_EQ) || !*FM_settings().warn_bb) return;
  const int side = ins_emer01 == 1 ? 1 : 0;
  const int gyro = 2 * (nav.otto_dg_is_elec == 1 ? 1 : 0) + side;
  bool sounded = false;
  for (int k = 0; k < NAV_SIDES; ++k) {
    // The selector comes from situations, datagrams and plug-ins: anything else reads NAV1.
    int r = nav.HSIsel[k];
    if (r < 0 || r >= NAV_RADIOS) r = 0;
    if (nav.nav_type[r] != RAD_ILS_LOC || !s.dev_valid[r][k]) continue;
    const float hdef = s.hdef_deg[r][k], vdef = s.vdef_deg[r][k];
    const float heading_err = std::fabs(rad_wrap180(f.ind_psi_mag[gyro] - nav.act_crs_mag[r]));
    const float vs = f.ind_vvi_fpm[side];
    const float loc_nm = pythag(nav.X_nav[r] - static_cast<float>(f.dob_x),
                                nav.Z_nav[r] - static_cast<float>(f.dob_z)) *
                         con.mtrstonm;
    if (std::fabs(hdef) < 2.5f && std::fabs(vdef) < 2.5f && heading_err < 10.0f && vs < -100.0f &&
        loc_nm < 10.0f)
      s.in_the_pipe = 1;
    if (vs > 1000.0f || f.onground_any || heading_err > 45.0f) s.in_the_pipe = 0;
    const float agl_ft = f.y_agl_mtr * con.mtrstoft;
    if (s.in_the_pipe && agl_ft > 50.0f && agl_ft < 1000.0f && vdef < -1.0f && mnw.puff05 &&
        !sounded) {
      SOUND_set(RAD_GS_WARNING_SOUND, 1.0f, 1.0f);
      sounded = true;
    }
  }
}

bool rad_bus_power(int bus) { return *FM_settings().avionics && tot_volt_avail(bus) > 0.1f; }

void rad_dme() {
  const flt_struct& f = flt[0];
  rad_state_struct& s = rad_state;
  for (int r = 0; r < NAV_RADIOS; ++r) {
    if (r == RAD_GPS || !nav.has_dme[r]) continue;
    const float slant_nm = pythag(nav.X_dme[r] - static_cast<float>(f.dob_x),
                                  nav.Y_dme[r] - static_cast<float>(f.dob_y),
                                  nav.Z_dme[r] - static_cast<float>(f.dob_z)) *
                               con.mtrstonm -
                           nav.dme_offset[r];
    const float dist = fltlim(rad_lag(s.o_dme_dist[r], slant_nm), 0.0f, 999.0f);
    nav.dme_dist_nm[r] = dist;
    // A frame without time (a first frame, a frozen clock) gives no speed: keep the last one.
    if (mnw.prd_FM > 0.0f)
      nav.dme_speed[r] =
          fltlim(std::fabs(dist - s.o_dme_dist[r]) / mnw.prd_FM * 3600.0f, 0.0f, 999.0f);
    nav.dme_time[r] = fltlim(dist / fltlim(nav.dme_speed[r], 1.0f, 99999.9f) * 60.0f, 0.0f, 999.0f);
    s.o_dme_dist[r] = dist;
    s.o_dme_time[r] = mnw.totl_time;
  }
}

}  // namespace

void handle_adf(int receiver) {
  if (receiver < 0 || receiver >= NAV_RADIOS) return;
  const int r = receiver;
  for (const long i : rad_stations_on(nav.Nfreq[r])) {
    const vec_nav_struct& n = vec_nav[static_cast<size_t>(i)];
    if (!rad_in_box(n) || !rad_candidate(r, n, &rad_state.sqr_minrange_adf[r])) continue;
    nav.nav_type[r] = RAD_NDB;
    nav.ntf[r][0] = nav.ntf[r][1] = 1;
    rad_set_id(r, n.nav_id);
    const rad_local_struct p = rad_local(n);
    nav.X_nav[r] = static_cast<float>(p.x);
    nav.Y_nav[r] = static_cast<float>(p.y);
    nav.Z_nav[r] = static_cast<float>(p.z);
  }
}

void handle_nav(int receiver) {
  if (receiver < 0 || receiver >= NAV_RADIOS) return;
  const int r = receiver;
  rad_state_struct& s = rad_state;
  const flt_struct& f = flt[0];
  for (const long i : rad_stations_on(nav.Nfreq[r])) {
    const vec_nav_struct& n = vec_nav[static_cast<size_t>(i)];
    if (!rad_in_box(n)) continue;
    const rad_local_struct p = rad_local(n);

    const bool course_station =
        n.type == RAD_VOR || (rad_is_localizer(n.type) && !rad_failed(RAD_FAIL_LOC));
    if (course_station && rad_candidate(r, n, &s.sqr_minrange_locvor[r])) {
      const float c = z_north_os(n.lat, n.lon) + n.psi_true;
      bool taken = true;
      if (rad_is_localizer(n.type)) {
        // Of two localizers on one frequency (the two ends of a runway) the one facing the
        // aircraft's heading wins.
        taken = !s.got_any_course[r] || std::fabs(rad_wrap180(f.psi - c)) < 90.0f;
        if (taken) {
          s.got_any_course[r] = 1;
          for (int k = 0; k < NAV_SIDES; ++k) {
            nav.sel_crs_true[r][k] = c;
            nav.sel_crs_mag[r][k] = c + env.mag_var;
          }
        }
      } else {
        for (int k = 0; k < NAV_SIDES; ++k) nav.sel_crs_mag[r][k] = nav.OBS_mag[r][k] + c + env.mag_var;
      }
      if (taken) {
        nav.nav_type[r] = n.type;
        nav.X_nav[r] = static_cast<float>(p.x);
        nav.Y_nav[r] = static_cast<float>(p.y);
        nav.Z_nav[r] = static_cast<float>(p.z);
        rad_set_id(r, n.nav_id);
      }
      stl.nav_name[r] = n.nav_name;
    }

    if (n.type == RAD_GLIDE_SLOPE) {
      const int code = intround(n.psi_true);
      const float slope = static_cast<float>(code / 1000) * 0.01f;
      const int course = code % 1000;
      const float off = rad_wrap180(
          static_cast<float>(std::atan2(p.x - f.dob_x, f.dob_z - p.z)) * con.radtodeg -
          static_cast<float>(course));
      if (off >= -90.0f && off <= 90.0f && rad_candidate(r, n, &s.sqr_minrange_slo[r])) {
        nav.nav_type[r] = RAD_ILS_LOC;
        nav.X_gls[r] = static_cast<float>(p.x);
        nav.Y_gls[r] = static_cast<float>(p.y);
        nav.Z_gls[r] = static_cast<float>(p.z);
        nav.h_gls[r] = n.ele;
        nav.slope[r] = slope;
      }
    }

    if (n.type == RAD_STATION_DME && !rad_failed(RAD_FAIL_DME) &&
        rad_candidate(r, n, &s.sqr_minrange_dme[r])) {
      if (nav.nav_type[r] == 0) nav.nav_type[r] = RAD_STATION_DME;
      nav.has_dme[r] = 1;
      nav.X_dme[r] = static_cast<float>(p.x);
      nav.Y_dme[r] = static_cast<float>(p.y);
      nav.Z_dme[r] = static_cast<float>(p.z);
      nav.dme_offset[r] = n.psi_true;
      rad_set_id(r, n.nav_id);
    }
  }
}

void RADIO_reception() {
  rad_markers();
  rad_clear();

  if (!rad_failed(RAD_FAIL_NAV1)) handle_nav(RAD_NAV1);
  if (!rad_failed(RAD_FAIL_NAV2)) handle_nav(RAD_NAV2);
  if (!rad_failed(RAD_FAIL_ADF1)) handle_adf(RAD_ADF1);
  if (!rad_failed(RAD_FAIL_ADF2)) handle_adf(RAD_ADF2);
  if (!rad_failed(RAD_FAIL_DME)) handle_nav(RAD_DME);
  if (veh[0].has_FMS) FM_hooks().update_fms(0);

  if (!net.getting_nav_GPS && !rad_failed(RAD_FAIL_GPS)) rad_gps();

  const bool power = rad_bus_power(0);
  if (power) {
    for (const int r : {RAD_NAV1, RAD_NAV2})
      if (!net.getting_nav_NC) rad_bearing(r, true);
    for (const int r : {RAD_ADF1, RAD_ADF2})
      if (!net.getting_nav_ADF) rad_bearing(r, true);
    if (!net.getting_nav_GPS) rad_bearing(RAD_GPS, false);

    if (!net.getting_nav_NC) {
      rad_relative(RAD_NAV1);
      rad_relative(RAD_NAV2);
    }
    if (!net.getting_nav_ADF) {
      for (const int r : {RAD_ADF1, RAD_ADF2}) {
        rad_relative(r);
        rad_adf_attitude(r);
      }
    }
    if (!net.getting_nav_GPS) rad_relative(RAD_GPS);

    if (!net.getting_nav_NC) {
      rad_course_deviation(RAD_NAV1);
      rad_course_deviation(RAD_NAV2);
    }
    rad_glide_slope_warning();

    // Needles with nothing to point at park across the card.
    for (const int r : {RAD_NAV1, RAD_NAV2})
      if (nav.nav_type[r] == 0) nav.rel_crs[r] = 90.0f;
    for (const int r : {RAD_ADF1, RAD_ADF2}) {
      if (nav.nav_power[r] == 1) nav.rel_crs[r] = 90.0f;
      if (nav.nav_power[r] == 4) nav.rel_crs[r] = rad_wrap180(nav.rel_crs[r] + 90.0f);
    }
  }
  // Course needles without power on their side, or without a course to show, settle to centre;
  // needles fed over the network are left to it while the side has power.
  for (int k = 0; k < NAV_SIDES; ++k) {
    const bool side_power = k == 0 ? power : rad_bus_power(k);
    for (const int r : {RAD_NAV1, RAD_NAV2}) {
      if (side_power && (rad_state.dev_valid[r][k] || net.getting_nav_NC)) continue;
      nav.hdef_dots[r][k] = rad_lag(nav.hdef_dots[r][k], 0.0f);
      nav.vdef_dots[r][k] = rad_lag(nav.vdef_dots[r][k], 0.0f);
    }
  }

  rad_dme();
}

void RADIO_reset_state() { rad_state = rad_state_struct(); }
