// The flight plan of the user's aircraft (the fms_ fields of nav, core/nav_struct.h): the rules its
// editors share, the flight-plan file and the measure of one leg. The FMS unit, the legacy FMS and
// the plug-in flight-plan calls all go through these rather than keeping copies. Main thread.
//
// Flight-plan file (text, extension ".FMS", version 3, LF line ends, numbers in the "C" form):
//
//   I                                                     header letter ("A" also read)
//   3 version
//        1                                                fms_next_index, 6 wide (not used on load)
//        1                                                fms_disp_index, 6 wide (not used on load)
//       13  +47.45_-122.31  0     47.450001   -122.309998 100 lines, entry 0 first: type (6 wide),
//        3  ABC  5000     47.500000   -122.000000         identifier, altitude text, latitude and
//        0  ----  0      0.000000      0.000000           longitude (%12.6f), two blanks apart
//
// A reader goes by values, not lines: every value is a number or one word (ended by a blank, tab,
// comma or line end). The database index of each entry is looked up again on load.
#pragma once

#include <string>

// Entry types.
enum {
  FMS_EMPTY = 0,
  FMS_APT = 1,
  FMS_NDB = 2,
  FMS_VOR = 3,
  FMS_FIX = 11,
  FMS_LATLON = 13
};

inline constexpr int FMS_FILE_VERSION = 3;

// Where an FMS unit's keys sit: the text and line-select offsets, the big and small key half
// sizes, the two big rows, the keypad's row pitch and its offset. The current and the legacy unit
// differ only in these values.
struct fms_layout_struct {
  float txt_y_os, sel_y_os, big_btn_size, sma_btn_size, y_top_big_row, y_bot_big_row, but_dy,
      bus_osx, bus_osy;
};
// The big keys' x positions, and the kinds the lower big row's keys set, left to right.
inline constexpr float FMS_BIG_KEY_X[5] = {-56, -33, -10, 13, 36};
inline constexpr int FMS_KIND_KEYS[5] = {FMS_APT, FMS_VOR, FMS_NDB, FMS_FIX, FMS_LATLON};
// The keypad's keys by row j (top first) and column i: 'b' steps back, ' ' ends the identifier at
// the cursor, 'o' opens a plan file and 's' saves the plan.
inline constexpr char FMS_KEYPAD[5][8] = {
    {'1', '2', '3', 'A', 'B', 'C', 'D', 'E'},
    {'4', '5', '6', 'F', 'G', 'H', 'I', 'J'},
    {'7', '8', '9', 'K', 'L', 'M', 'N', 'O'},
    {'b', '0', ' ', 'P', 'Q', 'R', 'S', 'T'},
    {'o', 's', 'U', 'V', 'W', 'X', 'Y', 'Z'},
};
// The last cursor place of an L-L identifier.
inline constexpr int FMS_LATLON_LAST = 13;

// 1 for the six entry types, 0 for any other code.
int FMS_type_known(int type);
// The label an entry type shows ("APT", "NDB", "VOR", "FIX", "L-L"); "" for the empty and any
// unknown type.
const char* FMS_entry_label(int type);
// 1 when entry e (0..99) has a position: its latitude or longitude is more than 0.01 degree from
// 0. Entries outside 0..99 and non-finite positions have none.
int FMS_entry_has_position(int e);

// The keypad cursor one place on from chr, wrapped into 0..len; on an L-L identifier (latlon) it
// steps over the points and the blank (places 3, 6 and 11).
int FMS_cursor_advance(int chr, int len, bool latlon);
// The six line-select keys, two columns of three rows from layout L's sel_y_os, each asked of
// `hit` (centre x, y and half size) in turn: a key pressed puts the cursor (*chr 0) on the
// identifier (rows 1 and 2, *alt 0) or the altitude text (row 3, *alt 1).
void FMS_line_select_keys(const fms_layout_struct& L, bool (*hit)(float x, float y, float half),
                          int* chr, int* alt);
// One keypad key on entry d (0..99) with the cursor at *chr. In altitude mode (edit_alt 1) a digit
// is written to the altitude text, the cursor first held to its last place; otherwise a digit or
// capital letter is written to the identifier and `cut` ends the identifier at the cursor, the
// cursor first held to 0..FMS_LATLON_LAST. Then 'b' steps the cursor back and any other key on
// (FMS_cursor_advance) within the entry's length: 3 places, 4 for a fix or the altitude, 13 on an
// L-L identifier. The file keys are the caller's.
void FMS_keypad_edit(int d, char key, bool cut, int edit_alt, int* chr);
// The name entry d (0..99) shows for a fix (its identifier), an airport or a navaid (the database
// record at its index; "" when the index is outside the list), cut to 19 characters. The L-L and
// empty kinds are the caller's.
std::string FMS_entry_db_name(int d);

// One leg from (lat1, lon1) to (lat2, lon2), degrees: its length in nautical miles (the planar
// length in the scenery's local frame up to 10 nm, the great-circle length from 20 nm on, blended
// between) and its magnetic course (true course 0..360 plus env.mag_var, not wrapped again).
void FMS_leg_measure(float lat1, float lon1, float lat2, float lon2, float* dis_nm, float* crs_mag);

// The writer's replacements for entry e, made in the table itself: an identifier that is empty or
// only separators becomes "----", an altitude text that is empty or only separators becomes "0";
// blanks, tabs, commas and line ends inside either text become '_'. So every text reads back as one
// word. Both texts are terminated within their fields.
void FMS_make_writable(int e);

// Reads (PREF_READ) or writes (PREF_WRITE) the body of the file after the header on the open
// input or output stream. Writing makes the replacements first. Reading fills a copy of the plan
// and commits entries and both indices (fms_next_index = next_after_load, fms_disp_index = 0) only
// when every value was read and every position is finite; an entry of unknown type loads empty.
// Returns 1 when read or written, 0 when the file was damaged (the plan unchanged).
int IO_fms(int opr, int next_after_load = 1);

// Reads the plan file at `path` (a full path). On success the plan is replaced, every index looked
// up again, the active entry set to `next_after_load` (this unit 1, the legacy unit 0) and the
// shown entry to 0; returns 1. A file that cannot be opened, is empty, has a wrong header or
// version or a damaged body shows the flight-plan alert (type 2) and returns 0, the plan unchanged.
int FMS_plan_read_file(const std::string& path, int next_after_load);
// Commits entry t (0..99; any other does nothing) after an edit. An L-L entry whose identifier is
// being edited (kind 13, edit_alt 0) has its text put in form (signs, points and the blank at
// their places, '0' for every other non-digit) and its position parsed from it, the latitude held
// to +-90 and the longitude wrapped into -180..180 while the text stays as typed. Any other kind
// is looked up by identifier, the record nearest (ref_lat, ref_lon) winning; found, the entry takes
// its index and position (an airport without runways counts as not found, an L-L entry only index
// 0). Nothing found changes nothing. Returns 1 when the entry was placed.
int FMS_commit_entry(int t, int edit_alt, float ref_lat, float ref_lon);

// Writes the plan to FMS_plan_file_name(`path`) through a safe save (the old file survives a
// failure, which shows the save alert). Returns 1 when saved.
int FMS_plan_write_file(const std::string& path);

// The open key: the file window, then the read with the active entry set to `next_after_load`
// (this unit 1, the legacy unit 0). Returns the entry the unit commits afterwards, fms_next_index
// - 1 as it was before (also when cancelled or refused); -1 for none.
int load_FMS_plan(int next_after_load);
// The name a plan is saved under: `path` with ".fms" appended unless it already ends so (any
// letter case), so the load browser lists it.
std::string FMS_plan_file_name(const std::string& path);
// The save key: the file window proposing "Unitled.FMS", then the write.
void save_FMS_plan();
