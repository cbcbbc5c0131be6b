// Cambrel, the airfoil editor: one airfoil document (`veh[0].afl[0]`, table [0][0]), its
// parameter screen and plots, its menu commands, the batch re-save of old airfoil files and the
// program's own preferences ("Corvessa 8 Cambrel.prf": the binary header and the 1008-byte
// `stg`). Main thread only.
#pragma once
#include <string>

#include "apps/cambrel/cambrel_ids.h"

struct afl_struct;
struct program_hooks_struct;

// ---- the program ----------------------------------------------------------------------------

// Start-up, frames until g_done, shut-down; 0 at once when a previous instance is given.
int WinMain(void* instance, void* prev_instance, char* cmd_line, int show_mode);

// One frame of the parameter screen and plots (afl_screen.cpp).
void APP_update();
// The program has no keyboard commands.
void APP_handlekey(int use_code, int int_key);
// The commands of AFL_COMMANDS; anything else, and every command while another one runs its own
// frames (the save prompt, a browser, the batch walk), does nothing.
void APP_handlemenu(int item);

// The document becomes a new airfoil: the default parameters, Llinrange kept, "Untitled.afl",
// not modified, tables built.
void reset_to_default();
// New (300), Open (301) or Quit (307), once the save prompt (if any) has been answered.
void dothing(int item);

// prf 0: the shared resolution file; prf 1..3: this program's file (opr 6 read, 7 write).
// Returns nonzero when the file could be opened (and, for this program's file, read or written
// whole).
int handle_prefs(int prf, int opr, std::string stl_path);

// The about box's version line: this program never asks the network; always 0.
int version_check(std::string* version_str_net);

// The record WinMain registers with the shell.
program_hooks_struct CAMBREL_program_hooks();
// Everything the program binds before MACIBM_init: its record, its hook tables and the settings
// clear.
void CAMBREL_bind_all();
// Its hook record, registered for the start-up line of unbound entries (core/hook_table.h).
void CAMBREL_bind_hook_records();

// ---- the document ---------------------------------------------------------------------------

// The document's record.
afl_struct* AFL_doc();

// Where the document's path points: a path without a folder lies in the program folder.
std::string AFL_document_file(const std::string& c_path);

// Sets a 500-byte name buffer: the text (cut to 499 characters), zeros behind it.
void AFL_set_name(char* buffer, const std::string& text);

// Writes the document to stg.C_path. Refused (type-2 alert, nothing written) while its tables
// hold an invalid value. airfoil_mod becomes 0 on success, 1 otherwise. Returns 1 when saved.
int AFL_save_document();

// The save prompt in front of New, Open and Quit: runs dothing(item) at once on a clean
// document; else asks, and on "save" saves first (a failed save abandons the command).
void AFL_guarded_command(int item);

// The start-up read of the remembered document: quietly, and on any failure the new document
// with its names and a log line.
void AFL_read_remembered_document();

// ---- the batch re-save (afl_batch.cpp) ------------------------------------------------------

// The whole command: its alert, then the walk of "Airfoils:" and "Aircraft:" with the open
// document set aside and put back afterwards.
void batch_update();
// Re-saves the airfoil files of version 1..699 in the folder `path` (ending in '/') and below.
void handle_level(const std::string& path);
// Running while the walk runs.
bool AFL_batch_running();
// Clears what the walk remembers (the folders it entered).
void AFL_batch_reset_visits();

// ---- the screen's geometry (afl_screen.cpp) -------------------------------------------------

inline constexpr float AFL_SCREEN_X1 = 370.0f, AFL_SCREEN_Y1 = 20.0f;
inline constexpr float AFL_SCREEN_X2 = 1004.0f, AFL_SCREEN_Y2 = 730.0f;

// The table index the scan line at x reads out, and the x of table index i's curve point, for
// the range setting `full_range`.
int AFL_scan_index(float scan_x, int full_range);
float AFL_element_x(int i, int full_range);
// The angle the readout shows for the scan line at x.
float AFL_scan_angle(float scan_x, int full_range);

// The bounds the screen applies in every frame: Dmin >= 0.0001, Dal10 >= 0.0002, almin within
// [-20, -(Llinrange + 1)] and almax within [Llinrange + 1, 20], the lower bound tested first.
void AFL_apply_bounds(afl_struct* afl);

// The values of the horizontal grid lines for a curve scale s (zero left out).
void AFL_grid_values(float s, float* values, int* count, int max_count);

// ---- the parameter panel's labels -----------------------------------------------------------
//
// The panel's grid leaves about ten units between one field and the next, less than any label
// needs: a label right-aligned before its field would cover the digits of the field to its
// left, and the first column's would run off the window. Each label therefore goes to the first
// of these places that is free: before its field, right-aligned to it (where the shared number
// field puts it, when the neighbouring cell is empty); above the field, or below it, right-
// aligned to its value box; after the field. Free means inside the panel (right of the window's
// edge, left of the plot's frame, above the readout's, below the menu bar) and clear of every
// field and of the labels placed before it.

// A box of logical units, x1 <= x < x2 and y1 <= y < y2.
struct afl_box_struct {
  float x1, y1, x2, y2;
};

enum { AFL_LABEL_BEFORE, AFL_LABEL_ABOVE, AFL_LABEL_BELOW, AFL_LABEL_AFTER };

struct afl_label_struct {
  std::string text;  // what is drawn: the label's part before any '|' or '{', without end blanks
  float x, y;        // where the text starts (OGL_string's x, y)
  int side;          // AFL_LABEL_*
  afl_box_struct box;  // the glyph cells it covers
};

// What entry n's field covers: its value box with the frame's shadow and both rows of arrows.
afl_box_struct AFL_field_box(int n);
// Where labels have room.
afl_box_struct AFL_panel_box();
// The glyph cells a text of the interface font covers when drawn at (x, y).
afl_box_struct AFL_text_box(const std::string& text, float x, float y);
// The places of the labels of the entries' texts (label syntax of the language file).
void AFL_place_labels(const std::string* texts, afl_label_struct* labels);
bool AFL_boxes_overlap(const afl_box_struct& a, const afl_box_struct& b);

// Scan line position and grid scale (0 lift, 1 drag, 2 moment) as the screen keeps them.
float AFL_scan_x();
int AFL_scale_type();
void AFL_reset_screen_state();
