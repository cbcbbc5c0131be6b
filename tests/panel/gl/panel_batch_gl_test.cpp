// The real record's batch scope against drawing each call at once: the same calls give the same
// pixels and leave GL in the same state, whatever mix of overlapping quads, textures, colours,
// transforms and straight calls a pass makes.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "panel/panel_gl.h"
#include "shell/ogl_color.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/gl/shaded_fragments.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"

namespace {

constexpr int kArea = 256;  // the pixels compared: the bottom-left kArea x kArea
// Two slots' layer references holding the same file, and one of another file.
constexpr int kRefA = TEX_REF_INS_FIRST + 3, kRefA2 = TEX_REF_INS_FIRST + 300 + 9,
              kRefB = TEX_REF_INS_FIRST + 17;

// An 8 x 8 image: a coloured half and a half of clear texels, so order and blending show.
std::vector<unsigned char> pbg_image(unsigned char r, unsigned char g, unsigned char b) {
  std::vector<unsigned char> rgba(8 * 8 * 4, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      unsigned char* p = &rgba[static_cast<size_t>((y * 8 + x) * 4)];
      const bool solid = x < 5 || y < 3;
      p[0] = r, p[1] = g, p[2] = b, p[3] = solid ? 255 : (x + y) % 2 ? 90 : 0;
    }
  return rgba;
}

void pbg_upload(int ref, const std::string& path, const std::vector<unsigned char>& rgba) {
  GL_TEST_upload_ref(ref, 8, 8, rgba);
  ref_dat_struct& slot = tman.ref_dat[static_cast<size_t>(ref)];
  slot.hard_path = path;
  slot.tex_dx_vis = slot.tex_dx_tot = slot.tex_dy_vis = slot.tex_dy_tot = 8.0f;
}

void pbg_quad(float x, float y, float dx, float dy) {
  const panel_gl_struct& gl = PANEL_gl();
  gl.begin(PANEL_GL_QUADS);
  gl.tex_coord(0.0f, 0.0f);
  gl.vertex(x, y);
  gl.tex_coord(0.0f, 1.0f);
  gl.vertex(x, y + dy);
  gl.tex_coord(1.0f, 1.0f);
  gl.vertex(x + dx, y + dy);
  gl.tex_coord(1.0f, 0.0f);
  gl.vertex(x + dx, y);
  gl.end();
}

void pbg_textured(int ref) {
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.bind_ref(ref, 0, 0);
}

// Rows of overlapping layers and readouts of two textures in the panel loop's order, as the
// benchmark draws them: each slot's readout runs over the next slots' layers.
void pbg_rows() {
  const panel_gl_struct& gl = PANEL_gl();
  for (int n = 0; n < 24; ++n) {
    const float x = 10.0f + 24.0f * static_cast<float>(n % 8);
    const float y = 20.0f + 30.0f * static_cast<float>(n / 8);
    pbg_textured(n % 3 ? kRefA : kRefA2);
    gl.color_index(42, 1.0f);
    gl.push_matrix();
    gl.translate(x, y, 0.0f);
    pbg_quad(-8.0f, -12.0f, 16.0f, 24.0f);
    gl.pop_matrix();
    pbg_textured(kRefB);
    gl.color_rgba(0.2f + 0.03f * static_cast<float>(n), 0.9f, 0.5f, n % 2 ? 0.6f : 1.0f);
    for (int k = 0; k < 4; ++k)
      pbg_quad(x - 10.0f + 13.5f * static_cast<float>(k), y - 16.0f, 13.5f, 9.0f);
  }
}

// Turned, scaled and nested transforms, a translation left at the bottom level and a push left
// open at the end.
void pbg_transforms() {
  const panel_gl_struct& gl = PANEL_gl();
  pbg_textured(kRefA);
  gl.translate(3.0f, 5.0f, 0.0f);
  for (int n = 0; n < 6; ++n) {
    gl.push_matrix();
    gl.translate(40.0f + 30.0f * static_cast<float>(n), 60.0f, 0.0f);
    gl.rotate(-17.0f * static_cast<float>(n), 0.0f, 0.0f, 1.0f);
    gl.push_matrix();
    gl.scale(1.5f, 0.75f, 1.0f);
    pbg_quad(-10.0f, -10.0f, 20.0f, 20.0f);
    gl.pop_matrix();
    pbg_textured(kRefB);
    gl.rotate(30.0f, 0.0f, 0.0f, -1.0f);
    pbg_quad(0.0f, -4.0f, 25.0f, 8.0f);
    pbg_textured(kRefA);
    gl.pop_matrix();
  }
  gl.push_matrix();
  gl.translate(100.0f, 150.0f, 0.0f);
  pbg_quad(0.0f, 0.0f, 30.0f, 30.0f);
}

// Straight calls between gathered quads: clipping, switches, the shell's primitives, a fan, a 3-D
// vertex, a turn about another axis and a state set with nothing drawn under it.
void pbg_mixed() {
  const panel_gl_struct& gl = PANEL_gl();
  pbg_textured(kRefA);
  pbg_quad(10.0f, 10.0f, 60.0f, 60.0f);
  gl.scissors(20.0f, 20.0f, 30.0f, 30.0f);
  pbg_textured(kRefB);
  pbg_quad(15.0f, 15.0f, 60.0f, 60.0f);
  gl.scissors_end();
  pbg_quad(60.0f, 60.0f, 40.0f, 40.0f);
  gl.disable(PANEL_GL_BLEND);
  pbg_quad(90.0f, 20.0f, 30.0f, 30.0f);  // inherits blending off
  gl.line(42, 1.0f, 0.0f, 0.0f, 200.0f, 120.0f);
  pbg_quad(100.0f, 40.0f, 30.0f, 30.0f);  // after the line: whatever state it left
  pbg_textured(kRefA);
  gl.push_matrix();
  gl.translate(150.0f, 150.0f, 0.0f);
  gl.fillrect(5, 1.0f, -20.0f, -20.0f, 15.0f, 15.0f);
  gl.begin(PANEL_GL_TRIANGLE_FAN);
  gl.color_rgba(1.0f, 0.5f, 0.0f, 1.0f);
  gl.tex_coord(0.5f, 0.5f);
  gl.vertex(0.0f, 0.0f);
  gl.tex_coord(1.0f, 0.0f);
  gl.vertex(40.0f, 0.0f);
  gl.color_rgba(0.0f, 0.5f, 1.0f, 1.0f);
  gl.tex_coord(1.0f, 1.0f);
  gl.vertex(30.0f, 30.0f);
  gl.vertex(0.0f, 40.0f);
  gl.end();
  gl.begin(PANEL_GL_QUADS);
  gl.tex_coord(0.0f, 0.0f);
  gl.vertex3(-40.0f, 0.0f, 0.5f);
  gl.vertex3(-40.0f, 30.0f, 0.5f);
  gl.vertex3(-10.0f, 30.0f, 0.5f);
  gl.vertex3(-10.0f, 0.0f, 0.5f);
  gl.end();
  gl.pop_matrix();
  pbg_quad(200.0f, 200.0f, 20.0f, 20.0f);
  // Texture coordinates given before the primitive hold for its vertices.
  pbg_textured(kRefA);
  gl.tex_coord(0.8f, 0.5f);  // a clear texel
  gl.begin(PANEL_GL_QUADS);
  gl.vertex(220.0f, 150.0f);
  gl.vertex(220.0f, 170.0f);
  gl.vertex(240.0f, 170.0f);
  gl.vertex(240.0f, 150.0f);
  gl.end();
  gl.push_matrix();
  gl.translate(180.0f, 100.0f, 0.0f);
  gl.rotate(180.0f, 0.0f, 1.0f, 0.0f);  // a mirror: the rest of the scope runs straight
  pbg_quad(0.0f, 0.0f, 30.0f, 30.0f);
  gl.pop_matrix();
  gl.setstate(1, 0, 3, 5, 9, 11);
}

std::vector<unsigned char> pbg_pixels() {
  std::vector<unsigned char> px(static_cast<size_t>(kArea * kArea * 4));
  glFinish();
  glReadPixels(0, 0, kArea, kArea, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

// GL state a later straight call depends on. The bound texture by its file: a scope draws the
// slots that hold one file from one texture.
struct pbg_state_struct {
  std::array<float, 16> modelview{};
  std::array<float, 4> colour{};
  int stack_depth = 0, blend = 0, texturing = 0, scissor = 0;
  std::string texture;
  bool operator==(const pbg_state_struct&) const = default;
};

pbg_state_struct pbg_state() {
  pbg_state_struct s;
  glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview.data());
  glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.stack_depth);
  GLint texture = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  s.texture = tman.get_path(texture);
  s.blend = glIsEnabled(GL_BLEND);
  s.texturing = glIsEnabled(GL_TEXTURE_2D);
  s.scissor = glIsEnabled(GL_SCISSOR_TEST);
  return s;
}

class PanelBatchGl : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    std::memcpy(saved_palette_, col_rgb, sizeof col_rgb);
    saved_light_ = {r_manual_lighting, g_manual_lighting, b_manual_lighting, ren.current_alpha};
    saved_night_ = ren.night_vision_on;
    saved_place_ = {mnw.x_off, mnw.win_x, mnw.win_y, mnw.xy_scale};
    // A clip is placed in the window from the window's offsets and scale, which other suites move.
    mnw.x_off = mnw.win_x = mnw.win_y = 0.0f;
    mnw.xy_scale = 1.0f;
    OGL_set_fixed_colors();
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    ren.current_alpha = 1.0f;
    ren.night_vision_on = 0;
    pbg_upload(kRefA, "cockpit:a.png", pbg_image(250, 60, 40));
    pbg_upload(kRefA2, "cockpit:a.png", pbg_image(250, 60, 40));
    pbg_upload(kRefB, "cockpit:b.png", pbg_image(40, 80, 240));
  }

  void TearDown() override {
    std::memcpy(col_rgb, saved_palette_, sizeof col_rgb);
    r_manual_lighting = saved_light_[0];
    g_manual_lighting = saved_light_[1];
    b_manual_lighting = saved_light_[2];
    ren.current_alpha = saved_light_[3];
    ren.night_vision_on = saved_night_;
    mnw.x_off = saved_place_[0];
    mnw.win_x = saved_place_[1];
    mnw.win_y = saved_place_[2];
    mnw.xy_scale = saved_place_[3];
    gl_shell_test_class::TearDown();
  }

  // Draws `scene` from the same start, straight or in a scope; the pixels and the GL state after.
  std::pair<std::vector<unsigned char>, pbg_state_struct> draw(const std::function<void()>& scene,
                                                                bool batched) {
    GL_TEST_reset_gl_state(1024, 768);
    MACIBM_gl_fixed_state();
    tman.reset_bind();
    PANEL_real_gl().viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(0.3f, 0.7f, 0.2f, 1.0f);
    if (batched) {
      panel_gl_batch_class batch;
      scene();
    } else {
      scene();
    }
    auto px = pbg_pixels();
    auto state = pbg_state();
    // Back to the stack's bottom, so the next drawing starts alike.
    for (int k = 1; k < state.stack_depth; ++k) glPopMatrix();
    return {px, state};
  }

 private:
  float saved_palette_[94][3] = {};
  std::array<float, 4> saved_light_{};
  int saved_night_ = 0;
  std::array<float, 4> saved_place_{};
};

TEST_F(PanelBatchGl, GatheredQuadsDrawWhatStraightCallsDraw) {
  const struct {
    const char* name;
    std::function<void()> scene;
  } cases[] = {
      {"rows of overlapping layers and readouts", pbg_rows},
      {"transforms", pbg_transforms},
      {"straight calls between quads", pbg_mixed},
      {"all three in one pass", [] {
         pbg_rows();
         pbg_transforms();
         PANEL_gl().pop_matrix();
         pbg_mixed();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [straight_px, straight_state] = draw(c.scene, false);
    const auto [batched_px, batched_state] = draw(c.scene, true);
    int lit = 0;
    for (size_t k = 0; k < straight_px.size(); k += 4)
      lit += straight_px[k] > 40 || straight_px[k + 2] > 40;
    EXPECT_GT(lit, 500);  // the scene drew something to compare
    int differ = 0;
    for (size_t k = 0; k < straight_px.size(); ++k) differ += straight_px[k] != batched_px[k];
    EXPECT_EQ(differ, 0);
    EXPECT_TRUE(straight_state == batched_state);
    EXPECT_EQ(straight_state.modelview, batched_state.modelview);
    EXPECT_EQ(straight_state.colour, batched_state.colour);
    EXPECT_EQ(straight_state.stack_depth, batched_state.stack_depth);
    EXPECT_EQ(straight_state.texture, batched_state.texture);
    EXPECT_EQ(straight_state.blend, batched_state.blend);
    EXPECT_EQ(straight_state.texturing, batched_state.texturing);
    GL_TEST_expect_no_error();
  }
}

// Nothing reaches GL from a scope in which nothing was drawn; a nested scope draws nothing until
// the outer one ends.
TEST_F(PanelBatchGl, ScopesDrawAtTheOutermostEnd) {
  PANEL_real_gl().viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  { panel_gl_batch_class empty; }
  const auto before = pbg_pixels();
  {
    panel_gl_batch_class outer;
    {
      panel_gl_batch_class inner;
      pbg_textured(kRefA);
      pbg_quad(10.0f, 10.0f, 40.0f, 40.0f);
    }
    EXPECT_EQ(pbg_pixels(), before);
  }
  EXPECT_NE(pbg_pixels(), before);
  GL_TEST_expect_no_error();
}

// A needle layer as instrument art is made: a 64 x 64 image of clear texels (coloured, so a
// fragment that wrongly took them would show) with a 4 x 28 needle from the middle up, and a
// second frame beside it, clear but for a dot, as a two-frame strip.
void pbg_load_needle(int ref) {
  constexpr int w = 128, h = 64;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* t = scratch_array + (static_cast<size_t>(y) * w + x) * 4;
      const bool needle = x >= 30 && x < 34 && y >= 32 && y < 60;
      const bool dot = x >= 100 && x < 102 && y >= 10 && y < 12;
      t[0] = static_cast<unsigned char>(x * 2);
      t[1] = static_cast<unsigned char>(200 - y);
      t[2] = 90;
      t[3] = needle ? static_cast<unsigned char>(120 + 4 * (y - 32)) : dot ? 255 : 0;
    }
  scratch_dx = w;
  scratch_dy = h;
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, ref, FILTER_RGBA, "scratch_array-needle"), ref);
}

// A needle quad drawn in a scope is clipped to the window pixels round the texels that can show:
// the picture is byte for byte the one drawn straight (every fragment shaded), turned, scaled,
// inside a clip set before and with a frame that is clear but for a dot, and it shades far
// fewer fragments. Expected counts by hand: the 4 x 28 needle at scale 3 is 12 x 84 pixels; the
// texels round it (two each way, whole cells of 8) make the clip at most 24 x 48 texels, 72 x 144
// pixels and 4 more each way: 80 x 152, against the whole quad's 192 x 192. The counter counts
// whole blocks of 4 x 4 pixels, so a box of w x h pixels counts at most the blocks it touches.
TEST_F(PanelBatchGl, ClearTexelsOfALayerAreNotShaded) {
  constexpr int kNeedle = TEX_REF_INS_FIRST + 40;
  pbg_load_needle(kNeedle);
  struct {
    const char* name;
    float angle_deg;
    int frame;
    bool outer_clip;
    int clip_dx, clip_dy;  // the pixels of the clip at most
  } const cases[] = {
      {"upright", 0.0f, 0, false, 80, 152},
      {"turned 90", 90.0f, 0, false, 152, 80},
      // The needle's box turned 30: its corners span at most 72 cos 30 + 144 sin 30 = 134 by
      // 72 sin 30 + 144 cos 30 = 161 pixels, and 4 more each way.
      {"turned 30", 30.0f, 0, false, 138, 165},
      // The window clip cuts off part of the needle's box: no more than without it.
      {"inside a clip", 0.0f, 0, true, 80, 152},
      // Only the dot's cell, 8 x 8 texels at most: 24 x 24 pixels and 4 more each way.
      {"second frame, a dot", 0.0f, 1, false, 28, 28},
  };
  const auto blocks_touched = [](long n) { return 4 * ((n + 3 + 3) / 4); };
  shaded_fragments_class shaded;
  ASSERT_TRUE(shaded.ok()) << "the rasteriser counts no shaded fragments";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto scene = [&] {
      const panel_gl_struct& gl = PANEL_gl();
      if (c.outer_clip) gl.scissors(0.0f, 0.0f, 256.0f, 180.0f);
      pbg_textured(kNeedle);
      gl.color_rgba(1.0f, 1.0f, 1.0f, 1.0f);
      gl.push_matrix();
      gl.translate(128.0f, 128.0f, 0.0f);
      gl.rotate(-c.angle_deg, 0.0f, 0.0f, 1.0f);
      const float s0 = 0.5f * static_cast<float>(c.frame), s1 = s0 + 0.5f;
      gl.begin(PANEL_GL_QUADS);
      gl.tex_coord(s0, 0.0f);
      gl.vertex(-96.0f, -96.0f);
      gl.tex_coord(s0, 1.0f);
      gl.vertex(-96.0f, 96.0f);
      gl.tex_coord(s1, 1.0f);
      gl.vertex(96.0f, 96.0f);
      gl.tex_coord(s1, 0.0f);
      gl.vertex(96.0f, -96.0f);
      gl.end();
      gl.pop_matrix();
      if (c.outer_clip) gl.scissors_end();
    };
    GLuint64 straight_fragments = 0, batched_fragments = 0;
    std::pair<std::vector<unsigned char>, pbg_state_struct> straight, batched;
    straight_fragments = shaded.count([&] { straight = draw(scene, false); });
    batched_fragments = shaded.count([&] { batched = draw(scene, true); });
    int shown = 0;
    for (size_t k = 0; k < straight.first.size(); k += 4) shown += straight.first[k + 2] != 26;
    EXPECT_GT(shown, 0);  // the layer drew something to compare
    int differ = 0;
    for (size_t k = 0; k < straight.first.size(); ++k)
      differ += straight.first[k] != batched.first[k];
    EXPECT_EQ(differ, 0);
    EXPECT_TRUE(straight.second == batched.second);
    EXPECT_LE(batched_fragments,
              static_cast<GLuint64>(blocks_touched(c.clip_dx) * blocks_touched(c.clip_dy)));
    EXPECT_GE(straight_fragments, static_cast<GLuint64>(c.outer_clip ? 192L * 148 : 192L * 192));
    GL_TEST_expect_no_error();
  }
  tman.unload_texture(kNeedle);
}

}  // namespace
