// The legacy tile's working state: the grids one tile read fills and its later steps read, the
// grid sizes per planet, and the mesh and ground-height steps that work on them.
//
// A legacy tile holds (imax + 1) x (jmax + 1) vertices: vertex [i][j] with i from the west edge
// (0) to the east edge (imax) and j from the south edge (0) to the north edge (jmax). A cell is
// named by its south-west vertex; its corners are c0 [i][j], c1 [i][j+1], c2 [i+1][j+1] and
// c3 [i+1][j]. The grids are sized for the Earth grid (151 x 201); a Mars tile uses their
// [0..64][0..64] corner. They hold the last tile read: every read overwrites what it uses.
// Main thread only, inside the region load, one tile at a time (nothing here is reentrant).
#pragma once
#include <cstdint>

// Cells per tile, indexed by planet (0 Earth, 1 Mars).
inline constexpr int file_imax[2] = {150, 64};
inline constexpr int file_jmax[2] = {200, 64};
inline constexpr int ENV_GRID_I = 151;  // vertices west-east on the larger (Earth) grid
inline constexpr int ENV_GRID_J = 201;  // vertices south-north
inline constexpr int ENV_LAYERS = 4;    // texture layers per cell
inline constexpr int ENV_CORNERS = 4;

// Land-use numbers the mesh and texturing give meaning to.
inline constexpr int ENV_LU_CUSTOM = 1000;  // 1000 + k: the tile's custom terrain texture k
inline constexpr int ENV_LU_TOWN = 1;       // turned into ENV_LU_CITY on Earth
inline constexpr int ENV_LU_CITY = 80;      // 80..83: the city patterns
inline constexpr int ENV_LU_CITY_DENSE = 81;
inline constexpr int ENV_LU_CITY_GRID = 82;
inline constexpr int ENV_LU_CITY_CORE = 83;

extern float plane_xyz7[ENV_GRID_I][ENV_GRID_J][3];      // local x, y (up), z metres
extern float plane_nrm7[ENV_GRID_I][ENV_GRID_J][3];      // unit normal
extern uint16_t land_use7[ENV_GRID_I][ENV_GRID_J];       // land use (see above)
extern uint16_t plane_tex_ref7[ENV_GRID_I][ENV_GRID_J][ENV_LAYERS];  // 0: empty layer
extern uint16_t plane_bor_ref7[ENV_GRID_I][ENV_GRID_J][ENV_LAYERS];  // 0: no border
extern char ter_body_id7[ENV_GRID_I][ENV_GRID_J];        // 0 for custom textures
extern float color_st7[ENV_GRID_I][ENV_GRID_J][ENV_LAYERS][ENV_CORNERS][2];  // base s, t
extern float alpha_st7[ENV_GRID_I][ENV_GRID_J][ENV_LAYERS][ENV_CORNERS][2];  // border s, t

// 0 on Earth, 1 for any other planet (`planet` of env).
int ENV_planet();

// For tests only: empties the land-use table (so the next tile reads it again), zeroes every grid
// and forgets the refusal mark and the last read's records.
void ENV_reset_state();

// A step of the tile read that finds the tile damaged marks it refused; the spine then refuses
// the tile when that step returns. The first reason given is kept.
void ENV_refuse(const char* reason);
bool ENV_refused();
const char* ENV_refuse_reason();
void ENV_clear_refusal();

// ---- mesh (env_mesh.cpp) ------------------------------------------------------------------------
struct env_cursor_struct;

// What the mesh steps need to know of the tile being read.
struct env_mesh_tile_struct {
  int lat_file = 0, lon_file = 0;  // south-west corner, whole degrees
  int lat_os = 0, lon_os = 0;      // slot in the region grid (seams with the tiles west and south)
  int planet = 0;                  // 0 Earth, 1 Mars
  const char* env_path = "";       // named by the range alert
};

// Reads every vertex record at the cursor (which must hold the whole grid) and builds the vertex:
// local position, airport flattening (simulator only, with flat_airports on), cleared texture
// references and the west and south seams. A vertex outside the tile is the fatal alert
// "Terrain lat/lon out of range!"; false then (when the alert returns at all).
bool ENV_vertex_pass(env_cursor_struct& cur, const env_mesh_tile_struct& tile);
// The northmost land-use row, the de-folding of the interior and, on Earth, the city patterns.
void ENV_grid_fixes(int planet);
// Unit normals of every vertex; the west and south edges take those their neighbours recorded.
void ENV_build_normals(const env_mesh_tile_struct& tile);

// ---- ground height (env_ground.cpp) -------------------------------------------------------------

// The height of the current tile's mesh at local (x, z) metres. *ir, *jr: on entry the cell to
// try first (clamped into the grid), on return the cell used, except for a triangle under half a
// square metre seen from above, which answers its vertex 1's height and leaves them as passed. A
// walk that does not settle within imax + jmax + 2 passes answers the height of the south-west
// vertex of the cell it reached and marks the tile refused. A height that is not a number or
// beyond +-1e10 is the fatal alert "Nan value!".
float find_local_y(float x, float z, int* ir, int* jr);
