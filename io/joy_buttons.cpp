// The button commands. Until they are written each notes its call with the slot's function.
#include "io/devices.h"

#include "shell/standins.h"

void JOY_press_one(int function) { STANDIN_note("JOY_press_one", {double(function)}); }

void JOY_release_one(int function) { STANDIN_note("JOY_release_one", {double(function)}); }

void JOY_press_always(int function) { STANDIN_note("JOY_press_always", {double(function)}); }

void JOY_release_always(int function) { STANDIN_note("JOY_release_always", {double(function)}); }
