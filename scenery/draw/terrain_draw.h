// Terrain drawing: the render layers of the loaded tiles, with the airports, ships, other
// aircraft and network objects drawn between them. The world pass, the 2-D map, the map window
// and the highway-in-the-sky display call it. Main thread, GL context current.
//
// The choices are pure functions (the water frame, the texture units of a layer), so they can be
// checked without GL; the drawing walks their results.
#pragma once

#include "core/hook_table.h"

struct xlay_struct;
struct ogl_proj_struct;

// Texture reference of the current animated water frame (128 + 16 x sea state + frame).
extern int water_tex_ref;
// Real time of the last water-animation step, and the animation's phase 0..1.
extern float o_time;
extern float phase;

// Draws the terrain of the loaded region. `is_map` is 1 for the maps (no fog, chart styles
// unless the map shows the scenery's own textures), `is_hits` 1 for the highway-in-the-sky
// display (the first layer group and the airports only); the world pass passes 0, 0.
void OGL_terrain_grid(int is_map, int is_hits);
// The same for the world pass, with `ground_done` called once the first layer group (the opaque
// ground) is drawn and before the airports: what only shows where no ground was drawn goes there,
// and the ground's depth already hides it. Null calls nothing.
void OGL_terrain_grid_then(int is_map, int is_hits, void (*ground_done)());
// OGL_terrain_grid in its two halves, for a caller that keeps the ground's picture between frames:
// the ground (the layer groups, the airports and the plug-in phases around them; false for the
// highway-in-the-sky display, which stops there; `airports_drawn`, when given, receives whether
// the plug-in phase before the airports let them be drawn) and what moves over it (the ships,
// the other aircraft with their plug-in phases, the network objects).
bool TERRAIN_grid_ground(int is_map, int is_hits, int* airports_drawn = nullptr,
                         void (*ground_done)() = nullptr);
void TERRAIN_grid_movers();

// The drawers of this folder the terrain pass hands over to between its layer groups. The
// record starts bound to them and no program rebinds it; a test binds a recorder in their place
// (to see where the pass stands among the world pass's steps) and puts them back when it ends.
// The drawers of higher folders are reached through the terrain hooks (terrain_hooks.h).
#define TERRAIN_PASS_STEP_ENTRIES(X)                                                               \
  /* The local airports, after the terrain before them, when plug-in phase 4 lets them be drawn;   \
     the pass's own is_map and is_hits (plot_airports). */                                         \
  X(void, plot_airports, (int is_map, int is_hits))

struct terrain_pass_steps_struct {
  TERRAIN_PASS_STEP_ENTRIES(HOOK_MEMBER)
};

// The record in use; every entry is non-null.
const terrain_pass_steps_struct& TERRAIN_pass_steps();
// Replaces the whole record (copied); a null entry does nothing.
void TERRAIN_set_pass_steps(const terrain_pass_steps_struct& steps);
// Back to the drawers.
void TERRAIN_reset_pass_steps();
// Draws one group of layers of every loaded tile: 0 the terrain before the airports, 1 the
// terrain after them, 2 the object instances. `has_fog` is the state cache's fog code (1 off).
void plot_group_layers(int group, int is_map, int is_hits, int has_fog);

// The water animation, pure: sea state from the lowest wind and the waves, frame from the phase.
struct water_anim_struct {
  float phase;
  int level;  // 0..6
  int frame;  // 0..15
  int tex_ref;
};
// Advances `phase` by half a cycle per second of prd_fm and picks the frame.
water_anim_struct TERRAIN_water_step(float phase, float prd_fm, float wind_kts, float wave_m);
// One step of the module's animation, at most once per advance of real_time.
void TERRAIN_animate_water(float real_time, float prd_fm, float wind_kts, float wave_m);

// GL's plain modulate environment, as a unit's mode.
inline constexpr int TERRAIN_MODULATE = 0x2100;

// One texture unit of a layer's set-up: the texture bound, its environment mode and the
// projection loaded onto it (-1 none; PROJ_TILING reads the layer's own size).
struct unit_step_struct {
  int unit;
  int tex;
  int mode;
  int proj;
};
// What a layer is drawn with. `skip`: the map style leaves the layer out. `num_texes` is the
// number of units enabled; `is_water` whether the layer takes the water colour.
struct unit_plan_struct {
  bool skip = false;
  int is_water = 0;
  int num_texes = 0;
  int count = 0;
  unit_step_struct steps[6] = {};
  int shadow_unit = -1;
  int lite_unit = -1;
  // Optional stages left out so the layer fits the units: bit 0 landing light, 1 cloud shadow,
  // 2 night light.
  int dropped = 0;
};
// Everything a layer's set-up depends on besides the layer.
struct unit_plan_input_struct {
  int is_map = 0;
  int is_hits = 0;
  int map_tab = 0;           // the map window's tab
  int shadow_tex = 0;        // cloud-shadow texture of the frame, 0 none
  int plot_litemap = 0;      // the landing-light spot is wanted
  bool lite_spot_ok = true;  // the spot has a size (a light of no width projects nothing)
  int use_night_lite = 0;    // the layer's night texture is on at this darkness
  int units = 4;             // texture units the card offers
  int water_tex = 128;       // the animated water frame
};
unit_plan_struct TERRAIN_unit_plan(const xlay_struct& layer, const unit_plan_input_struct& in);
