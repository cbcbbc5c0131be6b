// Meteodesk: the program's entry.
#include "core/program.h"

int app_program = PROG_METEODESK;

int main() { return 0; }
