// Fuzz target of the facade reader: the input as a facade file (a zip archive of one entry too,
// since every file is tried as one first). Every number read must be finite and the counts must
// match their lists.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/program.h"
#include "scenery/formats/facade_obj.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_AVIORNA;

namespace {
void fac_fuzz_check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "facade fuzz: %s\n", what);
    std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = FUZZ_write("in.fac", std::string(reinterpret_cast<const char*>(data), size));
  FacadeObj_t obj;
  obj.texture = "before";
  const bool ok = ReadFacadeObjFile(path.c_str(), obj);
  if (!ok) fac_fuzz_check(obj.lods.empty() && obj.is_ring && !obj.two_sided, "a failed read kept levels");
  for (const FacadeLOD_t& lod : obj.lods) {
    fac_fuzz_check(std::isfinite(lod.lod_near) && std::isfinite(lod.lod_far), "distance");
    fac_fuzz_check(lod.roof_s.size() == lod.roof_t.size(), "roof lists");
    for (size_t i = 0; i < lod.roof_s.size(); ++i)
      fac_fuzz_check(std::isfinite(lod.roof_s[i]) && std::isfinite(lod.roof_t[i]), "roof");
    for (const FacadeWall_t& w : lod.walls) {
      fac_fuzz_check(std::isfinite(w.min_width) && std::isfinite(w.max_width) &&
                         std::isfinite(w.x_scale) && std::isfinite(w.y_scale) &&
                         std::isfinite(w.roof_slope),
                     "wall number");
      fac_fuzz_check(w.s_panels.size() == size_t(w.left + w.center + w.right), "panel counts");
      fac_fuzz_check(w.t_floors.size() == size_t(w.bottom + w.middle + w.top), "floor counts");
      for (const auto& [a, b] : w.s_panels) fac_fuzz_check(std::isfinite(a) && std::isfinite(b), "panel");
      for (const auto& [a, b] : w.t_floors) fac_fuzz_check(std::isfinite(a) && std::isfinite(b), "floor");
    }
  }
  return 0;
}
