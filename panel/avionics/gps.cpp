// The GPS unit.
#include "panel/avionics/gps.h"

#include "shell/standins.h"

void update_GPS(int input) { STANDIN_note("update_GPS", {double(input)}); }
