// The geometry build's small services: control chord ratio, paint slots, extensions, weapon
// presence, and the aircraft's image paths.
#include <cmath>
#include <string>

#include "aircraft/geometry/geo_names.h"
#include "aircraft/geometry/geometry.h"
#include "aircraft/geometry/geometry_local.h"
#include "core/acf_struct.h"
#include "core/hl_consts.h"
#include "core/util.h"
#include "core/wpn_struct.h"

namespace geo_local {

// Gives the per-element on/off flags of one control kind on a wing, indexed by element. Kind 11
// and numbers outside the list have no surface and give null. section_values indexes the result
// without a test, so HINGE_KINDS may hold only kinds listed here.
const int* control_flags(const veh_wing_struct& w, int kind) {
  switch (kind) {
    case 1: return w.ail1;
    case 2: return w.ail2;
    case 3: return w.spo1;
    case 4: return w.spo2;
    case 5: return w.yawb;
    case 6: return w.elev;
    case 7: return w.rud1;
    case 8: return w.rud2;
    case 9: return w.fla1;
    case 10: return w.fla2;
    case 12: return w.sbrk;
    default: return nullptr;
  }
}

}  // namespace geo_local

namespace {

// The surface's two ends (elements from the root) and its chord ratios there; zeros for a kind
// without a surface.
void control_ends(const veh_struct& v, const veh_wing_struct& w, int kind, float* elR, float* elT,
                  float* cratR, float* cratT) {
  *elR = *elT = *cratR = *cratT = 0.0f;
  // The kind numbers match control_flags, so a new kind has to be added to both. The span ends
  // belong to the wing but the chord ratios to the aircraft: two wings carrying the same control
  // can place it differently, yet share its ratios.
  switch (kind) {
    case 1: *elR = w.ail1_elR, *elT = w.ail1_elT, *cratR = v.ail1_cratR, *cratT = v.ail1_cratT; break;
    case 2: *elR = w.ail2_elR, *elT = w.ail2_elT, *cratR = v.ail2_cratR, *cratT = v.ail2_cratT; break;
    case 3: *elR = w.spo1_elR, *elT = w.spo1_elT, *cratR = v.spo1_cratR, *cratT = v.spo1_cratT; break;
    case 4: *elR = w.spo2_elR, *elT = w.spo2_elT, *cratR = v.spo2_cratR, *cratT = v.spo2_cratT; break;
    case 5: *elR = w.yawb_elR, *elT = w.yawb_elT, *cratR = v.yawb_cratR, *cratT = v.yawb_cratT; break;
    case 6: *elR = w.elev_elR, *elT = w.elev_elT, *cratR = v.elev_cratR, *cratT = v.elev_cratT; break;
    case 7: *elR = w.rud1_elR, *elT = w.rud1_elT, *cratR = v.rud1_cratR, *cratT = v.rud1_cratT; break;
    case 8: *elR = w.rud2_elR, *elT = w.rud2_elT, *cratR = v.rud2_cratR, *cratT = v.rud2_cratT; break;
    case 9: *elR = w.fla1_elR, *elT = w.fla1_elT, *cratR = v.fla1_cratR, *cratT = v.fla1_cratT; break;
    case 10: *elR = w.fla2_elR, *elT = w.fla2_elT, *cratR = v.fla2_cratR, *cratT = v.fla2_cratT; break;
    case 12: *elR = w.sbrk_elR, *elT = w.sbrk_elT, *cratR = v.sbrk_cratR, *cratT = v.sbrk_cratT; break;
    default: break;
  }
}

}  // namespace

// Runs the control's own chord straight between its two ends, then divides by the wing chord at
// `el`, so the ratio itself is not linear on a tapered wing. With Croot 2, Ctip 1, 10 elements,
// ends at 0 and 10 and ratios 0.2 and 0.4, the control chord is 0.4 at both ends; at element 5 the
// wing chord is 1.5 and the result 0.267, not 0.3.
float control_crat(int p, int en, float el, int control) {
  if (p < 0 || p >= ACF_SLOTS || en < 0 || en >= ACF_WINGS) return 0.0f;
  const veh_struct& v = veh[p];
  if (static_cast<size_t>(en) >= v.wing.size()) return 0.0f;
  const veh_wing_struct& w = v.wing[static_cast<size_t>(en)];
  float elR, elT, cratR, cratT;
  control_ends(v, w, control, &elR, &elT, &cratR, &cratT);
  const float els = static_cast<float>(w.els);
  auto chord = [&](float q) { return extrap(0.0f, w.Croot, els, w.Ctip, q); };
  const float cR = chord(elR) * cratR;
  const float cT = chord(elT) * cratT;
  const float control_chord = extrap(elR, cR, elT, cT, el);
  // A pointed tip has no chord to divide by: no control surface is drawn there.
  const float wing_chord = chord(el);
  if (wing_chord == 0.0f || !std::isfinite(wing_chord)) return 0.0f;
  return control_chord / wing_chord;
}

// Four slots to an aircraft, unique only while `lit` and `t` are 0 or 1: lit 1, t 1, p 2 gives 1 +
// 2 + 8 = 11 slots past GEO_REF_PAINT.
int tex_p_en(int lit, int t, int p) { return GEO_REF_PAINT + lit + 2 * t + 4 * p; }

// Cuts the last four characters without looking at what they are. A path under five characters is
// left as it was and gives 0, so a name never shrinks to nothing.
int nuke_ext(std::string* path) {
  if (path->size() < 5) return 0;
  path->erase(path->size() - 4);
  return 1;
}

int wpn_can_exist(int p, int i) {
  if (p < 0 || p >= ACF_SLOTS || i < 0 || i >= ACF_WATTS) return 0;
  const std::vector<wpn_struct>& wpn = veh[p].wpn;
  return static_cast<size_t>(i) < wpn.size() && wpn[static_cast<size_t>(i)].type != 0 ? 1 : 0;
}

void GEO_paths(int p, geo_paths_struct* paths) {
  // The scan stops at the end of the field as well as at a zero byte, because a path that fills
  // the field has no terminator.
  const char* field = veh[p].path;
  size_t n = 0;
  while (n < sizeof(veh[p].path) && field[n]) ++n;
  std::string base(field, n);
  nuke_ext(&base);
  paths->base = base;
  for (int t = 0; t < 2; ++t) {
    paths->paint[t] = base + GEO_PAINT_SUFFIX[t];
    paths->paint_lit[t] = base + GEO_PAINT_LIT_SUFFIX[t];
  }
  paths->prop = base + GEO_PROP_SUFFIX;
  paths->flame = base + GEO_FLAME_SUFFIX;
  for (int k = 0; k < GEO_LEGACY_LAYERS; ++k) paths->legacy[k] = base + GEO_LEGACY_IMAGES[k].suffix;
}
