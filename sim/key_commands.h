// The keyboard commands by number, and the one default key map: the character that issues each
// command in a fresh installation, with the words its line of the keys file gives it. Below
// them, the key handler's tables (APP_handlekey, declared in sim/aviorna_app.h and defined in
// sim/key_commands.cpp).
//
// The table is data only. The generator writes the keys file from it, its verify pass and the
// tests compare with it; the running simulator never reads it: the keys come from the keys file
// (`mnw.key`, filled at start-up), so a user's edited file acts. Nothing else holds a key list.
//
// Every command has a key of its own, so a device, a datagram or a plug-in that issues one
// command by its character never runs another as well; no key is the space or Enter, whose fixed
// actions come first. Commands 19 and 21 have no effect and command 91 is reached through its
// menu item: they get the control bytes 0x01 to 0x03, which no key produces. The 94 printable
// characters other than the blank are all in use.
#pragma once

#include "core/mnw_struct.h"
#include "shell/menu_commands.h"

enum key_command_enum {
  KEY_CMD_PAUSE = 0,
  KEY_CMD_REVERSE_THRUST = 1,
  KEY_CMD_JETTISON = 2,
  KEY_CMD_BRAKES = 3,
  KEY_CMD_BRAKES_FULL = 4,
  KEY_CMD_GEAR = 5,
  KEY_CMD_XPDR_IDENT = 6,
  KEY_CMD_TIME_BACK = 7,
  KEY_CMD_TIME_FORWARD = 8,
  // Autopilot: off, then the mode buttons (named after their panel art).
  KEY_CMD_AP_OFF = 9,
  KEY_CMD_AP_ATR = 10,
  KEY_CMD_AP_HDG = 11,
  KEY_CMD_AP_WING_LEVEL = 12,
  KEY_CMD_AP_ASI = 13,
  KEY_CMD_AP_VVI = 14,
  KEY_CMD_AP_ALT = 15,
  KEY_CMD_AP_LCA = 16,
  KEY_CMD_AP_SYN = 17,
  KEY_CMD_AP_HNAV = 18,
  KEY_CMD_NONE_19 = 19,
  KEY_CMD_AP_VNAV = 20,
  KEY_CMD_NONE_21 = 21,
  KEY_CMD_TARGET_PREV = 22,
  KEY_CMD_TARGET_NEXT = 23,
  KEY_CMD_HDG_BUG_DOWN = 24,
  KEY_CMD_HDG_BUG_UP = 25,
  KEY_CMD_NIGHT_VISION = 26,
  KEY_CMD_PATH_DISPLAY = 27,
  // Radios: each pair steps down, then up.
  KEY_CMD_NAV1_OBS_DOWN = 28,
  KEY_CMD_NAV1_OBS_UP = 29,
  KEY_CMD_NAV2_OBS_DOWN = 30,
  KEY_CMD_NAV2_OBS_UP = 31,
  KEY_CMD_COM1_MHZ_DOWN = 32,
  KEY_CMD_COM1_MHZ_UP = 33,
  KEY_CMD_COM1_CHAN_DOWN = 34,
  KEY_CMD_COM1_CHAN_UP = 35,
  KEY_CMD_NAV1_MHZ_DOWN = 36,
  KEY_CMD_NAV1_MHZ_UP = 37,
  KEY_CMD_NAV1_CHAN_DOWN = 38,
  KEY_CMD_NAV1_CHAN_UP = 39,
  KEY_CMD_COM2_MHZ_DOWN = 40,
  KEY_CMD_COM2_MHZ_UP = 41,
  KEY_CMD_COM2_CHAN_DOWN = 42,
  KEY_CMD_COM2_CHAN_UP = 43,
  KEY_CMD_NAV2_MHZ_DOWN = 44,
  KEY_CMD_NAV2_MHZ_UP = 45,
  KEY_CMD_NAV2_CHAN_DOWN = 46,
  KEY_CMD_NAV2_CHAN_UP = 47,
  KEY_CMD_ADF_DIGIT1_DOWN = 48,
  KEY_CMD_ADF_DIGIT1_UP = 49,
  KEY_CMD_ADF_DIGIT2_DOWN = 50,
  KEY_CMD_ADF_DIGIT2_UP = 51,
  KEY_CMD_ADF_DIGIT3_DOWN = 52,
  KEY_CMD_ADF_DIGIT3_UP = 53,
  KEY_CMD_XPDR_DIGIT1_DOWN = 54,
  KEY_CMD_XPDR_DIGIT1_UP = 55,
  KEY_CMD_XPDR_DIGIT2_DOWN = 56,
  KEY_CMD_XPDR_DIGIT2_UP = 57,
  KEY_CMD_XPDR_DIGIT3_DOWN = 58,
  KEY_CMD_XPDR_DIGIT3_UP = 59,
  KEY_CMD_XPDR_DIGIT4_DOWN = 60,
  KEY_CMD_XPDR_DIGIT4_UP = 61,
  KEY_CMD_FLAPS_UP = 62,
  KEY_CMD_FLAPS_DOWN = 63,
  KEY_CMD_ENGINE_HEAT_OFF = 64,
  KEY_CMD_ENGINE_HEAT_ON = 65,
  KEY_CMD_SPEED_BRAKE_IN = 66,
  KEY_CMD_SPEED_BRAKE_OUT = 67,
  KEY_CMD_AIL_TRIM_LEFT = 68,
  KEY_CMD_AIL_TRIM_RIGHT = 69,
  KEY_CMD_RUD_TRIM_LEFT = 70,
  KEY_CMD_RUD_TRIM_RIGHT = 71,
  KEY_CMD_ELEV_TRIM_DOWN = 72,
  KEY_CMD_ELEV_TRIM_UP = 73,
  // Views: each issues the view menu command named in its comment.
  KEY_CMD_VIEW_FORWARD = 74,      // 1500
  KEY_CMD_VIEW_LOOK_DOWN = 75,    // 1501, one look-down step
  KEY_CMD_GLANCE_LEFT = 76,       // one place back round the ring of cockpit views
  KEY_CMD_GLANCE_RIGHT = 77,      // one place forward
  KEY_CMD_VIEW_BACK = 78,         // 1511
  KEY_CMD_VIEW_DOWN = 79,         // 1514, 90 degrees down
  KEY_CMD_VIEW_TOWER = 80,        // 1516
  KEY_CMD_VIEW_RUNWAY = 81,       // 1517
  KEY_CMD_VIEW_CHASE = 82,        // 1519
  KEY_CMD_VIEW_ORBIT = 83,        // 1520
  KEY_CMD_VIEW_SPOT = 84,         // 1521
  KEY_CMD_VIEW_EYE_1525 = 85,     // 1525, the pilot's eye without a look offset
  KEY_CMD_VIEW_EYE_1524 = 86,     // 1524, the same
  KEY_CMD_TRANSPARENT_PANEL = 87,
  KEY_CMD_SMOKE = 88,
  KEY_CMD_ZOOM_IN = 89,
  KEY_CMD_ZOOM_OUT = 90,
  KEY_CMD_MATH_LEVEL = 91,
  KEY_CMD_REPLAY = 92,
  KEY_CMD_VIEW_MOVING_SPOT = 93,  // 1522
  KEY_CMD_HUD_BRIGHTNESS = 94,
  KEY_CMD_XPDR_MODE_DOWN = 95,
  KEY_CMD_XPDR_MODE_UP = 96,
  KEY_COMMANDS = 97
};
static_assert(KEY_COMMANDS == MNW_KEY_COMMANDS, "one key per command of the key table");

// One command's default: its key (the first byte of its line in the keys file) and the words
// after the key and a blank on that line.
struct key_default_struct {
  char key;
  const char* text;
};

// The default key of every command, by command number.
inline constexpr key_default_struct KEY_DEFAULT_MAP[KEY_COMMANDS] = {
    {'p', "pause"},
    {'/', "reverse thrust"},
    {'J', "jettison"},
    {'b', "brakes"},
    {'B', "full brakes"},
    {'g', "landing gear"},
    {'I', "transponder ident"},
    {'(', "time of day back"},
    {')', "time of day forward"},
    {'z', "autopilot off"},
    {'Z', "autopilot auto-throttle"},
    {'h', "autopilot heading"},
    {'H', "autopilot wing leveller"},
    {'a', "autopilot airspeed by pitch"},
    {'v', "autopilot vertical speed"},
    {'A', "autopilot altitude hold"},
    {'L', "autopilot level change"},
    {'y', "autopilot pitch sync"},
    {'n', "autopilot horizontal navigation"},
    {'\x01', "no effect (no key gives this byte)"},
    {'N', "autopilot vertical navigation"},
    {'\x02', "no effect (no key gives this byte)"},
    {'t', "weapons target previous"},
    {'T', "weapons target next"},
    {'{', "heading bug left"},
    {'}', "heading bug right"},
    {'V', "night vision"},
    {'Y', "flight-path display"},
    {'1', "NAV1 OBS down"},
    {'2', "NAV1 OBS up"},
    {'3', "NAV2 OBS down"},
    {'4', "NAV2 OBS up"},
    {'5', "COM1 megahertz down"},
    {'6', "COM1 megahertz up"},
    {'7', "COM1 channel down"},
    {'8', "COM1 channel up"},
    {'9', "NAV1 megahertz down"},
    {'0', "NAV1 megahertz up"},
    {'!', "NAV1 channel down"},
    {'@', "NAV1 channel up"},
    {'#', "COM2 megahertz down"},
    {'$', "COM2 megahertz up"},
    {'%', "COM2 channel down"},
    {'^', "COM2 channel up"},
    {'&', "NAV2 megahertz down"},
    {'*', "NAV2 megahertz up"},
    {'+', "NAV2 channel down"},
    {',', "NAV2 channel up"},
    {'.', "ADF first digit down"},
    {':', "ADF first digit up"},
    {'?', "ADF second digit down"},
    {'\\', "ADF second digit up"},
    {'_', "ADF third digit down"},
    {'`', "ADF third digit up"},
    {'|', "transponder first digit down"},
    {'"', "transponder first digit up"},
    {'~', "transponder second digit down"},
    {'i', "transponder second digit up"},
    {'D', "transponder third digit down"},
    {'E', "transponder third digit up"},
    {'Q', "transponder fourth digit down"},
    {'R', "transponder fourth digit up"},
    {'f', "flaps up"},
    {'F', "flaps down"},
    {'j', "engine heat off"},
    {'G', "engine heat on"},
    {'s', "speed brake in"},
    {'S', "speed brake out"},
    {'[', "aileron trim left"},
    {']', "aileron trim right"},
    {';', "rudder trim left"},
    {'\'', "rudder trim right"},
    {'d', "elevator trim down"},
    {'u', "elevator trim up"},
    {'w', "forward view"},
    {'W', "look down"},
    {'q', "glance left"},
    {'e', "glance right"},
    {'c', "look back"},
    {'C', "look straight down"},
    {'x', "tower view"},
    {'r', "runway view"},
    {'X', "chase view"},
    {'o', "orbit view"},
    {'O', "spot view"},
    {'l', "pilot's eye view 2"},
    {'m', "pilot's eye view 1"},
    {'k', "transparent panel"},
    {'K', "smoke"},
    {'=', "zoom in"},
    {'-', "zoom out"},
    {'\x03', "flight-maths display level (menu item Show Flight Math)"},
    {'P', "replay"},
    {'M', "moving spot view"},
    {'U', "HUD brightness"},
    {'<', "transponder mode down"},
    {'>', "transponder mode up"},
};

// ---- the key handler's tables ----------------------------------------------------------------
//
// APP_handlekey (use_code, int_key) is the one entry of every keyboard-style command: the shell's
// keys, joystick buttons, cockpit hardware, "CHAR" datagrams, plug-ins, the panel's switches and
// the autopilot. It acts on aircraft slot 0 only and keeps no state of its own. The tables below
// are the ones it walks, so a test walks the same rows.

// Kinds of key (use_code). Kinds 0 and 2 behave alike; for them and kind 3 only the low byte of
// int_key is the character.
enum key_kind_enum {
  KEY_KIND_TYPED = 0,     // a typed character
  KEY_KIND_SPECIAL = 1,   // Tab, arrows, Shift arrows, keypad (KEY_CODE_* below)
  KEY_KIND_ASSIGNED = 2,  // the character mnw.key gives a command
  KEY_KIND_CONTROL = 3,   // a character typed with Ctrl held
  KEY_KIND_FUNCTION = 4   // F1..F12 as 50..61, with Shift 62..73
};

// Special-key codes (kind 1).
inline constexpr int KEY_CODE_TAB = 0x3000;
inline constexpr int KEY_CODE_LEFT = 0x7B00, KEY_CODE_RIGHT = 0x7C00, KEY_CODE_DOWN = 0x7D00,
                     KEY_CODE_UP = 0x7E00;
inline constexpr int KEY_CODE_SHIFT_UP = 50000, KEY_CODE_SHIFT_LEFT = 50001,
                     KEY_CODE_SHIFT_DOWN = 50002, KEY_CODE_SHIFT_RIGHT = 50003;
inline constexpr int KEY_CODE_PAD1 = 0x5300, KEY_CODE_PAD2 = 0x5400, KEY_CODE_PAD3 = 0x5500,
                     KEY_CODE_PAD4 = 0x5600, KEY_CODE_PAD5 = 0x5700, KEY_CODE_PAD6 = 0x5800,
                     KEY_CODE_PAD8 = 0x5B00;
// The zoom codes the zoom commands hand to the camera.
inline constexpr int KEY_CODE_ZOOM_IN = 0x7C01, KEY_CODE_ZOOM_OUT = 0x7C02;
// Function-key codes (kind 4).
inline constexpr int KEY_FKEY_FIRST = 50, KEY_FKEY_SHIFT_FIRST = 62, KEY_FKEY_LAST = 73;

// The order in which a character is compared with the assigned commands: every command whose
// key it is runs, in this order. Pause (0) and zoom (89, 90) come before the window checks and
// are not in it; 19 and 21 do nothing.
inline constexpr int KEY_COMMAND_ORDER[] = {
    1,  6,  2,  5,  3,  4,  7,  8,  22, 23, 24, 25, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38,
    39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61,
    62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 76, 77, 26, 27, 74, 75, 78, 79, 80, 81, 82,
    83, 84, 86, 85, 87, 88, 91, 92, 93, 94, 95, 96, 9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 20};

// Radio steppers: which frequency or code a command steps, by how much and which part.
enum key_radio_enum { KEY_RADIO_COM, KEY_RADIO_NAV, KEY_RADIO_ADF, KEY_RADIO_XPDR };
struct key_stepper_struct {
  int command;
  key_radio_enum radio;
  int index;  // nav.Cfreq / nav.Nfreq index (unused for the transponder)
  int step;
  int part;
};
inline constexpr key_stepper_struct KEY_STEPPERS[] = {
    {32, KEY_RADIO_COM, 0, -1, 1}, {33, KEY_RADIO_COM, 0, +1, 1},
    {34, KEY_RADIO_COM, 0, -5, 2}, {35, KEY_RADIO_COM, 0, +5, 2},
    {36, KEY_RADIO_NAV, 0, -1, 1}, {37, KEY_RADIO_NAV, 0, +1, 1},
    {38, KEY_RADIO_NAV, 0, -5, 2}, {39, KEY_RADIO_NAV, 0, +5, 2},
    {40, KEY_RADIO_COM, 1, -1, 1}, {41, KEY_RADIO_COM, 1, +1, 1},
    {42, KEY_RADIO_COM, 1, -5, 2}, {43, KEY_RADIO_COM, 1, +5, 2},
    {44, KEY_RADIO_NAV, 1, -1, 1}, {45, KEY_RADIO_NAV, 1, +1, 1},
    {46, KEY_RADIO_NAV, 1, -5, 2}, {47, KEY_RADIO_NAV, 1, +5, 2},
    {48, KEY_RADIO_ADF, 2, -1, 1}, {49, KEY_RADIO_ADF, 2, +1, 1},
    {50, KEY_RADIO_ADF, 2, -1, 2}, {51, KEY_RADIO_ADF, 2, +1, 2},
    {52, KEY_RADIO_ADF, 2, -1, 3}, {53, KEY_RADIO_ADF, 2, +1, 3},
    {54, KEY_RADIO_XPDR, 0, -1, 1}, {55, KEY_RADIO_XPDR, 0, +1, 1},
    {56, KEY_RADIO_XPDR, 0, -1, 2}, {57, KEY_RADIO_XPDR, 0, +1, 2},
    {58, KEY_RADIO_XPDR, 0, -1, 3}, {59, KEY_RADIO_XPDR, 0, +1, 3},
    {60, KEY_RADIO_XPDR, 0, -1, 4}, {61, KEY_RADIO_XPDR, 0, +1, 4},
};

// A command or control character that issues one menu command.
struct key_menu_struct {
  int key;  // command number, or the control character
  int menu_code;
};
// Assigned commands that are menu commands: views, night vision, path display, transparent
// panel, smoke, maths level and replay.
inline constexpr key_menu_struct KEY_MENU_COMMANDS[] = {
    {26, MENU_CMD_NIGHT_VISION},   {27, MENU_CMD_SHOW_PATH},   {74, MENU_CMD_VIEW_FORWARD},
    {75, MENU_CMD_VIEW_LOOK_DOWN}, {78, MENU_CMD_VIEW_BACK},   {79, MENU_CMD_VIEW_DOWN_90},
    {80, MENU_CMD_VIEW_TOWER},     {81, MENU_CMD_VIEW_RUNWAY}, {82, MENU_CMD_VIEW_CHASE},
    {83, MENU_CMD_VIEW_ORBIT},     {84, MENU_CMD_VIEW_SPOT},   {85, MENU_CMD_VIEW_NO_PANEL},
    {86, MENU_CMD_VIEW_HUD},       {87, MENU_CMD_CLEAR_PANEL}, {88, MENU_CMD_SMOKE},
    {91, MENU_CMD_MATH_LEVEL},     {92, MENU_CMD_REPLAY},      {93, MENU_CMD_VIEW_MOVING_SPOT}};
// Control characters that are menu commands. The map-window tabs (Ctrl w r t y i) are in
// KEY_CTRL_MAP_TABS.
inline constexpr key_menu_struct KEY_CTRL_MENU_COMMANDS[] = {
    {'/', MENU_CMD_DUMP_CYCLE}, {'.', MENU_CMD_SCREENSHOT},      {'n', MENU_CMD_HEADING_TEST},
    {'m', MENU_CMD_PITCH_TEST}, {'q', MENU_CMD_VIEW_LEFT_45_UP}, {'e', MENU_CMD_VIEW_RIGHT_45_UP},
    {'`', MENU_CMD_SUNGLASSES}, {'o', MENU_CMD_MOUSE_LOOK},      {';', MENU_CMD_VIEW_FREE_CAMERA}};

// The glance ring: the eight cockpit views in circular order. Glance right (77) moves one place
// forward, glance left (76) one place back; from a view outside the ring they go to its last and
// second entries.
inline constexpr int KEY_GLANCE_RING[8] = {
    MENU_CMD_VIEW_FORWARD, MENU_CMD_VIEW_RIGHT_45, MENU_CMD_VIEW_RIGHT_90, MENU_CMD_VIEW_RIGHT_135,
    MENU_CMD_VIEW_BACK,    MENU_CMD_VIEW_LEFT_135, MENU_CMD_VIEW_LEFT_90,  MENU_CMD_VIEW_LEFT_45};

// Control characters per engine 0..7, in engine order.
inline constexpr char KEY_CTRL_STARTERS[] = "12345678";
inline constexpr char KEY_CTRL_IGNITION_DOWN[] = "QWERTYUI";
inline constexpr char KEY_CTRL_IGNITION_UP[] = "ASDFGHJK";
inline constexpr char KEY_CTRL_FUEL_PUMPS[] = "ZXCVBNM,";
// Map window on tab 0..4, then menu command 1200.
inline constexpr char KEY_CTRL_MAP_TABS[] = "wrtyi";
// GPS controls: the character and the input handed to update_GPS.
struct key_gps_struct {
  char key;
  int input;
};
inline constexpr key_gps_struct KEY_CTRL_GPS[] = {{'p', 10}, {'a', 11}, {'s', 12}, {'g', 13},
                                                  {'h', -1}, {'j', 1},  {'k', -2}, {'l', 2},
                                                  {'z', -3}, {'x', 3}};
// Audio panel selection 0..3.
inline constexpr char KEY_CTRL_AUDIO[] = "{}[]";

// Menu-equivalent commands go through this pointer (APP_handlemenu unless replaced), so a test
// reads the codes issued. Returns the handler it replaces; nullptr puts APP_handlemenu back.
using key_menu_fn = void (*)(int item);
key_menu_fn KEY_set_menu_handler(key_menu_fn handler);
