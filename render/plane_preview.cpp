// The aircraft preview: a lit picture of an aircraft and its weapons in a window's rectangle.
#include "render/plane_preview.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/zoom.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/weapons/weapons_attach.h"
#include "render/plane_details.h"
#include "render/plane_draw.h"
#include "scenery/draw/draw_settings.h"
#include "shell/ogl_draw.h"
#include "shell/xcam.h"

namespace {

// Wheels and propellers of the editor's moving preview turn at this rate.
constexpr float kPvTurnDegPerSec = 90.0f;
// Light 0 of the preview: a grey light from the eye's side; the editor's lit textures dim it.
constexpr float kPvAmbient = 0.3f, kPvDiffuse = 0.4f, kPvLitTexDim = 0.4f;
// With linear fog, these distances leave almost no tint: at 1000 m it is 990 / 99990, about 1
// percent.
constexpr float kPvFogStart = 10.0f, kPvFogEnd = 100000.0f;

// The record arrives by value, so the caller's copy keeps its null entries; callers of the result
// need no null tests.
plane_preview_steps_struct pv_filled(plane_preview_steps_struct s) {
#define PV_FILL(ret, name, params) \
  if (!s.name) s.name = hook_nothing<decltype(s.name)>::call;
  PREVIEW_STEP_ENTRIES(PV_FILL)
#undef PV_FILL
  return s;
}

plane_preview_steps_struct pv_default_steps() {
  plane_preview_steps_struct s;
  s.plot_plane_3D = plot_plane_3D;
  s.attach_weapon = attach_weapon;
  s.plot_weapon = plot_weapon;
  return pv_filled(s);
}

plane_preview_steps_struct& pv_steps() {
  // Built at the first call, then shared by every drawing until it is replaced.
  static plane_preview_steps_struct s = pv_default_steps();
  return s;
}

// v - v is 0 for a finite value and NaN for NaN or either infinity, and NaN compares unequal to 0.
bool pv_finite(double v) { return v - v == 0.0; }

// An aircraft record without its tables (a slot never loaded) is posed and drawn by no one.
bool pv_tables_ok(int p) {
  const veh_struct& v = veh[p];
  const flt_struct& f = flt[p];
  return v.wing.size() >= size_t(ACF_WINGS) && v.part.size() >= size_t(ACF_PARTS) &&
         v.engn.size() >= size_t(ACF_ENGINES) && v.gear.size() >= size_t(ACF_GEAR) &&
         f.wing.size() >= size_t(FLT_WING_COUNT) && f.engn.size() >= size_t(FLT_ENGN_COUNT) &&
         f.gear.size() >= size_t(FLT_GEAR_COUNT);
}

void pv_restore_2d() { OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1); }

// The editor's animation of controls, surfaces and lights, written into the flight record.
void pv_animate(flt_struct& f, const preview_motion_struct& m) {
  f.FC_roll = m.FC_roll;
  f.FC_hdng = m.FC_hdng;
  f.FC_ptch = m.FC_ptch;
  // Both flap ratios and the slats follow the same value.
  f.fla1_rat = f.fla2_rat = f.slat_rat = m.flap_rat;
  f.sbrk_rat = m.sbrk_rat;
  f.swdi_rat = m.swdi_rat;
  f.lan_lite = f.tax_lite = f.nav_lite = f.bea_lite = 1;
}

// Propellers and wheels wrapped (turned first while the editor moves them), struts unloaded and
// the gear at the deployment given.
void pv_pose_parts(int p, float turn_deg, float gear_dep_rat) {
  veh_struct& v = veh[p];
  flt_struct& f = flt[p];
  // The shortest of the tables sets the count, so neither record is read past its end.
  const size_t engines = std::min({f.engn.size(), v.engn.size(), size_t(ACF_ENGINES)});
  for (size_t e = 0; e < engines; ++e) {
    float& a = f.engn[e].prop_ang_deg;
    // With the angle at 10, a turn of 30 and prop_dir 1 the result is -20, stored as 340; prop_dir
    // -1 gives 40. A turn of 0 only wraps.
    a = PREVIEW_wrap_deg(a - turn_deg * v.engn[e].prop_dir);
  }
  for (size_t g = 0; g < std::min(f.gear.size(), size_t(ACF_GEAR)); ++g) {
    f.gear[g].tire_rot_deg = PREVIEW_wrap_deg(f.gear[g].tire_rot_deg - turn_deg);
    f.gear[g].tire_vrt_def_veh = 0.0f;
  }
  for (size_t g = 0; g < std::min(v.gear.size(), size_t(ACF_GEAR)); ++g)
    v.gear[g].dep_rat = gear_dep_rat;
}

void pv_draw(int p, const preview_box_struct& box, float x1, float y1, float x2, float y2, bool wire,
             bool dim) {
  // Expects a box with drawn set. It overwrites the flight record's dob position, and restoring
  // that is left to the caller.
  const plane_preview_steps_struct& st = pv_steps();
  veh_struct& v = veh[p];
  flt_struct& f = flt[p];

  xcam.SetupOrtho(box.left, box.right, box.bottom, box.top, box.z_near, box.z_far);
  glViewport(box.vp_x, box.vp_y, box.vp_w, box.vp_h);
  xcam.Identity();
  xcam.LoadPerspective();
  xcam.LoadModelView();
  // A depth clear obeys the depth mask, so writing has to be on first or the old depths would stay
  // and hide the aircraft.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);

  // Dimming brings the ambient level from 0.3 to 0.12 and the diffuse one from 0.4 to 0.16.
  const float k = dim ? kPvLitTexDim : 1.0f;
  const GLfloat amb[4] = {kPvAmbient * k, kPvAmbient * k, kPvAmbient * k, 1.0f};
  const GLfloat dif[4] = {kPvDiffuse * k, kPvDiffuse * k, kPvDiffuse * k, 1.0f};
  // The fourth component 0 makes this a direction rather than a place. GL transforms it by the
  // model-view matrix current at the glLightfv call, so it is set before the aircraft's shift is
  // applied.
  const GLfloat from_eye[4] = {0.0f, 0.0f, 1.0f, 0.0f};
  const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
  glLightfv(GL_LIGHT0, GL_POSITION, from_eye);
  glFogfv(GL_FOG_COLOR, black);
  glFogf(GL_FOG_START, kPvFogStart);
  glFogf(GL_FOG_END, kPvFogEnd);

  OGL_scissors(x1, y1, x2 - x1, y2 - y1);

  f.dob_z = box.eye_z;
  // Only the sideways and vertical positions are limited; the distance has just been set from the
  // box.
  f.dob_x = PREVIEW_keep_in_view(f.dob_x, box.eye_z, v.size_tot);
  f.dob_y = PREVIEW_keep_in_view(f.dob_y, box.eye_z, v.size_tot);

  float cx = 0.0f, cy = 0.0f, cz = 0.0f;
  acf_to_wrl(f, 0.0f, -v.cgY, -v.cgZ, &cx, &cy, &cz);
  glPushMatrix();
  if (pv_finite(cx + cy + cz)) glTranslatef(cx, cy, cz);
  st.plot_plane_3D(p, wire ? PLANE_REN_WIRE : PLANE_REN_FULL);
  // The aircraft's drawing leaves polygons filled, so line mode has to be set again for the
  // weapons and filled mode put back after them.
  if (wire) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  const int slots = std::min(ACF_WATTS, static_cast<int>(std::min(v.wpn.size(), v.watt.size())));
  for (int en = 0; en < slots; ++en) {
    if (v.wpn[static_cast<size_t>(en)].type == 0) continue;
    // The weapon is placed before it is drawn, since its pose follows the aircraft's current one.
    st.attach_weapon(p, en);
    st.plot_weapon(p, en);
  }
  if (wire) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glPopMatrix();
  OGL_scissors_end();
}

}  // namespace

const plane_preview_steps_struct& PREVIEW_steps() { return pv_steps(); }
void PREVIEW_set_steps(const plane_preview_steps_struct& steps) { pv_steps() = pv_filled(steps); }
void PREVIEW_reset_steps() { pv_steps() = pv_default_steps(); }

preview_box_struct PREVIEW_box(float x1, float y1, float x2, float y2, float size_tot,
                               float req_zoom, float x_off, float win_x, float win_y,
                               float xy_scale) {
  preview_box_struct b;
  const float W = x2 - x1, H = y2 - y1;
  // The negated comparisons also catch NaN. The early returns hand back a box whose drawn is still
  // false.
  if (!(W > 0.0f) || !(H > 0.0f) || !pv_finite(W) || !pv_finite(H)) return b;
  if (!(size_tot > 0.0f) || !pv_finite(size_tot)) return b;
  const float zoom_use = req_zoom > 0.0f && pv_finite(req_zoom) ? req_zoom : 1.0f;
  // A 400 by 200 rectangle with size 20 and zoom 2 gives w 10: left and right -10 and 10, bottom
  // and top -5 and 5, the eye distance -20, and depth from -40 to 40.
  b.w = size_tot / zoom_use;
  if (!(b.w > 0.0f) || !pv_finite(b.w)) return b;
  b.eye_z = -2.0f * b.w;
  b.left = -b.w;
  b.right = b.w;
  b.bottom = -b.w * H / W;
  b.top = b.w * H / W;
  b.z_near = -4.0f * b.w;
  b.z_far = 4.0f * b.w;
  // With x1 10, win_x 100, x_off 0 and scale 2 the viewport starts at pixel 220. Width and height
  // take the scale but no offset.
  b.vp_x = static_cast<int>((x_off + win_x + x1) * xy_scale);
  b.vp_y = static_cast<int>((win_y + y1) * xy_scale);
  b.vp_w = static_cast<int>(W * xy_scale);
  b.vp_h = static_cast<int>(H * xy_scale);
  // A very narrow rectangle can overflow the height ratio; the box then stays undrawn.
  b.drawn = pv_finite(b.bottom) && pv_finite(b.top);
  return b;
}

double PREVIEW_keep_in_view(double v, float eye_z, float size_tot) {
  if (!pv_finite(v)) return 0.0;
  // With eye_z -20 and size_tot 20 the limits are -40 and 40.
  const double lo = static_cast<double>(eye_z) - size_tot, hi = size_tot - static_cast<double>(eye_z);
  return v < lo ? lo : v > hi ? hi : v;
}

float PREVIEW_wrap_deg(float deg) {
  if (!pv_finite(deg)) return 0.0f;
  float a = std::fmod(deg, 360.0f);
  // fmod keeps the sign, so -20 stays -20 and becomes 340 here.
  if (a < 0.0f) a += 360.0f;
  // A tiny negative angle plus 360 rounds to exactly 360 in float; returning 0 keeps the result
  // below 360.
  return a >= 360.0f ? 0.0f : a;
}

preview_motion_struct PREVIEW_motion(int m, double t, bool gear_retract) {
  preview_motion_struct r;
  // While still, the factor 0 centres the controls and closes flaps, brakes and sweep. While
  // moving, the differing sine rates keep them from moving in step, and the ratios stay within
  // 0..1.
  const double mm = m ? 1.0 : 0.0;
  if (!pv_finite(t)) t = 0.0;
  r.FC_roll = static_cast<float>(mm * std::sin(1.2 * t));
  r.FC_hdng = static_cast<float>(mm * std::sin(t));
  r.FC_ptch = static_cast<float>(mm * std::sin(0.8 * t));
  r.flap_rat = static_cast<float>(mm * (0.5 + 0.5 * std::sin(0.6 * t)));
  r.sbrk_rat = static_cast<float>(mm * (0.5 + 0.5 * std::sin(0.4 * t)));
  r.swdi_rat = static_cast<float>(mm * (0.5 + 0.5 * std::sin(0.3 * t)));
  // The gear moves only if it retracts and the animation is on; otherwise it is fully down.
  r.gear_dep_rat = gear_retract && m ? static_cast<float>(0.5 + 0.5 * std::sin(t)) : 1.0f;
  return r;
}

void plot_plane_2D(float x1, float y1, float x2, float y2, int p) {
  if (p < 0 || p >= ACF_SLOTS) {
    pv_restore_2d();
    return;
  }
  veh_struct& v = veh[p];
  flt_struct& f = flt[p];
  // The box is worked out before either record is written, so a rectangle that cannot be drawn
  // leaves the aircraft untouched. Each exit still restores the 2-D projection.
  const preview_box_struct box = PREVIEW_box(x1, y1, x2, y2, v.size_tot, zoom.Preq_zoom,
                                             mnw.x_off, mnw.win_x, mnw.win_y, mnw.xy_scale);
  if (!box.drawn) {
    pv_restore_2d();
    return;
  }
  const bool editor = app_program == PROG_HULLCRAFT;
  const draw_settings_struct& ds = DRAW_settings();
  const bool wire = editor && *ds.draw_wire;
  const bool dim = editor && *ds.lite_tex && !*ds.draw_wire;

  if (editor) {
    // The animation stays in the flight record; the document's gear deployment does not.
    const int m = *ds.move_cons ? 1 : 0;
    const preview_motion_struct mo = PREVIEW_motion(m, mnw.real_time, v.gear_retract != 0);
    // Each leg's deployment is saved before posing, which overwrites all of them with one value.
    std::vector<float> dep(v.gear.size());
    for (size_t g = 0; g < v.gear.size(); ++g) dep[g] = v.gear[g].dep_rat;
    pv_animate(f, mo);
    const float prd = pv_finite(mnw.prd_UI) ? mnw.prd_UI : 0.0f;
    // At 0.02 s per frame the propellers and wheels turn 1.8 degrees; with the motion off, m is 0
    // and they hold still.
    pv_pose_parts(p, static_cast<float>(m) * prd * kPvTurnDegPerSec, mo.gear_dep_rat);
    // The deflection angles are derived from the control values, so they are updated after those
    // are written and before the drawing reads them.
    if (pv_tables_ok(p)) update_def_angles(p);
    pv_draw(p, box, x1, y1, x2, y2, wire, dim);
    for (size_t g = 0; g < v.gear.size() && g < dep.size(); ++g) v.gear[g].dep_rat = dep[g];
  } else {
    // The simulator's aircraft is in flight: everything the set-up writes is put back.
    const flt_struct flt_before = f;
    // Both records are copied whole before posing, since the posing, the angle update and the
    // drawing write to several of their fields.
    const veh_struct veh_before = v;
    pv_pose_parts(p, 0.0f, 1.0f);
    if (pv_tables_ok(p)) update_def_angles(p);
    pv_draw(p, box, x1, y1, x2, y2, false, false);
    f = flt_before;
    v = veh_before;
  }
  pv_restore_2d();
}
