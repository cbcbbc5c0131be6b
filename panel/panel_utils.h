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

// 1 when engine `en`'s bit is set in an annunciator code. Until the switches are built this only
// notes its call and answers 0.
int get_ann_code_eng(int code_to_mod, int en);
// Draws a lever of the current instrument and, while the mouse drags it, writes its setting to
// `val`. Until the levers are built this only notes its call.
void plot_eng_slider(float x, float top_sett, float bot_sett, float top_trav, float bot_trav,
                     float semi_width, int grab_all, float* val, int han, float num_hans);
// Draws `label` and a number after it with the text font. Until the systems pages are built this
// only notes its call.
void plot_CC_ecam(float x, float y, std::string& label, float val, int dig, int dec);
