// The real panel GL record: OpenGL and the shell's drawing services.
#include "panel/panel_gl.h"

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/tex_refs.h"
#include "render/clou.h"
#include "scenery/draw/terrain_draw.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"

namespace {

// Every call straight to GL and the shell, as drawn outside a batch scope.
const panel_gl_struct kDirect = {
    [](int fog, int tex, int lit, int blend, int depth_test, int depth_write) {
      OGL_setstate(fog, tex, lit, blend, depth_test, depth_write);
    },
    [](int ref, int unit, int mode) { tman.bind_ref(ref, unit, mode); },
    [](int index, float alpha) { OGL_setcolorINDEX(index, alpha); },
    [](float r, float g, float b, float a) { glColor4f(r, g, b, a); },
    [](unsigned mode) { glBegin(mode); },
    [] { glEnd(); },
    [](float s, float t) { glTexCoord2f(s, t); },
    [](float x, float y) { glVertex2f(x, y); },
    [](float x, float y, float z) { glVertex3f(x, y, z); },
    [] { glPushMatrix(); },
    [] { glPopMatrix(); },
    [](float x, float y, float z) { glTranslatef(x, y, z); },
    [](float deg, float x, float y, float z) { glRotatef(deg, x, y, z); },
    [](float x, float y, float z) { glScalef(x, y, z); },
    [](unsigned cap) { glEnable(cap); },
    [](unsigned cap) { glDisable(cap); },
    [](float x, float y, float dx, float dy) { OGL_scissors(x, y, dx, dy); },
    [] { OGL_scissors_end(); },
    [](int dims, float rx1, float ry1, float rx2, float ry2, float px1, float py1, float px2,
       float py2, float near_clip, float far_clip, float zoom) {
      OGL_viewport(dims, rx1, ry1, rx2, ry2, px1, py1, px2, py2, near_clip, far_clip, zoom);
    },
    [](int color, float alpha, float x1, float y1, float x2, float y2) {
      OGL_line(color, alpha, x1, y1, x2, y2);
    },
    [](int color, float alpha, float x, float y, float dx, float dy) {
      OGL_fillrect(color, alpha, x, y, dx, dy);
    },
    [](int color, float alpha, float x, float y, float dx, float dy) {
      OGL_framerect(color, alpha, x, y, dx, dy);
    },
    [](int color, float x, float y, float r) { OGL_framecircle(color, x, y, r); },
    [](int tex, int col, float alp, float x1, float y1, float s1, float t1, float x2, float y2,
       float s2, float t2, float x3, float y3, float s3, float t3, float x4, float y4, float s4,
       float t4, int num_tex, int alB) {
      OGL_2dquad(tex, col, alp, x1, y1, s1, t1, x2, y2, s2, t2, x3, y3, s3, t3, x4, y4, s4, t4,
                 num_tex, alB);
    },
    [](unsigned mode, float r, float g, float b, float a, float start, float end) {
      const GLfloat colour[4] = {r, g, b, a};
      glFogi(GL_FOG_MODE, static_cast<GLint>(mode));
      glFogfv(GL_FOG_COLOR, colour);
      glFogf(GL_FOG_START, start);
      glFogf(GL_FOG_END, end);
    },
    [](const float ambient[4], const float diffuse[4], const float position[4]) {
      glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
      glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
      glLightfv(GL_LIGHT0, GL_POSITION, position);
    },
    [](unsigned func) { glDepthFunc(func); },
    [](const double m[16]) {
      glMatrixMode(GL_MODELVIEW);
      glLoadMatrixd(m);
    },
    [](int is_map, int is_hits) {
      // An instrument's picture of the ground is drawn without anisotropic filtering: in its small
      // window the filter adds nothing a pilot sees, and the software rasteriser spent seconds to
      // minutes on single frames of the synthetic-vision window's sea with it.
      tman.cap_anisotropy(1.0f);
      OGL_terrain_grid(is_map, is_hits);
      tman.cap_anisotropy(0.0f);
    },
    CLOU_radar_plot,
};

// ---- batch scope ------------------------------------------------------------------------------
//
// On a software rasteriser each draw and each texture a frame touches costs far more than the
// few pixels of an instrument layer, so inside a scope the quads of a pass are gathered and drawn
// in as few draws as the visible order allows.

// A 2-D affine transform in GL's column order: x' = a x + c y + tx, y' = b x + d y + ty.
struct pb_mat_struct {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;
  bool plain = true;  // a pure translation
};

// The setstate arguments a quad is drawn under; `valid` 0: whatever GL has.
struct pb_state_struct {
  int valid = 0;
  int arg[6] = {};
  bool operator==(const pb_state_struct& o) const {
    if (valid != o.valid) return false;
    for (int k = 0; k < 6; ++k)
      if (arg[k] != o.arg[k]) return false;
    return true;
  }
};

// The texture on unit 0; `valid` 0: whatever GL has.
struct pb_bind_struct {
  int valid = 0;
  int ref = 0, mode = 0;
  bool operator==(const pb_bind_struct& o) const {
    return valid == o.valid && ref == o.ref && mode == o.mode;
  }
};

struct pb_vertex_struct {
  float x, y, z, s, t;
  float rgba[4];
};

struct pb_quad_struct {
  pb_vertex_struct v[4];  // screen positions (the matrix applied)
  float x0, y0, x1, y1;   // bounds
};

struct pb_batch_struct {
  pb_state_struct state;
  pb_bind_struct bind;
  float x0, y0, x1, y1;
  std::vector<int> quads;  // indices into the pass's quads, in drawing order
};

struct pb_alias_struct {
  int stamp = -1;
  int ref = 0;
};

// A quad joins an earlier group over at most kPbReach groups, and checks the quads of a group
// whose bounds it overlaps one by one, newest first, over at most kPbMembers of them; past either
// it is taken as overlapping (fewer groups, never a wrong order).
constexpr int kPbReach = 48;
constexpr size_t kPbMembers = 32;

struct pb_context_struct {
  int depth = 0;
  bool direct = false;  // the rest of the scope runs straight (a transform the quads cannot take)
  std::vector<pb_mat_struct> stack = std::vector<pb_mat_struct>(1);
  pb_state_struct state, applied_state;
  pb_bind_struct bind, applied_bind;
  // The primitive between begin and end.
  bool open = false;
  unsigned mode = 0;
  float s = 0.0f, t = 0.0f;
  float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  bool flat = true;  // every vertex at z 0
  pb_mat_struct at_begin;
  std::vector<pb_vertex_struct> prim;
  std::vector<pb_quad_struct> quads;
  std::vector<pb_batch_struct> batches;
  size_t used_batches = 0;  // batches[0, used) hold this pass's groups; the rest keep capacity
  // One texture per instrument image: a layer reference drawn from the first reference of the
  // scope that holds the same file at the same sizes.
  int stamp = 0;
  std::vector<pb_alias_struct> alias =
      std::vector<pb_alias_struct>(TEX_REF_INS_LAST - TEX_REF_INS_FIRST + 1);
  std::unordered_map<std::string, int> by_path;
};

pb_context_struct& pb() {
  static pb_context_struct c;
  return c;
}

bool pb_active() { return pb().depth > 0 && !pb().direct; }

int pb_canonical(int ref) {
  pb_context_struct& c = pb();
  if (ref < TEX_REF_INS_FIRST || ref > TEX_REF_INS_LAST) return ref;
  pb_alias_struct& a = c.alias[static_cast<size_t>(ref - TEX_REF_INS_FIRST)];
  if (a.stamp == c.stamp) return a.ref;
  a.stamp = c.stamp;
  a.ref = ref;
  const std::string path = tman.get_path(ref);
  if (path.empty() || !(tman.tex_dx_tot(ref) > 0.0f)) return ref;
  auto [it, fresh] = c.by_path.try_emplace(path, ref);
  const int first = it->second;
  if (!fresh && tman.tex_dx_vis(first) == tman.tex_dx_vis(ref) &&
      tman.tex_dy_vis(first) == tman.tex_dy_vis(ref) &&
      tman.tex_dx_tot(first) == tman.tex_dx_tot(ref) &&
      tman.tex_dy_tot(first) == tman.tex_dy_tot(ref) &&
      tman.has_alpha(first) == tman.has_alpha(ref))
    a.ref = first;
  return a.ref;
}

void pb_gl_matrix(const pb_mat_struct& m) {
  const GLfloat gm[16] = {m.a, m.b, 0, 0, m.c, m.d, 0, 0, 0, 0, 1, 0, m.tx, m.ty, 0, 1};
  glMultMatrixf(gm);
}

bool pb_is_identity(const pb_mat_struct& m) {
  return m.plain && m.tx == 0.0f && m.ty == 0.0f;
}

// ---- fragments that cannot show ----------------------------------------------------------------
//
// Most of an instrument layer is clear texels round a needle or a pointer. Where a quad blends
// (or alpha-tests) its texture and writes no depth, a fragment whose texels all have alpha 0
// leaves the pixel as it was; a large quad is drawn clipped to the window pixels of the texels
// that can show, and its other fragments are never shaded. The quad itself is unchanged, so every
// pixel it keeps gets the very fragment it always got.

// A clip saves a quad's drawing only when it spares at least this many pixels: each clipped quad
// is a draw of its own, which the software rasteriser charges about as much as shading that many.
constexpr double kPbClipMinSavedPx = 4096.0;

// The matrices and viewport quads are drawn under, and the clip set before (`clip_on`).
struct pb_view_struct {
  double mv[16], pr[16];
  int vp[4];
  bool clip_on;
  int clip[4];
};

void pb_read_view(pb_view_struct* v) {
  glGetDoublev(GL_MODELVIEW_MATRIX, v->mv);
  glGetDoublev(GL_PROJECTION_MATRIX, v->pr);
  glGetIntegerv(GL_VIEWPORT, v->vp);
  v->clip_on = glIsEnabled(GL_SCISSOR_TEST);
  if (v->clip_on) glGetIntegerv(GL_SCISSOR_BOX, v->clip);
}

// Whether quads of `batch` leave a pixel alone where their texels have alpha 0: one texture unit
// modulating (or replaced by) an image with alpha, blending or the alpha test on, no depth write.
bool pb_clear_texels_vanish(const pb_batch_struct& batch) {
  if (!batch.state.valid || !batch.bind.valid) return false;
  const int* a = batch.state.arg;
  const bool blends = a[3] == blend_on || a[3] == alpha_test_on || a[3] == blend_alpha_test;
  const int mode = batch.bind.mode;
  return a[1] == 1 && blends && a[5] == depth_write_off &&
         (mode == 0 || mode == GL_MODULATE || mode == GL_REPLACE) && tman.has_alpha(batch.bind.ref);
}

// The window pixels x0, y0, x1, y1 (ends excluded) of quad `q` whose texels can show (an empty
// box when none can), or false to draw it whole: its texels were not looked at, it is no
// parallelogram on its texture, or a clip would spare too little.
bool pb_showing_rect(const pb_quad_struct& q, int ref, const pb_view_struct& view, int rect[4]) {
  // The whole quad's window pixels: a quad smaller than a draw's worth is drawn whole at once.
  const auto window_box = [&](const double (&p)[4][2], double* out) {
    out[0] = out[1] = INFINITY;
    out[2] = out[3] = -INFINITY;
    for (const auto& pt : p) {
      double wx, wy;
      if (!OGL_window_xy(view.mv, view.pr, view.vp, pt[0], pt[1], &wx, &wy)) return false;
      out[0] = std::fmin(out[0], wx), out[2] = std::fmax(out[2], wx);
      out[1] = std::fmin(out[1], wy), out[3] = std::fmax(out[3], wy);
    }
    return true;
  };
  const double quad_pts[4][2] = {{q.v[0].x, q.v[0].y}, {q.v[1].x, q.v[1].y},
                                 {q.v[2].x, q.v[2].y}, {q.v[3].x, q.v[3].y}};
  double whole[4];
  if (!window_box(quad_pts, whole)) return false;
  const double whole_px = (whole[2] - whole[0]) * (whole[3] - whole[1]);
  if (!(whole_px >= kPbClipMinSavedPx)) return false;

  const double w = tman.tex_dx_tot(ref), h = tman.tex_dy_tot(ref);
  double u[4], t[4];
  double u0 = INFINITY, v0 = INFINITY, u1 = -INFINITY, v1 = -INFINITY;
  for (int k = 0; k < 4; ++k) {
    u[k] = q.v[k].s * w;
    t[k] = q.v[k].t * h;
    u0 = std::fmin(u0, u[k]), u1 = std::fmax(u1, u[k]);
    v0 = std::fmin(v0, t[k]), v1 = std::fmax(v1, t[k]);
  }
  int box[4];
  if (!tman.showing_box(ref, static_cast<float>(u0), static_cast<float>(v0),
                        static_cast<float>(u1), static_cast<float>(v1), box))
    return false;
  // Texel (u, v) lands on drawn point (a u + c v + e, b u + d v + f), from corners 0, 1 and 3;
  // corner 2 must agree.
  const double du1 = u[1] - u[0], dv1 = t[1] - t[0], du3 = u[3] - u[0], dv3 = t[3] - t[0];
  const double det = du1 * dv3 - dv1 * du3;
  if (!(std::fabs(det) > 1e-9)) return false;
  const double dx1 = q.v[1].x - q.v[0].x, dx3 = q.v[3].x - q.v[0].x;
  const double dy1 = q.v[1].y - q.v[0].y, dy3 = q.v[3].y - q.v[0].y;
  const double a = (dx1 * dv3 - dx3 * dv1) / det, c = (du1 * dx3 - du3 * dx1) / det;
  const double b = (dy1 * dv3 - dy3 * dv1) / det, d = (du1 * dy3 - du3 * dy1) / det;
  const double e = q.v[0].x - a * u[0] - c * t[0], f = q.v[0].y - b * u[0] - d * t[0];
  const double ex2 = a * u[2] + c * t[2] + e - q.v[2].x, ey2 = b * u[2] + d * t[2] + f - q.v[2].y;
  if (!(std::fabs(ex2) < 1e-2 && std::fabs(ey2) < 1e-2)) return false;

  if (box[2] <= box[0]) {
    rect[0] = rect[1] = rect[2] = rect[3] = 0;
    return true;
  }
  double shown[4];
  const double bu[2] = {static_cast<double>(box[0]), static_cast<double>(box[2])};
  const double bv[2] = {static_cast<double>(box[1]), static_cast<double>(box[3])};
  const double box_pts[4][2] = {{a * bu[0] + c * bv[0] + e, b * bu[0] + d * bv[0] + f},
                                {a * bu[0] + c * bv[1] + e, b * bu[0] + d * bv[1] + f},
                                {a * bu[1] + c * bv[1] + e, b * bu[1] + d * bv[1] + f},
                                {a * bu[1] + c * bv[0] + e, b * bu[1] + d * bv[0] + f}};
  if (!window_box(box_pts, shown)) return false;
  for (double& edge : shown) edge = std::fmin(std::fmax(edge, -1.0e6), 1.0e6);  // int-safe
  // A pixel or two beyond for the rounding of positions and texture coordinates.
  int r[4] = {static_cast<int>(std::floor(shown[0])) - 2, static_cast<int>(std::floor(shown[1])) - 2,
              static_cast<int>(std::ceil(shown[2])) + 2, static_cast<int>(std::ceil(shown[3])) + 2};
  r[0] = std::max(r[0], view.vp[0]);
  r[1] = std::max(r[1], view.vp[1]);
  r[2] = std::min(r[2], view.vp[0] + view.vp[2]);
  r[3] = std::min(r[3], view.vp[1] + view.vp[3]);
  if (view.clip_on) {
    r[0] = std::max(r[0], view.clip[0]);
    r[1] = std::max(r[1], view.clip[1]);
    r[2] = std::min(r[2], view.clip[0] + view.clip[2]);
    r[3] = std::min(r[3], view.clip[1] + view.clip[3]);
  }
  if (r[2] <= r[0] || r[3] <= r[1]) r[0] = r[1] = r[2] = r[3] = 0;
  const double kept_px = static_cast<double>(r[2] - r[0]) * (r[3] - r[1]);
  if (whole_px - kept_px < kPbClipMinSavedPx) return false;
  for (int k = 0; k < 4; ++k) rect[k] = r[k];
  return true;
}

// Draws the gathered groups in order, then gives GL the state the calls so far asked for.
void pb_flush() {
  pb_context_struct& c = pb();
  const bool any = !c.quads.empty();
  const bool sync_state = c.state.valid && !(c.state == c.applied_state);
  const bool sync_bind = c.bind.valid && !(c.bind == c.applied_bind);
  if (!any && !sync_state && !sync_bind) return;
  GLfloat colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  pb_view_struct view;
  bool view_read = false;
  for (size_t b = 0; b < c.used_batches; ++b) {
    const pb_batch_struct& batch = c.batches[b];
    if (batch.state.valid && !(batch.state == c.applied_state)) {
      const int* a = batch.state.arg;
      OGL_setstate(a[0], a[1], a[2], a[3], a[4], a[5]);
      c.applied_state = batch.state;
    }
    if (batch.bind.valid && !(batch.bind == c.applied_bind)) {
      tman.bind_ref(batch.bind.ref, 0, batch.bind.mode);
      c.applied_bind = batch.bind;
    }
    const bool may_clip = pb_clear_texels_vanish(batch);
    if (may_clip && !view_read) {
      pb_read_view(&view);
      view_read = true;
    }
    glBegin(GL_QUADS);
    const float* last = nullptr;
    for (int q : batch.quads) {
      const pb_quad_struct& quad = c.quads[static_cast<size_t>(q)];
      int rect[4];
      const bool clip = may_clip && pb_showing_rect(quad, batch.bind.ref, view, rect);
      if (clip) {
        glEnd();
        if (rect[2] <= rect[0]) {
          glBegin(GL_QUADS);
          continue;
        }
        glEnable(GL_SCISSOR_TEST);
        glScissor(rect[0], rect[1], rect[2] - rect[0], rect[3] - rect[1]);
        glBegin(GL_QUADS);
      }
      for (const pb_vertex_struct& v : quad.v) {
        if (!last || last[0] != v.rgba[0] || last[1] != v.rgba[1] || last[2] != v.rgba[2] ||
            last[3] != v.rgba[3])
          glColor4fv(v.rgba);
        last = v.rgba;
        glTexCoord2f(v.s, v.t);
        glVertex2f(v.x, v.y);
      }
      if (clip) {
        glEnd();
        if (view.clip_on)
          glScissor(view.clip[0], view.clip[1], view.clip[2], view.clip[3]);
        else
          glDisable(GL_SCISSOR_TEST);
        glBegin(GL_QUADS);
      }
    }
    glEnd();
  }
  c.quads.clear();
  for (size_t b = 0; b < c.used_batches; ++b) c.batches[b].quads.clear();
  c.used_batches = 0;
  if (c.state.valid && !(c.state == c.applied_state)) {
    const int* a = c.state.arg;
    OGL_setstate(a[0], a[1], a[2], a[3], a[4], a[5]);
    c.applied_state = c.state;
  }
  if (c.bind.valid && !(c.bind == c.applied_bind)) {
    tman.bind_ref(c.bind.ref, 0, c.bind.mode);
    c.applied_bind = c.bind;
  }
  glColor4fv(colour);
}

// Before a call that runs straight: the gathered quads drawn, the state given to GL. After it GL
// holds whatever that call left, which later quads then inherit.
void pb_before_direct() { pb_flush(); }
void pb_after_direct() {
  pb_context_struct& c = pb();
  c.state = c.applied_state = pb_state_struct{};
  c.bind = c.applied_bind = pb_bind_struct{};
}

// Hands the scope's transforms to GL's own stack, as straight calls would have left it.
void pb_replay_stack() {
  pb_context_struct& c = pb();
  if (c.stack.size() == 1 && pb_is_identity(c.stack[0])) return;
  pb_gl_matrix(c.stack[0]);
  for (size_t k = 1; k < c.stack.size(); ++k) {
    glPushMatrix();
    // Each level holds the whole transform from the scope's start; GL's level below already has
    // the levels under it, so only the step from there is applied.
    const pb_mat_struct& lo = c.stack[k - 1];
    const pb_mat_struct& hi = c.stack[k];
    if (!(lo.plain && lo.tx == 0.0f && lo.ty == 0.0f)) {
      // lo^-1 * hi for an affine 2-D lo.
      const float det = lo.a * lo.d - lo.b * lo.c;
      if (det == 0.0f) {
        pb_gl_matrix(hi);  // nothing better: a level that flattened everything draws nothing
        continue;
      }
      const float ia = lo.d / det, ib = -lo.b / det, ic = -lo.c / det, id = lo.a / det;
      pb_mat_struct step;
      step.a = ia * hi.a + ic * hi.b;
      step.b = ib * hi.a + id * hi.b;
      step.c = ia * hi.c + ic * hi.d;
      step.d = ib * hi.c + id * hi.d;
      const float dx = hi.tx - lo.tx, dy = hi.ty - lo.ty;
      step.tx = ia * dx + ic * dy;
      step.ty = ib * dx + id * dy;
      pb_gl_matrix(step);
    } else {
      pb_gl_matrix(hi);
    }
  }
}

// From here to the scope's end every call runs straight.
void pb_go_direct() {
  pb_before_direct();
  pb_replay_stack();
  pb_after_direct();
  pb_context_struct& c = pb();
  c.stack.assign(1, pb_mat_struct{});
  c.direct = true;
}

// Runs a straight call under the scope's current transform.
template <class Fn>
void pb_direct(Fn fn) {
  if (!pb_active()) {
    fn();
    return;
  }
  pb_before_direct();
  const pb_mat_struct& m = pb().stack.back();
  const bool moved = !pb_is_identity(m);
  if (moved) {
    glPushMatrix();
    pb_gl_matrix(m);
  }
  fn();
  if (moved) glPopMatrix();
  pb_after_direct();
}

bool pb_overlap(float ax0, float ay0, float ax1, float ay1, float bx0, float by0, float bx1,
                float by1) {
  // Not-a-number bounds overlap everything.
  return !(ax1 <= bx0 || bx1 <= ax0 || ay1 <= by0 || by1 <= ay0);
}

void pb_queue(const pb_quad_struct& q) {
  pb_context_struct& c = pb();
  const int index = static_cast<int>(c.quads.size());
  c.quads.push_back(q);
  // The earliest group of the same state and texture the quad can join without passing over a
  // group it overlaps.
  int join = -1;
  int reach = 0;
  for (int b = static_cast<int>(c.used_batches) - 1; b >= 0 && reach < kPbReach; --b, ++reach) {
    const pb_batch_struct& batch = c.batches[static_cast<size_t>(b)];
    const bool same = batch.state == c.state && batch.bind == c.bind;
    if (same) join = b;
    if (!pb_overlap(q.x0, q.y0, q.x1, q.y1, batch.x0, batch.y0, batch.x1, batch.y1)) continue;
    if (same) break;  // drawn after the group's own quads: fine
    const size_t n = batch.quads.size();
    bool hit = n > kPbMembers;
    for (size_t k = n; !hit && k > 0; --k) {
      const pb_quad_struct& o = c.quads[static_cast<size_t>(batch.quads[k - 1])];
      hit = pb_overlap(q.x0, q.y0, q.x1, q.y1, o.x0, o.y0, o.x1, o.y1);
    }
    if (hit) break;
  }
  if (join < 0) {
    if (c.used_batches == c.batches.size()) c.batches.emplace_back();
    pb_batch_struct& batch = c.batches[c.used_batches++];
    batch.state = c.state;
    batch.bind = c.bind;
    batch.x0 = q.x0;
    batch.y0 = q.y0;
    batch.x1 = q.x1;
    batch.y1 = q.y1;
    batch.quads.push_back(index);
    return;
  }
  pb_batch_struct& batch = c.batches[static_cast<size_t>(join)];
  batch.x0 = std::fmin(batch.x0, q.x0);
  batch.y0 = std::fmin(batch.y0, q.y0);
  batch.x1 = std::fmax(batch.x1, q.x1);
  batch.y1 = std::fmax(batch.y1, q.y1);
  batch.quads.push_back(index);
}

void pb_transform(const pb_mat_struct& m, pb_vertex_struct* v) {
  if (m.plain) {
    v->x += m.tx;
    v->y += m.ty;
    return;
  }
  const float x = v->x, y = v->y;
  v->x = m.a * x + m.c * y + m.tx;
  v->y = m.b * x + m.d * y + m.ty;
}

void pb_end_primitive() {
  pb_context_struct& c = pb();
  c.open = false;
  if (c.mode == PANEL_GL_QUADS && c.flat) {
    for (size_t k = 0; k + 4 <= c.prim.size(); k += 4) {
      pb_quad_struct q;
      for (int j = 0; j < 4; ++j) {
        q.v[j] = c.prim[k + static_cast<size_t>(j)];
        pb_transform(c.at_begin, &q.v[j]);
      }
      q.x0 = std::fmin(std::fmin(q.v[0].x, q.v[1].x), std::fmin(q.v[2].x, q.v[3].x));
      q.x1 = std::fmax(std::fmax(q.v[0].x, q.v[1].x), std::fmax(q.v[2].x, q.v[3].x));
      q.y0 = std::fmin(std::fmin(q.v[0].y, q.v[1].y), std::fmin(q.v[2].y, q.v[3].y));
      q.y1 = std::fmax(std::fmax(q.v[0].y, q.v[1].y), std::fmax(q.v[2].y, q.v[3].y));
      // A corner that is not a number gives bounds that overlap everything (the comparisons
      // above drop it, so look again).
      for (const pb_vertex_struct& v : q.v) {
        if (std::isfinite(v.x) && std::isfinite(v.y)) continue;
        q.x0 = q.y0 = -INFINITY;
        q.x1 = q.y1 = INFINITY;
      }
      pb_queue(q);
    }
    return;
  }
  // Any other primitive is drawn now, in order, under the current transform.
  pb_flush();
  const bool moved = !pb_is_identity(c.at_begin);
  if (moved) {
    glPushMatrix();
    pb_gl_matrix(c.at_begin);
  }
  glBegin(c.mode);
  for (const pb_vertex_struct& v : c.prim) {
    glColor4fv(v.rgba);
    glTexCoord2f(v.s, v.t);
    glVertex3f(v.x, v.y, v.z);
  }
  glEnd();
  if (moved) glPopMatrix();
  glColor4fv(c.rgba);
}

void pb_vertex(float x, float y, float z) {
  pb_context_struct& c = pb();
  if (z != 0.0f) c.flat = false;
  pb_vertex_struct v{x, y, z, c.s, c.t, {c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]}};
  c.prim.push_back(v);
}

void pb_read_colour() { glGetFloatv(GL_CURRENT_COLOR, pb().rgba); }

// The colour and texture coordinates a primitive starts from: GL's current ones, which every call
// outside a primitive sets at once.
void pb_read_current() {
  pb_context_struct& c = pb();
  pb_read_colour();
  GLfloat st[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  glGetFloatv(GL_CURRENT_TEXTURE_COORDS, st);
  c.s = st[0];
  c.t = st[1];
}

// The real record: straight outside a scope, gathering inside one.
const panel_gl_struct kReal = {
    [](int fog, int tex, int lit, int blend, int depth_test, int depth_write) {
      if (!pb_active()) return kDirect.setstate(fog, tex, lit, blend, depth_test, depth_write);
      pb_context_struct& c = pb();
      c.state.valid = 1;
      const int a[6] = {fog, tex, lit, blend, depth_test, depth_write};
      for (int k = 0; k < 6; ++k) c.state.arg[k] = a[k];
      // The state setter ends on the neutral colour; the colour is GL's current one at once.
      OGL_setcolorINDEX(OGL_NEUTRAL_COLOR, 1.0f);
      if (c.open) pb_read_colour();
    },
    [](int ref, int unit, int mode) {
      if (!pb_active() || unit != 0) return pb_direct([&] { kDirect.bind_ref(ref, unit, mode); });
      pb_context_struct& c = pb();
      c.bind.valid = 1;
      c.bind.ref = pb_canonical(ref);
      c.bind.mode = mode;
    },
    [](int index, float alpha) {
      kDirect.color_index(index, alpha);
      if (pb_active() && pb().open) pb_read_colour();
    },
    [](float r, float g, float b, float a) {
      kDirect.color_rgba(r, g, b, a);
      if (pb_active() && pb().open) {
        float* c = pb().rgba;
        c[0] = r, c[1] = g, c[2] = b, c[3] = a;
      }
    },
    [](unsigned mode) {
      if (!pb_active() || pb().open) return pb_direct([&] { kDirect.begin(mode); });
      pb_context_struct& c = pb();
      c.open = true;
      c.mode = mode;
      c.flat = true;
      c.prim.clear();
      c.at_begin = c.stack.back();
      pb_read_current();
    },
    [] {
      if (!pb_active() || !pb().open) return pb_direct([] { kDirect.end(); });
      pb_end_primitive();
    },
    [](float s, float t) {
      if (!pb_active() || !pb().open) return kDirect.tex_coord(s, t);
      pb().s = s;
      pb().t = t;
    },
    [](float x, float y) {
      if (!pb_active() || !pb().open) return pb_direct([&] { kDirect.vertex(x, y); });
      pb_vertex(x, y, 0.0f);
    },
    [](float x, float y, float z) {
      if (!pb_active() || !pb().open) return pb_direct([&] { kDirect.vertex3(x, y, z); });
      pb_vertex(x, y, z);
    },
    [] {
      if (!pb_active()) return kDirect.push_matrix();
      pb_context_struct& c = pb();
      c.stack.push_back(c.stack.back());
    },
    [] {
      if (pb_active() && pb().stack.size() < 2) pb_go_direct();  // GL's own stack underflows
      if (!pb_active()) return kDirect.pop_matrix();
      pb().stack.pop_back();
    },
    [](float x, float y, float z) {
      if (pb_active() && z != 0.0f) pb_go_direct();
      if (!pb_active()) return kDirect.translate(x, y, z);
      pb_mat_struct& m = pb().stack.back();
      // As GL composes it: the column of the translation gains a x + c y.
      if (m.plain) {
        m.tx = x + m.tx;
        m.ty = y + m.ty;
      } else {
        m.tx = m.a * x + m.c * y + m.tx;
        m.ty = m.b * x + m.d * y + m.ty;
      }
    },
    [](float deg, float x, float y, float z) {
      if (pb_active() && (x != 0.0f || y != 0.0f || !(z > 0.0f || z < 0.0f))) pb_go_direct();
      if (!pb_active()) return kDirect.rotate(deg, x, y, z);
      const double rad = static_cast<double>(z > 0.0f ? deg : -deg) * M_PI / 180.0;
      const float s = static_cast<float>(std::sin(rad)), co = static_cast<float>(std::cos(rad));
      pb_mat_struct& m = pb().stack.back();
      const float a = m.a * co + m.c * s, b = m.b * co + m.d * s;
      const float c = m.a * -s + m.c * co, d = m.b * -s + m.d * co;
      m.a = a, m.b = b, m.c = c, m.d = d;
      m.plain = false;
    },
    [](float x, float y, float z) {
      if (!pb_active()) return kDirect.scale(x, y, z);
      // The quads lie at z 0, which a scale of z leaves there.
      pb_mat_struct& m = pb().stack.back();
      m.a *= x, m.b *= x, m.c *= y, m.d *= y;
      m.plain = m.plain && x == 1.0f && y == 1.0f;
    },
    [](unsigned cap) { pb_direct([&] { kDirect.enable(cap); }); },
    [](unsigned cap) { pb_direct([&] { kDirect.disable(cap); }); },
    [](float x, float y, float dx, float dy) {
      pb_direct([&] { kDirect.scissors(x, y, dx, dy); });
    },
    [] { pb_direct([] { kDirect.scissors_end(); }); },
    [](int dims, float rx1, float ry1, float rx2, float ry2, float px1, float py1, float px2,
       float py2, float near_clip, float far_clip, float zoom) {
      // A viewport sets GL's matrices itself.
      if (pb_active()) pb_go_direct();
      kDirect.viewport(dims, rx1, ry1, rx2, ry2, px1, py1, px2, py2, near_clip, far_clip, zoom);
    },
    [](int color, float alpha, float x1, float y1, float x2, float y2) {
      pb_direct([&] { kDirect.line(color, alpha, x1, y1, x2, y2); });
    },
    [](int color, float alpha, float x, float y, float dx, float dy) {
      pb_direct([&] { kDirect.fillrect(color, alpha, x, y, dx, dy); });
    },
    [](int color, float alpha, float x, float y, float dx, float dy) {
      pb_direct([&] { kDirect.framerect(color, alpha, x, y, dx, dy); });
    },
    [](int color, float x, float y, float r) {
      pb_direct([&] { kDirect.framecircle(color, x, y, r); });
    },
    [](int tex, int col, float alp, float x1, float y1, float s1, float t1, float x2, float y2,
       float s2, float t2, float x3, float y3, float s3, float t3, float x4, float y4, float s4,
       float t4, int num_tex, int alB) {
      pb_direct([&] {
        kDirect.quad2d(tex, col, alp, x1, y1, s1, t1, x2, y2, s2, t2, x3, y3, s3, t3, x4, y4, s4,
                       t4, num_tex, alB);
      });
    },
    [](unsigned mode, float r, float g, float b, float a, float start, float end) {
      pb_direct([&] { kDirect.fog(mode, r, g, b, a, start, end); });
    },
    [](const float ambient[4], const float diffuse[4], const float position[4]) {
      pb_direct([&] { kDirect.light0(ambient, diffuse, position); });
    },
    [](unsigned func) { pb_direct([&] { kDirect.depth_func(func); }); },
    [](const double m[16]) {
      // GL's model-view is replaced whole: the gathered 2-D transform no longer holds.
      if (pb_active()) pb_go_direct();
      kDirect.load_modelview(m);
    },
    [](int is_map, int is_hits) {
      // The terrain draws through GL itself.
      if (pb_active()) pb_go_direct();
      kDirect.terrain_grid(is_map, is_hits);
    },
    CLOU_radar_plot,
};

const panel_gl_struct* g_gl = &kReal;

}  // namespace

panel_gl_batch_class::panel_gl_batch_class() {
  pb_context_struct& c = pb();
  if (c.depth++ > 0) return;
  c.direct = false;
  c.stack.assign(1, pb_mat_struct{});
  c.state = c.applied_state = pb_state_struct{};
  c.bind = c.applied_bind = pb_bind_struct{};
  c.open = false;
  ++c.stamp;
  c.by_path.clear();
}

panel_gl_batch_class::~panel_gl_batch_class() {
  pb_context_struct& c = pb();
  if (--c.depth > 0) return;
  if (!c.direct) {
    c.open = false;  // an unfinished primitive draws nothing
    pb_flush();
    pb_replay_stack();
  }
  c.quads.clear();
  for (pb_batch_struct& b : c.batches) b.quads.clear();
  c.used_batches = 0;
  c.stack.assign(1, pb_mat_struct{});
  c.direct = false;
}

const panel_gl_struct& PANEL_gl() { return *g_gl; }
void PANEL_set_gl(const panel_gl_struct* gl) { g_gl = gl ? gl : &kReal; }
const panel_gl_struct& PANEL_real_gl() { return kReal; }

static_assert(PANEL_GL_QUADS == GL_QUADS && PANEL_GL_TRIANGLE_FAN == GL_TRIANGLE_FAN &&
              PANEL_GL_LINE_LOOP == GL_LINE_LOOP && PANEL_GL_POLYGON == GL_POLYGON &&
              PANEL_GL_SCISSOR_TEST == GL_SCISSOR_TEST && PANEL_GL_TEXTURE_2D == GL_TEXTURE_2D &&
              PANEL_GL_BLEND == GL_BLEND && PANEL_GL_LINE_STRIP == GL_LINE_STRIP);
