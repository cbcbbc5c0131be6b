// The cloud field's upkeep: when to rebuild, the density grid, the puffs of heaped clouds and the
// shadow textures the colour pass paints.
#include "render/clou.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "flightmodel/state/fm_inline.h"
#include "platform/memory.h"
#include "platform/random.h"
#include "render/cloud_colour.h"
#include "shell/ogl_fbo.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"

// Keeps the cloud field in step with weather and rendering settings, rebuilding only what a change
// calls for. Each update copies the global settings into one input record, cleans it and compares
// it with the remembered values in clo_memory. The resulting decision drives the stages in a fixed
// order: one-time sizes and textures, then the density grid and the puffs drawn from it, then the
// colour passes. Geometry needs the extents that the one-time stage stores in clou, and puffs need
// the finished grid.
puff_buck_struct puff_buck[CLOU_BUCKETS][CLOU_BUCKETS];
const puff_struct zero_puff = {};

namespace {

constexpr float kCloFeet = 40000.0f;         // field height, feet
constexpr float kCloPuffsPerRatio = 3000.0f;  // placement attempts per bucket at ratio 1
constexpr float kCloRadiusPerRatio = 1000.0f;  // mean puff radius at ratio 1, m
constexpr int kCloLayers = 2;

clou_memory_struct clo_memory;

// Only types 3 to 5 enter the density grid and yield puffs; types 1 and 2 merely raise the has_2dc
// flag, and any other value counts as no cloud.
bool clo_heaped(int type) { return type >= 3 && type <= 5; }
bool clo_sheet(int type) { return type == 1 || type == 2; }

float clo_finite_or_zero(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

// Only the remembered inputs go back to their defaults; the grid, the puffs and the textures stay
// as they are until a later update rebuilds them.
void CLOU_reset_memory() { clo_memory = clou_memory_struct(); }

// The limits bound the work and the sizes derived from a ratio: 0.01 to 9.99 means roughly 30 to
// 29970 placement attempts per bucket, or a mean radius of about 10 to 9990 m. A non-finite ratio
// becomes the neutral 1.
float CLOU_ratio(float r) {
  if (!std::isfinite(r)) return 1.0f;
  return std::min(std::max(r, 0.01f), 9.99f);
}

// A NaN makes every "moved by more than" test in CLOU_decide false, so it would hide real changes;
// hence non-finite heights, rain and storm values become 0. Cleaning twice gives the same result,
// so callers may pass inputs that are already clean.
clou_inputs_struct CLOU_inputs_clean(const clou_inputs_struct& in) {
  clou_inputs_struct c = in;
  c.num_rat = CLOU_ratio(in.num_rat);
  c.rad_rat = CLOU_ratio(in.rad_rat);
  for (int l = 0; l < kCloLayers; ++l) c.base_h_MSL[l] = clo_finite_or_zero(in.base_h_MSL[l]);
  c.rain_set = clo_finite_or_zero(in.rain_set);
  c.tstm_set = clo_finite_or_zero(in.tstm_set);
  // Keeps the seed in 0..255, so the noise table index built from it in CLOU_build_grid cannot go
  // negative.
  c.seed = in.seed & 0xff;
  return c;
}

clou_inputs_struct CLOU_inputs_now() {
  clou_inputs_struct in;
  for (int l = 0; l < kCloLayers; ++l) {
    in.cld_type[l] = atm.cld_type[l];
    in.base_h_MSL[l] = atm.base_h_MSL[l];
  }
  in.rain_set = atm.rain_set;
  in.tstm_set = atm.tstm_set;
  in.seed = static_cast<unsigned char>(atm.weather_seed);
  in.num_rat = ren.sel_cld_num_rat;
  in.rad_rat = ren.sel_cld_rad_rat;
  for (int c = 0; c < 3; ++c) {
    in.cld_drk[c] = skyc.cld_drk[c];
    in.cld_lgt[c] = skyc.cld_lgt[c];
  }
  in.shadow_alpha = ren.shadow_alpha;
  in.shadow_build_tex = ren.shadow_build_tex;
  return in;
}

// Compares the inputs with the memory, reports what must be redone and updates the memory in the
// same call. Calling it twice for one frame would therefore lose the change: the second call finds
// nothing new.
clou_decision_struct CLOU_decide(const clou_inputs_struct& raw, clou_memory_struct& mem) {
  const clou_inputs_struct in = CLOU_inputs_clean(raw);
  clou_decision_struct d;
  for (int l = 0; l < kCloLayers; ++l) {
    if (clo_sheet(in.cld_type[l])) d.has_2dc = 1;
    if (clo_heaped(in.cld_type[l])) d.has_3dc = 1;
  }
  mem.has_2dc = d.has_2dc;
  mem.has_3dc = d.has_3dc;

  // The comparison is with the values of the last rebuild, not of the last frame, so slow drift
  // adds up. With a base remembered at 1000 m, 1060 m is ignored, but a further move to 1110 m
  // differs by 110 m and triggers a rebuild.
  d.new_geo = std::fabs(in.num_rat - mem.num_rat) > 0.001f ||
              std::fabs(in.rad_rat - mem.rad_rat) > 0.001f ||
              std::fabs(in.rain_set - mem.rain) > 0.1f || std::fabs(in.tstm_set - mem.tstm) > 0.1f ||
              in.seed != mem.seed;
  for (int l = 0; l < kCloLayers; ++l)
    d.new_geo = d.new_geo || static_cast<float>(in.cld_type[l]) != mem.cld_typ[l] ||
                std::fabs(in.base_h_MSL[l] - mem.cld_bas[l]) > 100.0f;

  for (int c = 0; c < 3; ++c)
    d.new_col = d.new_col || std::fabs(in.cld_drk[c] - mem.cld_drk[c]) > 0.1f ||
                std::fabs(in.cld_lgt[c] - mem.cld_lgt[c]) > 0.1f;

  const bool alpha_moved = std::fabs(in.shadow_alpha - mem.shadow_alpha) > 0.1f;
  // Without any cloud there is no shadow to repaint. A cloud that appears later changes its
  // layer's type, which sets new_geo and so brings the repaint then.
  d.reset_col_sha = (d.has_2dc || d.has_3dc) &&
                    (d.new_geo || d.new_col || in.shadow_build_tex != mem.sha_tex);
  d.reset_col_any = d.has_3dc || alpha_moved;

  d.first = mem.inited != 1;
  mem.inited = 1;
  // Stored only on a rebuild, and all together, so that the memory describes the field as built;
  // storing every frame would let small steps pass unnoticed for ever.
  if (d.new_geo) {
    mem.num_rat = in.num_rat;
    mem.rad_rat = in.rad_rat;
    mem.rain = in.rain_set;
    mem.tstm = in.tstm_set;
    mem.seed = in.seed;
    for (int l = 0; l < kCloLayers; ++l) {
      mem.cld_typ[l] = static_cast<float>(in.cld_type[l]);
      mem.cld_bas[l] = in.base_h_MSL[l];
    }
  }
  if (d.new_col) {
    for (int c = 0; c < 3; ++c) {
      mem.cld_drk[c] = in.cld_drk[c];
      mem.cld_lgt[c] = in.cld_lgt[c];
    }
  }
  if (alpha_moved) mem.shadow_alpha = in.shadow_alpha;
  mem.sha_tex = in.shadow_build_tex;
  return d;
}

// Fades density to zero at the field's borders, so clouds don't end in a cut wall. It rises from 0
// at cell 0 to 1 near cell 26, and falls again after 230: cell 231 gives about 0.98 and cell 255
// about 0.04.
float CLOU_edge_ramp(int n) {
  const float f = static_cast<float>(n);
  if (f < 25.6f) return f * 0.0390625f;
  if (f > 230.4f) return (256.0f - f) * 0.039062493f;
  return 1.0f;
}

// Grid level for a layer's lowest puff centres: one mean radius above the base, so that an average
// puff's underside sits near the base. A base of 1000 m with a radius of 1000 m in a 12192 m field
// gives 2000 / 12192 * 63 = 10.3, so level 10. Results are held inside the grid, and a field
// without height gives 0.
int CLOU_level_above(float base_h_MSL, float act_puf_rad, float all_bucs_dh) {
  if (!(all_bucs_dh > 0.0f)) return 0;
  const double v = (double(base_h_MSL) + act_puf_rad) / all_bucs_dh * 63.0;
  if (!std::isfinite(v) || v <= 0.0) return 0;
  if (v >= CLOU_PARCELS_H - 1) return CLOU_PARCELS_H - 1;
  return static_cast<int>(v);
}

float CLOU_rho_cutoff(const int cld_type[2]) {
  return cld_type[0] == 5 || cld_type[1] == 5 ? 0.2f : 0.08f;
}

// Carries density upward from the seeded levels. Levels must run from the bottom up, because each
// one reads what the step before has just added to it.
void CLOU_grow(clou_field_struct& f) {
  // Each column (i, k) grows on its own; walking k innermost keeps to the array's order.
  for (int i = 0; i < CLOU_PARCELS_XZ; ++i)
    for (int j = 0; j < CLOU_PARCELS_H - 1; ++j) {
      const float* below = f.parcel_rho[i][j];
      float* above = f.parcel_rho[i][j + 1];
      for (int k = 0; k < CLOU_PARCELS_XZ; ++k) {
        const float c = below[k];
        // Negative cells pass nothing up, but they still offset growth arriving from a lower
        // layer.
        if (c > 0.0f) {
          // The share passed up is 0.8 for densities up to 0.75 and climbs to 0.99 at 0.9, so
          // dense cores tower while thin parts fade out within a few levels.
          const float m = std::min(std::max((c - 0.75f) * 1.2666669f + 0.8f, 0.8f), 0.99f);
          above[k] += c * m;
        }
      }
    }
}

void CLOU_build_grid(clou_field_struct& f, const clou_inputs_struct& in, float act_puf_rad) {
  // The 16 MB grid's first clear comes in the first frame; in large pages it takes a few page
  // faults instead of four thousand.
  PLAT_prefer_large_pages(f.parcel_rho, sizeof f.parcel_rho);
  std::memset(f.parcel_rho, 0, sizeof f.parcel_rho);
  float ramp[CLOU_PARCELS_XZ];
  for (int n = 0; n < CLOU_PARCELS_XZ; ++n) ramp[n] = CLOU_edge_ramp(n);

  for (int layer = 0; layer < kCloLayers; ++layer) {
    const int type = in.cld_type[layer];
    if (!clo_heaped(type)) continue;
    const int jc = CLOU_level_above(in.base_h_MSL[layer], act_puf_rad, f.all_bucs_dh);

    // Four octaves of value noise: lattice cells shrink from 32 parcels at l = 3 to 4 parcels at l
    // = 6, while the amplitude falls from 0.512 to 0.262. The layer and octave shift the seed, so
    // each samples the table from a different start.
    for (int l = 3; l <= 6; ++l) {
      const float frequency = static_cast<float>(1 << l);
      const float amplitude = std::pow(0.8f, static_cast<float>(l));
      const float wave_len = frequency / 256.0f;
      const int s = in.seed + layer + l;
      for (int i = 0; i < CLOU_PARCELS_XZ; ++i) {
        const float ratx = i * wave_len;
        const int ix = static_cast<int>(ratx);
        const float tx = ratx - ix;
        for (int k = 0; k < CLOU_PARCELS_XZ; ++k) {
          const float ratz = k * wave_len;
          const int iz = static_cast<int>(ratz);
          // The four lattice corners are looked up by position alone, so neighbouring parcels
          // share corners and the noise is continuous; the remainder wraps the index into the
          // table's first 10000 entries.
          const float v00 = randrat[(ix + iz * 8932 + s) % 10000];
          const float v10 = randrat[(ix + 1 + iz * 8932 + s) % 10000];
          const float v01 = randrat[(ix + (iz + 1) * 8932 + s) % 10000];
          const float v11 = randrat[(ix + 1 + (iz + 1) * 8932 + s) % 10000];
          const float lo = interp_rat(v00, v10, tx);
          const float hi = interp_rat(v01, v11, tx);
          const float v = interp_rat(lo, hi, ratz - iz);
          f.parcel_rho[i][jc][k] += amplitude * (2.0f * v - 1.0f);
        }
      }
    }

    // Slope scales the noise and basic shifts it, so rain widens and thickens the cover and storms
    // sharpen its contrast. For type 3 with rain 0.5 and no storm, noise of 0.4 becomes 0.35 * 0.4
    // + 0.11 = 0.25 before the edge ramps.
    const float R = in.rain_set, T = in.tstm_set;
    float basic, slope;
    if (type == 3) {
      basic = 0.02f * R + 0.1f;
      slope = 0.1f * R + 0.3f + 0.4f * T;
    } else if (type == 4) {
      basic = 0.02f * R + 0.15f;
      slope = 0.15f * R + 0.3f + 0.6f * T;
    } else {
      basic = 0.2f * R + 0.2f;
      slope = 0.1f * R + 0.3f + 0.4f * T;
    }
    for (int i = 0; i < CLOU_PARCELS_XZ; ++i)
      for (int k = 0; k < CLOU_PARCELS_XZ; ++k) {
        float& c = f.parcel_rho[i][jc][k];
        c = (slope * c + basic) * ramp[i] * ramp[k];
      }
  }

  CLOU_grow(f);
  float* cell = &f.parcel_rho[0][0][0];
  const size_t cells = sizeof f.parcel_rho / sizeof(float);
  // Clamping waits until growth is done, since growth uses the negative values and those above 1.
  for (size_t n = 0; n < cells; ++n) cell[n] = std::min(std::max(cell[n], 0.0f), 1.0f);
}

// Fills each bucket by rejection: random points are tried and those in dense cells kept, so
// max_puf_num is a ceiling and thicker cloud gets more puffs. Previous puffs are discarded first.
void CLOU_place_puffs(const clou_field_struct& f,
                      puff_buck_struct (&buck)[CLOU_BUCKETS][CLOU_BUCKETS], int max_puf_num,
                      float act_puf_rad, float cutoff) {
  // The attempts land on cells at random all over the 16 MB grid; one bit a cell for "denser
  // than the cut", made in one pass in memory order, keeps their look-ups in the cache.
  const size_t cells = sizeof f.parcel_rho / sizeof(float);
  // Kept between calls to reuse its storage, so two calls must not overlap.
  static std::vector<uint64_t> dense;
  dense.assign(cells / 64, 0);
  const float* cell = &f.parcel_rho[0][0][0];
  for (size_t n = 0; n < cells; ++n)
    if (cell[n] > cutoff) dense[n >> 6] |= uint64_t{1} << (n & 63);

  for (int bi = 0; bi < CLOU_BUCKETS; ++bi)
    for (int bj = 0; bj < CLOU_BUCKETS; ++bj) {
      puff_buck_struct& b = buck[bi][bj];
      b.puff_number = 0;
      b.p1 = b.p2 = 0;
      b.puff.clear();
      b.view_index.clear();
      b.shad_index.clear();
      const float ox = bi * f.cld_buc_dx;
      // Buckets extend toward -z, and puffs are stored relative to their own bucket; the offsets
      // are added only to find the grid cell.
      const float oz = -bj * f.cld_buc_dz;
      for (int a = 0; a < max_puf_num; ++a) {
        const float x = PLAT_rand() * f.cld_buc_dx / 32767.0f;
        const float y = PLAT_rand() * f.cld_buc_dh / 32767.0f;
        const float z = -f.cld_buc_dz + PLAT_rand() * f.cld_buc_dz / 32767.0f;
        const int i = f.ret_parcel_i(x + ox);
        const int j = f.ret_parcel_j(y);
        const int k = f.ret_parcel_k(z + oz);
        // Must match the memory order of parcel_rho[i][j][k], because the bits were set by walking
        // the array flat.
        const size_t n = (static_cast<size_t>(i) * CLOU_PARCELS_H + j) * CLOU_PARCELS_XZ + k;
        if (!(dense[n >> 6] >> (n & 63) & 1)) continue;
        puff_struct p = zero_puff;
        p.xyzr[0] = x;
        p.xyzr[1] = y;
        p.xyzr[2] = z;
        // The radius varies from half to one and a half times the mean. This draw happens only for
        // accepted points, so a different cut also changes every later position.
        p.xyzr[3] = act_puf_rad * (0.5f + PLAT_rand() / 32767.0f);
        b.puff.push_back(p);
        b.puff_number = static_cast<int>(b.puff.size());
        // Both index lists start in placement order, one entry per puff, and must stay as long as
        // the puff list.
        b.view_index.push_back(b.puff.size() - 1);
        b.shad_index.push_back(b.puff.size() - 1);
      }
    }
}

void CLOU_cloud_update() {
  const clou_inputs_struct in = CLOU_inputs_clean(CLOU_inputs_now());
  const clou_decision_struct d = CLOU_decide(in, clo_memory);
  if (d.first) CLOU_cloud_reset_one();
  if (d.new_geo) CLOU_cloud_reset_geo(in);
  if (d.reset_col_sha) CLOU_cloud_reset_col(d.has_3dc, 1);
  if (d.reset_col_any) CLOU_cloud_reset_col(d.has_3dc, 0);
}

void CLOU_cloud_reset_one() {
  // Without framebuffer objects the shadow canvas is a corner of the window, so the textures
  // can be no larger than the window holds: beyond it the copied pixels would be undefined.
  const int want = static_cast<int>(tman.scale_rat() * 512.0f);
  clou.cld_shadow_text_dxy = CLOU_canvas_side(want, fbo_avail, mnw.x_res_now, mnw.y_res_now);
  if (clou.cld_shadow_text_dxy != want) {
    static bool logged = false;
    if (!logged) {
      logged = true;
      xer << "Cloud shadows: no framebuffer objects; the shadow texture is " << clou.cld_shadow_text_dxy
          << " pixels, the largest the window holds\n";
      xer.flush();
    }
  }
  // The field spans twice the visibility distance, split evenly among the buckets; vertically a
  // single bucket covers the full height.
  clou.cld_buc_dx = max_vis_ter_mtrs[0] * 2.0f / CLOU_BUCKETS;
  clou.all_bucs_dx = CLOU_BUCKETS * clou.cld_buc_dx;
  clou.cld_buc_dh = kCloFeet * con.fttomtrs;
  clou.all_bucs_dh = clou.cld_buc_dh;
  clou.cld_buc_dz = clou.cld_buc_dx;
  clou.all_bucs_dz = CLOU_BUCKETS * clou.cld_buc_dz;
  clou.parcel_dx = clou.all_bucs_dx / CLOU_PARCELS_XZ;
  clou.parcel_dh = clou.all_bucs_dh / CLOU_PARCELS_H;
  clou.parcel_dz = clou.all_bucs_dz / CLOU_PARCELS_XZ;

  scratch_dx = clou.cld_shadow_text_dxy;
  scratch_dy = clou.cld_shadow_text_dxy;
  tman.load_texture(1, LOAD_TEXTURE, CLOU_TEX_SHAD_BUILD, FILTER_RGB,
                    "scratch_array-t_cum_shad_build");
  tman.load_texture(1, LOAD_TEXTURE, CLOU_TEX_SHAD_FINAL, FILTER_RGB,
                    "scratch_array-t_cum_shad_final");
  tman.load_texture(1, LOAD_TEXTURE, TEX_REF_CIRRUS_SHADOW, FILTER_RGB,
                    "scratch_array-t_cir_shad_final");
}

void CLOU_cloud_reset_geo(const clou_inputs_struct& in) {
  clou.max_puf_num = static_cast<int>(in.num_rat * kCloPuffsPerRatio);
  clou.act_puf_rad = in.rad_rat * kCloRadiusPerRatio;
  clou.parcel_dx = clou.all_bucs_dx / CLOU_PARCELS_XZ;
  clou.parcel_dh = clou.all_bucs_dh / CLOU_PARCELS_H;
  clou.parcel_dz = clou.all_bucs_dz / CLOU_PARCELS_XZ;
  // The fresh puffs are placed for a field whose first bucket lies at the origin, so any earlier
  // shift has to be dropped.
  clou.cld_buc00_origin_x = 0.0f;
  clou.cld_buc00_origin_z = 0.0f;
  CLOU_build_grid(clou, in, clou.act_puf_rad);
  CLOU_place_puffs(clou, puff_buck, clou.max_puf_num, clou.act_puf_rad, CLOU_rho_cutoff(in.cld_type));
  CLOU_radar_update();
}
