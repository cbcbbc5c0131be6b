// The scenery editor's settings record, stored whole in its preferences file.
//
// One global instance, `stg`, defined by this program alone: cleared to zero at start-up, then
// restored from the preferences; main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

inline constexpr int STG_FACADE_NAME_CHARS = 500;
inline constexpr int STG_FACADE_POINTS = 20;

struct stg_struct {
  std::int32_t draw_objects;  // stored, not used
  std::int32_t mainW_tab;     // current mode 0..5
  std::int32_t mapW_tab;      // map style 0..4
  std::int32_t has_overlay;   // a map background image is loaded
  std::int32_t nav_dirty;
  std::int32_t nav_index;     // selected navaid in vec_nav
  std::int32_t apt_dirty;
  std::int32_t apt_index;     // selected airport in vec_apt
  std::int32_t rwy_index;     // selected runway of that airport
  std::int32_t sta_index;     // selected start location of that airport
  std::int32_t fac_dirty;     // stored, not used
  char facade_file_name[STG_FACADE_NAME_CHARS];
  std::int32_t num_facade_points;          // stored, not used
  float points[STG_FACADE_POINTS][2];      // stored, not used
  std::int32_t floors;                     // stored, not used
  std::int32_t store_geo_in_VRAM;
};

static_assert(sizeof(stg_struct) == 716);
static_assert(offsetof(stg_struct, facade_file_name) == 44);
static_assert(offsetof(stg_struct, points) == 548);
static_assert(offsetof(stg_struct, store_geo_in_VRAM) == 712);
static_assert(std::is_trivially_copyable_v<stg_struct>);

extern stg_struct stg;
