// The panel GL recorder.
#include "tests/support/panel/panel_recorder.h"

#include <cmath>

#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "panel/art_contract.h"
#include "shell/ogl_color.h"

namespace {

// Stands between the panel and its drawing functions: kRecord's entries hand each call to the
// recorder in g_rec, which keeps a running state of matrix, colour, texture, texture coordinate
// and scissor, and then pass it on to the real functions if asked. A batch or 2-D quad copies that
// state into a new primitive, and vertices are transformed as they arrive, so later state changes
// leave stored drawing alone. The queries work backwards from stored texture spans and corners to
// frames, font cells and text. Drawing is recorded only between construction and destruction.
panel_recorder_class* g_rec = nullptr;

const panel_gl_struct& real() { return PANEL_real_gl(); }
bool fwd() { return g_rec && g_rec->forward(); }

// The initialisers are positional, so their order must follow the fields of panel_gl_struct. Plain
// function pointers cannot carry a capture, which is why the lambdas reach the recorder through
// g_rec and need it non-null.
const panel_gl_struct kRecord = {
    [](int fog, int tex, int lit, int blend, int depth_test, int depth_write) {
      g_rec->on_call("setstate", {float(fog), float(tex), float(lit), float(blend),
                                  float(depth_test), float(depth_write)});
      if (fwd()) real().setstate(fog, tex, lit, blend, depth_test, depth_write);
    },
    [](int ref, int unit, int mode) {
      g_rec->on_bind(ref, unit);
      g_rec->on_call("bind_ref", {float(ref), float(unit), float(mode)});
      if (fwd()) real().bind_ref(ref, unit, mode);
    },
    [](int index, float alpha) {
      g_rec->on_color_index(index, alpha);
      if (fwd()) real().color_index(index, alpha);
    },
    [](float r, float g, float b, float a) {
      g_rec->on_color_rgba(r, g, b, a);
      if (fwd()) real().color_rgba(r, g, b, a);
    },
    [](unsigned mode) {
      g_rec->on_begin(mode);
      if (fwd()) real().begin(mode);
    },
    [] {
      g_rec->on_end();
      if (fwd()) real().end();
    },
    [](float s, float t) {
      g_rec->on_tex_coord(s, t);
      if (fwd()) real().tex_coord(s, t);
    },
    [](float x, float y) {
      g_rec->on_vertex(x, y);
      if (fwd()) real().vertex(x, y);
    },
    [](float x, float y, float z) {
      g_rec->on_vertex3(x, y, z);
      if (fwd()) real().vertex3(x, y, z);
    },
    [] {
      g_rec->on_push();
      if (fwd()) real().push_matrix();
    },
    [] {
      g_rec->on_pop();
      if (fwd()) real().pop_matrix();
    },
    [](float x, float y, float z) {
      // The matrix needs only x and y; the separate call entry keeps z as well.
      g_rec->on_translate(x, y);
      g_rec->on_call("translate", {x, y, z});
      if (fwd()) real().translate(x, y, z);
    },
    [](float deg, float x, float y, float z) {
      g_rec->on_rotate(deg, x, y, z);
      g_rec->on_call("rotate", {deg, x, y, z});
      if (fwd()) real().rotate(deg, x, y, z);
    },
    [](float x, float y, float z) {
      g_rec->on_scale(x, y);
      g_rec->on_call("scale", {x, y, z});
      if (fwd()) real().scale(x, y, z);
    },
    [](unsigned cap) {
      g_rec->on_call("enable", {float(cap)});
      if (fwd()) real().enable(cap);
    },
    [](unsigned cap) {
      g_rec->on_call("disable", {float(cap)});
      if (fwd()) real().disable(cap);
    },
    [](float x, float y, float dx, float dy) {
      g_rec->on_scissors(x, y, dx, dy);
      if (fwd()) real().scissors(x, y, dx, dy);
    },
    [] {
      g_rec->on_scissors_end();
      if (fwd()) real().scissors_end();
    },
    [](int dims, float rx1, float ry1, float rx2, float ry2, float px1, float py1, float px2,
       float py2, float near_clip, float far_clip, float zoom) {
      g_rec->on_call("viewport", {float(dims), rx1, ry1, rx2, ry2, px1, py1, px2, py2, near_clip,
                                  far_clip, zoom});
      if (fwd()) real().viewport(dims, rx1, ry1, rx2, ry2, px1, py1, px2, py2, near_clip, far_clip, zoom);
    },
    [](int color, float alpha, float x1, float y1, float x2, float y2) {
      g_rec->on_call("line", {float(color), alpha, x1, y1, x2, y2});
      if (fwd()) real().line(color, alpha, x1, y1, x2, y2);
    },
    [](int color, float alpha, float x, float y, float dx, float dy) {
      g_rec->on_call("fillrect", {float(color), alpha, x, y, dx, dy});
      if (fwd()) real().fillrect(color, alpha, x, y, dx, dy);
    },
    [](int color, float alpha, float x, float y, float dx, float dy) {
      g_rec->on_call("framerect", {float(color), alpha, x, y, dx, dy});
      if (fwd()) real().framerect(color, alpha, x, y, dx, dy);
    },
    [](int color, float x, float y, float r) {
      g_rec->on_call("framecircle", {float(color), x, y, r});
      if (fwd()) real().framecircle(color, x, y, r);
    },
    [](int tex, int col, float alp, float x1, float y1, float s1, float t1, float x2, float y2,
       float s2, float t2, float x3, float y3, float s3, float t3, float x4, float y4, float s4,
       float t4, int num_tex, int alB) {
      const float xyst[16] = {x1, y1, s1, t1, x2, y2, s2, t2, x3, y3, s3, t3, x4, y4, s4, t4};
      g_rec->on_quad2d(tex, col, alp, xyst);
      // The corners are left out of the call entry because on_quad2d has already stored them,
      // transformed, in a primitive.
      g_rec->on_call("quad2d", {float(tex), float(col), alp, float(num_tex), float(alB)});
      if (fwd())
        real().quad2d(tex, col, alp, x1, y1, s1, t1, x2, y2, s2, t2, x3, y3, s3, t3, x4, y4, s4,
                      t4, num_tex, alB);
    },
    [](unsigned mode, float r, float g, float b, float a, float start, float end) {
      g_rec->on_call("fog", {float(mode), r, g, b, a, start, end});
      if (fwd()) real().fog(mode, r, g, b, a, start, end);
    },
    [](const float ambient[4], const float diffuse[4], const float position[4]) {
      std::vector<float> args;
      // Each pointer must give four readable floats; the entry holds twelve values, ambient first,
      // then diffuse, then position.
      for (const float* v : {ambient, diffuse, position}) args.insert(args.end(), v, v + 4);
      g_rec->on_call("light0", std::move(args));
      if (fwd()) real().light0(ambient, diffuse, position);
    },
    [](unsigned func) {
      g_rec->on_call("depth_func", {float(func)});
      if (fwd()) real().depth_func(func);
    },
    [](const double m[16]) {
      std::vector<float> args;
      // The kept copy is narrowed to float, while the forwarded call still gets the caller's
      // doubles.
      for (int k = 0; k < 16; ++k) args.push_back(static_cast<float>(m[k]));
      g_rec->on_call("load_modelview", std::move(args));
      if (fwd()) real().load_modelview(m);
    },
    [](int is_map, int is_hits) {
      g_rec->on_call("terrain_grid", {float(is_map), float(is_hits)});
      if (fwd()) real().terrain_grid(is_map, is_hits);
    },
    [](float x1_clip, float x1_text, float y1_clip, float y1_text, float x2_clip, float x2_text,
       float y2_clip, float y2_text, int col, float alpha, float psi) {
      g_rec->on_call("radar_plot", {x1_clip, x1_text, y1_clip, y1_text, x2_clip, x2_text, y2_clip,
                                    y2_text, float(col), alpha, psi});
      if (fwd())
        real().radar_plot(x1_clip, x1_text, y1_clip, y1_text, x2_clip, x2_text, y2_clip, y2_text,
                          col, alpha, psi);
    },
};

bool finite(float v) { return std::isfinite(v); }

// The cell a texture span starts at: s1 / (s2 - s1), 0 for an empty span.
int span_index(float a1, float a2) {
  const float w = a2 - a1;
  // Written as a negated comparison so that a NaN width also gives 0 and never reaches lround.
  if (!(std::fabs(w) > 1e-9f)) return 0;
  // A span from 0.5 to 0.75 is 0.25 wide and gives cell 2. This holds only for cells of equal
  // width laid out from 0; rounding absorbs small float errors.
  return static_cast<int>(std::lround(a1 / w));
}

// The position in this string is the font cell number: cell 0 is the space, 1 is '0', 11 is 'A',
// and the last of the 53 is cell 52.
constexpr char kTextCells[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ%()-_+=|:<.>,/`*";

}  // namespace

void PANEL_resolve_index(int index, float alpha, float out[4]) {
  float rgb[3] = {0.0f, 0.0f, 0.0f};
  // An index outside the palette stays black instead of reading past col_rgb.
  if (index >= 0 && index < OGL_PALETTE_ENTRIES)
    for (int k = 0; k < 3; ++k) rgb[k] = col_rgb[index][k];
  if (index <= OGL_LIT_ENTRIES_MAX) {
    rgb[0] *= r_manual_lighting;
    rgb[1] *= g_manual_lighting;
    rgb[2] *= b_manual_lighting;
  }
  float a = alpha * ren.current_alpha;
  if (ren.night_vision_on) {
    // Night vision turns the colour into a green level, the sum of the channels held within 0 to
    // 1: (0.2, 0.3, 0.1) becomes (0, 0.6, 0), and (0.5, 0.5, 0.5) becomes full green.
    float s = rgb[0] + rgb[1] + rgb[2];
    s = s < 0.0f ? 0.0f : (s > 1.0f ? 1.0f : s);
    rgb[0] = 0.0f;
    rgb[1] = s;
    rgb[2] = 0.0f;
  }
  out[0] = rgb[0];
  out[1] = rgb[1];
  out[2] = rgb[2];
  // Nearly opaque counts as opaque: 0.995 gives 1, while 0.5 at a renderer alpha of 0.8 stays 0.4.
  out[3] = a > 0.99f ? 1.0f : a;
}

panel_recorder_class* PANEL_recorder() { return g_rec; }

panel_recorder_class::panel_recorder_class(bool forward) : forward_(forward) {
  // The order matters: the table in use is read before it is replaced, and g_rec is set before
  // kRecord goes in, since its entries use g_rec unchecked.
  previous_ = &PANEL_gl();
  g_rec = this;
  PANEL_set_gl(&kRecord);
}

panel_recorder_class::~panel_recorder_class() {
  g_rec = nullptr;
  // If kRecord was already installed when this recorder started, putting it back would leave
  // entries that dereference the g_rec just cleared, so null is passed instead.
  PANEL_set_gl(previous_ == &kRecord ? nullptr : previous_);
}

// Also invalidates the prim pointers in quads returned earlier by quads_on, as they point into
// prims_.
void panel_recorder_class::clear() {
  prims_.clear();
  calls_.clear();
  faults_.clear();
}

std::vector<panel_call_struct> panel_recorder_class::calls_named(const std::string& name) const {
  std::vector<panel_call_struct> out;
  for (const panel_call_struct& c : calls_)
    if (c.name == name) out.push_back(c);
  return out;
}

void panel_recorder_class::fault(const std::string& what) { faults_.push_back(what); }

void panel_recorder_class::apply(float x, float y, float* ox, float* oy) const {
  *ox = m_.a * x + m_.c * y + m_.tx;
  *oy = m_.b * x + m_.d * y + m_.ty;
}

void panel_recorder_class::on_call(const char* name, std::vector<float> args) {
  // A viewport starts a pass afresh: GL's model-view matrix is the identity again.
  if (std::string(name) == "viewport" && !args.empty()) {
    // The first viewport argument is the number of dimensions, so 3 opens a 3-D view and another
    // value closes it.
    in_3d_ = args[0] == 3.0f;
    m_ = matrix_struct{};
  }
  calls_.push_back({name, std::move(args)});
}

void panel_recorder_class::on_bind(int ref, int unit) {
  // Bindings on other units still appear in the call list but do not change which texture a
  // primitive is filed under.
  if (unit == 0) bound_ = ref;
}

void panel_recorder_class::on_color_index(int index, float alpha) {
  color_index_ = index;
  alpha_ = alpha;
  PANEL_resolve_index(index, alpha, rgba_);
  on_call("color_index", {float(index), alpha});
}

void panel_recorder_class::on_color_rgba(float r, float g, float b, float a) {
  // -1 marks a direct colour, which also skips the palette's lighting and night vision steps.
  color_index_ = -1;
  alpha_ = a;
  rgba_[0] = r;
  rgba_[1] = g;
  rgba_[2] = b;
  rgba_[3] = a;
  on_call("color_rgba", {r, g, b, a});
}

void panel_recorder_class::on_begin(unsigned mode) {
  // The fault does not stop recording: a new primitive is started anyway and takes the vertices
  // that follow.
  if (in_begin_) fault("begin inside begin");
  in_begin_ = true;
  panel_prim_struct p;
  p.mode = mode;
  p.ref = bound_;
  p.color_index = color_index_;
  p.alpha = alpha_;
  for (int k = 0; k < 4; ++k) p.rgba[k] = rgba_[k];
  p.scissored = scissor_on_;
  for (int k = 0; k < 4; ++k) p.scissor[k] = scissor_[k];
  // The instrument globals are copied now because they may name another instrument by the time a
  // test looks at the primitive.
  p.slot = ins_index;
  p.type = ins_type;
  p.three_d = in_3d_;
  prims_.push_back(std::move(p));
}

void panel_recorder_class::on_end() {
  if (!in_begin_) fault("end without begin");
  in_begin_ = false;
}

void panel_recorder_class::on_tex_coord(float s, float t) {
  // Kept until the next call, as in GL, so several vertices may share one texture coordinate.
  s_ = s;
  t_ = t;
}

void panel_recorder_class::on_vertex(float x, float y) {
  // The second test matters when clear() was called with a batch open: in_begin_ is still true but
  // there is no primitive to append to.
  if (!in_begin_ || prims_.empty()) {
    fault("vertex outside begin");
    return;
  }
  panel_vertex_struct v;
  if (in_3d_) {
    v.x = x;
    v.y = y;
  } else {
    apply(x, y, &v.x, &v.y);
  }
  v.s = s_;
  v.t = t_;
  // The colour is taken per vertex because it may change within a batch; the primitive's own rgba
  // is the one current at begin.
  for (int k = 0; k < 4; ++k) v.rgba[k] = rgba_[k];
  // The vertex is stored even when faulty, which keeps the count right for splitting batches into
  // quads.
  if (!finite(v.x) || !finite(v.y) || !finite(v.s) || !finite(v.t)) fault("non-finite vertex");
  prims_.back().v.push_back(v);
}

void panel_recorder_class::on_vertex3(float x, float y, float z) {
  if (!in_begin_ || prims_.empty()) {
    fault("vertex outside begin");
    return;
  }
  panel_vertex_struct v;
  v.x = x;
  v.y = y;
  v.z = z;
  v.s = s_;
  v.t = t_;
  for (int k = 0; k < 4; ++k) v.rgba[k] = rgba_[k];
  if (!finite(v.x) || !finite(v.y) || !finite(v.z)) fault("non-finite vertex");
  // Marks the batch even when no 3-D viewport is open, since these vertices bypass the 2-D matrix.
  prims_.back().three_d = true;
  prims_.back().v.push_back(v);
}

void panel_recorder_class::on_push() {
  stack_.push_back(m_);
  on_call("push_matrix", {});
}

void panel_recorder_class::on_pop() {
  if (stack_.empty()) {
    // The matrix is left as it was, so recording can go on after the fault.
    fault("pop without push");
  } else {
    m_ = stack_.back();
    stack_.pop_back();
  }
  on_call("pop_matrix", {});
}

void panel_recorder_class::on_translate(float x, float y) {
  if (in_3d_) return;  // a 3-D view's vertices are kept as given
  // The offset goes through the current axes, as GL multiplies on the right: after a turn of 90
  // degrees (a 0, b 1, c -1, d 0), a move of (10, 0) adds 10 to ty and nothing to tx.
  m_.tx += m_.a * x + m_.c * y;
  m_.ty += m_.b * x + m_.d * y;
}

void panel_recorder_class::on_rotate(float deg, float x, float y, float z) {
  if (in_3d_) return;  // a 3-D view turns about any axis; its vertices are kept as given
  // The panel turns only about the screen normal.
  if (x != 0.0f || y != 0.0f || z == 0.0f) {
    fault("rotation about an axis other than z");
    return;
  }
  // Only the sign of z counts, because GL normalises the axis: 30 degrees about z -1 is a turn of
  // -30 degrees.
  const double r = static_cast<double>(deg) * 3.14159265358979323846 / 180.0 * (z < 0 ? -1 : 1);
  const float cs = static_cast<float>(std::cos(r)), sn = static_cast<float>(std::sin(r));
  // A copy is needed because each new column mixes both old ones; updating m_ in place would feed
  // changed values into the later lines.
  const matrix_struct o = m_;
  m_.a = o.a * cs + o.c * sn;
  m_.b = o.b * cs + o.d * sn;
  m_.c = -o.a * sn + o.c * cs;
  m_.d = -o.b * sn + o.d * cs;
}

void panel_recorder_class::on_scale(float x, float y) {
  // Scales the axes but not tx and ty, so the scale acts about the current origin: after a move to
  // (100, 50) and a scale of 2, point (3, 4) lands at (106, 58).
  m_.a *= x;
  m_.b *= x;
  m_.c *= y;
  m_.d *= y;
}

void panel_recorder_class::on_scissors(float x, float y, float dx, float dy) {
  scissor_on_ = true;
  scissor_[0] = x;
  scissor_[1] = y;
  scissor_[2] = dx;
  scissor_[3] = dy;
  on_call("scissors", {x, y, dx, dy});
}

void panel_recorder_class::on_scissors_end() {
  scissor_on_ = false;
  on_call("scissors_end", {});
}

void panel_recorder_class::on_quad2d(int tex, int col, float alp, const float xyst[16]) {
  if (in_begin_) fault("quad inside begin");
  panel_prim_struct p;
  p.mode = PANEL_GL_QUADS;
  // With tex at 0 or below, the quad is filed under the texture already bound. The texture, when
  // given, and the colour stay current for later batches, as they would after separate calls.
  if (tex > 0) bound_ = tex;
  p.ref = bound_;
  color_index_ = col;
  alpha_ = alp;
  PANEL_resolve_index(col, alp, rgba_);
  p.color_index = col;
  p.alpha = alp;
  for (int k = 0; k < 4; ++k) p.rgba[k] = rgba_[k];
  p.scissored = scissor_on_;
  for (int k = 0; k < 4; ++k) p.scissor[k] = scissor_[k];
  p.slot = ins_index;
  p.type = ins_type;
  p.from_quad2d = true;
  for (int k = 0; k < 4; ++k) {
    panel_vertex_struct v;
    // Each corner takes four floats, x, y, s, t, so corner 2 starts at xyst[8]. Only the position
    // goes through the matrix.
    apply(xyst[4 * k], xyst[4 * k + 1], &v.x, &v.y);
    v.s = xyst[4 * k + 2];
    v.t = xyst[4 * k + 3];
    if (!finite(v.x) || !finite(v.y) || !finite(v.s) || !finite(v.t)) fault("non-finite vertex");
    p.v.push_back(v);
  }
  prims_.push_back(std::move(p));
}

std::vector<std::string> panel_recorder_class::faults() const {
  // Works on a copy, so asking in the middle of a pass reports what is open at that moment without
  // storing it as a lasting fault.
  std::vector<std::string> out = faults_;
  if (!stack_.empty()) out.push_back("push without pop");
  if (in_begin_) out.push_back("begin without end");
  if (scissor_on_) out.push_back("scissor left on");
  if (in_3d_) out.push_back("3-D view left on");
  return out;
}

std::vector<panel_quad_struct> panel_recorder_class::quads_on(int ref) const {
  std::vector<panel_quad_struct> out;
  for (const panel_prim_struct& p : prims_) {
    if (p.ref != ref || p.mode != PANEL_GL_QUADS) continue;
    // A leftover of fewer than four vertices is dropped: a batch of 10 gives two quads.
    for (size_t k = 0; k + 4 <= p.v.size(); k += 4) {
      panel_quad_struct q;
      for (int j = 0; j < 4; ++j) q.v[j] = p.v[k + j];
      // Points into prims_, so it holds only until clear() or until another primitive is recorded,
      // which may move the vector's storage.
      q.prim = &p;
      out.push_back(q);
    }
  }
  return out;
}

std::vector<panel_frame_struct> panel_recorder_class::frames_of(int slot, int layer) const {
  std::vector<panel_frame_struct> out;
  // The type is read when the test asks, not when the quad was drawn, so changing the slot's
  // instrument in between changes the frame limit used here.
  const int type = slot >= 0 && slot < ACF_PANEL_INS ? veh[0].ins_type[slot] : -1;
  const ins_layer_art_struct& art = INS_art(type).layer[layer & 3];
  for (const panel_quad_struct& q : quads_on(INS_layer_ref(layer, slot))) {
    panel_frame_struct f;
    // Taking the lowest and highest s makes the result independent of corner order, so a mirrored
    // quad gives the same frame.
    float s_lo = q.v[0].s, s_hi = q.v[0].s;
    for (const panel_vertex_struct& v : q.v) {
      s_lo = std::fmin(s_lo, v.s);
      s_hi = std::fmax(s_hi, v.s);
    }
    f.frame = span_index(s_lo, s_hi);
    // With four frames, a span that works out as frame 4 is reported as 3. An art entry without
    // frames sets no limit.
    if (art.frames >= 1 && f.frame > art.frames - 1) f.frame = art.frames - 1;
    f.x = (q.v[0].x + q.v[1].x + q.v[2].x + q.v[3].x) * 0.25f;
    f.y = (q.v[0].y + q.v[1].y + q.v[2].y + q.v[3].y) * 0.25f;
    // The quad's bottom edge runs from its first corner to its fourth.
    const float ex = q.v[3].x - q.v[0].x, ey = q.v[3].y - q.v[0].y;
    // The minus turns atan2's anticlockwise angle into a clockwise one: an edge pointing straight
    // down, (0, -20), gives 90. A bottom edge of no length has no direction and reports 0.
    f.angle = (ex == 0.0f && ey == 0.0f)
                  ? 0.0f
                  : static_cast<float>(-std::atan2(ey, ex) * 180.0 / 3.14159265358979323846);
    out.push_back(f);
  }
  return out;
}

std::vector<panel_cell_struct> panel_recorder_class::cells_of(int slot, int layer) const {
  std::vector<panel_cell_struct> out;
  // Cells come out in drawing order, which text_of relies on to read the characters in sequence.
  for (const panel_quad_struct& q : quads_on(INS_layer_ref(layer, slot))) {
    float s_lo = q.v[0].s, s_hi = q.v[0].s, t_lo = q.v[0].t, t_hi = q.v[0].t;
    // The lowest x and y are taken separately, so for a turned quad this is the corner of its
    // bounding box.
    float x_lo = q.v[0].x, y_lo = q.v[0].y;
    for (const panel_vertex_struct& v : q.v) {
      s_lo = std::fmin(s_lo, v.s);
      s_hi = std::fmax(s_hi, v.s);
      t_lo = std::fmin(t_lo, v.t);
      t_hi = std::fmax(t_hi, v.t);
      x_lo = std::fmin(x_lo, v.x);
      y_lo = std::fmin(y_lo, v.y);
    }
    out.push_back({span_index(s_lo, s_hi), span_index(t_lo, t_hi), x_lo, y_lo});
  }
  return out;
}

std::string panel_recorder_class::text_of(int slot) const {
  const int type = slot >= 0 && slot < ACF_PANEL_INS ? veh[0].ins_type[slot] : -1;
  std::string out;
  // Only the cell's column picks the character; its row is ignored. A column outside the font's 53
  // cells shows as '?', so the string keeps one character for each quad.
  for (const panel_cell_struct& c : cells_of(slot, type == 230 ? 2 : 3))
    out += c.cell >= 0 && c.cell < 53 ? kTextCells[c.cell] : '?';
  return out;
}

namespace {

bool same_prim(const panel_prim_struct& a, const panel_prim_struct& b) {
  if (a.mode != b.mode || a.ref != b.ref || a.v.size() != b.v.size()) return false;
  for (size_t k = 0; k < a.v.size(); ++k) {
    const panel_vertex_struct &p = a.v[k], &q = b.v[k];
    if (std::fabs(p.x - q.x) > 1e-4f || std::fabs(p.y - q.y) > 1e-4f ||
        std::fabs(p.s - q.s) > 1e-6f || std::fabs(p.t - q.t) > 1e-6f)
      return false;
  }
  return true;
}

}  // namespace

bool PANEL_drawn_within(const std::vector<panel_prim_struct>& whole,
                        const std::vector<panel_prim_struct>& part) {
  // An empty part would match anywhere, so it counts as not drawn.
  if (part.empty() || part.size() > whole.size()) return false;
  // Tries each place where the whole run still fits: 5 primitives and a part of 3 give starts 0, 1
  // and 2. Adding on the left avoids an unsigned subtraction.
  for (size_t start = 0; start + part.size() <= whole.size(); ++start) {
    size_t k = 0;
    while (k < part.size() && same_prim(whole[start + k], part[k])) ++k;
    // Reaching the end of part means that each of its primitives matched in a row; otherwise the
    // comparison begins again one primitive later.
    if (k == part.size()) return true;
  }
  return false;
}
