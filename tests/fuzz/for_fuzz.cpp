// Fuzz target of the forest definition reader: the input as a ".for" file's bytes inside the
// program folder, read with a door that makes a model for every tree object (odd names get another
// texture, so the texture rule is reached). A tree that would leave its folder and a tree of
// another texture are the reader's contract alerts; any other alert is a finding, and so are lists
// of different lengths, a model index outside the model list, a texture that is not the first
// tree's, or a number that is not finite.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/hl_types.h"
#include "core/obj_model_struct.h"
#include "core/program.h"
#include "scenery/formats/forest_def.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/scenery_res_fake.h"

int app_program = PROG_AVIORNA;

namespace {
void for_fuzz_check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "forest fuzz: %s\n", what);
    std::abort();
  }
}

// Models for the tree names the seeds use, two textures between them.
class forest_door_class : public scenery_res_fake_class {
 public:
  int build_obs(const std::string& path, int unused, int force_load) override {
    model.tex_ref_1 = path.size() % 2 ? 2001 : 2000;
    return scenery_res_fake_class::build_obs(path, unused, force_load);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static forest_door_class* door = [] {
    app_path = FUZZ_folder();
    return new forest_door_class();
  }();
  door->calls.clear();
  fuzz_alerts_class alerts(true);
  forest_info_struct f;
  bool ok = false;
  if (!FUZZ_run_reader([&] { ok = io_read_forest_bytes(data, size, app_path + "pkg/trees/f.for", f); }))
    return 0;
  for_fuzz_check(alerts.count() == 0, "an alert outside the contract");
  const size_t n = f.tree_models.size();
  for_fuzz_check(f.tree_sizes_min.size() == n && f.tree_sizes_max.size() == n &&
                     f.tree_percent.size() == n,
                 "list lengths");
  if (!ok) {
    for_fuzz_check(n == 0 && f.tex_ref == 0, "a refused file kept trees");
    return 0;
  }
  for (size_t i = 0; i < n; ++i) {
    const int m = f.tree_models[i];
    for_fuzz_check(m >= 0 && m < static_cast<int>(vec_mod.size()), "model index");
    for_fuzz_check(vec_mod[static_cast<size_t>(m)].tex_ref_1 == f.tex_ref, "tree texture");
    for_fuzz_check(std::isfinite(f.tree_sizes_min[i]) && std::isfinite(f.tree_sizes_max[i]) &&
                       std::isfinite(f.tree_percent[i]),
                   "tree number");
  }
  for_fuzz_check(std::isfinite(f.density) && std::isfinite(f.noise_curve) &&
                     std::isfinite(f.x_spacing_m) && std::isfinite(f.y_spacing_m),
                 "number");
  return 0;
}
