// The navaid data file: reading as the simulator and as the scenery editor, the ship navaids, the
// frequency index, the navaid order and writing.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <ostream>
#include <utility>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "core/program.h"
#include "core/scan.h"
#include "core/util.h"
#include "scenery/formats/io_apt_nav.h"

namespace {

// Reads nav.dat into a navaid list with an index by frequency, and writes such a list back as
// sorted text rows. IO_nav is the entry for both directions: it maps the file, has
// IO_nav_read_bytes fill local lists and moves them into vec_nav and nav_hash, or passes those
// globals to IO_nav_write_rows. The index holds positions in the list, so whatever reorders the
// list must rebuild it. A simulator read converts range, elevation and marker frequencies, while
// an editor read keeps the file's values, which the writer puts out as they stand.
enum { NAV_TYPE_GLIDE_SLOPE = 6, NAV_TYPE_OUTER_MARKER = 7, NAV_TYPE_INNER_MARKER = 9,
       NAV_TYPE_DME = 12 };

// The range at which a navaid's squared radius is 1 degree, before the factor 1.5.
constexpr float kNavRangePerDeg = 40.0f;
constexpr float kNavRangeFactor = 1.5f;

// Right-aligns the number: 47.5 with six decimals and width 11 gives two blanks and "47.500000". A
// longer number is not cut, it widens the row. The buffer has room for the largest float, 39
// digits before the point, with the six decimals used here; a failed conversion would leave only
// blanks.
void nav_put_fixed(std::string* row, float v, int decimals, int width) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v),
                               std::chars_format::fixed, decimals);
  const int n = r.ec == std::errc() ? static_cast<int>(r.ptr - buf) : 0;
  if (n < width) row->append(static_cast<size_t>(width - n), ' ');
  row->append(buf, static_cast<size_t>(n));
}

void nav_put_int(std::string* row, long v, int width) {
  char buf[24];
  // 24 characters hold any 64-bit value with its sign, so the result needs no error test.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  const int n = static_cast<int>(r.ptr - buf);
  if (n < width) row->append(static_cast<size_t>(width - n), ' ');
  row->append(buf, static_cast<size_t>(n));
}

void nav_put_text(std::string* row, const std::string& text, int width) {
  if (static_cast<int>(text.size()) < width)
    row->append(static_cast<size_t>(width) - text.size(), ' ');
  row->append(text);
}

std::string nav_file_path() {
  std::string path;
  if (env.planet == 0) path = ear_path + "nav.dat";
  if (env.planet == 1) path = mar_path + "nav.dat";
  if (!path.empty()) set_dir_chars(&path);
  return path;
}

}  // namespace

// Orders by type, then by name. Records equal in both count as equivalent, and the writer's stable
// sort keeps them in list order.
bool sort_nav_aids::operator()(const vec_nav_struct& a, const vec_nav_struct& b) const {
  if (a.type != b.type) return a.type < b.type;
  // std::string compares through char_traits<char>, which orders as unsigned bytes.
  return a.nav_name.compare(b.nav_name) < 0;
}

// Accepts 2 to 9 and 12, so 10 and 11 are unknown.
bool nav_type_is_known(int type) { return (type >= 2 && type <= 9) || type == NAV_TYPE_DME; }

std::vector<vec_nav_struct> nav_ship_records() {
  static const struct {
    int type, frq;
    const char* name;
  } kShips[NAV_SHIP_RECORDS] = {{4, 10800, "USS Enterprise"}, {6, 10800, "USS Enterprise"},
                                {12, 10800, "USS Enterprise"}, {4, 10810, "USS Orvane"},
                                {6, 10810, "USS Orvane"},      {12, 10810, "USS Orvane"}};
  std::vector<vec_nav_struct> ships(NAV_SHIP_RECORDS);
  for (int i = 0; i < NAV_SHIP_RECORDS; ++i) {
    ships[i].type = kShips[i].type;
    ships[i].frq = kShips[i].frq;
    C_to_C(NAV_NO_ID, ships[i].nav_id, NAV_ID_CHARS);
    ships[i].nav_name = kShips[i].name;
    // Already in the squared form the simulator uses: these records do not pass through the range
    // conversion in IO_nav_read_bytes.
    ships[i].sqr_range_deg = 1.0f;
  }
  return ships;
}

// Needs a multimap because navaids share frequencies: each ship alone has three records on one.
void nav_rebuild_hash(const std::vector<vec_nav_struct>& navs,
                      std::unordered_multimap<long, long>* hash) {
  hash->clear();
  hash->reserve(navs.size());
  for (size_t i = 0; i < navs.size(); ++i) hash->emplace(navs[i].frq, static_cast<long>(i));
}

int IO_nav_read_bytes(const unsigned char* data, long size, bool as_sim, int planet,
                      float fttomtrs, std::vector<vec_nav_struct>* navs,
                      std::unordered_multimap<long, long>* hash, std::string* copyright) {
  navs->clear();
  hash->clear();
  // The ships go in first, so they hold the lowest indexes and file rows follow them. They also
  // stay in the list when the header is refused and 0 is returned. An editor read leaves them out,
  // so they do not end up in the file it writes.
  if (as_sim && planet == 0) {
    *navs = nav_ship_records();
    nav_rebuild_hash(*navs, hash);
  }
  int c = 0, max = 0;
  if (!MAP_check_bytes(FTYPE_NAV, data, size, &c, &max, "740", copyright)) return 0;

  std::string label;
  while (TXT_MAP_continue(data, c, max)) {
    vec_nav_struct& n = navs->emplace_back();
    // The record's own position, kept for the index entry made once its frequency is final.
    const long nav_wrl = static_cast<long>(navs->size()) - 1;
    n.type = TXT_MAP_int_scan(data, &c, max);
    n.lat = TXT_MAP_flt_scan(data, &c, max);
    n.lon = TXT_MAP_flt_scan(data, &c, max);
    n.ele = TXT_MAP_flt_scan(data, &c, max);
    n.frq = TXT_MAP_int_scan(data, &c, max);
    n.sqr_range_deg = TXT_MAP_flt_scan(data, &c, max);
    n.psi_true = TXT_MAP_flt_scan(data, &c, max);
    label.clear();
    TXT_MAP_str_scan_space(data, &c, max, &label);
    TXT_MAP_str_scan_eoln(data, &c, max, &n.nav_name);
    if (as_sim) {
      // A range of 80 gives 2, squared 4, times 1.5 makes 6. An editor read skips this, so the
      // field then holds the plain range despite its name.
      const float r = n.sqr_range_deg / kNavRangePerDeg;
      // A range beyond any radio's would square past the float range: the receivers compare
      // against the largest finite radius instead of infinity.
      n.sqr_range_deg = std::min(r * r * kNavRangeFactor, std::numeric_limits<float>::max());
    }
    // Four characters and the terminator: a longer identifier is cut.
    C_to_C(label.c_str(), n.nav_id, NAV_ID_CHARS);
    if (n.nav_name.size() > static_cast<size_t>(NAV_NAME_MAX)) n.nav_name.resize(NAV_NAME_MAX);
    // A glide slope's value is kept as read, since wrapping would destroy anything above 360.
    if (n.type != NAV_TYPE_GLIDE_SLOPE) n.psi_true = fltwrap(n.psi_true, 0.0f, 360.0f);
    if (as_sim) {
      // Must come before the index entry below, so that markers are filed under 0 and not under
      // the frequency in their row.
      if (n.type >= NAV_TYPE_OUTER_MARKER && n.type <= NAV_TYPE_INNER_MARKER) n.frq = 0;
      n.ele *= fttomtrs;
    }
    hash->emplace(n.frq, nav_wrl);
  }
  return 1;
}

// Sorts the caller's own list, so indexes held elsewhere no longer match afterwards. Pass the
// list's index to have it rebuilt, or null when there is none.
void IO_nav_write_rows(std::ostream& out, std::vector<vec_nav_struct>* navs,
                       std::unordered_multimap<long, long>* hash) {
  // Stable, so one list always writes one byte sequence.
  std::stable_sort(navs->begin(), navs->end(), sort_nav_aids());
  if (hash) nav_rebuild_hash(*navs, hash);
  std::string row;
  for (const vec_nav_struct& n : *navs) {
    const std::string id = field_text(n.nav_id, NAV_ID_CHARS);
    row.clear();
    nav_put_int(&row, n.type, 1);
    row.push_back(' ');
    nav_put_fixed(&row, n.lat, 6, 11);
    row.push_back(' ');
    nav_put_fixed(&row, n.lon, 6, 12);
    row.push_back(' ');
    nav_put_fixed(&row, n.ele, 1, 8);
    row.push_back(' ');
    nav_put_int(&row, n.frq, 8);
    row.push_back(' ');
    nav_put_fixed(&row, n.sqr_range_deg, 0, 5);
    row.push_back(' ');
    nav_put_fixed(&row, n.psi_true, 2, 7);
    row.push_back(' ');
    // An empty identifier gets the placeholder, because the reader splits fields at blanks and
    // would otherwise take the first word of the name as the identifier.
    nav_put_text(&row, id.empty() ? std::string(NAV_NO_ID) : id, 4);
    row.push_back(' ');
    // The name goes last because it may contain blanks; the reader takes it up to the line end.
    row.append(n.nav_name);
    row.append("\r\n");
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
  out << "99\r\n";
}

int IO_nav(int IO_type) {
  if (IO_type == 1) {
    // A file that cannot be opened ends the call before the sort, so the list keeps its order.
    if (!ouf_open(nav_file_path(), FTYPE_NAV, NAV_FILE_VERSION)) return 0;
    IO_nav_write_rows(ouf, &vec_nav, &nav_hash);
    return ouf_close();
  }
  // A request other than 0 or 1 reports success and touches nothing.
  if (IO_type != 0) return 1;

  // A worker fills its own lists and hands them over whole; a read that raises leaves the
  // globals empty rather than half filled.
  vec_nav.clear();
  nav_hash.clear();
  const std::string path = nav_file_path();
  std::vector<vec_nav_struct> navs;
  std::unordered_multimap<long, long> hash;
  std::string notice;
  unsigned char* add = nullptr;
  XMappedFile map(path, &add);
  const int result = IO_nav_read_bytes(add, add ? map.size() : 0, is_sim(), env.planet,
                                       con.fttomtrs, &navs, &hash, &notice);
  // After a refused read the earlier notice stands, while the lists are replaced in either case.
  if (result) copyright_nav = notice;
  vec_nav = std::move(navs);
  nav_hash = std::move(hash);
  return result;
}
