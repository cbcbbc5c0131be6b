// Fuzz target of the terrain definition reader: the input as a ".ter" file's bytes, read with a
// door that finds and loads every image. A body without a base image and an image name that would
// leave its folder are the reader's contract alerts; any other alert is a finding, and so is a
// refused file that changed the record or a read that left a value not finite or a flag not 0/1.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/program.h"
#include "core/ren_struct.h"
#include "scenery/formats/terrain_def.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/scenery_res_fake.h"

int app_program = PROG_AVIORNA;

namespace {
void ter_fuzz_check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "terrain fuzz: %s\n", what);
    std::abort();
  }
}
bool flag(int v) { return v == 0 || v == 1; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static scenery_res_fake_class* door = [] {
    auto* d = new scenery_res_fake_class();
    d->find_all = true;
    return d;
  }();
  door->calls.clear();
  fuzz_alerts_class alerts(true);
  // The first byte picks the renderer's texture units, so both composite rules are reached.
  ren.num_tex_units = size > 0 && (data[0] & 1) ? 2 : 4;
  terrain_info_struct t;
  bool ok = false;
  const bool no_alert = FUZZ_run_reader([&] { ok = io_read_terrain_bytes(data, size, FUZZ_folder() + "t/def.ter", t); });
  if (!no_alert) return 0;
  ter_fuzz_check(alerts.count() == 0, "an alert outside the contract");
  if (!ok) {
    ter_fuzz_check(t.plane_tex_ref == 0 && t.compo_tex_ref == 0 && t.night_tex_ref == 0 &&
                       t.plane_bor_ref == 0 && t.projected == 0 && t.is_water == 0,
                   "a refused file changed the record");
    return 0;
  }
  ter_fuzz_check(t.plane_tex_ref >= scenery_res_fake_class::kFirstRef, "no base image");
  ter_fuzz_check(flag(t.projected) && flag(t.zap_alpha) && flag(t.is_water), "flag");
  ter_fuzz_check(std::isfinite(t.bump_freq1) && std::isfinite(t.bump_amp1) &&
                     std::isfinite(t.bump_freq2) && std::isfinite(t.bump_amp2),
                 "bump value");
  if (t.projected)
    ter_fuzz_check(std::isfinite(t.projection.x_tex_size_m) && std::isfinite(t.projection.y_tex_size_m),
                   "projection");
  if (ren.num_tex_units <= 2) ter_fuzz_check(!(t.compo_tex_ref && t.plane_bor_ref), "composite kept");
  return 0;
}
