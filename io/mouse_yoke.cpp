// The mouse yoke and view look. Until it is written it notes its call.
#include "io/devices.h"

#include "shell/standins.h"

void JOY_mouse_yoke_and_look() { STANDIN_note("JOY_mouse_yoke_and_look"); }
