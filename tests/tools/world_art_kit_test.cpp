// The world-art kit: its files against the start-up texture table, the images' sides, channels
// and layouts in the generated tree, and the kit's own check naming each damage of one copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/app_paths.h"
#include "core/hl_types.h"
#include "scenery/draw/world_tex_table.h"
#include "shell/tex_scale.h"
#include "shell/tman.h"
#include "tests/support/test_support.h"
#include "tests/tools/generated_tree.h"
#include "tools/datagen/datagen.h"
#include "tools/png/png_writer.h"

namespace {

namespace fs = std::filesystem;

// Table rows are relative to the bitmap folder, so its literal goes in front before the
// colon-separated path is turned into a path on disk below `tree`.
std::string art_file(const std::string& tree, const std::string& row_path) {
  return DATAGEN_tree_path(tree, DATAGEN_folder_literal(&bmp_path) + row_path);
}

// A failed read is reported with EXPECT because gtest's ASSERT macros cannot be used in a function
// that returns a value. The caller therefore gets a canvas back and carries on after a failure.
raster_canvas_class read_art(const std::string& tree, const std::string& row_path) {
  raster_canvas_class c(0, 0);
  EXPECT_EQ(DATAGEN_read_image(art_file(tree, row_path), &c), "") << row_path;
  return c;
}

// Bytes of the PNG header's colour type: 2 RGB, 6 RGBA.
int colour_type(const std::string& path) {
  const std::string head = TEST_read_file(path);
  // Offset 25 is the 8-byte signature, 4 bytes of chunk length, 4 of chunk type, 4 each of width
  // and height, and 1 of bit depth. A shorter file gives -1, which matches neither 2 nor 6, so the
  // comparison fails without reading past the end.
  return head.size() > 25 ? static_cast<unsigned char>(head[25]) : -1;
}

// The match is checked both ways: each file of this kit must have a texture row, and each texture
// row must be listed exactly once among the files of all kits.
TEST(WorldArtKit, FileTableHoldsEveryRowOnceAndNothingElse) {
  const std::string bitmaps = DATAGEN_folder_literal(&bmp_path);
  // A multiset keeps duplicates, so a path listed twice counts 2 and fails the comparison with 1
  // below.
  std::multiset<std::string> table_paths;
  int kit_files = 0;
  for (const datagen_file_struct& f : DATAGEN_file_table()) {
    table_paths.insert(f.path);
    if (std::string(f.producer) == DATAGEN_WORLD_ART) {
      ++kit_files;
      EXPECT_NE(WORLD_tex_row(f.path.substr(bitmaps.size())), nullptr) << f.path;
      // Only the world-art bits are compared, so a file may carry other checks as well.
      EXPECT_EQ(f.checks & DG_CHECK_WORLD_ART, datagen_checks_t(DG_CHECK_WORLD_ART));
    }
  }
  for (const world_tex_row_struct& row : WORLD_tex_table())
    EXPECT_EQ(table_paths.count(bitmaps + row.path), 1u) << row.path;
  // The four flames and the light sheet stay with their own kits.
  EXPECT_EQ(kit_files, 315 - 5);
  for (const char* other : {"world:fire:flame_burner_fast.png", "world:fire:flame_rocket_sol.png",
                            "world:lites:lights.png"})
    EXPECT_NE(std::string(DATAGEN_find_file(bitmaps + other)->producer), DATAGEN_WORLD_ART);
}

TEST(WorldArtKit, SidesAndChannelsOfTheGeneratedImages) {
  temp_folder_class tmp;
  const std::string tree = TOOLS_generated_tree(tmp);
  const struct {
    const char* path;
    int w, h;
  } cases[] = {
      {"runways:asphalt:rway_blas.png", 256, 256},
      {"runways:concrete:numbers:rway_17.png", 256, 64},
      {"runways:asphalt:numbers:rway_C.png", 256, 64},
      {"runways:asphalt:numbers:rway_space.png", 256, 64},
      {"runways:concrete:numbers:rway_semi.png", 256, 128},
      {"runways:grav:rway_thr1.png", 256, 256},
      {"runways:skids.png", 256, 256},
      {"world:maps:sec_colors.png", 256, 4},
      {"world:maps:rad_land.png", 64, 64},
      {"world:powerlines.png", 64, 4},
      {"world:cars.png", 256, 256},
      {"world:movie.png", 512, 512},
      {"world:buildings:deck.png", 64, 256},
      {"world:buildings:surfaces.png", 256, 256},
      {"world:fire:fire.png", 64, 512},
      {"world:lites:landing_light.png", 128, 128},
      {"world:moon:moon07.png", 128, 128},
      {"terrain:water:5 Rough:sea09.png", 128, 128},
  };
  // Reads a sample of the images for their sides; the loop after it reads the header of every
  // row's file for its channels.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const raster_canvas_class img = read_art(tree, c.path);
    EXPECT_EQ(img.width(), c.w);
    EXPECT_EQ(img.height(), c.h);
  }
  uintmax_t kit_bytes = 0;
  for (const world_tex_row_struct& row : WORLD_tex_table()) {
    SCOPED_TRACE(row.path);
    const std::string path = art_file(tree, row.path);
    // The row's filter decides the colour type: the two RGB filters require 2, and any other
    // filter requires 6.
    const bool rgb = row.filter == FILTER_RGB || row.filter == FILTER_RGB_MIP;
    EXPECT_EQ(colour_type(path), rgb ? 2 : 6);
    // Files of other producers have their colour type checked too, but only this kit's files count
    // towards the size limit.
    if (std::string(DATAGEN_find_file(DATAGEN_folder_literal(&bmp_path) + row.path)->producer) ==
        DATAGEN_WORLD_ART)
      kit_bytes += fs::file_size(path);
  }
  // 40u << 20 is 41,943,040 bytes, or 40 MiB for the kit's files together.
  EXPECT_LT(kit_bytes, 40u << 20);
}

// What the drawers rely on beyond what the verify pass reads: the runway side of the shoulders,
// the unpaved images' faded sides, the sea's loop and the moon's ends.
TEST(WorldArtKit, LayoutsTheDrawersAddress) {
  temp_folder_class tmp;
  const std::string tree = TOOLS_generated_tree(tmp);
  // Weighted grey on a scale where black is 0 and white 255; alpha plays no part in it.
  auto luma = [](rgba_struct c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; };
  auto column_luma = [&](const raster_canvas_class& c, int x) {
    double sum = 0;
    for (int y = 0; y < c.height(); ++y) sum += luma(c.get(x, y));
    return sum / c.height();
  };
  for (const char* surface : {"asphalt", "concrete"}) {
    SCOPED_TRACE(surface);
    const std::string base = std::string("runways:") + surface + ":";
    const raster_canvas_class l = read_art(tree, base + "rway_shoulder_l.png");
    const raster_canvas_class r = read_art(tree, base + "rway_shoulder_r.png");
    // Lightest at the runway's side: s = 0 on the left shoulder, s = 1 on the right one.
    EXPECT_GT(column_luma(l, 1), column_luma(l, 254));
    // The right shoulder mirrors the left. With 256 columns, 254 is one texel in from the last
    // column just as 1 is from the first.
    EXPECT_GT(column_luma(r, 254), column_luma(r, 1));
    // The threshold line of the last displaced-threshold piece lies at t = 1.
    const raster_canvas_class dis3 = read_art(tree, base + "rway_dis3.png");
    EXPECT_GT(luma(dis3.get(60, 255)), 200);
    // The same column lower down must be darker, so an image that is bright all over does not pass
    // for one with a line.
    EXPECT_LT(luma(dis3.get(60, 100)), 190);
  }
  for (const char* path : {"runways:grass:rway_line.png", "runways:lakebed:rway_thr1.png"}) {
    SCOPED_TRACE(path);
    const raster_canvas_class c = read_art(tree, path);
    // Alpha is sampled halfway up: nearly clear in the first and last columns, fully opaque in the
    // middle.
    EXPECT_LT(c.get(0, 128).a, 20);
    EXPECT_LT(c.get(255, 128).a, 20);
    EXPECT_EQ(c.get(128, 128).a, 255);
  }
  // Frame 16 runs into frame 1 as frame 1 runs into frame 2.
  auto diff = [](const raster_canvas_class& a, const raster_canvas_class& b) {
    double sum = 0;
    // Averages the absolute difference over all channel values. `b` is read at the indexes of `a`,
    // so both images must have the same size.
    for (size_t i = 0; i < a.texels().size(); ++i) sum += std::abs(a.texels()[i] - b.texels()[i]);
    return sum / a.texels().size();
  };
  const std::string state = "terrain:water:4 Moderate:";
  const double wrap = diff(read_art(tree, state + "sea16.png"), read_art(tree, state + "sea01.png"));
  const double step = diff(read_art(tree, state + "sea01.png"), read_art(tree, state + "sea02.png"));
  // With a step of 4, the wrap must lie between 2 and 8. The lower bound catches a last frame that
  // merely repeats the first, the upper one a visible jump. Two equal first frames fail as well,
  // since no wrap is both above and below 0.
  EXPECT_GT(wrap, 0.5 * step);
  EXPECT_LT(wrap, 2.0 * step);
  // Rougher seas are darker.
  auto mean_luma = [&](const raster_canvas_class& c) {
    double sum = 0;
    // All columns have the same height, so the mean of their means is the mean over all texels.
    for (int x = 0; x < c.width(); ++x) sum += column_luma(c, x);
    return sum / c.width();
  };
  EXPECT_GT(mean_luma(read_art(tree, "terrain:water:1 Calm:sea01.png")),
            mean_luma(read_art(tree, "terrain:water:7 High:sea01.png")));
  // New moon dark, full moon lit over its whole disc.
  const raster_canvas_class full = read_art(tree, "world:moon:moon12.png");
  const raster_canvas_class dark = read_art(tree, "world:moon:moon23.png");
  // Columns 20 and 108 both lie 44 texels from the centre column 64, so a disc lit on one side
  // only fails one of the two.
  EXPECT_GT(luma(full.get(20, 64)), 100);
  EXPECT_GT(luma(full.get(108, 64)), 100);
  EXPECT_LT(luma(dark.get(64, 64)), 60);
  // The new moon is dark by colour and not by transparency: its disc stays opaque, while the
  // corner outside the disc is clear.
  EXPECT_EQ(dark.get(64, 64).a, 255);
  EXPECT_EQ(full.get(1, 1).a, 0);
}

// One copy of the kit's images, damaged six ways; the kit's own check of each damaged file names
// its damage, and every file was clean before.
TEST(WorldArtKit, CheckNamesEachDamage) {
  temp_folder_class tmp;
  // A scratch tree that holds only the rows listed here, 80 files in all, so the damage below
  // stays out of the generated tree the other tests read.
  const std::string tree = tmp / "art";
  std::vector<std::string> rows = {"runways:skids.png", "world:fire:fire.png",
                                   "world:lites:landing_light.png", "world:clouds:cld_puff_2.png",
                                   "world:clouds:smoke_puff.png"};
  for (int n = 1; n <= 36; ++n)
    rows.push_back("runways:asphalt:numbers:rway_" + std::to_string(n) + ".png");
  // Sea frames and moons carry two digits, 01 and up, whereas the runway numbers above have no
  // leading zero.
  for (int w = 1; w <= 16; ++w)
    rows.push_back(std::string("terrain:water:1 Calm:sea") + (w < 10 ? "0" : "") +
                   std::to_string(w) + ".png");
  // The whole series is made because the check of one moon looks at others: moon23 is expected to
  // report moon07 once that is gone.
  for (int n = 1; n <= 23; ++n)
    rows.push_back(std::string("world:moon:moon") + (n < 10 ? "0" : "") + std::to_string(n) +
                   ".png");
  const std::string bitmaps = DATAGEN_folder_literal(&bmp_path);
  for (const std::string& row : rows) {
    const datagen_file_struct* f = DATAGEN_find_file(bitmaps + row);
    ASSERT_NE(f, nullptr) << row;
    ASSERT_EQ(DATAGEN_make_world_art(tree, *f), "") << row;
  }
  // This pass comes before any damage, so a fault found later stems from the changes made below.
  for (const std::string& row : rows)
    EXPECT_EQ(TOOLS_joined(DATAGEN_check_world_art(tree, row)), "") << row;

  // A number image with an alpha channel.
  {
    // The picture itself is unchanged; writing the canvas's four channels out as they are is the
    // whole damage.
    const raster_canvas_class c = DATAGEN_paint_world_art("runways:asphalt:numbers:rway_5.png");
    ASSERT_EQ(PNGW_write_texels(art_file(tree, "runways:asphalt:numbers:rway_5.png"), c.width(),
                                c.height(), 4, c.texels().data()),
              "");
  }
  // A sea frame 96 texels wide.
  {
    // 96 x 128 texels of 3 bytes. The height of 128 is a power of two, so only the width is at
    // fault.
    std::vector<unsigned char> rgb(96 * 128 * 3, 90);
    ASSERT_EQ(PNGW_write_texels(art_file(tree, "terrain:water:1 Calm:sea03.png"), 96, 128, 3,
                                rgb.data()),
              "");
  }
  // Skid marks with a dark bottom row.
  {
    raster_canvas_class c = DATAGEN_paint_world_art("runways:skids.png");
    // Canvas rows count from the bottom, so row 0 is the bottom row.
    c.fill({0, 0, c.width(), 1}, RGBA(40, 40, 40));
    ASSERT_EQ(PNGW_write_texels(art_file(tree, "runways:skids.png"), c.width(), c.height(), 4,
                                c.texels().data()),
              "");
  }
  // A moon gone.
  fs::remove(art_file(tree, "world:moon:moon07.png"));
  // Fire whose frame 5 repeats frame 0.
  {
    raster_canvas_class c = DATAGEN_paint_world_art("world:fire:fire.png");
    const int h = c.height() / 12;
    // Frame 0 is copied to a canvas of its own first, so that the paste back does not read from
    // the canvas it is writing to.
    raster_canvas_class frame0(c.width(), h);
    frame0.paste(c, {0, 0, c.width(), h}, 0, 0);
    // Multiplying before dividing keeps the start row from drifting: at a height of 512, 5 * 512 /
    // 12 is 213, while five times the rounded frame height of 42 would be 210.
    c.paste(frame0, {0, 0, c.width(), h}, 0, 5 * c.height() / 12);
    ASSERT_EQ(PNGW_write_texels(art_file(tree, "world:fire:fire.png"), c.width(), c.height(), 4,
                                c.texels().data()),
              "");
  }
  // A landing light lit along its top edge.
  {
    raster_canvas_class c = DATAGEN_paint_world_art("world:lites:landing_light.png");
    // The last row is the top edge, as rows count upwards.
    c.fill({40, c.height() - 1, 80, c.height()}, RGBA(200, 200, 200));
    std::vector<unsigned char> rgb;
    // Drops the fourth byte of each texel so the image is written with 3 channels, leaving the lit
    // edge as the only intended damage.
    for (size_t i = 0; i < c.texels().size(); i += 4)
      rgb.insert(rgb.end(), c.texels().begin() + i, c.texels().begin() + i + 3);
    ASSERT_EQ(PNGW_write_texels(art_file(tree, "world:lites:landing_light.png"), c.width(),
                                c.height(), 3, rgb.data()),
              "");
  }

  // A puff opaque at one border texel.
  {
    raster_canvas_class c = DATAGEN_paint_world_art("world:clouds:cld_puff_2.png");
    c.set(c.width() - 1, 60, RGBA(255, 255, 255, 255));
    ASSERT_EQ(PNGW_write_texels(art_file(tree, "world:clouds:cld_puff_2.png"), c.width(),
                                c.height(), 4, c.texels().data()),
              "");
  }

  // The missing moon appears twice: once under its own name, and once through moon23, whose file
  // was not touched but whose check must name moon07.
  const struct {
    const char* row;
    const char* fault;
  } damages[] = {
      {"world:clouds:cld_puff_2.png", "border is not transparent"},
      {"runways:asphalt:numbers:rway_5.png", "4 channels"},
      {"terrain:water:1 Calm:sea03.png", "not powers of two"},
      {"runways:skids.png", "bottom row is not white"},
      {"world:moon:moon07.png", "missing image"},
      {"world:moon:moon23.png", "moon07"},
      {"world:fire:fire.png", "fire frames 0 and 5 are alike"},
      {"world:lites:landing_light.png", "an edge is lit"},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.row);
    // The faults are joined into one text, so neither their order nor an additional fault matters,
    // as long as the row's name and the expected words both occur.
    const std::string faults = TOOLS_joined(DATAGEN_check_world_art(tree, d.row));
    EXPECT_NE(faults.find(d.row), std::string::npos) << faults;
    EXPECT_NE(faults.find(d.fault), std::string::npos) << faults;
  }
}

}  // namespace
