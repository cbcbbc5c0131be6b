// The dark ground mark and the rising plume every detonated weapon of the user's aircraft leaves,
// drawn in the 3-D world pass with the world transform current.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/wpn_struct.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/weapons/weapons.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"

namespace {

constexpr int WL_MARK_TEXTURE_REF = 322;
constexpr int WL_MARK_COLOR_INDEX = 43;
constexpr int WL_MARK_POLY_OFFSET = 3;
// Half size of the mark, metres, from the warhead's mass in kilograms.
constexpr float WL_MARK_SIZE_POWER = 0.33f;
// Marks smaller than this (half size, metres) send up no smoke.
constexpr float WL_PLUME_MIN_HALF_SIZE = 0.1f;
constexpr float WL_PLUME_RISE_MPS = 30.0f;
constexpr float WL_PLUME_SIZE_PER_HALF_SIZE = 0.4f;
constexpr int WL_PLUME_COLOUR = 17;
constexpr float WL_PLUME_ALPHA = 1.5f;

}  // namespace

void plot_explosions() {
  OGL_setstate(fog_on, 1, lit_on, blend_on, depth_test_off, depth_write_off);
  OGL_setcolorINDEX(WL_MARK_COLOR_INDEX, 1.0f);
  OGL_poly_offset(WL_MARK_POLY_OFFSET);
  tman.bind_ref(WL_MARK_TEXTURE_REF, 0, 0);
  // Black at the scene's opacity; night vision leaves black black.
  glColor4f(0.0f, 0.0f, 0.0f, ren.current_alpha);
  glNormal3f(0.0f, 1.0f, 0.0f);

  const std::vector<wpn_struct>& slots = veh[0].wpn;
  const int n = std::min<int>(WPN_AIRCRAFT_SLOTS, static_cast<int>(slots.size()));
  for (int en = 0; en < n; ++en) {
    const wpn_struct& w = slots[static_cast<size_t>(en)];
    if (w.type == 0 || w.action_mode != 2) continue;
    // The warhead mass comes from the weapon file: a negative one would make a NaN quad.
    const float mass_kg = w.fuel_warhead_mass_max;
    if (!(mass_kg > 0.0f) || !std::isfinite(mass_kg)) continue;
    const float B = std::pow(mass_kg, WL_MARK_SIZE_POWER);

    glPushMatrix();
    glTranslatef(w.x, w.y, w.z);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-B, 0.0f, B);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-B, 0.0f, -B);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(B, 0.0f, -B);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(B, 0.0f, B);
    glEnd();
    glPopMatrix();

    if (B > WL_PLUME_MIN_HALF_SIZE && mnw.puff1)
      FM_hooks().spawn_puff(w.x, w.y, w.z, 0.0f, WL_PLUME_RISE_MPS, 0.0f,
                            WL_PLUME_SIZE_PER_HALF_SIZE * B, WL_PLUME_COLOUR, WL_PLUME_ALPHA);
  }
  OGL_poly_offset(0);
}
