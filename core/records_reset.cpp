// Resets of one aircraft slot's definition and flight records.
#include "core/records_reset.h"

#include <cstring>

#include "core/hl_types.h"

// Plug-ins hold pointers into these vectors, so they are refilled in place rather than replaced.
template <typename T>
static void refill(std::vector<T>& v, int count) {
  v.assign(static_cast<size_t>(count), T{});
}

void clear_acf(int p) {
  veh_struct& acf = veh[p];
  // Every byte before the end marker: the whole file image.
  std::memset(static_cast<veh_image_struct*>(&acf), 0, sizeof(veh_image_struct));
  acf.end_of_data = 0;
  refill(acf.engn, ACF_ENGINES);
  refill(acf.wing, ACF_WINGS);
  refill(acf.part, ACF_PARTS);
  refill(acf.gear, ACF_GEAR);
  refill(acf.watt, ACF_WATTS);
  refill(acf.door, ACF_DOORS);
  refill(acf.sbrk, ACF_SBRKS);
  refill(acf.afl, ACF_AFLS);
  refill(acf.wpn, ACF_WPNS);
}

void clear_flt(int p) {
  flt_struct& f = flt[p];
  std::memset(static_cast<flt_plain_struct*>(&f), 0, offsetof(flt_plain_struct, end_of_data));
  refill(f.engn, FLT_ENGN_COUNT);
  refill(f.wing, FLT_WING_COUNT);
  refill(f.gear, FLT_GEAR_COUNT);
}
