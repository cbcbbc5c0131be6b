// The head-up display: the instrument slots of types 479..498 drawn over the outside view by the
// 2-D overlay (views 1500 and 1524), and the approach hoops drawn into the 3-D scene.
//
//   HUD_reg_plot     one HUD slot: the glass fold-down, the gates, slot selection, placement, the
//                    glass (479) and the horizon element (480); 481..498 go to HUD_plot_element
//   HUD_plot_element the tapes, glass HSI, deviation scales, read-outs, marker lights and source
//                    annunciator of the current slot (hud_elements.cpp)
//   HUD_HOOPS_plot   runway outlines and fifteen hoops per near runway end (hud_hoops.cpp)
//
// The geometry is kept in plain functions (projection, fold-down step, horizon positions, heading
// marks, read-out cells, hoop boxes and sizes) so tests check it without drawing. All drawing goes
// through PANEL_gl(). Main thread, inside the frame's overlay or 3-D pass.
#pragma once

// ---- the overlay and the scene pass ----

// Draws HUD slot n (0..299) of the user's aircraft for this frame. Called by the overlay once per
// HUD slot in views 1500 and 1524, after set_lit_ins(2).
void HUD_reg_plot(int n);
// Draws the approach hoops and runway outlines of the local airports in world coordinates, with
// the scene's camera already loaded; clipped to the HUD glass in view 1500.
void HUD_HOOPS_plot();
// Draws the current slot's element, types 481..498 (the slot already selected and placed).
void HUD_plot_element();

// ---- the fold-down ----

// One step of the fold-down ratio toward 1 (switch on) or 0 by the fraction prd of what is left.
float HUD_deploy_step(float rat, float prd, int on);
// The fold-down ratio, 0 at start and never reset by the program; tests set it.
float HUD_deploy_ratio();
void HUD_set_deploy_ratio(float rat);

// ---- the horizon element ----

// The projection of an angle a (degrees from the view's centre) to element units at half screen
// width x_off + 512 and field of view fov: (x_off + 512) * 90 / fov * tan(a), a held within
// -89..89 and fov within 1..179 (a field of view that is not a number counts as 90, an angle that
// is not a number lies at +89, outside every clip).
float HUD_project(float a_deg, float x_off, float fov_deg);

// Where the horizon element puts its symbols now, in element units from its centre (before
// ins_size), from the flight record, the view's look-down, the navigation record and the current
// slot's side and bus.
struct hud_horizon_struct {
  float the, psi, phi;  // indicated pitch and heading with the look-down, indicated bank
  float yW;             // boresight height
  float xF, yF;         // forward flight-path marker
  float xB, yB;         // rearward flight-path marker
  float xS, yS;         // pitch-limit marker
  float xR, yR;         // roll pointer
  float xP, yP;         // slip pointer
  float xL, yG;         // localizer and glideslope bars
  bool loc_bar, gs_bar; // whether the bars are drawn
};
hud_horizon_struct HUD_horizon_now();

// The horizontal offset d of heading mark psi from heading psi_now, wrapped into -180..180.
float HUD_heading_offset(float psi, float psi_now);

// The glyph cells of a HUD read-out of v with D digits (p decimals), left to right from the anchor
// (the dash, when drawn, one advance before it): digits 0..9, NUM_lead_zero for a blank place and
// NUM_period for the point; row[] the font row of each cell. Only the last D digits show; a zero
// digit whose place value exceeds the value is blank; a value that is not finite shows nothing.
// Returns the number of cells (0 for a non-finite value); *dash is 1 for a negative value.
inline constexpr int HUD_MAX_CELLS = 20;
int HUD_readout_cells(float v, int D, int p, int cells[HUD_MAX_CELLS], int rows[HUD_MAX_CELLS],
                      int* dash);
// Draws a read-out in the current slot's digit font (layer 3, R rows), anchored at (X, Y) element
// units from the drawing origin.
void HUD_plot_readout(float X, float Y, float v, int D, int p, float R);

// ---- the elements ----

// The receiver entry the slot's side shows: 0 NAV 1, 1 NAV 2, 4 the GPS (source 2).
int HUD_source_entry(int side);
// The source annunciator's frame (0 NAV 1 VOR, 1 NAV 2 VOR, 2 NAV 1 ILS, 3 NAV 2 ILS, 4 GPS) for
// the slot's side.
int HUD_source_frame(int side);

// ---- the hoops ----

// The camera heading's octant 1..8 (45 degrees each from north; negative headings in 1).
int HUD_hoops_octant(float psi_deg);
// The runway selection box about the camera (vx, vz) for heading psi: x from box[0] to box[1], z
// from box[2] to box[3], the side behind the camera pulled in to it.
void HUD_hoops_box(float psi_deg, float vx, float vz, float box[4]);
// One hoop d metres before the threshold: half-height e (metres) and opacity before the
// renderer's alpha.
struct hud_hoop_struct {
  float d, e, alpha;
};
// The fifteen hoops of a runway end (d from 0.1 nm in steps of 0.2 nm up to 3.0 nm).
inline constexpr int HUD_HOOPS_PER_END = 15;
int HUD_hoops_of_end(hud_hoop_struct out[HUD_HOOPS_PER_END + 1]);
