/*
 * The caller owns the extents, fit and angles, and these steps pass them along. A road preview
 * frame places the camera from the previous fit, resets the extents, draws, then refits, so the
 * camera trails the geometry by one frame. A drag alters only the angles, which the next camera
 * call uses.
 */
#include "apps/geoweave/preview_view.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/mnw_struct.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/xcam.h"

void GW_preview_reset_extents(float mn[3], float mx[3]) {
  for (int a = 0; a < 3; ++a) {
    mx[a] = -9.9e9f;
    mn[a] = 9.9e9f;
  }
}

void GW_preview_draw_polys(int polyType, int count, const float* xyz, const float* st, float mn[3],
                           float mx[3]) {
  static const GLenum kModes[5] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, GL_QUADS,
                                   GL_QUAD_STRIP};
  // Checked before glBegin, so an early return never leaves a primitive open.
  if (polyType < 0 || polyType > 4 || count <= 0 || !xyz || !st) return;
  glBegin(kModes[polyType]);
  for (int i = 0; i < count; ++i) {
    glTexCoord2f(st[2 * i], st[2 * i + 1]);
    glVertex3f(xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]);
    for (int a = 0; a < 3; ++a) {
      mn[a] = std::min(mn[a], xyz[3 * i + a]);
      mx[a] = std::max(mx[a], xyz[3 * i + a]);
    }
  }
  glEnd();
}

bool GW_preview_fit(const float mn[3], const float mx[3], float ctr[3], float* radius_sqr) {
  // One axis is enough: every vertex grows all three together.
  if (!(mn[0] <= mx[0])) return false;
  double r2 = 0.0;
  for (int a = 0; a < 3; ++a) {
    ctr[a] = 0.5f * (mn[a] + mx[a]);
    const double e = double(mx[a]) - mn[a];
    r2 += e * e;
  }
  *radius_sqr = float(r2);
  return true;
}

void GW_preview_camera(float l, float b, float r, float t, const float ctr[3], float radius_sqr,
                       float psi, float the, float zoom) {
  const float radius = std::sqrt(std::max(radius_sqr, 0.0f));
  // At zoom 1 and radius 100 the eye stands 115 away, the model ends within 165, and the far plane
  // is 220.
  OGL_viewport(3, -0.5f, -0.5f, 0.5f, 0.5f, l, b, r, t, 10.0f, 2.0f * radius + 20.0f, 1.0f);
  OGL_setstate(1, 1, 3, 5, 8, 10);
  glClear(GL_DEPTH_BUFFER_BIT);
  xcam.LookAtPtFromDir(ctr[0], ctr[1], ctr[2], psi, the, radius + 15.0f);
  xcam.LoadModelView();
  glScalef(zoom, zoom, zoom);
}

void GW_preview_orbit(float l, float b, float r, float t, float* psi, float* the, float* lmx,
                      float* lmy) {
  // The caller sets lmx and lmy on the click; otherwise the first drag would jump.
  if (mnw.mx != *lmx) {
    *psi += 90.0f * (mnw.mx - *lmx) / (r - l);
    *lmx = mnw.mx;
  }
  if (mnw.my != *lmy) {
    *the -= 90.0f * (mnw.my - *lmy) / (t - b);
    *lmy = mnw.my;
  }
}
