// Cambrel, the airfoil editor: the executable.
#include "apps/cambrel/cambrel_app.h"
#include "core/program.h"

int app_program = PROG_CAMBREL;

int main() { return WinMain(nullptr, nullptr, nullptr, 1); }
