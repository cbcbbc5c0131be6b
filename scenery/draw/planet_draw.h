// The planet seen from orbit: the globe drawn in place of the terrain once the eye is high enough.
//
// Two sets of display lists: the whole globe at one-degree spacing from the two half-globe
// textures (references 301 and 302, loaded by the planet's set-up), and on Earth the 30 x 30
// degree area under the eye from nine 10-degree patch textures ("earth orbit textures:+40-080.png",
// south-west corner). Both are rebuilt only when the whole-degree tile, the patch corner, the
// planet or the planet-drawing setting change, and replayed on other frames. Main thread, GL
// context current.
//
// The globe is cut into 5-degree tiles and the patches kept apart, each its own list: from orbit
// only a small cap of the planet is above the horizon and less of it in the view, and a replay
// calls only the tiles that can reach the screen (the camera is the one in xcam), and leaves out
// the globe's tiles under the patches it replays, which cover them face for face. The faces facing
// away are culled by GL anyway, and the ones facing the eye never overlap, so the picture is the
// one of the whole globe.
#pragma once

#include <string>

class xcam_class;

const int PLANET_TEX_WEST = 301;  // the western half-globe (longitudes -180..0)
const int PLANET_TEX_EAST = 302;  // the eastern half-globe (longitudes 0..180)
const int PLANET_PATCHES = 3;     // patches a side around the eye's patch

// What one view asks of the globe, and the values the next view compares against.
struct planet_check_struct {
  // Stored from the last check; -1 before the first, so the first view rebuilds everything.
  int o_lon_REG_1 = -1, o_lat_REG_1 = -1;
  int o_lon_deg_1 = -1, o_lat_deg_1 = -1;
  int o_draw_planet = -1, o_planet = -1;
};

struct planet_decision_struct {
  int lon_REG_1, lat_REG_1;  // patch corner: longitude + 180 and latitude + 90, multiples of 10
  int reset_tex, reset_geo;  // reload the nine patch textures; rebuild both lists
  int plot_lo_res, plot_hi_res;  // replay the globe; replay the patches
  int run_lo_res, run_hi_res;    // whether the globe's and the patches' routines run at all
};

// The decision of one view from the region's south-west corner (degrees), the setting, the
// planet (0 Earth, 1 Mars) and the eye's height above sea level (m); updates the stored values.
planet_decision_struct PLANET_decide(planet_check_struct* check, float lon_wes, float lat_sou,
                                     int draw_planet, int planet, float view_ele_msl);

// Longitude and latitude indices (longitude + 180 in 0..359, latitude + 90 in 0..170) of patch
// (u, j), u the longitude column and j the latitude row 0..2 around the corner.
void PLANET_patch_index(int lon_REG_1, int lat_REG_1, int u, int j, int* lon_idx, int* lat_idx);

// The patch file of the patch whose south-west corner has these indices:
// "earth orbit textures:" + latitude with sign and two digits + longitude with sign and three
// digits + ".png".
std::string PLANET_patch_name(int lon_idx, int lat_idx);

// The texture loader the patches use: require, load type, reference, filter type, file name; and
// its unload. The drawing binds the texture manager; tests give their own.
struct planet_textures_struct {
  int (*load)(int require_tex, int load_type, int manual_ref, int filter_type,
              const std::string& hard_path);
  void (*unload)(int ref);
};

// The nine patch textures for a new corner: the old ones (but the ocean) unloaded, each patch
// loaded, a missing one replaced by the ocean texture.
void PLANET_load_patches(int lon_REG_1, int lat_REG_1, int ocean_ref,
                         int tex_ref[PLANET_PATCHES][PLANET_PATCHES],
                         const planet_textures_struct& tex);

// The unit normal of the surface at a grid point from its east and north neighbours: the cross
// product of (east - p) and (north - p), or (0, 1, 0) where that vanishes (at a pole).
void PLANET_grid_normal(const float p[3], const float east[3], const float north[3], float n[3]);

// A tile of the globe's drawing: the sphere around its points (local frame, m) and the spread of
// its points as seen from the planet's centre.
struct planet_tile_struct {
  double centre[3] = {0.0, 0.0, 0.0};
  double radius = 0.0;
  double dir[3] = {0.0, 1.0, 0.0};  // unit vector from the planet's centre towards the tile
  double spread = 0.0;              // radians: the widest angle between `dir` and a point
};

// The bounds of `count` points (three floats each) on the sphere of `planet_rad` around
// `planet_centre`.
planet_tile_struct PLANET_tile_bounds(const float (*points)[3], int count,
                                      const double planet_centre[3]);

// The eye of one view as the tile test needs it: the camera GL draws with (xcam), its clipping
// to the true far plane, and the eye's place against the planet.
struct planet_eye_struct {
  xcam_class* cam = nullptr;  // owned by the caller; its culling far plane is the true far one
  double dir[3] = {0.0, 1.0, 0.0};  // unit vector from the planet's centre towards the eye
  double horizon = -1.0;  // radians round the planet from under the eye to the horizon; -1: none
};

// Prepares `cam` (a copy of the view's camera, changed here) for the tile tests of one view with
// the planet of `planet_rad` around `planet_centre`.
planet_eye_struct PLANET_eye(xcam_class* cam, const double planet_centre[3], double planet_rad);

// Whether a tile may put a pixel on the screen of that view: some face of it may face the eye
// above the horizon, and its sphere meets the view between the near and the far clipping planes.
// Errs on the side of drawing.
bool PLANET_tile_seen(const planet_tile_struct& tile, const planet_eye_struct& eye);

// Whether, through `cam` (a perspective camera; its eye position is cached by the call) on a
// viewport of `view_w_px` x `view_h_px` pixels, every pixel that shows the planet of `planet_rad`
// around `planet_centre` spans at most half a texel along each screen axis, for texels of at
// least `texel_m` metres a side on the ground. Then a mipmapped texture draws there from its
// first level alone, as the minification filter is never chosen: the patches are drawn so,
// which spares the software rasteriser the level choice at every pixel. False whenever in doubt:
// an orthographic camera, the eye at or under the surface, the planet's rim in the view.
bool PLANET_texels_magnified(xcam_class* cam, int view_w_px, int view_h_px,
                             const double planet_centre[3], double planet_rad, double texel_m);

// Draws the globe when the eye is high enough for it, and manages its lists and textures.
void OGL_manage_planet();
// Whether OGL_manage_planet draws anything from an eye this high above sea level (m): below the
// lowest height at which either the patches or the globe show, it only keeps its lists.
bool PLANET_shown_from(float view_ele_msl);

// Forgets the lists, the patch textures and the stored values, as at program start; the ocean
// texture is looked for again. For a new GL context (tests).
void PLANET_reset();
