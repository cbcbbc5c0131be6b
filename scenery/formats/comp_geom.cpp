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

// Both insets share this walk. Each corner needs only its incoming and its outgoing edge, so the
// moved edges are made one at a time and carried to the next vertex: no edge lists are built, and
// a caller that reuses outChain allocates nothing from call to call.
template <bool kOnePerVertex>
void CompGeomInsetWalk(const Polygon3& inChain, std::span<const double> inRatios, double inInset,
                       bool inIsRing, const Vector3& inUp, Polygon3& outChain) {
  outChain.clear();
  const std::size_t count = inChain.size();
  if (count == 0) return;
  auto dist = [&](std::size_t n) { return inInset * (n < inRatios.size() ? inRatios[n] : 1.0); };

  Segment3 in_raw = inChain.side(count - 1);
  Segment3 in_moved;
  MoveSegLeft(in_raw, dist(count - 1), in_moved, inUp);
  for (std::size_t k = 0; k < count; ++k) {
    const Segment3 out_raw = inChain.side(k);
    Segment3 out_moved;
    MoveSegLeft(out_raw, dist(k), out_moved, inUp);

    if (!inIsRing && k == 0) {
      // First: an open chain of one point is that point, not a corner of an edge before it.
      outChain.push_back(out_moved.p1);
    } else if (!inIsRing && k == count - 1) {
      outChain.push_back(in_moved.p2);
    } else if (in_raw.p1 == out_raw.p2) {
      // The chain comes back to where it came from: close it with a square end around the point.
      if (kOnePerVertex) {
        outChain.push_back(in_moved.p2);
      } else {
        Segment3 cap_moved;
        MoveSegLeft(Segment3(in_moved.p2, out_moved.p1), dist(k), cap_moved, inUp);
        outChain.push_back(cap_moved.p1);
        outChain.push_back(cap_moved.p2);
      }
    } else {
      // The moved outgoing edge's line meets the upright plane through the moved incoming edge.
      const Plane3 plane(in_moved.p2, Vector3(in_raw.p1, in_raw.p2).cross(inUp));
      Point3 corner;
      if (plane.intersect(Line3(out_moved), corner)) {
        outChain.push_back(corner);
      } else if (kOnePerVertex) {
        outChain.push_back(out_moved.p1);
      }
    }
    in_raw = out_raw;
    in_moved = out_moved;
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
