// The map zoom's command entry, in its smallest form until the view and camera code owns it:
// the 2-D map's zoom commands scale the map, everything else is left for that code. Each code
// is noted ("poke_zoom") while stand-in recording is on.
#include "core/zoom.h"

#include <algorithm>

#include "core/program.h"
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

void zoom_class::poke_zoom(int poker) {
  // Tests of the key commands read the codes handed on.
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
