// Meteodesk, the flight-briefing tool: the executable.
#include "apps/meteodesk/meteodesk_app.h"
#include "core/program.h"

int app_program = PROG_METEODESK;

int main() { return WinMain(nullptr, nullptr, nullptr, 1); }
