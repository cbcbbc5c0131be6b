// The default scenery's ground: a height field and the land use of a point, pure functions of the
// planet and the position, made from the project's own noise (no elevation or land-cover data).
//
// Earth: hills, a mountain ridge north-east of the default airport that reaches about 2,500 m,
// and a coast that runs north-south between 118.55 and 118.45 degrees west with open sea west of
// it (no island or shoal), so ships of the start region have some 40 km of water to sail in.
// Mars: rolling plains, crater bowls and ridges, no water. On both planets every default airport
// stands on a flat zone at its elevation: everything within 600 m of any of its runway, taxiway or
// helipad records (blast pads included), blending into the terrain over the next 2 km; a water
// aerodrome gets a lake at its elevation around its water runway.
#pragma once

// Land uses of the generated tiles.
enum terrain_use_enum {
  TUSE_WATER = 0,  // sea or lake
  TUSE_SAND,       // the first metres above the water
  TUSE_GRASS,
  TUSE_SCRUB,      // slopes above 15 degrees or ground above 1,200 m
  TUSE_ROCK,       // slopes above 30 degrees or ground above 2,400 m
  TUSE_TOWN,       // the ground under the town
  TUSE_MARS_SAND,
  TUSE_MARS_DUST,
  TUSE_MARS_ROCK,
  TUSE_COUNT
};

// What the generator knows of one point.
struct terrain_point_struct {
  double height;  // metres; 0 on water
  bool wet;       // sea or lake
  bool flat;      // inside an airport's level zone (within 600 m of its records)
};

// The ground at (lat, lon), degrees, of planet 0 (Earth) or 1 (Mars). Deterministic.
terrain_point_struct TERRAIN_point(int planet, double lat, double lon);

// The height alone, metres (water points 0).
double TERRAIN_height(int planet, double lat, double lon);

// The land use of a point with its height (metres) and slope (degrees). `in_town` marks the ground
// under the town of the default airport.
int TERRAIN_land_use(int planet, const terrain_point_struct& p, double slope_deg, bool in_town);

// The coast of the Earth start region: the longitude of the shore at a latitude, always between
// -118.55 and -118.45; the sea lies west of it.
double TERRAIN_coast_lon(double lat);

// The town south of the default airport: a box of latitude and longitude.
inline constexpr double TERRAIN_TOWN_LAT_S = 34.035, TERRAIN_TOWN_LAT_N = 34.065;
inline constexpr double TERRAIN_TOWN_LON_W = -117.275, TERRAIN_TOWN_LON_E = -117.215;
inline bool TERRAIN_in_town(double lat, double lon) {
  return lat >= TERRAIN_TOWN_LAT_S && lat <= TERRAIN_TOWN_LAT_N && lon >= TERRAIN_TOWN_LON_W &&
         lon <= TERRAIN_TOWN_LON_E;
}
