// Texture manager: the level chain with the clean-edge pass over a large cut-out texture, and a
// bind of a texture its unit already holds. Needs a GL context: run headless with
// SDL_VIDEODRIVER=offscreen.
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/hl_types.h"
#include "core/program.h"
#include "platform/gl_window.h"
#include "shell/macibm_init.h"
#include "shell/ogl_start.h"
#include "shell/tman.h"

namespace {

constexpr int SIDE = 1024;

// Half the texels clear, in 16-texel cells, so that every level has long cut-out edges.
std::vector<unsigned char> cut_out_image() {
  std::vector<unsigned char> image(static_cast<size_t>(SIDE) * SIDE * 4);
  for (int y = 0; y < SIDE; ++y) {
    for (int x = 0; x < SIDE; ++x) {
      unsigned char* t = &image[(static_cast<size_t>(y) * SIDE + x) * 4];
      t[0] = static_cast<unsigned char>(x);
      t[1] = static_cast<unsigned char>(y);
      t[2] = static_cast<unsigned char>(x ^ y);
      t[3] = ((x / 16 + y / 16) % 2) ? 255 : 0;
    }
  }
  return image;
}

// The copy into the work buffer (4 MB) is part of each pass, as a load's read would be.
void BM_mip_chain_with_clean_edge(benchmark::State& state) {
  const std::vector<unsigned char> source = cut_out_image();
  std::vector<unsigned char> work(source.size());
  for (auto _ : state) {
    std::memcpy(work.data(), source.data(), source.size());
    TMAN_build_levels(work.data(), 4, SIDE, SIDE, 1, 1, nullptr, nullptr);
    benchmark::DoNotOptimize(work.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_mip_chain_with_clean_edge)->Unit(benchmark::kMillisecond);

void BM_bind_ref_cached(benchmark::State& state) {
  tman = tman_class();
  tex_hash.clear();
  std::memset(scratch_array, 128, 4 * 4 * 4);
  scratch_dx = scratch_dy = 4;
  const int ref = tman.load_texture(1, -100, 500, FILTER_RGBA, "scratch_array");
  tman.bind_ref(ref, 0, 0);
  for (auto _ : state) {
    tman.bind_ref(ref, 0, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_bind_ref_cached);

}  // namespace

int main(int argc, char** argv) { return BENCH_run_with_gl(argc, argv); }
