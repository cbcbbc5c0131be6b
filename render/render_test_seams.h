// Seams for the tests only: no program calls these. A test swaps in recorders or fixed results
// through them and puts the defaults back when it ends; the program always runs the defaults.
#pragma once

#include "render/overlay.h"

// ---- the world pass (render/world_scene.h) ------------------------------------------------------
// What the frame calls in place of the real world pass, so a test can count passes without GL.
// Null is the real pass.
void WORLD_set_pass_seam(void (*per_dome)());
// What a pass calls in place of the sky's conditions (SKYC_conditions_update), so a test can set
// the sky's results itself. Null is the real step.
void WORLD_set_conditions_seam(void (*conditions)());

// ---- the overlay's drawing (render/overlay.h) ---------------------------------------------------
// For tests: every item the overlay would draw goes to `sink` instead; null draws again.
void OVL_set_emit_seam(void (*sink)(const ovl_item_struct& item));

// ---- the overlay's state (render/overlay.h) -----------------------------------------------------
// The state kept from frame to frame, for tests.
const ovl_tint_levels_struct& OVL_tint_levels();
void OVL_set_tint_levels(const ovl_tint_levels_struct& levels);

// ---- the scenery pass (render/scenery_pass.h) ---------------------------------------------------
// What the pass calls of the other drawers. Tests swap in recorders to see the order; a null
// entry is skipped. The defaults are the program's drawers; the fires, the clouds and the
// aircraft's own model are skipped until their drawers exist.
struct scenery_pass_steps_struct {
  void (*find_apt_lcl)(int full_search) = nullptr;
  void (*car_traffic_fill)() = nullptr;
  void (*plot_explosions)() = nullptr;
  void (*plot_fires)() = nullptr;
  void (*plot_cars)() = nullptr;
  void (*plot_balloons)() = nullptr;
  void (*cloud_plot)() = nullptr;
  void (*plot_flight_path_3d)() = nullptr;
  void (*plot_rain)() = nullptr;
  void (*plot_plane_3D)(int p, int render_type) = nullptr;
  void (*plot_cockpit_obj)() = nullptr;
  void (*plot_weapon)(int p, int en) = nullptr;
};

// The steps in use, and their replacement (copied) and reset to the program's.
const scenery_pass_steps_struct& SCN_pass_steps();
void SCN_set_pass_steps(const scenery_pass_steps_struct& steps);
void SCN_reset_pass_steps();

// ---- the aircraft pass (render/aircraft_pass.h) -------------------------------------------------
// Tests swap in recorders to see what is drawn; a null entry is skipped. The defaults are the
// aircraft drawing's routines.
struct aircraft_pass_steps_struct {
  void (*plot_plane_3D)(int p, int render_type) = nullptr;
  void (*plot_weapon)(int p, int en) = nullptr;
  void (*plot_chute)(const float* chute_xyz, const float* chute_vec, float S, float rat) = nullptr;
};
const aircraft_pass_steps_struct& AP_pass_steps();
void AP_set_pass_steps(const aircraft_pass_steps_struct& steps);
void AP_reset_pass_steps();

// ---- the aircraft preview (render/plane_preview.h) ----------------------------------------------
// Tests swap in recorders; a null entry is skipped. The defaults are the aircraft drawing's
// routines and the weapons' attachment.
struct plane_preview_steps_struct {
  void (*plot_plane_3D)(int p, int render_type) = nullptr;
  void (*attach_weapon)(int p, int en) = nullptr;
  void (*plot_weapon)(int p, int en) = nullptr;
};
const plane_preview_steps_struct& PREVIEW_steps();
void PREVIEW_set_steps(const plane_preview_steps_struct& steps);
void PREVIEW_reset_steps();
