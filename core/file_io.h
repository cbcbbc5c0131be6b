// Program-file headers and file opening: the single input and output streams, the header checks
// of mapped files, and the path conversions every file access goes through.
//
// Header forms. Binary: the byte-order letter ('i' little-endian, as every file this suite writes;
// 'a' big-endian, read with swapping value by value) and a signed 32-bit version in that order.
// Text: line 1 the letter "I" ("A" also read, with no byte-order meaning); line 2 the version,
// a blank and the word "version" (the airport and navaid files keep a free text there instead,
// carried in copyright_apt / copyright_nav so it survives a read and a write).
#pragma once
#include <string>

class XMappedFile;

// File-type codes: they select the header form and the browser's extensions.
enum {
  FTYPE_ANY = 0,
  FTYPE_ACF = 2,
  FTYPE_AFL = 3,
  FTYPE_WPN = 4,
  FTYPE_OBJ = 5,
  FTYPE_FDR = 7,
  FTYPE_SIT = 8,
  FTYPE_SMO = 9,
  FTYPE_TXT = 10,
  FTYPE_FMS = 11,
  FTYPE_TRA = 12,
  FTYPE_CAR = 13,
  FTYPE_SPA = 14,
  FTYPE_REG = 15,
  FTYPE_WAV = 16,
  FTYPE_IMG = 17,
  FTYPE_ENV = 18,
  FTYPE_PRF = 19,
  FTYPE_APT = 20,
  FTYPE_NAV = 21
};

// 1 for the codes whose files carry the binary header.
int ftype_is_bin(int ftype);

// copyright_apt and copyright_nav (globals module): the free text of the version line of the
// last airport (code 20) and navaid (code 21) data file checked, written back by ouf_open.

// ---- paths -------------------------------------------------------------------------------------

// Turns a suite path (':' separators) into the platform's form: the installation prefix
// app_path stays as it is, every ':' and '\' after it becomes '/'; a path outside app_path is
// converted whole. A path of more than 499 characters is the fatal "String too long!" alert.
void set_dir_chars(std::string* str_path);

// Cuts the path after its last '/', keeping it; a path without '/' is left unchanged.
void strip_to_path(std::string* full_filename);

// Paths kept inside files are relative to the installation folder, with ':' separators, so a
// file survives a moved installation and can be shared. `stored_path` turns a path as the
// programs hold it (app_path + the rest, or already relative) into that form; false for a path
// outside app_path, which the caller refuses like a failed save. An empty path stays empty.
bool stored_path(const std::string& held, std::string* stored);
// The reverse, for a path read from a file: a relative path gains app_path; an absolute one
// (written before paths were stored relative), a bare name without a folder and an empty one are
// returned unchanged.
std::string held_path(const std::string& stored);

// Why a path named by outside input (a datagram, a recorder file) may not be opened below
// app_path, or "": it must be relative, without a ".." part (with '/', ':' or '\\' separators),
// end in `ext` in any letter case, and fit with app_path in a 500-character buffer.
std::string outside_path_fault(const std::string& file, const std::string& ext);

// ---- the input stream --------------------------------------------------------------------------

// Opens inf[inf_use] on the file and checks its header. 1 when open, checked and good; 0 for a
// missing file, a wrong letter, a version that cannot be read, or a wrong version. A wrong
// version with alert_bad_version set is the fatal "wrong version" alert. version <= 0 accepts any
// version and leaves the version line unread. In text form the rest of the version line lands in
// stl_s. Sets inf_is_bin, resets extra_char_eoln, and a binary letter sets rev_inf_bin.
int inf_open(std::string stl_path, int ftype, int version, int alert_bad_version);

// ---- the output stream -------------------------------------------------------------------------

// Starts a safe save of the file with the header written. A three-letter extension after a final
// '.' is lower-cased (".SIT" gives ".sit"). 1 when the stream is good; else the save alert
// (type 2) and 0.
int ouf_open(std::string stl_path, int ftype, int version);

// Finishes the save started by ouf_open: every writer ends with this, nothing closes ouf directly.
// 1 when the file replaced the old one; else the save alert (type 2) and 0, with the old file
// intact. 0 without an alert when no save was open.
int ouf_close();

// The alert every failed save shows (type 2), naming the path that could not be written. Other
// savers that write through the platform's saving stream show it too.
void OUF_save_alert(const std::string& path);

// ---- mapped files ------------------------------------------------------------------------------

// Checks the header of a mapped file and sets the cursor *c_use after it (offset 5 binary, the
// start of line 3 text) and *c_max to the size. 1 to accept, 0 to refuse; never alerts. A
// req_version_str beginning "NOT CORVESSA" accepts any file with the cursor at 0. Binary: the
// version must equal the number the string holds (empty or over nine characters: -1). Text: the
// version line must begin with the string's first three characters.
int MAP_check_file(int ftype, XMappedFile* MAP_file, const unsigned char* MAP_add, int* c_use,
                   int* c_max, const char* req_version_str);

// The same checks over `size` bytes in memory: MAP_check_file stores the version line's text of
// the airport (20) and navaid (21) files in out_copyright when given (it passes copyright_apt or
// copyright_nav); the typed form is MAP_check_file_text_typed's.
int MAP_check_bytes(int ftype, const unsigned char* MAP_add, long size, int* c_use, int* c_max,
                    const char* req_version_str, std::string* out_copyright);
int MAP_check_bytes_text_typed(const unsigned char* MAP_add, long size, int* c_use, int* c_max,
                               const int* req_versions, const char* req_file_type,
                               std::string* out_copyright);

// ---- cursor scanners over mapped text (txt_map.cpp) -------------------------------------------
// Each works on the bytes MAP_add, a cursor into them and the data's length c_max; none reads at
// or past c_max, none alerts. A field is separated by blanks (the space only, never a tab); NUL,
// CR and LF end lines. A scanner called at or past c_max reads 0 or nothing and moves nothing.

// Advances the cursor over NUL, CR and LF, stopping at any other character or at c_max.
void TXT_MAP_finish_line(const unsigned char* MAP_add, int* c_use, int c_max);

// 1 when the cursor stands on NUL, CR or LF, or at or past the end of the data.
int TXT_MAP_eoln(const unsigned char* MAP_add, int c_use, int c_max);

// 0 at the end of the data or at an end row: "99" directly followed by CR or LF (so a "99" in the
// last two bytes does not end); else 1. Moves nothing and skips no blanks.
int TXT_MAP_continue(const unsigned char* MAP_add, int c_use, int c_max);

// Skips blanks, then 1 with the cursor after the word when `input` follows and a blank (or, with
// eol_ok, a line end or the end of the data) follows it; else 0 with the cursor after the blanks.
int TXT_MAP_str_match_space(const unsigned char* MAP_add, int* c_use, int c_max,
                            const char* input, int eol_ok);

// Skips blanks, a '-' (negative) then a '+' (positive again), then folds every byte up to a
// blank, CR, LF or c_max as value * 10 + (byte - '0'), digit or not, and passes the delimiter.
// The value saturates at +-2147483647.
int TXT_MAP_int_scan(const unsigned char* MAP_add, int* c_use, int c_max);

// Skips blanks, then up to a blank, CR, LF or c_max: '-' and '+' set the sign wherever they
// stand, the first '.' starts the fraction, every other byte folds in as a digit; passes the
// delimiter. No exponent form ("1.5e3" is 2.033). Always finite: long fields saturate.
float TXT_MAP_flt_scan(const unsigned char* MAP_add, int* c_use, int c_max);

// Skips blanks and takes the bytes up to a blank, CR, LF or c_max (a NUL is kept) into *input
// when given; the delimiter stays.
void TXT_MAP_str_scan_space(const unsigned char* MAP_add, int* c_use, int c_max,
                            std::string* input);

// Skips blanks and takes the rest of the line (to NUL, CR, LF or c_max, inner and trailing blanks
// kept) into *input when given, then passes the whole run of line ends, blank lines included.
void TXT_MAP_str_scan_eoln(const unsigned char* MAP_add, int* c_use, int c_max,
                           std::string* input);
