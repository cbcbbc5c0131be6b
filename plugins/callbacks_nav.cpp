// Plug-in callbacks: the navaid database and the flight plan.
//
// A navaid reference names one record: the top byte the list (0 navaids, 1 airports, 2 fixes),
// the low 24 bits its position; -1 names nothing. References hold only while the lists are
// unchanged. Every reference, index, type code and pointer a plug-in passes is checked; texts
// written back are cut to the sizes the plug-in header documents.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "plugins/callbacks.h"
#include "scenery/formats/io_apt_nav.h"

namespace {

constexpr int k_ref_nav = 0x00000000;
constexpr int k_ref_apt = 0x01000000;
constexpr int k_ref_fix = 0x02000000;
constexpr int k_index_mask = 0x00FFFFFF;

constexpr int k_type_airport = 1;
constexpr int k_type_fix = 512;
constexpr int k_type_latlon = 2048;

// Simulator type code 0..16 -> plug-in type bit.
constexpr int k_av_to_public[17] = {0,   1, 2,   4,    8,    16, 32, 64, 128,
                                    256, 0, 512, 1024, 2048, 0,  0,  0};
// Codes 14 to 16 map to type 0 above, so no plug-in type leads to them and the run tables stop at
// 13.
constexpr int k_run_codes = 14;

// The first and last navaid of each code 0..13 in vec_nav (sorted by code), and the navigation
// data generation they were found in: a reload makes a new table.
int g_nav_starts[k_run_codes];
int g_nav_ends[k_run_codes];
// Needed beside the generation number: without it, a first generation of 0 would equal the initial
// value below and the tables would be used unfilled.
bool g_navigation_searched = false;
int g_navigation_generation = 0;

// A code outside the table gives 0, which shares no bit with any search mask, so such a record is
// never matched by type.
int public_of(int code) { return code >= 0 && code <= 16 ? k_av_to_public[code] : 0; }

// The inverse of public_of for a single type bit. A combination such as 4 + 8 = 12, or an unknown
// value, falls to code 0.
int av_of(int type) {
  switch (type) {
    case 1:
      return 1;
    case 2:
      return 2;
    case 4:
      return 3;
    case 8:
      return 4;
    case 16:
      return 5;
    case 32:
      return 6;
    case 64:
      return 7;
    case 128:
      return 8;
    case 256:
      return 9;
    case 512:
      return 11;
    case 1024:
      return 12;
    case 2048:
      return 13;
    default:
      return 0;
  }
}

// One pass finds where each code's run begins and ends, and the result is kept until the data
// generation changes. Codes 2, 2, 3 give code 2 the run 0 to 1 and code 3 the run 2 to 2. Sorting
// matters: a code in two separate runs would keep only the bounds of its later one.
void calc_navaid_locations() {
  if (g_navigation_searched && g_navigation_generation == NAV_data_generation()) return;
  g_navigation_searched = true;
  g_navigation_generation = NAV_data_generation();
  // Codes without a record keep -1, which the two callers pass on as the reference that names
  // nothing.
  for (int k = 0; k < k_run_codes; ++k) g_nav_starts[k] = g_nav_ends[k] = -1;
  int prev = -1;
  const int n = int(std::min<size_t>(vec_nav.size(), size_t(k_index_mask) + 1));
  for (int i = 0; i < n; ++i) {
    const int code = vec_nav[size_t(i)].type;
    if (code == prev) continue;
    if (code >= 0 && code < k_run_codes) g_nav_starts[code] = i;
    if (prev >= 0 && prev < k_run_codes) g_nav_ends[prev] = i - 1;
    prev = code;
  }
  // No change of code follows the last run, so it is closed here. With an empty list prev is still
  // -1 and nothing is written.
  if (prev >= 0 && prev < k_run_codes) g_nav_ends[prev] = n - 1;
}

bool contains(const std::string& field, const char* fragment) {
  return !fragment || field.find(fragment) != std::string::npos;
}

// The record's character arrays may be filled to the end without a terminator, so the length is
// bounded by the array size.
std::string field_of(const char* chars, size_t size) {
  return std::string(chars, strnlen(chars, size));
}

// Copy into a plug-in's buffer of `size` bytes: cut, always terminated.
void copy_out(char* out, const std::string& text, size_t size) {
  if (!out) return;
  // The size must be at least 1: size - 1 is unsigned, and 0 would wrap to a huge limit.
  const size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}

// Flat distance in nautical miles, single precision as the search has always measured it.
float distance_nm(float lat, float lon, float qlat, float qlon) {
  // Nautical miles in one degree of longitude at the mean latitude: at 60 degrees the cosine is
  // 0.5, so a degree counts 30 instead of 60.
  const float s = float(std::cos(((lat + qlat) / 2.0f) * 3.141592 / 180.0) * 60.0);
  const float dx = (lon - qlon) * s;
  const float dy = (lat - qlat) * 60.0f;
  return float(std::sqrt(double(dx) * dx + double(dy) * dy));
}

bool fms_index_ok(int32_t i) { return i >= 0 && i < NAV_FMS_ENTRIES; }

// Returns nothing, so the void callbacks can log and leave in one return statement.
void refuse_fms(const char* what, int32_t i) {
  AVP_log_line(("A plug-in's flight-plan " + std::string(what) + " names entry " +
                std::to_string(i) + ", outside 0 to 99: refused")
                   .c_str());
}

// The altitude as the entry's text: it holds five characters and the terminator.
void write_altitude(int32_t entry, int32_t altitude) {
  // Both limits are five characters long. Without the clamp the text would be cut instead, and
  // 123456 would read back as 12345.
  const int32_t a = altitude < -9999 ? -9999 : altitude > 99999 ? 99999 : altitude;
  std::snprintf(nav.fms_altstr[entry], NAV_FMS_ALT_CHARS, "%d", int(a));
}

// Puts the list's tag back on a bare position: a fix at 5 becomes 0x02000005. Navaids have tag 0,
// so their position already is the reference.
int ref_of_entry(int type_bit, int index) {
  if (type_bit == k_type_fix) return (index & k_index_mask) + k_ref_fix;
  if (type_bit == k_type_airport) return (index & k_index_mask) + k_ref_apt;
  return index;
}

}  // namespace

int AVGetFirstNavAid() { return 0; }

// Walks all three lists as one chain: the last navaid leads to the first airport, the last airport
// to the first fix, and the last fix to -1. With three navaids, reference 2 is followed by
// 0x01000000.
int AVGetNextNavAid(int inNavAidRef) {
  if (inNavAidRef < 0) return -1;
  const int db = inNavAidRef >> 24;
  const size_t i = size_t(inNavAidRef & k_index_mask);
  switch (db) {
    case 0:
      return i + 1 < vec_nav.size() ? inNavAidRef + 1 : k_ref_apt;
    case 1:
      return i + 1 < vec_apt.size() ? inNavAidRef + 1 : k_ref_fix;
    case 2:
      return i + 1 < vec_fix.size() ? inNavAidRef + 1 : -1;
    // Past the fixes nothing follows: counting on would end in an overflow.
    default:
      return -1;
  }
}

int AVFindFirstNavAidOfType(int inType) {
  calc_navaid_locations();
  if (inType == k_type_fix) return vec_fix.empty() ? -1 : k_ref_fix;
  if (inType == k_type_airport) return vec_apt.empty() ? -1 : k_ref_apt;
  // av_of gives at most 13, so the index stays inside the table. An unknown or combined type is
  // looked up as code 0.
  return g_nav_starts[av_of(inType) < k_run_codes ? av_of(inType) : 0];
}

int AVFindLastNavAidOfType(int inType) {
  calc_navaid_locations();
  // The last position is held to 24 bits; a larger one would carry into the list tag.
  if (inType == k_type_fix)
    return vec_fix.empty() ? -1
                           : k_ref_fix + int(std::min<size_t>(vec_fix.size() - 1, k_index_mask));
  if (inType == k_type_airport)
    return vec_apt.empty() ? -1
                           : k_ref_apt + int(std::min<size_t>(vec_apt.size() - 1, k_index_mask));
  return g_nav_ends[av_of(inType) < k_run_codes ? av_of(inType) : 0];
}

// With a position the nearest match wins. Without one each match replaces the one before, so the
// result is the last match in the order scanned: fixes, then navaids, then airports. No match
// gives -1.
int AVFindNavAid(char* inNameFragment, char* inIDFragment, float* inLat, float* inLon,
                 int* inFrequency, int inType) {
  // One coordinate alone counts as no position.
  const bool positioned = inLat && inLon;
  // With a NaN distance stored as best, no later comparison could succeed and the first match
  // would win whatever its distance.
  if (positioned && (!std::isfinite(*inLat) || !std::isfinite(*inLon))) {
    AVP_log_line("A plug-in's navaid search has a position that is not a number: refused");
    return -1;
  }
  const std::string name_frag =
      inNameFragment ? field_of(inNameFragment, AVPI_TEXT_BUFFER - 1) : std::string();
  const std::string id_frag =
      inIDFragment ? field_of(inIDFragment, AVPI_TEXT_BUFFER - 1) : std::string();
  // A missing fragment stays null, which contains takes as a match for everything.
  const char* name = inNameFragment ? name_frag.c_str() : nullptr;
  const char* id = inIDFragment ? id_frag.c_str() : nullptr;
  const float qlat = positioned ? *inLat : 0.0f;
  const float qlon = positioned ? *inLon : 0.0f;

  float best = -1.0f;
  int result = -1;
  auto offer = [&](int ref, float lat, float lon) {
    if (!positioned) {
      result = ref;
      return;
    }
    const float d = distance_nm(lat, lon, qlat, qlon);
    // A distance is never negative, so -1 can mark that nothing has been found yet. Of two equal
    // distances the earlier one stays.
    if (best == -1.0f || d < best) {
      best = d;
      result = ref;
    }
  };

  // Records from position 16777216 on cannot be named by a reference, so the scans stop before
  // them.
  const size_t max_index = size_t(k_index_mask) + 1;
  if (inType & k_type_fix) {
    for (size_t i = 0; i < vec_fix.size() && i < max_index; ++i) {
      const vec_fix_struct& f = vec_fix[i];
      const std::string fix_name = field_of(f.fix_name, FIX_NAME_CHARS);
      // A fix has a single text, so it must contain both the name fragment and the ID fragment.
      if (!contains(fix_name, name) || !contains(fix_name, id)) continue;
      offer(k_ref_fix + int(i), f.lat, f.lon);
    }
  }
  if (inType & ~(k_type_airport | k_type_fix)) {
    for (size_t i = 0; i < vec_nav.size() && i < max_index; ++i) {
      const vec_nav_struct& n = vec_nav[i];
      if (!(public_of(n.type) & inType)) continue;
      if (!contains(n.nav_name, name) || !contains(field_of(n.nav_id, NAV_ID_CHARS), id)) continue;
      // Frequency narrows navaids only; fixes and airports in the same search are not filtered by
      // it.
      if (inFrequency && n.frq != *inFrequency) continue;
      offer(k_ref_nav + int(i), n.lat, n.lon);
    }
  }
  if (inType & k_type_airport) {
    for (size_t i = 0; i < vec_apt.size() && i < max_index; ++i) {
      const vec_apt_struct& a = vec_apt[i];
      // An airport without runways has no position to be found at.
      if (a.rwy.empty()) continue;
      if (!contains(a.apt_name, name) || !contains(field_of(a.apt_id, APT_ID_CHARS), id)) continue;
      // The first runway stands for the airport, the same point AVGetNavAidInfo reports.
      offer(k_ref_apt + int(i), a.rwy[0].lat, a.rwy[0].lon);
    }
  }
  return result;
}

// Fills only the outputs the record has a value for and leaves the rest as the caller set them: a
// fix writes no height, frequency, heading or region flag. A reference outside the lists writes
// nothing at all, which AVSetFMSEntryInfo relies on.
void AVGetNavAidInfo(int inRef, int* outType, float* outLatitude, float* outLongitude,
                     float* outHeight, int* outFrequency, float* outHeading, char* outID,
                     char* outName, char* outReg) {
  // Type, name and ID are written here, but position, height, frequency and heading stay
  // untouched.
  if (inRef == -1) {
    copy_out(outName, "NOT FOUND", AVPI_NAV_NAME_BUFFER);
    if (outType) *outType = 0;
    copy_out(outID, "NTFND", AVPI_NAV_ID_BUFFER);
    return;
  }
  if (inRef < 0) return;
  const int db = inRef >> 24;
  const size_t i = size_t(inRef & k_index_mask);
  auto write_reg = [&](unsigned char reg) {
    if (!outReg) return;
    // The raw value goes out as one byte, not as a digit, so the buffer needs room for two bytes.
    outReg[0] = char(reg);
    outReg[1] = 0;
  };
  if (db == 0 && i < vec_nav.size()) {
    const vec_nav_struct& n = vec_nav[i];
    if (outType) *outType = public_of(n.type);
    if (outLatitude) *outLatitude = n.lat;
    if (outLongitude) *outLongitude = n.lon;
    if (outHeight) *outHeight = n.ele;
    if (outFrequency) *outFrequency = n.frq;
    if (outHeading) *outHeading = n.psi_true;
    copy_out(outID, field_of(n.nav_id, NAV_ID_CHARS), AVPI_NAV_ID_BUFFER);
    copy_out(outName, n.nav_name, AVPI_NAV_NAME_BUFFER);
    write_reg(n.in_reg);
  } else if (db == 1 && i < vec_apt.size()) {
    const vec_apt_struct& a = vec_apt[i];
    if (outType) *outType = k_type_airport;
    if (!a.rwy.empty()) {
      if (outLatitude) *outLatitude = a.rwy[0].lat;
      if (outLongitude) *outLongitude = a.rwy[0].lon;
    }
    if (outHeight) *outHeight = a.ele;
    copy_out(outID, field_of(a.apt_id, APT_ID_CHARS), AVPI_NAV_ID_BUFFER);
    copy_out(outName, a.apt_name, AVPI_NAV_NAME_BUFFER);
    write_reg(a.in_reg);
  } else if (db == 2 && i < vec_fix.size()) {
    const vec_fix_struct& f = vec_fix[i];
    if (outType) *outType = k_type_fix;
    if (outLatitude) *outLatitude = f.lat;
    if (outLongitude) *outLongitude = f.lon;
    const std::string fix_name = field_of(f.fix_name, FIX_NAME_CHARS);
    copy_out(outID, fix_name, AVPI_NAV_ID_BUFFER);
    copy_out(outName, fix_name, AVPI_NAV_NAME_BUFFER);
  }
}

// ---- the flight plan
// -----------------------------------------------------------------------------

int32_t AVCountFMSEntries() {
  // Counts up to the first entry whose ID is empty or all spaces; entries after such a gap are not
  // counted.
  for (int32_t i = 0; i < NAV_FMS_ENTRIES; ++i) {
    const char* id = nav.fms_idstr[i];
    const size_t len = strnlen(id, NAV_FMS_ID_CHARS);
    bool blank = true;
    for (size_t k = 0; k < len && blank; ++k) blank = id[k] == ' ';
    if (blank) return i;
  }
  return NAV_FMS_ENTRIES;
}

int32_t AVGetDisplayedFMSEntry() { return nav.fms_disp_index; }

int32_t AVGetDestinationFMSEntry() { return nav.fms_next_index; }

void AVSetDisplayedFMSEntry(int32_t inIndex) {
  if (!fms_index_ok(inIndex)) return refuse_fms("display", inIndex);
  nav.fms_disp_index = inIndex;
}

void AVSetDestinationFMSEntry(int32_t inIndex) {
  if (!fms_index_ok(inIndex)) return refuse_fms("destination", inIndex);
  nav.fms_next_index = inIndex;
  // The GPS fields are copies taken at this moment. The entry setters below do not update them
  // when the same entry is changed later.
  nav.gps_type = nav.fms_type[inIndex];
  nav.gps_use_index = nav.fms_index[inIndex];
}

void AVGetFMSEntryInfo(int32_t inIndex, int* outType, char* outID, int* outRef,
                       int32_t* outAltitude, float* outLat, float* outLon) {
  if (!fms_index_ok(inIndex)) return refuse_fms("read", inIndex);
  const int type_bit = public_of(nav.fms_type[inIndex]);
  if (outType) *outType = type_bit;
  copy_out(outID, field_of(nav.fms_idstr[inIndex], NAV_FMS_ID_CHARS), AVPI_NAV_ID_BUFFER);
  if (outRef)
    *outRef = type_bit == k_type_latlon ? -1 : ref_of_entry(type_bit, nav.fms_index[inIndex]);
  if (outAltitude) {
    // A text without digits, such as the one AVClearFMSEntry leaves, reads as 0.
    const std::string alt = field_of(nav.fms_altstr[inIndex], NAV_FMS_ALT_CHARS);
    *outAltitude = int32_t(std::strtol(alt.c_str(), nullptr, 10));
  }
  if (outLat) *outLat = nav.fms_lat[inIndex];
  if (outLon) *outLon = nav.fms_lon[inIndex];
}

// Resolves the reference through AVGetNavAidInfo and stores what came back. With -1 the entry gets
// the ID NTFND and the new altitude, while its position, type and index stay as they were.
void AVSetFMSEntryInfo(int32_t inIndex, int inRef, int32_t inAltitude) {
  if (!fms_index_ok(inIndex)) return refuse_fms("entry", inIndex);
  int type = 0;
  // Starting from the entry's own position means a lookup that writes no coordinates, such as an
  // airport without runways, stores the old ones back unchanged.
  float lat = nav.fms_lat[inIndex], lon = nav.fms_lon[inIndex];
  char id[AVPI_NAV_ID_BUFFER] = {};
  bool named = false;
  {
    char probe[AVPI_NAV_ID_BUFFER];
    probe[0] = 1;  // stays 1 when nothing is written
    AVGetNavAidInfo(inRef, &type, &lat, &lon, nullptr, nullptr, nullptr, probe, nullptr, nullptr);
    if (probe[0] != 1) {
      named = true;
      std::memcpy(id, probe, sizeof(id));
    }
  }
  nav.fms_lat[inIndex] = lat;
  nav.fms_lon[inIndex] = lon;
  if (named) std::snprintf(nav.fms_idstr[inIndex], NAV_FMS_ID_CHARS, "%s", id);
  int code = -1;
  switch (type) {
    case 1:
      code = 1;
      break;
    case 2:
      code = 2;
      break;
    case 4:
      code = 3;
      break;
    case 512:
      code = 11;
      break;
    default:
      break;
  }
  // Types the switch does not list leave code at -1, and the entry then keeps its former type and
  // index.
  if (code >= 0 && inRef >= 0) {
    nav.fms_type[inIndex] = code;
    // The list tag is dropped because the type implies it: 0x02000005 is stored as code 11 and
    // index 5, and ref_of_entry joins them again on reading.
    nav.fms_index[inIndex] = inRef & k_index_mask;
  }
  write_altitude(inIndex, inAltitude);
}

void AVSetFMSEntryLatLon(int32_t inIndex, float inLat, float inLon, int32_t inAltitude) {
  if (!fms_index_ok(inIndex)) return refuse_fms("position", inIndex);
  // Tested before the first write, so a refused call leaves the entry whole.
  if (!std::isfinite(inLat) || !std::isfinite(inLon)) {
    AVP_log_line("A plug-in's flight-plan position is not a number: refused");
    return;
  }
  // Code 13 is type 2048 for plug-ins, which makes AVGetFMSEntryInfo report no reference.
  nav.fms_type[inIndex] = 13;
  write_altitude(inIndex, inAltitude);
  nav.fms_lat[inIndex] = inLat;
  nav.fms_lon[inIndex] = inLon;
  nav.fms_index[inIndex] = 0;
  // Signed and zero-padded to a steady width: 5.2 and 8.5 give "+05.20 +008.50", cut if the ID
  // field is shorter.
  std::snprintf(nav.fms_idstr[inIndex], NAV_FMS_ID_CHARS, "%+06.2f %+07.2f", double(inLat),
                double(inLon));
}

// Empties the entry in place: later entries do not move up, and the stored latitude and longitude
// remain.
void AVClearFMSEntry(int32_t inIndex) {
  if (!fms_index_ok(inIndex)) return refuse_fms("clear", inIndex);
  nav.fms_type[inIndex] = 0;
  std::snprintf(nav.fms_altstr[inIndex], NAV_FMS_ALT_CHARS, "%s", "\t  ");
  nav.fms_index[inIndex] = 0;
  std::snprintf(nav.fms_idstr[inIndex], NAV_FMS_ID_CHARS, "%s", "\t\t\t\t ");
}

int AVGetGPSDestinationType() { return public_of(nav.gps_type); }

// Built from the copies AVSetDestinationFMSEntry made, so a fix at position 5 comes back as
// 0x02000005.
int AVGetGPSDestination() { return ref_of_entry(public_of(nav.gps_type), nav.gps_use_index); }
