// Palette colours: the start-up table and the routine every drawing call sets its colour with.
#include "shell/ogl_color.h"

#include <GL/gl.h>

#include "core/hl_types.h"
#include "core/program.h"
#include "core/ren_struct.h"

static_assert(sizeof(col_rgb) / sizeof(col_rgb[0]) == OGL_PALETTE_ENTRIES);

// From 43 on the colours come in ramps of falling brightness, one ramp entry every six indices.
const ogl_fixed_color_struct OGL_fixed_colors[] = {
    {0, 1.0f, 1.0f, 1.0f},     {1, 0.8f, 0.0f, 0.0f},     {2, 1.0f, 1.0f, 0.2f},
    {3, 0.7f, 0.7f, 0.7f},     {4, 0.4f, 0.0f, 0.0f},     {5, 1.0f, 1.0f, 0.0f},
    {6, 0.3f, 0.3f, 0.3f},     {7, 0.2f, 0.0f, 0.0f},     {8, 1.0f, 0.8f, 0.2f},
    {9, 0.1f, 0.1f, 0.1f},     {10, 0.0f, 0.8f, 0.0f},    {11, 0.0f, 0.0f, 0.0f},
    {12, 0.4f, 0.4f, 1.0f},    {13, 0.0f, 0.0f, 0.6f},    {14, 0.9f, 0.9f, 0.9f},
    {15, 0.9f, 0.9f, 1.0f},    {16, 0.9f, 0.9f, 0.9f},    {17, 0.1f, 0.1f, 0.1f},
    {18, 0.0f, 0.0f, 0.0f},    {19, 0.0f, 0.0f, 0.0f},    {20, 1.0f, 1.0f, 1.0f},
    {21, 1.0f, 1.0f, 1.0f},    {22, 1.0f, 1.0f, 1.0f},    {23, 0.0f, 0.0f, 0.0f},
    {24, 0.0f, 0.0f, 0.0f},    {25, 1.0f, 1.0f, 1.0f},    {26, 1.0f, 1.0f, 1.0f},
    {27, 1.0f, 1.0f, 1.0f},
    // grey ramp
    {43, 1.0f, 1.0f, 1.0f},    {49, 0.8f, 0.8f, 0.8f},    {55, 0.5f, 0.5f, 0.5f},
    {61, 0.2f, 0.2f, 0.2f},    {66, 0.0f, 0.0f, 0.0f},
    // green ramp
    {44, 0.1f, 1.0f, 0.1f},    {50, 0.0f, 0.8f, 0.0f},    {56, 0.0f, 0.6f, 0.0f},
    {62, 0.0f, 0.2f, 0.0f},    {67, 0.0f, 0.1f, 0.0f},
    // reds
    {45, 1.0f, 0.4f, 0.4f},    {51, 1.0f, 0.2f, 0.2f},    {57, 0.6f, 0.2f, 0.0f},
    // yellows
    {46, 1.0f, 1.0f, 0.6f},    {52, 1.0f, 1.0f, 0.2f},    {58, 1.0f, 1.0f, 0.0f},
    {63, 0.6f, 0.6f, 0.0f},
    // blues
    {47, 0.6f, 0.6f, 1.0f},    {53, 0.4f, 0.4f, 1.0f},    {59, 0.2f, 0.2f, 0.8f},
    {64, 0.15f, 0.15f, 0.6f},
    // oranges, browns, purples
    {48, 1.0f, 0.5f, 0.0f},    {54, 0.5f, 0.3f, 0.0f},    {60, 0.5f, 0.0f, 0.5f},
    {65, 1.0f, 0.2f, 1.0f},
    {68, 0.49f, 0.43f, 0.24f}, {73, 0.0f, 0.0f, 0.0f},    {74, 1.0f, 0.0f, 0.0f},
    {87, 0.5f, 0.5f, 0.4f},    {88, 1.0f, 0.3f, 0.0f},    {89, 0.5f, 0.5f, 0.4f},
    {90, 0.8f, 0.8f, 0.7f},    {91, 1.0f, 1.0f, 0.9f},
};
const int OGL_fixed_color_count = sizeof(OGL_fixed_colors) / sizeof(OGL_fixed_colors[0]);

void OGL_set_fixed_colors() {
  for (const ogl_fixed_color_struct& c : OGL_fixed_colors) {
    col_rgb[c.index][0] = c.r;
    col_rgb[c.index][1] = c.g;
    col_rgb[c.index][2] = c.b;
  }
}

void OGL_setcolorINDEX(int index, float a) {
  float rgb[3] = {0.0f, 0.0f, 0.0f};
  if (index >= 0 && index < OGL_PALETTE_ENTRIES) {
    rgb[0] = col_rgb[index][0];
    rgb[1] = col_rgb[index][1];
    rgb[2] = col_rgb[index][2];
  }
  if (index <= OGL_LIT_ENTRIES_MAX) {
    rgb[0] *= r_manual_lighting;
    rgb[1] *= g_manual_lighting;
    rgb[2] *= b_manual_lighting;
  }
  a *= ren.current_alpha;
  if (ren.night_vision_on) {
    float s = rgb[0] + rgb[1] + rgb[2];
    if (s < 0.0f) s = 0.0f;
    if (s > 1.0f) s = 1.0f;
    rgb[0] = 0.0f;
    rgb[1] = s;
    rgb[2] = 0.0f;
  }
  // Above 0.99 the colour is opaque: alpha exactly 1. It is given as four components because
  // Mesa's three-component call, right after a four-component one, keeps the earlier alpha (in
  // what it draws too), which would leave an opaque colour translucent.
  glColor4f(rgb[0], rgb[1], rgb[2], a > 0.99f ? 1.0f : a);
}

void OGL_colorRGBA_value(float r, float g, float b, float a, int flag, float out[4]) {
  if (flag == 0) {
    r *= r_manual_lighting;
    g *= g_manual_lighting;
    b *= b_manual_lighting;
  }
  if (is_sim()) {
    a *= ren.current_alpha;
    if (ren.night_vision_on) {
      float s = r + g + b;
      if (s < 0.0f) s = 0.0f;
      if (s > 1.0f) s = 1.0f;
      r = 0.0f;
      g = s;
      b = 0.0f;
    }
  }
  out[0] = r;
  out[1] = g;
  out[2] = b;
  out[3] = a;
}

void OGL_setcolorRGBA(float r, float g, float b, float a, int flag) {
  float c[4];
  OGL_colorRGBA_value(r, g, b, a, flag, c);
  glColor4f(c[0], c[1], c[2], c[3]);
}
