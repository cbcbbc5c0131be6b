// The text and checklist files the user loads onto the screen (the 2-D overlay shows them): a
// text shown whole, or a checklist stepped through line by line. Main thread.
#pragma once
#include <string>

// Empties the text display's buffer and every checklist line, and puts the checklist back at its
// first step with no last step (msc.checklist_now, msc.checklist_max).
void text_display_clear();

// Reads the file at path, as text (CR LF one line end), into stl.buff_text_disp, every character
// as it stands. The display flags are the caller's. 0 when the file cannot be opened, the buffer
// then left as it was.
int text_display_load(const std::string& path);

// Reads the file at path line by line into the checklist, a line's leading blanks dropped and
// blank lines skipped, so the steps follow without gaps; from the 200th step on every further one
// replaces the last slot. msc.checklist_max becomes the index after the last step stored (199 at
// most). 0 when the file cannot be opened, the checklist then left as it was.
int checklist_load(const std::string& path);
