// The map zoom's and the view choice's command entries, in their smallest form until the view and
// camera code owns them: the 2-D map's zoom commands scale the map, a view code becomes the view,
// everything else is left for that code. Both note their calls while recording is on.
#include "core/zoom.h"

#include <algorithm>

#include "core/program.h"
#include "core/ren_struct.h"
#include "shell/standins.h"

namespace {
constexpr int kZoomIn = 31745;
constexpr int kZoomOut = 31746;
constexpr float kStep = 1.1f;
constexpr float kMaxZoom = 50000.0f;
constexpr int kZoomFineIn = 50004;
constexpr int kZoomFineOut = 50005;

// The aircraft editor shows only the regular view: its zoom codes scale the requested zoom,
// held where the preview's divisions stay finite.
void zoom_regular_view(zoom_class& z, int poker) {
  if (poker == kZoomIn || poker == kZoomFineIn) z.Preq_zoom *= 1.5f;
  if (poker == kZoomOut || poker == kZoomFineOut) z.Preq_zoom *= 0.75f;
  z.Preq_zoom = std::clamp(z.Preq_zoom, 0.001f, 1000.0f);
}
}  // namespace

void zoom_class::poke_view(int code) {
  STANDIN_note("poke_view", {double(code)});
  ren.view_type_act = code;
  if (code == 1500 || (code >= 1505 && code <= 1525) || code == 1540 || code == 1541) {
    ren.mouse_look = 0;
    ren.joy_look = 0;
  }
}

void zoom_class::poke_zoom(int poker) {
  STANDIN_note("poke_zoom", {double(poker)});
  if (app_program == PROG_HULLCRAFT) return zoom_regular_view(*this, poker);
  if (poker == kZoomIn) Pmap_zoom *= kStep;
  if (poker == kZoomOut) Pmap_zoom /= kStep;
  if (Pmap_zoom > kMaxZoom) Pmap_zoom = kMaxZoom;
  // Below full-region scale the map re-centres.
  if (Pmap_zoom < 1.0f) {
    Pmap_zoom = 1.0f;
    Pmap_osx_mtr = 0.0f;
    Pmap_osz_mtr = 0.0f;
  }
}
