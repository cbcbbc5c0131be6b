// The fire and starter key switches: flags in mnw that the keyboard and the joystick hold down
// and any key release clears, and the fire trigger's queries the weapons read. The shell owns
// them, since its event loop clears them; the simulator hands stop_fire and stop_starter to that
// loop (shell/program_hooks.h). Main thread.
#pragma once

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
