// The terrain-texture blend preview: two terrain images blended into each other by the first
// one's alpha against a fade value at each corner of a test square, or either image, or the
// first one's alpha alone. Nothing is saved; the screen only shows.
//
// The images load through the texture manager as optional textures, each under its own
// allocated reference, released once the next image has loaded so reloads do not use up
// references. An image chosen that cannot be read is refused and the one shown stays; a reload
// that fails leaves the blank texture.
#include <GL/gl.h>

#include <cmath>
#include <string>

#include "apps/geoweave/geoweave_local.h"
#include "apps/geoweave/terrain_blend.h"
#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/opensave.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/ogl_text.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"

gw_terrain_blend_struct gw_ter;

namespace {

// The test square, logical screen units.
constexpr float kTerL = 300.0f, kTerB = 200.0f, kTerR = 724.0f, kTerT = 700.0f;

// Both slots may hold the same reference (one image chosen twice: the manager shares it by
// path); it is released only when the other slot no longer holds it.
void ter_release(int* ref) {
  const int other = ref == &gw_ter.tex1_ref ? gw_ter.tex2_ref : gw_ter.tex1_ref;
  if (*ref != 0 && *ref != TMAN_BLANK_REF && *ref != other) tman.unload_texture(*ref);
  *ref = 0;
}

// The picture readers stop the program on an image they cannot decode, as they do for the
// program's own art; an image the user chose is only refused.
struct ter_picture_refused_struct {};
void ter_refuse_picture(const alert_report_struct&) { throw ter_picture_refused_struct{}; }

// The reference of the image at `path`, 0 when it cannot be read; `fault` then says why.
int ter_read(const std::string& path, const char** fault) {
  const alert_display_fn shown = MACIBM_set_alert_display(ter_refuse_picture);
  int ref = 0;
  bool refused = false;
  try {
    ref = tman.load_texture(0, LOAD_TEXTURE, TMAN_ALLOC_REF, FILTER_RGBA_MIP, path);
  } catch (const ter_picture_refused_struct&) {
    in_alert = 0;  // the alert never returned, so it could not clear its own mark
    ref = 0;
    refused = true;
  }
  MACIBM_set_alert_display(shown);
  *fault = refused ? "It is not a PNG or BMP image I know."
                   : "The file is missing or cannot be read.";
  return ref;
}

void ter_warn(const std::string& path, const char* fault) {
  opensave_report_file_fault("Could not open texture", "", fault, path);
}

void ter_load(const std::string& path, int* ref) {
  const char* fault = "";
  *ref = ter_read(path, &fault);
  if (*ref == 0) ter_warn(path, fault);
}

void ter_choose(float y, const char* label, std::string* path, int* ref) {
  if (!BTN_action(953.0f, y, 0, 1, label)) return;
  std::string file, chosen = *path;
  if (!BTN_file_browser(OPENSAVE_WIN_OPEN, FTYPE_IMG, &file, &chosen)) return;
  // The manager hands back the image it holds for a path without reading the file again, so
  // the image shown is read afresh by letting it go first.
  if (chosen == *path) {
    ter_release(ref);
    ter_load(chosen, ref);
    return;
  }
  // The image shown, and its path, stay when the chosen one cannot be read.
  const char* fault = "";
  const int loaded = ter_read(chosen, &fault);
  if (loaded == 0) {
    ter_warn(chosen, fault);
    return;
  }
  ter_release(ref);
  *ref = loaded;
  *path = chosen;
}

void ter_multi_coord(int unit, float s, float t) {
  using multi_tex_coord_fn = void (*)(GLenum, GLfloat, GLfloat);
  if (glext::glMultiTexCoord2fARB)
    reinterpret_cast<multi_tex_coord_fn>(glext::glMultiTexCoord2fARB)(GL_TEXTURE0 + unit, s, t);
  else if (unit == 0)
    glTexCoord2f(s, t);
}

void ter_active_unit(int unit) {
  using active_texture_fn = void (*)(GLenum);
  if (glext::glActiveTextureARB)
    reinterpret_cast<active_texture_fn>(glext::glActiveTextureARB)(GL_TEXTURE0 + unit);
}

}  // namespace

void GW_ter_reload() {
  ter_release(&gw_ter.tex1_ref);
  ter_release(&gw_ter.tex2_ref);
  ter_load(gw_ter.tex1_path, &gw_ter.tex1_ref);
  ter_load(gw_ter.tex2_path, &gw_ter.tex2_ref);
}

void GW_ter_ranges(float* lo1, float* hi1, float* lo2, float* hi2) {
  const float z1 = std::exp2(gw_ter.zoom1 + gw_ter.zoomm);
  const float z2 = std::exp2(gw_ter.zoom2 + gw_ter.zoomm);
  *lo1 = 0.5f - 0.5f * z1;
  *hi1 = 0.5f + 0.5f * z1;
  *lo2 = 0.5f - 0.5f * z2;
  *hi2 = 0.5f + 0.5f * z2;
  // Texture 2 alone is drawn on unit 0 and keeps its own zoom.
  if (gw_ter.preview_mode == 2) {
    *lo1 = *lo2;
    *hi1 = *hi2;
  }
}

void GW_ter_draw() {
  OGL_setstate(1, 0, 3, 7, 9, 11);
  glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
  glBegin(GL_QUADS);
  glVertex2f(kTerL, kTerB);
  glVertex2f(kTerL, kTerT);
  glVertex2f(kTerR, kTerT);
  glVertex2f(kTerR, kTerB);
  glEnd();

  if (gw_ter.tex1_ref == 0) gw_ter.tex1_ref = TMAN_BLANK_REF;
  if (gw_ter.tex2_ref == 0) gw_ter.tex2_ref = TMAN_BLANK_REF;
  tman.reset_bind();

  bool alpha_scaled = false;
  switch (gw_ter.preview_mode) {
    case 0:
      OGL_setstate(1, 2, 3, 7, 9, 11);
      tman.bind_ref(gw_ter.tex1_ref, 0, TEX_MODE_TEX_MINUS_PRIM);
      tman.bind_ref(gw_ter.tex2_ref, 1, TEX_MODE_FADE_PREV);
      if (gw_ter.unsafe_combine) {
        ter_active_unit(0);
        glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 4.0f);
        alpha_scaled = true;
      }
      break;
    case 1:
      OGL_setstate(1, 1, 3, 7, 9, 11);
      tman.bind_ref(gw_ter.tex1_ref, 0, TEX_MODE_PREV_X_TEX);
      break;
    case 2:
      OGL_setstate(1, 1, 3, 7, 9, 11);
      tman.bind_ref(gw_ter.tex2_ref, 0, TEX_MODE_PREV_X_TEX);
      break;
    default:
      OGL_setstate(1, 1, 3, 7, 9, 11);
      tman.bind_ref(gw_ter.tex1_ref, 0, TEX_MODE_TEX_ALPHA_GREY);
      break;
  }

  float lo1, hi1, lo2, hi2;
  GW_ter_ranges(&lo1, &hi1, &lo2, &hi2);
  const bool blend = gw_ter.preview_mode == 0;
  struct corner_struct {
    float x, y, s1, t1, s2, t2, fade;
  };
  const corner_struct corners[4] = {
      {kTerL, kTerB, lo1, lo1, lo2, lo2, gw_ter.fade_bl},
      {kTerL, kTerT, lo1, hi1, lo2, hi2, gw_ter.fade_tl},
      {kTerR, kTerT, hi1, hi1, hi2, hi2, gw_ter.fade_tr},
      {kTerR, kTerB, hi1, lo1, hi2, lo2, gw_ter.fade_br},
  };
  glBegin(GL_QUADS);
  for (const corner_struct& c : corners) {
    ter_multi_coord(0, c.s1, c.t1);
    ter_multi_coord(1, c.s2, c.t2);
    glColor4f(1.0f, 1.0f, 1.0f, blend ? c.fade : 1.0f);
    glVertex2f(c.x, c.y);
  }
  glEnd();

  // The scale is unit state the texture manager does not track; the next user of unit 0 expects 1.
  if (alpha_scaled) {
    ter_active_unit(0);
    glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1.0f);
  }
}

void handle_ter() {
  ter_choose(25.0f, "Texture 1", &gw_ter.tex1_path, &gw_ter.tex1_ref);
  BTN_frame1(9, 487.0f, 28.0f, 580.0f, 0);
  OGL_string(38, 202.0f, 25.0f, gw_ter.tex1_path, 9999, 100);
  ter_choose(10.0f, "Texture 2", &gw_ter.tex2_path, &gw_ter.tex2_ref);
  BTN_frame1(9, 487.0f, 13.0f, 580.0f, 0);
  OGL_string(38, 202.0f, 10.0f, gw_ter.tex2_path, 9999, 100);

  BTN_horz_slider(100.0f, 140.0f, 100.0f, 10, 0.0f, 1.0f, gw_ter.fade_tl, 1, "Upper Left", "");
  BTN_horz_slider(100.0f, 110.0f, 100.0f, 10, 0.0f, 1.0f, gw_ter.fade_tr, 1, "Upper Right", "");
  BTN_horz_slider(100.0f, 80.0f, 100.0f, 10, 0.0f, 1.0f, gw_ter.fade_bl, 1, "Lower Left", "");
  BTN_horz_slider(100.0f, 50.0f, 100.0f, 10, 0.0f, 1.0f, gw_ter.fade_br, 1, "Lower Right", "");
  // At 103, not 100: the caption before the list keeps its first letter on the screen.
  BTN_textlist(103.0f, 170.0f, gw_ter.preview_mode, "Preview-Tex One-Tex Two-Alpha",
               "Preview Mode");
  BTN_bool(100.0f, 200.0f, gw_ter.unsafe_combine, "Unsafe blending", 0);
  BTN_horz_slider(100.0f, 290.0f, 100.0f, 10, -3.0f, 3.0f, gw_ter.zoomm, 1, "Master Zoom", "");
  BTN_horz_slider(100.0f, 260.0f, 100.0f, 10, -3.0f, 3.0f, gw_ter.zoom1, 1, "Zoom 1", "");
  BTN_horz_slider(100.0f, 230.0f, 100.0f, 10, -3.0f, 3.0f, gw_ter.zoom2, 1, "Zoom 2", "");

  GW_ter_draw();
  mnw.mouse_wheel = 0;
}

void handle_ter_key(int use_code, int int_key) {
  if (use_code != 0) return;
  switch (int_key) {
    case '=': mnw.mouse_wheel += 1; break;
    case '+': mnw.mouse_wheel += 2; break;
    case '-': mnw.mouse_wheel -= 1; break;
    case '_': mnw.mouse_wheel -= 2; break;
    case ' ': GW_ter_reload(); break;
    default: break;
  }
}
