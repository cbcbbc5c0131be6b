// What the airport and library tests, the fuzz targets, their seed writer and the benchmark share:
// deterministic file texts of a requested size and the fuzz entry functions. Free of GoogleTest.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// An airport file (header, `airports` airports, end row, CR LF line ends) that passes the
// simulator's checks: each airport has a head row, two runways, a start location, a windsock,
// tower and beacon rows and two frequency rows, with ids unique up to 36^4 airports.
std::string NAVDATA_airport_text(int airports);

// A library file of `statements` EXPORT and EXPORT_RATIO lines over distinct virtual paths.
std::string NAVDATA_library_text(int statements);

// A navaid file of `rows` rows in the writer's layout (CR LF, end row): every written type in
// turn, localizers with their glide slopes, DMEs and markers on shared frequencies, identifiers
// of 1 to 4 characters, names of up to 39.
std::string NAVDATA_nav_text(int rows);
// A fix file of `rows` fixes, names of 1 to 5 characters.
std::string NAVDATA_fix_text(int rows);
// An airway file of `rows` segments, low and high in turn.
std::string NAVDATA_awy_text(int rows);

// The fuzz entries: each runs one input through its reader and aborts when an invariant breaks.
// The airport input is read as the simulator (alone, and added to a small list) and as the
// tools, and the tools' result written back; the library input is read as package 1's library
// on top of package 0's.
void NAVDATA_fuzz_apt(const uint8_t* data, size_t size);
void NAVDATA_fuzz_library(const uint8_t* data, size_t size);
// The navaid input is read as the simulator on Earth and on Mars and as the editor, whose result
// is written and read again; the fix and airway inputs are read as their files.
void NAVDATA_fuzz_nav(const uint8_t* data, size_t size);
void NAVDATA_fuzz_fix(const uint8_t* data, size_t size);
void NAVDATA_fuzz_awy(const uint8_t* data, size_t size);

// Small inputs that reach every row and statement kind, and the regression inputs the fuzzers
// found: (file name, bytes). `apt` selects the airport seeds, else the library seeds.
std::vector<std::pair<std::string, std::string>> NAVDATA_seeds(bool apt);
// The same for the navaid ("nav"), fix ("fix") and airway ("awy") readers.
std::vector<std::pair<std::string, std::string>> NAVDATA_seeds_of(const std::string& reader);
