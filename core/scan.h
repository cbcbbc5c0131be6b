// Text scanners over the program's one input stream, and the length-guarded string helpers.
//
// Every reader of a program file pulls its values through these: numbers (binary or text form,
// as the file was opened), strings to the line end or a comma, words, fixed-width keys and whole
// lines. The read position and the end-of-data state are the stream's own; the scanners keep
// nothing between calls. "Good" below means neither the fail nor the bad state is set: reading
// past the end sets the fail state, and every read after that delivers nothing.
//
// Each scanner comes in two forms. The named form reads the global input stream `inf[inf_use]`
// in the mode it was opened with (`inf_is_bin`, `rev_inf_bin`); the form that takes a stream
// first does the same on any stream, which is how the file-free readers and the tests use them.
//
// Zero-terminated texts handled by the copy helpers are limited to 499 characters: a longer one
// is the fatal "String too long!" alert, since every such buffer in the programs holds 500.
#pragma once
#include <iosfwd>
#include <string>

#include "core/util.h"  // chr_is_int and the number conversions the readers use

// ---- state tests ------------------------------------------------------------------------------

// 1 while the stream is good. Otherwise 0, after the fatal "File-scanning error!" alert naming
// fname, except for the names "prefs" and "checklist" exactly, which fail quietly (the named
// form then closes the input file).
int check_scan(std::istream& in, const std::string& fname);
int check_scan(const std::string& fname);

// 1 for CR or LF (eoln), or also tab, blank or comma (eowd), or once the stream is at its end
// or no longer good.
int eoln(std::istream& in, const char& letter);
int eowd(std::istream& in, const char& letter);
int eoln(const char& letter);
int eowd(const char& letter);

// ---- single values ----------------------------------------------------------------------------
// Binary form: the raw bytes, reversed when the file has the other byte order (`rev`); text form:
// the next whitespace-delimited number. Then check_scan with fname. A value that cannot be read
// gives 0.

int int_scan(std::istream& in, int is_bin, int rev, const std::string& fname);
float flt_scan(std::istream& in, int is_bin, int rev, const std::string& fname);
unsigned int uin_scan(std::istream& in, int is_bin, int rev, const std::string& fname);
double dob_scan(std::istream& in, int is_bin, int rev, const std::string& fname);
// Binary: one byte; text: the next character that is not white space.
char chr_scan(std::istream& in, int is_bin, const std::string& fname);

int int_scan(const std::string& fname);
float flt_scan(const std::string& fname);
unsigned int uin_scan(const std::string& fname);
double dob_scan(const std::string& fname);
char chr_scan(const std::string& fname);

// ---- texts ------------------------------------------------------------------------------------

// Binary form: exactly dim raw bytes, no terminator, result 0.
// Text form: the text up to the line end (or, with stop_for_comma, a comma), leading blanks and
// tabs dropped, the ending character consumed and not kept (so a CR LF pair leaves its LF in the
// stream). A text longer than the buffer keeps its first dim - 2 characters, the rest consumed;
// at the end of the data every character read is kept. Result 1 when the last character taken
// is a comma.
int str_scan(std::istream& in, int is_bin, char* C_string, int dim, int stop_for_comma);
int str_scan(char* C_string, int dim, int stop_for_comma);

// Word mode (forcelen 0): separators (CR, LF, tab, blank, comma) are skipped, then the word runs
// to the next separator, which is consumed; at most dim - 1 characters are kept (buffer of dim).
// Fixed-length mode: after the leading separators, dim - 1 non-separators are kept, separators
// among them dropped; the next character ends the field and is kept unless it is a separator
// (buffer of dim + 1). Result 1 while the stream is still good.
int wrd_scan(std::istream& in, char* C_string, int dim, int forcelen);
int wrd_scan(char* C_string, int dim, int forcelen);
// Through the scratch buffer `C_s` into a string; dim is held to what `C_s` can take.
int wrd_scan(std::string* stl_string, int dim, int forcelen);

// Skips the rest of the line with its line end (of CR LF only the CR), then check_scan.
void lin_scan(std::istream& in, const std::string& fname);
void lin_scan(std::string fname);

// ---- characters and guarded strings ----------------------------------------------------------

// The fatal "String too long!" alert when C has 500 characters or more (a null C passes).
void checklen(const char* C);
// Copies C1 with its terminator into C2 after checklen; a null C1 copies nothing.
void C_to_C(const char* C1, char* C2);
// Copies at most dim - 1 characters of C1 into C2 of size dim, always terminated: for fixed
// fields smaller than the 500-character buffers. A null C1 leaves C2 empty.
void C_to_C(const char* C1, char* C2, int dim);
// C3 = C1 followed by C2; each and the joined text are checked before anything is written.
void C_plus_C(const char* C1, const char* C2, char* C3);
// Appends b to the text in a; the joined length is checked before the append.
void app_C(char* a, const char* b);
// Fixed character fields of records (identifiers, runway numbers, paths): `field_copy` puts at
// most `size` bytes of the text, up to its first NUL, into the field and fills the rest with
// NULs, so a text of exactly `size` characters leaves no terminator; `field_text` reads a field
// back up to its first NUL or its size.
void field_copy(const std::string& text, char* field, size_t size);
std::string field_text(const char* field, size_t size);

// strcmp of the two texts with the capital letters lowered.
int lo_case_strcmp(const std::string& upp_str1, const std::string& upp_str2);
