// The GL state cache. GL itself is asked every call rather than a copy kept here, so a switch
// changed directly elsewhere is still seen; only the number of enabled units is remembered.
#include "shell/ogl_setstate.h"

#include <GL/gl.h>

#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "shell/ogl_color.h"

#ifndef GL_TEXTURE0_ARB
#define GL_TEXTURE0_ARB 0x84C0
#endif

using setstate_active_texture_fn = void (*)(GLenum);

// Selecting a unit needs the multitexture entry point; without it GL has unit 0 only.
static void select_unit(int unit) {
  if (glext::glActiveTextureARB)
    reinterpret_cast<setstate_active_texture_fn>(glext::glActiveTextureARB)(GL_TEXTURE0_ARB + unit);
}

static void set_switch(GLenum cap, bool on) {
  if (on)
    glEnable(cap);
  else
    glDisable(cap);
}

void OGL_setstate(int fog, int tex_units, int lighting, int blend_mode, int depth_test,
                  int depth_write) {
  const bool fog_is_on = glIsEnabled(GL_FOG);
  const bool tex_is_on = glIsEnabled(GL_TEXTURE_2D);
  const bool lit_is_on = glIsEnabled(GL_LIGHTING);
  const bool depth_is_on = glIsEnabled(GL_DEPTH_TEST);
  const bool blend_is_on = glIsEnabled(GL_BLEND);
  const bool alpha_is_on = glIsEnabled(GL_ALPHA_TEST);

  const int cur_fog = fog_is_on ? fog_on : fog_off;
  const int cur_units = tex_is_on ? num_units : 0;
  const int cur_lit = lit_is_on ? lit_on : lit_off;
  const int cur_depth = depth_is_on ? depth_test_on : depth_test_off;

  if (cur_fog != fog) set_switch(GL_FOG, fog == fog_on);
  if (cur_units != tex_units) set_switch(GL_TEXTURE_2D, tex_units > 0);
  if (cur_lit != lighting) {
    set_switch(GL_LIGHTING, lighting == lit_on);
    set_switch(GL_LIGHT0, lighting == lit_on);
  }
  if (cur_depth != depth_test) set_switch(GL_DEPTH_TEST, depth_test == depth_test_on);
  glDepthMask(depth_write == depth_write_on ? GL_TRUE : GL_FALSE);

  if (blend_mode >= blend_none && blend_mode <= blend_alpha_test) {
    const bool want_blend = blend_mode == blend_on || blend_mode == blend_alpha_test;
    const bool want_alpha = blend_mode == alpha_test_on || blend_mode == blend_alpha_test;
    if (blend_is_on != want_blend) set_switch(GL_BLEND, want_blend);
    if (alpha_is_on != want_alpha) set_switch(GL_ALPHA_TEST, want_alpha);
  }

  if (cur_units != tex_units) {
    // A context always has unit 0, even when the probe could not ask for the count; without
    // that floor the count would stay 0 while unit 0 is enabled, and texturing could never be
    // switched off again.
    int avail = ren.num_tex_units < 1 ? 1 : ren.num_tex_units;
    int n = tex_units;
    if (n > avail) n = avail;
    if (n < 0) n = 0;
    num_units = n;
    const int c = cur_units;
    if (n > 1 || c > 1) {
      for (int i = 1; i <= OGL_STATE_MAX_UNITS; ++i)
        if (c < i && i <= n) {
          select_unit(i - 1);
          glEnable(GL_TEXTURE_2D);
        }
      for (int i = 1; i <= OGL_STATE_MAX_UNITS; ++i)
        if (n < i && i <= c) {
          select_unit(i - 1);
          glDisable(GL_TEXTURE_2D);
        }
      select_unit(0);
    }
  }

  OGL_setcolorINDEX(OGL_NEUTRAL_COLOR, 1.0f);
}
