// Menu command codes the programs answer, by name: the shipped menu files are written from these,
// and each program's APP_handlemenu tests the same names, so a caption cannot lead to a code the
// program does not know.
#pragma once

#include "core/program.h"

// ---- every program ----------------------------------------------------------------------------

inline constexpr int MENU_CMD_ABOUT = 0;  // the about box

// Quit: each program has its own code.
inline constexpr int MENU_CMD_QUIT_AVIORNA = 308;  // writes the logbook, then ends
inline constexpr int MENU_CMD_QUIT_GEOWEAVE = 306;
inline constexpr int MENU_CMD_QUIT_HULLCRAFT = 305;
inline constexpr int MENU_CMD_QUIT_METEODESK = 302;
inline constexpr int MENU_CMD_QUIT_CAMBREL = 307;

constexpr int MENU_quit_command(int program) {
  switch (program) {
    case PROG_GEOWEAVE: return MENU_CMD_QUIT_GEOWEAVE;
    case PROG_HULLCRAFT: return MENU_CMD_QUIT_HULLCRAFT;
    case PROG_METEODESK: return MENU_CMD_QUIT_METEODESK;
    case PROG_CAMBREL: return MENU_CMD_QUIT_CAMBREL;
    default: return MENU_CMD_QUIT_AVIORNA;
  }
}

// Code of an item that only opens a submenu, or is a separator: no program acts on it (the shell
// opens the submenu and never sends a parent item's code, and a separator cannot be chosen).
inline constexpr int MENU_CMD_NONE = 1;
inline constexpr int MENU_CMD_SUBMENU_PARENT = MENU_CMD_NONE;

// ---- the simulator ----------------------------------------------------------------------------

inline constexpr int MENU_CMD_OPEN_AIRCRAFT = 300;
inline constexpr int MENU_CMD_SAVE_SITUATION = 302;
inline constexpr int MENU_CMD_OPEN_SITUATION = 303;
inline constexpr int MENU_CMD_SAVE_MOVIE = 305;
inline constexpr int MENU_CMD_OPEN_MOVIE = 306;

inline constexpr int MENU_CMD_AIRPORTS = 608;        // the airport window
inline constexpr int MENU_CMD_RANDOM_START = 614;    // a random place in the loaded region
inline constexpr int MENU_CMD_EARTH = 616;
inline constexpr int MENU_CMD_MARS = 617;

// Setting windows.
inline constexpr int MENU_CMD_WIN_DATA_OUTPUT = 900;
inline constexpr int MENU_CMD_WIN_WEATHER = 902;
inline constexpr int MENU_CMD_WIN_DATE_TIME = 903;
inline constexpr int MENU_CMD_WIN_WEIGHT_FUEL = 905;
inline constexpr int MENU_CMD_WIN_FAILURES = 906;
inline constexpr int MENU_CMD_WIN_SPECIAL_ACF = 908;
inline constexpr int MENU_CMD_WIN_QUICK_FLIGHT = 909;
inline constexpr int MENU_CMD_WIN_SOUND = 911;
inline constexpr int MENU_CMD_WIN_RENDERING = 912;
inline constexpr int MENU_CMD_WIN_MOVIE = 913;
inline constexpr int MENU_CMD_WIN_FLIGHT_RECORDER = 914;
inline constexpr int MENU_CMD_WIN_JOYSTICK = 916;
inline constexpr int MENU_CMD_WIN_WARNINGS = 917;
inline constexpr int MENU_CMD_WIN_MAP = 1200;
inline constexpr int MENU_CMD_WIN_WORLD_MAP = 1201;
inline constexpr int MENU_CMD_WIN_MAP_2 = 1202;      // the map window's second entry
inline constexpr int MENU_CMD_WIN_LOGBOOK = 1204;
inline constexpr int MENU_CMD_WIN_INSTRUCTIONS = 1800;
inline constexpr int MENU_CMD_WIN_PLANET = 1822;
inline constexpr int MENU_CMD_WIN_VIEW_HELP = 1823;
// The map window centred on local airport N of the loaded region: this code + N.
inline constexpr int MENU_CMD_MAP_AIRPORT_FIRST = 2100;

// Views and view toggles.
inline constexpr int MENU_CMD_VIEW_FORWARD = 1500;
inline constexpr int MENU_CMD_VIEW_LOOK_DOWN = 1501;
inline constexpr int MENU_CMD_VIEW_PAN_UP = 1502;     // the view's up and down pan steps
inline constexpr int MENU_CMD_VIEW_PAN_DOWN = 1503;
inline constexpr int MENU_CMD_VIEW_LEFT_45 = 1505;
inline constexpr int MENU_CMD_VIEW_RIGHT_45 = 1506;
inline constexpr int MENU_CMD_VIEW_LEFT_90 = 1507;
inline constexpr int MENU_CMD_VIEW_RIGHT_90 = 1508;
inline constexpr int MENU_CMD_VIEW_LEFT_135 = 1509;
inline constexpr int MENU_CMD_VIEW_RIGHT_135 = 1510;
inline constexpr int MENU_CMD_VIEW_BACK = 1511;
inline constexpr int MENU_CMD_VIEW_LEFT_45_UP = 1512;   // 45 degrees left, 30 up
inline constexpr int MENU_CMD_VIEW_RIGHT_45_UP = 1513;  // 45 degrees right, 30 up
inline constexpr int MENU_CMD_VIEW_DOWN_90 = 1514;      // straight down from the cockpit
inline constexpr int MENU_CMD_VIEW_TOWER = 1516;
inline constexpr int MENU_CMD_VIEW_RUNWAY = 1517;
inline constexpr int MENU_CMD_VIEW_CHASE = 1519;
inline constexpr int MENU_CMD_VIEW_ORBIT = 1520;
inline constexpr int MENU_CMD_VIEW_SPOT = 1521;
inline constexpr int MENU_CMD_VIEW_MOVING_SPOT = 1522;
inline constexpr int MENU_CMD_VIEW_HUD = 1524;           // forward with the HUD symbology, no panel
inline constexpr int MENU_CMD_VIEW_NO_PANEL = 1525;      // forward from the pilot's eye, no panel
inline constexpr int MENU_CMD_VIEW_WEAPON_ORBIT = 1540;  // orbits the tracked weapon
inline constexpr int MENU_CMD_VIEW_FREE_CAMERA = 1541;
inline constexpr int MENU_CMD_VIEW_FIRST = 1500;  // the range of view codes
inline constexpr int MENU_CMD_VIEW_LAST = 1541;
// The look directions from the cockpit: 1505..1513 (the cockpit views are 1500..1513).
inline constexpr int MENU_CMD_VIEW_LOOK_FIRST = MENU_CMD_VIEW_LEFT_45;
inline constexpr int MENU_CMD_VIEW_LOOK_LAST = MENU_CMD_VIEW_RIGHT_45_UP;

// The views whose camera stands outside the aircraft, placed for the view: tower, runway, chase,
// orbit, the two spots and the weapon orbit.
constexpr bool MENU_is_outside_view(int code) {
  switch (code) {
    case MENU_CMD_VIEW_TOWER:
    case MENU_CMD_VIEW_RUNWAY:
    case MENU_CMD_VIEW_CHASE:
    case MENU_CMD_VIEW_ORBIT:
    case MENU_CMD_VIEW_SPOT:
    case MENU_CMD_VIEW_MOVING_SPOT:
    case MENU_CMD_VIEW_WEAPON_ORBIT: return true;
    default: return false;
  }
}

// The panel image of a look direction from the cockpit: 1 to 7 clockwise from 45 degrees right
// to 45 degrees left (the views 30 degrees up share the image of their direction); 0 for the
// forward view and every other one.
constexpr int MENU_look_image(int code) {
  switch (code) {
    case MENU_CMD_VIEW_RIGHT_45:
    case MENU_CMD_VIEW_RIGHT_45_UP: return 1;
    case MENU_CMD_VIEW_RIGHT_90: return 2;
    case MENU_CMD_VIEW_RIGHT_135: return 3;
    case MENU_CMD_VIEW_BACK: return 4;
    case MENU_CMD_VIEW_LEFT_135: return 5;
    case MENU_CMD_VIEW_LEFT_90: return 6;
    case MENU_CMD_VIEW_LEFT_45:
    case MENU_CMD_VIEW_LEFT_45_UP: return 7;
    default: return 0;
  }
}
inline constexpr int MENU_CMD_ZOOM_IN = 1527;
inline constexpr int MENU_CMD_ZOOM_OUT = 1528;
inline constexpr int MENU_CMD_MOUSE_LOOK = 1530;
inline constexpr int MENU_CMD_CLEAR_PANEL = 1531;
inline constexpr int MENU_CMD_SMOKE = 1532;
inline constexpr int MENU_CMD_SUNGLASSES = 1533;
inline constexpr int MENU_CMD_NIGHT_VISION = 1534;
inline constexpr int MENU_CMD_REPLAY = 1535;
inline constexpr int MENU_CMD_SHOW_PATH = 1536;
inline constexpr int MENU_CMD_CLEAR_PATH = 1538;

// Display, recording, checklist, AI and test commands.
inline constexpr int MENU_CMD_MATH_LEVEL = 1802;
inline constexpr int MENU_CMD_DUMP_CYCLE = 1803;
inline constexpr int MENU_CMD_SCREENSHOT = 1805;
inline constexpr int MENU_CMD_RECORD_MOVIE = 1806;
inline constexpr int MENU_CMD_HOTSPOTS = 1807;
inline constexpr int MENU_CMD_LOAD_TEXT = 1809;
inline constexpr int MENU_CMD_SHOW_TEXT = 1810;
inline constexpr int MENU_CMD_LOAD_CHECKLIST = 1812;
inline constexpr int MENU_CMD_SHOW_CHECKLIST = 1813;
inline constexpr int MENU_CMD_AI_OPENS = 1815;
inline constexpr int MENU_CMD_AI_FLIES = 1816;
inline constexpr int MENU_CMD_AI_VIEWS = 1817;
inline constexpr int MENU_CMD_PITCH_TEST = 1819;
inline constexpr int MENU_CMD_HEADING_TEST = 1820;

// Flight starts. A local airport start is 300 * (block base + airport index) + sub, the airport
// index 0..299 of the loaded region; the sub-code is the start location (ramp) or
// 2 * runway + 1 for its other end (runway and approaches).
inline constexpr int MENU_CMD_START_RAMP_FIRST = 6000;
inline constexpr int MENU_CMD_START_RUNWAY_FIRST = 96000;
inline constexpr int MENU_CMD_START_VFR_FIRST = 186000;
inline constexpr int MENU_CMD_START_IFR_FIRST = 276000;
inline constexpr int MENU_CMD_START_IFR_LAST = 365999;
inline constexpr int MENU_CMD_START_BLOCK_CODES = 90000;  // codes in one block
inline constexpr int MENU_CMD_START_AIRPORT_CODES = 300;  // codes per airport
// Over navaid N of the loaded region: VOR this code + N, NDB likewise, N 0..299.
inline constexpr int MENU_CMD_START_VOR_FIRST = 3600;
inline constexpr int MENU_CMD_START_NDB_FIRST = 3900;
inline constexpr int MENU_CMD_START_NAVAID_LAST = 4199;
// Special starts, in three runs; 4805 is relayed to the network but starts nothing.
inline constexpr int MENU_CMD_SPECIAL_A_FIRST = 4200;
inline constexpr int MENU_CMD_SPECIAL_A_LAST = 4207;
inline constexpr int MENU_CMD_SPECIAL_A_RELAYED_LAST = 4205;
inline constexpr int MENU_CMD_SPECIAL_B_FIRST = 4500;
inline constexpr int MENU_CMD_SPECIAL_B_LAST = 4503;
inline constexpr int MENU_CMD_SPECIAL_C_FIRST = 4800;
inline constexpr int MENU_CMD_SPECIAL_C_LAST = 4809;
inline constexpr int MENU_CMD_SPECIAL_NONE = 4805;
// Each special start by name, as the special-starts menu lists them.
inline constexpr int MENU_CMD_START_GRASS = 4200;     // nearest grass runway
inline constexpr int MENU_CMD_START_DIRT = 4201;      // nearest dirt runway
inline constexpr int MENU_CMD_START_GRAVEL = 4202;    // nearest gravel runway
inline constexpr int MENU_CMD_START_HELIPAD = 4203;   // nearest helipad
inline constexpr int MENU_CMD_START_CATAPULT = 4204;  // on the carrier's catapult
inline constexpr int MENU_CMD_START_WATER = 4205;     // on the water near a coast
inline constexpr int MENU_CMD_START_AERO_TOW = 4206;  // glider behind the tow plane
inline constexpr int MENU_CMD_START_WINCH = 4207;     // glider winch launch
inline constexpr int MENU_CMD_START_FORMATION = 4500;
inline constexpr int MENU_CMD_START_TANKER_AIR_FORCE = 4501;
inline constexpr int MENU_CMD_START_TANKER_NAVY = 4502;
inline constexpr int MENU_CMD_START_DROP = 4503;      // dropped from the carrier aircraft
inline constexpr int MENU_CMD_START_CARRIER = 4800;   // approaches to the carrier ...
inline constexpr int MENU_CMD_START_FRIGATE = 4801;   // ... the frigate
inline constexpr int MENU_CMD_START_OIL_RIG = 4802;   // ... the oil rig
inline constexpr int MENU_CMD_START_PLATFORM = 4803;  // ... the oil platform
inline constexpr int MENU_CMD_START_FIRE = 4804;      // a forest-fire run
inline constexpr int MENU_CMD_START_SHUTTLE_REENTRY = 4806;  // the four shuttle scenarios
inline constexpr int MENU_CMD_START_SHUTTLE_GLIDE = 4807;
inline constexpr int MENU_CMD_START_SHUTTLE_TURN = 4808;
inline constexpr int MENU_CMD_START_SHUTTLE_FINAL = 4809;

// The simulator's menu file: seven menus on the bar (0..6), then the seven region menus (7..13),
// submenus of the items 0..6 of the location menu, which carry MENU_CMD_SUBMENU_PARENT. The
// scenery loader empties and refills the items of 7..13 with the region's airports and navaids
// and keeps their titles.
inline constexpr int MENU_SIM_LOCATION_MENU = 1;
inline constexpr int MENU_SIM_REGION_PARENT_FIRST_ITEM = 0;
// The location menu's item that opens the special starts (menu 14, after the region menus).
inline constexpr int MENU_SIM_SPECIAL_STARTS_ITEM = 10;
