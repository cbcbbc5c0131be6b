// One row of a "DATA" datagram: a data-set number and its eight values.
//
// The global row buffer `net_data` (NET_DATA_ROWS rows) serves both directions: outgoing rows
// are built into it from row 0, a received DATA payload is copied over it. Zero at load, cleared
// by start-up with memset; main thread only. Host order in memory; on the wire each of the nine
// 4-byte fields travels most significant byte first.
#pragma once
#include <cstdint>
#include <type_traits>

#include "core/hl_consts.h"

inline constexpr int DATA_ROW_VALUES = 8;
inline constexpr int DATA_SET_COUNT = 113;        // data sets 0..112 exist; higher numbers send nothing
inline constexpr int DATA_ROWS_PER_DATAGRAM = 77;  // 5 + 77 x 36 = 2777 bytes, under the link's limit

struct data_struct {
  std::int32_t index;            // data-set number
  float data[DATA_ROW_VALUES];   // -999 on input: do not apply this value
};

static_assert(sizeof(data_struct) == 36);
static_assert(std::is_trivially_copyable_v<data_struct>);

// Defined with the other globals in core/hl_types.cpp.
extern data_struct net_data[NET_DATA_ROWS];
