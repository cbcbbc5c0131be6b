// The 3-D scenery pass. Until it draws, nothing is drawn; the call is noted while stand-in
// recording is on.
#include "render/scenery_pass.h"

#include "shell/standins.h"

void APP_3D_scenery() { STANDIN_note("APP_3D_scenery"); }
