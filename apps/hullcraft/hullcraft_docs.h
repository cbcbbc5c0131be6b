// The aircraft editor's documents: the aircraft in veh[0] (an aircraft file) and the weapon under
// design in its weapon slot 24 (a weapon file); the new aircraft, open and save, the questions
// before unsaved work is lost, the weapons the aircraft carries kept in step with their files,
// and the batch re-save of every aircraft below the program's "Aircraft:" folder.
#pragma once
#include <string>
#include <vector>

inline constexpr int HC_WEAPON_SLOT = 24;  // the weapon under design

// The light sheet and the standard instrument art ship with the generated tree: a missing one
// ends the program with the texture manager's alert, as a missing start-up image does.
inline constexpr int HC_STANDARD_ART_REQUIRED = 1;

// The default new aircraft ("Untitled.acf"): the shared new-aircraft record, then the panel
// background, texture coordinates, view and geometry; both modified flags cleared, no weapon.
void setup_base_acf();
// The panel background (texture 339) from the first of the aircraft's panel pictures that
// exists; only the class default is required. The reader runs it after every read.
void set_base_panel(int p);

// Reads the aircraft veh[0].path names. On success the instrument art follows the aircraft, the
// attached weapons are read, the geometry is rebuilt and the aircraft counts as unchanged.
// On failure: with is_manual_sel an alert naming the file and its fault, the cleared record left
// for the caller (HC_open_acf) to replace; else the default new aircraft replaces the cleared
// record, so the unreadable file is never a save target. The weapon under design (slot 24 and its
// names) survives either way. 1 when the file was read.
int read_acf(int is_manual_sel, int is_batch_up);

// File > Open of the aircraft `path` (named `name`): read_acf with the user's choice. When the file
// cannot be read, the alert names it and its fault and the aircraft that was open stays open,
// with its names and changes. A file read with values repaired (out of range, not a number) or
// with bytes past its end opens with a warning naming them, and counts as changed. 1 when read.
int HC_open_acf(const std::string& name, const std::string& path);
// The alert's second line for an acf_read_fault_enum value.
std::string HC_read_fault_text(int fault);
// The same for a weapon file the reader refused, found from the file itself: missing, no whole
// weapon file (no header letter, or the current version of another size), another version.
std::string HC_weapon_fault_text(const std::string& path);

// Instrument art for the aircraft in veh[0]: the standard art where another aircraft's art is
// shown, then the aircraft's own art where its folder has some.
void HC_refresh_instrument_art();

// The path an aircraft is saved to: ".acf" appended unless the path ends in ".acf" or ".ACF".
std::string HC_acf_save_path(const std::string& path);
// A path without a folder lies in the browser's working folder.
std::string HC_in_working_folder(const std::string& path);

// What follows an aircraft's name in the names of the files that belong to it: its paints (lit
// and unlit), propeller and flame images, legacy panel sheets, the panels of the eight views with
// their instrument layers (each image as PNG and as BMP), and its cockpit objects.
std::vector<std::string> HC_own_file_suffixes();
// Copies every file of those that exists beside the aircraft `from_acf` to the same name beside
// `to_acf` (both aircraft paths), each through a safe save. Returns the number copied, 0 when the
// two are the same aircraft, -1 after a copy failed (the save alert names it).
int HC_copy_own_files(const std::string& from_acf, const std::string& to_acf);

// Saves veh[0] (force_new_name: after the save browser, and the aircraft's own files copied to
// the new name). Refused with an alert naming the field
// when the aircraft holds a non-finite value; nothing is written then. Nonzero on success.
// *cancelled (when given) tells a cancelled browser from a failed save.
int write_acf(int force_new_name, bool* cancelled = nullptr);
// Saves the weapon under design to its file: stg.weapn_path when set, else the weapons folder
// under stg.weapn_name. Refused like write_acf for a non-finite value. Clears stg.wpn_mod only on
// success; nonzero on success.
int HC_write_weapon();

// Before a command that would lose work: 1 go on, 0 abandon. A failed save abandons.
int check_acf_save();
int check_wpn_save();

// Every attachment point carrying the weapon under design reads its file again; the geometry is
// rebuilt when any did. Returns how many were read.
int HC_reread_design_weapon();

// The batch re-save (menu 1521): its notice, then every aircraft file below the program's
// "Aircraft:" folder read and written in the current format, with the open aircraft set aside
// and put back afterwards. A file that cannot be read is skipped and named in the summary; the
// checks' warnings and other warnings of the walk go into the same summary, shown once at the end.
void batch_update();
// Re-saves the aircraft files of the folder `path` (ending in a separator) and below; each real
// folder once, paths that do not fit 499 characters skipped.
void handle_level(const std::string& path);
// Running while the walk runs.
bool HC_batch_running();
