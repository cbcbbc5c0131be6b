// The aircraft's derived values: the editor runs the same contact and propeller rules as the
// default-data generator, once per frame, so an edit settles like a simulation.
#include "apps/hullcraft/plane_specs.h"

#include <cmath>

#include "aircraft/acf_checks.h"
#include "aircraft/acf_contact_rule.h"
#include "aircraft/acf_prop_design.h"
#include "apps/hullcraft/stg_struct.h"
#include "core/mnw_struct.h"

namespace {

// The coordinate at screen position `at` along a texture whose coordinate 0 is drawn at `from`
// and whose coordinate 1 lies `span` further on.
float hc_ps_inverse(float from, float span, float at) {
  if (span == 0.0f || !std::isfinite(span)) return 0.0f;
  const float r = (at - from) / span;
  return std::isfinite(r) ? r : 0.0f;
}

}  // namespace

void update_plane_specs() {
  ACF_autoset(0);
  ACF_contact_rest_step(0);
  ACF_prop_design(0, mnw.prd_FM);
}

float sign(float x) { return x < 0.0f ? -1.0f : 1.0f; }

int edit_part(int typ, int en) {
  if (typ != 0) return 1;
  const bool derived = (en >= 1 && en <= 7) || en == 8 || en == 10 || en == 12 || en == 14 ||
                       en == 16 || (en >= 41 && en <= 47) || (en >= 49 && en <= 55);
  return derived ? 0 : 1;
}

float ret_pix_x(float x1, float x2, float s) {
  return x1 + stg.tex_osx + s * stg.tex_zoom * (x2 - x1);
}

float ret_pix_y(float y1, float y2, float t) {
  return y1 + stg.tex_osy + t * stg.tex_zoom * (y2 - y1);
}

float ret_rat_s(float x1, float x2, float x) {
  const float at0 = ret_pix_x(x1, x2, 0.0f);
  return hc_ps_inverse(at0, ret_pix_x(x1, x2, 1.0f) - at0, x);
}

float ret_rat_t(float y1, float y2, float y) {
  const float at0 = ret_pix_y(y1, y2, 0.0f);
  return hc_ps_inverse(at0, ret_pix_y(y1, y2, 1.0f) - at0, y);
}
