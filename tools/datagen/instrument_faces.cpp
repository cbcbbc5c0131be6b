// The faces of the instruments: one table that gives every instrument type what a pilot reads on
// its base image (the quantity and its unit, a switch's or lamp's function, a radio's name) and
// the scale its face carries, and the painters that draw each family's face from it.
//
// Sections: the table; legend placement; the scales painted on fixed-law dials (each numeral put
// where the handler's own law turns the needle for its value); the family faces; the entry points.
//
// Dials whose ticks and numbers the program builds live from the aircraft's limits (the engine
// dials, the adaptive airspeed and vertical-speed dials) carry only their legend, so no painted
// number can disagree with the live scale. Every text a face prints passes through ink_text,
// which a test can listen to.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "aircraft/ins_specs.h"
#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "panel/altimeter.h"
#include "panel/art_contract.h"
#include "panel/avionics/flight_plan.h"
#include "panel/avionics/fms.h"
#include "panel/engine_dials.h"
#include "panel/ins_draw.h"
#include "panel/vsi.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/ins_spec_table.h"
#include "tools/datagen/panel_layouts.h"
#include "tools/datagen/pixel_font.h"

namespace {

constexpr float kFacePi = 3.14159265f;

// ---- the table ---------------------------------------------------------------------------------

// Legends: lines split by '|'; on a dial the lines before '/' stand above the hub and the rest
// below it. "%q" is the engine quantity of the type's place in an eleven-quantity family.
constexpr datagen_face_row_struct kFaceRows[] = {
    {0, 0, "", FACE_BLANK},  // the tail-number plate: the program letters it
    {1, 1, "NAV", FACE_PLAIN}, {2, 2, "BCN", FACE_PLAIN}, {3, 3, "STRB", FACE_PLAIN},
    {4, 4, "TAXI", FACE_PLAIN}, {5, 5, "LAND", FACE_PLAIN}, {6, 6, "ABRK", FACE_PLAIN},
    {7, 7, "FTHR", FACE_PLAIN}, {8, 10, "TEST", FACE_PLAIN}, {11, 11, "PRE", FACE_PLAIN},
    {12, 12, "LVL", FACE_PLAIN}, {13, 15, "GEAR", FACE_PLAIN}, {16, 20, "FUEL", FACE_PLAIN},
    {21, 21, "DUMP", FACE_PLAIN}, {22, 22, "XFR", FACE_PLAIN}, {23, 24, "HSI", FACE_PLAIN},
    {25, 26, "RMI", FACE_PLAIN}, {27, 27, "RNG", FACE_PLAIN}, {28, 28, "MODE", FACE_PLAIN},
    {29, 29, "HSI", FACE_PLAIN}, {30, 30, "RUD", FACE_PLAIN}, {31, 31, "AIL", FACE_PLAIN},
    {32, 32, "VOR1", FACE_PLAIN}, {33, 33, "VOR2", FACE_PLAIN}, {34, 35, "FD", FACE_PLAIN},
    {36, 36, "ICE", FACE_PLAIN}, {37, 37, "INLET", FACE_PLAIN}, {38, 38, "PROP", FACE_PLAIN},
    {39, 39, "WIND", FACE_PLAIN}, {40, 40, "PITOT", FACE_PLAIN}, {41, 42, "BOOT", FACE_PLAIN},
    {43, 43, "SEP", FACE_PLAIN}, {44, 44, "IGN", FACE_PLAIN}, {45, 45, "ARM", FACE_PLAIN},
    {46, 57, "WPN", FACE_PLAIN}, {58, 58, "MODE", FACE_PLAIN}, {59, 59, "RATE", FACE_PLAIN},
    {60, 60, "HUD", FACE_PLAIN}, {61, 61, "YAW", FACE_PLAIN}, {62, 62, "HOOK", FACE_PLAIN},
    {63, 63, "JETT", FACE_PLAIN}, {64, 64, "DRAG", FACE_PLAIN}, {65, 65, "JATO", FACE_PLAIN},
    {66, 66, "BRAKE", FACE_PLAIN}, {67, 67, "AVN", FACE_PLAIN}, {68, 68, "BATT", FACE_PLAIN},
    {69, 69, "STAB", FACE_PLAIN}, {70, 70, "H2O", FACE_PLAIN}, {71, 71, "TANK", FACE_PLAIN},
    {72, 72, "PUFF", FACE_PLAIN}, {73, 73, "MUTE", FACE_PLAIN}, {74, 74, "SYNC", FACE_PLAIN},
    {75, 75, "OVSP", FACE_PLAIN}, {76, 76, "CLCH", FACE_PLAIN}, {77, 77, "AUDIO", FACE_PLAIN},
    {78, 78, "KT/M", FACE_PLAIN}, {79, 79, "ARC", FACE_PLAIN}, {80, 80, "MUTE", FACE_PLAIN},
    {81, 81, "CLCH", FACE_PLAIN}, {82, 84, "GEAR", FACE_PLAIN}, {85, 85, "UP", FACE_PLAIN},
    {86, 86, "DOWN", FACE_PLAIN}, {87, 89, "STRT", FACE_PLAIN}, {90, 90, "PUMP", FACE_PLAIN},
    {91, 91, "IGN", FACE_PLAIN}, {92, 92, "GEN", FACE_PLAIN}, {93, 93, "INV", FACE_PLAIN},
    {94, 94, "FADEC", FACE_PLAIN}, {95, 95, "IDLE", FACE_PLAIN}, {96, 96, "AM/V", FACE_PLAIN},
    // Rheostats and knobs.
    {97, 99, "HUD|BRT", FACE_PLAIN}, {100, 102, "FLOOD|BRT", FACE_PLAIN},
    {103, 105, "PANEL|BRT", FACE_PLAIN}, {106, 108, "OBS 1", FACE_PLAIN},
    {109, 111, "OBS 2", FACE_PLAIN}, {112, 114, "OBS", FACE_PLAIN}, {115, 117, "ADF 1", FACE_PLAIN},
    {118, 120, "ADF 2", FACE_PLAIN}, {121, 123, "BARO", FACE_PLAIN}, {124, 126, "DH", FACE_PLAIN},
    {127, 128, "PITCH", FACE_PLAIN}, {129, 129, "HDG", FACE_PLAIN}, {130, 130, "SYNC", FACE_PLAIN},
    // Handles, flaps and trim.
    {131, 132, "", FACE_BLANK}, {133, 134, "THR", FACE_PLAIN}, {135, 136, "PROP", FACE_PLAIN},
    {137, 138, "MIX", FACE_PLAIN}, {139, 140, "CARB", FACE_PLAIN}, {141, 141, "COWL", FACE_PLAIN},
    {142, 143, "SPDBK", FACE_PLAIN}, {144, 144, "COLL", FACE_PLAIN}, {145, 145, "VECT", FACE_PLAIN},
    {146, 146, "SWEEP", FACE_PLAIN}, {147, 147, "INCID", FACE_PLAIN}, {148, 148, "DISP", FACE_PLAIN},
    {149, 153, "FLAPS", FACE_PLAIN}, {154, 154, "TRANS", FACE_PLAIN}, {155, 155, "UP", FACE_PLAIN},
    {156, 156, "APPR", FACE_PLAIN}, {157, 157, "DOWN", FACE_PLAIN}, {158, 158, "TRIM", FACE_PLAIN},
    {159, 159, "RUD", FACE_PLAIN}, {160, 160, "AIL", FACE_PLAIN}, {161, 161, "ROT", FACE_PLAIN},
    {162, 162, "TRIM", FACE_PLAIN}, {163, 163, "RUD", FACE_PLAIN}, {164, 164, "AIL", FACE_PLAIN},
    {165, 165, "ROT", FACE_PLAIN},
    // Clocks.
    {166, 167, "CLOCK/", FACE_CLOCK}, {168, 169, "TIMER", FACE_PLAIN},
    {170, 172, "CHRONO/", FACE_CLOCK},
    // The radio stack: the head's name and the units of its windows.
    {173, 174, "AUDIO", FACE_RADIO}, {175, 176, "MKR", FACE_RADIO}, {177, 178, "NAV 1|MHZ", FACE_RADIO},
    {179, 180, "NAV 2|MHZ", FACE_RADIO}, {181, 182, "COM 1|MHZ", FACE_RADIO},
    {183, 184, "COM 2|MHZ", FACE_RADIO}, {185, 186, "NAV/COM 1|MHZ", FACE_RADIO},
    {187, 188, "NAV/COM 2|MHZ", FACE_RADIO}, {189, 190, "ADF 1|KHZ", FACE_RADIO},
    {191, 192, "ADF 2|KHZ", FACE_RADIO}, {193, 197, "DME|NM KT MIN", FACE_RADIO},
    {198, 199, "NAV COM ADF|MHZ KHZ", FACE_RADIO}, {200, 203, "XPDR|CODE", FACE_RADIO},
    {204, 206, "GPS", FACE_RADIO}, {207, 208, "FMS", FACE_RADIO},
    // Displays: the bezel's legend; the blank panels and the live-drawn faces carry none.
    {209, 217, "", FACE_BLANK}, {218, 218, "MAP LAYERS", FACE_DISPLAY}, {219, 224, "MAP", FACE_DISPLAY},
    {225, 225, "ARGUS", FACE_DISPLAY}, {226, 226, "RADAR", FACE_DISPLAY}, {227, 227, "", FACE_BLANK},
    {228, 228, "CAMERA", FACE_DISPLAY}, {229, 229, "TV", FACE_DISPLAY},
    // The orbiter's maps write their own titles above the map and draw up to them: a name
    // painted there would only be drawn over.
    {230, 230, "ORBIT PFD", FACE_DISPLAY}, {231, 232, "", FACE_BLANK}, {233, 233, "PFD", FACE_DISPLAY},
    {234, 234, "MFD", FACE_DISPLAY}, {235, 264, "", FACE_BLANK}, {265, 266, "ECAM", FACE_DISPLAY},
    {267, 267, "ROTOR SYSTEMS", FACE_DISPLAY}, {268, 268, "ENG", FACE_DISPLAY},
    {269, 269, "FUEL", FACE_DISPLAY}, {270, 270, "F/CTL", FACE_DISPLAY},
    {271, 271, "HYD", FACE_DISPLAY}, {272, 272, "FAIL", FACE_DISPLAY},
    // Engine readouts, dials and tapes in eleven quantities.
    {273, 283, "%q", FACE_DISPLAY}, {284, 294, "%q", FACE_PLAIN}, {295, 316, "%q", FACE_LIVE},
    {317, 327, "%q", FACE_PLAIN}, {328, 360, "", FACE_BLANK},
    {361, 361, "FUEL/PRESS", FACE_LIVE}, {362, 362, "OIL/PRESS", FACE_LIVE},
    {363, 363, "OIL/TEMP", FACE_LIVE}, {364, 364, "OIL TEMP/OIL PRESS", FACE_LIVE},
    {365, 365, "CHT/EGT", FACE_LIVE}, {366, 367, "ROTOR/RPM", FACE_LIVE},
    {368, 368, "/EGT", FACE_SQUARE}, {369, 369, "/CHT", FACE_SQUARE},
    {370, 370, "/OIL QTY", FACE_SQUARE}, {371, 371, "/OIL PRESS", FACE_SQUARE},
    {372, 372, "/OIL TEMP", FACE_SQUARE}, {373, 373, "/AMPS", FACE_SQUARE},
    {374, 374, "/VOLTS", FACE_SQUARE}, {375, 375, "/GEN AMPS", FACE_SQUARE},
    // Annunciators: the lamp's legend.
    {376, 376, "TEST", FACE_PLAIN}, {377, 377, "CAUTN", FACE_PLAIN}, {378, 378, "WARN", FACE_PLAIN},
    {379, 379, "ACCPT", FACE_PLAIN}, {380, 380, "GPWS", FACE_PLAIN}, {381, 381, "AP OFF", FACE_PLAIN},
    {382, 382, "SPDBRK", FACE_PLAIN}, {383, 383, "VAC", FACE_PLAIN}, {384, 384, "VOLTS", FACE_PLAIN},
    {385, 385, "FUEL Q", FACE_PLAIN}, {386, 386, "HYD", FACE_PLAIN}, {387, 387, "INVRT", FACE_PLAIN},
    {388, 388, "GEN", FACE_PLAIN}, {389, 389, "FUEL P", FACE_PLAIN}, {390, 390, "OIL P", FACE_PLAIN},
    {391, 391, "OIL T", FACE_PLAIN}, {392, 392, "IGN", FACE_PLAIN}, {393, 393, "CHIP", FACE_PLAIN},
    {394, 394, "FIRE", FACE_PLAIN},
    // Pressurization.
    {395, 395, "BLEED", FACE_PLAIN}, {396, 396, "TEST", FACE_PLAIN}, {397, 397, "CABIN|ALT SET", FACE_PLAIN},
    {398, 398, "CABIN|VS SET", FACE_PLAIN}, {399, 399, "CABIN|ALT", FACE_PLAIN},
    {400, 400, "CABIN|VS", FACE_PLAIN}, {401, 401, "CABIN", FACE_PLAIN},
    // Rockets.
    {402, 402, "+X", FACE_PLAIN}, {403, 403, "-X", FACE_PLAIN}, {404, 404, "+Y", FACE_PLAIN},
    {405, 405, "-Y", FACE_PLAIN}, {406, 406, "+Z", FACE_PLAIN}, {407, 407, "-Z", FACE_PLAIN},
    // Fuel and outside air.
    {408, 408, "FUEL", FACE_PLAIN}, {409, 409, "FUEL/QTY", FACE_FUEL}, {410, 410, "FUEL QTY|L   R", FACE_PLAIN},
    {411, 411, "FUEL", FACE_PLAIN}, {412, 412, "OAT", FACE_PLAIN}, {413, 413, "OAT C", FACE_PLAIN},
    {414, 414, "OAT F", FACE_PLAIN},
    // Autopilot selectors, displays, annunciators and engage buttons.
    {415, 415, "ALT", FACE_PLAIN}, {416, 416, "VS", FACE_PLAIN}, {417, 417, "SPD", FACE_PLAIN},
    {418, 418, "HDG", FACE_PLAIN}, {419, 419, "ATR", FACE_PLAIN}, {420, 420, "HDG", FACE_PLAIN},
    {421, 421, "HNAV", FACE_PLAIN}, {422, 422, "ALT", FACE_PLAIN}, {423, 423, "VVI", FACE_PLAIN},
    {424, 424, "VNAV", FACE_PLAIN}, {425, 425, "BC", FACE_PLAIN}, {426, 426, "LCA", FACE_PLAIN},
    {427, 427, "SYN", FACE_PLAIN}, {428, 428, "ASI", FACE_PLAIN}, {429, 429, "WLV", FACE_PLAIN},
    {430, 430, "SPD", FACE_PLAIN}, {431, 431, "HDG", FACE_PLAIN}, {432, 432, "ALT", FACE_PLAIN},
    {433, 433, "VS", FACE_PLAIN}, {434, 434, "SPD", FACE_PLAIN}, {435, 435, "HDG", FACE_PLAIN},
    {436, 436, "ALT", FACE_PLAIN}, {437, 437, "VS", FACE_PLAIN}, {438, 438, "SPD", FACE_PLAIN},
    {439, 439, "HDG", FACE_PLAIN}, {440, 440, "ALT", FACE_PLAIN}, {441, 441, "VS", FACE_PLAIN},
    {442, 442, "SPD", FACE_PLAIN}, {443, 443, "HDG", FACE_PLAIN}, {444, 444, "ALT", FACE_PLAIN},
    {445, 445, "VS", FACE_PLAIN}, {446, 448, "ATR", FACE_PLAIN}, {449, 451, "HDG", FACE_PLAIN},
    {452, 454, "HN", FACE_PLAIN}, {455, 457, "ALT", FACE_PLAIN}, {458, 460, "VVI", FACE_PLAIN},
    {461, 463, "VN", FACE_PLAIN}, {464, 466, "BC", FACE_PLAIN}, {467, 469, "LCA", FACE_PLAIN},
    {470, 472, "SYN", FACE_PLAIN}, {473, 475, "WLV", FACE_PLAIN}, {476, 478, "ASI", FACE_PLAIN},
    {479, 498, "", FACE_BLANK},  // the head-up display draws itself
    // Airspeed, Mach and angle of attack.
    {499, 504, "AIRSPEED/KNOTS", FACE_LIVE}, {505, 511, "AIRSPEED/KNOTS", FACE_ASI},
    {512, 512, "AIRSPEED", FACE_PLAIN}, {513, 513, "MACH/", FACE_LIVE}, {514, 516, "MACH", FACE_PLAIN},
    {517, 519, "AOA", FACE_PLAIN},
    // Attitude, altitude, turn and heading.
    {520, 532, "ATTITUDE", FACE_PLAIN}, {533, 541, "ALT|FEET", FACE_ALT}, {542, 542, "ALT", FACE_PLAIN},
    {543, 545, "RADAR ALT", FACE_PLAIN}, {546, 546, "TURN|COORDINATOR/", FACE_TURN},
    {547, 547, "TURN", FACE_PLAIN}, {548, 550, "SLIP", FACE_PLAIN}, {551, 553, "COMPASS", FACE_PLAIN},
    {554, 556, "HEADING", FACE_PLAIN}, {557, 569, "HSI", FACE_PLAIN},
    {570, 570, "/VERTICAL|SPEED", FACE_LIVE}, {571, 579, "VERTICAL|SPEED/", FACE_VSI},
    {580, 580, "VS", FACE_PLAIN}, {581, 581, "VOR 1", FACE_PLAIN}, {582, 582, "VOR 2", FACE_PLAIN},
    {583, 583, "VOR 1", FACE_PLAIN}, {584, 584, "VOR 2", FACE_PLAIN}, {585, 585, "VOR 1", FACE_PLAIN},
    {586, 586, "VOR 2", FACE_PLAIN}, {587, 587, "VOR 1", FACE_PLAIN}, {588, 588, "VOR 2", FACE_PLAIN},
    {589, 589, "DME 1", FACE_PLAIN}, {590, 590, "DME 2", FACE_PLAIN}, {591, 591, "DME 1", FACE_PLAIN},
    {592, 592, "DME 2", FACE_PLAIN}, {593, 604, "ADF", FACE_PLAIN}, {605, 613, "RMI", FACE_PLAIN},
    // Supplementary gauges.
    {614, 615, "G", FACE_PLAIN}, {616, 617, "TE VARIO", FACE_PLAIN}, {618, 619, "BARO", FACE_PLAIN},
    {620, 620, "STORM", FACE_PLAIN}, {621, 621, "STALL", FACE_PLAIN}, {622, 622, "HOURS", FACE_PLAIN},
    {623, 623, "WATER", FACE_PLAIN}, {624, 624, "/SUCTION", FACE_SUCTION}, {625, 625, "SYNC", FACE_PLAIN},
    {626, 629, "", FACE_BLANK},  // consoles: nothing is drawn
    {630, 630, "APU", FACE_PLAIN}, {631, 631, "/HYD QTY", FACE_SQUARE},
    {632, 632, "/HYD PRESS", FACE_SQUARE}, {633, 633, "REV", FACE_PLAIN}, {634, 634, "", FACE_BLANK},
    {635, 635, "ALT A", FACE_PLAIN}, {636, 636, "PUMP", FACE_PLAIN}, {637, 637, "BLEED", FACE_PLAIN},
    {638, 638, "DUMP", FACE_PLAIN}, {639, 639, "EMER", FACE_PLAIN}, {640, 640, "ACFT|ALT SET", FACE_PLAIN},
    {641, 641, "SRC", FACE_PLAIN}, {642, 642, "AOA", FACE_PLAIN}, {643, 643, "PITOT", FACE_PLAIN},
    {644, 644, "AOA", FACE_PLAIN}, {645, 645, "XMSN|OIL P", FACE_PLAIN},
    {646, 646, "XMSN|OIL T", FACE_PLAIN}, {647, 647, "SYNC", FACE_PLAIN}, {648, 650, "RMI", FACE_PLAIN},
    {651, 651, "VS ALT", FACE_PLAIN}, {652, 652, "IGN", FACE_PLAIN}, {653, 653, "", FACE_BLANK},
};

// The eleven engine quantities in type order (propeller speed first): what each dial reads.
constexpr const char* kFaceQuantities[11] = {
    "PROP/RPM",         "RPM/X100", "N1/%",        "N2/%",  "MANIFOLD/PRESS|IN HG",
    "EPR/",             "TORQUE/",  "FUEL/FLOW",   "ITT/",  "EGT/",
    "CHT/"};

// ---- the text every face prints ----------------------------------------------------------------

std::function<void(int, const std::string&)>& face_sink() {
  static std::function<void(int, const std::string&)> sink;
  return sink;
}

// The one text routine of the faces: the proportional pixel font, or its bold face font, reported
// to the sink.
void ink_text(raster_canvas_class& c, int type, int x, int y, const std::string& text,
              rgba_struct color, int scale = 1, bool bold = false) {
  if (face_sink()) face_sink()(type, text);
  if (bold)
    PFONT_draw_bold_text(&c, x, y, text, color, true);
  else
    PFONT_draw_text(&c, x, y, text, color, scale, true);
}

// Text centred on (cx, cy): its capitals' ink (cell rows 2..8, or the bold capitals' ten rows)
// centred vertically.
void ink_text_centred(raster_canvas_class& c, int type, float cx, float cy, const std::string& text,
                      rgba_struct color, bool bold = false) {
  const float text_dx = static_cast<float>(bold ? PFONT_bold_text_dx(text) : PFONT_text_dx(text));
  const float half_cap = bold ? PFONT_BOLD_CAP_DY / 2.0f : 3.5f;
  const int x = static_cast<int>(std::lround(cx - text_dx / 2.0f));
  const int y = static_cast<int>(std::lround(cy - half_cap)) - PFONT_BASELINE_ROW;
  ink_text(c, type, x, y, text, color, 1, bold);
}

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t from = 0;
  for (;;) {
    const size_t at = s.find(sep, from);
    out.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return out;
}

// ---- the family faces ---------------------------------------------------------------------------

enum ink_face_enum { INK_BUTTON, INK_ANNUNCIATOR, INK_SMALL, INK_ROUND, INK_RADIO, INK_DISPLAY };

struct ink_family_struct {
  const char* folder;  // the family's folder below the bitmaps folder, its subfolders included
  ink_face_enum face;
};

// The face of each family; the sizes are the art contract's (panel/art_contract.h). The first
// entry whose folder holds the image decides; the narrower folders come first.
constexpr ink_family_struct kInkFamilies[] = {
    {"cockpit:autopilot:autopilot annunciators", INK_ANNUNCIATOR},
    {"cockpit:annunciators", INK_ANNUNCIATOR},
    {"cockpit:buttons", INK_BUTTON},
    {"cockpit:autopilot", INK_BUTTON},
    {"cockpit:handles", INK_BUTTON},
    {"cockpit:flaps", INK_BUTTON},
    {"cockpit:trim", INK_BUTTON},
    {"cockpit:de-ice", INK_BUTTON},
    {"cockpit:weapons", INK_BUTTON},
    {"cockpit:rheostats", INK_SMALL},
    {"cockpit:supplement", INK_SMALL},
    {"cockpit:pressurization", INK_SMALL},
    {"cockpit:fuel", INK_SMALL},
    {"cockpit:compass", INK_SMALL},
    {"cockpit:engine:engine round", INK_ROUND},
    {"cockpit:engine:engine round dig", INK_ROUND},
    {"cockpit:engine", INK_SMALL},
    {"cockpit:standard six", INK_ROUND},
    {"cockpit:clocks", INK_ROUND},
    {"cockpit:nav displays", INK_ROUND},
    {"cockpit:radios", INK_RADIO},
    {"cockpit:EFIS", INK_DISPLAY},
    {"cockpit:ECAM", INK_DISPLAY},
    {"cockpit:HUD", INK_DISPLAY},
};

const ink_family_struct* ink_family_of(const std::string& ins_name) {
  const size_t cut = ins_name.rfind(':');
  const std::string folder = cut == std::string::npos ? "" : ins_name.substr(0, cut);
  for (const ink_family_struct& f : kInkFamilies) {
    const std::string prefix = f.folder;
    if (folder.compare(0, prefix.size(), prefix) == 0 &&
        (folder.size() == prefix.size() || folder[prefix.size()] == ':'))
      return &f;
  }
  return nullptr;
}

constexpr rgba_struct kInk = RGBA(240, 240, 240);
constexpr rgba_struct kInkDial = RGBA(16, 16, 18);
// The grey bezel round a round face's dial.
constexpr float kFaceRoundBezel = 6.0f;

// The point at `r` from the centre (cx, cy) along needle angle `deg` (0 up, clockwise).
void polar(float cx, float cy, float r, float deg, float* x, float* y) {
  const float a = deg * kFacePi / 180.0f;
  *x = cx + r * std::sin(a);
  *y = cy + r * std::cos(a);
}

void tick(raster_canvas_class& c, float cx, float cy, float r0, float r1, float deg, float w,
          rgba_struct col) {
  float x0, y0, x1, y1;
  polar(cx, cy, r0, deg, &x0, &y0);
  polar(cx, cy, r1, deg, &x1, &y1);
  c.thick_line(x0, y0, x1, y1, w, col);
}

// A text's box centred on (x, y) as ink_text_centred prints it, a pixel of air around its ink.
struct face_box_struct {
  float x1, y1, x2, y2;
};

face_box_struct text_box(float x, float y, const std::string& text) {
  const float half = (PFONT_text_dx(text) - 1) * 0.5f + 1.0f;
  return {x - half, y - 4.5f, x + half, y + 4.5f};
}

face_box_struct bold_text_box(float x, float y, const std::string& text) {
  const float half = (PFONT_bold_text_dx(text) - 1) * 0.5f + 1.0f;
  return {x - half, y - PFONT_BOLD_CAP_DY * 0.5f - 1.0f, x + half, y + PFONT_BOLD_CAP_DY * 0.5f + 1.0f};
}

bool boxes_meet(const face_box_struct& a, const face_box_struct& b) {
  return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// Whether a legend line's box (about the face's centre cx, cy) keeps to the face: inside the
// dial's rim, or the square face's dark field, less a margin; inside the ring where the program
// draws a live scale's numbers; and clear of every numeral painted on the face.
bool legend_box_clear(int dx, int dy, int type, const face_box_struct& b) {
  const float cx = dx / 2.0f, cy = dy / 2.0f;
  const datagen_face_row_struct* row = DATAGEN_face_row(type);
  const bool square = row && row->scale == FACE_SQUARE;
  float tick_r = 0.0f, number_r = 0.0f;
  float clear_r = square ? 1e9f : std::min(cx, cy) - 8.0f;
  if (DATAGEN_dial_radii(type, &tick_r, &number_r) && number_r > 0.0f)
    clear_r = std::min(clear_r, number_r - 7.0f);
  // The rim and the ring hold the ink; the pixel of air is for the numerals.
  const face_box_struct ink{b.x1 + 1.0f, b.y1 + 1.0f, b.x2 - 1.0f, b.y2 - 1.0f};
  if (square && (ink.x1 < 4.0f || ink.y1 < 4.0f || ink.x2 > dx - 4.0f || ink.y2 > dy - 4.0f))
    return false;
  for (float x : {ink.x1, ink.x2})
    for (float y : {ink.y1, ink.y2})
      if (std::hypot(x - cx, y - cy) > clear_r) return false;
  for (const datagen_face_label_struct& l : DATAGEN_face_numerals(type))
    if (boxes_meet(b, text_box(l.x, l.y, l.text))) return false;
  return true;
}

// The legend of a dial: the lines before '/' stacked above the hub (the last nearest it), the
// rest below it (the first nearest). `gap` is the clear band either side of the hub. The words
// stand in the bold face font, which keeps them whole at the panels' reduced scales, when every
// line of a block then keeps to the face and clear of its numerals; otherwise the block keeps the
// plain font.
void dial_legend(raster_canvas_class& c, int type, float cx, float cy, const std::string& legend,
                 float gap) {
  const size_t slash = legend.find('/');
  const std::string above = slash == std::string::npos ? legend : legend.substr(0, slash);
  const std::string below = slash == std::string::npos ? "" : legend.substr(slash + 1);
  // Lines of a block centred at offsets from the hub (+ above, - below).
  auto block = [&](const std::vector<std::string>& lines, bool up) {
    auto offset = [&](size_t k, bool bold) {
      const float half = bold ? PFONT_BOLD_CAP_DY / 2.0f : 3.5f, pitch = bold ? 13.0f : 10.0f;
      return up ? gap + half + static_cast<float>(lines.size() - 1 - k) * pitch
                : -(gap + half + static_cast<float>(k) * pitch);
    };
    bool bold = true;
    for (size_t k = 0; k < lines.size(); ++k)
      if (!legend_box_clear(c.width(), c.height(), type, bold_text_box(cx, cy + offset(k, true), lines[k])))
        bold = false;
    for (size_t k = 0; k < lines.size(); ++k)
      ink_text_centred(c, type, cx, cy + offset(k, bold), lines[k], kInk, bold);
  };
  if (!above.empty()) block(split(above, '|'), true);
  if (!below.empty()) block(split(below, '|'), false);
}

// Lines stacked and centred in the rectangle.
void block_legend(raster_canvas_class& c, int type, const raster_rect_struct& r,
                  const std::string& legend, rgba_struct col) {
  std::string flat = legend;
  std::replace(flat.begin(), flat.end(), '/', '|');
  std::vector<std::string> lines;
  for (const std::string& l : split(flat, '|'))
    if (!l.empty()) lines.push_back(l);
  const float cx = (r.x0 + r.x1) * 0.5f, cy = (r.y0 + r.y1) * 0.5f;
  const float top = cy + (static_cast<float>(lines.size()) - 1.0f) * 5.0f;
  for (size_t k = 0; k < lines.size(); ++k)
    ink_text_centred(c, type, cx, top - static_cast<float>(k) * 10.0f, lines[k], col);
}

// Custom value k (0..7) of the type's instrument-specification file as generated; 0 for none.
float spec_value(int type, int k) {
  for (int i = 0; i < INS_SPEC_FILES; ++i) {
    const ins_spec_file_struct& f = INS_spec_files()[i];
    if (f.kind == INS_SPEC_CUSTOM && f.index == type && k / 2 < f.rows)
      return DATAGEN_ins_spec_values(f).row[k / 2][k % 2];
  }
  return 0.0f;
}

// The face's numerals, painted on the law: a tick at the rim, the text inside it.
void paint_numerals(raster_canvas_class& c, int type, const std::vector<datagen_face_label_struct>& labels,
                    float tick_r0, float tick_r1) {
  const float cx = c.width() / 2.0f, cy = c.height() / 2.0f;
  for (const datagen_face_label_struct& l : labels) {
    tick(c, cx, cy, tick_r0, tick_r1, l.deg, 2.0f, kInk);
    ink_text_centred(c, type, l.x, l.y, l.text, kInk);
  }
}

// The scale rim of a 128-pixel dial: minor ticks between `lo` and `hi` in steps of `step` on
// the law `ang`.
template <typename Law>
void minor_ticks(raster_canvas_class& c, float lo, float hi, float step, Law ang, float r0, float r1) {
  const float cx = c.width() / 2.0f, cy = c.height() / 2.0f;
  const int n = static_cast<int>(std::lround((hi - lo) / step));
  for (int k = 0; k <= n; ++k) tick(c, cx, cy, r0, r1, ang(lo + step * k), 1.2f, kInk);
}

// The altimeter's legend stands this far either side of the hub.
constexpr float kFaceAltLegendDx = 26.0f;

// The plates an altimeter draws over its face (layer 2, one frame each) at its windows, in image
// pixels; none for another type.
std::vector<face_box_struct> alt_plate_boxes(int type) {
  std::vector<face_box_struct> out;
  alt_window_struct w[ALT_MAX_WINDOWS];
  const int n = ALT_windows(type, w);
  const ins_art_struct& a = INS_art(type);
  const ins_layer_art_struct& plates = a.layer[2];
  if (plates.frames <= 0) return out;
  const float cx = a.base_dx / 2.0f, cy = a.base_dy / 2.0f;
  const float half_dx = 0.5f * static_cast<float>(plates.width / plates.frames);
  const float half_dy = 0.5f * static_cast<float>(plates.height);
  for (int k = 0; k < n; ++k)
    out.push_back({cx + w[k].x - half_dx, cy + w[k].y - half_dy, cx + w[k].x + half_dx,
                   cy + w[k].y + half_dy});
  return out;
}

std::vector<datagen_face_label_struct> alt_window_names_beside(int type,
                                                               const std::vector<face_box_struct>& legend);

// The altimeter's legend lines either side of the hub, in the bold font when both keep to the
// dial and clear of its numerals and window plates, else in the plain font; their boxes.
std::vector<face_box_struct> alt_legend_boxes(int type, bool* bold) {
  const ins_art_struct& a = INS_art(type);
  const float cx = a.base_dx / 2.0f, cy = a.base_dy / 2.0f;
  const std::vector<std::string> lines = split(DATAGEN_face_legend(type), '|');
  const std::vector<face_box_struct> plates = alt_plate_boxes(type);
  *bold = true;
  for (size_t k = 0; k < lines.size() && k < 2; ++k) {
    const face_box_struct b = bold_text_box(cx + (k == 0 ? -kFaceAltLegendDx : kFaceAltLegendDx), cy, lines[k]);
    bool clear = legend_box_clear(a.base_dx, a.base_dy, type, b);
    for (const face_box_struct& p : plates) clear = clear && !boxes_meet(b, p);
    *bold = *bold && clear;
  }
  const auto boxes = [&](bool b) {
    std::vector<face_box_struct> out;
    for (size_t k = 0; k < lines.size() && k < 2; ++k) {
      const float x = cx + (k == 0 ? -kFaceAltLegendDx : kFaceAltLegendDx);
      out.push_back(b ? bold_text_box(x, cy, lines[k]) : text_box(x, cy, lines[k]));
    }
    return out;
  };
  // The bold lines must leave every pressure window the room for its name that the plain ones do.
  if (*bold && alt_window_names_beside(type, boxes(true)).size() < alt_window_names_beside(type, boxes(false)).size())
    *bold = false;
  return boxes(*bold);
}

// The turn coordinator's marks: the wings-level marks at 9 and 3 o'clock and the standard-rate
// marks below them, where the symbol stands in a turn of 3 degrees a second (the turn
// indicator's 12.5 x 0.63 degrees of symbol per degree a second of yaw rate).
constexpr float kFaceStandardRateDeg = 12.5f * 0.63f * 3.0f;

void paint_turn_marks(raster_canvas_class& c, int type) {
  const float cx = c.width() / 2.0f, cy = c.height() / 2.0f, r = std::min(cx, cy);
  for (float side : {-1.0f, 1.0f}) {
    tick(c, cx, cy, r - 8.0f, r - 20.0f, side * 90.0f, 3.0f, kInk);
    tick(c, cx, cy, r - 8.0f, r - 20.0f, side * (90.0f + kFaceStandardRateDeg), 3.0f, kInk);
    float x, y;
    polar(cx, cy, r - 28.0f, side * (90.0f + kFaceStandardRateDeg + 12.0f), &x, &y);
    ink_text_centred(c, type, x, y, side < 0.0f ? "L" : "R", kInk);
  }
  ink_text_centred(c, type, cx, cy - r * 0.78f, "2 MIN", kInk);
}

void paint_clock(raster_canvas_class& c, int type) {
  const float cx = c.width() / 2.0f, cy = c.height() / 2.0f, r = std::min(cx, cy) - 8.0f;
  for (int k = 0; k < 60; ++k) tick(c, cx, cy, r, r - (k % 5 == 0 ? 6.0f : 3.0f), k * 6.0f, 1.2f, kInk);
  for (int h = 1; h <= 12; ++h) {
    float x, y;
    polar(cx, cy, r - 13.0f, h * 30.0f, &x, &y);
    ink_text_centred(c, type, x, y, std::to_string(h), kInk);
  }
}

// The FMS units: the page's glass above the big keys, and every key the unit tests lettered with
// what it does (the big keys' page functions and entry kinds, the keypad's characters, its
// back-space, blank, open and save keys, the sign key); the line-select keys beside the page
// carry no word. The page's longer lines run on to the right edge, so the glass does too.
std::string fms_key_label(const fms_key_struct& k) {
  static const char* const top_row[5] = {"CLR", "PRV", "NXT", "DEL", "DIR"};
  static const char* const type_row[5] = {"APT", "VOR", "NDB", "FIX", "L-L"};
  switch (k.group) {
    case FMS_KEYS_TOP_ROW: return top_row[k.index % 5];
    case FMS_KEYS_TYPE_ROW: return type_row[k.index % 5];
    case FMS_KEYS_SIGN: return "+-";
    case FMS_KEYS_KEYPAD: {
      const char key = FMS_KEYPAD[k.index % 5][k.index / 5 % 8];
      if (key == 'b') return "BK";
      if (key == ' ') return "SP";
      if (key == 'o') return "OP";
      if (key == 's') return "SV";
      return std::string(1, key);
    }
    case FMS_KEYS_LINE_SELECT: break;
  }
  return "";
}

void paint_fms(raster_canvas_class& c, int type) {
  const float cx = c.width() / 2.0f, cy = c.height() / 2.0f;
  const std::vector<fms_key_struct> keys = FMS_keys(type);
  float glass_y = -cy, glass_x = -cx;
  for (const fms_key_struct& k : keys) {
    if (k.group == FMS_KEYS_TOP_ROW) glass_y = std::max(glass_y, k.y + k.half + 2.0f);
    if (k.group == FMS_KEYS_LINE_SELECT && k.x < 0.0f)
      glass_x = std::max(glass_x, k.x + k.half + 3.0f);
  }
  const auto px = [](float v) { return static_cast<int>(std::lround(v)); };
  const raster_rect_struct glass{px(cx + glass_x), px(cy + glass_y), c.width() - 5, c.height() - 14};
  c.fill(glass, RGBA(6, 14, 10));
  c.frame(glass, RGBA(96, 98, 102), 1);
  for (const fms_key_struct& k : keys) {
    const raster_rect_struct r{px(cx + k.x - k.half), px(cy + k.y - k.half), px(cx + k.x + k.half),
                               px(cy + k.y + k.half)};
    c.fill(r, RGBA(74, 76, 82));
    c.bevel(r, RGBA(150, 152, 158), RGBA(24, 24, 28), 1);
    const std::string label = fms_key_label(k);
    if (label.empty()) {
      // A line-select key: a short bar pointing at its line.
      c.fill({r.x0 + 3, px(cy + k.y) - 1, r.x1 - 3, px(cy + k.y) + 1}, kInk);
      continue;
    }
    ink_text_centred(c, type, cx + k.x + 0.5f, cy + k.y, label, kInk);
  }
}

// The knobs of a flight instrument that stand off its dial, in the corners of its face: one where
// each of the handler's hot spots lies, a knurled rim round a dark cap with a white index, so the
// pilot sees what to turn. Knobs on the dial itself are left to the handler's own picture.
void paint_corner_knobs(raster_canvas_class& c, int type) {
  const std::string& path = ins_path[type];
  if (path.rfind("cockpit:standard six:", 0) != 0 && path.rfind("cockpit:nav displays:", 0) != 0)
    return;
  const float cx = c.width() / 2.0f, cy = c.height() / 2.0f, rim = std::min(cx, cy);
  for (const datagen_slot_box_struct& b : DATAGEN_type_hot_spots(type)) {
    const float kx = 0.5f * (b.x1 + b.x2), ky = 0.5f * (b.y1 + b.y2);
    // As large as its hot spot, but over the bezel only, clear of the scale's ticks.
    const float off = std::hypot(kx, ky);
    const float r = std::min(0.5f * std::min(b.x2 - b.x1, b.y2 - b.y1) - 1.0f, off - rim + 5.0f);
    if (r < 3.0f || r > 16.0f || off < rim) continue;
    c.disc(cx + kx, cy + ky, r, RGBA(150, 152, 156));
    for (int k = 0; k < 12; ++k)
      tick(c, cx + kx, cy + ky, r, r - 2.0f, k * 30.0f + 15.0f, 1.2f, RGBA(60, 62, 66));
    c.disc(cx + kx, cy + ky, r - 2.5f, RGBA(42, 44, 48));
    tick(c, cx + kx, cy + ky, r - 3.0f, 1.0f, 0.0f, 1.5f, kInk);
  }
}

// Keeps the aircraft's custom dials out of the default art: the faces show the built-in laws.
class builtin_laws_class {
 public:
  builtin_laws_class() {
    for (int k = 0; k < ACF_CUS_GAUGES; ++k) {
      saved_[k] = veh[0].cus_rnd_use[k];
      veh[0].cus_rnd_use[k] = 0;
    }
  }
  ~builtin_laws_class() {
    for (int k = 0; k < ACF_CUS_GAUGES; ++k) veh[0].cus_rnd_use[k] = saved_[k];
  }

 private:
  std::decay_t<decltype(veh[0].cus_rnd_use[0])> saved_[ACF_CUS_GAUGES];
};

// The family face of the type, its legend and its scale.
raster_canvas_class ink_paint(int type, ink_face_enum face, int dx, int dy) {
  raster_canvas_class c(dx, dy, RGBA(0, 0, 0, 0));
  const float cx = dx * 0.5f, cy = dy * 0.5f;
  const raster_rect_struct all{0, 0, dx, dy};
  const datagen_face_row_struct* row = DATAGEN_face_row(type);
  const std::string legend = DATAGEN_face_legend(type);
  const datagen_face_scale_enum scale = row ? row->scale : FACE_BLANK;
  switch (face) {
    case INK_BUTTON:
      c.fill(all, RGBA(58, 60, 64));
      c.bevel(all, RGBA(150, 152, 156), RGBA(28, 30, 34), 2);
      // The name stands in a band along the top edge; the switch's positions keep below it.
      // The selectors with a window hold their knob at the right and their digits in the middle:
      // their name takes the free left end, in the bold capitals that keep their strokes on a
      // panel drawn at three quarters, where the band's thin capitals lose their top.
      if (type >= 438 && type <= 441)
        ink_text_centred(c, type, 0.1875f * static_cast<float>(dx), cy, legend, kInk, true);
      else if (!legend.empty())
        block_legend(c, type, {0, dy - DATAGEN_FACE_BAND, dx, dy}, legend, kInk);
      // A lever's slot over its travel, between the ends its specification file gives.
      if (ins_path[type].rfind("cockpit:handles:", 0) == 0) {
        const float y1 = std::min(spec_value(type, 0), spec_value(type, 1));
        const float y2 = std::max(spec_value(type, 0), spec_value(type, 1));
        if (y2 > y1)
          c.fill({static_cast<int>(cx) - 3, static_cast<int>(std::lround(cy + y1)),
                  static_cast<int>(cx) + 3, static_cast<int>(std::lround(cy + y2))},
                 RGBA(20, 20, 22));
      }
      break;
    case INK_ANNUNCIATOR:
      c.fill(all, RGBA(30, 26, 18));
      c.frame(all, RGBA(150, 150, 150), 2);
      c.fill({3, 3, dx - 3, dy - 3}, RGBA(70, 52, 14));
      block_legend(c, type, {3, 3, dx - 3, dy - 3}, legend, RGBA(255, 196, 40));
      break;
    case INK_SMALL:
      if (scale == FACE_SQUARE) {
        c.fill(all, RGBA(40, 42, 46));
        c.fill({3, 3, dx - 3, dy - 3}, kInkDial);
      } else {
        c.disc(cx, cy, cx - 1.0f, RGBA(150, 152, 156));
        c.disc(cx, cy, cx - 4.0f, kInkDial);
      }
      break;
    case INK_ROUND: {
      // A face taller or wider than its dial keeps the dial on its smaller side.
      const float rim = std::min(cx, cy);
      c.disc(cx, cy, rim - 1.0f, RGBA(120, 122, 126));
      c.disc(cx, cy, rim - kFaceRoundBezel, kInkDial);
      paint_corner_knobs(c, type);
      break;
    }
    case INK_RADIO:
      c.fill(all, RGBA(44, 46, 50));
      c.bevel(all, RGBA(120, 122, 126), RGBA(20, 20, 22), 3);
      break;
    case INK_DISPLAY:
      if (type == 252) {
        // The Mach readout's glass behind its digits only (17 pixels left of the centre on): on
        // the orbiter's display the deceleration readout ends just left of it.
        c.fill({dx / 2 - 19, 0, dx, dy}, RGBA(4, 8, 20));
        c.frame({dx / 2 - 19, 0, dx, dy}, RGBA(90, 92, 96), 1);
        break;
      }
      if (type == 249 || type == 634) {
        // Readouts whose boxes are too small for the displays' wide bezel: glass up to a thin
        // frame, nothing across the rows the digits take.
        c.fill(all, RGBA(4, 8, 20));
        c.frame(all, RGBA(90, 92, 96), 1);
        break;
      }
      c.fill(all, RGBA(36, 38, 42));
      // The orbiter's maps write their titles along the top edge, where a bevel would touch them.
      if (type == 231 || type == 232)
        c.frame(all, RGBA(110, 112, 116), 1);
      else
        c.bevel(all, RGBA(110, 112, 116), RGBA(16, 16, 18), 4);
      c.fill({16, 16, dx - 16, dy - 16}, RGBA(4, 8, 20));
      c.frame({16, 16, dx - 16, dy - 16}, RGBA(90, 92, 96), 2);
      break;
  }
  if (face == INK_BUTTON || face == INK_ANNUNCIATOR) return c;

  const builtin_laws_class builtin;
  const std::vector<datagen_face_label_struct> labels = DATAGEN_face_numerals(type);
  const float r = std::min(cx, cy);
  switch (scale) {
    case FACE_ASI: {
      for (float v = static_cast<float>(labels.front().value); v <= labels.back().value; v += 10.0f)
        tick(c, cx, cy, r - 8.0f, r - (std::fmod(v, 20.0f) == 0.0f ? 14.0f : 11.0f),
             asi_to_ang_of(type, v), 1.2f, kInk);
      for (const datagen_face_label_struct& l : labels) ink_text_centred(c, type, l.x, l.y, l.text, kInk);
      dial_legend(c, type, cx, cy, legend, 8.0f);
      break;
    }
    case FACE_ALT: {
      minor_ticks(c, 0.0f, 980.0f, 20.0f, [](float h) { float a[3]; ALT_needle_angles(h, a); return a[0]; },
                  r - 8.0f, r - 12.0f);
      paint_numerals(c, type, labels, r - 8.0f, r - 15.0f);
      // The legend either side of the hub, clear of the counter above and the windows below.
      const std::vector<std::string> lines = split(legend, '|');
      bool bold = false;
      alt_legend_boxes(type, &bold);
      ink_text_centred(c, type, cx - kFaceAltLegendDx, cy, lines[0], kInk, bold);
      if (lines.size() > 1) ink_text_centred(c, type, cx + kFaceAltLegendDx, cy, lines[1], kInk, bold);
      for (const datagen_face_label_struct& l : DATAGEN_alt_window_names(type))
        ink_text_centred(c, type, l.x, l.y, l.text, kInk);
      break;
    }
    case FACE_VSI: {
      // Minor ticks every 100 ft/min on the hundreds dials, every 500 on the thousands dials, as
      // far as the law moves.
      const bool thousands = DATAGEN_face_vsi_unit(type).rfind("1000", 0) == 0;
      const float step = thousands ? 500.0f : 100.0f;
      for (float v = -10000.0f; v <= 10000.0f; v += step)
        if (std::fabs(VSI_round_angle(type, v)) < std::fabs(VSI_round_angle(type, v + (v < 0 ? -step : step))) ||
            v == 0.0f)
          tick(c, cx, cy, r - 8.0f, r - 11.0f, VSI_round_angle(type, v) - 90.0f, 1.2f, kInk);
      paint_numerals(c, type, labels, r - 8.0f, r - 15.0f);
      dial_legend(c, type, cx, cy, legend + DATAGEN_face_vsi_unit(type), 6.0f);
      break;
    }
    case FACE_FUEL:
    case FACE_SUCTION:
    case FACE_SQUARE: {
      // The square gauges turn about their file's pivot, the round ones about the centre.
      const bool square = scale == FACE_SQUARE;
      const float tick_r = square ? 30.0f : r - 4.0f;
      const float pcx = square ? cx + spec_value(type, 0) : cx;
      const float pcy = square ? cy + spec_value(type, 1) : cy;
      for (const datagen_face_label_struct& l : labels) {
        tick(c, pcx, pcy, tick_r, tick_r - 4.0f, l.deg, 1.5f, kInk);
        ink_text_centred(c, type, l.x, l.y, l.text, kInk);
      }
      // The fuel gauge's half mark stands over the hub: its words keep nearer the hub, in the
      // bold font below the mark.
      dial_legend(c, type, cx, cy, legend, scale == FACE_FUEL ? 4.0f : 5.0f);
      break;
    }
    case FACE_TURN:
      paint_turn_marks(c, type);
      // The name above the symbol, its bold capitals inside the rim.
      dial_legend(c, type, cx, cy + 12.0f, legend, 8.0f);
      break;
    case FACE_CLOCK:
      paint_clock(c, type);
      dial_legend(c, type, cx, cy, legend, 10.0f);
      break;
    case FACE_LIVE:
      dial_legend(c, type, cx, cy, legend, 8.0f);
      break;
    case FACE_RADIO: {
      if (type == 207 || type == 208) paint_fms(c, type);
      // The name at the left end of the head, the units of its windows at the right end.
      const std::vector<std::string> lines = split(legend, '|');
      ink_text(c, type, 6, dy - 6 - PFONT_CELL_DY + PFONT_BASELINE_ROW, lines[0], kInk);
      if (lines.size() > 1)
        ink_text(c, type, dx - 6 - PFONT_text_dx(lines[1]), 5, lines[1], RGBA(170, 172, 176));
      break;
    }
    case FACE_DISPLAY:
      if (type == 218) {
        // The map's layer buttons: six push buttons 14 units square, 20 apart, from x -58 and
        // y -9 about the centre where the drawing takes their clicks and marks their on-state,
        // each named beside itself.
        static const char* const names[6] = {"WXR", "TFC", "APT", "FIX", "VOR", "NDB"};
        for (int k = 0; k < 6; ++k) {
          const int x1 = static_cast<int>(cx) - 58 + 20 * k, y1 = static_cast<int>(cy) - 9;
          c.fill({x1, y1, x1 + 14, y1 + 14}, RGBA(70, 72, 78));
          c.bevel({x1, y1, x1 + 14, y1 + 14}, RGBA(160, 162, 168), RGBA(24, 24, 28), 1);
          // Names wider than the 20-unit pitch: every other one below its button.
          ink_text_centred(c, type, x1 + 7.0f, k % 2 ? cy - 14.0f : cy + 11.0f, names[k], kInk);
        }
      }
      if (face == INK_DISPLAY) {
        // The orbiter's primary display writes its own lines along the bottom edge: its name
        // stands in the top edge.
        const float y = type == 230 ? dy - 9.0f : 9.0f;
        ink_text_centred(c, type, cx, y, legend, kInk);
      } else {
        block_legend(c, type, all, legend, kInk);
      }
      break;
    case FACE_PLAIN:
      if (face == INK_SMALL && type >= 97 && type <= 130) {
        // A knob's name over the knob.
        block_legend(c, type, {0, dy * 3 / 4 - 6, dx, dy - 4}, legend, kInk);
      } else if (face == INK_ROUND) {
        dial_legend(c, type, cx, cy - r * 0.45f, "/" + legend, 0.0f);
      } else {
        block_legend(c, type, {0, dy / 8, dx, dy / 3}, legend, kInk);
      }
      break;
    case FACE_BLANK:
      break;
  }
  return c;
}

}  // namespace

// ---- entry points --------------------------------------------------------------------------------

const datagen_face_row_struct* DATAGEN_face_row(int type) {
  for (const datagen_face_row_struct& r : kFaceRows)
    if (type >= r.first && type <= r.last) return &r;
  return nullptr;
}

std::vector<datagen_face_row_struct> DATAGEN_face_rows() {
  return std::vector<datagen_face_row_struct>(std::begin(kFaceRows), std::end(kFaceRows));
}

std::string DATAGEN_face_legend(int type) {
  const datagen_face_row_struct* r = DATAGEN_face_row(type);
  if (!r) return "";
  const std::string legend = r->legend;
  if (legend == "%q") return kFaceQuantities[(type - r->first) % 11];
  return legend;
}

std::string DATAGEN_face_words(int type) {
  std::string s = DATAGEN_face_legend(type);
  std::replace(s.begin(), s.end(), '/', '|');
  std::string out;
  for (const std::string& l : split(s, '|'))
    if (!l.empty()) out += (out.empty() ? "" : " ") + l;
  return out;
}

std::string DATAGEN_face_vsi_unit(int type) {
  float top = 0.0f;
  for (float v = 100.0f; v <= 10000.0f; v += 100.0f)
    if (VSI_round_angle(type, v) > VSI_round_angle(type, v - 100.0f) + 0.01f) top = v;
  return top > 3000.0f ? "1000 FT|PER MIN" : "100 FT|PER MIN";
}

void DATAGEN_set_face_text_sink(std::function<void(int type, const std::string& text)> sink) {
  face_sink() = std::move(sink);
}

std::vector<datagen_face_label_struct> DATAGEN_asi_face_labels(int type) {
  std::vector<datagen_face_label_struct> out;
  if (asi_to_ang_of(type, 0.0f) < 0.0f) return out;
  const ins_art_struct& a = INS_art(type);
  const float r = 0.3f * static_cast<float>(std::min(a.base_dx, a.base_dy));
  // Numbers every 20 from where the face's law leaves its low end to where it stops moving (the
  // end of its last band); a number the law puts on or beside the previous one is left out.
  float top = 40.0f;
  for (float v = 60.0f; v <= 1000.0f; v += 20.0f) {
    const float a0 = asi_to_ang_of(type, v - 20.0f), a1 = asi_to_ang_of(type, v);
    if (a1 >= 359.0f || (a0 > 0.0f && a1 <= a0 + 0.5f)) break;
    top = v;
  }
  float last = -1.0f;
  for (float v = 40.0f; v <= top; v += 20.0f) {
    const float deg = asi_to_ang_of(type, v);
    if (deg <= last + 0.5f) continue;
    float x, y;
    polar(a.base_dx / 2.0f, a.base_dy / 2.0f, r, deg, &x, &y);
    if (!out.empty() && std::hypot(x - out.back().x, y - out.back().y) < 16.0f) continue;
    last = deg;
    out.push_back({static_cast<int>(v), deg, x, y, std::to_string(static_cast<int>(v))});
  }
  return out;
}

namespace {

// The pressure windows' names placed round the window plates, the numerals and the legend lines'
// boxes `legend`.
std::vector<datagen_face_label_struct> alt_window_names_beside(int type,
                                                               const std::vector<face_box_struct>& legend) {
  std::vector<datagen_face_label_struct> out;
  const datagen_face_row_struct* row = DATAGEN_face_row(type);
  alt_window_struct w[ALT_MAX_WINDOWS];
  const int n = row && row->scale == FACE_ALT ? ALT_windows(type, w) : 0;
  const ins_art_struct& a = INS_art(type);
  const ins_layer_art_struct& plates = a.layer[2];
  if (n == 0 || plates.frames <= 0) return out;
  const float cx = a.base_dx / 2.0f, cy = a.base_dy / 2.0f;
  // Names stay inside the ring of numerals' ticks.
  const float rim = std::min(cx, cy) - 16.0f;
  const float half_dy = 0.5f * static_cast<float>(plates.height);
  std::vector<face_box_struct> taken = alt_plate_boxes(type);
  for (const datagen_face_label_struct& l : DATAGEN_face_numerals(type))
    taken.push_back(text_box(l.x, l.y, l.text));
  for (const face_box_struct& b : legend) taken.push_back(b);
  const auto inside_rim = [&](const face_box_struct& b) {
    for (float x : {b.x1, b.x2})
      for (float y : {b.y1, b.y2})
        if (std::hypot(x - cx, y - cy) > rim) return false;
    return true;
  };
  for (int k = 0; k < n; ++k) {
    const char* name = w[k].shows == ALT_WINDOW_MILLIBARS ? "MB"
                       : w[k].shows == ALT_WINDOW_INCHES  ? "IN"
                       : w[k].shows == ALT_WINDOW_SETTING ? "BARO"
                                                          : nullptr;
    if (!name) continue;
    // Below the plate first (the way a pressure window is lettered), then above it; each nudged
    // towards the dial's middle until it is clear.
    const float toward = w[k].x > 0.5f ? -1.0f : (w[k].x < -0.5f ? 1.0f : 0.0f);
    bool placed = false;
    for (float side : {-1.0f, 1.0f}) {
      for (float shift = 0.0f; shift <= 16.0f && !placed; shift += 2.0f) {
        const float x = cx + w[k].x + toward * shift;
        const float y = cy + w[k].y + side * (half_dy + 5.5f);
        const face_box_struct b = text_box(x, y, name);
        if (!inside_rim(b)) continue;
        bool clear = true;
        for (const face_box_struct& t : taken) clear = clear && !boxes_meet(b, t);
        if (!clear) continue;
        taken.push_back(b);
        out.push_back({k, 0.0f, x, y, name});
        placed = true;
      }
      if (placed) break;
    }
  }
  return out;
}

}  // namespace

std::vector<datagen_face_label_struct> DATAGEN_alt_window_names(int type) {
  bool bold = false;
  return alt_window_names_beside(type, alt_legend_boxes(type, &bold));
}

std::vector<datagen_face_label_struct> DATAGEN_face_numerals(int type) {
  const datagen_face_row_struct* row = DATAGEN_face_row(type);
  if (!row) return {};
  if (row->scale == FACE_ASI) return DATAGEN_asi_face_labels(type);
  const ins_art_struct& a = INS_art(type);
  const float cx = a.base_dx / 2.0f, cy = a.base_dy / 2.0f, r = std::min(cx, cy);
  std::vector<datagen_face_label_struct> out;
  auto put = [&](float value, float deg, float radius, float px, float py, const std::string& text) {
    float x, y;
    polar(px, py, radius, deg, &x, &y);
    out.push_back({static_cast<int>(std::lround(value)), deg, x, y, text});
  };
  const builtin_laws_class builtin;
  switch (row->scale) {
    case FACE_ALT: {
      // One turn of the 100-ft needle per thousand feet: 0 to 9 hundreds. A numeral the window
      // plates would cover moves until it is clear of them: along its needle's line, out as far
      // as its tick allows, else in towards the hub; failing that, up to 3 degrees aside. One
      // that a plate still covers is left out, as a dial's printer leaves it off under a window
      // (its tick still marks the place).
      const std::vector<face_box_struct> plates = alt_plate_boxes(type);
      const auto clear_at = [&](float radius, float deg, const std::string& text) {
        float x, y;
        polar(cx, cy, radius, deg, &x, &y);
        for (const face_box_struct& p : plates)
          if (boxes_meet(text_box(x, y, text), p)) return false;
        return true;
      };
      for (int k = 0; k < 10; ++k) {
        float ang[3];
        ALT_needle_angles(100.0f * k, ang);
        const std::string text = std::to_string(k);
        float radius = r - 22.0f, deg = ang[0];
        bool placed = false;
        for (float d : {0.0f, 1.0f, 2.0f, 3.0f, -1.0f, -2.0f, -3.0f, -4.0f, -5.0f, -6.0f, -7.0f,
                        -8.0f, -9.0f, -10.0f, -11.0f, -12.0f, -13.0f, -14.0f, -15.0f, -16.0f})
          if (!placed && clear_at(r - 22.0f + d, ang[0], text)) radius = r - 22.0f + d, placed = true;
        for (float aside = 1.0f; aside <= 3.0f && !placed; aside += 1.0f)
          for (float side : {-1.0f, 1.0f})
            if (!placed && clear_at(r - 22.0f, ang[0] + side * aside, text))
              deg = ang[0] + side * aside, placed = true;
        if (placed) put(100.0f * k, deg, radius, cx, cy, text);
      }
      break;
    }
    case FACE_VSI: {
      // Hundreds of feet a minute up to 3,000 (thousands beyond), either way from level flight;
      // a value the law would print on top of its neighbour is left out.
      const bool thousands = DATAGEN_face_vsi_unit(type).rfind("1000", 0) == 0;
      const float values_h[] = {0, 500, 1000, 1500, 2000, 3000};
      const float values_k[] = {0, 1000, 2000, 3000, 4000, 5000, 6000};
      std::vector<float> values = thousands ? std::vector<float>(std::begin(values_k), std::end(values_k))
                                            : std::vector<float>(std::begin(values_h), std::end(values_h));
      for (float sign : {1.0f, -1.0f})
        for (float v : values) {
          if (v == 0.0f && sign < 0.0f) continue;
          const float deg = VSI_round_angle(type, sign * v) - 90.0f;
          if (v > 0.0f && VSI_round_angle(type, v) <= VSI_round_angle(type, v - 100.0f) + 0.01f) continue;
          float x, y;
          polar(cx, cy, r - 22.0f, deg, &x, &y);
          bool near = false;
          for (const datagen_face_label_struct& l : out) near = near || std::hypot(x - l.x, y - l.y) < 14.0f;
          if (near) continue;
          const int shown = static_cast<int>(std::lround(v / (thousands ? 1000.0f : 100.0f)));
          out.push_back({static_cast<int>(sign * v), deg, x, y, std::to_string(shown)});
        }
      break;
    }
    case FACE_FUEL: {
      const char* text[3] = {"E", "1/2", "F"};
      for (int k = 0; k < 3; ++k) {
        const float v = 0.5f * k;
        put(v * 100.0f, val_to_ang(-1, 0.0f, -135.0f, 1.0f, 135.0f, 0, v), r - 12.0f, cx, cy, text[k]);
      }
      break;
    }
    case FACE_SUCTION: {
      const char* text[3] = {"0", ".5", "1"};
      for (int k = 0; k < 3; ++k) {
        const float v = 0.5f * k;
        put(v * 100.0f, val_to_ang(-1, 0.0f, -180.0f, 1.0f, 45.0f, 0, v), r - 14.0f, cx, cy, text[k]);
      }
      break;
    }
    case FACE_SQUARE: {
      // The square gauges turn their needle about the file's pivot over 27 degrees either side of
      // up, the low end of the aircraft's range at the left: low, middle and high marks.
      const float px = cx + spec_value(type, 0), py = cy + spec_value(type, 1);
      const bool signed_scale = type == 373 || type == 375;
      const char* text[3] = {signed_scale ? "-" : "L", signed_scale ? "0" : "", signed_scale ? "+" : "H"};
      for (int k = 0; k < 3; ++k) {
        if (!*text[k]) continue;
        const float v = signed_scale ? -1.0f + k : 0.5f * k;
        const float lo = signed_scale ? -1.0f : 0.0f;
        put(v * 100.0f, -27.0f + (v - lo) * 54.0f / (1.0f - lo), 21.0f, px, py, text[k]);
      }
      break;
    }
    default:
      break;
  }
  return out;
}

raster_canvas_class DATAGEN_paint_instrument(int type) {
  const ink_family_struct* f =
      type >= 0 && type < INS_TYPE_COUNT ? ink_family_of(ins_path[type]) : nullptr;
  if (!f) return ink_paint(type, INK_BUTTON, 32, 32);
  return ink_paint(type, f->face, INS_art(type).base_dx, INS_art(type).base_dy);
}

float DATAGEN_round_dial_radius(int type) {
  const ink_family_struct* f =
      type >= 0 && type < INS_TYPE_COUNT ? ink_family_of(ins_path[type]) : nullptr;
  if (!f || f->face != INK_ROUND) return 0.0f;
  const ins_art_struct& a = INS_art(type);
  return std::min(a.base_dx, a.base_dy) * 0.5f - kFaceRoundBezel;
}

int DATAGEN_face_band(int type) {
  const ink_family_struct* f =
      type >= 0 && type < INS_TYPE_COUNT ? ink_family_of(ins_path[type]) : nullptr;
  return f && f->face == INK_BUTTON && !DATAGEN_face_words(type).empty() ? DATAGEN_FACE_BAND : 0;
}

bool DATAGEN_instrument_has_family(int type) {
  return type >= 0 && type < INS_TYPE_COUNT && ink_family_of(ins_path[type]) != nullptr;
}

void DATAGEN_verify_face_table(std::vector<std::string>* faults) {
  for (int t = 0; t < INS_TYPE_COUNT; ++t) {
    int rows = 0;
    for (const datagen_face_row_struct& r : kFaceRows) rows += t >= r.first && t <= r.last;
    const std::string where = ins_path[t] + " (instrument " + std::to_string(t) + "): ";
    if (rows != 1) {
      faults->push_back(where + std::to_string(rows) + " rows in the face table, one wanted");
      continue;
    }
    const datagen_face_row_struct& r = *DATAGEN_face_row(t);
    if (r.scale == FACE_ALT) {
      alt_window_struct w[ALT_MAX_WINDOWS];
      const int n = ALT_windows(t, w);
      size_t pressure = 0;
      for (int k = 0; k < n; ++k) pressure += w[k].shows != ALT_WINDOW_COUNTER;
      if (DATAGEN_alt_window_names(t).size() != pressure)
        faults->push_back(where + "a pressure window without room for its name");
      for (const datagen_face_label_struct& l : DATAGEN_face_numerals(t))
        for (const face_box_struct& p : alt_plate_boxes(t))
          if (boxes_meet(text_box(l.x, l.y, l.text), p))
            faults->push_back(where + "numeral " + l.text + " under a window plate");
    }
    if ((r.scale == FACE_BLANK) != DATAGEN_face_words(t).empty())
      faults->push_back(where + "a legend on a blank face, or none on a face that needs one");
    // Every legend line's ink (the font's width less the gap after its last glyph) fits its face
    // with a pixel to spare either side.
    const ins_art_struct& a = INS_art(t);
    std::string flat = DATAGEN_face_legend(t);
    std::replace(flat.begin(), flat.end(), '/', '|');
    for (const std::string& line : split(flat, '|'))
      if (PFONT_text_dx(line) - 1 > a.base_dx - 2)
        faults->push_back(where + "legend \"" + line + "\" wider than the face");
  }
}
