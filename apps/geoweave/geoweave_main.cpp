// Geoweave, the scenery editor: the executable.
#include "apps/geoweave/geoweave_app.h"
#include "core/program.h"

int app_program = PROG_GEOWEAVE;

int main() { return WinMain(nullptr, nullptr, nullptr, 1); }
