// Drawing primitives on the logical screen, the pass set-up, the background and screenshots.
#include "shell/ogl_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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

namespace {

ogl_texel_box_struct g_background_box;
// Every texel of the background image has an alpha above 0: under the alpha test (alpha greater
// than 0) every fragment passes, so the test decides nothing.
bool g_background_solid = false;

// A sampled texel's neighbours count too (linear filtering), and with the image repeating, a box
// that reaches near an edge takes in the whole of that axis.
constexpr int kBackgroundMargin = 2;

void background_grow(int& lo, int& hi) {
  lo -= kBackgroundMargin;
  hi += kBackgroundMargin;
  if (lo <= 0 || hi >= OGL_BACKGROUND_SIDE) {
    lo = 0;
    hi = OGL_BACKGROUND_SIDE;
  }
}

// The window pixel of logical point (x, y) through the matrices and viewport now in force.
void background_window_xy(const double* mv, const double* pr, const int* vp, double x, double y,
                          double* wx, double* wy) {
  const double ex = mv[0] * x + mv[4] * y + mv[12], ey = mv[1] * x + mv[5] * y + mv[13];
  const double ez = mv[2] * x + mv[6] * y + mv[14], ew = mv[3] * x + mv[7] * y + mv[15];
  const double cx = pr[0] * ex + pr[4] * ey + pr[8] * ez + pr[12] * ew;
  const double cy = pr[1] * ex + pr[5] * ey + pr[9] * ez + pr[13] * ew;
  const double cw = pr[3] * ex + pr[7] * ey + pr[11] * ez + pr[15] * ew;
  const double w = cw != 0.0 ? cw : 1.0;
  *wx = vp[0] + (cx / w + 1.0) * 0.5 * vp[2];
  *wy = vp[1] + (cy / w + 1.0) * 0.5 * vp[3];
}

// Clips the background quad to the window pixels of the texel box (scroll `d` applied), within
// any clip already set. False when the clip would leave nothing.
bool background_clip(const ogl_texel_box_struct& box, float d) {
  double mv[16], pr[16];
  int vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  double ax, ay, bx, by;
  background_window_xy(mv, pr, vp, box.x0, box.y0 - d, &ax, &ay);
  background_window_xy(mv, pr, vp, box.x1, box.y1 - d, &bx, &by);
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by))
    return true;  // no clip: the whole quad as always
  // A pixel or two beyond for the rounding of positions and texture coordinates.
  int x0 = static_cast<int>(std::floor(std::min(ax, bx))) - 2;
  int y0 = static_cast<int>(std::floor(std::min(ay, by))) - 2;
  int x1 = static_cast<int>(std::ceil(std::max(ax, bx))) + 2;
  int y1 = static_cast<int>(std::ceil(std::max(ay, by))) + 2;
  if (glIsEnabled(GL_SCISSOR_TEST)) {
    int s[4];
    glGetIntegerv(GL_SCISSOR_BOX, s);
    x0 = std::max(x0, s[0]);
    y0 = std::max(y0, s[1]);
    x1 = std::min(x1, s[0] + s[2]);
    y1 = std::min(y1, s[1] + s[3]);
  }
  if (x1 <= x0 || y1 <= y0) return false;
  glScissor(x0, y0, x1 - x0, y1 - y0);
  return true;
}

}  // namespace

void OGL_note_background_alpha(const unsigned char* rgba, bool has_alpha) {
  ogl_texel_box_struct box;
  bool solid = false;
  if (has_alpha && rgba) {
    constexpr int n = OGL_BACKGROUND_SIDE;
    int x0 = n, y0 = n, x1 = 0, y1 = 0;
    solid = true;
    for (int y = 0; y < n; ++y) {
      const unsigned char* row = rgba + static_cast<size_t>(y) * n * 4;
      int first = -1, last = -1;
      for (int x = 0; x < n; ++x)
        if (row[x * 4 + 3] != 0) {
          if (first < 0) first = x;
          last = x;
        } else {
          solid = false;
        }
      if (first < 0) continue;
      x0 = std::min(x0, first);
      x1 = std::max(x1, last + 1);
      y0 = std::min(y0, y);
      y1 = y + 1;
    }
    if (x1 <= x0) {
      box.x0 = box.y0 = box.x1 = box.y1 = 0;
    } else {
      background_grow(x0, x1);
      background_grow(y0, y1);
      box = {x0, y0, x1, y1};
    }
  }
  g_background_box = box;
  g_background_solid = solid;
}

ogl_texel_box_struct OGL_background_alpha_box() { return g_background_box; }

void OGL_plot_background() {
  const bool margins = mnw.x_off > 0.5f || mnw.y_off > 0.5f;
  const bool fill = margins && (!is_sim() || mnw.top_win != 0);
  if (fill) OGL_fill_screen(BORDER_COLOR);

  const float d = (is_sim() && mnw.top_win == 0) ? zoom.Pscroll_pix : 0.0f;
  const bool alpha_test = ren.current_alpha > 0.99f;
  // Under the alpha test a texel of alpha 0 leaves nothing, whatever the blending: only the box
  // of texels that can show is shaded. A see-through panel blends every texel as it always did.
  const ogl_texel_box_struct box = g_background_box;
  const bool whole = box.x0 <= 0 && box.y0 <= 0 && box.x1 >= OGL_BACKGROUND_SIDE &&
                     box.y1 >= OGL_BACKGROUND_SIDE;
  const bool clip = alpha_test && !whole;
  GLint saved_scissor[4] = {0, 0, 0, 0};
  const bool scissor_was_on = clip && glIsEnabled(GL_SCISSOR_TEST);
  if (clip) {
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
    if (scissor_was_on) glGetIntegerv(GL_SCISSOR_BOX, saved_scissor);
    if (!background_clip(box, d)) return;
    glEnable(GL_SCISSOR_TEST);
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
  if (replace) tman.bind_ref(TEX_REF_BACKGROUND, 0, 0);
  if (clip) {
    if (scissor_was_on)
      glScissor(saved_scissor[0], saved_scissor[1], saved_scissor[2], saved_scissor[3]);
    else
      glDisable(GL_SCISSOR_TEST);
  }
}
