// The PNG reader on an image file in each load form of the texture manager. A file it cannot
// read stops the program with its alert, by contract (the reader releases libpng's structures
// and the file's mapping first); anything else it must survive.
#include <cstdint>
#include <string>

#include "core/mnw_struct.h"
#include "core/program.h"
#include "shell/image_files.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/image_setup.h"

int app_program = PROG_AVIORNA;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FUZZ_image_setup();
  const std::string path =
      FUZZ_memory_file("image.png", std::string(reinterpret_cast<const char*>(data), size));
  fuzz_alerts_class alerts(true);
  for (const fuzz_image_load_struct& load : FUZZ_IMAGE_LOADS) {
    mnw.tex_res = load.tex_res;
    for (int depth_change_ok : {0, 1}) {
      unsigned char bytes = static_cast<unsigned char>(load.bytes);
      int dx_vis = 0, dy_vis = 0, dx_tot = 0, dy_tot = 0;
      FUZZ_run_reader([&] {
        load_png_into_scratch(path, 1844, load.load_type, bytes, depth_change_ok, &dx_vis, &dy_vis,
                              &dx_tot, &dy_tot, load.bytes == 3);
      });
    }
  }
  return 0;
}
