// The phrase builders and the active-runway choice of the controller dialogue.
#include "atc/atc_phrases.h"

#include <cmath>
#include <cstring>

#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/helpers.h"
#include "core/metar.h"
#include "core/nav_data_struct.h"
#include "core/util.h"

// The order matters: app_rand_plane picks by index range, low-altitude types first and airliners
// last. Entries 11 to 17 belong to both ranges.
const char* const ATC_PLANE_TYPE_NAMES[ATC_PLANE_TYPES] = {
    "light trainer",      "four seat single",     "low wing single",     "low wing tourer",
    "retractable single", "cabin twin",           "touring single",      "retractable tourer",
    "fast single",        "kit plane",            "composite single",    "training twin",
    "light twin",         "six seat twin",        "pressurized twin",    "single turboprop",
    "canard turboprop",   "pusher turboprop",     "light business jet",  "midsize business jet",
    "business jet",       "trijet airliner",      "twinjet airliner",    "narrow body airliner",
    "wide body twin",     "wide body airliner",
};

// fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough: 270
// becomes -90 and -190 becomes 170. Both 180 and -180 stay as they are.
double ATC_wrap180(double deg) {
  double w = std::fmod(deg, 360.0);
  if (w > 180.0) w -= 360.0;
  if (w < -180.0) w += 360.0;
  return w;
}

void get_phonetic(char c, std::string* out) {
  static const char* const digits[10] = {"zero", "one", "two",   "three", "four",
                                         "five", "six", "seven", "eight", "niner"};
  static const char* const letters[26] = {
      "alpha", "bravo",  "charlie", "delta",   "echo",    "foxtrot", "golf",
      "hotel", "india",  "juliet",  "kilo",    "leema",   "mike",    "november",
      nullptr, "papa",   "quebec",  "romeo",   "sierra",  "tango",   "uniform",
      "victor", "whiskey", "x ray", "yankee",  "zooloo"};
  if (c >= '0' && c <= '9') *out = digits[c - '0'];
  // O has no word: the table leaves it out.
  if (c >= 'A' && c <= 'Z' && letters[c - 'A']) *out = letters[c - 'A'];
}

void app_rand_plane(std::string* str, float alt_ft) {
  const int i = alt_ft < 10000.0f ? int_rand(0, 17) : int_rand(11, 25);
  if (i >= 0 && i < ATC_PLANE_TYPES) *str += ATC_PLANE_TYPE_NAMES[i];
}

// Only the last three digits of f1 and the last two of f2 are said, and zeros are kept: f2 = 5 is
// read "0 5".
void app_freq(std::string* str, int f1, int f2) {
  *str += int_to_chr(f1 / 100 % 10);
  *str += ' ';
  *str += int_to_chr(f1 / 10 % 10);
  *str += ' ';
  *str += int_to_chr(f1 % 10);
  *str += " point ";
  *str += int_to_chr(f2 / 10 % 10);
  *str += ' ';
  *str += int_to_chr(f2 % 10);
}

void app_squawk(std::string* str) {
  for (int i = 0; i < 4; i++) {
    if (i) *str += ' ';
    *str += int_to_chr(int_rand(0, 7));
  }
}

// ---- active runway ----------------------------------------------------------------------------

static bool atc_has_runway(int apt_wrl) {
  // The index tests must come first; they stop the evaluation before vec_apt is read out of range.
  return apt_wrl >= 0 && static_cast<size_t>(apt_wrl) < vec_apt.size() &&
         !vec_apt[static_cast<size_t>(apt_wrl)].rwy.empty();
}

// Works in two stages: a nearby localizer, if there is one, replaces the wind as the reference
// course, then each runway end is scored against that reference. The outputs are set to their
// defaults first, so the early returns leave a usable answer.
void get_active_rway(int apt_wrl_use, int* rwy_wrl_use, int* direction, int* ils_loc_found,
                     int* ILS_to_use, int check_rwx) {
  *rwy_wrl_use = 0;
  *direction = 1;
  *ils_loc_found = 0;
  *ILS_to_use = 0;
  // No runway: nothing to measure from or to choose among.
  if (!atc_has_runway(apt_wrl_use)) return;
  const vec_apt_struct& apt = vec_apt[static_cast<size_t>(apt_wrl_use)];
  // The first runway's position stands for the whole field, both in the weather lookup and in the
  // localizer distance.
  const float rwy_lat = apt.rwy[0].lat, rwy_lon = apt.rwy[0].lon;

  float wnd_dir_mag = atm.set_wind_dir_mag[0];
  float wnd_spd_kts = atm.set_wind_spd_kts[0];
  if (check_rwx && atm.use_rwx) {
    float z_time = 0, base[2] = {}, tops[2] = {}, vis = 0, temp = 0, dewp = 0, gust = 0, baro = 0;
    int cld[2] = {}, obs_vis = 0, obs_den = 0;
    // Of the whole report only the wind direction and speed are used; they overwrite the set wind.
    get_METAR(rwy_lat, rwy_lon, &z_time, cld, base, tops, &vis, &obs_vis, &obs_den, &temp, &dewp,
              &wnd_dir_mag, &wnd_spd_kts, &gust, &baro);
  }
  // Localizer and runway courses are true, so the magnetic wind is converted before comparing: 270
  // with a mag_var of 10 gives 260.
  const double wind_true = double(wnd_dir_mag) - double(env.mag_var);

  // The localizer within 5 nm of the field whose course lies nearest the wind.
  double best_off = 999.0;
  for (size_t n = 0; n < vec_nav.size(); n++) {
    const vec_nav_struct& nav = vec_nav[n];
    if (nav.type != 4 && nav.type != 5) continue;
    const double dlat = double(nav.lat) - rwy_lat, dlon = double(nav.lon) - rwy_lon;
    // Degrees times 60 gives nautical miles, so an offset of 0.05 degrees counts as 3. The negated
    // test also skips a station whose distance is NaN.
    if (!(std::sqrt(dlat * dlat + dlon * dlon) * 60.0 < 5.0)) continue;
    const double off = std::fabs(ATC_wrap180(double(nav.psi_true) - wind_true));
    if (off < best_off) {
      best_off = off;
      *ils_loc_found = 1;
      *ILS_to_use = static_cast<int>(n);
    }
  }
  // With no localizer and a wind of 5 knots or less there is nothing to align with, so runway 0 in
  // direction 1 stands.
  if (!*ils_loc_found && !(wnd_spd_kts > 5.0f)) return;

  const double ref = *ils_loc_found ? double(vec_nav[static_cast<size_t>(*ILS_to_use)].psi_true)
                                    : wind_true;
  // Each 100 m of length counts as one degree of alignment. Scores are whole numbers
  // (truncated); kept in double so a wild heading or length cannot overflow an int.
  double best = 1e30;
  for (size_t r = 0; r < apt.rwy.size(); r++) {
    const vec_rwy_struct& rwy = apt.rwy[r];
    if (rwy.num_str[0] == 'x') continue;  // taxiway entries
    const double len_deg = double(rwy.len) / 100.0;
    // Lower is better. With ref 80, a runway heading of 90 and a length of 3000 m, score1 is 10 -
    // 30 = -20 and score2, for the opposite end, is 170 - 30 = 140.
    const double score1 = std::trunc(std::fabs(ATC_wrap180(ref - rwy.psi_true)) - len_deg);
    const double score2 = std::trunc(std::fabs(ATC_wrap180(ref - rwy.psi_true + 180.0)) - len_deg);
    // The strict comparison lets the earlier runway win a tie, and direction 1 win over -1 on the
    // same runway. A NaN score never replaces the current choice.
    if (score1 < best) {
      best = score1;
      *rwy_wrl_use = static_cast<int>(r);
      *direction = 1;
    }
    if (score2 < best) {
      best = score2;
      *rwy_wrl_use = static_cast<int>(r);
      *direction = -1;
    }
  }
}

void app_current_rway_string(std::string* str, int apt_wrl_use, int check_rwx) {
  if (!atc_has_runway(apt_wrl_use)) return;
  int rwy = 0, dir = 1, ils = 0, ils_index = 0;
  get_active_rway(apt_wrl_use, &rwy, &dir, &ils, &ils_index, check_rwx);
  std::string end1, end2;
  get_rway_strings(apt_wrl_use, rwy, &end1, &end2);
  const std::string& end = dir == 1 ? end1 : end2;
  *str += "runway ";
  *str += end.substr(0, 3);
  // The side letter is read from the first end only and mirrored for the other: a runway that is
  // left from one end is right from the opposite one, while center stays center. The size test
  // covers names without a side.
  const char side = end1.size() > 4 ? end1[4] : 0;
  if (side == 'L') *str += dir == 1 ? " left" : " right";
  if (side == 'R') *str += dir == 1 ? " right" : " left";
  if (side == 'C') *str += " center";
}

// ---- numbers ----------------------------------------------------------------------------------

void app_heading_string(std::string* str, double h, int hownear) {
  int hdg = 360;
  // A NaN or infinite heading keeps the preset 360, since converting it to int would be undefined.
  if (std::isfinite(h)) {
    double w = std::fmod(h, 360.0);
    if (w < 0.0) w += 360.0;
    const int step = hownear > 0 ? hownear : 1;
    // Rounds to the nearest step: with step 10, 84 becomes 80 and 357 becomes 360. A heading of 3
    // rounds to 0, which the next line turns into 360.
    hdg = static_cast<int>(intround(static_cast<float>(w / step)) * step);
    if (hdg <= 0) hdg = 360;
  }
  *str += int_to_chr(hdg / 100 % 10);
  *str += ' ';
  *str += int_to_chr(hdg / 10 % 10);
  *str += ' ';
  *str += int_to_chr(hdg % 10);
}

void app_altimeter_string(std::string* str, float baro_inhg) {
  std::string num;
  if (con.metric_press) {
    *str += "area QNH ";
    int_to_str(intround(baro_inhg * con.hg_tomil), &num, 0, 0);
  } else {
    *str += "altimeter ";
    int_to_str(intround(baro_inhg * 100.0f), &num, 0, 0);
  }
  *str += num;
}

void app_wind_string(std::string* str, int wnd_dir, int wnd_spd, int shr_dir, int shr_spd) {
  // Calm and light winds are judged on wind plus gust increment, summed in a wider type so that
  // two large ints cannot overflow.
  const long long total = static_cast<long long>(wnd_spd) + shr_spd;
  if (total <= 0) {
    *str += "Wind calm";
    return;
  }
  if (total < 5) {
    *str += "Wind light and variable";
    return;
  }
  std::string num;
  // An increment above 5 knots is announced twice, as this alert and as the closing gust: wind 12
  // with increment 8 ends in "gust 20", the total and not the increment.
  if (shr_spd > 5) *str += "Wind shear alert. ";
  *str += "Wind ";
  app_heading_string(str, wnd_dir, 10);
  *str += " at ";
  int_to_str(wnd_spd, &num, 0, 0);
  *str += num;
  if (shr_dir > 10) {
    *str += " variable ";
    // The variation is applied to both sides: 350 with 20 is said as 330 to 010, the wrap past 360
    // being left to app_heading_string.
    app_heading_string(str, double(wnd_dir) - shr_dir, 10);
    *str += " to ";
    app_heading_string(str, double(wnd_dir) + shr_dir, 10);
  }
  if (shr_spd > 5) {
    *str += " gust ";
    int_to_str(static_cast<int>(total), &num, 0, 0);
    *str += num;
  }
}

// ---- call opening -----------------------------------------------------------------------------

void start_command_string(std::string* input, int us) {
  if (!input) return;
  std::string tail;
  if (us) {
    *input = std::string(atc.callsign_for_us, strnlen(atc.callsign_for_us, ATC_TEXT_CHARS));
    *input += ' ';
    // strnlen bounds the read by the array size, so a tail number that fills the array needs no
    // terminating zero.
    tail.assign(veh[0].tailnum, strnlen(veh[0].tailnum, sizeof veh[0].tailnum));
  } else {
    for (int i = 0; i < 3; i++) tail += code_to_char(int_rand(1, 10));
    tail += code_to_char(int_rand(1, 36));
    tail += code_to_char(int_rand(11, 36));
  }
  // Starts at the second character, so a drawn tail of five gives four words, and an empty or
  // one-character tail adds nothing.
  for (size_t i = 1; i < tail.size(); i++) {
    if (tail[i] == ' ') continue;
    // Must be fresh for each character: get_phonetic leaves it unchanged when there is no word,
    // and a shared string would repeat the previous one.
    std::string word;
    get_phonetic(tail[i], &word);
    *input += word;
    *input += ' ';
  }
}
