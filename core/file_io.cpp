// Program-file headers and file opening.
#include "core/file_io.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/alert.h"
#include "core/file_io_internal.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "core/prefs_io.h"
#include "core/program.h"
#include "core/scan.h"

// Turns the paths the programs hold into ones the platform can open, and back into the relative
// form kept inside files, then opens or checks program files by their header. The type code alone
// picks the binary or text header form, for reading, writing and mapped data alike. Streamed input
// goes through `inf_open`, which shares `inf`, `inf_is_bin` and `rev_inf_bin` with the later value
// readers. Output must run `ouf_open`, the writes, then `ouf_close`, because only the close
// commits the save. Mapped data is checked by small cursor helpers that stop at the data's length,
// and the caller gets the cursor to go on from.
int ftype_is_bin(int ftype) {
  switch (ftype) {
    case FTYPE_ACF:
    case FTYPE_WPN:
    case FTYPE_TRA:
    case FTYPE_CAR:
    case FTYPE_SPA:
    case FTYPE_IMG:
    case FTYPE_ENV:
    case FTYPE_PRF:
      return 1;
    default:
      return 0;
  }
}

// ---- paths -------------------------------------------------------------------------------------

void set_dir_chars(std::string* str_path) {
  checklen(str_path->c_str());
  // The installation folder is used as the system gave it: ':' and '\' are legal in its names.
  size_t start = 0;
  // With app_path "/Vol:A/", the path "/Vol:A/Aircraft:x.acf" becomes "/Vol:A/Aircraft/x.acf": the
  // colon in the prefix survives and the later one is converted.
  if (!app_path.empty() && str_path->compare(0, app_path.size(), app_path) == 0)
    start = app_path.size();
  for (size_t i = start; i < str_path->size(); ++i) {
    char& c = (*str_path)[i];
    if (c == ':' || c == '\\') c = '/';
  }
}

// With app_path "/S/", "/S/Aircraft/a.acf" is stored as "Aircraft:a.acf". On false, `*stored`
// keeps its old value.
bool stored_path(const std::string& held, std::string* stored) {
  std::string rest;
  if (!app_path.empty() && held.compare(0, app_path.size(), app_path) == 0)
    rest = held.substr(app_path.size());
  else if (held.empty() || held[0] != '/')
    rest = held;
  else
    return false;
  // A '..' would climb out of the installation folder again.
  std::string seg;
  // Both other separators become ':' first, so the scan below has a single separator to look for.
  for (char& c : rest) {
    if (c == '/' || c == '\\') c = ':';
  }
  // The loop runs one step past the last character so that the final segment is tested too: "a:.."
  // is refused, while "a..b" passes because only a whole segment counts.
  for (size_t i = 0; i <= rest.size(); ++i) {
    if (i == rest.size() || rest[i] == ':') {
      if (seg == "..") return false;
      seg.clear();
    } else {
      seg += rest[i];
    }
  }
  *stored = rest;
  return true;
}

// The ':' separators of the stored form are kept in the result; `set_dir_chars` converts them when
// the file is opened.
std::string held_path(const std::string& stored) {
  // A bare name is a document that has no folder yet ("Untitled.acf"); its program places it.
  if (stored.find_first_of(":/\\") == std::string::npos || stored[0] == '/') return stored;
  return app_path + stored;
}

// Works on the text alone and never touches the disk. The first fault found is returned as a
// phrase for a message, so callers test for an empty result.
std::string outside_path_fault(const std::string& file, const std::string& ext) {
  if (file.empty()) return "no path";
  if (file[0] == '/' || file[0] == '\\' || file[0] == ':' || file[0] == '~')
    return "the path is not relative";
  // Since ':' is also the suite's separator, a first folder with a one-letter name looks the same
  // as a drive: "A:plane.acf" is refused as well.
  if (file.size() > 1 && file[1] == ':' && file[0] != '.') {
    // "C:..." names a drive on the platform the data comes from.
    const char c = file[0];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return "the path is not relative";
  }
  size_t start = 0;
  // Using `<=` lets a path that ends in a separator yield one last empty part, after which the
  // search finds nothing and the loop ends.
  while (start <= file.size()) {
    const size_t end = file.find_first_of(":/\\", start);
    const std::string part =
        file.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part == "..") return "the path leaves the installation folder";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Only the file's ending is lowered, so `ext` has to be passed in lower case. A name shorter
  // than `ext` leaves an empty ending and fails the comparison.
  std::string end = file.size() < ext.size() ? "" : file.substr(file.size() - ext.size());
  for (char& c : end)
    if (c >= 'A' && c <= 'Z') c = char(c + 32);
  if (end != ext) return "not a " + ext + " file";
  // At most 499 characters pass, which leaves room for a terminator and matches the length limit
  // of `set_dir_chars`.
  if (app_path.size() + file.size() >= 500) return "the path is too long";
  return "";
}

// Only '/' is looked for, so a path still written with ':' must go through `set_dir_chars` first.
void strip_to_path(std::string* full_filename) {
  size_t slash = full_filename->rfind('/');
  if (slash != std::string::npos) full_filename->erase(slash + 1);
}

// ---- the input stream --------------------------------------------------------------------------

// The version as the binary header stores it: four bytes, swapped for an 'a' file.
static bool read_bin_version(std::istream& in, int* version) {
  // `rev_inf_bin` must already be set from this file's letter. The shifts make the result
  // independent of the host's byte order: the bytes 00 00 02 BC in an 'a' file give 700.
  unsigned char b[4];
  if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
  uint32_t v = rev_inf_bin ? (uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 |
                              uint32_t(b[3]))
                           : (uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 |
                              uint32_t(b[0]));
  *version = static_cast<int32_t>(v);
  return true;
}

// The path is taken by value, so the conversion does not reach the caller's string. A refusal
// after the file has opened leaves the stream open; the next call for the same `inf_use` closes
// it.
int inf_open(std::string stl_path, int ftype, int version, int alert_bad_version) {
  set_dir_chars(&stl_path);
  plat_ifstream_class& in = inf[inf_use];
  if (in.is_open()) in.close();
  // End-of-file or error flags from the previous file must not carry over into this one.
  in.clear();
  extra_char_eoln = 0;

  int bin = ftype_is_bin(ftype);
  inf_is_bin[inf_use] = bin;
  in.open(stl_path, bin ? std::ios::in | std::ios::binary : std::ios::in);
  if (!in.is_open()) return 0;

  // An empty file yields the end-of-file value here, which matches no letter and is refused.
  int letter = in.get();
  if (bin) {
    if (letter != 'a' && letter != 'i') return 0;
    rev_inf_bin = letter == 'a';
  } else {
    if (letter != 'A' && letter != 'I') return 0;
    // Passes the one character after the letter, normally the line end. In a file that holds
    // nothing but its letter this meets the end of the data, so the final `good()` test refuses it
    // even when no version is asked for.
    in.get();
  }

  if (version > 0) {
    int file_version = 0;
    // A version that cannot be read refuses the file: it may be a cut-short download or a file
    // picked by the user, and ending the program would lose unsaved work.
    if (bin ? !read_bin_version(in, &file_version) : !(in >> file_version)) return 0;
    // The match is exact: a newer file is refused just like an older one.
    if (file_version != version) {
      if (alert_bad_version)
        __MACIBM_alert(0, "The following file is the wrong version for this version of Aviorna:",
                       stl_path, "Throw that file away.",
                       "You may have to re-install Aviorna from the CD into a new folder, and "
                       "throw away this folder, if you cannot update or delete this file.",
                       ALERT_FATAL, "file_io", __LINE__);
      return 0;
    }
    if (!bin) {
      str_scan(in, 0, C_s, TEXT_MAX, 0);
      stl_s = C_s;
    }
  }
  return in.good() ? 1 : 0;
}

// ---- the output stream -------------------------------------------------------------------------

void OUF_save_alert(const std::string& path) {
  // The program changes only the two advice texts; the first sentence and the path are common to
  // both.
  const bool geoweave = app_program == PROG_GEOWEAVE;
  __MACIBM_alert(
      0,
      "I could not save the file! Could the directory that the file sits in be missing? Or "
      "flagged as READ-ONLY by the operating system? (Windows machines typically do this).",
      path,
      geoweave ? "It is recommended that you only use Geoweave to modify existing .env files, "
                 "not create new ones."
               : "Could the file be flagged as read-only? This happens in Windows if you copy it "
                 "from a CD!",
      geoweave ? "Copy scenery folders from the DATA folder on your Aviorna CD, and use those "
                 "files as starting-points for your work."
               : "Try putting this program in the background and then flag the file as NOT "
                 "read-only, or creating the folder listed in the path above.",
      ALERT_WARN, "file_io", __LINE__);
}

// Only a real three-letter extension is lowered: "LOGBOOK" stays, so a save never creates a
// second file beside one whose name merely ends in capitals.
static void lower_extension(std::string* path) {
  size_t n = path->size();
  // The length test comes first because `n - 4` is unsigned and would wrap for a shorter path.
  if (n < 4 || (*path)[n - 4] != '.') return;
  // In "/dir.a/b" the fourth character from the end is a '.', but it belongs to a folder name; the
  // '/' after it shows that there is no extension to lower.
  for (size_t i = n - 3; i < n; ++i)
    if ((*path)[i] == '/') return;
  for (size_t i = n - 3; i < n; ++i) {
    char& c = (*path)[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
}

int ouf_open(std::string stl_path, int ftype, int version) {
  set_dir_chars(&stl_path);
  lower_extension(&stl_path);
  // A save that was begun and never closed is dropped here, so its data cannot mix with the new
  // file.
  ouf.discard();
  ouf.clear();

  ouf_is_bin = ftype_is_bin(ftype);
  ouf.open(stl_path, ouf_is_bin ? std::ios::out | std::ios::binary : std::ios::out);
  if (ouf.is_open()) {
    if (ouf_is_bin) {
      // Always little-endian: the letter 'i' says so.
      uint32_t v = static_cast<uint32_t>(version);
      // Version 700 (0x2BC) is written as 'i', BC, 02, 00, 00.
      char head[5] = {'i', char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff),
                      char(v >> 24 & 0xff)};
      ouf.write(head, 5);
    } else {
      // Fixed notation keeps exponents out of the file, which `TXT_MAP_flt_scan` could not read:
      // it has no exponent form.
      ouf.setf(std::ios::fixed, std::ios::floatfield);
      // The airport and navaid files end every line in CR LF, their header lines too.
      const char* eol = (ftype == FTYPE_APT || ftype == FTYPE_NAV) ? "\r\n" : "\n";
      ouf << "I" << eol << version << " ";
      if (ftype == FTYPE_APT)
        ouf << copyright_apt;
      else if (ftype == FTYPE_NAV)
        ouf << copyright_nav;
      else
        ouf << "version";
      ouf << eol;
    }
  }
  // Covers both a file that could not be opened and a header that could not be written.
  if (ouf.is_open() && ouf.good()) {
    io_text_separated();  // the header ended its line: the first value needs no blank
    return 1;
  }
  ouf.discard();
  OUF_save_alert(stl_path);
  return 0;
}

int ouf_close() {
  if (!ouf.is_open()) return 0;
  // The path is copied before the commit because the alert needs it afterwards.
  std::string path = ouf.path();
  if (ouf.commit()) {
    ouf.clear();
    return 1;
  }
  OUF_save_alert(path);
  return 0;
}

// ---- mapped files ------------------------------------------------------------------------------

static void skip_spaces(const unsigned char* p, int* c, int max) {
  while (*c < max && p[*c] == ' ') ++*c;
}

// Up to the next line end (NUL, CR, LF or the end of the data).
static void skip_to_eoln(const unsigned char* p, int* c, int max) {
  while (!TXT_MAP_eoln(p, *c, max)) ++*c;
}

// A token ends at a blank or a line end.
static bool ends_token(const unsigned char* p, int c, int max) {
  // The line-end test must come first: it is also true at the end of the data, which keeps `p[c]`
  // from being read past it. The skip loops rely on this and carry no bound check of their own.
  return TXT_MAP_eoln(p, c, max) || p[c] == ' ';
}

static void skip_token(const unsigned char* p, int* c, int max) {
  while (!ends_token(p, *c, max)) ++*c;
}

// Common start of both checks: the size. False to refuse.
static bool start_text_or_size(const unsigned char* MAP_add, long size, int* c_use, int* c_max) {
  *c_use = 0;
  *c_max = 0;
  if (!MAP_add) return false;
  // Cursors are ints, so larger data could not be addressed. Size 0 is also what `mapped_size`
  // reports for a missing or failed mapping, so both are refused here.
  if (size <= 0 || size > INT32_MAX) return false;
  *c_max = static_cast<int>(size);
  return true;
}

static long mapped_size(XMappedFile* MAP_file) {
  return MAP_file && MAP_file->ok() ? MAP_file->size() : 0;
}

static bool text_letter_and_line1(const unsigned char* p, int* c, int max) {
  // Reading `p[0]` needs at least one byte, which `start_text_or_size` has ensured for both
  // callers.
  if (p[0] != 'A' && p[0] != 'I') return false;
  *c = 1;
  skip_spaces(p, c, max);
  skip_to_eoln(p, c, max);
  TXT_MAP_finish_line(p, c, max);
  return true;
}

int MAP_check_file(int ftype, XMappedFile* MAP_file, const unsigned char* MAP_add, int* c_use,
                   int* c_max, const char* req_version_str) {
  std::string* text_out =
      ftype == FTYPE_APT ? &copyright_apt : ftype == FTYPE_NAV ? &copyright_nav : nullptr;
  return MAP_check_bytes(ftype, MAP_add, mapped_size(MAP_file), c_use, c_max, req_version_str,
                         text_out);
}

int MAP_check_bytes(int ftype, const unsigned char* MAP_add, long size, int* c_use, int* c_max,
                    const char* req_version_str, std::string* out_copyright) {
  if (!start_text_or_size(MAP_add, size, c_use, c_max)) return 0;
  const char* req = req_version_str ? req_version_str : "";
  // Tested before any header byte is read, with `*c_max` already set and the cursor still at 0.
  if (std::strncmp(req, "NOT CORVESSA", 12) == 0) return 1;
  const int max = *c_max;
  // Parsing moves this local cursor. A refused text header therefore leaves `*c_use` at 0, while a
  // refused binary one leaves it after the bytes consumed.
  int c = 0;

  if (ftype_is_bin(ftype)) {
    unsigned char letter = MAP_add[c++];
    uint32_t v = 0;
    if (c + 4 <= max) {
      // The version starts at offset 1, so it is copied out rather than read through a possibly
      // misaligned pointer.
      std::memcpy(&v, MAP_add + c, 4);
      c += 4;
    }
    if (letter == 'a') {
      rev_inf_bin = 1;
      // Reverses the four bytes: 00 00 02 BC, loaded on a little-endian host as 0xBC020000,
      // becomes 0x2BC, which is 700.
      v = (v >> 24) | (v >> 8 & 0xff00u) | (v << 8 & 0xff0000u) | (v << 24);
    } else if (letter == 'i') {
      rev_inf_bin = 0;
    } else {
      *c_use = c;
      return 0;
    }
    *c_use = c;
    size_t len = std::strlen(req);
    // Nine digits at most keep `atoi` within the range of an int.
    int required = (len == 0 || len > 9) ? -1 : std::atoi(req);
    return static_cast<float>(static_cast<int32_t>(v)) == static_cast<float>(required) ? 1 : 0;
  }

  if (!text_letter_and_line1(MAP_add, &c, max)) return 0;
  // Only the first three characters of the required version are compared, so "715" also takes
  // a line beginning 7150. A shorter requirement must be the whole version token.
  int n = static_cast<int>(std::strlen(req));
  if (n == 0) return 0;
  if (n > 3) n = 3;
  if (c + n > max || std::memcmp(MAP_add + c, req, static_cast<size_t>(n)) != 0) return 0;
  // A requirement of "71" is thus not met by a line beginning 715.
  if (n < 3 && !ends_token(MAP_add, c + n, max)) return 0;
  skip_spaces(MAP_add, &c, max);
  skip_token(MAP_add, &c, max);
  if (ftype == FTYPE_APT || ftype == FTYPE_NAV) {
    // If the data ends right after the version, the caller's text stays as it was; if only the
    // line ends there, the text becomes empty.
    if (c < max) {
      skip_spaces(MAP_add, &c, max);
      int from = c;
      skip_to_eoln(MAP_add, &c, max);
      if (out_copyright)
        out_copyright->assign(reinterpret_cast<const char*>(MAP_add) + from,
                              static_cast<size_t>(c - from));
    }
  } else {
    skip_to_eoln(MAP_add, &c, max);
  }
  TXT_MAP_finish_line(MAP_add, &c, max);
  *c_use = c;
  return 1;
}

int MAP_check_file_text_typed(XMappedFile* MAP_file, const unsigned char* MAP_add, int* c_use,
                              int* c_max, const int* req_versions, const char* req_file_type,
                              std::string* out_copyright) {
  return MAP_check_bytes_text_typed(MAP_add, mapped_size(MAP_file), c_use, c_max, req_versions,
                                    req_file_type, out_copyright);
}

// Unlike `MAP_check_bytes`, this compares the whole version number against a list ended by 0 and
// returns the version found, so the caller can branch on it. `*c_use` moves off 0 only on
// acceptance, and then stands at the start of the line after the file type.
int MAP_check_bytes_text_typed(const unsigned char* MAP_add, long size, int* c_use, int* c_max,
                               const int* req_versions, const char* req_file_type,
                               std::string* out_copyright) {
  if (!start_text_or_size(MAP_add, size, c_use, c_max)) return 0;
  const int max = *c_max;
  int c = 0;
  if (!text_letter_and_line1(MAP_add, &c, max)) return 0;

  skip_spaces(MAP_add, &c, max);
  int from = c;
  skip_token(MAP_add, &c, max);
  std::string token(reinterpret_cast<const char*>(MAP_add) + from,
                    static_cast<size_t>(c - from));
  // A token that does not begin with a number converts to 0, which is refused below; 0 can never
  // be a listed version because it ends the list.
  int version = std::atoi(token.c_str());
  bool known = false;
  for (const int* r = req_versions; r && *r != 0; ++r)
    if (*r == version) known = true;
  if (!known || version == 0) return 0;

  skip_spaces(MAP_add, &c, max);
  from = c;
  skip_to_eoln(MAP_add, &c, max);
  if (out_copyright)
    out_copyright->assign(reinterpret_cast<const char*>(MAP_add) + from,
                          static_cast<size_t>(c - from));
  TXT_MAP_finish_line(MAP_add, &c, max);

  // Line 3: the file-type word alone; a longer word that begins with it is another type.
  skip_spaces(MAP_add, &c, max);
  const char* word = req_file_type ? req_file_type : "";
  int n = static_cast<int>(std::strlen(word));
  // The length test guards the comparison, which would otherwise read past the end of short data.
  if (c + n > max || std::memcmp(MAP_add + c, word, static_cast<size_t>(n)) != 0) return 0;
  c += n;
  if (!ends_token(MAP_add, c, max)) return 0;
  skip_to_eoln(MAP_add, &c, max);
  TXT_MAP_finish_line(MAP_add, &c, max);
  *c_use = c;
  return version;
}
