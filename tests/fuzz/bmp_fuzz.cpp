// The BMP reader on an image file in each load form of the texture manager. A file it cannot read
// stops the program with its alert, by contract (the reader holds only the file's mapping, which
// its destructor releases); anything else it must survive.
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
      FUZZ_memory_file("image.bmp", std::string(reinterpret_cast<const char*>(data), size));
  fuzz_alerts_class alerts(true);
  for (const fuzz_image_load_struct& load : FUZZ_IMAGE_LOADS) {
    mnw.tex_res = load.tex_res;
    int dx_vis = 0, dy_vis = 0, dx_tot = 0, dy_tot = 0;
    FUZZ_run_reader([&] {
      load_bmp_into_scratch(path, 1844, load.load_type, static_cast<unsigned char>(load.bytes),
                            -109, &dx_vis, &dy_vis, &dx_tot, &dy_tot, load.bytes == 1);
    });
  }
  return 0;
}
