// Start-up steps of drawing: screen mapping, driver probe, fixed GL state, entry points.
#include "shell/ogl_start.h"

#include <GL/gl.h>

#include <cctype>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "platform/gl_window.h"
#include "shell/ogl_fbo.h"
#include "shell/ogl_layer.h"
#include "shell/tex_scale.h"

#ifndef GL_MAX_TEXTURE_UNITS_ARB
#define GL_MAX_TEXTURE_UNITS_ARB 0x84E2
#endif
#ifndef GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

ogl_probe_struct ogl_probe;

// Fits the logical screen into a window of the given pixel size and stores the result in mnw. The
// offsets and the x1_pix to y2_pix edges are in logical units, so that x2_pix - x1_pix equals
// width / scale. A window twice the logical width and three times the logical height gets scale 2,
// x_off 0 and y_off half the logical height.
void MACIBM_map_screen(int width, int height) {
  mnw.x_res_now = width;
  mnw.y_res_now = height;
  const float x_res = static_cast<float>(width);
  const float y_res = static_cast<float>(height);
  float scale = x_res / OGL_LOGICAL_DX;
  // The smaller of the two ratios wins, so the logical screen fits in both directions.
  if (y_res / OGL_LOGICAL_DY < scale) scale = y_res / OGL_LOGICAL_DY;
  // Never shrinks: in a window smaller than the logical screen the scale stays 1 and the offsets
  // go negative. Written as a negation so that a NaN also becomes 1.
  if (!(scale > 1.0f)) scale = 1.0f;
  mnw.xy_scale = scale;
  mnw.x_off = (x_res / scale - OGL_LOGICAL_DX) * 0.5f;
  mnw.y_off = y_res / scale - OGL_LOGICAL_DY;  // the logical screen sits on the bottom edge
  mnw.x1_pix = -mnw.x_off;
  mnw.y1_pix = 0.0f;
  mnw.x2_pix = mnw.x_off + OGL_LOGICAL_DX;
  mnw.y2_pix = mnw.y_off + OGL_LOGICAL_DY;
}

// ---- findings ----------------------------------------------------------------------------------

static int read_number(const std::string& s, size_t* pos) {
  int value = 0;
  size_t digits = 0;
  while (*pos < s.size() && std::isdigit(static_cast<unsigned char>(s[*pos])) && digits < 6) {
    value = value * 10 + (s[*pos] - '0');
    ++*pos;
    ++digits;
  }
  return digits ? value : -1;
}

bool MACIBM_parse_gl_version(const std::string& version, int* major, int* minor) {
  *major = 0;
  *minor = 0;
  size_t pos = 0;
  const int ma = read_number(version, &pos);
  if (ma < 0 || pos >= version.size() || version[pos] != '.') return false;
  ++pos;
  const int mi = read_number(version, &pos);
  if (mi < 0) return false;
  *major = ma;
  *minor = mi;
  return true;
}

// Answers exactly 0 or 1, so results can be joined with | and stored in the findings directly.
static int has(const std::string& extensions, const char* name) {
  return extensions.find(name) != std::string::npos ? 1 : 0;
}

// The minor number counts only when the major ones are equal: 2.0 is at least 1.3.
static bool at_least(const ogl_probe_struct& p, int major, int minor) {
  return p.version_major > major || (p.version_major == major && p.version_minor >= minor);
}

// Framebuffer objects under the extension's names, or under GL's own (GL 3 or its extension).
static bool fbo_ext_offered(const ogl_probe_struct& p) {
  return has(p.extensions, "GL_EXT_framebuffer_object");
}
// The version alone is enough, which matters where a GL 3 context gives no extension string.
static bool fbo_gl_offered(const ogl_probe_struct& p) {
  return has(p.extensions, "GL_ARB_framebuffer_object") || at_least(p, 3, 0);
}

// Works from the version and extension strings alone, without calling GL. The version has to be
// parsed first because at_least reads the numbers; an unreadable version leaves 0.0, so every
// version finding is then 0.
void MACIBM_gl_findings(ogl_probe_struct* p) {
  MACIBM_parse_gl_version(p->version, &p->version_major, &p->version_minor);
  p->found_opengl_12 = at_least(*p, 1, 2) ? 1 : 0;
  p->found_opengl_13 = at_least(*p, 1, 3) ? 1 : 0;
  const std::string& e = p->extensions;
  p->found_clamp_SGI = has(e, "GL_SGI_texture_edge_clamp") | has(e, "GL_SGIS_texture_edge_clamp");
  p->found_clamp_ARB = has(e, "GL_ARB_texture_edge_clamp") | has(e, "GL_EXT_texture_edge_clamp");
  p->found_comb_ARB = has(e, "GL_ARB_texture_env_combine") | has(e, "GL_EXT_texture_env_combine");
  p->found_mul_tex = has(e, "GL_ARB_multitexture");
  p->found_env_add = has(e, "GL_ARB_texture_env_add") | has(e, "GL_EXT_texture_env_add");
  p->found_dis_fog = has(e, "GL_NV_fog_distance");
  p->found_vbo = has(e, "GL_ARB_vertex_buffer_object");
  p->found_var = has(e, "GL_APPLE_vertex_array_range");
  p->found_aniso =
      has(e, "GL_EXT_texture_filter_anisotropic") | has(e, "GL_ARB_texture_filter_anisotropic");
}

// Turns findings into the global flags that drawing code tests. vbo_avail and fbo_avail are
// provisional here: MACIBM_resolve_gl_procs clears them when an entry point is missing.
void MACIBM_set_gl_flags(const ogl_probe_struct& p) {
  tex_clamp_avail = (p.found_opengl_12 || p.found_clamp_SGI || p.found_clamp_ARB) ? 1 : 0;
  // The add mode combines one texture unit with another, so it counts only together with
  // multitexture.
  add_env_avail = (p.found_mul_tex && p.found_env_add) ? 1 : 0;
  dis_fog_avail = p.found_dis_fog;
  tex_comp_avail = (has(p.extensions, "GL_ARB_texture_compression") ||
                    has(p.extensions, "GL_EXT_texture_compression_s3tc"))
                       ? 1
                       : 0;
  combine_avail = (p.found_comb_ARB || p.found_opengl_13) ? 1 : 0;
  vbo_avail = p.found_vbo;
  var_avail = p.found_var;
  fbo_avail = (fbo_ext_offered(p) || fbo_gl_offered(p)) ? 1 : 0;
  pbuffer_avail = 0;
}

// ---- the probe ---------------------------------------------------------------------------------

static std::string gl_string(GLenum name) {
  // glGetString answers null on failure, and a std::string must not be built from null.
  const GLubyte* s = glGetString(name);
  return s ? reinterpret_cast<const char*>(s) : std::string();
}

// Needs a current GL context, and must run before MACIBM_resolve_gl_procs, which reads the
// ogl_probe stored at the end.
void MACIBM_probe_gl() {
  // A new context or start: no picture kept in an earlier one may be put back.
  OGL_forget_layers();
  ogl_probe_struct p;
  p.vendor = gl_string(GL_VENDOR);
  p.renderer = gl_string(GL_RENDERER);
  p.version = gl_string(GL_VERSION);
  p.extensions = gl_string(GL_EXTENSIONS);
  MACIBM_gl_findings(&p);
  MACIBM_set_gl_flags(p);

  // Each limit is asked for only where the driver knows it: asking anyway would leave an
  // "invalid enum" error behind for the first drawing code to trip over.
  GLint units = 0;
  // Without multitexture the count stays 0, which OGL_setstate treats as one unit.
  if (p.found_mul_tex || p.found_opengl_13) glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
  p.num_tex_units = units;
  GLfloat iso = 0.0f;
  if (p.found_aniso) glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &iso);
  p.max_iso = iso;
  GLint side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  p.max_tex_size = side;

  ren.num_tex_units = p.num_tex_units;
  ren.max_iso = p.max_iso;
  // If GL gives no size, the earlier limit stays in force, while ogl_probe still records the 0.
  if (side > 0) max_tex_size = side;
  ogl_probe = p;
}

// ---- fixed state -------------------------------------------------------------------------------

void MACIBM_gl_fixed_state() {
  const GLfloat no_ambient[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, no_ambient);
  // Rows are tightly packed in both directions. With GL's default alignment of 4, a 5-pixel RGB
  // row of 15 bytes would be read as 16 and the image would skew.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Only sets the comparison; OGL_setstate switches the test itself. When on, it drops fully
  // transparent fragments. The blend function below works the same way.
  glAlphaFunc(GL_GREATER, 0.0f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Equal depth passes, so a second pass over the same geometry is not rejected.
  glDepthFunc(GL_LEQUAL);
  glFogi(GL_FOG_MODE, GL_LINEAR);
  glHint(GL_FOG_HINT, GL_FASTEST);
  // Clockwise is the front, the reverse of GL's default. With back faces culled, counterclockwise
  // polygons vanish unless culling is switched off around them.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_DITHER);
  glDisable(GL_COLOR_LOGIC_OP);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_TEXTURE_1D);
  glDisable(GL_NORMALIZE);
  glDisable(GL_SCISSOR_TEST);
  // Set before the enable: once enabled, the current colour is written at once into whichever
  // material properties are selected.
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
}

// ---- entry points ------------------------------------------------------------------------------

int fbo_avail = 0;
namespace glext {
gl_proc glGenFramebuffersEXT = nullptr, glDeleteFramebuffersEXT = nullptr,
        glBindFramebufferEXT = nullptr, glFramebufferTexture2DEXT = nullptr,
        glCheckFramebufferStatusEXT = nullptr;
}  // namespace glext

static glext::gl_proc lookup(const char* name) { return PLAT_gl_proc(name); }

// Assigns every pointer on each run, null where the feature is not offered, so nothing from an
// earlier context survives.
void MACIBM_resolve_gl_procs() {
  const ogl_probe_struct& p = ogl_probe;
  const bool multitexture = p.found_mul_tex || p.found_opengl_13;
  glext::glMultiTexCoord2fARB = multitexture ? lookup("glMultiTexCoord2fARB") : nullptr;
  glext::glMultiTexCoord2fvARB = multitexture ? lookup("glMultiTexCoord2fvARB") : nullptr;
  glext::glActiveTextureARB = multitexture ? lookup("glActiveTextureARB") : nullptr;
  glext::glClientActiveTextureARB = multitexture ? lookup("glClientActiveTextureARB") : nullptr;

  const bool buffers = p.found_vbo;
  // Pairs each pointer's address with its name, so one loop can fill or clear the whole group.
  struct {
    glext::gl_proc* proc;
    const char* name;
  } const buffer_group[] = {
      {&glext::glBindBufferARB, "glBindBufferARB"},
      {&glext::glDeleteBuffersARB, "glDeleteBuffersARB"},
      {&glext::glGenBuffersARB, "glGenBuffersARB"},
      {&glext::glIsBufferARB, "glIsBufferARB"},
      {&glext::glBufferDataARB, "glBufferDataARB"},
      {&glext::glBufferSubDataARB, "glBufferSubDataARB"},
      {&glext::glGetBufferSubDataARB, "glGetBufferSubDataARB"},
      {&glext::glMapBufferARB, "glMapBufferARB"},
      {&glext::glUnmapBufferARB, "glUnmapBufferARB"},
      {&glext::glGetBufferParameterivARB, "glGetBufferParameterivARB"},
      {&glext::glGetBufferPointervARB, "glGetBufferPointervARB"},
  };
  bool all_buffers = buffers;
  for (const auto& entry : buffer_group) {
    *entry.proc = buffers ? lookup(entry.name) : nullptr;
    if (!*entry.proc) all_buffers = false;
  }
  // Only ever lowers the flag. Pointers that were found stay set even when the group is
  // incomplete, so callers must test vbo_avail rather than a single pointer.
  if (vbo_avail && !all_buffers) vbo_avail = 0;

  // Framebuffer objects: the extension's entry points where it is offered, else GL's own names,
  // which take the same arguments.
  const bool fbo_ext = fbo_ext_offered(p), fbo_any = fbo_ext || fbo_gl_offered(p);
  struct {
    glext::gl_proc* proc;
    const char* ext_name;
    const char* gl_name;
  } const framebuffer_group[] = {
      {&glext::glGenFramebuffersEXT, "glGenFramebuffersEXT", "glGenFramebuffers"},
      {&glext::glDeleteFramebuffersEXT, "glDeleteFramebuffersEXT", "glDeleteFramebuffers"},
      {&glext::glBindFramebufferEXT, "glBindFramebufferEXT", "glBindFramebuffer"},
      {&glext::glFramebufferTexture2DEXT, "glFramebufferTexture2DEXT", "glFramebufferTexture2D"},
      {&glext::glCheckFramebufferStatusEXT, "glCheckFramebufferStatusEXT",
       "glCheckFramebufferStatus"},
  };
  bool all_framebuffers = fbo_any;
  // One family of names serves the whole group. With both offered, the extension's names are used;
  // with GL 3 alone, glGenFramebuffersEXT holds the address of glGenFramebuffers.
  for (const auto& entry : framebuffer_group) {
    *entry.proc = fbo_any ? lookup(fbo_ext ? entry.ext_name : entry.gl_name) : nullptr;
    if (!*entry.proc) all_framebuffers = false;
  }
  // Kept pictures depend on this too: procs() in shell/ogl_layer.cpp looks up nothing while
  // fbo_avail is 0.
  if (fbo_avail && !all_framebuffers) fbo_avail = 0;

  // Pbuffers do not exist here: their names are never looked up.
  glext::wglCreatePbufferARB = nullptr;
  glext::wglGetPbufferDCARB = nullptr;
  glext::wglReleasePbufferDCARB = nullptr;
  glext::wglDestroyPbufferARB = nullptr;
  glext::wglQueryPbufferARB = nullptr;
  glext::wglBindTexImageARB = nullptr;
  glext::wglReleaseTexImageARB = nullptr;
  glext::wglSetPbufferAttribARB = nullptr;
  pbuffer_avail = 0;
}
