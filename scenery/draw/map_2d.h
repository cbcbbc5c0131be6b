// The 2-D map: a top-down view of the loaded region and the ground point under the mouse.
//
// One call draws one frame of it in two phases. The 3-D phase puts a perspective camera straight
// above the map centre (zoom.Pmap_*) and draws the terrain in the open tab's chart style, the
// flight path and, in tabs 2 to 4, the roads. Then every object to be marked is projected once
// into the list of screen points plot_2d, and the 2-D phase draws from that list alone: airway
// lines and labels, every other mark through plot_icon, and in tab 3 the weather radar between the
// cloud field's corners. Entries 0 and 1 of plot_2d are always those two corners; marks follow.
//
// The arithmetic (which marks a tab shows, their colours, the camera, the mouse point, the road
// fade, the mark list itself and the airway labels) is pure and takes its inputs as arguments;
// plot_2d_map gathers them from the globals and draws. Main thread only, GL context current.
#pragma once
#include <vector>

struct RoadChain_t;
class RoadData;
struct RoadDef_t;

// One map mark in logical screen pixels.
struct plot_2d_struct {
  float x_pix, y_pix;
  float psi;    // heading of the icon, degrees turning right from screen up
  int type;     // mark type (MAP_MARK_* of scenery/draw/map_icons.h)
  int index;    // the object's index in its own list
  int color;    // palette entry of the icon and its texts
};

// The marks of the last frame drawn; every plot_2d_map call empties and refills it.
extern std::vector<plot_2d_struct> plot_2d;

// Draws the map for this frame and writes the local x and z (metres) of the ground point under
// the mouse (mnw.mx, my) through mx_mtr, mz_mtr; the mouse may lie outside the map, the caller
// decides whether to use the point. An empty map rectangle draws nothing and gives the middle of
// the region.
void plot_2d_map(float* mx_mtr, float* mz_mtr);

// The map keeps the picture of its ground (the terrain in the tab's style and the airports)
// between frames and draws it afresh only when the camera, the rectangle, the tab or the loaded
// scenery change. The ground is drawn over what the caller drew beneath the rectangle, which
// shows where no terrain reaches. Forgetting it makes the next frame draw it again.
void MAP_forget_ground();
// Whether a picture of the ground is kept now.
bool MAP_ground_kept();

// The map window's 3-D view of the ground: OGL_terrain_grid(1, 0) under the camera the caller
// set (GL's viewport and matrices, xcam's, the scissor box as the view's rectangle, depth
// cleared there), with the ground's picture kept between frames like the 2-D map's: drawn afresh
// only when the camera, the lights, the rectangle, the tab or the loaded scenery change, and
// every frame while the world's cloud shadow or landing light is set (ren.shadow_final_tex,
// ren.plot_lan_litemap), which reach the airports. What moves over the ground is drawn every
// frame. MAP_forget_ground forgets this picture too.
void MAP_terrain_3d();
// Whether a picture of the 3-D view's ground is kept now.
bool MAP_ground_3d_kept();
// The terrain of the 3-D view is drawn at the detail its pixels can show: patches are thinned
// on the lattice (scenery/draw/terrain_lod.h) this gives for the view's distance from the point
// it turns about, the projection's x scale P[0] and the viewport's width in pixels.
float MAP_terrain_3d_lattice_m(float distance_m, float proj_xx, int viewport_w);
// Off, the 3-D view draws every patch in full, to hold its picture against the thinned one.
// Returns the setting before; on by default.
bool MAP_set_terrain_3d_lod(bool on);

// Appends one mark at the local point (x, y, z), projected with the current camera (only while
// the map's 3-D camera is set).
void push_plot_2d_xyz(float x, float y, float z, float psi, int type, int index, int color);
// The same at a latitude, longitude (degrees) and elevation (metres).
void push_plot_2d_lle(double lat, double lon, double ele, float psi, int type, int index,
                      int color);

// ---- rules ---------------------------------------------------------------------------------------

// Navaids are marked in tabs 0 and 1, in tab 2 above zoom 1.5, and always in the editor's map.
bool MAP_navaids_shown(int tab, float zoom, int variant);
// Fixes where navaids are, above zoom 5.
bool MAP_fixes_shown(int tab, float zoom, int variant);
// The airway mark type of a tab: low airways (22) in tab 0, high ones (23) in tab 1, else 0.
int MAP_airway_type(int tab, float zoom, int variant);

// Palette entries by tab: airports without and with a tower, navaids with fixes and airways.
struct map_tab_colors_struct {
  int airport, tower_airport, navaid;
};
map_tab_colors_struct MAP_tab_colors(int tab);

// ---- camera and mouse ----------------------------------------------------------------------------

// The region's local bounds, metres (x east, z south; x1 < x2, z1 < z2).
struct map_region_struct {
  float x1, x2, z1, z2;
};

// Half the frustum's extent over its near distance: a 2 x 30/90 wide view.
inline constexpr float MAP_FOV_RAT = 30.0f / 90.0f;

// The camera over the map centre (osx, osz) of a map of dx_pix x dy_pix at `zoom`: high enough
// that the region's height (or its width, when it is the wider for the rectangle) fills the map
// at zoom 1.
struct map_camera_struct {
  float x, y, z;
};
map_camera_struct MAP_camera(const map_region_struct& reg, float dx_pix, float dy_pix,
                             float zoom, float osx, float osz);

// Clip distances from the camera's height and the terrain's under it.
void MAP_clip_distances(float cam_y, float terrain_y, float* near_clip, float* far_clip);

// The region coordinate from lo to hi of a mouse coordinate m, from the pixel coordinates p0, p1
// the two bounds project to; the middle when they project to the same pixel.
float MAP_mouse_axis(float lo, float hi, float m, float p0, float p1);

// ---- roads ---------------------------------------------------------------------------------------

// Opacity of the roads at a map zoom: faint at 1, full from 20 on.
float MAP_road_alpha(float zoom);

// Calls draw(ctx, colour, chain) for each chain of the tile's bucket [0][0] that has both
// junctions and a type its road definitions define, with that type's map colour. Never adds a
// type to the definitions.
using map_road_fn = void (*)(void* ctx, const float rgb[3], const RoadChain_t& chain);
void MAP_tile_roads(const RoadDef_t& def, const RoadData& data, map_road_fn draw, void* ctx);

// ---- the mark list -------------------------------------------------------------------------------

// What the mark list depends on besides the global records.
struct map_marks_args_struct {
  int tab = 0;
  float zoom = 1.0f;
  int variant = 0;
  int draw_boats = 0;
  int planes = 1;  // aircraft slots marked, 0 .. planes - 1
};

// Local point to logical screen pixels.
using map_project_fn = void (*)(void* ctx, float x, float y, float z, float* x_pix,
                                float* y_pix);

// Empties `out` and fills it from the region's lists (apt_lcl_to_wrl, fix_lcl_to_wrl,
// loa_lcl_to_wrl, hia_lcl_to_wrl), vec_nav, env's boats, flt and the cloud field: the two cloud
// corners, then airports (each followed by its start locations in the editor's map), airways,
// fixes, navaids, boats and aircraft, each projected once. Entries of the lists outside their
// records are skipped, as are airports without runways and navaid kinds the map has no icon for.
void MAP_build_marks(const map_marks_args_struct& args, map_project_fn project, void* ctx,
                     std::vector<plot_2d_struct>* out);

// ---- airway labels -------------------------------------------------------------------------------

// An airway segment's line between two marks and its label of `name_chars` characters.
struct map_airway_label_struct {
  float x1, y1, x2, y2;  // the line: the marks' pixels truncated toward zero
  float mid_x, mid_y;
  bool labelled;         // the box and the name are drawn (above zoom 2)
  float box_x, box_y, box_dx, box_dy;
  float text_x, text_y;
};
map_airway_label_struct MAP_airway_label(const plot_2d_struct& a, const plot_2d_struct& b,
                                         int name_chars, float zoom);
