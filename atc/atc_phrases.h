// The phrase builders of the spoken air-traffic-control dialogue and the active-runway choice.
//
// Every controller message is an English sentence built in a std::string and handed to the
// speech service (soun.SPEECH_speakstring), which also shows it on screen. The builders below
// append one piece of standard phraseology each; only get_phonetic and the user's call opening
// replace the text. Digits of frequencies, codes, headings and runway numbers are written one by
// one with blanks so the voice reads them digit by digit ("1 2 1 point 3 0"); other numbers are
// plain decimal integers. Random choices draw from the project generator (int_rand, flt_rand).
// Main thread only; no state of their own.
#pragma once
#include <string>

// The phonetic word of '0'..'9' and 'A'..'Z' ("zero", "niner", "alpha", "x ray", ...); any other
// character (lower case included) leaves out unchanged.
void get_phonetic(char c, std::string* out);

// The generic traffic type table: below 10000 ft entries 0..17, at or above 11..25.
inline constexpr int ATC_PLANE_TYPES = 26;
extern const char* const ATC_PLANE_TYPE_NAMES[ATC_PLANE_TYPES];
void app_rand_plane(std::string* str, float alt_ft);

// "1 2 4 point 3 5" for f1 = 124, f2 = 35.
void app_freq(std::string* str, int f1, int f2);
// Four random octal digits with blanks between them ("4 0 7 1").
void app_squawk(std::string* str);

// The active runway of airport apt_wrl_use (index in vec_apt): runway index, direction (1 toward
// its first end's heading, -1 the other way), whether a localizer within 5 nm set the course and
// that localizer's index in vec_nav. With check_rwx the weather report's wind is used when real
// weather is on. An airport outside the list or without runways answers runway 0, direction 1,
// no localizer.
void get_active_rway(int apt_wrl_use, int* rwy_wrl_use, int* direction, int* ils_loc_found,
                     int* ILS_to_use, int check_rwx);
// "runway 0 9 left" and the like; nothing at all for an airport without runways.
void app_current_rway_string(std::string* str, int apt_wrl_use, int check_rwx);

// The heading rounded to a multiple of hownear, said as three digits ("0 8 5"; 0 is "3 6 0").
// Takes any real value: a non-finite heading is said "3 6 0".
void app_heading_string(std::string* str, double h, int hownear);
// "altimeter 2992" or, with metric pressure, "area QNH 1013".
void app_altimeter_string(std::string* str, float baro_inhg);
// Wind report: direction (magnetic degrees), speed and gust increment (knots), direction
// variation (degrees).
void app_wind_string(std::string* str, int wnd_dir, int wnd_spd, int shr_dir, int shr_spd);

// Opens a radio call. For the user (us non-zero) the text becomes the user's call sign, a blank
// and the tail number of aircraft 0; for other traffic the caller's text stays and a random
// five-character tail number is drawn. The tail's characters after the first are said as
// phonetic words, each followed by a blank (a character without a word gives only the blank).
void start_command_string(std::string* input, int us);

// Shared by the controller and the broadcast: the two ends' wrap of an angle into -180..180,
// done with fmod so that huge or non-finite values end (NaN stays NaN).
double ATC_wrap180(double deg);
