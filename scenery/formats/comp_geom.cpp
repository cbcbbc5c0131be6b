// Polygon inset and bounding spheres.
#include "scenery/formats/comp_geom.h"

#include <cmath>

void MoveSegLeft(const Segment3& l1, double dist, Segment3& l2, const Vector3& inUp) {
  Vector3 w = inUp.cross(Vector3(l1.p1, l1.p2));
  w.normalize();
  w = w * dist;
  l2.p1 = l1.p1 + w;
  l2.p2 = l1.p2 + w;
}

namespace {

// One edge of the chain: as given, moved, and its unit left (zero when it has none).
struct CompGeomEdge {
  Segment3 raw;
  Segment3 moved;
  Vector3 left;
};

// Both insets share this walk. Each corner needs only its incoming and its outgoing edge, so the
// edges are made one at a time and carried to the next vertex: no edge lists are built, and a
// caller that reuses outChain allocates nothing from call to call.
template <bool kOnePerVertex>
void CompGeomInsetWalk(const Polygon3& inChain, std::span<const double> inRatios, double inInset,
                       bool inIsRing, const Vector3& inUp, Polygon3& outChain) {
  outChain.clear();
  const std::size_t count = inChain.size();
  if (count == 0) return;
  // The same steps as MoveSegLeft, keeping the unit left: the corner plane's normal is the
  // incoming edge's direction x up, which is exactly that left reversed.
  auto make_edge = [&](std::size_t n) {
    CompGeomEdge e;
    e.raw = inChain.side(n);
    e.left = inUp.cross(Vector3(e.raw.p1, e.raw.p2));
    e.left.normalize();
    const Vector3 w = e.left * (inInset * (n < inRatios.size() ? inRatios[n] : 1.0));
    e.moved = Segment3(e.raw.p1 + w, e.raw.p2 + w);
    return e;
  };

  CompGeomEdge in = make_edge(count - 1);
  for (std::size_t k = 0; k < count; ++k) {
    const CompGeomEdge out = make_edge(k);
    if (!inIsRing && k == 0) {
      // First: an open chain of one point is that point, not a corner of an edge before it.
      outChain.push_back(out.moved.p1);
    } else if (!inIsRing && k == count - 1) {
      outChain.push_back(in.moved.p2);
    } else if (in.raw.p1 == out.raw.p2) {
      // The chain comes back to where it came from: close it with a square end around the point.
      if (kOnePerVertex) {
        outChain.push_back(in.moved.p2);
      } else {
        Segment3 cap_moved;
        MoveSegLeft(Segment3(in.moved.p2, out.moved.p1), inInset * (k < inRatios.size() ? inRatios[k] : 1.0),
                    cap_moved, inUp);
        outChain.push_back(cap_moved.p1);
        outChain.push_back(cap_moved.p2);
      }
    } else {
      // The moved outgoing edge's line meets the upright plane through the moved incoming edge.
      Plane3 plane;
      plane.n = in.left * -1.0;
      plane.ndotp = plane.n.dot(Vector3(in.moved.p2));
      Point3 corner;
      if (plane.intersect(Line3(out.moved), corner)) {
        outChain.push_back(corner);
      } else if (kOnePerVertex) {
        outChain.push_back(out.moved.p1);
      }
    }
    in = out;
  }
}

}  // namespace

void InsetPolygon(const Polygon3& inChain, std::span<const double> inRatios, double inInset,
                  bool inIsRing, const Vector3& inUp, Polygon3& outChain) {
  CompGeomInsetWalk<false>(inChain, inRatios, inInset, inIsRing, inUp, outChain);
}

void InsetPolygonOnePerVertex(const Polygon3& inChain, std::span<const double> inRatios,
                              double inInset, bool inIsRing, const Vector3& inUp,
                              Polygon3& outChain) {
  CompGeomInsetWalk<true>(inChain, inRatios, inInset, inIsRing, inUp, outChain);
}

void ExtendBoundingSphereToSphere(const Sphere3& newSphere, Sphere3& ioSphere) {
  // Written as "not above 0" so that a NaN radius, from a degenerate patch, counts as empty
  // instead of spreading through every sphere built from this one.
  if (!(newSphere.radius_squared > 0.0)) return;
  if (!(ioSphere.radius_squared > 0.0)) {
    ioSphere = newSphere;
    return;
  }
  const double r_old = std::sqrt(ioSphere.radius_squared);
  const double r_new = std::sqrt(newSphere.radius_squared);
  const double dist_sq = Vector3(ioSphere.c, newSphere.c).squared_length();
  if (r_old >= r_new && dist_sq <= (r_old - r_new) * (r_old - r_new)) return;
  if (r_new > r_old && dist_sq <= (r_new - r_old) * (r_new - r_old)) {
    ioSphere = newSphere;
    return;
  }
  // Neither holds the other, so the centres differ and u has unit length.
  Vector3 u(ioSphere.c, newSphere.c);
  u.normalize();
  const Point3 far_new = newSphere.c + u * r_new;
  const Point3 far_old = ioSphere.c + u * -r_old;
  const Point3 centre = Segment3(far_new, far_old).midpoint(0.5);
  ioSphere.c = centre;
  ioSphere.radius_squared = Vector3(centre, far_old).squared_length();
}
