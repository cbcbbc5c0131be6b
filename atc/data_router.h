// The one router every data output and every received data row goes through.
//
// in_out_dat (atc/data_output.h) describes a set (atc/data_sets.h) and hands it here with a mode:
//   0 apply a received row       1 build one UDP row of net_data   2 write a data-file line part
//   3 write file headings        4 store one graph sample          5 draw the graph legend
//   6 draw the values on screen  7 draw the screen headings        8 draw the set's description
//
// Values out: an int position reads as float, a float position as variable x factor; a position
// the aircraft lacks (use_data) or that reads NaN is absent (-999: 0.0 in a UDP row, left out of
// a file line, -999 in the graph, not drawn); the rest is limited to +-9.9e9.
//
// Values in (DATA_apply_row): -999 (within 0.01) means "do not apply"; every other value must be
// finite and lie within its position's range (DATA_RANGE_TABLE, atc/data_sets.h), else it is
// refused and not applied and the caller is told; an int takes the whole number. An applied value
// at an 'x' of the set's mask raises its input flag for good. Nothing a row carries opens an
// alert or ends the program. Main thread only.
#pragma once
#include <string>

#include "atc/data_sets.h"
#include "core/data_struct.h"

inline constexpr float DATA_EMPTY = -999.0f;   // no value at this position / do not apply
inline constexpr float DATA_IS_INT = -998.0f;  // the factor of an int position
inline constexpr float DATA_LIMIT = 9.9e9f;    // output values are held to +-DATA_LIMIT
inline constexpr int DATA_LABEL_BLOCK = 95;    // characters of a label's column block
inline constexpr int DATA_GRAPH_SLOTS = 5;
inline constexpr int DATA_GRAPH_SAMPLES = 1800;

// The shared empty position: reads -999 and is never written.
extern float empty_slot;
// The values of the received row being applied, positions 1..8.
extern float v1_global_rcv, v2_global_rcv, v3_global_rcv, v4_global_rcv, v5_global_rcv,
    v6_global_rcv, v7_global_rcv, v8_global_rcv;

// The graph recorder: values by graph slot, position and sample; the time of each sample since
// grf_time_start; cntr the sample written last (0..1799). The data window resets and draws them.
extern float grf_data[DATA_GRAPH_SLOTS][DATA_POSITIONS][DATA_GRAPH_SAMPLES];
extern float grf_time[DATA_GRAPH_SAMPLES];
extern float grf_time_start;
extern int cntr;

// 1 when position en (0..7) of a set with rule use_type exists on the user's aircraft.
int use_data(int use_type, int en);

// A label split at its last '|': the description, and the 95-character column block cut or
// padded with NUL. Column k's heading line 1 is block[12k..12k+4], line 2 block[12k+6..12k+10].
// A column is blank (by its text) when character 12k+4 is a space or a NUL.
struct data_label_struct {
  std::string description;
  std::string block;                   // exactly DATA_LABEL_BLOCK characters
  std::string line1[DATA_POSITIONS];   // empty for a blank column
  std::string line2[DATA_POSITIONS];
};
data_label_struct DATA_split_label(const std::string& text);

// One output value of position k (0..7) of a described set, after the absent and limit rules:
// DATA_EMPTY when absent or NaN.
float DATA_output_value(const data_set_struct& set, int k);

// Routes a described set in mode out_type with the mode's argument `data`; `label` is the set's
// label text. A mode outside 0..8 is the program's own error: the fatal alert.
void sub_out_dat(int out_type, int data, const data_set_struct& set, const std::string& label);

// What applying one received row did not do, for the receiver's log: how many positions were
// refused (out of their DATA_RANGE_TABLE range, or not finite, or holding what the flight keeps
// itself) with the first one's reason ("set 107 value 7 (1e+17) is outside 0..1, not applied"),
// and whether it tried to set an aircraft's location or attitude. Those positions (set 16's
// angles and headings, all of set 18, set 19's x, y and z, sets 20 to 22) are never stored: the
// flight derives them each step, and set 18's region corner would move the world under the
// aircraft. VEH1 and VEHA move an aircraft.
struct data_apply_result_struct {
  int refused = 0;
  std::string reason;
  bool sets_location = false;
};

// Applies one received row: fills v1_global_rcv..v8_global_rcv and routes the row's set in mode
// 0. A set number outside 0..112 does nothing. Writes no log of its own.
data_apply_result_struct DATA_apply_row(const data_struct& row);
