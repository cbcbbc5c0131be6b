// Drawing primitives on the logical screen, the pass set-up, the background and screenshots.
#include "shell/ogl_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/quad_normal.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "core/util.h"
#include "core/zoom.h"
#include "platform/files.h"
#include "platform/gl_window.h"
#include "platform/sdl_app.h"
#include "shell/image_files.h"
#include "shell/ogl_color.h"
#include "shell/ogl_setstate.h"
#include "shell/ogl_text.h"
#include "shell/tman.h"
#include "shell/xcam.h"

static constexpr int SHOT_DX = 1024;      // screenshots are always this wide
static constexpr int SHOT_DY_MAX = 1024;  // and at most this high
static constexpr int BORDER_COLOR = 28;
static constexpr int BACKGROUND_COLOR = 0;
static constexpr int GRAY_COLOR = 11;

// Lines, outlines and circles run through pixel centres.
static constexpr float PIXEL_CENTRE = 0.5f;

// ---- pass set-up and clipping -------------------------------------------------------------------

void OGL_viewport(int dims, float rat_x1, float rat_y1, float rat_x2, float rat_y2, float pix_x1,
                  float pix_y1, float pix_x2, float pix_y2, float near_clip, float far_clip,
                  float zoom) {
  if (dims == OGL_PASS_2D) {
    rat_x1 = mnw.x1_pix;
    rat_y1 = mnw.y1_pix;
    rat_x2 = mnw.x2_pix;
    rat_y2 = mnw.y2_pix;
    pix_x1 = 0.0f;
    pix_y1 = 0.0f;
    pix_x2 = static_cast<float>(mnw.x_res_now);
    pix_y2 = static_cast<float>(mnw.y_res_now);
  }
  if (dims == OGL_PASS_3D) {
    rat_x1 *= near_clip;
    rat_y1 *= near_clip;
    rat_x2 *= near_clip;
    rat_y2 *= near_clip;
    pix_x1 = (pix_x1 + mnw.x_off) * mnw.xy_scale;
    pix_x2 = (pix_x2 + mnw.x_off) * mnw.xy_scale;
    pix_y1 = pix_y1 * mnw.xy_scale;
    pix_y2 = pix_y2 * mnw.xy_scale;
  }
  const float pix_dx = pix_x2 - pix_x1;
  const float pix_dy = pix_y2 - pix_y1;

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (dims == OGL_PASS_2D)
    xcam.SetupOrtho(rat_x1 / zoom, rat_x2 / zoom, rat_y1 / zoom, rat_y2 / zoom, -1.0, 1.0);
  if (dims == OGL_PASS_3D)
    xcam.SetupFrustum(rat_x1 / zoom, rat_x2 / zoom, rat_y1 * pix_dy / pix_dx / zoom,
                      rat_y2 * pix_dy / pix_dx / zoom, near_clip, far_clip);
  glViewport(static_cast<GLint>(pix_x1), static_cast<GLint>(pix_y1),
             static_cast<GLsizei>(pix_dx), static_cast<GLsizei>(pix_dy));
  xcam.Identity();
  xcam.LoadPerspective();
  xcam.LoadModelView();
}

void OGL_scissors(float x, float y, float dx, float dy) {
  const float x1 = (mnw.x_off + mnw.win_x + x) * mnw.xy_scale;
  const float x2 = (mnw.x_off + mnw.win_x + x + dx) * mnw.xy_scale;
  const float y1 = (mnw.win_y + y) * mnw.xy_scale;
  const float y2 = (mnw.win_y + y + dy) * mnw.xy_scale;
  // GL refuses a negative box; an inverted rectangle holds nothing, so nothing is drawn.
  GLsizei w = static_cast<GLsizei>(x2 - x1);
  GLsizei h = static_cast<GLsizei>(y2 - y1);
  if (w < 0) w = 0;
  if (h < 0) h = 0;
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(x1), static_cast<GLint>(y1), w, h);
}

void OGL_scissors_end() { glDisable(GL_SCISSOR_TEST); }

// ---- colours and material -----------------------------------------------------------------------

void OGL_assigncolor(int index, float red, float green, float blue) {
  if (index < 0 || index >= OGL_PALETTE_ENTRIES) return;
  col_rgb[index][0] = red;
  col_rgb[index][1] = green;
  col_rgb[index][2] = blue;
}

void OGL_setspec(float spec) {
  const GLfloat colour[4] = {spec, spec, spec, 1.0f};
  glLightfv(GL_LIGHT0, GL_SPECULAR, colour);
  glMaterialfv(GL_FRONT, GL_SPECULAR, colour);
  glMaterialf(GL_FRONT, GL_SHININESS, 128.0f);
}

void OGL_poly_offset(int amount) {
  if (amount == 0) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    return;
  }
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-5.0f * static_cast<float>(amount), -1.0f);
}

// ---- 2-D primitives -----------------------------------------------------------------------------

// The common state of the untextured 2-D primitives: no fog, lighting or depth.
static void flat_state(int blend_mode) {
  OGL_setstate(fog_off, 0, lit_off, blend_mode, depth_test_off, depth_write_off);
}

static int line_blend(float alpha) { return alpha < 0.99f ? blend_on : blend_none; }

void OGL_line(int color, float alpha, float x1, float y1, float x2, float y2) {
  flat_state(line_blend(alpha));
  OGL_setcolorINDEX(color, alpha);
  const float ox = mnw.win_x + PIXEL_CENTRE;
  const float oy = mnw.win_y + PIXEL_CENTRE;
  glBegin(GL_LINES);
  glVertex2f(x1 + ox, y1 + oy);
  glVertex2f(x2 + ox, y2 + oy);
  glEnd();
}

void OGL_fillrect(int color, float alpha, float x, float y, float dx, float dy) {
  flat_state(blend_on);
  OGL_setcolorINDEX(color, alpha);
  x += mnw.win_x;
  y += mnw.win_y;
  glBegin(GL_QUADS);
  glVertex2f(x, y);
  glVertex2f(x, y + dy);
  glVertex2f(x + dx, y + dy);
  glVertex2f(x + dx, y);
  glEnd();
}

void OGL_framerect(int color, float alpha, float x, float y, float dx, float dy) {
  flat_state(line_blend(alpha));
  OGL_setcolorINDEX(color, alpha);
  const float a = x + mnw.win_x + PIXEL_CENTRE;
  const float b = y + mnw.win_y + PIXEL_CENTRE;
  glBegin(GL_LINE_STRIP);
  glVertex2f(a, b);
  glVertex2f(a, b + dy - 1.0f);
  glVertex2f(a + dx - 1.0f, b + dy - 1.0f);
  glVertex2f(a + dx - 1.0f, b);
  glVertex2f(a, b);
  glEnd();
}

void OGL_framecircle(int color, float x, float y, float r) {
  flat_state(blend_none);
  OGL_setcolorINDEX(color, 1.0f);
  const float cx = x + mnw.win_x + PIXEL_CENTRE;
  const float cy = y + mnw.win_y + PIXEL_CENTRE;
  glBegin(GL_LINE_STRIP);
  for (int deg = 0; deg <= 360; deg += 5)
    glVertex2f(cx + r * lookup_sin[deg], cy + r * lookup_cos[deg]);
  glEnd();
}

void OGL_grayrect(float x1, float y1, float x2, float y2, float rat) {
  flat_state(blend_on);
  OGL_setcolorINDEX(GRAY_COLOR, rat);
  x1 += mnw.win_x;
  x2 += mnw.win_x;
  y1 += mnw.win_y;
  y2 += mnw.win_y;
  glBegin(GL_QUADS);
  glVertex2f(x1, y1);
  glVertex2f(x1, y2);
  glVertex2f(x2, y2);
  glVertex2f(x2, y1);
  glEnd();
}

void gray_string(int color, float x, float y, std::string cs) {
  const float w = 0.5f * str_dx(cs);
  OGL_grayrect(x - w - 2.0f, y - 2.0f, x + w + 2.0f, y + 8.0f, 0.5f);
  OGL_string(color, x - w, y, cs, OGL_NO_WRAP, CHARSET_PROP);
}

void OGL_2dquad(int tex, int col, float alp, float x1, float y1, float s1, float t1, float x2,
                float y2, float s2, float t2, float x3, float y3, float s3, float t3, float x4,
                float y4, float s4, float t4, int num_tex, int alB) {
  const float corners[16] = {x1, y1, s1, t1, x2, y2, s2, t2, x3, y3, s3, t3, x4, y4, s4, t4};
  OGL_2dquads(tex, col, alp, corners, 1, num_tex, alB);
}

void OGL_2dquads(int tex, int col, float alp, const float* corners, int quads, int num_tex,
                 int alB) {
  OGL_setstate(fog_off, num_tex, lit_off, alB, depth_test_off, depth_write_off);
  if (tex > 0) tman.bind_ref(tex, 0, 0);
  OGL_setcolorINDEX(col, alp);
  const float ox = mnw.win_x;
  const float oy = mnw.win_y;
  glBegin(GL_QUADS);
  for (const float* c = corners; c < corners + 16 * quads; c += 4) {
    glTexCoord2f(c[2], c[3]);
    glVertex2f(c[0] + ox, c[1] + oy);
  }
  glEnd();
}

// ---- 3-D primitives -----------------------------------------------------------------------------

void OGL_3dline(float x1, float y1, float z1, float x2, float y2, float z2) {
  glVertex3f(x1, y1, z1);
  glVertex3f(x2, y2, z2);
}

static void emit_quad_normal(const float* p1, const float* p2, const float* p3) {
  float n[3];
  quad_normal(p1, p2, p3, n);
  glNormal3fv(n);
}

void OGL_3dquad(const float* xyzn1, const float* xyzn2, const float* xyzn3, const float* xyzn4) {
  emit_quad_normal(xyzn1, xyzn2, xyzn3);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3fv(xyzn1);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3fv(xyzn2);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3fv(xyzn3);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3fv(xyzn4);
}

void OGL_3dquad_st(const float* xyz1, const float* xyz2, const float* xyz3, const float* xyz4,
                   float s1, float t1, float s2, float t2) {
  emit_quad_normal(xyz1, xyz2, xyz3);
  glTexCoord2f(s1, t1);
  glVertex3fv(xyz1);
  glTexCoord2f(s1, t2);
  glVertex3fv(xyz2);
  glTexCoord2f(s2, t2);
  glVertex3fv(xyz3);
  glTexCoord2f(s2, t1);
  glVertex3fv(xyz4);
}

void OGL_disc(float x, float y, float z, float size) {
  const float h = std::fabs(size);
  // Each face: its normal axis and sign; corners run clockwise seen from outside, the front
  // faces' winding.
  static const float kFaces[6][4] = {{0, 1, 0, 0}, {0, -1, 0, 0}, {1, 0, 0, 0},
                                     {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, -1, 0}};
  glBegin(GL_QUADS);
  for (const auto& f : kFaces) {
    const float n[3] = {f[0], f[1], f[2]};
    // Two axes spanning the face, u x v = -n so the corner order is clockwise from outside.
    float u[3], v[3];
    if (n[0] != 0.0f) {
      u[0] = 0, u[1] = 1, u[2] = 0;
      v[0] = 0, v[1] = 0, v[2] = -n[0];
    } else if (n[1] != 0.0f) {
      u[0] = 0, u[1] = 0, u[2] = 1;
      v[0] = -n[1], v[1] = 0, v[2] = 0;
    } else {
      u[0] = 1, u[1] = 0, u[2] = 0;
      v[0] = 0, v[1] = -n[2], v[2] = 0;
    }
    glNormal3fv(n);
    const float cs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : cs)
      glVertex3f(x + h * (n[0] + c[0] * u[0] + c[1] * v[0]),
                 y + h * (n[1] + c[0] * u[1] + c[1] * v[1]),
                 z + h * (n[2] + c[0] * u[2] + c[1] * v[2]));
  }
  glEnd();
}

void OGL_cube(float x, float y, float z, float dx, float dy, float dz, float s1, float s2,
              float t1, float t2, float the) {
  const float hx = dx * 0.5f;
  const float hz = dz * 0.5f;
  glPushMatrix();
  glTranslatef(x, y, z);
  glRotatef(-the, 0.0f, 0.0f, 1.0f);

  // The four sides as one strip round the box, each corner's top vertex before its bottom one.
  struct {
    float cx, cz, s;
    float nx, nz;
  } const sides[5] = {
      {-hx, -hz, s1, 0.0f, -1.0f}, {hx, -hz, s2, 0.0f, -1.0f}, {hx, hz, s1, 1.0f, 0.0f},
      {-hx, hz, s2, 0.0f, 1.0f},   {-hx, -hz, s1, -1.0f, 0.0f},
  };
  glBegin(GL_QUAD_STRIP);
  for (const auto& c : sides) {
    glNormal3f(c.nx, 0.0f, c.nz);
    glTexCoord2f(c.s, t2);
    glVertex3f(c.cx, dy, c.cz);
    glTexCoord2f(c.s, t1);
    glVertex3f(c.cx, 0.0f, c.cz);
  }
  glEnd();

  glBegin(GL_QUADS);
  glNormal3f(0.0f, 1.0f, 0.0f);
  glTexCoord2f(s1, t2);
  glVertex3f(-hx, dy, -hz);
  glTexCoord2f(s2, t2);
  glVertex3f(hx, dy, -hz);
  glTexCoord2f(s2, t2);
  glVertex3f(hx, dy, hz);
  glTexCoord2f(s1, t2);
  glVertex3f(-hx, dy, hz);

  glNormal3f(0.0f, -1.0f, 0.0f);
  glTexCoord2f(s1, t1);
  glVertex3f(-hx, 0.0f, hz);
  glTexCoord2f(s2, t1);
  glVertex3f(hx, 0.0f, hz);
  glTexCoord2f(s2, t1);
  glVertex3f(hx, 0.0f, -hz);
  glTexCoord2f(s1, t1);
  glVertex3f(-hx, 0.0f, -hz);
  glEnd();
  glPopMatrix();
}

// ---- frame end and screenshots ------------------------------------------------------------------

// Number of the last screenshot taken this run; the next one counts on from it.
static int shot = -1;
// After a swap the back buffer holds nothing defined and a hidden or covered window's front
// buffer holds nothing useful, so a screenshot is taken from the finished back buffer at the
// next swap.
static bool shot_requested = false;

static std::string screenshot_path(int number) {
  std::string digits;
  int_to_str(number, &digits, 1, 0);
  return app_path + "screenshot_" + digits + ".bmp";
}

void OGL_screenshot() { shot_requested = true; }

int OGL_save_screenshot() {
  // Older screenshots are kept: the number moves past every file that already exists.
  int number = shot + 1;
  for (;;) {
    std::string platform_path = screenshot_path(number);
    set_dir_chars(&platform_path);
    if (!PLAT_file_exists(platform_path)) break;
    ++number;
  }
  shot = number;

  int h = mnw.y_res_now;
  if (h < 0) h = 0;
  if (h > SHOT_DY_MAX) h = SHOT_DY_MAX;
  const int x0 = static_cast<int>((mnw.x_res_now - SHOT_DX) * 0.5f);
  const int y0 = static_cast<int>((mnw.y_res_now - h) * 0.5f);
  // Where the box reaches past a narrow window GL reads nothing; those texels are saved black
  // rather than as whatever the scratch image held before.
  std::memset(scratch_array, 0, static_cast<size_t>(SHOT_DX) * static_cast<size_t>(h) * 3);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x0, y0, SHOT_DX, h, GL_RGB, GL_UNSIGNED_BYTE, scratch_array);
  return write_bmp_to_disk(screenshot_path(number), SHOT_DX, h);
}

void OGL_sbuf() {
  if (is_sim()) {
    if (ren.night_vision_on)
      glColor4f(0.0f, 1.0f, 0.0f, ren.current_alpha);
    else
      glColor4f(1.0f, 1.0f, 1.0f, ren.current_alpha);
  } else {
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  }
  if (shot_requested) {
    shot_requested = false;
    OGL_save_screenshot();
  }
  PLAT_swap();
}

// ---- background ---------------------------------------------------------------------------------

void OGL_fill_screen(int color) {
  flat_state(blend_none);
  OGL_setcolorINDEX(color, 1.0f);
  glBegin(GL_QUADS);
  glVertex2f(mnw.x1_pix, mnw.y1_pix);
  glVertex2f(mnw.x1_pix, mnw.y2_pix);
  glVertex2f(mnw.x2_pix, mnw.y2_pix);
  glVertex2f(mnw.x2_pix, mnw.y1_pix);
  glEnd();
}

bool OGL_window_xy(const double* mv, const double* pr, const int* vp, double x, double y,
                   double* wx, double* wy) {
  const double ex = mv[0] * x + mv[4] * y + mv[12], ey = mv[1] * x + mv[5] * y + mv[13];
  const double ez = mv[2] * x + mv[6] * y + mv[14], ew = mv[3] * x + mv[7] * y + mv[15];
  const double cx = pr[0] * ex + pr[4] * ey + pr[8] * ez + pr[12] * ew;
  const double cy = pr[1] * ex + pr[5] * ey + pr[9] * ez + pr[13] * ew;
  const double cw = pr[3] * ex + pr[7] * ey + pr[11] * ez + pr[15] * ew;
  if (cw == 0.0) return false;
  *wx = vp[0] + (cx / cw + 1.0) * 0.5 * vp[2];
  *wy = vp[1] + (cy / cw + 1.0) * 0.5 * vp[3];
  return std::isfinite(*wx) && std::isfinite(*wy);
}

namespace {

ogl_texel_box_struct g_background_box;
ogl_background_spans_struct g_background_spans;
// Every texel of the background image has an alpha above 0: under the alpha test (alpha greater
// than 0) every fragment passes, so the test decides nothing.
bool g_background_solid = false;
// Texel rows [y0, y1) of the background every fragment of which comes out fully opaque: the
// longest run of rows whose every texel has full alpha, less the rows filtering mixes its
// neighbours into. Empty (y1 <= y0) when there is none, or the image is unknown.
struct bg_row_band_struct {
  int y0 = 0, y1 = 0;
};
bg_row_band_struct g_background_full_rows;

// A sampled texel's neighbours count too (linear filtering), one texel each way, and one more for
// the rounding of positions.
constexpr int kBackgroundMargin = 2;
// A transparent stretch inside a row narrower than this is shaded with the texels round it: a
// draw of its own would cost more than the few fragments it saves.
constexpr int kBackgroundMinGap = 32;
// Two neighbouring bands that together shade at most this many texels more than apart are one
// band: a draw less is worth a couple of rows.
constexpr long kBackgroundFreeMerge = 2L * OGL_BACKGROUND_SIDE;
// Pieces one row's runs are gathered from: its own and its neighbours' runs, each with the piece
// that the image's repeat carries to the opposite edge.
constexpr int kBackgroundPiecesMax = 2 * 2 * (2 * kBackgroundMargin + 1);

// The columns of a row or band that can show: up to two runs, rising and apart, x1 excluded.
struct bg_runs_struct {
  int count = 0;
  int x0[2] = {0, 0}, x1[2] = {0, 0};
  int width() const {
    int w = 0;
    for (int k = 0; k < count; ++k) w += x1[k] - x0[k];
    return w;
  }
  bool operator==(const bg_runs_struct& o) const {
    if (count != o.count) return false;
    for (int k = 0; k < count; ++k)
      if (x0[k] != o.x0[k] || x1[k] != o.x1[k]) return false;
    return true;
  }
};

struct bg_pieces_struct {
  int count = 0;
  int x0[kBackgroundPiecesMax], x1[kBackgroundPiecesMax];
  void add(int a, int b) {
    if (b <= a || count >= kBackgroundPiecesMax) return;
    x0[count] = a;
    x1[count] = b;
    ++count;
  }
  void add(const bg_runs_struct& r) {
    for (int k = 0; k < r.count; ++k) add(r.x0[k], r.x1[k]);
  }
};

// The pieces as at most two runs: pieces that overlap or lie closer than the smallest gap worth a
// draw join, and of more than two runs the closest neighbours join until two are left.
bg_runs_struct bg_runs_of(bg_pieces_struct p) {
  for (int i = 1; i < p.count; ++i)
    for (int j = i; j > 0 && p.x0[j] < p.x0[j - 1]; --j) {
      std::swap(p.x0[j], p.x0[j - 1]);
      std::swap(p.x1[j], p.x1[j - 1]);
    }
  int n = 0;
  for (int i = 0; i < p.count; ++i) {
    if (n > 0 && p.x0[i] - p.x1[n - 1] < kBackgroundMinGap) {
      p.x1[n - 1] = std::max(p.x1[n - 1], p.x1[i]);
    } else {
      p.x0[n] = p.x0[i];
      p.x1[n] = p.x1[i];
      ++n;
    }
  }
  while (n > 2) {
    int best = 0;
    for (int i = 1; i + 1 < n; ++i)
      if (p.x0[i + 1] - p.x1[i] < p.x0[best + 1] - p.x1[best]) best = i;
    p.x1[best] = p.x1[best + 1];
    for (int i = best + 1; i + 1 < n; ++i) {
      p.x0[i] = p.x0[i + 1];
      p.x1[i] = p.x1[i + 1];
    }
    --n;
  }
  bg_runs_struct r;
  r.count = n;
  for (int k = 0; k < n; ++k) {
    r.x0[k] = p.x0[k];
    r.x1[k] = p.x1[k];
  }
  return r;
}

// The texels of alpha above 0 in one row: from its first to its last, split at its widest
// transparent stretch.
bg_runs_struct bg_row_runs(const unsigned char* row) {
  constexpr int n = OGL_BACKGROUND_SIDE;
  int first = -1, last = -1, gap0 = 0, gap1 = 0;
  for (int x = 0; x < n; ++x) {
    if (row[x * 4 + 3] == 0) continue;
    if (first < 0) first = x;
    if (last >= 0 && x - (last + 1) > gap1 - gap0) {
      gap0 = last + 1;
      gap1 = x;
    }
    last = x;
  }
  bg_pieces_struct p;
  if (first < 0) return bg_runs_of(p);
  if (gap1 > gap0) {
    p.add(first, gap0);
    p.add(gap1, last + 1);
  } else {
    p.add(first, last + 1);
  }
  return bg_runs_of(p);
}

// The columns that can show in row y: the texels of the rows within the margin, each grown by the
// margin; with the image repeating, what reaches past one edge shows at the other.
bg_runs_struct bg_grown_runs(const std::vector<bg_runs_struct>& rows, int y) {
  constexpr int n = OGL_BACKGROUND_SIDE;
  bg_pieces_struct p;
  for (int k = -kBackgroundMargin; k <= kBackgroundMargin; ++k) {
    const bg_runs_struct& r = rows[static_cast<size_t>((y + k + n) % n)];
    for (int i = 0; i < r.count; ++i) {
      const int a = r.x0[i] - kBackgroundMargin, b = r.x1[i] + kBackgroundMargin;
      p.add(std::max(a, 0), std::min(b, n));
      if (a < 0) p.add(a + n, n);
      if (b > n) p.add(0, b - n);
    }
  }
  return bg_runs_of(p);
}

struct bg_band_struct {
  int y0, y1;
  bg_runs_struct runs;
  long area() const { return static_cast<long>(y1 - y0) * runs.width(); }
};

bg_band_struct bg_joined(const bg_band_struct& a, const bg_band_struct& b) {
  bg_pieces_struct p;
  p.add(a.runs);
  p.add(b.runs);
  return {a.y0, b.y1, bg_runs_of(p)};
}

// The texels more that joining band i with the next shades: its rows, those between and the
// next's, across the runs of both.
long bg_join_cost(const std::vector<bg_band_struct>& bands, size_t i) {
  return bg_joined(bands[i], bands[i + 1]).area() - bands[i].area() - bands[i + 1].area();
}

// Rows with the same runs make a band; then the two neighbouring bands whose joining costs the
// fewest texels join, while that is nearly nothing or the bands are too many to draw.
ogl_background_spans_struct bg_spans_of(const unsigned char* rgba) {
  constexpr int n = OGL_BACKGROUND_SIDE;
  std::vector<bg_runs_struct> rows(n);
  for (int y = 0; y < n; ++y)
    rows[static_cast<size_t>(y)] = bg_row_runs(rgba + static_cast<size_t>(y) * n * 4);
  std::vector<bg_band_struct> bands;
  for (int y = 0; y < n; ++y) {
    const bg_runs_struct r = bg_grown_runs(rows, y);
    if (r.count == 0) continue;
    if (!bands.empty() && bands.back().y1 == y && bands.back().runs == r)
      bands.back().y1 = y + 1;
    else
      bands.push_back({y, y + 1, r});
  }
  std::vector<long> cost;
  for (size_t i = 0; i + 1 < bands.size(); ++i) cost.push_back(bg_join_cost(bands, i));
  while (bands.size() > 1) {
    const size_t i = static_cast<size_t>(std::min_element(cost.begin(), cost.end()) - cost.begin());
    if (bands.size() <= OGL_BACKGROUND_BANDS_MAX && cost[i] > kBackgroundFreeMerge) break;
    bands[i] = bg_joined(bands[i], bands[i + 1]);
    bands.erase(bands.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    cost.erase(cost.begin() + static_cast<std::ptrdiff_t>(i));
    if (i + 1 < bands.size()) cost[i] = bg_join_cost(bands, i);
    if (i > 0) cost[i - 1] = bg_join_cost(bands, i - 1);
  }
  ogl_background_spans_struct spans;
  spans.count = 0;
  for (const bg_band_struct& b : bands)
    for (int k = 0; k < b.runs.count; ++k)
      spans.span[spans.count++] = {b.runs.x0[k], b.y0, b.runs.x1[k], b.y1};
  return spans;
}

// A box of window pixels, x1 and y1 excluded.
struct bg_rect_struct {
  int x0, y0, x1, y1;
};

// Two boxes of window pixels that overlap on one axis (and share the other) meet in the middle of
// the overlap instead: no pixel is shaded twice.
void bg_split_overlap(int& lo_end, int& hi_start) {
  if (lo_end <= hi_start) return;
  const int mid = hi_start + (lo_end - hi_start) / 2;
  lo_end = hi_start = mid;
}

// The window pixels of each span (scroll `d` applied, a pixel or two beyond for the rounding of
// positions and texture coordinates), within the viewport and the clip set before (`outer`: x,
// y, width, height; null: none); spans that keep no pixel are left out. False when the matrices
// give no finite position: no clip then, the whole quad as always.
bool background_rects(const ogl_background_spans_struct& spans, float d, const int* outer,
                      bg_rect_struct* rects, int* count) {
  double mv[16], pr[16];
  int vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  bg_rect_struct all[OGL_BACKGROUND_SPANS_MAX];
  const int n = std::min(spans.count, OGL_BACKGROUND_SPANS_MAX);
  for (int k = 0; k < n; ++k) {
    const ogl_texel_box_struct& box = spans.span[k];
    double ax, ay, bx, by;
    if (!OGL_window_xy(mv, pr, vp, box.x0, box.y0 - d, &ax, &ay) ||
        !OGL_window_xy(mv, pr, vp, box.x1, box.y1 - d, &bx, &by))
      return false;
    all[k] = {static_cast<int>(std::floor(std::min(ax, bx))) - 2,
              static_cast<int>(std::floor(std::min(ay, by))) - 2,
              static_cast<int>(std::ceil(std::max(ax, bx))) + 2,
              static_cast<int>(std::ceil(std::max(ay, by))) + 2};
  }
  // Spans come in rising texel rows, a band's two side by side, so neighbouring bands are
  // neighbours in the window, whichever way the matrices turn the rows: where their pixels
  // overlap (the pixels beyond, or a window smaller than the image) they meet in the middle.
  for (int k = 1; k < n; ++k) {
    if (spans.span[k].y0 == spans.span[k - 1].y0) {
      bg_rect_struct& a = all[k - 1];
      bg_rect_struct& b = all[k];
      if (a.x0 <= b.x0)
        bg_split_overlap(a.x1, b.x0);
      else
        bg_split_overlap(b.x1, a.x0);
      continue;
    }
    // Every span of the band that holds span `at` gets the same edge: its top or its bottom.
    const auto set_band_edge = [&](int at, bool top, int value) {
      for (int j = 0; j < n; ++j)
        if (spans.span[j].y0 == spans.span[at].y0) (top ? all[j].y1 : all[j].y0) = value;
    };
    const bool rising = all[k - 1].y0 <= all[k].y0;
    const int lower = rising ? k - 1 : k, upper = rising ? k : k - 1;
    int lower_top = all[lower].y1, upper_bottom = all[upper].y0;
    bg_split_overlap(lower_top, upper_bottom);
    set_band_edge(lower, true, lower_top);
    set_band_edge(upper, false, upper_bottom);
  }
  *count = 0;
  for (int k = 0; k < n; ++k) {
    bg_rect_struct r = all[k];
    // Nothing lands outside the viewport: a span there needs no draw.
    r.x0 = std::max(r.x0, vp[0]);
    r.y0 = std::max(r.y0, vp[1]);
    r.x1 = std::min(r.x1, vp[0] + vp[2]);
    r.y1 = std::min(r.y1, vp[1] + vp[3]);
    if (outer) {
      r.x0 = std::max(r.x0, outer[0]);
      r.y0 = std::max(r.y0, outer[1]);
      r.x1 = std::min(r.x1, outer[0] + outer[2]);
      r.y1 = std::min(r.y1, outer[1] + outer[3]);
    }
    if (r.x1 > r.x0 && r.y1 > r.y0) rects[(*count)++] = r;
  }
  return true;
}

void background_quad(float d) {
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(0.0f, -d);
  glTexCoord2f(0.0f, 1.0f);
  glVertex2f(0.0f, OGL_BACKGROUND_SIDE - d);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(OGL_BACKGROUND_SIDE, OGL_BACKGROUND_SIDE - d);
  glTexCoord2f(1.0f, 0.0f);
  glVertex2f(OGL_BACKGROUND_SIDE, -d);
  glEnd();
}

// The longest run of rows whose every texel has full alpha, shrunk by the filtering margin at
// both ends (the image repeats, so the first row is filtered with the last).
bg_row_band_struct bg_full_rows_of(const unsigned char* rgba) {
  constexpr int n = OGL_BACKGROUND_SIDE;
  bg_row_band_struct best;
  int run_start = -1;
  for (int y = 0; y <= n; ++y) {
    bool full = y < n;
    const unsigned char* row = rgba + static_cast<size_t>(y) * n * 4;
    for (int x = 0; full && x < n; ++x) full = row[x * 4 + 3] == 255;
    if (full) {
      if (run_start < 0) run_start = y;
      continue;
    }
    if (run_start >= 0 && y - run_start > best.y1 - best.y0) best = {run_start, y};
    run_start = -1;
  }
  best.y0 += kBackgroundMargin;
  best.y1 -= kBackgroundMargin;
  if (best.y1 <= best.y0) best = {};
  return best;
}

// The window rows [*y0, *y1) that lie wholly inside the texel rows of `band` (scroll `d`
// applied), within the viewport and the clip set before; false when none do.
bool background_full_window_rows(const bg_row_band_struct& band, float d, const int* outer,
                                 int* y0, int* y1) {
  if (band.y1 <= band.y0) return false;
  double mv[16], pr[16];
  int vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  double ax, ay, bx, by;
  if (!OGL_window_xy(mv, pr, vp, 0.0, band.y0 - d, &ax, &ay) ||
      !OGL_window_xy(mv, pr, vp, 0.0, band.y1 - d, &bx, &by))
    return false;
  int lo = static_cast<int>(std::ceil(std::min(ay, by)));
  int hi = static_cast<int>(std::floor(std::max(ay, by)));
  lo = std::max(lo, vp[1]);
  hi = std::min(hi, vp[1] + vp[3]);
  if (outer) {
    lo = std::max(lo, outer[1]);
    hi = std::min(hi, outer[1] + outer[3]);
  }
  if (hi <= lo) return false;
  *y0 = lo;
  *y1 = hi;
  return true;
}

}  // namespace

void OGL_note_background_alpha(const unsigned char* rgba, bool has_alpha) {
  ogl_background_spans_struct spans;
  bool solid = false;
  if (has_alpha && rgba) {
    constexpr int n = OGL_BACKGROUND_SIDE;
    solid = true;
    for (size_t i = 0; i < static_cast<size_t>(n) * n && solid; ++i) solid = rgba[i * 4 + 3] != 0;
    spans = bg_spans_of(rgba);
  }
  ogl_texel_box_struct box;
  if (spans.count == 0) {
    box.x0 = box.y0 = box.x1 = box.y1 = 0;
  } else {
    box = spans.span[0];
    for (int k = 1; k < spans.count; ++k) {
      box.x0 = std::min(box.x0, spans.span[k].x0);
      box.y0 = std::min(box.y0, spans.span[k].y0);
      box.x1 = std::max(box.x1, spans.span[k].x1);
      box.y1 = std::max(box.y1, spans.span[k].y1);
    }
  }
  g_background_spans = spans;
  g_background_box = box;
  g_background_solid = solid;
  g_background_full_rows = has_alpha && rgba ? bg_full_rows_of(rgba) : bg_row_band_struct{};
}

ogl_texel_box_struct OGL_background_alpha_box() { return g_background_box; }

const ogl_background_spans_struct& OGL_background_spans() { return g_background_spans; }

void OGL_plot_background() {
  const bool margins = mnw.x_off > 0.5f || mnw.y_off > 0.5f;
  const bool fill = margins && (!is_sim() || mnw.top_win != 0);
  if (fill) OGL_fill_screen(BORDER_COLOR);

  const float d = (is_sim() && mnw.top_win == 0) ? zoom.Pscroll_pix : 0.0f;
  const bool alpha_test = ren.current_alpha > 0.99f;
  // Under the alpha test a texel of alpha 0 leaves nothing, whatever the blending: the quad is
  // drawn once per span of texels that can show, clipped to it, so each pixel gets the fragment
  // it always got or none where it got a discarded one. A see-through panel blends every texel as
  // it always did.
  const ogl_background_spans_struct& spans = g_background_spans;
  const ogl_texel_box_struct& first = spans.span[0];
  const bool whole = spans.count == 1 && first.x0 <= 0 && first.y0 <= 0 &&
                     first.x1 >= OGL_BACKGROUND_SIDE && first.y1 >= OGL_BACKGROUND_SIDE;
  bool clip = alpha_test && !whole;
  GLint saved_scissor[4] = {0, 0, 0, 0};
  const bool scissor_was_on = clip && glIsEnabled(GL_SCISSOR_TEST);
  bg_rect_struct rects[OGL_BACKGROUND_SPANS_MAX];
  int rect_count = 0;
  if (clip) {
    if (spans.count <= 0) return;
    if (scissor_was_on) glGetIntegerv(GL_SCISSOR_BOX, saved_scissor);
    clip = background_rects(spans, d, scissor_was_on ? saved_scissor : nullptr, rects,
                            &rect_count);
    if (clip && rect_count == 0) return;
    if (clip) glEnable(GL_SCISSOR_TEST);
  }
  // An image every texel of which passes the alpha test is drawn without it: the same picture,
  // and the software rasteriser shades it for much less. Each progress screen draws it.
  const bool solid = alpha_test && g_background_solid;
  OGL_setstate(fog_off, 1, lit_off, alpha_test ? (solid ? blend_none : alpha_test_on) : blend_on,
               depth_test_off, depth_write_off);
  tman.bind_ref(TEX_REF_BACKGROUND, 0, 0);
  OGL_setcolorINDEX(BACKGROUND_COLOR, 1.0f);
  // Modulating by opaque white leaves every texel as it is: replacing gives the same picture
  // with less shading work.
  bool replace = false;
  if (solid) {
    GLfloat c[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glGetFloatv(GL_CURRENT_COLOR, c);
    replace = c[0] == 1.0f && c[1] == 1.0f && c[2] == 1.0f && c[3] == 1.0f;
  }
  if (replace) tman.bind_ref(TEX_REF_BACKGROUND, 0, GL_REPLACE);
  // Rows where every texel is fully opaque pass the alpha test everywhere: there the quad is
  // drawn without it, the texels replaced as they are, which the software rasteriser fills for
  // much less; the spans' draws keep the rows above and below. Only under opaque white: the
  // rasteriser's faster way through a modulated texel rounds a shade unlike the tested one.
  bool full_replace = false;
  if (clip && !solid) {
    GLfloat c[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glGetFloatv(GL_CURRENT_COLOR, c);
    full_replace = c[0] == 1.0f && c[1] == 1.0f && c[2] == 1.0f && c[3] == 1.0f;
  }
  int full_y0 = 0, full_y1 = 0;
  const bool full_band =
      full_replace &&
      background_full_window_rows(g_background_full_rows, d,
                                  scissor_was_on ? saved_scissor : nullptr, &full_y0, &full_y1);
  if (clip) {
    for (int k = 0; k < rect_count; ++k) {
      const bg_rect_struct& r = rects[k];
      if (!full_band) {
        glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        background_quad(d);
        continue;
      }
      const int below = std::min(r.y1, full_y0), above = std::max(r.y0, full_y1);
      if (below > r.y0) {
        glScissor(r.x0, r.y0, r.x1 - r.x0, below - r.y0);
        background_quad(d);
      }
      if (r.y1 > above) {
        glScissor(r.x0, above, r.x1 - r.x0, r.y1 - above);
        background_quad(d);
      }
    }
  } else {
    background_quad(d);
  }
  if (full_band) {
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    int x0 = vp[0], x1 = vp[0] + vp[2];
    if (scissor_was_on) {
      x0 = std::max(x0, saved_scissor[0]);
      x1 = std::min(x1, saved_scissor[0] + saved_scissor[2]);
    }
    if (x1 > x0) {
      OGL_setstate(fog_off, 1, lit_off, blend_none, depth_test_off, depth_write_off);
      tman.bind_ref(TEX_REF_BACKGROUND, 0, GL_REPLACE);
      replace = true;
      glScissor(x0, full_y0, x1 - x0, full_y1 - full_y0);
      background_quad(d);
    }
  }
  if (replace) tman.bind_ref(TEX_REF_BACKGROUND, 0, 0);
  if (clip) {
    if (scissor_was_on)
      glScissor(saved_scissor[0], saved_scissor[1], saved_scissor[2], saved_scissor[3]);
    else
      glDisable(GL_SCISSOR_TEST);
  }
}
