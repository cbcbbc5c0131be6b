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
// Stations write many variants of these groups (miles as "2 1/2", wind in metres per second,
// cloud types after a layer, ...); each rule below names the forms it takes. A trend or forecast
// (TEMPO, BECMG, FM..., NOSIG, a colour state) ends the observation like "RMK" does.
//
// The file is a download. Every rule reads inside its group only, lines too long for a report
// are skipped, a report is taken whole wherever it lies in the file, and nothing alerts.
#include "core/metar.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

#include "core/con_struct.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/program.h"
#include "core/util.h"
#include "platform/files.h"
#include "platform/random.h"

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

// Between `lo` and `hi` characters, all digits.
bool is_digits(std::string_view s, size_t lo, size_t hi) {
  if (s.size() < lo || s.size() > hi) return false;
  for (char c : s)
    if (!is_digit(c)) return false;
  return true;
}

// The value of a run of digits already checked by is_digits (three at most here).
int digits_value(std::string_view s) {
  int v = 0;
  for (char c : s) v = 10 * v + (c - '0');
  return v;
}

// The trend, forecast and colour-state groups that follow the observation: nothing from them on
// was observed.
bool starts_forecast(std::string_view s) {
  static constexpr std::string_view WORDS[] = {"TEMPO", "BECMG", "NOSIG", "PROB30", "PROB40"};
  static constexpr std::string_view COLOURS[] = {"BLU", "WHT", "GRN", "YLO", "AMB", "RED"};
  for (std::string_view w : WORDS)
    if (s == w) return true;
  if (s.size() > 2 && s.substr(0, 2) == "FM" && is_digits(s.substr(2), 1, s.size())) return true;
  std::string_view colour = s;
  if (colour.size() == 5 && colour.substr(0, 2) == "BL") colour.remove_prefix(2);  // BLBLU ...
  for (std::string_view c : COLOURS)
    if (colour == c) return true;
  return false;
}

struct wind_group_struct {
  bool given = false;  // false for a wind reported missing ("/////KT")
  bool variable = false;
  int dir = 0;
  float spd_kts = 0.0f;
  float gust_kts = 0.0f;
  bool gust = false;
};

// A wind group dddff[Gff]KT, VRBff..., with speeds and gusts of two or three digits, in knots,
// metres per second (MPS) or kilometres per hour (KMH), or "/////" and a unit for a wind not
// measured. False for any other form.
bool read_wind(std::string_view s, const con_struct& con, wind_group_struct* w) {
  float to_kts = 1.0f;
  if (ends_with(s, "KT")) {
    s.remove_suffix(2);
  } else if (ends_with(s, "MPS")) {
    to_kts = con.msctokts;
    s.remove_suffix(3);
  } else if (ends_with(s, "KMH")) {
    to_kts = 1000.0f * con.mtrstonm;
    s.remove_suffix(3);
  } else {
    return false;
  }
  *w = wind_group_struct{};
  if (s == "/////") return true;

  const std::string_view dir = s.substr(0, 3);
  w->variable = dir == "VRB";
  if (!w->variable && !is_digits(dir, 3, 3)) return false;
  s.remove_prefix(dir.size());
  const size_t g = s.find('G');
  const std::string_view spd = s.substr(0, g);
  if (!is_digits(spd, 2, 3)) return false;
  if (g != std::string_view::npos) {
    const std::string_view gust = s.substr(g + 1);
    if (!is_digits(gust, 2, 3)) return false;
    w->gust = true;
    w->gust_kts = static_cast<float>(digits_value(gust)) * to_kts;
  }
  w->given = true;
  w->dir = w->variable ? 0 : digits_value(dir);
  w->spd_kts = static_cast<float>(digits_value(spd)) * to_kts;
  return true;
}

// n/d with one or two digits each.
bool read_fraction(std::string_view s, int* num, int* den) {
  const size_t slash = s.find('/');
  if (slash == std::string_view::npos) return false;
  const std::string_view a = s.substr(0, slash), b = s.substr(slash + 1);
  if (!is_digits(a, 1, 2) || !is_digits(b, 1, 2)) return false;
  *num = digits_value(a);
  *den = digits_value(b);
  return true;
}

// "1/2SM", "3/16SM": the fraction of a "2 1/2SM" visibility.
bool is_miles_fraction(std::string_view s) {
  int num, den;
  return ends_with(s, "SM") && read_fraction(s.substr(0, s.size() - 2), &num, &den);
}

// "2" of "2 1/2SM".
inline bool is_whole_miles(std::string_view s) { return is_digits(s, 1, 2); }

// Statute miles of a group ending in "SM": whole miles or a fraction, after an optional M (less
// than) or P (more than). Other forms are read digit by digit as they always were, letters
// counting 0. None for a zero denominator.
std::optional<float> read_miles(std::string_view s) {
  const size_t n = s.size();
  if (n < 3 || !ends_with(s, "SM")) return std::nullopt;
  std::string_view body = s.substr(0, n - 2);
  if (body.size() > 1 && (body[0] == 'M' || body[0] == 'P')) body.remove_prefix(1);
  int num = 0, den = 0;
  if (read_fraction(body, &num, &den)) {
    if (den == 0) return std::nullopt;
    return static_cast<float>(num) / static_cast<float>(den);
  }
  if (is_whole_miles(body)) return static_cast<float>(digits_value(body));

  float v_sm = static_cast<float>(cv(s, n - 3));
  if (n >= 4) v_sm += 10.0f * cv(s, n - 4);
  if (s[1] == '/') {
    den = cv(s, 2);
    if (den == 0) return std::nullopt;
    v_sm = static_cast<float>(cv(s, 0)) / static_cast<float>(den);
  }
  return v_sm;
}

// dddVddd, the range of a varying wind direction.
inline bool is_variable_direction(std::string_view s) {
  return s.size() == 7 && s[3] == 'V' && is_digits(s.substr(0, 3), 3, 3) &&
         is_digits(s.substr(4), 3, 3);
}

// The digits of a visibility in metres: the group itself ("0800", up to four digits and signs),
// the four digits before a direction ("4000NE", "9999NDV"), or "9999" for CAVOK. Empty when the
// group is none of these.
std::string_view metric_digits(std::string_view s) {
  static constexpr std::string_view DIRS[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW", "NDV"};
  if (!s.empty() && s.size() <= 4 && all_sign_or_digit(s)) return s;
  if (s == "CAVOK") return "9999";
  if (s.size() > 4 && is_digits(s.substr(0, 4), 4, 4)) {
    for (std::string_view d : DIRS)
      if (s.substr(4) == d) return s.substr(0, 4);
  }
  return {};
}

// A layer's cloud type after its height: "BKN012CB", "SCT030TCU", "OVC009///".
inline bool is_cloud_suffix(std::string_view s) { return s == "CB" || s == "TCU" || s == "///"; }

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

// Temperature and dew point of a group dd/dd, dd/Mdd, Mdd/dd or Mdd/Mdd, nothing after. A dew
// point not reported ("25/", "M04/////") leaves *has_dewp false.
bool read_temp_dewp(std::string_view s, int* temp, int* dewp, bool* has_dewp) {
  size_t k = 0;
  if (!read_temp(s, &k, temp)) return false;
  if (k >= s.size() || s[k] != '/') return false;
  ++k;
  if (s.find_first_not_of('/', k) == std::string_view::npos) {
    *has_dewp = false;
    return true;
  }
  if (!read_temp(s, &k, dewp)) return false;
  *has_dewp = true;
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
    // The scan of every line of a large file is nearly all of the time spent here: libc's
    // searches, rather than a byte loop whose speed depends on where the compiler places it.
    size_t end = size;
    if (const void* lf = std::memchr(text + start, '\n', size - start))
      end = static_cast<size_t>(static_cast<const char*>(lf) - text);
    if (const void* cr = std::memchr(text + start, '\r', end - start))
      end = static_cast<size_t>(static_cast<const char*>(cr) - text);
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
  int metric_tok = -1;  // where a visibility in metres may stand: right after the wind group
  int vis_tok = -100;   // no visibility group yet: no group follows it
  int layers = 0;

  for (int i = 0; i < t.count; ++i) {
    const std::string_view s = t.tok[i];
    const size_t n = s.size();
    if (starts_forecast(s)) break;

    if (n == 7 && s[6] == 'Z') {
      *z_time = static_cast<float>((10 * cv(s, 2) + cv(s, 3)) * 3600 +
                                   (10 * cv(s, 4) + cv(s, 5)) * 60);
    }

    wind_group_struct wind;
    if (read_wind(s, con, &wind)) {
      if (wind.given) {
        if (wind.variable) {
          *wnd_dir_mag = static_cast<float>(PLAT_rand() * 360 / RAND_SPAN);
        } else {
          *wnd_dir_mag = static_cast<float>(wind.dir);
        }
        *wnd_spd_kts = wind.spd_kts;
        *wnd_gus = wind.gust ? wind.gust_kts - wind.spd_kts : 0.0f;
      }
      metric_tok = i + 1;
    } else if (n >= 7 && n != 8 && ends_with(s, "KT") && !looks_like_shear(s)) {
      // A damaged knot group is read digit by digit, letters counting 0.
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
      metric_tok = i + 1;
    }

    if (n >= 12 && looks_like_shear(s)) {
      const int shear = append_digits(s, 10, 2, "KT", cv(s, 9));
      *wnd_gus = static_cast<float>(shear) - *wnd_spd_kts;
      metric_tok = i + 1;
    }

    // The range of a varying direction stands between the wind and the metric visibility.
    if (i == metric_tok && is_variable_direction(s)) metric_tok = i + 1;

    if (const std::optional<float> miles = read_miles(s)) {
      float v_sm = *miles;
      if (i > 0 && is_miles_fraction(s) && is_whole_miles(t.tok[i - 1]))
        v_sm += static_cast<float>(digits_value(t.tok[i - 1]));
      *vis = v_sm * con.sm_to_nm * con.nmtomtrs;
      vis_tok = i;
    }

    const std::string_view metres = metric_digits(s);
    if (metres == "9999") {
      *vis = VIS_9999_NM * con.nmtomtrs;
      vis_tok = i;
    }
    // The whole miles of "2 1/2SM" look like metres but are not.
    const bool whole_miles =
        is_whole_miles(s) && i + 1 < t.count && is_miles_fraction(t.tok[i + 1]);
    if (i == metric_tok && !metres.empty() && !whole_miles) {
      *vis = static_cast<float>(str_to_int(std::string(metres)));
      vis_tok = i;
    }

    for (const obs_code_struct& oc : OBS_CODES) {
      const bool applies =
          s == oc.code || (i == vis_tok + 1 && s.find(oc.code) != std::string_view::npos);
      if (!applies) continue;
      if (*obs_vis < oc.vis) *obs_vis = oc.vis;
      if (*obs_den < oc.den) *obs_den = oc.den;
    }

    // CAVOK: no cloud below 5000 ft, so no layer from this report.
    if (s == "CAVOK") {
      for (int L = 0; L < METAR_LAYERS; ++L) {
        cld_type[L] = 0;
        cld_base[L] = CLOUD_DEFAULT_FT * con.fttomtrs;
        cld_tops[L] = CLOUD_DEFAULT_FT * con.fttomtrs;
      }
      layers = METAR_LAYERS;
    }

    if (layers < METAR_LAYERS && (n == 6 || (n > 6 && is_cloud_suffix(s.substr(6)))) &&
        s.substr(3, 3) != "///") {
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
    bool has_dewp = false;
    if (read_temp_dewp(s, &temp, &dewp, &has_dewp)) {
      if (has_dewp) *dewp_SL = static_cast<float>(dewp);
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
