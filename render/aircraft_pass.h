// The aircraft pass of the world pass: every aircraft the simulator moves, drawn with its carried
// and released weapons, the beams of beam weapons, the user's braking parachute and the burning
// rounds in free flight. The terrain pass calls it once per world pass, between the plug-in
// phases around the other aircraft, through its hook record (the simulator binds it at start).
//
// The decisions are pure functions below, tested without GL; plot_airplanes reads the global
// records, takes those decisions and draws. It writes no record, so several world passes a frame
// each draw the same picture. Main thread, GL context current, under the world pass's camera.
#pragma once

#include "core/hook_table.h"

struct veh_struct;
struct flt_struct;
struct wpn_struct;

// Draws the aircraft of the current world pass.
void plot_airplanes();

// ---- the steps it calls ----------------------------------------------------------------------

// The aircraft drawing's routines the pass hands over to. The record starts bound to them and no
// program rebinds it; a test binds recorders in their place to see what is drawn, and puts the
// routines back when it ends.
#define AP_PASS_STEP_ENTRIES(X)                                                                    \
  /* Aircraft p with a render type of AP_render_type (plot_plane_3D). */                           \
  X(void, plot_plane_3D, (int p, int render_type))                                                 \
  /* The body of weapon slot en of aircraft p (plot_weapon). */                                    \
  X(void, plot_weapon, (int p, int en))                                                            \
  /* The user's braking parachute at chute_xyz along chute_vec, area S, deployed by rat            \
     (plot_chute). */                                                                              \
  X(void, plot_chute, (const float* chute_xyz, const float* chute_vec, float S, float rat))

struct aircraft_pass_steps_struct {
  AP_PASS_STEP_ENTRIES(HOOK_MEMBER)
};

// The record in use; every entry is non-null.
const aircraft_pass_steps_struct& AP_pass_steps();
// Replaces the whole record (copied); a null entry does nothing.
void AP_set_pass_steps(const aircraft_pass_steps_struct& steps);
// Back to the aircraft drawing's routines.
void AP_reset_pass_steps();

// ---- decisions -------------------------------------------------------------------------------

// Slots handled out of a plug-in manager's answer: only slots that exist, 1..ACF_SLOTS (the
// user's aircraft is always flown by the program).
int AP_planes_count(int answer);

// The first slot the pass draws: the user's own aircraft only when the view counts as outside
// (in the inside views the cockpit drawing of the scenery pass shows it).
inline int AP_first_slot(int view_outside) { return view_outside ? 0 : 1; }

// 1 (the detailed model) while 0.01 x the distance is below size_tot x zoom, else 0 (lights
// only). The threshold itself is far.
int AP_render_type(float dist_m, float size_tot_m, float act_zoom);

// A weapon slot whose body is drawn: it holds a weapon, still carried or flying under action
// mode 0 or 1.
bool AP_weapon_body_drawn(const wpn_struct& w);
// A weapon slot that shows a beam: a weapon of type 1 or 2 still carried or in action mode 0.
bool AP_weapon_beam_drawn(const wpn_struct& w);
// The beam's far end from the weapon at (x, y, z): las_range metres along the carrier's heading
// and pitch (degrees). False when a value is not finite.
bool AP_beam_end(const wpn_struct& w, float psi_deg, float the_deg, float out[3]);

// Whether the user's braking parachute is drawn: a chute on the aircraft and deployed.
bool AP_user_chute_drawn(float chute_area_m2, int chute_on);
// Its attachment point in world axes: (0, chute_Y, chute_Z) of the aircraft turned by its
// attitude and added to its position. False when the result is not finite.
bool AP_chute_point(const veh_struct& v, const flt_struct& f, float out[3]);

// Whether a position may be drawn: every coordinate finite.
inline bool AP_finite3(double x, double y, double z) {
  const double s = x + y + z;
  return s - s == 0.0;
}
