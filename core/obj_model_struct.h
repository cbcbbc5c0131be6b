// Object models loaded from object files: the global list `vec_mod`, addressed by index (-1 is
// no model), and their levels of detail with the action lists the object drawer plays.
//
// Models are only appended and live until exit; callers keep indices, never references, since
// appending may move the elements. Copies share display lists and textures, which nothing ever
// frees. Main thread only (loading needs the OpenGL context).
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

// One drawing action: its number and up to six values.
struct vec_act_struct {
  int act;
  float dat[6];
};

// One level of detail, drawn while the squared viewing distance lies between its two limits
// (both included).
struct vec_lod_struct {
  int dl_day = 0;  // display list of the unlit drawing
  int dl_nit = 0;  // display list of the lit drawing
  // The same drawings without the state commands they open with, made on first need for the
  // repeats of this level in an object run (scenery/draw/obj_draw.h); 0 until made, -1 when a
  // repeat cannot leave them out. The units each list was made with.
  int dl_day_rest = 0;
  int dl_nit_rest = 0;
  int day_units = 0;
  int nit_units = 0;
  float dis_near_sqr = 0;  // m^2
  float dis_far_sqr = 0;   // m^2; -1 means no far limit
  std::vector<vec_act_struct> vec_act;
  // The whole list once the simulator has kept only the per-frame commands in vec_act (its
  // drawing is compiled by then); a forest plants its trees from their geometry. Empty otherwise.
  std::vector<vec_act_struct> vec_act_whole;
};

struct vec_mod_struct {
  std::string path;  // the path the model was loaded from, as the caller gave it
  int tex_ref_1 = 0;  // day texture; the blank texture when its own does not load
  int tex_ref_2 = 0;  // lit texture, 0 for none
  std::vector<vec_lod_struct> vec_lod;  // in file order; never empty once loaded
  float cull_center_xyz[3] = {};  // culling sphere in the object's own frame, m
  float cull_radius = 0;
};

// Defined with the other globals in core/hl_types.cpp.
extern std::vector<vec_mod_struct> vec_mod;
extern std::unordered_map<std::string, int> vec_mod_index;
