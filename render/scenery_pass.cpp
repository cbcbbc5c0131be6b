// The 3-D scenery pass. Until it draws, nothing is drawn; the call is noted while stand-in
// recording is on. The local airport search already runs here, a batch a frame, so the airports
// pass knows which airports are in view.
#include "render/scenery_pass.h"

#include "render/apt_local.h"
#include "shell/standins.h"

void APP_3D_scenery() {
  STANDIN_note("APP_3D_scenery");
  find_apt_lcl(0);
}
