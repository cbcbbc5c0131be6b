// The on-screen text and checklist readers on any file a user may pick: nothing alerts, the
// checklist's last step stays inside its 200 slots, every step fits the scanner's buffer and
// holds no line end, and the text display holds no more than the file did. The file is handed to
// the readers in memory (PLAT_set_memory_file).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/msc_struct.h"
#include "core/program.h"
#include "core/stl_struct.h"
#include "sim/text_display.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_AVIORNA;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path =
      FUZZ_memory_file("list.txt", std::string(reinterpret_cast<const char*>(data), size));
  fuzz_alerts_class alerts(false);
  text_display_clear();
  if (text_display_load(path) != 1) std::abort();
  if (stl.buff_text_disp.size() > size) std::abort();
  if (checklist_load(path) != 1) std::abort();
  if (msc.checklist_max < 0 || msc.checklist_max >= STL_CHECKLIST_LINES) std::abort();
  for (const std::string& line : stl.buff_checklist) {
    if (line.size() > 499) std::abort();
    if (line.find_first_of("\r\n") != std::string::npos) std::abort();
  }
  if (alerts.count() != 0) std::abort();
  text_display_clear();
  return 0;
}
