// The puffs' colours, their self-shadowing through a light map, and the shadow splats of heaped
// clouds. The work is spread over 100 renders, 1 % of every bucket each; a change of weather,
// light colour or shadow texture forces the whole cycle in one call.
#include "render/cloud_colour.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "core/ren_struct.h"
#include "core/skyc.h"
#include "render/clou.h"
#include "shell/ogl_color.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"

namespace {

const float kColDarken = 0.65f;    // what a puff leaves of the light behind it
const float kColLit = 255.0f;      // a fully lit light-map cell
const float kColSunFar = 100.0f;   // the far light point, in bucket diagonals
const int kColBlack = 66;          // palette entry of the splats
const int kColPuffTex = 299;

// Starting at -1 makes the first staged call stage 0, which clears the light map before anything
// reads it.
int col_stage = -1;
// Kept between calls: later stages of a cycle read the shade that earlier stages left, so nothing
// else may write here in mid-cycle.
float shadow_array[CLOU_LIGHT_MAP][CLOU_LIGHT_MAP];

float col_finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// Light-order and draw-order keys: a non-finite one is the farthest; ties go by index.
bool col_nearer(float a, float b) {
  // Comparing raw NaN keys with < would break the strict ordering std::sort relies on, so
  // finiteness is decided first. Two non-finite keys are equal here and the caller breaks the tie.
  const bool fa = std::isfinite(a), fb = std::isfinite(b);
  if (fa && fb) return a < b;
  return fa && !fb;
}

}  // namespace

clou_stage_struct CLOU_next_stage(int stage, bool full_reset) {
  clou_stage_struct s;
  s.stage = stage + 1;
  // Stage 99 wraps to 0, and so does a counter that is out of range.
  if (s.stage < 0 || s.stage >= CLOU_STAGES) s.stage = 0;
  s.first = s.stage == 0;
  s.last = s.stage == CLOU_STAGES - 1;
  if (full_reset) {
    s.stage = -1;
    s.first = s.last = true;
  }
  return s;
}

// Each slice ends where the next begins, so over a cycle every position is covered once, even when
// the count is no multiple of 100. With 250 puffs, stage 0 gets [0, 2) and stage 1 gets [2, 5);
// with 30 puffs, many stages get an empty slice. The product is taken in 64 bits because a large
// count times 100 would overflow an int.
void CLOU_slice(int puff_number, int stage, bool full_reset, int* p1, int* p2) {
  const int n = std::max(puff_number, 0);
  // A full reset passes stage -1, which must not reach the division below.
  if (full_reset) {
    *p1 = 0;
    *p2 = n;
    return;
  }
  const long long a = static_cast<long long>(n) * stage / CLOU_STAGES;
  const long long b = static_cast<long long>(n) * (stage + 1) / CLOU_STAGES;
  *p1 = static_cast<int>(std::min<long long>(std::max<long long>(a, 0), n));
  *p2 = static_cast<int>(std::min<long long>(std::max<long long>(b, 0), n));
}

clou_light_struct CLOU_light(float sin_azi, float cos_azi, float sin_dec, float cos_dec,
                             float buc_dx, float buc_dz, int side) {
  clou_light_struct l;
  l.sin_azi = col_finite(sin_azi);
  l.cos_azi = col_finite(cos_azi);
  l.sin_dec = col_finite(sin_dec);
  l.cos_dec = col_finite(cos_dec);
  // Held to the array's size, since the side bounds every later index into the light map.
  l.side = std::min(std::max(side, 1), CLOU_LIGHT_MAP);
  const float diag = std::sqrt(buc_dx * buc_dx + buc_dz * buc_dz);
  // For true sines and cosines this is a unit vector, so the light point lies 100 bucket diagonals
  // away and its rays are nearly parallel within a bucket.
  const float dir[3] = {-l.sin_azi, l.cos_azi * l.cos_dec, l.cos_azi * l.sin_dec};
  for (int c = 0; c < 3; ++c) l.sun[c] = dir[c] * diag * kColSunFar;
  const float s = static_cast<float>(l.side);
  // The used side spans all 8 buckets: side 512 and 1000 m buckets give 512 / 8000 = 0.064 pixels
  // per metre. The z scale is negative because bucket rows run towards -z, which turns their
  // positions into positive pixels. A zero extent gives scale 0 instead of a division by zero.
  l.ppm_x = buc_dx > 0.0f ? s / (CLOU_BUCKETS * buc_dx) : 0.0f;
  l.ppm_z = buc_dz > 0.0f ? -s / (CLOU_BUCKETS * buc_dz) : 0.0f;
  l.ppm_r = diag > 0.0f ? s / (CLOU_BUCKETS * diag) : 0.0f;
  return l;
}

int CLOU_map_cell(float v, int side) {
  if (!(v >= 0.0f)) return 0;  // negative or NaN
  // Tested before the cast, because converting a float beyond the int range is undefined.
  if (v >= static_cast<float>(side - 1)) return std::max(side - 1, 0);
  return static_cast<int>(v);
}

void CLOU_puff_colour(float s, const float lgt[3], const float drk[3], float out[3]) {
  for (int c = 0; c < 3; ++c) {
    // Linear between the two colours: s = 255 gives lgt and s = 0 gives drk. With lgt 1.0, drk 0.4
    // and a cell darkened once to 165.75, the result is 0.79.
    const float v = lgt[c] + (s - kColLit) * (drk[c] - lgt[c]) / -kColLit;
    // The limits are ordered per channel, so a shadowed colour brighter than the lit one also
    // works.
    const float lo = std::min(lgt[c], drk[c]), hi = std::max(lgt[c], drk[c]);
    out[c] = std::isfinite(v) ? std::min(std::max(v, lo), hi) : lgt[c];
  }
}

// Overlapping puffs multiply: a cell goes from 255 to 165.75 to about 107.7. Size 0 darkens
// nothing, and a square over the border is cut, so x = 2 with size 5 covers columns 0 to 6.
void CLOU_darken(float (*map)[CLOU_LIGHT_MAP], int side, int x, int y, int size) {
  const int x1 = std::max(x - size, 0), x2 = std::min(x + size, side);
  const int y1 = std::max(y - size, 0), y2 = std::min(y + size, side);
  for (int i = x1; i < x2; ++i)
    for (int j = y1; j < y2; ++j) map[i][j] *= kColDarken;
}

// The indices are used unchecked, so each must be below puffs.size().
void CLOU_sort_index(std::vector<unsigned long>& index, const std::vector<puff_struct>& puffs,
                     int stage) {
  if (stage == 0) {
    std::sort(index.begin(), index.end(), [&puffs](unsigned long a, unsigned long b) {
      const float ka = puffs[a].dis_sqr_shad, kb = puffs[b].dis_sqr_shad;
      if (col_nearer(ka, kb)) return true;
      if (col_nearer(kb, ka)) return false;
      return a < b;
    });
  } else if (stage == 1) {
    std::sort(index.begin(), index.end(), [&puffs](unsigned long a, unsigned long b) {
      const float ka = puffs[a].dis_sqr_view, kb = puffs[b].dis_sqr_view;
      // The operands are swapped against the light order, which puts the farthest first and
      // non-finite keys at the very front.
      if (col_nearer(kb, ka)) return true;
      if (col_nearer(ka, kb)) return false;
      return a < b;
    });
  }
}

clou_stage_struct CLOU_colour_stage(int& stage, float (*map)[CLOU_LIGHT_MAP],
                                    puff_buck_struct (&buck)[CLOU_BUCKETS][CLOU_BUCKETS],
                                    const clou_colour_in_struct& in, bool has_3d, bool full_reset,
                                    std::vector<clou_splat_struct>* splats) {
  const clou_stage_struct st = CLOU_next_stage(stage, full_reset);
  const int slice_stage = st.stage;
  stage = st.stage;
  // The counter has already advanced, so the cycle keeps running without heaped clouds while map
  // and buckets stay untouched.
  if (!has_3d) return st;

  const clou_light_struct l =
      CLOU_light(in.sin_azi, in.cos_azi, in.sin_dec, in.cos_dec, in.buc_dx, in.buc_dz, in.side);
  if (st.first)
    for (int i = 0; i < l.side; ++i) std::fill(map[i], map[i] + l.side, kColLit);

  for (int bi = 0; bi < CLOU_BUCKETS; ++bi)
    for (int bj = 0; bj < CLOU_BUCKETS; ++bj) {
      puff_buck_struct& b = buck[bi][bj];
      // The slice indexes shad_index, so the count may not exceed that list's length.
      const int n = std::min<int>(b.puff_number, static_cast<int>(b.shad_index.size()));
      int p1 = 0, p2 = 0;
      CLOU_slice(n, slice_stage, full_reset, &p1, &p2);
      b.p1 = p1;
      b.p2 = p2;
      for (int p = p1; p < p2; ++p) {
        puff_struct& f = b.puff[b.shad_index[p]];
        const float dx = f.xyzr[0] - l.sun[0], dy = f.xyzr[1] - l.sun[1],
                    dz = f.xyzr[2] - l.sun[2];
        f.dis_sqr_shad = dx * dx + dy * dy + dz * dz;
      }
      // The sort must come before the colouring loop: a puff nearer the light has to darken the
      // map before those behind it read it.
      CLOU_sort_index(b.shad_index, b.puff, 0);

      for (int p = p1; p < p2; ++p) {
        puff_struct& f = b.puff[b.shad_index[p]];
        // Moves the puff from its bucket to the whole field. With 1000 m buckets, z = -300 in row
        // 2 becomes -2300, which at -0.064 pixels per metre is pixel 147.2.
        const float x_geo = f.xyzr[0] + bi * in.buc_dx;
        const float y_geo = f.xyzr[1];
        const float z_geo = f.xyzr[2] - bj * in.buc_dz;
        const float half = f.xyzr[3] * l.ppm_r;
        // Capped before the cast so a huge radius cannot overflow the int.
        const int size = std::isfinite(half) && half > 0.0f
                             ? static_cast<int>(std::min(half, float(CLOU_LIGHT_MAP)))
                             : 0;
        // Splats use the plan position, seen from straight above, while the light map below uses
        // the position as seen along the light.
        if (splats) {
          const float cx = x_geo * l.ppm_x, cy = z_geo * l.ppm_z;
          splats->push_back({cx - half, cy - half, cx + half, cy + half});
        }
        // The two coordinates are measured along axes perpendicular to the light direction, so
        // puffs in line with the light fall on the same cell and shade each other.
        const float xp =
            (x_geo * l.cos_azi + (y_geo * l.cos_dec + z_geo * l.sin_dec) * l.sin_azi) * l.ppm_x;
        const float yp = (z_geo * l.cos_dec - y_geo * l.sin_dec) * l.ppm_z;
        const int xpix = CLOU_map_cell(xp, l.side), ypix = CLOU_map_cell(yp, l.side);
        // The cell is read before it is darkened, otherwise a puff would shadow itself. Only the
        // three colour components are written; alpha belongs to the draw pass.
        CLOU_puff_colour(map[xpix][ypix], in.cld_lgt, in.cld_drk, f.rgba);
        CLOU_darken(map, l.side, xpix, ypix, size);
      }
    }
  return st;
}

int CLOU_colour_stage_now() { return col_stage; }

void CLOU_cloud_sort_puff(int stage, int bi, int bj) {
  if (bi < 0 || bi >= CLOU_BUCKETS || bj < 0 || bj >= CLOU_BUCKETS) return;
  puff_buck_struct& b = puff_buck[bi][bj];
  CLOU_sort_index(stage == 0 ? b.shad_index : b.view_index, b.puff, stage);
}

void CLOU_cloud_reset_col(int has_3_d_cld, int full_reset) {
  clou_colour_in_struct in;
  in.sin_azi = ren.sin_azi_any;
  in.cos_azi = ren.cos_azi_any;
  in.sin_dec = ren.sin_dec_any;
  in.cos_dec = ren.cos_dec_any;
  for (int c = 0; c < 3; ++c) {
    in.cld_lgt[c] = skyc.cld_lgt[c];
    in.cld_drk[c] = skyc.cld_drk[c];
  }
  in.buc_dx = clou.cld_buc_dx;
  in.buc_dz = clou.cld_buc_dz;
  in.side = clou.cld_shadow_text_dxy;

  const bool shadows = ren.shadow_final_tex != 0;
  // Static so the buffer's capacity is reused from call to call.
  static std::vector<clou_splat_struct> splats;
  splats.clear();
  const clou_stage_struct st = CLOU_colour_stage(col_stage, shadow_array, puff_buck, in,
                                                 has_3_d_cld != 0, full_reset != 0,
                                                 shadows ? &splats : nullptr);
  // Without a final shadow texture the puffs are still coloured, but no GL call is made.
  if (!shadows) return;

  // The canvas steps bracket the splats and also run when the list is empty, so they stay in step
  // with the stage cycle.
  CLOU_shadow_cap1(st.first);
  OGL_setstate(fog_off, 1, lit_off, blend_on, depth_test_off, depth_write_off);
  OGL_setcolorINDEX(kColBlack, 1.0f);
  tman.bind_ref(kColPuffTex, 0, 0);
  glBegin(GL_QUADS);
  for (const clou_splat_struct& s : splats) {
    glTexCoord2f(0, 0);
    glVertex2f(s.x1, s.y1);
    glTexCoord2f(0, 1);
    glVertex2f(s.x1, s.y2);
    glTexCoord2f(1, 1);
    glVertex2f(s.x2, s.y2);
    glTexCoord2f(1, 0);
    glVertex2f(s.x2, s.y1);
  }
  glEnd();
  CLOU_shadow_cap2(st.last);
}
