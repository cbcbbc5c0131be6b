// Records of the navigation data: airports with their runways, start locations and windsocks,
// navaids, fixes and airway segments.
//
// The global lists `vec_apt`, `vec_nav`, `vec_fix`, `vec_loa` and `vec_hia` hold them by value and
// are refilled whenever a planet's data is read. A record's position in its list is its identity
// (the lookup hashes, the region lists and the GPS selections keep positions). The navaid and fix
// lists are filled on a worker thread while the main thread waits for it; after that all of them
// belong to the main thread.
//
// Fixed character fields keep their sizes; every copy into them is bounded. Number fields of the
// records that own strings start at zero; the plain records are zero when value-initialised.
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

inline constexpr int APT_ID_CHARS = 5;    // `apt_id`: the id, NUL bytes after a shorter one
inline constexpr int RWY_NUM_CHARS = 3;   // `num_str`: end 0's designator, no terminator
inline constexpr int NAV_ID_CHARS = 5;    // `nav_id`: at most four characters and a NUL
inline constexpr int NAV_NAME_MAX = 39;   // longest `nav_name` kept
inline constexpr int FIX_NAME_CHARS = 6;  // `fix_name`: at most five characters and a NUL

// One runway, taxiway or helipad. Lengths and widths are metres in the simulator and feet in the
// tools, which keep the file's units.
struct vec_rwy_struct {
  int32_t i_code;   // lighting code: thousands for one end, the remainder below 1000 the other
  int32_t geo_ind;  // index of its built geometry in `vec_rwy_geo`, run time
  float lat, lon;   // midpoint between the two ends, degrees
  float roughness;  // 0..1
  float psi_true;   // heading from end 0 to end 1, degrees true
  float len;        // distance between the two ends, blast pads not included
  float width;
  float disp;   // displaced thresholds in feet, packed: whole part end 0, fraction x 10000 end 1
  float blast;  // blast pads in feet, packed the same way
  char num_str[RWY_NUM_CHARS];  // end 0's number and letter; a shorter number has NULs after it
  unsigned char surf_tex;       // surface as a terrain texture code
  unsigned char shoulder;       // 0..2
  unsigned char markings;       // 0..3
  unsigned char dis_signs;      // distance-remaining signs, 0 or 1
};

// One start location of an airport.
struct vec_sta_struct {
  float lat = 0, lon = 0;  // degrees
  float psi = 0;           // heading, degrees
  std::string sta_name;
};

// One windsock.
struct vec_soc_struct {
  unsigned char lit;
  float lat, lon;     // degrees
  float soc_xyz[3];   // local position, run time
};

// One airport. Copying copies the strings and the three lists too.
struct vec_apt_struct {
  unsigned char in_reg = 0;    // 1 while the airport lies in the loaded region
  unsigned char atc_twr = 0;   // control tower
  unsigned char apt_type = 0;  // head row code: 1, 16, 17 or 20
  char apt_id[APT_ID_CHARS] = {};
  std::string apt_name;
  float ele = 0;                            // elevation
  float twr_lat = 0, twr_lon = 0, twr_hgt = 0;  // tower viewpoint
  float bcn_lat = 0, bcn_lon = 0;           // rotating beacon
  unsigned char bcn_typ = 0;
  float bcn_xyz[3] = {};  // beacon's local position, run time
  // In memory only: a tower or beacon row was read (or added in the editor), so it is written
  // back even when its position lies within 0.01 degrees of the equator or the prime meridian.
  unsigned char has_twr = 0;
  unsigned char has_bcn = 0;
  // The seven radio frequencies as the file gives them (0: none), each with its name.
  uint16_t int_AWOS = 0;
  std::string str_AWOS;
  uint16_t int_unicom = 0;
  std::string str_unicom;
  uint16_t int_clearance = 0;
  std::string str_clearance;
  uint16_t int_ground = 0;
  std::string str_ground;
  uint16_t int_tower = 0;
  std::string str_tower;
  uint16_t int_approach = 0;
  std::string str_approach;
  uint16_t int_departure = 0;
  std::string str_departure;
  std::vector<vec_rwy_struct> rwy;
  std::vector<vec_sta_struct> sta;
  std::vector<vec_soc_struct> soc;
};

// One navaid.
struct vec_nav_struct {
  int32_t type = 0;  // kind: 2 NDB, 3 VOR, 4 localizer, 6 glide slope, 7..9 markers, 12 DME, ...
  int32_t frq = 0;   // frequency as in the file (10800 is 108.00 MHz); 0 for marker beacons
  float lat = 0, lon = 0;     // degrees
  float ele = 0;              // elevation, metres in the simulator, feet in the scenery editor
  float sqr_range_deg = 0;    // square of the reception radius in degrees
  float psi_true = 0;         // heading, degrees true; glide slopes keep the value as read
  char nav_id[NAV_ID_CHARS] = {};
  std::string nav_name;       // at most NAV_NAME_MAX characters
  uint8_t in_reg = 0;         // 1 while the navaid lies inside the loaded region
};

// One named fix; copied as plain bytes.
struct vec_fix_struct {
  float lat, lon;  // decimal degrees, north and east positive
  char fix_name[FIX_NAME_CHARS];
};

// One airway segment: element 0 is its first end, element 1 its second.
struct vec_awy_struct {
  float lat[2] = {}, lon[2] = {};  // decimal degrees
  std::string awy_name;
};

static_assert(std::is_trivial_v<vec_rwy_struct>);
static_assert(std::is_trivial_v<vec_soc_struct>);
static_assert(std::is_trivial_v<vec_fix_struct>);

// Defined with the other globals in core/hl_types.cpp.
extern std::vector<vec_awy_struct> vec_loa, vec_hia;
extern std::vector<vec_fix_struct> vec_fix;
extern std::vector<vec_nav_struct> vec_nav;
extern std::vector<vec_apt_struct> vec_apt;
