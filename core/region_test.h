// The edge test behind every point-in-polygon test: airport pavement, runways, decks, terrain
// polygons and the aircraft shadow.
//
// Header-only and free of GL, and kept in core, so the aircraft geometry build and the frame
// drawing above it use the very same test.
#pragma once

// 1 when (x, z) lies on the inner side of the directed edge (x1, z1) -> (x2, z2) of a region
// whose corners run clockwise seen from above (x east, z south), or on the edge's line; 0 for a
// null edge, so a polygon with two equal consecutive corners contains no point. The edge's
// extents are taken in single precision, as every caller's stored outlines are.
inline char inside_cw_reg(double x1, double z1, double x2, double z2, double x, double z) {
  const float dx = static_cast<float>(x2 - x1);
  const float dz = static_cast<float>(z2 - z1);
  if (dx == 0.0f && dz == 0.0f) return 0;
  const double c = (x - x1) * static_cast<double>(dz) - (z - z1) * static_cast<double>(dx);
  return c <= 0.0 ? 1 : 0;
}
