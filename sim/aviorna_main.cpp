// Aviorna, the simulator: the executable.
#include "core/program.h"
#include "sim/aviorna_app.h"

int app_program = PROG_AVIORNA;

int main() { return WinMain(nullptr, nullptr, nullptr, 1); }
