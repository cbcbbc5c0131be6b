// The instruments' layer images: the generated tree holds every layer the art rows list, with the
// sizes and font cells the rows give, and the verify check names a damaged or missing layer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ins_tables.h"
#include "panel/art_contract.h"
#include "tests/support/test_support.h"
#include "tests/tools/generated_tree.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"
#include "tools/datagen/ins_spec_table.h"
#include "aircraft/ins_specs.h"

namespace {

// The table path of the tail-number plate's lettering.
std::string ilt_tail_layer_path() {
  for (const std::string& p : DATAGEN_instrument_layer_paths())
    if (p.find("tailnum-4.png") != std::string::npos) return p;
  return "";
}

// Whether any texel of the box (x0..x1, y0..y1, exclusive ends) has alpha.
bool ilt_inked(const raster_canvas_class& c, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (c.get(x, y).a > 0) return true;
  return false;
}

TEST(InstrumentLayers, EveryListedLayerIsGeneratedAndPassesItsCheck) {
  const std::vector<std::string> paths = DATAGEN_instrument_layer_paths();
  ASSERT_FALSE(paths.empty());
  std::vector<std::string> faults;
  for (const std::string& p : paths) {
    const datagen_file_struct* f = DATAGEN_find_file(p);
    ASSERT_NE(f, nullptr) << p;
    EXPECT_TRUE(f->checks & datagen_checks_t(DG_CHECK_INSTRUMENT_LAYER)) << p;
    DATAGEN_verify_instrument_layer(CORVESSA_TREE, *f, &faults);
  }
  EXPECT_TRUE(faults.empty()) << TOOLS_joined(faults);
}

TEST(InstrumentLayers, TheTailNumberFontHoldsItsLetters) {
  const std::string path = ilt_tail_layer_path();
  ASSERT_FALSE(path.empty());
  raster_canvas_class c(1, 1);
  ASSERT_EQ(DATAGEN_read_image(DATAGEN_tree_path(CORVESSA_TREE, path), &c), "");
  // One row of 53 cells of 8 x 12.
  ASSERT_EQ(c.width(), 424);
  ASSERT_EQ(c.height(), 12);
  EXPECT_FALSE(ilt_inked(c, 0, 0, 8, 12)) << "the space";
  // "N", "1" and "/" hold ink, each inside its own cell.
  for (int cell : {24, 2, 50}) {
    SCOPED_TRACE(cell);
    EXPECT_TRUE(ilt_inked(c, cell * 8, 0, cell * 8 + 8, 12));
  }
}

TEST(InstrumentLayers, BaseImagesHaveTheSizesOfTheirArtRows) {
  for (int t = 0; t < INS_TYPE_COUNT; ++t) {
    SCOPED_TRACE(ins_path[t]);
    raster_canvas_class c(1, 1);
    ASSERT_EQ(DATAGEN_read_image(
                  DATAGEN_tree_path(CORVESSA_TREE, "Resources:bitmaps:" + ins_path[t]), &c),
              "");
    EXPECT_EQ(c.width(), INS_art(t).base_dx);
    EXPECT_EQ(c.height(), INS_art(t).base_dy);
  }
}

// Texels of frame a and frame b of a strip that differ clearly.
int ilt_frame_difference(const raster_canvas_class& c, int frames, int a, int b) {
  const int fw = c.width() / frames;
  int n = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < fw; ++x) {
      const rgba_struct p = c.get(a * fw + x, y), q = c.get(b * fw + x, y);
      n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a) > 60;
    }
  return n;
}

// Brightness summed over a frame.
long ilt_frame_light(const raster_canvas_class& c, int frames, int f) {
  const int fw = c.width() / frames;
  long sum = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = f * fw; x < (f + 1) * fw; ++x) {
      const rgba_struct p = c.get(x, y);
      sum += (p.r + p.g + p.b) * p.a / 255;
    }
  return sum;
}

TEST(InstrumentLayers, EverySwitchPositionLooksPlainlyDifferent) {
  // Toggles, held buttons, selectors, fuel and weapons selectors, starter keys and lamps: every
  // pair of positions differs in a good share of a 32 x 32 frame (a frame number alone would not).
  for (int type : {5, 68, 90, 6, 7, 22, 27, 18, 56, 87, 29, 13, 15, 82, 85, 636}) {
    SCOPED_TRACE(type);
    const ins_layer_art_struct& l = INS_art(type).layer[0];
    ASSERT_EQ(l.kind, ART_FRAMES);
    const raster_canvas_class c = DATAGEN_paint_instrument_layer(type, 0);
    const int fw = c.width() / l.frames;
    for (int a = 0; a < l.frames; ++a)
      for (int b = a + 1; b < l.frames; ++b)
        EXPECT_GE(ilt_frame_difference(c, l.frames, a, b), fw * c.height() / 32) << a << " vs " << b;
  }
  // A lamp's first frame is dark, its others lit.
  for (int type : {82, 85, 636}) {
    SCOPED_TRACE(type);
    const int frames = INS_art(type).layer[0].frames;
    const raster_canvas_class c = DATAGEN_paint_instrument_layer(type, 0);
    for (int f = 1; f < frames; ++f) EXPECT_GT(ilt_frame_light(c, frames, f), ilt_frame_light(c, frames, 0));
  }
}

TEST(InstrumentLayers, LeverShaftFramesHoldTheShaftInTheirMiddleRow) {
  // The slider stretches the shaft frame's middle texel row along the travel: it must hold an
  // opaque shaft in the middle columns and nothing at the frame's sides.
  struct lever_case {
    int type, shaft;  // the type and one of its shaft frames
  };
  for (const lever_case& lc : {lever_case{136, 1}, lever_case{134, 3}, lever_case{134, 5},
                              lever_case{142, 1}, lever_case{145, 1}, lever_case{635, 1}}) {
    SCOPED_TRACE(lc.type);
    const int frames = INS_art(lc.type).layer[0].frames;
    const raster_canvas_class c = DATAGEN_paint_instrument_layer(lc.type, 0);
    const int fw = c.width() / frames, mid = c.height() / 2, x0 = lc.shaft * fw;
    EXPECT_EQ(c.get(x0 + fw / 2, mid).a, 255);
    EXPECT_EQ(c.get(x0, mid).a, 0);
    EXPECT_EQ(c.get(x0 + fw - 1, mid).a, 0);
    // The handle frame holds the grip across its middle, wider than the shaft.
    EXPECT_EQ(c.get(fw / 4, mid).a, 255);
  }
}

// The autopilot's drum displays: their scroll entry has a row per drum of their strip, each row
// a drum's column inside the strip, and the mask's window shows the drums (clear in its middle,
// covered at its corners).
TEST(InstrumentLayers, AutopilotDrumsMatchTheirScrollEntries) {
  struct drum_case {
    int type, entry, drums;
  };
  const drum_case cases[] = {{434, 6, 4}, {435, 7, 3}, {436, 9, 3}, {437, 8, 4}};
  for (const drum_case& c : cases) {
    SCOPED_TRACE(c.type);
    const ins_layer_art_struct& strip = INS_art(c.type).layer[0];
    ASSERT_EQ(strip.kind, ART_DRUMS);
    EXPECT_EQ(strip.frames, c.drums);
    const ins_spec_file_struct* file = nullptr;
    for (int i = 0; i < INS_SPEC_FILES; ++i)
      if (INS_spec_files()[i].kind == INS_SPEC_SCROLL && INS_spec_files()[i].index == c.entry)
        file = &INS_spec_files()[i];
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->rows, c.drums);
    const ins_spec_record_struct r = DATAGEN_ins_spec_values(*file);
    for (int d = 0; d < c.drums; ++d) {
      EXPECT_FLOAT_EQ(r.row[d][0], static_cast<float>(d * INS_DRUM_DX)) << d;
      EXPECT_FLOAT_EQ(r.row[d][1], static_cast<float>((d + 1) * INS_DRUM_DX)) << d;
      EXPECT_LE(r.row[d][1], static_cast<float>(strip.width));
      EXPECT_FLOAT_EQ(r.row[d][3], static_cast<float>(strip.height));
    }
    const raster_canvas_class mask = DATAGEN_paint_instrument_layer(c.type, 2);
    const int cx = mask.width() / 2, cy = mask.height() / 2;
    const int half = c.drums * INS_DRUM_DX / 2;
    EXPECT_FALSE(ilt_inked(mask, cx - half, cy - 2, cx + half, cy + 2));
    EXPECT_TRUE(ilt_inked(mask, 0, 0, 2, 2));
  }
}

// Lamps and buttons with legends: every lit (or pressed, or captured) frame differs plainly from
// its dark one (the console's lamp k is dark in frame k and lit in frame 14 + k).
TEST(InstrumentLayers, LitLampFramesDifferFromTheirDarkOnes) {
  for (int type : {376, 377, 390, 633, 402, 420, 449, 452, 653}) {
    SCOPED_TRACE(type);
    const raster_canvas_class c = DATAGEN_paint_instrument_layer(type, 0);
    const int frames = INS_art(type).layer[0].frames;
    const int fw = c.width() / frames;
    for (int f = 1; f < frames; ++f) {
      const int dark = type == 653 ? f - 14 : 0;
      if (dark < 0) continue;
      int differing = 0;
      for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < fw; ++x) {
          const rgba_struct a = c.get(dark * fw + x, y), b = c.get(f * fw + x, y);
          differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
      EXPECT_GT(differing, fw * c.height() / 4) << "frame " << f;
    }
  }
}

TEST(InstrumentLayers, DamagedLayersAreNamed) {
  const std::string path = ilt_tail_layer_path();
  const datagen_file_struct* file = DATAGEN_find_file(path);
  ASSERT_NE(file, nullptr);
  const raster_canvas_class good = DATAGEN_paint_instrument_layer(0, 3);
  struct damage_case {
    const char* name;
    int dx, dy;      // the damaged image's sides; 0: the good image, edited
    int ink_cell;    // a cell given ink, or -1
    int clear_cell;  // a cell emptied, or -1
    bool write;      // false: the file is missing
    const char* problem;
  };
  const damage_case cases[] = {
      {"one texel narrower", 423, 12, -1, -1, true, "no whole multiple of its 53 cells"},
      {"a taller image", 424, 13, -1, -1, true, "its art row fixes 424 x 12"},
      {"the space inked", 0, 0, 0, -1, true, "the blank cell 0 of row 0 is not empty"},
      {"a letter missing", 0, 0, -1, 24, true, "font cell 24 of row 0 is empty"},
      {"no file", 0, 0, -1, -1, false, ""},
  };
  for (const damage_case& c : cases) {
    SCOPED_TRACE(c.name);
    temp_folder_class tmp;
    const std::string tree = tmp.path() + "tree";
    const std::string out = DATAGEN_tree_path(tree, path);
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    if (c.write) {
      raster_canvas_class img = c.dx ? raster_canvas_class(c.dx, c.dy, RGBA(0, 0, 0, 0)) : good;
      if (c.ink_cell >= 0) img.fill({c.ink_cell * 8 + 2, 4, c.ink_cell * 8 + 4, 6}, RGBA(255, 255, 255));
      if (c.clear_cell >= 0) img.fill({c.clear_cell * 8, 0, c.clear_cell * 8 + 8, 12}, RGBA(0, 0, 0, 0));
      ASSERT_EQ(RASTER_write_png(img, out), "");
    }
    std::vector<std::string> faults;
    DATAGEN_verify_instrument_layer(tree, *file, &faults);
    ASSERT_EQ(faults.size(), 1u) << TOOLS_joined(faults);
    EXPECT_EQ(faults[0].rfind(path + ": ", 0), 0u) << faults[0];
    EXPECT_NE(faults[0].find(c.problem), std::string::npos) << faults[0];
  }
}

// The flight instruments' layers agree with the numbers the instruments draw them by.
TEST(InstrumentLayers, FlightInstrumentArtMatchesItsGeometry) {
  // A horizon card: the row of 0 degrees (tape entry 10: rows 16..496 for -90..90) is the horizon,
  // sky above it, ground below, and the 10-degree mark 8/3 x 10 rows up is white at the middle.
  const raster_canvas_class card = DATAGEN_paint_instrument_layer(526, 0);
  ASSERT_EQ(card.width(), 128);
  ASSERT_EQ(card.height(), 512);
  const rgba_struct sky = card.get(4, 256 + 20), ground = card.get(4, 256 - 20);
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(ground.r, ground.b);
  EXPECT_GT(card.get(64, 256 + 27).g, 200);
  // The ball: sky in the upper half, ground in the lower, the horizon at the middle row.
  const raster_canvas_class ball = DATAGEN_paint_instrument_layer(531, 0);
  EXPECT_GT(ball.get(10, ball.height() * 3 / 4 + 3).b, ball.get(10, ball.height() * 3 / 4 + 3).r);
  EXPECT_GT(ball.get(10, ball.height() / 4 + 3).r, ball.get(10, ball.height() / 4 + 3).b);
  // The globe holds both land and sea.
  const raster_canvas_class globe = DATAGEN_paint_instrument_layer(532, 0);
  int land = 0, sea = 0;
  for (int y = 0; y < globe.height(); ++y)
    for (int x = 0; x < globe.width(); ++x) {
      const rgba_struct p = globe.get(x, y);
      land += p.g > p.b;
      sea += p.b > p.g + 40;
    }
  EXPECT_GT(land, globe.width() * globe.height() / 10);
  EXPECT_GT(sea, globe.width() * globe.height() / 10);
  // Needles stand up from their frame's centre: the altimeter's 100-ft needle, the vertical-speed
  // needle, the turn needle and the course needle have ink above the centre and none below.
  struct needle_case {
    int type, frame;
  };
  for (const needle_case& c : {needle_case{536, 0}, needle_case{573, 0}, needle_case{547, 0}}) {
    SCOPED_TRACE(c.type);
    const ins_layer_art_struct& l = INS_art(c.type).layer[1];
    const raster_canvas_class n = DATAGEN_paint_instrument_layer(c.type, 1);
    const int fw = n.width() / l.frames, cx = c.frame * fw + fw / 2, cy = n.height() / 2;
    EXPECT_GT(n.get(cx, cy + 20).a, 0);
    EXPECT_EQ(n.get(cx, cy - 10).a, 0);
  }
}

TEST(InstrumentLayers, AWrongFrameCountOfAFlightInstrumentIsNamed) {
  // The course indicator's strip of six frames written with five.
  std::string path;
  for (const std::string& p : DATAGEN_instrument_layer_paths())
    if (p.find("VOR_1_OBS_wiper-2.png") != std::string::npos) path = p;
  ASSERT_FALSE(path.empty());
  const datagen_file_struct* file = DATAGEN_find_file(path);
  ASSERT_NE(file, nullptr);
  temp_folder_class tmp;
  const std::string tree = tmp.path() + "tree";
  const std::string out = DATAGEN_tree_path(tree, path);
  std::filesystem::create_directories(std::filesystem::path(out).parent_path());
  ASSERT_EQ(RASTER_write_png(raster_canvas_class(5 * 128 + 4, 128, RGBA(0, 0, 0, 0)), out), "");
  std::vector<std::string> faults;
  DATAGEN_verify_instrument_layer(tree, *file, &faults);
  ASSERT_EQ(faults.size(), 1u) << TOOLS_joined(faults);
  EXPECT_NE(faults[0].find("no whole multiple of its 6 frames"), std::string::npos) << faults[0];
}

TEST(InstrumentLayers, AGlassHsiStripOfAnotherWidthIsNamed) {
  // The two-mode glass HSI's labels sit at fixed pixels of a 312-pixel strip: 320 is refused.
  std::string path;
  for (const std::string& p : DATAGEN_instrument_layer_paths())
    if (p.find("HSI_glass_BC-2.png") != std::string::npos) path = p;
  ASSERT_FALSE(path.empty());
  const datagen_file_struct* file = DATAGEN_find_file(path);
  ASSERT_NE(file, nullptr);
  const raster_canvas_class good = DATAGEN_paint_instrument_layer(567, 1);
  EXPECT_EQ(good.width(), 312);
  EXPECT_GE(good.height(), 216);
  temp_folder_class tmp;
  const std::string tree = tmp.path() + "tree";
  const std::string out = DATAGEN_tree_path(tree, path);
  std::filesystem::create_directories(std::filesystem::path(out).parent_path());
  struct width_case {
    int width;
    const char* problem;  // "" for none
  };
  // 338 is 26 frames of 13: whole frames, still not the labels' width.
  for (const width_case& c : {width_case{320, "no whole multiple of its 26 frames"},
                              width_case{338, "312"}, width_case{312, ""}}) {
    SCOPED_TRACE(c.width);
    const raster_canvas_class img =
        c.width == 312 ? good : raster_canvas_class(c.width, good.height(), RGBA(0, 0, 0, 0));
    ASSERT_EQ(RASTER_write_png(img, out), "");
    std::vector<std::string> faults;
    DATAGEN_verify_instrument_layer(tree, *file, &faults);
    if (!*c.problem) {
      EXPECT_TRUE(faults.empty()) << TOOLS_joined(faults);
      continue;
    }
    ASSERT_EQ(faults.size(), 1u) << TOOLS_joined(faults);
    EXPECT_NE(faults[0].find(c.problem), std::string::npos) << faults[0];
  }
}

}  // namespace

// The MFD draws the moving map, whose symbols, needles and label glyphs are cut from fixed places of
// the map's sheet: its third layer is that sheet, texel for texel.
TEST(InstrumentLayers, TheMfdCarriesTheMapsSymbolSheet) {
  const raster_canvas_class mfd = DATAGEN_paint_instrument_layer(234, 2);
  for (int map = 219; map <= 224; ++map) {
    SCOPED_TRACE(map);
    const raster_canvas_class sheet = DATAGEN_paint_instrument_layer(map, 2);
    ASSERT_EQ(mfd.width(), sheet.width());
    ASSERT_EQ(mfd.height(), sheet.height());
    int differ = 0;
    for (int y = 0; y < sheet.height(); ++y)
      for (int x = 0; x < sheet.width(); ++x) {
        const rgba_struct a = mfd.get(x, y), b = sheet.get(x, y);
        differ += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
      }
    EXPECT_EQ(differ, 0);
  }
}

// The PFD draws its screen art over the picture and the readouts, centred on the face: wherever it
// lies over the face's glass (16 texels in from the face's edges) it must be clear, or its lines
// cross what the display shows.
TEST(InstrumentLayers, ThePfdScreenArtLeavesTheFacesGlassClear) {
  const raster_canvas_class face = DATAGEN_paint_instrument(233);
  const raster_canvas_class screen = DATAGEN_paint_instrument_layer(233, 2);
  const int ox = (face.width() - screen.width()) / 2, oy = (face.height() - screen.height()) / 2;
  int covered = 0;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) {
      const int fx = x + ox, fy = y + oy;
      const bool glass = fx >= 16 && fx < face.width() - 16 && fy >= 16 && fy < face.height() - 16;
      covered += glass && screen.get(x, y).a > 0;
    }
  EXPECT_EQ(covered, 0);
}

// A readout element draws its one-frame picture and then its digits over it: the picture is the
// element's plain face, with nothing of its own where the digits stand (a placeholder mark there
// reads as one more digit beside the reading).
TEST(InstrumentLayers, ReadoutElementPicturesAreTheirPlainFace) {
  for (int type : {240, 241, 242, 249, 251, 252, 253, 262, 634}) {
    SCOPED_TRACE(type);
    const ins_layer_art_struct& l = INS_art(type).layer[0];
    ASSERT_EQ(l.kind, ART_FRAMES);
    ASSERT_EQ(l.frames, 1);
    const raster_canvas_class picture = DATAGEN_paint_instrument_layer(type, 0);
    const raster_canvas_class face = DATAGEN_paint_instrument(type);
    ASSERT_GT(picture.width(), 0);
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const rgba_struct p = picture.get(x, y);
        const rgba_struct f = face.get(x * face.width() / picture.width(), y * face.height() / picture.height());
        differing += p.r != f.r || p.g != f.g || p.b != f.b || p.a != f.a;
      }
    EXPECT_EQ(differing, 0);
  }
}
