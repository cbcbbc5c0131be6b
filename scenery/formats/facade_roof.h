// Cutting a facade roof of five or more points into triangles with the GLU tessellator. The
// callbacks collect each primitive the tessellator puts out, give every vertex a roof texture
// coordinate by projecting it straight down onto the texture, and hand the primitive to the
// facade's receiver, so tessellated roofs reach it in the same form as walls.
//
// All state of one roof sits in an ExtrudeTess_t that the roof owns, so roofs may be built on
// any thread and a receiver may start another facade.
#pragma once

#include <array>
#include <deque>
#include <vector>

#include "scenery/formats/extrude_func.h"

// One roof being tessellated. The roof lies across y: x and z span it, and its bounding rectangle
// in x and z maps linearly onto the texture rectangle from (tess_s1, tess_t1) to
// (tess_s1 + tess_s2, tess_t1 + tess_t2).
struct ExtrudeTess_t {
  ExtrudeFunc_t tess_func = nullptr;  // receives every roof primitive
  void* tess_ref = nullptr;           // handed back to tess_func unchanged
  float lod_near = 0.0f;              // view distances of the level, metres
  float lod_far = 0.0f;
  double tess_s1 = 0.0;  // texture s at the smallest x
  double tess_t1 = 0.0;  // texture t at the smallest z
  double tess_s2 = 0.0;  // change of s across the whole x extent
  double tess_t2 = 0.0;  // change of t across the whole z extent
  double x1 = 0.0;       // smallest x of the roof points
  double z1 = 0.0;       // smallest z
  double x2 = 0.0;       // x extent (largest minus smallest); 0 gives every vertex tess_s1
  double z2 = 0.0;       // z extent; 0 gives every vertex tess_t1

  int mode = 0;            // code of the primitive being collected
  std::vector<float> xyz;  // its vertices so far, x, y, z each
  std::vector<float> st;   // their texture pairs
  // Vertices the tessellator makes where outline edges cross; their addresses must stay put
  // until the tessellator is deleted, which a deque guarantees as it grows.
  std::deque<std::array<float, 3>> combined;
  bool failed = false;  // the tessellator reported an error: nothing more of the roof goes out

  // The count collected so far.
  int count() const { return static_cast<int>(st.size() / 2); }
};

// Tessellator begin: GL_TRIANGLES .. GL_QUAD_STRIP (4 .. 8) give codes 0 .. 4; any other primitive
// leaves the code as it was. Starts an empty primitive.
void ExtrudeTessBegin(unsigned int mode, ExtrudeTess_t& ctx);
// Tessellator vertex: pt is the vertex's x, y, z as three floats.
void ExtrudeTessVertex(const float* pt, ExtrudeTess_t& ctx);
// Tessellator end: the whole primitive goes to tess_func, whatever its length.
void ExtrudeTessEnd(ExtrudeTess_t& ctx);
// Tessellator combine: keeps a new vertex at coords in ctx and returns its three floats.
const float* ExtrudeTessCombine(const double coords[3], ExtrudeTess_t& ctx);
// Tessellator error: one log line with the error number; the rest of the roof is dropped.
void ExtrudeTessError(unsigned int error, ExtrudeTess_t& ctx);

// Tessellates the roof of count points, x, y, z each in roof_xyz (finite, in outline order), with
// the texture origin (s1, t1) and span (s2, t2), and sends its primitives to func with the
// level's two distances and ref.
void ExtrudeTessRoof(const float* roof_xyz, int count, double s1, double t1, double s2,
                     double t2, float lod_near, float lod_far, ExtrudeFunc_t func, void* ref);
