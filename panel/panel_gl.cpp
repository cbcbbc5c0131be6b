// The real panel GL record: OpenGL and the shell's drawing services.
#include "panel/panel_gl.h"

#include <GL/gl.h>

#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"

namespace {

const panel_gl_struct kReal = {
    [](int fog, int tex, int lit, int blend, int depth_test, int depth_write) {
      OGL_setstate(fog, tex, lit, blend, depth_test, depth_write);
    },
    [](int ref, int unit, int mode) { tman.bind_ref(ref, unit, mode); },
    [](int index, float alpha) { OGL_setcolorINDEX(index, alpha); },
    [](float r, float g, float b, float a) { glColor4f(r, g, b, a); },
    [](unsigned mode) { glBegin(mode); },
    [] { glEnd(); },
    [](float s, float t) { glTexCoord2f(s, t); },
    [](float x, float y) { glVertex2f(x, y); },
    [](float x, float y, float z) { glVertex3f(x, y, z); },
    [] { glPushMatrix(); },
    [] { glPopMatrix(); },
    [](float x, float y, float z) { glTranslatef(x, y, z); },
    [](float deg, float x, float y, float z) { glRotatef(deg, x, y, z); },
    [](float x, float y, float z) { glScalef(x, y, z); },
    [](unsigned cap) { glEnable(cap); },
    [](unsigned cap) { glDisable(cap); },
    [](float x, float y, float dx, float dy) { OGL_scissors(x, y, dx, dy); },
    [] { OGL_scissors_end(); },
    [](int dims, float rx1, float ry1, float rx2, float ry2, float px1, float py1, float px2,
       float py2, float near_clip, float far_clip, float zoom) {
      OGL_viewport(dims, rx1, ry1, rx2, ry2, px1, py1, px2, py2, near_clip, far_clip, zoom);
    },
    [](int color, float alpha, float x1, float y1, float x2, float y2) {
      OGL_line(color, alpha, x1, y1, x2, y2);
    },
    [](int color, float alpha, float x, float y, float dx, float dy) {
      OGL_fillrect(color, alpha, x, y, dx, dy);
    },
    [](int color, float alpha, float x, float y, float dx, float dy) {
      OGL_framerect(color, alpha, x, y, dx, dy);
    },
    [](int color, float x, float y, float r) { OGL_framecircle(color, x, y, r); },
    [](int tex, int col, float alp, float x1, float y1, float s1, float t1, float x2, float y2,
       float s2, float t2, float x3, float y3, float s3, float t3, float x4, float y4, float s4,
       float t4, int num_tex, int alB) {
      OGL_2dquad(tex, col, alp, x1, y1, s1, t1, x2, y2, s2, t2, x3, y3, s3, t3, x4, y4, s4, t4,
                 num_tex, alB);
    },
};

const panel_gl_struct* g_gl = &kReal;

}  // namespace

const panel_gl_struct& PANEL_gl() { return *g_gl; }
void PANEL_set_gl(const panel_gl_struct* gl) { g_gl = gl ? gl : &kReal; }
const panel_gl_struct& PANEL_real_gl() { return kReal; }

static_assert(PANEL_GL_QUADS == GL_QUADS && PANEL_GL_TRIANGLE_FAN == GL_TRIANGLE_FAN &&
              PANEL_GL_LINE_LOOP == GL_LINE_LOOP && PANEL_GL_POLYGON == GL_POLYGON &&
              PANEL_GL_SCISSOR_TEST == GL_SCISSOR_TEST && PANEL_GL_TEXTURE_2D == GL_TEXTURE_2D &&
              PANEL_GL_BLEND == GL_BLEND && PANEL_GL_LINE_STRIP == GL_LINE_STRIP);
