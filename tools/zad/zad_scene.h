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
#include <utility>
#include <vector>

// A placed object: its definition (index into `objects`), position (degrees) and heading.
struct zad_scene_object_struct {
  int def = 0;
  double lon = 0.0, lat = 0.0;
  double rotation = 0.0;  // degrees, 0 to 360
};

// One point of a road chain: degrees and metres; node 0 is a shape point, any other number a
// junction (the same number on several chains is one junction).
struct zad_scene_road_point_struct {
  double lon = 0.0, lat = 0.0, ele = 0.0;
  uint32_t node = 0;
};

// A road chain of at most 255 points, on network definition `def` with road subtype `subtype`.
struct zad_scene_chain_struct {
  int def = 0;
  int subtype = 0;
  std::vector<zad_scene_road_point_struct> points;
};

// A facade or forest polygon: definition (index into `polygons`), parameter and windings of
// (longitude, latitude) points, each winding at most 255 points, at most 255 windings.
struct zad_scene_polygon_struct {
  int def = 0;
  uint16_t param = 0;
  std::vector<std::vector<std::pair<double, double>>> windings;
};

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
  // The definition of each grid point instead (row from the south, column from the west, both
  // 0 .. grid - 1), with choice_ref; when set, terrain_of, overlay_of and blend_level are not
  // used. Each patch takes the most common definition of its points as its base (the lowest
  // number on a tie), and every other definition among them adds an overlay patch over the same
  // cells from a pool of its own whose blend level is 1 at the points of that definition and 0
  // elsewhere, so neighbouring land uses fade into each other.
  int (*terrain_at_point)(int row, int col, const void* ref) = nullptr;

  bool physical = true;       // base patches carry the physical flag (overlays never do)
  float lod_near_m = 0.0f;    // level-of-detail range of every patch; -1 for no limit
  float lod_far_m = -1.0f;
  bool tex_coords = false;    // planes 5 and 6: the position's fraction of the tile
  bool blend_level = false;   // one more plane: a level from 0 to 1 that follows the height
  double planet_radius_m = 6378145.0;  // for the normals' metres per degree
  // A fixed elevation range for the elevation plane when the top lies above the bottom: tiles
  // that share it quantise a shared edge's heights to the same raw values, so their seams agree
  // exactly. Otherwise the plane spans the tile's own lowest and highest point.
  double elevation_bottom_m = 0.0, elevation_top_m = -1.0;

  bool with_bounds = true;        // the "sim/west" .. "sim/north" properties
  std::string creation_agent;     // written as "sim/creation_agent" when not empty
  std::string internal_revision;  // written as "orvane/internal_revision" when not empty

  bool terrain_patches = true;  // false: a tile without terrain (objects, roads, polygons only)
  // Written after the patches, each kind from a pool of its own: objects and polygons in 16-bit
  // pools (positions quantised to 1/65535 degree inside the tile), chains in a 32-bit pool
  // (longitude, latitude, elevation from -1000 m to 19000 m, node number).
  std::vector<zad_scene_object_struct> placed;
  std::vector<zad_scene_chain_struct> chains;
  std::vector<zad_scene_polygon_struct> shapes;
};

struct zad_scene_tile_struct {
  std::string bytes;
  double elevation_step_m = 0.0;  // one raw step of the elevation plane: the heights' tolerance
  int patches = 0;                // base patches written
  int overlays = 0;               // overlay patches written
  int64_t vertices = 0;           // vertices the strips deliver, overlays included
  // Each placed object as the decoder gives it back: longitude, latitude, rotation.
  std::vector<std::vector<double>> placed_decoded;
};

// A coordinate inside the tile as a 16-bit plane over one degree decodes it.
double ZADS_Quantised(double deg, int deg_sw);

zad_scene_tile_struct ZADS_ComposeTile(const zad_scene_struct& scene);

// The relative path of a tile inside a package's "Earth nav data" folder, '/' separators
// ("+40-080/+42-072.zad").
std::string ZADS_TileRelativePath(int lat_sw, int lon_sw);
