// Positions along a surface's elements.
#include "aircraft/geometry/element_loc.h"

#include <cmath>

#include "aircraft/geometry/part_ranges.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/util.h"

// `el` counts elements from the root and may be fractional. From ACF_FIRST_WING up the result
// includes the part's position; below it, the offset starts from zero at the root.
float get_el_base_loc(int p, int en, float el, const char& xyz) {
  if (p < 0 || p >= ACF_SLOTS || en < 0 || en >= ACF_WINGS) return 0.0f;
  const veh_struct& v = veh[p];
  const veh_wing_struct& w = v.wing[en];
  const float L = w.element_len;
  if (en >= ACF_FIRST_WING) {
    const flt_wing_struct& f = flt[p].wing[en];
    const veh_part_struct& part = v.part[en];
    switch (xyz) {
      // Only X takes `lat_sign`, so it alone mirrors. `el` is not limited here: values past the
      // tip extrapolate.
      case 'X': return el * L * f.cos_act_sweep * f.cos_act_dihed * w.lat_sign + part.part_x;
      case 'Y': return el * L * f.cos_act_sweep * f.sin_act_dihed + part.part_y;
      case 'Z': return el * L * f.sin_act_sweep + part.part_z;
      default: return 0.0f;
    }
  }
  if (xyz == 'Y') return 0.0f;
  const int els = elements_of(w);
  int last = static_cast<int>(el);  // toward zero
  if (last > els - 1) last = els - 1;
  if (last < 0) last = 0;
  // With no elements `last` is still 0, so the loop would add a length that does not exist.
  if (els == 0) return 0.0f;
  float sum = 0.0f;
  for (int i = 0; i <= last; ++i) {
    // Each element has its own sweep, so lengths are summed: el 2.5 takes elements 0 and 1 whole
    // and half of 2.
    const float f = fltlim(el - static_cast<float>(i), 0.0f, 1.0f);
    const float sweep = v.engn[en].bladesweep[i] * con.degtorad;
    sum += f * L * (xyz == 'X' ? std::cos(sweep) : std::sin(sweep));
  }
  return sum;
}
