// The tile composer: a whole ZAD tile from a height function over one one-degree tile, written
// through the tile writer. The tests, the fuzz seeds, the benchmarks and the data generator use
// it, so it is free of GoogleTest and links only the writer.
//
// The grid has `grid` points per side from the south-west corner to the north-east one; every
// block of `patch_cells` x `patch_cells` cells becomes one patch with a pool of its own (planes
// longitude, latitude, elevation, normal x, normal z, then the two texture coordinates and the
// blend level when asked), one triangle strip per row of cells. Four rules the loader relies on:
//   - edge points quantise exactly to the tile's whole-degree edges (raw 0 and 65535 over a
//     one-degree scale), so neighbouring tiles' seams compare equal in double;
//   - normals are those of the height function in the local axes (x east, z south);
//   - each strip starts at its row's south-west point and alternates south, north going east, so
//     the height-test triangles the loader derives are clockwise seen from above, north up;
//   - the same description gives the same bytes on every machine.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct zad_scene_struct {
  int lat_sw = 0, lon_sw = 0;  // the tile's south-west corner, whole degrees
  // Height above the sphere in metres at a latitude and longitude (degrees).
  double (*height_m)(double lat, double lon, const void* ref) = nullptr;
  const void* height_ref = nullptr;
  int grid = 65;         // points per side, at least 2
  int patch_cells = 16;  // cells per side of a patch, 1 to 126 (a strip holds 255 points)

  std::vector<std::string> terrain = {"lib/terrain/grass.ter"};
  std::vector<std::string> objects, polygons, networks;
  // The terrain definition of the patch in row prow (from the south) and column pcol (from the
  // west); null gives every patch definition 0.
  int (*terrain_of)(int prow, int pcol, const void* ref) = nullptr;
  // A border overlay patch over the same block on this definition, or -1 for none; null for none.
  int (*overlay_of)(int prow, int pcol, const void* ref) = nullptr;
  const void* choice_ref = nullptr;

  bool physical = true;       // base patches carry the physical flag (overlays never do)
  float lod_near_m = 0.0f;    // level-of-detail range of every patch; -1 for no limit
  float lod_far_m = -1.0f;
  bool tex_coords = false;    // planes 5 and 6: the position's fraction of the tile
  bool blend_level = false;   // one more plane: a level from 0 to 1 that follows the height
  double planet_radius_m = 6378145.0;  // for the normals' metres per degree

  bool with_bounds = true;        // the "sim/west" .. "sim/north" properties
  std::string creation_agent;     // written as "sim/creation_agent" when not empty
  std::string internal_revision;  // written as "orvane/internal_revision" when not empty
};

struct zad_scene_tile_struct {
  std::string bytes;
  double elevation_step_m = 0.0;  // one raw step of the elevation plane: the heights' tolerance
  int patches = 0;                // base patches written
  int overlays = 0;               // overlay patches written
  int64_t vertices = 0;           // vertices the strips deliver, overlays included
};

zad_scene_tile_struct ZADS_ComposeTile(const zad_scene_struct& scene);

// The relative path of a tile inside a package's "Earth nav data" folder, '/' separators
// ("+40-080/+42-072.zad").
std::string ZADS_TileRelativePath(int lat_sw, int lon_sw);
