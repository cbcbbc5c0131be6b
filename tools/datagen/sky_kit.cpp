// The sky kit: the painted colour tables of the sky and the light for each weather type and
// planet.
//
// A sky image is 64 x 256: row 16 f + b (counted from the bottom) is time frame f (night, dawn,
// day at frames 7 and 8, dusk, night) and elevation band b (0 the horizon); column 32 looks
// towards the sun. A light image is 64 x 512: one row per time row, night at both ends and full
// day at rows 255 and 256; the programs sample columns 3, 8, ... 38, each the centre of a 5-texel
// band of one colour.
#include <cmath>
#include <filesystem>

#include "core/hl_types.h"
#include "shell/image_files.h"
#include "shell/macibm_init.h"
#include "tools/datagen/datagen.h"
#include "tools/png/png_writer.h"

namespace {

constexpr int kSkyDx = 64, kSkyDy = 256, kLightDx = 64, kLightDy = 512;
constexpr int kLoadCanvas = -101;

struct sky_rgb {
  float r, g, b;
};

sky_rgb mix(sky_rgb a, sky_rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
sky_rgb scale(sky_rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
float clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

// The look of one table pair.
struct sky_style_struct {
  const char* planet;  // "Earth" or "Mars"
  const char* type;    // clean, misty, foggy, hialt, ocast
  sky_rgb day_top, day_hor, night_top, night_hor, glow;
  float glow_k;                  // strength of the dawn and dusk glow on the sun's side
  sky_rgb amb, dir, disc, water, cloud_dark, cloud_lit;  // full-day light colours
  float dim;                     // night and dusk scale of the light (overcast dims more)
};

const sky_style_struct kStyles[] = {
    {"Earth", "clean", {55, 105, 200}, {175, 205, 235}, {2, 4, 14}, {12, 16, 32},
     {250, 140, 60}, 0.75f, {255, 255, 255}, {255, 255, 255}, {255, 250, 230}, {40, 85, 115},
     {130, 135, 148}, {250, 250, 250}, 1.0f},
    {"Earth", "misty", {140, 165, 200}, {205, 212, 222}, {6, 8, 16}, {18, 20, 30},
     {240, 170, 120}, 0.5f, {215, 215, 220}, {235, 232, 225}, {250, 240, 225}, {70, 95, 115},
     {150, 152, 160}, {240, 240, 240}, 0.9f},
    {"Earth", "foggy", {172, 172, 176}, {182, 182, 186}, {10, 10, 12}, {14, 14, 16},
     {200, 180, 160}, 0.2f, {200, 200, 202}, {190, 190, 192}, {230, 225, 215}, {90, 98, 104},
     {160, 160, 164}, {215, 215, 218}, 0.8f},
    {"Earth", "hialt", {8, 28, 110}, {90, 130, 215}, {0, 0, 6}, {6, 10, 26},
     {240, 130, 70}, 0.6f, {150, 160, 190}, {255, 255, 250}, {255, 255, 245}, {25, 60, 100},
     {120, 128, 150}, {255, 255, 255}, 1.0f},
    {"Earth", "ocast", {108, 110, 118}, {126, 128, 134}, {3, 3, 5}, {8, 8, 10},
     {150, 130, 120}, 0.15f, {150, 152, 158}, {120, 122, 128}, {200, 200, 200}, {55, 65, 72},
     {95, 97, 104}, {150, 152, 158}, 0.6f},
    {"Mars", "clean", {185, 135, 85}, {222, 182, 132}, {4, 3, 6}, {14, 10, 12},
     {120, 142, 175}, 0.8f, {215, 185, 150}, {255, 235, 205}, {245, 240, 230}, {90, 70, 55},
     {150, 115, 90}, {235, 205, 170}, 1.0f},
    {"Mars", "hialt", {90, 62, 42}, {185, 145, 105}, {1, 1, 3}, {8, 6, 8},
     {110, 135, 170}, 0.6f, {170, 150, 130}, {255, 245, 225}, {250, 245, 235}, {70, 55, 45},
     {130, 105, 85}, {240, 215, 185}, 1.0f},
};

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string style_path(const sky_style_struct& st, const char* kind) {
  return DATAGEN_folder_literal(&bmp_path) + "skycolors:" + st.planet + ":" + kind + "_colors_" +
         lower(st.planet) + "_" + st.type + ".png";
}

const sky_style_struct* style_of(const std::string& path) {
  for (const sky_style_struct& st : kStyles)
    if (style_path(st, "sky") == path || style_path(st, "light") == path) return &st;
  return nullptr;
}

// Daylight of sky frame f (0 night .. 1 day) and its glow (dawn and dusk only).
float frame_day(int f) {
  const float d = f <= 7 ? (f - 1.0f) / 6.0f : (14.0f - f) / 6.0f;
  return clamp01(d);
}
float frame_glow(int f) {
  const float d = f <= 7 ? (f - 0.5f) / 7.0f : (14.5f - f) / 7.0f;
  return d > 0.0f && d < 1.0f ? std::sin(3.14159265f * d) : 0.0f;
}

void put(std::vector<unsigned char>* px, int dx, int x, int y, sky_rgb c) {
  unsigned char* p = &(*px)[(static_cast<size_t>(y) * dx + x) * 3];
  p[0] = static_cast<unsigned char>(std::lround(std::fmin(std::fmax(c.r, 0.0f), 255.0f)));
  p[1] = static_cast<unsigned char>(std::lround(std::fmin(std::fmax(c.g, 0.0f), 255.0f)));
  p[2] = static_cast<unsigned char>(std::lround(std::fmin(std::fmax(c.b, 0.0f), 255.0f)));
}

std::vector<unsigned char> paint_sky(const sky_style_struct& st) {
  std::vector<unsigned char> px(static_cast<size_t>(kSkyDx) * kSkyDy * 3);
  for (int f = 0; f < 16; ++f) {
    const float day = frame_day(f), glow = frame_glow(f);
    for (int b = 0; b < 16; ++b) {
      const float e = std::pow(b / 15.0f, 0.7f);
      const sky_rgb d = mix(st.day_hor, st.day_top, e), n = mix(st.night_hor, st.night_top, e);
      const sky_rgb base = mix(n, d, day);
      for (int j = 0; j < kSkyDx; ++j) {
        const float sun_side = 0.5f + 0.5f * std::cos(2.0f * 3.14159265f * (j - 32) / 64.0f);
        const float low = (1.0f - b / 15.0f);
        sky_rgb c = mix(base, {255, 255, 250}, 0.12f * sun_side * low * day);
        c = mix(c, st.glow, st.glow_k * glow * sun_side * sun_side * low * low);
        put(&px, kSkyDx, j, 16 * f + b, c);
      }
    }
  }
  return px;
}

// Daylight of light row r: night at both ends, full day once the sun is 2 degrees up. Earth's
// clear full day is white: the programs scale the ambient and directional light themselves, and
// windows and panels are drawn in the full-day light undimmed.
float row_day(int r) {
  const float the = r < 256 ? r / 16.0f - 10.0f : (511 - r) / 16.0f - 10.0f;
  return clamp01((the + 6.0f) / 8.0f);
}

std::vector<unsigned char> paint_light(const sky_style_struct& st) {
  std::vector<unsigned char> px(static_cast<size_t>(kLightDx) * kLightDy * 3);
  const sky_rgb warm = {255, 150, 80};
  for (int r = 0; r < kLightDy; ++r) {
    const float day = row_day(r);
    const float dusk = day > 0.0f && day < 1.0f ? std::sin(3.14159265f * day) : 0.0f;
    const float k = st.dim * day + (1.0f - st.dim) * day * day;
    const sky_rgb cols[8] = {
        mix(scale(st.amb, 0.05f), scale(st.amb, 0.04f + 0.96f * k), 1.0f),
        mix(scale(st.dir, k), scale(warm, k), 0.5f * dusk),
        mix(mix(scale(st.disc, 0.6f), st.disc, day), warm, 0.8f * dusk),
        mix({200, 200, 212}, {236, 236, 242}, day),
        mix(scale(st.water, 0.12f), st.water, day),
        mix(scale(st.cloud_dark, 0.08f), st.cloud_dark, day),
        mix(mix(scale(st.cloud_lit, 0.08f), st.cloud_lit, day), warm, 0.4f * dusk),
        mix({40, 44, 60}, {60, 64, 80}, day)};
    for (int x = 0; x < kLightDx; ++x) {
      const int band = std::min((x - 1 < 0 ? 0 : (x - 1) / 5), 7);
      put(&px, kLightDx, x, r, cols[band]);
    }
  }
  return px;
}

// The file's pixels through the programs' own reader, rows from the bottom; empty if unread.
std::vector<unsigned char> read_back(const std::string& path, int* dx, int* dy) {
  if (!scratch_array) MACIBM_align_image_areas();
  unsigned char bytes = 3;
  int dx_tot = 0, dy_tot = 0;
  *dx = *dy = 0;
  if (!load_png_into_scratch(path, 0, kLoadCanvas, bytes, 0, dx, dy, &dx_tot, &dy_tot, true))
    return {};
  if (bytes != 3 || *dx > 1024 || *dy > 1024) return {};
  std::vector<unsigned char> px(static_cast<size_t>(*dx) * *dy * 3);
  for (int y = 0; y < *dy; ++y)
    std::copy(scratch_array + static_cast<size_t>(y) * 1024 * 3,
              scratch_array + static_cast<size_t>(y) * 1024 * 3 + *dx * 3,
              px.begin() + static_cast<long>(y) * *dx * 3);
  return px;
}

int channels_of(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  unsigned char head[26] = {};
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (n < 26 || head[24] != 8) return 0;
  return head[25] == 2 ? 3 : head[25] == 6 ? 4 : 0;
}

}  // namespace

std::vector<std::string> DATAGEN_sky_files() {
  std::vector<std::string> out;
  for (const sky_style_struct& st : kStyles) {
    out.push_back(style_path(st, "sky"));
    out.push_back(style_path(st, "light"));
  }
  return out;
}

std::string DATAGEN_make_sky_file(const std::string& tree, const datagen_file_struct& file) {
  const sky_style_struct* st = style_of(file.path);
  if (!st) return "not a table of the sky kit";
  const bool sky = file.path.find(":sky_colors_") != std::string::npos;
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (ec) return "cannot create the folder of " + path + ": " + ec.message();
  const std::vector<unsigned char> px = sky ? paint_sky(*st) : paint_light(*st);
  return PNGW_write_texels(path, sky ? kSkyDx : kLightDx, sky ? kSkyDy : kLightDy, 3, px.data());
}

void DATAGEN_verify_sky_file(const std::string& tree, const datagen_file_struct& file,
                             std::vector<std::string>* faults) {
  const auto fault = [&](const std::string& what) { faults->push_back(file.path + ": " + what); };
  const std::string path = DATAGEN_tree_path(tree, file.path);
  const bool sky = file.path.find(":sky_colors_") != std::string::npos;
  if (channels_of(path) != 3) return fault("not a three-channel image");
  int dx = 0, dy = 0;
  const std::vector<unsigned char> px = read_back(path, &dx, &dy);
  if (px.empty()) return fault("the programs' reader cannot read it");
  const auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * dx + x) * 3]; };
  const auto sum = [&](int x, int y) { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2]; };
  if (sky) {
    if (dx != kSkyDx || dy != kSkyDy) return fault("a sky table must be exactly 64 x 256");
    // Earth's dawn is warmer (red over blue) towards the sun near the horizon; Mars's bluer.
    const int dawn = 16 * 3 + 1;
    const int warm_sun = at(32, dawn)[0] - at(32, dawn)[2], warm_away = at(0, dawn)[0] - at(0, dawn)[2];
    const bool mars = file.path.find(":Mars:") != std::string::npos;
    if (!mars && !(warm_sun > warm_away)) fault("the dawn sky is not warmer towards the sun");
    if (mars && !(warm_sun < warm_away)) fault("the dawn sky is not bluer towards the sun");
    if (file.path.find("sky_colors_earth_clean") != std::string::npos) {
      const int noon = 16 * 7;
      const auto blue = [&](int y) { return 2 * at(0, y)[2] - at(0, y)[0] - at(0, y)[1]; };
      if (!(blue(noon + 15) > blue(noon))) fault("the noon sky's top is not bluer than its horizon");
    }
    return;
  }
  if (dx < 39 || dy != kLightDy) return fault("a light table must be 512 rows and 39 columns or more");
  for (int col = 3; col <= 38; col += 5) {
    if (!(sum(col, 255) > sum(col, 0)))
      fault("column " + std::to_string(col) + " is not brighter at noon than at midnight");
    for (int x = col - 2; x <= col + 2; ++x)
      if (sum(x, 300) != sum(col, 300)) {
        fault("column " + std::to_string(col) + " is not the centre of a band of one colour");
        break;
      }
  }
}
