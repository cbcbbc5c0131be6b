// Layer drawing, needle angles, the art colour and the instruments' alert.
#include "panel/ins_draw.h"

#include <cmath>
#include <cstring>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/hl_types.h"
#include "core/ins_tables.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "panel/art_contract.h"
#include "panel/panel_gl.h"
#include "shell/tman.h"

namespace {

// Halves away from zero, in floating point: a huge position stays huge instead of overflowing
// an integer conversion.
float ovl_round(float v) { return std::round(v); }

// a / b, or 0 when b is 0 (a layer without an image has sizes 0).
float ovl_ratio(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

}  // namespace

void PANEL_type_alert(const std::string& text, const char* file, int line) {
  const std::string art =
      ins_type >= 0 && ins_type < INS_TYPE_COUNT ? ins_path[ins_type] : "(no art path)";
  const std::string name(veh[0].name, strnlen(veh[0].name, sizeof veh[0].name));
  __MACIBM_alert(0, text, art, name, "", ALERT_FATAL, file, line);
}

void PANEL_art_color(int lit) { PANEL_gl().color_index(lit ? 42 : 0, 1.0f); }

void plot_ins_overlay(float x, float y, float ang, int val, float num_vals, int lit, int rotated,
                      int layer) {
  if (layer < 0 || layer > 3) {
    PANEL_type_alert("Out of range layer!", "p_inline", __LINE__);
    return;
  }
  // A strip holds at least one frame; a count below one (or not a number) is one.
  const float frames = num_vals >= 1.0f && num_vals <= 1.0e6f ? num_vals : 1.0f;
  const int last = static_cast<int>(std::floor(frames - 1.0f));
  const int f = val < 0 ? 0 : (val < last ? val : last);

  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(1, 1, 3, 5, 9, 11);
  gl.bind_ref(INS_layer_ref(layer, ins_index), 0, 0);
  PANEL_art_color(lit);

  const float w = tex_dx_vis[layer] / frames;
  float X = x * ins_size + mnw.win_x;
  float Y = y * ins_size + mnw.win_y;
  float dx = ins_size * w;
  float dy = ins_size * tex_dy_vis[layer];
  float sdx = dx * 0.5f, sdy = dy * 0.5f;
  const float s1 = ovl_ratio(static_cast<float>(f) * w, tex_dx_tot[layer]);
  const float s2 = ovl_ratio(static_cast<float>(f + 1) * w, tex_dx_tot[layer]);
  const float t = ovl_ratio(tex_dy_vis[layer], tex_dy_tot[layer]);
  if (!rotated) {
    X = ovl_round(X);
    Y = ovl_round(Y);
    dx = ovl_round(dx);
    dy = ovl_round(dy);
    sdx = ovl_round(sdx);
    sdy = ovl_round(sdy);
  }
  gl.push_matrix();
  gl.translate(X, Y, 0.0f);
  if (rotated) gl.rotate(-ang, 0.0f, 0.0f, 1.0f);
  gl.begin(PANEL_GL_QUADS);
  gl.tex_coord(s1, 0.0f);
  gl.vertex(-sdx, -sdy);
  gl.tex_coord(s1, t);
  gl.vertex(-sdx, -sdy + dy);
  gl.tex_coord(s2, t);
  gl.vertex(-sdx + dx, -sdy + dy);
  gl.tex_coord(s2, 0.0f);
  gl.vertex(-sdx + dx, -sdy);
  gl.end();
  gl.pop_matrix();
}

float val_to_ang(int cus_sel, float lo_val, float lo_ang, float hi_val, float hi_ang, int en,
                 float val) {
  const bool custom = cus_sel >= 0 && cus_sel < ACF_CUS_GAUGES;
  const veh_struct& v = veh[0];
  float angle;
  if (!custom || !v.cus_rnd_use[cus_sel] || !v.cus_non_lin[cus_sel]) {
    angle = interp(lo_val, lo_ang, hi_val, hi_ang, val);
  } else {
    const float A = v.cus_rnd_lo_val[cus_sel];
    const float C = v.cus_rnd_hi_val[cus_sel];
    const float D = v.cus_doub_val[cus_sel];
    const float w = fltmax2(-D, A);
    const float u = fltmin2(D, C);
    // The band of doubled resolution needs a width: without one (no band value, or a band
    // outside the dial's values) the dial is linear over its values.
    if (!(D > 0.0f && w < u)) {
      angle = interp(A, lo_ang, C, hi_ang, val);
    } else {
      const float den = 2.0f * (u - w) + ((C - A) - (u - w));
      if (den == 0.0f) {
        angle = (lo_ang + hi_ang) * 0.5f;
      } else {
        const float k = (hi_ang - lo_ang) / den;
        const float E = lo_ang + k * (w - A);
        const float F = hi_ang - k * (C - u);
        if (val < w)
          angle = interp(A, lo_ang, w, E, val);
        else if (val < u)
          angle = interp(w, E, u, F, val);
        else
          angle = interp(u, F, C, hi_ang, val);
      }
    }
  }
  if (custom && v.cus_rnd_mirror[cus_sel] && (en & 1)) angle = 360.0f - angle;
  return angle;
}

int PANEL_art_ref(const std::string& art_path) {
  if (art_path.empty()) return 0;
  auto exact = tex_hash.find(art_path);
  if (exact != tex_hash.end()) return exact->second;
  for (const auto& [path, ref] : tex_hash) {
    if (path.size() <= art_path.size()) continue;
    const size_t at = path.size() - art_path.size();
    const char before = path[at - 1];
    if ((before == ':' || before == '/') && path.compare(at, art_path.size(), art_path) == 0)
      return ref;
  }
  return 0;
}

void PANEL_plot_ins_at_rest(int type, float x, float y, float dx, float dy) {
  if (type < 0 || type >= INS_TYPE_COUNT) return;
  const ins_art_struct& art = INS_art(type);
  const panel_gl_struct& gl = PANEL_gl();
  const int base = PANEL_art_ref(ins_path[type]);
  // The base image's own size when it is loaded (an aircraft's art may differ from the default),
  // else the size the default art has.
  float base_dx = static_cast<float>(art.base_dx), base_dy = static_cast<float>(art.base_dy);
  if (base && tman.tex_dx_vis(base) > 0.0f && tman.tex_dy_vis(base) > 0.0f) {
    base_dx = tman.tex_dx_vis(base);
    base_dy = tman.tex_dy_vis(base);
  }
  if (!(base_dx > 0.0f && base_dy > 0.0f)) return;
  const float sx = dx / base_dx, sy = dy / base_dy;
  const float cx = x + dx * 0.5f, cy = y + dy * 0.5f;

  // One image, frame 0 of `frames`, its frame size times the scale, centred in the rectangle.
  auto draw = [&](int ref, float frames) {
    const float vis_x = tman.tex_dx_vis(ref), vis_y = tman.tex_dy_vis(ref);
    if (!(vis_x > 0.0f && vis_y > 0.0f)) return;
    const float w = vis_x / frames;
    const float hx = w * sx * 0.5f, hy = vis_y * sy * 0.5f;
    const float s = ovl_ratio(w, tman.tex_dx_tot(ref));
    const float t = ovl_ratio(vis_y, tman.tex_dy_tot(ref));
    gl.setstate(1, 1, 3, 5, 9, 11);
    gl.bind_ref(ref, 0, 0);
    gl.begin(PANEL_GL_QUADS);
    gl.tex_coord(0.0f, 0.0f);
    gl.vertex(cx - hx, cy - hy);
    gl.tex_coord(0.0f, t);
    gl.vertex(cx - hx, cy + hy);
    gl.tex_coord(s, t);
    gl.vertex(cx + hx, cy + hy);
    gl.tex_coord(s, 0.0f);
    gl.vertex(cx + hx, cy - hy);
    gl.end();
  };
  if (base) draw(base, 1.0f);
  for (int layer = 0; layer < 4; ++layer) {
    const ins_layer_art_struct& l = art.layer[layer];
    if (l.kind == ART_NONE || l.kind == ART_DIGIT_FONT || l.kind == ART_TEXT_FONT) continue;
    const int ref = PANEL_art_ref(INS_layer_path(ins_path[type], layer));
    if (!ref) continue;
    const bool strip = l.kind == ART_FRAMES || l.kind == ART_MASKS;
    draw(ref, strip && l.frames >= 1 ? static_cast<float>(l.frames) : 1.0f);
  }
}
