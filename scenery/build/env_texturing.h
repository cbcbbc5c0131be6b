// Texturing and patches of a legacy tile: which textures every cell shows in which of its four
// layers, the order of the tile's terrains, and the render layers, scene patches and height-test
// patches cut from the textured mesh.
//
// Texture references: 0 an empty layer, 128 water (the first water texture the world start-up
// loads), anything else a texture the manager gave. A land use's rank is the position of its
// record in the land-use table; a higher rank lies higher in a cell's stack. Main thread only,
// inside the tile read; not reentrant.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/tex_refs.h"

struct env_sections_struct;
struct env_tile_ctx_struct;

inline constexpr int ENV_LU_LAKE = 14;  // the two water land uses
inline constexpr int ENV_LU_SEA = 15;

// The key of one render layer: ordered by texture, then border; the alpha-blend flag (set for
// custom terrain textures) takes no part in the order.
struct terrain_type {
  unsigned char use_alpha_blend = 0;
  int plane_tex_ref7 = 0;
  int plane_bor_ref7 = 0;
  terrain_type() = default;
  terrain_type(int tex, int bor, unsigned char alpha_blend)
      : use_alpha_blend(alpha_blend), plane_tex_ref7(tex), plane_bor_ref7(bor) {}
  bool operator<(const terrain_type& o) const {
    if (plane_tex_ref7 != o.plane_tex_ref7) return plane_tex_ref7 < o.plane_tex_ref7;
    return plane_bor_ref7 < o.plane_bor_ref7;
  }
};

// (s, t) of corners c0..c3 of the border atlas tile for border index 1..14 (row index - 1).
extern const float st_of_border_texes[14][4][2];

// Texture reference to rank, filled by the vertex textures and emptied at the end of every read.
extern std::map<int, int> texref_rank;

// Which corners of a cell (colour textures t0..t3 of c0..c3) carry t: the border index 1..14, or
// 0 when none or all four do.
int border_which_index(int t0, int t1, int t2, int t3, int t);
// Whether a diagonal pair (13 or 14) of cell (i, j) stays one joined mask.
bool border_is_land_bridge(int i, int j, int alpha_slot);
// Whether tex_ref_1 ranks below tex_ref_2 (an unknown reference ranks 0 and is remembered so).
bool is_first_landuse_on_bottom(int tex_ref_1, int tex_ref_2);
struct sort_by_landuse {
  bool operator()(int a, int b) const { return is_first_landuse_on_bottom(a, b); }
};

// Custom terrain textures of an Earth tile: the state switch, then each named slot's image from
// the package's "custom terrain textures" folder over the cells of its custom number. A name
// that could leave that folder leaves its slot empty, with one log line naming the tile.
void ENV_apply_custom_textures(const std::vector<std::string>& names,
                               const std::string& in_package, const std::string& env_path);
// The vertex textures of [i][j] (after its normal): the land use's two images, water, or the
// custom texture left in place. A missing land-use image is the fatal "Could not load the
// terrain tex!" alert.
void ENV_vertex_texture(int i, int j);
// The cell layers, the custom cells and colour coordinates, and the terrain order.
std::vector<terrain_type> ENV_texture_cells(int planet);
// The same over the south-west imax x jmax cells of the grid only (each clamped to 1 .. the
// tile's), whose vertices [0..imax][0..jmax] have their vertex textures: a fuzz target's part of
// a tile, at the cost of its cells.
std::vector<terrain_type> ENV_texture_cells_within(int planet, int imax, int jmax);
// Empties what one tile read gathered (the per-tile maps and texref_rank).
void ENV_end_texturing();

// The patches: bounds, the tile's height-test buckets, one render layer per terrain of
// `ordered` with a texture, its scene and height-test patches, and the east and north edges.
void ENV_build_patches(int lon_os, int lat_os, int planet, const std::vector<terrain_type>& ordered);
// The same over the south-west imax x jmax cells textured by ENV_texture_cells_within: the
// bounds, blocks and edges of that part as if it were the whole tile.
void ENV_build_patches_within(int lon_os, int lat_os, int planet, int imax, int jmax,
                              const std::vector<terrain_type>& ordered);
// The tile bounds the patches found (x1, x2, z1, z2 metres), for the roads and objects.
struct env_bounds_struct {
  float x1 = 9.9e9f, x2 = -9.9e9f, z1 = 9.9e9f, z2 = -9.9e9f;
};
const env_bounds_struct& ENV_file_bounds();
