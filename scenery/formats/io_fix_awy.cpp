// The fix and airway data files: reading only.
#include <algorithm>
#include <cstring>
#include <utility>

#include "core/atmosphere_struct.h"
#include "core/file_io.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "core/scan.h"
#include "scenery/formats/io_apt_nav.h"

namespace {

// Loads fix.dat and awy.dat into the global fix and airway lists; nothing here writes them back.
// The two byte readers parse a buffer into lists the caller passes in, while IO_fix and IO_awy
// choose the path from the planet, map the file and move the finished lists into vec_fix, vec_loa
// and vec_hia. Those globals are emptied before parsing starts and refilled only after it ends, so
// a half-read list never shows in them.
enum { AWY_LOW = 1, AWY_HIGH = 2 };

// A planet other than 0 or 1 gives an empty path, returned without conversion.
std::string fix_awy_file_path(const char* name) {
  std::string path;
  if (env.planet == 0) path = ear_path + name;
  if (env.planet == 1) path = mar_path + name;
  if (!path.empty()) set_dir_chars(&path);
  return path;
}

}  // namespace

fix_read_struct IO_fix_read_bytes(const unsigned char* data, long size,
                                  std::vector<vec_fix_struct>* fixes) {
  fix_read_struct r;
  fixes->clear();
  int c = 0, max = 0;
  if (!MAP_check_bytes(FTYPE_ANY, data, size, &c, &max, "600", nullptr)) return r;
  r.result = 1;
  std::string text;
  while (TXT_MAP_continue(data, c, max)) {
    vec_fix_struct& f = fixes->emplace_back();
    // Zeroed whole, so the early exit for an over-long name still leaves a defined record with an
    // empty name.
    std::memset(&f, 0, sizeof f);
    f.lat = TXT_MAP_flt_scan(data, &c, max);
    f.lon = TXT_MAP_flt_scan(data, &c, max);
    text.clear();
    TXT_MAP_str_scan_eoln(data, &c, max, &text);
    if (text.size() >= static_cast<size_t>(TEXT_MAX)) {
      r.too_long = 1;
      r.name = text;
      return r;
    }
    // The rest of the line runs to the line end, trailing blanks included: they are not part of
    // the name, and the field keeps five characters.
    const size_t end = text.find_last_not_of(' ');
    text.resize(end == std::string::npos ? 0 : end + 1);
    C_to_C(text.c_str(), f.fix_name, FIX_NAME_CHARS);
  }
  return r;
}

int IO_awy_read_bytes(const unsigned char* data, long size, std::vector<vec_awy_struct>* low,
                      std::vector<vec_awy_struct>* high) {
  low->clear();
  high->clear();
  int c = 0, max = 0;
  if (!MAP_check_bytes(FTYPE_ANY, data, size, &c, &max, "640", nullptr)) return 0;
  vec_awy_struct a;
  while (TXT_MAP_continue(data, c, max)) {
    a.awy_name.clear();
    for (int end = 0; end < 2; ++end) {
      TXT_MAP_str_scan_space(data, &c, max, nullptr);  // the end's label is not kept
      a.lat[end] = TXT_MAP_flt_scan(data, &c, max);
      a.lon[end] = TXT_MAP_flt_scan(data, &c, max);
    }
    // This value alone picks the list: a row with neither 1 nor 2 is parsed to its end and then
    // dropped.
    const int lohi = TXT_MAP_int_scan(data, &c, max);
    // Two fields are read and discarded only to bring the cursor to the name.
    TXT_MAP_int_scan(data, &c, max);
    TXT_MAP_int_scan(data, &c, max);
    TXT_MAP_str_scan_eoln(data, &c, max, &a.awy_name);
    if (lohi == AWY_LOW) low->push_back(a);
    if (lohi == AWY_HIGH) high->push_back(a);
  }
  return 1;
}

int IO_fix(int IO_type) {
  const std::string path = fix_awy_file_path("fix.dat");
  if (IO_type != 0) return 1;
  // Runs on a worker: its own list, handed over whole.
  vec_fix.clear();
  std::vector<vec_fix_struct> fixes;
  unsigned char* add = nullptr;
  XMappedFile map(path, &add);
  const fix_read_struct r = IO_fix_read_bytes(add, add ? map.size() : 0, &fixes);
  // Comes before the hand-over, so if the check does not return, vec_fix stays empty.
  if (r.too_long) checklen(r.name.c_str());
  vec_fix = std::move(fixes);
  return r.result;
}

int IO_awy(int IO_type) {
  const std::string path = fix_awy_file_path("awy.dat");
  if (IO_type != 0) return 1;
  vec_loa.clear();
  vec_hia.clear();
  std::vector<vec_awy_struct> low, high;
  unsigned char* add = nullptr;
  XMappedFile map(path, &add);
  const int result = IO_awy_read_bytes(add, add ? map.size() : 0, &low, &high);
  vec_loa = std::move(low);
  vec_hia = std::move(high);
  return result;
}
