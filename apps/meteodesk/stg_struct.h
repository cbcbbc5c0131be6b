// The briefing tool's settings record: the chosen airports, cruise altitude and speed; and beside
// it the typing state of its two airport lists.
//
// One global instance of each, `stg` and `mtd_entry`, defined by this program alone: zero at load,
// given their start values at start-up; main thread only. Nothing of either is stored between runs.
#pragma once
#include <cstdint>
#include <type_traits>

#include "core/hl_consts.h"

struct stg_struct {
  std::int32_t dep_sel;  // departure airport, index in vec_apt
  std::int32_t dep_hil;  // highlighted line of the departure list
  std::int32_t arr_sel;  // destination airport, index in vec_apt
  std::int32_t arr_hil;  // highlighted line of the destination list
  float alt;             // cruise altitude, feet
  float Vcruise;         // cruise speed, knots
};

static_assert(std::is_trivially_copyable_v<stg_struct>);

extern stg_struct stg;

// The two airport lists share the shell's one typing buffer (C_s_input) and its one text-field id
// (mnw.entry_field). Each list keeps its own search text and its own copy of the field id; the
// list that last reported a click owns the buffer.
struct mtd_entry_struct {
  char dep_str_entry[TEXT_MAX];  // search text typed into the departure list
  char arr_str_entry[TEXT_MAX];  // search text typed into the destination list
  int entry_field[2];            // each list's text field with the keyboard, -1 none
  int e;                         // the list that owns the buffer: 0 departure, 1 destination
};

static_assert(std::is_trivially_copyable_v<mtd_entry_struct>);

extern mtd_entry_struct mtd_entry;
