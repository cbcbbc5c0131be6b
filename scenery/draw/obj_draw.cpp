// The object drawer: entries, level choice, the display-list pass and the per-frame pass.
#include "scenery/draw/obj_draw.h"

#include <GL/gl.h>

#include <cmath>
#include <fstream>
#include <set>
#include <utility>

#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/obj_model_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/tex_refs.h"
#include "core/util.h"
#include "scenery/draw/obj_gl.h"
#include "scenery/draw/obj_vocab.h"
#include "scenery/draw/point_lights.h"

int old_tex = 0;
int corner = -1;

namespace {

// The open object run and the level its last object left the state of (last_M -1: none).
struct obj_run_struct {
  bool open = false;
  int last_M = -1, last_L = 0, last_lit = 0;
};
obj_run_struct g_run;

// Texture references the cockpit quads bind: the 3-D panel image and its alpha mask, and the
// aircraft editor's panel image.
// The movie frames of lit movie quads.
constexpr int kMovieRef = 309;

// Units the object drawer may switch: what GL offers, at least one.
int usable_units() { return ren.num_tex_units > 1 ? ren.num_tex_units : 1; }

// Each bad index is logged once.
bool logged_before(int M, int L) {
  static std::set<std::pair<int, int>> logged;
  return !logged.insert({M, L}).second;
}

bool model_ok(int M) {
  if (M >= 0 && M < static_cast<int>(vec_mod.size())) return true;
  if (!logged_before(M, -1)) xer << "Object drawing: no model " << M << "; nothing drawn\n";
  return false;
}

bool level_ok(int M, int L) {
  if (L >= 0 && L < static_cast<int>(vec_mod[M].vec_lod.size())) return true;
  if (!logged_before(M, L))
    xer << "Object drawing: model " << M << " (" << vec_mod[M].path << ") has no level " << L
        << "; nothing drawn\n";
  return false;
}

// v rounded half away from zero, kept in double so no value is out of range.
double round_away(double v) { return v < 0.0 ? std::trunc(v - 0.5) : std::trunc(v + 0.5); }

// Actions that belong in the display lists.
bool is_dis_act(int act) {
  switch (act) {
    case 2: case 3: case 4: case 5: case 7: case 8: case 9: case 10: case 11:
    case 12: case 14: case 15: case 18: case 19:
      return true;
    default:
      return act >= 24 && act <= 39;
  }
}

// The list's display-list commands from command `first` up to (not with) command `stop`.
void display_list_pass(int M, const std::vector<vec_act_struct>& list, int first, int stop,
                       int texes_used) {
  const obj_gl_struct& gl = OBJ_gl();
  const int in_texes_used = texes_used;
  OBJ_tex_units(texes_used, true);
  vec_mod_struct& m = vec_mod[M];
  const int n = stop < static_cast<int>(list.size()) ? stop : static_cast<int>(list.size());
  bool open = false;
  for (int C = first; C < n; ++C) {
    if (!is_dis_act(list[C].act)) continue;
    const vec_act_struct& a = list[C];
    const float* d = a.dat;
    // A primitive written with no vertices has no end record; its block is closed before the
    // next one opens, so GL never sees a begin inside a begin.
    if (a.act >= OBJ_ACT_LINE && a.act <= OBJ_ACT_TRI_FAN && open) {
      gl.end();
      open = false;
    }
    switch (a.act) {
      case OBJ_ACT_LINE:
        OBJ_tex_units(0, false);
        gl.begin(GL_LINES);
        open = true;
        break;
      case OBJ_ACT_TRI:
        OBJ_tex_units(texes_used, false);
        gl.begin(GL_TRIANGLES);
        open = true;
        break;
      case OBJ_ACT_QUAD:
      case OBJ_ACT_QUAD_COCKPIT:
      case OBJ_ACT_QUAD_HARD:
        OBJ_tex_units(texes_used, false);
        gl.begin(GL_QUADS);
        open = true;
        break;
      case OBJ_ACT_POLYGON:
        OBJ_tex_units(texes_used, false);
        gl.begin(GL_POLYGON);
        open = true;
        break;
      case OBJ_ACT_QUAD_STRIP:
        OBJ_tex_units(texes_used, false);
        gl.begin(GL_QUAD_STRIP);
        open = true;
        break;
      case OBJ_ACT_TRI_STRIP:
        OBJ_tex_units(texes_used, false);
        gl.begin(GL_TRIANGLE_STRIP);
        open = true;
        break;
      case OBJ_ACT_TRI_FAN:
        OBJ_tex_units(texes_used, false);
        gl.begin(GL_TRIANGLE_FAN);
        open = true;
        break;
      case OBJ_ACT_NORMAL:
        gl.normal(d);
        break;
      case OBJ_ACT_LINE_VRT:
        gl.color_rgba(d[3], d[4], d[5], 0.5f, 0);
        gl.vertex(d);
        break;
      case OBJ_ACT_TEX_VRT:
        if (texes_used == 2)
          OGL_multi_st(d[3], d[4]);
        else
          gl.tex_coord(d[3], d[4]);
        gl.vertex(d);
        break;
      case OBJ_ACT_LINE_END:
      case OBJ_ACT_END:
        if (open) gl.end();
        open = false;
        break;
      case OBJ_ACT_SHADE_FLAT:
        gl.shade_model(GL_FLAT);
        break;
      case OBJ_ACT_SHADE_SMOOTH:
        gl.shade_model(GL_SMOOTH);
        break;
      case OBJ_ACT_AMBIENT:
      case OBJ_ACT_DIFFUSE:
      case OBJ_ACT_SPECULAR:
      case OBJ_ACT_EMISSION: {
        static const unsigned kName[4] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION};
        const float c[4] = {d[0], d[1], d[2], 1.0f};
        gl.material_fv(GL_FRONT, kName[a.act - OBJ_ACT_AMBIENT], c);
        break;
      }
      case OBJ_ACT_SHINY:
        gl.material_f(GL_FRONT, GL_SHININESS, d[0]);
        break;
      case OBJ_ACT_NO_DEPTH:
        gl.disable(GL_DEPTH_TEST);
        gl.depth_mask(false);
        break;
      case OBJ_ACT_DEPTH:
        gl.enable(GL_DEPTH_TEST);
        gl.depth_mask(true);
        break;
      case OBJ_ACT_NO_CULL:
        gl.disable(GL_CULL_FACE);
        break;
      case OBJ_ACT_CULL:
        gl.enable(GL_CULL_FACE);
        break;
      case OBJ_ACT_POLY_OS: {
        // The reader keeps only finite values; the truncation stays in range for any of them.
        const float v = d[0];
        const int amount = v >= 2147483647.0f || v <= -2147483648.0f ? 0 : static_cast<int>(v);
        gl.poly_offset(amount);
        gl.depth_mask(!(v > 0.0f));
        break;
      }
      case OBJ_ACT_LOD:
        OBJ_tex_units(texes_used, false);
        break;
      case OBJ_ACT_RESET: {
        static const float kAmb[4] = {0.2f, 0.2f, 0.2f, 1.0f};
        static const float kDif[4] = {0.8f, 0.8f, 0.8f, 1.0f};
        static const float kNone[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        gl.material_fv(GL_FRONT, GL_AMBIENT, kAmb);
        gl.material_fv(GL_FRONT, GL_DIFFUSE, kDif);
        gl.material_fv(GL_FRONT, GL_SPECULAR, kNone);
        gl.material_fv(GL_FRONT, GL_EMISSION, kNone);
        gl.material_f(GL_FRONT, GL_SHININESS, 0.0f);
        gl.shade_model(GL_SMOOTH);
        gl.enable(GL_CULL_FACE);
        gl.enable(GL_DEPTH_TEST);
        gl.depth_mask(true);
        OBJ_tex_units(texes_used, false);
        break;
      }
      case OBJ_ACT_COCKPIT_OFF:
        texes_used = in_texes_used;
        gl.setstate(0, texes_used, 2, 7, 8, 10);
        if (texes_used >= 1) gl.bind_ref(m.tex_ref_1, 0, 0);
        if (texes_used >= 2 && usable_units() >= 2) gl.bind_ref(m.tex_ref_2, 1, 1);
        break;
      case OBJ_ACT_COCKPIT_ON:
        if (app_program == PROG_HULLCRAFT) {
          gl.setstate(1, 1, 3, 5, 8, 10);
          gl.bind_ref(TEX_REF_EDITOR_PANEL, 0, 0);
        } else if (app_program != PROG_GEOWEAVE) {
          texes_used = 2;
          gl.setstate(1, 2, 3, 6, 8, 10);
          gl.bind_ref(TEX_REF_PANEL_COPY, 0, 0);
          if (usable_units() >= 2) gl.bind_ref(TEX_REF_COCKPIT_MASK, 1, GL_MODULATE);
        }
        break;
      default:
        break;
    }
  }
  if (open) gl.end();
  OBJ_tex_units(texes_used, false);
}

void one_light(int M, int C, const float* d, float x, float z) {
  float r = d[3], g = d[4], b = d[5];
  bool plot = true;
  const float t = mnw.totl_time;
  if (r < 0.0f || g < 0.0f || b < 0.0f) {
    plot = OBJ_flash_on(z, t);
    if (plot) {
      r = -r;
      g = -g;
      b = -b;
    }
  } else if (r > 1.0f) {
    if (std::fabs(r - 9.9f) < 0.01f) {
      const float p = pulse(t, x);
      r = std::isfinite(p) ? p : 0.0f;
      g = b = 0.0f;
    } else if (std::fabs(r - 9.8f) < 0.01f) {
      plot = OBJ_flash_on(x, t);
      r = g = b = 1.0f;
    } else if (std::fabs(r - 9.7f) < 0.01f) {
      static const float kSignal[3][3] = {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
      const int phase = OBJ_signal_phase(x, t);
      r = kSignal[phase][0];
      g = kSignal[phase][1];
      b = kSignal[phase][2];
    }
  }
  if (!plot) return;
  const float a = flt_seedrand(0.35f, 1.0f, M + C);
  util_point_lite_draw(d, r, g, b, a, 2.0f, 0, 0, 0);
}

// True when it changed GL state (lights and movie screens do; smoke and hard surfaces do not).
bool per_frame_pass(int M, int L, float x, float y, float z, float psi, int texes_used,
                    int hard_pols) {
  const obj_gl_struct& gl = OBJ_gl();
  vec_mod_struct& m = vec_mod[M];
  const int lite_vrt = skyc.any_lites_on(M);
  if (lite_vrt && ren.tex_lites) util_point_lite_setref(x, y, z, 0.0f, psi, 0.0f);
  bool touched = false;
  const int n = static_cast<int>(m.vec_lod[L].vec_act.size());
  for (int C = 0; C < n; ++C) {
    const vec_act_struct& a = vec_mod[M].vec_lod[L].vec_act[C];
    switch (a.act) {
      case OBJ_ACT_SMOKE_BLACK:
      case OBJ_ACT_SMOKE_WHITE:
        if (mnw.puff05) poly_puff(M, L, C, x, y, z, psi);
        break;
      case OBJ_ACT_LIGHT:
        if (lite_vrt) util_point_lite_init(0);
        touched = touched || lite_vrt;
        break;
      case OBJ_ACT_LIGHT_VRT:
        if (lite_vrt) one_light(M, C, a.dat, x, z);
        touched = touched || lite_vrt;
        break;
      case OBJ_ACT_LIGHT_END:
        touched = touched || lite_vrt;
        if (lite_vrt) {
          util_point_lite_close();
          gl.setstate(0, texes_used, 2, 7, 8, 10);
          if (texes_used >= 1) gl.bind_ref(m.tex_ref_1, 0, 0);
          if (texes_used >= 2 && usable_units() >= 2) gl.bind_ref(m.tex_ref_2, 1, 1);
        }
        break;
      case OBJ_ACT_QUAD_MOVIE:
        touched = true;
        if (!lite_vrt) {
          gl.setstate(0, 1, 2, 6, 8, 10);
        } else {
          gl.setstate(0, 2, 2, 6, 8, 10);
          gl.bind_ref(kMovieRef, 1, 1);
        }
        gl.begin(GL_QUADS);
        break;
      case OBJ_ACT_MOVIE_VRT:
        if (lite_vrt) {
          const int frame = OBJ_movie_frame(mnw.totl_time);
          const float s0 = static_cast<float>(frame % 5) * 204.0f / 1024.0f;
          const float t0 = static_cast<float>(frame / 5) * 146.0f / 1024.0f;
          const float s1 = s0 + 0.19921875f;
          const float t1 = t0 + 0.142578125f;
          corner = (corner + 1) & 3;
          static const int kPick[4][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
          gl.multi_tex_coord(0, a.dat[3], a.dat[4]);
          gl.multi_tex_coord(1, kPick[corner][0] ? s1 : s0, kPick[corner][1] ? t1 : t0);
        } else {
          gl.tex_coord(a.dat[3], a.dat[4]);
        }
        gl.vertex(a.dat);
        break;
      case OBJ_ACT_MOVIE_END:
        gl.end();
        break;
      case OBJ_ACT_QUAD_HARD:
        if (hard_pols) poly_hard(M, L, C, x, y, z);
        break;
      default:
        break;
    }
  }
  return touched;
}

// The object's frame: at (x, y, z), tilted by the Earth's curve there, turned by heading, pitch
// and roll. A zero angle turns nothing, so its rotation is left out.
void place(float x, float y, float z, float psi, float the, float phi) {
  const obj_gl_struct& gl = OBJ_gl();
  gl.push_matrix();
  gl.translate(x, y, z);
  const float curve_x = x * ren.deg_per_mtr_x, curve_z = z * ren.deg_per_mtr_z;
  if (curve_x != 0.0f) gl.rotate(curve_x, 0.0f, 0.0f, -1.0f);
  if (curve_z != 0.0f) gl.rotate(curve_z, 1.0f, 0.0f, 0.0f);
  if (psi != 0.0f) gl.rotate(psi, 0.0f, -1.0f, 0.0f);
  if (the != 0.0f) gl.rotate(the, 1.0f, 0.0f, 0.0f);
  if (phi != 0.0f) gl.rotate(phi, 0.0f, 0.0f, -1.0f);
}

// Draws list under the object's frame, then its per-frame commands. True when those changed GL
// state.
bool draw_placed(int M, int L, float x, float y, float z, float psi, float the, float phi,
                 unsigned list, int texes_used, int hard_pols) {
  const obj_gl_struct& gl = OBJ_gl();
  place(x, y, z, psi, the, phi);
  gl.call_list(list);
  const bool touched = is_sim() && per_frame_pass(M, L, x, y, z, psi, texes_used, hard_pols);
  gl.pop_matrix();
  return touched;
}

// The state the display-list commands set, as far as a list's opening state commands can set it.
struct list_state_struct {
  enum { kShade, kAmbient, kDiffuse, kSpecular, kEmission, kShiny, kDepthTest, kDepthMask, kCull,
         kOffset, kItems };
  bool set[kItems] = {};
  float value[kItems][3] = {};

  void put(int item, float a, float b = 0.0f, float c = 0.0f) {
    set[item] = true;
    value[item][0] = a, value[item][1] = b, value[item][2] = c;
  }
  // Applies state command a; false for any other command.
  bool apply(const vec_act_struct& a) {
    const float* d = a.dat;
    switch (a.act) {
      case OBJ_ACT_SHADE_FLAT: put(kShade, 0.0f); return true;
      case OBJ_ACT_SHADE_SMOOTH: put(kShade, 1.0f); return true;
      case OBJ_ACT_AMBIENT: case OBJ_ACT_DIFFUSE: case OBJ_ACT_SPECULAR: case OBJ_ACT_EMISSION:
        put(kAmbient + (a.act - OBJ_ACT_AMBIENT), d[0], d[1], d[2]);
        return true;
      case OBJ_ACT_SHINY: put(kShiny, d[0]); return true;
      case OBJ_ACT_NO_DEPTH: put(kDepthTest, 0.0f); put(kDepthMask, 0.0f); return true;
      case OBJ_ACT_DEPTH: put(kDepthTest, 1.0f); put(kDepthMask, 1.0f); return true;
      case OBJ_ACT_NO_CULL: put(kCull, 0.0f); return true;
      case OBJ_ACT_CULL: put(kCull, 1.0f); return true;
      case OBJ_ACT_POLY_OS: {
        const float v = d[0];
        put(kOffset, v >= 2147483647.0f || v <= -2147483648.0f ? 0.0f : std::trunc(v));
        put(kDepthMask, v > 0.0f ? 0.0f : 1.0f);
        return true;
      }
      case OBJ_ACT_LOD: return true;  // texture units unchanged in a list without lines
      case OBJ_ACT_RESET:
        put(kAmbient, 0.2f, 0.2f, 0.2f);
        put(kDiffuse, 0.8f, 0.8f, 0.8f);
        put(kSpecular, 0.0f, 0.0f, 0.0f);
        put(kEmission, 0.0f, 0.0f, 0.0f);
        put(kShiny, 0.0f);
        put(kShade, 1.0f);
        put(kCull, 1.0f);
        put(kDepthTest, 1.0f);
        put(kDepthMask, 1.0f);
        return true;
      default:
        return false;
    }
  }
};

// The part of a list a repeat calls, [first, stop): the list without the state commands it opens
// and closes with. A repeat right after the whole list (or after another repeat) finds the state
// the whole list leaves, so it may leave them out when that changes nothing: each state the
// opening commands set is what the whole list leaves it at, and each state the closing commands
// set is what the commands between leave it at where they set it too. False when there are no
// such commands, or with lines (they switch texturing off and on) or cockpit quads (they set the
// state and bind their own textures).
bool repeat_part(const std::vector<vec_act_struct>& list, int* first, int* stop) {
  const int n = static_cast<int>(list.size());
  list_state_struct opening, between, closing, whole;
  int a = n, b = 0;
  for (int C = 0; C < n; ++C) {
    if (!is_dis_act(list[C].act)) continue;
    if (!opening.apply(list[C])) {
      a = C;
      break;
    }
  }
  for (int C = n - 1; C >= a; --C) {
    if (!is_dis_act(list[C].act)) continue;
    list_state_struct probe;
    if (!probe.apply(list[C])) {
      b = C + 1;
      break;
    }
  }
  if (b < a) b = a;  // nothing but state commands
  for (int C = b; C < n; ++C)
    if (is_dis_act(list[C].act)) closing.apply(list[C]);
  for (int C = a; C < b; ++C) {
    const int act = list[C].act;
    if (!is_dis_act(act)) continue;
    if (act == OBJ_ACT_LINE || act == OBJ_ACT_LINE_VRT || act == OBJ_ACT_LINE_END ||
        act == OBJ_ACT_COCKPIT_ON || act == OBJ_ACT_COCKPIT_OFF)
      return false;
    between.apply(list[C]);
  }
  for (int C = 0; C < n; ++C)
    if (is_dis_act(list[C].act)) whole.apply(list[C]);
  bool any = false;
  for (int k = 0; k < list_state_struct::kItems; ++k) {
    any = any || opening.set[k] || closing.set[k];
    for (int i = 0; i < 3; ++i) {
      if (opening.set[k] && !(opening.value[k][i] == whole.value[k][i])) return false;
      if (closing.set[k] && between.set[k] && !(closing.value[k][i] == between.value[k][i]))
        return false;
    }
  }
  if (!any) return false;
  *first = a;
  *stop = b;
  return true;
}

// The shortened list of level L of model M (lit or unlit), made on first need; 0 when a repeat
// must call the whole list.
unsigned rest_list(int M, int L, int lit) {
  vec_lod_struct& lod = vec_mod[M].vec_lod[L];
  int& rest = lit ? lod.dl_nit_rest : lod.dl_day_rest;
  if (rest != 0) return rest > 0 ? static_cast<unsigned>(rest) : 0u;
  rest = -1;
  // The list the whole one was made from (the simulator keeps only the per-frame commands after).
  const std::vector<vec_act_struct>& acts =
      lod.vec_act_whole.empty() ? lod.vec_act : lod.vec_act_whole;
  int first = 0, stop = 0;
  if ((lit ? lod.dl_nit : lod.dl_day) <= 0 || !repeat_part(acts, &first, &stop)) return 0;
  const obj_gl_struct& gl = OBJ_gl();
  const unsigned list = gl.gen_lists(1);
  if (list == 0) return 0;
  gl.new_list(list);
  display_list_pass(M, acts, first, stop, lit ? lod.nit_units : lod.day_units);
  gl.end_list();
  rest = static_cast<int>(list);
  return list;
}

}  // namespace

bool OBJ_flash_on(float pos, float t) {
  const float v = pos + 10.0f * t;
  if (!std::isfinite(v)) return false;
  return std::fmod(round_away(v), 10.0) == 0.0;
}

int OBJ_signal_phase(float x, float t) {
  const float v = t + x;
  if (!std::isfinite(v)) return 0;
  const double r = std::fmod(std::trunc(static_cast<double>(v)), 10.0);
  return r < 4.0 ? 0 : r < 6.0 ? 1 : 2;
}

int OBJ_movie_frame(float t) {
  const float v = 3.0f * t;
  if (!std::isfinite(v)) return 0;
  const double r = std::fmod(round_away(v), 40.0);
  if (r < 0.0) return 0;
  return r > 34.0 ? 34 : static_cast<int>(r);
}

int cmd_is_DIS(int M, int L, int C) {
  return is_dis_act(vec_mod[M].vec_lod[L].vec_act[C].act) ? 1 : 0;
}

int cmd_is_ACT(int M, int L, int C) {
  const std::vector<vec_act_struct>& list = vec_mod[M].vec_lod[L].vec_act;
  const int act = list[C].act;
  switch (act) {
    case 22: case 23: case 1: case 13: case 17: case 6: case 16: case 20: case 7:
      return 1;
    case 12:
      return C >= 1 && list[C - 1].act == OBJ_ACT_QUAD_HARD ? 1 : 0;
    case 15:
      for (int k = 2; k <= 5; ++k)
        if (C >= k && list[C - k].act == OBJ_ACT_QUAD_HARD) return 1;
      return 0;
    default:
      return 0;
  }
}

void OBJ_tex_units(int new_tex, bool sync) {
  if (new_tex != old_tex && !sync) {
    const obj_gl_struct& gl = OBJ_gl();
    if (new_tex > 0) {
      gl.enable(GL_TEXTURE_2D);
      gl.color(1.0f, 1.0f, 1.0f, 1.0f);
    } else {
      gl.disable(GL_TEXTURE_2D);
    }
    if (new_tex > 1 || old_tex > 1) {
      const int units = usable_units();
      for (int k = 1; k <= 4 && k <= units; ++k)
        if (old_tex < k && k <= new_tex) {
          gl.active_texture(k - 1);
          gl.enable(GL_TEXTURE_2D);
        }
      for (int k = 1; k <= 4 && k <= units; ++k)
        if (new_tex < k && k <= old_tex) {
          gl.active_texture(k - 1);
          gl.disable(GL_TEXTURE_2D);
        }
      gl.active_texture(0);
    }
  }
  old_tex = new_tex;
}

void OGL_multi_st(float s, float t) {
  const obj_gl_struct& gl = OBJ_gl();
  gl.multi_tex_coord(0, s, t);
  if (num_units > 1 && usable_units() > 1) gl.multi_tex_coord(1, s, t);
}

void plot_build_obj(int M, int L, float x, float y, float z, float psi, float the, float phi,
                    int lite_map, int DL_type, int texes_used, int hard_pols) {
  const obj_gl_struct& gl = OBJ_gl();
  g_run.last_M = -1;  // what a run's repeat relies on may change below
  if (DL_type == 1) {
    const vec_lod_struct& lod = vec_mod[M].vec_lod[L];
    draw_placed(M, L, x, y, z, psi, the, phi,
                static_cast<unsigned>(lite_map ? lod.dl_nit : lod.dl_day), texes_used, hard_pols);
    return;
  }
  if (DL_type == 0) gl.reset_bind();
  if (DL_type == 2) place(x, y, z, psi, the, phi);
  unsigned list = 0;
  if (DL_type == 0) {
    list = gl.gen_lists(1);
    vec_lod_struct& lod = vec_mod[M].vec_lod[L];
    (lite_map ? lod.dl_nit : lod.dl_day) = static_cast<int>(list);
    // A list made again makes its shortened form stale.
    (lite_map ? lod.dl_nit_rest : lod.dl_day_rest) = 0;
    (lite_map ? lod.nit_units : lod.day_units) = texes_used;
    if (list == 0)
      xer << "Object " << vec_mod[M].path << ": no display list could be made for level " << L
          << "\n";
    else
      gl.new_list(list);
  }
  // Without a list to record into, the pass would draw at once: it is left out.
  if ((DL_type == 0 && list != 0) || DL_type == 2) {
    const std::vector<vec_act_struct>& acts = vec_mod[M].vec_lod[L].vec_act;
    display_list_pass(M, acts, 0, static_cast<int>(acts.size()), texes_used);
    if (DL_type == 0) gl.end_list();
  }
  if (DL_type == 2) {
    if (is_sim()) per_frame_pass(M, L, x, y, z, psi, texes_used, hard_pols);
    gl.pop_matrix();
  }
  if (DL_type == 0) gl.reset_bind();
}

void OBJ_run_begin() {
  g_run.open = true;
  g_run.last_M = -1;
}

void OBJ_run_end() {
  g_run.open = false;
  g_run.last_M = -1;
}

void plot_obj(int M, int L, float x, float y, float z, float psi, float the, float phi, int lit,
              int DL_type) {
  if (!model_ok(M)) return;
  const vec_mod_struct& m = vec_mod[M];
  if (DL_type == 1) {
    const int levels = static_cast<int>(m.vec_lod.size());
    if (levels == 1) {
      L = 0;
    } else {
      const float dx = x - ren.view_xyz[0], dy = y - ren.view_xyz[1], dz = z - ren.view_xyz[2];
      const float dis_sqr = dx * dx + dy * dy + dz * dz;
      L = -1;
      for (int k = 0; k < levels; ++k)
        if (m.vec_lod[k].dis_near_sqr <= dis_sqr && dis_sqr <= m.vec_lod[k].dis_far_sqr) L = k;
      if (L == -1) return;
    }
  } else if (!level_ok(M, L)) {
    return;
  }
  const int use_tex1 = m.tex_ref_1 != 0 ? 1 : 0;
  const int use_tex2 = m.tex_ref_2 != 0 && lit != 0 && add_env_avail ? 1 : 0;
  const int texes_used = use_tex1 + use_tex2;
  const obj_gl_struct& gl = OBJ_gl();
  gl.setstate(0, texes_used, 2, 7, 8, 10);
  if (use_tex1) gl.bind_ref(m.tex_ref_1, 0, 0);
  if (use_tex2) gl.bind_ref(m.tex_ref_2, 1, 1);
  plot_build_obj(M, L, x, y, z, psi, the, phi, lit, DL_type, texes_used, 0);
}

void plot_obj_inloop(int M, int L, float x, float y, float z, float psi, float the, float phi,
                     int lit) {
  if (!model_ok(M) || !level_ok(M, L)) return;
  if (!g_run.open) {
    plot_build_obj(M, L, x, y, z, psi, the, phi, lit, 1, lit + 1, 1);
    return;
  }
  const vec_lod_struct& lod = vec_mod[M].vec_lod[L];
  unsigned list = static_cast<unsigned>(lit ? lod.dl_nit : lod.dl_day);
  if (g_run.last_M == M && g_run.last_L == L && g_run.last_lit == lit) {
    const unsigned rest = rest_list(M, L, lit);
    if (rest != 0) list = rest;
  }
  if (draw_placed(M, L, x, y, z, psi, the, phi, list, lit + 1, 1)) {
    g_run.last_M = -1;
  } else {
    g_run.last_M = M;
    g_run.last_L = L;
    g_run.last_lit = lit;
  }
}

