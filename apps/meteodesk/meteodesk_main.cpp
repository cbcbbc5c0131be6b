// Meteodesk, the flight-briefing tool: the program's entry.
#include <cstring>

#include "core/program.h"
#include "shell/macibm_init.h"
#include "stg_struct.h"

int app_program = PROG_METEODESK;

static void clear_stg() { std::memset(static_cast<void*>(&stg), 0, sizeof(stg)); }

int main() { return MACIBM_run(clear_stg); }
