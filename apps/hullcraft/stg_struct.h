// The aircraft editor's settings record, stored whole in its preferences file.
//
// One global instance, `stg`, defined by this program alone: zero at load, given its panel
// defaults at start-up, then restored from the preferences; main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

inline constexpr int STG_WEAPON_PATH_CHARS = 500;

struct stg_struct {
  std::int32_t acf_mod;  // the aircraft has unsaved changes
  std::int32_t wpn_mod;  // the weapon has unsaved changes
  char weapn_name[STG_WEAPON_PATH_CHARS];  // empty: no weapon
  char weapn_path[STG_WEAPON_PATH_CHARS];
  std::int32_t move_cons;
  std::int32_t draw_wire;
  std::int32_t lite_tex;
  std::int32_t rotate_code;  // menu id of the spin in progress
  float rotate;              // degrees turned so far
  float rotate_max;          // degrees at which the spin stops
  float bod_osx, bod_osy, bod_zoom;  // body-section views: pan in pixels, zoom
  float tex_osx, tex_osy, tex_zoom;  // texture view
  std::int32_t show_panel, show_editor;
  float interface_x, interface_y;
  std::int32_t has_t_pln_fuse_top, has_t_pln_fuse_lft;
  std::int32_t has_t_pln_totl_any;
  // Selected tab of each tabbed window.
  std::int32_t limsW_tab, engnW_tab, wingW_tab, addiW_tab, pylnW_tab, bodyW_tab, naceW_tab,
      fairW_tab, contW_tab, gearW_tab, foilW_tab, astbW_tab, wdefW_tab, wbldW_tab, vistW_tab;
};

static_assert(sizeof(stg_struct) == 1144);
static_assert(offsetof(stg_struct, weapn_path) == 508);
static_assert(offsetof(stg_struct, move_cons) == 1008);
static_assert(offsetof(stg_struct, limsW_tab) == 1084);
static_assert(std::is_trivially_copyable_v<stg_struct>);

extern stg_struct stg;
