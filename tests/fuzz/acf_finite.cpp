// The finite-float check of a read aircraft slot, apart from the targets: it runs over every float
// of the slot (over a megabyte) after each input, and as an oracle it needs no coverage feedback
// and reads nothing but the slot, so the fuzz build compiles this file without instrumentation,
// which would cost more than the read itself.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/files/acf_fields.h"
#include "core/acf_struct.h"
#include "core/hl_types.h"
#include "tests/fuzz/aircraft_setup.h"

namespace {

struct float_run_struct {
  int offset;
  int count;
};

// The float fields of a table as runs of 4-byte values, fields that follow each other in one run.
std::vector<float_run_struct> float_runs(fld_table table) {
  std::vector<float_run_struct> runs;
  for (const fld_struct& f : table) {
    if (f.kind != FLD_FLT) continue;
    if (!runs.empty() && runs.back().offset + 4 * runs.back().count == f.offset)
      runs.back().count += f.size / 4;
    else
      runs.push_back({f.offset, f.size / 4});
  }
  return runs;
}

// A float is not finite when its exponent bits are all set: then, and only then, the exponent
// plus one carries into the top bit.
bool runs_finite(const void* rec, const std::vector<float_run_struct>& runs) {
  const unsigned char* base = static_cast<const unsigned char*>(rec);
  uint32_t carry = 0;
  for (const float_run_struct& r : runs) {
    const unsigned char* at = base + r.offset;
    for (int i = 0; i < r.count; ++i) {
      uint32_t bits;
      std::memcpy(&bits, at + 4 * i, 4);
      carry |= (bits & 0x7f800000u) + 0x00800000u;
    }
  }
  return (carry & 0x80000000u) == 0;
}

template <class T>
bool all_finite(const std::vector<T>& records, const std::vector<float_run_struct>& runs) {
  for (const T& r : records)
    if (!runs_finite(&r, runs)) return false;
  return true;
}

}  // namespace

void FUZZ_require_finite_acf(int p) {
  static const std::vector<float_run_struct> image = float_runs(acf_image_fields);
  static const std::vector<float_run_struct> engn = float_runs(acf_engn_fields);
  static const std::vector<float_run_struct> wing = float_runs(acf_wing_fields);
  static const std::vector<float_run_struct> part = float_runs(acf_part_fields);
  static const std::vector<float_run_struct> gear = float_runs(acf_gear_fields);
  const veh_struct& v = veh[p];
  // The same records as FLD_first_non_finite, which names the field once one is found.
  if (runs_finite(static_cast<const veh_image_struct*>(&v), image) && all_finite(v.engn, engn) &&
      all_finite(v.wing, wing) && all_finite(v.part, part) && all_finite(v.gear, gear))
    return;
  std::fprintf(stderr, "not finite: %s\n", FLD_first_non_finite(p).c_str());
  std::abort();
}
