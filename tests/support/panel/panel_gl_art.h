// What the panel's GL tests of generated art share beside the slot fixture: the art's file in the
// generated tree, a slot made current at its screen place, the screen cleared under the 2-D pass,
// the screen pixels of a box and the box a recorded slot's layer-0 quads cover.
// Only GL test programs include it (it needs GoogleTest and the GL fixture).
#pragma once
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "panel/art_contract.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/panel/panel_gl_slot.h"
#include "tests/support/panel/panel_recorder.h"

// A box of screen pixels, left-bottom inclusive, right-top exclusive.
struct panelt_gl_box_struct {
  int x0, y0, x1, y1;
};

using panelt_gl_pixels_t = std::vector<std::array<unsigned char, 4>>;

// Layer `layer` of instrument `type`'s generated art in the built tree.
inline std::string PANELT_gl_art_path(int type, int layer) {
  std::string name = ins_path_names[type];
  std::replace(name.begin(), name.end(), ':', '/');
  return std::string(CORVESSA_TREE) + "/Resources/bitmaps/" + INS_layer_path(name, layer);
}

// Layer `layer` of instrument `type`'s generated art loaded into slot `slot`'s texture; a failure
// names the file.
inline ::testing::AssertionResult PANELT_gl_load_art(int slot, int type, int layer) {
  const int ref = INS_layer_ref(layer, slot);
  const std::string path = PANELT_gl_art_path(type, layer);
  if (tman.load_texture(1, LOAD_TEXTURE, ref, FILTER_RGBA, path) == ref)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "could not load " << path;
}

// Every layer instrument `type`'s art has, loaded into slot `slot`'s textures; a failure names
// the first file that would not load.
inline ::testing::AssertionResult PANELT_gl_load_type_art(int slot, int type) {
  for (int L = 0; L < 4; ++L) {
    if (INS_art(type).layer[L].kind == ART_NONE) continue;
    ::testing::AssertionResult loaded = PANELT_gl_load_art(slot, type, L);
    if (!loaded) return loaded;
  }
  return ::testing::AssertionSuccess();
}

// Slot `slot` of instrument `type` current with its loaded layers' sizes, centred at (x, y).
inline void PANELT_gl_select(int slot, int type, float x, float y) {
  PANELT_gl_make_current(slot);
  ins_type = type;
  mnw.win_x = x;
  mnw.win_y = y;
}

// A black screen under the panel's 2-D pass.
inline void PANELT_gl_clear_2d() {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  PANEL_real_gl().viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

// The screen pixels of the box, row by row from the bottom.
inline panelt_gl_pixels_t PANELT_gl_pixels(const panelt_gl_box_struct& b) {
  panelt_gl_pixels_t px;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) px.push_back(GL_TEST_read_pixel(x, y));
  return px;
}

// The box's pixels with any ink: the channels together above 60.
inline int PANELT_gl_inked(const panelt_gl_box_struct& b) {
  int n = 0;
  for (const auto& p : PANELT_gl_pixels(b)) n += p[0] + p[1] + p[2] > 60;
  return n;
}

// The pixels at which two boxes' pixels differ: the channels' differences together above 24.
inline int PANELT_gl_differing(const panelt_gl_pixels_t& a, const panelt_gl_pixels_t& b) {
  int n = 0;
  for (size_t k = 0; k < a.size() && k < b.size(); ++k)
    n += std::abs(a[k][0] - b[k][0]) + std::abs(a[k][1] - b[k][1]) + std::abs(a[k][2] - b[k][2]) > 24;
  return n;
}

// The screen box, rounded to pixels, of the quads `rec` saw drawn with slot `slot`'s layer 0;
// all zero when there were none.
inline panelt_gl_box_struct PANELT_gl_quad_box(const panel_recorder_class& rec, int slot) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const panel_quad_struct& q : rec.quads_on(INS_layer_ref(0, slot)))
    for (const panel_vertex_struct& v : q.v) {
      x0 = std::min(x0, v.x);
      y0 = std::min(y0, v.y);
      x1 = std::max(x1, v.x);
      y1 = std::max(y1, v.y);
    }
  if (x0 > x1) return {0, 0, 0, 0};
  return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
          static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1))};
}
