// Object command vocabulary and the command builder.
#include "scenery/draw/obj_vocab.h"

#include <cstring>
#include <istream>

#include "core/alert.h"
#include "core/hl_types.h"
#include "core/obj_model_struct.h"
#include "core/scan.h"

namespace {

// Translates the keywords and number codes of object files into action codes and builds the action
// lists from them. get_poly_type reads one command from the stream, by word for version 700 and by
// code for version 2, and the reader passes the result with its values to build_cmd. That joins
// runs of the same primitive and leaves out attribute changes that change nothing, judged by the
// caller's obj_build_state. The last command, model and level are remembered between calls, even
// from one file to the next, so a new read must clear prev_cmd first.
struct keyword_struct {
  const char* word;
  int type;
  int count;
};

// In the order they are tried; the first whole-word match wins.
const keyword_struct kKeywords[] = {
    {"light", OBJ_ACT_LIGHT, 1},
    {"line", OBJ_ACT_LINE, 2},
    {"tri", OBJ_ACT_TRI, 3},
    {"quad", OBJ_ACT_QUAD, 4},
    {"quad_hard", OBJ_ACT_QUAD_HARD, 4},
    {"smoke_black", OBJ_ACT_SMOKE_BLACK, 0},
    {"smoke_white", OBJ_ACT_SMOKE_WHITE, 0},
    {"quad_movie", OBJ_ACT_QUAD_MOVIE, 4},
    {"quad_cockpit", OBJ_ACT_QUAD_COCKPIT, 4},
    {"polygon", OBJ_ACT_POLYGON, 0},
    {"quad_strip", OBJ_ACT_QUAD_STRIP, 0},
    {"tri_strip", OBJ_ACT_TRI_STRIP, 0},
    {"tri_fan", OBJ_ACT_TRI_FAN, 0},
    {"shade_flat", OBJ_ACT_SHADE_FLAT, 0},
    {"shade_smooth", OBJ_ACT_SHADE_SMOOTH, 0},
    {"ATTR_shade_flat", OBJ_ACT_SHADE_FLAT, 0},
    {"ATTR_shade_smooth", OBJ_ACT_SHADE_SMOOTH, 0},
    {"ATTR_ambient_rgb", OBJ_ACT_AMBIENT, 0},
    {"ATTR_difuse_rgb", OBJ_ACT_DIFFUSE, 0},
    {"ATTR_specular_rgb", OBJ_ACT_SPECULAR, 0},
    {"ATTR_emission_rgb", OBJ_ACT_EMISSION, 0},
    {"ATTR_shiny_rat", OBJ_ACT_SHINY, 0},
    {"ATTR_no_depth", OBJ_ACT_NO_DEPTH, 0},
    {"ATTR_depth", OBJ_ACT_DEPTH, 0},
    {"ATTR_no_cull", OBJ_ACT_NO_CULL, 0},
    {"ATTR_cull", OBJ_ACT_CULL, 0},
    {"ATTR_LOD", OBJ_ACT_LOD, 0},
    {"ATTR_poly_os", OBJ_ACT_POLY_OS, 0},
    {"ATTR_reset", OBJ_ACT_RESET, 0},
    {"end", OBJ_ACT_EOF, 0},
};

// Only A to Z are lowered; every other byte compares as it is.
bool equal_lowered(const std::string& a, const char* b) {
  // The lengths must agree before any letter is compared, so "quad" does not match the start of
  // "quad_hard".
  const size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

void bad_type_alert(const std::string& path, const std::string& label) {
  __MACIBM_alert(0, "Bad polygon type in the following:", path, "I cannot find a poly type for:",
                 label, ALERT_FATAL, "obj_vocab", __LINE__);
}

}  // namespace

int OBJ_type_of_word(const std::string& label, int* count) {
  *count = 0;
  for (const keyword_struct& k : kKeywords)
    if (equal_lowered(label, k.word)) {
      *count = k.count;
      return k.type;
    }
  // Four characters, with case: the underscore is not part of the test.
  if (label.compare(0, 4, "ATTR") == 0 && label.size() >= 4) return OBJ_ACT_ATTR_OTHER;
  // Zero means an unknown word, for which get_poly_type raises its alert. Unknown words that begin
  // with ATTR were given a code of their own above and so do not stop the file.
  return 0;
}

int OBJ_type_of_code(int code, int* count) {
  // Codes 4, 6 and 7 all give an ordinary quad. A code of -6 gives a strip of 6 pairs, which is 12
  // vertices.
  switch (code) {
    case 1: *count = 1; return OBJ_ACT_LIGHT;
    case 2: *count = 2; return OBJ_ACT_LINE;
    case 3: *count = 3; return OBJ_ACT_TRI;
    case 4:
    case 6:
    case 7: *count = 4; return OBJ_ACT_QUAD;
    case 5: *count = 4; return OBJ_ACT_QUAD_HARD;
    case 8: *count = 4; return OBJ_ACT_QUAD_MOVIE;
    case 99: *count = 0; return OBJ_ACT_EOF;
    default:
      // Every other code is a strip of -code pairs; the negation of the lowest int has no value,
      // and a count that large can never be read anyway.
      *count = code == -2147483647 - 1 ? 2147483647 : -code;
      return OBJ_ACT_QUAD_STRIP;
  }
}

int get_poly_type(std::istream& in, const std::string& path, int version, int* numverts) {
  std::string label;
  int type = 0;
  *numverts = 0;
  if (version == 2) {
    type = OBJ_type_of_code(int_scan(in, 0, 0, path), numverts);
  } else if (version == 700) {
    wrd_scan(in, C_s, TEXT_MAX, 0);
    // Copied at once, because C_s is a scratch buffer shared with other code.
    label = C_s;
    type = OBJ_type_of_word(label, numverts);
    // The number in the file replaces the 0 from the keyword table.
    if (OBJ_type_reads_count(type)) *numverts = int_scan(in, 0, 0, path);
  }
  // Reached with 0 for an unknown word, or for a version that is neither 2 nor 700, in which case
  // the label is empty.
  if (type == 0) bad_type_alert(path, label);
  return type;
}

// ---- command building -------------------------------------------------------------------------

int prev_cmd = 0, prev_M = 0, prev_L = 0;

// Joining needs a remembered command from 1 to 5, so after this the next command is appended as it
// stands.
void OBJ_reset_build_memory() { prev_cmd = prev_M = prev_L = 0; }

namespace {

// Compares exactly, so even the smallest change in one component counts as a new colour.
bool colour_differs(const float* have, const float* dat) {
  return have[0] != dat[0] || have[1] != dat[1] || have[2] != dat[2];
}

void set_colour(float* have, const float* dat) {
  have[0] = dat[0];
  have[1] = dat[1];
  have[2] = dat[2];
}

}  // namespace

// Works in two steps: first decide whether the command joins the previous primitive, changes
// nothing or needs others ahead of it, then append it if it is still wanted. *C receives an index
// only when the list is touched; a dropped attribute leaves it alone.
void build_cmd(int M, int L, int* C, int cmd, const float* dat, int num_dat,
               obj_build_state* s) {
  std::vector<vec_act_struct>& list = vec_mod[M].vec_lod[L].vec_act;
  if (num_dat < 0) num_dat = 0;
  // A record holds six values, so a larger count would write past its end.
  if (num_dat > 6) num_dat = 6;
  static const float kZero[6] = {0, 0, 0, 0, 0, 0};
  // Zeros stand in for missing data, so the attribute cases below can read d without a test.
  const float* d = dat ? dat : kZero;
  if (!dat) num_dat = 0;

  bool append = true;
  bool dropped_by_join = false;

  // The same kind of primitive again in the same list: the record that ended the last one is
  // removed and no new header is added, so the new vertices carry on the old primitive. Two
  // triangles in a row become one header, two sets of normal and vertices, and one end.
  if (cmd >= 1 && cmd <= 5 && M == prev_M && L == prev_L && cmd == prev_cmd) {
    if (list.empty()) {
      __MACIBM_alert(0, "Bogus delete", "", "", "", ALERT_FATAL, "obj_vocab", __LINE__);
      return;
    }
    *C = static_cast<int>(list.size());
    list.pop_back();
    append = false;
    dropped_by_join = true;
  }

  if (!dropped_by_join) {
    switch (cmd) {
      // Each attribute is appended only when it differs from the state kept in s. A second
      // ATTR_no_depth in a row finds is_nodepth already 1 and is dropped.
      case OBJ_ACT_SHADE_FLAT: append = s->is_flat == 0; s->is_flat = 1; break;
      case OBJ_ACT_SHADE_SMOOTH: append = s->is_flat != 0; s->is_flat = 0; break;
      case OBJ_ACT_NO_DEPTH: append = s->is_nodepth == 0; s->is_nodepth = 1; break;
      case OBJ_ACT_DEPTH: append = s->is_nodepth != 0; s->is_nodepth = 0; break;
      case OBJ_ACT_NO_CULL: append = s->is_twosided == 0; s->is_twosided = 1; break;
      case OBJ_ACT_CULL: append = s->is_twosided != 0; s->is_twosided = 0; break;
      case OBJ_ACT_COCKPIT_ON: append = s->is_coc_tex == 0; s->is_coc_tex = 1; break;
      case OBJ_ACT_COCKPIT_OFF: append = s->is_coc_tex != 0; s->is_coc_tex = 0; break;
      case OBJ_ACT_POLY_OS: {
        // A fractional offset always differs from the whole units kept, so it is always sent.
        append = static_cast<float>(s->polyoffset) != d[0];
        const float v = d[0];
        // Converting NaN or a value outside the range of int is undefined, so 0 is kept for those.
        s->polyoffset = v >= 2147483647.0f || v <= -2147483648.0f || v != v
                            ? 0
                            : static_cast<int>(v);
        break;
      }
      case OBJ_ACT_SHINY: append = s->shiny != d[0]; s->shiny = d[0]; break;
      case OBJ_ACT_AMBIENT: append = colour_differs(s->ambient, d); set_colour(s->ambient, d); break;
      case OBJ_ACT_DIFFUSE: append = colour_differs(s->diffuse, d); set_colour(s->diffuse, d); break;
      case OBJ_ACT_SPECULAR:
        append = colour_differs(s->specular, d);
        set_colour(s->specular, d);
        break;
      case OBJ_ACT_EMISSION:
        append = colour_differs(s->emission, d);
        set_colour(s->emission, d);
        break;
      case OBJ_ACT_LOD:
      // Each inner call appends its command only if that attribute is away from its default; the
      // LOD or RESET record itself follows after them. The colours and the shininess are OpenGL's
      // own default material.
      case OBJ_ACT_RESET: {
        int c = 0;
        static const float k0[3] = {0, 0, 0};
        static const float kAmb[3] = {0.2f, 0.2f, 0.2f};
        static const float kDif[3] = {0.8f, 0.8f, 0.8f};
        build_cmd(M, L, &c, OBJ_ACT_SHADE_SMOOTH, nullptr, 0, s);
        build_cmd(M, L, &c, OBJ_ACT_DEPTH, nullptr, 0, s);
        build_cmd(M, L, &c, OBJ_ACT_CULL, nullptr, 0, s);
        build_cmd(M, L, &c, OBJ_ACT_POLY_OS, k0, 1, s);
        build_cmd(M, L, &c, OBJ_ACT_SHINY, k0, 1, s);
        build_cmd(M, L, &c, OBJ_ACT_AMBIENT, kAmb, 3, s);
        build_cmd(M, L, &c, OBJ_ACT_DIFFUSE, kDif, 3, s);
        build_cmd(M, L, &c, OBJ_ACT_SPECULAR, k0, 3, s);
        build_cmd(M, L, &c, OBJ_ACT_EMISSION, k0, 3, s);
        break;
      }
      case OBJ_ACT_QUAD_COCKPIT:
        // The switch goes ahead of the header, and only for the first of several cockpit quads in
        // a row.
        if (s->is_coc_tex == 0) {
          int c = 0;
          build_cmd(M, L, &c, OBJ_ACT_COCKPIT_ON, nullptr, 0, s);
        }
        break;
      case OBJ_ACT_TRI:
      case OBJ_ACT_QUAD:
      case OBJ_ACT_QUAD_MOVIE:
      case OBJ_ACT_QUAD_HARD:
      case OBJ_ACT_POLYGON:
      case OBJ_ACT_QUAD_STRIP:
      case OBJ_ACT_TRI_STRIP:
      case OBJ_ACT_TRI_FAN:
        // Any other face type switches back before its header. Lights and lines are not in this
        // group and leave the setting as it is.
        if (s->is_coc_tex != 0) {
          int c = 0;
          build_cmd(M, L, &c, OBJ_ACT_COCKPIT_OFF, nullptr, 0, s);
        }
        break;
      default:
        break;
    }
  }

  if (append) {
    // The inner calls above may have grown the list.
    std::vector<vec_act_struct>& now = vec_mod[M].vec_lod[L].vec_act;
    *C = static_cast<int>(now.size());
    vec_act_struct a{cmd, {0, 0, 0, 0, 0, 0}};
    for (int i = 0; i < num_dat; ++i) a.dat[i] = d[i];
    now.push_back(a);
    // Vertices do not change prev_cmd, so a primitive's header is still remembered once its
    // vertices are in. An attribute dropped as a repeat does not get here and so does not break a
    // run.
    if ((cmd >= 1 && cmd <= 11) || (cmd >= 24 && cmd <= 98)) prev_cmd = cmd;
  }
  // Comes after the assignment above, so the very first command built for another list is
  // forgotten as well, and a following header of the same type starts a new primitive.
  if (M != prev_M || L != prev_L) prev_cmd = 0;
  prev_M = M;
  prev_L = L;
}
