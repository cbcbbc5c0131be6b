// The real object GL record: OpenGL and the shell's drawing services.
#include "scenery/draw/obj_gl.h"

#include <GL/gl.h>

#include "core/hl_types.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"

#ifndef GL_TEXTURE0_ARB
// Fills one record of function pointers with the real OpenGL and shell drawing calls, and keeps
// the pointer to whichever record is in use. Drawing code fetches that record through OBJ_gl() for
// its calls, so OBJ_set_gl can redirect them to a recorder without touching the callers.
#define GL_TEXTURE0_ARB 0x84C0
#endif

namespace {

using multi_tex_coord_fn = void (*)(GLenum, GLfloat, GLfloat);
using active_texture_fn = void (*)(GLenum);

// Entries are matched to the members of obj_gl_struct by position alone. Many share a signature,
// such as enable and disable, so two entries in the wrong order would still compile.
const obj_gl_struct kReal = {
    [](unsigned mode) { glBegin(mode); },
    [] { glEnd(); },
    [](const float* n) { glNormal3fv(n); },
    [](const float* v) { glVertex3fv(v); },
    [](float s, float t) { glTexCoord2f(s, t); },
    [](int unit, float s, float t) {
      // Without the multitexture entry point only unit 0 exists.
      if (glext::glMultiTexCoord2fARB)
        reinterpret_cast<multi_tex_coord_fn>(glext::glMultiTexCoord2fARB)(GL_TEXTURE0_ARB + unit,
                                                                           s, t);
      else if (unit == 0)
        glTexCoord2f(s, t);
    },
    [](float r, float g, float b, float a) { glColor4f(r, g, b, a); },
    [](float r, float g, float b, float a, int is_light) { OGL_setcolorRGBA(r, g, b, a, is_light); },
    [](unsigned face, unsigned pname, const float* v) { glMaterialfv(face, pname, v); },
    [](unsigned face, unsigned pname, float v) { glMaterialf(face, pname, v); },
    [](unsigned mode) { glShadeModel(mode); },
    [](unsigned cap) { glEnable(cap); },
    [](unsigned cap) { glDisable(cap); },
    [](bool on) { glDepthMask(on ? GL_TRUE : GL_FALSE); },
    [](int amount) { OGL_poly_offset(amount); },
    [](int unit) {
      // Without the entry point the selection does nothing, and later calls act on the one unit
      // there is.
      if (glext::glActiveTextureARB)
        reinterpret_cast<active_texture_fn>(glext::glActiveTextureARB)(GL_TEXTURE0_ARB + unit);
    },
    [](float size) { glPointSize(size); },
    [] { glPushMatrix(); },
    [] { glPopMatrix(); },
    [](float x, float y, float z) { glTranslatef(x, y, z); },
    [](float deg, float x, float y, float z) { glRotatef(deg, x, y, z); },
    [](int count) { return static_cast<unsigned>(glGenLists(count)); },
    [](unsigned list) { glNewList(list, GL_COMPILE); },
    [] { glEndList(); },
    // List 0 is never made and draws nothing; some drivers also flag the call as an error.
    [](unsigned list) {
      if (list != 0) glCallList(list);
    },
    [](int fog, int tex, int lit, int blend, int depth_test, int depth_write) {
      OGL_setstate(fog, tex, lit, blend, depth_test, depth_write);
    },
    [](int ref, int unit, int mode) { tman.bind_ref(ref, unit, mode); },
    [] { tman.reset_bind(); },
};

// Never null, since OBJ_set_gl puts kReal in place of null; OBJ_gl relies on this when it
// dereferences without a check.
const obj_gl_struct* g_gl = &kReal;

}  // namespace

const obj_gl_struct& OBJ_gl() { return *g_gl; }
// Stores the pointer without copying the record. A reference taken from OBJ_gl() before the change
// still leads to the old one.
void OBJ_set_gl(const obj_gl_struct* gl) { g_gl = gl ? gl : &kReal; }
const obj_gl_struct& OBJ_real_gl() { return kReal; }
