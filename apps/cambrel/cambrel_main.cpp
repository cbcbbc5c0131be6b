// Cambrel: the program's entry.
#include "core/program.h"

int app_program = PROG_CAMBREL;

int main() { return 0; }
