// Geoweave, the scenery editor: the program's entry, the three callbacks the shell calls and its
// own preferences ("Corvessa 8 Geoweave.prf": the binary header, the 716-byte `stg`, then the
// planet and the tile's corner: 733 bytes). Main thread only.
#pragma once
#include <string>

struct program_hooks_struct;

// The program: start-up, frames until g_done, shut-down. Returns 0 at once when a previous
// instance is given; otherwise the exit code (0).
int WinMain(void* instance, void* prev_instance, char* cmd_line, int show_mode);

// One frame: the mode tabs, the current mode's screen and, in modes 0..2, the map area (style
// tabs, the map, the background picture and its two buttons). Nothing but the background while a
// window other than the main one is open.
void APP_update();
// Modes 3..5 hand every key to their screen; modes 0..2 pan the map with the arrows (with Shift
// a tenth of the step) and zoom it with '=', '-' and, finer, '+', '_'.
void APP_handlekey(int use_code, int int_key);
// The commands of GW_COMMANDS (apps/geoweave/geoweave_ids.h); anything else does nothing.
void APP_handlemenu(int item);

// prf 0: the shared resolution file; prf 1..3: this program's file (opr 6 read, 7 write).
// Returns nonzero when the file was read whole or saved. A file that is cut short changes
// nothing; what a whole one holds is held to sound values: the name terminated, the mode 0..5,
// the style 0..4, the planet 0 or 1, a corner that is not a tile's (33, -119), no picture.
int handle_prefs(int prf, int opr, std::string stl_path);

// The about box's version line: this program never asks the network; always 0.
int geoweave_version_check(std::string* version_str_net);

// The editor's start-up after the shell's, the record's app_start.
void GEOWEAVE_start();
// The defaults the preferences then replace: Earth, the tile (33, -119), the camera 20 m up,
// the sea's waves; the tile is loaded afresh by the first frame.
void GW_start_defaults();
// Points the drawing's and the loader's settings at this program's `stg`.
void GW_bind_settings();

// The record WinMain registers with the shell.
program_hooks_struct GEOWEAVE_program_hooks();

// Binds the object loaders: the scenery resource door's two object hooks to build_obs and
// build_obs_lib, and the aircraft loader's cockpit objects to build_obs (cached).
void GEOWEAVE_bind_object_loaders();
// Everything the program binds before MACIBM_init: its record, its hook tables, the object
// loaders and the settings clear.
void GEOWEAVE_bind_all();
// Its hook record, registered for the start-up line of unbound entries (core/hook_table.h).
void GEOWEAVE_bind_hook_records();

// ---- the map's background picture ----------------------------------------------------------

// The texture the picture is loaded into.
inline constexpr int GW_OVERLAY_TEX = 334;
// The bytes of the preferences after the header.
inline constexpr int GW_PREFS_BODY = 716 + 12;

// The picture's quad: four corners (x, y, s, t) from the lower left, clockwise, at the map's
// height with the picture's aspect, anchored at the map's lower-left corner; vx, vy the image's
// size, tx, ty the texture's (a picture without size gives a quad of no width).
struct gw_background_quad_struct {
  float corner[4][4];
};
gw_background_quad_struct GW_background_quad(float x1, float y1, float y2, float vx, float vy,
                                              float tx, float ty);
// Loads the picture at `path` (inside the installation, or relative to the bitmap folder) into
// GW_OVERLAY_TEX; stg.has_overlay becomes 1 when it loaded, else 0 (a file that is not a picture
// the readers take gets a type-2 alert). Returns the flag.
int GW_load_background(const std::string& path);
// Draws the picture at half opacity, clipped to the map rectangle.
void GW_draw_background();
