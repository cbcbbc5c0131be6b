// The aircraft pass: aircraft, weapons, beams, the braking parachute and burning rounds.
#include "render/aircraft_pass.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/ren_struct.h"
#include "core/round_struct.h"
#include "core/tex_refs.h"
#include "core/wpn_struct.h"
#include "core/zoom.h"
#include "flightmodel/state/fm_inline.h"
#include "flightmodel/state/fm_settings.h"
#include "render/plane_details.h"
#include "render/plane_draw.h"
#include "render/render_hooks.h"
#include "render/view_class.h"
#include "scenery/draw/draw_settings.h"
#include "shell/ogl_color.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"
#include "shell/xcam.h"

namespace {

// Draws one world pass's aircraft in a fixed order: weapon bodies, aircraft models, the user's
// chute, beams, then burning rounds. plot_airplanes works out the slot range once and hands it to
// ap_weapons and ap_aircraft, while the chute step looks at slot 0 alone and the beam step walks
// from slot 0 in every view. Bodies, models and the chute go through the step record behind
// ap_steps, whose entries ap_filled keeps callable; beams and rounds issue their GL calls
// directly. The AP_ decision functions take their inputs as arguments and touch no GL.
constexpr float kApDegToRad = 0.017453292519943295f;
// Margin of the view test: an aircraft's parts reach well beyond its reference point.
constexpr double kApCullRadius = 100.0;
// Render types of plot_plane_3D.
constexpr int kApLightsOnly = 0;
constexpr int kApDetailed = 1;
// Weapon types with a beam (lasers and the like) and the action mode of a weapon at work.
constexpr int kApBeamTypeA = 1;
constexpr int kApBeamTypeB = 2;
constexpr int kApBeamColour = 51;
constexpr float kApBeamAlpha = 0.5f;
// The burning rounds: a 3 m camera-facing quad cut from the light sheet.
constexpr float kApRoundHalf = 1.5f;
constexpr float kApRoundS = 0.25f, kApRoundT = 0.5f;

// Works on its own copy and swaps each null entry for a do-nothing function of the same type, so
// the drawing steps can call entries without a null test. Expanding the entry list means an entry
// added there is covered here too.
aircraft_pass_steps_struct ap_filled(aircraft_pass_steps_struct s) {
#define AP_FILL(ret, name, params) \
  if (!s.name) s.name = hook_nothing<decltype(s.name)>::call;
  AP_PASS_STEP_ENTRIES(AP_FILL)
#undef AP_FILL
  return s;
}

aircraft_pass_steps_struct ap_default_steps() {
  aircraft_pass_steps_struct s;
  s.plot_plane_3D = plot_plane_3D;
  s.plot_weapon = plot_weapon;
  s.plot_chute = plot_chute;
  return ap_filled(s);
}

// Built with the default routines on first use. AP_set_pass_steps and AP_reset_pass_steps assign
// through this reference, so a reference obtained earlier sees the new entries as well.
aircraft_pass_steps_struct& ap_steps() {
  static aircraft_pass_steps_struct s = ap_default_steps();
  return s;
}

int ap_handled() {
  return AP_planes_count(RENDER_hooks().planes_to_handle(*DRAW_settings().num_acf));
}

void ap_weapons(int first, int count) {
  const aircraft_pass_steps_struct& st = ap_steps();
  for (int p = first; p < count; ++p) {
    const std::vector<wpn_struct>& wpns = veh[p].wpn;
    // The vector may hold fewer weapons than ACF_WATTS, so the smaller of the two bounds the
    // index.
    const int slots = std::min(ACF_WATTS, static_cast<int>(wpns.size()));
    for (int en = 0; en < slots; ++en) {
      const wpn_struct& w = wpns[static_cast<size_t>(en)];
      if (AP_weapon_body_drawn(w) && AP_finite3(w.x, w.y, w.z)) st.plot_weapon(p, en);
    }
  }
}

void ap_aircraft(int first, int count) {
  const aircraft_pass_steps_struct& st = ap_steps();
  for (int p = first; p < count; ++p) {
    const flt_struct& f = flt[p];
    // Tested first, so that a NaN or infinite position reaches neither the view test nor the
    // distance below.
    if (!AP_finite3(f.dob_x, f.dob_y, f.dob_z)) continue;
    if (!xcam.SphereInView(f.dob_x, f.dob_y, f.dob_z, kApCullRadius)) continue;
    const double dx = f.dob_x - ren.view_xyz[0], dy = f.dob_y - ren.view_xyz[1],
                 dz = f.dob_z - ren.view_xyz[2];
    const float d = static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    st.plot_plane_3D(p, AP_render_type(d, veh[p].size_tot, zoom.Pact_zoom));
  }
}

// Independent of the first slot drawn, so the chute also appears in the inside views, where the
// user's own model is left out.
void ap_user_chute() {
  const aircraft_pass_steps_struct& st = ap_steps();
  const fm_settings_struct& s = FM_settings();
  if (!AP_user_chute_drawn(veh[0].chute_area, *s.chute_on)) return;
  float point[3];
  if (!AP_chute_point(veh[0], flt[0], point)) return;
  st.plot_chute(point, s.chute_vector_wrl, veh[0].chute_area, *s.chute_deploy_rat);
}

void ap_beams() {
  bool state_set = false;
  for (int p = 0; p < ap_handled(); ++p) {
    const std::vector<wpn_struct>& wpns = veh[p].wpn;
    const int slots = std::min(ACF_WATTS, static_cast<int>(wpns.size()));
    for (int en = 0; en < slots; ++en) {
      const wpn_struct& w = wpns[static_cast<size_t>(en)];
      float end[3];
      if (!AP_weapon_beam_drawn(w) || !AP_beam_end(w, flt[p].psi, flt[p].the, end)) continue;
      // The state and colour are set at the first beam only; a pass without beams leaves the GL
      // state as it was.
      if (!state_set) {
        // Depth is tested but not written: nearer surfaces hide a beam, while the beam hides
        // nothing drawn after it.
        OGL_setstate(fog_on, 0, lit_off, blend_on, depth_test_on, depth_write_off);
        OGL_setcolorINDEX(kApBeamColour, kApBeamAlpha);
        state_set = true;
      }
      glBegin(GL_LINES);
      glVertex3f(w.x, w.y, w.z);
      glVertex3fv(end);
      glEnd();
    }
  }
}

void ap_rounds() {
  OGL_setstate(fog_on, 1, lit_off, blend_on, depth_test_on, depth_write_off);
  OGL_setcolorINDEX(43, 1.0f);
  tman.bind_ref(TEX_REF_LIGHTS, 0, 0);
  for (const vec_bro_struct& b : vec_bro) {
    if (b.type == 0 || !AP_finite3(b.x, b.y, b.z)) continue;
    glPushMatrix();
    glTranslatef(b.x, b.y, b.z);
    // After the move to the round, these turns undo the camera's heading and pitch so the quad
    // faces the eye. At heading 90 and pitch 0 the camera looks along +x, and the quad's normal
    // turns from +z to -x, back towards it. Roll is not undone.
    glRotatef(-ren.final_psi, 0.0f, 1.0f, 0.0f);
    glRotatef(-ren.final_the, -1.0f, 0.0f, 0.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-kApRoundHalf, -kApRoundHalf, 0.0f);
    glTexCoord2f(0.0f, kApRoundT);
    glVertex3f(-kApRoundHalf, kApRoundHalf, 0.0f);
    glTexCoord2f(kApRoundS, kApRoundT);
    glVertex3f(kApRoundHalf, kApRoundHalf, 0.0f);
    glTexCoord2f(kApRoundS, 0.0f);
    glVertex3f(kApRoundHalf, -kApRoundHalf, 0.0f);
    glEnd();
    glPopMatrix();
  }
}

}  // namespace

const aircraft_pass_steps_struct& AP_pass_steps() { return ap_steps(); }
void AP_set_pass_steps(const aircraft_pass_steps_struct& steps) { ap_steps() = ap_filled(steps); }
void AP_reset_pass_steps() { ap_steps() = ap_default_steps(); }

// An answer of 0 becomes 1, and one above ACF_SLOTS becomes ACF_SLOTS, which keeps the slot loops
// within the records.
int AP_planes_count(int answer) { return std::clamp(answer, 1, ACF_SLOTS); }

// For a size of 10 at zoom 1, 900 m gives 9 < 10 and the detailed model, while 1000 m gives 10 <
// 10, which fails, so lights only. Zoom 2 moves that limit out to 2000 m.
int AP_render_type(float dist_m, float size_tot_m, float act_zoom) {
  return 0.01f * dist_m < size_tot_m * act_zoom ? kApDetailed : kApLightsOnly;
}

// The action mode counts only once the weapon flies free: in mode 2 a carried weapon is still
// drawn, a released one is not.
bool AP_weapon_body_drawn(const wpn_struct& w) {
  return w.type != 0 && (w.free_flyer == 0 || w.action_mode == 0 || w.action_mode == 1);
}

// Narrower than the body test: a released weapon in action mode 1 shows its body but no beam.
bool AP_weapon_beam_drawn(const wpn_struct& w) {
  return (w.type == kApBeamTypeA || w.type == kApBeamTypeB) &&
         (w.free_flyer == 0 || w.action_mode == 0);
}

// Heading 0 points along -z and heading 90 along +x. A level beam of 1000 m at heading 90
// therefore ends at about (x + 1000, y, z). The output is written even when the answer is false,
// so callers must check the answer before using it.
bool AP_beam_end(const wpn_struct& w, float psi_deg, float the_deg, float out[3]) {
  const float L = w.las_range;
  const float sp = std::sin(psi_deg * kApDegToRad), cp = std::cos(psi_deg * kApDegToRad);
  const float st = std::sin(the_deg * kApDegToRad), ct = std::cos(the_deg * kApDegToRad);
  out[0] = w.x + sp * ct * L;
  out[1] = w.y + st * L;
  out[2] = w.z - cp * ct * L;
  return AP_finite3(w.x, w.y, w.z) && AP_finite3(out[0], out[1], out[2]);
}

bool AP_user_chute_drawn(float chute_area_m2, int chute_on) {
  return chute_area_m2 > 0.0f && chute_on != 0;
}

bool AP_chute_point(const veh_struct& v, const flt_struct& f, float out[3]) {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  // Turns the attachment offset, with no sideways part, into world axes; the aircraft's position
  // is added afterwards.
  acf_to_wrl(f, 0.0f, v.chute_Y, v.chute_Z, &x, &y, &z);
  out[0] = static_cast<float>(f.dob_x + x);
  out[1] = static_cast<float>(f.dob_y + y);
  out[2] = static_cast<float>(f.dob_z + z);
  return AP_finite3(out[0], out[1], out[2]);
}

void plot_airplanes() {
  const int count = ap_handled();
  // In an inside view this is 1, so with a single aircraft handled the weapon and aircraft loops
  // draw nothing.
  const int first = AP_first_slot(view_counts_as_outside());
  ap_weapons(first, count);
  ap_aircraft(first, count);
  ap_user_chute();
  // Beams and rounds come last because they write no depth: anything drawn later behind them would
  // paint over them.
  ap_beams();
  ap_rounds();
}
