// The serial hardware outputs have no device layer yet: each notes its call and does nothing.
#include "io/devices.h"

#include "shell/standins.h"

void update_hardware_out() { STANDIN_note("update_hardware_out"); }

void close_hardware_out() { STANDIN_note("close_hardware_out"); }
