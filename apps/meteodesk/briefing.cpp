// The briefing's wording, its weather paragraphs over the report file, and the briefing file.
#include "apps/meteodesk/briefing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ios>

#include "apps/meteodesk/stg_struct.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/metar.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/util.h"
#include "platform/random.h"

// Shared by the functions below: spit_a_field leaves report times and weather in it,
// make_the_report stores the paragraphs, and MTD_briefing_text joins them.
mtd_briefing_struct mtd_brief;

namespace {

constexpr const char* SOURCE = "MTD_MAIN";
constexpr const char* BRIEFING_FILE = "Meteodesk.txt";
constexpr float DEPART_AFTER_REPORT_S = 1800.0f;  // departure half an hour after the report
constexpr float NM_PER_DEG_LAT = 60.0f;
constexpr float NM_PER_DEG_LON = 45.0f;           // the briefer's flat measure of a longitude degree
constexpr float HOURS_ON_THE_GROUND = 0.6f;       // taxi, climb and approach in the time en route

// Truncated toward zero, held to the int range; 0 for NaN.
long long trunc_ll(double v) {
  // NaN is the one value unequal to itself. It and the two bounds are dealt with before the cast,
  // because converting a double that does not fit a long long is undefined.
  if (!(v == v)) return 0;
  if (v >= 9.0e18) return 9000000000000000000LL;
  if (v <= -9.0e18) return -9000000000000000000LL;
  return static_cast<long long>(v);
}

// Nearest whole number, halves away from zero, held like trunc_ll.
long long round_ll(double v) { return trunc_ll(v < 0.0 ? v - 0.5 : v + 0.5); }

std::string num(long long v) { return std::to_string(v); }

bool finite(float v) { return std::isfinite(v); }

// The name of an airport record, bounded.
std::string airport_label(const vec_apt_struct& a) {
  // The id may fill its array without a terminating zero, so strnlen limits the read to the array.
  return a.apt_name + " (" + std::string(a.apt_id, strnlen(a.apt_id, sizeof a.apt_id)) + ")";
}

}  // namespace

// This also resets the departure time, which spit_a_field otherwise only ever raises, so an old
// late departure does not carry into a new briefing.
void MTD_reset_briefing() { mtd_brief = mtd_briefing_struct{}; }

// ---- decisions ----------------------------------------------------------------------------------

float MTD_cruise_speed(float Vno_kts, int engn_type) {
  // Starts from three quarters of Vno and scales by engine type. A Vno of 100 gives 75 for types
  // not listed, 82.5 for 0 and 1, 112.5 for 2 and 8, and 150 for 4 and 5.
  float factor = 1.0f;
  if (engn_type == 0 || engn_type == 1) factor = 1.1f;
  if (engn_type == 2 || engn_type == 8) factor = 1.5f;
  if (engn_type == 4 || engn_type == 5) factor = 2.0f;
  return Vno_kts * 0.75f * factor;
}

// Splits seconds into whole hours and the remaining whole minutes, dropping odd seconds: 5430
// gives 1 and 30. Both results are written through the pointers, which must not be null.
void sec_to_hrs_min(float sec, int* hrs, int* min) {
  // Beyond a few thousand years of seconds nothing sensible is left to say; hold it to the int.
  const long long s = std::clamp(trunc_ll(sec), -2147483647LL, 2147483647LL);
  *hrs = static_cast<int>(s / 3600);
  *min = static_cast<int>(s / 60 - 60 * (s / 3600));
}

std::string MTD_time_text(float sec) {
  int hrs = 0, min = 0;
  sec_to_hrs_min(sec, &hrs, &min);
  // Hours and minutes are joined as one number without leading zeros, so 5430 seconds reads "130".
  return num(static_cast<long long>(hrs) * 100 + min);
}

// Drops the last four characters, a dot and a three-letter extension, without checking what they
// are. Shorter names come back whole, which also keeps the subtraction from wrapping below zero.
std::string MTD_aircraft_title(const std::string& file_name) {
  if (file_name.size() < 4) return file_name;
  return file_name.substr(0, file_name.size() - 4);
}

// Rounds to tenths first and then splits, so a carry reaches the whole hours: 1.96 becomes 20
// tenths and reads "2.0". The remainder of a negative number is negative too, and llabs keeps a
// second minus sign out of the text.
std::string MTD_hours_text(float hours) {
  const long long tenths = round_ll(static_cast<double>(hours) * 10.0);
  return num(tenths / 10) + "." + num(std::llabs(tenths % 10));
}

std::string MTD_request_text(const mtd_request_in_struct& in) {
  std::string s = "Hello, this is " + in.tailnum + ", a " + MTD_aircraft_title(in.acf_file) +
                  ", planning a flight from " + in.dep_name + " to " + in.arr_name +
                  ". Estimated time of departure will be " + in.depart_time + " zulu, ";
  // Without a usable speed the time en route is left out, which also avoids dividing by zero. A
  // NaN speed fails the test and takes the same way.
  if (in.Vcruise_kts > 1.0f) {
    const float dn = (in.arr_lat - in.dep_lat) * NM_PER_DEG_LAT;
    const float de = (in.arr_lon - in.dep_lon) * NM_PER_DEG_LON;
    // Flat-earth distance over speed, plus the fixed allowance. Two degrees of latitude and none
    // of longitude make 120 miles; at 100 knots that is 1.2 + 0.6 = 1.8 hours.
    const float hours = std::sqrt(dn * dn + de * de) / in.Vcruise_kts + HOURS_ON_THE_GROUND;
    s += "estimating " + MTD_hours_text(hours) + " hours enroute at ";
  } else {
    s += "at ";
  }
  return s + num(trunc_ll(in.alt_ft)) + " feet, and requesting a standard.";
}

// Picks the opening of a paragraph: how_far is 0 for departure, 1 for en route and 2 for
// destination, and n counts from 1 to 6 to suit MTD_draw(6). Other values give an empty string, so
// the paragraph simply starts without one.
std::string MTD_lead_in(int how_far, int n) {
  static const char* const kDeparture[] = {
      "OK then, for your departure, ",        "All right, for your departure, ",
      "OK, for your departure airport, ",     "Let's see, for your departure area, ",
      "Stand by, for your departure, ",       "Well, for your departure region, "};
  static const char* const kEnroute[] = {
      "Enroute, ",                              "On the way, ",
      "Enroute lets look look at this one, ",   "On the way there we have, ",
      "Enroute let's look at this one... ",     "Lemme also give you this one... "};
  static const char* const kDestination[] = {
      "For your destination, ah, ",
      "For your destination, hmmm, ",
      "For your destination, let's see what I can find here, ",
      "For your destination, let's see what we've got here, ",
      "For your destination, hold on, ",
      "For your destination, well, "};
  if (n < 1 || n > 6) return "";
  if (how_far == 0) return kDeparture[n - 1];
  if (how_far == 1) return kEnroute[n - 1];
  if (how_far == 2) return kDestination[n - 1];
  return "";
}

std::string MTD_filler(int n) {
  static const char* const kFiller[] = {"Ah, ", "Let's see, ", "Let's see here, ", "OK... ",
                                        "Lemme see here... "};
  // The range 1 to 5 matches MTD_draw(5) in spit_a_field. Changing the number of phrases means
  // changing this test and that draw, along with MTD_wind_lead_in, which shares the same number.
  return n >= 1 && n <= 5 ? kFiller[n - 1] : "";
}

std::string MTD_wind_lead_in(int n) {
  static const char* const kWind[] = {"Now for the winds... ", "Let's check the winds... ", "OK, ",
                                      "For the winds... ", "Let's see what the wind is doing... "};
  return n >= 1 && n <= 5 ? kWind[n - 1] : "";
}

// Gives a whole number from 1 to n, provided PLAT_rand stays within 0 to 32767; the divisor 32768
// then keeps the quotient below n. For n = 6, a draw of 16384 gives 1 + 3 = 4.
int MTD_draw(int n) { return 1 + (PLAT_rand() * n) / 32768; }

// Expects bases in metres, already measured from the height the text is to speak of. Clear skies
// need both layers to be of type 0; an empty second layer is skipped.
std::string MTD_cloud_text(const int cld_type[2], const float base_m[2], float mtrstoft) {
  if (cld_type[0] == 0 && cld_type[1] == 0) return " is reporting clear skies, ";
  std::string layers;
  for (int k = 0; k < 2; ++k) {
    if (k == 1 && cld_type[1] == 0) continue;
    const float base_ft = base_m[k] * mtrstoft;
    // A base from a damaged settings file says nothing; the whole sky is then not reported.
    if (!finite(base_ft)) return " is reporting skies not reported, ";
    // Bases are rounded to the nearest hundred feet, so 3280 reads 3300. A base below the field,
    // possible once the elevation has been subtracted, is held at 0.
    layers += num(std::max(0LL, round_ll(base_ft / 100.0) * 100));
    switch (cld_type[k]) {
      case 1:
      case 3: layers += " scattered, "; break;
      case 4: layers += " broken, "; break;
      case 5: layers += " overcast, "; break;
      default: layers += " , "; break;
    }
  }
  return " is reporting skies " + layers;
}

std::string MTD_visibility_text(float vis_nm, int obsvis, int obsden, float temp_C) {
  // Written as a negated comparison so that NaN is caught along with zero and negative values.
  if (!(vis_nm > 0.0f) || !finite(vis_nm)) return "visibility not reported. ";
  std::string s;
  // The first limit that fits wins, so the order must stay ascending. From 1.1 upward the value is
  // rounded to whole miles: 4.6 reads "5 miles".
  if (vis_nm < 0.3f)
    s = "visibility only one-quarter mile";
  else if (vis_nm < 0.6f)
    s = "visibility about a half-mile";
  else if (vis_nm < 0.8f)
    s = "visibility three-quarters";
  else if (vis_nm < 1.1f)
    s = "visibility one mile";
  else
    s = "visibility " + num(round_ll(vis_nm)) + " miles";

  // Here 2 means thunderstorms and 1 precipitation, with obsden 1 to 3 choosing the strength. For
  // a found report, spit_a_field passes just 1 or -99, the latter ending in the haze test below.
  if (obsvis == 2) {
    if (obsden == 1) s += " in light ";
    if (obsden == 2) s += " in ";
    if (obsden == 3) s += " in severe ";
    s += "thunderstorms. ";
  } else if (obsvis == 1) {
    if (obsden == 1) s += " in light ";
    if (obsden == 2) s += " in moderate ";
    if (obsden == 3) s += " in heavy ";
    // Exactly 0 degrees counts as snow.
    s += temp_C > 0.0f ? " rain. " : " snow. ";
  } else {
    s += vis_nm < 7.0f ? " in haze. " : ". ";
  }
  return s;
}

// Values are cut toward zero, not rounded, so 12.9 reads 12. An unusable dewpoint is left out
// alone, but without a temperature the whole sentence goes.
std::string MTD_temperature_text(float temp_C, float dewp_C) {
  if (!finite(temp_C)) return "";
  if (!finite(dewp_C)) return "Temperature " + num(trunc_ll(temp_C)) + " C. ";
  return "Temperature " + num(trunc_ll(temp_C)) + " C, dewpoint " + num(trunc_ll(dewp_C)) + " C. ";
}

std::string MTD_wind_text(float dir_mag, float spd_kts, float gust_kts) {
  // A direction or speed of -1 or less, or one that is not finite, counts as no wind report and
  // yields no text.
  if (!finite(dir_mag) || !finite(spd_kts) || !(dir_mag > -1.0f) || !(spd_kts > -1.0f)) return "";
  if (spd_kts < 2.0f) return "Wind calm, ";
  if (spd_kts < 5.0f) return "Wind light and variable, ";
  // The direction goes to the nearest ten degrees, so 274 reads 270 and 276 reads 280, while the
  // speed is cut to whole knots.
  std::string s = "Wind " + num(round_ll(dir_mag / 10.0) * 10) + " at " + num(trunc_ll(spd_kts));
  // The gust is an increase over the steady wind, not a total: 12 knots with a gust value of 8
  // reads "gust 20".
  if (finite(gust_kts) && gust_kts > 0.0f)
    s += " gust " + num(trunc_ll(static_cast<double>(spd_kts) + gust_kts));
  return s + ", ";
}

std::string MTD_pressure_text(float sl_P_pas, float pasto_hg) {
  // The pressure is spoken in hundredths of an inch without a decimal point. At about 0.0002953
  // inches per pascal, 101325 Pa gives 29.92 and reads "2992".
  const double hundredths = static_cast<double>(sl_P_pas) * pasto_hg * 100.0;
  if (!(sl_P_pas > 0.0f) || !std::isfinite(hundredths)) return "barometric pressure not reported.";
  return "barometric pressure " + num(round_ll(hundredths)) + ". ";
}

// ---- the briefing over the globals ----------------------------------------------------------------

void MTD_hold_selections() {
  // With no airports this still yields 0, which is not a valid index then, so callers test vec_apt
  // for being empty first.
  const int last = std::max(0, static_cast<int>(vec_apt.size()) - 1);
  stg.dep_sel = intlim(stg.dep_sel, 0, last);
  stg.arr_sel = intlim(stg.arr_sel, 0, last);
}

// Appends one place's weather to paragraph, which already holds its lead-in, and returns the index
// of the airport named. With no airports it returns -1 and touches nothing. The lookup writes
// straight into atm, con and mtd_brief, so each call works over the values the one before it left
// there.
int spit_a_field(float lat, float lon, std::string* paragraph, int how_far) {
  if (vec_apt.empty()) return -1;
  MTD_hold_selections();
  mtd_briefing_struct& b = mtd_brief;
  int index = get_METAR(lat, lon, &b.z_time_sec_report, atm.cld_type, atm.base_h_MSL,
                        atm.tops_h_MSL, &atm.vis_rep, &b.wxr_obsvis, &b.wxr_obsden, &con.sl_T_cel,
                        &atm.dewp_sea_C, &atm.set_wind_dir_mag[0], &atm.set_wind_spd_kts[0],
                        &atm.set_shear_spd_kts[0], &b.wxr_baro);
  // A copy, because the fallback below subtracts the field elevation. Doing that to atm itself
  // would lower the bases again with each of the five calls.
  float base_m[2] = {atm.base_h_MSL[0], atm.base_h_MSL[1]};
  if (index >= 0 && index < static_cast<int>(vec_apt.size())) {
    con.sl_P_pas = b.wxr_baro * con.hg_topas;
    // The departure only moves later: a report at 36000 s puts it at 37800 s or after, and over
    // several calls the latest report decides.
    b.z_time_sec_depart =
        std::max(b.z_time_sec_depart, b.z_time_sec_report + DEPART_AFTER_REPORT_S);
    b.z_time_str_report = MTD_time_text(b.z_time_sec_report);
    b.z_time_str_depart = MTD_time_text(b.z_time_sec_depart);
    // Only rain or snow of some strength is briefed; a storm is briefed as that precipitation.
    b.wxr_obsvis = b.wxr_obsden > 1 ? 1 : -99;
  } else {
    // No usable report was found, so the weather comes from the current settings and the place is
    // named after the selected airport: the departure for how_far 0, otherwise the arrival.
    index = how_far == 0 ? stg.dep_sel : stg.arr_sel;
    // The dewpoint is estimated from visibility, two degrees of spread per nautical mile: 15
    // degrees with 5 miles gives 5.
    atm.dewp_sea_C = con.sl_T_cel - 2.0f * (atm.vis_rep * con.mtrstonm);
    // Settings hold bases above sea level; the briefing speaks of heights above the field.
    const float ele_m = vec_apt[static_cast<size_t>(stg.dep_sel)].ele * con.fttomtrs;
    for (float& base : base_m) base -= ele_m;
  }

  std::string& s = *paragraph;
  if (b.z_time_sec_report > 0.0f) s += "at " + b.z_time_str_report + " zulu, ";
  s += vec_apt[static_cast<size_t>(index)].apt_name;
  s += MTD_cloud_text(atm.cld_type, base_m, con.mtrstoft);
  s += MTD_visibility_text(atm.vis_rep * con.mtrstonm, b.wxr_obsvis, b.wxr_obsden, con.sl_T_cel);
  // One draw serves both the filler and the wind lead-in, so the phrases come in fixed pairs: 1
  // gives "Ah, " with "Now for the winds... ".
  const int r = MTD_draw(5);
  s += MTD_filler(r);
  s += MTD_temperature_text(con.sl_T_cel, atm.dewp_sea_C);
  s += MTD_wind_lead_in(r);
  s += MTD_wind_text(atm.set_wind_dir_mag[0], atm.set_wind_spd_kts[0], atm.set_shear_spd_kts[0]);
  s += MTD_pressure_text(con.sl_P_pas, con.pasto_hg);
  return index;
}

// Fills mtd_brief with five weather paragraphs and the request. It returns false, leaving the
// paragraphs as they were, when there are no airports or a selected one has no runway.
bool make_the_report() {
  if (vec_apt.empty()) return false;
  MTD_hold_selections();
  // These references are used until the request is built, so nothing called in between may resize
  // vec_apt.
  const vec_apt_struct& dep_apt = vec_apt[static_cast<size_t>(stg.dep_sel)];
  const vec_apt_struct& arr_apt = vec_apt[static_cast<size_t>(stg.arr_sel)];
  // A runway is what places an airport: without one there is nothing to describe.
  for (const vec_apt_struct* a : {&dep_apt, &arr_apt}) {
    if (!a->rwy.empty()) continue;
    __MACIBM_alert(mnw.top_win, "This airport has no runway, so it has no position:",
                   airport_label(*a), "I cannot give you a briefing for it.",
                   "Please choose another airport.", ALERT_WARN, SOURCE, __LINE__);
    return false;
  }
  int r[5];
  // One lead-in number per paragraph: r[0] for the departure, r[1] to r[3] en route and r[4] for
  // the arrival.
  for (int& v : r) v = MTD_draw(6);
  const float dep_lat = dep_apt.rwy[0].lat, dep_lon = dep_apt.rwy[0].lon;
  const float arr_lat = arr_apt.rwy[0].lat, arr_lon = arr_apt.rwy[0].lon;
  auto between = [](float a, float b, float w) { return (1.0f - w) * a + w * b; };

  mtd_briefing_struct& b = mtd_brief;
  // The assignment discards the previous briefing's paragraph; spit_a_field then appends to it.
  b.dep = MTD_lead_in(0, r[0]);
  spit_a_field(dep_lat, dep_lon, &b.dep, 0);
  std::string* enroute[3] = {&b.enr1, &b.enr2, &b.enr3};
  for (int k = 0; k < 3; ++k) {
    // The weights 0.25, 0.5 and 0.75 space three points evenly along the route. From latitude 40
    // to 44 they fall at 41, 42 and 43.
    const float w = 0.25f * static_cast<float>(k + 1);
    *enroute[k] = MTD_lead_in(1, r[k + 1]);
    spit_a_field(between(dep_lat, arr_lat, w), between(dep_lon, arr_lon, w), enroute[k], 1);
  }
  b.arr = MTD_lead_in(2, r[4]);
  spit_a_field(arr_lat, arr_lon, &b.arr, 2);

  mtd_request_in_struct in;
  in.tailnum = std::string(veh[0].tailnum, strnlen(veh[0].tailnum, sizeof veh[0].tailnum));
  in.acf_file = std::string(veh[0].name, strnlen(veh[0].name, sizeof veh[0].name));
  in.dep_name = dep_apt.apt_name;
  in.arr_name = arr_apt.apt_name;
  // Read after all five weather calls, since any of them may have moved the departure later.
  // Building the request earlier could quote an outdated time.
  in.depart_time = b.z_time_str_depart;
  in.dep_lat = dep_lat;
  in.dep_lon = dep_lon;
  in.arr_lat = arr_lat;
  in.arr_lon = arr_lon;
  in.Vcruise_kts = stg.Vcruise;
  in.alt_ft = stg.alt;
  b.req = MTD_request_text(in);
  return true;
}

std::string MTD_briefing_text() {
  const mtd_briefing_struct& b = mtd_brief;
  std::string text;
  // The request comes first although it is built last. Each part is followed by a blank line, even
  // an empty one.
  for (const std::string* p : {&b.req, &b.dep, &b.enr1, &b.enr2, &b.enr3, &b.arr})
    text += *p + "\n\n";
  return text;
}

// Returns 0 when there are no airports, the report cannot be made or the file cannot be opened;
// otherwise the result is that of ouf_close.
int MTD_write_briefing_file() {
  if (vec_apt.empty()) return 0;
  __MACIBM_alert(mnw.top_win,
                 "I will now create a file called 'Meteodesk.txt' with this briefing in it.",
                 "You may print it for reference during your flight.",
                 "This is common practice in real aviation.", "", ALERT_WARN, SOURCE, __LINE__);
  // The report is made before the file is touched, so a refused briefing leaves an earlier one in
  // place.
  if (!make_the_report()) return 0;

  // Plain text without a program-file header, through the same safe save as every file: a
  // temporary file, checked and renamed over the old briefing.
  std::string path = app_path + BRIEFING_FILE;
  set_dir_chars(&path);
  // The stream is shared with other saves, so leftover output and error flags are cleared before
  // it is opened again.
  ouf.discard();
  ouf.clear();
  ouf_is_bin = 0;
  ouf.open(path, std::ios::out);
  if (!ouf.is_open() || !ouf.good()) {
    ouf.discard();
    OUF_save_alert(path);
    return 0;
  }
  ouf << MTD_briefing_text();
  // Success is known only once the stream is closed, so the result of the close is passed on
  // instead of a fixed 1.
  return ouf_close();
}
