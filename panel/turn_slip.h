// The turn coordinator, the turn needle and the slip ball: the flight model's turn and slip
// indications (flt[0].ind_TR_roll_deg, ind_TR_hdng_deg, ind_slip_deg) drawn on the current slot.
// Main thread, inside the panel pass.
#pragma once

// Type 546: ball, aircraft symbol (turned by the roll indication + 90) and cover.
void update_turn();
// Type 547: ball and needle (turned by the heading indication).
void update_needle();
// Types 548-550: the stand-alone ball (radius 200, lowest point at the centre) and its tube.
void update_slip();

// The ball's centre in art pixels for slip `slip_deg` (positive moves it left) on a circle of
// radius R whose lowest point is at (0, c): (-R sin s, c + R (1 - cos s)). A non-finite slip
// puts the ball at its rest (0, c).
void TURN_ball_centre(float slip_deg, float R, float c, float* x, float* y);
