// Shared small helpers: clocks, profile, wind layers, runways, tiles, lookup, characters.
#include "core/helpers.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/helpers_internal.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/program.h"
#include "core/scan.h"
#include "core/util.h"
#include "platform/clock.h"
#include "platform/random.h"

// Written only by ticks_since_mark here, so a del_time call between two profile marks shortens the
// time the second mark reports.
int64_t ms1 = 0;
float tot_duration = 0.0f;

// ---- clocks and profiling ---------------------------------------------------------------------

float time_sec() { return static_cast<float>(PLAT_seconds()); }

// Microseconds since the mark in 10-microsecond units, rounded; the mark moves to now.
static int ticks_since_mark(int64_t now_us) {
  // Adding 5 before the division rounds to the nearest unit: 1234 microseconds become 1239 / 10 =
  // 123.
  const int64_t d = (now_us - ms1 + 5) / 10;
  ms1 = now_us;
  return static_cast<int>(d);
}

int del_time() { return ticks_since_mark(PLAT_ticks_us()); }

void profile_chart(const char* loc, int is_last) {
  // This returns before the mark moves, so the first mark made after the window closes also counts
  // the time it was open.
  if (mnw.top_win != 0) return;
  profile_chart(xer, loc, is_last, PLAT_ticks_us(), time_sec());
}

void profile_chart(std::ostream& out, const char* loc, int is_last, int64_t now_us, float now_s) {
  // Taken even when loc is empty, because every call has to restart the mark for the next one.
  const int d = ticks_since_mark(now_us);
  // The line is built in its own stream so that fixed and setprecision do not stay set on out, and
  // it reaches out in one write.
  std::ostringstream line;
  line << std::fixed;
  if (loc && loc[0]) line << loc[0];
  // d counts 10-microsecond units, so 0.01 turns it into milliseconds: 123 becomes 1.23 and prints
  // as 1, padded to three characters.
  line << ' ' << std::setprecision(0) << std::setw(3) << d * 0.01 << '\t';
  if (is_last) {
    line << "TOT: " << std::setprecision(2) << std::setw(3) << now_s - tot_duration << " sec\n";
    tot_duration = now_s;
  }
  out << line.str();
}

// ---- wind layers ------------------------------------------------------------------------------

// The stored value, held within 0..limit; a value that is not a number becomes 0.
static float wind_blend(float newpart, float target, float old, float limit) {
  // Linear blend: newpart 0.25 with target 40 and old 20 gives 10 + 15 = 25.
  const float v = newpart * target + (1.0f - newpart) * old;
  // Written as a negated test because a comparison with NaN is false, so this one line catches
  // both NaN and negative values.
  if (!(v >= 0.0f)) return 0.0f;
  return v > limit ? limit : v;
}

void assign_wind_tbl(float newpart) { assign_wind_tbl(atm, newpart); }

void assign_wind_tbl(atm_struct& atm, float newpart) {
  const float tbl = atm.wind_tbl;
  // A setting of 4 gives p = 8. With p = 0 the shear, speed and turbulence targets are all 0, so
  // repeated calls fade those values out: a newpart of 0.1 takes 20 kts to 18.
  const float p = (tbl > 0.0f && std::isfinite(tbl)) ? std::pow(tbl, 1.5f) : 0.0f;
  for (int i = 0; i < ATM_WIND_LAYERS; i++) {
    // Each draw has its own statement, which fixes the order in which the random sequence is used
    // up; swapping two draws changes the result for the same sequence.
    const float r_dir = static_cast<float>(PLAT_rand()) / 32767.0f;
    // All layers spread around layer 0. Since layer 0 is stored first, the later layers centre on
    // its new direction, not on the one it had before the call. The factor 2r - 1 turns a ratio of
    // 0..1 into -1..1, a swing to either side.
    const float dir = atm.set_wind_dir_mag[0] + (2.0f * r_dir - 1.0f) * p * 90.0f;
    atm.set_wind_dir_mag[i] = wind_blend(newpart, dir, atm.set_wind_dir_mag[i], 360.0f);

    const float r_shear_dir = static_cast<float>(PLAT_rand()) / 32767.0f;
    atm.set_shear_dir[i] =
        wind_blend(newpart, r_shear_dir * p * 150.0f, atm.set_shear_dir[i], 180.0f);

    const float r_spd = static_cast<float>(PLAT_rand()) / 32767.0f;
    atm.set_wind_spd_kts[i] = wind_blend(newpart, r_spd * p * 90.0f, atm.set_wind_spd_kts[i], 200.0f);

    const float r_shear_spd = static_cast<float>(PLAT_rand()) / 32767.0f;
    atm.set_shear_spd_kts[i] =
        wind_blend(newpart, r_shear_spd * p * 30.0f, atm.set_shear_spd_kts[i], 50.0f);

    const float r_turb = static_cast<float>(PLAT_rand()) / 32767.0f;
    atm.set_turb_inc[i] = wind_blend(newpart, r_turb * p * 15.0f, atm.set_turb_inc[i], 9.0f);
  }
}

// ---- runways ----------------------------------------------------------------------------------

// Greedy steps over one end's three-digit value: each step that fits sets the type and is taken
// off the value, largest first.
struct lgts_step_struct {
  int step;
  int type;
};
// Type numbers lie one below the leading digit, so digit 1 gives type 0 and digit 2 gives type 1.
// Type 1 is also the result when no step fits.
static const lgts_step_struct gls_steps[] = {{400, 3}, {300, 2}, {200, 1}, {100, 0}};
static const lgts_step_struct rwy_steps[] = {{60, 5}, {50, 4}, {40, 3}, {30, 2}, {20, 1}, {10, 0}};
static const lgts_step_struct app_steps[] = {{8, 7}, {7, 6}, {6, 5}, {5, 4},
                                             {4, 3}, {3, 2}, {2, 1}, {1, 0}};

template <size_t N>
static int apply_lgts_steps(const lgts_step_struct (&steps)[N], int* v) {
  int type = 1;
  // There is no break, so the last step that fits decides the type. An approach digit of 9 takes 8
  // and then 1, and ends as type 0.
  for (const lgts_step_struct& s : steps) {
    if (*v >= s.step) {
      type = s.type;
      *v -= s.step;
    }
  }
  return type;
}

void code_to_lgts(int* gls, int* rwy, int* app, int code) {
  // 453210 splits into 453 and 210. For 453 the steps 400, 50 and 3 give types 3, 4 and 2; for 210
  // the steps 200 and 10 give 1 and 0, and the approach type keeps its default of 1.
  const int ends[2] = {code / 1000, code % 1000};
  for (int e = 0; e < 2; e++) {
    int v = ends[e];
    // The three calls share v and must run in this order: the hundreds have to be taken off before
    // the tens are read, and the tens before the units.
    gls[e] = apply_lgts_steps(gls_steps, &v);
    rwy[e] = apply_lgts_steps(rwy_steps, &v);
    app[e] = apply_lgts_steps(app_steps, &v);
  }
}

// The characters joined, with single blanks between them when spaced; a NUL ends the text, as
// it would a C string.
static std::string join_chars(std::initializer_list<char> chars, int spaced) {
  std::string s;
  bool first = true;
  for (char c : chars) {
    if (!first && spaced) s += ' ';
    first = false;
    s += c;
  }
  // The cut comes after joining, so everything behind the first NUL goes too, but a blank set
  // before it stays: '0', '9', NUL spaced gives "0 9 " with a trailing blank.
  const size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
  return s;
}

void rway_names_from_num(const char num_str[3], int spaced, std::string* ret_str1,
                         std::string* ret_str2) {
  const char c0 = num_str[0], c1 = num_str[1], c2 = num_str[2];
  const std::string gap = spaced ? " " : "";
  // Such a number has no opposite end to work out, so both ends get the same name.
  if (c0 == 'x') {
    *ret_str1 = join_chars({c0, c1, c2}, spaced);
    *ret_str2 = *ret_str1;
    return;
  }
  if (c0 == 'H') {
    // A helipad: the stored characters without the last, then the direction.
    const std::string base = join_chars({c0, c1}, spaced) + gap;
    *ret_str1 = base + "to North";
    *ret_str2 = base + "to South";
    return;
  }
  *ret_str1 = join_chars({c0, c1, c2}, spaced);
  // Two digits are needed for a heading number; anything else becomes -1, which makes the other
  // end 17 instead of doing arithmetic on letters.
  const int n = chr_is_int(c0) && chr_is_int(c1) ? (c0 - '0') * 10 + (c1 - '0') : -1;
  // The opposite end is 18 tens of degrees further round. The range is 1..36 and not 0..35, so 18
  // gives 36.
  const int other = intwrap(n + 18, 1, 36);
  // Left and right change places when seen from the other end, while C and x stay. Any other third
  // character leaves swapped at 0, and the name then ends after the digits and the gap.
  char swapped = 0;
  if (c2 == 'L') swapped = 'R';
  if (c2 == 'R') swapped = 'L';
  if (c2 == 'C' || c2 == 'x') swapped = c2;
  std::string s = join_chars({int_to_chr(other / 10), int_to_chr(other % 10)}, spaced);
  if (swapped)
    s += gap + swapped;
  else
    s += gap;
  *ret_str2 = s;
}

void get_rway_strings(int apt_wrl, int rwy_wrl, std::string* ret_str1, std::string* ret_str2) {
  // The order of the tests matters: the airport index has to pass before vec_apt is indexed for
  // its runway count, and the sign tests come before the casts to an unsigned type.
  if (apt_wrl < 0 || static_cast<size_t>(apt_wrl) >= vec_apt.size() || rwy_wrl < 0 ||
      static_cast<size_t>(rwy_wrl) >= vec_apt[apt_wrl].rwy.size()) {
    ret_str1->clear();
    ret_str2->clear();
    return;
  }
  rway_names_from_num(vec_apt[apt_wrl].rwy[rwy_wrl].num_str, app_program != PROG_GEOWEAVE,
                      ret_str1, ret_str2);
}

float z_north_os(float lat, float lon) {
  return z_north_os(lat, lon, env.lon_wes, env.planet, con.degtorad);
}

float z_north_os(float lat, float lon, float lon_wes, int planet, float degtorad) {
  // The clamp keeps any planet value inside the two-element table.
  const float half_width = lon_secs_os[intlim(planet, 0, 1)];
  // lon_wes + half_width is the middle meridian of the region, where the result is 0; in the
  // northern hemisphere it is positive to the west. On Earth with lon_wes -120, the point 30 N,
  // 119 W gives 0.5 * (-118.5 + 119) = 0.25 degrees.
  return std::sin(lat * degtorad) * (lon_wes + half_width - lon);
}

// ---- scenery tiles ----------------------------------------------------------------------------

void return_latlon_str_ENV(int lat_file, int lon_file, std::string* lookup_name) {
  // Integer division rounds toward zero, so the value is first shifted to be non-negative to make
  // it round down: -42 gives 48, then 40, then -50. Without the shift it would land in -40.
  const int lat_folder = (lat_file + 90) / 10 * 10 - 90;
  const int lon_folder = (lon_file + 180) / 10 * 10 - 180;
  char name[64];
  // The forced sign and zero padding keep the widths fixed: latitude 5 prints as +05 and longitude
  // 5 as +005.
  std::snprintf(name, sizeof name, "%+03d%+04d\\%+03d%+04d.zad", lat_folder, lon_folder, lat_file,
                lon_file);
  *lookup_name = name;
}

// ---- identifier lookup ------------------------------------------------------------------------

// Keeps the entry nearest the wanted point below the bound; ties keep the earlier entry.
struct nearest_struct {
  float best = 999.9f;
  int index = -1;
  void offer(int i, float lat, float lon, float lat_des, float lon_des) {
    // Flat distance in plain degrees, with no scaling of longitude by latitude: 3 degrees north
    // and 4 east count as 5.
    const float d = std::sqrt((lat - lat_des) * (lat - lat_des) + (lon - lon_des) * (lon - lon_des));
    if (d < best) {
      best = d;
      index = i;
    }
  }
};

int get_index_from_id(const std::string& id_req, int type_req, int* navapt_wrl_use, float lat_des,
                      float lon_des) {
  // Meteodesk keeps no fix list.
  static const std::vector<vec_fix_struct> no_fixes;
  // With the empty list a fix request in that program runs the normal search, finds nothing and
  // returns 0.
  return get_index_from_id(id_req, type_req, navapt_wrl_use, lat_des, lon_des, vec_apt, vec_nav,
                           app_program == PROG_METEODESK ? no_fixes : vec_fix);
}

int get_index_from_id(const std::string& id_req, int type_req, int* navapt_wrl_use, float lat_des,
                      float lon_des, const std::vector<vec_apt_struct>& apts,
                      const std::vector<vec_nav_struct>& navs,
                      const std::vector<vec_fix_struct>& fixes) {
  std::string id = id_req;
  // The fourth place has to go first. "AB" with two blanks loses one here and one on the next
  // line; in the reverse order the string would be too short for the second test and keep a blank.
  if (id.size() >= 4 && id[3] == ' ') id.pop_back();
  if (id.size() >= 3 && id[2] == ' ') id.pop_back();

  if (type_req == 13) {
    *navapt_wrl_use = 0;
    return 1;
  }
  nearest_struct found;
  if (type_req == 1) {
    for (size_t i = 0; i < apts.size(); i++) {
      const vec_apt_struct& a = apts[i];
      // The first runway supplies the airport's position, so an airport without runways is passed
      // over before rwy[0] is read.
      if (a.rwy.empty() || field_text(a.apt_id, APT_ID_CHARS) != id) continue;
      found.offer(static_cast<int>(i), a.rwy[0].lat, a.rwy[0].lon, lat_des, lon_des);
    }
  } else if (type_req == 11) {
    for (size_t i = 0; i < fixes.size(); i++) {
      if (field_text(fixes[i].fix_name, FIX_NAME_CHARS) != id) continue;
      found.offer(static_cast<int>(i), fixes[i].lat, fixes[i].lon, lat_des, lon_des);
    }
  } else {
    for (size_t i = 0; i < navs.size(); i++) {
      // Type and identifier must both match, so a nearer navaid of another kind with the same
      // identifier does not win.
      if (navs[i].type != type_req || field_text(navs[i].nav_id, NAV_ID_CHARS) != id) continue;
      found.offer(static_cast<int>(i), navs[i].lat, navs[i].lon, lat_des, lon_des);
    }
  }
  // Returns before the index is stored, so the caller's old value survives a failed search.
  if (found.index < 0) return 0;
  *navapt_wrl_use = found.index;
  return 1;
}

// ---- display helpers --------------------------------------------------------------------------

int dec_needed(float val) {
  // The sign is dropped so that -12.5 and 12.5 both get 3 decimals. NaN fails every comparison
  // below and gets 4.
  const float a = std::fabs(val);
  if (a > 9999.9f) return 0;
  if (a > 999.9f) return 1;
  if (a > 99.9f) return 2;
  if (a > 9.9f) return 3;
  return 4;
}

float pulse(float offset) { return pulse(mnw.totl_time, offset); }

float pulse(float totl_time, float offset) {
  // The offset is in seconds and is added before the factor 4, so two pulses about 0.785 (pi / 4)
  // apart run in opposite phase.
  return 0.5f + 0.5f * std::sin(4.0f * (totl_time + offset));
}

// ---- characters -------------------------------------------------------------------------------

char code_to_char(int code) {
  if (code == 0) return ' ';
  // The digits sit one above their value because 0 is taken by the blank: code 8 is '7'.
  if (code >= 1 && code <= 10) return static_cast<char>('0' + code - 1);
  if (code >= 11 && code <= 36) return static_cast<char>('A' + code - 11);
  if (code == 37) return '-';
  return '0';
}

int char_to_code(char c) {
  if (c == ' ') return 0;
  if (c == '-') return 37;
  // '0' is left to the final return, which gives its code 1. Lower-case letters end there too, so
  // a letter must be raised before it is coded.
  if (c >= '1' && c <= '9') return c - '0' + 1;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 11;
  return 1;
}

void xchr_to_lower(char* chr) {
  if (*chr >= 'A' && *chr <= 'Z') *chr = static_cast<char>(*chr - 'A' + 'a');
}

void xchr_to_upper(char* chr) {
  if (*chr >= 'a' && *chr <= 'z') *chr = static_cast<char>(*chr - 'a' + 'A');
}

// ---- paths from outside -----------------------------------------------------------------------

static bool is_path_sep(char c) { return c == ':' || c == '/' || c == '\\'; }

static bool equals_no_case(const std::string& s, size_t pos, const char* word) {
  const size_t n = std::strlen(word);
  // Checked before any character is read, so the loop stays inside s. Text in s after the word
  // does not matter; the callers test what follows.
  if (s.size() < pos + n) return false;
  for (size_t i = 0; i < n; i++) {
    // Copies are needed because xchr_to_lower changes its argument in place and both strings are
    // const.
    char c = s[pos + i];
    xchr_to_lower(&c);
    char w = word[i];
    xchr_to_lower(&w);
    if (c != w) return false;
  }
  return true;
}

// True when a component of the path is "..", which could lead out of the folder it is taken in.
static bool climbs_out(const std::string& path) {
  size_t start = 0;
  // Runs one past the last character so that the end of the path closes the final component, as a
  // separator would: "a/.." is caught.
  for (size_t i = 0; i <= path.size(); i++) {
    if (i == path.size() || is_path_sep(path[i])) {
      // The whole component is compared, so names that merely contain two dots, such as "a..b",
      // pass.
      if (path.compare(start, i - start, "..") == 0) return true;
      start = i + 1;
    }
  }
  return false;
}
bool acf_path_is_safe(const std::string& path) {
  // A length equal to TEXT_MAX is refused as well, which leaves room for the closing NUL in a
  // field of that size.
  if (path.size() >= static_cast<size_t>(TEXT_MAX)) return false;
  if (path.find('\0') != std::string::npos) return false;
  static const char folder[] = "Aircraft";
  const size_t folder_len = sizeof folder - 1;
  // The separator test keeps out names that only begin with the word, such as "Aircraft2/x.acf";
  // the length test before it makes sure there is a character to look at.
  if (!equals_no_case(path, 0, folder) || path.size() <= folder_len ||
      !is_path_sep(path[folder_len]))
    return false;
  if (path.size() < 4 || !equals_no_case(path, path.size() - 4, ".acf")) return false;
  return !climbs_out(path);
}

bool scenery_path_is_safe(const std::string& path) {
  if (path.empty() || is_path_sep(path[0])) return false;
  // Without the cast, bytes above 127 would be negative where char is signed and would be refused
  // as control characters; with it, accented names pass.
  for (char c : path)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return false;
  return !climbs_out(path);
}
