// The aircraft editor's menu commands, window ids and the numbers of its own language texts,
// shared by the program and by the default-data generator that writes its menu and text files.
#pragma once
#include <cstring>
#include <string>

#include "shell/menu_commands.h"

// ---- documents ------------------------------------------------------------------------------------
inline constexpr int HC_CMD_NEW = 300;
inline constexpr int HC_CMD_OPEN = 301;
inline constexpr int HC_CMD_SAVE = 302;
inline constexpr int HC_CMD_SAVE_AS = 303;
inline constexpr int HC_CMD_QUIT = MENU_CMD_QUIT_HULLCRAFT;
inline constexpr int HC_CMD_BATCH = 1521;
// ---- exports ----------------------------------------------------------------------------------------
inline constexpr int HC_CMD_PAINT_OUTLINES = 1518;
inline constexpr int HC_CMD_TOUCH_UP = 1519;
inline constexpr int HC_CMD_EXPORT_OBJ = 1523;

// ---- views ------------------------------------------------------------------------------------------
inline constexpr int HC_CMD_VIEW_FIRST = 1200;  // 1200..1204: the fixed views
inline constexpr int HC_CMD_VIEW_LAST = 1204;
inline constexpr int HC_CMD_HEADING_UP = 1206, HC_CMD_HEADING_DOWN = 1207;
inline constexpr int HC_CMD_ROLL_UP = 1208, HC_CMD_ROLL_DOWN = 1209;
inline constexpr int HC_CMD_PAN_LEFT = 1211, HC_CMD_PAN_RIGHT = 1212;
inline constexpr int HC_CMD_PAN_UP = 1213, HC_CMD_PAN_DOWN = 1214;
inline constexpr int HC_CMD_FINE_LEFT = 1216, HC_CMD_FINE_RIGHT = 1217;
inline constexpr int HC_CMD_FINE_UP = 1218, HC_CMD_FINE_DOWN = 1219;
inline constexpr int HC_CMD_ZOOM_IN = 1221, HC_CMD_ZOOM_OUT = 1222;
inline constexpr int HC_CMD_FINE_ZOOM_IN = 1224, HC_CMD_FINE_ZOOM_OUT = 1225;
inline constexpr int HC_CMD_SPIN_ONCE = 1227, HC_CMD_SPIN_TWICE = 1228;
inline constexpr int HC_CMD_MOVE_CONTROLS = 1512, HC_CMD_WIRE = 1513, HC_CMD_LIT = 1514;
inline constexpr int HC_CMD_RELOAD_TEXTURES = 1516, HC_CMD_RELOAD_COCKPIT = 1517;

// The body smoothing commands of the body windows (HC_smooth_command); no menu offers them.
inline constexpr int HC_CMD_SMOOTH_FIRST = 1500, HC_CMD_SMOOTH_LAST = 1510;

// ---- windows --------------------------------------------------------------------------------------
// The numbers are also the menu codes that open the windows, which the generated menu files
// carry: they keep their values.
inline constexpr int HC_WIN_MAIN = 0;  // no window: the main screen with the aircraft
inline constexpr int HC_WIN_VIEWPOINT = 600;
inline constexpr int HC_WIN_INSTRUMENTS = 601;
inline constexpr int HC_WIN_PANEL = 602;  // the instrument-panel editor
inline constexpr int HC_WIN_ENGINES = 604;
inline constexpr int HC_WIN_ENGINE_SPECS = 605;
inline constexpr int HC_WIN_WINGS = 607;       // main wings and tails
inline constexpr int HC_WIN_MORE_WINGS = 608;  // further wings
inline constexpr int HC_WIN_PYLONS = 609;      // engine pylons
// The body-section windows: the fuselage, the other bodies, the nacelles, the fairings.
inline constexpr int HC_WIN_FUSELAGE = 611;
inline constexpr int HC_WIN_BODIES = 612;
inline constexpr int HC_WIN_NACELLES = 613;
inline constexpr int HC_WIN_FAIRINGS = 614;
inline constexpr int HC_WIN_CONTROLS = 616;
inline constexpr int HC_WIN_GEAR = 618;  // gear and doors
inline constexpr int HC_WIN_WEIGHT = 620;
inline constexpr int HC_WIN_AIRFOILS = 900;
inline constexpr int HC_WIN_VECTORING = 902;  // vectoring and rotors
inline constexpr int HC_WIN_SPECIAL = 903;    // special controls and equipment
inline constexpr int HC_WIN_STABILITY = 905;
inline constexpr int HC_WIN_WEAPON_ATTACH = 907;
inline constexpr int HC_WIN_WEAPON = 908;  // the weapon under design
inline constexpr int HC_WIN_TEXTURES = 910;
inline constexpr int HC_WIN_FIRST = HC_WIN_VIEWPOINT, HC_WIN_LAST = HC_WIN_TEXTURES;

// One data window: its title text, size (-1: the screen), tab texts in tab order.
struct hc_window_struct {
  int id;
  int title;
  float dx, dy;
  int tab_count;
  int tabs[20];
};

inline constexpr hc_window_struct HC_WINDOWS[] = {
    {HC_WIN_VIEWPOINT, 350, 1024, 768, 0, {}},
    {HC_WIN_INSTRUMENTS, 383, 1024, 768, 2, {700, 701}},
    {HC_WIN_PANEL, 351, -1, -1, 0, {}},
    {HC_WIN_ENGINES, 353, 1024, 768, 3, {702, 703, 704}},
    {HC_WIN_ENGINE_SPECS, 352, 550, 420, 0, {}},
    {HC_WIN_WINGS, 355, 1020, 760, 7, {705, 706, 707, 708, 709, 710, 711}},
    {HC_WIN_MORE_WINGS, 386, 1020, 756, 20,
     {1220, 1221, 1222, 1223, 1224, 1225, 1226, 1227, 1228, 1229,
      1230, 1231, 1232, 1233, 1234, 1235, 1236, 1237, 1238, 1239}},
    {HC_WIN_PYLONS, 362, 1020, 724, 2, {720, 721}},
    {HC_WIN_FUSELAGE, 364, 1024, 704, 0, {}},
    {HC_WIN_BODIES, 500, 1024, 768, 20,
     {1257, 1258, 1259, 1260, 1261, 1262, 1263, 1264, 1265, 1266,
      1267, 1268, 1269, 1270, 1271, 1272, 1273, 1274, 1275, 1276}},
    {HC_WIN_NACELLES, 365, 1024, 736, 8, {1277, 1278, 1279, 1280, 1281, 1282, 1283, 1284}},
    {HC_WIN_FAIRINGS, 374, 1024, 736, 10,
     {1285, 1286, 1287, 1288, 1289, 1290, 1291, 1292, 1293, 1294}},
    {HC_WIN_CONTROLS, 375, 1020, 768, 2, {652, 653}},
    {HC_WIN_GEAR, 376, 1020, 764, 7, {738, 585, 739, 584, 242, 654, 655}},
    {HC_WIN_WEIGHT, 378, 1024, 660, 0, {}},
    {HC_WIN_AIRFOILS, 379, 1024, 722, 8, {740, 741, 742, 742, 742, 742, 457, 460}},
    {HC_WIN_VECTORING, 381, 1014, 750, 0, {}},
    {HC_WIN_SPECIAL, 380, 1024, 764, 0, {}},
    {HC_WIN_STABILITY, 382, 1020, 740, 2, {349, 504}},
    {HC_WIN_WEAPON_ATTACH, 462, 1020, 674, 2, {743, 744}},
    {HC_WIN_WEAPON, 588, 1024, 736, 4, {745, 746, 747, 748}},
    {HC_WIN_TEXTURES, 660, 1024, 768, 11, {670, 671, 672, 673, 674, 675, 676, 677, 678, 679, 359}},
};
inline constexpr int HC_WINDOW_COUNT = sizeof(HC_WINDOWS) / sizeof(HC_WINDOWS[0]);

// ---- texts ------------------------------------------------------------------------------------------
inline constexpr int HC_TXT_MAIN_FORMAT = 314;  // two floating conversions: resting pitch, height
inline constexpr int HC_TXT_CLEAR_PICTURE = 315;
inline constexpr int HC_TXT_LOAD_PICTURE = 316;
// The panel editor's palette: the single instrument's fields, the two buttons, two icons' help.
inline constexpr int HC_TXT_PANEL_SIZE = 34;
inline constexpr int HC_TXT_PANEL_X = 35;
inline constexpr int HC_TXT_PANEL_Y = 36;
inline constexpr int HC_TXT_RESET_PANEL = 289;
inline constexpr int HC_TXT_SHOW_PANEL = 291;
inline constexpr int HC_TXT_IMPORT_PANEL = 320;
inline constexpr int HC_TXT_UP_FOLDER = 323;
inline constexpr int HC_PANEL_TEXTS[] = {HC_TXT_PANEL_SIZE,   HC_TXT_PANEL_X,
                                         HC_TXT_PANEL_Y,      HC_TXT_RESET_PANEL,
                                         HC_TXT_SHOW_PANEL,   HC_TXT_IMPORT_PANEL,
                                         HC_TXT_UP_FOLDER};
// The texts the data windows for instruments, engines, wings, controls, gear and doors, weight
// and airfoils read: labels ("left|right { help"), panel titles, lists ('-'-separated items) and
// descriptions. 385, 406 and 407 are also the shell's progress lines, which in this program read
// the same entries.
inline constexpr int HC_DATA_WINDOW_TEXTS[] = {
    32, 33, 37, 38, 39, 40, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51,
    52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67,
    68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83,
    84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 100, 101, 102, 103,
    104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119,
    122, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140,
    141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156,
    157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172,
    173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 186, 187, 188, 189,
    190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205,
    206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 244, 246, 284, 285, 292, 293,
    294, 296, 297, 298, 302, 303, 304, 305, 306, 307, 308, 317, 322, 324, 328, 335,
    336, 343, 344, 345, 346, 347, 348, 358, 373, 385, 392, 394, 395, 396, 397, 398,
    399, 401, 403, 404, 405, 406, 407, 408, 409, 410, 411, 418, 419, 420, 421, 422,
    424, 425, 426, 427, 428, 429, 430, 431, 432, 433, 438, 439, 440, 441, 442, 443,
    444, 461, 463, 465, 467, 468, 469, 470, 471, 472, 473, 474, 475, 476, 477, 478,
    479, 480, 481, 482, 483, 484, 485, 486, 487, 488, 489, 490, 491, 492, 493, 494,
    495, 496, 497, 498, 503, 523, 526, 527, 529, 530, 536, 537, 538, 539, 540, 576,
    578, 579, 580, 581, 582, 583, 587, 599, 646, 647, 650, 651,
};
// The texts of the vectoring, special controls, stability, weapon and texture windows (902 to
// 910): labels, panel titles, the stability summary's words, the weapon kinds and the door,
// speed brake and tire names of the texture chooser.
inline constexpr int HC_SPECIAL_WINDOW_TEXTS[] = {
    216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231,
    232, 233, 234, 235, 236, 237, 238, 239, 241, 243, 245, 247, 248, 249, 250, 251,
    252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 262, 263, 264, 265, 266, 267,
    268, 269, 270, 271, 272, 273, 274, 275, 276, 277, 278, 279, 280, 281, 282, 283,
    295, 301, 318, 319, 325, 326, 329, 330, 331, 332, 341, 342, 354, 366, 367, 368,
    369, 370, 371, 387, 388, 389, 390, 393, 423, 434, 435, 436, 437, 445, 446, 447,
    448, 449, 450, 451, 452, 453, 454, 455, 456, 458, 459, 464, 499, 501, 502, 505,
    506, 508, 522, 524, 525, 531, 541, 542, 543, 544, 545, 546, 547, 548, 549, 550,
    551, 552, 553, 554, 555, 556, 557, 558, 559, 560, 561, 562, 563, 564, 565, 566,
    567, 568, 569, 570, 571, 572, 573, 574, 575, 589, 590, 591, 592, 593, 594, 595,
    596, 597, 598, 613, 614, 615, 616, 617, 618, 619, 620, 621, 622, 623, 624, 625,
    626, 627, 628, 629, 630, 631, 632, 633, 634, 635, 636, 637, 638, 639, 640, 641,
    642, 643, 644, 645, 648, 649, 680, 681, 682, 683, 684, 685, 686, 687, 688, 689,
    690, 691, 692, 693, 694, 695, 696, 697, 698, 699, 750, 751, 752, 753, 754, 755,
};
// Without a usable text 314 the main screen draws with this.
inline constexpr const char* HC_MAIN_FORMAT_FALLBACK = "%1.1f %1.2f";

// Text 314 as a format: exactly two floating conversions (%f, %e, %g, upper case too, with
// flags, width and precision) and no other directive but "%%". The generator checks the shipped
// text with it too.
inline bool HC_main_format_ok(const std::string& format) {
  // The format is used up to its first NUL: one there would cut a directive in half.
  if (format.find('\0') != std::string::npos) return false;
  int conversions = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    ++i;
    if (i < format.size() && format[i] == '%') continue;
    while (i < format.size() && std::strchr("-+ #0", format[i])) ++i;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
    if (i < format.size() && format[i] == '.') {
      ++i;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
    }
    if (i >= format.size() || !std::strchr("feEgGF", format[i])) return false;
    ++conversions;
  }
  return conversions == 2;
}

// Every command the program answers (besides the windows HC_WINDOWS); any other code does only
// the common end steps.
inline constexpr int HC_COMMANDS[] = {
    MENU_CMD_ABOUT,       HC_CMD_NEW,          HC_CMD_OPEN,          HC_CMD_SAVE,
    HC_CMD_SAVE_AS,       HC_CMD_QUIT,         HC_CMD_BATCH,         1200,
    1201,                 1202,                1203,                 1204,
    HC_CMD_HEADING_UP,    HC_CMD_HEADING_DOWN, HC_CMD_ROLL_UP,       HC_CMD_ROLL_DOWN,
    HC_CMD_PAN_LEFT,      HC_CMD_PAN_RIGHT,    HC_CMD_PAN_UP,        HC_CMD_PAN_DOWN,
    HC_CMD_FINE_LEFT,     HC_CMD_FINE_RIGHT,   HC_CMD_FINE_UP,       HC_CMD_FINE_DOWN,
    HC_CMD_ZOOM_IN,       HC_CMD_ZOOM_OUT,     HC_CMD_FINE_ZOOM_IN,  HC_CMD_FINE_ZOOM_OUT,
    HC_CMD_SPIN_ONCE,     HC_CMD_SPIN_TWICE,   HC_CMD_MOVE_CONTROLS, HC_CMD_WIRE,
    HC_CMD_LIT,           HC_CMD_RELOAD_TEXTURES, HC_CMD_RELOAD_COCKPIT,
    HC_CMD_PAINT_OUTLINES, HC_CMD_TOUCH_UP,    HC_CMD_EXPORT_OBJ};
