// The land-use table of the legacy tiles: one table in code, written as the text file and read
// back through the tile reader's own table reader.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <set>
#include <algorithm>
#include <cmath>

#include "core/hl_types.h"
#include "scenery/build/env_landuse.h"
#include "scenery/build/env_texturing.h"
#include "tools/png/png_writer.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"

// Keeps the legacy tiles' land-use records in code, writes them as a text file and paints two
// images for each texture they name. The record list feeds the text file, the list of image files
// and the check, which reads the file back and compares it with the same records. The images are
// drawn from noise seeded by the texture name, so a name gives the same picture on each run. The
// painters learn the texture and the kind of image from the file name alone, so lister, painters
// and check must keep one naming scheme.
const std::vector<datagen_land_use_struct>& DATAGEN_land_use_records() {
  static const std::vector<datagen_land_use_struct> records = [] {
    // A dozen textures shared by the ordinary numbers, in bands so neighbouring numbers look
    // alike; water lies at the bottom of every stack, town and city on top.
    static const char* const kTextures[] = {"grass", "farmland", "meadow", "scrub", "forest",
                                            "marsh", "sand",     "rock",   "tundra", "snow"};
    std::vector<datagen_land_use_struct> r;
    r.push_back({"ocean", 14, "water"});
    r.push_back({"lake", 15, "water"});
    // The numbers 1, 14 and 15 are left out because they have records of their own, and 76 to 79
    // get none. That makes 1 + 12 + 60 = 73 ordinary records; with two for water and five for town
    // and city the table has the 80 that the check compares with ENV_LANDUSE_RECORDS.
    std::vector<int> numbers = {0};
    for (int n = 2; n <= 13; ++n) numbers.push_back(n);
    for (int n = 16; n <= 75; ++n) numbers.push_back(n);
    for (int n : numbers) {
      // Eight neighbouring numbers share a texture: 16 to 23 give index 2, meadow, and 72 to 75
      // give 9, snow. As 75 is the largest number here, the remainder would matter only for a
      // longer range.
      const char* tex = kTextures[(n / 8) % 10];
      r.push_back({tex, n, tex});
    }
    r.push_back({"town", 1, "town"});
    r.push_back({"city", 80, "city"});
    r.push_back({"city_dense", 81, "city"});
    r.push_back({"city_grid", 82, "city"});
    r.push_back({"city_core", 83, "city"});
    return r;
  }();
  return records;
}

std::string DATAGEN_land_use_path() {
  return DATAGEN_folder_literal(&bmp_path) + ENV_LANDUSE_FILE;
}

std::string DATAGEN_land_use_bytes() {
  std::string out = "I\n3 version\n";
  out += "Land-use table of the legacy environment tiles.\n";
  out += "Each record: a description word, the land-use number (0 to 97), the texture name.\n";
  out += "The base texture is terrain:<name>0_000.png, its border terrain:<name>0_000_C.png.\n";
  out += "Later records lie higher in a cell's stack of textures.\n";
  out += "Water (14, 15) comes first; town and city last.\n";
  for (const datagen_land_use_struct& r : DATAGEN_land_use_records())
    out += std::string(r.word) + " " + std::to_string(r.number) + " " + r.texture + "\n";
  return out;
}

std::string DATAGEN_make_land_use(const std::string& tree, const datagen_file_struct& file) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  // An error is not looked at here: if the folder is missing, the open below fails and the
  // stream's state reports it.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::string bytes = DATAGEN_land_use_bytes();
  // Binary mode keeps the line ends as the bytes have them. The check needs that, since it
  // compares the first line with a bare "I".
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing flushes the buffer, so a write that fails late still shows in the state tested on the
  // next line.
  out.close();
  return out ? "" : "cannot write";
}

void DATAGEN_verify_land_use(const std::string& tree, const datagen_file_struct& file,
                             std::vector<std::string>* faults) {
  const auto fault = [&](const std::string& what) { faults->push_back(file.path + ": " + what); };
  std::ifstream in(DATAGEN_tree_path(tree, file.path), std::ios::binary);
  std::string letter, version;
  std::getline(in, letter);
  std::getline(in, version);
  // rfind with position 0 tests the start of the line only. A wrong header ends the check, because
  // the table reader takes over the stream right after these two lines.
  if (letter != "I" || version.rfind("3 ", 0) != 0) return fault("header is not \"I\", \"3 ...\"");
  std::map<int, std::string> paths;
  std::map<int, int> ranks;
  ENV_read_land_use_stream(in, file.path, &paths, &ranks);
  if (DATAGEN_land_use_records().size() != ENV_LANDUSE_RECORDS) fault("not 80 records");
  for (int n : {14, 15, 1, 80, 81, 82, 83})
    if (!paths.count(n)) fault("land use " + std::to_string(n) + " missing");
  std::map<int, std::string> first;
  for (const datagen_land_use_struct& r : DATAGEN_land_use_records())
    first.emplace(r.number, std::string("terrain:") + r.texture + "0_000");
  // Comparing the whole maps catches a missing number, an extra one and a changed path alike.
  if (paths != first) fault("the base paths read back differ from the table");
  for (const auto& [n, path] : paths) {
    if (n < 0 || n > ENV_LANDUSE_MAX) fault("land use " + std::to_string(n) + " out of range");
    if (n == 14 || n == 15) continue;
    // A path such as terrain:grass0_000 stands for two files, terrain:grass0_000.png and
    // terrain:grass0_000_C.png; both must exist in the tree.
    for (const char* ext : {".png", "_C.png"}) {
      const std::string image = DATAGEN_folder_literal(&bmp_path) + path + ext;
      if (!std::filesystem::exists(DATAGEN_tree_path(tree, image)))
        fault("land use " + std::to_string(n) + " has no " + image);
    }
  }
}

// ---- the land-use images ------------------------------------------------------------------------

namespace {

constexpr int kColourSide = 256;
constexpr int kAtlasW = 512, kAtlasH = 128, kAtlasTile = 64;

struct lu_colour_struct {
  const char* name;
  int r, g, b;
};
// The base colour of each texture name; names not listed take a neutral green.
constexpr lu_colour_struct kLuColours[] = {
    {"water", 40, 70, 110},   {"grass", 92, 130, 60},  {"farmland", 150, 140, 80},
    {"meadow", 110, 150, 70}, {"scrub", 120, 115, 70}, {"forest", 45, 85, 40},
    {"marsh", 85, 100, 70},   {"sand", 205, 185, 140}, {"rock", 125, 118, 108},
    {"tundra", 150, 150, 125}, {"snow", 235, 238, 245}, {"town", 150, 140, 130},
    {"city", 130, 128, 125},
};

// Unsigned arithmetic wraps by definition, so the same three inputs give the same value on each
// platform.
uint32_t lu_hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Value noise 0..1 on a lattice of `cells` across the width, wrapping from right to left, so the
// image repeats sideways without a seam.
float lu_noise(float u, float v, int cells, uint32_t seed) {
  const float x = u * cells, y = v * cells;
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const float fx = x - x0, fy = y - y0;
  // With 8 cells, column 8 reads column 0 again, which closes the image sideways; rows are not
  // wrapped.
  auto at = [&](int i, int j) {
    return static_cast<float>(lu_hash(uint32_t(((i % cells) + cells) % cells), uint32_t(j), seed) &
                              0xffff) / 65535.0f;
  };
  // These weights have zero slope at 0 and 1, so the lattice lines do not show as creases; 0.25
  // becomes 0.15625 and 0.5 stays.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

// The weights add up to 1, so the sum stays within 0..1 like its parts; the painters' brightness
// and cover ranges count on that.
float lu_fractal(float u, float v, uint32_t seed) {
  return 0.5f * lu_noise(u, v, 8, seed) + 0.3f * lu_noise(u, v, 32, seed + 1) +
         0.2f * lu_noise(u, v, 128, seed + 2);
}

uint32_t lu_seed(const std::string& name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// For example, grass0_000_C.png has 16 characters; less 6 for _C.png and 5 for 0_000, the first 5
// remain, grass. The subtraction is unsigned, so the path must have the form
// DATAGEN_land_use_images gives it.
std::string lu_name_of(const std::string& path, bool* border) {
  std::string leaf = path.substr(path.rfind(':') + 1);
  *border = leaf.size() > 6 && leaf.compare(leaf.size() - 6, 6, "_C.png") == 0;
  return leaf.substr(0, leaf.size() - (*border ? 6 : 4) - 5);  // drop "0_000" too
}

std::string lu_paint_colour(const std::string& name, const std::string& path) {
  lu_colour_struct c{"", 100, 130, 70};
  for (const lu_colour_struct& k : kLuColours)
    if (name == k.name) c = k;
  const uint32_t seed = lu_seed(name);
  std::vector<unsigned char> texels(size_t(kColourSide) * kColourSide * 3);
  for (int y = 0; y < kColourSide; ++y)
    for (int x = 0; x < kColourSide; ++x) {
      const float n = lu_fractal(float(x) / kColourSide, float(y) / kColourSide, seed);
      // Noise moves the brightness between 0.75 and 1.25; snow's blue of 245 could reach 306,
      // hence the cap at 255 below.
      const float k = 0.75f + 0.5f * n;
      unsigned char* t = &texels[(size_t(y) * kColourSide + x) * 3];
      t[0] = static_cast<unsigned char>(std::min(255.0f, c.r * k));
      t[1] = static_cast<unsigned char>(std::min(255.0f, c.g * k));
      t[2] = static_cast<unsigned char>(std::min(255.0f, c.b * k));
    }
  return PNGW_write_texels(path, kColourSide, kColourSide, 3, texels.data());
}

// The border atlas: tile (column, row) of border index k is full at the corners that carry the
// land use and fades, with some noise, towards the others; the tiles (5, 0) and (6, 0) stay empty.
std::string lu_paint_border(const std::string& name, const std::string& path) {
  const uint32_t seed = lu_seed(name) ^ 0x5a5a5a5au;
  std::vector<unsigned char> texels(size_t(kAtlasW) * kAtlasH, 0);
  for (int index = 1; index <= 14; ++index) {
    const float(*st)[2] = st_of_border_texes[index - 1];
    // The index's first texture coordinate pair is turned into a tile position. Adding 0.5 rounds,
    // so 0.375 gives column 3 even when the product falls a little short.
    const int column = static_cast<int>(st[0][0] * 8.0f + 0.5f);
    const int row = static_cast<int>(st[0][1] * 2.0f + 0.5f);
    float cover[4] = {0, 0, 0, 0};  // c0 (0, 0), c1 (0, 1), c2 (1, 1), c3 (1, 0)
    // The corners the index covers, found back from the index of each single corner set.
    for (int m = 1; m < 15; ++m) {
      // The loop counter is a set of corners as four bits, without the empty and the full set; 5
      // means c0 and c2, a diagonal.
      const int t0 = m & 1, t1 = (m >> 1) & 1, t2 = (m >> 2) & 1, t3 = (m >> 3) & 1;
      if (border_which_index(t0, t1, t2, t3, 1) == index) {
        cover[0] = float(t0), cover[1] = float(t1), cover[2] = float(t2), cover[3] = float(t3);
        break;
      }
    }
    for (int y = 0; y < kAtlasTile; ++y)
      for (int x = 0; x < kAtlasTile; ++x) {
        const float u = (x + 0.5f) / kAtlasTile, v = (y + 0.5f) / kAtlasTile;
        // The four weights add up to 1: with one corner covered the middle of the tile gets 0.25,
        // with two corners 0.5.
        float a = cover[0] * (1 - u) * (1 - v) + cover[1] * (1 - u) * v + cover[2] * u * v +
                  cover[3] * u * (1 - v);
        // A joined diagonal bridges the middle of the cell.
        if (index >= 13) a = std::max(a, 0.6f * (1.0f - std::fabs(index == 13 ? u - v : u + v - 1)));
        a += 0.35f * (lu_fractal(u, v, seed + uint32_t(index)) - 0.5f);
        // Stretches the middle third to the full range: values up to 1/3 become 0, values from 2/3
        // on become 1, and 0.5 stays.
        a = std::clamp((a - 0.5f) * 3.0f + 0.5f, 0.0f, 1.0f);
        const int px = column * kAtlasTile + x, py = row * kAtlasTile + y;
        texels[size_t(py) * kAtlasW + px] = static_cast<unsigned char>(a * 255.0f + 0.5f);
      }
  }
  return PNGW_write_texels(path, kAtlasW, kAtlasH, 1, texels.data());
}

// Width, height and colour type from a PNG's header chunk; false when it is not one.
bool lu_png_header(const std::string& path, int* w, int* h, int* colour_type) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[26] = {};
  // A PNG has an 8-byte signature, then the header chunk's length and type, so the width starts at
  // byte 16, the height at 20, and the colour type is byte 25.
  in.read(reinterpret_cast<char*>(b), sizeof b);
  if (in.gcount() != sizeof b || b[0] != 0x89 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G')
    return false;
  *w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
  *h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
  *colour_type = b[25];
  return true;
}

}  // namespace

// The table's 13 texture names give 26 files, in the order in which the names first occur.
std::vector<std::string> DATAGEN_land_use_images() {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const datagen_land_use_struct& r : DATAGEN_land_use_records())
    if (seen.insert(r.texture).second) {
      const std::string base = DATAGEN_folder_literal(&bmp_path) + "terrain:" + r.texture + "0_000";
      out.push_back(base + ".png");
      out.push_back(base + "_C.png");
    }
  return out;
}

std::string DATAGEN_make_land_use_image(const std::string& tree, const datagen_file_struct& file) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  bool border = false;
  const std::string name = lu_name_of(file.path, &border);
  return border ? lu_paint_border(name, path) : lu_paint_colour(name, path);
}

void DATAGEN_verify_land_use_image(const std::string& tree, const datagen_file_struct& file,
                                   std::vector<std::string>* faults) {
  const auto fault = [&](const std::string& what) { faults->push_back(file.path + ": " + what); };
  const std::string path = DATAGEN_tree_path(tree, file.path);
  const std::string read = DATAGEN_check_png(path, true);
  if (!read.empty()) return fault(read);
  int w = 0, h = 0, type = -1;
  if (!lu_png_header(path, &w, &h, &type)) return fault("not a PNG");
  bool border = false;
  lu_name_of(file.path, &border);
  // Colour type 0 is greyscale and 2 is RGB; the atlas of 512 x 128 has the ratio of 4 to 1.
  if (border && (type != 0 || w != 4 * h)) fault("the border atlas is not one channel at 4:1");
  if (!border && type != 2) fault("the colour image is not RGB");
}
