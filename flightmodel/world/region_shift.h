// The scenery region that follows the user's aircraft, and the local frame centred on it.
//
// The region is lat_secs by lon_secs one-degree tiles with its south-west corner at env.lat_sou,
// env.lon_wes; the local frame (x east, y up, z south, metres) has its origin on the planet's
// sphere at the region's centre. check_for_shift moves the region one degree when the aircraft
// nears an edge, or recentres it after a jump; load_region rebuilds it around the new corner while
// shift_region carries every moving thing into the new frame on a worker. Main thread, except
// shift_region, which runs on a worker while the main thread only empties the old region.
#pragma once

// Region-move codes of load_region and shift_region.
enum {
  REGION_JUMP = 1,   // recentred on the aircraft; the caller places it again
  REGION_WEST = 2,
  REGION_EAST = 3,
  REGION_NORTH = 4,
  REGION_SOUTH = 5,
};

// Stores the user's position (degrees) in flt[0] and moves the region when needed. A position
// out of range or not a number (it may come from a situation, a datagram or a plug-in) changes
// nothing; the first one of a run writes one line to the error log.
void check_for_shift(double lat, double lon);

// Forgets that a bad position was logged, as at program start (tests and the harness call it).
void REGION_reset_state();

// Rebuilds the region around env.lat_sou, env.lon_wes (already set; typeshift one of the codes
// above): its extent, the frame shift, the tiles, then fires and ships anew, and tells the
// plug-ins (event 6). Shows two progress lines.
void load_region(int typeshift);

// Carries the aircraft the simulator moves (with the ground their last step found under them,
// kept as far below), the fires, ships, wakes, cameras, puffs, rounds, free-flying weapons and
// the cloud origin into the frame of the current region, reached by a one-degree step of
// direction dir; a jump only sends ships 0-3 away. 1 done, 0 for another code.
int shift_region(int dir);

// The turn (scalar first, normalised, double precision) that carries local-frame coordinates of
// the region centred at latitude lat_old into the frame of the one centred at lat_new whose west
// edge lies dlon degrees east of the old one.
void region_shift_quat(double lat_old, double lat_new, double dlon, double q[4]);
