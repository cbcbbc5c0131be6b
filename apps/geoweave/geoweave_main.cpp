// Geoweave: the program's entry.
#include "core/program.h"

int app_program = PROG_GEOWEAVE;

int main() { return 0; }
