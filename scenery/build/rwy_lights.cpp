// The runway build's light pass: outlines, edge lights, centrelines, threshold and end bars,
// touchdown zones, approach lighting systems and slope-indicator units, appended record by record
// after every strip of the airport is laid.
//
// Frame: x east, z south, so a true heading psi points along (sin psi, -cos psi). Each end works
// with its landing direction F = (sin_psi, -cos_psi) and the landing pilot's right R =
// (cos_psi, sin_psi), psi negated for end 1. Lights stand above the terrain under them: 1 m for
// outlines, edges, bars and strobes, 0.5 m for centrelines and touchdown zones, 2 m for approach
// lights and slope-indicator units.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "core/con_struct.h"
#include "core/helpers.h"
#include "core/nav_data_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/util.h"
#include "scenery/build/rwy_build.h"
#include "scenery/build/rwy_layout.h"

namespace {

// Colour codes of the shared palette; 1000 or 2000 is added for a light of end 0 or end 1.
constexpr int LIT_OUTLINE = 64, LIT_EDGE = 89, LIT_CAUTION = 57;
constexpr int LIT_CENTRE = 87, LIT_CENTRE_RED = 88;
constexpr int LIT_THRESHOLD = 56, LIT_END = 51, LIT_STROBE = 86;
constexpr int LIT_APPROACH = 90, LIT_APPROACH_RED = 51, LIT_FLASHER = 85;
constexpr int LIT_DIR_ALL = 0;
constexpr int LIT_DIR_STEP = 1000;

constexpr float LIT_DY_EDGE = 1.0f, LIT_DY_CENTRE = 0.5f, LIT_DY_APPROACH = 2.0f;

constexpr double LIT_SHORT_RUNWAY_M = 100.0;
constexpr int LIT_SPACING_SHORT_M = 3, LIT_SPACING_M = 30;
constexpr double LIT_CAUTION_M = 600.0;
constexpr double LIT_ALT_RED_M = 1000.0, LIT_SOLID_RED_M = 500.0;
constexpr int LIT_RWY_OUTLINE = 5;  // runway-light type that outlines the pavement in blue
constexpr int LIT_BAR_DIVISIONS = 11;
constexpr float LIT_BAR_OUT_M = 4.0f, LIT_BAR_OS_M = 2.0f;
// Touchdown-zone rows, lateral fractions from the middle of the width.
constexpr float LIT_TDZ_ROWS[6] = {-0.24f, -0.20f, -0.16f, 0.16f, 0.20f, 0.24f};
constexpr float LIT_TDZ_FAR = 510.0f, LIT_TDZ_NEAR = 10.0f, LIT_TDZ_STEP = 20.0f;
constexpr int LIT_TDZ_PER_ROW = 26;

struct lit_xz {
  float x = 0.0f, z = 0.0f;
};
lit_xz operator+(lit_xz a, lit_xz b) { return {a.x + b.x, a.z + b.z}; }
lit_xz operator*(float k, lit_xz a) { return {k * a.x, k * a.z}; }
lit_xz lit_mid(lit_xz a, lit_xz b) { return {(a.x + b.x) * 0.5f, (a.z + b.z) * 0.5f}; }

// The point at c of n from a to b, each coordinate from the two-point line.
lit_xz lit_at(lit_xz a, lit_xz b, float c, float n) {
  return {extrap(0.0f, a.x, n, b.x, c), extrap(0.0f, a.z, n, b.z, c)};
}

// Whole part (towards zero) of a light index worked out in double; held to 0..hi first.
int lit_index(double v, int hi) {
  if (!(v >= 0.0)) return 0;
  return static_cast<int>(std::min(v, static_cast<double>(hi)));
}

// What the placing step needs: the airport's records and strips, the record being lit.
struct lit_ctx {
  const std::vector<vec_rwy_struct>& rwys;
  const std::vector<vec_rwy_geo_struct>& geo;
  int rwy_geo;
  std::vector<vec_apt_lit_struct>& out;
  const std::function<float(float, float)>& terrain_y;
};

// True when (x, z) lies on the outline of another record's strip. Records whose element is stale
// or whose strip has fewer than two cross-sections hide nothing.
bool lit_on_other_pavement(const lit_ctx& c, float x, float z) {
  for (const vec_rwy_struct& other : c.rwys) {
    if (other.geo_ind == c.rwy_geo) continue;
    if (other.geo_ind < 0 || static_cast<std::size_t>(other.geo_ind) >= c.geo.size()) continue;
    const auto& pol = c.geo[static_cast<std::size_t>(other.geo_ind)].vec_rwy_pol;
    if (pol.size() < 2) continue;
    const auto& last = pol.back().xyz;
    const auto& first = pol.front().xyz;
    if (inside_cw_reg_vecs(last[0], last[1], first[1], first[0], x, z)) return true;
  }
  return false;
}

// The light-placing step: at most one light at (x, z), dy above the terrain, with the code and
// the direction digit (0 all, 1 end 0, 2 end 1); with `test`, none on another record's pavement.
void place_runway_light(const lit_ctx& c, lit_xz p, float dy, int code, int dir, bool test) {
  if (test && lit_on_other_pavement(c, p.x, p.z)) return;
  vec_apt_lit_struct lit{};
  lit.color = static_cast<uint16_t>(code + dir * LIT_DIR_STEP);
  lit.xyz[0] = p.x;
  lit.xyz[1] = c.terrain_y(p.x, p.z) + dy;
  lit.xyz[2] = p.z;
  c.out.push_back(lit);
}

// The per-record set-up of the light pass: lengths, counts, corners and derived points.
struct lit_record {
  rwy_light_plan_struct plan;
  double blas = 0, blasr = 0, disp = 0, dispr = 0;
  float sin_nd = 0, cos_nd = 1;  // sine and cosine of the true heading
  lit_xz PAVE0, PAVE1, PAVE2, PAVE3, frnt_PAVE, back_PAVE;
  lit_xz xz_blas, xz_blasr, xz_disp, xz_dispr;
  // Runway-end points (blast pads left out) and threshold points: [end][side], side 0 left.
  lit_xz end_pt[2][2], thr_pt[2][2];
};

// Per end: its landing direction, its right and its digit.
struct lit_end {
  int end = 0;
  float sin_psi = 0, cos_psi = 1;
  lit_xz F() const { return {sin_psi, -cos_psi}; }
  lit_xz R() const { return {cos_psi, sin_psi}; }
  int dir() const { return end + 1; }
};

void lit_outline(const lit_ctx& c, const lit_record& r) {
  const int L = r.plan.edge_lightsL, W = r.plan.edge_lightsW;
  for (int k = 0; k <= L; ++k) {
    place_runway_light(c, lit_at(r.PAVE3, r.PAVE0, k, L), LIT_DY_EDGE, LIT_OUTLINE, LIT_DIR_ALL,
                       true);
    place_runway_light(c, lit_at(r.PAVE2, r.PAVE1, k, L), LIT_DY_EDGE, LIT_OUTLINE, LIT_DIR_ALL,
                       true);
  }
  for (int k = 0; k <= W; ++k) {
    place_runway_light(c, lit_at(r.PAVE0, r.PAVE1, k, W), LIT_DY_EDGE, LIT_OUTLINE, LIT_DIR_ALL,
                       true);
    place_runway_light(c, lit_at(r.PAVE3, r.PAVE2, k, W), LIT_DY_EDGE, LIT_OUTLINE, LIT_DIR_ALL,
                       true);
  }
}

void lit_edges(const lit_ctx& c, const lit_record& r, const lit_end& e) {
  const int L = r.plan.edge_lightsL, sw = r.plan.c_switch[e.end];
  for (int k = 0; k <= L; ++k) {
    const bool caution = e.end == 0 ? k > sw : k < sw;
    const int col = caution ? LIT_CAUTION : LIT_EDGE;
    place_runway_light(c, lit_at(r.end_pt[0][0], r.end_pt[1][0], k, L), LIT_DY_EDGE, col, e.dir(),
                       true);
    place_runway_light(c, lit_at(r.end_pt[0][1], r.end_pt[1][1], k, L), LIT_DY_EDGE, col, e.dir(),
                       true);
  }
}

// White, then every second light red over the last 1000 m (or half), all red over the last
// 500 m (or quarter), as seen landing on this end.
void lit_centreline(const lit_ctx& c, const lit_record& r, const lit_end& e) {
  const int L = r.plan.edge_lightsL;
  const double len = r.plan.len_MIRL_mtrs;
  int altred = 0, solred = 0;
  if (e.end == 0) {
    altred = lit_index(L * std::max(len - LIT_ALT_RED_M, len * 0.5) / len, L);
    solred = lit_index(L * std::max(len - LIT_SOLID_RED_M, len * 0.75) / len, L);
  } else {
    altred = lit_index(L * std::min(len * 0.5, LIT_ALT_RED_M) / len, L);
    solred = lit_index(L * std::min(len * 0.25, LIT_SOLID_RED_M) / len, L);
  }
  const lit_xz a = r.frnt_PAVE + r.xz_blas, b = r.back_PAVE + r.xz_blasr;
  for (int k = 1; k <= L - 1; ++k) {
    const bool past_alt = e.end == 0 ? k > altred : k < altred;
    const bool past_sol = e.end == 0 ? k > solred : k < solred;
    const int col = (k % 2 == 0 && past_alt) || past_sol ? LIT_CENTRE_RED : LIT_CENTRE;
    place_runway_light(c, lit_at(a, b, k, L), LIT_DY_CENTRE, col, e.dir(), false);
  }
}

// One bar across threshold `at` while working on end e: the green row 6 m outside it when e lands
// over it (with its strobe pair), else the red row 2 m outside it facing e's landing roll.
void lit_bar(const lit_ctx& c, const lit_record& r, const lit_end& e, int at, bool fill) {
  const float sign = e.end == 0 ? 1.0f : -1.0f;
  const float osx = -LIT_BAR_OS_M * r.sin_nd * sign, osz = LIT_BAR_OS_M * r.cos_nd * sign;
  const float out = at == 0 ? 1.0f : -1.0f;  // end 0's bars lie against the heading
  const lit_xz L = r.thr_pt[at][0], R = r.thr_pt[at][1];
  const int code = at == e.end ? LIT_THRESHOLD : LIT_END;
  for (int k = -2; k <= 13; ++k) {
    if (!fill && k >= 2 && k <= 9) continue;
    const float fk = static_cast<float>(k);
    lit_xz p;
    p.x = L.x + (R.x - L.x) / LIT_BAR_DIVISIONS * fk + osx - out * LIT_BAR_OUT_M * r.sin_nd;
    p.z = L.z + (R.z - L.z) / LIT_BAR_DIVISIONS * fk + osz + out * LIT_BAR_OUT_M * r.cos_nd;
    place_runway_light(c, p, LIT_DY_EDGE, code, e.dir(), false);
    if (at == e.end && (k == -2 || k == 13))
      place_runway_light(c, p, LIT_DY_EDGE, LIT_STROBE, e.dir(), true);
  }
}

// Six rows of 26 lights, 500 units long from 10 units inside the threshold. The steps are
// counted, so a length too large for a float step to move still ends.
void lit_touchdown(const lit_ctx& c, const lit_record& r, const lit_end& e) {
  const float half = static_cast<float>(r.plan.len_MIRL_mtrs * 0.5);
  const float len1 = e.end == 0 ? half - LIT_TDZ_FAR : -half + LIT_TDZ_NEAR;
  const float len2 = e.end == 0 ? half - LIT_TDZ_NEAR : -half + LIT_TDZ_FAR;
  for (const float lat_rat : LIT_TDZ_ROWS) {
    const lit_xz frnt = r.thr_pt[0][0] + (lat_rat + 0.5f) * lit_xz{r.thr_pt[0][1].x - r.thr_pt[0][0].x,
                                                                    r.thr_pt[0][1].z - r.thr_pt[0][0].z};
    const lit_xz back = r.thr_pt[1][0] + (lat_rat + 0.5f) * lit_xz{r.thr_pt[1][1].x - r.thr_pt[1][0].x,
                                                                    r.thr_pt[1][1].z - r.thr_pt[1][0].z};
    for (int n = 0; n < LIT_TDZ_PER_ROW; ++n) {
      const float t = len1 + LIT_TDZ_STEP * static_cast<float>(n);
      if (!(t <= len2)) break;
      const lit_xz p{extrap(half, frnt.x, -half, back.x, t), extrap(half, frnt.z, -half, back.z, t)};
      place_runway_light(c, p, LIT_DY_CENTRE, LIT_CENTRE, e.dir(), false);
    }
  }
}

// Slope-indicator units: (metres past the threshold, metres left of the edge, code), in order.
struct lit_unit {
  float past, left;
  int code;
};
const lit_unit kVasi[] = {{250, 20, 76}, {100, 20, 75}, {250, 18, 76}, {100, 18, 75}};
const lit_unit kPapi[] = {{200, 34, 77}, {200, 26, 78}, {200, 18, 79}, {200, 10, 80}};
const lit_unit kSteep[] = {{200, 240, 86}, {200, 200, 81}, {200, 160, 82},
                           {200, 120, 83}, {200, 80, 84},  {200, 40, 86}};

void lit_slope_units(const lit_ctx& c, const lit_record& r, const lit_end& e) {
  const int type = r.plan.gls[e.end];
  const lit_unit* units = nullptr;
  std::size_t n = 0;
  if (type == 1) units = kVasi, n = std::size(kVasi);
  if (type == 2) units = kPapi, n = std::size(kPapi);
  if (type == 3) units = kSteep, n = std::size(kSteep);
  // The left edge of the runway proper where the landing part begins, as the landing pilot sees
  // it: end 1's left is the strip's right.
  const lit_xz V = e.end == 0 ? r.PAVE3 + r.xz_disp : r.PAVE1 + r.xz_dispr;
  for (std::size_t i = 0; i < n; ++i) {
    const lit_xz p = V + units[i].past * e.F() + (-units[i].left) * e.R();
    place_runway_light(c, p, LIT_DY_APPROACH, units[i].code, e.dir(), false);
  }
}

// The approach lighting system in front of end e, laid from the runway end's centre C (blast pad
// left out; a displaced threshold does not move it); its slope units go between the rows and the
// sequenced flasher.
void lit_approach(const lit_ctx& c, const lit_record& r, const lit_end& e) {
  const int t = r.plan.app[e.end];
  const lit_xz F = e.F(), R = e.R();
  const lit_xz outer = e.end == 0 ? r.frnt_PAVE : r.back_PAVE;
  const float blast = static_cast<float>(e.end == 0 ? r.blas : r.blasr);
  const lit_xz C = outer + blast * F;
  const auto anchor = [&](float lateral, float out) { return C + lateral * R + (-out) * F; };
  const auto place = [&](lit_xz p, int code) {
    place_runway_light(c, p, LIT_DY_APPROACH, code, e.dir(), true);
  };

  const bool yellow = t >= 1 && t != 5;
  const int rows = t >= 3 ? 40 : 20;
  const bool many = t == 6 || t == 7;
  const bool red = t == 4 || t == 7;
  if (yellow) {
    const lit_xz lft_near = anchor(-2.5f, 25), rgt_near = anchor(2.5f, 25);
    const lit_xz lft_mid2 = anchor(-2.5f, 300), rgt_mid2 = anchor(2.5f, 300);
    for (int k = 0; k <= rows; ++k) {
      place(lit_at(lft_near, lft_mid2, k, 11), LIT_APPROACH);
      place(lit_at(rgt_near, rgt_mid2, k, 11), LIT_APPROACH);
    }
    if (many) {
      const lit_xz LFT_near = anchor(-7.5f, 25), RGT_near = anchor(7.5f, 25);
      const lit_xz LFT_mid2 = anchor(-7.5f, 300), RGT_mid2 = anchor(7.5f, 300);
      for (int k = 24; k <= rows; ++k) {
        place(lit_at(LFT_near, LFT_mid2, k, 11), LIT_APPROACH);
        place(lit_at(RGT_near, RGT_mid2, k, 11), LIT_APPROACH);
      }
    }
    // Crossbars: out (m), c range, skipped range, and whether only the full systems have it.
    struct bar {
      float out;
      int lo, hi, skip_lo, skip_hi;
      bool full_only;
    };
    const bar bars[] = {{150, -2, 3, 0, 1, true},  {300, -4, 5, 0, 1, false},
                        {450, -4, 5, 0, 1, true},  {600, -8, 9, -3, 4, true},
                        {750, -8, 9, -3, 4, true}};
    for (const bar& b : bars) {
      if (b.full_only && !many) continue;
      const lit_xz L = anchor(-2.5f, b.out), Rt = anchor(2.5f, b.out);
      for (int k = b.lo; k <= b.hi; ++k) {
        if (k >= b.skip_lo && k <= b.skip_hi) continue;
        place(lit_at(L, Rt, k, 1), LIT_APPROACH);
      }
    }
  }
  if (red) {
    const lit_xz lft_near = anchor(-2.5f, 25), rgt_near = anchor(2.5f, 25);
    for (int k = 0; k <= 10; ++k) {
      const lit_xz back = (-25.0f * k) * F;
      place(lft_near + (-15.0f) * R + back, LIT_APPROACH_RED);
      place(lft_near + (-10.0f) * R + back, LIT_APPROACH_RED);
      place(rgt_near + 10.0f * R + back, LIT_APPROACH_RED);
      place(rgt_near + 15.0f * R + back, LIT_APPROACH_RED);
    }
  }
  lit_slope_units(c, r, e);
  if (t >= 1 && t <= 7) place(C + (t == 5 ? -500.0f : -1000.0f) * F, LIT_FLASHER);
}

}  // namespace

rwy_light_plan_struct RWY_plan_lights(const vec_rwy_struct& rwy) {
  rwy_light_plan_struct p;
  code_to_lgts(p.gls, p.rwy, p.app, rwy.i_code);
  double disp = 0, dispr = 0;
  RWY_unpack_ft(rwy.disp, &disp, &dispr);
  p.len_MIRL_mtrs = (disp + dispr) * con.fttomtrs + static_cast<double>(rwy.len);
  p.spacing = p.len_MIRL_mtrs < LIT_SHORT_RUNWAY_M && rwy.num_str[0] != 'x' ? LIT_SPACING_SHORT_M
                                                                             : LIT_SPACING_M;
  // Held before rounding: a packed length may be anything.
  const auto intervals = [](double v) {
    if (!(v >= RWY_EDGE_INTERVALS_MIN)) return RWY_EDGE_INTERVALS_MIN;
    if (v > RWY_EDGE_INTERVALS_MAX) return RWY_EDGE_INTERVALS_MAX;
    return intround(static_cast<float>(v));
  };
  p.edge_lightsL = intervals(p.len_MIRL_mtrs / p.spacing);
  p.edge_lightsW = intervals(static_cast<double>(rwy.width) / p.spacing);
  const double len = p.len_MIRL_mtrs;
  const int L = p.edge_lightsL;
  p.c_switch[0] = lit_index(L * std::max(len - LIT_CAUTION_M, len * 0.5) / len, L);
  p.c_switch[1] = lit_index(L * std::min(len * 0.5, LIT_CAUTION_M) / len, L);
  return p;
}

void RWY_build_lights(const std::vector<vec_rwy_struct>& rwys, int index,
                      std::vector<vec_rwy_geo_struct>& geo,
                      const std::function<float(float x, float z)>& terrain_y) {
  if (index < 0 || static_cast<std::size_t>(index) >= rwys.size()) return;
  const vec_rwy_struct& rwy = rwys[static_cast<std::size_t>(index)];
  if (rwy.geo_ind < 0 || static_cast<std::size_t>(rwy.geo_ind) >= geo.size()) return;
  auto& element = geo[static_cast<std::size_t>(rwy.geo_ind)];
  const auto& pol = element.vec_rwy_pol;
  if (pol.size() < 2) return;

  lit_record r;
  r.plan = RWY_plan_lights(rwy);
  RWY_unpack_ft(rwy.disp, &r.disp, &r.dispr);
  RWY_unpack_ft(rwy.blast, &r.blas, &r.blasr);
  r.disp *= con.fttomtrs, r.dispr *= con.fttomtrs;
  r.blas *= con.fttomtrs, r.blasr *= con.fttomtrs;
  r.sin_nd = std::sin(rwy.psi_true * con.degtorad);
  r.cos_nd = std::cos(rwy.psi_true * con.degtorad);
  const auto xz = [](const float* p) { return lit_xz{p[0], p[2]}; };
  r.PAVE3 = xz(pol.front().xyz[0]);
  r.PAVE2 = xz(pol.front().xyz[1]);
  r.PAVE0 = xz(pol.back().xyz[0]);
  r.PAVE1 = xz(pol.back().xyz[1]);
  r.frnt_PAVE = lit_mid(r.PAVE3, r.PAVE2);
  r.back_PAVE = lit_mid(r.PAVE0, r.PAVE1);
  const lit_xz fwd{r.sin_nd, -r.cos_nd};
  r.xz_blas = static_cast<float>(r.blas) * fwd;
  r.xz_blasr = static_cast<float>(-r.blasr) * fwd;
  r.xz_disp = r.xz_blas + static_cast<float>(r.disp) * fwd;
  r.xz_dispr = r.xz_blasr + static_cast<float>(-r.dispr) * fwd;
  r.end_pt[0][0] = r.PAVE3 + r.xz_blas, r.end_pt[0][1] = r.PAVE2 + r.xz_blas;
  r.end_pt[1][0] = r.PAVE0 + r.xz_blasr, r.end_pt[1][1] = r.PAVE1 + r.xz_blasr;
  r.thr_pt[0][0] = r.PAVE3 + r.xz_disp, r.thr_pt[0][1] = r.PAVE2 + r.xz_disp;
  r.thr_pt[1][0] = r.PAVE0 + r.xz_dispr, r.thr_pt[1][1] = r.PAVE1 + r.xz_dispr;

  const lit_ctx c{rwys, geo, rwy.geo_ind, element.vec_apt_lit, terrain_y};
  if (r.plan.rwy[0] == LIT_RWY_OUTLINE || r.plan.rwy[1] == LIT_RWY_OUTLINE) lit_outline(c, r);
  if (rwy.num_str[0] == 'x') return;

  for (int end = 0; end < 2; ++end) {
    lit_end e;
    e.end = end;
    e.sin_psi = end == 0 ? r.sin_nd : -r.sin_nd;
    e.cos_psi = end == 0 ? r.cos_nd : -r.cos_nd;
    const int rt = r.plan.rwy[end], at = r.plan.app[end];
    if (rt >= 1) lit_edges(c, r, e);
    if (rt == 3 || rt == 4) lit_centreline(c, r, e);
    const bool fill = at >= 1 && at <= 4;
    if ((rt >= 2 && rt <= 4) || fill) {
      lit_bar(c, r, e, 0, fill);
      lit_bar(c, r, e, 1, fill);
    }
    if (rt == 4) lit_touchdown(c, r, e);
    lit_approach(c, r, e);
  }
}
