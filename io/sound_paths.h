// The sound slots 121..221 that outside input loads: network "SOUN" requests and the flight
// recorder's warning sounds. One table of 101 paths, empty at start, filled for the program's
// life. Main thread.
#pragma once
#include <string>

inline constexpr int SOUND_PATH_FIRST_SLOT = 121;
inline constexpr int SOUND_PATH_SLOTS = 101;  // slots 121..221

// The slot holding `path` (relative to the installation folder, ':' separators): a path loaded
// before gives its slot again without reading the file; a new one takes the first free slot and
// is loaded there with SOUND_fill_buffer. -1, with one line in "Error.out", when the path is not
// one outside input may name (SOUND_outside_path_fault) or every slot is taken.
int SOUND_path_slot(const std::string& path);

// Empties the table (a new run); for tests.
void SOUND_path_reset();
