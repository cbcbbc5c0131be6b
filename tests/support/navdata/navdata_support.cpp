// Deterministic airport and library texts, and the fuzz entries of their readers.
#include "tests/support/navdata/navdata_support.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <sstream>
#include <unordered_map>

#include "core/helpers.h"
#include "core/metar.h"
#include "core/scan.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/io_locate.h"

namespace {

// Four id characters for airport k: distinct for k below 36^4.
std::string navdata_id(int k) {
  static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // The starting text only sets the length. The loop writes k in base 36 from the last character
  // to the first and overwrites all four, so k = 37 gives 0011.
  std::string id = "Q000";
  for (int i = 3; i >= 0; --i, k /= 36) id[static_cast<size_t>(i)] = digits[k % 36];
  return id;
}

// The format attribute lets the compiler check the arguments against the format. It stands on a
// declaration of its own because GCC does not accept it there on a definition.
void navdata_row(std::string* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void navdata_row(std::string* out, const char* format, ...) {
  char buf[256];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  // vsnprintf returns the length the whole text would have had, not what it stored. A row of 300
  // characters returns 300 while buf holds 255 and a terminator, so the length is cut to 255.
  // After a failure, a negative n, just the line end is added.
  if (n > 0) out->append(buf, static_cast<size_t>(n < 256 ? n : 255));
  out->append("\r\n");
}

// Aborts instead of returning an error, so a fuzzing engine sees a crash and keeps the input that
// caused it. Callers rely on it not returning: several index an array right after the check that
// calls it.
[[noreturn]] void navdata_broken(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

bool navdata_finite(float v) { return std::isfinite(v); }

// A field of only digits, with an optional sign and, when `decimal`, one point among them.
bool navdata_plain_number(const std::string& field, bool decimal) {
  // An empty field is allowed here, since field[0] of an empty string is the terminator; it then
  // fails for want of a digit. "+.5" passes with decimal set, while "-", "1e5" and "1.2.3" do not.
  size_t i = (field[0] == '+' || field[0] == '-') ? 1 : 0;
  bool digit = false, point = false;
  for (; i < field.size(); ++i) {
    if (field[i] >= '0' && field[i] <= '9') {
      digit = true;
    } else if (decimal && field[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// Splits off the first nine fields and tests their form; further text on the line is ignored.
// Fields 0 and 3 are labels and may hold anything. lohi is written only when the result is true:
// "A 1 2 B 3 4 +2 1 1 h" gives 2, while "A 1 2 B" fails at its fifth field.
bool navdata_plain_airway_row(const std::string& line, int* lohi) {
  // Fields are parted by blanks only, as the reader parts them.
  std::string f[9];
  size_t c = 0;
  for (std::string& field : f) {
    while (c < line.size() && line[c] == ' ') ++c;
    const size_t from = c;
    while (c < line.size() && line[c] != ' ') ++c;
    // Nothing was taken, so the line ended before its ninth field.
    if (c == from) return false;
    field = line.substr(from, c - from);
  }
  for (int i : {1, 2, 4, 5})
    if (!navdata_plain_number(f[i], true)) return false;
  // At most six characters, sign included, keeps the value well inside an int, so the atoi below
  // cannot overflow.
  for (int i : {6, 7, 8})
    if (!navdata_plain_number(f[i], false) || f[i].size() > 6) return false;
  *lohi = std::atoi(f[6].c_str());
  return true;
}

// Every stored float finite; every hash entry a valid position whose airport has that key.
void navdata_check_airports(const std::vector<vec_apt_struct>& apts,
                            const std::unordered_map<long, long>& hash) {
  for (const vec_apt_struct& a : apts) {
    for (float v : {a.ele, a.twr_lat, a.twr_lon, a.twr_hgt, a.bcn_lat, a.bcn_lon})
      if (!navdata_finite(v)) navdata_broken("airport value not finite");
    for (const vec_rwy_struct& r : a.rwy)
      for (float v : {r.lat, r.lon, r.roughness, r.psi_true, r.len, r.width, r.disp, r.blast})
        if (!navdata_finite(v)) navdata_broken("runway value not finite");
    for (const vec_sta_struct& s : a.sta)
      for (float v : {s.lat, s.lon, s.psi})
        if (!navdata_finite(v)) navdata_broken("start location not finite");
    for (const vec_soc_struct& s : a.soc)
      if (!navdata_finite(s.lat) || !navdata_finite(s.lon)) navdata_broken("windsock not finite");
  }
  for (const auto& [key, pos] : hash) {
    // Must come before the key check, which uses the position as an index into apts.
    if (pos < 0 || pos >= static_cast<long>(apts.size())) navdata_broken("hash position");
    if (apt_id_key(apts[static_cast<size_t>(pos)].apt_id) != key) navdata_broken("hash key");
  }
}

}  // namespace

std::string NAVDATA_airport_text(int airports) {
  std::string out = "I\r\n715 Generated airports\r\n";
  // Room for about 500 bytes an airport, so that a large text is built without repeated copying.
  // It is an estimate and not a limit.
  out.reserve(static_cast<size_t>(airports) * 500 + 64);
  for (int k = 0; k < airports; ++k) {
    // Spread over the globe, well inside the coordinate ranges; each position is a float, as
    // the records hold it, so the text is what the writer gives for them.
    const float lat = static_cast<float>(-60.0 + std::fmod(k * 0.37, 120.0));
    // Latitude steps by 0.37 and wraps at 120 degrees, longitude steps by 0.73 and wraps at 340,
    // so the two wrap at different airports. For k = 100 the position is -23, -97.
    const float lon = static_cast<float>(-170.0 + std::fmod(k * 0.73, 340.0));
    // The sum is made in float and widened only for printf. Adding in double would print digits
    // that a float record could not give back.
    auto at = [](float base, float off) { return static_cast<double>(base + off); };
    const std::string id = navdata_id(k);
    out.append("\r\n");
    navdata_row(&out, " 1 %6d 1 1 %s Field %d", 100 + k % 5000, id.c_str(), k);
    navdata_row(&out, "10 %11.6f %12.6f 09L  90.000  6000    0.0000    0.0000  150   111111  1 0 "
                      "3 0.25 1",
                at(lat, 0), at(lon, 0));
    // A second runway, offset from the first and with another surface of numbers: a nonzero
    // displaced field and other codes, so that the two rows of an airport differ when read.
    navdata_row(&out, "10 %11.6f %12.6f 18 180.000  4000   50.0050    0.0000  100        0  2 "
                      "1 1 0.50 0",
                at(lat, 0.002f), at(lon, 0.002f));
    navdata_row(&out, "15 %11.6f %12.6f  90.00 Ramp %d", at(lat, 0.001f), at(lon, -0.001f), k);
    navdata_row(&out, "19 %11.6f %12.6f 1 Windsock", at(lat, 0.003f), at(lon, 0.001f));
    navdata_row(&out, "14 %11.6f %12.6f  50 1 Tower Viewpoint", at(lat, -0.002f),
                at(lon, 0.003f));
    navdata_row(&out, "18 %11.6f %12.6f 1 Rotating Beacon", at(lat, -0.004f), at(lon, -0.002f));
    navdata_row(&out, "53 %5d GND", 12170 + k % 100);
    navdata_row(&out, "54 %5d TWR", 11830 + k % 100);
  }
  out.append("99\r\n");
  return out;
}

std::string NAVDATA_library_text(int statements) {
  std::string out = "A\r\n800 generated\r\nLIBRARY\r\n";
  for (int k = 0; k < statements; ++k) {
    // One statement in four carries a ratio, k % 7, which also yields zero: k = 3 gives 3 and k =
    // 7 gives 0. Since the exported name uses k / 2, neighbours share it: statements 2 and 3 both
    // export thing1.obj, so a name gathers more than one path. The ratio rows also put a blank
    // inside the real path.
    if (k % 4 == 3)
      navdata_row(&out, "EXPORT_RATIO %d lib/objects/thing%d.obj objects/thing %d.obj", k % 7,
                  k / 2, k);
    else
      navdata_row(&out, "EXPORT lib/objects/thing%d.obj objects/thing%d.obj", k / 2, k);
  }
  return out;
}

std::string NAVDATA_nav_text(int rows) {
  // One run of navaids per group of 10 rows: an NDB, a VOR with its DME, a localizer with its
  // glide slope, DME and three markers, and a type-5 localizer. The writer's sort order is kept:
  // the rows are written as the writer would put them, type by type.
  std::vector<std::string> by_type[13];
  for (int k = 0; k < rows; ++k) {
    const int group = k / 10, slot = k % 10;
    static const int kTypes[10] = {2, 3, 12, 4, 6, 12, 7, 8, 9, 5};
    const int type = kTypes[slot];
    const float lat = static_cast<float>(-60.0 + std::fmod(group * 0.37, 120.0));
    const float lon = static_cast<float>(-170.0 + std::fmod(group * 0.73, 340.0));
    // The order of the tests matters: slot 9 must be taken out before the test for 6 and above. A
    // VOR and its DME get one frequency, as do a localizer, its glide slope and its DME. Group 5
    // gives 11005 for slots 0 to 2, 10806 for slots 3 to 5, 75 for the markers and 10905 for slot
    // 9.
    const int frq = slot <= 2 ? 11000 + group % 800 : slot == 9 ? 10900 + group % 100
                  : slot >= 6 ? 75 : 10800 + group % 100 + 1;
    // Keeps the last 1 to 4 characters of the group's id, so identifiers of each length occur.
    // Group 5 has id 0005 and 5 % 4 = 1, so substr(2) leaves 05. Short ones repeat between groups;
    // the name below carries the full id.
    std::string id = navdata_id(group).substr(static_cast<size_t>(3 - group % 4));
    if (slot >= 6 && slot <= 8) id = "----";
    char name[64];
    std::snprintf(name, sizeof name, "N%s %02d %s", navdata_id(group).c_str(), slot,
                  slot == 0 ? "NDB" : slot <= 2 ? "VOR/DME" : "ILS");
    char row[256];
    // Type 6 has 300000 added in its heading field, which is why the navaid check leaves that type
    // out of its 0 to 360 range. The other types get 10 times their slot, at most 90.
    std::snprintf(row, sizeof row, "%d %11.6f %12.6f %8.1f %8d %5d %7.2f %4s %s\r\n", type,
                  static_cast<double>(lat), static_cast<double>(lon), 100.0 + group % 4000, frq,
                  slot == 0 ? 50 : 130, type == 6 ? 300000.0 + slot : 10.0 * slot, id.c_str(),
                  name);
    by_type[type].push_back(row);
  }
  std::string out = "I\r\n740 Generated navaids\r\n";
  out.reserve(static_cast<size_t>(rows) * 82 + 64);
  // Joins the lists by rising type. Within a type the rows stay in group order.
  for (const std::vector<std::string>& list : by_type)
    for (const std::string& row : list) out.append(row);
  return out + "99\r\n";
}

std::string NAVDATA_fix_text(int rows) {
  std::string out = "I\r\n600 Generated fixes\r\n";
  // The name is cut to 1 + k % 5 characters of F and the id: k = 4 gives F0004 and k = 5 gives
  // just F. Names of each length from 1 to 5 occur, and short ones repeat.
  for (int k = 0; k < rows; ++k)
    navdata_row(&out, "%.6f %.6f %s", -60.0 + std::fmod(k * 0.37, 120.0),
                -170.0 + std::fmod(k * 0.73, 340.0),
                ("F" + navdata_id(k)).substr(0, static_cast<size_t>(1 + k % 5)).c_str());
  return out + "99\r\n";
}

std::string NAVDATA_awy_text(int rows) {
  std::string out = "I\r\n640 Generated airways\r\n";
  // A row runs from point k to point k + 1, so the airways form one chain, and point k has the
  // position that NAVDATA_fix_text gives row k. Even rows have 1 in the seventh field and a V
  // name, odd rows 2 and a J name, so both lists of the reader are filled.
  for (int k = 0; k < rows; ++k)
    navdata_row(&out, "F%s %.6f %.6f F%s %.6f %.6f %d %d %d %c%d", navdata_id(k).c_str(),
                -60.0 + std::fmod(k * 0.37, 120.0), -170.0 + std::fmod(k * 0.73, 340.0),
                navdata_id(k + 1).c_str(), -60.0 + std::fmod((k + 1) * 0.37, 120.0),
                -170.0 + std::fmod((k + 1) * 0.73, 340.0), 1 + k % 2, k % 2 ? 180 : 30,
                k % 2 ? 450 : 180, k % 2 ? 'J' : 'V', k % 900);
  return out + "99\r\n";
}

// ---- fuzz entries ------------------------------------------------------------------------------

void NAVDATA_fuzz_apt(const uint8_t* data, size_t size) {
  const long n = static_cast<long>(size);
  const float ft = 0.3048f;
  std::vector<vec_apt_struct> apts;
  std::unordered_map<long, long> hash;
  std::string text;

  // The simulator alone: a read that reports success leaves every airport flyable.
  apt_read_fault_struct f =
      IO_apt_read_bytes(data, n, APT_IO_READ, true, ft, &apts, &hash, &text);
  // Runs after a failed read too: whatever such a read leaves in the list and the index must still
  // be consistent. Only the runway and start check below depends on success.
  navdata_check_airports(apts, hash);
  if (!f.failed)
    for (const vec_apt_struct& a : apts)
      if (a.rwy.empty() || a.sta.empty()) navdata_broken("airport without runway or start");

  // The simulator adding a package's file to a small list.
  static const std::string base = NAVDATA_airport_text(2);
  // Made anew for each input, so that what one input added cannot affect the next; the base text
  // alone is kept between calls.
  std::vector<vec_apt_struct> list;
  std::unordered_map<long, long> list_hash;
  IO_apt_read_bytes(reinterpret_cast<const unsigned char*>(base.data()),
                    static_cast<long>(base.size()), APT_IO_READ, true, ft, &list, &list_hash,
                    &text);
  f = IO_apt_read_bytes(data, n, APT_IO_ADD, true, ft, &list, &list_hash, &text);
  navdata_check_airports(list, list_hash);
  // Checked whether or not the added read failed: a bad package file may not cost the two airports
  // already loaded.
  if (list.size() < 2) navdata_broken("an added read lost airports");
  if (!f.failed)
    for (const vec_apt_struct& a : list)
      if (a.rwy.empty() || a.sta.empty()) navdata_broken("added airport without runway or start");

  // The tools, and their result written back.
  IO_apt_read_bytes(data, n, APT_IO_READ, false, ft, &apts, &hash, &text);
  // This reading is not asked for a runway and a start at each airport, only for finite values and
  // a sound index.
  navdata_check_airports(apts, hash);
  std::ostringstream out;
  IO_apt_write_rows(out, apts);
  // The input may hold NUL bytes anywhere, so this shows that none of them travels through a
  // record's text into the written file.
  if (out.str().find('\0') != std::string::npos) navdata_broken("NUL byte written");
}

void NAVDATA_fuzz_library(const uint8_t* data, size_t size) {
  static const std::string base_text = NAVDATA_library_text(12);
  // Read once, at the first call, with owner 0. Each input then works on a copy, and the untouched
  // base remains for comparison.
  static const zad_library_map base = [] {
    zad_library_map lib;
    std::ostringstream log;
    ZAD_ReadLibraryBytes(reinterpret_cast<const unsigned char*>(base_text.data()),
                         static_cast<long>(base_text.size()), 0, "base", &lib, log);
    return lib;
  }();
  zad_library_map lib = base;
  std::ostringstream log;
  ZAD_ReadLibraryBytes(data, static_cast<long>(size), 1, "fuzz", &lib, log);

  // A statement is at least one line: lines bound what the input may add.
  size_t lines = 1;
  for (size_t i = 0; i < size; ++i)
    if (data[i] == '\n' || data[i] == '\r' || data[i] == 0) ++lines;
  for (const auto& [key, entry] : lib) {
    if (entry.first != 0 && entry.first != 1) navdata_broken("owner");
    auto b = base.find(key);
    // The base was read first, so an input exporting the same name as owner 1 must leave both the
    // owner and the path list as they were.
    if (b != base.end() && b->second != entry) navdata_broken("package 0's entry changed");
    if (entry.second.size() > static_cast<size_t>(ZAD_EXPORT_RATIO_MAX) * lines)
      navdata_broken("list grew by more than the count limit per statement");
    // A ratio stores its path as many times over: each run of copies is checked once.
    const std::string* checked = nullptr;
    // Copies lie next to each other, so comparing with the last checked path is enough to skip
    // them, and a large ratio costs one full check. The pointer stays valid because the list is
    // not changed here.
    for (const std::string& path : entry.second) {
      if (checked && path == *checked) continue;
      if (!scenery_path_is_safe(path)) navdata_broken("unsafe export stored");
      checked = &path;
    }
  }
}

namespace {

// What the navaid fuzz entry checks in every reading.
void navdata_check_navaids(const std::vector<vec_nav_struct>& navs,
                           const std::unordered_multimap<long, long>& hash, bool as_sim) {
  for (const vec_nav_struct& n : navs) {
    for (float v : {n.lat, n.lon, n.ele, n.sqr_range_deg, n.psi_true})
      if (!navdata_finite(v)) navdata_broken("navaid value not finite");
    // Written as a negated range test so that a NaN would fail it as well. Type 6 is left out
    // since its field holds values such as 300270.5.
    if (n.type != 6 && !(n.psi_true >= 0.0f && n.psi_true <= 360.0f))
      navdata_broken("heading outside 0..360");
    // strnlen looks at no more than NAV_ID_CHARS bytes, so a missing terminator is found without
    // running past the field.
    if (strnlen(n.nav_id, NAV_ID_CHARS) > 4) navdata_broken("identifier not terminated");
    if (n.nav_name.size() > static_cast<size_t>(NAV_NAME_MAX)) navdata_broken("name too long");
    // In the simulator's reading markers must have frequency 0, although the generated rows give
    // them 75. The tools' reading is not held to this.
    if (as_sim && n.type >= 7 && n.type <= 9 && n.frq != 0) navdata_broken("marker frequency");
  }
  // With equal sizes, positions in range and no position used twice, the index must name each
  // navaid exactly once. It is a multimap because its key is the frequency, which several navaids
  // may share.
  if (hash.size() != navs.size()) navdata_broken("not one index entry per navaid");
  std::vector<char> seen(navs.size(), 0);
  for (const auto& [key, pos] : hash) {
    if (pos < 0 || pos >= static_cast<long>(navs.size())) navdata_broken("index position");
    if (navs[static_cast<size_t>(pos)].frq != key) navdata_broken("index key");
    // The old count is tested and then raised, so the first entry for a position passes and a
    // second one breaks.
    if (seen[static_cast<size_t>(pos)]++) navdata_broken("two index entries for one navaid");
  }
}

// Every record's type, identifier (an empty one as "----") and name, sorted: the writer keeps
// every row the reader took.
std::vector<std::string> navdata_written_keys(const std::vector<vec_nav_struct>& navs) {
  // A key looks like 3|ABC|name. Position, frequency and range are left out, so digits lost in
  // printing do not count as a difference. Duplicates stay in the list, so losing one of two equal
  // rows still shows.
  std::vector<std::string> keys;
  for (const vec_nav_struct& n : navs) {
    std::string id = field_text(n.nav_id, NAV_ID_CHARS);
    if (id.empty()) id = NAV_NO_ID;
    keys.push_back(std::to_string(n.type) + "|" + id + "|" + n.nav_name);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace

void NAVDATA_fuzz_nav(const uint8_t* data, size_t size) {
  const long n = static_cast<long>(size);
  std::vector<vec_nav_struct> navs;
  std::unordered_multimap<long, long> hash;
  std::string text;
  // Planet 0 gets NAV_SHIP_RECORDS records besides the file's rows, planet 1 does not. The same
  // lists serve both readings, so ship records left over from the first would show in the second
  // when the file is refused.
  for (int planet : {0, 1}) {
    const int r = IO_nav_read_bytes(data, n, true, planet, 0.3048f, &navs, &hash, &text);
    navdata_check_navaids(navs, hash, true);
    if (planet == 0 && navs.size() < static_cast<size_t>(NAV_SHIP_RECORDS))
      navdata_broken("ship navaids missing");
    if (r == 0 && navs.size() != (planet == 0 ? static_cast<size_t>(NAV_SHIP_RECORDS) : 0u))
      navdata_broken("a refused file left rows");
  }
  IO_nav_read_bytes(data, n, false, 0, 0.3048f, &navs, &hash, &text);
  navdata_check_navaids(navs, hash, false);
  // Taken before the write, because the writer is handed navs and hash by pointer and may change
  // them. The index is checked once more after it for the same reason.
  const std::vector<std::string> before = navdata_written_keys(navs);
  std::ostringstream out;
  // The writer puts out rows, so the two header lines are made here, with the notice text the
  // reading gave back. Without them the second reading would refuse the file.
  out << "I\r\n740 " << text << "\r\n";
  IO_nav_write_rows(out, &navs, &hash);
  navdata_check_navaids(navs, hash, false);
  const std::string written = out.str();
  std::vector<vec_nav_struct> back;
  std::unordered_multimap<long, long> back_hash;
  if (!IO_nav_read_bytes(reinterpret_cast<const unsigned char*>(written.data()),
                         static_cast<long>(written.size()), false, 0, 0.3048f, &back, &back_hash,
                         &text))
    navdata_broken("written file refused");
  if (navdata_written_keys(back) != before) navdata_broken("written navaids read back differently");
}

void NAVDATA_fuzz_fix(const uint8_t* data, size_t size) {
  std::vector<vec_fix_struct> fixes;
  const fix_read_struct r = IO_fix_read_bytes(data, static_cast<long>(size), &fixes);
  // A name may be reported as too long only from 500 characters on; the long_name seed, with 520,
  // is above that.
  if (r.too_long && r.name.size() < 500) navdata_broken("short name reported too long");
  for (const vec_fix_struct& f : fixes) {
    if (strnlen(f.fix_name, FIX_NAME_CHARS) > 5) navdata_broken("fix name not terminated");
    if (!navdata_finite(f.lat) || !navdata_finite(f.lon)) navdata_broken("fix not finite");
  }
}

void NAVDATA_fuzz_awy(const uint8_t* data, size_t size) {
  std::vector<vec_awy_struct> low, high;
  IO_awy_read_bytes(data, static_cast<long>(size), &low, &high);
  for (const std::vector<vec_awy_struct>* list : {&low, &high})
    for (const vec_awy_struct& a : *list)
      for (float v : {a.lat[0], a.lat[1], a.lon[0], a.lon[1]})
        if (!navdata_finite(v)) navdata_broken("airway not finite");
  // A row's lohi decides its list: the count of rows of each bounds the lists.
  size_t lines = 1;
  for (size_t i = 0; i < size; ++i)
    if (data[i] == '\n' || data[i] == '\r' || data[i] == 0) ++lines;
  if (low.size() + high.size() > lines) navdata_broken("more airways than rows");

  // Each plain row read alone must land in the list its own lohi names. A row is plain when its
  // first nine fields are a label, four decimal numbers around a second label and three whole
  // numbers, so the seventh field can be read here without the reader's scanners.
  size_t start = 0;
  // Splits at the same three bytes as the count above. CR LF gives an empty line between them,
  // which is not plain and is skipped. At the last line start becomes size + 1, which also ends
  // the loop.
  while (start < size) {
    size_t end = start;
    while (end < size && data[end] != '\n' && data[end] != '\r' && data[end] != 0) ++end;
    const std::string line(reinterpret_cast<const char*>(data) + start, end - start);
    start = end + 1;
    int lohi = 0;
    if (!navdata_plain_airway_row(line, &lohi)) continue;
    // The row gets a header of its own so that the reader accepts the text, and no other row can
    // account for the result.
    const std::string alone = "I\n640 row\n" + line + "\n";
    IO_awy_read_bytes(reinterpret_cast<const unsigned char*>(alone.data()),
                      static_cast<long>(alone.size()), &low, &high);
    // 1 means one airway in low, 2 one in high, and another value none in either: a row with 0 or
    // -1 must leave both lists empty. This also shows that a reading replaces what the lists held.
    if (low.size() != (lohi == 1 ? 1u : 0u) || high.size() != (lohi == 2 ? 1u : 0u))
      navdata_broken("airway in a list its lohi does not name");
  }
}

// ---- seeds -------------------------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> NAVDATA_seeds(bool apt) {
  // Pairs of a seed's name and its text: airport files when apt is true, library files otherwise.
  // Beside a generated file that reads normally stand small ones aimed at single edge cases.
  std::vector<std::pair<std::string, std::string>> s;
  if (apt) {
    s.push_back({"generated_3", NAVDATA_airport_text(3)});
    s.push_back({"every_row",
                 "I\n715 notice\n"
                 " 1    433 1 1 KXYZ Example Field\n"
                 "10   35.250000  -106.500000 08L  81.500  6000    0.0000    0.0000  150   111111  "
                 "1 0 3 0.25 1\n"
                 "15   35.265625  -106.515625 260.00 Ramp\n"
                 "19   35.234375  -106.484375 1 Windsock\n"
                 "14   35.281250  -106.531250  50 1 Tower Viewpoint\n"
                 "18   35.281250  -106.531250 1 Rotating Beacon\n"
                 "50 12345 ATIS\n51 12200 UNICOM\n52 12100 CLR\n53 12170 GND\n54 11830 TWR\n"
                 "55 12500 APP\n56 12600 DEP\n"
                 "16 0 0 0 W16 -Water\n10 35.3 -106.4 xW1 0 3000 0 0 100 0 13 0 0 0 0\n"
                 "17 10 0 0 H17 Heli\n10 35.4 -106.3 H1 0 60 0 0 60 0 6 0 0 0 0\n"
                 "20 0 0 0 SEA5X Five\n10 1 1 01 0 100 0 0 50 0 99 5 7 1.5 2\n99\n"});
    // Runway and beacon rows come before the first airport row, so there is no airport for them to
    // belong to, and the last row has no line end.
    s.push_back({"stray_rows", "I\r\n715\r\n10 1 1 09 0 100 0 0 50 0 1 0 0 0 0\r\n18 5 5 1 B\r\n"
                               " 1 10 0 0 AB x\r\n10 1 1 09 0 100 0 0 50 0 1 0 0 0 0"});
    s.push_back({"no_runway_last", "I\n715\n 1 10 0 0 NORW none\n"});
    // An 80-digit number, a 12-character id, a coordinate with 90 zeros after the point and a
    // 600-character runway name test fields far longer than usual.
    s.push_back({"long_fields", "I\n715\n 1 " + std::string(80, '9') + " 0 0 " +
                                    std::string(12, 'I') + " n\n10 0." + std::string(90, '0') +
                                    "1 1 " + std::string(600, 'N') + "\n"});
    s.push_back({"cr_only", "A\r715 x\r 1 5 0 0 CRCR cr\r10 1 1 1 0 100 0 0 50 0 1 0 0 0 0\r99\r"});
  } else {
    s.push_back({"generated_8", NAVDATA_library_text(8)});
    // Covers trailing and leading blanks, a tab as separator, statements cut short, a negative and
    // a huge ratio, paths that climb out of the folder on either side, and a statement after the
    // 99 line.
    s.push_back({"statements",
                 "I\n800\nLIBRARY\nEXPORT a/b.png x/y z.png  \n EXPORT_RATIO 3 a/b.png q.png\n"
                 "EXPORT\ta b\nEXPORT_RATIO 2\nEXPORT c d\nEXPORT_RATIO -4 e f\n"
                 "EXPORT_RATIO 5000000 g h\nEXPORT ../../x y\nEXPORT i ../../x\nEXPORT \n"
                 "99\nEXPORT late z\n"});
    // The exported name is also in the base library of the fuzz entry, so this seed reaches the
    // check that package 0's entry stays unchanged.
    s.push_back({"cr_only", "A\r800 v\rLIBRARY\rEXPORT lib/objects/thing0.obj mine.obj\r"});
    s.push_back({"bad_header", "I\n700\nLIBRARY\nEXPORT a b\n"});
  }
  return s;
}

// A reader name other than nav, fix or awy gives an empty list and no error.
std::vector<std::pair<std::string, std::string>> NAVDATA_seeds_of(const std::string& reader) {
  std::vector<std::pair<std::string, std::string>> s;
  if (reader == "nav") {
    s.push_back({"generated_20", NAVDATA_nav_text(20)});
    // Holds an identifier of six characters, a 45-character name, a blank line within the header,
    // a row of blanks, headings of -10 and 725, a tab after an identifier, and a 99 without a line
    // end.
    s.push_back({"row_cases",
                 "I\n\n740x notice\n2 1 2 1000 300 40 -10 ABCDEF " + std::string(45, 'n') +
                     "\n   \n6 1 2 0 10950 0 300270.5 GS glide\n8 1 2 0 75 0 725 MM\n"
                     "13 0 0 0 0 0 0\n12 1 2 3 10800 80 360 D\tE dme\n99"});
    s.push_back({"ends", "A\r740\r3 -1e5 +-7 - 11 0 0  \r99\r\n4 1 1 1 1 1 1 LATE late\r\n"});
    s.push_back({"bad_header", "I\n 740\n2 1 1 1 1 1 1 A a\n"});
    // Found by fuzzing: a range field of letters squared past the float range.
    s.push_back({"range_overflow", "I\r\n740 x\r\n3 34 -117 0 11220 " + std::string(40, 'z') +
                                       " 14.00 PDZ PINE\r\n"});
  } else if (reader == "fix") {
    s.push_back({"generated_10", NAVDATA_fix_text(10)});
    // Names followed by a second word, of exactly five characters and of eight, then a 99 with a
    // blank before it and a row after the plain 99.
    s.push_back({"names", "I\n600\n12.-5 -.5 AB CD\n1 2 ABCDE   \n3 4 ABCDEFGH\n 99\n99\n5 6 X\n"});
    s.push_back({"cut_short", "A\r\n600 x\r\n1 2 A\r\n5"});
    s.push_back({"long_name", "I\n600\n1 2 " + std::string(520, 'N') + "\n"});
  } else if (reader == "awy") {
    s.push_back({"generated_10", NAVDATA_awy_text(10)});
    // The seventh fields are 0, +2, -1 and 1, so read alone these rows land in neither list, high,
    // neither and low. The last row has four fields and is not plain.
    s.push_back({"lohi", "I\n640 other\nA 1 2 B 3 4 0 1 1 n\nA 1 2 B 3 4 +2 1 1 h\n"
                         "A 1 2 B 3 4 -1 1 1 n\nA 1 2 B 3 4 1 1 1 l\nA 1 2 B"});
    s.push_back({"bad_header", "I\n600\nA 1 2 B 3 4 1 1 1 n\n"});
  }
  return s;
}
