// A flight-data-recorder file put into the replay recording `pat`: the header values into the
// conditions and the window's captions, the lists, each row into the live state of the user's
// aircraft and then into its snapshot. Main thread, inside a frame of the recorder window.
#pragma once
#include <string>

#include "sim/windows/fdr_file.h"

struct snap_view_struct;

// What the recorder keeps for the program's life and its window shows.
struct fdr_state_struct {
  int version = FDR_VERSION;
  int f_max = -1;  // row index of the last recorded row, -1 before the first
  std::string acf_name, tail_num, time_str, date_str, pres_str, temp_str, wind_str;
  std::string fdr_file, fdr_path;  // name and full path of the chosen file
};
extern fdr_state_struct fdr;

// Puts a parsed file into the program. A file that had no "I" or "A" line changes nothing; a
// wrong version changes nothing either and says so in an alert the user can dismiss. With
// load_files 0 the aircraft and the warning sounds are not loaded (the fuzz target's form).
// Whatever the file held that could not be used is listed in one alert after the reading.
void FDR_apply(const fdr_file_struct& f, const std::string& path, int load_files = 1);

// Reads the file at `path` (a platform path) and applies it. 0 when it cannot be opened.
int FDR_read_file(const std::string& path);

// Column `col` (0..94) of a row into the live state, in the file's units, and its value read
// back from the live state. The time column also sets the local time from start_time_of_day.
void FDR_store(int col, float value, float start_time_of_day);
float FDR_live_value(int col);

// The 95 values a table row shows: what the decoded snapshot carries, in the file's units, and
// the live state's value for the columns a snapshot does not carry.
void FDR_row_values(const snap_view_struct& v, float out[FDR_COLUMNS]);
