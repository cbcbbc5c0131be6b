// Facade roof tessellation: the GLU callbacks and the roof driver.
#include "scenery/formats/facade_roof.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cfloat>
#include <cmath>

#include "core/hl_types.h"

namespace {

// A double that is mathematically inside float range but may sit a rounding step outside it;
// NaN never reaches here from a finite roof, but maps to 0 rather than into the receiver.
float FacadeRoofToFloat(double v) {
  if (std::isnan(v)) return 0.0f;
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(v);
}

// GLU calls these with the context handed to gluTessBeginPolygon.
void GLAPIENTRY FacadeRoofBeginCB(GLenum mode, void* ctx) {
  ExtrudeTessBegin(mode, *static_cast<ExtrudeTess_t*>(ctx));
}
void GLAPIENTRY FacadeRoofVertexCB(void* pt, void* ctx) {
  ExtrudeTessVertex(static_cast<const float*>(pt), *static_cast<ExtrudeTess_t*>(ctx));
}
void GLAPIENTRY FacadeRoofEndCB(void* ctx) { ExtrudeTessEnd(*static_cast<ExtrudeTess_t*>(ctx)); }
void GLAPIENTRY FacadeRoofCombineCB(GLdouble coords[3], void* /*neighbours*/[4],
                                    GLfloat /*weights*/[4], void** out, void* ctx) {
  *out = const_cast<float*>(ExtrudeTessCombine(coords, *static_cast<ExtrudeTess_t*>(ctx)));
}
void GLAPIENTRY FacadeRoofErrorCB(GLenum error, void* ctx) {
  ExtrudeTessError(error, *static_cast<ExtrudeTess_t*>(ctx));
}

}  // namespace

void ExtrudeTessBegin(unsigned int mode, ExtrudeTess_t& ctx) {
  switch (mode) {
    case GL_TRIANGLES: ctx.mode = kExtrudeTris; break;
    case GL_TRIANGLE_STRIP: ctx.mode = kExtrudeTriStrip; break;
    case GL_TRIANGLE_FAN: ctx.mode = kExtrudeTriFan; break;
    case GL_QUADS: ctx.mode = kExtrudeQuads; break;
    case GL_QUAD_STRIP: ctx.mode = kExtrudeQuadStrip; break;
    default: break;
  }
  ctx.xyz.clear();
  ctx.st.clear();
}

void ExtrudeTessVertex(const float* pt, ExtrudeTess_t& ctx) {
  ctx.xyz.insert(ctx.xyz.end(), pt, pt + 3);
  // A roof whose points share one x (or one z) has no extent to spread the texture over: it gets
  // the texture's first column (row) instead of a division by zero.
  const double s = ctx.x2 == 0.0 ? ctx.tess_s1 : ((pt[0] - ctx.x1) * ctx.tess_s2) / ctx.x2 + ctx.tess_s1;
  const double t = ctx.z2 == 0.0 ? ctx.tess_t1 : ((pt[2] - ctx.z1) * ctx.tess_t2) / ctx.z2 + ctx.tess_t1;
  ctx.st.push_back(FacadeRoofToFloat(s));
  ctx.st.push_back(FacadeRoofToFloat(t));
}

void ExtrudeTessEnd(ExtrudeTess_t& ctx) {
  if (ctx.failed || ctx.tess_func == nullptr) return;
  ctx.tess_func(ctx.mode, ctx.count(), ctx.xyz.data(), ctx.st.data(), ctx.lod_near, ctx.lod_far,
                ctx.tess_ref);
}

const float* ExtrudeTessCombine(const double coords[3], ExtrudeTess_t& ctx) {
  ctx.combined.push_back({FacadeRoofToFloat(coords[0]), FacadeRoofToFloat(coords[1]),
                          FacadeRoofToFloat(coords[2])});
  return ctx.combined.back().data();
}

void ExtrudeTessError(unsigned int error, ExtrudeTess_t& ctx) {
  if (!ctx.failed) xer << "Facade roof not built: tessellator error " << error << "\n";
  ctx.failed = true;
}

void ExtrudeTessRoof(const float* roof_xyz, int count, double s1, double t1, double s2,
                     double t2, float lod_near, float lod_far, ExtrudeFunc_t func, void* ref) {
  if (count <= 0) return;
  ExtrudeTess_t ctx;
  ctx.tess_func = func;
  ctx.tess_ref = ref;
  ctx.lod_near = lod_near;
  ctx.lod_far = lod_far;
  ctx.tess_s1 = s1;
  ctx.tess_t1 = t1;
  ctx.tess_s2 = s2;
  ctx.tess_t2 = t2;
  double x_max = roof_xyz[0], z_max = roof_xyz[2];
  ctx.x1 = x_max;
  ctx.z1 = z_max;
  // GLU copies the coordinates but keeps the data pointers and hands them back from inside
  // gluTessEndPolygon: the caller's float triples outlive the tessellator.
  std::vector<GLdouble> coords(static_cast<std::size_t>(count) * 3);
  for (int i = 0; i < count; ++i) {
    const float* p = roof_xyz + 3 * i;
    coords[3 * i] = p[0];
    coords[3 * i + 1] = p[1];
    coords[3 * i + 2] = p[2];
    ctx.x1 = std::fmin(ctx.x1, p[0]);
    ctx.z1 = std::fmin(ctx.z1, p[2]);
    x_max = std::fmax(x_max, p[0]);
    z_max = std::fmax(z_max, p[2]);
  }
  ctx.x2 = x_max - ctx.x1;
  ctx.z2 = z_max - ctx.z1;

  GLUtesselator* tess = gluNewTess();
  if (tess == nullptr) {
    xer << "Facade roof not built: no tessellator\n";
    return;
  }
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(FacadeRoofBeginCB));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(FacadeRoofVertexCB));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(FacadeRoofEndCB));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(FacadeRoofCombineCB));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(FacadeRoofErrorCB));
  gluTessBeginPolygon(tess, &ctx);
  gluTessBeginContour(tess);
  for (int i = 0; i < count; ++i)
    gluTessVertex(tess, &coords[3 * i], const_cast<float*>(roof_xyz + 3 * i));
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
}
