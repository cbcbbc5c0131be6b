// The language text reader, as the checker runs it (every fault listed, none alerting) and as the
// programs run it at start, where a fault is the fatal alert the program stops with by contract.
// The file is handed to the reader in memory (PLAT_set_memory_file).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/stl_struct.h"
#include "shell/lang_texts.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_AVIORNA;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path =
      FUZZ_memory_file("texts.txt", std::string(reinterpret_cast<const char*>(data), size));
  // Made and freed within the input: texts kept from input to input would grow, and every input
  // that leaves memory allocated costs a whole leak scan.
  std::vector<std::string> texts(STL_TEXTS);
  {
    fuzz_alerts_class alerts(false);
    std::vector<lang_fault_struct> faults;
    const int lowest = MACIBM_read_text_file(path, texts.data(), &faults);
    if (lowest != LANG_NO_FREE_TEXT && (lowest < 0 || lowest >= STL_TEXTS)) std::abort();
    for (const std::string& t : texts)
      if (t.size() > 499) std::abort();
  }
  fuzz_alerts_class alerts(true);
  FUZZ_run_reader([&] { MACIBM_read_text_file(path, texts.data(), nullptr); });
  return 0;
}
