// Stage 8 of the geometry build: the aircraft's plan-view size and its ground-shadow texture, a
// soft top-view silhouette of the wings and bodies in the alpha of a white square image.
#include <cmath>
#include <cstring>

#include "aircraft/geometry/element_loc.h"
#include "aircraft/geometry/geo_names.h"
#include "aircraft/geometry/geo_tex_iface.h"
#include "aircraft/geometry/geometry.h"
#include "aircraft/geometry/geometry_local.h"
#include "aircraft/geometry/part_ranges.h"
#include "aircraft/geometry/presence.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/region_test.h"
#include "core/util.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"

using namespace geo_local;

namespace {

constexpr int SHADOW_SIDE_MAX = 1024;

// Maps plan positions in the aircraft's axes to pixels. x from -size_x to size_x covers columns 0
// to dim; z is turned over, so -size_z falls on row dim and the forward edge of a part has the
// higher row. Both sizes must be above zero before col or row is used.
struct raster_struct {
  unsigned char* image;  // null in the measuring pass
  int dim;
  float size_x, size_z;
  float col(float x) const { return (0.5f + 0.5f * x / size_x) * static_cast<float>(dim); }
  float row(float z) const { return (0.5f - 0.5f * z / size_z) * static_cast<float>(dim); }
  void set(int i, int j) const {
    if (i >= 0 && j >= 0 && i < dim && j < dim) image[(static_cast<size_t>(j) * dim + i) * 4 + 3] = 255;
  }
};

// A float pixel position as an index, held to just outside the image so huge or far values
// never overflow the conversion.
int index_of(float v, int dim) {
  // Written as a negated test so that a NaN also ends up at -1. Results of -1 and dim mean off the
  // image, and callers have to clip them.
  if (!(v > -1.0f)) return -1;
  if (v > static_cast<float>(dim)) return dim;
  return static_cast<int>(v);
}

// Pass 0 only widens the sizes in r to take in the surface; pass 1 fills its outline using the
// finished sizes. Drawing before all parts are measured would put them at different scales.
void wing_pass(int p, int w, int pass, raster_struct& r) {
  const veh_wing_struct& wing = veh[p].wing[w];
  const float els = static_cast<float>(els_of(wing));
  const float xr = get_el_base_loc(p, w, 0.0f, 'X');
  const float xt = get_el_base_loc(p, w, els, 'X');
  const float zr = get_el_base_loc(p, w, 0.0f, 'Z');
  const float zt = get_el_base_loc(p, w, els, 'Z');
  const float le_r = zr - 0.25f * wing.Croot, te_r = zr + 0.75f * wing.Croot;
  const float le_t = zt - 0.25f * wing.Ctip, te_t = zt + 0.75f * wing.Ctip;
  const float vals[6] = {xr, xt, le_r, te_r, le_t, te_t};
  for (float v : vals)
    if (!std::isfinite(v)) return;
  if (pass == 0) {
    r.size_x = fltmax3(r.size_x, std::fabs(xr), std::fabs(xt));
    r.size_z = fltmax3(r.size_z, fltmax3(std::fabs(le_r), std::fabs(te_r), std::fabs(le_t)),
                       std::fabs(te_t));
    return;
  }
  const int cr = index_of(r.col(xr), r.dim), ct = index_of(r.col(xt), r.dim);
  const float rle_r = static_cast<float>(index_of(r.row(le_r), r.dim));
  const float rte_r = static_cast<float>(index_of(r.row(te_r), r.dim));
  const float rle_t = static_cast<float>(index_of(r.row(le_t), r.dim));
  const float rte_t = static_cast<float>(index_of(r.row(te_t), r.dim));
  // Root and tip may lie either way round, as on left and right wings, so the columns are sorted
  // first. The last column is left out: a fin seen edge-on has both ends in one column and draws
  // nothing.
  const int c0 = cr < ct ? cr : ct, c1 = cr < ct ? ct : cr;
  const float fcr = static_cast<float>(cr), fct = static_cast<float>(ct);
  for (int c = c0 < 0 ? 0 : c0; c < c1 && c < r.dim; ++c) {
    const float fc = static_cast<float>(c);
    const int le = static_cast<int>(interp(fcr, rle_r, fct, rle_t, fc));
    const int te = static_cast<int>(interp(fcr, rte_r, fct, rte_t, fc));
    // Rows grow towards the nose, so the fill runs from the trailing edge up to, but not
    // including, the leading edge.
    for (int j = te < 0 ? 0 : te; j < le && j < r.dim; ++j) r.set(c, j);
  }
}

// Called on corners already turned into pixels, so the tolerance is a ten-thousandth of a pixel,
// not a length on the aircraft.
bool coincide(const float* a, const float* b) {
  return std::fabs(a[0] - b[0]) < 0.0001f && std::fabs(a[1] - b[1]) < 0.0001f;
}

void body_pass(int p, int b, int pass, raster_struct& r) {
  const veh_struct& v = veh[p];
  const veh_part_struct& part = v.part[b];
  const int s_dim = s_dim_of(part), r_dim = r_dim_of(part);
  // Nacelles are turned about their own origin by the engine's side angle before being moved into
  // place; other bodies keep the identity. At 90 degrees a point 1 ahead of the origin (gz -1)
  // lands 1 to the +x side.
  float cs = 1.0f, sn = 0.0f;
  if (b >= ACF_FIRST_NACELLE && b <= ACF_LAST_NACELLE) {
    const float a = v.engn[b - ACF_FIRST_NACELLE].side_init * con.degtorad;
    cs = std::cos(a), sn = std::sin(a);
  }
  auto plan = [&](int s, int k, float out[2]) {
    const float gx = part.geo_xyz[s][k][0], gz = part.geo_xyz[s][k][2];
    out[0] = part.part_x + cs * gx - sn * gz;
    out[1] = part.part_z + cs * gz + sn * gx;
  };
  for (int s = 0; s + 1 < s_dim; ++s) {
    for (int k = 0; k < r_dim; ++k) {
      // The last ring point joins back to the first, closing the skin.
      const int k1 = intwrap(k + 1, 0, r_dim - 1);
      float m[4][2];  // corners 1 (s, k), 2 (s + 1, k), 3 (s + 1, k + 1), 4 (s, k + 1)
      plan(s, k, m[0]), plan(s + 1, k, m[1]), plan(s + 1, k1, m[2]), plan(s, k1, m[3]);
      bool finite = true;
      for (auto& c : m) finite = finite && std::isfinite(c[0]) && std::isfinite(c[1]);
      // Only the patches touching a bad point are dropped, and the rest of the body still counts.
      if (!finite) continue;
      if (pass == 0) {
        for (auto& c : m) {
          r.size_x = fltmax2(r.size_x, std::fabs(c[0]));
          r.size_z = fltmax2(r.size_z, std::fabs(c[1]));
        }
        continue;
      }
      float q[4][2];
      for (int c = 0; c < 4; ++c) q[c][0] = r.col(m[c][0]), q[c][1] = r.row(m[c][1]);
      GEO_shadow_quad(r.image, r.dim, q);
    }
  }
}

}  // namespace

void GEO_shadow_quad(unsigned char* image, int pixDIM, const float q[4][2]) {
  const int dim = pixDIM;
  // The edges in drawing order 1-4, 4-3, 3-2, 2-1. A null edge is passed, not tested: the edge
  // test itself answers false for it, as its other callers need.
  const int order[4][2] = {{0, 3}, {3, 2}, {2, 1}, {1, 0}};
  bool null_edge[4];
  int corners = 4;
  for (int e = 0; e < 4; ++e) {
    null_edge[e] = coincide(q[order[e][0]], q[order[e][1]]);
    if (null_edge[e]) --corners;
  }
  // One null edge leaves a triangle, as where a nose closes to a point, and that is still filled.
  // Two or more leave a line or a point with no area.
  if (corners < 3) return;
  float lo_c = q[0][0], hi_c = q[0][0], lo_r = q[0][1], hi_r = q[0][1];
  for (int c = 0; c < 4; ++c) {
    if (!std::isfinite(q[c][0]) || !std::isfinite(q[c][1])) return;
    lo_c = fltmin2(lo_c, q[c][0]), hi_c = fltmax2(hi_c, q[c][0]);
    lo_r = fltmin2(lo_r, q[c][1]), hi_r = fltmax2(hi_r, q[c][1]);
  }
  // The limits are clamped unevenly on purpose: a quad wholly left of the image gives i0 = 0 and
  // i1 = -1, one wholly right gives i0 = dim and i1 = dim - 1, so either loop runs zero times.
  const int i0 = lim(index_of(lo_c, dim), 0, dim), i1 = lim(index_of(hi_c, dim), -1, dim - 1);
  const int j0 = lim(index_of(lo_r, dim), 0, dim), j1 = lim(index_of(hi_r, dim), -1, dim - 1);
  for (int i = i0; i <= i1; ++i)
    for (int j = j0; j <= j1; ++j) {
      bool inside = true;
      for (int e = 0; e < 4 && inside; ++e) {
        if (null_edge[e]) continue;
        const float* a = q[order[e][0]];
        const float* c = q[order[e][1]];
        inside = inside_cw_reg(a[0], a[1], c[0], c[1], i, j) != 0;
      }
      if (inside) image[(static_cast<size_t>(j) * dim + i) * 4 + 3] = 255;
    }
}

void GEO_plan_size(int p, unsigned char* image, int pixDIM) {
  if (p < 0 || p >= ACF_SLOTS) return;
  veh_struct& v = veh[p];
  // The sizes start just above zero so that an aircraft with nothing to measure still has a
  // divisor for col and row.
  raster_struct r{image, lim(pixDIM, 1, SHADOW_SIDE_MAX), 0.01f, 0.01f};
  if (image) {
    // The image is cleared before the record is checked, so an aircraft that is not ready ends
    // with a fully transparent shadow instead of old pixels.
    for (size_t k = 0; k < static_cast<size_t>(r.dim) * r.dim; ++k) {
      image[k * 4 + 0] = image[k * 4 + 1] = image[k * 4 + 2] = 255;
      image[k * 4 + 3] = 0;
    }
  }
  const bool ready = v.wing.size() >= static_cast<size_t>(ACF_WINGS) &&
                     v.part.size() >= static_cast<size_t>(ACF_PARTS) &&
                     v.engn.size() >= static_cast<size_t>(ACF_ENGINES);
  const int passes = image ? 2 : 1;
  for (int pass = 0; pass < passes && ready; ++pass) {
    if (pass == 1) {
      // Every point measured lies just under two pixels inside the image edge.
      const float margin = static_cast<float>(r.dim + 4) / static_cast<float>(r.dim);
      r.size_x *= margin;
      r.size_z *= margin;
    }
    // Starts after the propeller blades, which count neither in the size nor in the shadow.
    for (int i = ACF_ENGINES; i < ACF_PARTS; ++i) {
      if (!has_this_part(p, i)) continue;
      if (i < ACF_FIRST_BODY)
        wing_pass(p, i, pass, r);
      else
        body_pass(p, i, pass, r);
    }
  }
  // These are half extents from the aircraft's origin. After a drawing pass they include the
  // margin and so match the ground the texture covers; a call without an image stores the bare
  // measurements.
  v.size_x = r.size_x;
  v.size_z = r.size_z;
  v.size_tot = std::sqrt(r.size_x * r.size_x + r.size_z * r.size_z);
}

void GEO_blur_alpha(unsigned char* image, int pixDIM) {
  auto A = [&](int i, int j) -> unsigned char& {
    return image[(static_cast<size_t>(j) * pixDIM + i) * 4 + 3];
  };
  // In place, column by column: each pixel sees the already softened column to its left and
  // pixel below it.
  for (int i = 1; i < pixDIM - 1; ++i)
    for (int j = 1; j < pixDIM - 1; ++j) {
      int sum = 0;
      for (int di = -1; di <= 1; ++di)
        for (int dj = -1; dj <= 1; ++dj) sum += A(i + di, j + dj);
      // The mean of nine values cannot exceed 255. Fractions are dropped: one solid pixel among
      // nine clear ones' places gives 255 / 9 = 28.
      A(i, j) = static_cast<unsigned char>(static_cast<double>(sum) / 9.0);
    }
}

void GEO_shadow_texture(int p, geo_tex_iface_class& tex) {
  // A scale of 1 gives 512 pixels and 0.5 gives 256. The cap lies below SHADOW_SIDE_MAX, so
  // GEO_plan_size uses the same side length as the blur and both agree where each row begins. The
  // scratch image needs 4 bytes for each pixel.
  const int pixDIM = lim(static_cast<int>(tex.scale_rat() * 512.0f), 1, 512);
  // Without a scratch image no texture is loaded, but the plan sizes are still brought up to date.
  if (!scratch_array) {
    GEO_plan_size(p, nullptr, pixDIM);
    return;
  }
  GEO_plan_size(p, scratch_array, pixDIM);
  GEO_blur_alpha(scratch_array, pixDIM);
  // The dimensions must be set before the load, which takes its pixels from the scratch image and
  // not from a file.
  scratch_dx = pixDIM;
  scratch_dy = pixDIM;
  tex.load(1, LOAD_TEXTURE, GEO_REF_SHADOW + p, FILTER_RGBA, GEO_SHADOW_SOURCE);
}
