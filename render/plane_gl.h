// The aircraft drawing's vertex emission: a texture coordinate for unit 0 and, while more than one
// unit is enabled, for unit 1 too (the lit paint uses the same coordinates); a mesh point with a
// given normal. Inline, for the strips of plane_parts and plane_details. GL context current.
#pragma once
#include <GL/gl.h>

#include "core/acf_parts_struct.h"
#include "core/hl_types.h"

#ifndef GL_TEXTURE1_ARB
#define GL_TEXTURE1_ARB 0x84C1
#endif

inline void PG_tex(float s, float t, bool both_units) {
  glTexCoord2f(s, t);
  if (both_units && num_units > 1 && glext::glMultiTexCoord2fARB)
    reinterpret_cast<void (*)(GLenum, GLfloat, GLfloat)>(glext::glMultiTexCoord2fARB)(
        GL_TEXTURE1_ARB, s, t);
}

inline void PG_point(const veh_part_struct& part, int s, int r, const float* normal,
                     bool both_units) {
  glNormal3fv(normal);
  PG_tex(part.st[s][r][0], part.st[s][r][1], both_units);
  glVertex3fv(part.geo_xyz[s][r]);
}
