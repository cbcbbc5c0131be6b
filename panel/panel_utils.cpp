// Small shared routines of the panel.
#include "panel/panel_utils.h"

#include <algorithm>
#include <cmath>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "panel/art_contract.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "panel/panel_pass.h"
#include "panel/panel_text.h"

namespace {

// Engine records exist for this many engines.
constexpr int PU_MAX_ENGINES = FLT_ENGN_COUNT;
constexpr int PU_MAX_TRIES = 8;

// Quantities of the engine gauge families, in index order 0..10.
enum { PU_PRP, PU_ENG, PU_N1, PU_N2, PU_MP, PU_EPR, PU_TRQ, PU_FF, PU_ITT, PU_EGT, PU_CHT };

bool pu_propeller(int kind) { return (kind >= 0 && kind <= 3) || kind == 8; }
bool pu_piston(int kind) { return kind == 0 || kind == 1; }
bool pu_jet(int kind) { return kind == 4 || kind == 5; }

// Whether engine kind `kind` suits a gauge of instrument type `type`.
bool pu_suits(int type, int kind) {
  if (type >= 361 && type <= 365) return true;
  if (type < 273 || type > 360) return false;
  switch ((type - 273) % 11) {
    case PU_PRP:
    case PU_ENG:
    case PU_TRQ:
      return pu_propeller(kind);
    case PU_MP:
      return pu_piston(kind);
    case PU_EPR:
      return pu_jet(kind);
    default:
      return true;
  }
}

}  // namespace

int get_next_eng(int* current) {
  const int engines = std::min(veh[0].num_engines, PU_MAX_ENGINES);
  // Without engines there is nothing to choose; counting on would reach past the engine data.
  if (engines <= 0) return 0;
  int e = *current;
  for (int t = 0; t < PU_MAX_TRIES; t++) {
    e++;
    if (e >= engines) e -= engines;
    if (e < 0) e += engines;
    // A counter outside the engines (a caller's garbage) is brought back in before it is used.
    if (e < 0 || e >= engines) e = 0;
    const int kind = e < static_cast<int>(veh[0].engn.size()) ? veh[0].engn[e].engn_type : -1;
    if (pu_suits(ins_type, kind)) {
      *current = e;
      return e;
    }
  }
  *current = e;
  return 0;
}

int get_ann_code_eng(int code_to_mod, int en) {
  // Bit 2^e for engine e; nine engines' bits at most (engine 4's bit is 16).
  if (en < 0 || en > 8) return 0;
  return (code_to_mod & (1 << en)) ? 1 : 0;
}

void plot_eng_slider(float x, float top_sett, float bot_sett, float top_trav, float bot_trav,
                     float semi_width, int grab_all, float* val, int han, float num_hans) {
  const float rx = mnw.mx - mnw.win_x, ry = mnw.my - mnw.win_y;
  const float lo_trav = std::min(bot_trav, top_trav), hi_trav = std::max(bot_trav, top_trav);
  const bool hot = !is_3dc && mnw.menu_up == -1 && std::fabs(rx) <= semi_width * ins_size &&
                   ry >= lo_trav - 10.0f && ry <= hi_trav + 10.0f;
  if (hot) mnw.cursor_type = CURSOR_GRIP;
  const float lo_sett = std::min(top_sett, bot_sett), hi_sett = std::max(top_sett, bot_sett);
  if (val && ((hot && mnw.now_dragging) || grab_all)) {
    if (bot_trav == top_trav)
      *val = 0.5f * (top_sett + bot_sett);
    else
      *val = fltlim(top_sett + (ry - top_trav) * (bot_sett - top_sett) / (bot_trav - top_trav),
                    lo_sett, hi_sett);
  }
  // The handle where the setting puts it on the travel.
  float pos = 0.5f * (top_trav + bot_trav);
  if (val && top_sett != bot_sett && std::isfinite(*val))
    pos = fltlim(top_trav + (*val - top_sett) * (bot_trav - top_trav) / (bot_sett - top_sett),
                 lo_trav, hi_trav);

  const panel_gl_struct& gl = PANEL_gl();
  if (num_hans > 1.0f) {
    // The shaft: the middle texel row of its frame stretched from halfway between the travel's
    // middle and the handle up to the handle.
    const int f = han + (num_hans == 6.0f ? 3 : 1);
    const float fw = tex_dx_vis[0] / num_hans;
    const float s1 = tex_dx_tot[0] > 0.0f ? f * fw / tex_dx_tot[0] : 0.0f;
    const float s2 = tex_dx_tot[0] > 0.0f ? (f + 1) * fw / tex_dx_tot[0] : 0.0f;
    const float t = tex_dy_tot[0] > 0.0f ? tex_dy_vis[0] * 0.5f / tex_dy_tot[0] : 0.0f;
    const float base = 0.5f * (0.5f * (top_trav + bot_trav) + pos);
    const float cx = x * ins_size + mnw.win_x, half = 0.5f * ins_size * fw;
    const float y1 = base + mnw.win_y, y2 = pos + mnw.win_y;
    gl.setstate(1, 1, 3, 5, 9, 11);
    gl.bind_ref(INS_layer_ref(0, ins_index), 0, 0);
    PANEL_art_color(0);
    gl.disable(PANEL_GL_CULL_FACE);
    gl.begin(PANEL_GL_QUADS);
    gl.tex_coord(s1, t);
    gl.vertex(cx - half, y1);
    gl.tex_coord(s1, t);
    gl.vertex(cx - half, y2);
    gl.tex_coord(s2, t);
    gl.vertex(cx + half, y2);
    gl.tex_coord(s2, t);
    gl.vertex(cx + half, y1);
    gl.end();
    gl.enable(PANEL_GL_CULL_FACE);
  }
  plot_ins_overlay(x, ins_size > 0.0f ? pos / ins_size : 0.0f, 0.0f, han, num_hans, 0, 1, 0);
}

void plot_CC_ecam(float x, float y, std::string& label, float val, int dig, int dec) {
  TEXT_plot_string(x, y, label, 0.0f, 1.0f);
  dig = intlim(dig, 1, 6);
  dec = intlim(dec, 0, 3);
  float nx = x + 6.0f * static_cast<float>(label.size()) + 6.0f + 6.0f * (4 - dig);
  // The places of the truncated |val| x 10^dec; a non-finite value leaves them blank and a huge
  // one shows nines.
  int places[6] = {};
  const float tv = std::isfinite(val) ? std::trunc(std::fabs(val) * std::pow(10.0f, dec)) : val;
  NUM_digits(tv, dig, 0, places);
  bool any = false;
  std::string text;
  for (int p = dig - 1; p >= 0; --p) {
    const int d = places[p];
    if (p == dec - 1 && dec > 0) text += '.';
    if (d < 0) {
      text += ' ';
      continue;
    }
    const int digit = d >= 0 && d <= 9 ? d : 0;  // leading places show their zero
    if (digit) any = true;
    text += static_cast<char>('0' + digit);
  }
  if (val < 0.0f && any) {
    text.insert(text.begin(), '-');
    // The sign hangs one text cell in front of the digits.
    nx -= tex_dx_vis[3] / 53.0f;
  }
  TEXT_plot_string(nx, y, text, 0.0f, 1.0f);
}
