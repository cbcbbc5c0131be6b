// The joysticks and hardware outputs without a device layer: each notes its call and touches
// nothing, so mnw's axes stay as they are.
#include "io/devices.h"

#include "shell/standins.h"

void JOY_init() { STANDIN_note("JOY_init"); }

void JOY_close() { STANDIN_note("JOY_close"); }

void JOY_get() { STANDIN_note("JOY_get"); }

void close_hardware_out() { STANDIN_note("close_hardware_out"); }
