// Surface weather reports: station choice and the reading of one report's groups.
//
// A report line is an optional "METAR " or "SPECI " word, a four-character station identifier
// and a blank, then groups separated by blanks:
//
//   METAR ABCD 121756Z 28015G25KT 10SM -RA FEW008 BKN030 14/09 A3001 RMK ...
//         |    |       |          |    |   |      |      |     |     remarks are not read
//         |    |       |          |    |   |      |      |     altimeter (or Qhhhh)
//         |    |       |          |    |   |      |      temperature / dew point, M = minus
//         |    |       |          |    |   clouds: kind and hundreds of feet, two layers kept
//         |    |       |          |    weather directly after the visibility
//         |    |       |          visibility: statute miles, "9999", or metres after the wind
//         |    |       wind: direction, speed, gust, knots
//         |    day, hour, minute UTC
//         station
//
// The file is a download. Every rule reads inside its group only, lines too long for a report
// are skipped, a report is taken whole wherever it lies in the file, and nothing alerts.
#include "core/metar.h"

#include <cmath>
#include <string_view>

#include "core/con_struct.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/util.h"
#include "platform/files.h"
#include "platform/random.h"
#include "scenery/formats/nav_data_struct.h"

namespace {

constexpr const char* METAR_FILE = "METAR.rwx";
constexpr size_t METAR_LINE_MAX = 499;  // longest report line; longer lines are not reports
constexpr size_t METAR_LINE_MIN = 11;   // shorter lines cannot hold a station and a group
constexpr int METAR_TOKENS = 40;        // groups examined per report
constexpr int METAR_LAYERS = 2;         // cloud layers kept
constexpr float METAR_SEARCH_DEG = 1.0f;     // a station must lie closer in lat and in lon
constexpr float METAR_NO_STATION = 99999.0f;  // squared distance before any station is found
constexpr float CLOUD_DEFAULT_FT = 10000.0f;  // base and tops of a layer not reported
constexpr float CLOUD_DEPTH_M = 914.4f;       // layer depth, times mtrstoft (3000 ft)
constexpr float CLOUD_DEPTH_MD_M = 152.04f;   // Meteodesk's layer depth, times mtrstoft
constexpr float VIS_9999_NM = 15.0f;          // "9999": ten kilometres or more
constexpr float LAPSE_DEG_PER_FT = 0.002f;    // standard lapse rate, 2 deg C per 1000 ft
constexpr int RAND_SPAN = 32767;

struct obs_code_struct {
  const char* code;
  int vis;  // obs_vis at least
  int den;  // obs_den at least
};
constexpr obs_code_struct OBS_CODES[] = {
    {"DZ", 1, 1}, {"RA", 1, 3}, {"SG", 1, 2}, {"SN", 1, 3},
    {"GS", 2, 2}, {"GR", 2, 3}, {"SQ", 2, 3}, {"TS", 2, 3},
};

// One report line's groups. The last slot takes every group past it, each written over the
// previous one from its first character on, a longer remainder staying.
struct tokens_struct {
  std::string tok[METAR_TOKENS];
  int count = 0;
};

void split_tokens(std::string_view line, tokens_struct* t) {
  t->count = 1;
  size_t pos = 0;  // write position inside the current token
  bool in_blanks = false;
  for (char c : line) {
    std::string* cur = &t->tok[t->count - 1];
    if (c == ' ') {
      in_blanks = true;
      continue;
    }
    if (in_blanks) {
      in_blanks = false;
      if (t->count < METAR_TOKENS) {
        ++t->count;
        cur = &t->tok[t->count - 1];
      }
      pos = 0;
    }
    if (pos < cur->size())
      (*cur)[pos] = c;
    else
      cur->push_back(c);
    ++pos;
  }
  // Blanks at the end leave an empty last group, as a group cut there would.
  if (in_blanks && t->count < METAR_TOKENS) ++t->count;
}

inline int cv(std::string_view s, size_t k) { return k < s.size() ? chr_to_int(s[k]) : 0; }

inline bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_sign_or_digit(char c) { return c == '+' || c == '-' || is_digit(c); }

bool all_sign_or_digit(std::string_view s) {
  for (char c : s)
    if (!is_sign_or_digit(c)) return false;
  return true;
}

// Appends the digits at s[from..] while they are not one of `stops` or the group's end, at most
// `max_more` of them.
int append_digits(std::string_view s, size_t from, int max_more, std::string_view stops,
                  int value) {
  for (size_t k = from; k < from + max_more; ++k) {
    if (k >= s.size() || stops.find(s[k]) != std::string_view::npos) break;
    value = 10 * value + chr_to_int(s[k]);
  }
  return value;
}

// The form WShhh/dddffKT; the full shear group has at least 12 characters.
inline bool looks_like_shear(std::string_view s) {
  return s.size() >= 6 && s[0] == 'W' && s[1] == 'S' && s[5] == '/';
}

// dd, or Mdd for minus, from s[*k]; advances *k. False when the form does not hold.
bool read_temp(std::string_view s, size_t* k, int* out) {
  int sign = 1;
  if (*k < s.size() && s[*k] == 'M') {
    sign = -1;
    ++*k;
  }
  if (*k + 2 > s.size() || !is_digit(s[*k]) || !is_digit(s[*k + 1])) return false;
  *out = sign * (10 * (s[*k] - '0') + (s[*k + 1] - '0'));
  *k += 2;
  return true;
}

// Temperature and dew point of a group dd/dd, dd/Mdd, Mdd/dd or Mdd/Mdd, nothing after.
bool read_temp_dewp(std::string_view s, int* temp, int* dewp) {
  size_t k = 0;
  if (!read_temp(s, &k, temp)) return false;
  if (k >= s.size() || s[k] != '/') return false;
  ++k;
  if (!read_temp(s, &k, dewp)) return false;
  return k == s.size();
}

// The chosen report: the line and its station.
struct choice_struct {
  std::string_view line;
  long apt_index = -1;
  float ele_m = 0.0f;
};

// Scans the file for the nearest station's first report.
choice_struct choose_report(const metar_sources_struct& src, const unsigned char* data,
                            size_t size, float lat_des, float lon_des) {
  choice_struct best;
  float best_d2 = METAR_NO_STATION;
  const char* text = reinterpret_cast<const char*>(data);
  size_t start = 0;
  while (start < size) {
    size_t end = start;
    while (end < size && text[end] != '\r' && text[end] != '\n') ++end;
    const std::string_view line(text + start, end - start);
    start = end + 1;

    if (line.size() < METAR_LINE_MIN || line.size() > METAR_LINE_MAX) continue;
    size_t id = 0;
    if (line.substr(0, 5) == "METAR" || line.substr(0, 5) == "SPECI") id = 6;
    if (line[id] == ' ' || line[id + 4] != ' ') continue;

    const long index = src.find_apt ? src.find_apt(apt_id_key(line.data() + id)) : -1;
    if (index < 0 || !src.apt || static_cast<size_t>(index) >= src.apt->size()) continue;
    const vec_apt_struct& apt = (*src.apt)[static_cast<size_t>(index)];
    if (apt.rwy.empty()) continue;

    const float dlat = lat_des - apt.rwy[0].lat;
    const float dlon = lon_des - apt.rwy[0].lon;
    if (!(std::fabs(dlat) < METAR_SEARCH_DEG) || !(std::fabs(dlon) < METAR_SEARCH_DEG)) continue;
    const float d2 = dlat * dlat + dlon * dlon;
    if (d2 < best_d2) {
      best_d2 = d2;
      best.line = line;
      best.apt_index = index;
      best.ele_m = apt.ele;
    }
  }
  return best;
}

class map_guard_class {
 public:
  explicit map_guard_class(plat_map_struct* m) : m_(m) {}
  ~map_guard_class() { PLAT_unmap_file(m_); }
  map_guard_class(const map_guard_class&) = delete;
  map_guard_class& operator=(const map_guard_class&) = delete;

 private:
  plat_map_struct* m_;
};

}  // namespace

int get_METAR_from(const metar_sources_struct& src, float lat_des, float lon_des, float* z_time,
                   int* cld_type, float* cld_base, float* cld_tops, float* vis, int* obs_vis,
                   int* obs_den, float* temp_SL, float* dewp_SL, float* wnd_dir_mag,
                   float* wnd_spd_kts, float* wnd_gus, float* baro_inhg) {
  if (!src.con) return -1;
  plat_map_struct map;
  if (PLAT_map_file(src.folder + METAR_FILE, &map) != PLAT_MAP_OK) return -1;
  map_guard_class guard(&map);

  const choice_struct ch = choose_report(src, map.data, map.size, lat_des, lon_des);
  if (ch.apt_index < 0) return -1;

  const con_struct& con = *src.con;
  const bool meteodesk = app_program == PROG_METEODESK;

  tokens_struct t;
  split_tokens(ch.line, &t);

  for (int L = 0; L < METAR_LAYERS; ++L) {
    cld_type[L] = 0;
    cld_base[L] = CLOUD_DEFAULT_FT * con.fttomtrs;
    cld_tops[L] = CLOUD_DEFAULT_FT * con.fttomtrs;
  }
  *obs_vis = 0;
  *obs_den = 0;
  int wind_tok = -100;  // no wind group yet: no group follows it
  int vis_tok = -100;
  int layers = 0;

  for (int i = 0; i < t.count; ++i) {
    const std::string_view s = t.tok[i];
    const size_t n = s.size();

    if (n == 7 && s[6] == 'Z') {
      *z_time = static_cast<float>((10 * cv(s, 2) + cv(s, 3)) * 3600 +
                                   (10 * cv(s, 4) + cv(s, 5)) * 60);
    }

    if (n >= 7 && n != 8 && ends_with(s, "KT") && !looks_like_shear(s)) {
      if (s.substr(0, 3) == "VRB") {
        *wnd_dir_mag = static_cast<float>(PLAT_rand() * 360 / RAND_SPAN);
      } else {
        *wnd_dir_mag = static_cast<float>(100 * cv(s, 0) + 10 * cv(s, 1) + cv(s, 2));
      }
      const int spd = append_digits(s, 4, 2, "GKT", cv(s, 3));
      *wnd_spd_kts = static_cast<float>(spd);
      *wnd_gus = 0.0f;
      for (size_t k = 0; k < n; ++k) {
        if (s[k] != 'G') continue;
        const int gust = append_digits(s, k + 2, 2, "KT", cv(s, k + 1));
        *wnd_gus = static_cast<float>(gust - spd);
      }
      wind_tok = i;
    }

    if (n >= 12 && looks_like_shear(s)) {
      const int shear = append_digits(s, 10, 2, "KT", cv(s, 9));
      *wnd_gus = static_cast<float>(shear) - *wnd_spd_kts;
      wind_tok = i;
    }

    if (n >= 3 && ends_with(s, "SM")) {
      float v_sm = static_cast<float>(cv(s, n - 3));
      if (n >= 4) v_sm += 10.0f * cv(s, n - 4);
      bool ok = true;
      if (s[1] == '/') {
        const int den = cv(s, 2);
        ok = den != 0;  // "1/0SM" is no visibility
        if (ok) v_sm = static_cast<float>(cv(s, 0)) / static_cast<float>(den);
      }
      if (ok) {
        *vis = v_sm * con.sm_to_nm * con.nmtomtrs;
        vis_tok = i;
      }
    }

    if (s == "9999") {
      *vis = VIS_9999_NM * con.nmtomtrs;
      vis_tok = i;
    }

    if (i == wind_tok + 1 && n >= 1 && n <= 4 && all_sign_or_digit(s)) {
      *vis = static_cast<float>(str_to_int(std::string(s)));
      vis_tok = i;
    }

    for (const obs_code_struct& oc : OBS_CODES) {
      const bool applies =
          s == oc.code || (i == vis_tok + 1 && s.find(oc.code) != std::string_view::npos);
      if (!applies) continue;
      if (*obs_vis < oc.vis) *obs_vis = oc.vis;
      if (*obs_den < oc.den) *obs_den = oc.den;
    }

    if (layers < METAR_LAYERS && n == 6) {
      const std::string_view kind = s.substr(0, 3);
      int type = 0;
      if (kind == "FEW" || kind == "SCT") type = 3;
      if (kind == "BKN") type = 4;
      if (kind == "OVC") type = 5;
      if (type != 0) {
        const int L = layers;
        float hgt_m = (10000 * cv(s, 3) + 1000 * cv(s, 4) + 100 * cv(s, 5)) * con.fttomtrs;
        if (!meteodesk) hgt_m += ch.ele_m;
        cld_type[L] = type;
        cld_base[L] = fltmin2(cld_base[L], hgt_m);
        if (meteodesk)
          cld_tops[L] = cld_base[L] + CLOUD_DEPTH_MD_M * con.mtrstoft;
        else
          cld_tops[L] = fltmax2(cld_tops[L], cld_base[L] + CLOUD_DEPTH_M * con.mtrstoft);
        ++layers;
      }
    }

    if (n == 5 && s[0] == 'A' && all_sign_or_digit(s.substr(1))) {
      *baro_inhg = 10.0f * cv(s, 1) + cv(s, 2) + 0.1f * cv(s, 3) + 0.01f * cv(s, 4);
    }
    if (n == 5 && s[0] == 'Q' && all_sign_or_digit(s.substr(1))) {
      *baro_inhg =
          static_cast<float>(1000 * cv(s, 1) + 100 * cv(s, 2) + 10 * cv(s, 3) + cv(s, 4)) *
          con.milto_hg;
    }

    int temp = 0, dewp = 0;
    if (read_temp_dewp(s, &temp, &dewp)) {
      *dewp_SL = static_cast<float>(dewp);
      *temp_SL = static_cast<float>(temp);
      if (!meteodesk) *temp_SL += ch.ele_m * con.mtrstoft * LAPSE_DEG_PER_FT;
    }

    if (s == "RMK") break;
  }
  return static_cast<int>(ch.apt_index);
}

int get_METAR(float lat_des, float lon_des, float* z_time, int* cld_type, float* cld_base,
              float* cld_tops, float* vis, int* obs_vis, int* obs_den, float* temp_SL,
              float* dewp_SL, float* wnd_dir_mag, float* wnd_spd_kts, float* wnd_gus,
              float* baro_inhg) {
  metar_sources_struct src;
  src.folder = app_path;
  src.apt = &vec_apt;
  src.con = &con;
  src.find_apt = [](int32_t key) -> long {
    const auto it = apt_hash.find(key);
    return it == apt_hash.end() ? -1 : it->second;
  };
  return get_METAR_from(src, lat_des, lon_des, z_time, cld_type, cld_base, cld_tops, vis,
                        obs_vis, obs_den, temp_SL, dewp_SL, wnd_dir_mag, wnd_spd_kts, wnd_gus,
                        baro_inhg);
}
