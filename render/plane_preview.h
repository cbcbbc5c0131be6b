// The aircraft preview: an aircraft with its weapons drawn as a lit 3-D picture inside a
// rectangle of the logical screen, seen from the view state of its flight record.
//
// In the simulator the preview leaves the aircraft as it found it: its flight record and every
// field of its definition the drawing's set-up writes (gear down, struts unloaded, deflections,
// weapon poses) are put back after drawing, so a window open in flight never moves the flight.
// The aircraft editor's preview animates the aircraft (controls, lights, propellers, wheels and
// the retracting gear while "move controls" is on) and keeps that animation in the flight record;
// only the gear deployment the document stores is put back.
#pragma once

#include "core/hook_table.h"

// Draws aircraft p inside (x1, y1)-(x2, y2), clipped to it. The corners are in the open window's
// coordinates, as the window's own drawing gives them: the window's origin (mnw.win_x, win_y) is
// added here, so a caller does not add it. The window's colour stays; the depth buffer is
// cleared. A rectangle without positive width and height, or an aircraft without a finite
// positive size, draws nothing. Ends with the 2-D screen projection in place. Main thread, GL
// context current.
void plot_plane_2D(float x1, float y1, float x2, float y2, int p);

// ---- the steps it calls ----------------------------------------------------------------------

// The aircraft drawing's routines and the weapons' attachment the preview hands over to. The
// record starts bound to them and no program rebinds it; a test binds recorders in their place,
// and puts the routines back when it ends.
#define PREVIEW_STEP_ENTRIES(X)                                                                    \
  /* Aircraft p, filled (PLANE_REN_FULL) or as lines (PLANE_REN_WIRE) (plot_plane_3D). */          \
  X(void, plot_plane_3D, (int p, int render_type))                                                 \
  /* Weapon slot en of aircraft p placed on its attachment, then drawn (attach_weapon,             \
     plot_weapon). */                                                                              \
  X(void, attach_weapon, (int p, int en))                                                          \
  X(void, plot_weapon, (int p, int en))

struct plane_preview_steps_struct {
  PREVIEW_STEP_ENTRIES(HOOK_MEMBER)
};

// The record in use; every entry is non-null.
const plane_preview_steps_struct& PREVIEW_steps();
// Replaces the whole record (copied); a null entry does nothing.
void PREVIEW_set_steps(const plane_preview_steps_struct& steps);
// Back to the aircraft drawing's routines.
void PREVIEW_reset_steps();

// ---- decisions -------------------------------------------------------------------------------

// The preview's camera for a rectangle of the logical screen: an orthographic box around an eye
// 2w in front of the aircraft (w = size_tot / zoom; a zoom that is not finite and positive counts
// as 1), its height following the rectangle's shape, and the viewport in window pixels
// (truncated towards zero) through the logical-screen mapping (window = (logical + x_off + win_x)
// x scale, the mapping the scissors use).
struct preview_box_struct {
  bool drawn = false;  // false for an empty rectangle or an aircraft without a usable size
  float w = 0.0f;      // visible half width, m
  float eye_z = 0.0f;  // the aircraft's z in front of the eye (-2w)
  float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f, z_near = 0.0f, z_far = 0.0f;
  int vp_x = 0, vp_y = 0, vp_w = 0, vp_h = 0;
};
preview_box_struct PREVIEW_box(float x1, float y1, float x2, float y2, float size_tot,
                               float req_zoom, float x_off, float win_x, float win_y,
                               float xy_scale);

// Keeps the aircraft in view: v held within eye_z - size_tot .. size_tot - eye_z (eye_z < 0).
// A value that is not finite counts as 0.
double PREVIEW_keep_in_view(double v, float eye_z, float size_tot);

// An angle in degrees wrapped into 0..360; a value that is not finite becomes 0.
float PREVIEW_wrap_deg(float deg);

// The aircraft editor's animation at real time t (seconds) while moving (m 1) or still (m 0).
struct preview_motion_struct {
  float FC_roll = 0.0f, FC_hdng = 0.0f, FC_ptch = 0.0f;
  float flap_rat = 0.0f, sbrk_rat = 0.0f, swdi_rat = 0.0f;
  float gear_dep_rat = 1.0f;
};
preview_motion_struct PREVIEW_motion(int m, double t, bool gear_retract);
