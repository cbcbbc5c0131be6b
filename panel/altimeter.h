// The barometric altimeters, types 533-542: three needles on the indicated altitude
// (flt[0].ind_h_ft of the slot's bus), drum counters, the pressure windows or tapes of the
// slot's side's setting (nav.baro_setting_HG), the built-in airspeed window of 541, and the knobs
// that turn that setting. The needles follow the air data (made with the pilot's setting on the
// main bus), while the windows and knobs are the slot's side's. Main thread, inside the panel pass.
#pragma once

// Types 533-542: draws and works the current slot. Any other type is the fatal
// "Bad altimeter type!".
void update_altitude();

// The 100-ft, 1,000-ft and 10,000-ft needle angles in degrees at `h_ft`: one turn per 1,000,
// 10,000 and 100,000 ft, or on the aircraft's custom scale 3 when in use (lo_ang + h k,
// k = (hi_ang - lo_ang) / (hi_val - lo_val); k 0 when the values are equal). A non-finite
// altitude or scale leaves the needles at rest (0, or lo_ang).
void ALT_needle_angles(float h_ft, float out[3]);

// The row of the airspeed strip of type 541 at `speed` (knots or mph): 24 + 0.4 v within 24..244.
float ALT_ias_row(float speed);

// The pressure setting's range under the knobs, inches of mercury.
inline constexpr float ALT_BARO_MIN = 0.0f, ALT_BARO_MAX = 35.0f;

// The drum windows on an altimeter's face: the altitude counter and the pressure setting's
// windows. Each is centred at (x, y), pixels of the base art from the dial's centre (y up), under
// one plate of the type's mask layer (INS_art layer 2).
enum alt_window_enum {
  ALT_WINDOW_COUNTER,    // hundreds of feet (tens on 538)
  ALT_WINDOW_SETTING,    // the single window: millibars or hundredths of inches, as the units say
  ALT_WINDOW_MILLIBARS,
  ALT_WINDOW_INCHES      // hundredths of an inch of mercury
};
struct alt_window_struct {
  alt_window_enum shows;
  float x, y;
};
inline constexpr int ALT_MAX_WINDOWS = 3;
// The windows of altimeter `type` (533..542) into `out`; the count, 0 for any other type.
int ALT_windows(int type, alt_window_struct out[ALT_MAX_WINDOWS]);
