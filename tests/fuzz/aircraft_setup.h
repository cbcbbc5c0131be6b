// What the aircraft and weapon file targets share: the file modules set up as a program's start
// sets them up (units, geometry services, the repair log kept out of "Error.out"), and the
// contract every read keeps whatever the file held: no NaN or infinity reaches a record.
#pragma once
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <string>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "aircraft/acf_geometry_util.h"
#include "aircraft/files/acf_fields.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/files/old_io.h"
#include "core/con_units.h"
#include "core/hl_types.h"
#include "tests/fuzz/fuzz_support.h"

inline void FUZZ_aircraft_setup() {
  static const bool done = [] {
    static struct : std::streambuf {
      int overflow(int c) override { return c; }
    } discard;
    static std::ostream log(&discard);
    CON_set_units(con);
    app_path = FUZZ_folder();
    wpn_path = FUZZ_folder() + "Weapons:";
    afl_path = FUZZ_folder() + "Airfoils:";
    ACF_set_log(&log);
    OLD_set_door_geo_hook(set_door_geo);
    OLD_set_base_st_hook(set_base_st);
    return true;
  }();
  (void)done;
}

// Aborts (a finding) on a float of the record that is not finite.
inline void FUZZ_require_finite(const void* rec, fld_table table, const char* what) {
  const unsigned char* base = static_cast<const unsigned char*>(rec);
  for (const fld_struct& f : table) {
    if (f.kind == FLD_PART) {
      FUZZ_require_finite(base + f.offset, acf_part_fields, what);
    } else if (f.kind == FLD_FLT) {
      for (int at = f.offset; at + 4 <= f.offset + f.size; at += 4) {
        float v;
        std::memcpy(&v, base + at, 4);
        if (!std::isfinite(v)) {
          std::fprintf(stderr, "not finite: %s %s\n", what, f.name);
          std::abort();
        }
      }
    }
  }
}

// Aborts (a finding) on a float of slot p that is not finite: the records FLD_first_non_finite
// scans (acf_finite.cpp, library cv_fuzz_acf_check).
void FUZZ_require_finite_acf(int p);

// Sets the file name and path a read of slot p uses.
inline void FUZZ_set_acf_path(int p, const std::string& name) {
  const std::string path = FUZZ_folder() + name;
  std::snprintf(veh[p].name, sizeof(veh[p].name), "%s", name.c_str());
  std::snprintf(veh[p].path, sizeof(veh[p].path), "%s", path.c_str());
}
