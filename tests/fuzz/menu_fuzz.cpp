// The menu file reader, as the checker runs it (every fault listed, none alerting) and as the
// programs run it at start, where a fault is the fatal alert the program stops with by contract.
// Both in Latin text and in Korean glyph numbers.
#include <cstdint>
#include <string>
#include <vector>

#include "core/mnw_struct.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "shell/lang_texts.h"
#include "shell/menus.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_AVIORNA;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path =
      FUZZ_write("menu.txt", std::string(reinterpret_cast<const char*>(data), size));
  for (int lang : {LANG_ENGLISH, LANG_KOREAN}) {
    mnw.lang = lang;
    {
      fuzz_alerts_class alerts(false);
      std::vector<lang_fault_struct> faults;
      MACIBM_read_menu_file(path, lang, &faults);
      for (const lang_fault_struct& f : faults) (void)LANG_fault_text(f);
    }
    fuzz_alerts_class alerts(true);
    FUZZ_run_reader([&] { MACIBM_read_menu_file(path, lang, nullptr); });
  }
  mnw.lang = LANG_ENGLISH;
  return 0;
}
