// Approach and entry guidance of the orbiter: destination, approach geometry, map scale, passed
// fixes, distance to go, entry pages and guidance values.
//
// The approach is flown to a runway's approach end round a heading-alignment circle: from far out
// the orbiter aims at the circle fix H1 on the side of the circle away from the final, turns round
// the circle through H2 (the point farthest out along the approach) to the final-approach point F
// and glides straight down the final to touchdown T. The legs are measured straight, point to
// point, which is what the entry pages plot the distance to go against.
#include "panel/avionics/shuttle_guidance.h"

#include <cmath>
#include <cstddef>

#include "core/con_struct.h"
#include "core/hl_consts.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "panel/panel_text.h"

namespace {

// GPS destination kinds of nav.gps_type.
constexpr int kOrbKindAirport = 1, kOrbKindNdb = 2, kOrbKindVor = 3, kOrbKindFix = 11,
              kOrbKindPlan = 13;
// The landing runway: the airport's last, or its seventh when it has more.
constexpr size_t kOrbLandingRunwayMax = 6;

// The map's extent limits: never a zero or endless box.
constexpr float kOrbExtentMin = 1.0f, kOrbExtentMax = 9.9e9f;

// Horizon of the three predictors, seconds.
constexpr float kOrbPredictSeconds[3] = {20.0f, 40.0f, 60.0f};

// Plot geometry of the entry pages: x = kOrbPlotXSpan r^e + kOrbPlotXLeft; y = kOrbPlotYSpan r +
// kOrbPlotYLow.
constexpr float kOrbPlotXSpan = 138.0f, kOrbPlotXLeft = -47.0f;
constexpr float kOrbPlotYSpan = 156.0f, kOrbPlotYLow = -78.0f;
constexpr float kOrbPageExponent[ORB_PAGES] = {0.5f, 0.5f, 0.5f, 0.67f, 0.67f, 0.75f, 0.75f};

// Energy height of the nominal profile: v^2 / 64.23 (ft/s, ft).
constexpr float kOrbNominalTwoG = 64.23f;

constexpr const char* kOrbPageTitle[ORB_PAGES] = {
    "Entry Trajectory 1: Relative Velocity", "Entry Trajectory 2: Relative Velocity",
    "Entry Trajectory 3: Relative Velocity", "  Entry Trajectory 4: Total Energy   ",
    "  Entry Trajectory 5: Total Energy   ", "  Vertical Situation 1: Altitude     ",
    "  Vertical Situation 2: Altitude     "};
constexpr const char* kOrbPageTab[ORB_PAGES] = {"ET1", "ET2", "ET3", "ET4", "ET5", "VS1", "VS2"};

bool sg_in_list(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

float sg_length(orb_vec_struct v) { return std::hypot(v.x, v.z); }
orb_vec_struct sg_sub(orb_vec_struct a, orb_vec_struct b) { return {a.x - b.x, a.z - b.z}; }
orb_vec_struct sg_add_scaled(orb_vec_struct a, float k, orb_vec_struct d) {
  return {a.x + k * d.x, a.z + k * d.z};
}

}  // namespace

// ---- destination --------------------------------------------------------------------------------

bool ORB_destination(orb_dest_struct* out) {
  *out = orb_dest_struct{};
  const int idx = nav.gps_use_index;
  switch (nav.gps_type) {
    case kOrbKindAirport: {
      if (!sg_in_list(idx, vec_apt.size())) {
        out->why = "airport index outside the list";
        return false;
      }
      const vec_apt_struct& a = vec_apt[static_cast<size_t>(idx)];
      if (a.rwy.empty()) {
        out->why = "airport without runways";
        return false;
      }
      const size_t last = a.rwy.size() - 1;
      const vec_rwy_struct& r = a.rwy[last < kOrbLandingRunwayMax ? last : kOrbLandingRunwayMax];
      out->lat = r.lat;
      out->lon = r.lon;
      out->ele_m = a.ele;
      out->runway = true;
      out->psi_rwy_deg = r.psi_true;
      out->half_len_m = r.len / 2.0f;
      return true;
    }
    case kOrbKindNdb:
    case kOrbKindVor: {
      if (!sg_in_list(idx, vec_nav.size())) {
        out->why = "navaid index outside the list";
        return false;
      }
      const vec_nav_struct& n = vec_nav[static_cast<size_t>(idx)];
      out->lat = n.lat;
      out->lon = n.lon;
      out->ele_m = n.ele;
      return true;
    }
    case kOrbKindFix: {
      if (!sg_in_list(idx, vec_fix.size())) {
        out->why = "fix index outside the list";
        return false;
      }
      out->lat = vec_fix[static_cast<size_t>(idx)].lat;
      out->lon = vec_fix[static_cast<size_t>(idx)].lon;
      return true;
    }
    case kOrbKindPlan: {
      const int e = nav.fms_next_index;
      if (!sg_in_list(e, NAV_FMS_ENTRIES)) {
        out->why = "flight-plan entry outside the plan";
        return false;
      }
      out->lat = nav.fms_lat[e];
      out->lon = nav.fms_lon[e];
      return true;
    }
    default:
      out->why = "no destination of this kind";
      return false;
  }
}

// ---- approach geometry --------------------------------------------------------------------------

orb_approach_struct ORB_approach(float tx, float tz, float psi_rwy_deg, float half_len_m) {
  const float psi = psi_rwy_deg * con.degtorad;
  const orb_vec_struct d{std::sin(psi), -std::cos(psi)};     // the landing direction
  const orb_vec_struct right{std::cos(psi), std::sin(psi)};  // to its right
  orb_approach_struct a;
  a.R = ORB_HAC_RADIUS_NM * con.nmtomtrs;
  a.T = sg_add_scaled({tx, tz}, -half_len_m, d);
  a.F = sg_add_scaled(a.T, -ORB_FINAL_NM * con.nmtomtrs, d);
  a.M = sg_add_scaled(a.F, -a.R, right);
  a.H1 = sg_add_scaled(a.M, -a.R, right);
  a.H2 = sg_add_scaled(a.M, -a.R, d);
  return a;
}

orb_vec_struct ORB_heading_up(orb_vec_struct p, float sin_psi, float cos_psi) {
  return {p.x * cos_psi + p.z * sin_psi, p.z * cos_psi - p.x * sin_psi};
}

float ORB_map_scale(const orb_approach_struct& a, float sin_psi, float cos_psi, float half_x,
                    float ahead) {
  const orb_vec_struct T = ORB_heading_up(a.T, sin_psi, cos_psi);
  const orb_vec_struct F = ORB_heading_up(a.F, sin_psi, cos_psi);
  const orb_vec_struct M = ORB_heading_up(a.M, sin_psi, cos_psi);
  const float closest = ahead / (ORB_MAP_MIN_NM * con.nmtomtrs);
  const float xmax = fltlim(fltmax2(fltmax2(T.x, F.x), M.x + a.R), kOrbExtentMin, kOrbExtentMax);
  const float xmin = fltlim(fltmin2(fltmin2(T.x, F.x), M.x - a.R), -kOrbExtentMax, -kOrbExtentMin);
  const float zmin = fltlim(fltmin2(fltmin2(T.z, F.z), M.z - a.R), -kOrbExtentMax, -kOrbExtentMin);
  const float s = fltmin2(fltmin2(half_x / xmax, -half_x / xmin), fltmin2(-ahead / zmin, closest));
  // A broken position (not a number) keeps the far-out limit rather than a NaN scale.
  return std::isfinite(s) ? s : half_x / kOrbExtentMax;
}

orb_pix_struct ORB_map_point(orb_vec_struct up, float scale, float own_y) {
  return {up.x * scale, -up.z * scale + own_y};
}

void ORB_pass_fixes(const orb_approach_struct& a, orb_fixes_struct* f) {
  const float pass_m = ORB_PASS_NM * con.nmtomtrs;
  if (sg_length(a.F) < pass_m) f->hac1 = f->hac2 = f->final_app = 1;
  if (sg_length(a.H2) < pass_m) f->hac1 = f->hac2 = 1;
  if (sg_length(a.H1) < pass_m) f->hac1 = 1;
}

orb_vec_struct ORB_next_point(const orb_approach_struct& a, const orb_fixes_struct& f) {
  if (!f.hac1) return a.H1;
  if (!f.hac2) return a.H2;
  if (!f.final_app) return a.F;
  return a.T;
}

float ORB_dis_nm(const orb_approach_struct& a, const orb_fixes_struct& f) {
  float legs_m = 0.0f;
  if (!f.final_app) legs_m += sg_length(sg_sub(a.F, a.T));
  if (!f.hac2) legs_m += sg_length(sg_sub(a.H2, a.F));
  if (!f.hac1) legs_m += sg_length(sg_sub(a.H1, a.H2));
  return (sg_length(ORB_next_point(a, f)) + legs_m) * con.mtrstonm;
}

float ORB_course_mag(orb_vec_struct to, float mag_var_deg) {
  return std::atan2(to.x, -to.z) * con.radtodeg + mag_var_deg;
}

void ORB_predict_step(float pred[3][2], float vx, float vz, float ax, float az, float dt) {
  for (int k = 0; k < 3; ++k) {
    const float t = kOrbPredictSeconds[k];
    const float dx = (ax * t / 2.0f + vx) * t;
    const float dz = (az * t / 2.0f + vz) * t;
    pred[k][0] = pred[k][0] * (1.0f - dt) + dx * dt;
    pred[k][1] = pred[k][1] * (1.0f - dt) + dz * dt;
  }
}

std::string ORB_tenths_text(float v, int whole) {
  constexpr int kPlaces = 15;
  if (whole < 0) whole = 0;
  if (whole > kPlaces - 1) whole = kPlaces - 1;
  int d[kPlaces];
  // All places, so the digits above `whole` are dropped rather than the value held at nines.
  NUM_digits(v, kPlaces, 1, d);
  bool any = false;
  for (int p = 0; p < kPlaces; ++p) any = any || (d[p] >= 1 && d[p] <= 9);
  auto digit = [&d](int p) -> char {
    if (d[p] < 0) return ' ';
    return d[p] >= 0 && d[p] <= 9 ? static_cast<char>('0' + d[p]) : '0';
  };
  std::string s;
  if (v < 0.0f && any) s += '-';
  for (int p = whole; p >= 1; --p) s += digit(p);
  s += '.';
  s += digit(0);
  return s;
}

// ---- entry and vertical situation ---------------------------------------------------------------

float ORB_nomin_enr(int i) {
  if (i < 0 || i >= ORB_PROFILE_POINTS) return 0.0f;
  return ORB_nomin_vel[i] * ORB_nomin_vel[i] / kOrbNominalTwoG + ORB_nomin_alt[i];
}

orb_quantity_enum ORB_page_quantity(int page) {
  if (page >= 5) return ORB_ALTITUDE;
  if (page >= 3) return ORB_ENERGY;
  return ORB_VELOCITY;
}

const char* ORB_page_title(int page) {
  return page >= 0 && page < ORB_PAGES ? kOrbPageTitle[page] : "";
}
const char* ORB_page_tab(int page) {
  return page >= 0 && page < ORB_PAGES ? kOrbPageTab[page] : "";
}

int ORB_page(float dis_nm) {
  int page = 0;
  for (int k = 1; k < ORB_PAGES; ++k)
    if (dis_nm < ORB_nomin_dis[k]) page = k;
  return page;
}

float ORB_page_x(int page, float dis_nm) {
  if (page < 0 || page >= ORB_PAGES) return 0.0f;
  const float d0 = ORB_nomin_dis[page], d1 = ORB_nomin_dis[page + 1];
  float r = d0 == d1 ? 0.5f : (dis_nm - d1) / (d0 - d1);
  // Past the end of the last page the power has no real value: such a point sits at the left.
  if (!std::isfinite(r) || r < 0.0f) r = 0.0f;
  return kOrbPlotXSpan * std::pow(r, kOrbPageExponent[page]) + kOrbPlotXLeft;
}

namespace {

float sg_nominal_of(orb_quantity_enum q, int i) {
  switch (q) {
    case ORB_VELOCITY:
      return ORB_nomin_vel[i];
    case ORB_ENERGY:
      return ORB_nomin_enr(i);
    default:
      return ORB_nomin_alt[i];
  }
}

// The plot height of v on a page whose range is lo..hi.
float sg_plot_y(float v, float lo, float hi, bool limited) {
  float r = hi == lo ? 0.5f : (v - lo) / (hi - lo);
  if (limited) r = fltlim(r, 0.0f, 1.0f);
  return kOrbPlotYSpan * r + kOrbPlotYLow;
}

}  // namespace

orb_entry_plot_struct ORB_entry_plot(int page, float dis_nm, float vel_fs, float alt_ft,
                                     float enr_ft, bool limit_altitude) {
  orb_entry_plot_struct p{};
  if (page < 0 || page >= ORB_PAGES) page = 0;
  const orb_quantity_enum q = ORB_page_quantity(page);
  const bool limited = q == ORB_ALTITUDE && limit_altitude;
  const float lo = sg_nominal_of(q, page + 1), hi = sg_nominal_of(q, page);
  const float own = q == ORB_VELOCITY ? vel_fs : q == ORB_ENERGY ? enr_ft : alt_ft;
  p.x_lo = ORB_page_x(page, ORB_nomin_dis[page + 1]);
  p.x_hi = ORB_page_x(page, ORB_nomin_dis[page]);
  p.x_o = ORB_page_x(page, dis_nm);
  p.y_lo = sg_plot_y(lo, lo, hi, limited);
  p.y_hi = sg_plot_y(hi, lo, hi, limited);
  p.y_o = sg_plot_y(own, lo, hi, limited);
  p.y_n = p.x_hi == p.x_lo ? (p.y_lo + p.y_hi) / 2.0f
                           : p.y_lo + (p.y_hi - p.y_lo) * (p.x_o - p.x_lo) / (p.x_hi - p.x_lo);
  // Back from the nominal line's height to the quantity the ratio compares: velocity on the
  // velocity pages, energy on the others (the altitude pages map energy over the same heights).
  const orb_quantity_enum back = q == ORB_VELOCITY ? ORB_VELOCITY : ORB_ENERGY;
  const float a = sg_nominal_of(back, page + 1), b = sg_nominal_of(back, page);
  const float ya = sg_plot_y(a, a, b, false), yb = sg_plot_y(b, a, b, false);
  p.q_n = ya == yb ? (a + b) / 2.0f : a + (p.y_n - ya) * (b - a) / (yb - ya);
  const float qd = p.q_n > 1.0f ? p.q_n : 1.0f;
  p.rho = (q == ORB_VELOCITY ? vel_fs : enr_ft) / qd;
  return p;
}

float ORB_bank_deg(float rho) {
  constexpr float kNeutral = 0.97f, kDegPerRatio = 1000.0f, kMaxBank = 80.0f;
  const float b = (rho - kNeutral) * kDegPerRatio;
  return std::isfinite(b) ? fltlim(b, 0.0f, kMaxBank) : 0.0f;
}

int ORB_roll_dir(int prev, float course) {
  constexpr int kLeft = 0, kRight = 2;
  if (prev == kLeft && course > 92.0f) return kRight;
  if (prev == kRight && course < 88.0f) return kLeft;
  return prev;
}

float ORB_alpha_desired(float vel_fs) {
  if (!(vel_fs < 14000.0f)) return 40.0f;
  return 0.0041f * vel_fs - 1.0907e-7f * vel_fs * vel_fs + 4.177f;
}

float ORB_decel_desired(float vel_fs) {
  const float v = vel_fs;
  if (v < 2500.0f) return 20.5f;
  if (v < 10500.0f) return 20.5f + (v - 2500.0f) * 0.0015625f;
  if (v < 15000.0f) return 33.0f;
  if (v < 22000.0f) return 33.0f - (v - 15000.0f) * 0.00314286f;
  if (v < 25000.0f) return 11.0f - (v - 22000.0f) * 0.00183333f;
  if (v < 26000.0f) return 5.5f - (v - 25000.0f) * 0.0005f;
  return 5.0f;
}

float ORB_energy_offset(float delta_enr_ft) {
  if (!std::isfinite(delta_enr_ft)) return 0.0f;
  const float e = fltlim(delta_enr_ft, -4000.0f, 8000.0f);
  if (e < 0.0f) return e * 0.01f;
  if (e > 0.0f) return e * 0.005f;
  return 0.0f;
}
