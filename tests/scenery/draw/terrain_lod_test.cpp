// The distant views' coarser terrain without GL: the stride a view's pixel size chooses, and the
// coarse triangles of grid patches built here as the tile composer writes them (one strip of
// repeated records per row), checked for holes, overlaps and cracks along a shared edge.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "scenery/draw/map_2d.h"
#include "scenery/draw/terrain_lod.h"

namespace terrain_lod_test {

// A patch of cells x cells square cells of `cell_m` from (x0, z0), its heights a gentle swell,
// as strips: each row of cells has its own records of both its rows of points. `flip` turns
// every cell's diagonal the other way, as another triangulation of the same ground.
struct patch_struct {
  std::vector<float> xyz;
  std::vector<uint32_t> tris;
};
patch_struct grid_patch(int cells, float cell_m, float x0, float z0, bool flip = false) {
  patch_struct p;
  auto height = [](float x, float z) {
    return 40.0f * std::sin(x * 0.003f) * std::cos(z * 0.002f);
  };
  for (int r = 0; r < cells; ++r) {
    const uint32_t base = uint32_t(p.xyz.size() / 3);
    for (int c = 0; c <= cells; ++c)
      for (int k = 0; k < 2; ++k) {
        const float x = x0 + float(c) * cell_m, z = z0 + float(r + k) * cell_m;
        p.xyz.insert(p.xyz.end(), {x, height(x, z), z});
      }
    for (int c = 0; c < cells; ++c) {
      const uint32_t a = base + 2 * c, b = a + 1, d = a + 2, e = a + 3;  // a, d on row r
      if (flip)
        p.tris.insert(p.tris.end(), {a, b, e, a, e, d});
      else
        p.tris.insert(p.tris.end(), {a, b, d, b, e, d});
    }
  }
  return p;
}

std::vector<uint32_t> coarse(const patch_struct& p, float lattice_m) {
  return TERRAIN_coarse_triangles(p.xyz.data(), p.xyz.size() / 3, p.tris.data(), p.tris.size(),
                                  lattice_m);
}

// Signed area of a triangle seen from above (x, z).
double area_xz(const patch_struct& p, uint32_t a, uint32_t b, uint32_t c) {
  const float* A = &p.xyz[a * 3];
  const float* B = &p.xyz[b * 3];
  const float* C = &p.xyz[c * 3];
  return 0.5 * ((double(B[0]) - A[0]) * (double(C[2]) - A[2]) -
                (double(C[0]) - A[0]) * (double(B[2]) - A[2]));
}

// The points of the triangles lying on the line x = `x`.
std::set<std::pair<float, float>> points_on_x(const patch_struct& p,
                                              const std::vector<uint32_t>& tris, float x) {
  std::set<std::pair<float, float>> s;
  for (uint32_t i : tris)
    if (p.xyz[i * 3] == x) s.insert({p.xyz[i * 3 + 1], p.xyz[i * 3 + 2]});
  return s;
}

}  // namespace terrain_lod_test

using namespace terrain_lod_test;

// The map window's 3-D view: a viewport 1000 pixels wide behind a projection whose x scale is 1
// spans 2 / 1000 of a radian a pixel at its middle. Two triangles of a cell each take a pixel
// where the cell is sqrt 2 pixels wide: 1.414 * distance * 0.002; the lattice is the next power
// of two up and the stride that lattice over the cell, rounded.
TEST(TerrainCoarse, StrideFollowsTheProjectedSizeOfTheCells) {
  struct lod_case {
    const char* name;
    float distance_m, proj_xx;
    int viewport_w;
    float cell_m;
    float lattice_m;
    int stride;
  };
  const lod_case cases[] = {
      // 28.3 m: the cells already span many pixels.
      {"near", 10000.0f, 1.0f, 1000, 250.0f, 32.0f, 1},
      // 565.7 m
      {"far", 200000.0f, 1.0f, 1000, 250.0f, 1024.0f, 4},
      // 2263 m
      {"farther", 800000.0f, 1.0f, 1000, 250.0f, 4096.0f, 16},
      // zoomed in four times: a quarter of the distance, 141 m
      {"zoomed", 50000.0f, 1.0f, 1000, 250.0f, 256.0f, 1},
      // a narrower field of view magnifies as zooming does: x scale 4, 141 m
      {"narrow view", 200000.0f, 4.0f, 1000, 250.0f, 256.0f, 1},
      // half as many pixels across: each twice as large, 1131 m
      {"small window", 200000.0f, 1.0f, 500, 250.0f, 2048.0f, 8},
      // finer ground from the same distance
      {"finer cells", 200000.0f, 1.0f, 1000, 64.0f, 1024.0f, 16},
      {"no distance", 0.0f, 1.0f, 1000, 250.0f, 0.0f, 1},
      {"no projection", 200000.0f, 0.0f, 1000, 250.0f, 0.0f, 1},
      {"no viewport", 200000.0f, 1.0f, 0, 250.0f, 0.0f, 1},
      {"distance no number", NAN, 1.0f, 1000, 250.0f, 0.0f, 1},
  };
  for (const lod_case& c : cases) {
    SCOPED_TRACE(c.name);
    const float lattice = MAP_terrain_3d_lattice_m(c.distance_m, c.proj_xx, c.viewport_w);
    EXPECT_FLOAT_EQ(lattice, c.lattice_m);
    EXPECT_EQ(TERRAIN_lod_stride(lattice, c.cell_m), c.stride);
  }
}

// Whatever the lattice, the coarse patch covers the patch's ground exactly once: the triangles'
// areas seen from above, taken without sign, add up to the patch's square (a hole would make
// less, a fold or overlap more). Lattices finer than the cells keep every triangle; coarser ones
// keep fewer, the coarser the fewer.
TEST(TerrainCoarse, CoarsePatchCoversItsGroundOnceWithFewerTriangles) {
  struct grid_case {
    const char* name;
    float x0, z0;  // a grid aligned with the lattice, or off it
  };
  for (const grid_case& g : {grid_case{"on the lattice", 0.0f, 0.0f},
                             grid_case{"off the lattice", 37.0f, -1213.0f}}) {
    SCOPED_TRACE(g.name);
    const patch_struct p = grid_patch(8, 100.0f, g.x0, g.z0);
    size_t before = p.tris.size() + 1;
    for (float lattice : {0.0f, 64.0f, 128.0f, 256.0f, 512.0f, 1024.0f, 4096.0f}) {
      SCOPED_TRACE(lattice);
      const std::vector<uint32_t> t = coarse(p, lattice);
      ASSERT_EQ(t.size() % 3, 0u);
      double unsigned_area = 0.0, signed_area = 0.0;
      for (size_t i = 0; i < t.size(); i += 3) {
        const double a = area_xz(p, t[i], t[i + 1], t[i + 2]);
        unsigned_area += std::fabs(a), signed_area += a;
      }
      EXPECT_NEAR(unsigned_area, 800.0 * 800.0, 1.0);
      EXPECT_NEAR(std::fabs(signed_area), 800.0 * 800.0, 1.0);
      if (lattice < 100.0f) {
        EXPECT_EQ(t.size(), p.tris.size());
      } else {
        EXPECT_LT(t.size(), p.tris.size());
        EXPECT_LE(t.size(), before);
      }
      before = t.size();
    }
  }
}

// Two patches side by side, one triangulated the other way and with its own records, keep the
// same points of their shared edge at every lattice: no crack opens between them. The points
// the edge keeps are fewer than it had, and include its two ends.
TEST(TerrainCoarse, NeighboursKeepTheSamePointsOfTheirSharedEdge) {
  const patch_struct west = grid_patch(8, 100.0f, -763.0f, 211.0f);
  const patch_struct east = grid_patch(8, 100.0f, 37.0f, 211.0f, true);
  const float edge = 37.0f;
  for (float lattice : {128.0f, 256.0f, 512.0f, 2048.0f}) {
    SCOPED_TRACE(lattice);
    const auto w = points_on_x(west, coarse(west, lattice), edge);
    const auto e = points_on_x(east, coarse(east, lattice), edge);
    EXPECT_EQ(w, e);
    EXPECT_LT(w.size(), 9u);
    std::set<float> z;
    for (const auto& p : w) z.insert(p.second);
    EXPECT_EQ(z.count(211.0f), 1u);
    EXPECT_EQ(z.count(1011.0f), 1u);
  }
}

// Bad input leaves the patch's own triangles: an index past the records, a lattice that is no
// number or not positive; a trailing part of a triangle is dropped.
TEST(TerrainCoarse, MalformedInputKeepsThePatchsTriangles) {
  patch_struct p = grid_patch(4, 100.0f, 0.0f, 0.0f);
  const size_t n = p.xyz.size() / 3;
  struct bad_case {
    const char* name;
    size_t index_at;
    uint32_t index;
    float lattice;
  };
  const bad_case cases[] = {
      {"index past the records", 5, uint32_t(n), 256.0f},
      {"huge index", 0, 0xffffffffu, 256.0f},
      {"lattice no number", 0, 0, NAN},
      {"lattice infinite", 0, 0, INFINITY},
      {"lattice negative", 0, 0, -256.0f},
  };
  for (const bad_case& c : cases) {
    SCOPED_TRACE(c.name);
    patch_struct q = p;
    q.tris[c.index_at] = c.index;
    EXPECT_EQ(coarse(q, c.lattice), q.tris);
  }
  std::vector<uint32_t> ragged = p.tris;
  ragged.push_back(0);
  EXPECT_EQ(TERRAIN_coarse_triangles(p.xyz.data(), n, ragged.data(), ragged.size(), 0.0f),
            p.tris);
}

namespace terrain_lod_test {

std::vector<uint32_t> seen_from(const patch_struct& p, const float eye[3], float pixel_rad) {
  return TERRAIN_distance_triangles(p.xyz.data(), p.xyz.size() / 3, p.tris.data(),
                                    p.tris.size(), eye, pixel_rad);
}

// The unsigned area of the triangles seen from above, and the signed one.
std::pair<double, double> areas(const patch_struct& p, const std::vector<uint32_t>& t) {
  double unsigned_area = 0.0, signed_area = 0.0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const double a = area_xz(p, t[i], t[i + 1], t[i + 2]);
    unsigned_area += std::fabs(a), signed_area += a;
  }
  return {unsigned_area, std::fabs(signed_area)};
}

// A pixel of a 1024-pixel window whose field of view is 45 degrees across.
const float kPixel45 = float(2.0 * std::tan(M_PI / 8.0) / 1024.0);

}  // namespace terrain_lod_test

// The world's view keeps every triangle of ground whose cells still look large: the near ground,
// and the Earth's generated tiles (cells of 364 by 433 m) out to the planet's largest
// visibility, 46.3 km. Ground whose cells look a few pixels wide, such as Mars's (cells of
// 460 m) a hundred kilometres away, is sent with far fewer triangles, and still covers its
// square once.
TEST(TerrainDistance, DistantGroundWhoseCellsLookSmallIsSentCoarser) {
  struct far_case {
    const char* name;
    float cell_m, distance_m, pixel_rad;
    bool coarser;
  };
  const far_case cases[] = {
      {"Earth's cells at the largest visibility", 364.0f, 46300.0f, kPixel45, false},
      {"Earth's cells nearby", 364.0f, 5000.0f, kPixel45, false},
      {"Mars's cells at 20 km", 460.0f, 20000.0f, kPixel45, false},
      {"Mars's cells at 100 km", 460.0f, 100000.0f, kPixel45, true},
      {"Mars's cells at 180 km", 460.0f, 180000.0f, kPixel45, true},
      {"a narrow view magnifies them", 460.0f, 180000.0f, kPixel45 / 8.0f, false},
      {"fine cells close by", 2.0f, 1000.0f, kPixel45, true},
      {"no pixel size", 460.0f, 180000.0f, 0.0f, false},
      {"pixel size no number", 460.0f, 180000.0f, NAN, false},
  };
  for (const far_case& c : cases) {
    SCOPED_TRACE(c.name);
    const float side = 8.0f * c.cell_m;
    const patch_struct p = grid_patch(8, c.cell_m, c.distance_m, -0.5f * side);
    const float eye[3] = {0.0f, 1500.0f, 0.0f};
    const std::vector<uint32_t> t = seen_from(p, eye, c.pixel_rad);
    ASSERT_EQ(t.size() % 3, 0u);
    if (c.coarser) {
      EXPECT_LE(t.size(), p.tris.size() / 3);
    } else {
      EXPECT_EQ(t.size(), p.tris.size());
    }
    const auto [unsigned_area, signed_area] = areas(p, t);
    EXPECT_NEAR(unsigned_area, double(side) * side, 1e-3 * side * side);
    EXPECT_NEAR(signed_area, double(side) * side, 1e-3 * side * side);
  }
  // An eye standing on the ground, at a corner of a patch of millimetre cells a kilometre from
  // the origin: the lattices there are far finer than the coordinates, and the patch keeps its
  // ground whole.
  const patch_struct tiny = grid_patch(8, 0.001f, 1000.0f, -1000.0f);
  const float on_it[3] = {tiny.xyz[0], tiny.xyz[1], tiny.xyz[2]};
  const std::vector<uint32_t> t = seen_from(tiny, on_it, kPixel45);
  const auto [unsigned_area, signed_area] = areas(tiny, t);
  EXPECT_GT(t.size(), 0u);
  EXPECT_NEAR(unsigned_area, 0.008 * 0.008, 1e-7);
  EXPECT_NEAR(signed_area, 0.008 * 0.008, 1e-7);
}

// Neighbours at different distances, one of them nearer and drawn finer, keep the same points of
// their shared edge, also where the lattice changes along the edge itself: no crack opens
// between a coarse and a fine patch. Beyond the shared edge the two are thinned differently.
TEST(TerrainDistance, NeighboursAtDifferentDistancesMeetAlongTheirSharedEdge) {
  const float edge = 37.0f;
  const patch_struct west = grid_patch(8, 100.0f, edge - 800.0f, 211.0f);
  const patch_struct east = grid_patch(8, 100.0f, edge, 211.0f, true);
  // The eye west of both and south of the edge: the edge's points lie between 1.9 and 2.3 km
  // from it, across the step from the 256 m to the 512 m lattice at 2 km.
  const float eye[3] = {edge - 1800.0f, 60.0f, -600.0f};
  const float pixel_rad = 256.0f / (12.0f * 2000.0f);
  auto lattice_at = [&](float x, float z) {
    return TERRAIN_distance_lattice_m(
        std::sqrt((x - eye[0]) * (x - eye[0]) + (z - eye[2]) * (z - eye[2]) + eye[1] * eye[1]),
        pixel_rad);
  };
  ASSERT_EQ(lattice_at(edge, 211.0f), 256.0f);
  ASSERT_EQ(lattice_at(edge, 1011.0f), 512.0f);

  const std::vector<uint32_t> w = seen_from(west, eye, pixel_rad);
  const std::vector<uint32_t> e = seen_from(east, eye, pixel_rad);
  const auto west_edge = points_on_x(west, w, edge);
  EXPECT_EQ(west_edge, points_on_x(east, e, edge));
  EXPECT_LT(west_edge.size(), 9u);
  std::set<float> z;
  for (const auto& pt : west_edge) z.insert(pt.second);
  EXPECT_EQ(z.count(211.0f), 1u);
  EXPECT_EQ(z.count(1011.0f), 1u);
  // The west patch's far edge is nearer the eye than the east patch's: kept finer.
  EXPECT_GT(points_on_x(west, w, edge - 800.0f).size(), points_on_x(east, e, edge + 800.0f).size());

  // Eyes all around, near and far: the edge always meets, and neither patch folds over itself
  // where its thinned edge meets its interior (a fold would count some ground twice).
  for (int k = 0; k < 16; ++k) {
    const float angle = float(k) * 0.39f, range = 900.0f + 700.0f * float(k % 5);
    const float around[3] = {edge + range * std::cos(angle), 30.0f + 200.0f * float(k % 3),
                             611.0f + range * std::sin(angle)};
    SCOPED_TRACE(k);
    const std::vector<uint32_t> wk = seen_from(west, around, pixel_rad);
    const std::vector<uint32_t> ek = seen_from(east, around, pixel_rad);
    EXPECT_EQ(points_on_x(west, wk, edge), points_on_x(east, ek, edge));
    for (const auto* pw : {&wk, &ek}) {
      const patch_struct& p = pw == &wk ? west : east;
      const auto [unsigned_area, signed_area] = areas(p, *pw);
      EXPECT_NEAR(unsigned_area, 800.0 * 800.0, 1.0);
      EXPECT_NEAR(signed_area, 800.0 * 800.0, 1.0);
    }
  }
}
