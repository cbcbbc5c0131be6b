// The file browser's model: what the working folder lists for a file-type code, where each code
// starts browsing, the drop-down of parent and sub-folders, the flight-data-recorder peek and
// what a click or Enter means. No drawing; the window lives in shell/dialog_opensave.
//
// The listing goes into the globals g_file, g_path and g_file_type (core/hl_types.h) for the
// working folder wrk_path, a platform path ending in '/'. Only the start folders, which the
// installation table writes with ':' separators, are converted; every later folder is built
// from real entry names and used as it is, so a folder named "x:y" or "a|b" stays reachable.
//
// Main thread only.
#pragma once
#include <string>
#include <vector>

// g_file_type of a folder.
inline constexpr int OPENSAVE_FOLDER = 1;
// File-type code of the instrument-art listing: folders and images without layer images.
inline constexpr int OPENSAVE_INSTRUMENT_ART = 6;
// What the drop-down may hold: items, and characters of its text.
inline constexpr int OPENSAVE_DROPDOWN_ITEMS = 300;
inline constexpr int OPENSAVE_DROPDOWN_TEXT = 500;
// Longest name the save window takes.
inline constexpr int OPENSAVE_SAVE_NAME_MAX = 30;
// Longest description the flight-data-recorder peek keeps.
inline constexpr int OPENSAVE_COMMENT_MAX = 498;

// The description shown for a highlighted file that is no flight-data-recorder file.
inline constexpr const char* OPENSAVE_NOT_FDR = "-Not an FDR file-";
// The drop-down's first item: the installation folder.
inline constexpr const char* OPENSAVE_TOP_ITEM = "Corvessa folder";

// ---- the listing -------------------------------------------------------------------------------

// The file-type code of a name's extension (its last four characters, letter case ignored), 0 for
// none. A name of fewer than four characters has none.
int opensave_ext_code(const std::string& name);

// Lists wrk_path into g_file, g_path (working folder + name, '/' appended for a folder) and
// g_file_type, sorted by name byte by byte, at most 1000 entries (the first 1000 in that order).
// Entries past the count are cleared. A folder that cannot be read lists nothing. Returns the
// count.
int opensave_getitems(int file_type);

// ---- start folders -----------------------------------------------------------------------------

// The folder a browser for file_type opens in: the code's folder of the installation (aircraft,
// situations, movies, logbooks, flight plans, tracks, cars, spaceships, regions) converted to a
// platform path, else wrk_path as it stands.
std::string opensave_start_folder(int file_type);

// ---- the drop-down and the folder staircase ----------------------------------------------------

// A folder name as the drop-down and the staircase show it: '-' (the list's item separator) as a
// space, '|' (which the list refuses) as '!'.
std::string opensave_shown_name(const std::string& name);

// One level of the staircase that shows where wrk_path lies below the installation folder.
struct opensave_level_struct {
  std::string name;  // as shown
  float x, y;        // where it is drawn in the window
};

struct opensave_dropdown_struct {
  std::string C_list;                     // the items joined by '-', as the list widget takes them
  std::vector<std::string> pop_wrk_path;  // the folder behind each item
  std::vector<opensave_level_struct> staircase;
};

// The drop-down for wrk_path and the current listing of `count` entries: the installation folder,
// then (except for flight-data-recorder listings, whose description takes the staircase's place)
// each level of wrk_path below it, then the listed folders while the text stays under 500
// characters; at most 300 items.
void opensave_dropdown(int file_type, int count, opensave_dropdown_struct* dropdown);

// The item to show as chosen: `level` kept within the items, then the last item whose folder is
// wrk_path.
int opensave_dropdown_level(const opensave_dropdown_struct& dropdown, int level);

// ---- the flight-data-recorder peek -------------------------------------------------------------

// The description of a flight-data-recorder file: the text of its first "COMM" record (up to a
// comma or the line end, at most 498 characters), empty when it has none, "-Not an FDR file-"
// when it cannot be opened or does not start with 'I' or 'A'. Reads on its own; the end of the
// file or a failed read just ends the search.
std::string opensave_fdr_peek(const std::string& path);

// What the browser shows for the highlighted entry's path (empty for none): the file is peeked
// at only when the path differs from the one peeked at last; the last path and its description
// last for the whole run.
const std::string& opensave_fdr_comment(const std::string& path);

// ---- a chosen file that cannot be used ---------------------------------------------------------

// Tells the user what is wrong with the file chosen in the browser (not opened, or opened with
// damage repaired): a warning alert of the four lines (the first names the kind of document, one
// of them the path) and the same text as one line in the error log, since the alert window
// itself leaves no trace there. Never fatal: the user may have work open. The alert hands back
// to window `close_to`.
void opensave_report_file_fault(const std::string& line1, const std::string& line2,
                                const std::string& line3, const std::string& line4,
                                int close_to = 0);

// ---- what a click or Enter does ----------------------------------------------------------------

// Whether a typed name can be saved under in the working folder: not empty, not "." or "..",
// without '/'.
bool opensave_name_usable(const std::string& name);

// The typed name cut to the save window's 30 characters, never inside a multi-byte character.
std::string opensave_cut_name(const std::string& name);

enum opensave_action_enum {
  OPENSAVE_STAY = 0,     // nothing happens
  OPENSAVE_GO_DROPDOWN,  // folder: the drop-down item's folder
  OPENSAVE_ENTER,        // folder: the clicked or highlighted folder entry
  OPENSAVE_TAKE,         // the browser returns 1 with file and path
  OPENSAVE_ASK_REPLACE   // save: the name is that of an existing file; the browser asks first
};

struct opensave_step_struct {
  int action = OPENSAVE_STAY;
  std::string file;      // TAKE, ASK_REPLACE: the name
  std::string path;      // TAKE, ASK_REPLACE: the full path; GO_DROPDOWN, ENTER: the new wrk_path
  std::string replaces;  // ASK_REPLACE: the name of the file the save would write over
};

// The name of the existing file that saving a file of `file_type` under `path` would replace,
// empty when there is none (a folder is not replaced by a save). An aircraft save appends ".acf"
// to a name that does not end in ".acf" or ".ACF", so for that code the appended name counts.
std::string opensave_replaced_name(int file_type, const std::string& path);

// The question asked before a save replaces the file `name`.
std::string opensave_replace_question(const std::string& name);

// One frame's decision of window open_save (998 open, 999 save) over the listing of `count`
// entries, first match wins: a drop-down choice goes to `dropdown_folder`; in the save window
// Enter with a usable `typed` name takes wrk_path + name, or asks first when that would replace
// an existing file of `file_type` (Enter with any other name does nothing); a click on an entry
// or Enter on entry `file_hil` enters a folder, or in the open window takes a file. A file_hil
// outside the listing is no entry.
opensave_step_struct opensave_decide(int open_save, int count, int file_hil, bool list_clicked,
                                     bool enter, bool dropdown_chosen,
                                     const std::string& dropdown_folder,
                                     const std::string& typed, int file_type = 0);
