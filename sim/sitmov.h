// Situations and movies: saving the user's flight to one, and putting the aircraft and the world
// into one that was saved. A situation is one snapshot with the settings that travel with a
// flight; a movie is the whole replay ring, replayed from its earliest recorded snapshot. Both are
// files of the preferences serializer (sim/prefs_sim.h) and come from other users, so everything
// read is checked before it is applied. Main thread.
#pragma once
#include <string>

// Menu codes that ask for each: 303 a situation, 306 a movie (only a movie starts a replay).
inline constexpr int SITMOV_SITUATION = 303;
inline constexpr int SITMOV_MOVIE = 306;

// Whether an aircraft path as the file stores it (relative to the program folder, ':'
// separators) may be opened: relative, inside the aircraft folder, no "..", ending ".acf", and
// short enough that the program folder and it fit a 500-character path.
bool SITMOV_stored_path_ok(const char* stored);

// Writes the situation (prf_type 2) or movie (3) to path. The file names the user's aircraft by
// its path inside the program folder; an aircraft anywhere else cannot be named so and is refused
// with an alert, writing nothing. veh[0].path is the same afterwards. 1 when saved.
int sitmov_save(int prf_type, const std::string& path);

// The snapshot of the replay ring a loaded file starts from, or -1 for none: for a movie (item
// 306) the usable snapshot (snap_is_usable) recorded earliest, the lower slot on equal times; for
// a situation slot 0 when it is usable.
int SITMOV_start_slot(int item);

// Opens the situation or movie at this_sitmov_path (prf_type 2 or 3, item 303 or 306) and puts
// the user's aircraft into it: the aircraft named by the file is loaded into slot 0, the start
// snapshot recalled, the region moved to it, the aircraft kept out of the ground, the forward
// view chosen and, for a movie, the replay toggled. The last component of this_sitmov_file goes to
// network destination 17 as "LSIT" first. Returns 0 with nothing applied for a file that cannot be
// read, of another version or naming an aircraft outside the aircraft folder; 1 otherwise. A movie
// with no usable snapshot alerts and starts no replay.
int load_sitmov(int item, int prf_type, const std::string& this_sitmov_file,
                const std::string& this_sitmov_path);

// Opens the situation at path for a network peer: checked and applied as load_sitmov does, but
// not sent on as "LSIT", the aircraft loaded as a network aircraft, and the default trainer flown
// (with a log line) when the aircraft the situation names is missing. 1 when applied.
int load_sitmov_net(const std::string& path);
