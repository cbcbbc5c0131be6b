// Joysticks, key-held switches and the serial hardware outputs, as the shell uses them. Until the
// device layer exists, stand-ins in shell/standins.cpp answer: the joysticks and outputs do
// nothing. The fire and starter key switches are complete, in shell/fire_key.cpp.
// The shell reaches them through the hook records of shell/program_hooks.h and
// shell/service_hooks.h, never by name: its library sits below this one.
#pragma once

// Starts and releases the joysticks (simulator only).
void JOY_init();
void JOY_close();

// Every key release ends a held fire or starter key: clear mnw.fire_key_is_down and
// mnw.starter_key_is_down.
void stop_fire();
void stop_starter();

// The fire trigger: start_fire sets the held flag (the keyboard's fire command, joystick button
// function 107). in_single_fire answers 1 exactly once per press, whoever asks; in_contin_fire
// answers 1 while the trigger is held.
void start_fire();
int in_single_fire();
int in_contin_fire();
// Forgets the last press seen by in_single_fire. Tests only.
void FIRE_reset_state();

// Reads the joysticks once a frame into mnw.axis, mnw.assigned and mnw.joy_AXIS_use (the
// stand-in leaves them as they are).
void JOY_get();

// Closes the serial hardware outputs at shut-down (simulator only).
void close_hardware_out();
