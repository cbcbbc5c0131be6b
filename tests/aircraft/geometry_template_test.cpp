// The paint template and touch-up files, written through the real image reader and BMP writer
// into a temporary folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/geometry/geo_tex_iface.h"
#include "aircraft/geometry/geometry.h"
#include "aircraft/load_plane_geo.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "shell/image_files.h"
#include "shell/tman.h"
#include "tests/aircraft/geometry_fixture.h"
#include "tests/support/test_support.h"
#include "tools/png/png_writer.h"

namespace {

using namespace geometry_fixture;
namespace fs = std::filesystem;
constexpr int kTemplateSlot = 0;

struct bmp_struct {
  std::string bytes;
  int dx() const { return static_cast<unsigned char>(bytes[18]) | static_cast<unsigned char>(bytes[19]) << 8; }
  int dy() const { return static_cast<unsigned char>(bytes[22]) | static_cast<unsigned char>(bytes[23]) << 8; }
  // Red, green, blue of pixel (x, y), rows counted from the bottom.
  int rgb(int x, int y, int c) const {
    const size_t row = (static_cast<size_t>(dx()) * 3 + 3) & ~size_t(3);
    return static_cast<unsigned char>(bytes[54 + y * row + x * 3 + (2 - c)]);
  }
  int grey(int x, int y) const {
    return rgb(x, y, 0) == rgb(x, y, 1) && rgb(x, y, 1) == rgb(x, y, 2) ? rgb(x, y, 0) : -1;
  }
  bool red(int x, int y) const { return rgb(x, y, 0) == 255 && rgb(x, y, 1) == 0 && rgb(x, y, 2) == 0; }
};

class GeometryTemplate : public geometry_test_class {
 protected:
  temp_folder_class tmp;
  unsigned char saved_gamma[256];
  void SetUp() override {
    geometry_test_class::SetUp();
    app_path = tmp.path();
    // A display table that brightens: a paint read through it would come back changed.
    std::memcpy(saved_gamma, win_gamma, sizeof saved_gamma);
    for (int k = 0; k < 256; ++k) win_gamma[k] = static_cast<unsigned char>(k + (255 - k) / 4);
    mnw.tex_res = 5;
    tman = tman_class();
    tex_hash.clear();
    make_W(kTemplateSlot);
    veh[kTemplateSlot].part[kLeft].part_eq = 0;
    veh_part_struct& part = veh[kTemplateSlot].part[kRight];
    part.part_tex = 0;
    part.top_s1 = 0, part.top_s2 = 0.5f, part.top_t1 = 0, part.top_t2 = 0.5f;
    part.bot_s1 = 0.5f, part.bot_s2 = 1, part.bot_t1 = 0, part.bot_t2 = 0.5f;
    aileron(kTemplateSlot, kRight, 2, 3, 0.3f);
    set_path(kTemplateSlot, tmp / "Plane.acf");
  }
  void TearDown() override {
    std::memcpy(win_gamma, saved_gamma, sizeof saved_gamma);
    geometry_test_class::TearDown();
  }
  bmp_struct file(const std::string& name) { return {TEST_read_file(tmp / name)}; }
};

// The pattern of one side of the right panel, starting at column x0 with its hinge at xh.
void expect_wing_pattern(const bmp_struct& b, int x0, int xh) {
  int wrong = 0;
  for (int y = 0; y < 512; ++y)
    for (int x = x0; x < x0 + 512; ++x) {
      int want = 255;
      if (y >= 256) {
        if (x == xh || (y == 256 && x > xh)) want = 50;
        else if (x > xh) want = 200;
      }
      if (b.grey(x, y) != want && ++wrong < 5) ADD_FAILURE() << x << " " << y << " " << b.grey(x, y);
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(GeometryTemplate, FreshTemplateFiles) {
  load_plane_geo(0, 1, 0, kTemplateSlot);
  const bmp_struct b = file("Plane_paint.bmp");
  ASSERT_EQ(b.bytes.size(), 3145782u);
  EXPECT_EQ(b.dx(), 1024);
  EXPECT_EQ(b.dy(), 1024);
  expect_wing_pattern(b, 0, 358);
  expect_wing_pattern(b, 512, 870);
  int not_red = 0;
  for (int y = 512; y < 1024; ++y)
    for (int x = 0; x < 1024; ++x) not_red += !b.red(x, y);
  EXPECT_EQ(not_red, 0);

  const bmp_struct b2 = file("Plane_paint2.bmp");
  ASSERT_EQ(b2.bytes.size(), 786486u);
  EXPECT_EQ(b2.dx(), 1024);
  EXPECT_EQ(b2.dy(), 256);
  for (int y = 0; y < 256; y += 17)
    for (int x = 0; x < 1024; x += 13) ASSERT_TRUE(b2.red(x, y));

  // A second fresh template takes that BMP as the paint and leaves it alone.
  const std::string before = TEST_read_file(tmp / "Plane_paint.bmp");
  load_plane_geo(0, 1, 0, kTemplateSlot);
  EXPECT_EQ(TEST_read_file(tmp / "Plane_paint.bmp"), before);
  EXPECT_EQ(file("Plane_paint.pn.bmp").bytes, before);
}

TEST_F(GeometryTemplate, OtherPaintAndEmptyRectangles) {
  // The panel moves to the second paint; the first shows nothing of it.
  veh[kTemplateSlot].part[kRight].part_tex = 1;
  load_plane_geo(0, 1, 0, kTemplateSlot);
  const bmp_struct b = file("Plane_paint.bmp");
  for (int y = 0; y < 1024; y += 7)
    for (int x = 0; x < 1024; x += 7) ASSERT_TRUE(b.red(x, y)) << x << " " << y;
  const bmp_struct b2 = file("Plane_paint2.bmp");
  EXPECT_EQ(b2.grey(10, 10), 255);

  // Reversed, empty and far-out rectangles draw nothing and write nowhere else.
  struct case_struct {
    float s1, s2, t1, t2;
  } cases[] = {{0.5f, 0.5f, 0, 1}, {0.6f, 0.2f, 0, 1}, {0, 1, 0.3f, 0.3f}, {5, 9, 5, 9}};
  for (const case_struct& c : cases) {
    veh_part_struct& part = veh[kTemplateSlot].part[kRight];
    part.part_tex = 0;
    part.top_s1 = c.s1, part.top_s2 = c.s2, part.top_t1 = c.t1, part.top_t2 = c.t2;
    part.bot_s1 = c.s1, part.bot_s2 = c.s2, part.bot_t1 = c.t1, part.bot_t2 = c.t2;
    fs::remove(tmp / "Plane_paint.bmp");
    load_plane_geo(0, 1, 0, kTemplateSlot);
    const bmp_struct e = file("Plane_paint.bmp");
    int not_red = 0;
    for (int y = 0; y < 1024; ++y)
      for (int x = 0; x < 1024; ++x) not_red += !e.red(x, y);
    EXPECT_EQ(not_red, 0) << c.s1 << " " << c.s2 << " " << c.t1;
  }
  // A rectangle partly outside the image is clipped.
  veh_part_struct& part = veh[kTemplateSlot].part[kRight];
  part.top_s1 = -0.5f, part.top_s2 = 1.5f, part.top_t1 = 0.9f, part.top_t2 = 1.4f;
  part.bot_s1 = part.bot_s2 = 0;
  fs::remove(tmp / "Plane_paint.bmp");
  load_plane_geo(0, 1, 0, kTemplateSlot);
  EXPECT_EQ(file("Plane_paint.bmp").bytes.size(), 3145782u);
}

TEST_F(GeometryTemplate, ControlRunEndLines) {
  // Six elements, a run over elements 2-4: end lines on the first row of 2 and the last of 4.
  veh_wing_struct& wing = veh[kTemplateSlot].wing[kRight];
  wing.els = 6, wing.element_len = 5.0f / 6.0f;
  veh[kTemplateSlot].part[kRight].s_dim = 12;
  std::memset(wing.ail1, 0, sizeof wing.ail1);
  veh_part_struct& part = veh[kTemplateSlot].part[kRight];
  part.top_s1 = 0, part.top_s2 = 1, part.top_t1 = 0, part.top_t2 = 0.75f;
  part.bot_s1 = part.bot_s2 = 0;
  for (int e = 2; e <= 4; ++e) wing.ail1[e] = 1;
  wing.ail1_elR = 2, wing.ail1_elT = 5;
  load_plane_geo(0, 1, 0, kTemplateSlot);
  const bmp_struct b = file("Plane_paint.bmp");
  // Rows 0..767 over six elements: element j from row 128 j (767 / 6 per element).
  const int xh = static_cast<int>(0.7f * 1024);  // hinge at 0.75 - 0.3 of the 0..1 chord span
  int lines = 0;
  for (int y = 0; y < 768; ++y)
    if (b.grey(xh + 50, y) == 50) {
      ++lines;
      EXPECT_TRUE(y == 256 || y == 639) << y;
    }
  EXPECT_EQ(lines, 2);
}

void write_paint(const std::string& path, int dx, int dy) {
  for (int y = 0; y < dy; ++y)
    for (int x = 0; x < dx; ++x) {
      unsigned char* d = scratch_array + (static_cast<size_t>(y) * dx + x) * 3;
      d[0] = static_cast<unsigned char>(x * 7 + y);
      d[1] = static_cast<unsigned char>(y * 3);
      d[2] = static_cast<unsigned char>(x ^ y);
    }
  ASSERT_EQ(write_bmp_to_disk(path, dx, dy), 1);
}

TEST_F(GeometryTemplate, TouchUpKeepsStoredValues) {
  write_paint(tmp / "Plane_paint.bmp", 512, 512);
  const bmp_struct paint = file("Plane_paint.bmp");
  load_plane_geo(0, 0, 1, kTemplateSlot);
  const bmp_struct out = file("Plane_paint.bmp");
  ASSERT_EQ(out.dx(), 512);
  ASSERT_EQ(out.dy(), 512);
  int changed = 0, uncovered = 0;
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) {
      const bool in_rect = y < 256;  // both rectangles cover t 0..0.5
      if (!in_rect) {
        for (int c = 0; c < 3; ++c) ASSERT_EQ(out.rgb(x, y, c), paint.rgb(x, y, c)) << x << " " << y;
        continue;
      }
      const bool line = out.grey(x, y) == 50;
      if (out.grey(x, y) == 0) ++uncovered;
      if (!line && out.grey(x, y) != 0)
        for (int c = 0; c < 3; ++c) changed += out.rgb(x, y, c) != paint.rgb(x, y, c);
    }
  EXPECT_EQ(changed, 0);
  // Texture 1 had no paint: drawn on red at 1024 x 256.
  EXPECT_EQ(file("Plane_paint2.bmp").bytes.size(), 786486u);
  // A second touch-up of the unchanged aircraft gives the same bytes.
  const std::string first = out.bytes;
  load_plane_geo(0, 0, 1, kTemplateSlot);
  EXPECT_EQ(TEST_read_file(tmp / "Plane_paint.bmp"), first);
}

TEST_F(GeometryTemplate, TouchUpOfPngPaintKeepsStoredValues) {
  // Without a gAMA chunk the display reading would brighten every mid value.
  std::vector<unsigned char> px(static_cast<size_t>(512) * 512 * 3);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) {
      unsigned char* d = &px[(static_cast<size_t>(y) * 512 + x) * 3];
      d[0] = static_cast<unsigned char>(x * 7 + y);
      d[1] = static_cast<unsigned char>(y * 3);
      d[2] = static_cast<unsigned char>(x ^ y);
    }
  ASSERT_EQ(PNGW_write_texels(tmp / "Plane_paint.png", 512, 512, 3, px.data(), false), "");
  load_plane_geo(0, 0, 1, kTemplateSlot);
  const bmp_struct out = file("Plane_paint.bmp");
  ASSERT_EQ(out.dx(), 512);
  ASSERT_EQ(out.dy(), 512);
  int changed = 0;
  for (int y = 256; y < 512; ++y)  // above both part rectangles
    for (int x = 0; x < 512; ++x)
      for (int c = 0; c < 3; ++c)
        changed += out.rgb(x, y, c) != px[(static_cast<size_t>(y) * 512 + x) * 3 + c];
  EXPECT_EQ(changed, 0);
  // A painted surface pixel keeps its value too (column 10 lies before the hinge).
  for (int c = 0; c < 3; ++c) EXPECT_EQ(out.rgb(10, 100, c), px[(100 * 512 + 10) * 3 + c]);
}

TEST_F(GeometryTemplate, PaintWhoseSidesAreNotPowersOfTwo) {
  write_paint(tmp / "Plane_paint.bmp", 300, 200);
  load_plane_geo(0, 0, 1, kTemplateSlot);
  const bmp_struct out = file("Plane_paint.bmp");
  ASSERT_EQ(out.dx(), 512);
  ASSERT_EQ(out.dy(), 256);
  // Beyond the image's own columns the background shows, outside every part rectangle.
  EXPECT_TRUE(out.red(400, 220));
  EXPECT_TRUE(out.red(301, 250));
}

TEST_F(GeometryTemplate, FailedWriteKeepsTheOldFile) {
  write_paint(tmp / "Plane_paint.bmp", 64, 64);
  const std::string old = TEST_read_file(tmp / "Plane_paint.bmp");
  alert_recorder_class alerts;
  PLAT_set_save_fault(PLAT_FAULT_RENAME);
  load_plane_geo(0, 0, 1, kTemplateSlot);
  PLAT_set_save_fault(PLAT_FAULT_NONE);
  EXPECT_EQ(alerts.alerts().size(), 1u);
  EXPECT_EQ(TEST_read_file(tmp / "Plane_paint.bmp"), old);
  // The template stops: the second paint is not attempted.
  EXPECT_FALSE(fs::exists(tmp / "Plane_paint2.bmp"));
}

}  // namespace
