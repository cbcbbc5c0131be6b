// Effects of the frame: the lit-instrument colour, the recorded flight path in 3-D, the people,
// rain and snow round the eye, and on the windshield hail splats, sun glare, ice and the yaw
// string. Main thread, GL context current.
//
// Each drawer's decisions are pure functions below (tested without GL); the drawers read the
// global records, take those decisions and emit GL.
#pragma once
#include <vector>

// Palette entry 42, the colour of lit instrument markings, for lighting kind 0 (the brightness
// or the manual lighting, whichever is more), 1 (the instrument brightness) or 2 (the head-up
// display's). Any other kind is a program fault: a fatal alert.
void set_lit_ins(int col_type);

// Draws the user's recorded flight path (line, drop lines or curtain, event tubes) as
// ren.show_path and an open window ask; fills pat.xyz, pat.psi and pat.the.
void plot_flight_path_3d();

// Draws a person standing at (x, y, z) facing psi degrees, the right arm waving in a phase set by
// wave_offset.
void OGL_person(float x, float y, float z, float psi, float wave_offset);

// Draws rain or snow as points round the eye under a projection of its own.
void OGL_rain();

// Draws the windshield effects for hail at the aircraft (0..1) and windshield ice (0..1), in the
// 2-D projection.
void OGL_windshield_effects(float hail_rat, float window_ice);

// ---- flight path -------------------------------------------------------------------------

struct fp_modes_struct {
  bool line, drops, curtain, events;
};
// What the path shows: line for 1 and 5, with drop lines for 2 and 6, with the curtain for 3
// and 7, events whenever there are any; while a window is open line and curtain only.
fp_modes_struct FP_modes(int show_path, int top_win, bool has_events);

// Snapshot i of the ring (SNAP_RING_SLOTS) is followed by (i + 1) mod the ring size.
int FP_next(int i);
// Runs of consecutive snapshots in use, as index lists in drawing order: a run ends after a
// snapshot whose successor is not in use; the last slot joins slot 0.
std::vector<std::vector<int>> FP_runs(const std::vector<bool>& in_use);
// The snapshots that get a drop line: in index order, one whose time is above the mark, the mark
// then moving to that time + 1 s.
std::vector<int> FP_drop_indices(const std::vector<bool>& in_use, const std::vector<float>& time);
// The curtain's opacity factor f^2 for a view heading and the path segment's heading, degrees:
// 0.64 looking along the path, 0.04 across it.
float FP_curtain_alpha(float final_psi, float seg_psi);
// The snapshots c0 that begin an event tube: c0 and its two successors in use, and both c0's and
// c1's times within one event.
struct fp_event_struct {
  float time1, time2;
};
std::vector<int> FP_tube_starts(const std::vector<bool>& in_use, const std::vector<float>& time,
                                const std::vector<fp_event_struct>& events);
// Heading and pitch (degrees) of the segment d = next - this.
void FP_segment_angles(const float d[3], float* psi, float* the);

// ---- person ------------------------------------------------------------------------------

// One box of a person: bottom centre, width, height, depth, texture s and t (t1 at the bottom,
// t2 at the top) and the tilt about z, degrees.
struct person_box_struct {
  float x, y, z, dx, dy, dz, s1, s2, t1, t2, tilt;
};
inline constexpr int PERSON_BOXES = 7;
// Head, neck, body, left arm, right arm (waving), left leg, right leg.
void PERSON_boxes(float wave_offset, float totl_time, person_box_struct out[PERSON_BOXES]);

// ---- rain and snow -------------------------------------------------------------------------

inline constexpr int RAIN_POINTS = 2000;
inline constexpr float RAIN_CELL_M = 20.0f;

// The cells (i, j, k) drawn for a view direction: on each axis the cell of the eye and the one the
// view looks toward, or three cells on an axis the view does not move along.
struct rain_cell_struct {
  int i, j, k;
};
std::vector<rain_cell_struct> RAIN_cells(const float view_dir[3]);
// The view direction for a heading and pitch, degrees.
void RAIN_view_dir(float psi_deg, float the_deg, float out[3]);
// The opacity of a point p relative to the eye: 1 + e / 20 with e minus its distance ahead when
// it lies 0 to 20 m ahead (both ends excluded); 0 when not drawn.
float RAIN_point_alpha(const float p[3], float psi_deg, float the_deg);
// Wraps a drift offset into -10..10 metres; a value not finite becomes 0.
float RAIN_wrap(float v);
// Moves the drift offsets by the motion through the air over dt: the aircraft's velocity, the
// fall speed and the wind.
void RAIN_drift(float os[3], const float vel[3], float fall_mps, const float wind[3], float dt);
// The colour: rain (grey 0.75, 20 kt) when there is more rain than snow, else snow (white,
// 3 kt), tinted by the manual lighting to the power 0.4 unless lit, the beacon added to red; green
// under night vision. Returns the fall speed in knots.
float RAIN_colour(float rain, float snow, bool own_lights, const float tint[3], float beacon,
                  bool night_vision, float rgb[3]);

// ---- windshield --------------------------------------------------------------------------

inline constexpr int WINDAM_MAX = 50;
// Whether a new splat appears this frame: hail above 0.5, a positive airspeed, hail x dt above
// the draw r / 32767, and room for it.
bool WINDAM_new_splat(float hail_rat, float ias_kts, float dt, int r, int splats);
// The ice texture's repeat upward for a window of this size: 3 times its height over its width.
float WINDAM_ice_repeat_up(float width, float height);
// The splats on the windshield.
int WINDAM_count();
