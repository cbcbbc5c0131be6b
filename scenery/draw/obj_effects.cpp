// What objects do outside the drawing: smoke released into the puff system, and hard quads the
// user's aircraft can stand on.
#include <cmath>

#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/obj_model_struct.h"
#include "core/region_test.h"
#include "flightmodel/state/fm_hooks.h"
#include "scenery/draw/obj_draw.h"
#include "scenery/draw/obj_vocab.h"

namespace {

// Colour codes of the puff system for objects' smoke.
constexpr int kWhiteSmoke = 16;
constexpr int kBlackSmoke = 17;
// Surface code of a hard object surface (the decks use it too).
constexpr int kHardSurface = 107;
// Half-side, m, of the square around an object inside which its hard quads are tested.
constexpr float kHardReach = 100.0f;

}  // namespace

void poly_puff(int M, int L, int C, float x, float y, float z, float psi) {
  const vec_act_struct& a = vec_mod[M].vec_lod[L].vec_act[C];
  const float x_os = a.dat[0], y_os = a.dat[1], z_os = a.dat[2];
  const float puff_size = a.dat[3], puff_speed = a.dat[3];
  const int colour = a.act == OBJ_ACT_SMOKE_BLACK ? kBlackSmoke : kWhiteSmoke;
  const float rad = psi * static_cast<float>(M_PI / 180.0);
  const float c = std::cos(rad), s = std::sin(rad);
  const float px = x + x_os * c - z_os * s;
  const float py = y + y_os;
  const float pz = z + z_os * c + x_os * s;
  // An offset too large for the release point to be a place releases nothing.
  if (!std::isfinite(px) || !std::isfinite(py) || !std::isfinite(pz)) return;
  FM_hooks().spawn_puff(px, py, pz, 0.0f, puff_speed, 0.0f, puff_size, colour, 1.0f);
}

void poly_hard(int M, int L, int C, float x, float y, float z) {
  if (net.getting_terrain) return;
  const std::vector<vec_act_struct>& list = vec_mod[M].vec_lod[L].vec_act;
  // The four corners stand right behind the header and its normal.
  if (C + 5 >= static_cast<int>(list.size())) return;
  for (int k = 2; k <= 5; ++k)
    if (list[C + k].act != OBJ_ACT_TEX_VRT) return;
  const float ax = static_cast<float>(flt[0].dob_x), az = static_cast<float>(flt[0].dob_z);
  if (!(x - kHardReach <= ax && ax <= x + kHardReach && z - kHardReach <= az &&
        az <= z + kHardReach))
    return;
  const float px = static_cast<float>(flt[0].dob_x - x);
  const float pz = static_cast<float>(flt[0].dob_z - z);
  for (int e = 0; e < 4; ++e) {
    const float* p1 = list[C + 2 + e].dat;
    const float* p2 = list[C + 2 + (e + 1) % 4].dat;
    if (!inside_cw_reg(p1[0], p1[2], p2[0], p2[2], px, pz)) return;
  }
  env.over_obs_this = 1;
  env.obj_y_top = y + list[C + 2].dat[1];
  env.surf_tex = kHardSurface;
}
