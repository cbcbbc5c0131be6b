// The airport data file: reading, the simulator's checks, completion and writing.
#include <charconv>
#include <cmath>
#include <cstring>
#include <ostream>

#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "core/metar.h"
#include "core/program.h"
#include "core/scan.h"
#include "core/util.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/io_apt_nav_internal.h"

namespace {

// Row codes.
enum {
  APT_ROW_LAND = 1,
  APT_ROW_RUNWAY = 10,
  APT_ROW_TOWER = 14,
  APT_ROW_START = 15,
  APT_ROW_WATER = 16,
  APT_ROW_HELIPORT = 17,
  APT_ROW_BEACON = 18,
  APT_ROW_WINDSOCK = 19,
  APT_ROW_OTHER_HEAD = 20,
  APT_ROW_FREQ_FIRST = 50,
  APT_ROW_FREQ_LAST = 56
};

// Beacons and windsocks must lie within this many degrees of the first runway in at least one of
// latitude and longitude.
constexpr float kAptNearRunwayDeg = 0.2f;
// Shortest runway width and length the simulator accepts, metres.
constexpr float kAptMinRunwayMtrs = 1.0f;
// Tower and beacon positions nearer 0 than this in either coordinate were the old mark for "none"
// and are written only when the row was read or added.
constexpr float kAptNoPositionDeg = 0.01f;

// File surface numbers 1..13 and the texture codes they stand for.
const unsigned char kAptSurfaceTex[14] = {0,   113, 114, 115, 116, 117, 119,
                                          120, 121, 122, 105, 106, 118, 128};

// The frequency fields of codes 50..56, in code order.
uint16_t vec_apt_struct::*const kAptFreq[7] = {
    &vec_apt_struct::int_AWOS,   &vec_apt_struct::int_unicom,   &vec_apt_struct::int_clearance,
    &vec_apt_struct::int_ground, &vec_apt_struct::int_tower,    &vec_apt_struct::int_approach,
    &vec_apt_struct::int_departure};
// Runs parallel to kAptFreq: the row code minus 50 indexes both tables. Code 53 gives index 3,
// hence int_ground and str_ground. Reader and writer both rely on this, so a new entry needs the
// same place in each table, and the writer's loop bound of 7 must follow.
std::string vec_apt_struct::*const kAptFreqName[7] = {
    &vec_apt_struct::str_AWOS,   &vec_apt_struct::str_unicom,   &vec_apt_struct::str_clearance,
    &vec_apt_struct::str_ground, &vec_apt_struct::str_tower,    &vec_apt_struct::str_approach,
    &vec_apt_struct::str_departure};

// These codes open a new airport; the other row kinds attach to the one opened last. The code is
// kept as apt_type and written back as the head row's code.
bool apt_is_head_row(int code) {
  return code == APT_ROW_LAND || code == APT_ROW_WATER || code == APT_ROW_HELIPORT ||
         code == APT_ROW_OTHER_HEAD;
}

// Leaves `header` at 0, which is how IO_apt tells bad data, whose four lines it shows, from a
// refused header.
apt_read_fault_struct apt_fault(const std::string& l1, const std::string& l2,
                                const std::string& l3, const std::string& l4,
                                const char* source = "io_apt_nav") {
  apt_read_fault_struct f;
  f.failed = 1;
  f.lines[0] = l1;
  f.lines[1] = l2;
  f.lines[2] = l3;
  f.lines[3] = l4;
  f.source = source;
  return f;
}

apt_read_fault_struct apt_no_runway_fault(const vec_apt_struct& a) {
  return apt_fault("Airport found with no runways!", "Intolerable!", "It is:", a.apt_name);
}

// Off in both coordinates from the first runway; an airport without a runway yet is not checked.
bool apt_far_from_runway(const vec_apt_struct& a, float lat, float lon) {
  if (a.rwy.empty()) return false;
  // One close coordinate is enough to pass. With the first runway at 47.0, -122.0, a windsock at
  // 47.5, -122.1 is accepted because its longitude is only 0.1 off; one at 47.5, -122.5 is not.
  return std::fabs(lat - a.rwy[0].lat) > kAptNearRunwayDeg &&
         std::fabs(lon - a.rwy[0].lon) > kAptNearRunwayDeg;
}

// The simulator's checks of runway k of `a` against those before it; lengths and widths times
// `to_mtrs` are metres.
apt_read_fault_struct apt_check_runway_at(const vec_apt_struct& a, size_t k, float to_mtrs) {
  const vec_rwy_struct& r = a.rwy[k];
  // A number beginning with 'x' is exempt from the duplicate test on both sides, so an airport may
  // have many rows sharing it. Their width and length are still checked.
  if (r.num_str[0] != 'x') {
    for (size_t i = 0; i < k; ++i) {
      const vec_rwy_struct& e = a.rwy[i];
      // Compares the whole fixed-size field, filling included, so equal numbers must also be
      // filled alike.
      if (e.num_str[0] != 'x' && std::memcmp(e.num_str, r.num_str, RWY_NUM_CHARS) == 0)
        return apt_fault("Oops!", "I found duplicate runways at the following airport:",
                         a.apt_name, "You better delete the dup runways!");
    }
  }
  // With 0.3048 as the factor, a width of 3 feet is about 0.91 m and fails, while 4 feet is about
  // 1.22 m and passes.
  if (r.width * to_mtrs < kAptMinRunwayMtrs)
    return apt_fault("The apt data file has a runway width  of less than 1 meter!",
                     "NOT ACCEPTABLE!", "Fix this airport!", a.apt_name);
  if (r.len * to_mtrs < kAptMinRunwayMtrs)
    return apt_fault("The apt data file has a runway length of less than 1 meter!",
                     "NOT ACCEPTABLE!", "Fix this airport!", a.apt_name);
  return {};
}

// The simulator's checks of a runway just read into `a` (metres already).
apt_read_fault_struct apt_check_runway(const vec_apt_struct& a) {
  // Checking the newest runway is enough, as those before it were checked when they were added.
  // The list must not be empty, or the index would wrap around.
  return apt_check_runway_at(a, a.rwy.size() - 1, 1.0f);
}

apt_read_fault_struct apt_bad_beacon_fault(const vec_apt_struct& a) {
  return apt_fault("Found a bad-location beacon!", a.apt_name,
                   "Pull this bad-location beacon out of apt.dat or get it within 10 miles "
                   "of the airport!",
                   "");
}

apt_read_fault_struct apt_bad_windsock_fault(const vec_apt_struct& a) {
  return apt_fault("Found a bad-location windsock!", a.apt_name,
                   "Pull this bad-location windsock out of apt.dat or get it within 10 "
                   "miles of the airport!",
                   "");
}

// Both coordinates must be clear of 0: 0.005, 30.0 counts as no position. The airport check and
// the writer share this test, so they agree on which beacon is going to be in the file.
bool apt_has_position(float lat, float lon) {
  return std::fabs(lat) > kAptNoPositionDeg && std::fabs(lon) > kAptNoPositionDeg;
}

// The reading's cursor and the one airport rows attach to.
struct apt_reader_struct {
  // Borrowed bytes, not owned. Each scan moves `c`, so the calls must follow the order of the
  // fields in a row, and two scans should not be put in one argument list, where their order is
  // not fixed.
  const unsigned char* p;
  int c = 0;
  int max = 0;
  int integer() { return TXT_MAP_int_scan(p, &c, max); }
  float flt() { return TXT_MAP_flt_scan(p, &c, max); }
  void word(std::string* s) {
    s->clear();
    TXT_MAP_str_scan_space(p, &c, max, s);
  }
  void text(std::string* s) {
    // A null `s` is how callers ask for the rest of a line whose text is not kept.
    if (s) s->clear();
    TXT_MAP_str_scan_eoln(p, &c, max, s);
  }
};

}  // namespace

apt_read_fault_struct apt_check_airport(const vec_apt_struct& a, float to_mtrs) {
  // Has to come first: the distance test lets everything through when there is no runway to
  // measure from.
  if (a.rwy.empty()) return apt_no_runway_fault(a);
  // Each runway is compared with those before it, so every pair is covered once. The first fault
  // found is returned and later ones stay unreported.
  for (size_t k = 0; k < a.rwy.size(); ++k) {
    apt_read_fault_struct f = apt_check_runway_at(a, k, to_mtrs);
    if (f.failed) return f;
  }
  // The beacon as the file will hold it: a row only when it was read or has a position.
  if ((a.has_bcn || apt_has_position(a.bcn_lat, a.bcn_lon)) &&
      apt_far_from_runway(a, a.bcn_lat, a.bcn_lon))
    return apt_bad_beacon_fault(a);
  for (const vec_soc_struct& s : a.soc)
    if (apt_far_from_runway(a, s.lat, s.lon)) return apt_bad_windsock_fault(a);
  return {};
}

unsigned char tex_with_code(int surface) {
  // Numbers outside 1 to 13 fall back to the code of surface 1: 3 gives 115, while 0 and 14 both
  // give 113. Such a surface is therefore written back as 1.
  if (surface >= 1 && surface <= 13) return kAptSurfaceTex[surface];
  return kAptSurfaceTex[1];
}

int code_with_tex(int tex) {
  // Starts at 1 because entry 0 of the table is no surface. Code 105 gives 10; a code not found
  // gives 0, which tex_with_code would turn into surface 1.
  for (int s = 1; s <= 13; ++s)
    if (kAptSurfaceTex[s] == tex) return s;
  return 0;
}

// Looks at the last airport only, so a reader must call it before appending the next one. Calling
// it again changes nothing, as the airport then has a start location.
void finish_apt_list(std::vector<vec_apt_struct>& apts) {
  if (apts.empty()) return;
  vec_apt_struct& a = apts.back();
  if (!a.sta.empty() || a.rwy.empty()) return;
  vec_sta_struct s;
  s.lat = a.rwy[0].lat;
  s.lon = a.rwy[0].lon;
  s.psi = 0.0f;
  s.sta_name = "Default";
  a.sta.push_back(s);
}

void finish_apt() {
  // Outside the simulator the list stays as it is, so no start location is added that a save would
  // then write.
  if (is_sim()) finish_apt_list(vec_apt);
}

// ---- reading -----------------------------------------------------------------------------------

apt_read_fault_struct IO_apt_read_bytes(const unsigned char* data, long size, int IO_type,
                                        bool as_sim, float fttomtrs,
                                        std::vector<vec_apt_struct>* apts,
                                        std::unordered_map<long, long>* hash,
                                        std::string* copyright) {
  // Emptying comes before the header check, so a refused file leaves the lists empty in this mode,
  // while APT_IO_ADD leaves them as they were.
  if (IO_type == APT_IO_READ) {
    apts->clear();
    hash->clear();
  }
  apt_reader_struct rd;
  rd.p = data;
  if (!MAP_check_bytes(FTYPE_APT, data, size, &rd.c, &rd.max, "715", copyright)) {
    apt_read_fault_struct f;
    f.failed = 1;
    f.header = 1;
    return f;
  }

  // The airport of this file that rows attach to; none before the file's first head row.
  vec_apt_struct* cur = nullptr;
  std::string word, scratch;
  vec_rwy_struct rwy;
  vec_soc_struct soc;
  vec_sta_struct sta;
  vec_apt_struct stray;  // takes the rows before the first head row, then is dropped

  while (TXT_MAP_continue(rd.p, rd.c, rd.max)) {
    const int code = rd.integer();
    if (apt_is_head_row(code)) {
      // An airport is known to be complete only when the next head row arrives, so the
      // missing-runway check and the default start location wait until here. The last airport has
      // no following head row and gets the same treatment after the loop.
      if (cur) {
        if (as_sim && cur->rwy.empty()) return apt_no_runway_fault(*cur);
        if (as_sim) finish_apt_list(*apts);
      }
      // Appending may move the whole vector, which makes the old `cur` invalid. It is taken afresh
      // below, and the previous airport has to be finished before this line.
      apts->emplace_back();
      // The index counts from the start of the whole list, not of this file: with 100 airports
      // already present, the first one added gets 100.
      const long apt_wrl = static_cast<long>(apts->size()) - 1;
      cur = &apts->back();
      cur->apt_type = static_cast<unsigned char>(code);
      cur->ele = rd.flt();
      cur->atc_twr = static_cast<unsigned char>(rd.integer());
      rd.integer();  // def_bld: the writer always writes 1
      rd.word(&word);
      field_copy(word, cur->apt_id, APT_ID_CHARS);
      rd.text(&cur->apt_name);
      if (as_sim) {
        if (!cur->apt_name.empty() && cur->apt_name[0] == '-') cur->apt_name[0] = ' ';
        cur->ele *= fttomtrs;
      }
      // try_emplace keeps an existing entry, so when an id occurs twice the first airport stays
      // the one found by it. The later airport is still in the list.
      hash->try_emplace(apt_id_key(cur->apt_id), apt_wrl);
      continue;
    }
    // Rows ahead of the first head row are parsed like the others so that the cursor moves past
    // their fields. The stray record is emptied after each such row and so does not grow.
    vec_apt_struct& a = cur ? *cur : stray;
    if (code == APT_ROW_RUNWAY) {
      rwy = vec_rwy_struct{};
      rwy.lat = rd.flt();
      rwy.lon = rd.flt();
      rd.word(&word);
      // Tested before the word is copied into the fixed field, and in every mode: this fault ends
      // the read for the tools too, not just for the simulator.
      if (word.size() >= static_cast<size_t>(TEXT_MAX))
        return apt_fault("String too long!",
                         "I can not repeat this entire string or I will overflow the alert "
                         "procedure!",
                         "Here is the first part of the string, though:", word, "hl_string");
      field_copy(word, rwy.num_str, RWY_NUM_CHARS);
      rwy.psi_true = rd.flt();
      rwy.len = rd.flt();
      rwy.disp = rd.flt();
      rwy.blast = rd.flt();
      rwy.width = rd.flt();
      rwy.i_code = rd.integer();
      rwy.surf_tex = tex_with_code(rd.integer());
      // Limited before the cast to a byte, so -1 becomes 0 rather than 255, and 5 becomes 2. The
      // limited value is the one a later save writes.
      rwy.shoulder = static_cast<unsigned char>(intlim(rd.integer(), 0, 2));
      rwy.markings = static_cast<unsigned char>(intlim(rd.integer(), 0, 3));
      rwy.roughness = fltlim(rd.flt(), 0.0f, 1.0f);
      rwy.dis_signs = static_cast<unsigned char>(intlim(rd.integer(), 0, 1));
      // Has to happen before the runway is added and checked, since apt_check_runway takes the
      // record's width and length to be metres already.
      if (as_sim) {
        rwy.len *= fttomtrs;
        rwy.width *= fttomtrs;
      }
      a.rwy.push_back(rwy);
      // Rows of the stray record are not checked, as they are dropped anyway.
      if (as_sim && cur) {
        apt_read_fault_struct f = apt_check_runway(a);
        if (f.failed) return f;
      }
    } else if (code == APT_ROW_TOWER) {
      a.twr_lat = rd.flt();
      a.twr_lon = rd.flt();
      a.twr_hgt = rd.flt();
      rd.integer();  // twr_vis: the writer always writes 1
      rd.text(nullptr);
      if (as_sim) a.twr_hgt *= fttomtrs;
      // Records that the row existed, so the writer keeps it even when its position is close to 0.
      a.has_twr = 1;
    } else if (code == APT_ROW_BEACON) {
      a.bcn_lat = rd.flt();
      a.bcn_lon = rd.flt();
      a.bcn_typ = static_cast<unsigned char>(rd.integer());
      rd.text(nullptr);
      a.has_bcn = 1;
      // Measured against the runways read so far, so a beacon row ahead of the airport's first
      // runway row passes at this point.
      if (as_sim && cur && apt_far_from_runway(a, a.bcn_lat, a.bcn_lon))
        return apt_bad_beacon_fault(a);
    } else if (code == APT_ROW_WINDSOCK) {
      soc = vec_soc_struct{};
      soc.lat = rd.flt();
      soc.lon = rd.flt();
      soc.lit = static_cast<unsigned char>(rd.integer());
      rd.text(nullptr);
      a.soc.push_back(soc);
      if (as_sim && cur && apt_far_from_runway(a, soc.lat, soc.lon))
        return apt_bad_windsock_fault(a);
    } else if (code == APT_ROW_START) {
      sta = vec_sta_struct{};
      sta.lat = rd.flt();
      sta.lon = rd.flt();
      sta.psi = fltwrap(rd.flt(), 0.0f, 360.0f);
      rd.text(&sta.sta_name);
      // Moving leaves `sta` unspecified, which is harmless because the next start row assigns a
      // fresh record before using it.
      a.sta.push_back(std::move(sta));
    } else if (code >= APT_ROW_FREQ_FIRST && code <= APT_ROW_FREQ_LAST) {
      const int k = code - APT_ROW_FREQ_FIRST;
      // Keeps the low 16 bits, going through unsigned so that negative input has a defined result:
      // 70000 becomes 4464 and -1 becomes 65535. A stored 0 counts as no frequency when writing.
      a.*kAptFreq[k] = static_cast<uint16_t>(static_cast<unsigned>(rd.integer()) & 0xffffu);
      rd.text(&(a.*kAptFreqName[k]));
    }
    // Rows of the stray record belong to no airport.
    if (!cur) stray = vec_apt_struct{};
  }

  // The end of the data closes the last airport just as a head row would. A file without any head
  // row skips this and succeeds with nothing added.
  if (cur && as_sim) {
    if (cur->rwy.empty()) return apt_no_runway_fault(*cur);
    finish_apt_list(*apts);
  }
  return {};
}

int IO_apt(int IO_type, std::string custom_path) {
  // Refused before any path is built or file opened, so an unknown mode has no effect.
  if (IO_type != APT_IO_READ && IO_type != APT_IO_WRITE && IO_type != APT_IO_ADD) return 0;
  std::string path = custom_path;
  if (path.empty()) {
    if (env.planet == 0) path = ear_path + "apt.dat";
    if (env.planet == 1) path = mar_path + "apt.dat";
  }
  set_dir_chars(&path);

  if (IO_type == APT_IO_WRITE) {
    // ouf_open has to succeed before rows go to `ouf`, and the result of ouf_close decides whether
    // the save counts as done. The records are written in the units they hold, without conversion.
    if (!ouf_open(path, FTYPE_APT, APT_FILE_VERSION)) return 0;
    IO_apt_write_rows(ouf, vec_apt);
    return ouf_close();
  }

  unsigned char* add = nullptr;
  XMappedFile map(path, &add);
  // `map` must stay alive through this call, as the reader works directly on its bytes. Without a
  // mapping the size passed is 0.
  const apt_read_fault_struct f =
      IO_apt_read_bytes(add, add ? map.size() : 0, IO_type, is_sim(), con.fttomtrs, &vec_apt,
                        &apt_hash, &copyright_apt);
  if (f.header) {
    if (IO_type == APT_IO_ADD) return 0;
    __MACIBM_alert(0, "I am unable to access the airport data file!",
                   "The path I am looking at is as follows:", path, "", ALERT_FATAL,
                   "io_apt_nav", __LINE__);
    return 0;
  }
  // The lists are not rolled back: airports read before the fault, and the one being read, are
  // still in vec_apt.
  if (f.failed) {
    __MACIBM_alert(0, f.lines[0], f.lines[1], f.lines[2], f.lines[3], ALERT_FATAL, f.source,
                   __LINE__);
    return 0;
  }
  return 1;
}

// ---- writing -----------------------------------------------------------------------------------

namespace {

// Appends a blank and the value in fixed point, right-aligned in `width`.
void apt_put_fixed(std::string* row, float v, int decimals, int width) {
  // A float has at most 39 digits before the point; with a sign, the point and the 6 decimals used
  // here that is 47 characters, so 64 suffice. to_chars ignores the locale, so the decimal
  // separator stays a point.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v),
                               std::chars_format::fixed, decimals);
  const int n = r.ec == std::errc() ? static_cast<int>(r.ptr - buf) : 0;
  row->push_back(' ');
  // Width is a minimum: a longer value is written whole and shifts the columns, and the blank
  // before it still separates the fields. For example, 47.5 with 6 decimals in width 11 gives the
  // separating blank, two filling blanks and "47.500000".
  if (n < width) row->append(static_cast<size_t>(width - n), ' ');
  row->append(buf, static_cast<size_t>(n));
}

void apt_put_int(std::string* row, long v, int width) {
  // A 64-bit long needs at most 20 characters with its sign, so the conversion cannot run out of
  // room and its error code is not looked at.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  const int n = static_cast<int>(r.ptr - buf);
  if (n < width) row->append(static_cast<size_t>(width - n), ' ');
  row->append(buf, static_cast<size_t>(n));
}

void apt_put_field_int(std::string* row, long v, int width) {
  // The separate blank keeps fields apart even when the value fills or exceeds its width.
  row->push_back(' ');
  apt_put_int(row, v, width);
}

// Row code (width 2), latitude and longitude: how every positioned row begins.
void apt_put_position(std::string* row, int code, float lat, float lon) {
  // Code 10 at 47.5, -122.25 gives "10   47.500000  -122.250000".
  apt_put_int(row, code, 2);
  apt_put_fixed(row, lat, 6, 11);
  apt_put_fixed(row, lon, 6, 12);
}

void apt_end_row(std::string* row) { row->append("\r\n"); }

}  // namespace

void IO_apt_write_rows(std::ostream& out, const std::vector<vec_apt_struct>& apts) {
  std::string row;
  for (const vec_apt_struct& a : apts) {
    // One string collects a whole airport and goes out in a single write. Clearing it here keeps
    // the next block from repeating the previous airport.
    row.clear();
    apt_end_row(&row);  // the block's empty line
    apt_put_int(&row, a.apt_type, 2);
    apt_put_fixed(&row, a.ele, 0, 6);
    // Any non-zero value is written as 1, so the field stays one digit wide.
    apt_put_field_int(&row, a.atc_twr ? 1 : 0, 1);
    row.append(" 1 ");
    const std::string id = field_text(a.apt_id, APT_ID_CHARS);
    // Short ids are filled on the left to three characters, so "S5" is written with a blank before
    // it; longer ids are left alone.
    if (id.size() < 3) row.append(3 - id.size(), ' ');
    row.append(id).append(" ").append(a.apt_name);
    apt_end_row(&row);

    // Runways go first, so when the simulator reads the file back the first runway is already
    // there for the windsock and beacon distance checks.
    for (const vec_rwy_struct& r : a.rwy) {
      apt_put_position(&row, APT_ROW_RUNWAY, r.lat, r.lon);
      // A shorter number's filling NULs stay out of the text.
      row.append(" ").append(field_text(r.num_str, RWY_NUM_CHARS));
      apt_put_fixed(&row, r.psi_true, 3, 7);
      apt_put_fixed(&row, r.len, 0, 5);
      apt_put_fixed(&row, r.disp, 4, 9);
      apt_put_fixed(&row, r.blast, 4, 9);
      apt_put_fixed(&row, r.width, 0, 4);
      apt_put_field_int(&row, r.i_code, 8);
      // Turns the texture code back into the file's surface number, the reverse of what the reader
      // did.
      apt_put_field_int(&row, code_with_tex(r.surf_tex), 2);
      apt_put_field_int(&row, r.shoulder, 1);
      apt_put_field_int(&row, r.markings, 1);
      apt_put_fixed(&row, r.roughness, 2, 3);
      apt_put_field_int(&row, r.dis_signs ? 1 : 0, 1);
      apt_end_row(&row);
    }
    for (const vec_sta_struct& s : a.sta) {
      apt_put_position(&row, APT_ROW_START, s.lat, s.lon);
      apt_put_fixed(&row, s.psi, 2, 6);
      row.append(" ").append(s.sta_name);
      apt_end_row(&row);
    }
    for (const vec_soc_struct& s : a.soc) {
      apt_put_position(&row, APT_ROW_WINDSOCK, s.lat, s.lon);
      apt_put_field_int(&row, s.lit ? 1 : 0, 1);
      row.append(" Windsock");
      apt_end_row(&row);
    }
    if (a.has_twr || apt_has_position(a.twr_lat, a.twr_lon)) {
      apt_put_position(&row, APT_ROW_TOWER, a.twr_lat, a.twr_lon);
      // Written without decimals, so a fractional height is rounded to a whole number on saving.
      apt_put_fixed(&row, a.twr_hgt, 0, 3);
      // The reader scans past this number and text without storing them, so fixed values lose
      // nothing that the record holds.
      row.append(" 1 Tower Viewpoint");
      apt_end_row(&row);
    }
    if (a.has_bcn || apt_has_position(a.bcn_lat, a.bcn_lon)) {
      apt_put_position(&row, APT_ROW_BEACON, a.bcn_lat, a.bcn_lon);
      apt_put_field_int(&row, a.bcn_typ, 1);
      row.append(" Rotating Beacon");
      apt_end_row(&row);
    }
    for (int k = 0; k < 7; ++k) {
      const uint16_t f = a.*kAptFreq[k];
      // 0 means the airport lacks this frequency; the whole row is left out, its name included.
      if (f == 0) continue;
      // Rebuilds the row code from the table index, the reverse of the reader's subtraction: index
      // 4 becomes 54, the tower.
      apt_put_int(&row, APT_ROW_FREQ_FIRST + k, 2);
      apt_put_field_int(&row, f, 5);
      row.append(" ").append(a.*kAptFreqName[k]);
      apt_end_row(&row);
    }
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
  // Written once after all blocks, and also for an empty list.
  out << "99\r\n";
}
