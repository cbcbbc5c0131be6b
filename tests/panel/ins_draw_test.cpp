// Layer overlays, needle angles, the art colour, the instruments' alert and the at-rest picture,
// checked through the panel recorder.
#include "panel/ins_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/ins_tables.h"
#include "panel/art_contract.h"
#include "tests/panel/panel_draw_fixture.h"

namespace {

using ins_draw_test = panel_draw_test;

bool idt_whole(float v) { return v == std::floor(v); }

TEST_F(ins_draw_test, OverlayFrameChoice) {
  // Layer 1: five frames of 20 x 30 in a 128 x 32 texture.
  layer(1, 100, 30, 128, 32);
  struct overlay_case {
    const char* name;
    int val;
    float num_vals;
    int frame;
  };
  const overlay_case cases[] = {
      {"below the strip", -3, 5, 0},
      {"past the end", 7, 5, 4},
      {"inside", 2, 5, 2},
      {"a single frame", 3, 1, 0},
      {"a fractional count keeps its whole frames", 9, 5.7f, 4},
  };
  for (const overlay_case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_.clear();
    plot_ins_overlay(0, 0, 0, c.val, c.num_vals, 1, 0, 1);
    const auto q = rec_.quads_on(INS_layer_ref(1, 5));
    ASSERT_EQ(q.size(), 1u);
    // Frame f of w = 100 / n pixels spans s from f w / 128 to (f + 1) w / 128.
    const float w = 100.0f / c.num_vals;
    EXPECT_NEAR(q[0].v[0].s, c.frame * w / 128.0f, 1e-6f);
    EXPECT_NEAR(q[0].v[2].s, (c.frame + 1) * w / 128.0f, 1e-6f);
    EXPECT_NEAR(q[0].v[1].t, 30.0f / 32.0f, 1e-6f);
    EXPECT_EQ(rec_.frames_of(5, 1)[0].frame, c.frame);
    EXPECT_TRUE(rec_.faults().empty());
  }
}

TEST_F(ins_draw_test, OverlayPlacesOnWholePixelsUnlessRotated) {
  layer(0, 40, 24, 64, 32);  // two frames of 20 x 24
  ins_size = 0.77f;
  plot_ins_overlay(10.3f, -4.6f, 0, 1, 2, 0, 0, 0);
  plot_ins_overlay(10.3f, -4.6f, 0, 1, 2, 0, 1, 0);
  const auto q = rec_.quads_on(INS_layer_ref(0, 5));
  ASSERT_EQ(q.size(), 2u);
  // Unrotated: centre 207.931 -> 208 and 296.458 -> 296; 15.4 x 18.48 -> 15 x 18, halves 8 and 9.
  const float want_x[4] = {200, 200, 215, 215}, want_y[4] = {287, 305, 305, 287};
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(q[0].v[k].x, want_x[k]) << k;
    EXPECT_FLOAT_EQ(q[0].v[k].y, want_y[k]) << k;
  }
  // Rotated by nothing: the same place, unsnapped.
  bool any_fraction = false;
  for (int k = 0; k < 4; ++k) any_fraction |= !idt_whole(q[1].v[k].x) || !idt_whole(q[1].v[k].y);
  EXPECT_TRUE(any_fraction);
  EXPECT_NEAR(q[1].v[0].x, 10.3f * 0.77f + 200 - 7.7f, 1e-3f);
  EXPECT_TRUE(rec_.faults().empty());
}

TEST_F(ins_draw_test, OverlayTurnsClockwiseForPositiveAngles) {
  layer(2, 10, 40, 16, 64);
  plot_ins_overlay(0, 20, 30, 0, 1, 1, 1, 2);
  const auto rot = rec_.calls_named("rotate");
  ASSERT_EQ(rot.size(), 1u);
  EXPECT_EQ(rot[0].args, (std::vector<float>{-30, 0, 0, 1}));
  const auto f = rec_.frames_of(5, 2);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_NEAR(f[0].angle, 30.0f, 1e-3f);
  EXPECT_NEAR(f[0].x, 200.0f, 1e-3f);
  EXPECT_NEAR(f[0].y, 320.0f, 1e-3f);
  // A needle's top (its second corner) has moved right: clockwise.
  EXPECT_GT(rec_.quads_on(INS_layer_ref(2, 5))[0].v[1].x, 200.0f);
  EXPECT_TRUE(rec_.faults().empty());
}

TEST_F(ins_draw_test, OverlayOfALayerWithoutImageIsAZeroQuad) {
  plot_ins_overlay(3, 4, 45, 2, 3, 0, 1, 3);
  plot_ins_overlay(3, 4, 0, 2, 0, 0, 0, 3);  // a strip of no frames counts as one
  const auto q = rec_.quads_on(INS_layer_ref(3, 5));
  ASSERT_EQ(q.size(), 2u);
  for (const auto& quad : q)
    for (const auto& v : quad.v) {
      EXPECT_EQ(v.s, 0.0f);
      EXPECT_EQ(v.t, 0.0f);
    }
  EXPECT_TRUE(rec_.faults().empty());
}

TEST_F(ins_draw_test, OverlayColourAndState) {
  layer(0, 10, 10, 16, 16);
  struct colour_case {
    const char* name;
    int lit;
    int night;
    float alpha;
    float rgba[4];
  };
  // Unlit: entry 0 (white) times the manual lighting (0.5, 0.25, 1); lit: entry 42 (0.8 grey)
  // untouched by it; night vision: green, the sum clamped to 1.
  const colour_case cases[] = {
      {"unlit", 0, 0, 1.0f, {0.5f, 0.25f, 1.0f, 1.0f}},
      {"lit", 1, 0, 1.0f, {0.8f, 0.8f, 0.8f, 1.0f}},
      {"lit, night vision", 1, 1, 1.0f, {0.0f, 1.0f, 0.0f, 1.0f}},
      {"unlit, faded", 0, 0, 0.5f, {0.5f, 0.25f, 1.0f, 0.5f}},
  };
  for (const colour_case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_.clear();
    ren.night_vision_on = c.night;
    ren.current_alpha = c.alpha;
    plot_ins_overlay(0, 0, 0, 0, 1, c.lit, 0, 0);
    ASSERT_EQ(rec_.prims().size(), 1u);
    const panel_prim_struct& p = rec_.prims()[0];
    EXPECT_EQ(p.color_index, c.lit ? 42 : 0);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(p.rgba[k], c.rgba[k], 1e-6f) << k;
    EXPECT_EQ(p.ref, INS_layer_ref(0, 5));
    const auto state = rec_.calls_named("setstate");
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0].args, (std::vector<float>{1, 1, 3, 5, 9, 11}));
  }
}

TEST_F(ins_draw_test, OverlayOfALayerOutsideTheFourIsFatal) {
  ins_type = 557;
  for (int bad : {-1, 4}) {
    SCOPED_TRACE(bad);
    auto fatal = TEST_fatal_of([&] { plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, bad); });
    ASSERT_TRUE(fatal.has_value());
    EXPECT_EQ(fatal->lines[0], "Out of range layer!");
    EXPECT_EQ(fatal->lines[1], "cockpit:standard six:HSIs:HSI_1_GA.png");
    EXPECT_EQ(fatal->lines[2], "Fixture.acf");
    EXPECT_EQ(fatal->lines[3], "");
    EXPECT_EQ(fatal->file, "p_inline");
  }
  ins_type = 900;
  auto fatal = TEST_fatal_of([] { PANEL_type_alert("Bad instrument type!", "p_update"); });
  ASSERT_TRUE(fatal.has_value());
  EXPECT_EQ(fatal->lines[1], "(no art path)");
}

TEST_F(ins_draw_test, NeedleAnglesOnPlainScales) {
  struct angle_case {
    const char* name;
    float lo_val, lo_ang, hi_val, hi_ang, val, want;
  };
  const angle_case cases[] = {
      {"past the top is held there", 0, -90, 100, 90, 150, 90},
      {"below the bottom", 0, -90, 100, 90, -20, -90},
      {"the middle", 0, -90, 100, 90, 50, 0},
      {"a quarter", 0, 0, 200, 360, 50, 90},
      {"a scale turning back", 0, 90, 10, -90, 2.5f, 45},
      {"no span gives the mean", 5, -90, 5, 30, 7, -30},
  };
  for (const angle_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(val_to_ang(-1, c.lo_val, c.lo_ang, c.hi_val, c.hi_ang, 0, c.val), c.want, 1e-4f);
  }
}

TEST_F(ins_draw_test, NeedleAnglesOnCustomDials) {
  veh_struct& v = veh[0];
  // Dial 3: in use, linear, mirrored. 50 of 0..100 over 0..270 is 135.
  v.cus_rnd_use[3] = 1;
  v.cus_rnd_mirror[3] = 1;
  for (int en = 0; en < 8; ++en) {
    SCOPED_TRACE(en);
    EXPECT_NEAR(val_to_ang(3, 0, 0, 100, 270, en, 50), en % 2 ? 225.0f : 135.0f, 1e-4f);
  }
  // Dial 4: non-linear over -10..10 with the band -2..2 at double resolution across 0..240 deg:
  // 16 units outside at k, 4 inside at 2k, so k = 240 / 24 = 10 deg a unit; the band runs from
  // 80 to 160 degrees.
  v.cus_rnd_use[4] = 1;
  v.cus_non_lin[4] = 1;
  v.cus_rnd_lo_val[4] = -10;
  v.cus_rnd_hi_val[4] = 10;
  v.cus_doub_val[4] = 2;
  struct band_case {
    float val, want;
  };
  const band_case band[] = {{-10, 0}, {-6, 40}, {-2, 80}, {0, 120}, {1, 140},
                            {2, 160}, {5, 190}, {10, 240}, {30, 240}};
  for (const band_case& c : band) {
    SCOPED_TRACE(c.val);
    EXPECT_NEAR(val_to_ang(4, 0, 0, 1, 240, 0, c.val), c.want, 1e-3f);
  }
  // Aircraft values without a band: a dial of no span gives the mean angle, a negative band
  // value (band wider than nothing the other way) leaves the dial linear. Never a NaN.
  struct odd_case {
    const char* name;
    float lo, hi, doub, val, want;
  };
  const odd_case odd[] = {
      {"no span", 5, 5, 2, 7, 120},
      {"no span, no band", 5, 5, 0, 3, 120},
      {"negative band", 0, 100, -5, 25, 60},
      {"band outside the values", 20, 100, 5, 60, 120},
  };
  for (const odd_case& c : odd) {
    SCOPED_TRACE(c.name);
    v.cus_rnd_lo_val[4] = c.lo;
    v.cus_rnd_hi_val[4] = c.hi;
    v.cus_doub_val[4] = c.doub;
    const float a = val_to_ang(4, 0, 0, 1, 240, 0, c.val);
    EXPECT_TRUE(std::isfinite(a));
    EXPECT_NEAR(a, c.want, 1e-3f);
  }
  // A dial number past the aircraft's table is a plain scale.
  EXPECT_NEAR(val_to_ang(ACF_CUS_GAUGES, 0, 0, 100, 270, 1, 50), 135.0f, 1e-4f);
}

TEST_F(ins_draw_test, AtRestDrawsTheLoadedArtScaledIntoItsRectangle) {
  // The tail-number plate: its base (64 x 64) and its lettering, a font, which shows nothing at
  // rest. Only the base is loaded.
  ASSERT_EQ(INS_art(0).base_dx, 64);
  const int base = 1900;
  if (static_cast<int>(tman.ref_dat.size()) <= base) tman.ref_dat.resize(base + 1);
  tman.ref_dat[base].hard_path = bmp_path + ins_path[0];
  tman.ref_dat[base].tex_dx_vis = tman.ref_dat[base].tex_dy_vis = 64;
  tman.ref_dat[base].tex_dx_tot = tman.ref_dat[base].tex_dy_tot = 64;
  tex_hash[bmp_path + ins_path[0]] = base;
  PANEL_plot_ins_at_rest(0, 100, 50, 128, 128);
  const auto q = rec_.quads_on(base);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_FLOAT_EQ(q[0].v[0].x, 100);
  EXPECT_FLOAT_EQ(q[0].v[0].y, 50);
  EXPECT_FLOAT_EQ(q[0].v[2].x, 228);
  EXPECT_FLOAT_EQ(q[0].v[2].y, 178);
  EXPECT_FLOAT_EQ(q[0].v[2].s, 1);
  EXPECT_EQ(rec_.prims().size(), 1u);
  // In the caller's colour: no colour call of its own.
  EXPECT_TRUE(rec_.calls_named("color_index").empty());
  EXPECT_TRUE(rec_.faults().empty());

  // A type none of whose images is loaded draws nothing.
  rec_.clear();
  PANEL_plot_ins_at_rest(557, 0, 0, 100, 100);
  EXPECT_TRUE(rec_.prims().empty());
}

// A transponder head: base, a strip of 4 frames (24 x 24) in layer 0, a lamp strip of 2 frames
// (16 x 16) in layer 1 and a digit font in layer 3, drawn into a rectangle twice the base's size.
// The layers' frame 0 sit centred, doubled; the font shows nothing at rest; a layer whose image is
// not loaded draws nothing and leaves the others in place.
TEST_F(ins_draw_test, AtRestOfATwoLayerTypeScalesEachLayersFirstFrame) {
  constexpr int kType = 200;
  const ins_art_struct& art = INS_art(kType);
  ASSERT_EQ(art.layer[0].kind, ART_FRAMES);
  ASSERT_EQ(art.layer[0].frames, 4);
  ASSERT_EQ(art.layer[1].kind, ART_FRAMES);
  ASSERT_EQ(art.layer[1].frames, 2);
  ASSERT_EQ(art.layer[3].kind, ART_DIGIT_FONT);
  const float bdx = static_cast<float>(art.base_dx), bdy = static_cast<float>(art.base_dy);
  // Reference, path, visible and padded sizes.
  struct image_struct {
    int ref;
    std::string path;
    float dx, dy, tx, ty;
  };
  const image_struct images[] = {
      {1900, ins_path[kType], bdx, bdy, bdx, bdy},
      {1901, INS_layer_path(ins_path[kType], 0), 96, 24, 128, 32},
      {1902, INS_layer_path(ins_path[kType], 1), 32, 16, 32, 16},
      {1903, INS_layer_path(ins_path[kType], 3), 160, 36, 256, 64},
  };
  const float cx = 10.0f + bdx, cy = 20.0f + bdy;  // the rectangle's centre
  // Expected corners (lower left, upper right) and the far texture corner of each drawn image.
  struct want_struct {
    int ref;
    float x0, y0, x1, y1, s, t;
  };
  const want_struct base{1900, 10.0f, 20.0f, 10.0f + 2.0f * bdx, 20.0f + 2.0f * bdy, 1.0f, 1.0f};
  const want_struct strip{1901, cx - 24.0f, cy - 24.0f, cx + 24.0f, cy + 24.0f, 0.1875f, 0.75f};
  const want_struct lamp{1902, cx - 16.0f, cy - 16.0f, cx + 16.0f, cy + 16.0f, 0.5f, 1.0f};
  const struct {
    const char* name;
    bool lamp_loaded;
    std::vector<want_struct> drawn;  // in drawing order
  } cases[] = {
      {"every image loaded", true, {base, strip, lamp}},
      {"the lamp strip missing", false, {base, strip}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const image_struct& im : images) {
      if (static_cast<int>(tman.ref_dat.size()) <= im.ref) tman.ref_dat.resize(im.ref + 1);
      ref_dat_struct& slot = tman.ref_dat[static_cast<size_t>(im.ref)];
      slot.hard_path = bmp_path + im.path;
      slot.tex_dx_vis = im.dx;
      slot.tex_dy_vis = im.dy;
      slot.tex_dx_tot = im.tx;
      slot.tex_dy_tot = im.ty;
      tex_hash[bmp_path + im.path] = im.ref;
    }
    if (!c.lamp_loaded) tex_hash.erase(bmp_path + images[2].path);
    rec_.clear();
    PANEL_plot_ins_at_rest(kType, 10.0f, 20.0f, 2.0f * bdx, 2.0f * bdy);
    EXPECT_TRUE(rec_.faults().empty());
    ASSERT_EQ(rec_.prims().size(), c.drawn.size());
    for (size_t k = 0; k < c.drawn.size(); ++k) {
      const want_struct& w = c.drawn[k];
      SCOPED_TRACE(w.ref);
      const panel_prim_struct& p = rec_.prims()[k];
      EXPECT_EQ(p.ref, w.ref);
      ASSERT_EQ(p.v.size(), 4u);
      EXPECT_FLOAT_EQ(p.v[0].x, w.x0);
      EXPECT_FLOAT_EQ(p.v[0].y, w.y0);
      EXPECT_FLOAT_EQ(p.v[2].x, w.x1);
      EXPECT_FLOAT_EQ(p.v[2].y, w.y1);
      EXPECT_FLOAT_EQ(p.v[0].s, 0.0f);  // frame 0
      EXPECT_FLOAT_EQ(p.v[0].t, 0.0f);
      EXPECT_FLOAT_EQ(p.v[2].s, w.s);
      EXPECT_FLOAT_EQ(p.v[2].t, w.t);
    }
    EXPECT_TRUE(rec_.quads_on(1903).empty());
  }
}

TEST(art_contract_test, RowsOfTheCoreTypes) {
  // The tail-number plate's lettering: one row of the text font, unlit.
  const ins_layer_art_struct& tail = INS_art(0).layer[3];
  EXPECT_EQ(tail.kind, ART_TEXT_FONT);
  EXPECT_EQ(tail.rows, 1);
  EXPECT_EQ(tail.frames, 53);
  EXPECT_EQ(tail.width % 53, 0);
  EXPECT_EQ(tail.lit, 0);
  for (int L = 0; L < 3; ++L) EXPECT_EQ(INS_art(0).layer[L].kind, ART_NONE);
  // Types that draw nothing live are specified with no layers.
  for (int type : {131, 132, 209, 213, 217, 626, 629}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(INS_art(type).specified, 1);
    for (const ins_layer_art_struct& l : INS_art(type).layer) EXPECT_EQ(l.kind, ART_NONE);
  }
  // The glass HSIs' label pictures sit at fixed pixels: their strips have exact widths.
  struct strip_case {
    int type, frames, width, min_height;
  };
  for (const strip_case& c : {strip_case{566, 13, 208, 128}, strip_case{567, 26, 312, 216},
                              strip_case{568, 27, 324, 216}, strip_case{569, 13, 208, 128}}) {
    SCOPED_TRACE(c.type);
    const ins_layer_art_struct& l = INS_art(c.type).layer[1];
    EXPECT_EQ(l.frames, c.frames);
    EXPECT_EQ(l.width, c.width);
    EXPECT_GE(l.height, c.min_height);
  }
  // Base sizes by family; outside the table an empty row.
  EXPECT_EQ(INS_art(555).base_dx, 128);
  EXPECT_EQ(INS_art(177).base_dx, 256);
  EXPECT_EQ(INS_art(177).base_dy, 84);
  EXPECT_EQ(INS_art(377).base_dy, 32);
  EXPECT_EQ(INS_art(-1).base_dx, 0);
  EXPECT_EQ(INS_art(654).specified, 0);
  EXPECT_EQ(INS_layer_path("cockpit:supplement:tailnum.png", 3), "cockpit:supplement:tailnum-4.png");
  EXPECT_EQ(INS_layer_ref(3, 299), 1841);
}

}  // namespace
