// Plug-in callbacks: the screen, graphics state, textures, the local frame, text and the camera.
//
// Everything a plug-in passes is checked before it is used: a null output is skipped, a null
// input (text, colour) draws nothing, a font or texture index outside its table falls back to
// the first row, and non-finite numbers are refused. Main thread, GL context current whenever a
// drawing callback is called from a drawing hook.
#include <GL/gl.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/util.h"
#include "core/zoom.h"
#include "panel/legacy/old_text.h"
#include "plugins/callbacks.h"
#include "plugins/dataref_rows.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_fbo.h"
#include "shell/ogl_text.h"
#include "shell/tman.h"

#ifndef GL_TEXTURE0_ARB
#define GL_TEXTURE0_ARB 0x84C0
#endif

namespace {

struct font_info_struct {
  int width, height, digits_only;
};

// Fonts 0..4 are the shell's panel text, 5..17 the legacy panel's bitmap fonts.
constexpr font_info_struct k_font_properties[AVP_FONT_COUNT] = {
    {6, 10, 0}, {7, 10, 0}, {6, 10, 0}, {6, 10, 0}, {10, 10, 0}, {6, 11, 0},
    {6, 11, 0}, {6, 11, 0}, {6, 11, 1}, {6, 11, 1}, {6, 11, 1},  {6, 11, 1},
    {6, 11, 1}, {6, 11, 1}, {6, 11, 1}, {6, 11, 1}, {6, 11, 1},  {14, 11, 0}};

// The interface sheet, the user's aircraft's paint and its lit paint.
constexpr int k_textures[AVP_TEXTURE_COUNT] = {325, 357, 358};

constexpr int k_first_legacy_font = 5;
constexpr float k_no_wrap = 10000.0f;
constexpr int k_max_units = 6;
constexpr int k_max_texture_ids = 65536;

// Names handed to plug-ins: one counter for every caller, going down from the top of the positive
// range, so two plug-ins never get the same name even before either binds it.
int g_next_texture_name = INT_MAX;

int font_or_default(int font) { return font >= 0 && font < AVP_FONT_COUNT ? font : 0; }

int charset_of(int font) {
  const int charset = OLD_charset_of_font_id(font, gPropFontsSDK != 0 ? 1 : 0);
  return charset < 0 ? 101 : charset;
}

// The caller's colour into the plug-in slot of the palette; false when there is none to use.
bool take_colour(const float* rgb) {
  if (!rgb) return false;
  for (int k = 0; k < 3; ++k)
    if (!std::isfinite(rgb[k])) return false;
  for (int k = 0; k < 3; ++k) col_rgb[AVP_COLOUR_SLOT][k] = rgb[k];
  return true;
}

void select_unit(int unit) {
  using active_texture_fn = void (*)(GLenum);
  if (glext::glActiveTextureARB)
    reinterpret_cast<active_texture_fn>(glext::glActiveTextureARB)(GLenum(GL_TEXTURE0_ARB + unit));
}

void set_switch(GLenum cap, bool on) {
  if (on)
    glEnable(cap);
  else
    glDisable(cap);
}

// Truncation toward zero of a float that may be out of int's range.
int trunc_int(float v) {
  if (!std::isfinite(v)) return 0;
  if (v >= 2147483520.0f) return INT_MAX;
  if (v <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

void AVP_restart_texture_names() { g_next_texture_name = INT_MAX; }

float AVGetElapsedTime() { return mnw.real_time; }

void AVGetScreenSize(int* outWidth, int* outHeight) {
  if (outWidth) *outWidth = trunc_int(mnw.win_dx);
  if (outHeight) *outHeight = trunc_int(mnw.win_dy);
}

void AVGetMouseLocation(int* outX, int* outY, int inMenuBarOK) {
  if (outX) *outX = trunc_int(mnw.mx);
  if (!outY) return;
  const float limit = mnw.y_off + 750.0f;
  *outY = trunc_int(mnw.my > limit && inMenuBarOK == 0 ? limit : mnw.my);
}

void AVSetGraphicsState(int inEnableFog, int inNumberTexUnits, int inEnableLighting,
                        int inEnableAlphaTesting, int inEnableAlphaBlending,
                        int inEnableDepthTesting, int inEnableDepthWriting) {
  const bool fog = glIsEnabled(GL_FOG) != 0;
  const bool lighting = glIsEnabled(GL_LIGHTING) != 0;
  const bool depth_test = glIsEnabled(GL_DEPTH_TEST) != 0;
  const bool blend = glIsEnabled(GL_BLEND) != 0;
  const bool alpha_test = glIsEnabled(GL_ALPHA_TEST) != 0;
  const int old_units = glIsEnabled(GL_TEXTURE_2D) ? num_units : 0;

  if (fog != (inEnableFog != 0)) set_switch(GL_FOG, inEnableFog != 0);
  if (inNumberTexUnits != old_units) set_switch(GL_TEXTURE_2D, inNumberTexUnits > 0);
  if (lighting != (inEnableLighting != 0)) {
    set_switch(GL_LIGHTING, inEnableLighting != 0);
    set_switch(GL_LIGHT0, inEnableLighting != 0);
  }
  if (depth_test != (inEnableDepthTesting != 0))
    set_switch(GL_DEPTH_TEST, inEnableDepthTesting != 0);
  glDepthMask(inEnableDepthWriting != 0 ? GL_TRUE : GL_FALSE);
  const bool want_blend = inEnableAlphaBlending != 0;
  const bool want_alpha_test = inEnableAlphaTesting != 0;
  if (want_blend && !blend) glEnable(GL_BLEND);
  if (!want_blend && blend) glDisable(GL_BLEND);
  if (want_alpha_test && !alpha_test) glEnable(GL_ALPHA_TEST);
  if (!want_alpha_test && alpha_test) glDisable(GL_ALPHA_TEST);

  if (inNumberTexUnits != old_units) {
    // The card's count may be above the six units the program ever switches.
    const int card = intlim(ren.num_tex_units, 0, k_max_units);
    const int new_units = intlim(inNumberTexUnits, 0, card);
    num_units = new_units;
    if (new_units > 1 || old_units > 1) {
      for (int k = 1; k <= k_max_units; ++k)
        if (old_units < k && new_units >= k) {
          select_unit(k - 1);
          glEnable(GL_TEXTURE_2D);
        }
      for (int k = 1; k <= k_max_units; ++k)
        if (old_units >= k && new_units < k) {
          select_unit(k - 1);
          glDisable(GL_TEXTURE_2D);
        }
      select_unit(0);
    }
  }
  OGL_setcolorINDEX(43, 1.0f);
}

void AVBindTexture2d(int inTextureID, int inTextureUnit) {
  if (inTextureID > 0) {
    if (inTextureUnit < 0 || inTextureUnit >= k_max_units ||
        inTextureUnit >= std::max(ren.num_tex_units, 1)) {
      AVP_log_line(("A plug-in asked to bind a texture on unit " + std::to_string(inTextureUnit) +
                    ", which the card does not have: refused")
                       .c_str());
      return;
    }
    select_unit(inTextureUnit);
  }
  glBindTexture(GL_TEXTURE_2D, inTextureID > 0 ? GLuint(inTextureID) : 0u);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  tman.reset_bind();
  if (inTextureID > 0) select_unit(0);
}

void AVGenerateTextureIDs(int* outTextureIDs, int inCount) {
  if (!outTextureIDs || inCount <= 0) return;
  if (inCount > k_max_texture_ids) {
    AVP_log_line(
        ("A plug-in asked for " + std::to_string(inCount) + " texture names at once: refused")
            .c_str());
    return;
  }
  for (int n = 0; n < inCount; ++n) {
    while (g_next_texture_name > 0 && glIsTexture(GLuint(g_next_texture_name)))
      --g_next_texture_name;
    if (g_next_texture_name <= 0) {
      // Two thousand million names later: every output past this point is 0, no name.
      outTextureIDs[n] = 0;
      continue;
    }
    outTextureIDs[n] = g_next_texture_name--;
  }
}

int AVGetTexture(int inTexture) {
  return k_textures[inTexture >= 0 && inTexture < AVP_TEXTURE_COUNT ? inTexture : 0];
}

void AVWorldToLocal(double inLatitude, double inLongitude, double inAltitude, double* outX,
                    double* outY, double* outZ) {
  if (!std::isfinite(inLatitude) || !std::isfinite(inLongitude) || !std::isfinite(inAltitude))
    return;
  double x = 0.0, y = 0.0, z = 0.0;
  xdob_xyz_with_latlonel(&x, &y, &z, inLatitude, inLongitude, inAltitude);
  if (outX) *outX = x;
  if (outY) *outY = y;
  if (outZ) *outZ = z;
}

void AVLocalToWorld(double inX, double inY, double inZ, double* outLatitude, double* outLongitude,
                    double* outAltitude) {
  if (!std::isfinite(inX) || !std::isfinite(inY) || !std::isfinite(inZ)) return;
  double lat = 0.0, lon = 0.0, ele = 0.0;
  xdob_latlonel_with_xyz(&lat, &lon, &ele, inX, inY, inZ);
  if (outLatitude) *outLatitude = lat;
  if (outLongitude) *outLongitude = dobwrap(lon, -180.0, 180.0);
  if (outAltitude) *outAltitude = ele;
}

void AVDrawTranslucentDarkBox(int inLeft, int inTop, int inRight, int inBottom) {
  OGL_grayrect(float(inLeft), float(inBottom), float(inRight), float(inTop), 0.5f);
}

void AVDrawString(float* inColorRGB, int inXOffset, int inYOffset, char* inChar,
                  int* inWordWrapWidth, int inFontID) {
  if (!inChar || !take_colour(inColorRGB)) return;
  const int font = font_or_default(inFontID);
  const float wrap = inWordWrapWidth ? float(*inWordWrapWidth) : k_no_wrap;
  const std::string text(inChar, strnlen(inChar, AVPI_TEXT_BUFFER - 1));
  if (font >= k_first_legacy_font)
    OLD_OGL_string(AVP_COLOUR_SLOT, float(inXOffset), float(inYOffset), text.c_str(), wrap,
                   charset_of(font));
  else
    OGL_string(AVP_COLOUR_SLOT, float(inXOffset), float(inYOffset), text, wrap, charset_of(font));
}

void AVDrawNumber(float* inColorRGB, int inXOffset, int inYOffset, double inValue, int inDigits,
                  int inDecimals, int inShowSign, int inFontID) {
  if (!take_colour(inColorRGB)) return;
  const int font = font_or_default(inFontID);
  // Cells beyond a line of the screen are no number anyone asked to read.
  const int digits = intlim(inDigits, 0, 40);
  const int decimals = intlim(inDecimals, 0, 10);
  if (font >= k_first_legacy_font) {
    OLD_OGL_number(AVP_COLOUR_SLOT, float(inXOffset), float(inYOffset), float(inValue), digits,
                   decimals, inShowSign, charset_of(font));
    return;
  }
  // The shell's numbers have mono-spaced glyphs only: the proportional choice keeps them.
  const int charset = charset_of(font) == 100 ? 101 : charset_of(font);
  OGL_number(AVP_COLOUR_SLOT, float(inXOffset), float(inYOffset), float(inValue), digits, decimals,
             charset);
}

void AVGetFontDimensions(int inFontID, int* outCharWidth, int* outCharHeight, int* outDigitsOnly) {
  const font_info_struct& f = k_font_properties[font_or_default(inFontID)];
  if (outCharWidth) *outCharWidth = f.width;
  if (outCharHeight) *outCharHeight = f.height;
  if (outDigitsOnly) *outDigitsOnly = f.digits_only;
}

void AVReadCameraPosition(float* ioX, float* ioY, float* ioZ, float* ioPitch, float* ioHeading,
                          float* ioRoll, float* ioZoom) {
  if (ioX) *ioX = ren.view_xyz[0];
  if (ioY) *ioY = ren.view_xyz[1];
  if (ioZ) *ioZ = ren.view_xyz[2];
  if (ioPitch) *ioPitch = ren.final_the;
  if (ioHeading) *ioHeading = ren.final_psi;
  if (ioRoll) *ioRoll = ren.final_phi;
  if (ioZoom) *ioZoom = zoom.Pact_zoom;
}
