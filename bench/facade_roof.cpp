// A 1,000-point concave facade roof cut into triangles: the facade builder with only its roof to
// build, beside the bare tessellator on the same points. Targets: under 4 ms a roof, within
// 1.3 x the bare tessellator.
#include <GL/gl.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "scenery/formats/facade_build.h"

namespace {

constexpr int kRoofPoints = 1000;

// A star alternating between 100 m and 40 m from its centre.
Polygon3 bench_roof_star() {
  Polygon3 p;
  for (int i = 0; i < kRoofPoints; ++i) {
    const double a = 2.0 * std::numbers::pi * i / kRoofPoints;
    const double r = i % 2 ? 40.0 : 100.0;
    p.push_back(Point3(r * std::cos(a), 0.0, r * std::sin(a)));
  }
  return p;
}

// Copies every primitive into one buffer that is reused from call to call.
struct bench_roof_sink {
  std::vector<float> xyz;
  std::vector<float> st;
  long long prims = 0;
  static void Receive(int, int count, const float* xyz, const float* st, float, float, void* ref) {
    auto* self = static_cast<bench_roof_sink*>(ref);
    ++self->prims;
    if (count <= 0) return;
    self->xyz.assign(xyz, xyz + 3 * count);
    self->st.assign(st, st + 2 * count);
  }
};

void BM_facade_roof(benchmark::State& state) {
  FacadeObj_t obj;
  obj.is_ring = true;
  FacadeLOD_t lod;
  lod.lod_far = 5000.0f;
  lod.roof_s = {0.0, 0.5, 1.0};
  lod.roof_t = {0.0, 0.5, 1.0};
  obj.lods.push_back(lod);
  const Polygon3 star = bench_roof_star();
  bench_roof_sink sink;
  for (auto _ : state) {
    BuildFacadeObj(obj, star, 0, Vector3(0, 1, 0), bench_roof_sink::Receive, &sink);
    benchmark::DoNotOptimize(sink.xyz.data());
  }
  state.counters["primitives"] = double(sink.prims) / double(state.iterations());
}
BENCHMARK(BM_facade_roof)->Unit(benchmark::kMillisecond);

long long g_bench_glu_calls = 0;
void GLAPIENTRY bench_glu_begin(GLenum) { ++g_bench_glu_calls; }
void GLAPIENTRY bench_glu_vertex(void*) { ++g_bench_glu_calls; }
void GLAPIENTRY bench_glu_end() { ++g_bench_glu_calls; }

// The tessellator alone: a fresh one per roof, the same points, callbacks that only count.
void BM_glu_baseline(benchmark::State& state) {
  const Polygon3 star = bench_roof_star();
  std::vector<GLdouble> coords;
  std::vector<float> pts;
  for (const Point3& p : star) {
    coords.insert(coords.end(), {p.x, p.y, p.z});
    pts.insert(pts.end(), {float(p.x), float(p.y), float(p.z)});
  }
  for (auto _ : state) {
    GLUtesselator* tess = gluNewTess();
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(bench_glu_begin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(bench_glu_vertex));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(bench_glu_end));
    gluTessBeginPolygon(tess, nullptr);
    gluTessBeginContour(tess);
    for (int i = 0; i < kRoofPoints; ++i) gluTessVertex(tess, &coords[3 * i], &pts[3 * i]);
    gluTessEndContour(tess);
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
  }
  benchmark::DoNotOptimize(g_bench_glu_calls);
}
BENCHMARK(BM_glu_baseline)->Unit(benchmark::kMillisecond);

}  // namespace
