// Joysticks and the serial hardware outputs. Until the device layer exists, their bodies
// (io/devices.cpp) do nothing but note their calls: the joysticks and outputs do nothing.
// Lower folders reach them through hook records, never by name: the shell through
// shell/service_hooks.h (start, release, closing the outputs), the flight model through
// flightmodel/state/fm_hooks.h (the frame's read); the simulator binds both.
#pragma once

// Starts and releases the joysticks (simulator only).
void JOY_init();
void JOY_close();

// Reads the joysticks once a frame into mnw.axis, mnw.assigned and mnw.joy_AXIS_use (the
// stand-in leaves them as they are).
void JOY_get();

// Closes the serial hardware outputs at shut-down (simulator only).
void close_hardware_out();
