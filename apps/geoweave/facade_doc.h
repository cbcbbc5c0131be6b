// The facade editor's document and the state its screen, its file commands and its previews
// share: the edited facade, the loaded texture, the dirty and rebuild flags, the selections.
// Main thread only.
#pragma once
#include <string>

#include "scenery/formats/facade_obj.h"

// The facade texture always lives in this texture reference.
inline constexpr int GW_FACADE_TEX = 335;

struct gw_facade_doc_struct {
  FacadeObj_t facade;
  std::string texture_path;  // full path of the loaded texture, shown on the screen
  bool has_tex = false;
  bool is_dirty = false;
  bool needs_rebuild = true;
  bool first_time = true;
  int selected_lod = 0;
  int lod_scroll = 0;
  int selected_wall = 0;
  int fac_scroll = 0;
  int show_floors = 2;
  float preview_the = 0.0f;
  float preview_psi = 0.0f;
  float preview_zoom = 1.0f;
};
extern gw_facade_doc_struct gw_fac;

// Writes the facade file: the "A" / "800" / "FACADE" header, the texture lines, the flags and
// every level with its roof points and walls, each line ending in CR LF. The old file is
// replaced only once the new one is whole. Counts larger than their lists write only the
// ranges the lists hold. False (nothing changed on disk) when the file could not be written.
bool SaveFacadeObjFile(const char* path, const FacadeObj_t& obj);

// The name a texture at `tex_path` gets in a facade file at `fac_path`: the path below the facade
// file's folder with ':' separators. False when the texture lies elsewhere or its name holds a
// blank, a tab or '#', which the reader could not take back.
bool GW_facade_texture_name(const std::string& fac_path, const std::string& tex_path,
                            std::string* name);

// Whether a texture name read from a facade file may be opened below the file's folder: not
// empty, relative, without a ".." part.
bool GW_facade_texture_name_ok(const std::string& name);

// Holds every count of a wall inside its list: left within 0..n, right within 0..n - left,
// centre the rest; the floors alike.
void GW_hold_wall_counts(FacadeWall_t* w);

// The roof rule after a change of the roof slope: a sloped roof needs a top floor; one middle
// (else bottom) floor becomes it. Acts only on a wall with floor ranges.
void GW_apply_roof_rule(FacadeWall_t* w);

// The wall a new document's "Add Wall" gives: one repeating panel and one repeating floor over
// the whole texture, 0..100 m, scale 1.
FacadeWall_t GW_default_wall();

// The texture button: the open dialog for pictures, then the texture is loaded and named.
void GW_choose_facade_texture();
// The first frame of the facade screen: reopens the facade the preferences name.
void GW_reopen_facade();
// Loads `path` into the facade texture reference; false, with `fault` (when given) saying why,
// when it cannot be read: the texture shown before then stays. A picture the readers refuse is
// only a warning.
bool GW_load_facade_texture(const std::string& path, const char** fault = nullptr);

// The level list's entry: "LOD i (near-far)", distances truncated; the wall list's "Facade i".
std::string GenLODNames(int i);
std::string GenFacadeNames(int i);
// A field for a double: a float field whose change alone is written back.
int BTN_dob_range(float x, float y, double* var, int dig, int dec, float lo, float hi,
                  const std::string& label);
double dob_lim(double v, double lo, double hi);

// ---- the texture view and its strips (facade_texture_view.cpp) ------------------------------

#include <utility>
#include <vector>

// The texture view's box, the panel strip under it and the floor strip to its left.
inline constexpr float GW_TEX_LEFT = 100.0f, GW_TEX_BOTTOM = 150.0f;
inline constexpr float GW_TEX_RIGHT = GW_TEX_LEFT + 512.0f, GW_TEX_TOP = GW_TEX_BOTTOM + 384.0f;
inline constexpr float GW_PANED_TOP = GW_TEX_BOTTOM - 10.0f, GW_PANED_BOTTOM = GW_PANED_TOP - 50.0f;
inline constexpr float GW_FLRED_RIGHT = GW_TEX_LEFT - 10.0f, GW_FLRED_LEFT = GW_FLRED_RIGHT - 50.0f;

struct gw_tex_view_struct {
  float tex_zoom = 1.0f;  // texture pixels per screen unit
  float tex_x_off = 0.0f, tex_y_off = 0.0f;  // the texture pixel at the view's lower left
  int drag_s = -1, drag_t = -1, drag_roof = -1;
  float ldmx = 0.0f, ldmy = 0.0f;
};
extern gw_tex_view_struct gw_tv;

float pix_to_tex_x(float px);
float pix_to_tex_y(float py);
float tex_to_pix_x(float tx);
float tex_to_pix_y(float ty);

using gw_ranges = std::vector<std::pair<float, float>>;
// A strip's click at texture fraction s, the mouse at screen coordinate m (`to_pix` gives the
// screen coordinate of a texture pixel): picks the edge within 3 units, else makes a range (a
// front one, a back one or a split). Returns the held edge, or -1 for a strip without ranges.
int GW_strip_click(gw_ranges* r, int* first, int* mid, int* last, float s, float m, float size,
                   float (*to_pix)(float));
// Moves the held edge to s within its neighbours.
void GW_strip_drag(gw_ranges* r, int edge, float s, float size);
// Lets go of the held edge at s: dragged a tenth off the texture or onto a neighbour, the range
// beside it goes (merging at an inner edge); else the edge stays at s within the texture.
void GW_strip_release(gw_ranges* r, int* first, int* mid, int* last, int edge, float s,
                      float size);
// Wheel steps over the view at (mx, my): away halves the zoom, towards doubles it, within
// 1/1024..16, the texture point under the mouse staying put.
void GW_tex_view_wheel(float mx, float my, int steps);
// A roof point let go at (s, t): on the texture (a tenth around it counts) it is held to it,
// else it is removed.
void GW_roof_release(FacadeLOD_t* lod, int k, float s, float t);
// The view, the strips and their mouse work for one frame.
void GW_facade_texture_view(FacadeLOD_t* lod, FacadeWall_t* wall);

// ---- the 3-D preview (facade_preview.cpp) ----------------------------------------------------

#include "core/geometry.h"

struct gw_preview_struct {
  float l = 650.0f, b = 200.0f, r = 950.0f, t = 500.0f;  // the box
  Polygon3 base_points{Point3(10, 0, 10), Point3(10, 0, -10), Point3(-10, 0, -10),
                       Point3(-10, 0, 10)};
  int base_pt = -1;
  unsigned preview_dl = 0;
  bool has_dl = false;
  float model_min[3] = {0, 0, 0}, model_max[3] = {0, 0, 0};
  float model_ctr[3] = {0, 0, 0};
  // The fit kept while a frame builds nothing, so the camera never flies off.
  float model_radius_sqr = 10000.0f;
  bool freeze_resize = false;
  float lmx = 0.0f, lmy = 0.0f;
};
extern gw_preview_struct gw_pv;

// The footprint to `sides` corners (1..9): extra corners go from the end, missing ones are the
// midpoint of the closing side.
void GW_set_sides(int sides);
// The builder's receiver: the selected level's primitives into the open display list, the
// model box widened to each vertex.
void extrude_DL(int polyType, int count, const float* xyz, const float* st, float inNearLOD,
                float inFarLOD, void* ref);
// Fits the camera to the box of the last build; a build without geometry keeps the last fit.
void GW_fit_preview();
// Wheel steps over the preview: away scales the model up by 1.0625 a step.
void GW_preview_wheel(int steps);
// The sides entry and the preview itself for one frame.
void GW_sides_entry(float top);
void GW_facade_preview();
