// The default-data generator: the tree it makes, its art and language files, and the verify pass
// that must name every fault of a damaged tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "aircraft/files/acf_defaults.h"
#include "core/app_paths.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "shell/lang_texts.h"
#include "shell/menu_commands.h"
#include "shell/macibm_init.h"
#include "shell/menus.h"
#include "shell/movie.h"
#include "shell/ogl_text.h"
#include "shell/ui_texels.h"
#include "tests/support/test_support.h"
#include "tests/tools/generated_tree.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/pixel_font.h"
#include "tools/png/png_writer.h"

namespace fs = std::filesystem;

namespace {

raster_canvas_class read_image(const std::string& path) {
  raster_canvas_class c(0, 0);
  EXPECT_EQ(DATAGEN_read_image(path, &c), "") << path;
  return c;
}

// A path below `tree` in the table's form: ':' separators.
std::string table_form(const std::string& tree, const fs::path& file) {
  std::string rel = fs::relative(file, tree).generic_string();
  for (char& c : rel)
    if (c == '/') c = ':';
  return rel;
}

// What running the programs in `tree` and quitting them leaves there: each program's preferences
// and the resolution preferences, the simulator's logs as its start opens them, a screenshot and
// two movie takes.
void run_programs_in(const std::string& tree) {
  for (int program : {PROG_AVIORNA, PROG_GEOWEAVE, PROG_HULLCRAFT, PROG_CAMBREL})
    TEST_write_file(DATAGEN_tree_path(tree, APP_gen_path_literal(program)), std::string(1013, 'i'));
  for (const app_path_entry_struct& e : APP_path_table())
    if (e.path == &res_path) TEST_write_file(DATAGEN_tree_path(tree, e.literal), "i");

  const int program = app_program;
  app_program = PROG_AVIORNA;
  PLAT_set_app_folder_override(tree);
  MACIBM_open_logs();
  PLAT_set_app_folder_override("");
  app_program = program;
  for (std::ofstream* log : {&xer, &dat, &cyc}) {
    log->close();
    log->clear();
  }

  TEST_write_file(tree + "/screenshot_0.bmp", "BM");
  TEST_write_file(MOV_take_path(tree + "/", "untitled", 1), "mov");
  TEST_write_file(MOV_take_path(tree + "/", "Output:movies:first flight", 12), "mov");
}

int ink_count(const pixel_glyph_struct& g) {
  int n = 0;
  for (uint8_t row : g.rows)
    for (int b = 0; b < 8; ++b) n += row >> b & 1;
  return n;
}

}  // namespace

// ---- the whole tree ----------------------------------------------------------------------------

TEST(DatagenTree, GeneratedTreeVerifiesAndHoldsEveryFile) {
  temp_folder_class tmp;
  std::string tree = TOOLS_generated_tree(tmp);
  // The tiles' loads run once, in the scenery kit's own test.
  EXPECT_EQ(TOOLS_joined(DATAGEN_verify(tree, DG_CHECK_SCENERY_TILE)), "");

  int language_files = 0;
  for (const char* base : {"Resources/menus", "Resources/text"})
    for (const auto& e : fs::recursive_directory_iterator(tree + "/" + base))
      if (e.is_regular_file() && e.path().extension() == ".txt") ++language_files;
  EXPECT_EQ(language_files, 5 * 7 * 2);
  EXPECT_TRUE(fs::is_regular_file(tree + "/Resources/menus/korean/menu_text.png"));
  EXPECT_TRUE(fs::is_regular_file(tree + "/Resources/bitmaps/blank.png"));

  raster_canvas_class blank = read_image(tree + "/Resources/bitmaps/blank.png");
  EXPECT_EQ(blank.width(), 8);
  EXPECT_EQ(blank.height(), 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      rgba_struct t = blank.get(x, y);
      EXPECT_TRUE(t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255);
    }
  raster_canvas_class intro = read_image(tree + "/Resources/bitmaps/intro.png");
  EXPECT_EQ(intro.width(), 1024);
  EXPECT_EQ(intro.height(), 1024);
}

TEST(DatagenTree, TwoRunsGiveIdenticalBytes) {
  temp_folder_class tmp;
  std::string a = TOOLS_generated_tree(tmp, "first");
  std::string b = tmp / "second";
  ASSERT_EQ(DATAGEN_make(b), "");
  std::set<std::string> files_a, files_b;
  for (const auto& e : fs::recursive_directory_iterator(a))
    files_a.insert(fs::relative(e.path(), a).string());
  for (const auto& e : fs::recursive_directory_iterator(b))
    files_b.insert(fs::relative(e.path(), b).string());
  ASSERT_EQ(files_a, files_b);
  for (const std::string& f : files_a) {
    if (fs::is_directory(a + "/" + f)) continue;
    SCOPED_TRACE(f);
    EXPECT_TRUE(TEST_read_file(a + "/" + f) == TEST_read_file(b + "/" + f));
  }
}

// One damage at a time: the verify pass must fail and name the file and the problem.
TEST(DatagenTree, VerifyNamesEachDamage) {
  temp_folder_class tmp;
  std::string base = TOOLS_generated_tree(tmp, "base");
  // The tiles' loads are the whole-tree test's; the damages here are to other files.
  ASSERT_EQ(TOOLS_joined(DATAGEN_verify(base, DG_CHECK_SCENERY_TILE)), "");

  struct damage_case {
    const char* name;
    void (*damage)(const std::string& tree);
    const char* file;
    const char* problem;
  } cases[] = {
      {"interface shrunk",
       [](const std::string& t) {
         std::vector<unsigned char> texels(256 * 256 * 4, 255);
         ASSERT_EQ(PNGW_write_texels(t + "/Resources/bitmaps/interface.png", 256, 256, 4,
                                     texels.data()),
                   "");
       },
       "Resources:bitmaps:interface.png", "512 x 512"},
      {"interface without alpha",
       [](const std::string& t) {
         std::vector<unsigned char> texels(512 * 512 * 3, 200);
         ASSERT_EQ(PNGW_write_texels(t + "/Resources/bitmaps/interface.png", 512, 512, 3,
                                     texels.data()),
                   "");
       },
       "Resources:bitmaps:interface.png", "RGBA"},
      {"text entry removed",
       [](const std::string& t) {
         TOOLS_edit_line(t + "/Resources/text/german/Hullcraft.txt", "600 ", "");
       },
       "Resources:text:german:Hullcraft.txt", "text 600 is missing"},
      {"window title removed",
       [](const std::string& t) {
         TOOLS_edit_line(t + "/Resources/text/english/Aviorna.txt", "365 ", "");
       },
       "Resources:text:english:Aviorna.txt", "text 365 is missing"},
      {"overlay status line removed",
       [](const std::string& t) {
         TOOLS_edit_line(t + "/Resources/text/spanish/Aviorna.txt", "571 ", "");
       },
       "Resources:text:spanish:Aviorna.txt", "text 571 is missing"},
      {"map slot label used as a format",
       [](const std::string& t) {
         TOOLS_edit_line(t + "/Resources/text/french/Aviorna.txt", "626 ",
                         "626 %s aircraft %.0f");
       },
       "Resources:text:french:Aviorna.txt", "text 626"},
      {"map slot label without its number",
       [](const std::string& t) {
         TOOLS_edit_line(t + "/Resources/text/english/Aviorna.txt", "626 ", "626 aircraft");
       },
       "Resources:text:english:Aviorna.txt", "exactly one numeric conversion"},
      {"instructor command removed",
       [](const std::string& t) {
         TOOLS_edit_line(t + "/Resources/text/korean/Aviorna.txt", "587 ", "");
       },
       "Resources:text:korean:Aviorna.txt", "text 587 is missing"},
      {"menu item of 45 characters",
       [](const std::string& t) {
         TOOLS_edit_line(t + "/Resources/menus/english/Aviorna.txt", "308 ",
                   "308 Quit and write the logbooks of the flight now");
       },
       "Resources:menus:english:Aviorna.txt", "45 bytes"},
      {"Korean item holding a '[' byte",
       [](const std::string& t) {
         // Glyph 217 is stored as the bytes 2 and 91 ('[').
         TOOLS_edit_line(t + "/Resources/menus/korean/Geoweave.txt", "306 ", "306 281 217 316");
       },
       "Resources:menus:korean:Geoweave.txt", "'['"},
      {"missing language folder",
       [](const std::string& t) { fs::remove_all(t + "/Resources/text/italian"); },
       "Resources:text:italian:Cambrel.txt", "missing file"},
      {"transparent swatch",
       [](const std::string& t) {
         std::string path = t + "/Resources/bitmaps/interface.png";
         raster_canvas_class c = read_image(path);
         c.set(319, 155, RGBA(46, 54, 68, 0));
         ASSERT_EQ(RASTER_write_png(c, path), "");
       },
       "Resources:bitmaps:interface.png", "colour 28 at (319, 155) is not opaque"},
      {"label colour too light for its panels",
       [](const std::string& t) {
         std::string path = t + "/Resources/bitmaps/interface.png";
         raster_canvas_class c = read_image(path);
         c.set(319, 91, RGBA(170, 170, 170));
         ASSERT_EQ(RASTER_write_png(c, path), "");
       },
       "Resources:bitmaps:interface.png", "colour 37 on panel 12 has contrast"},
      {"empty glyph cell",
       [](const std::string& t) {
         std::string path = t + "/Resources/bitmaps/interface.png";
         raster_canvas_class c = read_image(path);
         int cell = OGL_char_cell('Q');
         c.fill({cell % 21 * 8, cell / 21 * 11, cell % 21 * 8 + 8, cell / 21 * 11 + 11},
                RGBA(0, 0, 0, 0));
         ASSERT_EQ(RASTER_write_png(c, path), "");
       },
       "Resources:bitmaps:interface.png", "of 'Q' is empty in the proportional set"},
      {"decimal point one texel wide",
       [](const std::string& t) {
         // The point as it once was: one texel in the clear column, lost between two digits.
         std::string path = t + "/Resources/bitmaps/interface.png";
         raster_canvas_class c = read_image(path);
         int cell = OGL_char_cell('.');
         int s0 = 168 + cell % 21 * 8, t0 = cell / 21 * 11;
         c.fill({s0, t0, s0 + 8, t0 + 11}, RGBA(0, 0, 0, 0));
         c.set(s0 + 2, t0 + 1, RGBA(255, 255, 255));
         ASSERT_EQ(RASTER_write_png(c, path), "");
       },
       "Resources:bitmaps:interface.png", "the mono-spaced '.' is 1 texel(s) wide"},
      {"comma against the next digit",
       [](const std::string& t) {
         // A comma reaching into the next digit's first column under its foot.
         std::string path = t + "/Resources/bitmaps/interface.png";
         raster_canvas_class c = read_image(path);
         int cell = OGL_char_cell(',');
         int s0 = 168 + cell % 21 * 8, t0 = cell / 21 * 11;
         c.set(s0 + 3, t0 + 1, RGBA(255, 255, 255));
         ASSERT_EQ(RASTER_write_png(c, path), "");
       },
       "Resources:bitmaps:interface.png", "the mono-spaced ',' touches the digit '2' at pitch 6"},
      {"palette icon wiped",
       [](const std::string& t) {
         std::string path = t + "/Resources/bitmaps/interface.png";
         raster_canvas_class c = read_image(path);
         c.fill({468, 82, 486, 102}, RGBA(0, 0, 0, 0));
         ASSERT_EQ(RASTER_write_png(c, path), "");
       },
       "Resources:bitmaps:interface.png", "palette up-folder icon cell at s 468, t 82"},
      {"palette toggle alike in both states",
       [](const std::string& t) {
         // The panel-shown cell painted over with the hidden one: a click shows no change.
         std::string path = t + "/Resources/bitmaps/interface.png";
         raster_canvas_class c = read_image(path);
         for (int y = 0; y < 20; ++y)
           for (int x = 0; x < 18; ++x) c.set(468 + x, 151 + y, c.get(468 + x, 128 + y));
         ASSERT_EQ(RASTER_write_png(c, path), "");
       },
       "Resources:bitmaps:interface.png",
       "palette panel-hidden icon and palette panel-shown icon are the same picture"},
      {"image cut short",
       [](const std::string& t) {
         std::string path = t + "/Resources/bitmaps/intro.png";
         TEST_write_file(path, TEST_read_file(path).substr(0, 20000));
       },
       "Resources:bitmaps:intro.png", "PNG"},
      {"tape row past its strip",
       [](const std::string& t) {
         TOOLS_edit_line(t + "/Resources/bitmaps/cockpit/standard six/airspeed/ASI_linear.txt",
                         "16 ", "16 900 0 240\r");
       },
       "Resources:bitmaps:cockpit:standard six:airspeed:ASI_linear.txt", "outside its strip"},
      {"drum file cut short",
       [](const std::string& t) {
         const std::string path =
             t + "/Resources/bitmaps/cockpit/autopilot/autopilot select/ott_disp_SPD.txt";
         TEST_write_file(path, TEST_read_file(path).substr(0, 30));
       },
       "Resources:bitmaps:cockpit:autopilot:autopilot select:ott_disp_SPD.txt",
       "the loader cannot read it"},
      {"menu file without its Quit item",
       [](const std::string& t) {
         TOOLS_edit_line(t + "/Resources/menus/french/Meteodesk.txt", "302 ", "");
       },
       "Resources:menus:french:Meteodesk.txt", "no Quit item (302)"},
  };
  // A verify pass reads the whole tree, so damages to different files share one copy; those of
  // the interface image, which would overwrite each other, get a copy each.
  std::vector<std::vector<const damage_case*>> trees(1);
  for (const damage_case& c : cases) {
    if (std::string(c.file) == "Resources:bitmaps:interface.png") trees.push_back({&c});
    else trees[0].push_back(&c);
  }
  for (size_t i = 0; i < trees.size(); ++i) {
    std::string tree = tmp / ("damaged_" + std::to_string(i));
    fs::copy(base, tree, fs::copy_options::recursive);
    for (const damage_case* c : trees[i]) {
      SCOPED_TRACE(c->name);
      c->damage(tree);
    }
    std::vector<std::string> faults = DATAGEN_verify(tree, DG_CHECK_SCENERY_TILE);
    for (const damage_case* c : trees[i]) {
      SCOPED_TRACE(c->name);
      bool named = false;
      for (const std::string& f : faults)
        if (f.find(c->file) != std::string::npos && f.find(c->problem) != std::string::npos)
          named = true;
      EXPECT_TRUE(named) << TOOLS_joined(faults);
    }
  }
}

// A first start is preferences-free: the generator writes nothing the programs write themselves.
TEST(DatagenTree, GeneratedTreeHoldsNoFileOfTheProgramsRuns) {
  temp_folder_class tmp;
  const std::string tree = TOOLS_generated_tree(tmp);
  for (int program : {PROG_AVIORNA, PROG_GEOWEAVE, PROG_HULLCRAFT, PROG_METEODESK, PROG_CAMBREL})
    EXPECT_FALSE(fs::exists(DATAGEN_tree_path(tree, APP_gen_path_literal(program))))
        << APP_gen_path_literal(program);
  for (const auto& e : fs::recursive_directory_iterator(tree)) {
    if (e.is_regular_file()) {
      EXPECT_FALSE(DATAGEN_is_run_time_file(table_form(tree, e.path()))) << e.path();
    }
  }
}

TEST(DatagenTree, RunTimeFilesAreTheProgramsOutputsOnly) {
  for (const datagen_file_struct& f : DATAGEN_file_table())
    EXPECT_FALSE(DATAGEN_is_run_time_file(f.path)) << f.path;
  const struct {
    const char* path;
    bool run_time;
  } cases[] = {
      {"Resources:Preferences:Corvessa 8 Resolution.prf", true},
      {"Resources:Preferences:Corvessa 8 Meteodesk.prf", false},  // it never writes its own
      {"Error.out", true},
      {"Output:Error.out", false},
      {"screenshot_7.bmp", true},
      {"screenshot_.bmp", false},
      {"screenshot_7.png", false},
      {"Output:screenshot_7.bmp", false},
      {"untitled take-3.mov", true},
      {"Output:movies:first flight take-12.mov", true},
      {"untitled take-.mov", false},
      {"untitled take-3.mov.part", false},
      {"Aircraft:General Aviation:Trainer:Trainer.acf", false},
  };
  for (const auto& c : cases) EXPECT_EQ(DATAGEN_is_run_time_file(c.path), c.run_time) << c.path;
}

// The tree a user runs the programs in holds their preferences, logs, screenshots and movies: none
// of them fails the verify pass, and a file a program needs still does.
TEST(DatagenTree, TreeTheProgramsRanInVerifiesUntilAFileGoes) {
  temp_folder_class tmp;
  const std::string used = TOOLS_generated_tree(tmp, "used");
  run_programs_in(used);
  // Every file there is generated or one the programs write: the logs a start opens are known.
  for (const auto& e : fs::recursive_directory_iterator(used)) {
    if (!e.is_regular_file()) continue;
    const std::string path = table_form(used, e.path());
    EXPECT_TRUE(DATAGEN_find_file(path) || DATAGEN_is_run_time_file(path)) << path;
  }
  EXPECT_TRUE(fs::exists(used + "/Aviorna.out"));
  EXPECT_TRUE(fs::exists(used + "/Resources/Preferences/Corvessa 8 Cambrel.prf"));
  EXPECT_EQ(TOOLS_joined(DATAGEN_verify(used, DG_CHECK_SCENERY_TILE)), "");

  const char* const gone_cases[] = {"Resources:menus:english:Cambrel.txt",
                                    "Resources:bitmaps:interface.png", ACF_DEFAULT_AIRCRAFT};
  for (const char* const& gone : gone_cases) {
    SCOPED_TRACE(gone);
    const std::string tree = tmp / ("gone_" + std::to_string(&gone - gone_cases));
    fs::copy(used, tree, fs::copy_options::recursive);
    fs::remove(DATAGEN_tree_path(tree, gone));
    const std::vector<std::string> faults = DATAGEN_verify(tree, DG_CHECK_SCENERY_TILE);
    EXPECT_NE(std::find(faults.begin(), faults.end(), std::string(gone) + ": missing file"),
              faults.end())
        << TOOLS_joined(faults);
  }
}

// ---- the interface image ---------------------------------------------------------------------

TEST(DatagenInterface, IsRgbaOfExactSideWithOpaqueSwatches) {
  temp_folder_class tmp;
  std::string tree = TOOLS_generated_tree(tmp);
  std::string path = tree + "/Resources/bitmaps/interface.png";
  std::string png = TEST_read_file(path);
  ASSERT_GT(png.size(), 33u);
  // IHDR: width, height, bit depth 8, colour type 6 (RGBA).
  auto be32 = [&](size_t at) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(png[at + k]); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
  };
  EXPECT_EQ(be32(16), 512);
  EXPECT_EQ(be32(20), 512);
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 6);

  raster_canvas_class c = read_image(path);
  for (const ui_swatch_struct& s : UI_SWATCHES) {
    SCOPED_TRACE(s.color);
    rgba_struct t = c.get(s.s, s.t);
    EXPECT_EQ(t.a, 255);
    // The start-up reads the colour back from this texel.
    rgba_struct want = DATAGEN_interface_color(s.color);
    EXPECT_TRUE(t.r == want.r && t.g == want.g && t.b == want.b);
  }
  // Row 0 is the top row of the bars and the bottom row of the first glyph row: left clear.
  for (int s = 0; s < 336; ++s) EXPECT_EQ(c.get(s, 0).a, 0) << "s " << s;
  for (const ui_contrast_pair_struct& p : UI_CONTRAST_PAIRS) {
    SCOPED_TRACE(p.where);
    EXPECT_EQ(c.get(p.s, p.t).a, 255);
  }
}

TEST(DatagenInterface, ContrastRatioMatchesPublishedValues) {
  struct {
    rgba_struct a, b;
    double ratio;
  } cases[] = {
      {RGBA(0, 0, 0), RGBA(255, 255, 255), 21.0},
      {RGBA(119, 119, 119), RGBA(255, 255, 255), 4.48},  // #777 on white
      {RGBA(255, 0, 0), RGBA(255, 255, 255), 4.0},
      {RGBA(40, 80, 120), RGBA(40, 80, 120), 1.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(RASTER_contrast(c.a, c.b), c.ratio, 0.01);
    EXPECT_NEAR(RASTER_contrast(c.b, c.a), c.ratio, 0.01);
  }
}

// ---- the pixel font ----------------------------------------------------------------------------

TEST(DatagenFont, GlyphsFitTheirAdvanceAndCell) {
  for (int b = 0; b < 256; ++b) {
    char ch = static_cast<char>(b);
    SCOPED_TRACE(b);
    const pixel_glyph_struct* prop = PFONT_glyph(static_cast<unsigned char>(b), false);
    const pixel_glyph_struct* mono = PFONT_glyph(static_cast<unsigned char>(b), true);
    int advance = static_cast<int>(chr_dx(ch));
    EXPECT_EQ(prop != nullptr, advance > 0);
    EXPECT_EQ(mono != nullptr, advance > 0);
    if (!prop) continue;
    EXPECT_LE(prop->width, advance - 1);
    EXPECT_LE(mono->width, PFONT_MONO_MAX_DX);
    if (b == ' ') continue;
    EXPECT_GT(ink_count(*prop), 0);
    EXPECT_GT(ink_count(*mono), 0);
    // The first glyph row's cells lend their bottom row to the bars: no descenders there.
    if (OGL_char_cell(ch) < UI_GLYPHS_PER_ROW) {
      EXPECT_EQ(prop->rows[0], 0);
      EXPECT_EQ(mono->rows[0], 0);
    }
  }
}

TEST(DatagenFont, BaselineIsTheThirdRow) {
  // Capitals and digits stand on the baseline and reach the cap line; descenders go below.
  struct {
    char c;
    int lowest_row, highest_row;
  } cases[] = {{'A', 2, 8}, {'H', 2, 8}, {'7', 2, 8}, {'x', 2, 6}, {'o', 2, 6}, {'g', 0, 6},
               {'p', 0, 6}, {'y', 0, 6}, {',', 1, 2}, {'.', 2, 2}, {'_', 1, 1}, {'-', 5, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.c);
    const pixel_glyph_struct* g = PFONT_glyph(static_cast<unsigned char>(c.c), false);
    ASSERT_NE(g, nullptr);
    int lo = -1, hi = -1;
    for (int r = 0; r < PFONT_CELL_DY; ++r)
      if (g->rows[r]) {
        if (lo < 0) lo = r;
        hi = r;
      }
    EXPECT_EQ(lo, c.lowest_row);
    EXPECT_EQ(hi, c.highest_row);
  }
}

// ---- the raster kit ----------------------------------------------------------------------------

TEST(DatagenRaster, ShapesCoverTheirArea) {
  raster_canvas_class c(64, 64, RGBA(0, 0, 0, 0));
  c.disc(32.0f, 32.0f, 10.0f, RGBA(255, 255, 255));
  double covered = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) covered += c.get(x, y).a / 255.0;
  EXPECT_NEAR(covered, 3.14159265 * 100.0, 3.0);

  raster_canvas_class t(64, 64, RGBA(0, 0, 0, 0));
  t.triangle(0.0f, 0.0f, 40.0f, 0.0f, 0.0f, 30.0f, RGBA(255, 255, 255));
  double tri = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) tri += t.get(x, y).a / 255.0;
  EXPECT_NEAR(tri, 600.0, 3.0);

  raster_canvas_class g(4, 11);
  g.gradient({0, 0, 4, 11}, RGBA(0, 0, 0), RGBA(200, 100, 50));
  EXPECT_EQ(g.get(2, 0).r, 0);
  EXPECT_EQ(g.get(2, 10).r, 200);
  EXPECT_EQ(g.get(2, 5).g, 50);  // half way up
}

TEST(DatagenRaster, NoiseRepeatsForItsSeedAndKeepsAlpha) {
  auto noisy = [](uint32_t seed) {
    raster_canvas_class c(16, 16, RGBA(128, 128, 128, 77));
    c.noise({0, 0, 16, 16}, seed, 8);
    return c;
  };
  raster_canvas_class a = noisy(5), b = noisy(5), other = noisy(6);
  EXPECT_EQ(a.texels(), b.texels());
  EXPECT_NE(a.texels(), other.texels());
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      rgba_struct t = a.get(x, y);
      EXPECT_EQ(t.a, 77);
      EXPECT_LE(std::abs(t.r - 128), 8);
    }
}

TEST(DatagenRaster, WrittenImageReadsBackTheRightWayUp) {
  temp_folder_class tmp;
  raster_canvas_class c(16, 8, RGBA(0, 0, 0, 255));
  c.set(0, 0, RGBA(255, 0, 0));   // bottom left
  c.set(15, 7, RGBA(0, 0, 255));  // top right
  c.set(3, 5, RGBA(10, 20, 30, 40));
  std::string path = tmp / "round.png";
  ASSERT_EQ(RASTER_write_png(c, path), "");
  raster_canvas_class back = read_image(path);
  ASSERT_EQ(back.width(), 16);
  ASSERT_EQ(back.height(), 8);
  EXPECT_EQ(back.texels(), c.texels());
}

// ---- language files ----------------------------------------------------------------------------

TEST(DatagenLanguage, MenusReadBackWithAboutAndEachProgramsQuit) {
  temp_folder_class tmp;
  std::string tree = TOOLS_generated_tree(tmp);
  struct {
    int program;
    const char* file;
    int quit;
  } cases[] = {{PROG_AVIORNA, "Aviorna.txt", 308},   {PROG_GEOWEAVE, "Geoweave.txt", 306},
               {PROG_HULLCRAFT, "Hullcraft.txt", 305}, {PROG_METEODESK, "Meteodesk.txt", 302},
               {PROG_CAMBREL, "Cambrel.txt", 307}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<lang_fault_struct> faults;
    MACIBM_read_menu_file(tree + "/Resources/menus/english/" + c.file, LANG_ENGLISH, &faults);
    EXPECT_TRUE(faults.empty());
    ASSERT_FALSE(menu.empty());
    std::set<int> codes;
    for (const item_struct& it : menu[0].item) codes.insert(it.item_code);
    EXPECT_TRUE(codes.count(0));
    EXPECT_TRUE(codes.count(c.quit));
    EXPECT_EQ(MENU_quit_command(c.program), c.quit);
  }
}

TEST(DatagenLanguage, SceneryEditorMenuCodesMustBeItsCommands) {
  temp_folder_class tmp;
  std::string tree = TOOLS_generated_tree(tmp);
  const std::string path = "Resources:menus:english:Geoweave.txt";
  const datagen_file_struct* file = DATAGEN_find_file(path);
  ASSERT_NE(file, nullptr);
  EXPECT_NE(file->checks & DG_CHECK_EDITOR_MENUS, 0u);
  std::vector<std::string> faults;
  DATAGEN_verify_editor_menus(tree, *file, &faults);
  EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults[0]);
  // The map menu's separator 612 given a caption: a code the program does nothing for.
  const std::string on_disk = tree + "/Resources/menus/english/Geoweave.txt";
  std::string text = TEST_read_file(on_disk);
  const size_t at = text.find("613 ");
  ASSERT_NE(at, std::string::npos);
  text.insert(at, "612 Nothing\n");
  TEST_write_file(on_disk, text);
  DATAGEN_verify_editor_menus(tree, *file, &faults);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("\"Nothing\" has code 612"), std::string::npos) << faults[0];
}

TEST(DatagenLanguage, SimulatorMenusHoldSevenBarMenusAndTheRegionSubmenus) {
  temp_folder_class tmp;
  std::string tree = TOOLS_generated_tree(tmp);
  std::vector<lang_fault_struct> faults;
  MACIBM_read_menu_file(tree + "/Resources/menus/english/Aviorna.txt", LANG_ENGLISH, &faults);
  EXPECT_TRUE(faults.empty());
  for (int m = 0; m < 7; ++m) {
    SCOPED_TRACE(m);
    EXPECT_FALSE(menu[m].menu_name.empty());
    EXPECT_EQ(menu[m].menu_prnt, -1);
  }
  std::set<int> parents;
  for (int m = 7; m <= 13; ++m) {
    SCOPED_TRACE(m);
    EXPECT_FALSE(menu[m].menu_name.empty());
    EXPECT_EQ(menu[m].menu_prnt, MENU_SIM_LOCATION_MENU);
    EXPECT_TRUE(menu[m].item.empty());
    // Each hangs under its own item of the location menu, whose rectangle it takes.
    for (size_t i = 0; i < menu[MENU_SIM_LOCATION_MENU].item.size(); ++i) {
      const item_struct& it = menu[MENU_SIM_LOCATION_MENU].item[i];
      if (it.itemy1 == menu[m].menuy1 && it.itemx1 == menu[m].menux1)
        parents.insert(static_cast<int>(i));
    }
  }
  EXPECT_EQ(parents.size(), 7u);
  // After the region menus, the special starts' submenu under its own item, and nothing more.
  EXPECT_EQ(menu[14].menu_prnt, MENU_SIM_LOCATION_MENU);
  EXPECT_EQ(menu[14].menux1, menu[MENU_SIM_LOCATION_MENU].item[MENU_SIM_SPECIAL_STARTS_ITEM].itemx1);
  EXPECT_EQ(menu[14].menuy1, menu[MENU_SIM_LOCATION_MENU].item[MENU_SIM_SPECIAL_STARTS_ITEM].itemy1);
  EXPECT_FALSE(menu[14].item.empty());
  EXPECT_TRUE(menu[15].menu_name.empty());
  // The parent items carry a code no program acts on.
  for (int p : parents)
    EXPECT_EQ(menu[MENU_SIM_LOCATION_MENU].item[p].item_code, MENU_CMD_SUBMENU_PARENT);
}

TEST(DatagenLanguage, KoreanMenusEncodeTheEnglishCaptionsWithGlyphsOfTheSheet) {
  temp_folder_class tmp;
  std::string tree = TOOLS_generated_tree(tmp);
  // "Quit": Q 81, u 117, i 105, t 116, each placed 200 glyphs on.
  EXPECT_EQ(DATAGEN_korean_numbers("Quit"), "281 317 305 316");

  raster_canvas_class sheet = read_image(tree + "/Resources/menus/korean/menu_text.png");
  ASSERT_EQ(sheet.width(), 512);
  ASSERT_EQ(sheet.height(), 512);

  for (const char* file : {"Aviorna.txt", "Cambrel.txt"}) {
    SCOPED_TRACE(file);
    std::vector<lang_fault_struct> faults;
    MACIBM_read_menu_file(tree + "/Resources/menus/english/" + file, LANG_ENGLISH, &faults);
    std::vector<menu_struct> english = menu;
    MACIBM_read_menu_file(tree + "/Resources/menus/korean/" + file, LANG_KOREAN, &faults);
    EXPECT_TRUE(faults.empty());
    for (size_t m = 0; m < 20; ++m)
      for (size_t i = 0; i < english[m].item.size(); ++i) {
        const std::string& en = english[m].item[i].item_name;
        const std::string& ko = menu[m].item[i].item_name;
        if (en.empty() || en[0] == '-') continue;
        SCOPED_TRACE(en);
        EXPECT_LE(ko.size(), 38u);
        EXPECT_EQ(ko.find('['), std::string::npos);
        ASSERT_EQ(ko.size(), en.size() * 2);
        for (size_t k = 0; k < en.size(); ++k) {
          int glyph = (static_cast<unsigned char>(ko[2 * k]) - 1) * 127 +
                      (static_cast<unsigned char>(ko[2 * k + 1]) - 1);
          EXPECT_EQ(glyph - 200, static_cast<unsigned char>(en[k]));
        }
      }
  }
}

TEST(DatagenLanguage, GlyphSheetCellsHoldExactlyTheirGlyph) {
  // Sampled as the two-byte charset samples it: 13 x 13 cells, 40 per row, the texture
  // repeating past column 511. A cell holding more ink than its glyph (in either of the font's
  // two shapes) shows part of a neighbour.
  raster_canvas_class sheet = DATAGEN_paint_glyph_sheet();
  for (int b = 33; b < 127; ++b) {
    const pixel_glyph_struct* g = PFONT_glyph(static_cast<unsigned char>(b), false);
    const pixel_glyph_struct* narrow = PFONT_glyph(static_cast<unsigned char>(b), true);
    if (!g) continue;
    SCOPED_TRACE(static_cast<char>(b));
    int n = b + 200, ink = 0;
    for (int y = 0; y < 13; ++y)
      for (int x = 0; x < 13; ++x)
        if (sheet.get((n % 40 * 13 + x) % 512, (n / 40 * 13 + y) % 512).a) ++ink;
    EXPECT_TRUE(ink == ink_count(*g) || ink == ink_count(*narrow)) << ink;
  }
}

TEST(DatagenLanguage, EveryFolderHoldsTheEnglishTexts) {
  temp_folder_class tmp;
  std::string tree = TOOLS_generated_tree(tmp);
  for (const char* file : {"Aviorna.txt", "Hullcraft.txt"}) {
    std::string english = TEST_read_file(tree + "/Resources/text/english/" + file);
    for (const char* folder : {"french", "german", "italian", "spanish", "korean", "portugese"}) {
      SCOPED_TRACE(std::string(folder) + "/" + file);
      EXPECT_EQ(TEST_read_file(tree + "/Resources/text/" + folder + "/" + file), english);
    }
  }
  std::string sim = TEST_read_file(tree + "/Resources/text/english/Aviorna.txt");
  EXPECT_EQ(sim.rfind("I\n1 version\n", 0), 0u);
  EXPECT_NE(sim.find("\n612 "), std::string::npos);
  EXPECT_NE(sim.find("\n630 "), std::string::npos);
  // The aircraft editor's file holds 630 once, with its weapon window's wording.
  std::string tool = TEST_read_file(tree + "/Resources/text/english/Hullcraft.txt");
  ASSERT_NE(tool.find("\n630 "), std::string::npos);
  EXPECT_EQ(tool.find("\n630 "), tool.rfind("\n630 "));
  EXPECT_EQ(tool.find("\n630 Planet"), std::string::npos);
}
