// The default scenery's terrain tiles: the start regions around the default airports of both
// planets, composed from the generated height field and land use, in the default package's
// "Earth nav data" and "Mars nav data" folders under the names the tile loader looks for.
#pragma once
#include <string>
#include <vector>

#include "tools/datagen/file_table.h"

struct zad_scene_struct;

// One generated tile: its planet (0 Earth, 1 Mars), south-west corner and grid points per side.
struct datagen_tile_struct {
  int planet = 0;
  int lat_sw = 0, lon_sw = 0;
  int grid = 257;
};

// Earth: the six tiles of the start region with corner 33 N 119 W and the ring of fourteen
// around them (south-west corners 32..35 N by 120..116 W), 257 x 257 points. Mars: the 54 tiles
// of the start region with corner 8 S 133 E, 129 x 129 points. In writing order, Earth first.
const std::vector<datagen_tile_struct>& DATAGEN_scenery_tiles();

// The start regions' corners and their sizes in tiles.
inline constexpr int DATAGEN_EARTH_REGION_LAT = 33, DATAGEN_EARTH_REGION_LON = -119;
inline constexpr int DATAGEN_MARS_REGION_LAT = -8, DATAGEN_MARS_REGION_LON = 133;

// Patches of 8 x 8 cells; the elevation plane of every tile of a planet spans the same range, so
// shared edges quantise alike: one raw step is the heights' tolerance.
inline constexpr int DATAGEN_TILE_PATCH_CELLS = 8;
double DATAGEN_tile_elevation_step(int planet);

// The tile's path in the file table (':' separators): the package, its planet's folder, then the
// tile's relative name as the loader builds it.
std::string DATAGEN_scenery_tile_path(const datagen_tile_struct& t);
// The tile of a file-table path, or null.
const datagen_tile_struct* DATAGEN_scenery_tile_of(const std::string& table_path);

// The terrain definitions a land use (terrain_use_enum) is drawn with, relative to the package.
std::string DATAGEN_land_use_definition(int use);

// The tile's bytes as the kit writes them. Earth tiles carry the default scenery's content.
std::string DATAGEN_scenery_tile_bytes(const datagen_tile_struct& t);
// The same tile, its grid points per side replaced: for small tiles made the same way (seeds).
std::string DATAGEN_scenery_tile_bytes(const datagen_tile_struct& t, int grid, bool content);

std::string DATAGEN_make_scenery_tile(const std::string& tree, const datagen_file_struct& file);

// The kit's checks of one tile: it loads through the tile loader with the verifying door (no
// refusal, every definition found, no alert); every default airport's runway midpoint inside it
// lies at the airport's elevation within the elevation step; its edges agree with its generated
// neighbours'; in the Earth start region every point west of 118.55 W and at least 2,500 m inside
// the region's edges is water. The first tile also checks the tile content's files.
void DATAGEN_verify_scenery_tile(const std::string& tree, const datagen_file_struct& file,
                                 std::vector<std::string>* faults);

// The check through the tile loader alone, for one tile's bytes in a package folder of the tree:
// "" or the first fault.
std::string DATAGEN_load_check_tile(const std::string& tree, const datagen_tile_struct& t);
