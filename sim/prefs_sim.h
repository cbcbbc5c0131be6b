// The simulator's preferences, situation and movie files.
#pragma once
#include <string>

// What handle_prefs moves (prf):
//   0  the resolution file, shared with the other programs (text)
//   1  the main preferences file: the whole main field list (binary, 11,498 bytes)
//   2  a situation: the main list, then the current snapshot (11,756 bytes)
//   3  a movie: the main list, then the 6000 snapshots of the replay ring (1,559,498 bytes)
enum { PRF_RESOLUTION = 0, PRF_MAIN = 1, PRF_SITUATION = 2, PRF_MOVIE = 3 };

// Reads (opr 6) or writes (opr 7) one of the files above at stl_path. Returns 1 when the file was
// opened with a good header and, when writing, saved; 0 otherwise, every field as it was.
//
// Reading a situation or a movie stores only the fields of the main list that travel with a
// flight (the aircraft, airport, time, weather, planet constants, switches and radios); the
// settings kept only in the main preferences file are read past. A situation's snapshot lands in
// slot 0 of the replay ring; writing one takes the slot at cntr_record, or, while that slot is
// empty (the ring was just cleared), the user's aircraft saved as it stands, the ring unchanged. Reading a movie lowers
// mnw.totl_time to the total time of every recorded snapshot that is earlier.
//
// A file of another version (an older main file, 803) is not read and raises no alert. Index
// fields are held to their tables after reading: num_acf 1..10, planet 0..1, cld_type 0..5,
// fuel_tank_sel 0..4, and a lang outside 0..6 becomes -1. A save goes through a temporary file:
// on failure the save alert is shown, 0 returned and the old file kept.
int handle_prefs(int prf, int opr, std::string stl_path);

// The whole main field list (blocks 1 to 10) on the open stream, after the header: what a
// preferences file holds and what a situation or movie holds before its snapshots. isprf 1
// stores every field read; isprf 0 reads past the fields kept only in the main preferences file.
void prefs_main_list(int isprf, int opr);

// One snapshot record through the serializer: its 258 bytes of fields, without the padding.
// apply 0 reads past the record.
void prefs_snap_io(int apply, int slot, int opr);
struct snap_struct;
// The same for a record outside the ring.
void prefs_snap_record_io(int apply, snap_struct* rec, int opr);
