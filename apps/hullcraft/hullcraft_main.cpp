// Hullcraft: the program's entry.
#include "core/program.h"

int app_program = PROG_HULLCRAFT;

int main() { return 0; }
