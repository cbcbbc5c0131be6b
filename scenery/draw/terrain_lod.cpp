// Coarser terrain for distant views: the lattice a view chooses and the clustered triangle lists.
#include "scenery/draw/terrain_lod.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

#include "shell/xdl.h"

namespace {

float g_lattice_m = 0.0f;

// The world's view: its eye, the angle of one of its pixels, 0 when it is not drawing.
float g_eye[3] = {0.0f, 0.0f, 0.0f};
float g_pixel_rad = 0.0f;

// Two edges whose directions from a point meet at more than about 170 degrees continue one
// straight outline; anything sharper is a corner of the patch and always kept.
constexpr float kStraightCos = -0.985f;

// Slots of a draw list's coarse lists that the world's view uses, clear of the map view's
// lattice exponents: what the patch's outline is, the detail the current list was made for, and
// the list itself.
constexpr int kSlotOutline = INT_MIN;
constexpr int kSlotDetail = INT_MIN + 1;
constexpr int kSlotList = INT_MIN + 2;

struct canon_struct {
  float x, y, z;
  size_t first;  // the first vertex record at this position
};

uint64_t edge_key(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t(a) << 32) | b;
}

long long cell_of(float v, float lattice) {
  // A lattice far finer than the coordinates (a degenerate patch's, an eye on the ground) must
  // not overflow the cell number.
  const double q = std::floor(double(v) / double(lattice));
  return q > 9.0e18 ? LLONG_MAX : q < -9.0e18 ? LLONG_MIN : std::isnan(q) ? 0 : (long long)q;
}

float distance_to(const float* eye, float x, float y, float z) {
  return std::sqrt((x - eye[0]) * (x - eye[0]) + (y - eye[1]) * (y - eye[1]) +
                   (z - eye[2]) * (z - eye[2]));
}

enum { INTERIOR, CORNER, STRAIGHT };

// A patch's points and outline, before any lattice.
struct analysis_struct {
  std::vector<uint32_t> full;  // the patch's triangles
  std::vector<uint32_t> canon_of;
  std::vector<canon_struct> canon;
  std::vector<std::vector<uint32_t>> outline;
  std::vector<int> kind;
  std::vector<uint32_t> lower, upper;
  std::vector<float> step;  // a straight point's distance to its lower neighbour along the stretch
  std::vector<char> along_x;  // the stretch is ordered along x, else along z
  float median_edge_m = 0.0f;
  bool usable = false;
};

analysis_struct analyse(const float* xyz, size_t vertex_count, const uint32_t* tris,
                        size_t index_count) {
  analysis_struct a;
  a.full.assign(tris, tris + (index_count / 3) * 3);
  for (uint32_t i : a.full)
    if (i >= vertex_count) return a;
  a.usable = true;

  // Records at one position (the strips of a patch repeat their shared rows) are one point.
  a.canon_of.resize(vertex_count);
  {
    struct key_hash {
      size_t operator()(const std::array<uint32_t, 3>& k) const {
        return (size_t(k[0]) * 0x9E3779B1u) ^ (size_t(k[1]) * 0x85EBCA77u) ^ k[2];
      }
    };
    std::unordered_map<std::array<uint32_t, 3>, uint32_t, key_hash> at;
    at.reserve(vertex_count);
    for (size_t v = 0; v < vertex_count; ++v) {
      std::array<uint32_t, 3> k;
      std::memcpy(k.data(), xyz + v * 3, sizeof k);
      const auto found = at.emplace(k, uint32_t(a.canon.size()));
      if (found.second) a.canon.push_back({xyz[v * 3], xyz[v * 3 + 1], xyz[v * 3 + 2], v});
      a.canon_of[v] = found.first->second;
    }
  }
  const size_t n = a.canon.size();

  // The outline: edges that only one triangle uses, with each point's neighbours along it.
  std::unordered_map<uint64_t, int> uses;
  uses.reserve(a.full.size());
  for (size_t t = 0; t + 2 < a.full.size(); t += 3)
    for (int e = 0; e < 3; ++e)
      ++uses[edge_key(a.canon_of[a.full[t + e]], a.canon_of[a.full[t + (e + 1) % 3]])];
  a.outline.resize(n);
  std::vector<float> lengths;
  lengths.reserve(uses.size());
  for (const auto& [key, count] : uses) {
    const uint32_t p = uint32_t(key >> 32), q = uint32_t(key & 0xffffffffu);
    lengths.push_back(std::hypot(a.canon[p].x - a.canon[q].x, a.canon[p].z - a.canon[q].z));
    if (count != 1) continue;
    a.outline[p].push_back(q);
    a.outline[q].push_back(p);
  }
  if (!lengths.empty()) {
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    a.median_edge_m = lengths[lengths.size() / 2];
  }

  // A straight stretch of the outline runs along x or z, whichever it follows more; its points
  // are ordered along that axis, each knowing its neighbour on the lower side.
  a.kind.assign(n, INTERIOR);
  a.lower.assign(n, 0);
  a.upper.assign(n, 0);
  a.step.assign(n, 0.0f);
  a.along_x.assign(n, 1);
  for (uint32_t c = 0; c < n; ++c) {
    const std::vector<uint32_t>& nb = a.outline[c];
    if (nb.empty()) continue;
    a.kind[c] = CORNER;
    if (nb.size() != 2) continue;
    const float ax = a.canon[nb[0]].x - a.canon[c].x, az = a.canon[nb[0]].z - a.canon[c].z;
    const float bx = a.canon[nb[1]].x - a.canon[c].x, bz = a.canon[nb[1]].z - a.canon[c].z;
    const float la = std::hypot(ax, az), lb = std::hypot(bx, bz);
    if (!(la > 0.0f && lb > 0.0f) || (ax * bx + az * bz) / (la * lb) > kStraightCos) continue;
    a.kind[c] = STRAIGHT;
    const bool along_x = std::fabs(bx - ax) >= std::fabs(bz - az);
    auto t = [&](uint32_t p) { return along_x ? a.canon[p].x : a.canon[p].z; };
    const bool first_lower = t(nb[0]) < t(nb[1]);
    a.lower[c] = first_lower ? nb[0] : nb[1];
    a.upper[c] = first_lower ? nb[1] : nb[0];
    a.step[c] = t(c) - t(a.lower[c]);
    a.along_x[c] = along_x;
  }
  return a;
}

// Whether a straight outline point stays at `lattice`: a lattice line passes between it and its
// lower neighbour. With `guarded`, also wherever the lattice is less than twice that step, as
// such a lattice merges too little of the stretch to pay.
bool outline_point_stays(const analysis_struct& a, uint32_t c, float lattice, bool guarded) {
  if (!(lattice > 0.0f)) return true;
  if (guarded && lattice < 2.0f * a.step[c]) return true;
  const float tc = a.along_x[c] ? a.canon[c].x : a.canon[c].z;
  const float tl = a.along_x[c] ? a.canon[a.lower[c]].x : a.canon[a.lower[c]].z;
  return cell_of(tc, lattice) != cell_of(tl, lattice);
}

// The coarse triangles: straight outline points thinned, each at the lattice `outline_lattice`
// gives it (reading nothing but the point and the view, so patches sharing the point decide
// alike), interior points clustered on `interior_lattice`.
template <class OutlineLattice>
std::vector<uint32_t> build(const analysis_struct& a, float interior_lattice,
                            OutlineLattice outline_lattice, bool guarded) {
  const size_t n = a.canon.size();
  std::vector<char> kept(n, 1);
  for (uint32_t c = 0; c < n; ++c)
    if (a.kind[c] == STRAIGHT) kept[c] = outline_point_stays(a, c, outline_lattice(c), guarded);

  // Each point's representative: a thinned outline point goes down its stretch to the next point
  // that stays; an interior point to its lattice cell's point nearest the cell's lower corner.
  const bool cluster = interior_lattice > 0.0f && std::isfinite(interior_lattice);
  std::vector<uint32_t> rep(n);
  struct cell_hash {
    size_t operator()(const std::pair<long long, long long>& k) const {
      return size_t(k.first) * 0x9E3779B97F4A7C15ull ^ size_t(k.second);
    }
  };
  std::unordered_map<std::pair<long long, long long>, uint32_t, cell_hash> best;
  auto cell_key = [&](uint32_t c) {
    return std::make_pair(cell_of(a.canon[c].x, interior_lattice),
                          cell_of(a.canon[c].z, interior_lattice));
  };
  auto corner_dist = [&](uint32_t c) {
    return (a.canon[c].x - float(cell_of(a.canon[c].x, interior_lattice)) * interior_lattice) +
           (a.canon[c].z - float(cell_of(a.canon[c].z, interior_lattice)) * interior_lattice);
  };
  for (uint32_t c = 0; c < n; ++c) {
    rep[c] = c;
    if (a.kind[c] == STRAIGHT && !kept[c]) {
      uint32_t from = c, at = a.lower[c];
      size_t steps = 0;
      while (a.kind[at] == STRAIGHT && !kept[at] && steps++ < n) {
        const uint32_t next = a.outline[at][0] == from ? a.outline[at][1] : a.outline[at][0];
        from = at, at = next;
      }
      rep[c] = a.kind[at] == INTERIOR || steps >= n ? c : at;
    } else if (a.kind[c] == INTERIOR && cluster) {
      const auto found = best.emplace(cell_key(c), c);
      if (!found.second && corner_dist(c) < corner_dist(found.first->second))
        found.first->second = c;
    }
  }
  if (cluster)
    for (uint32_t c = 0; c < n; ++c)
      if (a.kind[c] == INTERIOR) rep[c] = best[cell_key(c)];

  std::vector<uint32_t> out;
  out.reserve(a.full.size());
  for (size_t t = 0; t + 2 < a.full.size(); t += 3) {
    const uint32_t p = rep[a.canon_of[a.full[t]]], q = rep[a.canon_of[a.full[t + 1]]],
                   r = rep[a.canon_of[a.full[t + 2]]];
    if (p == q || q == r || p == r) continue;
    out.push_back(uint32_t(a.canon[p].first));
    out.push_back(uint32_t(a.canon[q].first));
    out.push_back(uint32_t(a.canon[r].first));
  }
  return out;
}

// A lattice's exponent, INT_MIN for none: the detail of a patch is that of each straight
// outline point (none where it keeps its point), then the interior's.
int level_of(float lattice) { return lattice > 0.0f ? std::ilogb(lattice) : INT_MIN; }

}  // namespace

float TERRAIN_lod_lattice_m(float distance_m, float pixel_rad) {
  const float side = std::sqrt(2.0f) * distance_m * pixel_rad;
  if (!std::isfinite(side) || !(side > 0.0f) || !(distance_m > 0.0f) || !(pixel_rad > 0.0f))
    return 0.0f;
  return std::exp2(std::ceil(std::log2(side)));
}

float TERRAIN_distance_lattice_m(float distance_m, float pixel_rad) {
  const float side = kTerrainDistantCellPixels * distance_m * pixel_rad;
  if (!std::isfinite(side) || !(side > 0.0f) || !(distance_m > 0.0f) || !(pixel_rad > 0.0f))
    return 0.0f;
  return std::exp2(std::ceil(std::log2(side)));
}

int TERRAIN_lod_stride(float lattice_m, float cell_m) {
  if (!(lattice_m > 0.0f) || !(cell_m > 0.0f) || !std::isfinite(lattice_m / cell_m)) return 1;
  const long s = std::lround(lattice_m / cell_m);
  return s < 1 ? 1 : static_cast<int>(s);
}

std::vector<uint32_t> TERRAIN_coarse_triangles(const float* xyz, size_t vertex_count,
                                               const uint32_t* tris, size_t index_count,
                                               float lattice_m) {
  if (!(lattice_m > 0.0f) || !std::isfinite(lattice_m))
    return std::vector<uint32_t>(tris, tris + (index_count / 3) * 3);
  const analysis_struct a = analyse(xyz, vertex_count, tris, index_count);
  if (!a.usable) return a.full;
  return build(a, lattice_m, [lattice_m](uint32_t) { return lattice_m; }, false);
}

namespace {

// The interior's lattice: the one of the outline's farthest point, where it merges enough of the
// patch's cells to pay (twice their usual edge), else none. An interior finer than a thinned
// stretch of its outline would fold over it where the stretch's points slide along it.
float interior_lattice(float farthest_m, float median_edge_m, float pixel_rad) {
  const float lattice = TERRAIN_distance_lattice_m(farthest_m, pixel_rad);
  return lattice >= 2.0f * median_edge_m ? lattice : 0.0f;
}

}  // namespace

std::vector<uint32_t> TERRAIN_distance_triangles(const float* xyz, size_t vertex_count,
                                                 const uint32_t* tris, size_t index_count,
                                                 const float eye[3], float pixel_rad) {
  const analysis_struct a = analyse(xyz, vertex_count, tris, index_count);
  if (!a.usable || !(pixel_rad > 0.0f) || !std::isfinite(pixel_rad)) return a.full;
  float farthest = 0.0f;
  for (uint32_t c = 0; c < a.canon.size(); ++c)
    if (a.kind[c] != INTERIOR)
      farthest =
          std::max(farthest, distance_to(eye, a.canon[c].x, a.canon[c].y, a.canon[c].z));
  return build(
      a, interior_lattice(farthest, a.median_edge_m, pixel_rad),
      [&](uint32_t c) {
        return TERRAIN_distance_lattice_m(
            distance_to(eye, a.canon[c].x, a.canon[c].y, a.canon[c].z), pixel_rad);
      },
      true);
}

float TERRAIN_set_lod_lattice(float lattice_m) {
  const float before = g_lattice_m;
  g_lattice_m = lattice_m > 0.0f && std::isfinite(lattice_m)
                    ? std::exp2(std::round(std::log2(lattice_m)))
                    : 0.0f;
  return before;
}

float TERRAIN_lod_lattice() { return g_lattice_m; }

void TERRAIN_set_lod_eye(const float eye[3], float pixel_rad) {
  const bool on = eye && pixel_rad > 0.0f && std::isfinite(pixel_rad) &&
                  std::isfinite(eye[0]) && std::isfinite(eye[1]) && std::isfinite(eye[2]);
  g_pixel_rad = on ? pixel_rad : 0.0f;
  for (int i = 0; i < 3; ++i) g_eye[i] = on ? eye[i] : 0.0f;
}

namespace {

// The world's view: the patch's list for its distance. Its outline is kept with the list on
// first sight: the interior's usual edge, the shortest step of a straight outline point, a
// sphere around the outline, then each outline point (x, y, z and its step, -1 for a corner).
// Each frame it gives the detail the view asks for, and the coarse list is made again only when
// that changes.
enum { kMedianEdge, kMinStep, kCentreX, kCentreY, kCentreZ, kRadius, kPoints };

std::vector<uint32_t> pack_outline(const analysis_struct& a) {
  std::vector<float> f(kPoints, 0.0f);
  f[kMedianEdge] = a.median_edge_m;
  f[kMinStep] = INFINITY;
  double sum[3] = {0, 0, 0};
  size_t count = 0;
  for (uint32_t c = 0; c < a.canon.size(); ++c) {
    if (a.kind[c] == INTERIOR) continue;
    f.insert(f.end(), {a.canon[c].x, a.canon[c].y, a.canon[c].z,
                       a.kind[c] == STRAIGHT ? a.step[c] : -1.0f});
    if (a.kind[c] == STRAIGHT) f[kMinStep] = std::min(f[kMinStep], a.step[c]);
    sum[0] += a.canon[c].x, sum[1] += a.canon[c].y, sum[2] += a.canon[c].z;
    ++count;
  }
  if (count == 0) return {};
  for (int i = 0; i < 3; ++i) f[kCentreX + i] = float(sum[i] / double(count));
  float radius = 0.0f;
  for (size_t i = kPoints; i + 3 < f.size(); i += 4)
    radius = std::max(radius, distance_to(&f[kCentreX], f[i], f[i + 1], f[i + 2]));
  // Rounding must not leave a point outside.
  f[kRadius] = radius * 1.001f + 1.0f;
  std::vector<uint32_t> packed(f.size());
  std::memcpy(packed.data(), f.data(), f.size() * sizeof(float));
  return packed;
}

// The packed outline read back as floats.
struct packed_floats_struct {
  const uint32_t* u;
  float operator[](size_t i) const {
    float v;
    std::memcpy(&v, u + i, sizeof v);
    return v;
  }
};

void draw_patch_by_distance(xdl* dl) {
  std::map<int, std::vector<uint32_t>>& slots = *dl->coarse;
  auto outline_slot = slots.find(kSlotOutline);
  if (outline_slot == slots.end()) {
    std::vector<float> xyz;
    std::vector<uint32_t> tris, packed;
    if (xdl_read_triangles(dl, &xyz, &tris)) {
      const analysis_struct a = analyse(xyz.data(), xyz.size() / 3, tris.data(), tris.size());
      if (a.usable) packed = pack_outline(a);
    }
    // An empty outline: a list the driver cannot read back, drawn in full.
    outline_slot = slots.emplace(kSlotOutline, std::move(packed)).first;
  }
  const std::vector<uint32_t>& packed = outline_slot->second;
  if (packed.size() <= kPoints) {
    xdl_draw(dl);
    return;
  }
  const packed_floats_struct f{packed.data()};
  const size_t floats = packed.size();
  // Ground no lattice within the sphere's reach would thin is drawn in full, at once.
  const float centre_m = distance_to(g_eye, f[kCentreX], f[kCentreY], f[kCentreZ]);
  const float far_lattice = TERRAIN_distance_lattice_m(centre_m + f[kRadius], g_pixel_rad);
  if (!(far_lattice >= 2.0f * std::min(f[kMinStep], f[kMedianEdge]))) {
    xdl_draw(dl);
    return;
  }
  const float near_lattice =
      TERRAIN_distance_lattice_m(std::max(0.0f, centre_m - f[kRadius]), g_pixel_rad);
  const bool one_lattice = near_lattice == far_lattice;
  static std::vector<uint32_t> detail;
  detail.clear();
  float farthest = 0.0f;
  for (size_t i = kPoints; i + 3 < floats; i += 4) {
    const float step = f[i + 3];
    if (one_lattice) {
      if (step >= 0.0f) detail.push_back(uint32_t(far_lattice >= 2.0f * step ? level_of(far_lattice) : INT_MIN));
      continue;
    }
    const float d = distance_to(g_eye, f[i], f[i + 1], f[i + 2]);
    farthest = std::max(farthest, d);
    if (step < 0.0f) continue;
    const float lattice = TERRAIN_distance_lattice_m(d, g_pixel_rad);
    detail.push_back(uint32_t(lattice >= 2.0f * step ? level_of(lattice) : INT_MIN));
  }
  const float inner_lattice = one_lattice
                                  ? (far_lattice >= 2.0f * f[kMedianEdge] ? far_lattice : 0.0f)
                                  : interior_lattice(farthest, f[kMedianEdge], g_pixel_rad);
  detail.push_back(uint32_t(level_of(inner_lattice)));
  std::vector<uint32_t>& made_for = slots[kSlotDetail];
  std::vector<uint32_t>& list = slots[kSlotList];
  if (made_for != detail) {
    std::vector<float> xyz;
    std::vector<uint32_t> tris;
    list.clear();
    if (xdl_read_triangles(dl, &xyz, &tris)) {
      list = TERRAIN_distance_triangles(xyz.data(), xyz.size() / 3, tris.data(), tris.size(),
                                        g_eye, g_pixel_rad);
      if (list.size() >= tris.size()) list.clear();
    }
    made_for = detail;
  }
  if (list.empty())
    xdl_draw(dl);
  else
    xdl_draw_triangles(dl, list.data(), int(list.size()));
}

}  // namespace

void TERRAIN_draw_patch_lod(xdl* dl) {
  const bool by_distance = !(g_lattice_m > 0.0f) && g_pixel_rad > 0.0f;
  if ((!(g_lattice_m > 0.0f) && !by_distance) || dl->tri_count == 0) {
    xdl_draw(dl);
    return;
  }
  if (!dl->coarse) dl->coarse = new std::map<int, std::vector<uint32_t>>;
  if (by_distance) {
    draw_patch_by_distance(dl);
    return;
  }
  // Lattices are powers of two: their exponent names the coarse list.
  const int level = std::ilogb(g_lattice_m);
  auto found = dl->coarse->find(level);
  if (found == dl->coarse->end()) {
    std::vector<float> xyz;
    std::vector<uint32_t> tris, coarse;
    // A list the driver cannot read back keeps its full triangles (an empty coarse list).
    if (xdl_read_triangles(dl, &xyz, &tris))
      coarse = TERRAIN_coarse_triangles(xyz.data(), xyz.size() / 3, tris.data(), tris.size(),
                                        g_lattice_m);
    if (coarse.size() >= tris.size()) coarse.clear();
    found = dl->coarse->emplace(level, std::move(coarse)).first;
  }
  if (found->second.empty())
    xdl_draw(dl);
  else
    xdl_draw_triangles(dl, found->second.data(), int(found->second.size()));
}
