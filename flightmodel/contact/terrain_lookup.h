// Which triangle of the loaded terrain lies under a point of the local frame (x east, z south,
// metres), and whether the ground there is water.
//
// Every caller owns a numbered cache slot, its checker (0..REN_PROBE_SLOTS - 1, the ground-probe
// fields of `ren`): 0-9 the aircraft's centres of gravity, 10 map and camera, 11-15 ships,
// 23 network objects, 24 and 29-38 airport drawing, 26 scenery building, camera and flight start,
// 27 the shadow texture, 40-63 weapons, 66-75 fires, 77-80 balloons, 82-92 the user's tyres and
// 93-188 the user's other contact points and propellers. A slot remembers the last triangle found
// for it; the search starts there and widens to its polygon, its patch, its tile and the whole
// region. The cache points into the tiles' height-test patches, so whoever clears a tile resets
// every slot (clear_terrain_cache) before a slot is used again.
//
// A checker outside the slot range and a non-finite point find nothing and write nothing.
// Main thread only.
#pragma once

struct ytest_patch_struct;
struct ytest_pol_struct;
struct d3_struct;

// 1 when a triangle under (x, z) was found and stored in the slot, else 0 and the slot keeps
// what it had. Counts the find in ren.num_ins_finds, num_fas_finds or num_slo_finds.
int find_terrain_poly(float x, float z, int checker);
// The searches of one tile, one patch, one polygon and one triangle; 1 on a hit, which is
// recorded in the slot. lat and lon are the tile's row and column in xdeg. A null patch, polygon
// or vertex finds nothing; a polygon's trailing vertices that make no whole triangle are ignored.
int find_in_deg(int lat, int lon, float x, float z, int checker);
int find_in_pat(int lat, int lon, ytest_patch_struct* patch, float x, float z, int checker);
int find_in_pol(int lat, int lon, ytest_patch_struct* patch, ytest_pol_struct* pol, float x,
                float z, int checker);
int find_in_tri(int lat, int lon, ytest_patch_struct* patch, ytest_pol_struct* pol,
                d3_struct* geo0, d3_struct* geo1, d3_struct* geo2, float x, float z, int checker);

// 1 for the water surface code (all bits set).
int decode_surface_wet(unsigned surface);
// 1 when (x, z) counts as water: over a water patch, and wherever no ground is found (off the
// region shrunk by 2,500 m, or no triangle).
int terrain_is_wet(float x, float z, int checker);
// 1 when the user's aircraft stands over water; 0 over a runway, a ship or an object top.
int wheels_are_wet();

// Empties every slot: the triangle cache and the runway cache. Run after clearing any tile.
void clear_terrain_cache();
