// The facade's 3-D preview: the shared facade builder run over a test footprint with the
// preview's floor count, the selected level compiled into a display list and drawn with the
// facade texture under an orbiting camera; the footprint's corners are dragged over the ground.
//
// The list is rebuilt only when something changed. A build without geometry (no levels, or the
// selected level out of range) keeps the camera's previous fit.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "apps/geoweave/facade_doc.h"
#include "apps/geoweave/preview_view.h"
#include "core/mnw_struct.h"
#include "scenery/formats/facade_build.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/matrix.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"
#include "shell/xcam.h"

gw_preview_struct gw_pv;

namespace {

bool pv_in_box(float x, float y) {
  return x >= gw_pv.l && x <= gw_pv.r && y >= gw_pv.b && y <= gw_pv.t;
}

// Footprint point to logical screen position through the preview's matrices.
bool convert_3d_2d(const Point3& p, float* x, float* y) {
  double in[3] = {p.x, p.y, p.z}, out[2] = {0, 0};
  xcam.mtr_to_pix(in, out);
  *x = float(out[0]);
  *y = float(out[1]);
  return std::isfinite(out[0]) && std::isfinite(out[1]);
}

// The mouse cast onto the ground: the line through the eye and the point on the frustum's plane
// at distance 10 (half-width 5) met with y = 0. False when the line runs parallel to it.
bool convert_2d_3d(float mx, float my, Point3* out) {
  double mv[16], inv[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  if (!invertMatrix(inv, mv)) return false;
  const double X = -5.0 + 10.0 * (mx - gw_pv.l) / (gw_pv.r - gw_pv.l);
  const double Y = -5.0 + 10.0 * (my - gw_pv.b) / (gw_pv.t - gw_pv.b);
  auto world = [&](double ex, double ey, double ez) {
    return Point3(inv[0] * ex + inv[4] * ey + inv[8] * ez + inv[12],
                  inv[1] * ex + inv[5] * ey + inv[9] * ez + inv[13],
                  inv[2] * ex + inv[6] * ey + inv[10] * ez + inv[14]);
  };
  const Point3 eye = world(0, 0, 0), far = world(X, Y, -10.0);
  const double dy = far.y - eye.y;
  if (dy == 0.0) return false;
  const double k = -eye.y / dy;
  *out = Point3(eye.x + k * (far.x - eye.x), 0.0, eye.z + k * (far.z - eye.z));
  return std::isfinite(out->x) && std::isfinite(out->z);
}

}  // namespace

void GW_set_sides(int sides) {
  sides = std::clamp(sides, 1, 9);
  Polygon3& p = gw_pv.base_points;
  while (int(p.size()) > sides) p.pop_back();
  while (int(p.size()) < sides) {
    if (p.empty()) {
      p.push_back(Point3(0, 0, 0));
      continue;
    }
    p.push_back(p.side(p.size() - 1).midpoint(0.5));
  }
  gw_fac.needs_rebuild = true;
}

void extrude_DL(int polyType, int count, const float* xyz, const float* st, float inNearLOD,
                float inFarLOD, void*) {
  const auto& lods = gw_fac.facade.lods;
  if (gw_fac.selected_lod < 0 || gw_fac.selected_lod >= int(lods.size())) return;
  const FacadeLOD_t& sel = lods[size_t(gw_fac.selected_lod)];
  if (inNearLOD != sel.lod_near || inFarLOD != sel.lod_far) return;
  GW_preview_draw_polys(polyType, count, xyz, st, gw_pv.model_min, gw_pv.model_max);
}

void GW_fit_preview() {
  if (gw_pv.freeze_resize) return;
  // Nothing built keeps the previous fit.
  GW_preview_fit(gw_pv.model_min, gw_pv.model_max, gw_pv.model_ctr, &gw_pv.model_radius_sqr);
}

void GW_preview_wheel(int steps) {
  for (; steps > 0; --steps) gw_fac.preview_zoom *= 1.0625f;
  for (; steps < 0; ++steps) gw_fac.preview_zoom /= 1.0625f;
}

void GW_sides_entry(float top) {
  int sides = int(gw_pv.base_points.size());
  if (BTN_int_range(660.0f, top - 190.0f, sides, 1, 1, 9,
                    "Sides{ Set the number of walls to preview your facade with."))
    GW_set_sides(sides);
}

void GW_facade_preview() {
  if (!gw_fac.has_tex) return;
  BTN_frame2(15, gw_pv.l, gw_pv.b, gw_pv.r - gw_pv.l, gw_pv.t - gw_pv.b, "");
  if (gw_fac.needs_rebuild) {
    if (gw_pv.has_dl) glDeleteLists(gw_pv.preview_dl, 1);
    GW_preview_reset_extents(gw_pv.model_min, gw_pv.model_max);
    gw_pv.preview_dl = glGenLists(1);
    gw_pv.has_dl = gw_pv.preview_dl != 0;
    gw_fac.needs_rebuild = false;
    if (gw_pv.has_dl) {
      glNewList(gw_pv.preview_dl, GL_COMPILE);
      BuildFacadeObj(gw_fac.facade, gw_pv.base_points, gw_fac.show_floors, Vector3(0, 1, 0),
                     extrude_DL, nullptr);
      glEndList();
    }
    GW_fit_preview();
  }
  GW_preview_camera(gw_pv.l, gw_pv.b, gw_pv.r, gw_pv.t, gw_pv.model_ctr, gw_pv.model_radius_sqr,
                    gw_fac.preview_psi, gw_fac.preview_the, gw_fac.preview_zoom);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  tman.bind_ref(GW_FACADE_TEX, 0, 8448);
  if (gw_pv.has_dl) {
    if (gw_fac.facade.two_sided) glDisable(GL_CULL_FACE);
    glCallList(gw_pv.preview_dl);
    if (gw_fac.facade.two_sided) glEnable(GL_CULL_FACE);
  }

  if (pv_in_box(mnw.mx, mnw.my)) {
    GW_preview_wheel(mnw.mouse_wheel);
    mnw.mouse_wheel = 0;
    if (mnw.mouse_clicked) {
      for (size_t i = 0; i < gw_pv.base_points.size(); ++i) {
        float x = 0, y = 0;
        if (convert_3d_2d(gw_pv.base_points[i], &x, &y) && std::fabs(x - mnw.mx) < 4.0f &&
            std::fabs(y - mnw.my) < 4.0f) {
          gw_pv.base_pt = int(i);
          gw_pv.freeze_resize = true;
          break;
        }
      }
      gw_pv.lmx = mnw.mx;
      gw_pv.lmy = mnw.my;
    }
    if (gw_pv.base_pt >= 0 && gw_pv.base_pt < int(gw_pv.base_points.size())) {
      if (mnw.now_dragging) {
        Point3 hit;
        if (convert_2d_3d(mnw.mx, mnw.my, &hit)) {
          gw_pv.base_points[size_t(gw_pv.base_pt)] = hit;
          gw_fac.needs_rebuild = true;
        }
      }
      if (mnw.mouse_lifted) {
        gw_pv.base_pt = -1;
        gw_fac.needs_rebuild = true;
        gw_pv.freeze_resize = false;
      }
    } else if (mnw.now_dragging) {
      GW_preview_orbit(gw_pv.l, gw_pv.b, gw_pv.r, gw_pv.t, &gw_fac.preview_psi,
                       &gw_fac.preview_the, &gw_pv.lmx, &gw_pv.lmy);
    }
  }

  OGL_setstate(1, 0, 3, 4, 9, 11);
  glPointSize(4.0f);
  glBegin(GL_POINTS);
  for (size_t i = 0; i < gw_pv.base_points.size(); ++i) {
    if (int(i) == gw_pv.base_pt) glColor3f(1.0f, 0.5f, 0.5f);
    else glColor3f(0.0f, 1.0f, 0.5f);
    const Point3& p = gw_pv.base_points[i];
    glVertex3f(float(p.x), float(p.y), float(p.z));
  }
  glEnd();
  glPointSize(1.0f);
  OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}
