// The one-time start-up of the world art: the scenery packages, the start-up values of the
// settings the main preferences file may hold, the user's main preferences over them, a plain GL
// state, then the world textures and the airport library objects.
//
// The simulator runs every step; the scenery editor runs steps 1 to 4, 6, 12, 13 and 14 (no
// runway, object, cloud, fire, moon or overlay art). Step 3 reads through the running program's
// own preferences hook, so this layer calls nothing above it.
#pragma once
#include <vector>

// The steps in their order. Steps 5 to 12 are the world-art steps of world_tex_table.h.
enum world_init_step_enum {
  WINIT_SCAN = 1,         // the scenery package list and library
  WINIT_DEFAULTS = 2,     // the start-up values of the settings below
  WINIT_PREFS = 3,        // the main preferences file over them, then the range holds
  WINIT_GL_STATE = 4,     // fog, lighting, blending and depth off, one texture unit
  WINIT_LANDSCAPE = 13,   // beacons, buoy, windsock, distance-remaining signs
  WINIT_TAXI_SIGNS = 14   // the runway and hold-short signs of the 36 runway numbers
};
inline constexpr int WINIT_STEPS = 14;

struct world_init_row_struct {
  int step;
  void (*run)();
  bool editor;  // the scenery editor runs it too
};

// The whole table in step order.
const std::vector<world_init_row_struct>& WORLD_init_table();

// Test seam: when set, every step the running program takes goes through it instead of the row's
// function (which the seam may still call). Null in the programs.
extern void (*world_init_step_seam)(const world_init_row_struct& row);

// Steps 2, 3 and 4 on their own, for the table and for tests.
//  - defaults: mnw.search_type 1, prd_max 0.08 s, both real-time ratios and atm.vis_frmult 1,
//    joystick null zones 0 and curves 1 (axis by axis), calibration lows 9.9e9 and highs -9.9e9,
//    movie 320 x 240 at 20 frames, both movie texts "untitled", field of view 45, both cloud
//    ratios 1, data rate 20, then the 40 addresses "127.0.0.1", the 40 ports "49000" and the
//    40 connection times -9999.
//  - preferences: the program's handle_prefs(1, read, gen_path), its answer not looked at; then
//    a field of view outside 15..160 degrees, a cloud ratio outside 0.01..9.99 or a longest frame
//    period outside 1/99.9..1/12.5 s (what the setting windows offer) is held to that range, a
//    value that is no number to its default, with one error-log line per field held: a damaged
//    file must not leave a projection that divides by zero or a cloud build without end.
//  - GL state: OGL_setstate(1, 1, 3, 4, 9, 11).
void WORLD_init_defaults();
void WORLD_init_read_prefs();
void WORLD_init_gl_state();

// The ranges of the held fields.
inline constexpr float WINIT_FOV_MIN = 15.0f, WINIT_FOV_MAX = 160.0f;
inline constexpr float WINIT_CLOUD_RAT_MIN = 0.01f, WINIT_CLOUD_RAT_MAX = 9.99f;
inline constexpr float WINIT_PRD_MAX_MIN = 1.0f / 99.9f, WINIT_PRD_MAX_MAX = 1.0f / 12.5f;

// Runs the running program's steps in order (simulator 1 to 14, scenery editor 1 to 4, 6, 12,
// 13, 14; other programs none). Once per run, main thread, GL context current. Fatal alerts of
// the library scan and of the texture and object loads end the program inside it.
void init_world_rendering();
