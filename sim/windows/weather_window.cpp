// Window 4: the weather the world step simulates. Three tabs: the weather itself (the left column
// is the shared weather panel, also shown by the combined setup window), the water and the sky.
// The window keeps no weather of its own; it edits atm and con, and the world step and the cloud
// update follow within the frame.
#include <cmath>
#include <cstdio>
#include <string>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/helpers.h"
#include "core/hl_consts.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "core/win_ids.h"
#include "flightmodel/world/weather_limits.h"
#include "platform/random.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/startwind.h"
#include "shell/text_ids.h"
#include "sim/stg_struct.h"
#include "sim/windows/util_atm_apt_tim.h"
#include "sim/windows/window_drawing.h"
#include "sim/windows/setting_ranges.h"
#include "sim/windows/windows.h"

// Draws the weather, water and sky tabs and the left column shared with the combined setup window,
// and holds the rules that tie the controls together. Most rules work on values passed in; the
// random weather writes atm and con directly. Where the unit shown differs from the stored one, a
// copy is converted, edited by a widget and converted back. In the weather tab the shared panels
// run first, so the runway rule sees the rain level they leave, and the Mars rule runs last to
// override the controls. The rain level kept here links one frame to the next.
float wxr_old_rain = 0.0f;

// ---- rules --------------------------------------------------------------------------------------

float WXR_base_after_tops(int type, float min_thick, float tops, float base) {
  // Type 5 keeps its base unless the depth would fall under min_thick. With min_thick 914.4 and
  // tops 3000, a base of 1000 stays, while 2500 comes down to 2085.6.
  if (base + min_thick > tops) base = tops - min_thick;
  // The other types have a fixed depth, so their base follows the tops up as well as down: with
  // the same numbers a base of 1000 rises to 2085.6.
  if (type != 5) base = tops - min_thick;
  return base;
}

float WXR_base_from_above_field(float above_ft, float field_ft) {
  // The sum is made in feet and converted once: 2000 ft above a field at 500 ft is stored as the
  // metres of 2500 ft.
  return (above_ft + field_ft) * con.fttomtrs;
}

void WXR_space_wind_layers(float alt_ft[3]) {
  // Works from the bottom up, because the limit of a layer depends on the height just corrected
  // below it. Heights are raised, not lowered: 500, 1200 and 9000 become 1000, 2000 and 9000.
  if (alt_ft[0] < 1000.0f) alt_ft[0] = 1000.0f;
  if (alt_ft[1] < alt_ft[0] + 1000.0f) alt_ft[1] = alt_ft[0] + 1000.0f;
  if (alt_ft[2] < alt_ft[1] + 1000.0f) alt_ft[2] = alt_ft[1] + 1000.0f;
}

void WXR_rain_moved(atm_struct& a) {
  // The slider the user moved keeps its value and the other gives way: rain pulled down to 0.3
  // takes a thunderstorm level of 0.5 down with it.
  if (a.tstm_set > a.rain_set) a.tstm_set = a.rain_set;
}

void WXR_tstm_moved(atm_struct& a) {
  // The same limit from the other side: thunderstorms raised to 0.7 lift a rain level of 0.2 to
  // 0.7 instead of being held back by it.
  if (a.rain_set < a.tstm_set) a.rain_set = a.tstm_set;
}

int WXR_runway_after_rain(int code, float rain, float old_rain) {
  // The tests run in sequence on one code, so a jump over both thresholds in a single frame still
  // ends right: rain from 0.3 to 0.9 takes code 0 to 1 and then to 2. The guards on code keep
  // rising rain from lowering a higher code that was picked by hand.
  if (rain >= 0.4f && old_rain <= 0.4f && code < 1) code = 1;
  if (rain >= 0.8f && old_rain <= 0.8f && code < 2) code = 2;
  // Falling from 0.9 to 0.3 passes both lines, so 2 becomes 1 and then 0; falling from 0.9 to 0.6
  // stops at 1.
  if (rain <= 0.8f && old_rain >= 0.8f && code > 1) code = 1;
  if (rain <= 0.4f && old_rain >= 0.4f) code = 0;
  return code;
}

wxr_value_text_struct WXR_visibility_text(float nm) {
  wxr_value_text_struct out;
  // Tenths, rounded toward zero, written with the point before the last digit: 12.3, .4
  double tenths_d = std::trunc(static_cast<double>(nm) * 10.0);
  // NaN and infinity become 0 and the next line limits the rest to a billion either way, because
  // casting a double that does not fit a long is undefined.
  if (!std::isfinite(tenths_d)) tenths_d = 0.0;
  tenths_d = std::fmin(std::fmax(tenths_d, -1e9), 1e9);
  const long tenths = static_cast<long>(tenths_d);
  // The whole part carries the sign, so the last digit is taken without it. A whole part of 0 is
  // left out and the minus is then written by hand: -5 tenths gives -.5.
  const long whole = tenths / 10, tenth = std::labs(tenths % 10);
  out.number = (whole != 0 ? std::to_string(whole) : std::string(tenths < 0 ? "-" : "")) + "." +
               std::to_string(tenth);
  // The band is chosen from the value itself, not from the truncated tenths, and a value on a
  // limit goes to the higher band: 3.0 gives offset 4.
  if (nm < 0.5f)
    out.text = TXT_WXR_VIS_FIRST;
  else if (nm < 1.0f)
    out.text = TXT_WXR_VIS_FIRST + 1;
  else if (nm < 2.0f)
    out.text = TXT_WXR_VIS_FIRST + 2;
  else if (nm < 3.0f)
    out.text = TXT_WXR_VIS_FIRST + 3;
  else if (nm < 5.0f)
    out.text = TXT_WXR_VIS_FIRST + 4;
  else if (nm < 7.0f)
    out.text = TXT_WXR_VIS_FIRST + 5;
  else if (nm < 10.0f)
    out.text = TXT_WXR_VIS_FIRST + 6;
  else
    out.text = TXT_WXR_VIS_FIRST + 7;
  return out;
}

namespace weather_window {

// Five texts from the highest band down, for values above 0.8, 0.6, 0.4, 0.2 and the rest.
int fifths(float v, int first) {
  // The comparisons are strict, so 0.8 itself falls in the second band. The five texts must follow
  // each other in the language table, starting at first.
  if (v > 0.8f) return first;
  if (v > 0.6f) return first + 1;
  if (v > 0.4f) return first + 2;
  if (v > 0.2f) return first + 3;
  return first + 4;
}

}  // namespace weather_window

int WXR_level_text(float v) { return weather_window::fifths(v, TXT_WXR_LEVEL_FIRST); }
int WXR_burst_text(float v) { return weather_window::fifths(v, TXT_WXR_BURST_FIRST); }

int WXR_change_text(float v) {
  // A value on a limit goes to the lower band: 0.1 still gets the middle text, while -0.1 already
  // gets the fourth.
  if (v > 0.5f) return TXT_WXR_CHANGE_FIRST;
  if (v > 0.1f) return TXT_WXR_CHANGE_FIRST + 1;
  if (v > -0.1f) return TXT_WXR_CHANGE_FIRST + 2;
  if (v > -0.5f) return TXT_WXR_CHANGE_FIRST + 3;
  return TXT_WXR_CHANGE_FIRST + 4;
}

void WXR_mars_rule(atm_struct& a, int planet) {
  if (planet != 1) return;
  a.cld_type[0] = a.cld_type[1] = 0;
  a.rain_set = a.tstm_set = 0.0f;
  a.use_rwx = 0;
}

void WXR_report_switches(atm_struct& a, int download_before, int use_before) {
  // The before values tell which box was clicked. Ticking the download sets use_rwx to 1 here, so
  // the next line does not cancel the download again; clearing use_rwx while downloading turns
  // both off.
  if (a.download_rwx != download_before && a.download_rwx == 1) a.use_rwx = 1;
  if (a.use_rwx != use_before && a.use_rwx == 0) a.download_rwx = 0;
  if (a.download_rwx != download_before || a.use_rwx != use_before) a.rwx_next_check_time = 0.0f;
}

namespace weather_window {

// k times a draw of the generator, 0..k.
float draw(float k) { return k * static_cast<float>(PLAT_rand()) / 32767.0f; }

// The visibility limit tables are indexed with this, so a planet value other than 1 falls back to
// entry 0 instead of reaching past entry 1.
int planet_index() { return env.planet == 1 ? 1 : 0; }

}  // namespace weather_window

void WXR_random_weather(float ground_mtrs) {
  using weather_window::draw;
  // The draws keep their order so a generator started from one state gives one weather.
  const float s = draw(1.0f);
  // Squaring favours low values: a draw of 0.5 gives 0.25. The same number scales both the bursts
  // and the turbulence, so they rise together.
  const float stormy = s * s;
  // One wetness drives the rain, the storms, the cloud heights and types and the visibility, so
  // that they fit each other. The 0.01 keeps it above zero.
  const float wet = 0.01f + draw(0.99f);
  const float c = draw(2.0f) - 1.0f;
  // Squares the size but keeps the sign, which favours small rates of change: -0.5 gives -0.25.
  atm.rate_change = c >= 0.0f ? c * c : -c * c;
  atm.rain_set = wet * (0.5f + draw(1.0f));
  atm.tstm_set = wet * (0.5f + draw(1.0f));
  atm.burst_prob = stormy * (0.5f + draw(1.0f));
  atm.wind_tbl = stormy * (0.5f + draw(1.0f));
  assign_wind_tbl(1.0f);

  const float g = ground_mtrs + 50.0f * con.fttomtrs;
  const float t = 30000.0f * con.fttomtrs;
  const auto height = [&](float k) {
    // Runs linearly from 30000 ft at k = 0 to 50 ft above the ground at k = 1: with the ground at
    // 950 ft, k = 0.5 gives 15500 ft. The clamp sorts the two ends first, so it also holds when
    // the ground lies above 30000 ft.
    const float h = t + k * (g - t);
    return std::fmin(std::fmax(h, std::fmin(g, t)), std::fmax(g, t));
  };
  atm.base_h_MSL[0] = height(wet * (0.5f + draw(0.25f)));
  atm.tops_h_MSL[0] = height(wet * (0.75f + draw(0.25f)));
  atm.base_h_MSL[1] = height(wet * (1.0f + draw(0.25f)));
  atm.tops_h_MSL[1] = height(wet * (1.25f + draw(0.25f)));

  for (int i = 0; i < ATM_CLOUD_LAYERS; ++i) {
    // The factor of 0.5 to 2 is drawn again for each layer, so the layers can differ. Wetness 0.3
    // with a factor of 1.2 gives 1.8, which is cut to type 1; the wettest draws are held at 5.
    const float type = std::fmin(std::fmax(5.0f * wet * (0.5f + draw(1.5f)), 0.0f), 5.0f);
    atm.cld_type[i] = static_cast<int>(type);
  }

  const float v = max_vis_ter_mtrs[weather_window::planet_index()];
  const float k = wet * (0.5f + draw(0.5f));
  // Moves from the planet's greatest visibility v toward 100 m: with v at 40000 and k at 0.5 the
  // result is 20050 m.
  atm.vis_rep = std::fmin(std::fmax(v + k * (100.0f - v), 100.0f), v);

  // Gives -10 to 30 degrees Celsius; the next line gives 29.8 to 30.2 inches of mercury, stored in
  // pascals.
  con.sl_T_cel = draw(40.0f) - 10.0f;
  con.sl_P_pas = (29.8f + draw(0.4f)) * con.hg_topas;
  // Called last, once the types and heights of the layers are in place.
  limit_cloud_typ_rat(1);
}

// The generator's largest value, 32767, gives 127, so the result fits a char even where char is
// signed.
char WXR_new_seed() { return static_cast<char>(PLAT_rand() / 256); }

// ---- drawing ------------------------------------------------------------------------------------

namespace weather_window {

constexpr int FILL_TABS = 1;
constexpr int SUB_STYLE = 13;
constexpr int FRAME_STYLE = 15;
constexpr float TAB_STRIP_DY = 34.0f;
constexpr int COL_SLIDER = 44, COL_WORSE = 51, COL_RADAR = 43;
constexpr int LAYER_COL[ATM_WIND_LAYERS] = {44, 47, 59};

const std::string& text(int n) { return stl.text[n]; }

std::string whole(float v) { return std::to_string(static_cast<long>(std::trunc(v))); }

// False until the weather tab is first drawn. The old rain level starts at 0, so without this
// first copy a rain level of 0.5 already in force would count as crossing 0.4 and wet a runway
// left dry.
bool old_rain_taken = false;

void sky_tab() {
  BTN_bool(100.0f, 615.0f, atm.plot_aurora,
           "|Aurora Borealis visible { Check this to see the Aurora Borealis at night in the "
           "Northerly direction",
           0);
  BTN_textlist(100.0f, 565.0f, atm.meteorite_code, text(TXT_WXR_METEOR_LIST),
               text(TXT_WXR_METEOR));
}

void water_tab() {
  float height_ft = atm.wave_height * con.mtrstoft;
  BTN_flt_range(130.0f, 315.0f, height_ft, 3, 1, 0.0f, 20.0f, text(TXT_WXR_WAVE_HEIGHT));
  // Written back whether or not the field was edited. The wave length and speed below are
  // displayed without being editable.
  atm.wave_height = height_ft * con.fttomtrs;
  BTN_display_number(132.0f, 265.0f, atm.wave_length * con.mtrstoft, 3, 0,
                     text(TXT_WXR_WAVE_LENGTH));
  BTN_display_number(132.0f, 215.0f, atm.wave_speed * con.msctokts, 3, 0,
                     text(TXT_WXR_WAVE_SPEED));
  float dir = static_cast<float>(atm.wave_dir);
  BTN_flt_range(130.0f, 165.0f, dir, 3, 0, 0.0f, 360.0f, text(TXT_WXR_WAVE_DIR));
  atm.wave_dir = static_cast<int>(std::trunc(dir));
  BTN_flt_range(130.0f, 65.0f, atm.wave_length_to_height, 3, 1, 7.0f, 20.0f,
                "wave length to height ratio");
}

void report_controls() {
  // Taken before the check boxes, which change the fields in place; afterwards there would be
  // nothing left to compare with.
  const int download_before = atm.download_rwx, use_before = atm.use_rwx;
  BTN_bool(670.0f, 440.0f, atm.download_rwx, text(TXT_WXR_DOWNLOAD), 0);
  BTN_bool(670.0f, 410.0f, atm.use_rwx, text(TXT_WXR_USE_RWX), 0);
  WXR_report_switches(atm, download_before, use_before);
  BTN_flt_range(780.0f, 365.0f, atm.rwx_check_minutes, 2, 0, setting_range::RWX_CHECK_MINUTES.lo,
                setting_range::RWX_CHECK_MINUTES.hi,
                text(TXT_WXR_RWX_MINUTES));
  BTN_flt_range(930.0f, 365.0f, atm.rwx_max_vis_nm, 2, 0, setting_range::RWX_MAX_VIS_NM.lo,
                setting_range::RWX_MAX_VIS_NM.hi,
                text(TXT_WXR_RWX_MAX_VIS));
  BTN_display_number(940.0f, 440.0f, atm.rwx_percent_downloaded, 3, 0,
                     "download|% { This is what percentage of the file is downloaded from the "
                     "net right now. Of course this resets to 0 every time the file is "
                     "re-downloaded.");
}

void wind_layers() {
  float alt_ft[ATM_WIND_LAYERS];
  for (int i = 0; i < ATM_WIND_LAYERS; ++i) alt_ft[i] = atm.set_wind_alt_mtrs[i] * con.mtrstoft;
  // Drawn from the top layer down because the label texts run that way: i = 2 takes the first text
  // at y 675, i = 0 the third at y 575.
  for (int i = ATM_WIND_LAYERS - 1; i >= 0; --i)
    BTN_flt_range(490.0f, 575.0f + 50.0f * i, alt_ft[i], 5, 0, 0.0f, 99999.0f,
                  text(TXT_WXR_WIND_ALT_2 + (ATM_WIND_LAYERS - 1 - i)));
  // Waits until all the fields are drawn, since raising a lower layer can push up those above it.
  // The corrected heights are what is stored next.
  WXR_space_wind_layers(alt_ft);
  for (int i = 0; i < ATM_WIND_LAYERS; ++i) atm.set_wind_alt_mtrs[i] = alt_ft[i] * con.fttomtrs;

  struct kind_struct {
    float* field;
    float hi;
    float y0;
  };
  // The order matters: entry k is labelled with text TXT_WXR_WIND_SPEED + k.
  const kind_struct kinds[] = {{atm.set_wind_spd_kts, 200.0f, 478.0f},
                               {atm.set_wind_dir_mag, 360.0f, 374.0f},
                               {atm.set_shear_spd_kts, 50.0f, 270.0f},
                               {atm.set_shear_dir, 180.0f, 166.0f},
                               {atm.set_turb_inc, 9.0f, 62.0f}};
  for (int k = 0; k < 5; ++k)
    for (int i = 0; i < ATM_WIND_LAYERS; ++i) {
      float& v = kinds[k].field[i];
      // The middle slider carries the label for its group. The number text is built before the
      // slider acts, so during a drag it shows the value from before the move.
      BTN_horz_slider(440.0f, kinds[k].y0 + 30.0f * i, 160.0f, LAYER_COL[i], 0.0f, kinds[k].hi, v,
                      1, i == 1 ? text(TXT_WXR_WIND_SPEED + k) : std::string(), whole(v));
    }
}

void thermals() {
  BTN_flt_range(770.0f, 675.0f, atm.therm_alt_ft, 5, 0, setting_range::THERM_ALT_FT.lo,
                setting_range::THERM_ALT_FT.hi, text(TXT_WXR_THERM_ALT));
  BTN_horz_slider(745.0f, 632.0f, 200.0f, COL_SLIDER, setting_range::THERM_PRT.lo,
                  setting_range::THERM_PRT.hi, atm.therm_prt, 1,
                  text(TXT_WXR_THERM_PRT), whole(atm.therm_prt * 100.0f));
  BTN_horz_slider(745.0f, 592.0f, 200.0f, COL_SLIDER, setting_range::THERM_VVI_FPM.lo,
                  setting_range::THERM_VVI_FPM.hi, atm.therm_vvi_fpm, 1,
                  text(TXT_WXR_THERM_VVI), whole(atm.therm_vvi_fpm));
}

void runway() {
  // The rule needs the old level, so it must run before the next line overwrites it; the other way
  // round it would see no change of rain.
  atm.rway_fric_code = WXR_runway_after_rain(atm.rway_fric_code, atm.rain_set, wxr_old_rain);
  wxr_old_rain = atm.rain_set;
  // The code keeps its value across both lists; at exactly 0 degrees the freezing names are
  // already used.
  const int items = con.lcl_T_cel > 0.0f ? TXT_WXR_RUNWAY_WARM : TXT_WXR_RUNWAY_FREEZING;
  BTN_textlist(800.0f, 520.0f, atm.rway_fric_code, text(items), text(TXT_WXR_RUNWAY));
  if (atm.rway_fric_code != 0)
    BTN_textlist(885.0f, 520.0f, atm.rway_patchy, text(TXT_WXR_PATCHY_LIST),
                 text(TXT_WXR_PATCHY));
}

// Returns true when the random weather closed the window.
bool radar_and_buttons() {
  BTN_frame2(FRAME_STYLE, 666.0f, 46.0f, 982.0f - 666.0f, 316.0f - 46.0f, text(TXT_WXR_RADAR));
  // The radar places its picture and its clip from the window's origin, as the frame is.
  const float x1 = 666.0f + 5.0f, y1 = 46.0f + 5.0f;
  const float x2 = 982.0f - 5.0f, y2 = 316.0f - 5.0f;
  WINDOW_drawing().radar_plot(x1, x1, y1, y1, x2, x2, y2, y2, COL_RADAR, 1.0f, 0.0f);
  if (BTN_action(824.0f, 28.0f, 0, 0, text(TXT_WXR_NEW_SEED))) atm.weather_seed = WXR_new_seed();
  if (BTN_action(mnw.win_dx / 2.0f, 28.0f, 0, 0, text(TXT_WXR_RANDOM))) {
    WXR_random_weather(flt[0].terrain_y_cg);
    MACIBM_startwind(0, "from randomize weather");
    return true;
  }
  return false;
}

void weather_tab() {
  if (!old_rain_taken) {
    wxr_old_rain = atm.rain_set;
    old_rain_taken = true;
  }
  float x2 = 0, y2 = 0, bx = 0, by = 0;
  // The x returned in bx is where the next column starts. In the loop the y returned for one box
  // becomes the start of the next, so a changed height moves the boxes above it.
  BTN_subwin(TAB_STRIP_DY, SUB_STYLE, 346.0f, 10.0f, 300.0f, -1.0f, "", bx, y2);
  float y = 10.0f;
  for (float dy : {316.0f, 130.0f, 80.0f, -1.0f}) {
    BTN_subwin(TAB_STRIP_DY, SUB_STYLE, bx, y, -1.0f, dy, "", x2, by);
    y = by;
  }
  util_atm_apt_tim(4);
  // A button in the shared panels may have switched windows. Going on would run this window's
  // controls although another window is now on top.
  if (mnw.top_win != WIN_WEATHER) return;
  report_controls();
  wind_layers();
  thermals();
  runway();
  if (radar_and_buttons()) return;
  // Comes last so that clouds, rain or report use set by this frame's controls are cleared again.
  WXR_mars_rule(atm, env.planet);
}

void manage() {
  BTN_fillwin(1, FILL_TABS);
  BTN_tab(0, 0, stg.wxrW_tab, 0, text(TXT_WXR_TAB_WEATHER));
  BTN_tab(1, 0, stg.wxrW_tab, 1, text(TXT_WXR_TAB_WATER));
  BTN_tab(2, 0, stg.wxrW_tab, 2, text(TXT_WXR_TAB_SKY));
  // Tested after the tabs are handled, so a newly picked tab shows its contents in the same frame.
  if (stg.wxrW_tab == 2) sky_tab();
  if (stg.wxrW_tab == 1) water_tab();
  if (stg.wxrW_tab == 0) weather_tab();
}

void panel(int wind) {
  // The left column: sliders, temperature and pressure, clouds.
  float x2 = 0, y2 = 0;
  BTN_subwin(0.0f, SUB_STYLE, 10.0f, 10.0f, 325.0f, 310.0f, "", x2, y2);
  BTN_subwin(0.0f, SUB_STYLE, 10.0f, y2, 325.0f, 100.0f, "", x2, y2);
  // Window 4 has a tab strip, so the top box leaves room for it; the combined setup window passes
  // 0.
  BTN_subwin(wind == 4 ? TAB_STRIP_DY : 0.0f, SUB_STYLE, 10.0f, y2, 325.0f, -1.0f, "", x2, y2);

  const float field_ft = APT_field_elevation(msc.loc_apt_wrl) * con.mtrstoft;
  for (int i = 0; i < ATM_CLOUD_LAYERS; ++i) {
    const float dy = 110.0f * i;
    float tops_ft = atm.tops_h_MSL[i] * con.mtrstoft;
    float base_ft = atm.base_h_MSL[i] * con.mtrstoft;
    // The base shown a second time, relative to the field: 3500 ft over a field at 500 ft reads
    // 3000. Without a usable airport the elevation is 0 and both fields agree.
    float above_ft = base_ft - field_ft;
    const int tops_edited =
        BTN_flt_range(125.0f, 550.0f + dy, tops_ft, 5, 0, 0.0f, 99999.0f, text(TXT_WXR_TOPS));
    BTN_flt_range(125.0f, 500.0f + dy, base_ft, 5, 0, 0.0f, 99999.0f, text(TXT_WXR_BASE));
    const int above_edited = BTN_flt_range(235.0f, 500.0f + dy, above_ft, 5, 0, -99999.0f,
                                           99999.0f, text(TXT_WXR_ABOVE_FIELD));
    if (BTN_textlist(262.0f, 550.0f + dy, atm.cld_type[i], text(TXT_WXR_CLOUD_TYPES), ""))
      limit_cloud_typ_rat(1);
    atm.tops_h_MSL[i] = tops_ft * con.fttomtrs;
    atm.base_h_MSL[i] = base_ft * con.fttomtrs;
    if (tops_edited)
      atm.base_h_MSL[i] = WXR_base_after_tops(atm.cld_type[i], ret_min_layer_thick_mtrs(i),
                                              atm.tops_h_MSL[i], atm.base_h_MSL[i]);
    // Needs the edit flag: above_ft was worked out before the base field was drawn, so storing it
    // on each pass would undo a base typed in this frame.
    if (above_edited) atm.base_h_MSL[i] = WXR_base_from_above_field(above_ft, field_ft);
  }

  if (con.metric_temp == 0) {
    // Edited as a copy, 15 degrees Celsius showing as 59; the stored temperature stays in Celsius
    // whichever unit is chosen.
    float f = con.sl_T_cel * 1.8f + 32.0f;
    BTN_flt_range(160.0f, 400.0f, f, 3, 0, -450.0f, 450.0f, text(TXT_WXR_TEMP_F));
    con.sl_T_cel = (f - 32.0f) / 1.8f;
  } else {
    BTN_flt_range(160.0f, 400.0f, con.sl_T_cel, 3, 0, -250.0f, 250.0f, text(TXT_WXR_TEMP_C));
  }
  if (con.metric_press == 0) {
    float hg = con.sl_P_pas * con.pasto_hg;
    BTN_flt_range(150.0f, 350.0f, hg, 4, 2, 0.0f, 250.0f, text(TXT_WXR_PRESS_HG));
    con.sl_P_pas = hg * con.hg_topas;
  } else {
    // Pascals to millibars: 101325 shows as 1013.
    float mb = con.sl_P_pas * 0.01f;
    BTN_flt_range(150.0f, 350.0f, mb, 4, 0, 0.0f, 8000.0f, text(TXT_WXR_PRESS_MB));
    con.sl_P_pas = mb * 100.0f;
  }
  // The unit buttons come after the fields, so a click changes the fields from the next frame on.
  BTN_is_int(230.0f, 410.0f, con.metric_temp, 0, text(TXT_WXR_UNIT_F));
  BTN_is_int(230.0f, 390.0f, con.metric_temp, 1, text(TXT_WXR_UNIT_C));
  BTN_is_int(230.0f, 360.0f, con.metric_press, 0, text(TXT_WXR_UNIT_HG));
  BTN_is_int(230.0f, 340.0f, con.metric_press, 1, text(TXT_WXR_UNIT_MB));

  // Value texts from the values as the frame began.
  float vis_nm = atm.vis_rep * con.mtrstonm;
  const wxr_value_text_struct vis = WXR_visibility_text(vis_nm);
  const std::string rain_t = text(WXR_level_text(atm.rain_set));
  const std::string tstm_t = text(WXR_level_text(atm.tstm_set));
  const std::string wind_t = text(WXR_level_text(atm.wind_tbl));
  const std::string burst_t = text(WXR_burst_text(atm.burst_prob));
  const std::string change_t = text(WXR_change_text(atm.rate_change));

  BTN_horz_slider(100.0f, 290.0f, 220.0f, COL_SLIDER, 0.0f,
                  max_vis_ter_nm[planet_index()], vis_nm, 1, text(TXT_WXR_SLIDER_FIRST),
                  vis.number + " " + text(vis.text));
  // The coupling runs when the slider reports a move, since that tells which of the two levels the
  // user set and which must give way.
  if (BTN_horz_slider(100.0f, 240.0f, 220.0f, COL_SLIDER, setting_range::WEATHER_RATIO.lo,
                      setting_range::WEATHER_RATIO.hi, atm.rain_set, 1,
                      text(TXT_WXR_SLIDER_FIRST + 1), rain_t))
    WXR_rain_moved(atm);
  if (BTN_horz_slider(100.0f, 190.0f, 220.0f, COL_SLIDER, setting_range::WEATHER_RATIO.lo,
                      setting_range::WEATHER_RATIO.hi, atm.tstm_set, 1,
                      text(TXT_WXR_SLIDER_FIRST + 2), tstm_t))
    WXR_tstm_moved(atm);
  if (BTN_horz_slider(100.0f, 140.0f, 220.0f, COL_SLIDER, setting_range::WEATHER_RATIO.lo,
                      setting_range::WEATHER_RATIO.hi, atm.wind_tbl, 1,
                      text(TXT_WXR_SLIDER_FIRST + 3), wind_t))
    assign_wind_tbl(0.5f);
  BTN_horz_slider(100.0f, 90.0f, 220.0f, COL_SLIDER, setting_range::WEATHER_RATIO.lo,
                  setting_range::WEATHER_RATIO.hi, atm.burst_prob, 1,
                  text(TXT_WXR_SLIDER_FIRST + 4), burst_t);
  BTN_horz_slider(100.0f, 40.0f, 220.0f, atm.rate_change >= 0.0f ? COL_SLIDER : COL_WORSE,
                  setting_range::RATE_CHANGE.lo, setting_range::RATE_CHANGE.hi, atm.rate_change, 1, text(TXT_WXR_SLIDER_FIRST + 5), change_t);
  atm.vis_rep = vis_nm * con.nmtomtrs;
}

}  // namespace weather_window

void manage_wxr() { weather_window::manage(); }
void WXR_weather_panel(int wind) { weather_window::panel(wind); }
