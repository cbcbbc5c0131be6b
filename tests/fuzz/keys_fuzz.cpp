// The keys file reader on a keys file a user edited. It must answer every input without an alert
// and without reading outside it, and give the 97 keys exactly when the input is a version-2 file
// with 97 complete key lines. The oracle is the program's long way of reading the file: opening
// it as a version-2 text program file and taking a character and the rest of its line per
// command through the landed stream and scanner (quietly), on the same bytes held in memory.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/keys_file.h"
#include "core/program.h"
#include "core/scan.h"
#include "platform/files.h"
#include "platform/plat_test_seams.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_AVIORNA;

namespace {

void keyf_require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_alerts_class alerts(false);
  const keys_read_struct direct = KEYS_read_bytes(reinterpret_cast<const char*>(data), size);
  keyf_require(direct.result >= KEYS_OK && direct.result <= KEYS_SHORT);
  keyf_require(direct.result != KEYS_NO_FILE);

  const std::string path =
      FUZZ_memory_file("keys.txt", std::string(reinterpret_cast<const char*>(data), size));
  const keys_read_struct via_file = KEYS_read_file(path);
  keyf_require(via_file.result == direct.result);

  const bool opened = inf_open(path, FTYPE_ANY, KEYS_FILE_VERSION, 0) != 0;
  const bool open_fault = direct.result == KEYS_BAD_LETTER || direct.result == KEYS_BAD_HEADER ||
                          direct.result == KEYS_BAD_VERSION;
  keyf_require(opened == !open_fault);
  if (opened) {
    char keys[MNW_KEY_COMMANDS] = {};
    for (int i = 0; i < MNW_KEY_COMMANDS && !inf[inf_use].fail(); i++) {
      inf[inf_use].get(keys[i]);
      lin_scan(inf[inf_use], "prefs");  // the name that fails quietly
    }
    const bool read_all = !inf[inf_use].fail();
    keyf_require(read_all == (direct.result == KEYS_OK));
    if (read_all)
      for (int i = 0; i < MNW_KEY_COMMANDS; i++)
        keyf_require(keys[i] == direct.key[i] && keys[i] == via_file.key[i]);
  }
  inf[inf_use].close();
  inf[inf_use].clear();
  PLAT_set_memory_file(path, nullptr);
  keyf_require(alerts.count() == 0);
  return 0;
}
