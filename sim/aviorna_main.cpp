// Aviorna: the program's entry.
#include "core/program.h"

int app_program = PROG_AVIORNA;

int main() { return 0; }
