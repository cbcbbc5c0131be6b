// One screen-movie frame through the platform layer: colour conversion, JPEG and writing into an
// open .mov file. Targets: under 2 ms at 320 x 240 and under 15 ms at 1024 x 768 (a recording of
// 20 frames per second has 50 ms per frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/movie.h"

namespace {

// A picture with edges and gradients, so the encoder has the work a real screen gives it.
std::vector<unsigned char> test_picture(int w, int h) {
  std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<unsigned char>(x * 255 / w);
      p[1] = static_cast<unsigned char>(y * 255 / h);
      p[2] = static_cast<unsigned char>(((x / 16 + y / 16) % 2) * 200);
      p[3] = 255;
    }
  return rgba;
}

void BM_movie_frame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const auto dir = std::filesystem::temp_directory_path() / "corvessa_screen_movie_bench";
  std::filesystem::create_directories(dir);
  const std::vector<unsigned char> picture = test_picture(w, h);
  plat_movie_struct* movie = nullptr;
  const plat_movie_status_struct s = PLAT_movie_open((dir / "bench.mov").string(), w, h, &movie);
  if (!s.ok()) {
    state.SkipWithError(s.message.c_str());
    return;
  }
  for (auto _ : state) {
    if (!PLAT_movie_add_frame(movie, picture.data(), 30).ok()) {
      state.SkipWithError("cannot add a frame");
      break;
    }
  }
  PLAT_movie_abandon(&movie);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_movie_frame)->Args({320, 240})->Args({1024, 768})->Unit(benchmark::kMillisecond);

}  // namespace
