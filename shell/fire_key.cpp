// The fire and starter key switches: held flags in mnw that the keyboard and the joystick set and
// any key release clears, and the trigger's queries the weapons read.
#include "shell/fire_key.h"

#include "core/mnw_struct.h"

namespace {

// The fire flag as the last single-shot query saw it, whoever asked.
int o_fire_key_down = 0;

}  // namespace

void start_fire() { mnw.fire_key_is_down = 1; }

void stop_fire() { mnw.fire_key_is_down = 0; }

void stop_starter() { mnw.starter_key_is_down = 0; }

int in_single_fire() {
  const int pressed = mnw.fire_key_is_down && !o_fire_key_down ? 1 : 0;
  o_fire_key_down = mnw.fire_key_is_down;
  return pressed;
}

int in_contin_fire() { return mnw.fire_key_is_down ? 1 : 0; }

void FIRE_reset_state() { o_fire_key_down = 0; }
