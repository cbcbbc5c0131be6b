// Airfoils: the section-coefficient tables of an airfoil record, the airfoil file (".afl", text)
// and the loading of a wing's airfoil files into an aircraft.
//
// Tables are indexed [RT][Re] (afl_struct.h). Every function that takes RT and Re accepts only 0
// and 1: other indices make the builders and readers do nothing (and the coefficient functions
// return 0), so an index from outside input never reaches past the record.
#pragma once
#include <string>

#include "core/afl_struct.h"

// Version written by IO_afl, and the versions it reads, newest first.
inline constexpr int AFL_VERSION = 700;
inline constexpr int AFL_READ_VERSIONS[] = {700, 650, 641, 613, 363};

// IO_afl's operations.
enum { AFL_IO_READ = 0, AFL_IO_WRITE = 1 };

// ---- the angle grid and the coefficient functions ----------------------------------------------

// Angle of attack of table row i, degrees: whole degrees -180..-21 for rows 0..159, tenths
// -20.0..+20.0 for rows 160..560 (N x 0.1 as a 32-bit float, N = i - 360), whole degrees 21..180
// for rows 561..720.
float ret_alpha(int i);

// 1 when v is NaN, infinite, or not strictly between -1e10 and +1e10; else 0.
int check_nan(float v);

// Lift and drag coefficient of table [RT][Re] at `al` degrees, valid from -20 to +20 (cl is 0
// outside). The drag polar and its optional low-drag bucket use the record's scalar parameters.
float ret_cl(float al, const afl_struct* afl, int RT, int Re);
float ret_cd(float al, const afl_struct* afl, int RT, int Re);
// Moment coefficient at `al` degrees from the four moment points; 0 outside -20..20.
float ret_cm(float al, const afl_struct* afl);

// Rebuilds the cl, cd and cm rows of table [RT][Re] over the full circle from the parameters.
// A NaN, infinite or huge value in a row raises "I have generated a NAN value for this aifoil:"
// (fatal in the simulator, a warning in the editors); the rows stay as computed. Returns 1 when
// every row is finite and within range, 0 otherwise.
int gen_cl_cd_cm(afl_struct* afl, int RT, int Re);

// ---- the airfoil file --------------------------------------------------------------------------

// AFL_IO_WRITE: writes table [RT][Re] with the record's parameters to `path` (':' separators) as
// version 700 through a safe save; returns 700, or 0 when the save failed (the save alert has
// been shown and the old file is intact). Numbers are written in the classic form whatever the
// locale: the parameters as the shortest fixed-point text that reads back to the same float, the
// rows with 1 and 5 decimals.
// AFL_IO_READ: reads `path` into table [RT][Re] and the record's parameters; returns the version
// read, or 0 when no supported version opens (the record is untouched). A file whose first number
// is not 1234 is refused with a fatal alert; a value that cannot be read is the fatal
// "File-scanning error!". Line ends may be LF or CR LF.
// Any other IO_type, or RT / Re outside 0..1, does nothing and returns 0.
int IO_afl(int IO_type, afl_struct* afl, int RT, int Re, std::string path);

// IO_afl's read without any alert of its own, for files the user did not just choose (a
// remembered document, a folder walk): returns the version read, or 0 with `reason` saying why
// (missing or no supported version, not an airfoil, a value that cannot be read, an early end).
// On 0 the record is untouched. The tables of an old version are still built, which may raise
// the builder's own bad-value alert. `reason` may be null.
inline constexpr const char* AFL_REASON_NOT_OPENED = "the file is missing or of no supported version";
int IO_afl_read_quiet(afl_struct* afl, int RT, int Re, const std::string& path,
                      std::string* reason);

// ---- checks of a loaded table ------------------------------------------------------------------

enum afl_table_state_enum {
  AFL_TABLE_OK = 0,
  AFL_TABLE_CORRUPT = 1,    // a NaN, infinite or huge value in a row or in the table's numbers
  AFL_TABLE_NEG_DRAG = 2,   // some row's cd is below 0
};
// What the loader's checks find in table [RT][Re]: bits of afl_table_state_enum. The table's
// numbers checked besides the rows are re_num, t_rat, mach_div, clM and clB.
int afl_table_state(const afl_struct* afl, int RT, int Re);

// ---- loading an aircraft's airfoils ------------------------------------------------------------

// Loads airfoil file `foil_name` into table [RT][Re] of airfoil record `en` of aircraft slot `p`:
// from the aircraft's own "airfoils:" folder beside its file, else from the default airfoil folder
// `afl_path`. A name that is not a plain relative ".afl" name counts as not found. Then checks the
// table. Alerts: in the simulator a missing file, a corrupt table and negative drag are fatal; in
// the aircraft editor a missing file raises nothing (the record keeps what it held and is still
// checked), the other two are warnings, and a file that is no airfoil or cannot be read is a
// warning naming it (the record keeps what it held; the simulator's read of it is fatal). Returns 1 when a file was read and its table passed the
// checks, 0 otherwise (also for a slot or record number out of range, with nothing done).
int load_foil_for_part(std::string foil_name, int p, int en, int RT, int Re);

// The folder of aircraft slot p's own files (its path with its file name cut off, separator kept):
// `name` is cut only when the path ends with it, else the path is kept up to its last ':', '/' or
// '\'; "" when it has none.
std::string afl_aircraft_folder(int p);
