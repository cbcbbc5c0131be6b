// The weather radar: the density of the cloud grid at the primary layer's level as a 256 x 256
// picture in two greens, yellow and red, and its drawing into a clipped screen rectangle.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/atmosphere_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "render/clou.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"

const unsigned char col_rad[5][3] = {
    {0, 0, 0}, {0, 229, 0}, {0, 127, 0}, {255, 255, 0}, {255, 0, 0}};

int CLOU_radar_level(float rho) {
  const float v = (rho - 0.25f) * 6.6666665f;
  if (!(v > 0.0f)) return 0;
  return std::min(static_cast<int>(v), 4);
}

void CLOU_radar_image(const clou_field_struct& f, int j, unsigned char* rgba) {
  j = clou_field_struct::CLOU_intlim(j, 0, CLOU_PARCELS_H - 1);
  for (int k = 0; k < CLOU_RADAR_SIDE; ++k)
    for (int i = 0; i < CLOU_RADAR_SIDE; ++i) {
      const int level = CLOU_radar_level(f.parcel_rho[i][j][k]);
      unsigned char* px = rgba + (k * CLOU_RADAR_SIDE + i) * 4;
      px[0] = col_rad[level][0];
      px[1] = col_rad[level][1];
      px[2] = col_rad[level][2];
      px[3] = level == 0 ? 0 : 255;
    }
}

void CLOU_radar_update() {
  const int prim = atm.prim_layer == 1 ? 1 : 0;
  const float base = std::isfinite(atm.base_h_MSL[prim]) ? atm.base_h_MSL[prim] : 0.0f;
  CLOU_radar_image(clou, CLOU_level_above(base, clou.act_puf_rad, clou.all_bucs_dh), scratch_array);
  scratch_dx = CLOU_RADAR_SIDE;
  scratch_dy = CLOU_RADAR_SIDE;
  tman.load_texture(1, LOAD_TEXTURE, CLOU_TEX_RADAR, FILTER_RGBA, "scratch_array-t_radar_texture");
}

void CLOU_radar_plot(float x1_clip, float x1_text, float y1_clip, float y1_text,
                            float x2_clip, float x2_text, float y2_clip, float y2_text, int col,
                            float alpha, float psi) {
  // One field beyond the origin corner on the other side too: texture -1..1 shows the field
  // four times over, as it repeats.
  x1_text = 2.0f * x1_text - x2_text;
  y1_text = 2.0f * y1_text - y2_text;

  OGL_setstate(fog_off, 1, lit_off, blend_on, depth_test_off, depth_write_off);
  tman.bind_ref(CLOU_TEX_RADAR, 0, 0);
  OGL_setcolorINDEX(col, alpha);
  OGL_scissors(x1_clip, y1_clip, x2_clip - x1_clip, y2_clip - y1_clip);
  glPushMatrix();
  glTranslatef(mnw.win_x, mnw.win_y, 0.0f);
  glRotatef(-psi, 0.0f, 0.0f, 1.0f);
  glBegin(GL_QUADS);
  glTexCoord2f(-1.0f, -1.0f);
  glVertex2f(x1_text, y1_text);
  glTexCoord2f(-1.0f, 1.0f);
  glVertex2f(x1_text, y2_text);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(x2_text, y2_text);
  glTexCoord2f(1.0f, -1.0f);
  glVertex2f(x2_text, y1_text);
  glEnd();
  glPopMatrix();
  OGL_scissors_end();
}
