// The scenery editor's menu commands and the numbers of its own language texts, shared by the
// program and by the default-data generator that writes its menu and text files.
#pragma once
#include "shell/menu_commands.h"

inline constexpr int GW_CMD_EARTH = 300;
inline constexpr int GW_CMD_MARS = 301;
inline constexpr int GW_CMD_SAVE_AIRPORTS = 303;
inline constexpr int GW_CMD_SAVE_NAVAIDS = 304;
inline constexpr int GW_CMD_QUIT = MENU_CMD_QUIT_GEOWEAVE;
inline constexpr int GW_CMD_NEW_FACADE = 400;
inline constexpr int GW_CMD_OPEN_FACADE = 401;
inline constexpr int GW_CMD_SAVE_FACADE = 402;

// The map view's pan and zoom codes (ZOOM_poke_zoom): arrows, their fine forms (a tenth
// of the step) and the two zooms.
inline constexpr int GW_POKE_UP = 0x7E00, GW_POKE_DOWN = 0x7D00;
inline constexpr int GW_POKE_LEFT = 0x7B00, GW_POKE_RIGHT = 0x7C00;
inline constexpr int GW_POKE_FINE_UP = 50000, GW_POKE_FINE_LEFT = 50001;
inline constexpr int GW_POKE_FINE_DOWN = 50002, GW_POKE_FINE_RIGHT = 50003;
inline constexpr int GW_POKE_ZOOM_IN = 0x7C01, GW_POKE_ZOOM_OUT = 0x7C02;
inline constexpr int GW_POKE_FINE_ZOOM_IN = 50004, GW_POKE_FINE_ZOOM_OUT = 50005;

// The map menu: each item and the code it hands the map view.
struct gw_map_command_struct {
  int item;
  int poke;
};
inline constexpr gw_map_command_struct GW_MAP_COMMANDS[] = {
    {600, GW_POKE_UP},          {601, GW_POKE_DOWN},          {602, GW_POKE_LEFT},
    {603, GW_POKE_RIGHT},       {605, GW_POKE_FINE_UP},       {606, GW_POKE_FINE_DOWN},
    {607, GW_POKE_FINE_LEFT},   {608, GW_POKE_FINE_RIGHT},    {610, GW_POKE_ZOOM_IN},
    {611, GW_POKE_ZOOM_OUT},    {613, GW_POKE_FINE_ZOOM_IN},  {614, GW_POKE_FINE_ZOOM_OUT}};

// Every command the program answers; any other code does nothing.
inline constexpr int GW_COMMANDS[] = {
    MENU_CMD_ABOUT,     GW_CMD_EARTH,       GW_CMD_MARS,        GW_CMD_SAVE_AIRPORTS,
    GW_CMD_SAVE_NAVAIDS, GW_CMD_QUIT,       GW_CMD_NEW_FACADE,  GW_CMD_OPEN_FACADE,
    GW_CMD_SAVE_FACADE, 600, 601, 602, 603, 605, 606, 607, 608, 610, 611, 613, 614};

// The modes, their tab labels (text GW_TXT_MODE_FIRST + mode) and the map styles (text
// GW_TXT_STYLE_FIRST + style).
inline constexpr int GW_MODES = 6;
inline constexpr int GW_MAP_STYLES = 5;
enum { GW_MODE_LOCATION, GW_MODE_AIRPORTS, GW_MODE_NAVAIDS, GW_MODE_FACADE, GW_MODE_ROADS,
       GW_MODE_TERRAIN };
inline constexpr int GW_TXT_MODE_FIRST = 100;
inline constexpr int GW_TXT_STYLE_FIRST = 800;
inline constexpr int GW_TXT_CLEAR_PICTURE = 339;
inline constexpr int GW_TXT_LOAD_PICTURE = 340;

// The texts the shell program reads (the prompt's are the shell's TXT_NUKE_IDS).
inline constexpr int GW_TXT_IDS[] = {100, 101, 102, 103, 104, 105, GW_TXT_CLEAR_PICTURE,
                                     GW_TXT_LOAD_PICTURE, 800, 801, 802, 803, 804};

// The airport and navaid screens' texts: captions, labels and list items ("a-b-c" lists).
inline constexpr int GW_TXT_ELEVATION = 30, GW_TXT_ATC_TOWER = 31;
inline constexpr int GW_TXT_SURFACES = 33, GW_TXT_SURFACE = 34;
inline constexpr int GW_TXT_RWY_LAT = 35, GW_TXT_RWY_LON = 36, GW_TXT_RWY_NUMBER = 37;
inline constexpr int GW_TXT_RWY_HEADING = 38, GW_TXT_RWY_LENGTH = 39, GW_TXT_RWY_WIDTH = 40;
inline constexpr int GW_TXT_DISP_1 = 41, GW_TXT_DISP_2 = 42, GW_TXT_BLAST_1 = 43;
inline constexpr int GW_TXT_BLAST_2 = 44, GW_TXT_ADD_START = 45, GW_TXT_DELETE_START = 46;
inline constexpr int GW_TXT_NAV_TYPE_FIRST = 47;  // 47..55, the types of GW_NAV_TYPES in order
inline constexpr int GW_TXT_ASPHALT_SHOULDER = 56;
inline constexpr int GW_TXT_NAV_LAT = 57, GW_TXT_NAV_LON = 58, GW_TXT_NAV_ELEVATION = 59;
inline constexpr int GW_TXT_NAV_HEADING = 60, GW_TXT_VOR_HEADING = 61, GW_TXT_GS_ANGLE = 62;
inline constexpr int GW_TXT_NAV_FREQUENCY = 63, GW_TXT_TOWER_HEIGHT = 64;
inline constexpr int GW_TXT_START_HEADING = 65, GW_TXT_CONCRETE_SHOULDER = 66;
inline constexpr int GW_TXT_APT_TYPES = 67, GW_TXT_NAME_CAPTION = 81;
inline constexpr int GW_TXT_GLS_ITEMS = 82, GW_TXT_RWY_LIGHT_ITEMS = 83;
inline constexpr int GW_TXT_APP_ITEMS = 84, GW_TXT_ID_CAPTION = 85, GW_TXT_START_NAME = 86;
inline constexpr int GW_TXT_DISTANCE_SIGNS = 87, GW_TXT_MARKING_ITEMS = 88;
inline constexpr int GW_TXT_MARKINGS = 89, GW_TXT_APT_TYPE = 90;
inline constexpr int GW_TXT_ADD_APT = 333, GW_TXT_DELETE_APT = 334, GW_TXT_ADD_RWY = 335;
inline constexpr int GW_TXT_DELETE_RWY = 336, GW_TXT_ADD_NAV = 337, GW_TXT_DELETE_NAV = 338;

inline constexpr int GW_TXT_APT_NAV_IDS[] = {
    30, 31, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53,
    54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 81, 82, 83, 84, 85, 86, 87, 88, 89,
    90, 333, 334, 335, 336, 337, 338};
