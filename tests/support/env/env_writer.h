// Writes legacy environment tiles (".env") from a description, for the tests, the fuzz seeds and
// the benchmark; the programs only read them. Free of GoogleTest.
//
// The same description gives the same bytes on every machine: 4-byte values are written
// little-endian for the letter 'i' (and any letter but 'a'), big-endian for 'a'; the two
// elevation bytes are always high byte first; names are written as given.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct envw_vertex_struct {
  int32_t code = 0;     // lat/lon code (ENVW_grid_code gives the vertex's own)
  int ele_m = 0;        // metres; stored + 10000, held to 0..65535
  int32_t terrain = 0;  // terrain code (ENVW_terrain_code)
};

struct envw_object_struct {
  int32_t type = 2;
  float lat = 0.0f, lon = 0.0f, hdg = 0.0f;
  std::string name;  // type 8: zero-padded to 150 bytes; 150 or more fill the field, no NUL
};

// A point of a linear-segment list. Lists other than list 4 write `code` (negative: the last
// point of its chain); list 4 writes lat, lon and `flag` ('e' ends a chain).
struct envw_point_struct {
  int32_t code = 0;
  float lat = 0.0f, lon = 0.0f;
  char flag = 'c';
};

struct envw_list_struct {
  std::vector<envw_point_struct> points;
  bool has_end = true;  // 99, or for list 4 a point with the flag 'g'
};

struct envw_tile_struct {
  int planet = 0;  // 0 Earth (151 x 201 vertices), 1 Mars (65 x 65)
  int lat_file = 0, lon_file = 0;
  unsigned char order = 'i';
  int32_t version = 650;
  std::vector<envw_vertex_struct> grid;  // vertex [i][j] at j * (imax + 1) + i
  // Earth only, written after the grid when `sections` is set.
  bool sections = true;
  std::vector<envw_object_struct> objects;
  bool objects_end = true;
  std::vector<envw_list_struct> lists;  // written as given, list 4 in the float form
  std::vector<std::string> textures;    // one 150-byte slot each, in order
};

int ENVW_imax(int planet);
int ENVW_jmax(int planet);
// Number of lists a version carries: 61 four, 631 five, others six.
int ENVW_list_count(int version);
// Byte offset of the end of the grid (header + vertices).
long ENVW_grid_end(int planet);

// The code of vertex [i][j] of a grid of imax x jmax cells: steps i * 9999 / imax and
// j * 9999 / jmax rounded; latitude step * 10000 + longitude step.
int32_t ENVW_grid_code(int i, int j, int imax, int jmax);
// A code from latitude and longitude steps (0..9999).
int32_t ENVW_steps_code(int lat_step, int lon_step);
// land_use + rotation * 100000 + tex_polys * 1e6 + j_into * 1e7 + i_into * 1e8.
int32_t ENVW_terrain_code(int land_use, int rotation = 0, int tex_polys = 0, int i_into = 0,
                          int j_into = 0);

// A tile whose every vertex sits on its grid code, with elevation height(i, j) and land use
// landuse(i, j); on Earth no objects, each list of the version empty, no texture slots.
using envw_grid_fn = std::function<int(int i, int j)>;
envw_tile_struct ENVW_tile(int planet, int lat_file, int lon_file, const envw_grid_fn& height,
                           const envw_grid_fn& landuse);
envw_vertex_struct& ENVW_vertex(envw_tile_struct& tile, int i, int j);

std::string ENVW_write(const envw_tile_struct& tile);

// The file name of the tile below its nav-data folder, e.g. "+30-120/+34-118.env".
std::string ENVW_file_name(int lat_file, int lon_file);
// Writes the tile into package_folder (ending in '/') under "Earth nav data/" or "Mars nav
// data/", making the folders; returns the file's path.
std::string ENVW_write_package(const envw_tile_struct& tile, const std::string& package_folder);

// Damage: the first `length` bytes; `with` written over the bytes from `offset` (growing the
// file when it runs past the end).
std::string ENVW_cut(const std::string& bytes, size_t length);
std::string ENVW_patch(std::string bytes, size_t offset, const std::string& with);
// The 4 bytes of a value in a tile's byte order, for patches.
std::string ENVW_int_bytes(int32_t v, unsigned char order);

// A tile with every section filled, for seeds and the benchmark: rolling heights, land uses
// cycling through 10 numbers (and a custom piece in every seventh cell row), `objects` objects
// (every fourth a custom one with a name), `points` segment points spread over the version's
// lists in chains of 8, `names` custom texture names in the first slots of all 500.
envw_tile_struct ENVW_busy_tile(int planet, int lat_file, int lon_file, int version, int objects,
                                int points, int names);
