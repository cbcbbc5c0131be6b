// Hullcraft, the aircraft editor: the executable.
#include "apps/hullcraft/hullcraft_app.h"
#include "core/program.h"

int app_program = PROG_HULLCRAFT;

int main() { return WinMain(nullptr, nullptr, nullptr, 1); }
