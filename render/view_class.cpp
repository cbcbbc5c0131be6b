// What kind of view the camera shows now.
#include "render/view_class.h"

#include <cmath>

#include "core/acf_struct.h"
#include "core/mnw_struct.h"
#include "core/ren_struct.h"
#include "core/zoom.h"
#include "shell/menu_commands.h"

namespace {

// Offsets up to this much (degrees or ratio) are rounding, not a turned head.
constexpr float VIEW_OFFSET_NONE = 0.01f;

// A NaN fails this comparison and so counts as no offset.
bool vc_offset(float v) { return std::fabs(v) > VIEW_OFFSET_NONE; }

}  // namespace

int view_counts_as_outside() {
  const bool outside =
      MENU_is_outside_view(ren.view_type_act) || ren.wpn_to_track >= 0 || mnw.top_win != 0;
  return outside ? 1 : 0;
}

int view_type() {
  // Tested first because an open window or a tracked weapon makes view_counts_as_outside return 1
  // in the forward view as well; the class stays forward then, while cockpit_M already picks the
  // outside object.
  if (ren.view_type_act == MENU_CMD_VIEW_FORWARD) return VIEW_CLASS_FORWARD;
  return view_counts_as_outside() ? VIEW_CLASS_OUTSIDE : VIEW_CLASS_INSIDE;
}

int cockpit_M() { return view_counts_as_outside() ? veh[0].cockpit_M_out : veh[0].cockpit_M_inn; }

int view_is_perfectly_forward_cockpit() {
  if (ren.view_type_act != MENU_CMD_VIEW_FORWARD) return 0;
  // Returns before the head tests, so during a look-down a turned or shifted head is not examined.
  if (vc_offset(zoom.Pact_lookdown)) return 1;
  if (vc_offset(ren.off_lat_deg) || vc_offset(ren.off_vrt_deg) || vc_offset(ren.off_lat_rat) ||
      vc_offset(ren.off_vrt_rat) || vc_offset(ren.cockpit_psi) || vc_offset(ren.cockpit_the))
    return 0;
  return 1;
}

int can_do_3d_read() { return mnw.xy_scale <= 1.0f ? 1 : 0; }

int plot_OBJ7_cock() {
  switch (ren.view_type_act) {
    case MENU_CMD_VIEW_DOWN_90:
    case MENU_CMD_VIEW_HUD:
    case MENU_CMD_VIEW_NO_PANEL:
    case MENU_CMD_VIEW_FREE_CAMERA:  // the views that never show the cockpit object
      return 0;
    default:
      break;
  }
  if (cockpit_M() == -1) return 0;
  if (!can_do_3d_read()) return 0;
  if (!veh[0].plot_OBJ7_cock[view_type()]) return 0;
  // With this flag the object is drawn even when looking exactly ahead; without it, that one case
  // leaves the object out.
  if (veh[0].plot_OBJ7_cock_exact_fwd) return 1;
  return view_is_perfectly_forward_cockpit() ? 0 : 1;
}

int plot_AV3D_cock() {
  // The !plot_OBJ7_cock() term keeps the quad and the cockpit object from both being chosen for
  // one pass.
  return ren.view_type_act == MENU_CMD_VIEW_FORWARD && can_do_3d_read() && !plot_OBJ7_cock() &&
                 !view_is_perfectly_forward_cockpit()
             ? 1
             : 0;
}
