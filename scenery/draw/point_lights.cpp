// Point lights as GL points or camera-facing sprites.
#include "scenery/draw/point_lights.h"

#include <GL/gl.h>

#include <cmath>

#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "core/zoom.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/obj_gl.h"

// Draws point lights in one of two modes that init fixes in ren.tex_lites for the whole batch. In
// point mode the lights are vertices of a GL_POINTS block left open between calls, so close must
// follow the last light. In sprite mode each light is a complete quad drawn under its own pushed
// matrix, scaled by its distance from the viewer. That distance comes from the owner offset that
// setref stores in ren, so setref must run before the owner's lights are drawn.
const float reg_st[4][2] = {{0.0f, 0.0f}, {0.0f, 0.5f}, {0.25f, 0.5f}, {0.25f, 0.0f}};
const float str_st[4][2] = {{0.25f, 0.5f}, {0.25f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}};
const float sha_geo[4][3] = {{-2.0f, -1.0f, 2.0f}, {-2.0f, -1.0f, -2.0f}, {2.0f, -1.0f, -2.0f},
                             {2.0f, -1.0f, 2.0f}};
const float sha_st[4][2] = {{0.25f, 0.0f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}};

// The texture that holds the three sprites.

float PLITE_half_size(float size, float size_mult, float dis_sqr) {
  // The half-size grows more slowly than the distance, so a far sprite still shrinks on screen,
  // only gently. At 100 m dis_sqr is 10000 and its power about 25.1; size 10 with size_mult 0.02
  // gives about 5.0.
  return size * size_mult * std::pow(dis_sqr, 0.35f);
}

void util_point_lite_init(int force_textured) {
  const obj_gl_struct& gl = OBJ_gl();
  ren.tex_lites = force_textured ? 1 : *DRAW_settings().draw_texlites;
  if (ren.tex_lites) {
    gl.setstate(0, 1, 3, 5, 8, 11);
    gl.bind_ref(TEX_REF_LIGHTS, 0, 0);
  } else {
    gl.setstate(0, 0, 3, 5, 8, 11);
    gl.begin(GL_POINTS);
  }
  // No real light has this size, so the first point drawn sets the point size.
  ren.size_prv = -999.0f;
  // A zoom factor is at least 1 once the camera has run; a zeroed record must not divide by 0.
  const float z = zoom.act_zoom();
  ren.size_mult = 0.02f / (z > 0.0f ? z : 1.0f);
}

void util_point_lite_setref(float x, float y, float z, float the, float psi, float phi) {
  if (!ren.tex_lites) return;
  ren.x_matrix = x - ren.view_xyz[0];
  ren.y_matrix = y - ren.view_xyz[1];
  ren.z_matrix = z - ren.view_xyz[2];
  ren.the_matrix = the;
  ren.psi_matrix = psi;
  ren.phi_matrix = phi;
  ren.matrix_is_tilted = the != 0.0f || psi != 0.0f || phi != 0.0f ? 1 : 0;
}

static void sprite_quad(const obj_gl_struct& gl, const float corners[4][3], const float st[4][2]) {
  gl.begin(GL_QUADS);
  for (int k = 0; k < 4; ++k) {
    gl.tex_coord(st[k][0], st[k][1]);
    gl.vertex(corners[k]);
  }
  gl.end();
}

void util_point_lite_draw(const float* xyz, float r, float g, float b, float a, float size, int,
                          int, int lit_type) {
  const obj_gl_struct& gl = OBJ_gl();
  gl.color_rgba(r, g, b, a, 1);
  if (!ren.tex_lites) {
    if (size != ren.size_prv) {
      ren.size_prv = size;
      // GL does not accept a point size change inside a begin/end block, so the block is closed
      // and reopened. Lights sorted by size keep these breaks few.
      gl.end();
      gl.point_size(size);
      gl.begin(GL_POINTS);
    }
    gl.vertex(xyz);
    return;
  }
  const float dx = ren.x_matrix + xyz[0], dy = ren.y_matrix + xyz[1], dz = ren.z_matrix + xyz[2];
  const float dis_sqr = dx * dx + dy * dy + dz * dz;
  const float h = PLITE_half_size(size, ren.size_mult, dis_sqr);
  // A light so far out that its size overflows has nothing to show.
  if (!std::isfinite(h)) return;
  gl.push_matrix();
  gl.translate(xyz[0], xyz[1], xyz[2]);
  // Undoes an attitude applied in the order psi, the, phi, so the glow lies level.
  if (ren.matrix_is_tilted) {
    gl.rotate(ren.phi_matrix, 0.0f, 0.0f, 1.0f);
    gl.rotate(ren.the_matrix, -1.0f, 0.0f, 0.0f);
    gl.rotate(ren.psi_matrix, 0.0f, 1.0f, 0.0f);
  }
  if (PLITE_has_glow(lit_type, dis_sqr)) {
    gl.disable(GL_DEPTH_TEST);
    sprite_quad(gl, sha_geo, sha_st);
    gl.enable(GL_DEPTH_TEST);
  }
  gl.rotate(-ren.final_psi, 0.0f, 1.0f, 0.0f);
  gl.rotate(-ren.final_the, -1.0f, 0.0f, 0.0f);
  const float quad[4][3] = {{-h, -h, 0.0f}, {-h, h, 0.0f}, {h, h, 0.0f}, {h, -h, 0.0f}};
  sprite_quad(gl, quad, lit_type == PLITE_STROBE ? str_st : reg_st);
  gl.pop_matrix();
}

void util_point_lite_close() {
  if (ren.tex_lites) return;
  const obj_gl_struct& gl = OBJ_gl();
  gl.end();
  gl.point_size(1.0f);
}
