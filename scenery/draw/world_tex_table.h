// The world art loaded once at start-up under fixed texture references: one table of every image
// file, in load order, and the start-up steps that load its rows.
//
// The reference numbers are the contract with every drawer that binds these textures by number
// (runway pieces, the sea frame, the moon phase, the chart tab...). The data generator walks the
// same table to paint the images, so the installation and the loads cannot drift apart. Only the
// three cloud choices pick one of several rows of a reference; every other row is loaded on every
// start by the programs that load its step.
#pragma once
#include <string>
#include <vector>

#include "core/tex_refs.h"

// The steps of the world-rendering start-up that load world art, in their order.
enum world_tex_step_enum {
  WTEX_STEP_RUNWAYS = 5,   // runway and pavement images, refs 1-127 and 241
  WTEX_STEP_CHARTS = 6,    // the map charts and the power lines
  WTEX_STEP_OBJECTS = 7,   // cars, chute, movie, person, balloons, deck, ship panels
  WTEX_STEP_CLOUDS = 8,    // clouds and smoke, with the three random choices
  WTEX_STEP_FIRE = 9,      // fire, flames and lights
  WTEX_STEP_MOON = 10,     // the 23 moon phases
  WTEX_STEP_OVERLAYS = 11, // aurora, fence and the sky, pavement and windshield overlays
  WTEX_STEP_SEA = 12       // 16 frames of each of the 7 sea states
};
inline constexpr int WTEX_FIRST_STEP = WTEX_STEP_RUNWAYS;
inline constexpr int WTEX_LAST_STEP = WTEX_STEP_SEA;

// Rows that are one variant among several under one reference; one draw picks the variant.
enum world_tex_choice_enum { WTEX_FIXED = 0, WTEX_CIRRUS = 1, WTEX_PUFF = 2, WTEX_STRATUS = 3 };

struct world_tex_row_struct {
  int ref;           // texture reference the row loads into
  std::string path;  // below the bitmaps folder, ':' separators
  int filter;        // filter type of the load (-107 .. -110)
  int step;          // world_tex_step_enum
  bool editor;       // the scenery editor loads it too
  int choice;        // world_tex_choice_enum
  int variant;       // 1.. for a choice row, else 0
};

// Sizes of the set.
inline constexpr int WTEX_ROWS = 315;
inline constexpr int WTEX_REFS = 305;
inline constexpr int WTEX_RUNWAY_NUMBERS = 36;
inline constexpr int WTEX_MOON_PHASES = 23;
inline constexpr int WTEX_AURORAS = 4;
inline constexpr int WTEX_SEA_STATES = 7;
inline constexpr int WTEX_SEA_FRAMES = 16;
static_assert(WTEX_REF_SEA_LAST == WTEX_REF_SEA + WTEX_SEA_STATES * WTEX_SEA_FRAMES - 1,
              "the texture manager filters the sea's frames by their reference range");

// References that users compute from a base (the runway numbers, skid marks, taxi line, sea,
// moon and auroras): WTEX_REF_* in core/tex_refs.h.

// The whole table in load order, built once.
const std::vector<world_tex_row_struct>& WORLD_tex_table();

// The row of a path (below the bitmaps folder), or null.
const world_tex_row_struct* WORLD_tex_row(const std::string& path);

// Reference of runway number n (1..36) on asphalt (concrete: one more).
inline int WORLD_tex_number_ref(int n) { return WTEX_REF_NUMBER_BASE + 2 * n; }
// Reference of sea state t (1..7), frame w (1..16).
inline int WORLD_tex_sea_ref(int t, int w) { return WTEX_REF_SEA + 16 * (t - 1) + (w - 1); }
// The folder of sea state t (1..7) inside "terrain:water:", with its trailing ':'.
const char* WORLD_tex_sea_folder(int t);

// How many variants a choice has (9 cirrus, 2 puffs, 2 stratus; 0 for WTEX_FIXED), and the
// variant a draw r (0..32767) picks: 1 + floor(n r / 32768).
int WORLD_tex_variant_count(int choice);
int WORLD_tex_pick_variant(int choice, int r);

// The two seams of the steps: every load goes through `load` (the texture manager's
// load_texture by default), every draw through `draw` (the project generator by default). Tests
// swap them and put them back with WORLD_tex_reset_seams.
using world_tex_load_fn = int (*)(int require_tex, int load_type, int manual_ref, int filter_type,
                                  const std::string& hard_path);
using world_tex_draw_fn = int (*)();
struct world_tex_seams_struct {
  world_tex_load_fn load;
  world_tex_draw_fn draw;
};
extern world_tex_seams_struct world_tex_seams;
void WORLD_tex_reset_seams();

// Loads the rows of one step (5..12) for the running program: in the simulator every row of the
// step, as a required texture (load type -100), the three cloud choices drawn where the step
// reaches them; in the scenery editor only its rows of steps 6 and 12, with no draw; in the other
// programs nothing. A missing or unusable image ends the program through the manager's fatal
// alert. Main thread, GL context current.
void WORLD_load_texture_step(int step);
