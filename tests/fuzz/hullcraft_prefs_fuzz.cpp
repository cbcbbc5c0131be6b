// The aircraft editor's preferences reader on one file: a raw file, or patches on a whole valid
// file in either byte order (see FUZZ_patched_file). A damaged file must leave no alert, texts
// terminated within their fields, every window's tab inside its tabs and every view number finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apps/hullcraft/hullcraft_app.h"
#include "apps/hullcraft/hullcraft_ids.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/prefs_io.h"
#include "core/program.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_HULLCRAFT;

namespace {

bool hpf_terminated(const char* field, size_t size) { return strnlen(field, size) < size; }

void hpf_require_sane() {
  if (!hpf_terminated(stg.weapn_name, sizeof stg.weapn_name)) std::abort();
  if (!hpf_terminated(stg.weapn_path, sizeof stg.weapn_path)) std::abort();
  if (!hpf_terminated(veh[0].name, sizeof veh[0].name)) std::abort();
  if (!hpf_terminated(veh[0].path, sizeof veh[0].path)) std::abort();
  for (const hc_window_struct& w : HC_WINDOWS) {
    if (w.tab_count == 0) continue;
    const int tab = *HC_tab_global(w.id);
    if (tab < 0 || tab >= w.tab_count) std::abort();
  }
  for (float v : {stg.rotate, stg.rotate_max, stg.bod_osx, stg.bod_osy, stg.bod_zoom, stg.tex_osx,
                  stg.tex_osy, stg.tex_zoom, stg.interface_x, stg.interface_y, flt[0].the,
                  flt[0].psi, flt[0].phi})
    if (!std::isfinite(v)) std::abort();
  for (double v : {flt[0].dob_x, flt[0].dob_y, flt[0].dob_z})
    if (!std::isfinite(v)) std::abort();
}

// The file the program writes, as each base of the patch form.
std::vector<std::string> hpf_bases() {
  std::memset(static_cast<void*>(&stg), 0, sizeof stg);
  const std::string path = FUZZ_folder() + "base.prf";
  if (!handle_prefs(1, PREF_WRITE, path)) std::abort();
  std::ifstream in(path, std::ios::binary);
  return {std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> bases = hpf_bases();
  const std::string path = FUZZ_write("input.prf", FUZZ_patched_file(data, size, bases));
  fuzz_alerts_class alerts(false);
  std::memset(static_cast<void*>(&stg), 0, sizeof stg);
  handle_prefs(1, PREF_READ, path);
  hpf_require_sane();
  if (alerts.count() != 0) std::abort();
  return 0;
}
