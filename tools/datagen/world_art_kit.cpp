// The world-art kit: walks the start-up texture table, paints every image of it that no other kit
// makes, and checks each image against its row and the layouts the drawers rely on.
//
// Files are PNG, written with three channels for the RGB filter types and four for the RGBA ones,
// so what the file holds is what the texture manager keeps. The family painters live in
// world_art_runways.cpp, world_art_objects.cpp and world_art_effects.cpp.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mem_map.h"
#include "scenery/draw/world_tex_table.h"
#include "shell/tman.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/world_art_local.h"
#include "tools/png/png_writer.h"

// Paints a table row's image to a PNG, and separately reads PNGs back from the tree to judge them.
// Both directions start from a file-table path, cut down to a row path that looks up the table
// row; the row's filter type then fixes the channel count. Painting offers the path to each family
// painter in turn, while checking goes from file format to channel count to layout rules. Checks
// add their findings to one fault list owned by the caller, so a fault does not stop the run. The
// string below is compared with the producer field of the file table to tell this kit's files from
// those of others.
const char* const DATAGEN_WORLD_ART = "world art";

namespace {

// The prefix must end with its separator: row paths are cut off right behind it and joined
// straight back onto it.
std::string wa_bitmaps() { return DATAGEN_folder_literal(&bmp_path); }

// The row path (below the bitmaps folder) of a file-table path, or "".
std::string wa_row_path(const std::string& table_path) {
  const std::string bitmaps = wa_bitmaps();
  // compare clamps the length to the string, so a path shorter than the prefix counts as a
  // mismatch and does not throw.
  if (table_path.compare(0, bitmaps.size(), bitmaps) != 0) return "";
  return table_path.substr(bitmaps.size());
}

bool wa_starts(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// Filter types other than these two are treated as RGBA, both when writing and when checking.
bool wa_rgb(int filter) { return filter == FILTER_RGB || filter == FILTER_RGB_MIP; }

// Channels of a PNG file from its header: 3 for RGB, 4 for RGBA, 0 for anything else.
int wa_png_channels(const std::string& path) {
  unsigned char* add = nullptr;
  XMappedFile map(path, &add);
  // The signature (8 bytes), the chunk length and type (8) and the width and height (8) put the
  // bit depth at byte 24 and the colour type at byte 25, so 26 bytes are the least that can be
  // read.
  if (!add || map.size() < 26) return 0;
  if (add[24] != 8) return 0;  // bit depth
  if (add[25] == 2) return 3;
  if (add[25] == 6) return 4;
  return 0;
}

// The weights add up to 1000, so white gives 255; the division truncates. The sectional ramp's
// first stop (70, 130, 70) gives 105.
int wa_luma(rgba_struct c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

bool wa_same_texels(const raster_canvas_class& a, const raster_canvas_class& b) {
  return a.width() == b.width() && a.height() == b.height() && a.texels() == b.texels();
}

// Mean absolute difference of red, green and blue between two columns (or rows) of an image.
double wa_line_diff(const raster_canvas_class& c, bool columns, int i, int j) {
  const int n = columns ? c.height() : c.width();
  double sum = 0;
  for (int k = 0; k < n; ++k) {
    const rgba_struct p = columns ? c.get(i, k) : c.get(k, i);
    const rgba_struct q = columns ? c.get(j, k) : c.get(k, j);
    sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
  }
  return sum / (3.0 * n);
}

// A sea frame tiles: its first and last columns (rows) are as alike as neighbouring ones are.
bool wa_tiles(const raster_canvas_class& c, bool columns) {
  const int n = columns ? c.width() : c.height();
  double neighbours = 0;
  for (int i = 0; i + 1 < n; ++i) neighbours += wa_line_diff(c, columns, i, i + 1);
  neighbours /= (n - 1);
  return wa_line_diff(c, columns, 0, n - 1) <= 2.0 * neighbours + 1.0;
}

double wa_image_diff(const raster_canvas_class& a, const raster_canvas_class& b) {
  if (a.width() != b.width() || a.height() != b.height()) return 255.0;
  double sum = 0;
  for (size_t i = 0; i < a.texels().size(); ++i) sum += std::abs(a.texels()[i] - b.texels()[i]);
  return sum / a.texels().size();
}

// The lit area of a moon image: opaque texels brighter than the dark side.
int wa_moon_lit(const raster_canvas_class& c) {
  int lit = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const rgba_struct p = c.get(x, y);
      if (p.a > 128 && wa_luma(p) > 100) ++lit;
    }
  return lit;
}

// Context handed to each check. It holds references to the tree and row strings, so it must not
// outlive the call that built it; the fault list is a pointer, so const methods can still add to
// it.
struct wa_checker_struct {
  const std::string& tree;
  const std::string& row;
  std::vector<std::string>* faults;

  void fault(const std::string& what) const { faults->push_back(row + ": " + what); }
  // Reads a row's image of the tree; a fault and false when it cannot.
  bool read(const std::string& row_path, raster_canvas_class* c) const {
    const std::string fault_text =
        DATAGEN_read_image(DATAGEN_tree_path(tree, wa_bitmaps() + row_path), c);
    if (fault_text.empty()) return true;
    // Group checks read images of other rows, so the failing path is named when it is not the row
    // being checked.
    fault(row_path == row ? fault_text : row_path + ": " + fault_text);
    return false;
  }
};

// Compares each pair of a surface's number images once. One unreadable image ends the check, with
// only the read fault reported, since the comparison needs the full set.
void wa_check_numbers(const wa_checker_struct& k, const std::string& surface) {
  std::vector<raster_canvas_class> glyphs;
  for (int n = 1; n <= WTEX_RUNWAY_NUMBERS; ++n) {
    glyphs.emplace_back(0, 0);
    if (!k.read("runways:" + surface + ":numbers:rway_" + std::to_string(n) + ".png",
                &glyphs.back()))
      return;
  }
  for (int a = 0; a < WTEX_RUNWAY_NUMBERS; ++a)
    for (int b = a + 1; b < WTEX_RUNWAY_NUMBERS; ++b)
      if (wa_same_texels(glyphs[a], glyphs[b]))
        k.fault("number images " + std::to_string(a + 1) + " and " + std::to_string(b + 1) +
                " are alike");
}

void wa_check_moons(const wa_checker_struct& k) {
  // Entry 0 stays unused, so an index is the number in the file name.
  int lit[WTEX_MOON_PHASES + 1] = {};
  for (int n = 1; n <= WTEX_MOON_PHASES; ++n) {
    raster_canvas_class c(0, 0);
    const std::string name = std::string("world:moon:moon") + (n < 10 ? "0" : "") +
                             std::to_string(n) + ".png";
    if (!k.read(name, &c)) return;
    lit[n] = wa_moon_lit(c);
  }
  // Full at 12, new at 23: growing from 23 down to 12, shrinking from 11 down to 1.
  for (int n = 23; n > 12; --n)
    if (lit[n] >= lit[n - 1])
      k.fault("moon " + std::to_string(n - 1) + " is not more lit than moon " + std::to_string(n));
  for (int n = 1; n < 12; ++n)
    if (lit[n] >= lit[n + 1])
      k.fault("moon " + std::to_string(n + 1) + " is not more lit than moon " + std::to_string(n));
  if (lit[23] != 0) k.fault("the new moon shows a lit part");
}

void wa_check_sea(const wa_checker_struct& k, const raster_canvas_class& c) {
  if (!wa_tiles(c, true) || !wa_tiles(c, false)) k.fault("sea frame does not tile");
  const world_tex_row_struct* row = WORLD_tex_row(k.row);
  if (!row) return;
  // The next frame of the same state; frame 16 flows into frame 1.
  const int index = row->ref - WTEX_REF_SEA;
  const int next_ref = WTEX_REF_SEA + index / WTEX_SEA_FRAMES * WTEX_SEA_FRAMES +
                       (index % WTEX_SEA_FRAMES + 1) % WTEX_SEA_FRAMES;
  for (const world_tex_row_struct& r : WORLD_tex_table())
    if (r.ref == next_ref) {
      raster_canvas_class n(0, 0);
      // An identical or barely changed next frame would show as a halt in the motion.
      if (k.read(r.path, &n) && wa_image_diff(c, n) < 0.5)
        k.fault("sea frame is the same as the next frame");
      return;
    }
}

void wa_check_fire(const wa_checker_struct& k, const raster_canvas_class& c) {
  // Rounded down, so all the compared slices have the same length even when the height is not a
  // multiple of the frame count.
  const int h = c.height() / WART_FIRE_FRAMES;
  if (h < 1) {
    k.fault("fire image too short for its frames");
    return;
  }
  std::vector<std::vector<uint8_t>> frames(WART_FIRE_FRAMES);
  for (int f = 0; f < WART_FIRE_FRAMES; ++f) {
    // Multiplying before dividing spreads the remainder over the image instead of letting it pile
    // up. At height 128 a slice is 10 rows, yet frame 5 starts at row 53, not 50; the last slice
    // covers rows 117 to 126 and stays inside the image.
    const int y0 = f * c.height() / WART_FIRE_FRAMES;
    const auto& tx = c.texels();
    frames[f].assign(tx.begin() + static_cast<size_t>(y0) * c.width() * 4,
                     tx.begin() + static_cast<size_t>(y0 + h) * c.width() * 4);
  }
  for (int a = 0; a < WART_FIRE_FRAMES; ++a)
    for (int b = a + 1; b < WART_FIRE_FRAMES; ++b)
      if (frames[a] == frames[b])
        k.fault("fire frames " + std::to_string(a) + " and " + std::to_string(b) + " are alike");
}

// Tests the alpha of the outermost texels only, which must be exactly 0, and reports at most one
// fault per image.
void wa_check_border_clear(const wa_checker_struct& k, const raster_canvas_class& c) {
  for (int i = 0; i < c.width(); ++i)
    if (c.get(i, 0).a || c.get(i, c.height() - 1).a) return k.fault("border is not transparent");
  for (int i = 0; i < c.height(); ++i)
    if (c.get(0, i).a || c.get(c.width() - 1, i).a) return k.fault("border is not transparent");
}

// Picks the check by row path. Checks that span a whole set hang on one member, number 36 of a
// paved surface or moon 23, so they run once per set and not for each image in it.
void wa_check_layout(const wa_checker_struct& k) {
  const std::string& row = k.row;
  const bool numbers36 = row == "runways:asphalt:numbers:rway_36.png" ||
                         row == "runways:concrete:numbers:rway_36.png";
  // Takes the surface name between the first two colons: "runways:" is 8 characters long, so
  // "runways:asphalt:numbers:..." yields "asphalt".
  if (numbers36) return wa_check_numbers(k, row.substr(8, row.find(':', 8) - 8));
  if (row == "world:moon:moon23.png") return wa_check_moons(k);

  raster_canvas_class c(0, 0);
  // Keep this list in step with the branches below: a row named here without a branch of its own
  // falls through to the clear-border check, and one missing here is never read or checked.
  const bool needs_image =
      row == "runways:skids.png" || row == "world:lites:landing_light.png" ||
      row == "world:maps:sec_colors.png" || row == "world:movie.png" ||
      row == "world:fire:fire.png" || wa_starts(row, "terrain:water:") ||
      wa_starts(row, "world:clouds:cld_puff_") || row == "world:clouds:smoke_puff.png" ||
      row == "world:lites:sun_glow.png";
  if (!needs_image || !k.read(row, &c)) return;

  if (row == "runways:skids.png") {
    // Row 0 is the bottom row, and the match is exact: these texels multiply the pavement, so
    // anything below 255 would darken it where the marks begin.
    for (int x = 0; x < c.width(); ++x) {
      const rgba_struct p = c.get(x, 0);
      if (p.r != 255 || p.g != 255 || p.b != 255) return k.fault("bottom row is not white");
    }
  } else if (row == "world:lites:landing_light.png") {
    const int w = c.width(), h = c.height();
    // Walks the four edges in one loop over the longer side; the min calls hold the index at the
    // last texel of the shorter one. Levels up to 2 still count as black.
    for (int i = 0; i < std::max(w, h); ++i)
      for (const rgba_struct p : {c.get(std::min(i, w - 1), 0), c.get(std::min(i, w - 1), h - 1),
                                  c.get(0, std::min(i, h - 1)), c.get(w - 1, std::min(i, h - 1))})
        if (p.r > 2 || p.g > 2 || p.b > 2) return k.fault("an edge is lit, not black");
  } else if (row == "world:maps:sec_colors.png") {
    const int first = wa_luma(c.get(0, 0)), last = wa_luma(c.get(c.width() - 1, 0));
    // The ends are compared first because a flat row would pass the step test below, which lets
    // luma drop by one level to allow for rounding.
    if (first >= last) return k.fault("bottom row does not brighten with s");
    for (int x = 1; x < c.width(); ++x)
      if (wa_luma(c.get(x, 0)) + 1 < wa_luma(c.get(x - 1, 0)))
        return k.fault("bottom row darkens at s " + std::to_string(x));
  } else if (row == "world:movie.png") {
    // Cells at 204 / 1024 by 146 / 1024 of the sheet, whatever its size.
    std::vector<rgba_struct> centres;
    for (int f = 0; f < WART_MOVIE_FRAMES; ++f) {
      // Frame 7 is in column 2, row 1: (408 + 102) / 1024 and (146 + 73) / 1024, which on a 512
      // sheet is texel (255, 109), inside the disc that the painter centres at (255, 109.5).
      const float cx = ((f % 5) * 204 + 102) / 1024.0f, cy = ((f / 5) * 146 + 73) / 1024.0f;
      centres.push_back(c.get(static_cast<int>(cx * c.width()), static_cast<int>(cy * c.height())));
    }
    for (int a = 0; a < WART_MOVIE_FRAMES; ++a)
      for (int b = a + 1; b < WART_MOVIE_FRAMES; ++b)
        if (centres[a].r == centres[b].r && centres[a].g == centres[b].g &&
            centres[a].b == centres[b].b)
          k.fault("movie cells " + std::to_string(a) + " and " + std::to_string(b) +
                  " are alike at their centres");
  } else if (row == "world:fire:fire.png") {
    wa_check_fire(k, c);
  } else if (wa_starts(row, "terrain:water:")) {
    wa_check_sea(k, c);
  } else {
    // What remains here are the cloud puffs, the smoke puff and the sun glow.
    wa_check_border_clear(k, c);
  }
}

}  // namespace

// A painter answers a path outside its family with a 0 x 0 canvas, so the first one with any width
// wins. An empty result means that no painter here makes the path.
raster_canvas_class DATAGEN_paint_world_art(const std::string& row_path) {
  for (auto paint : {WART_paint_runway, WART_paint_object, WART_paint_effect, WART_paint_sea}) {
    raster_canvas_class c = paint(row_path);
    if (c.width() > 0) return c;
  }
  return raster_canvas_class(0, 0);
}

// Returns a text saying what went wrong, or the PNG writer's own result once the image has been
// painted and its folder exists.
std::string DATAGEN_make_world_art(const std::string& tree, const datagen_file_struct& file) {
  const world_tex_row_struct* row = WORLD_tex_row(wa_row_path(file.path));
  if (!row) return "not a row of the world-art table";
  const raster_canvas_class c = DATAGEN_paint_world_art(row->path);
  if (c.width() == 0) return "not an image of the world-art kit";
  const std::string path = DATAGEN_tree_path(tree, file.path);
  // With an error code the call reports failure instead of throwing, and a folder that already
  // exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (ec) return "cannot create the folder of " + path + ": " + ec.message();
  if (!wa_rgb(row->filter)) return PNGW_write_texels(path, c.width(), c.height(), 4, c.texels().data());
  std::vector<unsigned char> rgb;
  rgb.reserve(c.texels().size() / 4 * 3);
  // Copies the first three bytes of each four-byte texel, dropping alpha: 10, 20, 30, 255 becomes
  // 10, 20, 30.
  for (size_t i = 0; i < c.texels().size(); i += 4)
    rgb.insert(rgb.end(), c.texels().begin() + i, c.texels().begin() + i + 3);
  return PNGW_write_texels(path, c.width(), c.height(), 3, rgb.data());
}

// An unknown row or a bad PNG ends the check at once, as the later steps need both. A wrong
// channel count is only noted, and the layout is still checked.
std::vector<std::string> DATAGEN_check_world_art(const std::string& tree,
                                                 const std::string& row_path) {
  std::vector<std::string> faults;
  const world_tex_row_struct* row = WORLD_tex_row(row_path);
  if (!row) return {row_path + ": not a row of the world-art table"};
  const std::string path = DATAGEN_tree_path(tree, wa_bitmaps() + row_path);
  const std::string png = DATAGEN_check_png(path, true);
  if (!png.empty()) return {row_path + ": " + png};
  const int want = wa_rgb(row->filter) ? 3 : 4;
  const int have = wa_png_channels(path);
  if (have != want)
    faults.push_back(row_path + ": " + std::to_string(have) + " channels, its filter type " +
                     std::to_string(row->filter) + " wants " + std::to_string(want));
  wa_check_layout({tree, row_path, &faults});
  return faults;
}

void DATAGEN_verify_world_art(const std::string& tree, const datagen_file_struct& file,
                              std::vector<std::string>* faults) {
  for (const std::string& f : DATAGEN_check_world_art(tree, wa_row_path(file.path)))
    faults->push_back(f);
}

// Checks the two tables against each other in both directions: each row must have exactly one
// file, and each file credited to this kit must have a row.
void DATAGEN_verify_world_art_table(const std::string& tree, std::vector<std::string>* faults) {
  const std::string bitmaps = wa_bitmaps();
  for (const world_tex_row_struct& row : WORLD_tex_table()) {
    int count = 0;
    const datagen_file_struct* made = nullptr;
    for (const datagen_file_struct& f : DATAGEN_file_table())
      if (f.path == bitmaps + row.path) {
        ++count;
        made = &f;
      }
    // Past this test the pointer is set, as exactly one file matched; the skip keeps a row without
    // a file from reaching the dereference below.
    if (count != 1) {
      faults->push_back(row.path + ": the world-art row is in the file table " +
                        std::to_string(count) + " times");
      continue;
    }
    // Images of other kits: the row's channel count holds for them too.
    if (std::string(made->producer) != DATAGEN_WORLD_ART) {
      const int want = wa_rgb(row.filter) ? 3 : 4;
      const int have = wa_png_channels(DATAGEN_tree_path(tree, made->path));
      if (have != want)
        faults->push_back(row.path + ": " + std::to_string(have) + " channels, its row wants " +
                          std::to_string(want));
    }
  }
  for (const datagen_file_struct& f : DATAGEN_file_table())
    if (std::string(f.producer) == DATAGEN_WORLD_ART && !WORLD_tex_row(wa_row_path(f.path)))
      faults->push_back(f.path + ": made by the world-art kit but no row of its table");
}
