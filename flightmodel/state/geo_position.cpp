// Geographic position of an aircraft slot.
#include "flightmodel/state/geo_position.h"

#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_consts.h"

// Derives a slot's latitude, longitude and elevation from its double-precision local position,
// then narrows both sets to float.
void update_geo_position(int p) {
  if (p < 0 || p >= ACF_SLOTS) return;
  flt_struct& f = flt[p];
  xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
  f.dat_x = static_cast<float>(f.dob_x);
  f.dat_y = static_cast<float>(f.dob_y);
  f.dat_z = static_cast<float>(f.dob_z);
  // Copied only after the conversion above; any earlier, these would still hold the values from
  // before this call.
  f.dat_lat = static_cast<float>(f.dob_lat);
  f.dat_lon = static_cast<float>(f.dob_lon);
  f.dat_ele = static_cast<float>(f.dob_ele);
}
