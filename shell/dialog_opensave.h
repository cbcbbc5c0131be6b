// The program-drawn file browser: the modal window in which every open and save-as of the five
// programs chooses its file.
//
// The browser takes the open window's place (id 998 to open, 999 to save) and runs its own frames
// through MACIBM_event_proc until the user picks a file, confirms a typed name, cancels, or
// another window takes over. The listing it shows is the model of core/opensave.h, rebuilt every
// frame so files that appear or vanish show at once.
//
// Main thread only.
#pragma once
#include <string>

#include "core/win_ids.h"

// Window ids of the two forms of the browser: OPENSAVE_WIN_OPEN and _SAVE (core/win_ids.h).

// Size of the browser window in logical units.
inline constexpr float OPENSAVE_WIN_DX = 341.0f;
inline constexpr float OPENSAVE_WIN_DY = 484.0f;

// Runs the browser as window `open_save` (998 or 999) over the files of `file_type`. On entry
// `file` is the name offered (the typed name in the save window). Returns 1 with `file` set to
// the chosen or typed name and `path` to the full path to open or write; returns 0 when the user
// cancelled or another window (an alert, a menu command) took over, leaving both unchanged.
// The save window accepts Enter only for a usable name: not empty, not "." or "..", without '/'.
// A name whose file exists (core/opensave.h: opensave_replaced_name) is first asked about:
// "Replace <name>?" with Replace, which returns 1, and Cancel, which goes back to the browser.
int dialog_opensave(int open_save, int file_type, std::string* file, std::string* path);

// The same for 500-byte caller buffers. A result that does not fit (499 characters plus the
// terminator) is refused with an alert naming the path; the result is then 0 and both buffers
// keep their contents. The buffers are only written when the browser returns 1.
int dialog_opensave(int open_save, int file_type, char* cfile, char* cpath);
