// The field serializer and the shared preferences blocks.
//
// A format that is a list of plain values is read and written by one sequence of calls, one per
// field: with PREF_READ each call takes the next value from the input stream `inf[inf_use]`, with
// PREF_WRITE it puts the variable on the output stream `ouf`, so a reader and its writer cannot
// drift apart. The form follows how the stream was opened (inf_is_bin / ouf_is_bin):
//
//   function  variable        binary                         text (written / read)
//   int_io    int             4 bytes                        right-aligned in 6 / next number
//   uin_io    unsigned int    4 bytes                        right-aligned in 6 / next number
//   flt_io    float           4 bytes                        %12.6f / next number
//   dob_io    double          8 bytes                        %12.6f / next number
//   byt_io    unsigned char   1 byte                         the character / next non-blank
//   str_io    char[dim]       exactly dim bytes: the text,   the text / the next word, at most
//                             then zeros                     dim - 1 kept, the rest skipped
//
// Binary values are written in the machine's order, which the 'i' header letter names; a file
// with the letter 'a' is read with its 4- and 8-byte values reversed (bytes and texts as stored).
//
// What reading guarantees about outside files:
// - apply 0 reads past the value and leaves the variable alone.
// - A binary value past the end of the file leaves the variable alone, and so does a NaN or an
//   infinity: nothing read from a file ever puts one into a record.
// - A binary text is terminated at dim - 1 before it is used, whatever the file holds.
// - A text number that cannot be read is the fatal "File-scanning error!" alert naming "io"; a
//   missing text word reads as an empty text.
//
// Text form puts one blank in front of a value that would otherwise touch the one before it (a
// number that fills its width, a text, a byte), so everything written reads back. An empty text
// cannot be written in text form and read back, nor can a text that holds a separator (blank, tab,
// comma, line end).
#pragma once
#include <string>

enum { PREF_READ = 6, PREF_WRITE = 7 };

void int_io(int apply, int* io, int opr);
void uin_io(int apply, unsigned int* io, int opr);
void flt_io(int apply, float* io, int opr);
void dob_io(int apply, double* io, int opr);
void byt_io(int apply, unsigned char* io, int opr);
void str_io(int apply, char* io, int opr, int dim);
// str_io for a path: the file holds it relative to the installation folder (stored_path), the
// variable as the programs hold it (held_path). A path outside the installation folder is written
// empty and remembered; the writer then ends with PREF_finish_write, which refuses the save.
void path_io(int apply, char* io, int opr, int dim);
// Ends a write begun with ouf_open: when a path_io of this write was outside the installation
// folder, the save is dropped (the old file stays) with the save alert naming that path, and the
// result is 0; else ouf_close's result.
int PREF_finish_write();

// While one lives, a text number that cannot be read fails quietly: the value is left alone and
// the input stream's fail state is set, which the reader checks afterwards. For readers of files
// the user picks, where a damaged file must not end the program. Not nested across threads.
class PREF_quiet_scan_class {
 public:
  PREF_quiet_scan_class();
  ~PREF_quiet_scan_class();
  PREF_quiet_scan_class(const PREF_quiet_scan_class&) = delete;
  PREF_quiet_scan_class& operator=(const PREF_quiet_scan_class&) = delete;

 private:
  const void* was_;
};

// Tells the text writer that the caller has just written a separator of its own (a line end,
// blanks), so the next value needs no blank in front. Writers that separate their fields
// themselves call it to keep their layout exact; without it a value may get one extra blank,
// which readers skip.
void io_text_separated();

// ---- the preferences files -----------------------------------------------------------------

// Version of the preferences, situation and movie files, and of the resolution file.
inline constexpr int PREFS_VERSION = 804;

// The resolution file, shared by all five programs: a text file of one 60-character line with
// mnw's x_res_req, y_res_req, col_res_req, set_res_req, lang, keylist_up, prd_FM and prd_UI.
// PREF_READ: a missing file, a file of another version or form (the -999 binary header a failed
// graphics start leaves), or one that cannot be read in full, changes none of the eight fields;
// the last case logs a line to "Error.out". A lang outside 0..6 reads as -1 (none chosen). After
// a read or write, x_res_req outside 1024..9999 becomes 1024 and y_res_req outside 768..9999
// becomes 768; a read then copies the requested mode to x_res_now, y_res_now, col_res_now and
// set_res_now, file or no file. PREF_WRITE saves safely: 0 (after the save alert) when the file
// could not be saved, the old file intact.
// Returns 1 when the whole file was read or saved.
int handle_res_prefs(int opr, std::string stl_path);

// The resolution fields every program starts from before it reads the file: 1024 x 768 at
// 32 bits, the desktop mode kept, no language chosen, the key list shown, both periods 0.02 s.
void set_resolution_defaults();

// Blocks 1 to 5 of the main field list of the simulator's preferences, situation and movie files:
// the user's aircraft and airport, the sound, movie, view, joystick and network settings, the
// weather and the planet constants. The stream must be open with the header read or written.
// Fields kept only in the main preferences file are stored when reading with isprf 1 and read
// past otherwise. Reading clamps cld_type to 0..5.
void prefs_main_blocks_1_to_5(int isprf, int opr);
