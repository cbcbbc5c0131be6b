// Golden images of whole panels: the screen read back, halved in each direction (each stored
// pixel the mean of a 2 x 2 block, which takes up a pixel's shift of an edge), and compared with
// the image kept beside the tests in tests/sim/gl/golden/. llvmpipe's output varies slightly
// between machines, so a stored pixel counts as changed only when a channel differs by more than
// kGoldenChannelTolerance, and the image matches while at most kGoldenChangedShare of its pixels
// changed. The exact checks (needle tips, digit cells) carry the proof; the golden image catches
// what nobody thought to check.
//
// Regenerating is deliberate: run the test with CORVESSA_REGENERATE_GOLDEN=1 in the environment
// and it writes the image into the source tree instead of comparing (and says so); the new image
// is then reviewed and committed with the change that moved the pixels. A missing image fails
// with the same advice.
#pragma once
#include <GL/gl.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/png/png_writer.h"

inline constexpr int kGoldenChannelTolerance = 40;
inline constexpr double kGoldenChangedShare = 0.005;

// dx x dy pixels halved to RGB (each stored pixel the mean of a 2 x 2 block), rows in the order
// `rgb(x, y)` gives them; `rgb` answers a pointer to the pixel's red, green and blue.
template <class Pixel>
std::vector<uint16_t> GOLDEN_halve(int dx, int dy, Pixel rgb) {
  const int hx = dx / 2, hy = dy / 2;
  std::vector<uint16_t> out(static_cast<size_t>(hx) * static_cast<size_t>(hy) * 3);
  for (int y = 0; y < hy; ++y)
    for (int x = 0; x < hx; ++x)
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int j = 0; j < 2; ++j)
          for (int i = 0; i < 2; ++i) sum += rgb(2 * x + i, 2 * y + j)[static_cast<size_t>(c)];
        out[(static_cast<size_t>(y) * static_cast<size_t>(hx) + static_cast<size_t>(x)) * 3 +
            static_cast<size_t>(c)] = static_cast<uint16_t>((sum + 2) / 4);
      }
  return out;
}

// The screen's dx x dy pixels halved to RGB, rows bottom-up.
inline std::vector<uint16_t> GOLDEN_screen_halved(int dx, int dy) {
  std::vector<unsigned char> px(static_cast<size_t>(dx) * static_cast<size_t>(dy) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, dx, dy, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return GOLDEN_halve(dx, dy, [&](int x, int y) {
    return &px[(static_cast<size_t>(y) * static_cast<size_t>(dx) + static_cast<size_t>(x)) * 4];
  });
}

// The images lie beside this header in the source tree. The compiler names the header relative
// to the build directory when the build runs there (Ninja), and the tree is generated into that
// directory.
inline std::filesystem::path GOLDEN_path(const std::string& name) {
  std::filesystem::path here(__FILE__);
  if (here.is_relative()) here = std::filesystem::path(CORVESSA_TREE).parent_path() / here;
  return (here.parent_path() / "golden" / (name + ".png")).lexically_normal();
}

// Compares a halved picture (hx x hy, RGB, rows bottom-up) with the golden image at `path`; ""
// when it matches, else what differs. With CORVESSA_REGENERATE_GOLDEN=1 writes the image instead.
inline std::string GOLDEN_compare_halved(const std::vector<uint16_t>& now, int hx, int hy,
                                         const std::filesystem::path& path) {
  const char* regen = std::getenv("CORVESSA_REGENERATE_GOLDEN");
  if (regen && std::string(regen) == "1") {
    std::filesystem::create_directories(path.parent_path());
    png_write_struct w;
    w.width = hx;
    w.height = hy;
    w.color = PNGW_RGB;
    const std::string err = PNGW_write(path.string(), w, now);
    return err.empty() ? "" : "could not write " + path.string() + ": " + err;
  }
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.string().c_str()))
    return "no golden image " + path.string() +
           "; make it deliberately with CORVESSA_REGENERATE_GOLDEN=1 and review it";
  img.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> want(PNG_IMAGE_SIZE(img));
  // Rows top-down as the file holds them.
  if (!png_image_finish_read(&img, nullptr, want.data(), 0, nullptr))
    return "could not read " + path.string();
  if (static_cast<int>(img.width) != hx || static_cast<int>(img.height) != hy)
    return path.string() + " is " + std::to_string(img.width) + " x " +
           std::to_string(img.height) + ", the picture halved " + std::to_string(hx) + " x " +
           std::to_string(hy);
  long changed = 0;
  for (int y = 0; y < hy; ++y)
    for (int x = 0; x < hx; ++x) {
      const size_t a =
          (static_cast<size_t>(y) * static_cast<size_t>(hx) + static_cast<size_t>(x)) * 3;
      const size_t b =
          (static_cast<size_t>(hy - 1 - y) * static_cast<size_t>(hx) + static_cast<size_t>(x)) * 3;
      bool differs = false;
      for (int c = 0; c < 3; ++c)
        differs = differs || std::abs(static_cast<int>(now[a + static_cast<size_t>(c)]) -
                                      static_cast<int>(want[b + static_cast<size_t>(c)])) >
                                 kGoldenChannelTolerance;
      changed += differs;
    }
  const double share = static_cast<double>(changed) / (static_cast<double>(hx) * hy);
  if (share <= kGoldenChangedShare) return "";
  return std::to_string(changed) + " of " + std::to_string(hx * hy) + " pixels differ from " +
         path.string() + " (at most " + std::to_string(kGoldenChangedShare * 100.0) +
         "% may); if the change is meant, regenerate it with CORVESSA_REGENERATE_GOLDEN=1";
}

// Compares the screen (dx x dy from the lower-left corner) with golden image `name` kept beside
// this header; "" when it matches, else what differs.
inline std::string GOLDEN_compare_screen(const std::string& name, int dx, int dy) {
  return GOLDEN_compare_halved(GOLDEN_screen_halved(dx, dy), dx / 2, dy / 2, GOLDEN_path(name));
}
