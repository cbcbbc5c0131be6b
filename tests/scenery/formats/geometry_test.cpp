// The shared geometry values, the polygon inset and the growth of bounding spheres.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "scenery/formats/comp_geom.h"

namespace {

// The tolerance applies to each coordinate on its own, not to the distance between the points.
// Passing 0 demands exact equality, which callers use where the inputs are small whole numbers or
// halves and the result has no rounding.
void geo_expect_point(const Point3& got, const Point3& want, double tol = 1e-12) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// The size check must be an ASSERT, because the loop indexes got by the length of want. It ends
// this helper but not the calling test, so the caller's loop goes on to its next case.
void geo_expect_chain(const Polygon3& got, const std::vector<Point3>& want, double tol = 1e-12) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "point " << i);
    geo_expect_point(got[i], want[i], tol);
  }
}

// With +y up the ground is the x-z plane, and the left of a direction is this vector crossed with
// it. Every expected shift below rests on that sign: for +x the left is -z.
const Vector3 kGeoUp(0, 1, 0);

TEST(GeometryValues, Operations) {
  // Cross products by the right-hand rule; "left" of +x seen from above is -z.
  const Vector3 z = Vector3(1, 0, 0).cross(Vector3(0, 1, 0));
  EXPECT_EQ(z.dx, 0.0);
  EXPECT_EQ(z.dy, 0.0);
  EXPECT_EQ(z.dz, 1.0);
  const Vector3 left = kGeoUp.cross(Vector3(1, 0, 0));
  EXPECT_EQ(left.dx, 0.0);
  EXPECT_EQ(left.dy, 0.0);
  EXPECT_EQ(left.dz, -1.0);

  // A 3-4-5 triangle gives length 5, so the components become 3/5 and 4/5.
  Vector3 v(3, 0, 4);
  v.normalize();
  EXPECT_DOUBLE_EQ(v.dx, 0.6);
  EXPECT_DOUBLE_EQ(v.dz, 0.8);
  // Dividing by a length of 0 would give NaN in every component. Normalizing must therefore leave
  // a zero vector as it is, and callers can still recognise it by its squared length.
  Vector3 zero;
  zero.normalize();
  EXPECT_EQ(zero.squared_length(), 0.0);
  EXPECT_FALSE(std::isnan(zero.dx));

  // Built from two points, a vector runs from the first to the second: (4-1, 6-2, 3-3) = (3, 4,
  // 0). Its squared length is 9 + 16 = 25, and its dot product with (1, 1, 1) is 7.
  const Vector3 d(Point3(1, 2, 3), Point3(4, 6, 3));
  EXPECT_EQ(d.dx, 3.0);
  EXPECT_EQ(d.dy, 4.0);
  EXPECT_EQ(d.dz, 0.0);
  EXPECT_EQ(d.squared_length(), 25.0);
  EXPECT_EQ(d.dot(Vector3(1, 1, 1)), 7.0);
  const Vector3 scaled = d * 2.0;
  EXPECT_EQ(scaled.dy, 8.0);
  const Vector3 from_point(Point3(7, 8, 9));
  EXPECT_EQ(from_point.dz, 9.0);

  // Point equality has no tolerance. In double precision 0.1 + 0.2 comes out slightly above 0.3,
  // so these two points differ; use a distance test where rounding may have occurred.
  EXPECT_FALSE(Point3(0.1 + 0.2, 0, 0) == Point3(0.3, 0, 0));
  EXPECT_TRUE(Point3(0.5, -2, 1e300) == Point3(0.5, -2, 1e300));
  geo_expect_point(Point3(1, 2, 3) + Vector3(1, -2, 0.5), Point3(2, 0, 3.5), 0);
  geo_expect_point(Point3(), Point3(0, 0, 0), 0);

  // The midpoint the editor appends when it adds a side to its preview square.
  const Segment3 seg(Point3(-10, 0, 10), Point3(10, 0, 10));
  // The argument is a fraction of the way from start to end, so 0 and 1 must give back the end
  // points exactly. Here x goes from -10 to 10, and 0.5 lands on 0.
  geo_expect_point(seg.midpoint(0.5), Point3(0, 0, 10), 0);
  geo_expect_point(seg.midpoint(1.0), seg.p2, 0);
  geo_expect_point(seg.midpoint(0.0), seg.p1, 0);
  EXPECT_EQ(seg.squared_length(), 400.0);

  Polygon3 poly;
  EXPECT_TRUE(poly.empty());
  poly.push_back(Point3(0, 0, 0));
  poly.push_back(Point3(1, 0, 0));
  poly.push_back(Point3(1, 0, 1));
  // The last side wraps round: with three points, side 2 runs from point 2 back to point 0. A
  // polygon is thus closed without repeating its first point.
  const Segment3 last = poly.side(2);
  geo_expect_point(last.p1, Point3(1, 0, 1), 0);
  geo_expect_point(last.p2, Point3(0, 0, 0), 0);
  geo_expect_point(poly.side(0).p2, Point3(1, 0, 0), 0);
  poly.clear();
  EXPECT_EQ(poly.size(), 0u);

  // The second argument is the squared radius, so 4.0 means radius 2. From the centre at x = 1 the
  // surface is at x = 3, and the surface itself counts as contained.
  const Sphere3 s(Point3(1, 1, 1), 4.0);
  EXPECT_TRUE(s.contains(Point3(3, 1, 1)));  // on the surface
  EXPECT_FALSE(s.contains(Point3(3.000001, 1, 1)));
  EXPECT_EQ(Sphere3().radius_squared, 0.0);

  // The constructor scales the normal to unit length, (0, 5, 0) becoming (0, 1, 0), and stores its
  // dot product with the given point. That product is a true distance from the origin only because
  // the normal has length 1.
  const Plane3 ground(Point3(0, 0, 0), Vector3(0, 5, 0));
  EXPECT_EQ(ground.n.dy, 1.0);
  EXPECT_EQ(ground.ndotp, 0.0);
  Point3 hit(9, 9, 9);
  // The line has no ends. Its two points are at y = 2 and y = 1, yet it meets the plane at y = 0,
  // one further step along.
  EXPECT_TRUE(ground.intersect(Line3(Point3(1, 2, 3), Point3(1, 1, 3)), hit));
  geo_expect_point(hit, Point3(1, 0, 3), 0);
  Point3 untouched(9, 9, 9);
  // A line parallel to the plane returns false and must leave the output point alone, so a
  // caller's earlier value survives.
  EXPECT_FALSE(ground.intersect(Line3(Point3(0, 2, 0), Point3(1, 2, 0)), untouched));
  geo_expect_point(untouched, Point3(9, 9, 9), 0);
  // The sign follows the normal: (0, -1, 0) dotted with (4, 3, -2) is -3. The line must still meet
  // the plane at y = 3, whichever side the normal points to.
  const Plane3 raised(Point3(4, 3, -2), Vector3(0, -2, 0));  // normal pointing down
  EXPECT_EQ(raised.ndotp, -3.0);
  EXPECT_TRUE(raised.intersect(Line3(Point3(1, 0, 1), Point3(1, 1, 1)), hit));
  geo_expect_point(hit, Point3(1, 3, 1), 0);
  // A zero normal stays zero and gives a zero product instead of NaN, the same rule as for
  // normalizing a zero vector.
  const Plane3 flat(Point3(1, 2, 3), Vector3());
  EXPECT_EQ(flat.n.squared_length(), 0.0);
  EXPECT_EQ(flat.ndotp, 0.0);

  // Both ways of building a line must agree. The direction is the plain difference, 4 - 1 = 3 in
  // x, and is not scaled to unit length.
  const Line3 a(Point3(1, 2, 3), Point3(4, 0, -1));
  const Line3 b(Segment3(Point3(1, 2, 3), Point3(4, 0, -1)));
  geo_expect_point(a.p, b.p, 0);
  EXPECT_EQ(a.v.dx, b.v.dx);
  EXPECT_EQ(a.v.dy, b.v.dy);
  EXPECT_EQ(a.v.dz, b.v.dz);
  EXPECT_EQ(a.v.dx, 3.0);

  Vector2 h(3, 4);
  h.normalize();
  EXPECT_DOUBLE_EQ(h.dx, 0.6);
  EXPECT_DOUBLE_EQ(h.dy, 0.8);
  h += Vector2(1, 1);
  EXPECT_DOUBLE_EQ(h.dx, 1.6);
  Vector2 h0;
  h0.normalize();
  EXPECT_EQ(h0.dx, 0.0);
}

// The shift is the up vector crossed with the segment's direction, scaled to length dist. For the
// sloped case (0, 1, 0) x (0, 3, 4) = (4, 0, 0), which becomes (2, 0, 0) for a distance of 2, so
// slope doesn't shorten the shift. A segment of no length or one along up has no left side and
// comes back unmoved.
TEST(MoveSegLeft, Cases) {
  const Segment3 east(Point3(0, 0, 0), Point3(10, 0, 0));
  struct {
    const char* name;
    Segment3 seg;
    double dist;
    Segment3 want;
  } cases[] = {
      {"left", east, 1, Segment3(Point3(0, 0, -1), Point3(10, 0, -1))},
      {"right", east, -1, Segment3(Point3(0, 0, 1), Point3(10, 0, 1))},
      {"zero length", Segment3(Point3(2, 3, 4), Point3(2, 3, 4)), 5, Segment3(Point3(2, 3, 4), Point3(2, 3, 4))},
      {"along up", Segment3(Point3(2, 0, 4), Point3(2, 7, 4)), 5, Segment3(Point3(2, 0, 4), Point3(2, 7, 4))},
      {"sloped, unit shift", Segment3(Point3(0, 0, 0), Point3(0, 3, 4)), 2, Segment3(Point3(2, 0, 0), Point3(2, 3, 4))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The output starts with values no case expects. The two unmoved cases therefore prove that
    // the input was copied into it, not that nothing was written.
    Segment3 out(Point3(99, 99, 99), Point3(99, 99, 99));
    MoveSegLeft(c.seg, c.dist, out, kGeoUp);
    geo_expect_point(out.p1, c.want.p1);
    geo_expect_point(out.p2, c.want.p2);
  }
}

// Each edge moves left by its ratio times the distance, and each new corner is where two
// neighbouring moved edges meet. With ratios 2, 1, 1, 1 the first edge goes to z = -2 and the last
// to x = 1, so the first corner is (1, 0, -2). Left is inward for a ring that runs
// counterclockwise seen from above; the reversed ring grows instead.
TEST(InsetPolygon, Cases) {
  const std::vector<Point3> square = {Point3(0, 0, 0), Point3(10, 0, 0), Point3(10, 0, -10), Point3(0, 0, -10)};
  const std::vector<double> ratios_2111 = {2, 1, 1, 1};
  const std::vector<double> ratios_short = {2, 3};
  struct {
    std::string name;
    std::vector<Point3> chain;
    std::vector<double> ratios;
    bool ring;
    std::vector<Point3> want;
  } cases[] = {
      {"square ring", square, {}, true, {Point3(1, 0, -1), Point3(9, 0, -1), Point3(9, 0, -9), Point3(1, 0, -9)}},
      {"reversed ring grows",
       {Point3(0, 0, -10), Point3(10, 0, -10), Point3(10, 0, 0), Point3(0, 0, 0)},
       {},
       true,
       {Point3(-1, 0, -11), Point3(11, 0, -11), Point3(11, 0, 1), Point3(-1, 0, 1)}},
      {"open chain", {square[0], square[1], square[2]}, {}, false, {Point3(0, 0, -1), Point3(9, 0, -1), Point3(9, 0, -10)}},
      {"ratios", square, ratios_2111, true, {Point3(1, 0, -2), Point3(9, 0, -2), Point3(9, 0, -9), Point3(1, 0, -9)}},
      // Edges 2 and 3 have no entry and take ratio 1.
      {"short ratio list", square, ratios_short, true, {Point3(1, 0, -2), Point3(7, 0, -2), Point3(7, 0, -9), Point3(1, 0, -9)}},
      {"two-point ring turns back twice",
       {Point3(0, 0, 0), Point3(10, 0, 0)},
       {},
       true,
       {Point3(-1, 0, 1), Point3(-1, 0, -1), Point3(11, 0, -1), Point3(11, 0, 1)}},
      {"collinear open chain", {Point3(0, 0, 0), Point3(5, 0, 0), Point3(10, 0, 0)}, {}, false, {Point3(0, 0, -1), Point3(10, 0, -1)}},
      // The zero-length edge stays unmoved, so neither of its vertices has a corner.
      {"repeated point",
       {square[0], square[1], square[1], square[2], square[3]},
       {},
       true,
       {Point3(1, 0, -1), Point3(9, 0, -9), Point3(1, 0, -9)}},
      {"empty", {}, {}, true, {}},
      {"open chain of one point", {Point3(3, 4, 5)}, {}, false, {Point3(3, 4, 5)}},
  };
  // The number of points can change: a straight joint is dropped (three points become two), while
  // a ring that turns right back gets two points at each end (two become four). The ends of an
  // open chain have one edge each and simply move with it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Polygon3 chain(c.chain.begin(), c.chain.end());
    Polygon3 out = {Point3(7, 7, 7)};  // replaced, not appended to
    InsetPolygon(chain, c.ratios, 1.0, c.ring, kGeoUp, out);
    geo_expect_chain(out, c.want);
  }
}

// The builder's outline pairs its points with the footprint's, one each.
TEST(InsetPolygon, OnePerVertexKeepsEveryVertex) {
  // These cases repeat the ones where InsetPolygon changes the number of points. Here the joint in
  // a straight side stays, as (0, 0, 10) moving to (0, 0, 8) at ratio 2, and the two-point ring
  // still gives two points. A caller may thus pair input and output by index.
  struct {
    std::string name;
    std::vector<Point3> chain;
    std::vector<double> ratios;
    bool ring;
    std::vector<Point3> want;
  } cases[] = {
      {"square as InsetPolygon",
       {Point3(0, 0, 0), Point3(10, 0, 0), Point3(10, 0, -10), Point3(0, 0, -10)},
       {},
       true,
       {Point3(1, 0, -1), Point3(9, 0, -1), Point3(9, 0, -9), Point3(1, 0, -9)}},
      {"point in a straight side",
       {Point3(10, 0, 10), Point3(10, 0, -10), Point3(-10, 0, -10), Point3(-10, 0, 10), Point3(0, 0, 10)},
       {2, 2, 2, 2, 2},
       true,
       {Point3(8, 0, 8), Point3(8, 0, -8), Point3(-8, 0, -8), Point3(-8, 0, 8), Point3(0, 0, 8)}},
      {"repeated point",
       {Point3(0, 0, 0), Point3(10, 0, 0), Point3(10, 0, 0), Point3(10, 0, -10), Point3(0, 0, -10)},
       {},
       true,
       {Point3(1, 0, -1), Point3(10, 0, 0), Point3(9, 0, 0), Point3(9, 0, -9), Point3(1, 0, -9)}},
      {"two-point ring", {Point3(0, 0, 0), Point3(10, 0, 0)}, {}, true, {Point3(0, 0, 1), Point3(10, 0, -1)}},
      {"collinear open chain",
       {Point3(0, 0, 0), Point3(5, 0, 0), Point3(10, 0, 0)},
       {},
       false,
       {Point3(0, 0, -1), Point3(5, 0, -1), Point3(10, 0, -1)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Polygon3 chain(c.chain.begin(), c.chain.end());
    Polygon3 out;
    InsetPolygonOnePerVertex(chain, c.ratios, 1.0, c.ring, kGeoUp, out);
    geo_expect_chain(out, c.want);
  }
}

TEST(ExtendBoundingSphere, Cases) {
  // Every ordered comparison with NaN is false, so testing for radius_squared <= 0 would take a
  // NaN sphere for a real one. The cases with NaN pin that it counts as empty on either side.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct {
    const char* name;
    Sphere3 io;
    Sphere3 add;
    Sphere3 want;
  } cases[] = {
      {"empty takes the new one", Sphere3(), Sphere3(Point3(1, 2, 3), 4), Sphere3(Point3(1, 2, 3), 4)},
      {"adding empty changes nothing", Sphere3(Point3(1, 2, 3), 4), Sphere3(Point3(50, 0, 0), 0), Sphere3(Point3(1, 2, 3), 4)},
      {"inside", Sphere3(Point3(0, 0, 0), 25), Sphere3(Point3(1, 0, 0), 4), Sphere3(Point3(0, 0, 0), 25)},
      {"touching inside", Sphere3(Point3(0, 0, 0), 25), Sphere3(Point3(3, 0, 0), 4), Sphere3(Point3(0, 0, 0), 25)},
      {"swallowed", Sphere3(Point3(0, 0, 0), 1), Sphere3(Point3(0.5, 0, 0), 9), Sphere3(Point3(0.5, 0, 0), 9)},
      {"equal centres, larger new", Sphere3(Point3(2, 2, 2), 1), Sphere3(Point3(2, 2, 2), 4), Sphere3(Point3(2, 2, 2), 4)},
      {"apart", Sphere3(Point3(0, 0, 0), 1), Sphere3(Point3(10, 0, 0), 1), Sphere3(Point3(5, 0, 0), 36)},
      // Radii 1 and 2, centres 5 apart: diameter 1 + 5 + 2 = 8, from z = -1 to z = 7.
      {"apart, unequal", Sphere3(Point3(0, 0, 0), 1), Sphere3(Point3(0, 0, 5), 4), Sphere3(Point3(0, 0, 3), 16)},
      {"negative counts as empty (new)", Sphere3(Point3(1, 1, 1), 1), Sphere3(Point3(9, 9, 9), -4), Sphere3(Point3(1, 1, 1), 1)},
      {"negative counts as empty (io)", Sphere3(Point3(9, 9, 9), -4), Sphere3(Point3(1, 1, 1), 1), Sphere3(Point3(1, 1, 1), 1)},
      {"NaN counts as empty (new)", Sphere3(Point3(1, 1, 1), 1), Sphere3(Point3(9, 9, 9), nan), Sphere3(Point3(1, 1, 1), 1)},
      {"NaN counts as empty (io)", Sphere3(Point3(9, 9, 9), nan), Sphere3(Point3(1, 1, 1), 1), Sphere3(Point3(1, 1, 1), 1)},
  };
  // The third number of each sphere is its squared radius. For "apart", radii 1 and 1 with centres
  // 10 apart span x = -1 to 11: diameter 12, radius 6, so 36 about x = 5. In "touching inside" 3 +
  // 2 equals the radius 5, so nothing grows.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sphere3 io = c.io;
    // The sphere to add comes first and the one that grows in place comes second. Swapping them
    // would compile wherever both are modifiable.
    ExtendBoundingSphereToSphere(c.add, io);
    geo_expect_point(io.c, c.want.c, 1e-12);
    EXPECT_NEAR(io.radius_squared, c.want.radius_squared, 1e-12);
  }
}

// Whatever the order, the grown sphere holds every sphere added.
TEST(ExtendBoundingSphere, EnclosesEverythingAdded) {
  const Sphere3 parts[] = {Sphere3(Point3(0, 0, 0), 1), Sphere3(Point3(30, 5, -2), 9),
                           Sphere3(Point3(-12, 40, 7), 0.25), Sphere3(Point3(3, 3, 3), 100)};
  // A default sphere has squared radius 0 and counts as empty, so the first part replaces it
  // whole. The origin isn't drawn into the result as a point.
  Sphere3 all;
  for (const Sphere3& s : parts) ExtendBoundingSphereToSphere(s, all);
  const double r_all = std::sqrt(all.radius_squared);
  for (const Sphere3& s : parts) {
    // One sphere lies inside another when the distance between centres plus its own radius is at
    // most the outer radius. The factor just above 1 allows for rounding in the square roots and
    // in the repeated growing.
    const double d = std::sqrt(Vector3(all.c, s.c).squared_length());
    EXPECT_LE(d + std::sqrt(s.radius_squared), r_all * (1 + 1e-12));
  }
}

}  // namespace
