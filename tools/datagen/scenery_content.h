// What the default scenery stands on its Earth tiles besides the ground: object models, facade and
// forest polygons and road chains (the town, the airport buildings, the mast, forests, the highway,
// the streets and the power line, and the navaid objects' files). The tile kit composes the ground
// and asks this for the rest of each tile; Mars has none of it.
#pragma once
#include <string>
#include <vector>

struct zad_scene_struct;

// Adds the Earth tile's definitions (scene.objects, scene.polygons, scene.networks) and its
// placements, polygons and chains to `scene`, whose corner and height function are already set.
// Does nothing for a tile with no content or for Mars.
void DATAGEN_scenery_tile_content(int planet, zad_scene_struct& scene);

// Writes the object, facade and forest files and their textures into the default package.
// Returns "" or the first failure.
std::string DATAGEN_make_scenery_content(const std::string& tree);

// One content file as a row of the generator's file table (its path inside the default package).
struct datagen_file_struct;
std::string DATAGEN_make_scenery_content_file(const std::string& tree,
                                             const datagen_file_struct& file);

// Appends the content files' problems to `errors` (read back through the simulator's readers).
void DATAGEN_verify_scenery_content(const std::string& tree, std::vector<std::string>& errors);

// ---- the content's files ------------------------------------------------------------------------

// One file of the content: its place inside the default package ('/' separators) and the virtual
// path the package's library exports it under ("" for an image, found beside the file naming it).
struct datagen_content_file_struct {
  std::string package_path;
  std::string virtual_path;
};
// Every file of the content, in writing order.
const std::vector<datagen_content_file_struct>& DATAGEN_scenery_content_files();
// The text of a content file (an object, facade or forest definition); "" for an image or a
// path of no content file.
std::string DATAGEN_scenery_content_bytes(const std::string& package_path);
// Writes every content file below `package_dir` (platform form, with its separator): the default
// package, or a test's package. "" or the first failure.
std::string DATAGEN_write_scenery_content(const std::string& package_dir);
// The faults of the content files below `package_dir`, each naming the file.
std::vector<std::string> DATAGEN_check_scenery_content(const std::string& package_dir);

// Virtual paths the tiles name.
inline constexpr const char* DATAGEN_TOWER_OBJ = "lib/corvessa/objects/control_tower.obj";
inline constexpr const char* DATAGEN_HANGAR_OBJ = "lib/corvessa/objects/hangar.obj";
inline constexpr const char* DATAGEN_TERMINAL_OBJ = "lib/corvessa/objects/terminal.obj";
inline constexpr const char* DATAGEN_FUEL_TANKS_OBJ = "lib/corvessa/objects/fuel_tanks.obj";
inline constexpr const char* DATAGEN_WATER_TOWER_OBJ = "lib/corvessa/objects/water_tower.obj";
inline constexpr const char* DATAGEN_RADIO_MAST_OBJ = "lib/corvessa/objects/radio_mast.obj";
inline constexpr const char* DATAGEN_SHED_OBJ = "lib/corvessa/objects/shed.obj";
inline constexpr const char* DATAGEN_HOUSE_FAC = "lib/corvessa/facades/house.fac";
inline constexpr const char* DATAGEN_OFFICE_FAC = "lib/corvessa/facades/office.fac";
inline constexpr const char* DATAGEN_TERMINAL_FAC = "lib/corvessa/facades/terminal.fac";
inline constexpr const char* DATAGEN_FOREST_FOR = "lib/corvessa/forests/trees.for";
inline constexpr const char* DATAGEN_ROADS_NET = "lib/corvessa/roads.net";

// ---- thinning ----------------------------------------------------------------------------------

// Whether the n-th object (counted from 1) a tile delivers is kept at object density `density`:
// the loader's rule over the table of random ratios that every start fills the same way.
bool DATAGEN_object_kept(int n, int density);

// Where the radio mast stands: the top of the ridge north-east of the default airport, inside the
// airport's tile. Latitude and longitude, degrees.
void DATAGEN_radio_mast_position(double* lat, double* lon);
