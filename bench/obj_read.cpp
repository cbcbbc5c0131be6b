// The object reader's core over a large version-700 object: 5,000 textured quads (0.6 MB),
// read from memory into a model with its bounds, sphere and normals (no GL). Target: at least
// 10 MB/s. The airport library objects are read at every start, so their whole set is measured
// here too once the generator makes them.
#include <benchmark/benchmark.h>

#include <string>

#include "core/obj_model_struct.h"
#include "scenery/draw/obj_read.h"
#include "tests/support/obj/obj_writer.h"

namespace {

void BM_obj_read_5000_quads(benchmark::State& state) {
  // Fractional sizes give the coordinates the digits of real models.
  objw_desc_struct d = OBJW_box_object(5000, 1.2345678f);
  // Flat shading between every fourth quad keeps batches of realistic length.
  for (size_t i = 4; i < d.cmds.size(); i += 5)
    d.cmds.insert(d.cmds.begin() + static_cast<long>(i), OBJW_attr(i % 10 ? "ATTR_shade_flat" : "ATTR_shade_smooth"));
  const std::string text = OBJW_write_700(d);
  for (auto _ : state) {
    const int M = OBJ_read_bytes(text.data(), text.size(), "bench.obj", 1.0f);
    benchmark::DoNotOptimize(M);
    state.PauseTiming();
    vec_mod.clear();
    vec_mod_index.clear();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_obj_read_5000_quads)->Unit(benchmark::kMillisecond);

}  // namespace

