// The world's picture of one frame in the main view: one or more world passes (camera, sky, the
// celestial bodies, the planet, terrain and 3-D scenery, the windshield effects and the panel),
// then the 2-D overlay. Plug-ins watch or suppress its steps through the drawing phases
// (render/render_hooks.h). Main thread, with the GL context current.
//
// The decisions of a pass are computed by the plain functions below from plain values, so they
// can be checked without GL; the pass only feeds them the records and emits what they answer.
#pragma once

#include "core/hook_table.h"

// ---- the frame ---------------------------------------------------------------------------------

// Draws one frame: the world passes (as many as ren.elum_renders asks, one to four), the 2-D
// overlay, then raises the manual lighting to at least 0.75 on each channel. It clears no
// surface findings: the flight model's frame does, once per frame, before the passes. While the
// view has no frustum yet (mnw.x1_rat not below x2_rat, or no skyc.near_dis), the passes cannot
// cover it, and the frame first fills it with the plain interface colour.
void WORLD_scene_all_cases();
// Its two halves, which the simulator's frame list runs as steps (sim/frame_list.h): the passes
// (the plain fill first where the view has no frustum), then the 2-D overlay and the manual
// lighting's floor.
void WORLD_scene_passes();
void WORLD_scene_overlay();
// One world pass; called only through the frame's steps below (and by tests).
void WORLD_scene_per_dome();

// The steps the frame runs for its world passes. The record starts bound to the program's
// steps and no program rebinds it; a test binds its own in their place (a counting pass, fixed
// sky conditions) and puts the program's back when it ends.
#define WORLD_FRAME_STEP_ENTRIES(X)                                                                \
  /* One world pass, once per pass of the frame (WORLD_scene_per_dome). */                         \
  X(void, per_dome, ())                                                                            \
  /* The sky's conditions for the pass, at the start of each pass (SKYC_conditions_update). */     \
  X(void, conditions, ())

struct world_frame_steps_struct {
  WORLD_FRAME_STEP_ENTRIES(HOOK_MEMBER)
};

// The record in use; every entry is non-null.
const world_frame_steps_struct& WORLD_frame_steps();
// Replaces the whole record (copied); a null entry does nothing.
void WORLD_set_frame_steps(const world_frame_steps_struct& steps);
// Back to the program's steps.
void WORLD_reset_frame_steps();
// Which pass of the frame runs now: 0 in the first, then 1, 2, 3. Effects that age once a frame
// read it.
int WORLD_pass_index();
// Puts back the camera this pass drew the world with (its projection, model-view and 3-D
// viewport), for panel instruments that draw lines standing in the outside world, and answers
// true. False, with nothing changed, while this pass has drawn no world yet: the panel drawn
// ahead of it for the 3-D cockpit, or a pass whose world a plug-in skipped. The caller puts its
// own projection back afterwards.
bool WORLD_enter_scene_camera();

// Plug-in drawing phases of the world pass.
inline constexpr int WORLD_PHASE_WORLD = 1;            // before the 3-D world; 0 skips it
inline constexpr int WORLD_PHASE_TERRAIN = 2;          // before the terrain; 0 skips it
inline constexpr int WORLD_PHASE_SCENERY = 3;          // before the 3-D scenery
inline constexpr int WORLD_PHASE_WORLD_DONE = 12;      // after the 3-D world
inline constexpr int WORLD_PHASE_COCKPIT = 13;         // before windshield and panel; 0 skips both
inline constexpr int WORLD_PHASE_PANEL_BACK = 14;      // before the panel background; 0 skips it
inline constexpr int WORLD_PHASE_PANEL_BACK_DONE = 15; // after the panel background
inline constexpr int WORLD_PHASE_PANEL = 16;           // before the panel; 0 skips it
inline constexpr int WORLD_PHASE_PANEL_DONE = 17;      // after the panel
inline constexpr int WORLD_PHASE_PASS_DONE = 18;       // end of a cockpit view's pass

// Passes a frame runs for the multi-view count the preferences, the network or a plug-in set:
// at least one, and no more than the settings window offers (four), so a wild count cannot
// stall the program. The stored count is left as it is.
int WORLD_pass_count(int elum_renders);

// ---- the decisions of one pass -----------------------------------------------------------------

// Distance at which the sun, moon and aurora are drawn, metres (the sky's radius is separate).
inline constexpr float WORLD_DIS_TO_SUN = 1759.4f;

// Values computed once per pass from the camera and the sky.
struct world_pass_locals_struct {
  int lit_possible;           // sun below -2 degrees: the landing-light map may show
  int sha_possible;           // sun above 5 degrees: cloud shadows may show
  float night_glare_fadeout;  // 0..1, glare and sun glow fade out below 4 degrees of sun
  float dome_rad;             // sky radius, metres
  float lat_rat;              // view width at unit distance
  float the_os;               // dip of the horizon, degrees 0..45
  float s_lft, s_rgt;         // sky texture columns at the view's left and right edge
  float q_view[4];            // the view orientation as a quaternion, scalar first
};
// sun_ele: sun elevation (degrees); far_dis: the sky's far distance (m); fov: horizontal field
// of view; view_ele_msl: eye height (m); planet_rad (m); del_psi_from_sun: view heading minus
// sun azimuth; phi, the, psi: the view's roll, pitch and heading (degrees).
world_pass_locals_struct WORLD_pass_locals(float sun_ele, float far_dis, float fov,
                                           float view_ele_msl, float planet_rad,
                                           float del_psi_from_sun, float phi, float the, float psi);

// Whether the landing-light spot is wanted: a landing or taxi light on with electrical supply
// above 0.1.
int WORLD_lite_map(int lan_lite, int tax_lite, float volt_avail);
// Whether the spot is drawn: wanted, dark enough (lit_possible) and the manual lighting's sum
// below 0.65.
int WORLD_plot_lan_litemap(int lit_possible, int lite_map, float manual_sum);

// Cloud shadows: strength and the textures they are built in and shown from (0 for none).
struct world_shadow_struct {
  float alpha;
  int build_tex;
  int final_tex;
};
// cld_type: the two layers' types; prim_type: the primary layer's; cld_drk, cld_lgt: the sky's
// dark and light cloud colours; sun_ele in degrees.
world_shadow_struct WORLD_cloud_shadow(int sha_possible, int draw_shadows, const int cld_type[2],
                                       int prim_type, const float cld_drk[3],
                                       const float cld_lgt[3], float sun_ele);

// The glare of the lighting body for this pass, 0..1.
struct world_glare_in_struct {
  float manual_sum;           // r + g + b manual lighting
  float night_glare_fadeout;  // of the pass locals
  float vis_nm;               // sky visibility, nautical miles
  float view_the, view_psi;   // the view's pitch and heading
  float body_the, body_psi;   // the lighting body's elevation and heading
  int sunglasses;
  int prim_type;              // type of the primary cloud layer
  float view_ele_msl;         // eye height, m
  float prim_tops;            // the primary layer's tops, m
  int elum_renders;           // multi-view count: any glare is off in a multi-view set-up
};
// Anything non-finite in the inputs gives 0, never a NaN opacity.
float WORLD_glare(const world_glare_in_struct& in);

// Raises the manual lighting to the panel brightness while the cockpit lights are on: each
// channel to at least pan_brt with lit panel art, else red to 0.8 and green and blue to 0.2 of it.
void WORLD_raise_manual_lighting(int cockpit_lites, int lit_panel_art, float pan_brt, float rgb[3]);

// One row of a sky strip: its two vertices (left and right edge of the view), their texture
// coordinates and the row's opacity (the lower strip fades out above the horizon).
struct world_sky_row_struct {
  float xyz[2][3];
  float s[2];
  float t;
  float alpha;
};
inline constexpr int WORLD_SKY_ROWS = 7;    // the dome: 0 to 180 degrees
inline constexpr int WORLD_LOWER_ROWS = 8;  // below it: -180 to 30 degrees
// Fills WORLD_SKY_ROWS rows (lower 0) or WORLD_LOWER_ROWS rows (lower 1); cos_psi, sin_psi of
// the view heading.
void WORLD_sky_rows(int lower, const world_pass_locals_struct& locals, float cos_psi,
                    float sin_psi, world_sky_row_struct* rows);

// Brightness of the celestial bodies.
struct world_celestial_struct {
  float brat_star;
  float brat_ab;     // aurora
  float brat_sm[2];  // sun, moon discs
};
// lgt_amb: the ambient light; sig_earth: the share of the sky the air leaves visible; vis_nm:
// sky visibility (nautical miles); planet 0 Earth, 1 Mars (no moon).
world_celestial_struct WORLD_celestial_brightness(const float lgt_amb[3], float sig_earth,
                                                  float vis_nm, int planet, int night_vision);
// Size factor of a disc at this elevation: 1 above 5 degrees, growing to 1.5 near the horizon.
float WORLD_disc_size(float elevation);
// Opacity of the sun's glow: full in thick air, none at the planet's farthest visibility.
float WORLD_sun_glow(float vis_nm, int planet, float night_glare_fadeout);
// 1 when a brightness exceeds at least one component of the ambient light (stars and aurora
// show only then).
int WORLD_brighter_than_ambient(float brat, const float lgt_amb[3]);

// The aurora: four bands that drift by random kicks held back by springs.
struct world_aurora_band_struct {
  float dx, dy, cx, al;        // half-width, top height (m), bright split 0..1, brightness 0..1
  float vdx, vdy, vcx, val;    // their rates
  float adx, ady, acx, aal;    // their accelerations
};
inline constexpr int WORLD_AURORA_BANDS = 4;
struct world_aurora_struct {
  world_aurora_band_struct band[WORLD_AURORA_BANDS];
};
// The bands at rest: dis_to_sun wide, half of it high, split in the middle, brightness 1, 0, 1, 0.
world_aurora_struct WORLD_aurora_start(float dis_to_sun);
// One pass of one band: the four kicks (each a draw of the project's generator for the test and
// one for the value, taken when the first is below prd), the springs and the integration over prd
// seconds. Returns the band's fade ar_mult, 0..1.
float WORLD_aurora_step(world_aurora_band_struct& band, float prd, float dis_to_sun);

// The copy of the panel into the 3-D cockpit's 1024 x 1024 texture: where in the texture
// (tex_x, tex_y), where in the window (win_x, win_y) and how much (w, h). The copy always fits
// the texture; w or h 0 copies nothing.
struct world_copy_rect_struct {
  int tex_x, tex_y;
  int win_x, win_y;
  int w, h;
};
inline constexpr int WORLD_PANEL_TEX_SIDE = 1024;
world_copy_rect_struct WORLD_panel_copy_rect(float scroll_pix, float x_off, int x_res, int y_res);
