// The propulsion room: engine levers, supply, output and systems, propeller and rotor discs,
// the drives between them, jets and rockets.
//
// The engine levers of the user's aircraft: throttle, propeller speed, mixture and blade pitch,
// the combined throttle-and-propeller lever with its beta and reverse bands, and the radio call
// sign of a runway or helipad name.
//
// Engine en is 0..7 of aircraft slot 0. Settings come through flightmodel/state/fm_settings.h. Main
// thread.
#pragma once

#include <string>

void set_thro(int en, float val);
void set_prop(int en, float val);
void set_mixt(int en, float val);
void set_ptch(int en, float val);
// Sets engine en from a lever position 0..1 (dragging: the pilot is moving it now) and returns
// the lever position the engine's resulting state stands for.
float set_thro_prop(float flt_dat, int en, int dragging);
// Appends the call-sign form of a runway or helipad name to *c_output: "06x" -> "RWY 06 ",
// "H1" -> "PAD H1".
void rway_to_cs(const std::string& c_input, std::string* c_output);
