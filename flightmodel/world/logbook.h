// The world room: the world step and the frame function, the per-aircraft step, AI and replay
// aircraft, the region shift, the weather download and limits, and the logbook.
//
// The pilot logbook: up to MSC_LOG_ENTRIES flights in `msc`, kept in a text file named after the
// pilot in the logbooks folder (`log_path`).
//
// File layout (text header of file type 0, version 1, as ouf_open writes it), one line per
// entry, then the end line:
//
//   I
//   1 version
//   2    50115    KSBD    KLAX   3   1.5   0.2   0.0   1.3  N172SP  Trainer 172
//   99
//
// Fields after the entry marker "2", each right-aligned and followed by two blanks: date
// YYMMDD (year - 2000, width 6), departure and destination (width 6), landings (width 2), flight,
// night, instrument and cross-country hours (fixed, one decimal, width 4), tail number (width 6),
// then the aircraft name to the line end. Identifiers and tail numbers are words: an empty one is
// written "-" (and read back as empty), a blank, tab, comma or line end inside one as '_'.
//
// A file that cannot be read whole is never lost: the entries before the damage are kept, one
// alert names the file, and the next write first renames it to its name with ".damaged" added.
// Main thread only.
#pragma once
#include <string>

// The logbook's file name for a pilot name: ':', '/' and '\' become '_', so the file stays in the
// logbooks folder; an empty name, "." and ".." give "Aviorna Pilot.txt".
std::string logbook_file_name(const std::string& pilot);

// The system path of the logbook of `msc.log_pilot`.
std::string logbook_file_path();

// Starts an entry for a new flight: the next one, or the current one again when this run started
// it and it holds no more than 3 minutes of flight. Entries read from the file are never taken
// again, so every run adds its flight after them. Today's local date, the user's tail number and
// aircraft, the current airport as departure and destination, no landings, no time. The last
// entry is reused once the logbook is full, after an alert.
void logbook_entry();

// Empties every entry (the pilot name stays), then starts entry 0 through logbook_entry. Writes
// no file.
void logbook_clear();

// Writes entries 0..msc.log_index to the pilot's file through the safe save; a failed save shows
// the save alert and leaves the old file.
void logbook_write();

// Reads the pilot's file into msc (log_index -1 when no entry). A missing file is an empty
// logbook; a damaged one or one of another version is the alert described above, never fatal.
void logbook_read();

// Forgets which files were read damaged and which entry this run started, as at program start
// (tests).
void LOGBOOK_reset_state();
