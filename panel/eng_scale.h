// The scale of a dial the program builds from numbers: the label interval that fits the dial, the
// one-turn limit of the sweep, the size factor of the numbers' circle, and the list of ticks and
// numbers that update_eng_asi draws. Pure: reads only the aircraft's custom dial table (through
// val_to_ang) and the arguments.
#pragma once
#include <vector>

// Ticks a scale holds at most.
inline constexpr int ESC_MAX_TICKS = 400;

// Tick step, interval of the numbered major ticks and the divisor of the printed numbers.
struct esc_interval_struct {
  float step;
  float modnum;
  float units;
};

// The label interval for a normalised range r: the first row whose bound r reaches.
esc_interval_struct ESC_label_interval(float r);

// The end angle of the scale, limited to one turn: hi_ang cut to whole degrees toward zero and
// brought between lo_ang - 360 and lo_ang + 360 (each cut the same way).
float ESC_sweep_end(float lo_ang, float hi_ang);

// The size factor of a round dial: sqrt(s / 330 * num_rad / 30) with s the sweep brought into
// 0..360, taken with the sign of its radicand.
float ESC_size_factor(float lo_ang, float a_end, float num_rad);

// v rounded to the nearest multiple of mod, halves away from zero.
float ESC_round_to(float v, float mod);

// One tick of a scale: its value, its needle angle in degrees (or offset on a straight gauge),
// whether it is a numbered major tick, and for majors the printed number N with its digit count
// and whether a decimal point is printed (the number is then shown times 100).
struct esc_tick_struct {
  float value;
  float angle;
  bool major;
  int number;
  int digits;
  bool point;
};

struct esc_scale_struct {
  bool valid = false;  // false: no scale (a non-finite input, a size factor of 0)
  float lo_val = 0;    // the low end of the needle's law (rounded to modnum unless asked not to)
  float hi_lab = 0;    // the last number value
  esc_interval_struct iv{};
  std::vector<esc_tick_struct> ticks;
};

// What a scale is built from.
struct esc_dial_struct {
  float lo_val, hi_val, lo_ang, hi_ang;  // the dial's law (after any custom dial)
  float num_rad;                         // number radius, screen pixels (round dials)
  bool is_round;
  bool units_one;   // numbers printed unscaled
  bool round_low;   // round the low value to modnum (all but the vertical-speed dials)
  int cus_sel;      // custom dial for the law's band and mirror, -1 none
  int en;           // engine, for the mirror
};

// Builds the scale of a dial: steps of `step` from the (rounded) low value up to hi_lab, counted
// by integer index and never more than ESC_MAX_TICKS.
esc_scale_struct ESC_build(const esc_dial_struct& d);

// The needle's law of a dial whose low end is lo_val (already rounded).
float ESC_law(const esc_dial_struct& d, float lo_val, float v);
