// The keys file: the character that issues each of the 97 keyboard commands, as a text program
// file a user edits. Its reader answers and never alerts; the caller decides what a bad file means
// (the simulator's start-up ends the program, the generator's check reports a fault).
//
// Layout (text, read as the programs read text: CR, LF and CR LF each end a line, CR LF counting
// as one line end):
//   line 1       "I" (or "A"), then the line end
//   line 2       the version number, 2, then any text up to the line end
//   lines 3..99  one line per command 0..96: its first byte is the key, exactly as stored (case
//                and blanks kept), and the rest of the line up to its end is free text
// Lines after the 97th key line are never read. The 97th key line must end with a line end.
//
// An empty key line gives its command the line end as its key, and the line after it is taken as
// the rest of that line, so every later key moves one line down: this is how the program always
// read the file, and a file of exactly 97 key lines with an empty one then runs short.
#pragma once
#include <cstddef>
#include <string>

#include "core/mnw_struct.h"

inline constexpr int KEYS_FILE_VERSION = 2;
// The keys file below the keys folder (key_path).
inline constexpr const char* KEYS_FILE_NAME = "Aviorna.txt";

enum keys_result_enum {
  KEYS_OK = 0,
  KEYS_NO_FILE,      // the file cannot be opened
  KEYS_BAD_LETTER,   // the first character is neither "I" nor "A" (also an empty file)
  KEYS_BAD_HEADER,   // the version cannot be read, or the data ends within the version line
  KEYS_BAD_VERSION,  // a version other than 2 (in `version`)
  KEYS_SHORT         // the data ends before the line end of the 97th key line
};

struct keys_read_struct {
  int result = KEYS_NO_FILE;          // keys_result_enum
  int version = 0;                    // the version read, when one could be read
  char key[MNW_KEY_COMMANDS] = {};    // the 97 keys when result is KEYS_OK, else unspecified
};

// Reads a keys file held in memory. Reads nothing outside data..data + size.
keys_read_struct KEYS_read_bytes(const char* data, size_t size);
// Reads the file at path (':' or '/' separators; the program's own path rules). A path of 500
// characters or more opens nothing (KEYS_NO_FILE).
keys_read_struct KEYS_read_file(const std::string& path);

// The bytes of a keys file: "I", the version line (the version, a blank and `notice`), then one
// line per command: its key, a blank and its text; every line ends with CR LF, as the programs'
// text files do. `keys` and `texts` hold MNW_KEY_COMMANDS entries.
std::string KEYS_file_bytes(const char* keys, const char* const* texts, const std::string& notice);
