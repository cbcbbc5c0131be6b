// Reading a 1024 x 1024 RGBA PNG into the scratch image as a full-size texture (load type -100,
// tex_res 5): decoded rows go straight to their place. Target: at most 30 ms on one core.
#include <benchmark/benchmark.h>
#include <png.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "shell/image_files.h"
#include "shell/macibm_init.h"
#include "shell/tex_scale.h"

namespace {

namespace fs = std::filesystem;

// A texture-like image: smooth gradients with a little noise and an alpha edge, so that the file
// compresses about as well as real art does.
std::string make_fixture(const fs::path& folder) {
  const int side = 1024;
  std::vector<unsigned char> px(static_cast<size_t>(side) * side * 4);
  std::mt19937 noise(7);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      unsigned char* t = px.data() + (static_cast<size_t>(y) * side + x) * 4;
      const int n = static_cast<int>(noise() % 9) - 4;
      t[0] = static_cast<unsigned char>((x / 4 + n) & 255);
      t[1] = static_cast<unsigned char>((y / 4 - n) & 255);
      t[2] = static_cast<unsigned char>(((x + y) / 8) & 255);
      t[3] = (x - 512) * (x - 512) + (y - 512) * (y - 512) < 400 * 400 ? 255 : 0;
    }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = side;
  image.height = side;
  image.format = PNG_FORMAT_RGBA;
  const std::string path = (folder / "bench_1024.png").string();
  png_image_write_to_file(&image, path.c_str(), 0, px.data(), 0, nullptr);
  return path;
}

void BM_PngReadTexture(benchmark::State& state) {
  const fs::path folder =
      fs::temp_directory_path() / ("corvessa_png_bench_" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  const std::string path = make_fixture(folder);
  MACIBM_align_image_areas();
  mnw.tex_res = 5;
  for (auto _ : state) {
    unsigned char bytes = 4;
    int dx_vis = 0, dy_vis = 0, dx_tot = 0, dy_tot = 0;
    int ok = load_png_into_scratch(path, 1844, LOAD_TEXTURE, bytes, 0, &dx_vis, &dy_vis, &dx_tot,
                                   &dy_tot);
    if (ok != 1 || dx_vis != 1024) state.SkipWithError("the fixture did not read");
    benchmark::DoNotOptimize(scratch_array[0]);
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_PngReadTexture)->Unit(benchmark::kMillisecond);

}  // namespace
