// What the scenery editor's own files share: the mode screens, the tile that follows a position,
// the data-file questions and the facade document's commands. Main thread only.
#pragma once

// ---- the shell (geoweave_app.cpp) ------------------------------------------------------------

// Makes `mode` (0..5, GW_MODE_*) the current mode; modes 0..2 set the map rectangle for their
// screen, from (x1, y1) of the mode to the window's logical size less 15 across and 99 down.
void setup_for_mode(int mode);

// The lower-left corner of a mode's map rectangle; false for the modes without a map.
bool GW_map_corner(int mode, float* x1, float* y1);

// Reads the current planet's navigation data the editor's way: the planet's own airport file
// only (package airport files add nothing, so a save never writes them into the planet's file).
void GW_read_planet_nav();

// The planet switch (menus 300, 301): asks about unsaved airport and navaid changes first; a
// cancel abandons it. Afterwards both flags are 0 and the other planet's data is read.
void GW_switch_planet(int planet);

// The selections held within their lists (an empty list selects 0).
void GW_hold_selections();

// ---- the location mode and the tile (location.cpp) -------------------------------------------

// The location screen for one frame: the corner fields, then the tile follows their centre.
void handle_deg();

// Makes the loaded tile and the map follow (lat, lon), degrees: loads when the position moved
// more than 0.02 degrees in either axis since the last call, or the planet changed.
void move_to_right_file(float lat, float lon);

// The editor's last step of a tile load: it only releases the loader's working data (airport
// footprints, edge lists); no runways, beacons or menus.
void GW_finish_tile();

// The least and the greatest of six values.
float fltmin6(float a, float b, float c, float d, float e, float f);
float fltmax6(float a, float b, float c, float d, float e, float f);

// The three steps of a tile load; tests put recording ones in. A null entry restores the
// loader's own (start_region, IO_scene, GW_finish_tile).
struct gw_tile_loader_struct {
  void (*start)() = nullptr;
  void (*scene)(int IO_type, int lat_file, int lat_os, int lon_file, int lon_os) = nullptr;
  void (*finish)() = nullptr;
};
void GW_set_tile_loader(const gw_tile_loader_struct& loader);

// Forgets the last position, so the next call of move_to_right_file loads (program start).
void GW_reset_location();

// A tile corner held to the corners of existing tiles: latitude -90..89, longitude -180..179,
// whole degrees; a value that is not a number gives the default (33, -119).
void GW_hold_corner(float* lat_sou, float* lon_wes);

// ---- the mode screens (one file each) --------------------------------------------------------

void handle_apt();  // airport_screen.cpp
void handle_nav();  // navaid_screen.cpp
void handle_fac();  // facade_screen.cpp
void handle_fac_key(int use_code, int int_key);
void handle_roa();  // road_preview.cpp
void handle_roa_key(int use_code, int int_key);
void handle_ter();  // terrain_blend.cpp
void handle_ter_key(int use_code, int int_key);

// ---- the data files (save_navdata.cpp) -------------------------------------------------------

enum { GW_SAVE_AIRPORTS = 1, GW_SAVE_NAVAIDS = 2 };

// Asks whether to save the airports (mode 1) or navaids (2) when `mod` is set, saves on yes.
// 1 when the caller may go on; 0 when the user cancelled or the save failed.
int handle_save(int mode, int mod, int can_cancel);

// Menus 303 and 304: writes the planet's file; the flag clears only when the file was written.
void GW_save_airports();
void GW_save_navaids();

// ---- the facade document (facade_file.cpp) ---------------------------------------------------

// The question about unsaved facade changes before the program ends; 1 to go on, 0 cancelled.
int check_save_fac();
void handle_new_facade();
void handle_open_facade();
void handle_save_facade();
