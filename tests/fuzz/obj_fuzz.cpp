// Fuzz target of the object-file reader: the bytes as an object file through OBJ_read_bytes,
// then every level through the display-list pass (recorded and direct, by day and by night) and
// the per-frame pass (lights as points and as sprites, smoke, movie screens, hard surfaces) into
// the GL recorder, and the cut to the per-frame records. Every begin must be closed by its end,
// every value sent finite, and the culling sphere finite; reads outside a list are the
// sanitizers' to find. A fatal alert is the reader's contract for a malformed file.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/obj_model_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/obj_draw.h"
#include "scenery/draw/obj_read.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/obj/obj_gl_recorder.h"

int app_program = PROG_AVIORNA;

namespace {

void obj_fuzz_check(bool ok, const std::string& what) {
  if (!ok) {
    std::fprintf(stderr, "object fuzz: %s\n", what.c_str());
    std::abort();
  }
}

void obj_fuzz_recorded(const obj_gl_recorder_class& rec, const char* pass) {
  const std::string f = rec.faults();
  obj_fuzz_check(f.empty(), std::string(pass) + ": " + f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool set_up = false;
  static int texlites = 0;
  if (!set_up) {
    set_up = true;
    for (int i = 0; i < 10000; ++i) randrat[i] = static_cast<float>(i) * 0.0001f;
    ren.FOV = 60.0f;
    ren.num_tex_units = 2;
    ren.current_alpha = 1.0f;
    mnw.x_res_now = 1024;
    mnw.puff05 = 1;
    add_env_avail = 1;
    num_units = 2;
    skyc.lite_rat_on_priv = 1.0f;
    draw_settings_struct view;
    view.draw_texlites = &texlites;
    DRAW_bind_settings(view);
  }
  vec_mod.clear();
  vec_mod_index.clear();
  fuzz_alerts_class alerts(true);
  int M = -1;
  const bool read = FUZZ_run_reader([&] {
    M = OBJ_read_bytes(reinterpret_cast<const char*>(data), size, "Objects:fuzz.obj", 1.0f);
  });
  if (!read || M < 0) return 0;

  const vec_mod_struct& m = vec_mod[M];
  obj_fuzz_check(!m.vec_lod.empty(), "no level");
  obj_fuzz_check(std::isfinite(m.cull_radius) && std::isfinite(m.cull_center_xyz[0]) &&
                     std::isfinite(m.cull_center_xyz[1]) && std::isfinite(m.cull_center_xyz[2]),
                 "culling sphere");
  vec_mod[M].tex_ref_1 = 1900;
  vec_mod[M].tex_ref_2 = 1901;

  obj_gl_recorder_class rec;
  const int levels = static_cast<int>(m.vec_lod.size());
  for (int L = 0; L < levels; ++L) {
    for (int lit = 0; lit < 2; ++lit) {
      rec.clear();
      plot_obj(M, L, 0, 0, 0, 0, 0, 0, lit, 0);
      obj_fuzz_recorded(rec, "recording");
    }
    for (int tex = 0; tex < 2; ++tex) {
      texlites = tex;
      mnw.totl_time = 3.7f * static_cast<float>(L + tex);
      rec.clear();
      plot_build_obj(M, L, 10, 2, 30, 45, 5, 5, 1, 2, 2, 1);
      obj_fuzz_recorded(rec, "direct");
    }
  }
  OBJ_cut_to_per_frame(M);
  for (int L = 0; L < levels; ++L) {
    rec.clear();
    plot_obj_inloop(M, L, -20, 0, 7, 90, 0, 0, 1);
    obj_fuzz_recorded(rec, "per frame");
  }
  rec.clear();
  plot_obj(M, 0, 0, 0, 0, 0, 0, 0, 1, 1);
  obj_fuzz_recorded(rec, "entry");
  return 0;
}
