// The decisions and numbers behind the aircraft drawing, as functions of plain values and the
// aircraft records: which steps a render type runs, the shadow quad, where the lights go and
// which light each wing tip carries, the flames, propeller discs, wing elements with their moving
// surfaces and panels, body and gear poses, tyres, sides, hinged panels, force lines and the
// parachute. The GL routines (plane_draw, plane_parts, plane_details) only walk these results, so
// everything here is checked without a GL context. Nothing here writes a record. Main thread.
#pragma once

struct veh_struct;
struct flt_struct;
struct veh_part_struct;
struct veh_gear_struct;

// ---- render types --------------------------------------------------------------------------
struct pc_ren_flags_struct {
  bool shadow = false;     // ground shadow
  bool own_frame = false;  // push the aircraft's frame (else the caller set it)
  bool airframe = false;   // parts, doors, speed brakes
  bool as_lines = false;   // airframe in line mode
  bool lights = false;
  bool flames = false;     // JATO, propeller discs, engine flames
  bool cockpit = false;    // the 3-D cockpit object of slot 0
};
// 0 lights only, 1 full in world coordinates, 2 full in the caller's frame, 3 wireframe; any
// other value draws nothing but the force display.
pc_ren_flags_struct PC_render_flags(int ren_type);

// ---- shadow --------------------------------------------------------------------------------
struct pc_shadow_struct {
  bool drawn = false;  // false when a half size is not finite
  float X = 0.0f, Z = 0.0f;
  float alpha = 0.0f;  // 0..0.75 from the manual lighting
};
pc_shadow_struct PC_shadow(float size_x, float size_z, float cos_phi, float cos_the, float r,
                           float g, float b);

// ---- lights --------------------------------------------------------------------------------
// The tip of a wing entry, as placed by its element count, length, sweep and dihedral.
struct pc_tip_struct {
  bool present = false;
  float x = 0.0f, y = 0.0f;
};
struct pc_light_use_struct {
  int rednav = 8, grnnav = 9, rotbc1 = 18, rotbc2 = 18;
};
// tips indexed by wing entry 0..55 (only 8..19 are read).
pc_light_use_struct PC_light_use(const pc_tip_struct* tips);
// Tip of wing entry w of aircraft p at `els_pos` elements from its root, aircraft frame.
pc_tip_struct PC_wing_tip(int p, int w, float els_pos);

enum pc_wing_light_enum { PC_LITE_NONE = 0, PC_LITE_RED, PC_LITE_GREEN, PC_LITE_STROBE,
                          PC_LITE_BEACON };
// The light wing entry w carries (a later rule replacing an earlier one).
int PC_wing_light(int w, const pc_light_use_struct& use, int nav_lite, int str_lite,
                  int str_inflash, int bea_lite);

struct pc_light_struct {
  float xyz[3] = {0.0f, 0.0f, 0.0f};
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;  // a before the brightness factor
  float size = 1.0f;
  int kind = 26;
};
// Colour, size and kind of a wing light (xyz left at 0).
pc_light_struct PC_wing_light_style(int light, float bea_alpha);
// The fixed lights switched on, in drawing order; count returned (at most 6). beacon_alpha is
// the pulse of this aircraft's slot.
int PC_fixed_lights(const veh_struct& v, const flt_struct& f, float beacon_alpha,
                    pc_light_struct out[6]);

// ---- engines -------------------------------------------------------------------------------
// Blades drawn for a blade count read from a file: its whole part limited to 0..9; 0 for a
// value that is not finite or below 1.
int PC_blade_count(float num_blades);
// A size from a file, safe for a square root: non-finite or negative counts as 0.
float PC_safe_size(float v);

struct pc_flame_struct {
  bool shown = false;
  int tex = 0;
  float len = 0.0f, rad = 0.0f, brt = 0.0f;
};
// The flame of an engine of kind engn_type; manual_sum is r + g + b of the manual lighting.
pc_flame_struct PC_engine_flame(int engn_type, int burning_fuel, float burner_rat, float thro_use,
                                float face_jet, float face_rocket, float max_mach_eff,
                                float manual_sum);
// The JATO flame from its thrust.
pc_flame_struct PC_jato_flame(float jato_thrust);
// Blade angle of tip flame k of `blades` past prop_ang_deg, plus a jitter from the draw `rnd`
// (0..32767) when the rotor turns faster than 15 rad/s.
float PC_tip_flame_angle(int k, int blades, float prop_ang_deg, float tacrad, int rnd);
// Brightness times the flicker of draw `rnd` (0..32767), limited to 0..1.
float PC_flame_flicker(float brt, int rnd);
// The far end's length factor 0.98..1.02 of draw `rnd`.
float PC_flame_length_factor(int rnd);

// The swept blade's tip distance from the hub over `els` elements (0..10) of length element_len.
float PC_blade_radius(int els, float element_len, const float* bladesweep);
// Distance of the blade's tip along the blade axis (the tip flame's offset).
float PC_blade_length(int els, float element_len, const float* bladesweep);
struct pc_disc_struct {
  float r = 0.0f, z = 0.0f;
};
pc_disc_struct PC_disc(float R, float cone_rad);
// A disc instead of blades above 15 rad/s.
inline bool PC_prop_is_disc(float tacrad) { return tacrad > 15.0f; }
// Opacity factor of a propeller disc: half for the user's aircraft seen from inside.
float PC_disc_opacity(int p, int view, int wpn_to_track, int top_win);
// Whether the view code counts as an outside view (or a tracked weapon or open window does).
bool PC_view_outside(int view, int wpn_to_track, int top_win);

// ---- wing elements -------------------------------------------------------------------------
struct pc_panel_struct {
  float start = 0.0f;  // fractional ring point
  int dir = 1;
  float ang = 0.0f;    // degrees
};
struct pc_element_struct {
  float con_def = 0.0f;
  bool split = false;         // main strip leaves out 6 and 7 (else 5 and 8)
  bool cap_lo = false, cap_hi = false;
  bool control = false;       // control surface drawn deflected
  bool double_flap = false;   // and once more undeflected
  bool root_cap = false, tip_cap = false;
  int panels = 0;
  pc_panel_struct panel[8];
};
// Element e of wing entry en (8..39) of aircraft p; s_dim from the wing's part.
pc_element_struct PC_wing_element(int p, int en, int e, int s_dim);

// ---- bodies and gear -----------------------------------------------------------------------
struct pc_pose_struct {
  float psi = 0.0f, the = 0.0f, phi = 0.0f;
};
// The body's heading, pitch and roll from the engine's nacelle angles, the deflection of what it
// hangs on and its own angles, applied in that order.
pc_pose_struct PC_body_pose(float psi_eng, float the_eng, float psi_att, float the_att,
                            float phi_att, float part_psi, float part_the, float part_phi);
inline bool PC_pose_finite(const pc_pose_struct& q) {
  return q.psi == q.psi && q.the == q.the && q.phi == q.phi &&
         q.psi - q.psi == 0.0f && q.the - q.the == 0.0f && q.phi - q.phi == 0.0f;
}
// Whether body 56's inner surface shows in this view for the user's inner-surface flags.
bool PC_inner_surface(int view, int wpn_to_track, int top_win, const int plot_inner_acf[3]);

struct pc_leg_struct {
  bool drawn = false;  // false when something is not finite
  float wheel[3] = {0.0f, 0.0f, 0.0f};  // wheel centre, aircraft frame
  float psi = 0.0f, the = 0.0f, L = 0.0f, rho = 0.0f;
};
pc_leg_struct PC_gear_leg(const veh_gear_struct& g, float tire_vrt_def_veh);
// Tyre centres of a gear kind with half width w and 0.8 x tyre radius r; count (0..6).
int PC_tyre_centres(int gear_type, float w, float r, float out[6][3]);
// Skid pitch (degrees) along the line from contact point 0 to contact point 2.
float PC_skid_pitch(float y0, float c0, float z0, float y2, float c2, float z2);

// ---- details -------------------------------------------------------------------------------
struct pc_side_struct {
  float n[3] = {0.0f, 1.0f, 0.0f};
  float st[4][2] = {};
};
pc_side_struct PC_side(const float* xyz1, float s1, const float* xyz2, float t1,
                       const float* xyz3, float s2, const float* xyz4, float t2, int is_door);
// Texture coordinate of a hub point (y, z) of radius rh in rectangle (s1, t1)-(s2, t2).
void PC_hub_st(float s1, float t1, float s2, float t2, float y, float z, float rh, float* s,
               float* t);
// t across a tyre band at x of half width W.
float PC_band_t(float t1, float t2, float x, float W);

struct pc_hinge_struct {
  bool drawn = false;
  int r1 = 0;        // whole part of the start point
  int strip_r1 = 0;  // where the panel's strip starts (point 0 starts at 11)
  float rat1 = 1.0f, rat2 = 0.0f;
  float P[3] = {0.0f, 0.0f, 0.0f};
  float axis[3] = {0.0f, 0.0f, 0.0f};
};
// The hinge of a panel starting at fractional point fr_1 between sections s and s + 1 of a
// wing's mesh; not drawn for a wing whose element length is not finite and positive or whose
// points leave the ring.
pc_hinge_struct PC_sbrk_hinge(const veh_part_struct& part, int s, float fr_1, int dir, int els,
                              float semilen);

struct pc_force_line_struct {
  float a[3], b[3];
  int color;
};
// The lines of one force or velocity (en < 8: one line; else the three components of a wing
// element, in its turned frame); count returned (1 or 3). L_els is that wing's `els`.
int PC_force_lines(float x, float y, float z, float fx, float fy, float fz, int en,
                   bool is_velocity, float vis_scale, int L_els, pc_force_line_struct out[3]);

// ---- parachute -----------------------------------------------------------------------------
inline constexpr int PC_CHUTE_BANDS = 5;
struct pc_chute_struct {
  bool drawn = false;
  float R = 0.0f, len = 0.0f, rad = 0.0f;
  float c[3] = {0.0f, 0.0f, 0.0f};
  float psi = 0.0f, the = 0.0f;
  int a1[PC_CHUTE_BANDS] = {}, a2[PC_CHUTE_BANDS] = {};  // whole degrees
  float l1[PC_CHUTE_BANDS] = {}, l2[PC_CHUTE_BANDS] = {};
  float r1[PC_CHUTE_BANDS] = {}, r2[PC_CHUTE_BANDS] = {};
};
pc_chute_struct PC_chute(const float* xyz, const float* vec, float S, float rat);
