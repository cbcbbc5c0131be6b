// The aircraft drawing's numbers and decisions (see the header).
#include "render/plane_calc.h"

#include <algorithm>
#include <cmath>

#include "aircraft/geometry/element_loc.h"
#include "aircraft/geometry/geometry.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/util.h"
#include "flightmodel/state/fm_inline.h"
#include "render/plane_calc_internal.h"
#include "shell/menu_commands.h"

namespace {

// Multiplying by this turns degrees into radians, and dividing an atan2 result by it gives degrees
// again; the angles in the records and results here are mostly degrees, while std::sin and
// std::cos need radians.
constexpr float kPcDeg = 0.017453292519943295f;
constexpr float kPcPi = 3.14159265358979f;
// PC_prop_is_disc in the header spells out the same 15, so the two must change together, or tip
// flames would jitter at a speed where single blades are still drawn.
constexpr float kPcDiscSpeed = 15.0f;  // rad/s: blades at or below, a disc above

bool pc_finite(float v) { return std::isfinite(v); }
// A NaN fails both comparisons and comes back unchanged, so callers test for finite values
// themselves.
float pc_clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// The whole-degree tables for an angle given in degrees, any sign.
float pc_tab_sin(int a) { return lookup_sin[((a % 360) + 360) % 360]; }
// C++ keeps the sign of a negative remainder, so 360 is added and a second remainder taken: -30
// stays -30, becomes 330, and indexes the table within 0..359.
float pc_tab_cos(int a) { return lookup_cos[((a % 360) + 360) % 360]; }

}  // namespace

// The struct starts with every flag false and each case only switches flags on, so an unlisted
// type returns with nothing set.
pc_ren_flags_struct PC_render_flags(int ren_type) {
  pc_ren_flags_struct f;
  switch (ren_type) {
    case 0:
      f.own_frame = f.lights = f.cockpit = true;
      break;
    case 1:
      f.shadow = f.own_frame = f.airframe = f.lights = f.flames = f.cockpit = true;
      break;
    case 2:
      f.shadow = f.airframe = f.lights = f.flames = true;
      break;
    case 3:
      f.own_frame = f.airframe = f.as_lines = f.cockpit = true;
      break;
    default:
      break;
  }
  return f;
}

// Each half size shrinks with the cosine of its tilt, so a 60 degree bank halves X; fabs keeps the
// size positive when inverted. Full white (sum 3) gives alpha 0.6, and the 0.75 cap is reached
// only from a sum of 3.75.
pc_shadow_struct PC_shadow(float size_x, float size_z, float cos_phi, float cos_the, float r,
                           float g, float b) {
  pc_shadow_struct s;
  s.X = size_x * std::fabs(cos_phi);
  s.Z = size_z * std::fabs(cos_the);
  s.alpha = fltlim((r + g + b) * 0.2f, 0.0f, 0.75f);
  // Only a NaN differs from itself, so a NaN colour ends as alpha 0. The drawn flag depends on the
  // two sizes alone.
  if (!(s.alpha == s.alpha)) s.alpha = 0.0f;
  s.drawn = pc_finite(s.X) && pc_finite(s.Z);
  return s;
}

// Fills in the position only. `present` stays false, and the caller must set it for entries that
// exist, because PC_light_use skips any pair in which one is not present.
pc_tip_struct PC_wing_tip(int p, int w, float els_pos) {
  pc_tip_struct t;
  t.x = get_el_base_loc(p, w, els_pos, 'X');
  t.y = get_el_base_loc(p, w, els_pos, 'Y');
  return t;
}

// Starts from the struct's defaults (8, 9 and 18) and walks through the odd entries, letting each
// later match replace the earlier one; the even partner moves along without being compared. With
// 11 beyond 9 and 13 beyond 11, the pair goes from 10/11 to 12/13.
pc_light_use_struct PC_light_use(const pc_tip_struct* tips) {
  pc_light_use_struct u;
  auto both = [&](int a, int b) { return tips[a].present && tips[b].present; };
  if (both(11, 9) && tips[11].x > tips[9].x) u.rednav = 10, u.grnnav = 11;
  if (both(13, 11) && tips[13].x > tips[11].x) u.rednav = 12, u.grnnav = 13;
  if (both(15, 13) && tips[15].x > tips[13].x) u.rednav = 14, u.grnnav = 15;
  if (both(19, 18) && tips[19].y > tips[18].y) u.rotbc1 = u.rotbc2 = 19;
  // Must follow the line above: tips at 2.000 and 2.005 first put both beacons on 19, then count
  // as level here and get one each on 18 and 19.
  if (both(19, 18) && std::fabs(tips[19].y - tips[18].y) < 0.01f) u.rotbc1 = 18, u.rotbc2 = 19;
  return u;
}

// The nav colours need the flash to be off and the strobe needs it on, so those never compete. The
// beacon test runs last and wins on an entry that has both roles.
int PC_wing_light(int w, const pc_light_use_struct& use, int nav_lite, int str_lite,
                  int str_inflash, int bea_lite) {
  int light = PC_LITE_NONE;
  if (w == use.rednav && nav_lite && !str_inflash) light = PC_LITE_RED;
  if (w == use.grnnav && nav_lite && !str_inflash) light = PC_LITE_GREEN;
  if ((w == use.rednav || w == use.grnnav) && str_lite && str_inflash) light = PC_LITE_STROBE;
  if ((w == use.rotbc1 || w == use.rotbc2) && bea_lite) light = PC_LITE_BEACON;
  return light;
}

pc_light_struct PC_wing_light_style(int light, float bea_alpha) {
  pc_light_struct l;
  switch (light) {
    case PC_LITE_RED:
      l.r = 1, l.g = 0, l.b = 0, l.a = 1, l.size = 1.5f, l.kind = 26;
      break;
    case PC_LITE_GREEN:
      l.r = 0, l.g = 1, l.b = 0, l.a = 1, l.size = 1.5f, l.kind = 26;
      break;
    case PC_LITE_STROBE:
      l.r = 1, l.g = 1, l.b = 1, l.a = 1, l.size = 4.0f, l.kind = 27;
      break;
    case PC_LITE_BEACON:
      l.r = 1, l.g = 0, l.b = 0, l.a = bea_alpha, l.size = 2.5f, l.kind = 26;
      break;
    default:
      l.a = 0.0f;
      break;
  }
  return l;
}

// Each row pairs a switch with the fitted flag of that light, and the row order is the drawing
// order. Lights that are on are packed from the front of `out`; entries past the returned count
// are left untouched.
int PC_fixed_lights(const veh_struct& v, const flt_struct& f, float beacon_alpha,
                    pc_light_struct out[6]) {
  struct row_struct {
    bool on;
    const float* xyz;
    float size, r, g, b, a;
    int kind;
  };
  const row_struct rows[6] = {
      {f.lan_lite && v.has_lanlite1, v.lanlite1_xyz, 4.0f, 1, 1, 1, 1, 27},
      {f.lan_lite && v.has_lanlite2, v.lanlite2_xyz, 4.0f, 1, 1, 1, 1, 27},
      {f.tax_lite && v.has_taxilite, v.taxilite_xyz, 4.0f, 1, 1, 1, 1, 27},
      {f.bea_lite && v.has_fuserb1, v.fuserb1_xyz, 2.0f, 1, 0, 0, beacon_alpha, 26},
      {f.bea_lite && v.has_fuserb2, v.fuserb2_xyz, 2.0f, 1, 0, 0, beacon_alpha, 26},
      {f.nav_lite && v.has_taillite, v.taillite_xyz, 1.5f, 1, 1, 1, 1, 26}};
  int n = 0;
  for (const row_struct& r : rows) {
    if (!r.on) continue;
    pc_light_struct& l = out[n++];
    std::copy(r.xyz, r.xyz + 3, l.xyz);
    l.r = r.r, l.g = r.g, l.b = r.b, l.a = r.a, l.size = r.size, l.kind = r.kind;
  }
  return n;
}

// The editor shows lights whatever the supply. Otherwise a supply of exactly 0.1, or a NaN, counts
// as unpowered.
bool PC_lights_powered(float supply, bool editor) { return editor || supply > 0.1f; }

int PC_blade_count(float num_blades) {
  if (!pc_finite(num_blades) || num_blades < 1.0f) return 0;
  // The limit is tested before the cast because converting a float too large for int is undefined.
  // 3.7 gives 3 blades.
  return num_blades >= 9.0f ? 9 : static_cast<int>(num_blades);
}

float PC_safe_size(float v) { return pc_finite(v) && v > 0.0f ? v : 0.0f; }

// Kinds 6 and 7 are rockets, driven by throttle; the rest need a burner ratio above 0. The radius
// is that of a circle with the given face area. A jet of radius 1 has a flame 15 long at full
// burner and 9 at burner 0.2; a rocket of radius 1 at throttle 0.25 has length 7.5 and brightness
// 0.5.
pc_flame_struct PC_engine_flame(int engn_type, int burning_fuel, float burner_rat, float thro_use,
                                float face_jet, float face_rocket, float max_mach_eff,
                                float manual_sum) {
  pc_flame_struct fl;
  const bool rocket = engn_type == 6 || engn_type == 7;
  if (!burning_fuel || !(burner_rat > 0.0f || rocket)) return fl;
  const float thro = PC_safe_size(thro_use);
  const float burn = PC_safe_size(burner_rat);
  fl.rad = std::sqrt(PC_safe_size(rocket ? face_rocket : face_jet) / kPcPi);
  fl.len = rocket ? fl.rad * 30.0f * thro : fl.rad * 15.0f * (0.5f * burn + 0.5f);
  // Brighter manual lighting dims a jet flame: at full burner a sum of 0 gives 0.8 and a sum of 3
  // gives 0.2. Rocket flames ignore the lighting.
  fl.brt = rocket ? std::sqrt(thro) : (0.8f - 0.2f * manual_sum) * burn;
  fl.brt = pc_finite(fl.brt) ? pc_clamp01(fl.brt) : 0.0f;
  if (rocket)
    fl.tex = 305;
  else if (engn_type == 4 || engn_type == 5)
    fl.tex = max_mach_eff >= 2.0f ? 303 : 304;
  else
    fl.tex = 0;
  // A rocket at zero throttle has zero length and is hidden here, as is an engine whose face area
  // is zero or unusable.
  fl.shown = pc_finite(fl.len) && pc_finite(fl.rad) && fl.len > 0.0f && fl.rad > 0.0f;
  return fl;
}

// Both dimensions grow with the square root of thrust, the radius staying a tenth of the length: a
// thrust of 10000 gives length 1 and radius 0.1. Zero, negative or non-finite thrust leaves the
// flame hidden.
pc_flame_struct PC_jato_flame(float jato_thrust) {
  pc_flame_struct fl;
  const float t = std::sqrt(PC_safe_size(jato_thrust));
  fl.tex = 306;
  fl.len = t * 0.01f;
  fl.rad = t * 0.001f;
  fl.brt = 1.0f;
  fl.shown = pc_finite(fl.len) && fl.len > 0.0f && fl.rad > 0.0f;
  return fl;
}

// Blades are spaced evenly, so k = 1 of 3 adds 120 degrees; a blade count of 0 skips the division.
// Up to the disc speed flames stay on their blades, above it `rnd` spreads them over a full turn.
// The sum is not wrapped and may exceed 360.
float PC_tip_flame_angle(int k, int blades, float prop_ang_deg, float tacrad, int rnd) {
  const float a = blades > 0 ? static_cast<float>(k) * 360.0f / static_cast<float>(blades) : 0.0f;
  const float jitter =
      tacrad <= kPcDiscSpeed ? 0.0f : static_cast<float>(rnd) * 360.0f / 32767.0f;
  return a + prop_ang_deg + jitter;
}

// The draw scales brightness by 0.8 to 1.2, so 0.5 flickers between 0.4 and 0.6, while 1.0 is cut
// off at 1 for the upper half of the draws.
float PC_flame_flicker(float brt, int rnd) {
  const float f = brt * (0.8f + (1.2f - 0.8f) * static_cast<float>(rnd) / 32767.0f);
  return pc_finite(f) ? pc_clamp01(f) : 0.0f;
}

float PC_flame_length_factor(int rnd) {
  return 0.98f + (1.02f - 0.98f) * static_cast<float>(rnd) / 32767.0f;
}

// Adds the elements end to end, each turned by its own sweep, and measures the straight line from
// hub to tip. Two elements of length 1 swept 0 and 90 degrees give 1.41, where PC_blade_length
// gives 1.
float PC_blade_radius(int els, float element_len, const float* bladesweep) {
  float X = 0.0f, Z = 0.0f;
  // The clamp bounds the reads from `bladesweep`, which must hold an angle in degrees for each
  // element used; zero or negative `els` gives radius 0.
  const int n = std::clamp(els, 0, ACF_WING_ELS);
  for (int i = 0; i < n; ++i) {
    X += element_len * std::cos(bladesweep[i] * kPcDeg);
    Z += element_len * std::sin(bladesweep[i] * kPcDeg);
  }
  return std::sqrt(X * X + Z * Z);
}

float PC_blade_length(int els, float element_len, const float* bladesweep) {
  float X = 0.0f;
  const int n = std::clamp(els, 0, ACF_WING_ELS);
  for (int i = 0; i < n; ++i) X += element_len * std::cos(bladesweep[i] * kPcDeg);
  return X;
}

// Coning pulls the tip circle inward and moves it along -z: R = 1 at 0.1 gives r = 0.995 and z =
// -0.0998. The cone angle is in radians, unlike the sweep angles above.
pc_disc_struct PC_disc(float R, float cone_rad) {
  pc_disc_struct d;
  d.r = R * std::cos(cone_rad);
  d.z = -R * std::sin(cone_rad);
  return d;
}

// A negative wpn_to_track means no weapon is tracked; 0 is already a valid one.
bool PC_view_outside(int view, int wpn_to_track, int top_win) {
  return MENU_is_outside_view(view) || wpn_to_track >= 0 || top_win != 0;
}

float PC_disc_opacity(int p, int view, int wpn_to_track, int top_win) {
  return p == 0 && !PC_view_outside(view, wpn_to_track, top_win) ? 0.5f : 1.0f;
}

// Works in three stages: choose the control deflection, derive from it how the main strip is split
// and capped, then list the panels that stand out from the surface. Entry, element and aircraft
// indices are used unchecked.
pc_element_struct PC_wing_element(int p, int en, int e, int s_dim) {
  pc_element_struct el;
  const veh_struct& v = veh[p];
  const flt_struct& f = flt[p];
  const veh_wing_struct& w = v.wing[static_cast<size_t>(en)];
  const flt_wing_struct& fw = f.wing[static_cast<size_t>(en)];
  // An element begins at every second mesh section, so with s_dim = 8 the last element is e = 3 at
  // s = 6, which is the s_dim - 2 tested for the tip side.
  const int s = 2 * e;
  // Left wings watch failure slot 337 and right wings slot 338.
  const bool flap_gone = (w.is_left && f.fail_stat[337] == FLT_FAILED) ||
                         (!w.is_left && f.fail_stat[338] == FLT_FAILED);
  // An element flagged for several controls takes the last match, so flaps override rudders,
  // elevators and ailerons. Flap deflections enter with their sign reversed.
  float con = 0.0f;
  if (w.ail1[e]) con = fw.ail1_def;
  if (w.ail2[e]) con = fw.ail2_def;
  if (w.elev[e]) con = fw.elev_def;
  if (w.rud1[e]) con = fw.rud1_def;
  if (w.rud2[e]) con = fw.rud2_def;
  if (w.fla1[e]) con = -fw.fla1_def;
  if (w.fla2[e]) con = -fw.fla2_def;
  // A deflection that is not finite draws the control undeflected.
  if (!pc_finite(con)) con = 0.0f;
  el.con_def = con;
  const bool has_flap = w.fla1[e] || w.fla2[e];
  // A lost flap counts as a deflection here, so the strip is still split and its open ends capped
  // even when the flap angle is 0.
  bool have_def = con != 0.0f || (has_flap && flap_gone);
  el.split = have_def;
  el.cap_lo = s == 0 && have_def;
  el.cap_hi = s == s_dim - 2 && have_def;
  // Cleared only after the split and caps are set: the lost flap then leaves its gap in the wing
  // but is not drawn itself.
  if (has_flap && flap_gone) have_def = false;
  el.control = have_def;
  el.double_flap = have_def && ((w.fla1[e] && v.fla1_type == 5) || (w.fla2[e] && v.fla2_type == 5));
  el.root_cap = s == 0;
  el.tip_cap = s == s_dim - 2;

  // Turns a control's chord ratio into a distance back from ring point 5: 0.15 gives 0.5 and a
  // start of 4.5. The limits keep the start strictly between points 4 and 5.
  auto rat = [&](int k) {
    return fltlim(control_crat(p, en, static_cast<float>(e), k) / 0.3f, 0.01f, 0.99f);
  };
  auto add = [&](float start, int dir, float ang) {
    // The branches below add at most 2 + 2 + 1 + 1 + 1 = 7 panels, so the guard protects the array
    // of 8 if more kinds are added.
    if (el.panels < 8) el.panel[el.panels++] = {start, dir, ang};
  };
  // Two panels open as a mirrored pair, from points 5 and 8 in opposite ring directions with
  // opposite angles. Speed brakes on entries 18 and 19 do the same; other entries get a single
  // panel.
  if (w.yawb[e] && fw.yawb_def > 0.01f) {
    add(5.0f, 1, -fw.yawb_def);
    add(8.0f, -1, fw.yawb_def);
  }
  if (w.sbrk[e] && f.sbrk_rat > 0.01f) {
    const float a = f.sbrk_rat * v.sbrk_up;
    if (en == 18 || en == 19) {
      add(5.0f, 1, -a);
      add(8.0f, -1, a);
    } else {
      add(5.0f - rat(CTRL_SBRK), 1, -a);
    }
  }
  // slat_rat is a fraction, so full travel swings the panel by 120 degrees.
  if (w.slat[e] && f.slat_rat > 0.01f) add(11.0f, 1, f.slat_rat * 120.0f);
  if (w.spo1[e]) add(5.0f - rat(CTRL_SPO1), 1, -fw.spo1_def);
  if (w.spo2[e]) add(5.0f - rat(CTRL_SPO2), 1, -fw.spo2_def);
  return el;
}

// Angles of successive rotations cannot simply be added, so a forward and an up vector are carried
// through all three turns and one heading, pitch and roll are read back from them.
pc_pose_struct PC_body_pose(float psi_eng, float the_eng, float psi_att, float the_att,
                            float phi_att, float part_psi, float part_the, float part_phi) {
  // In the unturned body the nose points along -z and up is +y.
  float f[3] = {0.0f, 0.0f, -1.0f}, u[3] = {0.0f, 1.0f, 0.0f};
  auto turn = [&](float psi, float the, float phi) {
    const float sp = std::sin(psi * kPcDeg), cp = std::cos(psi * kPcDeg);
    const float st = std::sin(the * kPcDeg), ct = std::cos(the * kPcDeg);
    const float sr = std::sin(phi * kPcDeg), cr = std::cos(phi * kPcDeg);
    float o[3];
    any_to_wrl(f[0], f[1], f[2], &o[0], &o[1], &o[2], sp, cp, st, ct, sr, cr);
    std::copy(o, o + 3, f);
    any_to_wrl(u[0], u[1], u[2], &o[0], &o[1], &o[2], sp, cp, st, ct, sr, cr);
    std::copy(o, o + 3, u);
  };
  turn(psi_eng, the_eng, 0.0f);
  turn(psi_att, the_att, phi_att);
  turn(part_psi, part_the, part_phi);
  pc_pose_struct q;
  // Forward along -z reads as heading 0 and along +x as 90; the wrap brings negative headings into
  // the 0 to 360 range.
  q.psi = fltwrap(std::atan2(f[0], -f[2]) / kPcDeg, 0.0f, 360.0f);
  q.the = std::atan2(f[1], pythag(f[0], f[2])) / kPcDeg;
  const float sp = std::sin(q.psi * kPcDeg), cp = std::cos(q.psi * kPcDeg);
  const float st = std::sin(q.the * kPcDeg), ct = std::cos(q.the * kPcDeg);
  // Roll is the angle of the turned up vector between the right and up directions of an unrolled
  // body with this heading and pitch, so both must be known first. At zero heading and pitch, up =
  // (0.5, 0.866, 0) gives 30 degrees.
  q.phi = std::atan2(u[0] * cp + u[2] * sp, u[1] * ct + (u[2] * cp - u[0] * sp) * st) / kPcDeg;
  return q;
}

bool PC_inner_surface(int view, int wpn_to_track, int top_win, const int plot_inner_acf[3]) {
  if (view == MENU_CMD_VIEW_HUD || view == MENU_CMD_VIEW_NO_PANEL ||
      view == MENU_CMD_VIEW_FREE_CAMERA || view == MENU_CMD_VIEW_DOWN_90)
    return false;
  // Picks which user flag applies: 0 for the forward view, 2 for outside, 1 for the rest. Forward
  // is tested first, so it keeps flag 0 even while a weapon is tracked.
  const int c =
      view == MENU_CMD_VIEW_FORWARD ? 0 : (PC_view_outside(view, wpn_to_track, top_win) ? 2 : 1);
  return plot_inner_acf[c] != 0;
}

// The leg runs from its attachment to the undeflected wheel position raised by the tyre
// deflection. An offset of (0, -1, -1) gives psi 0, the 45 and L 1.41, so `the` is positive for a
// wheel below the attachment.
pc_leg_struct PC_gear_leg(const veh_gear_struct& g, float tire_vrt_def_veh) {
  pc_leg_struct l;
  const float d[3] = {g.x_nodef - g.gear_x, g.y_nodef + tire_vrt_def_veh - g.gear_y,
                      g.z_nodef - g.gear_z};
  l.wheel[0] = g.gear_x + d[0];
  l.wheel[1] = g.gear_y + d[1];
  l.wheel[2] = g.gear_z + d[2];
  l.psi = std::atan2(-d[0], -d[2]) / kPcDeg;
  l.the = std::atan2(-d[1], std::sqrt(d[0] * d[0] + d[2] * d[2])) / kPcDeg;
  l.L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  // Kind 1 uses the full tire_radius; other kinds use a fifth of it unless tire_swidth is smaller:
  // 0.5 and 0.15 give 0.1.
  l.rho = g.gear_type == 1 ? g.tire_radius : std::min(0.2f * g.tire_radius, g.tire_swidth);
  l.drawn = pc_finite(l.wheel[0]) && pc_finite(l.wheel[1]) && pc_finite(l.wheel[2]) && pc_finite(l.psi) &&
            pc_finite(l.the) && pc_finite(l.L) && pc_finite(l.rho);
  return l;
}

// The tables hold multiples of w across and r along. Tyres at -1.5 and 1.5 w are 3 w apart, which
// leaves a gap of one w between them. Unlisted kinds, 1 included, return 0 and leave `out`
// untouched.
int PC_tyre_centres(int gear_type, float w, float r, float out[6][3]) {
  struct c_struct {
    float xw, zr;
  };
  static const c_struct t2[] = {{0, 0}};
  static const c_struct t3[] = {{-1.5f, 0}, {1.5f, 0}};
  static const c_struct t4[] = {{0, -1.5f}, {0, 1.5f}};
  static const c_struct t5[] = {{-1.5f, -1.5f}, {1.5f, -1.5f}, {-1.5f, 1.5f}, {1.5f, 1.5f}};
  static const c_struct t6[] = {{-1.5f, -2.5f}, {1.5f, -2.5f}, {-1.5f, 0},
                                {1.5f, 0},      {-1.5f, 2.5f}, {1.5f, 2.5f}};
  static const c_struct t7[] = {{-1.5f, 0}, {1.5f, 0}, {-4.5f, 0}, {4.5f, 0}};
  static const c_struct t8[] = {{-2, -2}, {2, -2}, {-2, 2}, {2, 2}, {-4.5f, 2}, {4.5f, 2}};
  static const c_struct t9[] = {{-3, 0}, {0, 0}, {3, 0}};
  const c_struct* rows = nullptr;
  int n = 0;
  switch (gear_type) {
    case 2: rows = t2, n = 1; break;
    case 3: rows = t3, n = 2; break;
    case 4: rows = t4, n = 2; break;
    case 5: rows = t5, n = 4; break;
    case 6: rows = t6, n = 6; break;
    case 7: rows = t7, n = 4; break;
    case 8: rows = t8, n = 6; break;
    case 9: rows = t9, n = 3; break;
    default: break;
  }
  for (int k = 0; k < n; ++k) {
    out[k][0] = rows[k].xw * w;
    out[k][1] = 0.0f;
    out[k][2] = rows[k].zr * r;
  }
  return n;
}

// A point 2 that is 1 lower over a z distance of 1 gives -45. With equal z, differing heights give
// 90 degrees either way, while equal heights make 0/0, a NaN that becomes 0.
float PC_skid_pitch(float y0, float c0, float z0, float y2, float c2, float z2) {
  const float a = -std::atan((y0 + c0 - y2 - c2) / (z2 - z0)) / kPcDeg;
  return pc_finite(a) ? a : 0.0f;
}

// Texture coordinates come from each corner's place within the side's x and y extent, not from the
// corner order. The normal does depend on the order: it points towards a viewer who sees points 1,
// 2, 3 run clockwise.
pc_side_struct PC_side(const float* xyz1, float s1, const float* xyz2, float t1,
                       const float* xyz3, float s2, const float* xyz4, float t2, int is_door) {
  pc_side_struct sd;
  const float* pts[4] = {xyz1, xyz2, xyz3, xyz4};
  float xmin = xyz1[0], xmax = xyz1[0], ymin = xyz1[1], ymax = xyz1[1];
  for (const float* q : pts) {
    xmin = std::min(xmin, q[0]), xmax = std::max(xmax, q[0]);
    ymin = std::min(ymin, q[1]), ymax = std::max(ymax, q[1]);
  }
  const float xr = xmax - xmin, yr = ymax - ymin;
  const float a[3] = {xyz3[0] - xyz2[0], xyz3[1] - xyz2[1], xyz3[2] - xyz2[2]};
  const float b[3] = {xyz2[0] - xyz1[0], xyz2[1] - xyz1[1], xyz2[2] - xyz1[2]};
  const float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                      a[0] * b[1] - a[1] * b[0]};
  const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // Corners that coincide or lie in line have no normal, so the struct's default of straight up
  // stays.
  if (len > 0.0f && pc_finite(len)) {
    sd.n[0] = n[0] / len, sd.n[1] = n[1] / len, sd.n[2] = n[2] / len;
  }
  for (int k = 0; k < 4; ++k) {
    // An axis without extent takes the middle of its texture range.
    const float xn = xr > 0.0f ? (pts[k][0] - xmin) / xr : 0.5f;
    const float yn = yr > 0.0f ? (pts[k][1] - ymin) / yr : 0.5f;
    // Sides use the texture turned a quarter: s runs from the top edge down and t along x. Doors
    // map x to s and y to t directly.
    if (!is_door) {
      sd.st[k][0] = s1 + (1.0f - yn) * (s2 - s1);
      sd.st[k][1] = t1 + xn * (t2 - t1);
    } else {
      sd.st[k][0] = s1 + xn * (s2 - s1);
      sd.st[k][1] = t1 + yn * (t2 - t1);
    }
  }
  return sd;
}

void PC_hub_st(float s1, float t1, float s2, float t2, float y, float z, float rh, float* s,
               float* t) {
  // Written as a negated test so that a NaN radius also takes the middle of the rectangle instead
  // of dividing.
  if (!(rh > 0.0f)) {
    *s = 0.5f * (s1 + s2);
    *t = 0.5f * (t1 + t2);
    return;
  }
  *s = s1 + (z + rh) * (s2 - s1) / (2.0f * rh);
  *t = t1 + (y + rh) * (t2 - t1) / (2.0f * rh);
}

// Maps -W to t1, 0 to the middle and W to t2; a width of zero or less, or NaN, gives the middle.
float PC_band_t(float t1, float t2, float x, float W) {
  if (!(W > 0.0f)) return 0.5f * (t1 + t2);
  return t1 + (x + W) * (t2 - t1) / (2.0f * W);
}

// Interpolates the hinge between two neighbouring ring points on section s and takes its direction
// from the same place on section s + 1. Early returns leave `drawn` false, possibly with some
// fields already filled, so callers must test it first.
pc_hinge_struct PC_sbrk_hinge(const veh_part_struct& part, int s, float fr_1, int dir, int els,
                              float semilen) {
  pc_hinge_struct h;
  if (els < 1 || !pc_finite(fr_1) || s < 0 || s + 1 >= ACF_PART_STATIONS) return h;
  const float elem_len = semilen / static_cast<float>(els);
  if (!pc_finite(elem_len) || !(elem_len > 0.0f)) return h;
  // A start of 4.5 splits into point 4 with both weights 0.5.
  h.r1 = static_cast<int>(fr_1);
  h.rat2 = fr_1 - static_cast<float>(h.r1);
  h.rat1 = 1.0f - h.rat2;
  // A start at 11 takes its hinge from points 0 and 1 while its strip begins at 11; with dir 1 the
  // check below therefore covers points 0 to 13.
  const int rh = h.r1 == 11 ? 0 : h.r1;
  h.strip_r1 = h.r1 == 0 ? 11 : h.r1;
  // Every point the panel reads must lie on the ring.
  const int lo = std::min({rh, h.strip_r1, h.strip_r1 + 2 * dir});
  const int hi = std::max({rh + 1, h.strip_r1, h.strip_r1 + 2 * dir});
  if (lo < 0 || hi >= ACF_PART_POINTS || (dir != 1 && dir != -1)) return h;
  const auto& g = part.geo_xyz;
  for (int k = 0; k < 3; ++k) {
    h.P[k] = h.rat1 * g[s][rh][k] + h.rat2 * g[s][rh + 1][k];
    // Divided by the nominal element length rather than its own, so the axis has unit length only
    // if the two sections really lie elem_len apart.
    h.axis[k] = (h.rat1 * (g[s + 1][rh][k] - g[s][rh][k]) +
                 h.rat2 * (g[s + 1][rh + 1][k] - g[s][rh + 1][k])) /
                elem_len;
  }
  h.drawn = pc_finite(h.P[0]) && pc_finite(h.P[1]) && pc_finite(h.P[2]) && pc_finite(h.axis[0]) &&
            pc_finite(h.axis[1]) && pc_finite(h.axis[2]);
  return h;
}

int PC_force_lines(float x, float y, float z, float fx, float fy, float fz, int en,
                   bool is_velocity, float vis_scale, int L_els, pc_force_line_struct out[3]) {
  if (en < 8) {
    out[0] = {{x, y, z}, {x + fx * vis_scale, y + fy * vis_scale, z + fz * vis_scale},
              is_velocity ? 49 : 44};
    return 1;
  }
  // The three wing lines form a chain: fy from the origin, then fz and fx both from its end. x, y
  // and z are not used here, so the frame must already sit at the element. L_els = 8 with scale
  // 0.5 gives L = 1.
  const float L = static_cast<float>(L_els) * vis_scale / 4.0f;
  out[0] = {{0, 0, 0}, {0, fy * L, 0}, 44};
  out[1] = {{0, fy * L, 0}, {0, fy * L, fz * L}, 51};
  out[2] = {{0, fy * L, 0}, {fx * L, fy * L, 0}, 58};
  return 3;
}

// The chute opens in two halves: up to rat 0.5 only the length grows, to 4 R, then the canopy
// widens to R. With R = 1, rat 0.25 gives len 2 and rad 0, and rat 0.75 gives len 4 and rad 0.5.
pc_chute_struct PC_chute(const float* xyz, const float* vec, float S, float rat) {
  pc_chute_struct c;
  if (!pc_finite(S) || !(S > 0.0f) || !pc_finite(rat)) return c;
  for (int k = 0; k < 3; ++k)
    if (!pc_finite(xyz[k]) || !pc_finite(vec[k])) return c;
  rat = pc_clamp01(rat);
  c.R = std::sqrt(S / kPcPi);
  c.len = 4.0f * c.R * pc_clamp01(2.0f * rat);
  c.rad = c.R * pc_clamp01(2.0f * rat - 1.0f);
  // `vec` is used as it comes, so it must have unit length for the centre to lie len away from
  // xyz.
  for (int k = 0; k < 3; ++k) c.c[k] = xyz[k] + c.len * vec[k];
  c.psi = std::atan2(-vec[0], vec[2]) / kPcDeg;
  c.the = std::atan2(-vec[1], std::sqrt(vec[0] * vec[0] + vec[2] * vec[2])) / kPcDeg;
  constexpr int dmax = PC_CHUTE_BANDS - 1;
  for (int d = 0; d <= dmax; ++d) {
    // The tables take whole degrees. With five bands the divisor is 6, so a1 runs 15, 30 to 75 and
    // a2 runs 30, 45 to 90; each band ends exactly where the next begins, leaving no gap.
    c.a1[d] = static_cast<int>(90.0f * static_cast<float>(d + 1) / (dmax + 2));
    c.a2[d] = static_cast<int>(90.0f * static_cast<float>(d + 2) / (dmax + 2));
    c.l1[d] = c.rad * pc_tab_cos(c.a1[d]) + c.len / 2.0f;
    c.l2[d] = c.rad * pc_tab_cos(c.a2[d]) + c.len / 2.0f;
    c.r1[d] = c.rad * pc_tab_sin(c.a1[d]);
    c.r2[d] = c.rad * pc_tab_sin(c.a2[d]);
  }
  c.drawn = pc_finite(c.c[0]) && pc_finite(c.c[1]) && pc_finite(c.c[2]);
  return c;
}
