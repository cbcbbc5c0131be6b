// Readers of the older aircraft (740, 700) and weapon (1) files. The current readers hand a file
// here when it does not open in the current version; nothing writes these versions.
#pragma once
#include <string>

// 1 when the file at `path` opened as version 700 or 740, its whole image arrived, and it was
// converted into slot p (which IO_acf has cleared). 0 otherwise: a file of another version, a
// missing, empty or cut-off file, or a slot outside 0..ACF_SLOTS-1; the slot is then untouched.
int OLD_IO_acf(const std::string& path, int p);

// 1 when the file at `path` opened as weapon version 1, its whole image arrived, and it was
// converted into weapon slot en of aircraft p, in file units. 0 otherwise, the slot untouched.
int OLD_IO_wpn(const std::string& path, int p, int en);

struct veh_door_struct;

// The geometry services the aircraft conversion needs from the aircraft library
// (acf_geometry_util.h): set_door_geo builds a door's grid and area from its four corners,
// set_base_st gives a slot its default paint-texture rectangles. They are plugged in with the other
// reader hooks at each program's start, since this library sits below the one that holds them;
// without them a converted aircraft has empty door grids and texture rectangles. Each setter
// returns the previous hook; null unplugs it.
using old_door_geo_fn = void (*)(const float* xyz1, const float* xyz2, const float* xyz3,
                                 const float* xyz4, veh_door_struct& door);
using old_base_st_fn = void (*)(int p, int is_old);
old_door_geo_fn OLD_set_door_geo_hook(old_door_geo_fn set_door_geo);
old_base_st_fn OLD_set_base_st_hook(old_base_st_fn set_base_st);
