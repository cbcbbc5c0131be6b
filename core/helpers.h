// Small framework helpers many subsystems share: the clocks and the frame profile, the wind
// layer randomisation, runway light codes and end names, the grid-north offset, scenery tile
// names, the identifier lookup, display helpers, the 38-character knob code, one-character case
// changes and the check of an aircraft path taken from outside.
//
// Each named entry point reads the global records it needs; the work is done by a form that
// takes the records (or the values) as arguments, which is what the tests call.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

struct atm_struct;
struct vec_apt_struct;
struct vec_nav_struct;
struct vec_fix_struct;

// ---- clocks and profiling ---------------------------------------------------------------------

// Wall-clock seconds since the program started (monotonic).
float time_sec();

// The tick count remembered by del_time and profile_chart (one value shared by both), in
// microseconds; and the clock time of the last closing profile mark, seconds.
extern int64_t ms1;
extern float tot_duration;

// Appends one profile mark to the error log unless a window is open: the first character of
// loc, a blank, the milliseconds since the previous mark (no decimals, at least 3 characters)
// and a tab; a closing mark (is_last) then adds "TOT: ", the seconds since the previous closing
// mark (2 decimals) and " sec" with a line end.
void profile_chart(const char* loc, int is_last);
// The same on any stream, with the clock readings given.
void profile_chart(std::ostream& out, const char* loc, int is_last, int64_t now_us, float now_s);

// ---- wind layers ------------------------------------------------------------------------------

// Blends newpart of a fresh random target into each of the three wind layers (layer 0 first,
// five draws per layer). The spread grows with wind_tbl^1.5; a wind_tbl that is not a positive
// number gives no spread, and a value that is not a number is stored as 0.
void assign_wind_tbl(float newpart);
void assign_wind_tbl(atm_struct& atm, float newpart);

// ---- runways ----------------------------------------------------------------------------------

// Splits a runway's lights code (1000 x end 0 + end 1) into the glide-slope indicator, runway
// light and approach light types of both ends (element 0 and 1 of each array).
void code_to_lgts(int* gls, int* rwy, int* app, int code);

// The display names of both ends of runway rwy_wrl of airport apt_wrl, built from its stored
// number: "0 9 L" and "2 7 R" (blank between the characters) in every program but Geoweave,
// whose names have no blanks ("09L", "27R"). An index outside the lists gives empty names.
void get_rway_strings(int apt_wrl, int rwy_wrl, std::string* ret_str1, std::string* ret_str2);
// The same from the three stored characters.
void rway_names_from_num(const char num_str[3], int spaced, std::string* ret_str1,
                         std::string* ret_str2);

// Degrees between true north and the local grid north at a point of the loaded region.
float z_north_os(float lat, float lon);
float z_north_os(float lat, float lon, float lon_wes, int planet, float degtorad);

// ---- scenery tiles ----------------------------------------------------------------------------

// The 19-character relative path of the tile with south-west corner (lat_file, lon_file):
// 10-degree folder, '\', tile, ".zad", e.g. "+40-080\+42-072.zad".
void return_latlon_str_ENV(int lat_file, int lon_file, std::string* lookup_name);

// ---- identifier lookup ------------------------------------------------------------------------

// Finds the airport (type_req 1), fix (11) or navaid of kind type_req with identifier id_req
// nearest (lat_des, lon_des), in degrees; stores its index and returns 1, or returns 0 and leaves
// the index alone. A padded identifier loses a blank in fourth and then in third place. Type 13
// is index 0 and found.
int get_index_from_id(const std::string& id_req, int type_req, int* navapt_wrl_use, float lat_des,
                      float lon_des);
int get_index_from_id(const std::string& id_req, int type_req, int* navapt_wrl_use, float lat_des,
                      float lon_des, const std::vector<vec_apt_struct>& apts,
                      const std::vector<vec_nav_struct>& navs,
                      const std::vector<vec_fix_struct>& fixes);

// ---- display helpers --------------------------------------------------------------------------

// Decimals to show for the magnitude of val: 4 up to 9.9, then 3, 2, 1 and 0 above 9999.9.
int dec_needed(float val);

// 0.5 + 0.5 sin(4 (t + offset)): a 0..1 ratio repeating every pi/2 seconds of simulation time.
float pulse(float offset);
float pulse(float totl_time, float offset);

// ---- characters -------------------------------------------------------------------------------

// The knob code: 0 blank, 1..10 '0'..'9', 11..36 'A'..'Z', 37 '-'. Any other code gives '0';
// any other character gives 1 (the code of '0').
char code_to_char(int code);
int char_to_code(char c);

// Lowers (raises) one ASCII letter in place; anything else is left as it is.
void xchr_to_lower(char* chr);
void xchr_to_upper(char* chr);

// ---- paths from outside -----------------------------------------------------------------------

// Accepts a partial path that a scenery file names (a library export, a texture, an object or a
// definition) only when it stays below the folder it is joined to: not empty, not beginning with
// a separator (':', '/' or '\'), without NUL or other control bytes, and without a ".."
// component between separators.
bool scenery_path_is_safe(const std::string& path);
