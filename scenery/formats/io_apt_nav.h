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

// The simulator's six checks of one airport, as its reading makes them: a runway at least, no two
// runways (taxiways aside) with one number, every runway's width and length at least 1 m (the
// record's lengths times `to_mtrs`), the beacon (when the file would hold one) and every windsock
// within 0.2 degrees of the first runway in latitude or longitude. The first failure's alert
// lines, or failed 0.
apt_read_fault_struct apt_check_airport(const vec_apt_struct& a, float to_mtrs);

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

// A runway's surface: the file's surface number as a terrain texture code, and back (0 for a
// code the table lacks).
unsigned char tex_with_code(int surface);
int code_with_tex(int tex);

// ---- navaids: "nav.dat" ------------------------------------------------------------------------
//
// Text, version 740: line 1 "I" (or "A"), line 2 the version and a free notice (kept in
// `copyright_nav` and written back), then one navaid per line: type, latitude, longitude,
// elevation (feet), frequency, range, heading, identifier, name; an optional end row "99".
//
// The simulator keeps six ship navaids at positions 0..5 on Earth (the carrier's and the
// frigate's localizer, glide slope and DME on 108.00 and 108.10, moved with the ships), converts
// the range into a squared radius in degrees and the elevation into metres, and puts every marker
// beacon under frequency 0, where the marker receiver looks. The scenery editor keeps the file's
// values so it can write them back.

inline constexpr int NAV_FILE_VERSION = 740;
inline constexpr int NAV_SHIP_RECORDS = 6;  // on Earth, in the simulator only
// The identifier written for a navaid without one: a blank would make the next reading take the
// first word of the name as the identifier.
inline constexpr char NAV_NO_ID[] = "----";

// The navaid order of the written file: by type, then by name compared as unsigned bytes (a name
// that begins the other goes first). Identifier, frequency and position play no part.
struct sort_nav_aids {
  bool operator()(const vec_nav_struct& a, const vec_nav_struct& b) const;
};

// 1 for the navaid types the simulator tunes and the editor offers: 2..9 and 12.
bool nav_type_is_known(int type);

// The six ship navaids of Earth, in their positions.
std::vector<vec_nav_struct> nav_ship_records();

// Reads a navaid file's bytes into `navs` and `hash` (both emptied first): the simulator's
// reading (`as_sim`, with the ship records when `planet` is 0) or the editor's. The header's
// notice goes to *copyright when the header is accepted. Returns 0 for a missing, empty or
// refused file (the ship records stay), else 1. Touches no global and never alerts.
int IO_nav_read_bytes(const unsigned char* data, long size, bool as_sim, int planet,
                      float fttomtrs, std::vector<vec_nav_struct>* navs,
                      std::unordered_multimap<long, long>* hash, std::string* copyright);

// Rebuilds a frequency index from the list: one entry per record, key `frq`.
void nav_rebuild_hash(const std::vector<vec_nav_struct>& navs,
                      std::unordered_multimap<long, long>* hash);

// The editor's write: sorts `navs` stably by sort_nav_aids, rebuilds `hash` (when given) to match,
// and writes one CR LF row per navaid and the end row: the rows that follow the two header lines
// ouf_open writes. Every record the reader took is written, whatever its type, so a save never
// drops a row of the file it came from.
void IO_nav_write_rows(std::ostream& out, std::vector<vec_nav_struct>* navs,
                       std::unordered_multimap<long, long>* hash);

// 0 reads the planet's nav.dat into `vec_nav` and `nav_hash` as the running program reads it
// (result as IO_nav_read_bytes); the lists are emptied first and filled whole at the end, so a
// read that raises leaves them empty. 1 writes `vec_nav`, sorted, with `nav_hash` rebuilt: 1 on
// success, else the save alert and 0 with the old file intact. Any other IO_type returns 1.
// Has the shape of a worker call.
int IO_nav(int IO_type);

// ---- fixes and airways: "fix.dat" (version 600) and "awy.dat" (version 640) ---------------------
//
// Read only; nothing in the suite writes them. A fix row: latitude, longitude, name (the rest of
// the line). An airway row: first end's label, latitude, longitude, second end's label, latitude,
// longitude, `lohi` (1 low, 2 high, any other value drops the row), two numbers not kept, name.

// What a fix read gave: `result` 1 when the header passed, 0 when the file was missing, empty or
// refused. `too_long` is set when a name text of 500 characters or more stopped the read (its
// text in `name`): the running program's fatal "String too long!".
struct fix_read_struct {
  int result = 0;
  int too_long = 0;
  std::string name;
};

// Reads a fix file's bytes into `fixes` (emptied first). A name keeps at most five characters,
// trailing blanks dropped. Touches no global and never alerts.
fix_read_struct IO_fix_read_bytes(const unsigned char* data, long size,
                                  std::vector<vec_fix_struct>* fixes);

// Reads an airway file's bytes into `low` and `high` (both emptied first); 1 when the header
// passed, else 0. Touches no global and never alerts.
int IO_awy_read_bytes(const unsigned char* data, long size, std::vector<vec_awy_struct>* low,
                      std::vector<vec_awy_struct>* high);

// IO_type 0 reads the planet's file into `vec_fix` (IO_fix) or `vec_loa` and `vec_hia` (IO_awy),
// emptied first and filled whole at the end; result as the byte forms. Any other IO_type returns
// 1 and leaves the lists. A fix name of 500 characters or more is the fatal "String too long!"
// (on a worker it reaches the waiting thread), with `vec_fix` left empty. IO_fix has the shape of
// a worker call.
int IO_fix(int IO_type);
int IO_awy(int IO_type);

// ---- the navigation start-up of a planet ---------------------------------------------------------

struct nav_struct;

// What read_planet_nav calls beyond the readers it owns: one table, set whole and put back by
// the reset. A null entry is not called.
struct nav_startup_seams_struct {
  void (*progress)(const std::string& line);  // the start-up screen's progress line
  void (*start_airport)();                    // places the aircraft and the region's corner
  void (*first_region)(int typeshift);        // loads the region at that corner
  void (*stars)();                            // the planet's star field
  void (*sky)();                              // the planet's sky colour tables
  // The texture manager's load: require, load type, reference, filter type, file name.
  int (*load_texture)(int require_tex, int load_type, int manual_ref, int filter_type,
                      const std::string& hard_path);
  int (*fix_reader)(int IO_type);  // run on a worker
  int (*nav_reader)(int IO_type);  // run on a worker
  int (*awy_reader)(int IO_type);  // run on the main thread, while the fix reader works
  // Run on the main thread: the planet's airports, then each package's, lowest priority first.
  int (*apt_reader)(int IO_type, std::string custom_path);
  float wait_seconds;              // how long each worker is waited for, read as each wait begins
};

// The table in use; the defaults: the start-up screen's line, no start airport, no region loader
// (the simulator binds load_region with its start airport, START_install_airport_seam), no stars,
// sky or textures, IO_fix, IO_nav, IO_awy and IO_apt, 60 seconds.
const nav_startup_seams_struct& NAV_startup_seams();
void NAV_set_startup_seams(const nav_startup_seams_struct& seams);
void NAV_reset_startup_seams();

// Merges the airports that one package's file appended to `apts` (from `def_size` on) into the
// entries before them: an added airport whose 5-byte id an earlier entry has is copied over the
// first such entry and left behind marked "XXXX"; entries already marked are never replaced.
void nav_merge_package(std::vector<vec_apt_struct>* apts, size_t def_size);

// Removes every airport marked "XXXX" (the five bytes with the NUL), keeping the order, and
// rebuilds `hash` from the final list: the first airport with an id owns its key.
void nav_remove_replaced(std::vector<vec_apt_struct>* apts, std::unordered_map<long, long>* hash);

// Keeps the GPS pages' selections inside lists of these sizes. A negative selection becomes 0,
// a larger one the last position; an empty list gives -1 ("nothing selected"), and so does the
// entry in use when its page has nothing selected.
void nav_limit_gps(nav_struct* nav, size_t apts, size_t navs, size_t fixes);

// Reads the planet's (env.planet) fixes and airways, navaids and airports, the fix and navaid
// files on workers while the main thread reads the others, merges the scenery packages'
// airports, and in the simulator places the start airport, loads the first region, the stars,
// the sky and the planet's textures and limits the GPS selections. Main thread only: called on a
// worker while the pool runs it raises its fatal alert at once. A worker's failure comes back as
// its XException, with its call forgotten; a worker not done within the wait limit is fatal.
void read_planet_nav();
// Goes up by one on every read_planet_nav: a table of positions into vec_apt, vec_nav or vec_fix
// made under another number is stale.
int NAV_data_generation();
