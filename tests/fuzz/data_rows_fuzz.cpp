// Fuzz target of the received data rows: the input cut into 36-byte rows (set number and eight
// values, in host order as the link hands them on) applied in order through DATA_apply_row to a
// single-engine aircraft with three gear legs, as the default trainer is built.
//
// Aborts when the shared empty position was written, when an int (a receiver, a page, a mode, the
// gear handle, a switch) left the range the range table gives its position, or when any
// position of any set reads back as NaN or infinity after the rows (a value in the row may be
// anything; what it stores must stay usable).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "atc/data_router.h"
#include "atc/data_sets.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/data_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_AVIORNA;

namespace {

void data_rows_check(bool ok) {
  if (!ok) std::abort();
}

void data_rows_aircraft() {
  clear_acf(0);
  clear_flt(0);
  veh[0].num_engines = 1;
  veh[0].num_thrustpoints = 1;
  veh[0].engn[0].engn_type = 0;
  for (int g = 0; g < 3; ++g) veh[0].gear[static_cast<size_t>(g)].gear_type = 1;
  for (int p : {8, 9, 16, 17, 18}) veh[0].part[static_cast<size_t>(p)].part_eq = 1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  CON_set_units(con);
  con.lcl_a = 340.0f;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_alerts_class alerts(false);
  data_rows_aircraft();
  for (size_t at = 0; at + sizeof(data_struct) <= size; at += sizeof(data_struct)) {
    data_struct row;
    std::memcpy(&row, data + at, sizeof row);
    const data_apply_result_struct done = DATA_apply_row(row);
    data_rows_check(done.refused == 0 || !done.reason.empty());
  }
  data_rows_check(empty_slot == DATA_EMPTY);
  data_rows_check(alerts.count() == 0);
  for (int set = 0; set < DATA_SET_COUNT; ++set) {
    data_set_struct d;
    data_rows_check(DATA_describe(set, &d));
    for (int k = 0; k < DATA_POSITIONS; ++k) {
      const data_pos_struct& p = d.pos[k];
      const data_range_struct& r = DATA_RANGE_TABLE[set][k];
      if (p.i) data_rows_check(*p.i >= std::trunc(r.lo) && *p.i <= std::trunc(r.hi));
      if (p.f) data_rows_check(std::isfinite(*p.f));
      const float v = DATA_output_value(d, k);
      data_rows_check(!std::isnan(v) && std::fabs(v) <= DATA_LIMIT);
    }
  }
  return 0;
}
