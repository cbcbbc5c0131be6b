// Coarser terrain for distant views: the lattice a view chooses and the clustered triangle lists.
#include "scenery/draw/terrain_lod.h"

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

#include "shell/xdl.h"

namespace {

float g_lattice_m = 0.0f;

// Two edges whose directions from a point meet at more than about 170 degrees continue one
// straight outline; anything sharper is a corner of the patch and always kept.
constexpr float kStraightCos = -0.985f;

struct canon_struct {
  float x, z;
  size_t first;  // the first vertex record at this position
};

uint64_t edge_key(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t(a) << 32) | b;
}

long long cell_of(float v, float lattice) {
  return static_cast<long long>(std::floor(v / lattice));
}

}  // namespace

float TERRAIN_lod_lattice_m(float distance_m, float pixel_rad) {
  const float side = std::sqrt(2.0f) * distance_m * pixel_rad;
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
  std::vector<uint32_t> full(tris, tris + (index_count / 3) * 3);
  if (!(lattice_m > 0.0f) || !std::isfinite(lattice_m)) return full;
  for (uint32_t i : full)
    if (i >= vertex_count) return full;

  // Records at one position (the strips of a patch repeat their shared rows) are one point.
  std::vector<uint32_t> canon_of(vertex_count);
  std::vector<canon_struct> canon;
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
      const auto found = at.emplace(k, uint32_t(canon.size()));
      if (found.second) canon.push_back({xyz[v * 3], xyz[v * 3 + 2], v});
      canon_of[v] = found.first->second;
    }
  }
  const size_t n = canon.size();

  // The outline: edges that only one triangle uses, with each point's neighbours along it.
  std::unordered_map<uint64_t, int> uses;
  uses.reserve(full.size());
  for (size_t t = 0; t + 2 < full.size(); t += 3)
    for (int e = 0; e < 3; ++e)
      ++uses[edge_key(canon_of[full[t + e]], canon_of[full[t + (e + 1) % 3]])];
  std::vector<std::vector<uint32_t>> outline(n);
  for (const auto& [key, count] : uses) {
    if (count != 1) continue;
    const uint32_t a = uint32_t(key >> 32), b = uint32_t(key & 0xffffffffu);
    outline[a].push_back(b);
    outline[b].push_back(a);
  }

  // On a straight stretch of the outline a point stays when a lattice line passes between it and
  // its neighbour on the lower side (along x or z, whichever the stretch follows more); corners
  // and branchings always stay.
  enum { INTERIOR, CORNER, STRAIGHT };
  std::vector<int> kind(n, INTERIOR);
  std::vector<uint32_t> lower(n, 0), upper(n, 0);
  std::vector<char> kept(n, 1);
  for (uint32_t c = 0; c < n; ++c) {
    const std::vector<uint32_t>& nb = outline[c];
    if (nb.empty()) continue;
    kind[c] = CORNER;
    if (nb.size() != 2) continue;
    const float ax = canon[nb[0]].x - canon[c].x, az = canon[nb[0]].z - canon[c].z;
    const float bx = canon[nb[1]].x - canon[c].x, bz = canon[nb[1]].z - canon[c].z;
    const float la = std::hypot(ax, az), lb = std::hypot(bx, bz);
    if (!(la > 0.0f && lb > 0.0f) || (ax * bx + az * bz) / (la * lb) > kStraightCos) continue;
    kind[c] = STRAIGHT;
    const bool along_x = std::fabs(bx - ax) >= std::fabs(bz - az);
    auto t = [&](uint32_t p) { return along_x ? canon[p].x : canon[p].z; };
    const bool first_lower = t(nb[0]) < t(nb[1]);
    lower[c] = first_lower ? nb[0] : nb[1];
    upper[c] = first_lower ? nb[1] : nb[0];
    kept[c] = cell_of(t(c), lattice_m) != cell_of(t(lower[c]), lattice_m);
  }

  // Each point's representative: a thinned outline point goes down its stretch to the next point
  // that stays; an interior point to its lattice cell's point nearest the cell's lower corner.
  std::vector<uint32_t> rep(n);
  struct cell_hash {
    size_t operator()(const std::pair<long long, long long>& k) const {
      return size_t(k.first) * 0x9E3779B97F4A7C15ull ^ size_t(k.second);
    }
  };
  std::unordered_map<std::pair<long long, long long>, uint32_t, cell_hash> best;
  auto cell_key = [&](uint32_t c) {
    return std::make_pair(cell_of(canon[c].x, lattice_m), cell_of(canon[c].z, lattice_m));
  };
  auto corner_dist = [&](uint32_t c) {
    return (canon[c].x - float(cell_of(canon[c].x, lattice_m)) * lattice_m) +
           (canon[c].z - float(cell_of(canon[c].z, lattice_m)) * lattice_m);
  };
  for (uint32_t c = 0; c < n; ++c) {
    rep[c] = c;
    if (kind[c] == STRAIGHT && !kept[c]) {
      uint32_t from = c, at = lower[c];
      size_t steps = 0;
      while (kind[at] == STRAIGHT && !kept[at] && steps++ < n) {
        const uint32_t next = outline[at][0] == from ? outline[at][1] : outline[at][0];
        from = at, at = next;
      }
      rep[c] = kind[at] == INTERIOR || steps >= n ? c : at;
    } else if (kind[c] == INTERIOR) {
      const auto found = best.emplace(cell_key(c), c);
      if (!found.second && corner_dist(c) < corner_dist(found.first->second))
        found.first->second = c;
    }
  }
  for (uint32_t c = 0; c < n; ++c)
    if (kind[c] == INTERIOR)
      rep[c] = best[cell_key(c)];

  std::vector<uint32_t> out;
  out.reserve(full.size());
  for (size_t t = 0; t + 2 < full.size(); t += 3) {
    const uint32_t a = rep[canon_of[full[t]]], b = rep[canon_of[full[t + 1]]],
                   c = rep[canon_of[full[t + 2]]];
    if (a == b || b == c || a == c) continue;
    out.push_back(uint32_t(canon[a].first));
    out.push_back(uint32_t(canon[b].first));
    out.push_back(uint32_t(canon[c].first));
  }
  return out;
}

float TERRAIN_set_lod_lattice(float lattice_m) {
  const float before = g_lattice_m;
  g_lattice_m = lattice_m > 0.0f && std::isfinite(lattice_m)
                    ? std::exp2(std::round(std::log2(lattice_m)))
                    : 0.0f;
  return before;
}

float TERRAIN_lod_lattice() { return g_lattice_m; }

void TERRAIN_draw_patch_lod(xdl* dl) {
  if (!(g_lattice_m > 0.0f) || dl->tri_count == 0) {
    xdl_draw(dl);
    return;
  }
  // Lattices are powers of two: their exponent names the coarse list.
  const int level = std::ilogb(g_lattice_m);
  if (!dl->coarse) dl->coarse = new std::map<int, std::vector<uint32_t>>;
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
