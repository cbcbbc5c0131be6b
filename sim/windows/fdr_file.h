// Flight-data-recorder files: the text a user writes from a real recorder or a simulated flight,
// read into a plain record first. Nothing here touches the program's state, so the generator's
// verify pass, the fuzz target and the tests read files exactly as the recorder window does;
// fdr_apply.h puts a record into the replay recording.
//
// The file: "I" or "A", the version 1, then entry lines of a four-character key (any letter
// case), one separator character and the key's fields. "DATA" lines carry the 95 numbers of one
// recorded row, which may wrap over several lines.
#pragma once
#include <string>
#include <vector>

inline constexpr int FDR_VERSION = 1;
inline constexpr int FDR_COLUMNS = 95;    // numbers of a "DATA" row
inline constexpr int FDR_LABELS = 68;     // column labels: 59 single, 9 engine quantities
inline constexpr int FDR_SINGLE = 59;     // labels with one column each
inline constexpr int FDR_ENGINES = 4;     // columns of each engine label
inline constexpr int FDR_ROWS_MAX = 6000; // rows the replay recording holds
inline constexpr int FDR_WARN_MAX = 101;  // sound slots 121..221 for "WARN" entries
inline constexpr int FDR_WARN_SLOT = 121;
inline constexpr int FDR_TAIL_MAX = 39;   // characters the aircraft's tail number holds
inline constexpr float FDR_NOON = 43200.0f;

// The column labels in column order; "\t" is one tab character. Engine labels repeat over
// their four columns: FDR_column_label maps a column 0..94 to its label.
extern const char* const FDR_LABEL[FDR_LABELS];
const char* FDR_column_label(int column);

struct fdr_timed_text_struct {
  float time;
  std::string text;
};

struct fdr_row_struct {
  float start_time_of_day;  // the "TIME" in force when the row was read
  float v[FDR_COLUMNS];
};

struct fdr_file_struct {
  // 0 when the file has no "I" or "A" line (nothing to read); version as given otherwise.
  int readable = 0;
  int version = 0;

  // Header entries: each flag says a line set it; later lines of a key replace earlier ones.
  bool has_acft = false, has_tail = false, has_time = false, has_date = false;
  bool has_pres = false, has_temp = false, has_wind = false;
  std::string acft, tail, time_str, date_str;
  float start_time_of_day = FDR_NOON;  // the last "TIME"'s value
  int date_jan1 = 0;
  float pres_inhg = 0, temp_f = 0, wind_dir = 0, wind_kts = 0;

  // The first 6000 rows, then the file's last row when it has more: rows past the recording's
  // room only set the live state, and each sets all of it.
  std::vector<fdr_row_struct> rows;
  int rows_read = 0;
  std::vector<fdr_timed_text_struct> warn;  // sound files, kept ones only (at most 101)
  std::vector<fdr_timed_text_struct> text;
  std::vector<fdr_timed_text_struct> mark;
  std::vector<float> evnt;  // start, end pairs

  // Refused or repaired input, which the window reports in one alert.
  int warn_dropped = 0;      // "WARN" entries past the 101st
  int warn_refused = 0;      // "WARN" sound paths that may not be opened
  int short_rows = 0;        // rows that ended before their 95th number
  std::string acft_refused;  // an "ACFT" path that may not be opened, as written
  std::string tail_refused;  // a "TAIL" too long for the aircraft record
};

// Reads a whole file from its bytes. Never fails: what cannot be read stays at its start value.
void FDR_parse(const std::string& bytes, fdr_file_struct* out);

// The number of a word, in any locale: a finite decimal number ("10", "-2.50", "+3e2"), its
// leading part where text follows it, else 0 ("nan", "inf", "1e39", "", "abc").
float FDR_number(const std::string& word);
// Times of the warning, text, marker and event entries: digits build the value, '.' starts the
// decimals, the last '+' or '-' gives the sign, everything else is ignored ("1:30" gives 130).
float FDR_time_text(const std::string& text);
// "hh:mm:ss" in seconds after midnight, from the characters at 0, 1, 3, 4, 6 and 7 whatever the
// text looks like ("7:05" gives 255000): the clocks wrap what is out of range.
float FDR_time_of_day(const std::string& text);
// "mm/dd" as a day of the year of twelve 30-day months, 0..364.
int FDR_date(const std::string& text);
