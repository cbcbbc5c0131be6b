// The ranges the setting windows' number fields and sliders keep, for the variables a plug-in may
// also write: the windows edit within them, and the plug-in host holds a plug-in's write to the
// same variable to them where no data set gives the variable a range (sim/plugin_stg_fields.cpp).
#pragma once

struct setting_range_struct {
  float lo, hi;
};

namespace setting_range {
// Rendering options: the field of view and the view's offsets.
inline constexpr setting_range_struct FOV_DEG{15.0f, 160.0f};
inline constexpr setting_range_struct VIEW_OFF_DEG{-180.0f, 180.0f};
inline constexpr setting_range_struct VIEW_OFF_RAT{-9.9f, 9.9f};
// Joystick window: the projection renders.
inline constexpr setting_range_struct ELUM_RENDERS{0.0f, 4.0f};
inline constexpr setting_range_struct ELUM_SIDE{1.0f, 1024.0f};
inline constexpr setting_range_struct ELUM_REF_DEG{-180.0f, 180.0f};
// Weather window.
inline constexpr setting_range_struct RWX_CHECK_MINUTES{5.0f, 60.0f};
inline constexpr setting_range_struct RWX_MAX_VIS_NM{5.0f, 25.0f};
inline constexpr setting_range_struct THERM_ALT_FT{0.0f, 99999.0f};
inline constexpr setting_range_struct THERM_PRT{0.0f, 0.25f};
inline constexpr setting_range_struct THERM_VVI_FPM{0.0f, 1500.0f};
inline constexpr setting_range_struct WEATHER_RATIO{0.0f, 1.0f};
inline constexpr setting_range_struct RATE_CHANGE{-1.0f, 1.0f};
// Data window: datagrams a second.
inline constexpr setting_range_struct DATA_RATE{1.0f, 50.0f};
}  // namespace setting_range
