// The airport data file "apt.dat": reading into `vec_apt` and `apt_hash`, writing back, and the
// completion of an airport's start locations.
//
// The file is text, version 715: line 1 "I" (or "A"), line 2 the version and a free header text
// (kept in `copyright_apt` and written back), then one row per line, each beginning with its row
// code, fields separated by blanks, and an optional end row "99". An airport is its head row
// (code 1 land, 16 water, 17 heliport, 20) followed by its runway (10), start location (15),
// windsock (19), tower (14), beacon (18) and frequency (50..56) rows. Rows before a file's first
// head row belong to no airport and are dropped.
//
// The simulator converts feet to metres while reading, checks every airport (a runway at least,
// distinct runway numbers, widths and lengths of at least 1 m, beacons and windsocks within 0.2
// degrees of the first runway) and ends the program on bad data; it also gives an airport
// without start locations a "Default" one at its first runway. The tools read the same records in
// the file's feet, check nothing and add nothing, so the scenery editor can mend any airport and
// write it back in the same units.
#pragma once
#include <iosfwd>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/nav_data_struct.h"

// IO_apt's modes.
enum { APT_IO_READ = 0, APT_IO_WRITE = 1, APT_IO_ADD = 2 };

inline constexpr int APT_FILE_VERSION = 715;

// What a byte-form read stopped at. `failed` 0: read whole. Otherwise the alert's four lines and
// its source name: `header` is set when the header was refused (nothing read, lines empty).
struct apt_read_fault_struct {
  int failed = 0;
  int header = 0;
  std::string lines[4];
  const char* source = "";
};

// Reads an airport file's bytes. APT_IO_READ empties `apts` and `hash` first; APT_IO_ADD appends
// and enters only ids new to `hash`. `as_sim` selects the simulator's reading (metres by
// `fttomtrs`, a name's leading '-' blanked, the six checks, "Default" start locations). The
// header text goes to *copyright when the header is accepted. Never alerts: a refused header, a
// failed check or a runway-number word of 500 characters or more is returned, the read stopping
// there.
apt_read_fault_struct IO_apt_read_bytes(const unsigned char* data, long size, int IO_type,
                                        bool as_sim, float fttomtrs,
                                        std::vector<vec_apt_struct>* apts,
                                        std::unordered_map<long, long>* hash,
                                        std::string* copyright);

// Writes the airport blocks and the end row of `apts`, every line ending in CR LF: the rows that
// follow the two header lines ouf_open writes.
void IO_apt_write_rows(std::ostream& out, const std::vector<vec_apt_struct>& apts);

// APT_IO_READ and APT_IO_ADD read the file at `custom_path` (':' '/' '\' separators), or the
// planet's default file when it is empty, into `vec_apt` and `apt_hash` as the running program
// reads it; APT_IO_WRITE saves `vec_apt` there. Returns 1 on success. A default file that cannot
// be read, and bad data in the simulator, are fatal alerts; APT_IO_ADD returns 0 for a missing or
// refused file, with nothing changed; a failed save shows the save alert and returns 0, the old
// file intact. Any other IO_type returns 0 and touches nothing.
int IO_apt(int IO_type, std::string custom_path);

// Gives the last airport of `apts`, when it has a runway and no start location, one start location
// "Default" at its first runway with heading 0. An empty list is left alone.
void finish_apt_list(std::vector<vec_apt_struct>& apts);

// finish_apt_list on `vec_apt`, in the simulator only: the tools keep an airport's start locations
// as its file lists them.
void finish_apt();

// A runway's surface: the file's surface number as a terrain texture code, and back (0 for a
// code the table lacks).
unsigned char tex_with_code(int surface);
int code_with_tex(int tex);
