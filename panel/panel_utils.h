// Small shared routines of the panel: the engine chooser that gives each engine gauge the next
// engine it suits, the per-engine annunciator code test, the lever primitive and the labelled value
// row of a systems page. Main thread.
#pragma once
#include <string>

// Advances the engine counter `current` to the next engine that suits the current instrument type
// (ins_type) and returns that engine; the counter stays on it. Each try moves one engine on and
// wraps into the aircraft's engines; after 8 unsuitable tries it answers 0 and the counter keeps
// its last value. An aircraft without engines answers 0 at once and leaves the counter as it was.
// Suitable: propeller speed, engine speed and torque gauges take propeller engines (kinds 0-3, 8),
// manifold pressure piston engines (0, 1), EPR jets (4, 5); N1, N2, fuel flow, ITT, EGT, CHT and
// the fuel-pressure, oil and CHT/EGT gauges (361-365) every engine; any other type none.
int get_next_eng(int* current);

// 1 when engine `en`'s bit (2^en, en 0..8) is set in an annunciator code; 0 for any other en.
int get_ann_code_eng(int code_to_mod, int en);
// Draws a lever of the current instrument and, while the mouse drags it in its hot region (within
// +-semi_width art pixels and 10 screen pixels past the travel) or always with grab_all, writes the
// setting the mouse height gives to `val`, limited to the settings' range (their mean for a zero
// travel). Travels are screen pixels from the slot centre, top_trav at top_sett. With more than one
// handle frame the shaft is drawn first, the middle texel row of frame han + 1 (han + 3 of six).
void plot_eng_slider(float x, float top_sett, float bot_sett, float top_trav, float bot_trav,
                     float semi_width, int grab_all, float* val, int han, float num_hans);
// Draws `label` and after it |val| x 10^dec truncated, the last `dig` places with a point before
// the last `dec`; a minus sign hangs one cell in front when val is negative and the number not 0.
// A non-finite value shows blank places, a huge one nines.
void plot_CC_ecam(float x, float y, std::string& label, float val, int dig, int dec);
