// What each Earth tile of the default scenery holds above its ground: the default airport's
// buildings, the town south of it with its streets and water tower, a highway along the valley,
// a power line up to the mast on the ridge, villages and forests elsewhere. Everything is a pure
// function of the tile, placed on the generated height field.
#include "tools/datagen/scenery_content.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include "tools/zad/zad_scene.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/terrain_gen.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMetresPerDeg = 6378145.0 * kPi / 180.0;

// Definition indices of the tiles' tables.
enum { O_TOWER, O_HANGAR, O_TERMINAL, O_FUEL, O_WATER_TOWER, O_MAST, O_SHED };
enum { P_HOUSE, P_OFFICE, P_TERMINAL, P_FOREST };

// Road subtypes of the road network definition: the highway and the power line are kept at road
// density 1, the two-lane streets from density 2.
constexpr int kHighway = 2;
constexpr int kStreet = 30;
constexpr int kPowerLine = 54;

// The default airport's tile.
constexpr int kAirportLat = 34, kAirportLon = -118;

// The table of random ratios as every start fills it: the suite's generator from its first seed.
const std::array<float, 10000>& ratios() {
  static const std::array<float, 10000> table = [] {
    std::array<float, 10000> t{};
    uint32_t seed = 1;
    for (float& r : t) {
      seed = seed * 214013u + 2531011u;
      r = static_cast<float>(static_cast<int>((seed >> 16) & 0x7fffu)) * 0.9999f / 32767.0f;
    }
    return t;
  }();
  return table;
}

uint32_t hash(int a, int b, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(a) * 0x9E3779B1u ^ (static_cast<uint32_t>(b) + 0x7F4A7C15u) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}
double unit(uint32_t h) { return static_cast<double>(h & 0xFFFFFFu) / 16777216.0; }

double metres_per_deg_lon(double lat) { return kMetresPerDeg * std::cos(lat * kPi / 180.0); }

double height(double lat, double lon) { return TERRAIN_height(0, lat, lon); }

// Steepest slope of the height field at a point, degrees.
double slope_deg(double lat, double lon) {
  const double d = 40.0;
  const double dlat = d / kMetresPerDeg, dlon = d / metres_per_deg_lon(lat);
  const double gx = (height(lat, lon + dlon) - height(lat, lon - dlon)) / (2 * d);
  const double gz = (height(lat + dlat, lon) - height(lat - dlat, lon)) / (2 * d);
  return std::atan(std::sqrt(gx * gx + gz * gz)) * 180.0 / kPi;
}

// Ground fit for building: dry, outside the airports' zones, not steep.
bool buildable(double lat, double lon, double max_slope) {
  const terrain_point_struct p = TERRAIN_point(0, lat, lon);
  return !p.wet && !p.flat && p.height > 20.0 && slope_deg(lat, lon) <= max_slope;
}

// A point of the airport's frame: metres along runway 06/24 from its midpoint (towards 24's end)
// and across it (positive to the north-west, the ramp's side).
void airport_point(double along, double across, double* lat, double* lon) {
  const double psi = DATAGEN_ksbd_runway_true_deg() * kPi / 180.0;
  const double east = along * std::sin(psi) - across * std::cos(psi);
  const double north = along * std::cos(psi) + across * std::sin(psi);
  *lat = DATAGEN_KSBD_LAT + north / kMetresPerDeg;
  *lon = DATAGEN_KSBD_LON + east / metres_per_deg_lon(DATAGEN_KSBD_LAT);
}

// A rectangle footprint of w (east) by d (north) metres around a point, rotated by `rot` degrees
// clockwise from north, as (longitude, latitude) points clockwise seen from above.
std::vector<std::pair<double, double>> footprint(double lat, double lon, double w, double d, double rot) {
  const double a = rot * kPi / 180.0;
  const double mx = metres_per_deg_lon(lat);
  std::vector<std::pair<double, double>> out;
  const double cs[4][2] = {{-w / 2, d / 2}, {w / 2, d / 2}, {w / 2, -d / 2}, {-w / 2, -d / 2}};
  for (const auto& c : cs) {
    const double e = c[0] * std::cos(a) + c[1] * std::sin(a);
    const double n = -c[0] * std::sin(a) + c[1] * std::cos(a);
    out.push_back({lon + e / mx, lat + n / kMetresPerDeg});
  }
  return out;
}

zad_scene_road_point_struct road_point(double lat, double lon, uint32_t node) {
  zad_scene_road_point_struct p;
  p.lat = lat;
  p.lon = lon;
  p.ele = std::max(0.0, height(lat, lon));
  p.node = node;
  return p;
}

// Node numbers of a tile's junctions by position, so chains meeting there share one junction.
class node_table_class {
 public:
  uint32_t at(double lat, double lon) {
    const auto key = std::make_pair(std::llround(lat * 1e6), std::llround(lon * 1e6));
    auto it = ids_.find(key);
    if (it != ids_.end()) return it->second;
    const uint32_t id = static_cast<uint32_t>(ids_.size()) + 1;
    ids_[key] = id;
    return id;
  }

 private:
  std::map<std::pair<long long, long long>, uint32_t> ids_;
};

// ---- the town -----------------------------------------------------------------------------------

constexpr double kStreetLats[3] = {34.040, 34.050, 34.060};
constexpr double kAvenueLons[5] = {-117.266, -117.254, -117.242, -117.230, -117.218};
constexpr double kStreetWest = -117.272, kStreetEast = -117.218;
constexpr double kWaterTowerLat = 34.0455, kWaterTowerLon = -117.2475;

double highway_lat(double lon) { return 34.0735 + 0.0015 * std::sin((lon + 118.0) * 7.0); }

struct placement_struct {
  int def;
  double lat, lon, rot;
};

struct tile_work_struct {
  zad_scene_struct* scene;
  node_table_class nodes;
  std::vector<placement_struct> must_keep;
  std::vector<placement_struct> optional;
};

void add_town(tile_work_struct& w) {
  zad_scene_struct& s = *w.scene;
  const double mx = metres_per_deg_lon(34.05);
  // Houses on both sides of the three streets, offices near the middle of the middle one, each
  // with a shed behind it.
  for (int row = 0; row < 3; ++row)
    for (int side = -1; side <= 1; side += 2)
      for (double lon = kStreetWest + 0.0006; lon < kStreetEast - 0.0003; lon += 0.0012) {
        bool by_avenue = false;
        for (double a : kAvenueLons) by_avenue = by_avenue || std::fabs(lon - a) < 0.0004;
        const double lat = kStreetLats[row] + side * 34.0 / kMetresPerDeg;
        if (by_avenue) continue;
        if (std::fabs(lat - kWaterTowerLat) < 0.0006 && std::fabs(lon - kWaterTowerLon) < 0.0008) continue;
        const uint32_t h = hash(static_cast<int>(lon * 1e4), row * 2 + side, 5u);
        const bool office = row == 1 && std::fabs(lon + 117.245) < 0.008;
        const double rot = side > 0 ? 0.0 : 180.0;
        if (office) {
          s.shapes.push_back({P_OFFICE, static_cast<uint16_t>(12 + h % 19),
                              {footprint(lat + side * 8.0 / kMetresPerDeg, lon, 32, 20, rot)}});
        } else {
          s.shapes.push_back({P_HOUSE, static_cast<uint16_t>(6 + h % 3), {footprint(lat, lon, 12, 9, rot)}});
          w.optional.push_back({O_SHED, lat + side * 22.0 / kMetresPerDeg, lon + 4.0 / mx, rot});
        }
      }
  w.must_keep.push_back({O_WATER_TOWER, kWaterTowerLat, kWaterTowerLon, 0.0});

  // The streets: each east-west street with a junction at every avenue it crosses; each avenue
  // from the town's south edge up to the highway, with a junction at every street.
  std::vector<double> junctions(std::begin(kAvenueLons), std::end(kAvenueLons));
  junctions.push_back(kStreetWest);
  junctions.push_back(kStreetEast);
  std::sort(junctions.begin(), junctions.end());
  junctions.erase(std::unique(junctions.begin(), junctions.end()), junctions.end());
  std::vector<double> lons = junctions;
  for (double lon = kStreetWest + 0.002; lon < kStreetEast; lon += 0.002) {
    bool near = false;
    for (double j : junctions) near = near || std::fabs(lon - j) < 0.001;
    if (!near) lons.push_back(lon);
  }
  std::sort(lons.begin(), lons.end());
  for (double lat : kStreetLats) {
    zad_scene_chain_struct c{0, kStreet, {}};
    for (double lon : lons) {
      const bool junction = std::find(junctions.begin(), junctions.end(), lon) != junctions.end();
      c.points.push_back(road_point(lat, lon, junction ? w.nodes.at(lat, lon) : 0));
    }
    s.chains.push_back(c);
  }
  for (double lon : kAvenueLons) {
    zad_scene_chain_struct c{0, kStreet, {}};
    c.points.push_back(road_point(34.036, lon, w.nodes.at(34.036, lon)));
    for (double lat : kStreetLats) c.points.push_back(road_point(lat, lon, w.nodes.at(lat, lon)));
    const double top = highway_lat(lon);
    c.points.push_back(road_point((34.060 + top) / 2.0, lon, 0));
    c.points.push_back(road_point(top, lon, w.nodes.at(top, lon)));
    s.chains.push_back(c);
  }
}

// The highway along the valley south of the airport, across the whole tile, joined by the town's
// avenues.
void add_highway(tile_work_struct& w) {
  std::vector<double> lons;
  for (int i = 0; i <= 98; ++i) lons.push_back(-117.995 + 0.01 * i);
  for (double a : kAvenueLons) lons.push_back(a);
  std::sort(lons.begin(), lons.end());
  zad_scene_chain_struct c{0, kHighway, {}};
  for (size_t i = 0; i < lons.size(); ++i) {
    bool junction = i == 0 || i + 1 == lons.size();
    for (double a : kAvenueLons) junction = junction || lons[i] == a;
    // Shape points too close to a junction are left out.
    if (!junction) {
      bool near = false;
      for (double a : kAvenueLons) near = near || std::fabs(lons[i] - a) < 0.002;
      if (near) continue;
    }
    const double lat = highway_lat(lons[i]);
    c.points.push_back(road_point(lat, lons[i], junction ? w.nodes.at(lat, lons[i]) : 0));
  }
  w.scene->chains.push_back(c);
}

// The power line from the town's north-east corner to the mast on the ridge.
void add_power_line(tile_work_struct& w) {
  double mlat, mlon;
  DATAGEN_radio_mast_position(&mlat, &mlon);
  const double lat0 = 34.062, lon0 = -117.212;
  const int steps = 40;
  zad_scene_chain_struct c{0, kPowerLine, {}};
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    // The pylons stand a little away from the mast itself.
    const double f = t * 0.995;
    const double lat = lat0 + (mlat - lat0) * f, lon = lon0 + (mlon - lon0) * f;
    c.points.push_back(road_point(lat, lon, i == 0 || i == steps ? w.nodes.at(lat, lon) : 0));
  }
  w.scene->chains.push_back(c);
  w.must_keep.push_back({O_MAST, mlat, mlon, 0.0});
}

// The airport's buildings along the ramp, north-west of the runway.
void add_airport(tile_work_struct& w) {
  const double runway = DATAGEN_ksbd_runway_true_deg();
  const double turn = runway - 60.0;
  // The tower where the airport file has it, turned with the airport.
  double lat = 34.0990, lon = -117.2370;
  DATAGEN_turn_point(turn, DATAGEN_KSBD_LAT, DATAGEN_KSBD_LON, &lat, &lon);
  w.must_keep.push_back({O_TOWER, lat, lon, 150.0 + turn});
  for (double along : {-380.0, -300.0, -220.0}) {
    airport_point(along, 440.0, &lat, &lon);
    w.must_keep.push_back({O_HANGAR, lat, lon, runway});
  }
  airport_point(-110.0, 430.0, &lat, &lon);
  w.must_keep.push_back({O_TERMINAL, lat, lon, runway});
  airport_point(210.0, 420.0, &lat, &lon);
  w.must_keep.push_back({O_FUEL, lat, lon, runway});
  // A second terminal building of the facade kind.
  airport_point(95.0, 425.0, &lat, &lon);
  w.scene->shapes.push_back({P_TERMINAL, 11, {footprint(lat, lon, 70, 26, runway)}});
}

// Farm sheds over the tile's open land.
void add_farms(tile_work_struct& w, int count) {
  const zad_scene_struct& s = *w.scene;
  for (int k = 0; k < count * 4 && count > 0; ++k) {
    const uint32_t h = hash(s.lat_sw * 1000 + k, s.lon_sw, 9u);
    const double lat = s.lat_sw + 0.02 + 0.96 * unit(h);
    const double lon = s.lon_sw + 0.02 + 0.96 * unit(hash(k, s.lat_sw, h));
    if (TERRAIN_in_town(lat, lon) || !buildable(lat, lon, 10.0) || height(lat, lon) > 1200.0) continue;
    w.optional.push_back({O_SHED, lat, lon, static_cast<double>(h % 360)});
    if (--count == 0) break;
  }
}

// Two villages: a street with houses on both sides, on gentle dry ground.
void add_villages(tile_work_struct& w) {
  zad_scene_struct& s = *w.scene;
  int made = 0;
  for (int k = 0; k < 60 && made < 2; ++k) {
    const uint32_t h = hash(s.lat_sw, s.lon_sw * 100 + k, 13u);
    const double lat = s.lat_sw + 0.1 + 0.8 * unit(h);
    const double lon = s.lon_sw + 0.1 + 0.8 * unit(hash(k, s.lon_sw, h));
    const double mx = metres_per_deg_lon(lat);
    const double half = 300.0 / mx;
    bool ok = height(lat, lon) < 1200.0;
    for (double dl = -half; dl <= half && ok; dl += half / 2)
      for (double dn : {-60.0, 0.0, 60.0}) ok = ok && buildable(lat + dn / kMetresPerDeg, lon + dl, 8.0);
    if (!ok) continue;
    ++made;
    zad_scene_chain_struct c{0, kStreet, {}};
    for (int i = 0; i <= 6; ++i) {
      const double l = lon - half + i * half / 3;
      c.points.push_back(road_point(lat, l, i == 0 || i == 6 ? w.nodes.at(lat, l) : 0));
    }
    s.chains.push_back(c);
    for (int i = 0; i < 8; ++i)
      for (int side = -1; side <= 1; side += 2) {
        const double l = lon - half + (i + 0.5) * half / 4;
        const double la = lat + side * 30.0 / kMetresPerDeg;
        const uint32_t hh = hash(i, side, h);
        s.shapes.push_back({P_HOUSE, static_cast<uint16_t>(5 + hh % 4),
                            {footprint(la, l, 11, 9, side > 0 ? 0.0 : 180.0)}});
        w.optional.push_back({O_SHED, la + side * 20.0 / kMetresPerDeg, l, side > 0 ? 0.0 : 180.0});
      }
  }
}

// Forests: up to 40 blocks of about 0.2 km2 on grass and scrub between 400 and 1,800 m.
void add_forests(tile_work_struct& w) {
  zad_scene_struct& s = *w.scene;
  const int cells = 16;
  std::vector<std::pair<uint32_t, int>> order;
  for (int i = 0; i < cells * cells; ++i) order.push_back({hash(i, s.lat_sw * 1000 + s.lon_sw, 17u), i});
  std::sort(order.begin(), order.end());
  int made = 0;
  for (const auto& [h, i] : order) {
    if (made == 40) break;
    const double lat = s.lat_sw + (i / cells + 0.2 + 0.6 * unit(h)) / cells;
    const double lon = s.lon_sw + (i % cells + 0.2 + 0.6 * unit(hash(i, 3, h))) / cells;
    const double side = 440.0;
    const std::vector<std::pair<double, double>> ring = footprint(lat, lon, side, side, static_cast<double>(h % 90));
    bool ok = true;
    std::vector<std::pair<double, double>> probes = ring;
    probes.push_back({lon, lat});
    for (const auto& [plon, plat] : probes) {
      const terrain_point_struct p = TERRAIN_point(0, plat, plon);
      const double sl = slope_deg(plat, plon);
      const bool town = TERRAIN_in_town(plat, plon);
      const int use = TERRAIN_land_use(0, p, sl, town);
      ok = ok && !p.wet && !p.flat && !town && p.height >= 400.0 && p.height <= 1800.0 && sl <= 20.0 &&
           (use == TUSE_GRASS || use == TUSE_SCRUB);
      if (!ok) break;
    }
    if (!ok) continue;
    // Cut the corners a little, so the blocks are not plain squares.
    std::vector<std::pair<double, double>> shape;
    for (size_t k = 0; k < ring.size(); ++k) {
      const auto& a = ring[k];
      const auto& b = ring[(k + 1) % ring.size()];
      shape.push_back({a.first + (b.first - a.first) * 0.15, a.second + (b.second - a.second) * 0.15});
      shape.push_back({a.first + (b.first - a.first) * 0.85, a.second + (b.second - a.second) * 0.85});
    }
    s.shapes.push_back({P_FOREST, 0, {shape}});
    ++made;
  }
}

// The placements in file order: every must-keep placement at a position the loader keeps at
// density 1, optional ones in between and after.
void place_objects(tile_work_struct& w) {
  size_t next_must = 0, next_opt = 0;
  std::vector<zad_scene_object_struct>& out = w.scene->placed;
  const auto put = [&](const placement_struct& p) {
    double rot = std::fmod(p.rot, 360.0);
    if (rot < 0) rot += 360.0;
    out.push_back({p.def, p.lon, p.lat, rot});
  };
  for (int n = 1; next_must < w.must_keep.size(); ++n) {
    if (DATAGEN_object_kept(n, 1)) {
      put(w.must_keep[next_must++]);
    } else if (next_opt < w.optional.size()) {
      put(w.optional[next_opt++]);
    } else {
      // Not enough optional objects to fill the gap: one more shed beside the last one placed.
      placement_struct extra = w.optional.empty() ? w.must_keep[next_must] : w.optional.back();
      extra.def = O_SHED;
      extra.lat += (n % 7) * 15.0 / kMetresPerDeg;
      put(extra);
    }
  }
  while (next_opt < w.optional.size()) put(w.optional[next_opt++]);
}

}  // namespace

bool DATAGEN_object_kept(int n, int density) {
  const int k = n % 10000;
  const int drawn = static_cast<int>(ratios()[static_cast<size_t>(k)] * 36.0f) + 1;
  const double d = density;
  return drawn <= d * d;
}

void DATAGEN_radio_mast_position(double* lat, double* lon) {
  static const std::pair<double, double> top = [] {
    double best = -1e9, blat = 34.25, blon = -117.1;
    for (double la = 34.15; la <= 34.35 + 1e-9; la += 0.005)
      for (double lo = -117.20; lo <= -117.03 + 1e-9; lo += 0.005) {
        const double h = TERRAIN_height(0, la, lo);
        if (h > best) best = h, blat = la, blon = lo;
      }
    return std::make_pair(blat, blon);
  }();
  *lat = top.first;
  *lon = top.second;
}

void DATAGEN_scenery_tile_content(int planet, zad_scene_struct& scene) {
  if (planet != 0) return;
  // A tile without dry land holds nothing.
  bool land = false;
  for (int i = 0; i <= 8 && !land; ++i)
    for (int j = 0; j <= 8 && !land; ++j) land = !TERRAIN_point(0, scene.lat_sw + i / 8.0, scene.lon_sw + j / 8.0).wet;
  if (!land) return;

  zad_scene_struct s;
  s.lat_sw = scene.lat_sw;
  s.lon_sw = scene.lon_sw;
  tile_work_struct w{&s, {}, {}, {}};
  const bool airport_tile = scene.lat_sw == kAirportLat && scene.lon_sw == kAirportLon;
  if (airport_tile) {
    add_airport(w);
    add_town(w);
    add_highway(w);
    add_power_line(w);
    add_farms(w, 160);
  } else {
    add_villages(w);
    add_farms(w, 40);
  }
  add_forests(w);
  place_objects(w);
  if (s.placed.empty() && s.shapes.empty() && s.chains.empty()) return;

  scene.objects = {DATAGEN_TOWER_OBJ,       DATAGEN_HANGAR_OBJ,     DATAGEN_TERMINAL_OBJ,
                   DATAGEN_FUEL_TANKS_OBJ,  DATAGEN_WATER_TOWER_OBJ, DATAGEN_RADIO_MAST_OBJ,
                   DATAGEN_SHED_OBJ};
  scene.polygons = {DATAGEN_HOUSE_FAC, DATAGEN_OFFICE_FAC, DATAGEN_TERMINAL_FAC, DATAGEN_FOREST_FOR};
  scene.networks = {DATAGEN_ROADS_NET};
  scene.placed.insert(scene.placed.end(), s.placed.begin(), s.placed.end());
  scene.shapes.insert(scene.shapes.end(), s.shapes.begin(), s.shapes.end());
  scene.chains.insert(scene.chains.end(), s.chains.begin(), s.chains.end());
}
