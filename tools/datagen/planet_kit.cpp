// The planet kit: each planet's star catalogue and its two half-globe images.
//
// The catalogue is synthesised, no real sky: stars spread evenly over the sphere (declination
// from asin of an even draw), brightness numbers from -1 to 8 with the faint ones far more
// numerous, written brightest first, then the closing record past 24 hours and the end line.
// The half-globes are the planet's surface in plate carree, the west image longitudes -180..0 and
// the east image 0..180, painted from one wrapping noise field over the whole globe so the two
// images join at the prime meridian and at the date line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/hl_types.h"
#include "render/star.h"
#include "shell/image_files.h"
#include "shell/macibm_init.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/raster.h"
#include "tools/datagen/world_art_local.h"
#include "tools/png/png_writer.h"

namespace planet_kit {

constexpr int kStarCount = 2000;
constexpr float kMagBright = -1.0f, kMagFaint = 8.0f;
// Star counts grow by this factor per magnitude (10^0.35): faint stars far outnumber bright ones.
constexpr float kMagSlope = 0.35f;
constexpr int kGlobeSide = 512;
constexpr int kLoadCanvas = -101;

const char* const kGlobeNames[] = {"earth1.png", "earth2.png", "mars1.png", "mars2.png"};

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool is_mars(const std::string& path) {
  return path.find(":Mars ") != std::string::npos || path.find(":mars") != std::string::npos;
}

std::string make_dirs_for(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return ec ? "cannot create the folder of " + path + ": " + ec.message() : "";
}

// ---- star catalogue -----------------------------------------------------------------------------

struct star_rec {
  double ra_h, dec_deg, mag;
};

std::string catalogue_text(bool mars) {
  raster_random_class rnd(mars ? 7411u : 7401u);
  const auto draw = [&rnd] { return (rnd.next() + 0.5) / 32768.0; };
  std::vector<star_rec> stars(kStarCount);
  const double span = std::pow(10.0, kMagSlope * (kMagFaint - kMagBright)) - 1.0;
  for (star_rec& s : stars) {
    s.ra_h = 24.0 * draw();
    s.dec_deg = std::asin(2.0 * draw() - 1.0) * 57.29577951308232;
    // Inverse of the cumulative count, which grows as 10^(slope m).
    s.mag = kMagBright + std::log10(1.0 + draw() * span) / kMagSlope;
  }
  std::stable_sort(stars.begin(), stars.end(),
                   [](const star_rec& a, const star_rec& b) { return a.mag < b.mag; });
  std::ostringstream out;
  out << "I\n740 Version - synthetic star catalogue, brightest first.\n";
  char line[96];
  int label = 1;
  for (const star_rec& s : stars) {
    std::snprintf(line, sizeof line, "%.5f %.4f %.2f S%04d\n", s.ra_h, s.dec_deg, s.mag, label++);
    out << line;
  }
  // The closing record ends the faintest band's list; its brightness crosses no band.
  std::snprintf(line, sizeof line, "25.00000 0.0000 %.2f END\n", stars.back().mag);
  out << line << "99\n";
  return out.str();
}

// Counts what the programs' parser makes of a catalogue.
class star_count_sink_class : public star_sink_class {
 public:
  void begin_band(int band) override {
    current = band;
    ++lists;
  }
  void vertex(float, float, float) override {
    if (current >= 0 && current < STAR_BANDS) ++stars[current];
  }
  void end_list() override { current = -1; }

  int current = -1, lists = 0;
  int stars[STAR_BANDS] = {};
};

// ---- half-globes --------------------------------------------------------------------------------

struct rgb_f {
  float r, g, b;
};
rgb_f mix(rgb_f a, rgb_f b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The globe's colour at u (0..1 from the date line eastwards) and latitude (degrees).
rgb_f globe_colour(bool mars, float u, float lat) {
  using world_art::wrap_fbm;
  const float v = (lat + 90.0f) / 180.0f;
  const float polar = std::fabs(lat) / 90.0f;
  // The noise lattice wraps in u; in v a period of 4 over a 0..1 range never wraps visibly.
  const float n = wrap_fbm(mars ? 9102u : 9101u, u, v * 0.5f, 4, 4);
  const float fine = wrap_fbm(mars ? 9202u : 9201u, u, v * 0.5f, 16, 3);
  if (!mars) {
    const bool land = n > 0.53f;
    rgb_f c = land ? mix(rgb_f{70, 110, 50}, rgb_f{150, 130, 90}, (n - 0.53f) * 5.0f + fine * 0.4f)
                   : mix(rgb_f{10, 35, 90}, rgb_f{25, 70, 130}, n * 1.6f + fine * 0.2f - 0.3f);
    const float ice = (polar - 0.78f + (fine - 0.5f) * 0.12f) * 8.0f;
    return mix(c, rgb_f{235, 240, 245}, ice);
  }
  rgb_f c = mix(rgb_f{190, 110, 55}, rgb_f{120, 60, 35}, (n - 0.45f) * 4.0f + (fine - 0.5f) * 0.5f);
  const float cap = (polar - 0.86f + (fine - 0.5f) * 0.08f) * 10.0f;
  return mix(c, rgb_f{240, 235, 228}, cap);
}

std::vector<unsigned char> paint_half_globe(bool mars, bool east) {
  std::vector<unsigned char> px(static_cast<size_t>(kGlobeSide) * kGlobeSide * 3);
  for (int y = 0; y < kGlobeSide; ++y) {
    const float lat = -90.0f + 180.0f * static_cast<float>(y) / (kGlobeSide - 1);  // row 0 south
    for (int x = 0; x < kGlobeSide; ++x) {
      const float u = (east ? 0.5f : 0.0f) + 0.5f * static_cast<float>(x) / (kGlobeSide - 1);
      const rgb_f c = globe_colour(mars, u, lat);
      unsigned char* p = &px[(static_cast<size_t>(y) * kGlobeSide + x) * 3];
      p[0] = static_cast<unsigned char>(std::lround(std::clamp(c.r, 0.0f, 255.0f)));
      p[1] = static_cast<unsigned char>(std::lround(std::clamp(c.g, 0.0f, 255.0f)));
      p[2] = static_cast<unsigned char>(std::lround(std::clamp(c.b, 0.0f, 255.0f)));
    }
  }
  return px;
}

// An image through the programs' own reader, rows from the bottom; empty if unread.
std::vector<unsigned char> read_back(const std::string& path, int* dx, int* dy, int* dx_tot,
                                     int* dy_tot) {
  if (!scratch_array) MACIBM_align_image_areas();
  unsigned char bytes = 3;
  *dx = *dy = *dx_tot = *dy_tot = 0;
  if (!load_png_into_scratch(path, 0, kLoadCanvas, bytes, 0, dx, dy, dx_tot, dy_tot, true))
    return {};
  if (bytes != 3 || *dx > 1024 || *dy > 1024 || *dx <= 0 || *dy <= 0) return {};
  std::vector<unsigned char> px(static_cast<size_t>(*dx) * *dy * 3);
  for (int y = 0; y < *dy; ++y)
    std::copy(scratch_array + static_cast<size_t>(y) * 1024 * 3,
              scratch_array + static_cast<size_t>(y) * 1024 * 3 + *dx * 3,
              px.begin() + static_cast<long>(y) * *dx * 3);
  return px;
}

}  // namespace planet_kit

std::vector<std::string> DATAGEN_planet_files() {
  std::vector<std::string> out;
  for (const std::string* folder : {&ear_path, &mar_path})
    out.push_back(DATAGEN_folder_literal(folder) + "astro.dat");
  for (const char* name : planet_kit::kGlobeNames)
    out.push_back(DATAGEN_folder_literal(&bmp_path) + name);
  return out;
}

std::string DATAGEN_star_catalogue(bool mars) { return planet_kit::catalogue_text(mars); }

std::string DATAGEN_make_planet_file(const std::string& tree, const datagen_file_struct& file) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  const std::string dirs = planet_kit::make_dirs_for(path);
  if (!dirs.empty()) return dirs;
  const bool mars = planet_kit::is_mars(file.path);
  if (planet_kit::ends_with(file.path, "astro.dat")) {
    std::ofstream out(path, std::ios::binary);
    out << planet_kit::catalogue_text(mars);
    out.close();
    return out ? "" : "cannot write " + path;
  }
  const bool east = planet_kit::ends_with(file.path, "2.png");
  const std::vector<unsigned char> px = planet_kit::paint_half_globe(mars, east);
  return PNGW_write_texels(path, planet_kit::kGlobeSide, planet_kit::kGlobeSide, 3, px.data());
}

void DATAGEN_verify_planet_file(const std::string& tree, const datagen_file_struct& file,
                                std::vector<std::string>* faults) {
  const auto fault = [&](const std::string& what) { faults->push_back(file.path + ": " + what); };
  const std::string path = DATAGEN_tree_path(tree, file.path);
  if (planet_kit::ends_with(file.path, "astro.dat")) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    planet_kit::star_count_sink_class sink;
    if (!STAR_parse(bytes, static_cast<long>(text.size()), sink))
      return fault("the star reader refuses its header");
    for (int b = 0; b < STAR_BANDS; ++b)
      if (sink.stars[b] == 0) fault("brightness band " + std::to_string(b) + " is empty");
    // The closing record must be the last record: the line right before the end line.
    const size_t end_line = text.rfind("\n99\n");
    const size_t last = end_line == std::string::npos ? end_line : text.rfind('\n', end_line - 1);
    if (end_line == std::string::npos || last == std::string::npos)
      return fault("no end line after the stars");
    const double ra_h = std::atof(text.c_str() + last + 1);
    if (!(ra_h > 24.0)) fault("the last record is a star, not the closing record");
    int closing = 0;
    const size_t first_star = text.find('\n', text.find('\n') + 1) + 1;  // past the header
    for (size_t at = first_star; at > 0 && at < end_line; at = text.find('\n', at) + 1)
      if (std::atof(text.c_str() + at) > 24.0) ++closing;
    if (closing != 1) fault("stars follow the closing record");
    return;
  }
  int dx = 0, dy = 0, dx_tot = 0, dy_tot = 0;
  const std::vector<unsigned char> px = planet_kit::read_back(path, &dx, &dy, &dx_tot, &dy_tot);
  if (px.empty()) return fault("the programs' reader cannot read it as RGB");
  if (dx != planet_kit::kGlobeSide || dy != planet_kit::kGlobeSide)
    return fault("a half-globe must be 512 x 512");
  if (dx != dx_tot || dy != dy_tot) fault("sides are not powers of two");
  // The west image (name ending in 1) carries the seam check for the pair: its east column is
  // the prime meridian, the east image's west column.
  if (!planet_kit::ends_with(file.path, "1.png")) return;
  std::string partner_rel = file.path;
  partner_rel[partner_rel.size() - 5] = '2';
  int pdx = 0, pdy = 0, ptx = 0, pty = 0;
  const std::vector<unsigned char> east =
      planet_kit::read_back(DATAGEN_tree_path(tree, partner_rel), &pdx, &pdy, &ptx, &pty);
  if (east.empty() || pdx != dx || pdy != dy) return fault("its east half cannot be read");
  for (int y = 0; y < dy; ++y)
    for (int k = 0; k < 3; ++k) {
      const int w = px[(static_cast<size_t>(y) * dx + dx - 1) * 3 + k];
      const int e = east[(static_cast<size_t>(y) * dx) * 3 + k];
      if (std::abs(w - e) > 1)
        return fault("the halves do not join at the prime meridian (row " + std::to_string(y) + ")");
    }
}
