// What the drawing needs of an aircraft, derived from its record after every load: wing and
// blade meshes with their hinge lines, unit normals, texture coordinates into the two paints,
// the image paths and texture slots, the plan-view size with the ground shadow, and for the
// aircraft editor the paint template.
//
// Each stage is a computation on the records (`veh`, `flt`) and fixed buffers; only the outer
// layer (textures, template files) reaches the texture manager and the drawing state, through
// geo_tex_iface_class. Counts are read within their ranges (`els` 0..10, `s_dim` 0..20, `r_dim`
// 0..18) whether or not a record passed the load-time sanitiser, and non-finite coordinates
// never reach an image. Main thread only.
#pragma once
#include <string>

class geo_tex_iface_class;
struct veh_part_struct;

// ---- small services ---------------------------------------------------------------------------

// Control-surface kinds of control_crat.
enum {
  CTRL_AIL1 = 1, CTRL_AIL2 = 2, CTRL_SPO1 = 3, CTRL_SPO2 = 4, CTRL_YAWB = 5, CTRL_ELEV = 6,
  CTRL_RUD1 = 7, CTRL_RUD2 = 8, CTRL_FLA1 = 9, CTRL_FLA2 = 10, CTRL_SBRK = 12
};

// Chord of control surface `control` over the local wing chord at `el` elements from the root
// of wing slot en (0..55) of aircraft p; the surface's chord runs linearly between its two ends
// (their mean when both ends sit at one element). 0 for kind 11 or an unknown kind, and where
// the wing's chord is 0 or not finite (a pointed tip). A slot out of range gives 0.
float control_crat(int p, int en, float el, int control);

// Texture slot of paint t (0, 1) of aircraft p; lit 1 its lit layer: 357 + lit + 2 t + 4 p.
int tex_p_en(int lit, int t, int p);

// Drops the last four characters (the extension) of a path of five characters or more and
// returns 1; a shorter path stays whole and gives 0.
int nuke_ext(std::string* path);

// Weapon slot i of aircraft p can hold a weapon: i within 0..23 and its `type` nonzero.
// Slot 24 (the editor's import slot) never counts.
int wpn_can_exist(int p, int i);

// ---- stages -----------------------------------------------------------------------------------

// Stage 1: for every present wing and blade slot 0..55 the mesh `geo_xyz` of each element's two
// edge stations, the hinge points `co_xyz` and hinge axes `ca_xyz`. A surface without elements
// keeps its old mesh.
void GEO_wing_meshes(int p);

// Stages 2 and 3: unit normals `nrm_xyz` of every present part and weapon body.
void GEO_normals(int p);
// The normals of one mesh: kind 0 wing or blade (g the sign factor), kind 1 body or weapon.
// A mesh too small for its neighbour rules gets (0, 1, 0) at every point in use.
void GEO_part_normals(veh_part_struct& part, int kind, float g);

// Stage 4: texture coordinates `st` of every present part and weapon body.
void GEO_tex_coords(int p);

// Stage 5: the aircraft's image paths.
struct geo_paths_struct {
  std::string base;          // the aircraft path without ".acf"
  std::string paint[2];      // "_paint.png", "_paint2.png"
  std::string paint_lit[2];  // "_paint_LIT.png", "_paint2_LIT.png"
  std::string prop;          // "_prop.png"
  std::string flame;         // "_flame.png"
  std::string legacy[7];     // the legacy panel sheets, in slot order
};
void GEO_paths(int p, geo_paths_struct* paths);

// Stage 6: draws paint texture t of aircraft p into `canvas` (3 bytes per pixel, rows `stride`
// pixels apart, dx x dy pixels in use; rows counted from the bottom). dump_start: a fresh
// template; otherwise the touch-up, which keeps what lies under the parts and blacks out the
// rest of each part rectangle.
void GEO_template_raster(int p, int t, int dump_start, unsigned char* canvas, int stride, int dx,
                         int dy);
// The whole template stage: reads each paint, draws, writes the BMP files. 0 after a failed
// write (nothing more is written), else 1.
int GEO_paint_template(int p, int dump_start, int touch_up, const geo_paths_struct& paths,
                       geo_tex_iface_class& tex);

// Stage 7: the drawing-state reset and the texture loads of aircraft p.
void GEO_load_textures(int p, const geo_paths_struct& paths, geo_tex_iface_class& tex);

// Stage 8: `size_x`, `size_z`, `size_tot`. With `image` (pixDIM x pixDIM, 4 bytes per pixel) the
// shadow pass runs too: the sizes get their margin and the hard silhouette goes into the alpha
// bytes (white, alpha 0 elsewhere). pixDIM is limited to 1..1024.
void GEO_plan_size(int p, unsigned char* image, int pixDIM);
// One body quad of the shadow: corners 1 to 4 as (column, row) in image pixels; with at least
// three distinct corners, every pixel of its box on the inner side of the edges 1-4, 4-3, 3-2,
// 2-1 gets alpha 255 (a quad of the opposite winding fills nothing). Clipped to the image.
void GEO_shadow_quad(unsigned char* image, int pixDIM, const float corners[4][2]);
// The in-place 3 x 3 box blur of the shadow's alpha over the interior pixels.
void GEO_blur_alpha(unsigned char* image, int pixDIM);

// Stage 8 with textures, on the real scratch image: pixDIM from the texture scale, the raster,
// the blur, then the load into slot 278 + p.
void GEO_shadow_texture(int p, geo_tex_iface_class& tex);
