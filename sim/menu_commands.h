// The simulator's menu commands: APP_handlemenu (declared with the program's other callbacks in
// sim/aviorna_app.h) and the work of its commands, each callable without its file browser.
//
// Codes arrive from the pull-down menus, keys, joystick buttons, cockpit hardware, "MENU" and
// "QUIT" datagrams, the map window, the flight start and situation loading, so every code is
// checked against what the loaded region holds before anything changes: a start code naming an
// airport, runway, start location or navaid that is not there changes nothing and writes one line
// naming the code and the failed check to the error log. Main thread.
#pragma once
#include <string>

// Starts a flight at local airport code 6000..365999 (ramp, runway, VFR or IFR approach): the
// airport and its runway or start location into msc, then the flight start. False, with nothing
// changed and a log line, for a code whose airport, runway or start location does not exist.
bool MENU_local_start(int code);
// Starts a flight 1000 m over local VOR (3600 + N) or NDB (3900 + N) N, heading north at
// 1.5 x the reference speed with power 0.65. False as above for a navaid the region lacks.
bool MENU_navaid_start(int code);
// Starts a flight at a random place of the loaded region, half a degree in from its edges.
void MENU_random_start();
// Switches the world to Earth (planet 0) or Mars (1): its navigation data, region and start
// airport, visibility and weather. Alerts and does nothing when already there.
void MENU_switch_planet(int planet);
// Runs a menu command that came from the network: as APP_handlemenu, but a special start is not
// relayed to the network again.
void MENU_handle_from_net(int code);
// Sends a special start's code to the network destinations that share our flights.
void MENU_relay(int code);
// Turns the replay on (the live state of aircraft 0 parked in snap) or off (the live state back).
void MENU_toggle_replay();
// Saves (item 302 or 305) or opens (303 or 306) a situation or movie through the file browser.
void MENU_save_sitmov(int item);
void MENU_open_sitmov(int item);
// Loads a text (1809) or checklist (1812) file chosen in the file browser onto the screen.
void MENU_load_text(int item);
// The same for the file at path, after the browser: the file read, then its kind shown and the
// other kind put away. A file that cannot be opened alerts and leaves the display flags alone.
void MENU_show_text_file(int item, const std::string& path);

// What the dispatcher does with a code: the family whose guard it passes in APP_handlemenu. The
// families do not overlap; a special start is also relayed to the network (MENU_is_relayed), and
// 4805 is only relayed. Region families take codes the scenery loader writes into the region
// menus; every other family is a fixed command of the menu files.
enum menu_family_enum {
  MENU_FAM_NONE,           // only the plug-in event
  MENU_FAM_ABOUT,          // 0
  MENU_FAM_OPEN_AIRCRAFT,  // 300
  MENU_FAM_SAVE_SITMOV,    // 302, 305
  MENU_FAM_OPEN_SITMOV,    // 303, 306
  MENU_FAM_QUIT,           // 308
  MENU_FAM_LOCAL_START,    // 6000..365999, from the region menus
  MENU_FAM_NAVAID_START,   // 3600..4199, from the region menus
  MENU_FAM_SPECIAL_START,  // 4200..4207, 4500..4503, 4800..4809 but 4805
  MENU_FAM_RELAY_ONLY,     // 4805: peers hear it, nothing starts here
  MENU_FAM_RANDOM_START,   // 614
  MENU_FAM_PLANET,         // 616, 617
  MENU_FAM_WINDOW,         // a setting window, 608 included
  MENU_FAM_MAP_AIRPORT,    // 2100 + N, from the region menus
  MENU_FAM_VIEW,           // 1500..1541
  MENU_FAM_COMMAND,        // the display, recording, checklist, AI and test commands
};
menu_family_enum MENU_sim_family(int code);
bool MENU_is_relayed(int code);

// The flight start the commands call, init_flt_0 unless a test puts a recorder in its place
// (null puts init_flt_0 back).
using menu_flight_start_fn = void (*)(int type_start1, int type_start2);
void MENU_set_flight_start(menu_flight_start_fn fn);
