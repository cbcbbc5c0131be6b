// The airfoil editor's settings record, stored whole in its preferences file.
//
// One global instance, `stg`, defined by this program alone: zero at load, restored from the
// preferences at start-up; main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

inline constexpr int STG_AFL_PATH_CHARS = 500;

struct stg_struct {
  std::int32_t full_range;   // plots over -180..180 degrees instead of -20..20
  std::int32_t airfoil_mod;  // the document has unsaved changes
  char C_file[STG_AFL_PATH_CHARS];  // document's file name, NUL-terminated
  char C_path[STG_AFL_PATH_CHARS];  // its full path, the file Save writes
};

static_assert(sizeof(stg_struct) == 1008);
static_assert(offsetof(stg_struct, C_path) == 508);
static_assert(std::is_trivially_copyable_v<stg_struct>);

extern stg_struct stg;
