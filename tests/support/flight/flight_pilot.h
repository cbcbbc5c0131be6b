// A small scripted pilot for the harness's flights: proportional-integral laws, not the
// autopilot. On the roll command it holds the wings level and a heading (optionally a line over
// the ground, such as a runway's centre line); on the elevator it holds a pitch attitude or an
// airspeed. On the ground, where the nose wheel steers from the yoke's roll input when no pedals
// are fitted, the roll command goes to mnw.YK_roll as well.
//
// Writes FC_roll and FC_ptch of the record it is given (FC_hdng stays as the script leaves it)
// and mnw.YK_roll. Main thread.
#pragma once

struct flt_struct;

class flight_pilot_class {
 public:
  // Heading to hold (deg true). With a line set, the heading bends towards it: the line passes
  // through (x, z) of the local frame along the heading.
  void hold_heading(float psi_deg);
  void hold_line(double x, double z, float psi_deg);
  // The elevator holds the pitch attitude (deg), or the equivalent airspeed (kt) by the pitch
  // attitude it asks for (starting from the attitude it holds at the change).
  void hold_pitch(float the_deg);
  void hold_airspeed(float kts);
  bool holding_airspeed() const { return airspeed_mode_; }

  // One step of dt seconds on f's state; writes the commands.
  void fly(flt_struct& f, float dt);

 private:
  float psi_ = 0.0f;
  bool line_ = false;
  double line_x_ = 0.0, line_z_ = 0.0;
  float the_ = 0.0f;
  float kts_ = 0.0f;
  bool airspeed_mode_ = false;
  bool airspeed_started_ = false;
  float pitch_int_ = 0.0f;  // integral of the pitch-attitude error (deg s)
  float speed_int_ = 0.0f;  // integral of the airspeed error (kt s)
  float roll_int_ = 0.0f;   // integral of the bank-angle error (deg s)
};
