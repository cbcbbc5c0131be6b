// Scenery made in code for the ground-height query: a region, tiles of height-test patches from
// a height function, a local airport with runway strips, ships and object tops.
//
// Free of GoogleTest, so the benchmarks build the same scenes. Everything built here lives in the
// process's global records (xdeg, vec_apt, vec_rwy_geo, msc, env); TERRAIN_clear_scene destroys
// the tiles' patches and empties every query slot, and a test ends with it.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Height (m) of the ground at (x, z) of the local frame.
using terrain_height_fn = std::function<float(float x, float z)>;

// y = y0 + sx x + sz z.
terrain_height_fn TERRAIN_plane(float y0, float sx, float sz);
// A round hill of the given height and radius on flat ground at y0.
terrain_height_fn TERRAIN_hill(float y0, float cx, float cz, float height, float radius);

// The region with south-west corner lat_sou, lon_wes on the planet (0 Earth, 1 Mars): env.planet,
// lat_sou, lon_wes, con.planet_rad (through the planet table) and the four bounds as the region
// load computes them.
void TERRAIN_set_region(int planet, float lat_sou, float lon_wes);
// Only the four region bounds, from env.planet, env.lat_sou and con.planet_rad.
void TERRAIN_set_region_bounds();

struct terrain_tile_def {
  int lat = 0, lon = 0;                    // tile row and column in xdeg
  float x1 = -5000.0f, z1 = -5000.0f;      // the tile's box, local metres
  float x2 = 5000.0f, z2 = 5000.0f;
  float cell_m = 500.0f;                   // side of the square cells, two triangles each
  int cells_per_patch = 4;                 // side of a patch in cells
  unsigned surface = 0;                    // patch_surface of every patch; all ones is water
  terrain_height_fn height = TERRAIN_plane(0.0f, 0.0f, 0.0f);
};

// Destroys the tile's patches and empties every query slot, resets the tile's index (7 levels,
// strict, over the box padded by 100 m) and files square patches of one polygon each, triangles
// clockwise seen from above. Returns the patch count.
int TERRAIN_build_tile(const terrain_tile_def& tile);
// Destroys the patches of every tile and empties every query slot.
void TERRAIN_clear_scene();

struct terrain_runway_def {
  float x0 = 0.0f, z0 = 1000.0f;   // centre of end 0, local metres
  float x1 = 0.0f, z1 = -1000.0f;  // centre of end 1
  float width = 40.0f;
  int sections = 5;                // cross-sections, end 0 first
  float y0 = 0.0f;                 // height at end 0
  float slope = 0.0f;              // rise per metre from end 0 towards end 1
  unsigned char surf_tex = 'q';    // paved: no friction change, no surface bump
  float roughness = 0.0f;
  std::string num = "36";          // runway number text; 'x' first marks a taxiway
};

// The cross-sections the runway build gives a plain strip of this length and width: segments
// about as long as the runway is wide (length over width to the nearest whole number, halves up,
// at least 3), one more section than segments. Tests that roll on a sloping runway lay it with
// these sections, so its seams fall where a built runway's do.
int TERRAIN_built_sections(float len, float width);

// Appends one airport with these runways to vec_apt, builds their strips into vec_rwy_geo as the
// runway build lays them (each cross-section with the unit normal of its plane, which the ground
// query turns into the plane's slopes), and makes it the local airport: msc.loc_apt_wrl, the box from every
// strip's first and last cross-section, an emptied runway grid and apt_lcl_max 0. Returns the
// airport's index.
int TERRAIN_add_airport(const std::vector<terrain_runway_def>& runways);

// Ship h's pose and rates (degrees, degrees per second), as the ship pass leaves them.
void TERRAIN_set_ship(int h, float x, float y, float z, float psi, float the = 0.0f,
                      float phi = 0.0f, float vthe = 0.0f, float vpsi = 0.0f, float vphi = 0.0f);
// Advances the carrier at 15 m/s and the frigate at 10 m/s along their headings.
void TERRAIN_move_ships(float dt);
// What the drawing pass found under the user's aircraft.
void TERRAIN_set_over(int carr, int frig, int obs_last, float obj_y_top);
