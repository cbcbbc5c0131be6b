// Reading a legacy environment tile of one scenery package into the tile record.
//
// ENV_read_tile is the spine of the legacy tile read, in this fixed order: the file found in the
// package ("Earth nav data:" or "Mars nav data:", the tile's ZAD name with ".env") and mapped;
// the header tried as version 650, 631, then 61 (anything else, a missing or an empty file: no
// tile, 0 without an alert); the land-use table on the first accepted tile of the run; the vertex
// grid and its mesh; the grid fixes; on Earth the objects, the linear-segment lists and the
// custom texture names, all decoded and range-checked before any of them is handed on, in that
// order, to its step; the vertex normals. A damaged tile (one cut inside its grid, a section or a
// value, or one a step marks refused) is refused: one error-log line "Legacy tile refused,
// file=<path>: <reason>", the tile slot as clear_degree left it, and 0, so that the tile loader
// goes on with the next source. Out-of-range vertices, objects and segment points stay the fatal
// alerts of the file's own contract.
//
// Then the texturing, the patches and render layers, the road network (definition and
// finalisation) and the hand-off of the objects and roads to the bucketing. Main thread only;
// not reentrant.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "scenery/build/env_file.h"

// Loads the legacy environment tile whose south-west corner is lat_file, lon_file (whole
// degrees) from the package folder `package` into xdeg[lon_os][lat_os]; nonzero when the package
// had the tile and it was loaded, 0 otherwise.
int read_ENV_file(int lat_file, int lat_os, int lon_file, int lon_os, const std::string& package);

// The spine over the package's file (arguments and result as read_ENV_file): 1 for a tile it
// accepted, 0 for none or a refused one.
int ENV_read_tile(int lat_file, int lat_os, int lon_file, int lon_os,
                  const std::string& in_package);
// The same over the bytes of a file already in memory; env_path is the name the alerts and the
// refusal line give.
int ENV_read_tile_bytes(const unsigned char* bytes, long size, int lat_file, int lat_os,
                        int lon_file, int lon_os, const std::string& in_package,
                        const std::string& env_path);
// The same with the texturing and patches over the south-west cells_i x cells_j cells of the
// grid only (each clamped to 1 .. the tile's), their bounds those of that part, and everything
// else read and checked in full: the fuzz target's load at the cost of a part of the grid, so an
// input's work follows its size. ENV_read_tile_bytes is this with the whole grid.
int ENV_read_tile_bytes_within(const unsigned char* bytes, long size, int lat_file, int lat_os,
                               int lon_file, int lon_os, const std::string& in_package,
                               const std::string& env_path, int cells_i, int cells_j);

// What the steps after the grid are handed.
struct env_tile_ctx_struct {
  int lat_file = 0, lat_os = 0, lon_file = 0, lon_os = 0;
  int version = 0;
  std::string in_package;  // the package folder, for custom objects and textures
  std::string env_path;
};

// The Earth-only steps the decoded records are handed to, in this order: the object models and
// placements, the road chains and power lines (env_roads.cpp), the custom textures. A step that
// finds the tile damaged marks it with ENV_refuse.
void ENV_build_objects(const env_sections_struct& sections, const env_tile_ctx_struct& ctx);
void ENV_build_segments(const env_sections_struct& sections, const env_tile_ctx_struct& ctx);
void ENV_load_custom_textures(const env_sections_struct& sections, const env_tile_ctx_struct& ctx);

// The objects of the tile being read: emptied at the start of every read, filled by
// ENV_build_objects, handed with the roads to the bucketing at its end (each placement's model
// then mapped back from its entry in ZAD_to_SIM) within the tile's bounds widened by 100 m.
struct io_objct_struct;
void ENV_begin_objects();
void ENV_hand_off_objects(int lat_file, int lon_file, int lon_os, int lat_os);
const std::vector<io_objct_struct>& ENV_object_instances();
const std::vector<int>& ENV_ZAD_to_SIM();

// The last accepted read: its version, where the cursor stopped, and the records handed on
// (empty on Mars), and how long its steps took. For tests and the benchmark.
struct env_last_read_struct {
  int version = 0;
  int c_use = 0, c_max = 0;
  env_sections_struct sections;
  // Milliseconds of processor time: decoding with objects, segments and custom textures; texturing
  // (normals, vertex textures, cell layers); patches; the road network; the hand-off of roads and
  // objects to the bucketing, which shows its own progress lines. Everything before the hand-off
  // runs without one, so their sum bounds the longest wait between two lines of a tile load.
  double decode_ms = 0, texturing_ms = 0, patches_ms = 0, roads_ms = 0, hand_off_ms = 0;
};
const env_last_read_struct& ENV_last_read();
void ENV_forget_last_read();
