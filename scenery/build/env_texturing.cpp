// Texturing of a legacy tile: custom textures, vertex textures, the layers of every cell with
// their border masks, the colour coordinates and the order of the tile's terrains.
#include "scenery/build/env_texturing.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "core/alert.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/tex_refs.h"
#include "scenery/build/env_grids.h"
#include "scenery/build/env_landuse.h"
#include "scenery/build/region_load.h"
#include "scenery/formats/scenery_res.h"

const float st_of_border_texes[14][4][2] = {
    {{0.375f, 0}, {0.375f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}},            // 1: c0 c3
    {{0.75f, 0.5f}, {0.75f, 1}, {0.875f, 1}, {0.875f, 0.5f}},          // 2: c0 c1
    {{0.375f, 0.5f}, {0.375f, 1}, {0.5f, 1}, {0.5f, 0.5f}},            // 3: c1 c2
    {{0.625f, 0.5f}, {0.625f, 1}, {0.75f, 1}, {0.75f, 0.5f}},          // 4: c2 c3
    {{0.875f, 0}, {0.875f, 0.5f}, {1, 0.5f}, {1, 0}},                  // 5: c2
    {{0.875f, 0.5f}, {0.875f, 1}, {1, 1}, {1, 0.5f}},                  // 6: c3
    {{0.5f, 0}, {0.5f, 0.5f}, {0.625f, 0.5f}, {0.625f, 0}},            // 7: c0
    {{0.5f, 0.5f}, {0.5f, 1}, {0.625f, 1}, {0.625f, 0.5f}},            // 8: c1
    {{0.25f, 0}, {0.25f, 0.5f}, {0.375f, 0.5f}, {0.375f, 0}},          // 9: c0 c1 c3
    {{0.25f, 0.5f}, {0.25f, 1}, {0.375f, 1}, {0.375f, 0.5f}},          // 10: c0 c1 c2
    {{0.125f, 0.5f}, {0.125f, 1}, {0.25f, 1}, {0.25f, 0.5f}},          // 11: c1 c2 c3
    {{0.125f, 0}, {0.125f, 0.5f}, {0.25f, 0.5f}, {0.25f, 0}},          // 12: c0 c2 c3
    {{0, 0}, {0, 0.5f}, {0.125f, 0.5f}, {0.125f, 0}},                  // 13: c1 c3 joined
    {{0, 0.5f}, {0, 1}, {0.125f, 1}, {0.125f, 0.5f}},                  // 14: c0 c2 joined
};

std::map<int, int> texref_rank;

namespace {

constexpr int kLoadByName = -100;  // a path loaded before answers its reference
constexpr int kManualRef = 1844;
constexpr int kFilterColour = -108;
constexpr int kFilterBorder = -112;
constexpr int kFilterCustom = -115;
constexpr size_t kCustomSlots = 500;

// What one tile read gathers between its steps.
std::map<int, terrain_type> g_landuse_terrain;
// The two references of each land use this tile asked for: asking once per land use and tile
// gives the manager's answers for every vertex.
std::map<int, std::pair<int, int>> g_landuse_refs;

bool env_is_water(int lu) { return lu == ENV_LU_LAKE || lu == ENV_LU_SEA; }

int env_load_tex(int filter, const std::string& path) {
  return SCN_res().load_texture(0, kLoadByName, kManualRef, filter, path);
}

int env_load_terrain_tex(int filter, const std::string& path) {
  const int ref = env_load_tex(filter, path);
  if (ref == 0)
    __MACIBM_alert(0, "Could not load the terrain tex!", "", "", path, ALERT_FATAL, "io_env",
                   __LINE__);
  return ref;
}

// A name from the tile may only name a file inside the package's texture folder.
bool env_name_is_safe(const std::string& name) {
  if (!scenery_path_is_safe(name)) return false;
  return name.find_first_of(":/\\") == std::string::npos;
}

bool env_is_untitled(const std::string& name) {
  static const char kUntitled[] = "untitled";
  if (name.size() != sizeof(kUntitled) - 1) return false;
  for (size_t k = 0; k < name.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(name[k])) != kUntitled[k]) return false;
  return true;
}

}  // namespace

int border_which_index(int t0, int t1, int t2, int t3, int t) {
  const int mask = (t0 == t ? 1 : 0) | (t1 == t ? 2 : 0) | (t2 == t ? 4 : 0) | (t3 == t ? 8 : 0);
  // Corner sets (bit 0 c0 .. bit 3 c3) to border index.
  static constexpr int kIndex[16] = {
      0,   // none
      7,   // c0
      8,   // c1
      2,   // c0 c1
      5,   // c2
      14,  // c0 c2
      3,   // c1 c2
      10,  // c0 c1 c2
      6,   // c3
      1,   // c0 c3
      13,  // c1 c3
      9,   // c0 c1 c3
      4,   // c2 c3
      12,  // c0 c2 c3
      11,  // c1 c2 c3
      0,   // all four
  };
  return kIndex[mask];
}

bool border_is_land_bridge(int i, int j, int alpha_slot) {
  if (alpha_slot != 13 && alpha_slot != 14) return false;
  const int b = ter_body_id7[i][j];
  if (alpha_slot == 13 && (b == 2 || b == 6)) return true;
  if (alpha_slot == 14 && (b == 1 || b == 5)) return true;
  if (b != 0 && b != 4) return false;
  const int planet = ENV_planet();
  const int imax = file_imax[planet], jmax = file_jmax[planet];
  float water = 0.0f;
  for (int si = std::max(i - 1, 0); si <= std::min(i + 1, imax); ++si)
    for (int sj = std::max(j - 1, 0); sj <= std::min(j + 1, jmax); ++sj)
      if (env_is_water(land_use7[si][sj])) water += static_cast<float>(0.1111111111111111);
  return water > 0.5f;
}

bool is_first_landuse_on_bottom(int tex_ref_1, int tex_ref_2) {
  const int r1 = texref_rank[tex_ref_1];
  const int r2 = texref_rank[tex_ref_2];
  return r1 < r2;
}

void ENV_apply_custom_textures(const std::vector<std::string>& names,
                               const std::string& in_package, const std::string& env_path) {
  // One texture unit and nothing else while the images are uploaded: fog off, lighting off,
  // no blending or alpha test, depth test and depth writes off.
  SCN_res().set_state(1, 1, 3, 4, 9, 11);
  const int imax = file_imax[0], jmax = file_jmax[0];
  bool logged = false;
  // The loaded reference of each slot, then one pass over the grid: a tile may name all 500
  // slots, and a pass per texture would walk its 30,000 cells 500 times.
  std::vector<int> slot_ref(kCustomSlots, 0);
  bool any = false;
  for (size_t t = 0; t < names.size() && t < kCustomSlots; ++t) {
    const std::string& name = names[t];
    if (name.empty() || env_is_untitled(name)) continue;
    if (!env_name_is_safe(name)) {
      if (!logged) {
        xer << "Legacy tile " << env_path << ": a custom texture name leaves its folder\n";
        xer.flush();
        logged = true;
      }
      continue;
    }
    std::string path = in_package + "custom terrain textures:" + name + ".png";
    const int ref = env_load_tex(kFilterCustom, path);
    if (ref == 0) continue;
    old_cus_texes.push_back(ref);
    slot_ref[t] = ref;
    any = true;
  }
  if (!any) return;
  for (int i = 0; i < imax; ++i)
    for (int j = 0; j < jmax; ++j) {
      const int slot = land_use7[i][j] - ENV_LU_CUSTOM;
      if (slot >= 0 && slot < static_cast<int>(kCustomSlots) && slot_ref[size_t(slot)] != 0)
        plane_tex_ref7[i][j][0] = static_cast<uint16_t>(slot_ref[size_t(slot)]);
    }
}

void ENV_vertex_texture(int i, int j) {
  int lu = land_use7[i][j];
  if (lu < ENV_LU_CUSTOM && !landuse_path.count(lu)) {
    lu = ENV_LU_SEA;
    land_use7[i][j] = static_cast<uint16_t>(lu);
  }
  if (lu < ENV_LU_CUSTOM) {
    if (env_is_water(lu)) {
      plane_tex_ref7[i][j][0] = WTEX_REF_SEA;
      plane_bor_ref7[i][j][0] = 0;
    } else {
      auto it = g_landuse_refs.find(lu);
      if (it == g_landuse_refs.end()) {
        const std::string& base = landuse_path[lu];
        const int tex = env_load_terrain_tex(kFilterColour, base + ".png");
        const int bor = env_load_terrain_tex(kFilterBorder, base + "_C.png");
        it = g_landuse_refs.emplace(lu, std::make_pair(tex, bor)).first;
      }
      plane_tex_ref7[i][j][0] = static_cast<uint16_t>(it->second.first);
      plane_bor_ref7[i][j][0] = static_cast<uint16_t>(it->second.second);
    }
  }
  const int tex0 = plane_tex_ref7[i][j][0];
  g_landuse_terrain.emplace(lu, terrain_type(tex0, plane_bor_ref7[i][j][0], 0));
  texref_rank.emplace(tex0, landuse_rank[lu]);
}

namespace {

// Step 3: the up to four layers of every cell, bottom to top, with their border masks.
void env_cell_layers(int imax, int jmax) {
  for (int i = 0; i < imax; ++i)
    for (int j = 0; j < jmax; ++j) {
      uint16_t* tex = plane_tex_ref7[i][j];
      uint16_t* bor = plane_bor_ref7[i][j];
      const int T0 = plane_tex_ref7[i][j][0], T1 = plane_tex_ref7[i][j + 1][0];
      const int T2 = plane_tex_ref7[i + 1][j + 1][0], T3 = plane_tex_ref7[i + 1][j][0];
      const bool all_listed = land_use7[i][j] < ENV_LU_CUSTOM &&
                              land_use7[i][j + 1] < ENV_LU_CUSTOM &&
                              land_use7[i + 1][j + 1] < ENV_LU_CUSTOM &&
                              land_use7[i + 1][j] < ENV_LU_CUSTOM;
      if (!all_listed || (T0 == T1 && T0 == T2 && T0 == T3)) {
        tex[1] = tex[2] = tex[3] = 0;
        bor[0] = bor[1] = bor[2] = bor[3] = 0;
        continue;
      }
      std::map<int, int, sort_by_landuse> sorted_texes;
      const int corner_bor[4] = {plane_bor_ref7[i][j][0], plane_bor_ref7[i][j + 1][0],
                                 plane_bor_ref7[i + 1][j + 1][0], plane_bor_ref7[i + 1][j][0]};
      const int corner_tex[4] = {T0, T1, T2, T3};
      for (int c = 0; c < 4; ++c) sorted_texes.emplace(corner_tex[c], corner_bor[c]);
      int L[4] = {0, 0, 0, 0}, B[4] = {0, 0, 0, 0};
      int k = 0;
      for (const auto& e : sorted_texes) {
        if (k >= 4) break;
        L[k] = e.first, B[k] = e.second, ++k;
      }
      int alpha_slot[4] = {0, 0, 0, 0};
      for (k = 1; k < 4; ++k)
        if (L[k] != 0) alpha_slot[k] = border_which_index(T0, T1, T2, T3, L[k]);
      if (alpha_slot[1] > 12 && !border_is_land_bridge(i, j, alpha_slot[1])) {
        const int a = alpha_slot[1];
        L[3] = L[2], B[3] = B[2], alpha_slot[3] = alpha_slot[2];
        L[2] = L[1], B[2] = B[1];
        alpha_slot[2] = a == 13 ? 6 : 5;
        alpha_slot[1] = a == 13 ? 8 : 7;
      }
      if (alpha_slot[2] > 12 && !border_is_land_bridge(i, j, alpha_slot[2])) {
        const int a = alpha_slot[2];
        L[3] = L[2], B[3] = B[2];
        alpha_slot[3] = a == 13 ? 6 : 5;
        alpha_slot[2] = a == 13 ? 8 : 7;
      }
      const int b = ter_body_id7[i][j];
      if (L[0] == T0 && L[0] == T2 && L[0] != T1 && L[0] != T3 && b != 0 && b != 1 && b != 5)
        alpha_slot[1] = 13;
      if (L[0] == T1 && L[0] == T3 && L[0] != T0 && L[0] != T2 && b != 0 && b != 2 && b != 6)
        alpha_slot[1] = 14;
      tex[0] = static_cast<uint16_t>(L[0]);
      bor[0] = 0;
      for (k = 1; k < 4; ++k) {
        tex[k] = static_cast<uint16_t>(L[k]);
        bor[k] = static_cast<uint16_t>(B[k]);
      }
      for (k = 1; k < 4; ++k) {
        // A layer always covers some corner but not all, so its index lies in 1..14; a guard
        // for any other keeps the table read in bounds.
        if (tex[k] == 0 || alpha_slot[k] < 1 || alpha_slot[k] > 14) continue;
        for (int c = 0; c < 4; ++c) {
          alpha_st7[i][j][k][c][0] = st_of_border_texes[alpha_slot[k] - 1][c][0];
          alpha_st7[i][j][k][c][1] = st_of_border_texes[alpha_slot[k] - 1][c][1];
        }
      }
    }
}

// Step 4: custom cells over water, and the colour coordinates of every land-use layer.
void env_colour_coordinates(int imax, int jmax) {
  std::map<int, float> ratio_of;
  for (int i = 0; i < imax; ++i)
    for (int j = 0; j < jmax; ++j) {
      uint16_t* tex = plane_tex_ref7[i][j];
      uint16_t* bor = plane_bor_ref7[i][j];
      if (land_use7[i][j] >= ENV_LU_CUSTOM) {
        const uint16_t r = tex[0];
        tex[0] = WTEX_REF_SEA, bor[0] = 0;
        tex[1] = r, bor[1] = 0;
        for (int c = 0; c < 4; ++c) {
          color_st7[i][j][1][c][0] = color_st7[i][j][0][c][0];
          color_st7[i][j][1][c][1] = color_st7[i][j][0][c][1];
        }
        continue;
      }
      const float offset = static_cast<float>(static_cast<int>(11.0f * randrat[j % 10000]));
      for (int k = 0; k < 4; ++k) {
        const int t = tex[k];
        if (t == 0 || t == WTEX_REF_SEA) continue;
        auto it = ratio_of.find(t);
        if (it == ratio_of.end()) {
          // An image that reports no width is taken as square rather than spread to infinity.
          const float dx = SCN_res().tex_dx_tot(t), dy = SCN_res().tex_dy_tot(t);
          it = ratio_of.emplace(t, dx > 0.0f ? dy / dx : 1.0f).first;
        }
        const float ratio = it->second;
        const float s0 = (static_cast<float>(i) + offset) * ratio;
        const float s1 = (static_cast<float>(i) + offset + 1.0f) * ratio;
        float(*st)[2] = color_st7[i][j][k];
        st[0][0] = s0, st[0][1] = 0.0f;
        st[1][0] = s0, st[1][1] = 1.0f;
        st[2][0] = s1, st[2][1] = 1.0f;
        st[3][0] = s1, st[3][1] = 0.0f;
      }
    }
}

// Step 5: whole-cell terrains bottom to top, then the bordered ones, then the custom textures.
std::vector<terrain_type> env_terrain_order(int imax, int jmax) {
  std::map<int, terrain_type> rank_terrain;
  for (const auto& e : landuse_rank) {
    auto t = g_landuse_terrain.find(e.first);
    if (t != g_landuse_terrain.end()) rank_terrain.emplace(e.second, t->second);
  }
  std::map<terrain_type, int> terrain_rank;
  for (const auto& e : rank_terrain) terrain_rank.emplace(e.second, e.first);
  rank_terrain.clear();
  for (const auto& e : terrain_rank) rank_terrain.emplace(e.second, e.first);

  std::set<terrain_type> terrains_used;
  bool has_water = false;
  for (int i = 0; i < imax; ++i)
    for (int j = 0; j < jmax; ++j) {
      if (land_use7[i][j] >= ENV_LU_CUSTOM) {
        terrains_used.insert(terrain_type(plane_tex_ref7[i][j][1], plane_bor_ref7[i][j][0], 1));
        continue;
      }
      if (plane_tex_ref7[i][j][0] == WTEX_REF_SEA) has_water = true;
      for (int k = 0; k < 4; ++k)
        terrains_used.insert(terrain_type(plane_tex_ref7[i][j][k], plane_bor_ref7[i][j][k], 0));
    }
  if (!has_water) {
    terrains_used.insert(terrain_type(WTEX_REF_SEA, 0, 0));
    rank_terrain.emplace(-1, terrain_type(WTEX_REF_SEA, 0, 0));
  }

  std::vector<terrain_type> ordered;
  for (const auto& e : rank_terrain) {
    terrain_type t = e.second;
    t.plane_bor_ref7 = 0;
    if (terrains_used.count(t)) ordered.push_back(t);
  }
  for (const auto& e : rank_terrain)
    if (e.second.plane_bor_ref7 != 0 && terrains_used.count(e.second)) ordered.push_back(e.second);
  for (const terrain_type& t : terrains_used)
    if (t.use_alpha_blend == 1) ordered.push_back(t);
  return ordered;
}

}  // namespace

std::vector<terrain_type> ENV_texture_cells(int planet) {
  return ENV_texture_cells_within(planet, file_imax[planet], file_jmax[planet]);
}

std::vector<terrain_type> ENV_texture_cells_within(int planet, int imax, int jmax) {
  imax = std::clamp(imax, 1, file_imax[planet]);
  jmax = std::clamp(jmax, 1, file_jmax[planet]);
  env_cell_layers(imax, jmax);
  env_colour_coordinates(imax, jmax);
  return env_terrain_order(imax, jmax);
}

void ENV_end_texturing() {
  texref_rank.clear();
  g_landuse_terrain.clear();
  g_landuse_refs.clear();
}
