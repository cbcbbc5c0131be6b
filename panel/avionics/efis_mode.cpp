// The map's layer selector (type 218): six push buttons that switch the weather, traffic,
// airport, fix, VOR and NDB layers of the moving maps.
#include "core/hl_types.h"
#include "core/nav_struct.h"
#include "panel/avionics/efis_map.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"

void update_EFIS_mode() {
  if (ins_avio == 0) return;
  int* const flags[6] = {&nav.EFIS_wxr, &nav.EFIS_tcas, &nav.EFIS_apt,
                         &nav.EFIS_fix, &nav.EFIS_vor,  &nav.EFIS_ndb};
  for (int b = 0; b < 6; ++b) {
    const float cx = -50.0f + 20.0f * static_cast<float>(b);
    int& flag = *flags[b];
    if (but_mouse_region(cx - 7.0f, -8.0f, cx + 7.0f, 6.0f, 0)) flag = flag == 0 ? 1 : 0;
    // A plug-in value above 1 shows lit, one below 0 dark.
    plot_ins_overlay(cx, -1.0f, 0.0f, flag, 2.0f, 1, 0, 0);
  }
}
