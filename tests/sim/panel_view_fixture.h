// The view the simulator's panel tests draw in: the flat forward panel at full size, the head
// straight, nothing scrolled, no window or menu open, the clock running and the mouse away from
// every box. Callers save and restore the records it sets (ren, zoom, mnw).
#pragma once
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "shell/menu_commands.h"
#include "tests/support/panel/panel_fixture.h"

inline void SIMT_flat_forward_panel() {
  ren.view_type_act = MENU_CMD_VIEW_FORWARD;
  ren.wpn_to_track = -1;
  ren.off_lat_deg = ren.off_vrt_deg = ren.off_lat_rat = ren.off_vrt_rat = 0.0f;
  zoom.Pact_lookdown = 0.0f;
  zoom.Pscroll_pix = 0.0f;
  mnw.top_win = 0;
  mnw.menu_up = -1;
  mnw.xy_scale = 1.0f;
  mnw.prd_FM = 0.05f;
  mnw.real_time = 10.0f;
  PANELT_mouse(-100, -100, 0, 0, 0);
}
