// The runway build's entry, its quadrilateral test and the pavement pass: how a record's strip is
// cut into segments, where its cross-sections lie, how high, with which texture and normal.
#include "scenery/build/rwy_build.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>

#include "core/con_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/region_test.h"
#include "core/rwy_geo_struct.h"
#include "core/tex_refs.h"
#include "core/util.h"
#include "flightmodel/contact/terrain_query.h"
#include "scenery/build/rwy_layout.h"

namespace {

// The ground query's slot for the runway build: it tests the terrain mesh alone.
constexpr int RWY_TERRAIN_SLOT = 26;

// Surface codes as the airport reader stores them; each is also its plain texture number.
constexpr int RWY_SURF_ASPHALT = 113, RWY_SURF_CONCRETE = 114, RWY_SURF_GRASS = 115;
constexpr int RWY_SURF_DIRT = 116, RWY_SURF_GRAVEL = 117, RWY_SURF_LAKEBED = 118;
constexpr int RWY_SURF_HELI_ASPHALT = 119, RWY_SURF_HELI_CONCRETE = 120;
constexpr int RWY_SURF_HELI_GRASS = 121, RWY_SURF_HELI_DIRT = 122;
constexpr int RWY_SURF_TURN_A = 105, RWY_SURF_TURN_C = 106, RWY_SURF_WATER = 128;
constexpr int RWY_SURF_MARKED_MAX = 114;  // above it a surface keeps no markings
constexpr int RWY_SOFT_END_OS = 8;        // grass 115 -> soft end 123, ... lakebed 118 -> 126

// Texture numbers of the asphalt images; concrete adds 1 (tex_os). The touchdown-zone images
// are numbered from the far end of the zone: its first segment shows the third image.
constexpr int RWY_TEX_BLAST = 1, RWY_TEX_DISP_OUTER = 3, RWY_TEX_DISP = 5, RWY_TEX_DISP_INNER = 7;
constexpr int RWY_TEX_THR0 = 9, RWY_TEX_THR1 = 11, RWY_TEX_THR2 = 13;
constexpr int RWY_TEX_L = 15, RWY_TEX_C = 17, RWY_TEX_R = 19, RWY_TEX_NO_LETTER = 21;
constexpr int RWY_TEX_SEMI = 95, RWY_TEX_FDMK = 97;
constexpr int RWY_TEX_TDZ1 = 99, RWY_TEX_TDZ2 = 101, RWY_TEX_TDZ3 = 103;
constexpr int RWY_TEX_PAVE_A = 107, RWY_TEX_PAVE_C = 108, RWY_TEX_LINE = 113;

constexpr int RWY_MIN_SEGMENTS = 3;   // a runway or a soft strip keeps at least three
constexpr int RWY_NUMBERS = 36;
constexpr int RWY_RECIPROCAL = 18;
constexpr int RWY_WIDE_BARS_M = 40;   // layout 3 paints wide threshold bars above this width

// Where layout 1, 2 or 3 puts each marking segment, counted from the end's displaced area.
struct rwy_mark_place {
  int k;
  rwy_mark_kind kind;
};
const rwy_mark_place kLayout1[] = {{0, RWY_MK_THR0}, {1, RWY_MK_LCRX}, {2, RWY_MK_RNUM}};
const rwy_mark_place kLayout2[] = {
    {0, RWY_MK_THR1}, {1, RWY_MK_LCRX}, {2, RWY_MK_RNUM}, {3, RWY_MK_SEMI}, {6, RWY_MK_FDMK}};
const rwy_mark_place kLayout3[] = {{0, RWY_MK_THR1},  {1, RWY_MK_LCRX},  {2, RWY_MK_RNUM},
                                   {3, RWY_MK_SEMI},  {4, RWY_MK_TDZ1},  {6, RWY_MK_FDMK},
                                   {8, RWY_MK_TDZ2},  {10, RWY_MK_TDZ3}, {12, RWY_MK_TDZ4},
                                   {14, RWY_MK_TDZ5}};

// The whole segments the short marking segments save: four quarter-length ones, and for layouts
// 2 and 3 two half-length ones.
int rwy_marking_extra(int markings) {
  if (markings == 2 || markings == 3) return 4;
  if (markings == 1) return 3;
  return 0;
}

// Nearest integer (halves away from zero) of a value held to lo..hi first; NaN gives lo.
int rwy_round_held(double v, int lo, int hi) {
  if (!(v >= lo)) v = lo;
  if (v > hi) v = hi;
  return intround(static_cast<float>(v));
}

int rwy_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c == '+') return 1;
  if (c == '-') return -1;
  return 0;
}

int rwy_wrap_number(int n) {
  while (n < 1) n += RWY_NUMBERS;
  while (n > RWY_NUMBERS) n -= RWY_NUMBERS;
  return n;
}

int rwy_base_texture(int surf, int s, int smax) {
  switch (surf) {
    case RWY_SURF_ASPHALT:
      return RWY_TEX_PAVE_A;
    case RWY_SURF_CONCRETE:
      return RWY_TEX_PAVE_C;
    case RWY_SURF_GRASS:
    case RWY_SURF_DIRT:
    case RWY_SURF_GRAVEL:
    case RWY_SURF_LAKEBED:
      return s == 0 || s == smax - 1 ? surf + RWY_SOFT_END_OS : surf;
    case RWY_SURF_HELI_ASPHALT:
    case RWY_SURF_HELI_CONCRETE:
    case RWY_SURF_HELI_GRASS:
    case RWY_SURF_HELI_DIRT:
    case RWY_SURF_TURN_A:
    case RWY_SURF_TURN_C:
    case RWY_SURF_WATER:
      return surf;
    default:
      return 0;
  }
}

// The texture of segment s of a marked strip: the first rule that matches.
int rwy_marked_texture(const rwy_strip_plan_struct& p, const vec_rwy_struct& rwy, int s) {
  const int os = p.tex_os;
  const auto at = [&](rwy_mark_kind k) { return s == p.mark[0][k] || s == p.mark[1][k]; };
  if (s < p.blasS || s >= p.smax - p.blasSR) return os + RWY_TEX_BLAST;
  if (s < p.dispS || s >= p.smax - p.dispSR) return os + RWY_TEX_DISP;
  if (at(RWY_MK_THR0)) return os + RWY_TEX_THR0;
  if (at(RWY_MK_THR1)) return os + RWY_TEX_THR1;
  if (at(RWY_MK_THR2)) return os + RWY_TEX_THR2;
  // End 1's letter is the other side's: its L is end 0's R.
  const char letter = rwy.num_str[2];
  if (s == p.mark[0][RWY_MK_LCRX] || s == p.mark[1][RWY_MK_LCRX]) {
    const bool end1 = s != p.mark[0][RWY_MK_LCRX];
    if (letter == 'L') return os + (end1 ? RWY_TEX_R : RWY_TEX_L);
    if (letter == 'C') return os + RWY_TEX_C;
    if (letter == 'R') return os + (end1 ? RWY_TEX_L : RWY_TEX_R);
    if (letter == 'x') return os + RWY_TEX_NO_LETTER;
  }
  if (s == p.mark[0][RWY_MK_RNUM]) return os + WTEX_REF_NUMBER_BASE + 2 * p.num;
  if (s == p.mark[1][RWY_MK_RNUM]) return os + WTEX_REF_NUMBER_BASE + 2 * p.numR;
  if (at(RWY_MK_SEMI)) return os + RWY_TEX_SEMI;
  if (at(RWY_MK_FDMK)) return os + RWY_TEX_FDMK;
  if (at(RWY_MK_TDZ1)) return os + RWY_TEX_TDZ3;
  if (at(RWY_MK_TDZ2) || at(RWY_MK_TDZ3)) return os + RWY_TEX_TDZ2;
  if (at(RWY_MK_TDZ4) || at(RWY_MK_TDZ5)) return os + RWY_TEX_TDZ1;
  return os + RWY_TEX_LINE;
}

// A displaced area shows its outer segment, its middle ones and its inner one (next to the
// threshold bars) differently; one of a single segment shows the inner image.
void rwy_refine_displaced(const rwy_strip_plan_struct& p, std::vector<vec_rwy_pol_struct>& pol) {
  const int os = p.tex_os, smax = p.smax, half = smax / 2;
  const auto tex = [&](int s) { return static_cast<int>(pol[static_cast<std::size_t>(s)].tex); };
  const auto middle = [&](int s) {
    return tex(s) == os + RWY_TEX_DISP || tex(s) == os + RWY_TEX_DISP_INNER;
  };
  for (int s = 0; s <= smax; ++s) {
    if (tex(s) != os + RWY_TEX_DISP) continue;
    int t = os + RWY_TEX_DISP;
    if (s == 0 || s == smax) t = os + RWY_TEX_DISP_OUTER;
    if (s > 0 && s < half && tex(s - 1) == os + RWY_TEX_BLAST) t = os + RWY_TEX_DISP_OUTER;
    if (s > half && s < smax && tex(s + 1) == os + RWY_TEX_BLAST) t = os + RWY_TEX_DISP_OUTER;
    if (s < half && !middle(s + 1)) t = os + RWY_TEX_DISP_INNER;
    if (s > half && !middle(s - 1)) t = os + RWY_TEX_DISP_INNER;
    pol[static_cast<std::size_t>(s)].tex = static_cast<uint16_t>(t);
  }
}

// Each cross-section carries the normal of the quad that starts at it; the last one repeats the
// quad before it. Worked in double: a strip of huge packed lengths has huge segments.
void rwy_normals(std::vector<vec_rwy_pol_struct>& pol) {
  const int smax = static_cast<int>(pol.size()) - 1;
  for (int s = 0; s <= smax; ++s) {
    const auto& a = pol[static_cast<std::size_t>(std::clamp(s, 0, smax - 1))].xyz;
    const auto& b = pol[static_cast<std::size_t>(std::clamp(s + 1, 1, smax))].xyz;
    const double v1[3] = {double(b[1][0]) - a[1][0], double(b[1][1]) - a[1][1],
                          double(b[1][2]) - a[1][2]};
    const double v2[3] = {double(a[0][0]) - a[1][0], double(a[0][1]) - a[1][1],
                          double(a[0][2]) - a[1][2]};
    const double n[3] = {v1[1] * v2[2] - v1[2] * v2[1], v1[2] * v2[0] - v1[0] * v2[2],
                         v1[0] * v2[1] - v1[1] * v2[0]};
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    float* out = pol[static_cast<std::size_t>(s)].nrm;
    if (len > 0.0 && std::isfinite(len)) {
      for (int a3 = 0; a3 < 3; ++a3) out[a3] = static_cast<float>(n[a3] / len);
    } else {
      out[0] = 0.0f, out[1] = 1.0f, out[2] = 0.0f;
    }
  }
}

}  // namespace

unsigned char inside_cw_reg_vecs(const float* p1, const float* p2, const float* p3, const float* p4,
                                 float x, float z) {
  const float* c[5] = {p1, p2, p3, p4, p1};
  for (int e = 0; e < 4; ++e)
    if (!inside_cw_reg(c[e][0], c[e][2], c[e + 1][0], c[e + 1][2], x, z)) return 0;
  return 1;
}

rwy_strip_plan_struct RWY_plan_strip(const vec_rwy_struct& rwy) {
  rwy_strip_plan_struct p;
  for (auto& end : p.mark)
    for (int& m : end) m = RWY_MARK_NONE;
  double whole = 0.0, frac = 0.0;
  RWY_unpack_ft(rwy.disp, &whole, &frac);
  p.disp_m = whole * con.fttomtrs;
  p.dispr_m = frac * con.fttomtrs;
  RWY_unpack_ft(rwy.blast, &whole, &frac);
  p.blas_m = whole * con.fttomtrs;
  p.blasr_m = frac * con.fttomtrs;
  p.tex_os = rwy.surf_tex == RWY_SURF_CONCRETE ? 1 : 0;
  p.tot_len_m = p.blas_m + static_cast<double>(rwy.len) + p.blasr_m;
  p.num = rwy_wrap_number(10 * rwy_digit(rwy.num_str[0]) + rwy_digit(rwy.num_str[1]));
  p.numR = rwy_wrap_number(p.num + RWY_RECIPROCAL);

  const double width = rwy.width;
  if (!(std::isfinite(width) && width > 0.0 && std::isfinite(p.tot_len_m) && p.tot_len_m > 0.0)) {
    p.plain = true;
    p.smax_plain = p.smax = 1;
    p.sflt_max = 1.0f;
    return p;
  }

  // Counts are worked out in double and held before rounding: packed lengths are unbounded.
  const int extra = rwy_marking_extra(rwy.markings);
  const int limit = RWY_STRIP_SEGMENTS_MAX - extra;
  const double q = p.tot_len_m / width;
  p.held = q > limit + 0.5;
  int smax = std::max(1, rwy_round_held(q, 0, limit));
  p.blasS = rwy_round_held(smax * p.blas_m / p.tot_len_m, 0, smax);
  if (p.blas_m > 0.0 && p.blasS == 0) p.blasS = 1;
  p.blasSR = rwy_round_held(smax * p.blasr_m / p.tot_len_m, 0, smax);
  if (p.blasr_m > 0.0 && p.blasSR == 0) p.blasSR = 1;
  p.dispS = rwy_round_held((p.blas_m + p.disp_m) * smax / p.tot_len_m, 0, smax);
  if (p.disp_m > 0.0 && p.dispS == p.blasS) p.dispS = std::min(p.blasS + 1, smax);
  p.dispSR = rwy_round_held((p.blasr_m + p.dispr_m) * smax / p.tot_len_m, 0, smax);
  if (p.dispr_m > 0.0 && p.dispSR == p.blasSR) p.dispSR = std::min(p.blasSR + 1, smax);

  const int surf = rwy.surf_tex;
  const bool a_blnd = (surf >= RWY_SURF_GRASS && surf <= RWY_SURF_LAKEBED) ||
                      surf == RWY_SURF_HELI_GRASS || surf == RWY_SURF_HELI_DIRT;
  const bool is_rwy = rwy.num_str[0] != 'x' && rwy.num_str[0] != 'H';
  if (a_blnd || is_rwy) smax = std::max(smax, RWY_MIN_SEGMENTS);
  p.smax_plain = smax;
  p.sflt_max = static_cast<float>(smax);
  p.smax = smax + extra;

  const rwy_mark_place* places = nullptr;
  std::size_t count = 0;
  if (rwy.markings == 1) places = kLayout1, count = std::size(kLayout1);
  if (rwy.markings == 2) places = kLayout2, count = std::size(kLayout2);
  if (rwy.markings == 3) places = kLayout3, count = std::size(kLayout3);
  for (std::size_t i = 0; i < count; ++i) {
    rwy_mark_kind kind = places[i].kind;
    if (rwy.markings == 3 && kind == RWY_MK_THR1 && !(rwy.width <= RWY_WIDE_BARS_M))
      kind = RWY_MK_THR2;
    p.mark[0][kind] = p.dispS + places[i].k;
    p.mark[1][kind] = p.smax - 1 - places[i].k - p.dispSR;
  }
  return p;
}

void RWY_build_strip(vec_rwy_struct& rwy, float ele, const float corner_xyz[4][3],
                     const rwy_ground_struct& ground, std::vector<vec_rwy_pol_struct>* strip) {
  if (rwy.surf_tex > RWY_SURF_MARKED_MAX || rwy.num_str[0] == 'x') rwy.markings = 0;
  // Finite fields can still place a strip nowhere: a heading near the largest float plus the
  // meridian's turn overflows, and its sine and cosine are NaN. Such a record keeps no strip (and
  // so no lights), as the pavement and the local box already allow.
  strip->clear();
  for (int k = 0; k < 4; ++k)
    for (int a = 0; a < 3; ++a)
      if (!std::isfinite(corner_xyz[k][a])) {
        xer << "Runway " << std::string(rwy.num_str, sizeof rwy.num_str).c_str()
            << " has no finite place; built without a strip\n";
        return;
      }
  const rwy_strip_plan_struct p = RWY_plan_strip(rwy);
  if (p.held)
    xer << "Runway " << std::string(rwy.num_str, sizeof rwy.num_str).c_str() << " asks for "
        << p.tot_len_m / rwy.width << " strip segments; built with " << p.smax << "\n";

  strip->reserve(static_cast<std::size_t>(p.smax) + 1);
  const bool marked = rwy.markings != 0 && !p.plain;
  float sflt = 0.0f;
  for (int s = 0; s <= p.smax; ++s) {
    vec_rwy_pol_struct sec{};
    // A straight line from end 0's corner to end 1's; at sflt_max exactly end 1's corner.
    const double t = static_cast<double>(sflt) / p.sflt_max;
    for (int side = 0; side < 2; ++side) {
      const float* a = corner_xyz[side];
      const float* b = corner_xyz[side + 2];
      const float x = static_cast<float>(a[0] + (static_cast<double>(b[0]) - a[0]) * t);
      const float z = static_cast<float>(a[2] + (static_cast<double>(b[2]) - a[2]) * t);
      const float level = ground.level_y(x, z, ele);
      const float terrain = ground.terrain_y(x, z);
      sec.xyz[side][0] = x;
      sec.xyz[side][1] = terrain >= level || !std::isfinite(level) ? terrain : level;
      sec.xyz[side][2] = z;
    }
    const auto at = [&](rwy_mark_kind k) { return s == p.mark[0][k] || s == p.mark[1][k]; };
    if (at(RWY_MK_RNUM) || at(RWY_MK_LCRX)) {
      sflt += 0.25f;
    } else if (at(RWY_MK_SEMI)) {
      sflt += 0.5f;
    } else {
      sflt += 1.0f;
    }
    int tex = rwy_base_texture(rwy.surf_tex, s, p.smax);
    if (marked) tex = rwy_marked_texture(p, rwy, s);
    sec.tex = static_cast<uint16_t>(tex);
    strip->push_back(sec);
  }
  if (marked) rwy_refine_displaced(p, *strip);
  rwy_normals(*strip);
}

void RWY_build_airport(vec_apt_struct& apt, std::vector<vec_rwy_geo_struct>& geo,
                       const rwy_ground_struct& ground) {
  for (vec_rwy_struct& rwy : apt.rwy) {
    rwy.geo_ind = static_cast<int32_t>(geo.size());
    geo.emplace_back();
    float corner[4][3];
    RWY_layout_corners(apt, rwy, corner);
    RWY_build_strip(rwy, apt.ele, corner, ground, &geo.back().vec_rwy_pol);
  }
  for (std::size_t r = 0; r < apt.rwy.size(); ++r)
    RWY_build_lights(apt.rwy, static_cast<int>(r), geo, ground.terrain_y);
}

void UTIL_build_runways(int apt_wrl) {
  if (apt_wrl < 0 || static_cast<std::size_t>(apt_wrl) >= vec_apt.size()) {
    xer << "Runways not built: airport " << apt_wrl << " is not in the airport list\n";
    return;
  }
  rwy_ground_struct ground;
  ground.terrain_y = [](float x, float z) { return return_terrain_y(x, z, RWY_TERRAIN_SLOT); };
  ground.level_y = [](float x, float z, float ele) { return y_with_xhz(x, ele, z); };
  RWY_build_airport(vec_apt[static_cast<std::size_t>(apt_wrl)], vec_rwy_geo, ground);
}
