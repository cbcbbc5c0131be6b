// The vessels' point tables: hull stations, decks, superstructure blocks, lights and crane tips,
// all in model space, filled without GL; and the quad emitter that lays a texture flat over them.
#include "core/quad_normal.h"
#include "render/vessels.h"

#include <cmath>

#include "scenery/draw/obj_gl.h"

float carr_pxyz[CARR_PAIRS][2][3];
float carr_lxyz[CARR_LIGHTS][3];
float frig_pxyz[FRIG_PAIRS][2][3];
float opla_pxyz[OPLA_PAIRS][2][3];
float orig_pxyz[ORIG_PAIRS][2][3];

float crane1_tip_x, crane1_tip_y, crane1_tip_z = 5.0f;
float crane2_tip_x, crane2_tip_y, crane2_tip_z = 35.0f;
float crane3_tip_x, crane3_tip_y, crane3_tip_z = 0.0f;

float vasi_x = -35.0f, vasi_y = 23.0f, vasi_z = 76.0f;

namespace {

void set3(float* p, float x, float y, float z) {
  p[0] = x;
  p[1] = y;
  p[2] = z;
}

// A pair whose lower and upper points share x and z.
void set_pair(float pair[2][3], float x, float y_lo, float y_hi, float z) {
  set3(pair[0], x, y_lo, z);
  set3(pair[1], x, y_hi, z);
}

// Four corner pairs of a box with their lower rectangle at y_lo and upper at y_hi, each given as
// half-width and z range; corners run port aft, port forward, starboard forward, starboard aft
// (clockwise seen from above), so tops and sides face outward with the quad emitters' normals.
struct block_rect {
  float cx, hw, z_fwd, z_aft, y;
};
void set_block(float pairs[][2][3], int first, block_rect lo, block_rect hi) {
  const block_rect* r[2] = {&lo, &hi};
  for (int e = 0; e < 2; ++e) {
    set3(pairs[first + 0][e], r[e]->cx - r[e]->hw, r[e]->y, r[e]->z_aft);
    set3(pairs[first + 1][e], r[e]->cx - r[e]->hw, r[e]->y, r[e]->z_fwd);
    set3(pairs[first + 2][e], r[e]->cx + r[e]->hw, r[e]->y, r[e]->z_fwd);
    set3(pairs[first + 3][e], r[e]->cx + r[e]->hw, r[e]->y, r[e]->z_aft);
  }
}

// ---- carrier ----

struct xz_pair {
  float lx, lz, ux, uz;
};
// Hull stations from the port quarter over the bow to the starboard quarter, y -10 to 10.
constexpr xz_pair CARR_HULL[7] = {{-8, 140, -15, 155}, {-16, 100, -18, 140}, {-16, 0, -18, -60},
                                  {0, -140, 0, -145},  {16, 0, 18, -60},     {16, 100, 18, 140},
                                  {8, 140, 15, 155}};
// The gallery band, y 10 to 18.
constexpr xz_pair CARR_GALLERY[5] = {
    {-18, 140, -18, 140}, {-18, -60, -18, -75}, {0, -145, 0, -152}, {18, -60, 18, -75},
    {18, 140, 18, 140}};
// The flight-deck outline, y 18 to 21 (pairs 12-23).
constexpr float CARR_DECK_XZ[12][2] = {{-19, 160}, {-19, -56}, {-15, -154}, {15, -154},
                                       {20, -62},  {20, 154},  {-19, 112},  {-35, 80},
                                       {-35, -51}, {19, 98},   {36, -39},   {36, 98}};
// The island's seven levels: half-width, half-length and height above the deck.
struct island_level {
  float w, d, v;
};
constexpr island_level CARR_ISLAND[7] = {{6, 10, 0},     {6, 10, 3.51f},  {8, 12, 5.97f},
                                         {8, 12, 13.71f}, {6, 10, 15},     {0.4f, 0.4f, 15},
                                         {0.4f, 0.4f, 30}};
constexpr float CARR_DECK_Y = 21.0f;
constexpr float CARR_ISLAND_X = 28.0f, CARR_ISLAND_Z = 11.0f;

// The three rows of deck lights: first light, step per light and count.
struct light_row {
  float x0, z0, dx, dz;
  int count;
};
constexpr light_row CARR_LIGHT_ROWS[3] = {{-10.5f, 158.73f, -1.2894737f, -10.775263f, 20},
                                          {1.25f, 156.835f, -1.3307143f, -10.254047f, 21},
                                          {13.0f, 154.94f, -1.4947618f, -10.759048f, 22}};

void fill_carrier() {
  for (int i = 0; i < 7; ++i) {
    set3(carr_pxyz[i][0], CARR_HULL[i].lx, -10.0f, CARR_HULL[i].lz);
    set3(carr_pxyz[i][1], CARR_HULL[i].ux, 10.0f, CARR_HULL[i].uz);
  }
  for (int i = 0; i < 5; ++i) {
    set3(carr_pxyz[7 + i][0], CARR_GALLERY[i].lx, 10.0f, CARR_GALLERY[i].lz);
    set3(carr_pxyz[7 + i][1], CARR_GALLERY[i].ux, 18.0f, CARR_GALLERY[i].uz);
  }
  for (int i = 0; i < 12; ++i)
    set_pair(carr_pxyz[12 + i], CARR_DECK_XZ[i][0], 18.0f, CARR_DECK_Y, CARR_DECK_XZ[i][1]);
  for (int k = 0; k < 7; ++k) {
    const island_level& L = CARR_ISLAND[k];
    const float y = CARR_DECK_Y + L.v;
    const int b = 24 + 4 * k;
    set3(carr_pxyz[b + 0][0], CARR_ISLAND_X - L.w, y, CARR_ISLAND_Z + L.d);
    set3(carr_pxyz[b + 1][0], CARR_ISLAND_X - L.w, y, CARR_ISLAND_Z - L.d);
    set3(carr_pxyz[b + 2][0], CARR_ISLAND_X + L.w, y, CARR_ISLAND_Z - L.d);
    set3(carr_pxyz[b + 3][0], CARR_ISLAND_X + L.w, y, CARR_ISLAND_Z + L.d);
    for (int c = 0; c < 4; ++c) set3(carr_pxyz[b + c][1], 0.0f, 0.0f, 0.0f);
  }
  int n = 0;
  for (const light_row& row : CARR_LIGHT_ROWS)
    for (int i = 0; i < row.count; ++i, ++n)
      set3(carr_lxyz[n], row.x0 + row.dx * float(i), CARR_DECK_Y, row.z0 + row.dz * float(i));
  for (int i = CARR_VASI_FIRST; i <= CARR_VASI_LAST; ++i)
    set3(carr_lxyz[i], vasi_x + 1.5f * float(i - CARR_VASI_BALL), vasi_y, vasi_z);
}

// ---- frigate ----

struct xyz_pair {
  float lx, ly, lz, ux, uy, uz;
};
// Hull stations 0-6 from the port quarter to the stem; 7-12 mirror 5 down to 0 to starboard.
constexpr xyz_pair FRIG_HULL[7] = {{-12, -6, 82, -12, 6, 84},  {-15, -6, 70, -15, 6, 70},
                                   {-15, -7, 70, -15, 7, 70},  {-15, -7, 40, -15, 7, 40},
                                   {-15, -8, 40, -15, 8, 40},  {-15, -8, -50, -15, 8, -60},
                                   {0, -10, -90, 0, 10, -100}};
// Superstructure blocks: lower and upper rectangle (half-width, forward z, aft z, y).
struct frig_block {
  block_rect lo, hi;
};
constexpr frig_block FRIG_BLOCKS[7] = {
    {{0, 11, 5, 35, 8}, {0, 10, 5, 30, 15}},        {{0, 7, 10, 25, 15}, {0, 6, 10, 23, 21}},
    {{0, 11, -45, -5, 8}, {0, 10, -40, -5, 15}},    {{0, 7, -35, -20, 15}, {0, 6, -33, -20, 24}},
    {{0, 1, -27, -25, 24}, {0, 0.5f, -20.5f, -19.5f, 50}},
    {{0, 4, 12.3f, 20, 21}, {0, 3, 15, 20, 28}},    {{0, 5, -18, -8, 15}, {0, 3, -13, -8, 28}}};

void fill_frigate() {
  for (int i = 0; i < 7; ++i) {
    const xyz_pair& p = FRIG_HULL[i];
    set3(frig_pxyz[i][0], p.lx, p.ly, p.lz);
    set3(frig_pxyz[i][1], p.ux, p.uy, p.uz);
  }
  for (int i = 7; i <= 12; ++i) {
    const int m = 12 - i;
    for (int e = 0; e < 2; ++e)
      set3(frig_pxyz[i][e], -frig_pxyz[m][e][0], frig_pxyz[m][e][1], frig_pxyz[m][e][2]);
  }
  for (int b = 0; b < 7; ++b) set_block(frig_pxyz, 13 + 4 * b, FRIG_BLOCKS[b].lo, FRIG_BLOCKS[b].hi);
}

// ---- oil platform ----

void fill_platform() {
  set_block(opla_pxyz, 0, {0, 11, 54, 76, 59}, {0, 12, 53, 77, 60});  // helideck
  const float deck_xz[4][2] = {{-5, 75}, {-40, -40}, {40, -40}, {5, 75}};
  for (int i = 0; i < 4; ++i) set_pair(opla_pxyz[4 + i], deck_xz[i][0], 45, 54, deck_xz[i][1]);
  set_block(opla_pxyz, 8, {0, 19, -19, 19, 54}, {0, 19, -19, 19, 61});  // module
  set_block(opla_pxyz, 12, {0, 1, -1, 1, 61}, {0, 1, -1, 1, 165});      // derrick column
}

// ---- oil rig ----

struct rig_box {
  float hx, hz, y1, y2, xc, zc, botfac, topfac;
};
constexpr rig_box ORIG_BOX[ORIG_BOXES] = {
    {50, 50, 95, 110, 0, 0, 1, 1},     {70, 70, 55, 65, 0, 0, 1, 1},
    {70, 70, 85, 95, 0, 0, 1, 1},      {58, 58, 105, 106, 0, 0, 1, 1},
    {2, 2, 0, 210, 0, 0, 1, 1},        {14, 14, 95, 97, 0, 90, 0.95f, 1},
    {5, 5, 110, 120, 35, 35, 1, 0.75f}, {5, 5, 112, 122, 35, 5, 1, 0.75f},
    {10, 10, 110, 135, -35, 35, 1, 1}, {12, 30, 110, 112, 35, -5, 1, 1},
    {9, 9, 110, 125, 35, -35, 1, 1},   {14, 14, 110, 130, -35, -35, 1, 1},
    {15, 15, 120, 121, -35, 35, 1, 1}, {15, 15, 130, 131, -35, 35, 1, 1},
    {1.5f, 28, 90, 96, -10, 76, 1, 1}, {1.5f, 28, 90, 96, 10, 76, 1, 1},
    {58, 58, 100, 101, 0, 0, 1, 1},    {10, 10, 110, 123, 0, 35, 1, 1},
    {12, 12, 115, 116, 0, 35, 1, 1},   {12, 12, 120, 121, 0, 35, 1, 1},
    {65, 65, 70, 71, 0, 0, 1, 1},      {65, 65, 78, 79, 0, 0, 1, 1},
    {5, 5, 110, 120, -35, 0, 1, 0.75f}, {20, 60, 65, 85, -30, 0, 1, 1},
    {20, 60, 65, 85, 30, 0, 1, 1}};

void fill_rig() {
  for (int k = 0; k < ORIG_BOXES; ++k) {
    const rig_box& b = ORIG_BOX[k];
    const float ys[2] = {b.y1, b.y2}, fs[2] = {b.botfac, b.topfac};
    for (int e = 0; e < 2; ++e) {
      const float hx = b.hx * fs[e], hz = b.hz * fs[e];
      set3(orig_pxyz[4 * k + 0][e], b.xc - hx, ys[e], b.zc + hz);
      set3(orig_pxyz[4 * k + 1][e], b.xc - hx, ys[e], b.zc - hz);
      set3(orig_pxyz[4 * k + 2][e], b.xc + hx, ys[e], b.zc - hz);
      set3(orig_pxyz[4 * k + 3][e], b.xc + hx, ys[e], b.zc + hz);
    }
  }
}

// The crane tips use the library sine and cosine rather than the whole-degree tables, so they
// are right whenever they are computed, however early.
void fill_crane_tips() {
  constexpr double DEG = 3.14159265358979323846 / 180.0;
  constexpr double TIP_M = 106.0;
  crane1_tip_x = float(35.0 + TIP_M * std::cos(40.0 * DEG));
  crane1_tip_y = float(117.0 + TIP_M * std::sin(40.0 * DEG));
  crane1_tip_z = 5.0f;
  crane2_tip_x = float(35.0 + TIP_M * std::cos(15.0 * DEG));
  crane2_tip_y = float(115.0 + TIP_M * std::sin(15.0 * DEG));
  crane2_tip_z = 35.0f;
  crane3_tip_x = float(-35.0 - TIP_M * std::cos(45.0 * DEG));
  crane3_tip_y = float(115.0 + TIP_M * std::sin(45.0 * DEG));
  crane3_tip_z = 0.0f;
}

// The tables exist from static initialisation on, before any builder or display list.
[[maybe_unused]] const bool tables_filled_at_start = (VESSEL_fill_tables(), true);

}  // namespace

void VESSEL_fill_tables() {
  fill_carrier();
  fill_frigate();
  fill_platform();
  fill_rig();
  fill_crane_tips();
}

void OGL_3dquad_range(const float* xyz1, const float* xyz2, const float* xyz3, const float* xyz4,
                      float xmin, float zmin, float xrange, float zrange, float s1, float t1,
                      float s2, float t2) {
  float n[3];
  quad_normal(xyz1, xyz2, xyz3, n);
  const obj_gl_struct& gl = OBJ_gl();
  gl.normal(n);
  const float* corners[4] = {xyz1, xyz2, xyz3, xyz4};
  for (const float* c : corners) {
    gl.tex_coord(s1 + (s2 - s1) * (c[0] - xmin) / xrange, t1 + (t2 - t1) * (c[2] - zmin) / zrange);
    gl.vertex(c);
  }
}
