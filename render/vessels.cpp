// The four vessel builders: each fills the point tables and emits its vessel's surfaces, deck,
// lines, lattices, railings, legs and braces once, into the display list its caller compiles.
//
// Textures: 307 the surfaces picture (its regions below), 308 the carrier's flight deck, 119 the
// helipad, 107 pavement. Quads between two stations a and b of a table run (upper a, lower a,
// lower b, upper b), so with the tables' corner order every face points outward.
#include "render/vessels.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/hl_types.h"
#include "core/quad_normal.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "scenery/draw/obj_gl.h"
#include "shell/ogl_setstate.h"

namespace {

constexpr double BUILD_DEG = 3.14159265358979323846 / 180.0;

constexpr int TEX_HELIPAD = 119;
constexpr int TEX_PAVEMENT = 107;

// Regions of the surfaces picture as (s1, t1, s2, t2): corners 1 to 4 of a quad get (s1, t1),
// (s1, t2), (s2, t2), (s2, t1).
struct st_region {
  float s1, t1, s2, t2;
};
constexpr st_region REG_HULL = {0.5f, 1.0f, 0.75f, 0.5f};
constexpr st_region REG_PLATING = {0.0f, 0.5f, 0.25f, 1.0f};
constexpr st_region REG_SUPER = {0.25f, 0.5f, 0.5f, 1.0f};
constexpr st_region REG_RIM = {0.25f, 0.0f, 0.5f, 0.5f};
// The island's column: t grows with height above the deck, 0.5 at the deck to 1.0 at 15 m.
constexpr float ISLAND_S1 = 0.75f, ISLAND_S2 = 1.0f, ISLAND_TOP_V = 15.0f;

// Palette entries of the lines and lattices.
constexpr int COL_LINES = 6;
constexpr int COL_LATTICE_EVEN = 4;
constexpr int COL_DERRICK = 3;
constexpr int COL_HOOKS = 9;

const float UP[3] = {0.0f, 1.0f, 0.0f};

void emit_quad_normal(const obj_gl_struct& gl, const float* p1, const float* p2,
                      const float* p3) {
  float n[3];
  quad_normal(p1, p2, p3, n);
  gl.normal(n);
}

// One quad with a region of the bound texture.
void quad_st(const obj_gl_struct& gl, const float* p1, const float* p2, const float* p3,
             const float* p4, const st_region& r) {
  emit_quad_normal(gl, p1, p2, p3);
  gl.tex_coord(r.s1, r.t1);
  gl.vertex(p1);
  gl.tex_coord(r.s1, r.t2);
  gl.vertex(p2);
  gl.tex_coord(r.s2, r.t2);
  gl.vertex(p3);
  gl.tex_coord(r.s2, r.t1);
  gl.vertex(p4);
}

// One quad with the whole bound texture: corners (1, 1), (1, 0), (0, 0), (0, 1).
void quad_whole(const obj_gl_struct& gl, const float* p1, const float* p2, const float* p3,
                const float* p4) {
  emit_quad_normal(gl, p1, p2, p3);
  gl.tex_coord(1.0f, 1.0f);
  gl.vertex(p1);
  gl.tex_coord(1.0f, 0.0f);
  gl.vertex(p2);
  gl.tex_coord(0.0f, 0.0f);
  gl.vertex(p3);
  gl.tex_coord(0.0f, 1.0f);
  gl.vertex(p4);
}

// The side between stations a and b of a pair table.
void side(const obj_gl_struct& gl, const float (*t)[2][3], int a, int b, const st_region& r) {
  quad_st(gl, t[a][1], t[a][0], t[b][0], t[b][1], r);
}
// A face through the upper points of four pairs.
void top(const obj_gl_struct& gl, const float (*t)[2][3], int a, int b, int c, int d,
         const st_region& r) {
  quad_st(gl, t[a][1], t[b][1], t[c][1], t[d][1], r);
}
// The four sides of a block of four pairs starting at k.
void block_sides(const obj_gl_struct& gl, const float (*t)[2][3], int k, const st_region& r) {
  for (int i = 0; i < 4; ++i) side(gl, t, k + i, k + (i + 1) % 4, r);
}

void surface_state(const obj_gl_struct& gl, int tex_ref) {
  gl.setstate(fog_on, 1, lit_on, blend_none, depth_test_on, depth_write_on);
  gl.bind_ref(tex_ref, 0, 0);
}
void line_state(const obj_gl_struct& gl) {
  gl.setstate(fog_on, 0, lit_on, blend_none, depth_test_on, depth_write_on);
}

// A line colour: dimmed by the cockpit's manual lighting, green under night vision, at the
// global opacity (opaque above 0.99).
void line_rgb(const obj_gl_struct& gl, float r, float g, float b) {
  r *= r_manual_lighting, g *= g_manual_lighting, b *= b_manual_lighting;
  if (ren.night_vision_on) {
    g = std::clamp(r + g + b, 0.0f, 1.0f);
    r = 0.0f, b = 0.0f;
  }
  const float a = ren.current_alpha;
  gl.color(r, g, b, a > 0.99f ? 1.0f : a);
}
void line_index(const obj_gl_struct& gl, int index) {
  line_rgb(gl, col_rgb[index][0], col_rgb[index][1], col_rgb[index][2]);
}

struct segment {
  float x1, y1, z1, x2, y2, z2;
};
template <int N>
void line_block(const obj_gl_struct& gl, const segment (&segs)[N]) {
  gl.normal(UP);
  gl.begin(GL_LINES);
  for (const segment& s : segs) {
    const float a[3] = {s.x1, s.y1, s.z1}, b[3] = {s.x2, s.y2, s.z2};
    gl.vertex(a);
    gl.vertex(b);
  }
  gl.end();
}

// ---- lattices ----

// A triangular truss of count + 1 bays of height del standing on `foot` and turned by rot_deg
// about the z axis (0 upright). Bay i has its uprights at scale f(i) and its colour from
// colour(i); the strip visits A1, B0, B1, C0, C1, A0, A1, B1, C1, A1 per bay (A at +z, B at -x,
// C at +x; 0 the bay's bottom, 1 its top).
template <class ScaleFn, class ColourFn>
void lattice(const obj_gl_struct& gl, const float foot[3], int count, float del, float rot_deg,
             ScaleFn scale, ColourFn colour) {
  const float c = float(std::cos(rot_deg * BUILD_DEG)), s = float(std::sin(rot_deg * BUILD_DEG));
  auto emit = [&](float x, float y, float z) {
    const float v[3] = {foot[0] + x * c - y * s, foot[1] + x * s + y * c, foot[2] + z};
    gl.vertex(v);
  };
  gl.normal(UP);
  gl.begin(GL_LINE_STRIP);
  for (int bay = 0; bay <= count; ++bay) {
    colour(bay);
    const float f = scale(bay);
    const float y0 = float(bay) * del, y1 = y0 + del;
    const float up[3][2] = {{0.0f, 5.0f * f}, {-4.33f * f, -2.5f * f}, {4.33f * f, -2.5f * f}};
    // (upright, top?) in strip order.
    constexpr int seq[10][2] = {{0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1},
                                {0, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 1}};
    for (const auto& q : seq) emit(up[q[0]][0], q[1] ? y1 : y0, up[q[0]][1]);
  }
  gl.end();
}

// ---- tubes of the rig ----

// A vertical cylinder around (x, z) from y_top down to y_bot, or a slanted tube between two
// centres: every angle step a column of (top, bottom) vertices with the outward normal and the
// rim region wrapped once around.
void tube(const obj_gl_struct& gl, const float top_c[3], const float bot_c[3], float radius,
          int step_deg) {
  gl.begin(GL_QUAD_STRIP);
  for (int a = 0; a <= 360; a += step_deg) {
    const float sa = float(std::sin(a * BUILD_DEG)), ca = float(std::cos(a * BUILD_DEG));
    const float n[3] = {sa, 0.0f, -ca};
    const float s = float(a) / 1440.0f + 0.25f;
    gl.normal(n);
    gl.tex_coord(s, 0.0f);
    const float vt[3] = {top_c[0] + radius * sa, top_c[1], top_c[2] - radius * ca};
    gl.vertex(vt);
    gl.tex_coord(s, 0.5f);
    const float vb[3] = {bot_c[0] + radius * sa, bot_c[1], bot_c[2] - radius * ca};
    gl.vertex(vb);
  }
  gl.end();
}

// A railing around box k: posts (bottom, top) every `spacing` metres, `per_side` on each side,
// each post's top joined to the next post's bottom. dirs: the four sides' (dx, dz) in order.
void railing(const obj_gl_struct& gl, int box, int per_side, float spacing, float y_bot,
             float y_top, const float (&dirs)[4][2]) {
  float x = orig_pxyz[4 * box][0][0], z = orig_pxyz[4 * box][0][2];
  gl.normal(UP);
  gl.begin(GL_LINE_STRIP);
  for (int side_i = 0; side_i < 4; ++side_i) {
    for (int p = 0; p < per_side; ++p) {
      const float bot[3] = {x, y_bot, z}, topv[3] = {x, y_top, z};
      gl.vertex(bot);
      gl.vertex(topv);
      x += dirs[side_i][0] * spacing;
      z += dirs[side_i][1] * spacing;
    }
  }
  gl.end();
}

}  // namespace

void build_a_carr() {
  VESSEL_fill_tables();
  const obj_gl_struct& gl = OBJ_gl();
  const auto* t = carr_pxyz;

  surface_state(gl, WTEX_REF_SURFACES);
  gl.begin(GL_QUADS);
  for (int i = 0; i < 7; ++i) side(gl, t, i, (i + 1) % 7, REG_HULL);
  for (int i = 0; i < 5; ++i) side(gl, t, 7 + i, 7 + (i + 1) % 5, REG_PLATING);
  constexpr int deck_edge[12] = {12, 18, 19, 20, 13, 14, 15, 16, 22, 23, 21, 17};
  for (int i = 0; i < 12; ++i) side(gl, t, deck_edge[i], deck_edge[(i + 1) % 12], REG_PLATING);
  top(gl, t, 6, 0, 1, 5, REG_SUPER);  // the stern overhang's cover
  quad_st(gl, t[43][0], t[40][0], t[41][0], t[42][0], REG_SUPER);  // island roof
  constexpr int mast[4][4] = {{44, 45, 49, 48}, {45, 46, 50, 49}, {46, 47, 51, 50}, {47, 44, 48, 51}};
  for (const auto& m : mast) quad_st(gl, t[m[0]][0], t[m[1]][0], t[m[2]][0], t[m[3]][0], REG_PLATING);
  for (int k = 0; k < 4; ++k) {
    const int b = 24 + 4 * k;
    const float v_lo = t[b][0][1] - t[24][0][1], v_hi = t[b + 4][0][1] - t[24][0][1];
    const st_region r = {ISLAND_S1, 0.5f + 0.5f * v_lo / ISLAND_TOP_V, ISLAND_S2,
                         0.5f + 0.5f * v_hi / ISLAND_TOP_V};
    for (int c = 0; c < 4; ++c) {
      const int lo0 = b + (c + 1) % 4, lo1 = b + c;
      quad_st(gl, t[lo0][0], t[lo0 + 4][0], t[lo1 + 4][0], t[lo1][0], r);
    }
  }
  gl.end();

  // The flight deck: one picture laid flat over all four deck quads, x -35 to 36, z 160 to -154.
  surface_state(gl, WTEX_REF_DECK);
  gl.begin(GL_QUADS);
  constexpr int deck_quads[4][4] = {{12, 13, 16, 17}, {13, 14, 15, 16}, {19, 20, 13, 18}, {21, 16, 22, 23}};
  for (const auto& q : deck_quads)
    OGL_3dquad_range(t[q[0]][1], t[q[1]][1], t[q[2]][1], t[q[3]][1], -35.0f, 160.0f, 71.0f,
                     -314.0f, 0.0f, 0.0f, 1.0f, 1.0f);
  gl.end();

  line_state(gl);
  line_index(gl, COL_LINES);
  static const segment mast_lines[11] = {
      {28, 51, 11, 28, 60, 11}, {25, 55, 11, 31, 55, 11}, {28, 55, 8, 28, 55, 14},
      {18, 51, 11, 38, 51, 11}, {20, 50, 11, 36, 50, 11}, {28, 46, 11, 24, 50, 11},
      {28, 46, 11, 32, 50, 11}, {28, 45, 1, 28, 45, 21},  {28, 44, 3, 28, 44, 19},
      {28, 40, 11, 28, 44, 7},  {28, 40, 11, 28, 44, 15}};
  line_block(gl, mast_lines);
}

void build_a_frig() {
  VESSEL_fill_tables();
  const obj_gl_struct& gl = OBJ_gl();
  const auto* t = frig_pxyz;

  surface_state(gl, WTEX_REF_SURFACES);
  gl.begin(GL_QUADS);
  top(gl, t, 5, 5, 6, 7, REG_PLATING);    // bow triangle
  top(gl, t, 8, 4, 5, 7, REG_PLATING);    // main deck
  top(gl, t, 9, 3, 4, 8, REG_PLATING);    // step down to the helideck
  top(gl, t, 11, 1, 2, 10, REG_PLATING);  // step down to the stern deck
  top(gl, t, 12, 0, 1, 11, REG_PLATING);  // stern deck
  for (int k = 13; k <= 37; k += 4) {
    const st_region& r = k >= 33 ? REG_SUPER : REG_PLATING;
    block_sides(gl, t, k, r);
    top(gl, t, k + 3, k, k + 1, k + 2, r);
  }
  // Stations 1-2, 3-4, 8-9 and 10-11 share their x and z: no side between them.
  constexpr int hull[9][2] = {{0, 1}, {2, 3}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {9, 10}, {11, 12}, {12, 0}};
  for (const auto& h : hull) side(gl, t, h[0], h[1], REG_HULL);
  gl.end();

  surface_state(gl, TEX_HELIPAD);
  gl.begin(GL_QUADS);
  quad_whole(gl, t[9][1], t[10][1], t[2][1], t[3][1]);
  gl.end();

  line_state(gl);
  line_index(gl, COL_LINES);
  static const segment mast_lines[10] = {
      {0, 50, -20, 0, 60, -17.7f},     {-6, 50, -20, 6, 50, -20},    {0, 46, -21, -4, 50, -20},
      {0, 46, -21, 4, 50, -20},        {0, 44, -21, 0, 44, -28},     {0, 40, -22.4f, 0, 44, -26.4f},
      {-8, 38, -23, 8, 38, -23},       {-10, 37, -23, 10, 37, -23},  {0, 33, -24, -4, 37, -23},
      {0, 33, -24, 4, 37, -23}};
  line_block(gl, mast_lines);
}

void build_a_opla() {
  VESSEL_fill_tables();
  const obj_gl_struct& gl = OBJ_gl();
  const auto* t = opla_pxyz;

  surface_state(gl, TEX_HELIPAD);
  gl.begin(GL_QUADS);
  quad_whole(gl, t[2][1], t[3][1], t[0][1], t[1][1]);
  gl.end();

  surface_state(gl, TEX_PAVEMENT);
  gl.begin(GL_QUADS);
  quad_whole(gl, t[11][1], t[8][1], t[9][1], t[10][1]);   // module roof
  quad_whole(gl, t[15][1], t[12][1], t[13][1], t[14][1]);  // derrick column top
  gl.end();

  surface_state(gl, WTEX_REF_SURFACES);
  gl.begin(GL_QUADS);
  top(gl, t, 7, 4, 5, 6, REG_PLATING);  // main deck
  block_sides(gl, t, 4, REG_PLATING);
  block_sides(gl, t, 0, REG_RIM);  // helideck rim
  block_sides(gl, t, 8, REG_SUPER);
  block_sides(gl, t, 12, REG_SUPER);
  gl.end();

  line_state(gl);
  // Legs: grey near the water, red and white stripes from bay 10 up.
  auto stripes = [&](int bay) {
    const float g = 0.5f * std::clamp(1.0f - 0.1f * float(bay), 0.0f, 1.0f);
    if (bay % 2 == 0)
      line_rgb(gl, 1.0f - g, g, g);
    else
      line_rgb(gl, 1.0f - g, 1.0f - g, 1.0f - g);
  };
  auto unit_scale = [](int) { return 1.0f; };
  auto derrick_colour = [&](int) { line_index(gl, COL_DERRICK); };
  const float legs[3][3] = {{0, 0, 40}, {-28, 0, -33}, {28, 0, -33}};
  for (const auto& foot : legs) lattice(gl, foot, 20, 5.0f, 0.0f, unit_scale, stripes);
  const float derrick_foot[3] = {0, 61, 0};
  lattice(gl, derrick_foot, 20, 5.0f, 0.0f, [](int bay) { return 3.0f - 0.125f * float(bay); },
          derrick_colour);
  const float post_foot[3] = {0, 54, 65};
  lattice(gl, post_foot, 1, 2.5f, 0.0f, unit_scale, derrick_colour);
}

void build_a_orig() {
  VESSEL_fill_tables();
  const obj_gl_struct& gl = OBJ_gl();
  const auto* t = orig_pxyz;

  auto side_region = [](int k) -> const st_region& {
    if ((k >= 1 && k <= 4) || (k >= 9 && k <= 11)) return REG_PLATING;
    if ((k >= 5 && k <= 7) || k == 22) return REG_RIM;
    return REG_SUPER;
  };
  surface_state(gl, WTEX_REF_SURFACES);
  gl.begin(GL_QUADS);
  for (int k = 0; k < ORIG_BOXES; ++k) {
    const int b = 4 * k;
    block_sides(gl, t, b, side_region(k));
    // The helideck (box 5) gets its own picture below; boxes 23 and 24 show their sides only.
    if (k <= 22 && k != 5) {
      top(gl, t, b, b + 1, b + 2, b + 3, REG_SUPER);
      quad_st(gl, t[b + 3][0], t[b + 2][0], t[b + 1][0], t[b][0], REG_SUPER);
    }
  }
  gl.end();

  constexpr float leg_xz[4][2] = {{-40, -40}, {-40, 40}, {40, -40}, {40, 40}};
  for (const auto& c : leg_xz) {
    const float top_c[3] = {c[0], 55.0f, c[1]}, bot_c[3] = {c[0], 0.0f, c[1]};
    tube(gl, top_c, bot_c, 13.0f, 30);
  }
  // Braces from the middle of a side of the leg square down to a point 35 m along that side.
  constexpr float braces[8][4] = {{0, 40, -35, 40}, {0, 40, 35, 40},  {40, 0, 40, 35},
                                  {40, 0, 40, -35}, {0, -40, 35, -40}, {0, -40, -35, -40},
                                  {-40, 0, -40, -35}, {-40, 0, -40, 35}};
  for (const auto& br : braces) {
    const float top_c[3] = {br[0], 56.0f, br[1]}, bot_c[3] = {br[2], 21.0f, br[3]};
    tube(gl, top_c, bot_c, 5.0f, 45);
  }

  surface_state(gl, TEX_HELIPAD);
  gl.begin(GL_QUADS);
  quad_whole(gl, t[20][1], t[21][1], t[22][1], t[23][1]);
  gl.end();

  line_state(gl);
  line_index(gl, COL_LINES);
  constexpr float walk_mz[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  constexpr float walk_px[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
  railing(gl, 1, 10, 14.0f, 65, 85, walk_mz);
  railing(gl, 20, 10, 13.0f, 65, 79, walk_px);
  railing(gl, 3, 10, 11.6f, 95, 105, walk_mz);
  railing(gl, 13, 5, 6.0f, 110, 130, walk_mz);
  railing(gl, 19, 5, 4.8f, 110, 120, walk_mz);

  auto alternate = [&](int bay) { line_index(gl, bay % 2 == 0 ? COL_LATTICE_EVEN : COL_LINES); };
  auto taper = [](float from, float to) {
    return [from, to](int bay) { return from + (to - from) * float(bay) / 20.0f; };
  };
  const float derrick_foot[3] = {0, 110, 0};
  lattice(gl, derrick_foot, 20, 5.0f, 0.0f, taper(4.0f, 0.8f), alternate);
  const float crane_base[3][3] = {{35, 117, 5}, {35, 115, 35}, {-35, 115, 0}};
  const float crane_rot[3] = {-50.0f, -75.0f, 45.0f};
  for (int n = 0; n < 3; ++n)
    lattice(gl, crane_base[n], 20, 5.0f, crane_rot[n], taper(0.8f, 0.2f), alternate);

  line_index(gl, COL_HOOKS);
  const segment hooks[3] = {
      {crane1_tip_x - 1, crane1_tip_y, crane1_tip_z, crane1_tip_x - 1, crane1_tip_y - 100, crane1_tip_z},
      {crane2_tip_x - 1, crane2_tip_y, crane2_tip_z, crane2_tip_x - 1, crane2_tip_y - 45, crane2_tip_z},
      {crane3_tip_x - 1, crane3_tip_y, crane3_tip_z, crane3_tip_x - 1, crane3_tip_y - 105, crane3_tip_z}};
  line_block(gl, hooks);
}
