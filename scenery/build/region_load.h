// Loading the scenery of the region: the region loader (load_region, flightmodel/world/
// region_shift.h) empties the old region with start_region, loads each one-degree tile of the new
// one in the new local frame with IO_scene, then finishes the region with finish_region. The
// flight model calls them through its hooks region_start, region_tile and region_finish
// (flightmodel/state/fm_hooks.h), which the simulator binds. Main thread only; start_region runs
// while the region loader's worker moves the aircraft into the new frame (see start_region).
//
// A tile is filled from the first source that supplies it: each scenery package in priority order
// (its ZAD tile, then its legacy tile), then the application's resources folder, else the
// generated open-water tile. At 100,000 ft or more above ground the simulator reads no file and
// every tile is generated. The scenery editor runs the same three for its single tile: it always
// reads files, and its region finish only releases the airport grid and the edge records.
#pragma once
#include <string>
#include <vector>

// Custom textures the legacy tiles of the loaded region loaded (their references); the next
// start_region unloads them and empties the list.
extern std::vector<int> old_cus_texes;

// Empties the old region and prepares the new one: unloads old_cus_texes, empties vec_rwy_geo and
// the region menus, sets every airport's and navaid's in_reg, lists up to 300 local airports,
// builds the airport height grid and empties the tile-edge records.
void start_region();

// Loads one tile: IO_type 0 the region load (1, a save, is not supported: an alert; any other
// does nothing); lat_file and lon_file the tile's south-west corner in whole degrees (latitude
// held to -90..90, longitude brought into -179..180), lat_os and lon_os its row and column within
// the region.
void IO_scene(int IO_type, int lat_file, int lat_os, int lon_file, int lon_os);

// Builds what needs every tile of the region loaded: runways, beacons and windsocks on the
// terrain, the airport, runway and navaid menus, radio_busy_fac and the local navaid, fix and
// airway lists; then releases the airport grid and the edge records.
void finish_region();

// The tile readers IO_scene tries per package: read_ZAD_file and read_ENV_file unless a test
// puts others in their place. Each answers nonzero when the package supplied the tile.
struct region_readers_struct {
  int (*read_zad)(int lat_file, int lat_os, int lon_file, int lon_os,
                  const std::string& package) = nullptr;
  int (*read_env)(int lat_file, int lat_os, int lon_file, int lon_os,
                  const std::string& package) = nullptr;
};
// Replaces the readers; a null entry restores the real one.
void REGION_set_readers(const region_readers_struct& readers);
