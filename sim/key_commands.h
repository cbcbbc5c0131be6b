// The keyboard commands by number, and the one default key map: the character that issues each
// command in a fresh installation, with the words its line of the keys file gives it.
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
