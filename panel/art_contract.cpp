// The art contract table. Base sizes follow the instrument's family folder; the layer rows are
// filled per type by the instruments that draw them.
#include "panel/art_contract.h"

#include <array>
#include <vector>

#include "core/hl_consts.h"
#include "core/ins_tables.h"
#include "core/ins_types.h"

namespace {

struct art_family_struct {
  const char* folder;  // the family's folder, its subfolders included
  int dx, dy;
};

// The first entry whose folder holds the image decides; the narrower folders come first.
constexpr art_family_struct kFamilies[] = {
    {"cockpit:autopilot:autopilot annunciators", 64, 32},
    {"cockpit:annunciators", 64, 32},
    {"cockpit:buttons", 32, 32},
    {"cockpit:autopilot", 32, 32},
    {"cockpit:handles", 32, 32},
    {"cockpit:flaps", 32, 32},
    {"cockpit:trim", 32, 32},
    {"cockpit:de-ice", 32, 32},
    {"cockpit:weapons", 32, 32},
    {"cockpit:rheostats", 64, 64},
    {"cockpit:supplement", 64, 64},
    {"cockpit:pressurization", 64, 64},
    {"cockpit:fuel", 64, 64},
    {"cockpit:compass", 64, 64},
    {"cockpit:engine:engine round", 128, 128},
    {"cockpit:engine:engine round dig", 128, 128},
    {"cockpit:engine", 64, 64},
    {"cockpit:standard six", 128, 128},
    {"cockpit:clocks", 128, 128},
    {"cockpit:nav displays", 128, 128},
    // The radio heads' knobs, buttons and windows reach 41 pixels either side of the centre, the
    // GPS units' 51.
    {"cockpit:radios:GPS FMS", 256, 104},
    {"cockpit:radios", 256, 84},
    {"cockpit:EFIS", 256, 256},
    {"cockpit:ECAM", 256, 256},
    {"cockpit:HUD", 256, 256},
};

constexpr ins_layer_art_struct kNoLayer{ART_NONE, 0, 0, 0, 0, 0, 0};

// The tail-number plate's lettering: one row of the text font, 8 x 12 pixel cells.
constexpr int kTailCellDx = 8, kTailCellDy = 12;

// The radio stack: button and knob strips in layer 0 (frames of kRadioCell pixels), lamps and
// legends in layer 1, digit or text fonts in layer 3.
constexpr int kRadioCell = 24;
constexpr int kLampCell = 16;

ins_layer_art_struct radio_frames(int frames, int cell_dx, int cell_dy, int lit) {
  return {ART_FRAMES, frames, 1, frames * cell_dx, cell_dy, 0, lit};
}
ins_layer_art_struct radio_digits(int rows) {
  return {ART_DIGIT_FONT, static_cast<int>(NUM_DIM), rows, 0, 0, 0, 1};
}

void add_radio_rows(std::array<ins_art_struct, INS_TYPE_COUNT>& t) {
  // Audio panels and marker lamps.
  t[173].layer[0] = radio_frames(22, kRadioCell, kRadioCell, 0);
  t[174].layer[0] = radio_frames(16, kRadioCell, kRadioCell, 0);
  for (int type : {175, 176}) t[type].layer[1] = radio_frames(3, kLampCell, kLampCell, 1);
  // NAV, COM and ADF heads: the "_GA" types (odd) only show digits; the "_BC" types (even) have
  // knobs and buttons. ADF heads read three digits from a 3-row font.
  for (int type = 177; type <= 192; ++type) {
    const bool adf = type >= 189;
    t[type].layer[3] = radio_digits(adf ? 3 : 5);
    if (type % 2 == 0) t[type].layer[0] = radio_frames(adf ? 8 : 7, kRadioCell, kRadioCell, 0);
  }
  // DME heads: switches or knobs in layer 0, the six legends in layer 1.
  const int dme_frames[5] = {2, 7, 2, 7, 5};
  for (int type = 193; type <= 197; ++type) {
    t[type].layer[0] = radio_frames(dme_frames[type - 193], kRadioCell, kRadioCell, 0);
    t[type].layer[1] = radio_frames(6, kRadioCell, kLampCell, 1);
    t[type].layer[3] = radio_digits(5);
  }
  // The combined heads: selector and flip-flop pictures, one selection light.
  t[198].layer[0] = radio_frames(14, kRadioCell, kRadioCell, 0);
  t[199].layer[0] = radio_frames(12, kRadioCell, kRadioCell, 0);
  for (int type : {198, 199}) {
    t[type].layer[1] = radio_frames(1, kRadioCell, kRadioCell, 1);
    t[type].layer[3] = radio_digits(5);
  }
  // Transponders: mode and button frames; the reply light is the left half of layer 1.
  const int xpndr_frames[4] = {4, 8, 5, 4};
  for (int type = 200; type <= 203; ++type) {
    t[type].layer[0] = radio_frames(xpndr_frames[type - 200], kRadioCell, kRadioCell, 0);
    t[type].layer[1] = radio_frames(2, kLampCell, kLampCell, 1);
    t[type].layer[3] = radio_digits(4);
  }
  // GPS units: kind buttons of two frames (204, 205) or one lamp of four (206), a 2-row text font.
  for (int type = 204; type <= 206; ++type) {
    t[type].layer[0] = radio_frames(type == 206 ? 4 : 2, kLampCell, kLampCell, 1);
    t[type].layer[3] = {ART_TEXT_FONT, static_cast<int>(TXT_DIM), 2, 0, 0, 0, 1};
  }
  // FMS units: lettering only, a 2-row text font; the keys are part of the base picture.
  for (int type = 207; type <= 208; ++type)
    t[type].layer[3] = {ART_TEXT_FONT, static_cast<int>(TXT_DIM), 2, 0, 0, 0, 1};
  for (int type = 173; type <= 208; ++type) t[type].specified = 1;
}

// The frame side of a switch strip on a large face.
constexpr int kSwitchCell = 32;

// Switches, buttons, selectors and levers: one strip of position frames in layer 0, unlit, each
// frame as wide as the base image. Knobs draw nothing of their own.
void add_switch_rows(std::array<ins_art_struct, INS_TYPE_COUNT>& t) {
  auto frames = [&t](int type, int n) {
    // A switch on a large face (the EFIS buttons) keeps a button-sized strip so the image stays
    // within the largest texture side.
    const bool large = t[type].base_dx * n > 1024;
    t[type].layer[0] = {ART_FRAMES, n, 1, large ? n * kSwitchCell : 0, large ? kSwitchCell : 0, 0, 0};
    t[type].specified = 1;
  };
  // Toggles and held buttons.
  for (int type : {1,  2,  3,  4,  5,  11, 12, 36, 37, 38, 39,  40,  41,  42,  43,  44,  60, 61,
                   62, 64, 67, 68, 69, 70, 72, 74, 76, 77, 79, 638, 639, 641, 643, 644, 90, 91,
                   92, 93, 94, 95, 8,  9,  10, 396, 96, 75, 89, 73, 80, 30, 31})
    frames(type, 2);
  // Rotary selectors: one frame per position.
  const int rotary[][2] = {{6, 6},  {7, 3},   {22, 4},  {23, 2},  {24, 3}, {25, 2}, {26, 3},
                           {27, 7}, {28, 5},  {58, 4},  {637, 5}, {647, 3}, {630, 3}, {34, 3},
                           {35, 3}, {32, 3},  {33, 3},  {395, 2}};
  for (const auto& r : rotary) frames(r[0], r[1]);
  // Fuel selectors, weapons arming and fire rate.
  const int fuel[5] = {2, 3, 4, 4, 5};
  for (int type = 16; type <= 20; ++type) frames(type, fuel[type - 16]);
  frames(45, 2);
  for (int type = 46; type <= 51; ++type) frames(type, 3);
  for (int type = 52; type <= 55; ++type) frames(type, 4);
  frames(56, 5);
  frames(59, 4);
  t[57].specified = 1;
  // Gear handles and lights, starter keys and the other special switches.
  const int special[][2] = {{13, 2}, {14, 2}, {15, 3}, {82, 3}, {83, 3}, {84, 3}, {85, 2},
                            {86, 2}, {87, 5}, {88, 5}, {652, 2}, {29, 4}, {78, 2}, {71, 2},
                            {63, 3}, {65, 3}, {21, 3}, {66, 2}, {81, 2}, {636, 2}};
  for (const auto& r : special) frames(r[0], r[1]);
  for (int type = 97; type <= 130; ++type) t[type].specified = 1;
  // Levers: handle frames (and the shaft frames after them).
  const int levers[][2] = {{133, 1}, {134, 6}, {135, 1}, {136, 2}, {137, 1}, {138, 2},
                           {139, 1}, {140, 2}, {141, 2}, {635, 2}, {142, 2}, {143, 2},
                           {144, 2}, {148, 2}, {145, 3}, {146, 3}, {147, 3}};
  for (const auto& r : levers) frames(r[0], r[1]);
  // The thrust-vector handle's limit readouts: a 3-row digit font.
  t[145].layer[3] = {ART_DIGIT_FONT, static_cast<int>(NUM_DIM), 3, 0, 0, 0, 0};
}

// Digits of the engine quantities PRP, ENG, N1, N2, MP, EPR, TRQ, FF, ITT, EGT, CHT on the dials
// (drums and straight-gauge readouts) and on the digital readouts.
constexpr int kDialDigits[11] = {4, 4, 3, 3, 3, 3, 3, 4, 4, 4, 4};
constexpr int kReadoutDigits[11] = {4, 4, 3, 3, 4, 3, 3, 4, 4, 4, 4};

ins_layer_art_struct eng_font(int rows) {
  return {ART_DIGIT_FONT, static_cast<int>(NUM_DIM), rows, 0, 0, 0, 0};
}
ins_layer_art_struct eng_drums(int n) {
  return {ART_DRUMS, n, 1, n * INS_DRUM_DX, INS_DRUM_CELLS * INS_DRUM_CELL_DY, 0, 0};
}
constexpr ins_layer_art_struct kEngNeedle{ART_FRAMES, 1, 1, 0, 0, 0, 0};
constexpr ins_layer_art_struct kEngMask{ART_MASKS, 1, 1, 0, 0, 0, 0};

// The dials whose scales the program builds, their digital and square readouts, and the airspeed,
// Mach and vertical-speed dials. Needles and pointers are frames as large as the base image with
// the pivot at the centre; the round engine bases carry no scale (it is drawn live).
void add_engine_rows(std::array<ins_art_struct, INS_TYPE_COUNT>& t) {
  // The digital readouts, by the quantity their counter names.
  for (int type = 0; type < INS_TYPE_COUNT; ++type)
    if (INS_TYPE_ROWS[type].family == FAM_ENGINE_READOUT)
      t[type].layer[3] = eng_font(kReadoutDigits[INS_TYPE_ROWS[type].counter - CTR_NUM_ENG_PRP]);
  for (int type = 295; type <= 360; ++type) {
    const int q = (type - 295) % 11, fam = (type - 295) / 11;
    ins_art_struct& a = t[type];
    switch (fam) {
      case 0: case 1: case 3:  // round, round with drums, ECAM round
        a.layer[1] = kEngNeedle;
        a.layer[3] = eng_font(4);
        if (fam != 0) {
          a.layer[0] = eng_drums(kDialDigits[q]);
          a.layer[2] = kEngMask;
        }
        break;
      case 4:  // ECAM pie: normal, above 95 %, above 100 % from the bottom row up
        a.layer[1] = {ART_SHEET, 1, 3, 0, 0, 0, 1};
        break;
      default:  // tapes and ECAM linear: bar, pointer, readout font, scale font
        a.layer[0] = {ART_FRAMES, 1, 1, 0, 0, 0, fam == 5 ? 1 : 0};
        a.layer[1] = kEngNeedle;
        a.layer[2] = eng_font(kDialDigits[q]);
        a.layer[3] = eng_font(4);
        break;
    }
  }
  for (int type = 361; type <= 367; ++type) {
    t[type].layer[1] = kEngNeedle;
    t[type].layer[3] = eng_font(4);
  }
  // Square gauges: the pointer, and the cover that is also the pointer's clip box.
  for (int type : {368, 369, 370, 371, 372, 373, 374, 375, 408, 413, 414, 631, 632, 645, 646}) {
    t[type].layer[1] = kEngNeedle;
    t[type].layer[2] = {ART_MASKS, 1, 1, 0, 0, 0, 0};
  }
  // Airspeed and Mach tapes: the strip of tape entries 1 and 3 (32 x 512 and 32 x 256 texels),
  // and the window.
  t[512].layer[0] = {ART_STRIP, 1, 1, 32, 512, 0, 0};
  t[514].layer[0] = {ART_STRIP, 1, 1, 32, 256, 0, 0};
  for (int type : {512, 514}) t[type].layer[2] = kEngMask;
  // Airspeed, Mach and vertical-speed dials: needle, maximum-speed pointer, spare or hub.
  for (int type : {499, 500, 501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 513, 570, 238}) {
    t[type].layer[1] = {ART_FRAMES, 3, 1, 0, 0, 0, type == 238 ? 1 : 0};
    if (type <= 504 || type == 513 || type == 570 || type == 238)
      t[type].layer[3] = eng_font(type == 570 ? 2 : 4);
  }
  for (int type : {500, 502, 504, 508, 510}) {
    t[type].layer[0] = eng_drums(3);
    t[type].layer[2] = kEngMask;
  }
  for (int type = 273; type <= 375; ++type) t[type].specified = 1;
  for (int type : {238, 408, 413, 414, 570, 631, 632, 645, 646}) t[type].specified = 1;
  for (int type = 499; type <= 514; ++type) t[type].specified = 1;
}

// The clocks, fuel and temperature gauges, cabin-pressure instruments, radio altimeters and small
// gauges. Hands, needles and pointers are frames as large as the base image, turning about its
// centre; buttons, lamps and labels are small frames of their own size.
void add_small_instrument_rows(std::array<ins_art_struct, INS_TYPE_COUNT>& t) {
  const ins_layer_art_struct drum3{ART_DRUMS, 3, 1, 3 * INS_DRUM_DX, INS_DRUM_CELLS * INS_DRUM_CELL_DY, 0, 0};
  const ins_layer_art_struct drum4{ART_DRUMS, 4, 1, 4 * INS_DRUM_DX, INS_DRUM_CELLS * INS_DRUM_CELL_DY, 0, 0};
  auto hands = [](int n) { return ins_layer_art_struct{ART_FRAMES, n, 1, 0, 0, 0, 0}; };
  auto cover = [](int lit) { return ins_layer_art_struct{ART_FRAMES, 1, 1, 0, 0, 0, lit}; };
  auto masks = [](int n) { return ins_layer_art_struct{ART_MASKS, n, 1, 0, 0, 0, 0}; };
  auto digits = [](int rows) {
    return ins_layer_art_struct{ART_DIGIT_FONT, static_cast<int>(NUM_DIM), rows, 0, 0, 0, 1};
  };
  auto cells = [](int n, int dx, int dy, int lit) {
    return ins_layer_art_struct{ART_FRAMES, n, 1, n * dx, dy, 0, lit};
  };
  // Clocks: hour, minute and second hands.
  for (int type : {166, 167}) t[type].layer[1] = hands(3);
  // Timers and chronometers: the mode and start/stop/reset buttons up and pressed, the mode
  // lamps, the 2-row digit font with its colon cell.
  for (int type = 168; type <= 171; ++type) {
    t[type].layer[0] = cells(4, 16, 16, 0);
    t[type].layer[3] = digits(2);
  }
  t[170].layer[2] = cells(3, 32, 10, 1);
  t[171].layer[2] = cells(4, 32, 10, 1);
  t[172].layer[0] = cells(8, 24, 24, 0);
  t[172].layer[1] = hands(3);
  t[172].layer[3] = digits(2);
  // Fuel: the round needle, the twin needles and their cover, the 6-row digit font.
  t[409].layer[1] = hands(1);
  t[410].layer[1] = hands(2);
  t[410].layer[2] = cover(0);
  t[411].layer[3] = digits(6);
  // The digital thermometer: Celsius and Fahrenheit labels, the unit button up and pressed.
  t[412].layer[0] = cells(4, 16, 16, 1);
  t[412].layer[3] = digits(3);
  // Pressurization: the knobs' drums (scroll entries 14, 15) under two masks; the needles.
  for (int type : {397, 640}) {
    t[type].layer[0] = drum3;
    t[type].layer[2] = masks(2);
  }
  t[398].layer[1] = hands(1);
  t[399].layer[1] = hands(2);
  t[399].layer[2] = cover(0);
  t[400].layer[1] = hands(1);
  t[400].layer[2] = cover(0);
  t[401].layer[1] = hands(2);
  // Radio altimeters: lamp, needle and bug; the height strip (tape entry 4), its lamp, the masks
  // of the tape and the decision-height drums; the 4-row digit font.
  t[543].layer[0] = cells(1, 16, 16, 1);
  t[543].layer[1] = hands(2);
  t[544].layer[0] = {ART_STRIP, 1, 1, 32, 512, 0, 0};
  t[544].layer[1] = cells(2, 16, 16, 1);
  t[544].layer[2] = masks(2);
  t[544].layer[3] = drum3;
  t[545].layer[3] = digits(4);
  // The digital thermometer is a wide window (digits, unit label, unit button side by side);
  // the stormscope plots strikes 44 pixels out, a standard six-sized face.
  t[412].base_dx = 128, t[412].base_dy = 32;
  t[620].base_dx = t[620].base_dy = 128;
  // Small gauges.
  t[614].layer[1] = hands(1);
  t[615].layer[0] = {ART_STRIP, 1, 1, 32, 256, 0, 0};
  t[615].layer[2] = masks(1);
  for (int type : {616, 617}) {
    t[type].layer[1] = hands(1);
    t[type].layer[2] = cover(0);
  }
  t[619].layer[3] = digits(4);
  t[620].layer[0] = cells(1, 6, 6, 1);
  t[620].layer[2] = cover(0);
  t[621].layer[0] = cover(1);
  t[623].layer[0] = cells(2, 16, 5, 0);
  t[623].layer[2] = cover(1);
  t[624].layer[1] = hands(1);
  t[517].layer[1] = hands(1);
  t[642].layer[1] = hands(2);
  t[518].layer[0] = {ART_STRIP, 1, 1, 32, 256, 0, 0};
  t[518].layer[2] = masks(1);
  t[519].layer[1] = cells(3, 32, 12, 1);
  for (int type : {589, 590}) t[type].layer[3] = digits(4);
  for (int type : {591, 592}) {
    t[type].layer[0] = drum4;
    t[type].layer[2] = masks(1);
  }
  for (int type : {166, 167, 168, 169, 170, 171, 172, 397, 398, 399, 400, 401, 640, 409, 410, 411,
                   412, 543, 544, 545, 614, 615, 616, 617, 619, 620, 621, 623, 624, 517, 518, 519,
                   642, 589, 590, 591, 592})
    t[type].specified = 1;
}

// Lamp, button and pointer strips whose frames are smaller than the base image (each frame drawn
// at its own pixel size, so a strip stays within the largest texture side).
ins_layer_art_struct cell_frames(int frames, int dx, int dy, int lit) {
  return {ART_FRAMES, frames, 1, frames * dx, dy, 0, lit};
}

void base_size(std::array<ins_art_struct, INS_TYPE_COUNT>& t, int type, int dx, int dy) {
  t[type].base_dx = dx;
  t[type].base_dy = dy;
}

// Types whose knobs, keys, handles or readouts stand past the family's size get a larger face, so
// everything the pilot clicks or reads lies on the art; the dials keep their smaller side, which
// sets the dial's radius, and gain room in the corners for their knobs.
void add_reach_sizes(std::array<ins_art_struct, INS_TYPE_COUNT>& t) {
  struct reach_size_struct {
    int first, last, dx, dy;
  };
  constexpr reach_size_struct kSizes[] = {
      {13, 13, 32, 64},    // gear handles: the handle's travel
      {14, 14, 32, 48},
      {15, 15, 48, 144},
      {66, 66, 48, 32},    // the parking brake's handle
      {133, 141, 48, 80},  // engine levers: the grip's box over the travel and the grab-all box
      {635, 635, 48, 80},
      {207, 207, 272, 192},  // FMS units: the page over the keypad, line-select keys either side
      {218, 218, 160, 80},   // the map layer buttons: a row of six and their names
      {208, 208, 272, 144},
      {230, 230, 256, 288},  // the orbiter's primary display: its top and bottom rows
      {233, 233, 416, 320},  // the glass PFD: its soft keys and their legends beside the glass
      {533, 542, 128, 136},  // altimeters: the setting knobs below the dial
      {557, 557, 136, 140},  // DGs and HSIs: heading and course knobs, readouts above the card
      {558, 558, 136, 144},
      {559, 559, 136, 168},
      {560, 560, 136, 140},
      {561, 561, 136, 144},
      {562, 562, 136, 168},
      {563, 563, 136, 140},
      {564, 564, 136, 144},
      {565, 565, 136, 168},
      {566, 566, 144, 132},
      {569, 569, 140, 144},
      {573, 580, 136, 136},  // vertical-speed dials: the target knob
      {586, 590, 128, 136},  // course indicators: the OBS knob
  };
  for (const reach_size_struct& r : kSizes)
    for (int type = r.first; type <= r.last; ++type) base_size(t, type, r.dx, r.dy);
}

// Flaps, trims, rockets, the synchroscope, the autopilot console, the annunciators and the
// autopilot panel.
void add_cockpit_rows(std::array<ins_art_struct, INS_TYPE_COUNT>& t) {
  // Flap handles: the handle and the shaft; round indicator a needle; linear indicator a pointer;
  // flap lights a lamp left of their legend, dark and lit.
  for (int type = 149; type <= 151; ++type) t[type].layer[0] = {ART_FRAMES, 2, 1, 0, 0, 0, 0};
  t[152].layer[0] = {ART_FRAMES, 1, 1, 0, 0, 0, 0};
  t[153].layer[0] = cell_frames(1, 24, 6, 0);
  for (int type = 154; type <= 157; ++type) {
    base_size(t, type, 128, 32);
    t[type].layer[0] = cell_frames(2, 16, 16, 1);
  }
  // Trim wheels: ten frames of a turning wheel between the two click squares; indicators a
  // pointer that moves along the actuator's travel.
  for (int type : {158, 161}) {
    base_size(t, type, 32, 64);
    t[type].layer[0] = cell_frames(10, 20, 20, 0);
  }
  for (int type : {159, 160}) {
    base_size(t, type, 64, 32);
    t[type].layer[0] = cell_frames(10, 20, 20, 0);
  }
  for (int type : {162, 165}) {
    base_size(t, type, 32, 64);
    t[type].layer[0] = cell_frames(1, 16, 4, 0);
  }
  for (int type : {163, 164}) {
    base_size(t, type, 32, 16);
    t[type].layer[0] = cell_frames(1, 4, 12, 0);
  }
  // Rocket buttons: released and pressed.
  for (int type = 402; type <= 407; ++type) t[type].layer[0] = {ART_FRAMES, 2, 1, 0, 0, 0, 0};
  // The synchroscope's disc turns in layer 1 over the face.
  t[625].layer[1] = {ART_FRAMES, 1, 1, 0, 0, 0, 0};
  // The autopilot console: 14 dark lamps, then the same 14 lit.
  base_size(t, 653, 128, 64);
  t[653].layer[0] = cell_frames(28, 16, 12, 0);
  // Annunciators and the lamp-test button: dark and lit (released and pressed).
  for (int type = 376; type <= 394; ++type) t[type].layer[0] = {ART_FRAMES, 2, 1, 0, 0, 0, 1};
  t[376].layer[0].lit = 0;
  t[633].layer[0] = {ART_FRAMES, 2, 1, 0, 0, 0, 1};
  // The autopilot panel: lamps of 2 frames, engage buttons of 3 (dark, lit, captured).
  for (int type = 419; type <= 429; ++type) t[type].layer[0] = {ART_FRAMES, 2, 1, 0, 0, 0, 1};
  for (int type = 446; type <= 478; ++type) t[type].layer[0] = {ART_FRAMES, 3, 1, 0, 0, 0, 1};
  // Plain knobs draw nothing live; the large heading knob carries the bank-angle ring.
  base_size(t, 443, 64, 64);
  t[443].layer[0] = cell_frames(7, 64, 64, 0);
  // Digit displays: the knob right of the window, the digit font in layer 3 (speed and heading 3
  // rows, vertical speed 4, altitude 5; the combined window 5).
  const int font_rows[][2] = {{415, 5}, {416, 4}, {417, 3}, {418, 3}, {438, 3},
                              {439, 3}, {440, 5}, {441, 4}, {651, 5}};
  for (const auto& r : font_rows) {
    base_size(t, r[0], r[0] <= 418 ? 64 : 128, 32);
    t[r[0]].layer[3] = {ART_DIGIT_FONT, static_cast<int>(NUM_DIM), r[1], 0, 0, 0, 1};
  }
  // Drum displays: speed 4 drums, heading 3, altitude 3, vertical speed 4, under a window mask.
  const int drums[][2] = {{434, 4}, {435, 3}, {436, 3}, {437, 4}};
  for (const auto& r : drums) {
    base_size(t, r[0], 64, 32);
    t[r[0]].layer[0] = {ART_DRUMS, r[1], 1, r[1] * INS_DRUM_DX, INS_DRUM_CELLS * INS_DRUM_CELL_DY,
                        0, 0};
    t[r[0]].layer[2] = {ART_MASKS, 1, 1, 0, 0, 0, 0};
  }
  for (int type = 149; type <= 165; ++type) t[type].specified = 1;
  for (int type = 376; type <= 394; ++type) t[type].specified = 1;
  for (int type = 402; type <= 407; ++type) t[type].specified = 1;
  for (int type = 415; type <= 478; ++type) t[type].specified = 1;
  for (int type : {625, 633, 651, 653}) t[type].specified = 1;
}

// The pitch ladders of the horizons' cards (tape entries 7..20): the card image is the ladder's
// strip, so the card and the specification file name the same pixel rows.
struct ah_card_struct {
  int type, dx, dy;
};
constexpr ah_card_struct kHorizonCards[] = {
    {520, 128, 512}, {521, 128, 512}, {522, 128, 512}, {523, 128, 512}, {524, 128, 512},
    {525, 128, 512}, {526, 128, 512}, {527, 128, 512}, {528, 128, 512}, {529, 128, 512},
    {530, 128, 512}, {236, 256, 1024}, {237, 256, 1024}};

// The side of the orbiter's attitude and rose elements, and the Mach element's width.
constexpr int kOrbiterElement = 104;
constexpr int kMachElementDx = 48;

// The altimeters' drum-window masks.
constexpr int kAltMaskDx = 56, kAltMaskDy = 24;

ins_layer_art_struct one_frame(int lit) { return {ART_FRAMES, 1, 1, 0, 0, 0, lit}; }
ins_layer_art_struct art_frames(int n, int lit) { return {ART_FRAMES, n, 1, 0, 0, 0, lit}; }
ins_layer_art_struct masks_of(int n) { return {ART_MASKS, n, 1, 0, 0, 0, 0}; }

// The flight instruments: horizons, ball and globe, altimeters, turn and slip, vertical speed,
// directional gyros and course indicators.
void add_flight_rows(std::array<ins_art_struct, INS_TYPE_COUNT>& t) {
  for (const ah_card_struct& c : kHorizonCards) {
    const int lit = (c.type <= 522 || c.type == 236 || c.type == 237) ? 1 : 0;
    ins_art_struct& a = t[c.type];
    a.layer[0] = {ART_FRAMES, 1, 1, c.dx, c.dy, 0, lit};  // the card
    // The element horizons' seven symbols are half the face, so the strip stays within 1024.
    if (c.type == 236 || c.type == 237) a.layer[1] = {ART_FRAMES, 7, 1, 7 * 128, 128, 0, lit};
    else a.layer[1] = art_frames(6, lit);
    a.layer[2] = one_frame(lit);  // bank pointer
    a.layer[3] = one_frame(lit);  // bezel: its opening is the clip box
    a.specified = 1;
  }
  // The ball and the globe: equirectangular images of the sphere, twice as wide as high.
  for (int type : {531, 532}) {
    ins_art_struct& a = t[type];
    a.layer[0] = {ART_FRAMES, 1, 1, 256, 128, 0, 1};
    if (type == 531) a.layer[1] = art_frames(6, 0);
    a.layer[2] = one_frame(0);
    a.layer[3] = one_frame(0);
    a.specified = 1;
  }
  // Altimeters: 13 drum columns (the counter, the two pressure windows), 541's speed strip in
  // the last column up to row 244; 533's setting tapes; four needles; the window masks.
  const int alt_masks[10] = {2, 1, 0, 3, 3, 3, 0, 3, 4, 1};
  for (int type = 533; type <= 542; ++type) {
    ins_art_struct& a = t[type];
    const int kDrumDy = INS_DRUM_CELLS * INS_DRUM_CELL_DY;
    if (type == 533) a.layer[0] = {ART_STRIP, 1, 1, 64, 256, 0, 0};
    else if (type == 541) a.layer[0] = {ART_DRUMS, 13, 1, 13 * INS_DRUM_DX, 256, 0, 0};
    else if (type != 535 && type != 539) a.layer[0] = {ART_DRUMS, 13, 1, 13 * INS_DRUM_DX, kDrumDy, 0, 0};
    if (type != 542) a.layer[1] = art_frames(4, 0);
    // Each mask a small plate around one drum window (up to four drums), so it covers no more of
    // the face than its window's frame.
    const int m = alt_masks[type - 533];
    if (m > 0) a.layer[2] = {ART_MASKS, m, 1, m * kAltMaskDx, kAltMaskDy, 0, 0};
    a.specified = 1;
  }
  // Turn coordinator and turn needle: pointer and ball; the slip tubes: ball and markings.
  t[546].layer[1] = art_frames(2, 0);
  t[546].layer[2] = one_frame(0);
  t[547].layer[1] = art_frames(2, 0);
  for (int type = 548; type <= 550; ++type) {
    t[type].layer[1] = one_frame(0);
    t[type].layer[2] = one_frame(0);
  }
  // Directional gyros: card, bug, cover.
  for (int type = 554; type <= 556; ++type)
    for (int L = 0; L < 3; ++L) t[type].layer[L] = one_frame(0);
  // Vertical speed: needle, hub and bug; the tape's strip (tape entry 5) and window; the element.
  for (int type = 571; type <= 579; ++type) t[type].layer[1] = art_frames(3, 0);
  t[580].layer[0] = {ART_STRIP, 1, 1, 32, 256, 0, 0};
  t[580].layer[2] = masks_of(1);
  t[239].layer[0] = one_frame(1);
  t[239].layer[1] = art_frames(2, 1);
  t[239].layer[2] = one_frame(1);
  // Course indicators: card, six needle and flag frames, cover.
  for (int type = 581; type <= 588; ++type) {
    t[type].layer[0] = one_frame(0);
    t[type].layer[1] = art_frames(6, 0);
    t[type].layer[2] = one_frame(0);
  }
  for (int type = 533; type <= 550; ++type)
    if (type < 543 || type > 545) t[type].specified = 1;
  for (int type : {239, 554, 555, 556, 571, 572, 573, 574, 575, 576, 577, 578, 579, 580, 581, 582,
                   583, 584, 585, 586, 587, 588})
    t[type].specified = 1;
}

// The HSIs and the bearing indicators. Mechanical HSIs: card, a strip of 12 narrow frames (the
// course arrow spans the first two), cover, and for the "_BC" and "_HM" styles a 6-row digit
// font. Glass HSIs: the label pictures sit in the strip's last frames' columns at fixed pixel
// rectangles, so the strip has an exact width; the two-mode types hold an arc and a rose card and
// cover side by side. RMIs and ADFs: card, two needles, cover; the NAV/ADF RMIs' four button
// pictures.
void add_hsi_rows(std::array<ins_art_struct, INS_TYPE_COUNT>& t) {
  const auto digits = [](int rows) {
    return ins_layer_art_struct{ART_DIGIT_FONT, static_cast<int>(NUM_DIM), rows, 0, 0, 0, 1};
  };
  for (int type = 557; type <= 565; ++type) {
    ins_art_struct& a = t[type];
    a.layer[0] = one_frame(0);
    a.layer[1] = {ART_FRAMES, 12, 1, 12 * 64, 128, 0, 0};
    a.layer[2] = one_frame(0);
    if ((type - 557) % 3 != 0) a.layer[3] = digits(6);
    a.specified = 1;
  }
  struct glass_row {
    int type, modes, frames, width, height, rows;
  };
  const glass_row glass[] = {{566, 1, 13, 208, 128, 15},
                             {567, 2, 26, 312, 216, 9},
                             {568, 2, 27, 324, 216, 6},
                             {569, 1, 13, 208, 128, 18}};
  for (const glass_row& g : glass) {
    ins_art_struct& a = t[g.type];
    a.layer[0] = art_frames(g.modes, 1);
    a.layer[1] = {ART_FRAMES, g.frames, 1, g.width, g.height, g.height, 1};
    a.layer[2] = art_frames(g.modes, 1);
    a.layer[3] = digits(g.rows);
    a.specified = 1;
  }
  std::vector<int> bearing;
  for (int type = 593; type <= 613; ++type) bearing.push_back(type);
  for (int type = 648; type <= 650; ++type) bearing.push_back(type);
  for (int type : bearing) {
    ins_art_struct& a = t[type];
    a.layer[0] = one_frame(0);
    a.layer[1] = art_frames(2, 0);
    a.layer[2] = one_frame(0);
    if (type >= 611 && type <= 613) a.layer[3] = art_frames(4, 0);
    a.specified = 1;
  }
}

// The orbiter's displays: the primary display's lettering in layer 2 and its tape and readout
// digits in layer 3 (4 rows); the maps' symbols as small lit frames in layer 0 (aircraft and
// predictor dot; orbiter, predictor and trail point) under a 1-row text font in layer 3.
constexpr int kOrbiterSymbol = 16;

// Their lettering is laid out on six-pixel cells: a label's value follows it one cell a letter
// later ("Q:" then its number 12 pixels on), so the text font is six pixels a cell. The two maps
// are as tall as their titles above and load-factor line below the map's clip.
constexpr int kOrbiterTextCell = 6;

void add_orbiter_rows(std::array<ins_art_struct, INS_TYPE_COUNT>& t) {
  const ins_layer_art_struct text{ART_TEXT_FONT, static_cast<int>(TXT_DIM), 1,
                                  kOrbiterTextCell * static_cast<int>(TXT_DIM), 0, 0, 1};
  base_size(t, 231, 256, 304);
  base_size(t, 232, 256, 304);
  t[230].layer[2] = text;
  // Seven-pixel digit cells: the angle of attack's readout (four cells, its sign a fifth) fits
  // between the face's edge and the airspeed's, 30 pixels on, with a clear cell between them.
  t[230].layer[3] = {ART_DIGIT_FONT, static_cast<int>(NUM_DIM), 4, 7 * static_cast<int>(NUM_DIM), 0, 0, 1};
  t[231].layer[0] = {ART_FRAMES, 2, 1, 2 * kOrbiterSymbol, kOrbiterSymbol, 0, 1};
  t[231].layer[3] = text;
  t[232].layer[0] = {ART_FRAMES, 3, 1, 3 * kOrbiterSymbol, kOrbiterSymbol, 0, 1};
  t[232].layer[3] = text;
  for (int type = 230; type <= 232; ++type) t[type].specified = 1;
}

// The flight-display elements' pictures and fonts, the ECAM display, its page buttons and the
// rotorcraft page; all lit.
void add_display_element_rows(std::array<ins_art_struct, INS_TYPE_COUNT>& t) {
  auto digits = [](int rows) {
    return ins_layer_art_struct{ART_DIGIT_FONT, static_cast<int>(NUM_DIM), rows, 0, 0, 0, 1};
  };
  const ins_layer_art_struct text3{ART_TEXT_FONT, static_cast<int>(TXT_DIM), 3, 0, 0, 0, 1};
  struct readout_row_struct {
    int type, rows;
  };
  constexpr readout_row_struct kReadouts[] = {{240, 5}, {241, 5}, {242, 5}, {249, 9}, {251, 3},
                                              {252, 5}, {253, 3}, {262, 4}, {634, 5}};
  for (const readout_row_struct& r : kReadouts) {
    t[r.type].layer[0] = one_frame(1);
    t[r.type].layer[3] = digits(r.rows);
  }
  // Small symbols get images of their own size rather than the element's: the wind arrow, the
  // deviation pointers, the flap bar and pointers, the trend frames, the ECAM's markers and
  // buttons.
  auto symbols = [](int n, int dx, int dy) {
    return ins_layer_art_struct{ART_FRAMES, n, 1, n * dx, dy, 0, 1};
  };
  for (int type : {248, 250}) {
    t[type].layer[0] = one_frame(1);
    t[type].layer[1] = symbols(1, 24, 24);  // the wind arrow
    t[type].layer[3] = digits(9);
  }
  for (int type : {254, 255, 261}) {
    t[type].layer[0] = art_frames(2, 1);
    t[type].layer[3] = digits(type == 261 ? 4 : 3);
  }
  t[256].layer[0] = art_frames(3, 1);
  t[257].layer[0] = art_frames(3, 1);
  t[258].layer[0] = art_frames(2, 1);
  for (int type : {256, 257, 258}) t[type].layer[3] = text3;
  for (int type : {259, 260}) {
    t[type].layer[0] = one_frame(1);  // the scale
    t[type].layer[1] = symbols(1, 12, 12);  // the pointer
  }
  t[263].layer[0] = one_frame(1);
  t[263].layer[1] = symbols(3, 16, 16);
  t[263].layer[3] = digits(4);
  t[264].layer[0] = art_frames(3, 1);
  t[247].layer[0] = symbols(4, 16, 16);
  t[265].layer[0] = symbols(2, 12, 12);
  t[265].layer[3] = text3;
  t[266].layer[0] = symbols(2, 12, 12);
  t[266].layer[1] = symbols(2, 20, 20);
  t[266].layer[3] = text3;
  t[267].layer[3] = {ART_TEXT_FONT, static_cast<int>(TXT_DIM), 1, 0, 0, 0, 1};
  for (int type = 268; type <= 272; ++type) t[type].layer[0] = art_frames(2, 1);
  // The speed and altitude tapes: the readout's drums (the columns of the element's scroll rows),
  // the drum window and its border, the tape's background and the tape's numbers.
  for (int type : {235, 243}) {
    const int drums = type == 235 ? 3 : 4, frames = type == 235 ? 5 : 6;
    t[type].layer[0] = {ART_DRUMS, drums, 1, drums * INS_DRUM_DX, INS_DRUM_CELLS * INS_DRUM_CELL_DY,
                        0, 1};
    t[type].layer[1] = {ART_FRAMES, frames, 1, frames * 64, 24, 0, 1};
    t[type].layer[2] = {ART_FRAMES, 1, 1, 160, 256, 0, 1};
    t[type].layer[3] = digits(type == 235 ? 4 : 6);
  }
  // The glass HSI's tape form: the heading strip of 430 degrees at two pixels a degree, the course,
  // bug and track marks, and the window (a hundred degrees wide); the rose forms: card, nine
  // needles and marks turned about the card's centre, window or bezel, the heading readout.
  t[244].layer[0] = {ART_STRIP, 1, 1, 860, 24, 0, 1};
  t[244].layer[1] = symbols(3, 16, 16);
  t[244].layer[2] = {ART_FRAMES, 1, 1, 200, 32, 0, 1};
  for (int type : {245, 246}) {
    t[type].layer[0] = one_frame(1);
    t[type].layer[1] = {ART_FRAMES, 9, 1, 9 * 112, 256, 0, 1};  // narrow: they stand upright
    t[type].layer[2] = one_frame(1);
    t[type].layer[3] = digits(3);
  }
  // The orbiter's primary display carries the attitude, the full rose and the Mach number at its
  // own size, between its tape boxes: the attitude above the middle, the rose below it, each at
  // most 116 pixels across (the boxes' inner edges) and 140 high together, the Mach readout at
  // the left between them, clear of the deceleration box's label and readout (its six readout
  // cells six pixels each). Those three elements are drawn that small wherever they stand.
  base_size(t, 236, kOrbiterElement, kOrbiterElement);
  base_size(t, 246, kOrbiterElement, kOrbiterElement);
  t[246].layer[1] = {ART_FRAMES, 9, 1, 9 * 48, kOrbiterElement, 0, 1};
  base_size(t, 252, kMachElementDx, 16);
  t[252].layer[3] = {ART_DIGIT_FONT, static_cast<int>(NUM_DIM), 5, 6 * static_cast<int>(NUM_DIM), 0, 0, 1};
  // The orbital speed is a five-digit readout like the Mach number's: as small a box, drawn full
  // size, so its digits stand as high as the Mach number's and read.
  base_size(t, 634, kMachElementDx, 24);
  t[634].layer[3] = t[252].layer[3];
  // True airspeed and ground speed stand 8 pixels apart, one above the other, each reaching right
  // from the middle: a small box with room for their four digits right of its middle, its
  // nine-row font's glyphs 6 by 8 so the two readouts keep clear of each other.
  base_size(t, 249, 64, 24);
  t[249].layer[3] = {ART_DIGIT_FONT, static_cast<int>(NUM_DIM), 9, 6 * static_cast<int>(NUM_DIM), 9 * 8, 0, 1};
  for (int type : {235, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254,
                   255, 256, 257, 258, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 270,
                   271, 272, 634})
    t[type].specified = 1;
}

// The moving maps and their layer selector. 218: the button's two frames. 219-224: three
// backgrounds, two roses, the 512 x 512 symbol sheet (needle frames, symbol cells, the sideways
// label font and heading digits at fixed texels) and four heading-box frames. 225: button art,
// the top art, a 512-wide strip of upright glyphs and 12-texel symbol cells, a 3-row digit font.
// 226: the radar screen's overlay.
constexpr int kMapButton = 14;
constexpr int kMapSheet = 512;
constexpr int kMapStripDy = 32;
constexpr int kMapBoxDx = 32, kMapBoxDy = 20;
// The clear glass of a map's 256-pixel display face, inside its bezel and frame line.
constexpr int kMapGlassDx = 220;

void add_map_rows(std::array<ins_art_struct, INS_TYPE_COUNT>& t) {
  t[218].layer[0] = {ART_FRAMES, 2, 1, 2 * kMapButton, kMapButton, 0, 1};
  for (int type = 219; type <= 224; ++type) {
    t[type].layer[0] = {ART_FRAMES, 3, 1, 0, 0, 0, 1};
    t[type].layer[1] = {ART_FRAMES, 2, 1, 0, 0, 0, 1};
    t[type].layer[2] = {ART_SHEET, 1, 1, kMapSheet, kMapSheet, 0, 1};
    t[type].layer[3] = {ART_FRAMES, 4, 1, 4 * kMapBoxDx, kMapBoxDy, 0, 1};
  }
  // A map's box is its background's size about an origin moved a fixed number of screen pixels
  // up or down whatever the slot's size (12, 7, -5, 47, -27 and -7 for 219 to 224): each
  // background is the face's glass less room for that move, so map, rings and symbols stay on
  // the glass and off the bezel. The heavy-metal map leaves the room at half size, the size the
  // tanker carries it at; the others at full size, since at half the largest moves would leave
  // hardly any map.
  constexpr int kMapShift[6] = {12, 7, 5, 47, 27, 7};
  for (int type = 219; type <= 224; ++type) {
    const int room = (type == 224 ? 4 : 2) * kMapShift[type - 219];
    t[type].layer[0] = {ART_FRAMES, 3, 1, 3 * kMapGlassDx, kMapGlassDx - room, 0, 1};
  }
  t[225].layer[0] = {ART_FRAMES, 2, 1, 2 * kMapButton, kMapButton, 0, 1};
  t[225].layer[1] = {ART_FRAMES, 1, 1, 64, 10, 0, 1};
  t[225].layer[2] = {ART_SHEET, 1, 1, kMapSheet, kMapStripDy, 0, 1};
  t[225].layer[3] = {ART_DIGIT_FONT, static_cast<int>(NUM_DIM), 3, 0, 0, 0, 1};
  t[226].layer[1] = {ART_FRAMES, 1, 1, 0, 0, 0, 1};
  for (int type = 218; type <= 226; ++type) t[type].specified = 1;
}

// The glass PFD (233): its sky-and-ground picture, the 32-frame symbol strip (narrow, tall
// frames: a texture holds at most 1024 texels across, and the symbols that reach out to the
// large HSI's card are rays turned about the frame's centre), the 314-unit screen art and a
// six-row text font; the
// MFD (234): background, rose, the map's symbol sheet and two heading-box frames; the 3-D
// windows (227-229): a bezel whose window is left clear.
constexpr int kPfdSymbolDx = 32, kPfdSymbolDy = 128;
constexpr int kPfdScreenDx = 314, kPfdScreenDy = 320;
// The text cells are as narrow as the design grid's readouts need (three digits in 20 units).
constexpr int kPfdFontCellDx = 6, kPfdFontCellDy = 12;

void add_glass_rows(std::array<ins_art_struct, INS_TYPE_COUNT>& t) {
  t[233].layer[0] = {ART_FRAMES, 1, 1, 400, 480, 0, 1};
  t[233].layer[1] = {ART_FRAMES, 32, 1, 32 * kPfdSymbolDx, kPfdSymbolDy, 0, 1};
  t[233].layer[2] = {ART_FRAMES, 1, 1, kPfdScreenDx, kPfdScreenDy, 0, 1};
  t[233].layer[3] = {ART_TEXT_FONT, static_cast<int>(TXT_DIM), 6,
                     kPfdFontCellDx * static_cast<int>(TXT_DIM), 6 * kPfdFontCellDy, 0, 1};
  t[234].layer[0] = {ART_FRAMES, 1, 1, 0, 0, 0, 1};
  t[234].layer[1] = {ART_FRAMES, 1, 1, 0, 0, 0, 1};
  t[234].layer[2] = {ART_SHEET, 1, 1, 512, 512, 0, 1};
  t[234].layer[3] = {ART_FRAMES, 2, 1, 2 * 48, 24, 0, 1};
  t[227].layer[0] = {ART_FRAMES, 1, 1, 200, 200, 0, 0};
  for (int type : {228, 229}) t[type].layer[0] = {ART_FRAMES, 1, 1, 180, 176, 0, 0};
  for (int type : {227, 228, 229, 233, 234}) t[type].specified = 1;
}

// The head-up display's slots (479..498), all lit but the glass: the ladder's 35 rungs standing on
// their side, the nine symbols, the clip frame and the heading digits of the horizon element; the
// tapes' drums, marks, frames and fonts; small read-out plates with their digit fonts (one row a
// digit); the marker lights and the five source legends. The glass HSIs (483 the rose, 484 the
// heading tape) are drawn by the glass HSI's code and take the art of their glass twins (245, 244).
void add_hud_rows(std::array<ins_art_struct, INS_TYPE_COUNT>& t) {
  auto digits = [](int rows) {
    return ins_layer_art_struct{ART_DIGIT_FONT, static_cast<int>(NUM_DIM), rows, 0, 0, 0, 1};
  };
  auto sized = [](int n, int dx, int dy) {
    return ins_layer_art_struct{ART_FRAMES, n, 1, n * dx, dy, 0, 1};
  };
  const int kDrumDy = INS_DRUM_CELLS * INS_DRUM_CELL_DY;
  t[479].layer[0] = one_frame(0);
  t[480].layer[0] = sized(35, 16, 128);
  t[480].layer[1] = sized(9, 24, 24);
  t[480].layer[2] = one_frame(1);
  t[480].layer[3] = digits(2);
  const int tape_rows[][3] = {{481, 3, 5}, {482, 4, 6}};
  for (const auto& r : tape_rows) {
    t[r[0]].layer[0] = {ART_DRUMS, r[1], 1, r[1] * INS_DRUM_DX, kDrumDy, 0, 1};
    t[r[0]].layer[1] = sized(r[2], 16, 8);
    t[r[0]].layer[2] = sized(1, 64, 256);
    t[r[0]].layer[3] = digits(r[0] == 481 ? 3 : 6);
  }
  t[487].layer[0] = sized(4, 16, 16);
  for (int type : {485, 486}) {
    t[type].layer[0] = sized(1, type == 485 ? 128 : 16, type == 485 ? 16 : 128);
    t[type].layer[1] = sized(1, 12, 12);
  }
  const int readouts[][2] = {{488, 4}, {489, 5}, {490, 4}, {491, 4}, {492, 4}, {493, 2}, {494, 4}};
  for (const auto& r : readouts) {
    t[r[0]].layer[0] = sized(r[0] == 490 ? 2 : 1, 64, 24);
    t[r[0]].layer[3] = digits(r[1]);
  }
  t[493].layer[1] = sized(1, 24, 24);  // the wind arrow
  for (int type = 495; type <= 497; ++type) t[type].layer[0] = sized(1, 24, 24);
  t[498].layer[0] = sized(5, 48, 16);
  for (int L = 0; L < 4; ++L) {
    t[483].layer[L] = t[245].layer[L];
    t[484].layer[L] = t[244].layer[L];
  }
  for (int type = 479; type <= 498; ++type) t[type].specified = 1;
}

std::array<ins_art_struct, INS_TYPE_COUNT> build_table() {
  std::array<ins_art_struct, INS_TYPE_COUNT> t{};
  for (int type = 0; type < INS_TYPE_COUNT; ++type) {
    ins_art_struct& a = t[type];
    for (ins_layer_art_struct& l : a.layer) l = kNoLayer;
    a.specified = 0;
    if (!INS_art_family_size(ins_path_names[type], &a.base_dx, &a.base_dy)) {
      a.base_dx = 32;
      a.base_dy = 32;
    }
  }
  // The tail-number plate: its lettering in layer 3, unlit.
  t[0].layer[3] = {ART_TEXT_FONT, static_cast<int>(TXT_DIM), 1,
                   kTailCellDx * static_cast<int>(TXT_DIM), kTailCellDy, 0, 0};
  t[0].specified = 1;
  // Types that draw nothing live: the handle end caps, the blank EFIS panels and the consoles,
  // whose whole face is their base image.
  for (int type = 0; type < INS_TYPE_COUNT; ++type)
    if (INS_TYPE_ROWS[type].family == FAM_BACKGROUND) t[type].specified = 1;
  add_reach_sizes(t);
  add_radio_rows(t);
  add_switch_rows(t);
  add_engine_rows(t);
  add_small_instrument_rows(t);
  add_cockpit_rows(t);
  add_flight_rows(t);
  add_hsi_rows(t);
  add_orbiter_rows(t);
  add_display_element_rows(t);
  add_map_rows(t);
  add_glass_rows(t);
  add_hud_rows(t);
  // Rolling drums without a scroll entry: the drums share layer 0 in equal columns, a mask over
  // them. Mach (3 drums), barometer and Hobbs (4 drums).
  const int kDrumDy = INS_DRUM_CELLS * INS_DRUM_CELL_DY;
  for (int type = 0; type < INS_TYPE_COUNT; ++type) {
    const ins_family_enum family = INS_TYPE_ROWS[type].family;
    const int drums = family == FAM_MACH_DRUM                              ? 3
                      : family == FAM_BARO_DRUM || family == FAM_HOBBS ? 4
                                                                           : 0;
    if (drums > 0) {
      t[type].layer[0] = {ART_DRUMS, drums, 1, drums * INS_DRUM_DX, kDrumDy, 0, 0};
      t[type].layer[2] = {ART_MASKS, 1, 1, 0, 0, 0, 0};
      t[type].specified = 1;
    }
    // Compass cards: the card strip, lit with the bus, under a window mask.
    if (family == FAM_COMPASS) {
      t[type].layer[0] = {ART_STRIP, 1, 1, INS_COMPASS_DX, INS_COMPASS_DY, 0, 1};
      t[type].layer[2] = {ART_MASKS, 1, 1, 0, 0, 0, 0};
      t[type].specified = 1;
    }
  }
  return t;
}

}  // namespace

bool INS_art_family_size(const std::string& ins_name, int* dx, int* dy) {
  const size_t cut = ins_name.rfind(':');
  const std::string folder = cut == std::string::npos ? "" : ins_name.substr(0, cut);
  for (const art_family_struct& f : kFamilies) {
    const std::string prefix = f.folder;
    if (folder.compare(0, prefix.size(), prefix) == 0 &&
        (folder.size() == prefix.size() || folder[prefix.size()] == ':')) {
      *dx = f.dx;
      *dy = f.dy;
      return true;
    }
  }
  return false;
}

const ins_art_struct& INS_art(int type) {
  static const std::array<ins_art_struct, INS_TYPE_COUNT> table = build_table();
  static const ins_art_struct empty = [] {
    ins_art_struct e{};
    for (ins_layer_art_struct& l : e.layer) l = kNoLayer;
    return e;
  }();
  if (type < 0 || type >= INS_TYPE_COUNT) return empty;
  return table[type];
}

std::string INS_layer_path(const std::string& base_path, int layer) {
  std::string stem = base_path;
  if (stem.size() >= 4 && stem.compare(stem.size() - 4, 4, ".png") == 0) stem.resize(stem.size() - 4);
  return stem + "-" + std::to_string(layer + 1) + ".png";
}
