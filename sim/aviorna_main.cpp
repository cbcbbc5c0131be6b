// Aviorna, the simulator: the program's entry.
#include <cstring>

#include "core/mem_map.h"
#include "core/program.h"
#include "shell/macibm_init.h"
#include "stg_struct.h"

int app_program = PROG_AVIORNA;

static void clear_stg() { std::memset(static_cast<void*>(&stg), 0, sizeof(stg)); }

int main() {
  try {
    MACIBM_set_settings_clear(clear_stg);
    MACIBM_init();
    MACIBM_finishup(1);
  } catch (const XException& e) {
    e.ReportAndQuit();
  }
  return 0;
}
