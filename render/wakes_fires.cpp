// Wakes behind vessels and forest fires with their smoke.
#include "render/wakes_fires.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/contact/terrain_query.h"
#include "platform/random.h"
#include "render/puff.h"
#include "render/world_scene.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"
#include "shell/xcam.h"

namespace {

constexpr float kWfDeg = 0.017453292519943295f;
constexpr int kWfFrames = 12;              // animation frames in the fire strip
// Slightly under 1/12, so the top of the last frame, 11/12 + 0.0833, stays just below 1 and does
// not run past the strip.
constexpr float kWfFrameHeight = 0.0833f;  // one frame's height in the strip's texture space
constexpr float kWfFireHalf = 35.0f;       // flame half-width, m
constexpr float kWfFireReach = 100.0f;     // radius of the view test around a fire, m
constexpr int kWfFireSlot = 66;            // first terrain-cache slot of the fires
constexpr float kWfSmokeRise = 20.0f;      // smoke starts this far above a fire, m

// Position along the fire line of fires 1..8 before the random spread, m.
constexpr float kWfAlong[8] = {50, 150, 200, 250, 300, 350, 400, 450};

// Layout of the floats of one wake point, sc.cp[kind][entry][point]. WF_HW_X and WF_HW_Z form the
// half-width as a vector across the track, which WAKE_quads subtracts and adds to get a ribbon's
// two sides.
enum { WF_X = 0, WF_Z = 1, WF_VX = 2, WF_VZ = 3, WF_HW_Z = 4, WF_HW_X = 5, WF_AGE = 6 };

}  // namespace

bool WAKE_dims(int s, wake_dims_struct* d) {
  switch (s) {
    case WAKE_CARRIER: *d = {75.0f, 30.0f, 40.0f}; return true;
    case WAKE_FRIGATE: *d = {50.0f, 20.0f, 25.0f}; return true;
    case WAKE_AIRCRAFT: *d = {4.0f, 2.0f, 3.0f}; return true;
    default: return false;
  }
}

float WAKE_duration(const wake_dims_struct& d, float v) {
  // The time a vessel at this speed needs to lay the whole ring, so an entry has faded by about
  // the time its slot is used again. The max avoids a division by zero.
  return d.seglen * SCN_WAKE_ENTRIES / std::max(v, 1.0f);
}

void WAKE_lay(scn_struct& sc, int s, const wake_dims_struct& d, float x, float z, float v,
              float psi, bool may_lay) {
  const float dx = x - sc.xlast[s], dz = z - sc.zlast[s];
  const float delpos = std::sqrt(dx * dx + dz * dz);
  // The limit is 750 m for the carrier and 40 m for the aircraft. Clearing the joins keeps a
  // repositioned vessel from drawing a ribbon from its old place to the new one.
  if (delpos > 10.0f * d.seglen)
    for (int& c : sc.connect[s]) c = 0;

  if (!may_lay) {
    // An entry's flag joins it to the one laid after it. Clearing the newest one leaves a gap, so
    // the next entry is not connected back across the stretch where nothing was laid.
    sc.connect[s][sc.e_base[s]] = 0;
    return;
  }
  // The negated test also refuses a NaN distance, which would otherwise write a broken entry.
  if (!(delpos > d.seglen)) return;

  sc.xlast[s] = x;
  sc.zlast[s] = z;
  // e_base is the newest entry of a ring, so the slot after it holds the oldest, which is
  // overwritten here.
  const int e = (sc.e_base[s] + 1) % SCN_WAKE_ENTRIES;
  sc.e_base[s] = e;
  // Unit vector to the vessel's right: (1, 0) in x and z at heading 0, (0, 1) at heading 90.
  const float rx = std::cos(psi * kWfDeg), rz = std::sin(psi * kWfDeg);
  const float offset = 0.3f * d.seglen;
  // At 8 m/s the edges drift at 2 m/s, so a frigate's, which start 15 m out, meet at the centre
  // line after 7.5 s.
  const float drift = v / 4.0f;
  const float side[SCN_WAKE_POINTS] = {1.0f, 0.0f, -1.0f};  // right edge, centre, left edge
  for (int p = 0; p < SCN_WAKE_POINTS; ++p) {
    float* cp = sc.cp[s][e][p];
    const float w = p == 1 ? d.cntr_w : d.side_w;
    cp[WF_X] = x + side[p] * offset * rx;
    cp[WF_Z] = z + side[p] * offset * rz;
    // The edges drift across the track, each towards and then past the other side.
    cp[WF_VX] = -side[p] * drift * rx;
    cp[WF_VZ] = -side[p] * drift * rz;
    cp[WF_HW_Z] = w * rz;
    cp[WF_HW_X] = w * rx;
    cp[WF_AGE] = 0.0f;
  }
  sc.connect[s][e] = 1;
}

void WAKE_age(scn_struct& sc, int s, float dt) {
  for (int e = 0; e < SCN_WAKE_ENTRIES; ++e)
    for (int p = 0; p < SCN_WAKE_POINTS; ++p) {
      float* cp = sc.cp[s][e][p];
      // Point 1 is the centre ribbon, which stays where it was laid.
      if (p != 1) {
        cp[WF_X] += cp[WF_VX] * dt;
        cp[WF_Z] += cp[WF_VZ] * dt;
      }
      cp[WF_AGE] += dt;
    }
}

int WAKE_quads(const scn_struct& sc, int s, float duration, wake_quad_struct* out) {
  // The texture's s range for each ribbon: the two edges share the half from 0.5 to 1, mirrored,
  // and the centre takes the other half.
  const float s_range[SCN_WAKE_POINTS][2] = {{1.0f, 0.5f}, {0.0f, 0.5f}, {0.5f, 1.0f}};
  int count = 0;
  for (int p = 0; p < SCN_WAKE_POINTS; ++p) {
    const float s1 = s_range[p][0], s2 = s_range[p][1];
    for (int e = 0; e < SCN_WAKE_ENTRIES; ++e) {
      // The slot after the newest entry is the oldest one; joining them would stretch a quad over
      // the whole wake.
      if (e == sc.e_base[s] || !sc.connect[s][e]) continue;
      const int n = (e + 1) % SCN_WAKE_ENTRIES;
      const float* a = sc.cp[s][e][p];
      const float* b = sc.cp[s][n][p];
      wake_quad_struct& q = out[count++];
      // Opacity falls quickly at first: a quarter of the way through the fade time it is already
      // 0.5. The older entry's age sets it for the whole quad.
      q.alpha = std::min(std::max(1.0f - std::sqrt(a[WF_AGE] / duration), 0.0f), 1.0f);
      // The min and max above let a NaN through, for example from 0 / 0.
      if (!std::isfinite(q.alpha)) q.alpha = 0.0f;
      const float* at[4] = {a, b, b, a};
      const float sign[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
      const float st[4][2] = {{s1, 0.0f}, {s1, 1.0f}, {s2, 1.0f}, {s2, 0.0f}};
      for (int c = 0; c < 4; ++c) {
        q.xz[c][0] = at[c][WF_X] + sign[c] * at[c][WF_HW_X];
        q.xz[c][1] = at[c][WF_Z] + sign[c] * at[c][WF_HW_Z];
        q.st[c][0] = st[c][0];
        q.st[c][1] = st[c][1];
      }
    }
  }
  return count;
}

void plot_wake(int s, float x, float y, float z, float v, float psi) {
  wake_dims_struct d;
  if (!WAKE_dims(s, &d)) return;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !std::isfinite(psi)) return;
  if (!(v >= 1.0f)) v = 1.0f;  // also a non-finite speed: the fade time stays finite
  const float duration = WAKE_duration(d, v);

  OGL_setstate(fog_on, 1, lit_off, blend_on, depth_test_on, depth_write_off);
  OGL_setcolorINDEX(OGL_NEUTRAL_COLOR, 1.0f);
  OGL_poly_offset(1);

  if (WORLD_pass_index() == 0) {
    // The ships lay whenever they are drawn, the aircraft only while it touches the ground with
    // wet wheels.
    const bool may_lay = s != WAKE_AIRCRAFT || (flt[0].onground_any && wheels_are_wet());
    WAKE_lay(scn, s, d, x, z, v, psi, may_lay);
    if (!mnw.paused && mnw.prd_FM > 0.0f) WAKE_age(scn, s, mnw.prd_FM);
  }

  // Tested after laying and ageing, so a wake out of view keeps developing. The sphere of 3
  // nautical miles allows for the trail reaching far behind the vessel.
  if (xcam.SphereInView(x, y, z, 3.0 * con.nmtomtrs)) {
    static wake_quad_struct quads[WAKE_MAX_QUADS];
    const int count = WAKE_quads(scn, s, duration, quads);
    tman.bind_ref(WAKE_TEX, 0, 0);
    glBegin(GL_QUADS);
    for (int n = 0; n < count; ++n) {
      const wake_quad_struct& q = quads[n];
      OGL_setcolorINDEX(0, q.alpha);
      for (int c = 0; c < 4; ++c) {
        glTexCoord2f(q.st[c][0], q.st[c][1]);
        glVertex3f(q.xz[c][0], y, q.xz[c][1]);
      }
    }
    glEnd();
  }
  OGL_poly_offset(0);
}

void FIRE_line_make(fire_line_struct& line, int (*rand)()) {
  line = fire_line_struct{};
  for (int f = 1; f <= 8; ++f) line.d_len[f] = -40.0f + 80.0f * (rand() / 32767.0f) + kWfAlong[f - 1];
  for (int f = 0; f <= 8; ++f) line.d_off[f] = -40.0f + 80.0f * (rand() / 32767.0f);
  // Dividing by 32768 rather than 32767 keeps the result below 12: the largest draw, 32767, gives
  // 11.
  for (int f = 0; f < SCN_FIRES; ++f) line.d_tex[f] = rand() * kWfFrames / 32768;
}

const fire_line_struct& FIRE_line() {
  static fire_line_struct line;
  static bool made = false;
  if (!made) {
    FIRE_line_make(line, PLAT_rand);
    made = true;
  }
  return line;
}

void FIRE_place(const fire_line_struct& line, float wind_dir_mag0, float firexyz[SCN_FIRES][3]) {
  // A quarter turn from the wind: with the wind at 0 the line runs at heading 90, so a length of
  // 150 with no offset adds 150 to x.
  const float psi_line = (wind_dir_mag0 + 90.0f) * kWfDeg;
  const float sp = std::sin(psi_line), cp = std::cos(psi_line);
  const float x0 = firexyz[0][0], z0 = firexyz[0][2];
  for (int f = 1; f < SCN_FIRES; ++f) {
    firexyz[f][0] = x0 + line.d_len[f] * sp - line.d_off[f] * cp;
    firexyz[f][2] = z0 - line.d_len[f] * cp + line.d_off[f] * sp;
  }
}

int FIRE_phase(float totl_time) {
  // Worked out in double and reduced before the cast, so a long run time cannot overflow the int:
  // 2.57 s gives 25 tenths and frame 1.
  const double frames = std::trunc(double(totl_time) * 10.0);
  if (!std::isfinite(frames)) return 0;
  double m = std::fmod(frames, double(kWfFrames));
  if (m < 0.0) m += kWfFrames;
  return static_cast<int>(m);
}

void plot_fires() {
  const fire_line_struct& line = FIRE_line();
  FIRE_place(line, atm.set_wind_dir_mag[0], scn.firexyz);
  // Heights follow the placement, as they depend on the new x and z. Each fire has its own cache
  // slot, from 66 up.
  for (int f = 0; f < SCN_FIRES; ++f)
    scn.firexyz[f][1] = return_terrain_y(scn.firexyz[f][0], scn.firexyz[f][2], kWfFireSlot + f);

  OGL_setstate(fog_on, 1, lit_off, blend_on, depth_test_on, depth_write_off);
  OGL_setcolorINDEX(OGL_NEUTRAL_COLOR, 1.0f);
  tman.bind_ref(FIRE_TEX, 0, 0);
  const int phase = FIRE_phase(mnw.totl_time);
  const float top = 1.5f * kWfFireHalf;

  for (int f = 0; f < SCN_FIRES; ++f) {
    const float* at = scn.firexyz[f];
    if (!scn.fire_on[f] || !xcam.SphereInView(at[0], at[1], at[2], kWfFireReach)) continue;
    // Each fire's own start frame keeps the flames out of step: phase 10 with a start of 5 wraps
    // to frame 3, a t of 0.25.
    const float t_os = static_cast<float>((phase + line.d_tex[f]) % kWfFrames) / kWfFrames;
    glPushMatrix();
    glTranslatef(at[0], at[1], at[2]);
    // Turns the flat flame about the vertical only, to face against the view's heading, so it
    // stays upright when the camera pitches or rolls.
    glRotatef(-ren.final_psi, 0.0f, 1.0f, 0.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, t_os);
    glVertex3f(-kWfFireHalf, 0.0f, 0.0f);
    glTexCoord2f(0.0f, t_os + kWfFrameHeight);
    glVertex3f(-kWfFireHalf, top, 0.0f);
    glTexCoord2f(1.0f, t_os + kWfFrameHeight);
    glVertex3f(kWfFireHalf, top, 0.0f);
    glTexCoord2f(1.0f, t_os);
    glVertex3f(kWfFireHalf, 0.0f, 0.0f);
    glEnd();
    glPopMatrix();
  }

  // Smoke from a fire slot, burning or not, ten times a second; only once in a frame of several
  // world passes, like every other puff.
  if (mnw.puff10 && WORLD_pass_index() == 0) {
    // Scales a draw of 0..32767 to a slot from 0 to SCN_FIRES - 1.
    const int f = PLAT_rand() * SCN_FIRES / 32768;
    const float* at = scn.firexyz[f];
    PUFF_spawn_puff(at[0], at[1] + kWfSmokeRise, at[2], 0.0f, 30.0f, 0.0f, 10.0f, PUFF_RISE_A,
                    2.0f);
  }
}
