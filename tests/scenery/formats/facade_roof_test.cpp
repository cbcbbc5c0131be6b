// Tessellated facade roofs: the callbacks driven by hand, then whole roofs through the real
// tessellator (it needs no display or GL context).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "scenery/formats/facade_build.h"
#include "scenery/formats/facade_roof.h"
#include "tests/scenery/formats/extrude_recorder.h"
#include "tests/scenery/formats/facade_fixtures.h"

namespace {

// A context as the builder sets it: the roof's x and z from 5 to 15 onto texture (0, 0)..(1, 1).
struct roof_ctx_fixture {
  // The context keeps this recorder's address, so a fixture must stay where it was built; a copy's
  // context would still report to the first recorder.
  extrude_recorder_class rec;
  ExtrudeTess_t ctx;
  roof_ctx_fixture() {
    ctx.tess_func = extrude_recorder_class::Receive;
    ctx.tess_ref = &rec;
    ctx.lod_near = 100.0f;
    ctx.lod_far = 2000.0f;
    ctx.tess_s1 = 0.0;
    ctx.tess_t1 = 0.0;
    // The second values of s, t, x and z are extents and not far edges: x1 = 5 with x2 = 10
    // reaches 15.
    ctx.tess_s2 = 1.0;
    ctx.tess_t2 = 1.0;
    ctx.x1 = 5.0;
    ctx.z1 = 5.0;
    ctx.x2 = 10.0;
    ctx.z2 = 10.0;
  }
  // Plays the tessellator's part in its order: begin, the vertices, end. The remainders keep x
  // within 5 to 15 and z within 5 to 11, inside the roof's rectangle. The array p lives for one
  // turn of the loop, so the vertex callback must copy its floats at once.
  void primitive(unsigned mode, int count) {
    ExtrudeTessBegin(mode, ctx);
    for (int i = 0; i < count; ++i) {
      const float p[3] = {5.0f + float(i % 11), 3.0f, 5.0f + float(i % 7)};
      ExtrudeTessVertex(p, ctx);
    }
    ExtrudeTessEnd(ctx);
  }
};

TEST(FacadeRoofCallbacks, PrimitivesReachTheReceiverWhole) {
  // The long runs of 256, 999 and 1000 vertices must arrive as one call each, neither split nor
  // cut short.
  struct {
    const char* name;
    std::vector<std::pair<unsigned, int>> prims;  // announced primitive, vertex count
    std::vector<std::pair<int, int>> want;        // code, count
  } cases[] = {
      {"fan of 10", {{GL_TRIANGLE_FAN, 10}}, {{kExtrudeTriFan, 10}}},
      {"strip then triangles", {{GL_TRIANGLE_STRIP, 5}, {GL_TRIANGLES, 6}}, {{kExtrudeTriStrip, 5}, {kExtrudeTris, 6}}},
      {"quads and quad strip", {{GL_QUADS, 8}, {GL_QUAD_STRIP, 6}}, {{kExtrudeQuads, 8}, {kExtrudeQuadStrip, 6}}},
      {"256 vertices", {{GL_TRIANGLE_STRIP, 256}}, {{kExtrudeTriStrip, 256}}},
      {"1000 vertices", {{GL_TRIANGLES, 999}, {GL_TRIANGLE_FAN, 1000}}, {{kExtrudeTris, 999}, {kExtrudeTriFan, 1000}}},
      // An unknown primitive keeps the code the context had: 0 at the start of a roof.
      {"unknown first", {{GL_LINE_LOOP, 3}}, {{kExtrudeTris, 3}}},
      {"unknown after a fan", {{GL_TRIANGLE_FAN, 4}, {GL_POLYGON, 3}}, {{kExtrudeTriFan, 4}, {kExtrudeTriFan, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new context per case, because the primitive code is carried from one begin to the next and
    // would otherwise leak into the unknown-primitive cases.
    roof_ctx_fixture f;
    for (const auto& p : c.prims) f.primitive(p.first, p.second);
    ASSERT_EQ(f.rec.calls.size(), c.want.size());
    for (std::size_t i = 0; i < c.want.size(); ++i) {
      const auto& call = f.rec.calls[i];
      EXPECT_EQ(call.code, c.want[i].first);
      EXPECT_EQ(call.count, c.want[i].second);
      EXPECT_EQ(call.near_lod, 100.0f);
      EXPECT_EQ(call.far_lod, 2000.0f);
      EXPECT_EQ(call.ref, &f.rec);
      ASSERT_EQ(call.xyz.size(), 3u * c.want[i].second);
      // Vertices of this primitive only, in order.
      for (int k = 0; k < call.count; ++k) EXPECT_EQ(call.xyz[3 * k], 5.0f + float(k % 11));
    }
  }
}

TEST(FacadeRoofCallbacks, TextureProjection) {
  // The rows follow s = s1 + s2 * (x - x1) / x2, and the same for t with z. At x 15 with the
  // offset texture that is 0.25 + 0.5 * 10 / 10 = 0.75. With no extent there is nothing to divide
  // by, and s stays at s1.
  struct {
    const char* name;
    float xyz[3];
    double s1, s2, x2;  // x2 0: no x extent
    float want_s, want_t;
  } cases[] = {
      {"smallest x and z", {5, 0, 5}, 0.0, 1.0, 10.0, 0.0f, 0.0f},
      {"largest x and z", {15, 0, 15}, 0.0, 1.0, 10.0, 1.0f, 1.0f},
      {"middle of x, smallest z", {10, 0, 5}, 0.0, 1.0, 10.0, 0.5f, 0.0f},
      {"y plays no part", {10, 123, 5}, 0.0, 1.0, 10.0, 0.5f, 0.0f},
      {"offset texture, smallest x", {5, 0, 10}, 0.25, 0.5, 10.0, 0.25f, 0.5f},
      {"offset texture, largest x", {15, 0, 10}, 0.25, 0.5, 10.0, 0.75f, 0.5f},
      {"no x extent", {5, 0, 15}, 0.25, 0.5, 0.0, 0.25f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    roof_ctx_fixture f;
    f.ctx.tess_s1 = c.s1;
    f.ctx.tess_s2 = c.s2;
    f.ctx.x2 = c.x2;
    // There is no end call here, so the projected pair can still be looked at in the context. A
    // size of two shows that begin left no earlier pairs there.
    ExtrudeTessBegin(GL_TRIANGLES, f.ctx);
    ExtrudeTessVertex(c.xyz, f.ctx);
    ASSERT_EQ(f.ctx.st.size(), 2u);
    EXPECT_FLOAT_EQ(f.ctx.st[0], c.want_s);
    EXPECT_FLOAT_EQ(f.ctx.st[1], c.want_t);
  }
  roof_ctx_fixture flat;
  // The same rule for z: the vertex lies 4 beyond z1, yet t stays at the first value, 0.
  flat.ctx.z2 = 0.0;
  ExtrudeTessBegin(GL_TRIANGLES, flat.ctx);
  const float p[3] = {12, 0, 9};
  ExtrudeTessVertex(p, flat.ctx);
  EXPECT_EQ(flat.ctx.st[1], 0.0f);
}

// A new vertex where edges cross is kept in the context and projected like the others; after an
// error nothing more goes out, with one log line.
TEST(FacadeRoofCallbacks, CombineAndError) {
  fac_log_class log;
  roof_ctx_fixture f;
  const double where[3] = {10.0, 2.0, 15.0};
  const float* made = ExtrudeTessCombine(where, f.ctx);
  // Combining at the same place twice must give two separate vertices, and the first pointer must
  // stay good afterwards: it is read below and used again after a whole primitive has gone
  // through.
  const float* again = ExtrudeTessCombine(where, f.ctx);
  EXPECT_NE(made, again);
  EXPECT_EQ(made[0], 10.0f);
  EXPECT_EQ(made[2], 15.0f);
  f.primitive(GL_TRIANGLE_FAN, 3);
  ExtrudeTessBegin(GL_TRIANGLES, f.ctx);
  ExtrudeTessVertex(made, f.ctx);
  // From the rectangle 5 to 15, x 10 lies halfway and z 15 at the far edge, hence 0.5 and 1.
  EXPECT_FLOAT_EQ(f.ctx.st[0], 0.5f);
  EXPECT_FLOAT_EQ(f.ctx.st[1], 1.0f);
  ExtrudeTessEnd(f.ctx);
  ASSERT_EQ(f.rec.calls.size(), 2u);

  // The error is reported twice and must be logged once. The primitive after it runs through all
  // three callbacks without reaching the receiver, so the count stays at the two calls made
  // before.
  ExtrudeTessError(100156, f.ctx);
  ExtrudeTessError(100156, f.ctx);
  f.primitive(GL_TRIANGLES, 3);
  EXPECT_EQ(f.rec.calls.size(), 2u);
  EXPECT_EQ(log.lines(), 1);
  EXPECT_NE(log.text().find("100156"), std::string::npos);
}

// Through the builder: a ring footprint, no floors, so the roof is all that is built.
const Vector3 kRoofUp(0, 1, 0);

// Half the absolute sum of cross products over the edges, with the remainder closing the ring from
// the last point to the first. The absolute value makes the winding direction irrelevant. Lobes of
// opposite winding cancel: the bow-tie below comes out as 0, which is why its area is given by
// hand.
double roof_shoelace_xz(const Polygon3& p) {
  double twice = 0.0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point3& a = p[i];
    const Point3& b = p[(i + 1) % p.size()];
    twice += a.x * b.z - b.x * a.z;
  }
  return std::fabs(twice) / 2.0;
}

// Even points lie at r_out and odd ones at r_in, so equal radii give a regular convex polygon. For
// a true star the count must be even, or two outer points would meet where the ring closes.
Polygon3 roof_star(int points, double r_out, double r_in) {
  Polygon3 p;
  for (int i = 0; i < points; ++i) {
    const double a = 2.0 * std::numbers::pi * i / points;
    const double r = i % 2 ? r_in : r_out;
    p.push_back(Point3(r * std::cos(a), 0.0, r * std::sin(a)));
  }
  return p;
}

// One wall type wide enough for every edge used here, and three roof pairs. The middle pair (0.5,
// 0.5) differs from the outer two, so taking the wrong one would spoil the texture checks. The
// distances 50 and 900 are looked for in the recorded calls.
FacadeObj_t roof_only_obj() {
  return fac_obj({fac_wall(0, 1e9, 10, 3, {{0, 1}}, {}, {}, {{0, 1}}, {}, {})}, {0, 0.5, 1},
                 {0, 0.5, 1}, 50.0f, 900.0f);
}

// Exact comparison works because footprint points should pass through the tessellator unchanged.
// The doubles are narrowed first, as the recorded vertices are floats.
bool roof_is_footprint_point(const float* v, const Polygon3& p) {
  for (const Point3& q : p)
    if (v[0] == float(q.x) && v[1] == float(q.y) && v[2] == float(q.z)) return true;
  return false;
}

TEST(FacadeRoofTessellated, CoversTheRoof) {
  // In the bow-tie the edges cross at (5, 0, 5), and each lobe has a base of 10 and a height of 5,
  // so 25. Its fifth point lies on a straight side and adds no area.
  struct {
    std::string name;
    Polygon3 footprint;
    double want_area;   // 0: the footprint's own
    Point3 extra;       // a vertex made where edges cross, allowed beside the footprint's
  } cases[] = {
      {"convex five points", roof_star(5, 20, 20), 0.0, Point3()},
      {"star of 256", roof_star(256, 100, 40), 0.0, Point3()},
      {"star of 1000", roof_star(1000, 100, 40), 0.0, Point3()},
      // Odd winding fills both lobes of a bow-tie: two triangles of 25 m2.
      {"bow-tie",
       {Point3(0, 0, 0), Point3(10, 0, 10), Point3(10, 0, 0), Point3(0, 0, 10), Point3(0, 0, 5)},
       50.0,
       Point3(5, 0, 5)},
  };
  const FacadeObj_t obj = roof_only_obj();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    extrude_recorder_class rec;
    BuildFacadeObj(obj, c.footprint, 0, kRoofUp, extrude_recorder_class::Receive, &rec);
    // The least that counts as a roof: a begin marker, one primitive and an end marker.
    ASSERT_GE(rec.calls.size(), 3u);
    EXPECT_EQ(rec.calls.front().code, kExtrudeBeginObj);
    EXPECT_EQ(rec.calls.back().code, kExtrudeEndObj);
    const auto prims = rec.primitives();
    // Starts inside out, so the first point sets all four limits.
    double x_min = 1e300, x_max = -1e300, z_min = 1e300, z_max = -1e300;
    for (const Point3& p : c.footprint) {
      x_min = std::min(x_min, p.x);
      x_max = std::max(x_max, p.x);
      z_min = std::min(z_min, p.z);
      z_max = std::max(z_max, p.z);
    }
    for (const auto& call : prims) {
      EXPECT_GE(call.code, kExtrudeTris);
      EXPECT_LE(call.code, kExtrudeQuadStrip);
      EXPECT_EQ(call.near_lod, 50.0f);
      EXPECT_EQ(call.far_lod, 900.0f);
      for (int k = 0; k < call.count; ++k) {
        const float* v = &call.xyz[3 * k];
        // The crossing point is computed by the tessellator, so it gets a tolerance where
        // footprint points get none.
        const bool known = roof_is_footprint_point(v, c.footprint) ||
                           (std::fabs(v[0] - c.extra.x) < 1e-4 && std::fabs(v[2] - c.extra.z) < 1e-4);
        EXPECT_TRUE(known) << v[0] << " " << v[1] << " " << v[2];
        // The bounding rectangle maps onto pairs 0 and 2: (0, 0) .. (1, 1).
        EXPECT_NEAR(call.st[2 * k], (v[0] - x_min) / (x_max - x_min), 1e-6);
        EXPECT_NEAR(call.st[2 * k + 1], (v[2] - z_min) / (z_max - z_min), 1e-6);
      }
    }
    const double want = c.want_area > 0 ? c.want_area : roof_shoelace_xz(c.footprint);
    // Vertices in the right places do not prove coverage; the area does, as a gap or an overlap
    // would change the sum. Dividing by the wanted area makes the tolerance relative, the same for
    // small and large roofs.
    EXPECT_NEAR(extrude_area_xz(prims) / want, 1.0, 1e-6);
  }
}

// Entries 0 and 2 of the roof pairs at (0, 0) and (1, 1), six points over x and z 5 .. 15.
TEST(FacadeRoofTessellated, SixPointTextureExample) {
  const Polygon3 hexagon = {Point3(10, 0, 5), Point3(15, 0, 10), Point3(15, 0, 15),
                            Point3(10, 0, 12), Point3(5, 0, 15), Point3(5, 0, 8)};
  extrude_recorder_class rec;
  BuildFacadeObj(roof_only_obj(), hexagon, 0, kRoofUp, extrude_recorder_class::Receive, &rec);
  // The texture checks sit inside conditions, so without these counters the test would pass if
  // neither point ever came out.
  int seen_corner = 0, seen_bottom = 0;
  for (const auto& call : rec.primitives()) {
    for (int k = 0; k < call.count; ++k) {
      const float* v = &call.xyz[3 * k];
      const float* st = &call.st[2 * k];
      if (v[0] == 15.0f && v[2] == 15.0f) {
        ++seen_corner;
        EXPECT_EQ(st[0], 1.0f);
        EXPECT_EQ(st[1], 1.0f);
      }
      if (v[0] == 10.0f && v[2] == 5.0f) {
        ++seen_bottom;
        // x 10 is halfway from 5 to 15 and z 5 is the smallest, giving (0.5, 0).
        EXPECT_EQ(st[0], 0.5f);
        EXPECT_EQ(st[1], 0.0f);
      }
    }
  }
  EXPECT_GT(seen_corner, 0);
  EXPECT_GT(seen_bottom, 0);
}

// One bad coordinate in one point must stop the whole building. Two floors are asked for here, so
// the walls have to be missing as well as the roof, and the receiver still gets its matching begin
// and end.
TEST(FacadeRoofTessellated, NonFiniteFootprintGivesMarkersOnly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double bad : {nan, inf}) {
    SCOPED_TRACE(bad);
    // Opened anew for each bad value, so that the count of one line is for this build alone.
    fac_log_class log;
    Polygon3 fp = roof_star(6, 20, 10);
    fp[3].z = bad;
    extrude_recorder_class rec;
    BuildFacadeObj(roof_only_obj(), fp, 2, kRoofUp, extrude_recorder_class::Receive, &rec);
    EXPECT_EQ(rec.codes(), (std::vector<int>{kExtrudeBeginObj, kExtrudeEndObj}));
    EXPECT_EQ(log.lines(), 1);
  }
}

// Every roof point at one x, up along x: no x extent, so every s is the first pair's s.
TEST(FacadeRoofTessellated, NoExtentAcrossUp) {
  const Polygon3 upright = {Point3(0, 0, 0), Point3(0, 10, 0), Point3(0, 10, 10), Point3(0, 5, 15),
                            Point3(0, 0, 10)};
  extrude_recorder_class rec;
  BuildFacadeObj(roof_only_obj(), upright, 0, Vector3(1, 0, 0), extrude_recorder_class::Receive, &rec);
  const auto prims = rec.primitives();
  // Without a primitive the loops below would check nothing and pass.
  ASSERT_FALSE(prims.empty());
  for (const auto& call : prims) {
    // A division by the zero extent would show here as a NaN or an infinity; t is covered along
    // with s.
    for (float s : call.st) EXPECT_TRUE(std::isfinite(s));
    for (int k = 0; k < call.count; ++k) EXPECT_EQ(call.st[2 * k], 0.0f);
  }
}

}  // namespace
