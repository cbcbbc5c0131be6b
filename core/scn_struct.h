// The scene-extras record: the force-vector display switches, the fires, the boat wakes, the
// car draw distances, the hot-air balloons and the visibility of each local airport.
//
// One global instance, `scn` (defined with the other globals). Zero at load and cleared with
// memset at start-up; the region loader places fire 0 and the origin shift moves the fires and
// wakes with the local origin; the frame drawing writes the rest. Main thread only.
// Positions are local metres.
#pragma once
#include <type_traits>

inline constexpr int SCN_FIRES = 10;
inline constexpr int SCN_WAKES = 5;            // wake kinds
inline constexpr int SCN_WAKE_ENTRIES = 30;    // ring of laid entries per wake
inline constexpr int SCN_WAKE_POINTS = 3;      // right edge, centre, left edge
inline constexpr int SCN_WAKE_VALUES = 7;      // x, z, drift x, drift z, half-width z, x, age
inline constexpr int SCN_BALLOONS = 4;
inline constexpr int SCN_LCL_APTS = 300;       // airports of the loaded region

struct scn_struct {
  int vis_math_level;              // above 0 the force vectors are shown, above 1 the wind field
  float vis_scale;                 // their length scale

  int fire_avail;
  int fire_on[SCN_FIRES];
  float firexyz[SCN_FIRES][3];

  float cp[SCN_WAKES][SCN_WAKE_ENTRIES][SCN_WAKE_POINTS][SCN_WAKE_VALUES];
  int connect[SCN_WAKES][SCN_WAKE_ENTRIES];  // entry is joined to the next
  int e_base[SCN_WAKES];                     // newest entry
  float xlast[SCN_WAKES], zlast[SCN_WAKES];  // where the newest entry was laid

  float sqr_max_dis_moving, sqr_max_dis_parked;  // squared car draw distances, m^2

  // Hot-air balloons; x and z both 0: not placed yet.
  float balloon_x[SCN_BALLOONS], balloon_y[SCN_BALLOONS], balloon_z[SCN_BALLOONS];

  char apt_is_vis[SCN_LCL_APTS];   // any runway of the local airport can be seen
};

static_assert(std::is_trivially_copyable_v<scn_struct>);

// Defined with the other globals in core/hl_types.cpp.
extern scn_struct scn;
