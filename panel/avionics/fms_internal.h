// What panel/avionics/fms.h keeps for its own folder's code and tests (resets, state peeks, test
// seams); other folders include panel/avionics/fms.h alone.
#pragma once
#include "panel/avionics/fms.h"

// The unit's keypad state: cursor (character index) and altitude mode (tests only).
int FMS_entry_chr();
int FMS_entry_alt();
// Keypad state and sequencing statics back to their program-start values (tests only).
void FMS_reset_statics();
