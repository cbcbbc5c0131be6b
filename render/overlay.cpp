// The 2-D overlay. Until it draws, nothing is drawn; the call is noted while stand-in recording
// is on.
#include "render/overlay.h"

#include "shell/standins.h"

void WORLD_scene_2d_overlay() { STANDIN_note("WORLD_scene_2d_overlay"); }
