// The legacy panel's one cut table: where every needle, card, knob, switch, lamp, autopilot cell
// and glyph block lies on the legacy art sheets, in sheet pixels of a 512-pixel sheet (t grows in
// the direction the sheet is stored; a cut's t1 edge is drawn at the bottom of its piece).
//
// Data only, no functions: the primitives (old_prims.h, old_text.h) look art up here, and the
// data generator paints the default sheets from the same rows and checks that every cut lies on
// its sheet and that no two cuts overlap, so art and code cannot drift. Later instruments append
// their own cut rows here, never to a copy.
#pragma once

// ---- sheets -------------------------------------------------------------------------------------

// Texture references of the seven sheets the aircraft loader fills.
inline constexpr int OLD_REF_NEAREST = 350, OLD_REF_NEAREST_LIT = 351;
inline constexpr int OLD_REF_LINEAR = 352, OLD_REF_LINEAR_LIT = 353;
inline constexpr int OLD_REF_BLEND = 354, OLD_REF_COMPASS_ROSE = 355, OLD_REF_HSI_ROSE = 356;
// The interface image and the two-byte glyph sheet, both the shell's.
inline constexpr int OLD_REF_INTERFACE = 325, OLD_REF_TWO_BYTE = 326;

// Sheet pixels per texture unit: cuts are divided by this whatever the image's real size.
inline constexpr float OLD_SHEET_PIX = 512.0f;
// Pixel sizes of the generated default sheets. The roses' widths set the compass cards' radii.
inline constexpr int OLD_SHEET_NEAREST_PIX = 512, OLD_SHEET_LINEAR_PIX = 512;
inline constexpr int OLD_SHEET_BLEND_PIX = 128, OLD_SHEET_HSI_ROSE_PIX = 128;
inline constexpr int OLD_SHEET_COMPASS_ROSE_PIX = 256;

// ---- needles (test-linear sheet) --------------------------------------------------------------

// One needle style: the cut s1..s2 x t1..t2, the share of its length behind the pivot and whether
// it is self-lit (drawn in palette entry 43, and glowing on the lit sheet).
struct old_needle_struct {
  float s1, s2, t1, t2;
  float rat;
  int glass;
};

inline constexpr int OLD_NEEDLE_STYLES = 69;
inline constexpr old_needle_struct OLD_NEEDLES[OLD_NEEDLE_STYLES] = {
    {88, 99, 0, 98, 0.3333f, 0},     {101, 110, 0, 98, 0.3333f, 0},
    {112, 121, 0, 98, 0.3333f, 0},   {123, 132, 0, 98, 0.3333f, 0},
    {134, 145, 0, 98, 0.3333f, 0},   {147, 158, 0, 98, 0.3333f, 0},
    {160, 169, 0, 98, 0.3333f, 0},   {171, 180, 0, 98, 0.3333f, 0},
    {182, 191, 0, 98, 0.3333f, 0},   {193, 220, 0, 88, 0.5f, 0},
    {193, 204, 90, 133, 0.0f, 0},    {222, 233, 0, 98, 0.3333f, 0},
    {235, 244, 0, 98, 0.3333f, 0},   {246, 255, 0, 98, 0.3333f, 0},
    {257, 266, 0, 98, 0.3333f, 0},   {367, 373, 84, 135, 0.0f, 1},
    {268, 283, 0, 98, 0.5f, 0},      {285, 300, 0, 98, 0.5f, 0},
    {302, 317, 0, 98, 0.5f, 0},      {438, 451, 146, 161, 0.5f, 0},
    {438, 451, 129, 144, 0.5f, 1},   {453, 466, 146, 161, 0.5f, 0},
    {453, 466, 129, 144, 0.5f, 1},   {468, 481, 146, 161, 0.5f, 0},
    {468, 481, 129, 144, 0.5f, 1},   {483, 496, 146, 161, 0.5f, 0},
    {484, 497, 129, 144, 0.5f, 1},   {498, 511, 146, 161, 0.5f, 0},
    {499, 512, 129, 144, 0.5f, 1},   {381, 438, 0, 121, 0.5f, 0},
    {447, 504, 0, 121, 0.5f, 1},     {440, 445, 0, 121, 0.5f, 0},
    {506, 512, 0, 121, 0.5f, 1},     {410, 420, 169, 241, 0.5f, 0},
    {421, 430, 169, 241, 0.5f, 1},   {319, 326, 0, 47, 0.3333f, 0},
    {328, 335, 0, 47, 0.3333f, 0},   {337, 343, 0, 47, 0.3333f, 0},
    {175, 183, 187, 196, 0.5f, 1},   {375, 379, 84, 135, 0.3333f, 1},
    {6, 22, 1, 16, 0.5f, 1},         {6, 22, 19, 34, 0.5f, 1},
    {6, 22, 37, 52, 0.5f, 1},        {6, 22, 55, 70, 0.5f, 1},
    {402, 421, 129, 161, 0.5f, 1},   {381, 400, 129, 161, 0.5f, 1},
    {50, 66, 97, 113, 0.5f, 1},      {66, 78, 97, 113, 0.5f, 1},
    {319, 326, 84, 152, 0.0f, 0},    {423, 436, 128, 144, 0.5f, 1},
    {175, 183, 199, 208, 0.5f, 1},   {352, 357, 84, 117, 0.3333f, 0},
    {359, 365, 84, 117, 0.3333f, 0}, {206, 213, 90, 133, 0.3333f, 0},
    {213, 220, 90, 133, 0.3333f, 0}, {344, 350, 84, 135, 0.0f, 0},
    {345, 352, 0, 47, 0.0f, 0},      {354, 360, 0, 47, 0.0f, 0},
    {362, 369, 0, 47, 0.0f, 0},      {371, 378, 0, 47, 0.3333f, 0},
    {431, 450, 177, 233, 0.0f, 0},   {24, 40, 0, 36, 1.0f, 0},
    {40, 56, 0, 36, 0.0f, 0},        {56, 72, 0, 36, 1.0f, 0},
    {72, 88, 0, 36, 0.0f, 0},        {24, 40, 44, 80, 1.0f, 0},
    {40, 56, 44, 80, 0.0f, 0},       {56, 72, 44, 80, 1.0f, 0},
    {72, 88, 44, 80, 0.0f, 0},
};

// ---- compass cards ------------------------------------------------------------------------------

// Card types: 2 the second card of the test-linear sheet, 3 the whole compass-rose sheet, 4 the
// whole HSI-rose sheet; every other type the first card of the test-linear sheet.
inline constexpr int OLD_CARD_SECOND = 2, OLD_CARD_COMPASS_ROSE = 3, OLD_CARD_HSI_ROSE = 4;
struct old_card_cut_struct {
  float s1, s2, t1, t2;
};
inline constexpr old_card_cut_struct OLD_CARD_FIRST_CUT = {1, 119, 258, 376};
inline constexpr old_card_cut_struct OLD_CARD_SECOND_CUT = {122, 240, 258, 376};
// The rose sheets are cut whole.
inline constexpr old_card_cut_struct OLD_CARD_WHOLE_CUT = {0, 512, 0, 512};

// ---- knob, switch, lever and lamp art (test-nearest sheet) --------------------------------------

// One row of knob art: instrument types lo..hi, drawn for states state_lo..state_hi, each a
// w x h cut centred at (s + ds x state, t + dt x state) in palette entry `col`. A row with
// `any_state` other than OLD_ONLY holds its formula for more states (below); the painter and the
// checks take its states state_lo..state_hi, those the instruments use. Rows are looked up in
// order and the first that holds the type and the state wins.
struct old_knob_row_struct {
  short lo, hi;
  short state_lo, state_hi;
  short any_state;
  float w, h;
  float s, t;
  float ds, dt;
  int col;
};

// Self-lit art and the engage-button lamp colours.
inline constexpr int OLD_COL_ART = 0, OLD_COL_SELF_LIT = 43;
inline constexpr int OLD_COL_ENGAGED = 44, OLD_COL_ARMED = 45;

// Which states a row holds: OLD_ONLY state_lo..state_hi, OLD_ANY every state, OLD_ABOVE every
// state from state_lo up, OLD_BELOW every state up to state_hi.
inline constexpr short OLD_ONLY = 0, OLD_ANY = 1, OLD_ABOVE = 2, OLD_BELOW = 3;

inline constexpr old_knob_row_struct OLD_KNOBS[] = {
    // The 30 x 30 buttons of the top row (t 15), one column per type group.
    {68, 68, 0, 1, OLD_ANY, 30, 30, 15, 15, 0, 0, 0},
    {67, 67, 0, 1, OLD_ANY, 30, 30, 47, 15, 0, 0, 0},
    {92, 92, 0, 1, OLD_ANY, 30, 30, 79, 15, 0, 0, 0},
    {93, 93, 0, 1, OLD_ANY, 30, 30, 111, 15, 0, 0, 0},
    {90, 90, 0, 1, OLD_ANY, 30, 30, 143, 15, 0, 0, 0},
    {616, 617, 0, 1, OLD_ANY, 30, 30, 175, 15, 0, 0, 0},
    {1, 1, 0, 1, OLD_ANY, 30, 30, 271, 15, 0, 0, 0},
    {2, 2, 0, 1, OLD_ANY, 30, 30, 303, 15, 0, 0, 0},
    {69, 69, 0, 1, OLD_ANY, 30, 30, 335, 15, 0, 0, 0},
    {95, 95, 0, 1, OLD_ANY, 30, 30, 367, 15, 0, 0, 0},
    {3, 3, 0, 1, OLD_ANY, 30, 30, 399, 15, 0, 0, 0},
    {76, 76, 0, 1, OLD_ANY, 30, 30, 431, 15, 0, 0, 0},
    {30, 30, 0, 1, OLD_ANY, 30, 30, 463, 15, 0, 0, 0},
    {91, 91, 0, 1, OLD_ANY, 30, 30, 463, 15, 0, 0, 0},
    {31, 31, 0, 1, OLD_ANY, 30, 30, 495, 15, 0, 0, 0},
    {70, 70, 0, 1, OLD_ANY, 30, 30, 495, 15, 0, 0, 0},
    {72, 72, 0, 1, OLD_ANY, 30, 30, 495, 15, 0, 0, 0},
    // The second row (t 59).
    {4, 5, 0, 1, OLD_ANY, 30, 30, 15, 59, 0, 0, 0},
    {60, 60, 0, 1, OLD_ANY, 30, 30, 47, 59, 0, 0, 0},
    {37, 44, 0, 1, OLD_ANY, 30, 30, 79, 59, 0, 0, 0},
    {36, 36, 0, 1, OLD_ANY, 30, 30, 111, 59, 0, 0, 0},
    {61, 61, 0, 1, OLD_ANY, 30, 30, 143, 59, 0, 0, 0},
    {74, 74, 0, 1, OLD_ANY, 30, 30, 175, 59, 0, 0, 0},
    {94, 94, 0, 1, OLD_ANY, 30, 30, 207, 59, 0, 0, 0},
    {62, 62, 0, 1, OLD_ANY, 30, 30, 239, 59, 0, 0, 0},
    {63, 63, 0, 1, OLD_ANY, 30, 30, 271, 59, 0, 0, 0},
    {21, 21, 0, 1, OLD_ANY, 30, 30, 303, 59, 0, 0, 0},
    {64, 64, 0, 1, OLD_ANY, 30, 30, 335, 59, 0, 0, 0},
    {65, 65, 0, 1, OLD_ANY, 30, 30, 367, 59, 0, 0, 0},
    {11, 11, 0, 1, OLD_ANY, 30, 30, 399, 59, 0, 0, 0},
    {12, 12, 0, 1, OLD_ANY, 30, 30, 431, 59, 0, 0, 0},
    // Two-state buttons in the gaps of the top row.
    {32, 33, 0, 1, OLD_ANY, 30, 30, 207, 15, 32, 0, 0},
    // The 22 x 22 toggles on a 21-pixel pitch (t 318).
    {6, 7, 0, 1, OLD_ANY, 22, 22, 221, 318, 21, 0, 0},
    {34, 35, 0, 1, OLD_ANY, 22, 22, 221, 318, 21, 0, 0},
    {46, 51, 0, 1, OLD_ANY, 22, 22, 221, 318, 21, 0, 0},
    {23, 26, 0, 1, OLD_ANY, 22, 22, 242, 318, 21, 0, 0},
    {27, 27, 0, 2, OLD_ANY, 22, 22, 179, 318, 21, 0, 0},
    {29, 29, 0, 1, OLD_ANY, 22, 22, 221, 318, 42, 0, 0},
    {45, 45, 0, 1, OLD_ANY, 22, 22, 221, 318, 42, 0, 0},
    {395, 395, 0, 1, OLD_ANY, 22, 22, 221, 318, 42, 0, 0},
    {52, 56, 0, 2, OLD_ANY, 22, 22, 200, 318, 21, 0, 0},
    {58, 59, 0, 2, OLD_ANY, 22, 22, 200, 318, 21, 0, 0},
    // (Rotary selectors 16-20 and 22 take the same pitch through OLD_ROTARY below.)
    // Tall handles and the long bar.
    {13, 13, 0, 1, OLD_ANY, 30, 60, 145, 338, 0, 0, 0},
    // Type 15's 144-pixel cut is centred at t 440, so that it ends on the sheet's top edge.
    {15, 15, 0, 1, OLD_ANY, 38, 144, 149, 440, 0, 0, 0},
    {66, 66, 0, 1, OLD_ANY, 44, 10, 470, 226, 0, 0, 0},
    // Gear lights.
    {81, 82, 0, 2, OLD_ANY, 8, 8, 164, 364, 0, -7, OLD_COL_SELF_LIT},
    {84, 84, 0, 2, OLD_ANY, 8, 8, 164, 349, 0, -7, OLD_COL_SELF_LIT},
    // Starters.
    {87, 88, 0, 2, OLD_ANY, 16, 16, 8, 205, 15, 0, 0},
    // Lever handles: throttle, propeller, mixture, carburettor heat, cowl flaps, speed brake.
    {133, 133, 0, 0, OLD_ANY, 32, 32, 203, 218, 0, 0, 0},
    {135, 135, 0, 0, OLD_ANY, 32, 32, 235, 218, 0, 0, 0},
    {137, 137, 0, 0, OLD_ANY, 32, 32, 267, 218, 0, 0, 0},
    {139, 139, 0, 0, OLD_ANY, 32, 32, 299, 218, 0, 0, 0},
    {141, 141, 0, 0, OLD_ANY, 32, 32, 331, 218, 0, 0, 0},
    {142, 143, 0, 0, OLD_ANY, 32, 32, 363, 218, 0, 0, 0},
    {134, 134, 0, 0, OLD_ANY, 32, 26, 203, 182, 0, 0, 0},
    {136, 136, 0, 0, OLD_ANY, 32, 26, 235, 182, 0, 0, 0},
    {138, 138, 0, 0, OLD_ANY, 32, 26, 267, 182, 0, 0, 0},
    {140, 140, 0, 0, OLD_ANY, 32, 26, 299, 182, 0, 0, 0},
    {144, 144, 0, 0, OLD_ANY, 32, 26, 331, 182, 0, 0, 0},
    {148, 148, 0, 0, OLD_ANY, 32, 26, 363, 182, 0, 0, 0},
    // Flap handles and indicators.
    {149, 151, 0, 0, OLD_ANY, 30, 26, 395, 182, 0, 0, 0},
    {145, 147, 0, 0, OLD_ONLY, 30, 32, 395, 218, 0, 0, 0},
    {145, 147, 1, 1, OLD_ONLY, 12, 12, 430, 153, 0, 0, 0},
    {153, 153, 0, 0, OLD_ANY, 10, 8, 180, 226, 0, 0, 0},
    // Trim wheels and indicators.
    {158, 158, 0, 1, OLD_ANY, 10, 60, 507, 413, 0, 64, 0},
    {161, 161, 0, 1, OLD_ANY, 10, 60, 507, 413, 0, 64, 0},
    {159, 160, 0, 1, OLD_ANY, 60, 10, 482, 368, 0, 10, 0},
    {162, 162, 0, 0, OLD_ANY, 10, 8, 180, 220, 0, 0, 0},
    {165, 165, 0, 0, OLD_ANY, 10, 8, 180, 220, 0, 0, 0},
    {163, 164, 0, 0, OLD_ANY, 10, 8, 180, 213, 0, 0, 0},
    // Audio panels and marker lights.
    {173, 173, 0, 2, OLD_ANY, 30, 16, 145, 238, 32, 0, OLD_COL_SELF_LIT},
    {174, 174, 0, 2, OLD_ANY, 30, 16, 145, 217, 32, 0, OLD_COL_SELF_LIT},
    {175, 176, 0, 2, OLD_ANY, 18, 12, 399, 214, 18, 0, OLD_COL_SELF_LIT},
    // DME heads: the selector in state 0, the mode lamps above it.
    {193, 193, 0, 0, OLD_ONLY, 20, 16, 436, 233, 0, 0, 0},
    {195, 195, 0, 0, OLD_ONLY, 20, 16, 436, 233, 0, 0, 0},
    {197, 197, 0, 0, OLD_ONLY, 20, 16, 436, 233, 0, 0, 0},
    {193, 193, 1, 2, OLD_ABOVE, 16, 8, 9, 250, 0, -8, OLD_COL_SELF_LIT},
    {195, 195, 1, 2, OLD_ABOVE, 16, 8, 9, 250, 0, -8, OLD_COL_SELF_LIT},
    {197, 197, 1, 2, OLD_ABOVE, 16, 8, 9, 250, 0, -8, OLD_COL_SELF_LIT},
    {194, 194, 1, 2, OLD_ABOVE, 16, 8, 29, 250, 0, -8, OLD_COL_SELF_LIT},
    {196, 196, 1, 2, OLD_ABOVE, 16, 8, 29, 250, 0, -8, OLD_COL_SELF_LIT},
    // The combined radio heads: buttons up to state 9, their lamps from 10.
    {198, 199, 0, 3, OLD_BELOW, 30, 16, 145, 265, 32, 0, 0},
    {198, 199, 10, 13, OLD_ABOVE, 30, 6, 145 - 320, 274, 32, 0, OLD_COL_SELF_LIT},
    // Transponders.
    {200, 200, 0, 4, OLD_ANY, 16, 16, 241, 338, 16, 0, 0},
    {201, 201, 0, 4, OLD_ANY, 18, 18, 306, 337, 19, 0, 0},
    {202, 202, 0, 4, OLD_ANY, 16, 16, 176, 338, 16, 0, 0},
    {203, 203, 0, 1, OLD_ANY, 10, 10, 320, 322, 10, 0, 0},
    // GPS heads.
    {204, 204, 0, 3, OLD_ANY, 30, 16, 144, 292, 32, 0, OLD_COL_SELF_LIT},
    {205, 205, 0, 3, OLD_ANY, 30, 16, 273, 292, 32, 0, OLD_COL_SELF_LIT},
    {206, 206, 0, 1, OLD_ANY, 30, 8, 369, 279, 0, -8, OLD_COL_SELF_LIT},
    // EFIS maps and the highway display: the lit mode lamp only.
    {219, 224, 1, 1, OLD_ONLY, 58, 20, 419, 267, 0, 0, OLD_COL_SELF_LIT},
    {227, 227, 1, 1, OLD_ONLY, 58, 20, 419, 267, 0, 0, OLD_COL_SELF_LIT},
    // EFIS elements.
    {256, 256, 0, 1, OLD_ANY, 28, 12, 15, 112, 33, 0, 0},
    {257, 257, 0, 1, OLD_ANY, 28, 12, 15, 101, 33, 0, 0},
    {259, 259, 0, 0, OLD_ANY, 88, 12, 464, 357, 0, 0, OLD_COL_SELF_LIT},
    {260, 260, 0, 0, OLD_ANY, 12, 88, 502, 307, 0, 0, OLD_COL_SELF_LIT},
    {264, 264, 0, 1, OLD_ANY, 24, 10, 12, 124, 27, 0, OLD_COL_SELF_LIT},
    {268, 272, 0, 0, OLD_ANY, 30, 22, 337, 266, 0, 0, OLD_COL_SELF_LIT},
    // Annunciators: one 40 x 10 lamp per type, a column downwards from 377.
    {377, 377, 0, 0, OLD_ANY, 40, 10, 469, 346, 0, 0, OLD_COL_SELF_LIT},
    // Angle-of-attack cue: three lamps.
    {519, 519, 0, 0, OLD_ONLY, 26, 14, 112, 247, 0, 0, OLD_COL_SELF_LIT},
    {519, 519, 1, 1, OLD_ONLY, 26, 20, 112, 229, 0, 0, OLD_COL_SELF_LIT},
    {519, 519, 2, 2, OLD_ONLY, 26, 14, 112, 211, 0, 0, OLD_COL_SELF_LIT},
    // Horizon knobs, turn needles and slip balls.
    {520, 522, 0, 0, OLD_ANY, 14, 14, 15, 81, 0, 0, 0},
    {546, 550, 0, 0, OLD_ANY, 14, 14, 15, 81, 0, 0, 0},
    // Course-indicator flags.
    {581, 588, 0, 0, OLD_ONLY, 12, 10, 69, 123, 0, 0, 0},
    {581, 588, 1, 1, OLD_ONLY, 12, 10, 69, 114, 0, 0, 0},
    {581, 588, 2, 2, OLD_ONLY, 8, 20, 81, 125, 0, 0, 0},
    {581, 588, 3, 3, OLD_ONLY, 8, 20, 90, 125, 0, 0, 0},
    {581, 588, 4, 4, OLD_ONLY, 16, 8, 85, 111, 0, 0, 0},
    // RMI source knobs.
    {611, 613, 0, 0, OLD_ONLY, 30, 30, 401, 323, 0, 0, 0},
    {611, 613, 1, 1, OLD_ONLY, 30, 30, 433, 323, 0, 0, 0},
    {611, 613, 2, 2, OLD_ONLY, 30, 30, 487, 433, 0, 0, 0},
    {611, 613, 3, 3, OLD_ONLY, 30, 30, 487, 400, 0, 0, 0},
    {611, 613, 4, 4, OLD_ONLY, 30, 30, 487, 495, 0, 0, 0},
    {611, 613, 5, 5, OLD_ONLY, 30, 30, 487, 465, 0, 0, 0},
    // Stall-warning light.
    {621, 621, 0, 0, OLD_ANY, 24, 14, 461, 214, 0, 0, OLD_COL_SELF_LIT},
};
inline constexpr int OLD_KNOB_ROWS = static_cast<int>(sizeof(OLD_KNOBS) / sizeof(OLD_KNOBS[0]));

// The transponders' reply light: one self-lit 8 x 8 lamp on the nearest sheet, drawn at its own
// fixed size whatever the slot's.
inline constexpr float OLD_XPNDR_LIGHT_S1 = 160.0f, OLD_XPNDR_LIGHT_S2 = 168.0f;
inline constexpr float OLD_XPNDR_LIGHT_T1 = 325.0f, OLD_XPNDR_LIGHT_T2 = 333.0f;

// Annunciator lamps 377..394 step down the sheet by this many pixels per type.
inline constexpr int OLD_ANN_FIRST = 377, OLD_ANN_LAST = 394;
inline constexpr float OLD_ANN_DT = -10.0f;
// The word each annunciator lamp shows lit, one per type from 377; the painter centres it on the
// lamp's dark glass, so a lamp that is drawn shows its legend and an unlit one only the panel.
inline constexpr const char* OLD_ANN_LEGENDS[OLD_ANN_LAST - OLD_ANN_FIRST + 1] = {
    "CAUT", "WARN",   "ACCEPT", "GPWS", "DISC", "SPDBRK", "VAC",  "VOLTS", "FUEL",
    "HYDR", "INVERT", "GEN",    "FUELP", "OILP", "OILT",  "IGN",  "CHIP",  "FIRE"};

// Rotary selectors 16-20 and 22: 22 x 22 cuts at (200 + 21 k, 318); the position k of each state
// (states 0..4; any other state is position 0).
inline constexpr old_knob_row_struct OLD_ROTARY_ROW = {16, 22, 0, 4, OLD_ANY, 22, 22, 200, 318, 21, 0, 0};
inline constexpr int OLD_ROTARY_STATES = 5;
struct old_rotary_struct {
  short type;
  short pos[OLD_ROTARY_STATES];
};
inline constexpr old_rotary_struct OLD_ROTARY[] = {
    {16, {1, 0, 0, 0, 3}}, {17, {0, 1, 3, 0, 0}}, {18, {0, 1, 3, 0, 2}},
    {19, {0, 1, 2, 3, 0}}, {20, {0, 1, 2, 3, 4}}, {22, {0, 1, 2, 3, 0}},
};

// ---- autopilot grid (test-nearest sheet) --------------------------------------------------------

// Cells 30 pixels wide centred at s = OLD_AP_S0 + OLD_AP_DS x column.
inline constexpr float OLD_AP_S0 = 144.0f, OLD_AP_DS = 32.0f, OLD_AP_W = 30.0f;
// Annunciator lamps 419..429: 30 x 8, self-lit, at t 201, their columns.
inline constexpr float OLD_AP_LAMP_T = 201.0f, OLD_AP_LAMP_H = 8.0f;
inline constexpr int OLD_AP_LAMP_FIRST = 419, OLD_AP_LAMP_LAST = 429;
inline constexpr short OLD_AP_LAMP_COL[OLD_AP_LAMP_LAST - OLD_AP_LAMP_FIRST + 1] = {
    -1, 1, 2, 3, 4, 5, 6, 2, 8, 0, 11};  // 419 .. 429
// A lamp type without a column (none above) would hold this.
inline constexpr short OLD_AP_NO_COL = -99;
// Engage buttons 446..478 in triples; columns by triple, the style row j = 2 - place in triple.
inline constexpr int OLD_AP_BUT_FIRST = 446, OLD_AP_BUT_LAST = 478;
inline constexpr short OLD_AP_BUT_COL[(OLD_AP_BUT_LAST - OLD_AP_BUT_FIRST + 1) / 3] = {
    -1, 1, 2, 3, 4, 5, 6, 2, 8, 11, 0};  // triples from 446, 449, ..., 476
// Per style row j and state 0..2: cut t centre, height, colour and the upward shift of the piece
// in screen pixels (not scaled).
struct old_ap_style_struct {
  float t, h;
  int col;
  float shift;
};
inline constexpr int OLD_AP_STATES = 3;
inline constexpr old_ap_style_struct OLD_AP_STYLE[3][OLD_AP_STATES] = {
    {{107, 30, 0, 1}, {132, 18, OLD_COL_ARMED, 1}, {132, 18, OLD_COL_ENGAGED, 1}},
    {{147, 16, 0, 1}, {161, 16, OLD_COL_ARMED, 0}, {161, 16, OLD_COL_ENGAGED, 0}},
    {{180, 18, 0, -3}, {192, 8, OLD_COL_ARMED, 9}, {192, 8, OLD_COL_ENGAGED, 9}},
};

// ---- glyph blocks -------------------------------------------------------------------------------

// A legacy charset's block: its sheet (one of the OLD_REF_ day references; the lit twin replaces
// it), the origin of cell 0, the cell size, cells per row, its map and how many cells the map
// uses, and the shift of the drawn glyph from the pen (the advance is not shifted).
enum old_glyph_map_enum : int {
  OLD_MAP_FULL = 0,     // the 91 cells of space, digits, letters in pairs and signs
  OLD_MAP_DIGITS_A = 1, // '0'..'9' . _ - space :
  OLD_MAP_DIGITS_B = 2, // '0'..'9' : C F -
  OLD_MAP_DIGITS_C = 3, // '0'..'9' .
};
struct old_charset_struct {
  int charset;
  int sheet;
  float s_pix, t_pix;
  float ds_pix, dt_pix;
  int cells_per_row;
  int map;
  int cells;
  float pen_shift;
};
inline constexpr int OLD_FULL_CELLS = 91;
inline constexpr int OLD_PANEL_CHARSETS = 10;
inline constexpr old_charset_struct OLD_CHARSETS[OLD_PANEL_CHARSETS] = {
    {109, OLD_REF_NEAREST, 1, 450, 6, 11, 21, OLD_MAP_FULL, OLD_FULL_CELLS, 0},
    {110, OLD_REF_NEAREST, 1, 387, 6, 11, 21, OLD_MAP_FULL, OLD_FULL_CELLS, 0},
    {111, OLD_REF_NEAREST, 1, 324, 6, 11, 21, OLD_MAP_FULL, OLD_FULL_CELLS, 0},
    {112, OLD_REF_NEAREST, 1, 178, 6, 11, 21, OLD_MAP_DIGITS_A, 15, 0},
    {113, OLD_REF_NEAREST, 1, 158, 6, 11, 21, OLD_MAP_DIGITS_A, 15, 0},
    {114, OLD_REF_NEAREST, 1, 261, 6, 11, 21, OLD_MAP_FULL, OLD_FULL_CELLS, 0},
    {115, OLD_REF_NEAREST, 1, 138, 6, 11, 21, OLD_MAP_DIGITS_B, 14, 0},
    {116, OLD_REF_LINEAR, 25.5f, 148, 6, 11, 21, OLD_MAP_DIGITS_C, 11, -1},
    {117, OLD_REF_LINEAR, 25.5f, 130, 6, 11, 21, OLD_MAP_DIGITS_C, 11, 1},
    // Not painted: its block would cover the 30 x 30 button rows, and no instrument uses it.
    {118, OLD_REF_NEAREST, 0, 0, 12, 22, 21, OLD_MAP_FULL, OLD_FULL_CELLS, 0},
};
inline constexpr int OLD_CHARSET_UNPAINTED = 118;

// The characters of the full map from cell 63 on, in cell order.
inline constexpr const char OLD_FULL_SIGNS[] = "!@#$%^&*()-_+=[]|\\':;<.>,?/`";
// The characters of the digit maps from cell 10 on.
inline constexpr const char OLD_DIGITS_A_TAIL[] = "._- :";
inline constexpr const char OLD_DIGITS_B_TAIL[] = ":CF-";
inline constexpr const char OLD_DIGITS_C_TAIL[] = ".";

// ---- EFIS maps and the highway display (test-nearest sheet) -------------------------------------

// The map's station sprites: 14 x 14 cells drawn 1:1, tinted by the map's colour.
struct old_map_cell_struct {
  float s1, s2, t1, t2;
};
inline constexpr int OLD_MAP_NDB = 0, OLD_MAP_VOR = 1, OLD_MAP_FIX = 2, OLD_MAP_APT = 3;
inline constexpr int OLD_MAP_CELL_KINDS = 4;
inline constexpr old_map_cell_struct OLD_MAP_CELLS[OLD_MAP_CELL_KINDS] = {
    {56, 70, 231, 245},  // NDB
    {41, 55, 215, 229},  // VOR
    {41, 55, 231, 245},  // fix
    {56, 70, 215, 229},  // airport
};
// The lit marks of the map-layer switches (218, a layer that is on) and of the highway display's
// selected page button (227 in state 0): self-lit lamps that fit their 14- and 20-pixel boxes.
// Looked up after OLD_KNOBS.
inline constexpr old_knob_row_struct OLD_EFIS_MARK_ROWS[] = {
    {218, 218, 0, 0, OLD_ONLY, 10, 10, 78, 221, 0, 0, OLD_COL_SELF_LIT},
    {227, 227, 0, 0, OLD_ONLY, 16, 16, 80, 238, 0, 0, OLD_COL_SELF_LIT},
};
// ---- horizons and flight director ---------------------------------------------------------------

// One horizon piece: centre (s, t) and half-extents in sheet pixels of its sheet, drawn over a
// panel rectangle of the same half-extents times ins_size (the shading layer's sheet is 128
// pixels, its cut given in those).
struct old_horizon_cut_struct {
  float s, t;
  float half_s, half_t;
};
// Glass: the sky-ground picture (linear sheet; pitch moves it along t), the roll scale (linear
// sheet) and the cover (nearest sheet; one texel of it lies past the sheet's top edge).
inline constexpr old_horizon_cut_struct OLD_AH_GLASS_PITCH = {448, 384, 64, 64};
inline constexpr old_horizon_cut_struct OLD_AH_GLASS_ROLL = {192, 448, 64, 64};
inline constexpr old_horizon_cut_struct OLD_AH_GLASS_COVER = {406, 449, 64, 64};
// Mechanical: the ball (an octagon of half-extents 64 with corners cut at 32; pitch moves it
// along t), the roll scale, the cover (nearest sheet) and the shading layer (blend sheet, x -64..64,
// y -54..64, s 0..128, t 10..128).
inline constexpr old_horizon_cut_struct OLD_AH_MECH_PITCH = {320, 384, 64, 64};
inline constexpr float OLD_AH_MECH_CORNER = 32.0f;
inline constexpr old_horizon_cut_struct OLD_AH_MECH_ROLL = {64, 448, 64, 64};
inline constexpr old_horizon_cut_struct OLD_AH_MECH_COVER = {254, 430, 84, 81};
inline constexpr float OLD_AH_SHADE_X = 64.0f, OLD_AH_SHADE_Y_LO = 54.0f, OLD_AH_SHADE_Y_HI = 64.0f;
inline constexpr float OLD_AH_SHADE_T1 = 10.0f, OLD_AH_SHADE_T2 = 128.0f;
// Sheet texels (and panel pixels at size 1) per degree of pitch.
inline constexpr float OLD_AH_GLASS_PITCH_K = 1.6f, OLD_AH_MECH_PITCH_K = 0.9f;
// The painted pitch ladders reach this far either side of level, so the picture stays on art to
// the vertical (the glass picture's upper end runs off the sheet's top edge, which clamps to sky).
inline constexpr float OLD_AH_LADDER_DEG = 90.0f;

// A flight-director piece on the linear sheet: columns x_l..x_r, rows y_b..y_t, the row y_c drawn
// on the origin's height, centred across the origin.
struct old_fd_cut_struct {
  float x_l, x_r, y_b, y_c, y_t;
};
// [glass][piece]: the miniature aircraft without and with the single-cue director, and the
// single-cue bars.
inline constexpr int OLD_FD_REF_PLAIN = 0, OLD_FD_REF_SC = 1, OLD_FD_BARS = 2;
inline constexpr old_fd_cut_struct OLD_FD_CUTS[2][3] = {
    {{0, 77, 193, 222, 224}, {80, 156, 200, 210, 211}, {80, 156, 212, 222, 223}},
    {{0, 77, 169, 180, 185}, {80, 156, 169, 179, 180}, {80, 156, 181, 190, 191}},
};

// ---- tapes and drawn scales ---------------------------------------------------------------------

// The strips of the linear sheet the solid tapes slide: the drum strip (digits 0..9 and 0 again
// down the strip, digit d centred at t OLD_DRUM_T0 + OLD_DRUM_DT x d), the compass strip (heading h
// centred at s 164 - 0.4 h) and the heading strip (heading h centred at s 41 + 1.2 h).
inline constexpr float OLD_DRUM_S1 = 246.0f, OLD_DRUM_S2 = 252.0f;
inline constexpr float OLD_DRUM_T0 = 271.0f, OLD_DRUM_DT = 9.0f, OLD_DRUM_HALF = 5.0f;
inline constexpr int OLD_DRUM_DIGITS = 11;
inline constexpr float OLD_COMPASS_STRIP_T1 = 231.0f, OLD_COMPASS_STRIP_T2 = 241.0f;
inline constexpr float OLD_COMPASS_STRIP_BASE = 164.0f, OLD_COMPASS_STRIP_RATE = -0.4f;
inline constexpr float OLD_COMPASS_STRIP_HALF = 20.0f;
inline constexpr float OLD_HEADING_STRIP_T1 = 242.0f, OLD_HEADING_STRIP_T2 = 256.0f;
inline constexpr float OLD_HEADING_STRIP_BASE = 41.0f, OLD_HEADING_STRIP_RATE = 1.2f;
inline constexpr float OLD_HEADING_STRIP_HALF = 40.0f;
// The minus sign left of a drum counter, and the "KT" label of the round airspeed dials.
inline constexpr float OLD_MINUS_S1 = 81.0f, OLD_MINUS_T1 = 124.0f, OLD_MINUS_S2 = 84.0f,
                       OLD_MINUS_T2 = 129.0f;
inline constexpr float OLD_KT_S1 = 26.0f, OLD_KT_S2 = 46.0f, OLD_KT_T1 = 114.0f, OLD_KT_T2 = 122.0f;
// The drawn scales' major and minor tick cells (linear sheet) and the tape-bar texel (nearest).
inline constexpr float OLD_TICK_MAJOR_S1 = 330.0f, OLD_TICK_MAJOR_S2 = 333.0f;
inline constexpr float OLD_TICK_MINOR_S1 = 338.0f, OLD_TICK_MINOR_S2 = 341.0f;
inline constexpr float OLD_TICK_T1 = 98.0f, OLD_TICK_T2 = 108.0f;
inline constexpr float OLD_BAR_S = 85.0f, OLD_BAR_T = 103.0f;
// The compass glass's highlight on the blend sheet (128 pixels).
inline constexpr float OLD_COMPASS_GLASS_S1 = 44.0f, OLD_COMPASS_GLASS_S2 = 84.0f;
inline constexpr float OLD_COMPASS_GLASS_T1 = 0.0f, OLD_COMPASS_GLASS_T2 = 10.0f;
