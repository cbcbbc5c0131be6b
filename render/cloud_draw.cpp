// Drawing the cloud field, once per world pass from the scenery pass: the sheets of thin layers,
// then the puffs of heaped ones, bucket by bucket from the far side of the view, then the
// lightning bolt and the smoke puffs.
#include "render/cloud_draw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/atmosphere_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "render/clou.h"
#include "render/cloud_colour.h"
#include "render/cloud_draw_internal.h"
#include "render/ligt.h"
#include "render/puff.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"

namespace {

const float kDrwDeg = 0.017453292519943295f;
// Bounds bucket indices well inside the int range, so the cast in CLOU_nearest is always defined.
const double kDrwIndexCap = 1073741824.0;  // 2^30
const float kDrwStrikeReach = 15000.0f;    // metres a full-brightness strike lights the clouds
const int kDrwPuffTex = 299;
const int kDrwSheetTex[3] = {WTEX_REF_CIRRUS, WTEX_REF_STRATUS, WTEX_REF_OVERCAST};
// The corner order matches that of CLOU_billboard and of the sheet quads; changing one alone would
// turn or mirror the textures.
const float kDrwTexS[4] = {0, 0, 1, 1};
const float kDrwTexT[4] = {0, 1, 1, 0};

bool drw_heaped(int type) { return type >= 3 && type <= 5; }

double drw_clamp(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

// The squared horizontal distance from the last puff looked at to the strike.
float sqr_dis = 0.0f;

// Sends the field to GL: a bucket is a pushed, translated model-view; sheets and puffs are
// textured quads.
class gl_emit_class : public clou_emit_class {
 public:
  // Vertices are sent relative to the bucket, which keeps their coordinates small. Each call needs
  // its bucket_end, or the matrix stack grows.
  void bucket_begin(float x, float y, float z) override {
    glPushMatrix();
    glTranslatef(x, y, z);
  }
  void bucket_end() override { glPopMatrix(); }
  void sheet(int tex, const float xyz[4][3], const float rgba[4][4]) override {
    // Sheets write depth, so puffs drawn later are hidden behind them.
    OGL_setstate(fog_off, 1, lit_off, blend_on, depth_test_on, depth_write_on);
    tman.bind_ref(tex, 0, 0);
    glBegin(GL_QUADS);
    for (int k = 0; k < 4; ++k) {
      glColor4fv(rgba[k]);
      glTexCoord2f(kDrwTexS[k], kDrwTexT[k]);
      glVertex3fv(xyz[k]);
    }
    glEnd();
  }
  // Leaves a glBegin open until puffs_end, so only puff may be called in between; state changes,
  // binds and matrix calls are not allowed there. Depth is tested but not written, so overlapping
  // puffs blend instead of cutting each other off.
  void puffs_begin() override {
    OGL_setstate(fog_off, 1, lit_off, blend_on, depth_test_on, depth_write_off);
    tman.bind_ref(kDrwPuffTex, 0, 0);
    glBegin(GL_QUADS);
  }
  void puff(const float xyz[4][3], const float rgba[4]) override {
    glColor4fv(rgba);
    for (int k = 0; k < 4; ++k) {
      glTexCoord2f(kDrwTexS[k], kDrwTexT[k]);
      glVertex3fv(xyz[k]);
    }
  }
  void puffs_end() override { glEnd(); }
};

}  // namespace

// Expects a heading of 0 to 360 and does not wrap it: anything below 45, negatives included, gives
// 1, and NaN fails every test and gives 8. A heading of 200 gives 5.
int CLOU_view_octant(float psi) {
  if (psi < 45.0f) return 1;
  if (psi < 90.0f) return 2;
  if (psi < 135.0f) return 3;
  if (psi < 180.0f) return 4;
  if (psi < 225.0f) return 5;
  if (psi < 270.0f) return 6;
  if (psi < 315.0f) return 7;
  return 8;
}

int CLOU_nearest(double v) {
  if (!std::isfinite(v)) return 0;
  // Clamped before the cast; halves round away from zero, so -2.5 becomes -3.
  return static_cast<int>(std::round(drw_clamp(v, -kDrwIndexCap, kDrwIndexCap)));
}

int CLOU_bucket_of(int i) {
  // The remainder of a negative number is negative in C++, hence the second step: -3 gives -3,
  // then 5, and stays 5.
  const int m = (i % CLOU_BUCKETS + CLOU_BUCKETS) % CLOU_BUCKETS;
  return m;  // equals (i + 8000) mod 8 wherever that is defined
}

// Turns the view into two inclusive index ranges, each running from far to near along the view.
// The outer loop takes the axis closest to the heading, so whole rows are finished from the back
// forwards.
clou_walk_struct CLOU_bucket_walk(double vx, double vz, double vis, double ox, double oz,
                                  double dx, double dz, float psi) {
  clou_walk_struct w{};
  if (!std::isfinite(vx) || !std::isfinite(vz) || !std::isfinite(ox) || !std::isfinite(oz) ||
      !(dx > 0.0) || !(dz > 0.0) || !std::isfinite(dx) || !std::isfinite(dz))
    return w;
  // An unusable visibility still yields the buckets right around the viewer, through the margin of
  // one added below.
  if (!std::isfinite(vis) || vis < 0.0) vis = 0.0;
  const int oct = CLOU_view_octant(psi);
  // The half of the square behind the viewer is dropped. At heading 100 (octant 3) x runs from the
  // viewer to vis ahead, while z keeps both sides.
  const double x_lo = (oct == 2 || oct == 3) ? vx : vx - vis;
  const double x_hi = (oct == 6 || oct == 7) ? vx : vx + vis;
  const double z_lo = (oct == 4 || oct == 5) ? vz : vz - vis;
  const double z_hi = (oct == 1 || oct == 8) ? vz : vz + vis;

  // Every index stays within the limit around the viewer's own bucket.
  const double iv = std::floor(drw_clamp((vx - ox) / dx, -kDrwIndexCap, kDrwIndexCap));
  // Rows count towards -z, so z differences change sign.
  const double jv = std::floor(drw_clamp(-(vz - oz) / dz, -kDrwIndexCap, kDrwIndexCap));
  auto in_i = [&](double v) {
    return CLOU_nearest(drw_clamp(v, iv - CLOU_WALK_LIMIT, iv + CLOU_WALK_LIMIT));
  };
  auto in_j = [&](double v) {
    return CLOU_nearest(drw_clamp(v, jv - CLOU_WALK_LIMIT, jv + CLOU_WALK_LIMIT));
  };
  // One bucket of margin on each side covers those only partly in range. With viewer and origin at
  // 0, 1000 m buckets, vis 3000 and heading 100, i spans -1 to 4 and j spans -4 to 4, unless the
  // walk limit cuts them.
  int i1 = in_i((x_lo - ox) / dx - 1.0), i2 = in_i((x_hi - ox) / dx + 1.0);
  int j1 = in_j(-(z_lo - oz) / dz + 1.0), j2 = in_j(-(z_hi - oz) / dz - 1.0);

  // Puts the far end first. Octants 1 to 4 look towards +x, so i must start high; octants 3 to 6
  // look towards +z, where j is low. In the example above i then runs from 4 down to -1 and j from
  // -4 up to 4.
  if (oct >= 1 && oct <= 4) std::swap(i1, i2);
  if (oct >= 3 && oct <= 6) std::swap(j1, j2);
  w.valid = true;
  w.outer_is_j = oct == 8 || oct == 1 || oct == 4 || oct == 5;
  if (w.outer_is_j) {
    w.outer_first = j1;
    w.outer_last = j2;
    w.inner_first = i1;
    w.inner_last = i2;
  } else {
    w.outer_first = i1;
    w.outer_last = i2;
    w.inner_first = j1;
    w.inner_last = j2;
  }
  return w;
}

long CLOU_walk_count(const clou_walk_struct& w) {
  if (!w.valid) return 0;
  // Both ends are included and either may be the larger: 4 to -1 by -4 to 4 is 6 * 9 = 54 buckets.
  return (std::labs(static_cast<long>(w.outer_last) - w.outer_first) + 1) *
         (std::labs(static_cast<long>(w.inner_last) - w.inner_first) + 1);
}

// Gives corner offsets for radius 1, so one rotation serves every puff of a draw. Pitch has to be
// applied before heading; the other order would tilt the quad about the wrong axis. At pitch 0 and
// heading 90 the corner (1, 1) becomes (0, 1, 1).
void CLOU_billboard(float the_deg, float psi_deg, float out[4][3]) {
  const float corner[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  const float ct = std::cos(the_deg * kDrwDeg), st = std::sin(the_deg * kDrwDeg);
  const float cp = std::cos(psi_deg * kDrwDeg), sp = std::sin(psi_deg * kDrwDeg);
  for (int k = 0; k < 4; ++k) {
    const float x = corner[k][0], y = corner[k][1];
    const float y1 = ct * y, z1 = st * y;  // about x by the pitch (z was 0)
    out[k][0] = cp * x - sp * z1;          // about y by the heading
    out[k][1] = y1;
    out[k][2] = sp * x + cp * z1;
  }
}

// Compares distances to the layers' mid-heights: with mids of 1500 and 3500 and the viewer at
// 2000, 500 against 1500 picks layer 0. A tie picks layer 1.
int CLOU_near_layer(const float base[2], const float tops[2], float view_ele) {
  const float d0 = std::fabs((base[0] + tops[0]) * 0.5f - view_ele);
  const float d1 = std::fabs((base[1] + tops[1]) * 0.5f - view_ele);
  return d0 < d1 ? 0 : 1;
}

// Returns 0 when the layer shows no sheet, and then leaves height unset.
int CLOU_sheet(int type, float base, float tops, float view_ele, float* height) {
  if (type == 1 || type == 2) {
    *height = (base + tops) * 0.5f;
    return kDrwSheetTex[type - 1];
  }
  // This heaped type gets a sheet over its tops only while the viewer is above them.
  if (type == 5 && view_ele > tops) {
    *height = tops;
    return kDrwSheetTex[2];
  }
  return 0;
}

void CLOU_strike_colour(const float rgba[4], bool in_prog, float sqr, float lit_sqr, float brt,
                        float out[4]) {
  for (int c = 0; c < 4; ++c) out[c] = rgba[c];
  // The negated test also rejects a NaN distance, and a zero reach never passes it, so the
  // division below is by a positive number.
  if (!in_prog || !(sqr < lit_sqr)) return;
  const float b = std::max(brt, 0.0f);
  // The light falls off with squared distance. At brightness 0.8 the reach is 12000 m, and a puff
  // 6000 m away gains 0.8 * (1 - 0.25) = 0.6. Alpha is not changed.
  const float add = std::min(std::max(b * (1.0f - sqr / lit_sqr), 0.0f), b);
  for (int c = 0; c < 3; ++c) out[c] = std::min(std::max(rgba[c] + add, 0.0f), 1.0f);
}

// Finds the latitude and longitude under (x, z), then converts that place back at the wanted
// elevation and keeps only y, so cloud heights follow the conversion's earth shape and not a flat
// plane.
float CLOU_local_height(double x, double z, double ele) {
  double lat = 0.0, lon = 0.0, e = 0.0;
  xdob_latlonel_with_xyz(&lat, &lon, &e, x, 0.0, z);
  float fx = 0.0f, fy = 0.0f, fz = 0.0f;
  xyz_with_latlonel(&fx, &fy, &fz, lat, lon, ele);
  return fy;
}

void CLOU_draw_field(const clou_draw_in_struct& in, const clou_field_struct& f,
                     puff_buck_struct (&buck)[CLOU_BUCKETS][CLOU_BUCKETS], clou_emit_class& out,
                     int* num_buckets, int* num_buckets_vis) {
  *num_buckets = 0;
  *num_buckets_vis = 0;
  // With visibility 0 sheets get alpha 0 and no puff passes the distance test.
  const float vis = std::isfinite(in.vis_sky) && in.vis_sky > 0.0f ? in.vis_sky : 0.0f;
  const float vis_sqr = vis * vis;
  const float vis_sqr_i = vis_sqr > 0.0f ? 1.0f / vis_sqr : 0.0f;
  const float lit = in.strike_brightness * kDrwStrikeReach;
  const float lit_sqr = lit * lit;

  const clou_walk_struct w =
      CLOU_bucket_walk(in.view_xyz[0], in.view_xyz[2], vis, f.cld_buc00_origin_x,
                       f.cld_buc00_origin_z, f.cld_buc_dx, f.cld_buc_dz, in.final_psi);
  // Leaves with both counts at zero and nothing emitted.
  if (!w.valid || !std::isfinite(in.view_xyz[1])) return;

  float bb[4][3];
  CLOU_billboard(in.final_the, in.final_psi, bb);
  const int near_cld = CLOU_near_layer(in.base_h_MSL, in.tops_h_MSL, in.view_ele_msl);
  const int dist_cld = 1 - near_cld;
  const bool heaped = drw_heaped(in.cld_type[0]) || drw_heaped(in.cld_type[1]);
  const float dx = f.cld_buc_dx, dz = f.cld_buc_dz;
  const int o_step = w.outer_last >= w.outer_first ? 1 : -1;
  const int i_step = w.inner_last >= w.inner_first ? 1 : -1;

  // Three complete walks: the sheet of the layer farther in height, that of the nearer one, then
  // the puffs. Merging them would blend near sheets before distant ones.
  for (int pass = 0; pass < 3; ++pass)
    for (int a = w.outer_first;; a += o_step) {
      // The loops have no end condition; they break after handling the last index, so both
      // directions and a single bucket work.
      for (int b = w.inner_first;; b += i_step) {
        const int i = w.outer_is_j ? b : a, j = w.outer_is_j ? a : b;
        // Counted in each pass, so a walk of 54 buckets adds 162.
        ++*num_buckets;
        ++*num_buckets_vis;
        // Computed in double, since an index far from the origin times the extent would lose
        // metres in float.
        const double ox = double(f.cld_buc00_origin_x) + double(i) * dx;
        const double oz = double(f.cld_buc00_origin_z) - double(j) * dz;
        const float h_cld = CLOU_local_height(ox + dx * 0.5, oz - dz * 0.5, 0.0);
        // Walk indices wrap onto the stored 8 x 8 set, so a long walk can draw one stored bucket
        // at several places. Its view keys, alphas and draw order are then those of the last place
        // visited.
        puff_buck_struct& bk = buck[CLOU_bucket_of(i)][CLOU_bucket_of(j)];
        const float vx = static_cast<float>(in.view_xyz[0] - ox);
        const float vy = in.view_xyz[1] - h_cld;
        const float vz = static_cast<float>(in.view_xyz[2] - oz);

        if (pass < 2) {
          const int layer = pass == 0 ? dist_cld : near_cld;
          float height = 0.0f;
          const int tex = CLOU_sheet(in.cld_type[layer], in.base_h_MSL[layer],
                                     in.tops_h_MSL[layer], in.view_ele_msl, &height);
          if (tex != 0) {
            const float cx[4] = {0.0f, 0.0f, dx, dx}, cz[4] = {0.0f, -dz, -dz, 0.0f};
            float xyz[4][3], rgba[4][4];
            for (int k = 0; k < 4; ++k) {
              xyz[k][0] = cx[k];
              // Each corner takes the height of its own position, so neighbouring sheets meet at
              // their shared edges although their buckets have different base heights.
              xyz[k][1] = CLOU_local_height(ox + cx[k], oz + cz[k], height) - h_cld;
              xyz[k][2] = cz[k];
              const float ex = xyz[k][0] - vx, ey = xyz[k][1] - vy, ez = xyz[k][2] - vz;
              const float d2 = ex * ex + ey * ey + ez * ez;
              // Fades with squared distance: at half the visibility a corner keeps 0.75.
              const float fade =
                  vis_sqr > 0.0f ? std::min(std::max(1.0f - d2 * vis_sqr_i, 0.0f), 1.0f) : 0.0f;
              for (int c = 0; c < 3; ++c) rgba[k][c] = in.sheet_rgb[c];
              rgba[k][3] = fade * in.current_alpha;
            }
            out.bucket_begin(static_cast<float>(ox), h_cld, static_cast<float>(oz));
            out.sheet(tex, xyz, rgba);
            out.bucket_end();
          }
        } else if (heaped) {
          const float sx = static_cast<float>(std::trunc(in.strike_x) - ox);
          const float sz = static_cast<float>(std::trunc(in.strike_z) - oz);
          out.bucket_begin(static_cast<float>(ox), h_cld, static_cast<float>(oz));
          out.puffs_begin();
          for (unsigned long n : bk.view_index) {
            if (n >= bk.puff.size()) continue;
            puff_struct& p = bk.puff[n];
            const float ex = p.xyzr[0] - vx, ey = p.xyzr[1] - vy, ez = p.xyzr[2] - vz;
            // Stored before the visibility test, so puffs out of range also have a current key for
            // the sort below.
            p.dis_sqr_view = ex * ex + ey * ey + ez * ez;
            if (!(p.dis_sqr_view < vis_sqr)) continue;
            // The test above keeps this above 0 and at most 1.
            p.rgba[3] = 1.0f - p.dis_sqr_view * vis_sqr_i;
            const float hx = p.xyzr[0] - sx, hz = p.xyzr[2] - sz;
            sqr_dis = hx * hx + hz * hz;
            float rgba[4];
            // The lit colour goes to a local copy; writing it to the puff would leave the flash
            // there until its next colour stage.
            CLOU_strike_colour(p.rgba, in.strike_in_prog, sqr_dis, lit_sqr, in.strike_brightness,
                               rgba);
            float xyz[4][3];
            for (int k = 0; k < 4; ++k)
              for (int c = 0; c < 3; ++c) xyz[k][c] = p.xyzr[c] + p.xyzr[3] * bb[k][c];
            out.puff(xyz, rgba);
          }
          out.puffs_end();
          out.bucket_end();
          // Sorted only after the loop, which is iterating over this same list. The order takes
          // effect the next time the bucket is drawn.
          CLOU_sort_index(bk.view_index, bk.puff, 1);
        }
        if (b == w.inner_last) break;
      }
      if (a == w.outer_last) break;
    }
}

void CLOU_cloud_plot() {
  clou_draw_in_struct in;
  for (int l = 0; l < 2; ++l) {
    in.cld_type[l] = atm.cld_type[l];
    in.base_h_MSL[l] = atm.base_h_MSL[l];
    in.tops_h_MSL[l] = atm.tops_h_MSL[l];
  }
  in.vis_sky = atm.vis_sky;
  for (int c = 0; c < 3; ++c) in.view_xyz[c] = ren.view_xyz[c];
  in.view_ele_msl = ren.view_ele_msl;
  in.final_psi = ren.final_psi;
  in.final_the = ren.final_the;
  in.current_alpha = ren.current_alpha;
  if (ren.night_vision_on) {
    // Night vision folds all three channels into green, so 0.3, 0.2 and 0.1 give 0.6, held to 1.
    const float g = r_manual_lighting + g_manual_lighting + b_manual_lighting;
    in.sheet_rgb[0] = in.sheet_rgb[2] = 0.0f;
    in.sheet_rgb[1] = std::min(std::max(g, 0.0f), 1.0f);
  } else {
    in.sheet_rgb[0] = r_manual_lighting;
    in.sheet_rgb[1] = g_manual_lighting;
    in.sheet_rgb[2] = b_manual_lighting;
  }
  in.strike_in_prog = LIGT_in_prog() != 0;
  in.strike_brightness = ligt.brt_rat_strike();
  in.strike_x = ligt.strike_xyz[0][0][0];
  in.strike_z = ligt.strike_xyz[0][0][2];

  gl_emit_class gl;
  // Sheets are seen from above and from below, so back faces must be drawn too. Culling is
  // switched on afterwards whatever it was before.
  glDisable(GL_CULL_FACE);
  CLOU_draw_field(in, clou, puff_buck, gl, &ren.num_cloud_buckets, &ren.num_cloud_buckets_vis);
  glEnable(GL_CULL_FACE);
  // Lightning and smoke follow the field, and are called even when it drew nothing.
  LIGT_plot();
  PUFF_plot_puffs();
}
