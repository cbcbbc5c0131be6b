// The arithmetic of the lines that pull on the user's aircraft: the aero-tow rope behind the
// aircraft in slot 1, the ground winch's cable and the line of a slung load. FS_lines
// (forces_lines.cpp, stage 8 of the force pass) reads the records, calls these and applies the
// pulls through line_getforces; these work on the values they are given only.
//
// Units: metres, seconds, kilograms, newtons; world axes x east, y up, z south.
#pragma once

// Tow rope and winch cable.

// What a winch launch carries from pass to pass.
struct lines_winch_struct {
  int in_progress;  // the launch goes on; cleared when the cable is released
  float ramp_up;    // 0..1: share of the full cable speed, rising over 5 s
  float len;        // m: cable still out
};

// One pass of prd seconds of the winch drum: the cable is reeled in at full_msc less the head
// wind (m/s of wind from ahead, negative from behind), ramped up, halved above 45 degrees of
// cable angle ang_deg, and released above 60 degrees (that pass still reels in). Returns the
// speed reeled in this pass (m/s). A prd of 0 or below changes neither ramp nor length.
float LINES_winch_pass(lines_winch_struct* w, float full_msc, float head_wind_msc, float ang_deg,
                       float prd);

// Tension (N) of a rope or cable of length len (m) against its target length l_des, closing at
// the aircraft's speed v against the reference speed v_des (m/s), stiffened by the aircraft's
// mass m_total (kg): a line never pushes, and a slack one pulls with 1 N.
float LINES_rope_tension(float len, float l_des, float v, float v_des, float m_total);

// The angle (radians) of a rope's pull, atan(num / fzt), in the aircraft's vertical (num = the
// upward force) or horizontal plane (num = the rightward force). With fzt 0 it is the limit of
// the same formula: +-pi/2 by the sign of num, or 0 when num is 0 too.
float LINES_rope_angle(float num, float fzt);

// Slung load.

// Stretch rate (m/s) of a sling now len metres long that was prev_len one pass of prd seconds
// ago and is len_del beyond its own length: 0 on the first loaded pass (prev_len 0), while it
// is not stretched, and for a pass of no length.
float LINES_sling_rate(float len, float prev_len, float len_del, float prd);

// Tension (N) of a sling stretched len_del metres and stretching at len_rate m/s under a load
// of weight weight_n (N): 5 load weights per metre and per m/s, at least 1 N, at most 5 load
// weights.
float LINES_sling_tension(float len_del, float len_rate, float weight_n);

// Size (m across) of a slung load of m_kg: a 2,000 lb load is sqrt(1.5) m; lbstokgs the pound.
float LINES_load_size(float m_kg, float lbstokgs);

// The slung load in one pass of prd seconds.
struct lines_load_struct {
  float vel[3];  // m/s, world: advanced here
  float y;       // m: height of the load, put on rest_y when below it
};
// The line pulls the load with `pull` (N, world); the air (density rho, kg/m3) drags its
// frontal area area_m2 with a square law along each axis; gravity is lcl_g. Below rest_y (half
// its size above the terrain) the load sits on rest_y, stops vertically whatever the line does
// in this pass, and friction of up to one g brakes its horizontal speed. mass_kg above 0.
// Returns true when the load rests on the ground.
bool LINES_load_pass(lines_load_struct* load, const float pull[3], float area_m2, float rho,
                     float mass_kg, float rest_y, float lcl_g, float prd);
