// The briefing: six paragraphs in a pilot's and a briefer's words, a request and the weather at
// five points of the straight route, and the file the briefing is saved to.
//
// The wording decisions are pure functions over values (tested without a window); the entry
// points work on the globals: `stg` and `vec_apt` for the route, `veh[0]` for the aircraft, and
// the weather values in memory (`atm`, `con` and the report state below), which every report found
// overwrites and which hold the simulator's settings until the first report is found.
// Main thread only (the draws take the project generator).
#pragma once
#include <string>

// What the briefings of one run keep.
struct mtd_briefing_struct {
  // The six paragraphs of the last briefing; empty until the first.
  std::string req, dep, enr1, enr2, enr3, arr;
  float z_time_sec_report = 0.0f;  // time of the last report used, s after midnight UTC
  float z_time_sec_depart = 0.0f;  // planned departure: never earlier than a report seen + 30 min
  std::string z_time_str_report;   // the two times as briefed (hours x 100 + minutes)
  std::string z_time_str_depart;
  int wxr_obsvis = 0;     // weather kind as briefed: 1 rain or snow, 2 thunderstorms, else none
  int wxr_obsden = 0;     // its intensity 1..3
  float wxr_baro = 0.0f;  // altimeter setting of the last report, inches of mercury
};

extern mtd_briefing_struct mtd_brief;

// Back to the start of a run: no paragraphs, no report seen.
void MTD_reset_briefing();

// ---- decisions ----------------------------------------------------------------------------------

// Cruise speed, knots, from the maximum structural cruising speed Vno and the first engine's
// type: 0.75 Vno, times 1.1 for piston engines (0, 1), 1.5 for turboprops (2, 8), 2.0 for jets
// (4, 5), 1 for electric motors and rockets (3, 6, 7) and unknown types.
float MTD_cruise_speed(float Vno_kts, int engn_type);

// Whole hours and minutes of a time in seconds (truncated toward zero); hours are not wrapped
// at 24.
void sec_to_hrs_min(float sec, int* hrs, int* min);

// A time as briefed: hours x 100 + minutes without leading zeros ("945", "2420").
std::string MTD_time_text(float sec);

// The aircraft's name as spoken: the file name without its four-character extension; a name of
// fewer than four characters whole.
std::string MTD_aircraft_title(const std::string& file_name);

// Hours en route to the nearest tenth: "2.0" for 1.97 and for 2.04.
std::string MTD_hours_text(float hours);

struct mtd_request_in_struct {
  std::string tailnum, acf_file, dep_name, arr_name, depart_time;
  float dep_lat, dep_lon, arr_lat, arr_lon;  // degrees
  float Vcruise_kts, alt_ft;
};
// The request: aircraft, route, departure time, (with a cruise speed above 1 kt) the time en
// route for the flat distance sqrt((60 dlat)^2 + (45 dlon)^2) nm plus 0.6 h, and the altitude.
std::string MTD_request_text(const mtd_request_in_struct& in);

// The briefer's opening phrases, n 1..6 (how_far 0 departure, 1 en route, 2 destination), and for
// one draw n 1..5 the filler before the temperature and the opening of the wind. "" out of range.
std::string MTD_lead_in(int how_far, int n);
std::string MTD_filler(int n);
std::string MTD_wind_lead_in(int n);

// One of n, 1..n, from the project generator.
int MTD_draw(int n);

// Sky: " is reporting clear skies, " when both types are 0; else each layer whose type is not 0,
// its base in feet to the nearest 100 and never below 0, then its cover. A base that is not a
// finite number is not reported.
std::string MTD_cloud_text(const int cld_type[2], const float base_m[2], float mtrstoft);

// Visibility (nautical miles; 0 or less, or not finite: not reported) and the weather in it; the
// precipitation is snow at a temperature of 0 C or less.
std::string MTD_visibility_text(float vis_nm, int obsvis, int obsden, float temp_C);

// "Temperature t C, dewpoint d C. " truncated; nothing when the temperature is not finite, and
// the temperature alone when the dew point is not.
std::string MTD_temperature_text(float temp_C, float dewp_C);

// The wind: calm below 2 kt, light and variable below 5, else direction to the nearest 10 degrees,
// speed and gust. Nothing when direction or speed is -1 or less, or not finite.
std::string MTD_wind_text(float dir_mag, float spd_kts, float gust_kts);

// The altimeter setting in hundredths of an inch of mercury ("2992"); not reported at 0 Pa or
// less, or when not finite.
std::string MTD_pressure_text(float sl_P_pas, float pasto_hg);

// ---- the briefing over the globals ----------------------------------------------------------------

// Appends the weather near (lat, lon) to a paragraph that holds its opening: from the nearest
// report, or without one from the values in memory described at the departure airport (how_far 0)
// or the destination (1, 2). Returns the airport index described; -1, with nothing appended,
// when there are no airports.
int spit_a_field(float lat, float lon, std::string* paragraph, int how_far);

// Holds both selections within the airport list (0 with no airports).
void MTD_hold_selections();

// Builds all six paragraphs. With no airports nothing happens; when the departure or destination
// has no runway (no position), a type-2 alert names it and the paragraphs stay. Returns whether a
// briefing was made.
bool make_the_report();

// The six paragraphs as the briefing file holds them, each followed by two line feeds.
std::string MTD_briefing_text();

// Menu 300: a notice, a new briefing, and the briefing saved safely to app_path "Meteodesk.txt"
// (a failed save is the save alert, the old file intact; the screen keeps the new briefing).
// With no airports nothing happens. Returns 1 when the file was written.
int MTD_write_briefing_file();
