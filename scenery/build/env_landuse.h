// The land-use table of the legacy tiles: land-use number (0..97) to terrain texture base path
// and rank, read from "Resources:bitmaps:terrain:land_use.txt" on the first legacy tile whose
// header is accepted, and kept for the rest of the run (no reload).
//
// The file: line 1 "A" or "I", line 2 the version 3 (the rest ignored), five free lines, then 80
// records: a description word, the number and, for the rest of the line, the texture name
// (inner and trailing blanks kept). The base path is "terrain:" + name + "0_000"; the colour
// texture adds ".png", the border texture "_C.png", both below the bitmaps folder. The rank is
// the record's position (0..79): a higher rank lies higher in a cell's stack. The first record of
// a number sets both; later ones change nothing. Main thread only.
#pragma once
#include <iosfwd>
#include <map>
#include <string>

inline constexpr int ENV_LANDUSE_RECORDS = 80;
inline constexpr int ENV_LANDUSE_MAX = 97;
inline constexpr int ENV_LANDUSE_VERSION = 3;
inline constexpr int ENV_LANDUSE_FREE_LINES = 5;
inline constexpr const char* ENV_LANDUSE_FILE = "terrain:land_use.txt";  // below bmp_path

extern std::map<int, std::string> landuse_path;
extern std::map<int, int> landuse_rank;
extern int land_use_inited;  // 1 from the moment the first read begins

// Reads the table when it has not been read yet: opens bmp_path + ENV_LANDUSE_FILE (a missing or
// unreadable file is the fatal "Could not open the land_use7 file!" alert, a version other than 3
// the opener's wrong-version alert) and reads it with the stream form.
void read_land_use_table();

// The records of an opened table: `in` stands at the first of the five free lines (after the
// letter and version lines); `path` is named by the alerts. A number outside 0..97 is the fatal
// "Invalid land-use!" alert; a missing number (fewer than 80 records) the scanner's fatal
// "File-scanning error!". Adds to the two maps given (a number already in them is kept); touches
// nothing else.
void ENV_read_land_use_stream(std::istream& in, const std::string& path,
                              std::map<int, std::string>* paths, std::map<int, int>* ranks);
