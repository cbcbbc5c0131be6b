// The panels the weather, date-and-time, airport and combined setup windows share, and the rules
// behind their controls. The drawing (util_atm_apt_tim and the managers in windows.h) only calls
// these rules, so each can be driven without a screen. Main thread.
#pragma once
#include <string>
#include <vector>

struct atm_struct;

// One frame of the shared panels for window `wind` (2 airport, 4 weather, 5 date and time, 9
// combined setup). The airport panel's buttons switch windows and end the frame's drawing.
void util_atm_apt_tim(int wind);

// The airport list's highlighted row; kept between frames, never saved.
extern int apt_list_hilight;

// ---- time ---------------------------------------------------------------------------------------

inline constexpr float TIM_DAY_SECS = 86400.0f;

// Hours and minutes of a time of day, each clamped (0..24, 0..60).
struct tim_hm_struct {
  int h, m;
};
tim_hm_struct TIM_hours_minutes(float secs);
// "07:05 locl": zero-padded hours and minutes and the suffix after a blank.
std::string TIM_readout(float secs, const char* suffix);

// The month (0..11, or 12 past the last month's end) and day of the month (from 1) of day `d`
// of the year, walking the month lengths from January.
struct tim_month_day_struct {
  int month, day;
};
tim_month_day_struct TIM_month_day(int d);

// The time zone of longitude `lon` (degrees east): lon / 15 rounded, halves away from zero.
int TIM_zone(double lon);
// Universal time from local time at longitude `lon`, within 0..86400 (86400 itself kept); a
// time that is not finite (a stored or received one) gives 0.
float TIM_zulu_from_local(float locl, double lon);

// ---- weather ------------------------------------------------------------------------------------

inline constexpr float WXR_THICK_MTRS = 914.4f;  // minimum depth of cloud types 3..5

// Cloud base after the tops field of a layer of `type` (minimum depth `min_thick`, m) was edited
// to `tops` (m): a base too high for the depth comes down; every type but 5 keeps its depth.
float WXR_base_after_tops(int type, float min_thick, float tops, float base);
// Cloud base, m above sea level, from the height above the field typed (ft) and the field's
// elevation (ft).
float WXR_base_from_above_field(float above_ft, float field_ft);

// Keeps the three wind layers' heights (ft) ordered: the lowest at least 1000 ft, each higher
// one at least 1000 ft above the one below.
void WXR_space_wind_layers(float alt_ft[3]);

// The sliders' coupling: thunderstorms never above rain.
void WXR_rain_moved(atm_struct& a);
void WXR_tstm_moved(atm_struct& a);

// The runway condition after rain went from `old_rain` to `rain`: crossing 0.4 or 0.8 upward
// wets the runway, crossing back dries it; a condition set in between stays.
int WXR_runway_after_rain(int code, float rain, float old_rain);

// A slider's value text: the number part (visibility only) and the language text after it.
struct wxr_value_text_struct {
  std::string number;
  int text;
};
wxr_value_text_struct WXR_visibility_text(float nm);
int WXR_level_text(float v);
int WXR_burst_text(float v);
int WXR_change_text(float v);

// On Mars the weather tab allows no clouds, precipitation or report weather.
void WXR_mars_rule(atm_struct& a, int planet);

// The report switches after a click: downloading needs the reports used, not using them stops
// the download, and any change asks the world step to look at once.
void WXR_report_switches(atm_struct& a, int download_before, int use_before);

// A random weather drawn from PLAT_rand into atm and con, the ground under the user's aircraft
// at `ground_mtrs`; the window is left alone (the button closes it).
void WXR_random_weather(float ground_mtrs);
// A new cloud seed, 0..127.
char WXR_new_seed();

// The weather panel of windows 4 and 9: the left column's clouds, temperature and pressure, and
// the six weather sliders.
void WXR_weather_panel(int wind);

// The rain level of the previous frame, for the runway rule.
extern float wxr_old_rain;

// ---- airport preview ----------------------------------------------------------------------------

struct apt_corner_struct {
  float x, z;
};
// The top-down view of an airport's runway corners in a frame of dx_pix by dy_pix: `ok` is
// false when the corners have no extent (no runway, or none in x or z), and nothing is drawn.
struct apt_preview_struct {
  bool ok = false;
  float xmin = 9.9e9f, xmax = -9.9e9f, zmin = 9.9e9f, zmax = -9.9e9f;
  float fit = 1.0f;                     // how much wider than the frame the airport is, >= 1
  float cam_x = 0, cam_y = 0, cam_z = 0;  // camera, local metres
  float far_clip = 0, near_clip = 0;
};
apt_preview_struct APT_preview_view(const std::vector<apt_corner_struct>& corners, float dx_pix,
                                    float dy_pix, float ref_y);
// The airport index the panels may read: in the list and with a runway; -1 otherwise.
int APT_usable_index(int apt_wrl);
// Its elevation in metres, 0 when it has no usable entry.
float APT_field_elevation(int apt_wrl);

// ---- environment --------------------------------------------------------------------------------

// Local gravity from the planet's parameter and radius (m/s^2).
float ENV_gravity(float mu, float rad);
// The edit forms of the planet's parameter and radius (x 1e14, km) and back.
inline float ENV_mu_shown(float mu) { return mu / 1e14f; }
inline float ENV_mu_stored(float shown) { return shown * 1e14f; }
inline float ENV_rad_shown(float rad) { return rad / 1000.0f; }
inline float ENV_rad_stored(float shown) { return shown * 1000.0f; }
// The radius field's range, km: a zero radius would make gravity infinite.
inline constexpr float ENV_RAD_KM_MIN = 1.0f, ENV_RAD_KM_MAX = 999999.0f;
// The sea-level density field's range: a zero density divides speeds by zero elsewhere.
inline constexpr float ENV_RHO_MIN = 0.0001f, ENV_RHO_MAX = 9999.9999f;
