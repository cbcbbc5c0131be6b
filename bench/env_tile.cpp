// The legacy tile read: the bytes form of the spine over a writer-made Earth tile of version 650
// (rolling heights, 10 land uses with water and custom pieces, 500 objects, 2,000 segment points
// of every list, 2 custom textures), the whole load through a substitute door with the real
// draw-list groups: decoding, mesh, texturing, patches and layers, the road network with the
// generated definition, and the hand-off of roads and objects (ceiling 100 ms on one core, aim
// 50 ms), with each step's time of the last read; and the ground height along a road of 1,000 points with
// the hint carried (aim under 100 ns a point) and from a cold hint (under 5 us).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/hl_types.h"
#include "scenery/build/env_grids.h"
#include "scenery/build/env_tile.h"
#include "scenery/build/region_edges.h"
#include "scenery/build/region_load.h"
#include "scenery/build/tile_record.h"
#include "tests/support/env/env_writer.h"
#include "tests/support/scenery_res_fake.h"
#include "tools/datagen/datagen.h"

namespace {

constexpr int kLat = 33, kLon = -118;  // tile [1][0] of the region at 33 N, 119 W

// The folder with the land-use table, the region, the west neighbour's recorded east edge, and
// the tile's bytes.
const std::string& ebt_tile() {
  static const std::string bytes = [] {
    const std::string root = std::filesystem::temp_directory_path().string() + "/env_tile_bench/";
    std::filesystem::create_directories(root + "Resources/bitmaps/terrain");
    std::string table = "I\n3 version\n1\n2\n3\n4\n5\n";
    for (int k = 0; k < 80; ++k)
      table += "use " + std::to_string(k < 2 ? 14 + k : k + 1) + " tex" + std::to_string(k % 12) + "\n";
    std::ofstream(root + "Resources/bitmaps/terrain/land_use.txt") << table;
    std::filesystem::create_directories(root + "Resources/lib/legacy");
    std::ofstream(root + "Resources/lib/legacy/roads.net") << DATAGEN_road_net_bytes();
    APP_set_paths(root);
    // Textures and models answered headless; the network's images found beside it.
    static scenery_res_fake_class door;
    door.find_all = true;
    env.planet = 0;
    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    con.planet_rad = 6378145.0f;
    // The west neighbour's east edge: the tile's own west edge, a metre off.
    const std::string written = ENVW_write(ENVW_busy_tile(0, kLat, kLon, 650, 500, 2000, 2));
    ENV_read_tile_bytes(reinterpret_cast<const unsigned char*>(written.data()),
                        long(written.size()), kLat, 0, kLon, 0, root, "bench.env");
    clear_degree(xdeg[0][0]);
    handle_edge(0, 0, nullptr, nullptr, EDGE_CLEAR_ALL);
    for (int j = 0; j <= 200; ++j) {
      d3_struct g{{plane_xyz7[0][j][0] + 1.0f, plane_xyz7[0][j][1], plane_xyz7[0][j][2]}};
      d3_struct n{{0.0f, 1.0f, 0.0f}};
      handle_edge(0, 0, &g, &n, EDGE_RECORD_EAST);
    }
    return written;
  }();
  return bytes;
}

void BM_env_read_tile(benchmark::State& state) {
  const std::string& bytes = ebt_tile();
  // Each step's time summed over the reads, and the longest stretch without a progress line (all
  // before the hand-off, whose own lines split it).
  double decode = 0, texturing = 0, patches = 0, roads = 0, hand_off = 0;
  for (auto _ : state) {
    // As the tile loader does before each load of a slot.
    state.PauseTiming();
    clear_degree(xdeg[1][0]);
    old_cus_texes.clear();
    state.ResumeTiming();
    const int got = ENV_read_tile_bytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        long(bytes.size()), kLat, 0, kLon, 1, "pkg/", "bench.env");
    if (got != 1) state.SkipWithError("the tile was not accepted");
    benchmark::DoNotOptimize(plane_nrm7[75][100][1]);
    const env_last_read_struct& last = ENV_last_read();
    decode += last.decode_ms, texturing += last.texturing_ms, patches += last.patches_ms;
    roads += last.roads_ms, hand_off += last.hand_off_ms;
  }
  const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["decode_ms"] = decode / n;
  state.counters["texturing_ms"] = texturing / n;
  state.counters["patches_ms"] = patches / n;
  state.counters["roads_ms"] = roads / n;
  state.counters["hand_off_ms"] = hand_off / n;
  state.counters["no_line_ms"] = (decode + texturing + patches + roads) / n;
}
BENCHMARK(BM_env_read_tile)->Unit(benchmark::kMillisecond);

// A road of 1,000 points from the south-west to the north-east corner, the hint carried.
void BM_env_ground_road(benchmark::State& state) {
  const std::string& bytes = ebt_tile();
  clear_degree(xdeg[1][0]);
  ENV_read_tile_bytes(reinterpret_cast<const unsigned char*>(bytes.data()), long(bytes.size()),
                      kLat, 0, kLon, 1, "pkg/", "bench.env");
  const float* a = plane_xyz7[2][3];
  const float* b = plane_xyz7[148][197];
  for (auto _ : state) {
    int ir = 2, jr = 3;
    float sum = 0.0f;
    for (int k = 0; k < 1000; ++k) {
      const float f = float(k) / 999.0f;
      sum += find_local_y(a[0] + (b[0] - a[0]) * f, a[2] + (b[2] - a[2]) * f, &ir, &jr);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_env_ground_road)->Unit(benchmark::kMicrosecond);

// Points across the tile, each from the hint (0, 0).
void BM_env_ground_cold(benchmark::State& state) {
  const std::string& bytes = ebt_tile();
  clear_degree(xdeg[1][0]);
  ENV_read_tile_bytes(reinterpret_cast<const unsigned char*>(bytes.data()), long(bytes.size()),
                      kLat, 0, kLon, 1, "pkg/", "bench.env");
  int k = 0;
  for (auto _ : state) {
    const float* p = plane_xyz7[(k * 37) % 150][(k * 53) % 200];
    int ir = 0, jr = 0;
    benchmark::DoNotOptimize(find_local_y(p[0] + 5.0f, p[2] - 5.0f, &ir, &jr));
    ++k;
  }
}
BENCHMARK(BM_env_ground_cold)->Unit(benchmark::kNanosecond);

}  // namespace
