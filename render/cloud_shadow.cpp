// The cloud shadow canvas: a side x side square painted white, the puffs' splats or the thin
// layer's sheet laid on it, faded by the shadow strength and copied into the shadow textures the
// terrain projects. The canvas is a framebuffer object when the driver has them, else the lower
// left corner of the frame's colour buffer, which the frame paints over afterwards. Either way
// the framebuffer is unbound and the window's 2-D viewport restored before anything else draws.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "render/clou.h"
#include "render/cloud_colour.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_fbo.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"

namespace {

const int kShaWhite = 43;
const int kShaSheetTint = 11;
const GLenum kShaFramebuffer = 0x8D40;        // GL_FRAMEBUFFER(_EXT)
const GLenum kShaColourAttachment = 0x8CE0;   // GL_COLOR_ATTACHMENT0(_EXT)
const GLenum kShaComplete = 0x8CD5;           // GL_FRAMEBUFFER_COMPLETE(_EXT)

using gen_fn = void (*)(GLsizei, GLuint*);
using bind_fn = void (*)(GLenum, GLuint);
using attach_fn = void (*)(GLenum, GLenum, GLenum, GLuint, GLint);
using status_fn = GLenum (*)(GLenum);

// The framebuffer canvas and the texture it paints into, made on first use at the side asked.
// The texture's name is a reference the texture manager holds for it: the manager binds its
// reference numbers as GL names, so a name from GL's generator could be loaded over later.
const char kShaCanvasName[] = "cloud shadow canvas";
GLuint sha_fbo = 0;
int sha_colour = 0;
int sha_fbo_side = 0;
bool sha_fbo_failed = false;

// The manager still holds the canvas's reference for it (a reset texture table frees it).
bool sha_colour_held() {
  return sha_colour > 0 && sha_colour < static_cast<int>(tman.ref_dat.size()) &&
         tman.ref_dat[sha_colour].tex_vram != 0 &&
         tman.ref_dat[sha_colour].hard_path == kShaCanvasName;
}

void sha_bind_framebuffer(GLuint fbo) {
  reinterpret_cast<bind_fn>(glext::glBindFramebufferEXT)(kShaFramebuffer, fbo);
}

// Binds the framebuffer canvas of `side`, making it when needed; false when there is none. A
// canvas whose texture is gone (a new context) is made afresh: its old names meant nothing there.
bool sha_use_framebuffer(int side) {
  if (!fbo_avail || sha_fbo_failed || !glext::glBindFramebufferEXT) return false;
  if (sha_fbo == 0 || !sha_colour_held() || !glIsTexture(static_cast<GLuint>(sha_colour))) {
    reinterpret_cast<gen_fn>(glext::glGenFramebuffersEXT)(1, &sha_fbo);
    sha_fbo_side = 0;
  }
  if (sha_fbo_side == side) {
    sha_bind_framebuffer(sha_fbo);
    return true;
  }
  // A new canvas or a new side: the reference is taken afresh at the size the texture gets.
  if (sha_colour_held()) tman.unload_texture(sha_colour);
  sha_colour = tman.claim_ref(kShaCanvasName, side, side, GL_RGBA);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(sha_colour));
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
  tman.reset_bind();
  sha_bind_framebuffer(sha_fbo);
  reinterpret_cast<attach_fn>(glext::glFramebufferTexture2DEXT)(
      kShaFramebuffer, kShaColourAttachment, GL_TEXTURE_2D, static_cast<GLuint>(sha_colour), 0);
  if (reinterpret_cast<status_fn>(glext::glCheckFramebufferStatusEXT)(kShaFramebuffer) !=
      kShaComplete) {
    sha_bind_framebuffer(0);
    sha_fbo_failed = true;
    xer << "Cloud shadows: the driver refused the shadow canvas; painting in the window\n";
    xer.flush();
    return false;
  }
  sha_fbo_side = side;
  return true;
}

bool sha_on_framebuffer = false;

void sha_canvas_quad(float side) {
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(0, 0);
  glTexCoord2f(0, 1);
  glVertex2f(0, side);
  glTexCoord2f(1, 1);
  glVertex2f(side, side);
  glTexCoord2f(1, 0);
  glVertex2f(side, 0);
  glEnd();
}

}  // namespace

int CLOU_canvas_side(int want, int fbo, int win_w, int win_h) {
  want = std::max(want, 1);
  if (fbo) return want;
  const int fit = std::min(win_w, win_h);
  int p = 1;
  while (p * 2 <= fit && p * 2 <= want) p *= 2;
  return std::min(want, p);
}

void CLOU_shadow_cap1(int first_call) {
  const int side = std::max(clou.cld_shadow_text_dxy, 1);
  const float s = static_cast<float>(side);
  sha_on_framebuffer = sha_use_framebuffer(side);
  glViewport(0, 0, side, side);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0.0, s, 0.0, s, 0.0, s * std::sqrt(2.0) * 4.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  const bool cirrus = ren.shadow_final_tex == TEX_REF_CIRRUS_SHADOW;
  const bool base_rect = first_call || cirrus;
  const bool texture = !first_call || cirrus;
  if (base_rect) {
    OGL_setstate(fog_off, 0, lit_off, blend_none, depth_test_off, depth_write_off);
    OGL_setcolorINDEX(kShaWhite, 1.0f);
    sha_canvas_quad(s);
  }
  if (texture) {
    if (cirrus) {
      OGL_setstate(fog_off, 1, lit_off, blend_on, depth_test_off, depth_write_off);
      OGL_setcolorRGBA(col_rgb[kShaSheetTint][0], col_rgb[kShaSheetTint][1],
                       col_rgb[kShaSheetTint][2], 1.0f, 0);
    } else {
      OGL_setstate(fog_off, 1, lit_off, blend_none, depth_test_off, depth_write_off);
      OGL_setcolorINDEX(kShaWhite, 1.0f);
    }
    tman.bind_ref(ren.shadow_build_tex, 0, 0);
    sha_canvas_quad(s);
  }
}

void CLOU_shadow_cap2(int final_call) {
  const int side = std::max(clou.cld_shadow_text_dxy, 1);
  const float s = static_cast<float>(side);
  int target = 0;
  if (!final_call && ren.shadow_final_tex != TEX_REF_CIRRUS_SHADOW) {
    OGL_setstate(fog_off, 1, lit_off, blend_on, depth_test_off, depth_write_off);
    OGL_setcolorINDEX(kShaWhite, 1.0f);
    target = ren.shadow_build_tex;
  } else {
    OGL_setstate(fog_off, 0, lit_off, blend_on, depth_test_off, depth_write_off);
    OGL_setcolorINDEX(kShaWhite, 1.0f - ren.shadow_alpha);
    sha_canvas_quad(s);
    OGL_setstate(fog_off, 1, lit_off, blend_on, depth_test_off, depth_write_off);
    OGL_setcolorINDEX(kShaWhite, 1.0f);
    target = ren.shadow_final_tex;
  }
  tman.bind_ref(target, 0, 0);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, side, side);
  if (sha_on_framebuffer) sha_bind_framebuffer(0);
  sha_on_framebuffer = false;
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}
