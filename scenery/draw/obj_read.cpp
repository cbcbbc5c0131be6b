// The object-file reader and the model cache.
#include "scenery/draw/obj_read.h"

#include <GL/gl.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <fstream>
#include <cmath>
#include <istream>
#include <sstream>
#include <vector>

#include "core/alert.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/obj_model_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/scan.h"
#include "scenery/draw/obj_draw.h"
#include "scenery/draw/obj_gl.h"
#include "scenery/draw/obj_vocab.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/scenery_res.h"

// Turns object files into models in vec_mod and, for the cache, into display lists. build_obs
// opens the file, adds a model and hands the stream to OBJ_read_model, which passes each command
// to build_cmd and then works out bounds and normals from the finished lists. After that build_obs
// plots the levels, resets the GL state and, in the simulator, cuts the lists. OBJ_read_bytes runs
// the same reader on memory. The model list, the join memory prev_cmd and the open file slot are
// shared, so one load must finish before another starts.
int crt_typ = 0, frs_vrt = 0;

namespace {

// Texture names are cut to this many characters.
constexpr int kTexWordMax = 149;

// A number that cannot be read, or one that is not finite, is the file's scanning error.
float read_num(std::istream& in, const std::string& path) {
  const float v = flt_scan(in, 0, 0, path);
  if (!std::isfinite(v)) {
    // check_scan is given only the stream and the path, so the fail bit is what tells it that this
    // value was refused.
    in.setstate(std::ios::failbit);
    check_scan(in, path);
  }
  return v;
}

// A scaled coordinate that overflowed is as unreadable as an infinite one.
float finite_or_alert(std::istream& in, const std::string& path, float v) {
  // read_num has already refused a non-finite number in the file, so this catches the scaling:
  // 3e38 times 2 passes the largest float, about 3.4e38, and becomes infinite.
  if (!std::isfinite(v)) {
    in.setstate(std::ios::failbit);
    check_scan(in, path);
  }
  return v;
}

// After a word the scanner has taken its separator: when that was the line end, the line is
// done; otherwise the rest of it is skipped (a comment may stand there).
void skip_line_after_word(std::istream& in, const std::string& path) {
  if (in.good()) {
    // Steps back onto the separator and reads it again to see what ended the word. Skipping a line
    // without this test would lose the following line whenever the keyword stood last on its own.
    in.unget();
    char c = 0;
    in.get(c);
    if (c == '\n') return;
    // CR LF is taken as one line end, and a lone CR ends the line too.
    if (c == '\r') {
      if (in.peek() == '\n') in.get();
      return;
    }
  }
  lin_scan(in, path);
}

// Both tests are ranges, so the vertex codes must stay next to each other in the enumeration.
bool is_vertex(int act) { return act >= OBJ_ACT_LIGHT_VRT && act <= OBJ_ACT_MOVIE_VRT; }
// The wider range also takes in NORMAL records, which stand between the vertices of strips and
// fans; OBJ_make_normals uses it to find where a primitive stops.
bool inside_primitive(int act) { return act >= OBJ_ACT_NORMAL && act <= OBJ_ACT_MOVIE_VRT; }

// No squared distance can be -1, so it marks a far limit the file has not given. bounds_and_sphere
// looks for exactly this pair before it fills in a default.
void set_up_level(vec_lod_struct* lod) {
  lod->dis_near_sqr = 0.0f;
  lod->dis_far_sqr = -1.0f;
}

// Puts everything into the one level L. Each command is a type code with its values, the rest of
// that line skipped, and then the vertices.
void read_version_2(std::istream& in, const std::string& path, int M, int L,
                    obj_build_state* state) {
  int C = 0;
  for (;;) {
    int num_verts = 0;
    const int type = get_poly_type(in, path, 2, &num_verts);
    if (type == OBJ_ACT_EOF) break;
    build_cmd(M, L, &C, type, nullptr, 0, state);
    // Holds either a colour, in rows 0 and 1, or the s and t of up to four corners.
    float st_rgb[4][3] = {};
    if (type == OBJ_ACT_LIGHT || type == OBJ_ACT_LINE) {
      // The single colour goes into both rows, so picking a row by v & 1 below gives either end of
      // a line the same one. A file value of 5 becomes 0.5.
      for (int i = 0; i < 3; ++i) {
        st_rgb[0][i] = st_rgb[1][i] = read_num(in, path) * 0.1f;
      }
    } else if (type == OBJ_ACT_TRI || type == OBJ_ACT_QUAD || type == OBJ_ACT_QUAD_MOVIE ||
               type == OBJ_ACT_QUAD_HARD) {
      // Each declarator is finished before the next begins, so the four numbers are read in file
      // order. As arguments of one call their order would not be fixed.
      const float a = read_num(in, path), b = read_num(in, path), c = read_num(in, path),
                  d = read_num(in, path);
      // Corner s values, then t values: (b, d), (b, c), (a, c), (a, d).
      st_rgb[2][0] = st_rgb[3][0] = a;
      st_rgb[0][0] = st_rgb[1][0] = b;
      st_rgb[1][1] = st_rgb[2][1] = c;
      st_rgb[0][1] = st_rgb[3][1] = d;
    }
    lin_scan(in, path);
    if (type == OBJ_ACT_LIGHT || type == OBJ_ACT_LINE) {
      for (int v = 0; v < num_verts; ++v) {
        float dat[6];
        for (int i = 0; i < 3; ++i) dat[i] = read_num(in, path);
        for (int i = 0; i < 3; ++i) dat[3 + i] = st_rgb[v & 1][i];
        build_cmd(M, L, &C, type == OBJ_ACT_LIGHT ? OBJ_ACT_LIGHT_VRT : OBJ_ACT_LINE_VRT, dat, 6,
                  state);
      }
    } else if (type == OBJ_ACT_QUAD_STRIP) {
      // Here num_verts counts pairs. Each pair is ten numbers: two positions, then both s values,
      // then both t values, which is why the first vertex takes a[6] and a[8] and the second a[7]
      // and a[9].
      for (int p = 0; p < num_verts; ++p) {
        float a[10];
        for (float& v : a) v = read_num(in, path);
        // One normal before each pair is the layout from which OBJ_make_normals counts its offsets
        // for a quad strip.
        build_cmd(M, L, &C, OBJ_ACT_NORMAL, nullptr, 0, state);
        const float first[5] = {a[0], a[1], a[2], a[6], a[8]};
        const float second[5] = {a[3], a[4], a[5], a[7], a[9]};
        build_cmd(M, L, &C, OBJ_ACT_TEX_VRT, first, 5, state);
        build_cmd(M, L, &C, OBJ_ACT_TEX_VRT, second, 5, state);
      }
    } else {
      // The types that get here have 3 or 4 vertices, so st_rgb[v] stays within its four rows.
      build_cmd(M, L, &C, OBJ_ACT_NORMAL, nullptr, 0, state);
      for (int v = 0; v < num_verts; ++v) {
        float dat[5];
        for (int i = 0; i < 3; ++i) dat[i] = read_num(in, path);
        dat[3] = st_rgb[v][0];
        dat[4] = st_rgb[v][1];
        build_cmd(M, L, &C, type == OBJ_ACT_QUAD_MOVIE ? OBJ_ACT_MOVIE_VRT : OBJ_ACT_TEX_VRT, dat,
                  5, state);
      }
    }
    // A count of zero or less ran no vertex loop, so there is nothing to close.
    if (num_verts > 0) {
      const int end = type == OBJ_ACT_LIGHT        ? OBJ_ACT_LIGHT_END
                      : type == OBJ_ACT_LINE       ? OBJ_ACT_LINE_END
                      : type == OBJ_ACT_QUAD_MOVIE ? OBJ_ACT_MOVIE_END
                                                   : OBJ_ACT_END;
      build_cmd(M, L, &C, end, nullptr, 0, state);
    }
  }
}

// Returns the level the file ended in.
int read_version_700(std::istream& in, const std::string& path, float factor, int M,
                     obj_build_state* state) {
  int L = 0;
  int C = 0;
  // Commands before the first ATTR_LOD belong to level 0, and that first ATTR_LOD only gives level
  // 0 its distances. The second one makes level 1, the third level 2.
  bool this_LOD_is_default = true;
  for (;;) {
    int num_verts = 0;
    const int type = get_poly_type(in, path, 700, &num_verts);
    if (type == OBJ_ACT_EOF) break;
    const bool one_value = type == OBJ_ACT_SHINY || type == OBJ_ACT_POLY_OS;
    const bool lod = type == OBJ_ACT_LOD;
    const bool three_values = type >= OBJ_ACT_AMBIENT && type <= OBJ_ACT_EMISSION;
    const bool four_values = type == OBJ_ACT_SMOKE_BLACK || type == OBJ_ACT_SMOKE_WHITE;
    const bool carries_values = one_value || lod || three_values || four_values;
    // Sets where normals go: one after the header of a single face, one before each pair of a
    // strip, one before each vertex of a fan. The offsets in OBJ_make_normals depend on this
    // layout.
    const bool one_nrm = type >= OBJ_ACT_TRI && type <= OBJ_ACT_POLYGON;
    const bool pair_nrm = type == OBJ_ACT_QUAD_STRIP || type == OBJ_ACT_TRI_STRIP;
    const bool every_nrm = type == OBJ_ACT_TRI_FAN;
    const bool rgb_scan = type == OBJ_ACT_LIGHT || type == OBJ_ACT_LINE;

    // A command with values has them still to come on this line, so its line is finished only
    // after they are read.
    if (!carries_values) {
      // A count stands behind its keyword as a number; otherwise the keyword ended the word.
      if (OBJ_type_reads_count(type))
        lin_scan(in, path);
      else
        skip_line_after_word(in, path);
    }
    if (one_value) {
      const float v = read_num(in, path);
      build_cmd(M, L, &C, type, &v, 1, state);
    } else if (lod) {
      // Built before L moves on, so the attribute resets end the list of the level being left and
      // the new level starts from the defaults that state then holds.
      build_cmd(M, L, &C, OBJ_ACT_LOD, nullptr, 0, state);
      if (this_LOD_is_default) {
        this_LOD_is_default = false;
      } else {
        vec_mod[M].vec_lod.emplace_back();
        L = static_cast<int>(vec_mod[M].vec_lod.size()) - 1;
      }
      const float near_dis = read_num(in, path);
      const float far_dis = read_num(in, path);
      // Taken after the new level is added, so it refers to the level these distances belong to.
      // They are stored squared: 100 and 500 become 10000 and 250000.
      vec_lod_struct& lv = vec_mod[M].vec_lod[L];
      lv.dis_near_sqr = near_dis * near_dis;
      lv.dis_far_sqr = far_dis * far_dis;
    } else if (three_values || four_values) {
      float v[4];
      const int n = three_values ? 3 : 4;
      for (int i = 0; i < n; ++i) v[i] = read_num(in, path);
      build_cmd(M, L, &C, type, v, n, state);
    } else {
      build_cmd(M, L, &C, type, nullptr, 0, state);
      if (one_nrm) build_cmd(M, L, &C, OBJ_ACT_NORMAL, nullptr, 0, state);
      for (int t = 0; t < num_verts; ++t) {
        if ((pair_nrm && t % 2 == 0) || every_nrm)
          build_cmd(M, L, &C, OBJ_ACT_NORMAL, nullptr, 0, state);
        float dat[6];
        // Only positions are scaled by factor; texture coordinates and colours are not.
        for (int i = 0; i < 3; ++i) dat[i] = finite_or_alert(in, path, read_num(in, path) * factor);
        const int extra = rgb_scan ? 3 : 2;
        for (int i = 0; i < extra; ++i) dat[3 + i] = read_num(in, path) * (rgb_scan ? 0.1f : 1.0f);
        const int rec = type == OBJ_ACT_LIGHT        ? OBJ_ACT_LIGHT_VRT
                        : type == OBJ_ACT_LINE       ? OBJ_ACT_LINE_VRT
                        : type == OBJ_ACT_QUAD_MOVIE ? OBJ_ACT_MOVIE_VRT
                                                     : OBJ_ACT_TEX_VRT;
        build_cmd(M, L, &C, rec, dat, 3 + extra, state);
      }
    }
    // Skips what is left of the last line that was read. A command with neither values nor
    // vertices has already finished its line, and a second skip would swallow the next command.
    if (carries_values || num_verts != 0) lin_scan(in, path);
    if (num_verts > 0) {
      const int end = type == OBJ_ACT_LIGHT        ? OBJ_ACT_LIGHT_END
                      : type == OBJ_ACT_LINE       ? OBJ_ACT_LINE_END
                      : type == OBJ_ACT_QUAD_MOVIE ? OBJ_ACT_MOVIE_END
                                                   : OBJ_ACT_END;
      build_cmd(M, L, &C, end, nullptr, 0, state);
    }
  }
  // The caller needs this to put the closing reset at the end of the last list.
  return L;
}

void bounds_and_sphere(int M) {
  vec_mod_struct& m = vec_mod[M];
  // The box starts inside out, so the first vertex sets both ends. With no vertex at all, lo stays
  // above hi on each axis, which is the test for an empty level below.
  double lo[3] = {9.9e9, 9.9e9, 9.9e9}, hi[3] = {-9.9e9, -9.9e9, -9.9e9};
  // Only level 0 is measured; the other levels have no part in the sphere or the default distance.
  for (const vec_act_struct& a : m.vec_lod[0].vec_act) {
    if (!is_vertex(a.act)) continue;
    for (int i = 0; i < 3; ++i) {
      if (a.dat[i] < lo[i]) lo[i] = a.dat[i];
      if (a.dat[i] > hi[i]) hi[i] = a.dat[i];
    }
  }
  double d[3] = {0, 0, 0};
  if (lo[0] > hi[0] && lo[1] > hi[1] && lo[2] > hi[2]) {
    for (float& c : m.cull_center_xyz) c = 0.0f;
    m.cull_radius = 0.0f;
  } else {
    for (int i = 0; i < 3; ++i) {
      m.cull_center_xyz[i] = static_cast<float>(0.5 * (lo[i] + hi[i]));
      d[i] = hi[i] - lo[i];
    }
    // The radius is the whole diagonal of the box, not half of it: a box of 3 by 4 by 12 gets 13.
    const double r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // The cap keeps the value finite when it is narrowed from double to float.
    m.cull_radius = static_cast<float>(r < FLT_MAX ? r : FLT_MAX);
  }
  vec_lod_struct& l0 = m.vec_lod[0];
  // True only while the pair from set_up_level is untouched, so distances given by ATTR_LOD are
  // kept.
  if (l0.dis_near_sqr == 0.0f && l0.dis_far_sqr == -1.0f) {
    const double far_dis = OBJ_default_far_dis(static_cast<float>(d[0]), static_cast<float>(d[1]),
                                               static_cast<float>(d[2]), ren.FOV, mnw.x_res_now);
    const double sq = far_dis * far_dis;
    l0.dis_far_sqr = static_cast<float>(sq < FLT_MAX ? sq : FLT_MAX);
  }
}

void normal_alert(const std::string& path) {
  char line[64];
  std::snprintf(line, sizeof(line), "crt_typ=%8.0f", static_cast<double>(crt_typ));
  __MACIBM_alert(0, "Trying to do a normal vector for a non-planar shape!", line, path, "",
                 ALERT_FATAL, "obj_read", __LINE__);
}

}  // namespace

int OBJ_new_model(const std::string& hard_path) {
  vec_mod.emplace_back();
  const int M = static_cast<int>(vec_mod.size()) - 1;
  vec_mod[M].path = hard_path;
  vec_mod[M].vec_lod.emplace_back();
  set_up_level(&vec_mod[M].vec_lod[0]);
  vec_mod_index.emplace(hard_path, M);  // a forced load leaves the first model filed
  return M;
}

std::string OBJ_read_model(std::istream& in, int version, const std::string& hard_path,
                           float coord_factor, int M,
                           const std::function<void(const std::string&)>& after_texture) {
  // Version 700 has one more line ahead of the texture line.
  if (version == 700) lin_scan(in, hard_path);
  char word[kTexWordMax + 1];
  wrd_scan(in, word, kTexWordMax + 1, 0);
  skip_line_after_word(in, hard_path);
  const std::string tex_word = word;
  // Runs before any command is built, while the model's list is still empty. Without a callback
  // the word is only returned.
  if (after_texture) after_texture(tex_word);

  obj_build_state state;
  // A file that ended normally left its closing reset here, which joins nothing; a read that
  // stopped early must not let the next file's first command join into another list.
  prev_cmd = 0;
  int L = 0;
  if (version == 2)
    read_version_2(in, hard_path, M, 0, &state);
  else
    L = read_version_700(in, hard_path, coord_factor, M, &state);
  int C = 0;
  // Ends the last list with the attributes back at their defaults, so that what is drawn next does
  // not inherit this object's settings. build_cmd adds only those that differ, then the reset
  // record itself.
  build_cmd(M, L, &C, OBJ_ACT_RESET, nullptr, 0, &state);

  bounds_and_sphere(M);
  // Needs the complete lists, because a normal stands before vertices it is computed from.
  OBJ_make_normals(M, hard_path);
  return tex_word;
}

// Takes the smaller side of the box as seen from the front, top and side, and halves the largest
// of the three. A box of 10 by 4 by 20 gives 4, 1.43 and 4, so a radius of 2; at 45 degrees and
// 1024 pixels the result is about 3708.
float OBJ_default_far_dis(float dx, float dy, float dz, float fov, int x_res) {
  if (!(dx > 0.0f) && !(dy > 0.0f) && !(dz > 0.0f)) return 0.0f;
  const double lesser_front = std::min(dy, dz);
  // The view from above counts for a seventh, so a flat model still gets a distance: 70 by 0 by 70
  // gives 10 and a radius of 5.
  const double lesser_top = std::min(dx, dz) / 7.0;
  const double lesser_side = std::min(dx, dy);
  const double radius = std::max({lesser_front, lesser_top, lesser_side}) / 2.0;
  // Written as a negation so that a NaN, which fails both comparisons, also becomes 45.
  if (!(fov >= 1.0f && fov <= 179.0f)) fov = 45.0f;
  if (x_res <= 0) x_res = 1024;
  // Falls back to the computed constant while con.degtorad is still zero.
  const double degtorad = con.degtorad != 0.0f ? con.degtorad : M_PI / 180.0;
  const double tan_semi_width = std::tan(fov / 2.0 * degtorad);
  // Without the last factor this is the distance at which the radius covers one pixel; 1.5 times
  // as far it covers two thirds.
  const double lod_dis = radius * (x_res / 2.0) / tan_semi_width * 1.5;
  if (!std::isfinite(lod_dis) || lod_dis < 0.0) return lod_dis < 0.0 ? 0.0f : FLT_MAX;
  return static_cast<float>(lod_dis < FLT_MAX ? lod_dis : FLT_MAX);
}

// Walks each list once, remembering the primitive it is in, and fills each NORMAL record from
// three vertices picked by offsets that depend on the primitive's type.
void OBJ_make_normals(int M, const std::string& hard_path) {
  for (vec_lod_struct& lod : vec_mod[M].vec_lod) {
    std::vector<vec_act_struct>& a = lod.vec_act;
    const int n = static_cast<int>(a.size());
    int hdr = -1, end = -1;  // the current primitive: its header and its first record after it
    for (int C = 0; C < n; ++C) {
      const int act = a[C].act;
      if (act >= 1 && act <= 11) {
        crt_typ = act;
        // The first normal follows the header at C + 1, which puts the first vertex at C + 2. The
        // fan case takes this vertex for each of its normals.
        frs_vrt = C + 2;
        hdr = C;
        end = C + 1;
        while (end < n && inside_primitive(a[end].act)) ++end;
      } else if (act >= 12 && act <= 15) {
        // unchanged
      } else {
        crt_typ = 0;
      }
      if (act != OBJ_ACT_NORMAL) continue;
      int p[3];
      switch (crt_typ) {
        case 3: case 4: case 5: case 6: case 7: case 8:
          // A single face uses the three vertices straight after its normal.
          p[0] = C + 1; p[1] = C + 2; p[2] = C + 3;
          break;
        case 9: {
          // With the header at 0, the normals of the first two pairs stand at 1 and 4 and the
          // vertices at 2, 3, 5 and 6. The first normal has no earlier pair to look back to, so os
          // moves it on by 3 and both normals use vertices 2, 6 and 5.
          const int os = C >= 1 && a[C - 1].act == OBJ_ACT_QUAD_STRIP ? 3 : 0;
          p[0] = C - 2 + os; p[1] = C + 2 + os; p[2] = C + 1 + os;
          break;
        }
        case 10:
          if (C >= 1 && a[C - 1].act == OBJ_ACT_TRI_STRIP) {
            // The strip's first triangle, wound as the rule winds the later ones.
            p[0] = C + 1; p[1] = C + 2; p[2] = C + 4;
          } else {
            // Later pairs reach back one vertex: with the header at 0, the normal at 4 uses the
            // vertices at 3, 6 and 5.
            p[0] = C - 1; p[1] = C + 2; p[2] = C + 1;
          }
          break;
        case 11:
          // The hub, this vertex and the next one: with the header at 0, the normal at 3 uses the
          // vertices at 2, 4 and 6.
          p[0] = frs_vrt; p[1] = C + 1; p[2] = C + 3;
          if (C + 2 < n && a[C + 2].act == OBJ_ACT_END) p[2] = frs_vrt + 4;
          break;
        default:
          normal_alert(hard_path);
          return;
      }
      // Each point must be a vertex of this primitive: a primitive with too few vertices would
      // otherwise take points from the records after it, or from past the list.
      bool ok = true;
      for (int k = 0; k < 3; ++k)
        if (p[k] <= hdr || p[k] >= end || !is_vertex(a[p[k]].act)) ok = false;
      float* out = a[C].dat;
      if (!ok) {
        // Straight up along y stands in for a normal that cannot be computed.
        out[0] = 0.0f; out[1] = 1.0f; out[2] = 0.0f;
        continue;
      }
      const float* P1 = a[p[0]].dat;
      const float* P2 = a[p[1]].dat;
      const float* P3 = a[p[2]].dat;
      // Both edges start at the middle point, and their cross product is the normal. Points
      // (0,0,0), (1,0,0) and (1,0,1) give u = (-1,0,0), v = (0,0,1) and a normal of (0,1,0).
      // Double keeps the products of large float coordinates from overflowing.
      const double u[3] = {double(P1[0]) - P2[0], double(P1[1]) - P2[1], double(P1[2]) - P2[2]};
      const double v[3] = {double(P3[0]) - P2[0], double(P3[1]) - P2[1], double(P3[2]) - P2[2]};
      const double c[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                           u[0] * v[1] - u[1] * v[0]};
      const double len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
      // Points that coincide or lie on one line give a length of zero, which must not be divided
      // by.
      if (!(len > 0.0) || !std::isfinite(len)) {
        out[0] = 0.0f; out[1] = 1.0f; out[2] = 0.0f;
      } else {
        for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(c[i] / len);
      }
    }
  }
}

void OBJ_cut_to_per_frame(int M) {
  vec_mod_struct& m = vec_mod[M];
  for (int L = 0; L < static_cast<int>(m.vec_lod.size()); ++L) {
    // cmd_is_ACT looks records up by their place in the model, so the list must stay as it is
    // until the loop is done.
    std::vector<vec_act_struct> keep;
    const int n = static_cast<int>(m.vec_lod[L].vec_act.size());
    for (int C = 0; C < n; ++C)
      if (cmd_is_ACT(M, L, C)) keep.push_back(m.vec_lod[L].vec_act[C]);
    // The first swap saves the full list in vec_act_whole, the second puts the short one in use.
    // Running this twice on a model would overwrite the saved full list with the short one.
    m.vec_lod[L].vec_act_whole.swap(m.vec_lod[L].vec_act);
    m.vec_lod[L].vec_act.swap(keep);
  }
}

int OBJ_read_header(std::istream& in) {
  const int letter = in.get();
  if (letter != 'A' && letter != 'I') return 0;
  in.get();
  int version = 0;
  if (!(in >> version)) return 0;
  if (version != 700 && version != 2) return 0;
  str_scan(in, 0, C_s, TEXT_MAX, 0);
  // A stream that is no longer good here, as when the data ended too early, is refused.
  return in.good() ? version : 0;
}

int OBJ_read_bytes(const char* data, size_t size, const std::string& hard_path, float coord_factor,
                   std::string* tex_word) {
  // As a file opened in text mode: a CR LF pair arrives as one LF.
  std::string text;
  text.reserve(size);
  for (size_t i = 0; i < size; ++i) {
    // Drops only the CR; the LF is copied on the next pass. A CR with no LF behind it is kept.
    if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') continue;
    text.push_back(data[i]);
  }
  std::istringstream in(text);
  const int version = OBJ_read_header(in);
  if (version == 0) return -1;
  const int M = OBJ_new_model(hard_path);
  std::string word = OBJ_read_model(in, version, hard_path, coord_factor, M);
  if (tex_word) *tex_word = word;
  return M;
}

// ---- the cache ----------------------------------------------------------------------------------

namespace {

// Found and loaded as the textures of objects are: 0 when the locator finds nothing.
int load_object_texture(const std::string& dir, const std::string& name, bool debug) {
  std::string found;
  SCN_res().locate_secondary(ZAD_RES_TEXTURE, ZAD_RES_OBJECT, dir, name, debug, found);
  if (found.empty()) return 0;
  return SCN_res().load_texture(0, -100, 1844, -114, found);
}

// The state every load leaves: nothing switched on, unit 0 selected, opaque white.
void reset_load_state() {
  const obj_gl_struct& gl = OBJ_gl();
  gl.reset_bind();
  gl.disable(GL_TEXTURE_2D);
  gl.disable(GL_FOG);
  gl.disable(GL_LIGHTING);
  gl.disable(GL_LIGHT0);
  gl.disable(GL_ALPHA_TEST);
  gl.disable(GL_BLEND);
  gl.disable(GL_DEPTH_TEST);
  gl.depth_mask(false);
  // Counts down so that unit 0 is the last one selected. With two units, 3 and 2 are skipped, then
  // 1 and 0 are switched off.
  for (int unit = 3; unit >= 0; --unit) {
    if (ren.num_tex_units < unit + 1) continue;
    gl.active_texture(unit);
    gl.disable(GL_TEXTURE_2D);
  }
  gl.color_rgba(1.0f, 1.0f, 1.0f, 1.0f, 1);
}

}  // namespace

int build_obs(const std::string& hard_path, int, int force_load) {
  if (!force_load) {
    auto it = vec_mod_index.find(hard_path);
    if (it != vec_mod_index.end()) return it->second;
  }
  const std::string path = app_path + hard_path;
  int version = 700;
  // Version 700 is tried first and version 2 only when that is refused.
  if (!inf_open(path, 0, 700, 0)) {
    version = 2;
    if (!inf_open(path, 0, 2, 0)) {
      inf[inf_use].close();
      return -1;
    }
  }
  const int M = OBJ_new_model(hard_path);

  // Scaling applies to version 700 files in this one program; elsewhere coordinates are taken as
  // they stand.
  const float factor = version == 700 && app_program == PROG_HULLCRAFT ? con.mtrstoft : 1.0f;
  // The callback runs inside this call, so it can hold path and M by reference.
  OBJ_read_model(inf[inf_use], version, hard_path, factor, M, [&](const std::string& word) {
    OBJ_gl().setstate(1, 1, 3, 4, 9, 11);
    size_t cut = path.find_last_of("/:\\");
    // Keeps the folder with its separator: a/b/hut.obj gives a/b/. A path with no separator, or
    // with one only at its start, gives an empty folder.
    std::string dir = cut != std::string::npos && cut > 0 ? path.substr(0, cut + 1) : std::string();
    set_dir_chars(&dir);
    // For the word hut this looks for hut.png, then hut_LIT.png, and hutLIT.png only if the second
    // was not found. A missing plain texture is replaced by reference 1843, while a missing lit
    // one stays 0.
    int ref1 = load_object_texture(dir, word + ".png", true);
    int ref2 = load_object_texture(dir, word + "_LIT.png", false);
    if (ref2 == 0) ref2 = load_object_texture(dir, word + "LIT.png", false);
    vec_mod[M].tex_ref_1 = ref1 != 0 ? ref1 : 1843;
    vec_mod[M].tex_ref_2 = ref2;
  });
  inf[inf_use].close();

  for (int L = 0; L < static_cast<int>(vec_mod[M].vec_lod.size()); ++L) {
    // The two calls differ only in the ninth argument, for the day and the night list. They come
    // before OBJ_cut_to_per_frame, which takes the full command list out of vec_act.
    plot_obj(M, L, 0, 0, 0, 0, 0, 0, 0, 0);
    plot_obj(M, L, 0, 0, 0, 0, 0, 0, 1, 0);
  }
  reset_load_state();
  if (is_sim()) OBJ_cut_to_per_frame(M);
  return M;
}

int build_obs_lib(const std::string& hard_path) {
  std::string real = hard_path;
  if (!ZAD_LookupLibraryResource(real)) return -1;
  // The export must lie in the program folder to be given to build_obs as a path below it.
  std::string app = app_path, conv = real;
  // Both paths go through set_dir_chars so that the prefix test compares them in the same form.
  set_dir_chars(&app);
  set_dir_chars(&conv);
  if (conv.compare(0, app.size(), app) != 0) {
    xer << "build_obs_lib: the export '" << conv << "' lies outside the program folder '" << app
        << "'\n";
    return -1;
  }
  // build_obs puts app_path in front again, so it is cut off here: with the folder x/app/, the
  // export x/app/lib/hut.obj is passed as lib/hut.obj. The cache files the model under that
  // shorter path.
  return build_obs(conv.substr(app.size()), 1, 0);
}
