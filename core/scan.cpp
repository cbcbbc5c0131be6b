// Text scanners and guarded string helpers.
#include "core/scan.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <istream>

#include "core/alert.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/helpers.h"
#include "core/scan_internal.h"

// Turns an input stream into numbers, characters, words and lines, and copies, joins and compares
// length-limited C strings. The forms without a stream argument work on the stream that inf_use
// selects at the moment of the call. Number, character and whole-line readers finish with
// check_scan, which reports a failed stream; the string and word readers do not, so their callers
// judge the stream state themselves. The std::string forms pass through the shared buffer C_s,
// overwriting its earlier content. The copy and join helpers measure their texts through
// guarded_len before they write.
static bool scan_is_line_end(char c) { return c == '\r' || c == '\n'; }
static bool is_blank(char c) { return c == ' ' || c == '\t'; }
static bool is_word_sep(char c) { return scan_is_line_end(c) || is_blank(c) || c == ','; }

static std::istream& scan_in_stream() { return inf[inf_use]; }

// ---- state tests ------------------------------------------------------------------------------

// The two names whose readers expect the file to run out and stop on their own.
static bool scan_fails_quietly(const std::string& fname) {
  return fname == "prefs" || fname == "checklist";
}

int check_scan(std::istream& in, const std::string& fname) {
  // Reaching the end of the data is no failure in itself: a final "42" with no line end after it
  // sets only the end state, and the value is accepted.
  if (!in.fail()) return 1;
  if (!scan_fails_quietly(fname))
    __MACIBM_alert(0, "File-scanning error!", "", "file:", fname, ALERT_FATAL, "scan", __LINE__);
  return 0;
}

int check_scan(const std::string& fname) {
  if (check_scan(scan_in_stream(), fname)) return 1;
  inf[inf_use].close();
  return 0;
}

// Tests good() where check_scan tests fail(), so after a last number that touches the end of the
// data this already gives 1 while check_scan still passes.
int eoln(std::istream& in, const char& letter) { return scan_is_line_end(letter) || !in.good(); }
int eowd(std::istream& in, const char& letter) { return is_word_sep(letter) || !in.good(); }
int eoln(const char& letter) { return eoln(scan_in_stream(), letter); }
int eowd(const char& letter) { return eowd(scan_in_stream(), letter); }

// ---- single values ----------------------------------------------------------------------------

// n raw bytes into out, reversed for the other byte order; false (out untouched) when the data
// ends first.
static bool read_raw(std::istream& in, int rev, void* out, int n) {
  // Holds the widest value read here, an 8-byte double; n must not exceed this size.
  unsigned char b[8];
  if (!in.read(reinterpret_cast<char*>(b), n)) return false;
  if (rev) {
    // Swapping stops at the middle, since going on would restore the old order: 01 02 03 04
    // becomes 04 03 02 01 in two swaps.
    for (int i = 0; i < n / 2; i++) {
      const unsigned char t = b[i];
      b[i] = b[n - 1 - i];
      b[n - 1 - i] = t;
    }
  }
  std::memcpy(out, b, n);
  return true;
}

template <typename T>
static T read_value(std::istream& in, int is_bin, int rev) {
  T v{};
  if (is_bin) {
    if (!read_raw(in, rev, &v, sizeof(T))) v = T{};
  } else if (!(in >> v)) {
    // A failed text read can leave a limit value in v: 99999999999 read as an int32_t stores
    // 2147483647 and sets the fail state. The reset makes the result 0.
    v = T{};
  }
  return v;
}

// The stream's own unsigned reading takes "-1" as the largest value; a sign is a misread here.
static unsigned int read_unsigned(std::istream& in, int is_bin, int rev) {
  if (is_bin) return read_value<unsigned int>(in, is_bin, rev);
  long long v = 0;
  if (!(in >> v)) return 0;
  // 4294967295 passes and 4294967296 does not. Setting the fail state lets the check_scan that
  // follows in uin_scan treat the misread like any other failed read.
  if (v < 0 || v > static_cast<long long>(UINT_MAX)) {
    in.setstate(std::ios::failbit);
    return 0;
  }
  return static_cast<unsigned int>(v);
}

static char read_char(std::istream& in, int is_bin) {
  char c = 0;
  if (is_bin) {
    if (!in.get(c)) c = 0;
  } else if (!(in >> c)) {
    c = 0;
  }
  return c;
}

int int_scan(std::istream& in, int is_bin, int rev, const std::string& fname) {
  const int v = read_value<int32_t>(in, is_bin, rev);
  check_scan(in, fname);
  return v;
}
float flt_scan(std::istream& in, int is_bin, int rev, const std::string& fname) {
  const float v = read_value<float>(in, is_bin, rev);
  check_scan(in, fname);
  return v;
}
unsigned int uin_scan(std::istream& in, int is_bin, int rev, const std::string& fname) {
  const unsigned int v = read_unsigned(in, is_bin, rev);
  check_scan(in, fname);
  return v;
}
double dob_scan(std::istream& in, int is_bin, int rev, const std::string& fname) {
  const double v = read_value<double>(in, is_bin, rev);
  check_scan(in, fname);
  return v;
}
char chr_scan(std::istream& in, int is_bin, const std::string& fname) {
  const char c = read_char(in, is_bin);
  check_scan(in, fname);
  return c;
}

// Uses the check_scan that takes only a name, so a failed read that returns here has also closed
// the current input file; the form given a stream leaves it open.
int int_scan(const std::string& fname) {
  const int v = read_value<int32_t>(scan_in_stream(), inf_is_bin[inf_use], rev_inf_bin);
  check_scan(fname);
  return v;
}
float flt_scan(const std::string& fname) {
  const float v = read_value<float>(scan_in_stream(), inf_is_bin[inf_use], rev_inf_bin);
  check_scan(fname);
  return v;
}
unsigned int uin_scan(const std::string& fname) {
  const unsigned int v = read_unsigned(scan_in_stream(), inf_is_bin[inf_use], rev_inf_bin);
  check_scan(fname);
  return v;
}
double dob_scan(const std::string& fname) {
  const double v = read_value<double>(scan_in_stream(), inf_is_bin[inf_use], rev_inf_bin);
  check_scan(fname);
  return v;
}
char chr_scan(const std::string& fname) {
  const char c = read_char(scan_in_stream(), inf_is_bin[inf_use]);
  check_scan(fname);
  return c;
}

// ---- texts ------------------------------------------------------------------------------------

int str_scan(std::istream& in, int is_bin, char* C_string, int dim, int stop_for_comma) {
  if (is_bin) {
    if (dim > 0) in.read(C_string, dim);
    return 0;
  }
  int ctr = 0;
  char letter = 0;
  int started = 0;
  for (;;) {
    if (scan_is_line_end(letter) || in.fail()) break;
    if (stop_for_comma && letter == ',') break;
    in.get(letter);  // at the end of the data, letter keeps its value and the stream fails
    // Returns to the test at the top, which ends the loop. Going on would store the previous
    // character a second time.
    if (in.fail()) continue;
    // Only blanks before the first other character are dropped; those inside or after the text are
    // kept.
    if (is_blank(letter) && !started) continue;
    started = 1;
    // With no room nothing is stored, but the text is still consumed up to its end.
    if (dim > 0) {
      C_string[ctr] = letter;
      // ctr stops at dim - 1, where later characters overwrite each other. With dim 5, "abcdefg"
      // and a line end leave a, b, c, d in places 0 to 3 and the line end in 4; the terminator
      // then goes to place 3, giving "abc".
      if (ctr < dim - 1) ctr++;
    }
  }
  if (dim > 0) {
    // Stopped on a line end or comma: it was stored last and the terminator replaces it. Stopped
    // by the end of the data: every character read stays.
    if (!in.fail())
      C_string[ctr > 0 ? ctr - 1 : 0] = 0;
    else
      C_string[ctr] = 0;
  }
  // Without stop_for_comma this is 1 only if the data ends straight after a comma, as the loop
  // otherwise leaves on a line end.
  return letter == ',' ? 1 : 0;
}

int str_scan(char* C_string, int dim, int stop_for_comma) {
  return str_scan(scan_in_stream(), inf_is_bin[inf_use], C_string, dim, stop_for_comma);
}

int wrd_scan(std::istream& in, char* C_string, int dim, int forcelen) {
  if (dim < 1) return in.fail() ? 0 : 1;
  // The highest place the terminator can take: with dim 5 it is place 5 in the fixed-length mode
  // and place 4 in word mode, where surplus characters overwrite each other in that place until
  // the terminator replaces them.
  const int ctr_max = forcelen ? dim : dim - 1;
  int ctr = 0;
  int done = 0;
  char letter = 0;
  while (!done) {
    int got_data = 1;
    in.get(letter);
    const bool failed = in.fail();
    const bool sep = failed || is_word_sep(letter);
    if (ctr == 0 && sep) got_data = 0;
    if (ctr > 0 && sep && !forcelen) done = 1;
    if (forcelen && ctr == dim - 1) done = 1;
    if (failed) done = 1;
    if (got_data && !sep) {
      C_string[ctr] = letter;
      if (ctr < ctr_max) ctr++;
    }
  }
  C_string[ctr] = 0;
  // A word cut off by the end of the data is stored and terminated, yet the result is 0 because
  // the last get failed.
  return in.fail() ? 0 : 1;
}

int wrd_scan(char* C_string, int dim, int forcelen) {
  return wrd_scan(scan_in_stream(), C_string, dim, forcelen);
}

int wrd_scan(std::string* stl_string, int dim, int forcelen) {
  // The fixed-length mode stores one character more than dim - 1.
  const int room = forcelen ? TEXT_MAX - 1 : TEXT_MAX;
  const int result = wrd_scan(C_s, dim < room ? dim : room, forcelen);
  *stl_string = C_s;
  return result;
}

// Reads at least one character unless the stream has already failed, so calling it after a reader
// that consumed the line end skips the following line.
static void scan_skip_line(std::istream& in) {
  char letter = 0;
  while (!scan_is_line_end(letter) && !in.fail()) in.get(letter);
}

void lin_scan(std::istream& in, const std::string& fname) {
  scan_skip_line(in);
  // The line end must be present: a last line that runs into the end of the data fails this check.
  check_scan(in, fname);
}

void lin_scan(std::string fname) {
  scan_skip_line(scan_in_stream());
  check_scan(fname);
}

int str_scan_to_COM(std::string* stl_string) {
  // A result of 1 tells the caller that a comma ended the text, 0 normally that the line is
  // finished.
  const int result = str_scan(C_s, TEXT_MAX, 1);
  *stl_string = C_s;
  return result;
}

void str_scan_to_EOL(std::string* stl_string) {
  str_scan(C_s, TEXT_MAX, 0);
  *stl_string = C_s;
}

// ---- guarded strings --------------------------------------------------------------------------

static void string_too_long(const std::string& text) {
  __MACIBM_alert(0, "String too long!",
                 "I can not repeat this entire string or I will overflow the alert procedure!",
                 "Here is the first part of the string, though:", text, ALERT_FATAL, "scan",
                 __LINE__);
}

// Length of C, looking no farther than the limit needs.
static size_t guarded_len(const char* C) {
  // Null counts as length 0, which is why the joining helpers treat a null part as empty.
  if (!C) return 0;
  const size_t n = strnlen(C, TEXT_MAX);
  if (n >= static_cast<size_t>(TEXT_MAX)) string_too_long(C);
  return n;
}

void checklen(const char* C) { guarded_len(C); }

void C_to_C(const char* C1, char* C2) {
  const size_t n = guarded_len(C1);
  if (!C1) return;
  // n + 1 takes the terminator along, so C2 needs that much room. The two buffers may overlap.
  std::memmove(C2, C1, n + 1);
}

void C_to_C(const char* C1, char* C2, int dim) {
  if (dim < 1) return;
  // Cuts a long text without an alert: dim 8 keeps "ABCDEFG" of "ABCDEFGHIJ". Unlike the form
  // without dim, the buffers must not overlap.
  const size_t n = C1 ? strnlen(C1, static_cast<size_t>(dim - 1)) : 0;
  if (n) std::memcpy(C2, C1, n);
  C2[n] = 0;
}

void C_plus_C(const char* C1, const char* C2, char* C3) {
  const size_t n1 = guarded_len(C1);
  const size_t n2 = guarded_len(C2);
  if (n1 + n2 >= static_cast<size_t>(TEXT_MAX))
    string_too_long(std::string(C1 ? C1 : "") + (C2 ? C2 : ""));
  // C3 may be C1 itself: move the first part, then append.
  if (n1) std::memmove(C3, C1, n1);
  // C2 is read only after C1 has been moved, so C3 must not be C2's own buffer unless C1 is empty.
  if (n2) std::memmove(C3 + n1, C2, n2);
  C3[n1 + n2] = 0;
}

// The buffer a must not be null and needs room for the joined text. b may be a itself, because
// both lengths are taken before the move and the terminator is written separately: "ab" becomes
// "abab".
void app_C(char* a, const char* b) {
  const size_t na = guarded_len(a);
  const size_t nb = guarded_len(b);
  if (na + nb >= static_cast<size_t>(TEXT_MAX)) string_too_long(std::string(a) + (b ? b : ""));
  if (nb) std::memmove(a + na, b, nb);
  a[na + nb] = 0;
}

void field_copy(const std::string& text, char* field, size_t size) {
  const size_t n = strnlen(text.c_str(), text.size() < size ? text.size() : size);
  std::memcpy(field, text.data(), n);
  // Clearing the whole remainder keeps bytes of a longer earlier text out of the field.
  std::memset(field + n, 0, size - n);
}

std::string field_text(const char* field, size_t size) {
  // The length is passed explicitly because a full field has no terminator to stop at.
  return std::string(field, strnlen(field, size));
}

int lo_case_strcmp(const std::string& upp_str1, const std::string& upp_str2) {
  char s1[TEXT_MAX];
  char s2[TEXT_MAX];
  // Lowering happens on local copies, so the arguments stay as they are. Going through c_str, the
  // comparison ends at the first NUL of each text, and the length limit of C_to_C applies.
  C_to_C(upp_str1.c_str(), s1);
  C_to_C(upp_str2.c_str(), s2);
  for (char* p = s1; *p; p++) xchr_to_lower(p);
  for (char* p = s2; *p; p++) xchr_to_lower(p);
  return std::strcmp(s1, s2);
}
