// The legacy tile's working grids and refusal mark.
#include "scenery/build/env_grids.h"

#include <cstring>

#include "core/atmosphere_struct.h"
#include "scenery/build/env_landuse.h"
#include "scenery/build/env_roads.h"
#include "scenery/build/env_texturing.h"
#include "scenery/build/env_tile.h"

// Defines the storage that the steps of a legacy tile read share, plus one refusal mark that a
// step sets and its caller checks afterwards. The grids are plain globals, so their contents carry
// over from tile to tile until overwritten or reset.
float plane_xyz7[ENV_GRID_I][ENV_GRID_J][3];
float plane_nrm7[ENV_GRID_I][ENV_GRID_J][3];
uint16_t land_use7[ENV_GRID_I][ENV_GRID_J];
uint16_t plane_tex_ref7[ENV_GRID_I][ENV_GRID_J][ENV_LAYERS];
uint16_t plane_bor_ref7[ENV_GRID_I][ENV_GRID_J][ENV_LAYERS];
char ter_body_id7[ENV_GRID_I][ENV_GRID_J];
float color_st7[ENV_GRID_I][ENV_GRID_J][ENV_LAYERS][ENV_CORNERS][2];
float alpha_st7[ENV_GRID_I][ENV_GRID_J][ENV_LAYERS][ENV_CORNERS][2];

namespace {

// Keeps the caller's pointer, not a copy, so the text must outlive the mark; null means not
// refused.
const char* g_env_refuse_reason = nullptr;

}  // namespace

int ENV_planet() { return env.planet == 0 ? 0 : 1; }

void ENV_refuse(const char* reason) {
  if (!g_env_refuse_reason) g_env_refuse_reason = reason;
}
bool ENV_refused() { return g_env_refuse_reason != nullptr; }
const char* ENV_refuse_reason() { return g_env_refuse_reason ? g_env_refuse_reason : ""; }
void ENV_clear_refusal() { g_env_refuse_reason = nullptr; }

void ENV_reset_state() {
  landuse_path.clear();
  landuse_rank.clear();
  // Must go back to 0 together with the emptied maps: while it is 1, read_land_use_table returns
  // at once and the maps would stay empty.
  land_use_inited = 0;
  std::memset(plane_xyz7, 0, sizeof plane_xyz7);
  std::memset(plane_nrm7, 0, sizeof plane_nrm7);
  std::memset(land_use7, 0, sizeof land_use7);
  std::memset(plane_tex_ref7, 0, sizeof plane_tex_ref7);
  std::memset(plane_bor_ref7, 0, sizeof plane_bor_ref7);
  std::memset(ter_body_id7, 0, sizeof ter_body_id7);
  std::memset(color_st7, 0, sizeof color_st7);
  std::memset(alpha_st7, 0, sizeof alpha_st7);
  ENV_clear_refusal();
  ENV_forget_last_read();
  ENV_end_texturing();
  ENV_reset_road_state();
  ENV_begin_objects();
}
