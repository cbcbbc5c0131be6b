// Panel switches and buttons.
#include "panel/dashbool.h"

#include <cmath>

#include "core/con_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"

namespace {

constexpr int DB_KNOTS_MACH = 78;

// Indicated knots per Mach in the local air: the speed of sound in knots times the root of the
// density ratio. The root is held within 0.01..1 so thin or unset air still gives a usable
// factor.
float db_knots_per_mach() {
  const float root = fltlim(std::sqrt(fltmax2(con.lcl_sig, 0.0f)), 0.01f, 1.0f);
  return con.lcl_a * con.msctokts * root;
}

void db_knots_mach() {
  const float k = db_knots_per_mach();
  nav.km_is_mach = nav.km_is_mach ? 0 : 1;
  // Before the local air is known the speed of sound is 0: the target keeps its number rather
  // than becoming infinite.
  if (!(k > 0.0f)) return;
  if (nav.km_is_mach)
    nav.asi_hold_kts_mac /= k;
  else
    nav.asi_hold_kts_mac *= k;
}

}  // namespace

void update_dashbool(int manual_type, [[maybe_unused]] int en) {
  if (manual_type == DB_KNOTS_MACH) db_knots_mach();
}
