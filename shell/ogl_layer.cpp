// A kept picture: a window rectangle copied into a framebuffer object and copied back.
#include "shell/ogl_layer.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>

#include "core/hl_types.h"
#include "platform/gl_window.h"
#include "shell/ogl_fbo.h"
#include "shell/tman.h"

namespace {

constexpr GLenum kFramebuffer = 0x8D40;           // GL_FRAMEBUFFER
constexpr GLenum kReadFramebuffer = 0x8CA8;       // GL_READ_FRAMEBUFFER
constexpr GLenum kDrawFramebuffer = 0x8CA9;       // GL_DRAW_FRAMEBUFFER
constexpr GLenum kReadBinding = 0x8CAA;           // GL_READ_FRAMEBUFFER_BINDING
constexpr GLenum kDrawBinding = 0x8CA6;           // GL_DRAW_FRAMEBUFFER_BINDING
constexpr GLenum kColourAttachment = 0x8CE0;      // GL_COLOR_ATTACHMENT0
constexpr GLenum kDepthAttachment = 0x8D00;       // GL_DEPTH_ATTACHMENT
constexpr GLenum kDepthStencilAttachment = 0x821A;  // GL_DEPTH_STENCIL_ATTACHMENT
constexpr GLenum kComplete = 0x8CD5;              // GL_FRAMEBUFFER_COMPLETE
constexpr GLenum kDepth24 = 0x81A6;               // GL_DEPTH_COMPONENT24
constexpr GLenum kDepth24Stencil8 = 0x88F0;       // GL_DEPTH24_STENCIL8
constexpr GLenum kDepthStencil = 0x84F9;          // GL_DEPTH_STENCIL
constexpr GLenum kUnsigned248 = 0x84FA;           // GL_UNSIGNED_INT_24_8
constexpr GLenum kTextureUnit0 = 0x84C0;          // GL_TEXTURE0

using gen_fn = void (*)(GLsizei, GLuint*);
using bind_fn = void (*)(GLenum, GLuint);
using is_fn = GLboolean (*)(GLuint);
using attach_fn = void (*)(GLenum, GLenum, GLenum, GLuint, GLint);
using status_fn = GLenum (*)(GLenum);
using blit_fn = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield,
                         GLenum);
using active_fn = void (*)(GLenum);

// The entry points a kept picture needs beyond those the start-up looks up: the copy between
// framebuffers and the separate read and draw bindings (GL 3 or the blit extension).
struct layer_procs_struct {
  bool looked_up = false;  // found: never asked again
  bool ok = false;
  gen_fn gen = nullptr;
  bind_fn bind = nullptr;
  is_fn is_framebuffer = nullptr;
  attach_fn attach = nullptr;
  status_fn status = nullptr;
  blit_fn blit = nullptr;
  active_fn active_texture = nullptr;
};
layer_procs_struct g_procs;

bool offered(const char* name) {
  const GLubyte* e = glGetString(GL_EXTENSIONS);
  return e && std::string(reinterpret_cast<const char*>(e)).find(name) != std::string::npos;
}

const layer_procs_struct& procs() {
  // Looked up once found; until then asked again, since the start's probe may come later.
  if (g_procs.looked_up) return g_procs;
  const GLubyte* v = glGetString(GL_VERSION);
  const bool gl3 = v && v[0] >= '3' && v[0] <= '9';
  if (!fbo_avail || !(gl3 || offered("GL_ARB_framebuffer_object"))) return g_procs;
  g_procs.gen = reinterpret_cast<gen_fn>(PLAT_gl_proc("glGenFramebuffers"));
  g_procs.bind = reinterpret_cast<bind_fn>(PLAT_gl_proc("glBindFramebuffer"));
  g_procs.is_framebuffer = reinterpret_cast<is_fn>(PLAT_gl_proc("glIsFramebuffer"));
  g_procs.attach = reinterpret_cast<attach_fn>(PLAT_gl_proc("glFramebufferTexture2D"));
  g_procs.status = reinterpret_cast<status_fn>(PLAT_gl_proc("glCheckFramebufferStatus"));
  g_procs.blit = reinterpret_cast<blit_fn>(PLAT_gl_proc("glBlitFramebuffer"));
  g_procs.active_texture = reinterpret_cast<active_fn>(PLAT_gl_proc("glActiveTexture"));
  g_procs.ok = g_procs.gen && g_procs.bind && g_procs.is_framebuffer && g_procs.attach &&
               g_procs.status && g_procs.blit && g_procs.active_texture;
  g_procs.looked_up = g_procs.ok;
  return g_procs;
}

const char kColourName[] = "kept layer colour";
const char kDepthName[] = "kept layer depth";

// The texture manager still holds `ref` under `name` (a reset table or a new context frees it).
bool held(unsigned ref, const char* name) {
  return ref > 0 && ref < tman.ref_dat.size() && tman.ref_dat[ref].tex_vram != 0 &&
         tman.ref_dat[ref].hard_path == name && glIsTexture(ref);
}

// Saves and puts back the framebuffer bindings around a copy.
struct framebuffer_scope_class {
  GLint read = 0, draw = 0;
  GLboolean scissor = GL_FALSE;
  framebuffer_scope_class() {
    glGetIntegerv(kReadBinding, &read);
    glGetIntegerv(kDrawBinding, &draw);
    scissor = glIsEnabled(GL_SCISSOR_TEST);
    // A copy between framebuffers is cut by the scissor box: the whole rectangle is wanted.
    glDisable(GL_SCISSOR_TEST);
  }
  ~framebuffer_scope_class() {
    g_procs.bind(kReadFramebuffer, GLuint(read));
    g_procs.bind(kDrawFramebuffer, GLuint(draw));
    if (scissor) glEnable(GL_SCISSOR_TEST);
  }
};

// Raised by OGL_forget_layers; a layer kept under an older count is gone.
unsigned g_generation = 1;

bool rendering() {
  GLint mode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  return mode == GL_RENDER;
}

}  // namespace

void OGL_forget_layers() { ++g_generation; }

bool ogl_layer_class::available() { return procs().ok; }

bool ogl_layer_class::holds() const { return valid_ && generation_ == g_generation; }

bool ogl_layer_class::clip_rect(int* x, int* y, int* w, int* h) {
  int win_w = 0, win_h = 0;
  PLAT_gl_size(&win_w, &win_h);
  if (win_w <= 0 || win_h <= 0) {
    GLint vp[4] = {};
    glGetIntegerv(GL_VIEWPORT, vp);
    win_w = vp[0] + vp[2], win_h = vp[1] + vp[3];
  }
  const int x1 = std::max(*x, 0), y1 = std::max(*y, 0);
  const int x2 = std::min(*x + *w, win_w), y2 = std::min(*y + *h, win_h);
  *x = x1, *y = y1, *w = x2 - x1, *h = y2 - y1;
  return *w > 0 && *h > 0;
}

bool ogl_layer_class::same_context() const {
  return fbo_ != 0 && held(colour_, kColourName) && held(depth_, kDepthName) &&
         g_procs.is_framebuffer(fbo_);
}

void ogl_layer_class::forget() { valid_ = false; }

bool ogl_layer_class::make_target(int w, int h) {
  if (same_context() && tex_w_ == w && tex_h_ == h) return true;
  // The old names meant nothing in a new context; in the same one they are given back.
  if (held(colour_, kColourName)) tman.unload_texture(int(colour_));
  if (held(depth_, kDepthName)) tman.unload_texture(int(depth_));
  if (fbo_ == 0 || !g_procs.is_framebuffer(fbo_)) g_procs.gen(1, &fbo_);
  GLint depth_bits = 0, stencil_bits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depth_bits);
  glGetIntegerv(GL_STENCIL_BITS, &stencil_bits);
  // The texture names come from the manager: it binds its reference numbers as names without
  // asking GL, so a name from GL's generator could be loaded over later.
  colour_ = unsigned(tman.claim_ref(kColourName, w, h, GL_RGBA));
  depth_ = unsigned(tman.claim_ref(kDepthName, w, h, GL_RGBA));
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, colour_);
  // Described as the window's own byte order, so the driver can give the texture the window's
  // layout and the copies become plain copies of memory.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  // The depth copy needs the window's own depth layout.
  const bool with_stencil = stencil_bits > 0;
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GLint(with_stencil ? kDepth24Stencil8 : kDepth24), w, h, 0,
               with_stencil ? kDepthStencil : GL_DEPTH_COMPONENT,
               with_stencil ? kUnsigned248 : GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, GLuint(bound));

  framebuffer_scope_class scope;
  g_procs.bind(kFramebuffer, fbo_);
  g_procs.attach(kFramebuffer, kColourAttachment, GL_TEXTURE_2D, colour_, 0);
  g_procs.attach(kFramebuffer, with_stencil ? kDepthStencilAttachment : kDepthAttachment,
                 GL_TEXTURE_2D, depth_, 0);
  const bool complete = g_procs.status(kFramebuffer) == kComplete;
  if (!complete) return false;
  // Depth is copied between framebuffers of the same depth layout only.
  GLint kept_depth_bits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &kept_depth_bits);
  if (kept_depth_bits != depth_bits) return false;
  tex_w_ = w, tex_h_ = h;
  return true;
}

void ogl_layer_class::keep(const key_type& key, int x, int y, int w, int h,
                           restore_mode_enum mode) {
  valid_ = false;
  if (failed_ || !available() || w <= 0 || h <= 0 || !rendering()) return;
  // The copy waits for the drawing to finish: a view that changes every frame (a pan, a turn)
  // is only copied once it has held still for a frame.
  if (key != seen_) {
    seen_ = key;
    return;
  }
  if (!make_target(w, h)) {
    failed_ = true;
    return;
  }
  {
    framebuffer_scope_class scope;
    g_procs.bind(kReadFramebuffer, 0);
    g_procs.bind(kDrawFramebuffer, fbo_);
    const GLbitfield what =
        GL_COLOR_BUFFER_BIT | (mode == RESTORE_DEPTH_AND_REACHED ? GL_DEPTH_BUFFER_BIT : 0);
    g_procs.blit(x, y, x + w, y + h, 0, 0, w, h, what, GL_NEAREST);
  }
  key_ = key;
  generation_ = g_generation;
  mode_ = mode;
  x_ = x, y_ = y, w_ = w, h_ = h;
  valid_ = true;
}

bool ogl_layer_class::restore(const key_type& key, int x, int y, int w, int h,
                              restore_mode_enum mode) {
  if (!valid_ || failed_ || generation_ != g_generation || mode != mode_ || x != x_ || y != y_ ||
      w != w_ || h != h_ || key != key_ || !rendering())
    return false;
  if (!same_context()) {
    valid_ = false;
    return false;
  }
  {
    framebuffer_scope_class scope;
    g_procs.bind(kReadFramebuffer, fbo_);
    g_procs.bind(kDrawFramebuffer, 0);
    g_procs.blit(0, 0, w, h, x, y, x + w, y + h,
                 mode == RESTORE_COLOUR ? GL_COLOR_BUFFER_BIT : GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  }
  if (mode == RESTORE_COLOUR) return true;

  // The colour where the kept depth is nearer than the far plane: a quad at depth 1 passes the
  // test "greater" exactly there. Each fragment samples its own texel.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  GLint active = 0;
  glGetIntegerv(0x84E0 /* GL_ACTIVE_TEXTURE */, &active);
  GLint units = 1;
  glGetIntegerv(0x84E2 /* GL_MAX_TEXTURE_UNITS */, &units);
  for (int u = 1; u < std::min(units, TMAN_UNITS); ++u) {
    g_procs.active_texture(kTextureUnit0 + GLenum(u));
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_GEN_S), glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_GEN_R), glDisable(GL_TEXTURE_GEN_Q);
  }
  g_procs.active_texture(kTextureUnit0);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glViewport(x, y, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_LIGHTING), glDisable(GL_FOG), glDisable(GL_BLEND), glDisable(GL_ALPHA_TEST);
  glDisable(GL_CULL_FACE), glDisable(GL_STENCIL_TEST), glDisable(GL_DITHER);
  glDisable(GL_TEXTURE_GEN_S), glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_TEXTURE_GEN_R), glDisable(GL_TEXTURE_GEN_Q);
  glDisable(GL_POLYGON_OFFSET_FILL), glDisable(GL_COLOR_LOGIC_OP);
  glDisable(GL_POLYGON_STIPPLE), glDisable(GL_TEXTURE_1D);
  for (int p = 0; p < 6; ++p) glDisable(GLenum(GL_CLIP_PLANE0 + p));
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_GREATER);
  glDepthMask(GL_FALSE);
  glDepthRange(1.0, 1.0);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0), glVertex2f(0, 0);
  glTexCoord2f(1, 0), glVertex2f(1, 0);
  glTexCoord2f(1, 1), glVertex2f(1, 1);
  glTexCoord2f(0, 1), glVertex2f(0, 1);
  glEnd();
  glBindTexture(GL_TEXTURE_2D, GLuint(bound));
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  g_procs.active_texture(GLenum(active));
  glPopAttrib();
  return true;
}
