// Coarser terrain for views that see the ground from far away (the map window's 3-D view): a
// patch whose cells project smaller than a pixel is drawn from a coarser triangle list over its
// own vertex records instead of its full one.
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

// The lattice side, in metres, for a view that sees the ground `distance_m` away at
// `pixel_rad` radians a pixel: the power of two at or above the side of a square cell whose two
// triangles are one pixel each there (sqrt 2 pixels), so no triangle drawn is smaller than a
// pixel; 0 (full resolution) for a distance or pixel size that is not a positive number.
float TERRAIN_lod_lattice_m(float distance_m, float pixel_rad);

// The stride, in cells, that a lattice of `lattice_m` takes over ground of `cell_m` cells: 1 where
// the cells are at least that large, or the lattice is 0.
int TERRAIN_lod_stride(float lattice_m, float cell_m);

// The coarse triangles of a patch: `xyz` holds three floats a vertex, `tris` three indices a
// triangle (indices past the vertices are refused: the patch's own list is returned). The result
// indexes the same vertices. A lattice of 0 or less returns the triangles unchanged.
std::vector<uint32_t> TERRAIN_coarse_triangles(const float* xyz, size_t vertex_count,
                                               const uint32_t* tris, size_t index_count,
                                               float lattice_m);

// The lattice the terrain's patches are drawn with from now on, rounded to a power of two; 0
// draws every patch in full (the world's own views). Returns the lattice before.
float TERRAIN_set_lod_lattice(float lattice_m);
float TERRAIN_lod_lattice();

struct xdl;
// Draws a terrain patch's list at the current lattice: its coarse list (made on first use and
// kept with the list), or the list itself.
void TERRAIN_draw_patch_lod(xdl* dl);
