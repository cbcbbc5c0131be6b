// Polygon inset and bounding spheres in double precision, shared by the scenery code. Nothing
// here keeps state; every routine may run on any thread at once.
#pragma once

#include <span>

#include "core/geometry.h"

// l2 = l1 moved by dist to its left as seen from inUp (along inUp x direction); a negative dist
// moves it right. A segment without a left (zero length, or along inUp) stays where it is.
void MoveSegLeft(const Segment3& l1, double dist, Segment3& l2, const Vector3& inUp);

// Replaces outChain with inChain's edges each moved left by inInset x its ratio and joined again
// at their corners. Edge n runs from point n to point n + 1, the last back to point 0, so there
// are as many edges as points; an open chain's closing edge is moved but no corner uses it. Edge n
// takes inRatios[n]; an edge past the end of inRatios takes ratio 1.
//
// A ring gives one point per vertex, but none where the two edges run in one straight line (or
// one of them has no length) and two, closing a square end, where the chain turns straight back
// on itself. An open chain's ends are its first and last edge's moved ends.
void InsetPolygon(const Polygon3& inChain, std::span<const double> inRatios, double inInset,
                  bool inIsRing, const Vector3& inUp, Polygon3& outChain);

// The same inset with exactly one point per vertex, for callers that pair the outline's points
// with the chain's: where InsetPolygon gives no point the vertex gets the start of its moved
// outgoing edge, and where it gives two, the end of its moved incoming edge.
void InsetPolygonOnePerVertex(const Polygon3& inChain, std::span<const double> inRatios,
                              double inInset, bool inIsRing, const Vector3& inUp,
                              Polygon3& outChain);

// Grows ioSphere to enclose newSphere as well: the smallest sphere around both. A sphere whose
// radius_squared is not above 0 (NaN included) is empty on either side.
void ExtendBoundingSphereToSphere(const Sphere3& newSphere, Sphere3& ioSphere);
