// Sky and light colours: the colour tables of the planet, and each render's blend of them for the
// weather at the eye, the sun's elevation and the view direction.
//
// The tables are painted images: a sky image (time frame and elevation band by row, azimuth by
// column) and a light image (time row by row, one table per sampled column) per weather type.
// Each render weighs the five weather types at the eye, picks the two neighbouring time rows and
// frames for the sun's elevation, blends the light colours in floats and the 16 x 64 dome in
// integers (8-bit weights, one 16-bit shift), adds flashes and night vision, scales the light by
// the air's density and glare, and switches lights on as it gets dark.
#include "render/sky_colors.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/tex_refs.h"
#include "core/util.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "render/ligt.h"
#include "render/sun_moon.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"

namespace {

// These values index the weight array, the first dimension of the raw tables and kScTypeNames, so
// reordering one means reordering all of them.
enum { SC_CLEAN = 0, SC_MISTY = 1, SC_FOGGY = 2, SC_HIALT = 3, SC_OCAST = 4 };

constexpr int kScLoadScratch = -101;
constexpr int kScLoadTexture = -100;
constexpr float kScMistMarginM = 100.0f;
constexpr float kScOvercastMarginM = 182.88f;  // 600 ft
// Failure items that darken the cockpit's own lights.
constexpr int kScFailPanelLights = 353;
constexpr int kScFailInstrumentLights = 370;

float sc_clamp01(float v) { return fltlim(v, 0.0f, 1.0f); }

// Share of a layer's effect at elevation e, between `full_at` (1) and `none_at` (0).
float sc_layer_share(float e, float full_at, float none_at) {
  if (full_at == none_at) return 0.5f;
  // A mist layer from 500 to 800 m is called with full_at 400 and none_at 900, so an eye at 650 m
  // gets (650 - 900) / (400 - 900) = 0.5. Equal limits would divide by zero, hence the early
  // return.
  return sc_clamp01((e - none_at) / (full_at - none_at));
}

// Index 100.25 gives rows 100 and 101 with shares 0.75 and 0.25. The cast truncates, so this is a
// floor only for indices of 0 or more, and ind2 is not checked against the table's size here.
sky_index_struct sc_split(float index) {
  sky_index_struct r{};
  r.ind1 = static_cast<int>(index);
  r.ind2 = r.ind1 + 1;
  r.rat2 = index - static_cast<float>(r.ind1);
  r.rat1 = static_cast<float>(r.ind2) - index;
  return r;
}

// Morning: from the night row up to the day value; evening: from the day value down to the
// night row at the table's end.
sky_index_struct sc_time_index(float the, float locl_hours, float slope, float morning_top,
                               float evening_base, float evening_top, float day) {
  // A sun elevation that is not a number counts as deep night, because a NaN would otherwise reach
  // the cast to int in sc_split.
  const float t = std::isfinite(the) ? the : -90.0f;
  if (locl_hours < 12.0f) {
    const float morning = fltlim((t + 10.0f) * slope, 0.0f, morning_top);
    return sc_split(std::min(morning, day));
  }
  // The evening ramp mirrors the morning one: it rests at evening_base while the sun is above 6
  // degrees and reaches evening_top at -10 degrees. The max with `day` keeps the daytime index
  // equal to the morning's, so nothing jumps at 12:00.
  const float evening = fltlim((t - 6.0f) * -slope + evening_base, evening_base, evening_top);
  return sc_split(std::max(evening, day));
}

const char* const kScTypeNames[SKYC_WEATHER_TYPES] = {"clean", "misty", "foggy", "hialt", "ocast"};

// Mars has tables for clear and high air only.
int sc_planet_type(int planet, int type) {
  // The blend still runs over five types on Mars. Misty, foggy and overcast are filled from the
  // clean images, so their weights remain valid and the sum stays 1.
  if (planet == 1 && type != SC_HIALT) return SC_CLEAN;
  return type;
}

std::string sc_image_path(const char* kind, int planet, int type) {
  const bool mars = planet == 1;
  const int t = sc_planet_type(planet, type);
  return std::string("skycolors:") + (mars ? "Mars:" : "Earth:") + kind + "_colors_" +
         (mars ? "mars_" : "earth_") + kScTypeNames[t] + ".png";
}

// Loads one required table image into the scratch canvas; a missing one ends the program inside
// the texture manager, a misshapen one here.
void sc_load_table_image(const std::string& path, int need_dx, bool exact_dx, int need_dy) {
  // The pixels stay in scratch_array for the caller to read, and the next load overwrites them.
  tman.load_texture(1, kScLoadScratch, TMAN_SIZE_REF, FILTER_RGB, path);
  const int dx = static_cast<int>(tman.tex_dx_vis(TMAN_SIZE_REF));
  const int dy = static_cast<int>(tman.tex_dy_vis(TMAN_SIZE_REF));
  // The sky image's width must match exactly because its columns are the whole azimuth circle. The
  // light image may be wider, since only the columns in SKY_LIGHT_COLUMNS are read.
  const bool ok = (exact_dx ? dx == need_dx : dx >= need_dx) && dy == need_dy;
  if (!ok)
    __MACIBM_alert(0, "This colour table does not have the size the sky needs!",
                   "This smacks of a mis-installed copy of Aviorna!",
                   "Reinstall the program. The damaged file is:", bmp_path + path, ALERT_FATAL,
                   __FILE__, __LINE__);
}

}  // namespace

// ---- pure pieces ---------------------------------------------------------------------------------

void SKY_weather_weights(const sky_weather_in_struct& in, float w[SKYC_WEATHER_TYPES]) {
  // Full weight at a ratio of 0.25 or less and none from 0.5 up; 0.4 gives 1 - 4 * 0.15 = 0.4.
  const float hialt = sc_clamp01(1.0f - 4.0f * (in.sig_relat - 0.25f));
  // Full weight at 5 nm or less and none from 10 nm up; 7.5 nm gives 0.5.
  const float foggy = sc_clamp01(1.0f - 0.2f * (in.vis_sky_nm - 5.0f));
  float misty = 0.0f, ocast = 0.0f;
  for (int l = 0; l < 2; ++l) {
    // Mist counts fully from below the layer and fades out while the eye climbs through it. If
    // both layers have this type, the second one's share replaces the first's.
    if (in.cld_type[l] == 2)
      misty = sc_layer_share(in.eye_ele, in.base_msl[l] - kScMistMarginM,
                          in.tops_msl[l] + kScMistMarginM);
    if (in.cld_type[l] == 5)
      ocast = sc_layer_share(in.eye_ele, in.tops_msl[l], in.tops_msl[l] + kScOvercastMarginM);
  }
  // Each type takes its share of what the earlier ones left, in the order overcast, foggy, misty,
  // high, clean, which is why the sum is 1. With ocast 0.5, foggy 0.5 and the rest 0, the result
  // is 0.5, 0.25 and 0.25 for clean.
  w[SC_OCAST] = ocast;
  w[SC_FOGGY] = foggy * (1.0f - ocast);
  w[SC_MISTY] = misty * (1.0f - ocast) * (1.0f - foggy);
  w[SC_HIALT] = hialt * (1.0f - ocast) * (1.0f - foggy) * (1.0f - misty);
  w[SC_CLEAN] = (1.0f - hialt) * (1.0f - ocast) * (1.0f - foggy) * (1.0f - misty);
}

sky_index_struct SKY_time_pixels(float sun_the_deg, float locl_hours) {
  // 16 degrees of elevation, from -10 to 6, span 255.99 rows. A morning sun at -2 gives 8 *
  // 15.9994 = 127.995, nearly all row 128. By day both halves meet at 255.5, an even mix of rows
  // 255 and 256.
  return sc_time_index(sun_the_deg, locl_hours, 15.9993753f, 255.99f, 255.0f, 510.99f, 255.5f);
}

sky_index_struct SKY_time_frames(float sun_the_deg, float locl_hours) {
  // The same ramp in frames: a morning sun at -2 gives 3.995, and by day 7.5 mixes frames 7 and 8
  // evenly.
  return sc_time_index(sun_the_deg, locl_hours, 0.499375f, 7.99f, 7.0f, 14.99f, 7.5f);
}

sky_index_struct SKY_azi_cols(float del_psi_from_sun) {
  // An angle of 0 gives column 32 and 90 degrees gives 48.
  float p = std::fmod((del_psi_from_sun / 360.0f + 0.5f) * 64.0f, 64.0f);
  // fmod keeps the sign, so -270 degrees gives -16 and becomes 48, the same column as 90 degrees.
  // The negated test also catches NaN, which becomes column 0.
  if (!(p >= 0.0f)) p = std::isfinite(p) ? p + 64.0f : 0.0f;
  // A tiny negative value plus 64 can round to exactly 64, which must wrap to column 0.
  if (p >= 64.0f) p = 0.0f;
  sky_index_struct r{};
  r.ind1 = static_cast<int>(p) % SKYC_AZI_COLS;
  // The circle closes here: at 63.5 the neighbour of column 63 is column 0.
  r.ind2 = static_cast<int>(p + 1.0f) % SKYC_AZI_COLS;
  r.rat2 = p - static_cast<float>(static_cast<int>(p));
  r.rat1 = 1.0f - r.rat2;
  return r;
}

float SKY_lite_rat_on(float manual_r, float manual_g, float manual_b) {
  // No lights once the sum times 0.33 reaches 0.65, all of them at 0.4 or less. Three channels of
  // 0.5 give 0.495 and so a share of about 0.62.
  return sc_clamp01(-4.0000005f * ((manual_r + manual_g + manual_b) * 0.33f - 0.65f));
}

std::string SKY_sky_image_path(int planet, int type) { return sc_image_path("sky", planet, type); }

std::string SKY_light_image_path(int planet, int type) {
  return sc_image_path("light", planet, type);
}

void SKY_fill_sky_table(skyc_class& s, int t, const unsigned char* image, int stride) {
  for (int f = 0; f < SKYC_TIME_FRAMES; ++f)
    for (int b = 0; b < SKYC_ELE_BANDS; ++b) {
      // Each time frame occupies 16 successive rows, one per elevation band, so frame 3, band 2 is
      // row 50. The stride is in texels, hence the factor 3.
      const unsigned char* row = image + static_cast<size_t>(16 * f + b) * stride * 3;
      // The raw table stores azimuth before band, while the finished dome in sky_256 stores band
      // before azimuth.
      for (int j = 0; j < SKYC_AZI_COLS; ++j)
        for (int c = 0; c < 3; ++c) s.raw_sky_256[t][f][j][b][c] = row[j * 3 + c];
    }
}

void SKY_fill_light_tables(skyc_class& s, int t, const unsigned char* image, int stride) {
  // The order must match SKY_LIGHT_COLUMNS, since entry k of one is read from column k of the
  // other.
  float(*tables[8])[SKYC_TIME_ROWS][3] = {s.raw_sun_amb, s.raw_sun_dir, s.raw_sun_col,
                                          s.raw_mon_col, s.raw_wat_col, s.raw_cld_drk,
                                          s.raw_cld_lgt, s.raw_mon_amb};
  for (int r = 0; r < SKYC_TIME_ROWS; ++r) {
    const unsigned char* row = image + static_cast<size_t>(r) * stride * 3;
    for (int k = 0; k < 8; ++k)
      for (int c = 0; c < 3; ++c) {
        const float v = row[SKY_LIGHT_COLUMNS[k] * 3 + c] / 255.0f;
        tables[k][t][r][c] = v;
        // The last column feeds both moon tables, so raw_mon_dir always equals raw_mon_amb after a
        // fill.
        if (k == 7) s.raw_mon_dir[t][r][c] = v;
      }
  }
}

// ---- the tables ----------------------------------------------------------------------------------

void SKYC_conditions_init() {
  OGL_setstate(fog_off, 1, lit_off, blend_none, depth_test_off, depth_write_off);
  const int planet = env.planet;
  for (int t = 0; t < SKYC_WEATHER_TYPES; ++t) {
    sc_load_table_image(SKY_sky_image_path(planet, t), SKY_IMAGE_DX, true, SKY_IMAGE_DY);
    // Each image must be copied out before the next load, as both kinds pass through the same
    // scratch canvas, whose rows are 1024 texels apart.
    SKY_fill_sky_table(skyc, t, scratch_array, 1024);
    sc_load_table_image(SKY_light_image_path(planet, t), LIGHT_IMAGE_MIN_DX, false, LIGHT_IMAGE_DY);
    SKY_fill_light_tables(skyc, t, scratch_array, 1024);
  }
  skyc.tables_loaded = 1;
}

// ---- each render ---------------------------------------------------------------------------------

// Adds a flash or tint to this render's colours (lights and water; with is_nite_vis the discs
// and clouds too; fog and dome by the atmosphere's opacity), each clamped to 0..1.
static void colors_inc(float r, float g, float b, int is_nite_vis) {
  const float seven_nm = 7.0f * con.nmtomtrs;
  // 0 at a visibility of 7 nm or more, where fog and dome take nothing of the tint; 3.5 nm gives
  // 0.5.
  const float opacity = seven_nm != 0.0f ? sc_clamp01(1.0f - atm.vis_sky / seven_nm) : 0.5f;
  const float add[3] = {r, g, b};
  for (int c = 0; c < 3; ++c) {
    skyc.lgt_amb[c] = sc_clamp01(skyc.lgt_amb[c] + add[c]);
    skyc.lgt_dir[c] = sc_clamp01(skyc.lgt_dir[c] + add[c]);
    if (is_nite_vis) {
      skyc.sun_col[c] = sc_clamp01(skyc.sun_col[c] + add[c]);
      skyc.mon_col[c] = sc_clamp01(skyc.mon_col[c] + add[c]);
    }
    skyc.wat_col[c] = sc_clamp01(skyc.wat_col[c] + add[c]);
    if (is_nite_vis) {
      skyc.cld_drk[c] = sc_clamp01(skyc.cld_drk[c] + add[c]);
      skyc.cld_lgt[c] = sc_clamp01(skyc.cld_lgt[c] + add[c]);
    }
    skyc.fog_col[c] = sc_clamp01(skyc.fog_col[c] + add[c] * opacity);
  }
  for (int b2 = 0; b2 < SKYC_ELE_BANDS; ++b2)
    for (int j = 0; j < SKYC_AZI_COLS; ++j)
      for (int c = 0; c < 3; ++c) {
        unsigned char& v = skyc.sky_256[b2][j][c];
        v = static_cast<unsigned char>(sc_clamp01(v / 255.0f + add[c] * opacity) * 255.0f);
      }
}

void SKYC_conditions_compute() {
  LIGT_build();
  // The returned sun and moon shares scale the light colours below.
  const sky_light_use_struct use = SKY_sun_moon_update(skyc);

  // Weather weights at the eye.
  const float vis_nm = atm.vis_sky * con.mtrstonm;
  sky_weather_in_struct win;
  win.sig_relat = skyc.view_sig_relat_rat;
  win.vis_sky_nm = vis_nm;
  win.eye_ele = ren.view_ele_msl;
  for (int l = 0; l < 2; ++l) {
    win.cld_type[l] = atm.cld_type[l];
    win.base_msl[l] = atm.base_h_MSL[l];
    win.tops_msl[l] = atm.tops_h_MSL[l];
  }
  float w[SKYC_WEATHER_TYPES];
  SKY_weather_weights(win, w);

  const float sun_the = skyc.lgt_the_sun_mon_any[0];
  const float hours = mnw.locl_time / 3600.0f;
  const sky_index_struct p = SKY_time_pixels(sun_the, hours);
  const sky_index_struct f = SKY_time_frames(sun_the, hours);
  const sky_index_struct a = SKY_azi_cols(skyc.del_psi_from_sun);

  // Light colours.
  const float m = fltlim(1.0f - use.moon_use_rat * (1.0f - use.moon_brt), use.moon_brt, 1.0f);
  // The upper neighbour is held to the last row, so rounding in the index cannot read past the
  // table.
  const int rows[2] = {p.ind1, std::min(p.ind2, SKYC_TIME_ROWS - 1)};
  const float rrat[2] = {p.rat1, p.rat2};
  for (int c = 0; c < 3; ++c) {
    float amb = 0, dir = 0, sun = 0, mon = 0, wat = 0, drk = 0, lgt = 0;
    for (int t = 0; t < SKYC_WEATHER_TYPES; ++t)
      for (int k = 0; k < 2; ++k) {
        // The weather weights and the two row shares each sum to 1, so the products do too and the
        // result is a true average.
        const float wr = w[t] * rrat[k];
        if (wr == 0.0f) continue;
        const int r = rows[k];
        amb += skyc.raw_sun_amb[t][r][c] * (use.sun_use_rat + use.moon_use_rat * use.moon_brt) * wr;
        // The moon's part of both lights is drawn from the sun's ambient table, scaled by the
        // moon's brightness.
        dir += (skyc.raw_sun_dir[t][r][c] * use.sun_use_rat +
                skyc.raw_sun_amb[t][r][c] * use.moon_use_rat * use.moon_brt) * wr;
        sun += skyc.raw_sun_col[t][r][c] * wr;
        mon += skyc.raw_mon_col[t][r][c] * wr;
        wat += skyc.raw_wat_col[t][r][c] * wr;
        drk += skyc.raw_cld_drk[t][r][c] * wr;
        lgt += skyc.raw_cld_lgt[t][r][c] * wr;
      }
    skyc.lgt_amb[c] = sc_clamp01(amb);
    skyc.lgt_dir[c] = sc_clamp01(dir);
    skyc.sun_col[c] = sc_clamp01(sun);
    skyc.mon_col[c] = sc_clamp01(mon);
    // Water, clouds and fog are dimmed by m while the discs are not. A moon share of 0.5 at
    // brightness 0.2 gives m = 1 - 0.5 * 0.8 = 0.6.
    skyc.wat_col[c] = sc_clamp01(wat) * m;
    skyc.cld_drk[c] = sc_clamp01(drk) * m;
    skyc.cld_lgt[c] = sc_clamp01(lgt) * m;
  }
  const int frames[2] = {f.ind1, std::min(f.ind2, SKYC_TIME_FRAMES - 1)};
  const float frat[2] = {f.rat1, f.rat2};
  for (int c = 0; c < 3; ++c) {
    float fog = 0.0f;
    for (int t = 0; t < SKYC_WEATHER_TYPES; ++t)
      for (int k = 0; k < 2; ++k) {
        const float wf = w[t] * frat[k];
        if (wf == 0.0f) continue;
        // Fog takes the dome's lowest band at the view's azimuth, so distant terrain fades into
        // the colour of the horizon behind it.
        fog += (skyc.raw_sky_256[t][frames[k]][a.ind1][0][c] * a.rat1 +
                skyc.raw_sky_256[t][frames[k]][a.ind2][0][c] * a.rat2) * wf;
      }
    skyc.fog_col[c] = sc_clamp01(fog / 255.0f) * m;
  }

  // The dome, in integers.
  const float fv = sc_clamp01(1.0f - 0.25f * (vis_nm - 1.0f));
  // The top of the dome darkens before the bottom as the air thins: at a ratio of 0.1 the top is
  // at 0.4 while the bottom is still at 1.
  skyc.sig_rat_top = sc_clamp01(1.0f + 4.0f * (skyc.view_sig_relat_rat - 0.25f));
  skyc.sig_rat_bot = sc_clamp01(1.0f + 20.0f * (skyc.view_sig_relat_rat - 0.05f));
  int weight[SKYC_WEATHER_TYPES][2];
  for (int t = 0; t < SKYC_WEATHER_TYPES; ++t)
    for (int k = 0; k < 2; ++k)
      weight[t][k] = static_cast<int>(frat[k] * w[t] * (1.0f - fv) * 256.0f);
  int fog_rgb[3];
  // The fog's share fv is already included here, and the table weights carry 1 - fv, so together
  // they make one whole.
  for (int c = 0; c < 3; ++c) fog_rgb[c] = static_cast<int>(skyc.fog_col[c] * fv * 255.0f);
  for (int b = 0; b < SKYC_ELE_BANDS; ++b) {
    const int sig_int =
        static_cast<int>((skyc.sig_rat_bot + b * (skyc.sig_rat_top - skyc.sig_rat_bot) / 15.0f) * 256.0f);
    for (int j = 0; j < SKYC_AZI_COLS; ++j)
      for (int c = 0; c < 3; ++c) {
        // The factor 256 brings the fog to the same scale as a table byte times its 8-bit weight.
        int sum = fog_rgb[c] * 256;
        for (int t = 0; t < SKYC_WEATHER_TYPES; ++t) {
          if (weight[t][0]) sum += skyc.raw_sky_256[t][frames[0]][j][b][c] * weight[t][0];
          if (weight[t][1]) sum += skyc.raw_sky_256[t][frames[1]][j][b][c] * weight[t][1];
        }
        // The shift removes both factors of 256: a byte of 200 at full weight and full density is
        // 200 * 256 * 256 >> 16 = 200. The largest sum, about 255 * 65536, fits an int.
        skyc.sky_256[b][j][c] = static_cast<unsigned char>(std::min((sum * sig_int) >> 16, 255));
      }
  }

  // Flashes of lightning and of the strobes, seen only in the dark.
  const float amb_lite =
      (skyc.lgt_amb[0] + skyc.lgt_amb[1] + skyc.lgt_amb[2] + skyc.lgt_dir[0] + skyc.lgt_dir[1] + skyc.lgt_dir[2]) / 6.0f;
  const float rat_lightning = LIGT_brt_rat_view() * skyc.view_sig_relat_rat;
  float rat_strobe = 0.0f;
  if (flt[0].str_inflash) {
    // The strobe lights up the sky only below 1 nm of visibility; at 0.5 nm it reaches half the
    // density ratio.
    rat_strobe = con.nmtomtrs != 0.0f
                     ? fltlim(skyc.view_sig_relat_rat * (1.0f - atm.vis_sky / con.nmtomtrs), 0.0f,
                              skyc.view_sig_relat_rat)
                     : 0.5f * skyc.view_sig_relat_rat;
  }
  const float rat_lite =
      sc_clamp01(rat_lightning + rat_strobe) * sc_clamp01(1.0f - 2.0f * amb_lite);
  // The flash fades with ambient light and is gone once amb_lite reaches 0.5.
  colors_inc(rat_lite, rat_lite, rat_lite, 0);
  // The large steps rely on the clamps: red and blue lights drop to 0 and green rises to 1,
  // whatever the blend gave.
  if (ren.night_vision_on) colors_inc(-10.0f, 10.0f, -10.0f, 1);

  if (skyc.tables_loaded) {
    // Taken before the density and glare factors below, so that glare does not switch lights on.
    r_manual_lighting = (skyc.lgt_amb[0] + skyc.lgt_dir[0]) * 0.5f;
    g_manual_lighting = (skyc.lgt_amb[1] + skyc.lgt_dir[1]) * 0.5f;
    b_manual_lighting = (skyc.lgt_amb[2] + skyc.lgt_dir[2]) * 0.5f;
  }

  // Strength of the light by the density of the air and the glare.
  const float unglared = sc_clamp01(1.0f - ren.glare_rat);
  // For ratios from 0 to 1 this is 0.4 times the ratio and dir_k is 1 minus that, before glare. At
  // 0.5 the split is 0.2 and 0.8: thin air scatters less, so direct light gains.
  const float amb_k = fltlim((skyc.view_sig_earth_rat - 1.0f) * 0.4f + 0.4f, 0.0f, 0.4f) * unglared;
  const float dir_k = fltlim(0.6f + 0.4f * (1.0f - skyc.view_sig_earth_rat), 0.6f, 1.0f) * unglared;
  for (int c = 0; c < 3; ++c) {
    skyc.lgt_amb[c] *= amb_k;
    skyc.lgt_dir[c] *= dir_k;
  }

  // Light switches.
  skyc.lite_rat_on_priv = SKY_lite_rat_on(r_manual_lighting, g_manual_lighting, b_manual_lighting);
  // The thresholds differ, so aircraft lights come on slightly before car lights as it darkens.
  skyc.car_lites_on_priv = skyc.lite_rat_on_priv > 0.3f ? 1 : 0;
  skyc.plane_lites_on_priv = skyc.lite_rat_on_priv > 0.25f ? 1 : 0;
  bool low_overcast = false;
  // The airport index is checked before vec_apt is read, so without a valid local airport the
  // overcast does not count.
  if (atm.cld_type[0] == 5 && msc.loc_apt_wrl >= 0 &&
      msc.loc_apt_wrl < static_cast<int>(vec_apt.size()))
    low_overcast = atm.base_h_MSL[0] < vec_apt[msc.loc_apt_wrl].ele + 2000.0f * con.fttomtrs;
  // Any one of darkness, reported visibility under 5 nm or low overcast is enough, so runway
  // lights can burn by day.
  skyc.runway_lites_on_priv =
      skyc.lite_rat_on_priv > 0.0f || atm.vis_rep < 5.0f * con.nmtomtrs || low_overcast ? 1 : 0;
  skyc.cockpit_lites_on_priv = skyc.lite_rat_on_priv > 0.25f &&
                                  flt[0].fail_stat[kScFailPanelLights] != FLT_FAILED &&
                                  flt[0].fail_stat[kScFailInstrumentLights] != FLT_FAILED &&
                                  tot_volt_avail(0) > 0.1f
                              ? 1
                              : 0;
}

void SKYC_conditions_update() {
  SKYC_conditions_compute();
  OGL_setstate(fog_off, 1, lit_off, blend_none, depth_test_off, depth_write_off);
  // The dome is packed tightly, 64 texels a row, unlike the 1024-texel rows of a loaded image;
  // scratch_dx and scratch_dy must therefore be set before the upload.
  std::memcpy(scratch_array, skyc.sky_256, sizeof skyc.sky_256);
  scratch_dx = SKYC_AZI_COLS;
  scratch_dy = SKYC_ELE_BANDS;
  tman.load_texture(1, kScLoadTexture, TEX_REF_SKY_DOME, FILTER_RGB, "scratch_array-t_sky_dome");
}
