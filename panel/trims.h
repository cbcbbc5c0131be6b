// The trim actuators of the user's aircraft: the pitch, yaw, roll and rotor trim wheels the
// pilot clicks on the panel, and the same wheels moved by the trim keys and joystick buttons.
// Main thread.
#pragma once

// Trim command codes: each names an axis and a direction.
inline constexpr int TRIM_PITCH_UP = 24, TRIM_PITCH_DOWN = 26;
inline constexpr int TRIM_ROTOR_UP = 27, TRIM_ROTOR_DOWN = 28;
inline constexpr int TRIM_YAW_LEFT = 29, TRIM_YAW_RIGHT = 31;
inline constexpr int TRIM_ROLL_LEFT = 32, TRIM_ROLL_RIGHT = 34;

// The instrument types of the four actuators; a command leaves ins_type at its axis's type.
inline constexpr int TRIM_INS_PITCH = 158, TRIM_INS_YAW = 159, TRIM_INS_ROLL = 160,
                     TRIM_INS_ROTOR = 161;

// With a trim command code, moves that axis of flt[0] one step, as if its panel wheel were used:
// held (continuous_press, the key or button is still down) a step is 0.05 x mnw.prd_FM, a
// single press 0.0005, times the aircraft's trim speed ratio of the axis; the pitch, yaw and roll
// trims are not limited here. The rotor trim moves 0.2 per second whether held or not, within
// 0..1. The axis's actuator wheel turns on while the trim moves.
// Any other code (-1 included) is the panel's drawing call for the current slot (continuous_press
// = mnw.delay_dragging): an actuator (158-161) has two 20 x 20 click squares, above and below its
// wheel (left and right for yaw and roll), the first moving the trim down and the second up, on
// the click frame and then every frame once held past the drag delay; its wheel turns on at most
// once a frame and shows frame phase_rot of 10. The indicators (162-165) move with the trim over
// the aircraft's limit on its side (a zero limit keeps them at the centre): pitch 25 art pixels
// down at the maximum, yaw and roll 15 across, the rotor trim from 20 at 0 to -20 at 1.
void update_trims(int joy_button, int continuous_press);

// All four wheels back at rest (program start).
void TRIM_reset_actuators();
