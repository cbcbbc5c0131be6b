// The 2-D overlay under GL: what the sunglasses, the tint, the statistics panel and the
// night-vision static leave on the screen over a known background, the generated status texts
// read back and shown, and a whole frame's aiming cross.
#include "render/overlay.h"
#include "render/overlay_internal.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/stl_struct.h"
#include "render/ren_stats.h"
#include "render/render_hooks.h"
#include "render/world_scene.h"
#include "scenery/draw/draw_settings.h"
#include "shell/lang_texts.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/tex_scale.h"
#include "shell/text_ids.h"
#include "shell/tman.h"
#include "tests/support/gl/shell_gl_fixture.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/test_support.h"

namespace {

constexpr int kOgBackground = 61;    // a palette entry the test fills the screen with
constexpr float kOgGrey = 0.6f;      // its grey level
constexpr int kOgTolerance = 3;      // per channel, for llvmpipe's rounding

using og_rgba = std::array<unsigned char, 4>;

int og_level(float v) { return static_cast<int>(std::lround(255.0f * v)); }

bool og_near(const og_rgba& px, int r, int g, int b) {
  return std::abs(px[0] - r) <= kOgTolerance && std::abs(px[1] - g) <= kOgTolerance &&
         std::abs(px[2] - b) <= kOgTolerance;
}

std::string og_str(const og_rgba& px) {
  return std::to_string(px[0]) + "," + std::to_string(px[1]) + "," + std::to_string(px[2]);
}

struct og_text_struct {
  float x, y;
  std::string text;
};
std::vector<og_text_struct> og_texts;
void og_observe(int, float x, float y, const std::string& text, int) {
  og_texts.push_back({x, y, text});
}

int og_settings[4] = {};  // warn_text, output_ren_specs, draw_gload, text_out

class OverlayGL : public gl_shell_test_class {
 protected:
  void SetUp() override {
    gl_shell_test_class::SetUp();
    saved_ren_ = std::make_unique<ren_struct>(ren);
    saved_veh_ = std::make_unique<veh_struct>(veh[0]);
    saved_flt_ = std::make_unique<flt_struct>(flt[0]);
    saved_stl_ = std::make_unique<stl_struct>(stl);
    saved_net_ = net;
    std::memcpy(saved_palette_, col_rgb, sizeof col_rgb);
    saved_light_[0] = r_manual_lighting;
    saved_light_[1] = g_manual_lighting;
    saved_light_[2] = b_manual_lighting;

    OVL_reset();
    RENDER_reset_hooks();
    std::fill(std::begin(og_settings), std::end(og_settings), 0);
    draw_settings_struct d;
    d.warn_text = &og_settings[0];
    d.output_ren_specs = &og_settings[1];
    d.draw_gload = &og_settings[2];
    d.text_out = &og_settings[3];
    DRAW_bind_settings(d);

    ren.view_type_act = 1519;
    ren.current_alpha = 1;
    ren.sunglasses_on = ren.night_vision_on = 0;
    ren.glare_rat = 0;
    mnw.has_joy = 1;  // no aiming mark unless a case asks
    mnw.mouse_is_joy = 0;
    mnw.replay_mode = 0;
    mnw.paused = 0;
    mnw.typing_message = 0;
    mnw.prd_FM = 0.05f;
    mnw.first_miss_cycle = 0;
    mnw.win_x = mnw.win_y = 0;
    std::fill(std::begin(mnw.Breal), std::end(mnw.Breal), 0);
    std::fill(std::begin(mnw.Psumm), std::end(mnw.Psumm), 0);
    std::fill(std::begin(veh[0].ins_type), std::end(veh[0].ins_type), -1);
    flt[0].g_nrml = 1;
    stl.has_text_disp = stl.has_checklist = 0;
    std::memset(static_cast<void*>(&net), 0, sizeof net);
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1;
    OGL_set_fixed_colors();  // the cross's white, the static's green
    OGL_assigncolor(kOgBackground, kOgGrey, kOgGrey, kOgGrey);
    og_texts.clear();
  }

  void TearDown() override {
    OGL_set_string_observer(nullptr);
    WORLD_reset_frame_steps();
    OVL_reset();
    DRAW_reset_settings();
    RENDER_reset_hooks();
    ren = *saved_ren_;
    veh[0] = *saved_veh_;
    flt[0] = *saved_flt_;
    stl = *saved_stl_;
    net = saved_net_;
    std::memcpy(col_rgb, saved_palette_, sizeof col_rgb);
    r_manual_lighting = saved_light_[0];
    g_manual_lighting = saved_light_[1];
    b_manual_lighting = saved_light_[2];
    gl_shell_test_class::TearDown();
  }

  // The known background, then one overlay.
  static void frame() {
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    OGL_fill_screen(kOgBackground);
    WORLD_scene_2d_overlay();
  }

  std::unique_ptr<ren_struct> saved_ren_;
  std::unique_ptr<veh_struct> saved_veh_;
  std::unique_ptr<flt_struct> saved_flt_;
  std::unique_ptr<stl_struct> saved_stl_;
  inet_struct saved_net_{};
  float saved_palette_[94][3] = {};
  float saved_light_[3] = {};
};

// Nothing switched on leaves the background as it was.
TEST_F(OverlayGL, QuietFrameLeavesTheBackground) {
  frame();
  const int g = og_level(kOgGrey);
  for (const auto& [x, y] : {std::pair{5, 5}, std::pair{512, 384}, std::pair{1018, 760}})
    EXPECT_TRUE(og_near(GL_TEST_read_pixel(x, y), g, g, g)) << x << "," << y;
}

// Sunglasses darken the whole window by black at 0.2; the glare's veil lightens it by white at
// 0.75 x glare.
TEST_F(OverlayGL, SunglassesAndGlareOverTheWholeWindow) {
  struct row_struct {
    const char* what;
    int sunglasses;
    float glare;
    float level;  // the grey expected everywhere
  };
  const row_struct rows[] = {
      {"sunglasses", 1, 0, kOgGrey * 0.8f},
      {"glare 0.4", 0, 0.4f, kOgGrey * 0.7f + 0.3f},
      {"both", 1, 0.4f, kOgGrey * 0.8f * 0.7f + 0.3f},
  };
  for (const row_struct& row : rows) {
    SCOPED_TRACE(row.what);
    ren.sunglasses_on = row.sunglasses;
    ren.glare_rat = row.glare;
    frame();
    const int g = og_level(row.level);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{512, 384}, std::pair{1023, 767},
                               std::pair{3, 700}}) {
      const og_rgba px = GL_TEST_read_pixel(x, y);
      EXPECT_TRUE(og_near(px, g, g, g)) << x << "," << y << ": " << og_str(px) << " want " << g;
    }
  }
}

// Red-out's veil: red at the level's opacity, from the lag the frames ran.
TEST_F(OverlayGL, RedOutTintsRed) {
  og_settings[2] = 1;  // g-load effects on
  ovl_tint_levels_struct lv;
  lv.g_redout = 0.5f / 0.95f;  // one frame of 0.05 s at 1 g takes it to 0.5
  OVL_set_tint_levels(lv);
  frame();
  EXPECT_NEAR(OVL_tint_levels().g_redout, 0.5f, 1e-5f);
  const og_rgba px = GL_TEST_read_pixel(300, 200);
  EXPECT_TRUE(og_near(px, og_level(kOgGrey * 0.5f + 0.5f), og_level(kOgGrey * 0.5f),
                      og_level(kOgGrey * 0.5f)))
      << og_str(px);
}

// The statistics panel's grey boxes sit in their cells; the gaps between them stay clear.
TEST_F(OverlayGL, StatisticsBoxesAtTheirPlaces) {
  og_settings[1] = 1;
  frame();
  const int clear = og_level(kOgGrey), dark = og_level(kOgGrey * 0.5f);
  struct probe_struct {
    int x, y;
    int want;
  };
  const probe_struct probes[] = {
      {17 + 85, 683 + 20, dark},   // first cell, right of its texts
      {817 + 85, 683 + 20, dark},  // the debug cell
      {517 + 85, 533 + 20, dark},
      {417 + 85, 433 + 20, dark},  // the last cell
      {17 + 95, 683 + 20, clear},  // between two cells of a row
      {17 + 50, 683 - 5, clear},   // between two rows
      {517 + 50, 683 + 20, clear}, // an empty cell of the first row
      {217 + 50, 633 + 20, clear}, // an empty cell of the second row
      {517 + 50, 433 + 20, clear}, // an empty cell of the last row
      {512, 300, clear},           // below the panel
  };
  for (const probe_struct& p : probes) {
    const og_rgba px = GL_TEST_read_pixel(p.x, p.y);
    EXPECT_TRUE(og_near(px, p.want, p.want, p.want))
        << p.x << "," << p.y << ": " << og_str(px) << " want " << p.want;
  }
}

// The panel draws all its boxes before its texts: the picture must be the one drawn cell by cell,
// box and then its texts. A glyph sheet of varied colours and opacities makes every text pixel a
// blend that would differ if a box darkened a text or a text lay under the wrong box.
TEST_F(OverlayGL, StatisticsPanelLooksAsDrawnCellByCell) {
  std::vector<unsigned char> sheet(512 * 512 * 4);
  for (size_t i = 0; i < sheet.size(); ++i)
    sheet[i] = static_cast<unsigned char>((i * 37 + i / 2048 * 11) & 255);
  OGL_charset_struct mono;
  ASSERT_TRUE(OGL_charset_info(CHARSET_MONO, &mono));
  GL_TEST_upload_ref(mono.tex_ref, 512, 512, sheet);
  ren.num_tri_draw = 12345678;
  ren.stat_far_clip = 40000;
  const auto screen = [] {
    std::vector<unsigned char> px(1024 * 768 * 4);
    glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  };
  og_settings[1] = 1;
  frame();
  const std::vector<unsigned char> panel = screen();

  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  OGL_fill_screen(kOgBackground);
  OVL_emit(RSTAT_items(ren, mnw.prd_FM));
  EXPECT_TRUE(screen() == panel);

  // The texts did draw: the boxes alone give another picture.
  OGL_fill_screen(kOgBackground);
  for (const ovl_item_struct& it : RSTAT_items(ren, mnw.prd_FM))
    if (it.kind == OVL_GRAYRECT) OVL_emit({it});
  EXPECT_FALSE(screen() == panel);
}

// Night vision lays the static (texture 323) over the window, green, and different from pixel to
// pixel.
TEST_F(OverlayGL, NightVisionStatic) {
  // A noise texture: every texel its own grey.
  constexpr int kOgSide = 64;
  scratch_dx = scratch_dy = kOgSide;
  for (int y = 0; y < kOgSide; ++y)
    for (int x = 0; x < kOgSide; ++x) {
      unsigned char* p = &scratch_array[(y * kOgSide + x) * 4];
      p[0] = p[1] = p[2] = static_cast<unsigned char>((x * 37 + y * 91) % 256);
      p[3] = 255;
    }
  ASSERT_EQ(tman.load_texture(1, LOAD_TEXTURE, OVL_STATIC_TEX, FILTER_RGBA, "scratch_array"),
            OVL_STATIC_TEX);
  tman.reset_bind();
  OGL_assigncolor(kOgBackground, 0, 0, 0);
  ren.night_vision_on = 1;
  frame();
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, OVL_STATIC_TEX);
  std::set<int> greens;
  for (int y = 100; y < 700; y += 37)
    for (int x = 100; x < 1000; x += 41) {
      const og_rgba px = GL_TEST_read_pixel(x, y);
      EXPECT_LE(px[0], 1) << x << "," << y;
      EXPECT_LE(px[2], 1) << x << "," << y;
      greens.insert(px[1]);
    }
  EXPECT_GT(greens.size(), 4u);
  EXPECT_GT(*greens.rbegin(), 10);
  tman.unload_texture(OVL_STATIC_TEX);
}

// The status texts the generator wrote read back from every language folder of a copy of the
// tree; the English wording is what a paused frame shows.
TEST_F(OverlayGL, GeneratedStatusTextsReadBackAndShow) {
  temp_folder_class tmp;
  const std::string tree = TEST_copy_generated_folders(tmp.path() + "/Corvessa", {"Resources/text"});
  ASSERT_FALSE(tree.empty());
  std::vector<std::string> english;
  for (int lang = 0; lang < LANG_COUNT; ++lang) {
    std::string folder = LANG_FOLDERS[lang];
    folder.pop_back();  // the ':' that ends the folder
    SCOPED_TRACE(folder);
    std::vector<std::string> texts(STL_TEXTS);
    std::vector<lang_fault_struct> faults;
    MACIBM_read_text_file(tree + "/Resources/text/" + folder + "/" + LANG_program_file(PROG_AVIORNA),
                          texts.data(), &faults);
    EXPECT_TRUE(faults.empty());
    std::vector<std::string> ours;
    for (int n : TXT_SIM_OVERLAY_IDS) {
      EXPECT_FALSE(texts[n].empty()) << n;
      // Short lines that fit their grey box over the screen's right-hand column.
      EXPECT_LE(str_dx(texts[n]), 2 * (1024 - 898)) << n;
      ours.push_back(texts[n]);
    }
    if (lang == 0)
      english = ours;
    else
      EXPECT_EQ(ours, english);  // every folder holds the English texts
  }

  MACIBM_read_text_file(tree + "/Resources/text/english/" + LANG_program_file(PROG_AVIORNA),
                        stl.text, nullptr);
  mnw.paused = 1;
  OGL_set_string_observer(og_observe);
  frame();
  OGL_set_string_observer(nullptr);
  const std::string& wording = stl.text[TXT_OVL_PAUSED];
  ASSERT_EQ(og_texts.size(), 1u);
  EXPECT_EQ(og_texts[0].text, wording);
  EXPECT_NEAR(og_texts[0].x + 0.5f * str_dx(wording), 512, 1);
  EXPECT_NEAR(og_texts[0].y, 768 - 110, 1);
  // Its grey box darkens the background just below the text's line.
  const og_rgba px = GL_TEST_read_pixel(static_cast<int>(og_texts[0].x) - 1, 768 - 111);
  EXPECT_TRUE(og_near(px, og_level(kOgGrey * 0.5f), og_level(kOgGrey * 0.5f),
                      og_level(kOgGrey * 0.5f)))
      << og_str(px);
}

// A whole frame (the frame's world pass, then the overlay) flown from the keyboard shows the
// aiming cross at the centre of an outside view.
TEST_F(OverlayGL, WholeFrameShowsTheAimingCross) {
  mnw.has_joy = 0;
  mnw.YK_roll = mnw.YK_ptch = 0;
  ren.elum_renders = 1;
  world_frame_steps_struct steps;
  steps.per_dome = [] { OGL_fill_screen(kOgBackground); };
  WORLD_set_frame_steps(steps);
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
  WORLD_scene_all_cases();
  const int clear = og_level(kOgGrey);
  const int lit = og_level(0.5f * kOgGrey + 0.5f);  // white at half opacity
  // Whether a pixel of the box x0..x1, y0..y1 shows the cross (lines fall on one pixel of the
  // two either side of their logical place).
  auto any_lit = [&](int x0, int x1, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (og_near(GL_TEST_read_pixel(x, y), lit, lit, lit)) return true;
    return false;
  };
  // The cross's arms, 5 each way from (512, 384); the diagonals between them stay clear.
  EXPECT_TRUE(any_lit(511, 513, 387, 387)) << "upper arm";
  EXPECT_TRUE(any_lit(511, 513, 381, 381)) << "lower arm";
  EXPECT_TRUE(any_lit(515, 515, 383, 385)) << "right arm";
  EXPECT_TRUE(any_lit(509, 509, 383, 385)) << "left arm";
  for (const auto& [x, y] : {std::pair{516, 388}, std::pair{508, 380}, std::pair{520, 384},
                             std::pair{512, 392}})
    EXPECT_TRUE(og_near(GL_TEST_read_pixel(x, y), clear, clear, clear)) << x << "," << y;
}

}  // namespace
