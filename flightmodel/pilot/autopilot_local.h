// What the three stages of the flight control computer pass to each other within one call: the
// servo outputs of the mode logic, the smoothed air data the stability laws read, and the
// indices the mode logic checked. Private to the autopilot's files. Main thread.
#pragma once

#include "flightmodel/pilot/autopilot.h"

struct ap_call_struct {
  int p = 0;           // aircraft slot
  float prd = 0.0f;    // frame period, s
  int src = 0;         // side whose instruments feed the autopilot, 0 or 1
  int hdg_ins = 0;     // heading instrument, 0..3
  int att_ins = 0;     // attitude instrument, 0..3
  int d = 0;           // navigation source, 0..5

  // Servo outputs, 0 unless a channel drives them this frame.
  float AP_ptch = 0.0f, AP_roll = 0.0f, AP_hdng = 0.0f;
  int vert_drives_servos = 0;  // the vertical channel moved AP_ptch (the trim follows it)

  float v_kts = 0.0f;     // indicated airspeed of the autopilot's side
  float alph_use = 0.0f;  // angle of attack and sideslip faded out below 10 kt, deg
  float beta_use = 0.0f;
  float alp_dot = 0.0f;   // their rates and that of the load factor, per second
  float Glo_dot = 0.0f;
  float q_rat = 1.0f;     // dynamic-pressure ratio dividing the authorities, 1..100
};

// The kept values, writable by the stages.
autopilot_statics_struct& AP_statics_rw();

// The three stages, in this order.
void AP_modes_and_servos(ap_call_struct& c);
void AP_stability_and_commands(ap_call_struct& c);
void AP_engine_automation(ap_call_struct& c);
