// The attitude indicators: vacuum and electric gyro horizons with and without a gyro flag and an
// adjustment knob (523-530), the glass horizons (520-522) and the two horizon elements of the
// electronic flight displays (236, 237), the all-attitude ball (531) and the world globe (532).
// Each shows gyro 2 x (electric) + bus of flt[0]; the flight-director bars and the gyro flags are
// filters shared by every horizon on the panel that advance once per frame. Main thread, inside
// the panel pass.
#pragma once

// Draws and works the current slot's attitude indicator. Any other type is the fatal
// "Bad AH type!".
void update_art_horiz();

// What the indicator of a type is; false for a type outside the family.
struct ah_type_struct {
  int electric;    // the gyro pair: 0 vacuum (gyros 0, 1), 1 electric (2, 3)
  int glass;       // self-lit, gated by avionics power and the display failures
  int flag;        // shows the gyro flag
  int knob;        // 0 none, 1 the inner adjust knob, 2 the outer one
  int tape_entry;  // pitch scale row of the specification files
  int frames;      // frames in layer 1
};
bool AH_type(int type, ah_type_struct* out);

// Art pixels a degree of pitch of tape entry `entry` (row 0 of its tape): 0 when the value span
// is 0, the entry is outside the table or the result is not finite (the card stays centred).
float AH_pitch_ppd(int entry);

// The horizon card's centre for `pitch_deg` and bank `phi_deg`: (pitch ppd sin phi,
// -pitch ppd cos phi); (0, 0) for a non-finite input.
void AH_card_offset(float pitch_deg, float phi_deg, float ppd, float* x, float* y);

// One step of the flight-director filter: k target + (1 - k) value with k = 0.3 prd_FM.
float AH_fd_step(float value, float target, float prd_fm);

// One step of a gyro flag's angle toward +45 (drive below 0.25) or -45: the fraction prd_FM of
// the way (held within 0..1 so a long frame cannot overshoot).
float AH_flag_step(float angle, float gyr_force, float prd_fm);

// Puts the shared filters back to their start (0): tests that need a known start.
void AH_reset_filters();
