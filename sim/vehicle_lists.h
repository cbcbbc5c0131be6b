// The display lists of the scenery's moving objects, compiled once at start-up: the hot-air
// balloon (its geometry made here), the four vessels, the twelve road vehicles, and the names of
// the per-airport lists that the airport drawing fills later.
#pragma once
#include <array>
#include <vector>

// One vertex as the balloon list gives it: texture coordinate, normal, position (m, y up, the
// balloon's reference point at the origin).
struct balloon_vertex_struct {
  float s, t;
  float nx, ny, nz;
  float x, y, z;
};

// One band of the envelope: a quad strip from ring 1 (profile angle the1) to ring 2 (the2),
// 19 azimuth steps of 20 degrees with the seam repeated, ring 1's vertex first in each pair.
struct balloon_band_struct {
  int the1, the2;    // profile angles, degrees (0 outward at the crown, negative downward)
  float r1, y1;      // ring 1's radius and height (m)
  float r2, y2;      // ring 2's
  std::vector<balloon_vertex_struct> vertices;  // 38
};

// The burner's box as OGL_cube takes it.
struct balloon_burner_struct {
  float x, y, z, dx, dy, dz, s1, s2, t1, t2, the;
};

struct balloon_geometry_struct {
  std::vector<balloon_band_struct> bands;  // crown first
  // Face culling goes off just before this band (the neck, seen from inside through the mouth)
  // and comes back on after the basket.
  int first_unculled_band = -1;
  std::array<balloon_vertex_struct, 10> basket_sides{};  // one quad strip, top then bottom
  std::array<balloon_vertex_struct, 4> basket_floor{};   // one quad
  balloon_burner_struct burner{};
};

// The balloon's geometry from the whole-degree sine and cosine tables (lookup_sin, lookup_cos,
// filled at start-up) and one single-precision sine of 10 degrees.
balloon_geometry_struct BALLOON_geometry();

// The texture t of a ring at height y: the crown 1.0, every ring at or below -12.7 m 0.08.
float BALLOON_ring_t(float y);

// Compiles the lists into ren in this order: DL_balloon; DL_carr, DL_frig, DL_opla, DL_orig (each
// after the ships' drawing state and texture reference 318 were set, outside the list); the
// 5 x 300 airport names (reserved only); DL_vett0..7, DL_cop, DL_fire, DL_tractor, DL_boat.
// A name GL fails to give (0) is kept: calling it draws nothing. Once, GL context current,
// world textures loaded.
void build_DLs();
