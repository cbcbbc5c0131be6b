// Coarser terrain for views that see the ground from far away: in the map window's 3-D view a
// patch whose cells project smaller than a pixel, in the world's view a patch whose cells look
// smaller than a few pixels from the eye, is drawn from a coarser triangle list over its own
// vertex records instead of its full one. Only the drawn mesh changes: the heights the flight
// model and the objects stand on are not these lists.
//
// The coarse list clusters the patch's vertices on a square lattice in x and z, aligned to the
// local origin, of a side the view chooses from its distance and pixel size: inside a patch each
// lattice cell keeps one vertex, the one nearest the cell's lower corner, and triangles that
// collapse are dropped. Vertices on the patch's outline are thinned only along the outline, by
// a rule that reads nothing but the outline itself, so two patches that share an edge (and the
// overlay patches on the same cells) keep the same points of it: no crack opens between them
// whatever their own cells. A patch whose cells are already as large as the lattice keeps nearly
// all its triangles. Main thread, GL context current, except for the pure functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The world's view merges cells that look smaller than this many pixels across.
inline constexpr float kTerrainDistantCellPixels = 12.0f;

// The lattice side, in metres, for a view that sees the ground `distance_m` away at
// `pixel_rad` radians a pixel: the power of two at or above the side of a square cell whose two
// triangles are one pixel each there (sqrt 2 pixels), so no triangle drawn is smaller than a
// pixel; 0 (full resolution) for a distance or pixel size that is not a positive number.
float TERRAIN_lod_lattice_m(float distance_m, float pixel_rad);

// The lattice side, in metres, the world's view uses for ground `distance_m` from the eye at
// `pixel_rad` radians a pixel: the power of two at or above kTerrainDistantCellPixels pixels
// there; 0 (full resolution) for a distance or pixel size that is not a positive number.
float TERRAIN_distance_lattice_m(float distance_m, float pixel_rad);

// The stride, in cells, that a lattice of `lattice_m` takes over ground of `cell_m` cells: 1 where
// the cells are at least that large, or the lattice is 0.
int TERRAIN_lod_stride(float lattice_m, float cell_m);

// The coarse triangles of a patch: `xyz` holds three floats a vertex, `tris` three indices a
// triangle (indices past the vertices are refused: the patch's own list is returned). The result
// indexes the same vertices. A lattice of 0 or less returns the triangles unchanged.
std::vector<uint32_t> TERRAIN_coarse_triangles(const float* xyz, size_t vertex_count,
                                               const uint32_t* tris, size_t index_count,
                                               float lattice_m);

// The coarse triangles of a patch seen from `eye` at `pixel_rad` radians a pixel. Each straight
// point of the outline is thinned on the lattice of its own distance, which reads nothing but
// the point, its neighbour along the outline and the eye: two patches sharing an edge keep the
// same points of it, whatever their distances. The interior is clustered on the lattice of the
// outline's farthest point. A lattice thins only where it is at least twice the step it merges
// (an outline point's step to its neighbour, the interior's usual edge), so ground whose cells
// already look large enough keeps all its triangles. Input as TERRAIN_coarse_triangles; a pixel
// size that is not a positive number returns the patch's own list.
std::vector<uint32_t> TERRAIN_distance_triangles(const float* xyz, size_t vertex_count,
                                                 const uint32_t* tris, size_t index_count,
                                                 const float eye[3], float pixel_rad);

// The world's view: from now on patches drawn with no lattice set follow their distance from
// `eye` (local coordinates) at `pixel_rad` radians a pixel, the detail bias included. A null
// eye or a pixel size that is not a positive number turns it off.
void TERRAIN_set_lod_eye(const float eye[3], float pixel_rad);

// The lattice the terrain's patches are drawn with from now on, rounded to a power of two; 0
// draws every patch in full, or by its distance while the world's eye is set. Returns the
// lattice before.
float TERRAIN_set_lod_lattice(float lattice_m);
float TERRAIN_lod_lattice();

struct xdl;
// Draws a terrain patch's list at the current lattice: its coarse list (made on first use and
// kept with the list), or the list itself. With no lattice and the world's eye set, the list for
// the patch's distance (made again when the distance asks for other detail).
void TERRAIN_draw_patch_lod(xdl* dl);
