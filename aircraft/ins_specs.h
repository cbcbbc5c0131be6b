// Instrument specification files: where on a strip image each value of a tape, drum or pitch
// ladder lies, and up to eight calibration numbers per instrument type, read from 165 small text
// files under "cockpit:". An aircraft may bring its own copy of any of them beside its file; the
// default tree below `bmp_path` supplies the rest.
//
// File form: line 1 "I" (or "A"), line 2 "750 version", then data rows of numbers separated by
// white space; whatever follows the last number a row needs is a comment up to its line end (CR,
// LF or CR LF). A tape file holds one row t_bot t_top v_bot v_top (entry 6: two rows with a fifth
// number, misc1); a scroll file one row s_lft s_rgt t_bot t_top per drum row, and for entries 10
// to 13 four more rows of one number each: tick step, big-tick modulus, number modulus, scale in
// art pixels per unit; a custom file 1, 2 or 4 rows of two numbers.
//
// The arrays are program-wide, zero at start, written only by `init_tapes_specs` on the main
// thread at each load of the user's aircraft, and read by the panel while it draws. Tape, drum and
// tick rows are overwritten at every load and never cleared; the custom values are cleared and
// re-read at every load.
#pragma once

#include <iosfwd>
#include <string>

inline constexpr int INS_TAPE_ENTRIES = 21;
inline constexpr int INS_TAPE_ROWS = 2;
inline constexpr int INS_SCROLL_ENTRIES = 16;
inline constexpr int INS_SCROLL_ROWS = 13;
inline constexpr int INS_CUS_TYPES = 654;
inline constexpr int INS_CUS_FILES = 128;
inline constexpr int INS_SPEC_FILES = INS_TAPE_ENTRIES + INS_SCROLL_ENTRIES + INS_CUS_FILES;
inline constexpr int INS_SPEC_VERSION = 750;
// Scroll entries 10..13 (the glass and head-up speed and altitude tapes) carry tick rows.
inline constexpr int INS_TICK_SCROLL_LO = 10;
inline constexpr int INS_TICK_SCROLL_HI = 13;
// The tape entry whose rows carry misc1 (the altimeter's two setting windows).
inline constexpr int INS_MISC1_TAPE = 6;

// Tape rows [tape entry][row]: strip pixel rows (from the image's bottom) and the values there.
extern float t_bot_tape[INS_TAPE_ENTRIES][INS_TAPE_ROWS];
extern float t_top_tape[INS_TAPE_ENTRIES][INS_TAPE_ROWS];
extern float v_bot_tape[INS_TAPE_ENTRIES][INS_TAPE_ROWS];
extern float v_top_tape[INS_TAPE_ENTRIES][INS_TAPE_ROWS];
extern float misc1_tape[INS_TAPE_ENTRIES][INS_TAPE_ROWS];
// Drum rows [scroll entry][drum row]: the drum strip's pixel columns and rows (14 digit cells).
extern float s_lft_scroll[INS_SCROLL_ENTRIES][INS_SCROLL_ROWS];
extern float s_rgt_scroll[INS_SCROLL_ENTRIES][INS_SCROLL_ROWS];
extern float t_bot_scroll[INS_SCROLL_ENTRIES][INS_SCROLL_ROWS];
extern float t_top_scroll[INS_SCROLL_ENTRIES][INS_SCROLL_ROWS];
// Tick rows of scroll entries 10..13.
extern float sma_tic_scroll[INS_SCROLL_ENTRIES];
extern int big_tic_scroll[INS_SCROLL_ENTRIES];
extern int num_mod_scroll[INS_SCROLL_ENTRIES];
extern float scale_scroll[INS_SCROLL_ENTRIES];
// Custom values by instrument type.
extern float cus_dat_1[INS_CUS_TYPES], cus_dat_2[INS_CUS_TYPES], cus_dat_3[INS_CUS_TYPES],
    cus_dat_4[INS_CUS_TYPES], cus_dat_5[INS_CUS_TYPES], cus_dat_6[INS_CUS_TYPES],
    cus_dat_7[INS_CUS_TYPES], cus_dat_8[INS_CUS_TYPES];

enum ins_spec_kind_enum { INS_SPEC_TAPE, INS_SPEC_SCROLL, INS_SPEC_CUSTOM };

// One of the 165 files. The loader, the generator and its verify pass all walk this one table.
struct ins_spec_file_struct {
  ins_spec_kind_enum kind;
  int index;             // tape entry, scroll entry, or the instrument type of a custom file
  int rows;              // tape rows, drum rows read, or custom rows (1, 2 or 4)
  const char* sub_path;  // below the art root, ':' separators, beginning "cockpit:"
};

// The table: 21 tape entries in entry order, then 16 scroll entries, then the 128 custom files.
const ins_spec_file_struct* INS_spec_files();
// True when the scroll entry carries the four tick rows.
inline bool INS_spec_has_ticks(const ins_spec_file_struct& f) {
  return f.kind == INS_SPEC_SCROLL && f.index >= INS_TICK_SCROLL_LO && f.index <= INS_TICK_SCROLL_HI;
}
// Numbers per row of a file: 4 for tapes and drums, 5 for tape entry 6, 2 for custom files.
int INS_spec_row_width(const ins_spec_file_struct& f);

// What one file holds once read whole. Rows past the file's count stay 0.
struct ins_spec_record_struct {
  float row[INS_SCROLL_ROWS][5] = {};
  float tick_step = 0.0f;
  int big_mod = 0;
  int num_mod = 0;
  float scale = 0.0f;
};

// Reads the data rows of file `f` from `in`, which stands at the first data row. True with `out`
// filled when every number the file needs was read and is finite; else false with `fault` saying
// what went wrong (`out` is then partly written and must not be used). Never alerts. At the end
// of the data the line skip after a row's last number counts as the line end.
bool INS_parse_spec(std::istream& in, const ins_spec_file_struct& f, ins_spec_record_struct* out,
                    std::string* fault);

// Reads a whole file's bytes from `in`: the header (letter, version 750, rest of the line) and
// then the rows as INS_parse_spec. False when the header refuses the file (fault "header") or a
// row fails.
bool INS_parse_spec_file(std::istream& in, const ins_spec_file_struct& f,
                         ins_spec_record_struct* out, std::string* fault);

// Copies a read record into the arrays of its entry or type.
void INS_commit_spec(const ins_spec_file_struct& f, const ins_spec_record_struct& rec);

// The folder of the aircraft file at `acf_path`: the path up to and including its last ':', '/'
// or '\' (looked for from the end back to the second character); without one, the first
// character only.
std::string INS_aircraft_folder(const std::string& acf_path);

// Opens `C_sub_path` on the current input stream, beside the user's aircraft first, then below
// `bmp_path`, and leaves it at the first data row. 1 when opened; 0 when neither location holds a
// readable version-750 file (the stream is then closed).
int open_ins_file(const std::string& C_sub_path);

// Reads type `en`'s custom values from `C_sub_path` with `lines` rows (1..4) into cus_dat_1..8;
// nothing when no copy opens; a broken aircraft copy is reported and the default copy read.
void init_cus_specs(int en, const std::string& C_sub_path, int lines);

// The loader, run by aircraft loading for the user's aircraft. A broken or short copy in the
// aircraft's folder is logged in "Error.out" and gets one warning alert naming it; the default
// copy is read in its place and nothing of the broken one is kept. A tape or scroll file missing
// or broken in the default tree, or a broken default custom file, is install damage: the fatal
// "File-scanning error!" alert naming the sub path.
void init_tapes_specs();
