// The default scenery's terrain tiles, composed from the generated height field and land use.
#include "tools/datagen/scenery_kit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "core/alert.h"
#include "core/app_paths.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/file_io.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/obj_model_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "scenery/build/scn_settings.h"
#include "scenery/build/tile_record.h"
#include "scenery/build/zad_load_state.h"
#include "scenery/build/zad_tile.h"
#include "scenery/formats/io_locate.h"
#include "scenery/formats/zad_lib.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/scenery_content.h"
#include "tools/datagen/terrain_gen.h"
#include "tools/datagen/verify_door.h"
#include "tools/zad/zad_scene.h"

// Named, not anonymous: the generator's kits build as one unit.
namespace scenery_kit_detail {

// Composes each terrain tile from a grid of generated heights and land uses, writes its bytes into
// the tree, and then proves the written file by two routes. One route decodes the bytes into plain
// lists of patches and objects and compares them with airports, neighbours and sea; the other runs
// the simulator's own tile loader over the tree. The composer and the checks meet in the raw
// positions, steps of 1/65535 of a degree, so both must round grid points alike. The loader route
// borrows global program state and puts it back, so those checks must run one at a time.
constexpr double kPi = 3.14159265358979323846;
constexpr double kFtToM = 0.3048;

// The elevation plane's range per planet: Earth from just below the sea to well above the ridge,
// Mars around its datum's deep plains. Ranges of 65535 steps of 1/16 and 1/8 m: every whole
// step decodes exactly, the sea's 0 m among them.
constexpr double kEarthBottom = -64.0, kEarthTop = kEarthBottom + 65535.0 / 16.0;
// The Mars range ends at -0.125 m, one step below zero, so a height at or above the datum does not
// fit in it.
constexpr double kMarsBottom = -8192.0, kMarsTop = kMarsBottom + 65535.0 / 8.0;

// Used here only to turn height differences into slopes; the composer and the loader get
// planet_radius instead.
double metres_per_degree(int planet) { return planet == 1 ? 59168.574 : 111120.0; }
double planet_radius(int planet) { return planet == 1 ? 3390000.0 : 6378145.0; }

// The order matters beyond writing: the first tile pushed, the south-west corner of the Earth
// start region, is the one whose verification also checks the content files.
std::vector<datagen_tile_struct> build_tiles() {
  std::vector<datagen_tile_struct> t;
  // The start region first, then the ring around it.
  for (int lat = DATAGEN_EARTH_REGION_LAT; lat < DATAGEN_EARTH_REGION_LAT + lat_secs[0]; ++lat)
    for (int lon = DATAGEN_EARTH_REGION_LON; lon < DATAGEN_EARTH_REGION_LON + lon_secs[0]; ++lon)
      t.push_back({0, lat, lon, 257});
  for (int lat = DATAGEN_EARTH_REGION_LAT - 1; lat <= DATAGEN_EARTH_REGION_LAT + lat_secs[0]; ++lat)
    for (int lon = DATAGEN_EARTH_REGION_LON - 1; lon <= DATAGEN_EARTH_REGION_LON + lon_secs[0];
         ++lon) {
      // These loops walk the whole block, one tile wider than the start region on each side, so
      // the tiles already pushed above must be passed over or they would be listed twice.
      const bool inner = lat >= DATAGEN_EARTH_REGION_LAT &&
                         lat < DATAGEN_EARTH_REGION_LAT + lat_secs[0] &&
                         lon >= DATAGEN_EARTH_REGION_LON &&
                         lon < DATAGEN_EARTH_REGION_LON + lon_secs[0];
      if (!inner) t.push_back({0, lat, lon, 257});
    }
  for (int lat = DATAGEN_MARS_REGION_LAT; lat < DATAGEN_MARS_REGION_LAT + lat_secs[1]; ++lat)
    for (int lon = DATAGEN_MARS_REGION_LON; lon < DATAGEN_MARS_REGION_LON + lon_secs[1]; ++lon)
      t.push_back({1, lat, lon, 129});
  return t;
}

// The land uses each planet draws, in definition order of its tiles.
const int kEarthUses[] = {TUSE_WATER, TUSE_SAND, TUSE_GRASS, TUSE_SCRUB, TUSE_ROCK, TUSE_TOWN};
const int kMarsUses[] = {TUSE_MARS_SAND, TUSE_MARS_DUST, TUSE_MARS_ROCK};

// What the composer needs of one tile: the grid's heights and each point's definition.
struct tile_grid_struct {
  // Rows run north from lat_sw and columns run east from lon_sw; height and def are row-major, so
  // point (row, col) is at row * grid + col.
  int planet = 0, lat_sw = 0, lon_sw = 0, grid = 0;
  std::vector<double> lat_at, lon_at;
  std::vector<double> height;
  std::vector<int> def;  // index into the tile's terrain list
};

// The grid positions exactly as the composer and the decoder place them.
double grid_degree(int i, int cells, int sw) {
  // Rounds i / cells to the nearest of the 65535 steps. With 256 cells, i = 128 gives raw 32768,
  // slightly above half a degree, while i = 0 and i = cells give exactly 0 and 65535. The last
  // point of one tile is therefore the very same degree as the first point of its neighbour, which
  // the seams depend on. At least one cell is needed, or this divides by zero.
  const uint32_t raw = static_cast<uint32_t>((static_cast<int64_t>(i) * 65535 + cells / 2) / cells);
  return sw + raw / 65535.0;
}

// Height callback for the composer, with the tile's grid behind `ref`. Grid points are answered
// from the table filled earlier; any other position, such as one asked for by the tile's content,
// is computed afresh from the terrain function.
double grid_height(double lat, double lon, const void* ref) {
  const tile_grid_struct& g = *static_cast<const tile_grid_struct*>(ref);
  const int cells = g.grid - 1;
  const long r = std::lround((lat - g.lat_sw) * cells), c = std::lround((lon - g.lon_sw) * cells);
  // The rounding above only proposes a candidate; the exact comparison decides. It can succeed
  // because lat_at and lon_at hold the same doubles that grid_degree yields. A point a little off
  // the grid fails it and does not get snapped to the nearest height.
  if (r >= 0 && c >= 0 && r < g.grid && c < g.grid && g.lat_at[static_cast<size_t>(r)] == lat &&
      g.lon_at[static_cast<size_t>(c)] == lon)
    return g.height[static_cast<size_t>(r) * g.grid + c];
  return TERRAIN_height(g.planet, lat, lon);
}

int grid_def(int row, int col, const void* ref) {
  const tile_grid_struct& g = *static_cast<const tile_grid_struct*>(ref);
  return g.def[static_cast<size_t>(row) * g.grid + col];
}

// Heights, slopes and land uses of the tile's grid; `terrain` receives the definitions used, in
// the planet's order.
void fill_grid(const datagen_tile_struct& t, int grid, tile_grid_struct* g,
               std::vector<std::string>* terrain) {
  // Heights are filled in a first pass over the whole grid because the second pass needs the
  // neighbours' heights for the slope. `grid` must be at least 2, so that each point has a
  // neighbour in both directions.
  g->planet = t.planet;
  g->lat_sw = t.lat_sw;
  g->lon_sw = t.lon_sw;
  g->grid = grid;
  const int cells = grid - 1;
  g->lat_at.resize(static_cast<size_t>(grid));
  g->lon_at.resize(static_cast<size_t>(grid));
  for (int i = 0; i < grid; ++i) {
    g->lat_at[static_cast<size_t>(i)] = grid_degree(i, cells, t.lat_sw);
    g->lon_at[static_cast<size_t>(i)] = grid_degree(i, cells, t.lon_sw);
  }
  const size_t n = static_cast<size_t>(grid) * grid;
  std::vector<terrain_point_struct> pts(n);
  g->height.resize(n);
  for (int r = 0; r < grid; ++r)
    for (int c = 0; c < grid; ++c) {
      const size_t k = static_cast<size_t>(r) * grid + c;
      pts[k] = TERRAIN_point(t.planet, g->lat_at[static_cast<size_t>(r)],
                             g->lon_at[static_cast<size_t>(c)]);
      g->height[k] = pts[k].height;
    }
  const double m_deg = metres_per_degree(t.planet);
  std::vector<int> use(n);
  std::array<bool, TUSE_COUNT> used{};
  for (int r = 0; r < grid; ++r)
    for (int c = 0; c < grid; ++c) {
      // Inside the grid the difference spans two cells; on a border the index is clamped and it
      // spans one. The distances below are taken between the same clamped points, so the gradient
      // stays right in both cases.
      const int r0 = std::max(0, r - 1), r1 = std::min(cells, r + 1);
      const int c0 = std::max(0, c - 1), c1 = std::min(cells, c + 1);
      const double lat = g->lat_at[static_cast<size_t>(r)], lon = g->lon_at[static_cast<size_t>(c)];
      const double dn = (g->lat_at[static_cast<size_t>(r1)] - g->lat_at[static_cast<size_t>(r0)]) * m_deg;
      // A degree of longitude shrinks with the cosine of the latitude: at 33 N it is about 93,200
      // m against 111,120 m for a degree of latitude.
      const double de = (g->lon_at[static_cast<size_t>(c1)] - g->lon_at[static_cast<size_t>(c0)]) *
                        m_deg * std::cos(lat * kPi / 180.0);
      const double gx = (g->height[static_cast<size_t>(r) * grid + c1] -
                         g->height[static_cast<size_t>(r) * grid + c0]) / de;
      const double gy = (g->height[static_cast<size_t>(r1) * grid + c] -
                         g->height[static_cast<size_t>(r0) * grid + c]) / dn;
      // Steepest slope in degrees from the two gradients; a rise of 1 m over 1 m gives 45.
      const double slope = std::atan(std::sqrt(gx * gx + gy * gy)) * 180.0 / kPi;
      const size_t k = static_cast<size_t>(r) * grid + c;
      // The town test is made for Earth only, as its coordinates would mean nothing on Mars.
      use[k] = TERRAIN_land_use(t.planet, pts[k], slope, t.planet == 0 && TERRAIN_in_town(lat, lon));
      used[static_cast<size_t>(use[k])] = true;
    }
  std::array<int, TUSE_COUNT> index{};
  terrain->clear();
  // Gives each used land use the next free definition number and skips the rest, so numbers are
  // dense. A tile with only grass and rock gets grass as 0 and rock as 1. A land use absent from
  // its planet's list would keep index 0 and be drawn as the tile's first definition, so a new use
  // must be added to that list too.
  auto add = [&](int u) {
    if (!used[static_cast<size_t>(u)]) return;
    index[static_cast<size_t>(u)] = static_cast<int>(terrain->size());
    terrain->push_back(DATAGEN_land_use_definition(u));
  };
  if (t.planet == 1)
    for (int u : kMarsUses) add(u);
  else
    for (int u : kEarthUses) add(u);
  g->def.resize(n);
  for (size_t k = 0; k < n; ++k) g->def[k] = index[static_cast<size_t>(use[k])];
}

// The scene keeps bare pointers to `g`, so the grid has to stay alive until ZADS_ComposeTile
// returns. The content is added last because it relies on the corner and height function already
// being set.
zad_scene_tile_struct compose(const datagen_tile_struct& t, int grid, bool content) {
  tile_grid_struct g;
  zad_scene_struct s;
  fill_grid(t, grid, &g, &s.terrain);
  s.lat_sw = t.lat_sw;
  s.lon_sw = t.lon_sw;
  s.grid = grid;
  s.patch_cells = DATAGEN_TILE_PATCH_CELLS;
  s.height_m = grid_height;
  s.height_ref = &g;
  s.terrain_at_point = grid_def;
  s.choice_ref = &g;
  s.planet_radius_m = planet_radius(t.planet);
  s.elevation_bottom_m = t.planet == 1 ? kMarsBottom : kEarthBottom;
  s.elevation_top_m = t.planet == 1 ? kMarsTop : kEarthTop;
  if (content && t.planet == 0) DATAGEN_scenery_tile_content(0, s);
  return ZADS_ComposeTile(s);
}

// ---- reading a tile back through the decoder ---------------------------------------------------

struct read_vertex_struct {
  // `level` is the blend level of an overlay vertex; base patches carry none and get 1.0.
  double lon, lat, ele, level;
};
struct read_patch_struct {
  unsigned def = 0;
  bool overlay = false;
  std::vector<read_vertex_struct> vertices;
};
struct read_object_struct {
  unsigned def;
  double lon, lat;
};

struct read_tile_struct {
  std::vector<std::string> terrain;
  std::vector<read_patch_struct> patches;
  std::vector<std::string> object_defs;
  std::vector<read_object_struct> objects;
};

// Runs the decoder with callbacks that collect what the checks need and drop the rest. The lambdas
// capture nothing, since the callback table holds plain function pointers, so their shared state
// travels through `ref`, which is `out`. `*result` is 0 when the decoder accepted the bytes; the
// returned lists mean nothing otherwise.
read_tile_struct decode_tile(const std::string& bytes, int* result) {
  read_tile_struct out;
  ZADCallbacks_t cb{};
  cb.NextPass_f = [](int, void*) { return true; };
  cb.AcceptTerrainDef_f = [](const char* p, void* ref) {
    static_cast<read_tile_struct*>(ref)->terrain.push_back(p);
  };
  cb.AcceptObjectDef_f = [](const char* p, void* ref) {
    static_cast<read_tile_struct*>(ref)->object_defs.push_back(p);
  };
  cb.AcceptPolygonDef_f = [](const char*, void*) {};
  cb.AcceptNetworkDef_f = [](const char*, void*) {};
  cb.AcceptProperty_f = [](const char*, const char*, void*) {};
  cb.BeginPatch_f = [](unsigned def, double, double, unsigned char flags, float*, float*, int,
                       void* ref) {
    read_patch_struct p;
    p.def = def;
    p.overlay = (flags & 2) != 0;
    static_cast<read_tile_struct*>(ref)->patches.push_back(p);
  };
  cb.BeginPrimitive_f = [](int, void*) {};
  // Vertices are appended to the patch begun last. Primitive boundaries are ignored: the checks
  // look at points, not at triangles.
  cb.AddPatchVertex_f = [](double* c, void* ref) {
    read_tile_struct& t = *static_cast<read_tile_struct*>(ref);
    if (t.patches.empty()) return;
    // The sixth coordinate is read only for overlay patches.
    t.patches.back().vertices.push_back({c[0], c[1], c[2], t.patches.back().overlay ? c[5] : 1.0});
  };
  cb.EndPrimitive_f = [](void*) {};
  cb.EndPatch_f = [](void*) {};
  cb.AddObject_f = [](unsigned def, double* c, double, void* ref) {
    static_cast<read_tile_struct*>(ref)->objects.push_back({def, c[0], c[1]});
  };
  cb.BeginSegment_f = [](unsigned, unsigned, unsigned, double*, bool, void*) {};
  cb.AddSegmentShapePoint_f = [](double*, bool, void*) {};
  cb.EndSegment_f = [](unsigned, double*, bool, void*) {};
  cb.BeginPolygon_f = [](unsigned, uint16_t, void*) {};
  cb.BeginPolygonWinding_f = [](void*) {};
  cb.AddPolygonPoint_f = [](double*, void*) {};
  cb.EndPolygonWinding_f = [](void*) {};
  cb.EndPolygon_f = [](void*) {};
  // A single pass covers definitions, patches and objects; the 0 ends the list.
  static const int passes[] = {kZADPass_Definitions | kZADPass_Patches | kZADPass_Objects, 0};
  *result = ZADReadMem(bytes.data(), bytes.data() + bytes.size(), &cb, passes, &out);
  return out;
}

// A file that cannot be opened reads as an empty string, leaving the decoder to judge it.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Base-patch heights by their grid position (raw longitude and latitude over the tile).
std::map<std::pair<long, long>, double> base_heights(const read_tile_struct& t, int lat_sw,
                                                     int lon_sw) {
  // Keys are (raw longitude, raw latitude), in that order. A point shared by several patches or
  // triangles collapses into one entry, so a complete 257 x 257 tile yields 66,049 entries.
  // Overlays are left out because the ground's shape is that of the base patches.
  std::map<std::pair<long, long>, double> out;
  for (const read_patch_struct& p : t.patches) {
    if (p.overlay) continue;
    for (const read_vertex_struct& v : p.vertices)
      out[{std::lround((v.lon - lon_sw) * 65535.0), std::lround((v.lat - lat_sw) * 65535.0)}] = v.ele;
  }
  return out;
}

// The height the tile's grid gives at a point: the cell around it, bilinear.
bool height_at(const std::map<std::pair<long, long>, double>& h, int grid, int lat_sw, int lon_sw,
               double lat, double lon, double* out) {
  const int cells = grid - 1;
  const double fr = (lat - lat_sw) * cells, fc = (lon - lon_sw) * cells;
  // The clamp puts a point on the north or east edge into the last cell with a fraction of 1,
  // instead of into a cell beyond the grid.
  const int r = std::clamp(static_cast<int>(std::floor(fr)), 0, cells - 1);
  const int c = std::clamp(static_cast<int>(std::floor(fc)), 0, cells - 1);
  // Must round exactly as grid_degree does, as the lookup below needs an exact key: with 256
  // cells, i = 64 gives 16384.
  auto raw = [&](int i) { return static_cast<long>((static_cast<int64_t>(i) * 65535 + cells / 2) / cells); };
  double v[4];
  const int dr[4] = {0, 0, 1, 1}, dc[4] = {0, 1, 0, 1};
  // Corners in the order south-west, south-east, north-west, north-east. If one is missing the
  // function returns false and leaves `*out` untouched.
  for (int k = 0; k < 4; ++k) {
    auto it = h.find({raw(c + dc[k]), raw(r + dr[k])});
    if (it == h.end()) return false;
    v[k] = it->second;
  }
  const double tr = std::clamp(fr - r, 0.0, 1.0), tc = std::clamp(fc - c, 0.0, 1.0);
  *out = (v[0] * (1 - tc) + v[1] * tc) * (1 - tr) + (v[2] * (1 - tc) + v[3] * tc) * tr;
  return true;
}

// ---- loading a tile through the tile loader ----------------------------------------------------

// The verify door, answering objects with a model of their own when the file is there.
class tile_door_class : public datagen_verify_door_class {
 public:
  int build_obs(const std::string& rel, int, int) override { return model(rel); }
  int build_obs_lib(const std::string& virtual_path) override { return model(virtual_path); }

 private:
  // Registers a bare model, holding just a path and a cull radius, the first time a name is asked
  // for and returns the known index after that. A missing file gives -1 and a fault. The entries
  // stay in the global model list until DATAGEN_load_check_tile removes them.
  int model(const std::string& rel) {
    auto it = vec_mod_index.find(rel);
    if (it != vec_mod_index.end()) return it->second;
    std::string path = app_path + rel;
    set_dir_chars(&path);
    if (!PLAT_file_exists(path)) {
      faults.push_back("object " + rel + " not found");
      return -1;
    }
    vec_mod_struct m;
    m.path = rel;
    m.cull_radius = 10.0f;
    vec_mod.push_back(m);
    const int index = static_cast<int>(vec_mod.size()) - 1;
    vec_mod_index[rel] = index;
    return index;
  }
};

// Every alert of a tile's load is a fault; a fatal one leaves the loader as this exception (in the
// programs it ends the run).
struct tile_alert_struct {
  std::string text;
};
// Where the alert callback, a plain function without a context argument, puts its text. It is set
// only while a tile loads and null otherwise.
std::vector<std::string>* g_tile_alerts = nullptr;
// Joins the non-empty lines, so "A", "", "B" is recorded as "alert: A / B". Alerts below fatal
// return, and the load goes on; a fatal one is recorded and then thrown.
void record_tile_alert(const alert_report_struct& r) {
  std::string text;
  for (const std::string& l : r.lines)
    if (!l.empty()) text += (text.empty() ? "" : " / ") + l;
  if (g_tile_alerts) g_tile_alerts->push_back("alert: " + text);
  if (r.type == ALERT_FATAL) {
    in_alert = 0;  // a fatal alert never returns to clear its own mark
    throw tile_alert_struct{text};
  }
}

float no_airport(d3_struct*) { return -1.0f; }
void no_edge(int, int, d3_struct*, d3_struct*, int) {}

}  // namespace scenery_kit_detail

using namespace scenery_kit_detail;

const std::vector<datagen_tile_struct>& DATAGEN_scenery_tiles() {
  // Built once and never changed, so pointers into it stay valid and can be compared to tell tiles
  // apart.
  static const std::vector<datagen_tile_struct> tiles = build_tiles();
  return tiles;
}

double DATAGEN_tile_elevation_step(int planet) {
  // 1/16 m for Earth and 1/8 m for Mars.
  return planet == 1 ? (kMarsTop - kMarsBottom) / 65535.0 : (kEarthTop - kEarthBottom) / 65535.0;
}

std::string DATAGEN_scenery_tile_path(const datagen_tile_struct& t) {
  std::string name;
  return_latlon_str_ENV(t.lat_sw, t.lon_sw, &name);
  // The file table separates folders with ':', so the backslash in the built name is changed to
  // match; without it DATAGEN_scenery_tile_of would not find the path.
  std::replace(name.begin(), name.end(), '\\', ':');
  return DATAGEN_default_package() + (t.planet == 1 ? "Mars nav data:" : "Earth nav data:") + name;
}

const datagen_tile_struct* DATAGEN_scenery_tile_of(const std::string& table_path) {
  for (const datagen_tile_struct& t : DATAGEN_scenery_tiles())
    if (DATAGEN_scenery_tile_path(t) == table_path) return &t;
  return nullptr;
}

std::string DATAGEN_land_use_definition(int use) {
  switch (use) {
    // The built-in water: drawn as the animated sea in the sky's water colour, and wet.
    case TUSE_WATER: return "terrain_Water";
    case TUSE_SAND: return "lib/terrain/sand.ter";
    case TUSE_SCRUB: return "lib/terrain/scrub.ter";
    case TUSE_ROCK: return "lib/terrain/rock_gray.ter";
    case TUSE_TOWN: return "lib/terrain/town.ter";
    case TUSE_MARS_SAND: return "lib/terrain/mars_sand.ter";
    case TUSE_MARS_DUST: return "lib/terrain/mars_dust.ter";
    case TUSE_MARS_ROCK: return "lib/terrain/mars_rock.ter";
    // Covers grass itself and any value not listed above.
    default: return "lib/terrain/grass.ter";
  }
}

std::string DATAGEN_scenery_tile_bytes(const datagen_tile_struct& t, int grid, bool content) {
  return compose(t, grid, content).bytes;
}

std::string DATAGEN_scenery_tile_bytes(const datagen_tile_struct& t) {
  return DATAGEN_scenery_tile_bytes(t, t.grid, true);
}

std::string DATAGEN_make_scenery_tile(const std::string& tree, const datagen_file_struct& file) {
  const datagen_tile_struct* t = DATAGEN_scenery_tile_of(file.path);
  if (!t) return "no generated tile";
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  // The error code is not examined because a folder that could not be made shows up as a failed
  // open below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << DATAGEN_scenery_tile_bytes(*t);
  // Closing before the test flushes the stream, so a write error at the very end, such as a full
  // disk, is reported too.
  out.close();
  return out ? "" : "cannot write " + path;
}

std::string DATAGEN_load_check_tile(const std::string& tree, const datagen_tile_struct& t) {
  // A headless installation of the tree: its folders, the packages scanned, the region's
  // south-west tile this one, every object and polygon kept, and region services that do nothing.
  const std::string saved_app = app_path;
  const int saved_program = app_program;
  const env_struct saved_env = env;
  const con_struct saved_con = con;
  const ren_struct saved_ren = ren;
  const std::vector<std::string> saved_packages = scenery_packages;
  // Models the door adds lie beyond this count, which is how the cleanup finds them.
  const size_t saved_models = vec_mod.size();
  std::array<float, 10000> saved_rat;
  std::copy(std::begin(randrat), std::end(randrat), saved_rat.begin());

  std::string root = tree;
  if (root.empty() || root.back() != '/') root += '/';
  APP_set_paths(root);
  app_program = PROG_AVIORNA;
  env.planet = t.planet;
  env.lat_sou = static_cast<float>(t.lat_sw);
  env.lon_wes = static_cast<float>(t.lon_sw);
  // A box 20,000 km on a side, against the roughly 111 km of a one-degree tile, so nothing is
  // dropped for lying outside the region.
  env.reg_x1_mtr = env.reg_z1_mtr = -1.0e7f;
  env.reg_x2_mtr = env.reg_z2_mtr = 1.0e7f;
  con.planet_rad = static_cast<float>(planet_radius(t.planet));
  ren.num_tex_units = 4;
  // A fixed seed fills the table with the same ratios on every run, keeping the check repeatable.
  // The first step gives seed 2745024, whose upper bits are 41, so the first ratio is about
  // 0.00125; the largest possible is 0.9999. The unsigned product is meant to wrap.
  unsigned int seed = 1;
  for (float& r : randrat) {
    seed = seed * 214013u + 2531011u;
    r = static_cast<float>((seed >> 16) & 0x7fff) * 0.9999f / 32767.0f;
  }
  int vram = 0, flat = 1, objs = 6, vecs = 3;
  scn_settings_struct settings;
  // The settings point at locals, and the door registered below is a local as well. Both are
  // unhooked in the cleanup, so no return may be added between here and there.
  settings.store_geo_in_VRAM = &vram;
  settings.flat_airports = &flat;
  settings.draw_objs_06 = &objs;
  settings.draw_vecs_03 = &vecs;
  SCN_bind_settings(settings);
  static const zad_region_services_struct services = {no_airport, no_edge};
  ZAD_set_region_services(&services);
  tile_door_class door;
  SCN_set_res(&door);

  std::vector<std::string> alerts;
  g_tile_alerts = &alerts;
  const alert_display_fn display = MACIBM_set_alert_display(record_tile_alert);
  std::string fault;
  // Whatever leaves the loader is caught here, because the globals changed above have to be
  // restored on every path.
  try {
    ZAD_ScanSceneryFolder();
    const std::string pkg = DATAGEN_tree_path(tree, DATAGEN_default_package());
    if (!read_ZAD_file(t.lat_sw, 0, t.lon_sw, 0, pkg)) fault = "the tile loader refused it";
  } catch (const tile_alert_struct& a) {
    fault = "the tile loader stopped with the alert " + a.text;
  } catch (...) {
    fault = "the tile loader raised an alert";
  }
  // The former display returns before the cleanup, so alerts raised while cleaning up do not count
  // against the tile.
  MACIBM_set_alert_display(display);
  g_tile_alerts = nullptr;
  // Just one fault is reported, the most direct first: the loader's own verdict, then the first
  // alert, then the first object the door could not find, then an empty terrain.
  if (fault.empty() && !alerts.empty()) fault = alerts.front();
  if (fault.empty() && !door.faults.empty()) fault = door.faults.front();
  // The region's corner was set to this tile, so it lands in slot [0][0]. This has to be read
  // before clear_degree empties the slot.
  if (fault.empty() && xdeg[0][0].tex_layers.empty()) fault = "no terrain layer loaded";

  clear_degree(xdeg[0][0]);
  SCN_set_res(nullptr);
  ZAD_set_region_services(nullptr);
  SCN_reset_settings();
  // The index entries are removed by path, so this must come before the resize that discards those
  // paths.
  for (size_t m = saved_models; m < vec_mod.size(); ++m) vec_mod_index.erase(vec_mod[m].path);
  vec_mod.resize(saved_models);
  std::copy(saved_rat.begin(), saved_rat.end(), std::begin(randrat));
  // An empty scan empties the library for whoever runs next.
  cus_path = def_path = root + "no scenery here:";
  // A failure of this scan is swallowed so that the restoring below still runs.
  try {
    ZAD_ScanSceneryFolder();
  } catch (...) {
  }
  if (!saved_app.empty()) APP_set_paths(saved_app);
  scenery_packages = saved_packages;
  ren = saved_ren;
  con = saved_con;
  env = saved_env;
  app_program = saved_program;
  return fault;
}

// Appends every fault it finds, each prefixed with the file's path. It returns early only where
// later checks would have nothing to work on: an unknown tile, bytes the decoder refuses, or base
// points that form no square grid.
void DATAGEN_verify_scenery_tile(const std::string& tree, const datagen_file_struct& file,
                                 std::vector<std::string>* faults) {
  auto fault = [&](const std::string& what) { faults->push_back(file.path + ": " + what); };
  const datagen_tile_struct* t = DATAGEN_scenery_tile_of(file.path);
  if (!t) return fault("not a generated tile");
  const std::string bytes = read_file(DATAGEN_tree_path(tree, file.path));
  int result = 0;
  const read_tile_struct tile = decode_tile(bytes, &result);
  if (result != 0) return fault("the decoder refused it (" + std::to_string(result) + ")");

  const std::string load = DATAGEN_load_check_tile(tree, *t);
  if (!load.empty()) fault(load);

  const double step = DATAGEN_tile_elevation_step(t->planet);
  const auto heights = base_heights(tile, t->lat_sw, t->lon_sw);
  // The grid size is taken from the number of distinct base points: 66,049 gives 257. One point
  // short, the root still rounds to 257 but its square no longer matches, and the tile is
  // reported.
  const int grid = static_cast<int>(std::lround(std::sqrt(static_cast<double>(heights.size()))));
  if (grid * grid != static_cast<int>(heights.size()) || grid < 2)
    return fault("the base patches do not cover a square grid");

  // Runway midpoints at the airport's elevation.
  for (const vec_apt_struct& apt : DATAGEN_airports(t->planet))
    for (const vec_rwy_struct& r : apt.rwy) {
      // Entries whose number does not begin with a digit are not checked.
      if (r.num_str[0] < '0' || r.num_str[0] > '9') continue;
      // South and west edges belong to the tile, north and east ones do not, so a midpoint on a
      // shared edge is checked by one tile: longitude -118 belongs to corner -118, not -119.
      if (r.lat < t->lat_sw || r.lat >= t->lat_sw + 1 || r.lon < t->lon_sw || r.lon >= t->lon_sw + 1)
        continue;
      double h = 0.0;
      if (!height_at(heights, grid, t->lat_sw, t->lon_sw, r.lat, r.lon, &h)) {
        fault("no ground under " + std::string(apt.apt_id) + "'s runway");
        continue;
      }
      const double want = apt.ele * kFtToM;
      // One elevation step is allowed, with a tiny margin for floating-point error. On Earth, an
      // airport at 100 ft wants 30.48 m and accepts about 30.42 to 30.54 m.
      if (std::fabs(h - want) > step + 1e-9)
        fault(std::string(apt.apt_id) + "'s runway midpoint lies at " + std::to_string(h) + " m, not " +
              std::to_string(want) + " m");
    }

  // No object of the tile stands in a runway's protected area.
  for (const read_object_struct& o : tile.objects) {
    const std::string in = DATAGEN_protected_areas_at(t->planet, o.lat, o.lon);
    if (in.empty()) continue;
    // An object number without a definition is shown as "?" instead of reading past the list.
    const std::string def = o.def < tile.object_defs.size() ? tile.object_defs[o.def] : "?";
    fault("the object " + def + " at " + std::to_string(o.lat) + ", " + std::to_string(o.lon) +
          " stands in the protected area of " + in);
  }

  // Seams: the east and north neighbours that the kit generates.
  for (const datagen_tile_struct& n : DATAGEN_scenery_tiles()) {
    // Only east and north are compared; the west and south seams are covered when the neighbours
    // on those sides are verified.
    const bool east = n.planet == t->planet && n.lat_sw == t->lat_sw && n.lon_sw == t->lon_sw + 1;
    const bool north = n.planet == t->planet && n.lon_sw == t->lon_sw && n.lat_sw == t->lat_sw + 1;
    if (!east && !north) continue;
    int r2 = 0;
    const read_tile_struct other = decode_tile(read_file(DATAGEN_tree_path(tree, DATAGEN_scenery_tile_path(n))), &r2);
    if (r2 != 0) continue;  // that tile's own check names it
    const auto oh = base_heights(other, n.lat_sw, n.lon_sw);
    int mismatched = 0;
    for (const auto& [pos, h] : heights) {
      if (east && pos.first != 65535) continue;
      if (north && pos.second != 65535) continue;
      // The same point seen from the neighbour: (65535, 16384) on this tile's east edge is (0,
      // 16384) there, and a point on the north edge gets latitude 0 in the same way.
      const std::pair<long, long> q = east ? std::make_pair(0L, pos.second) : std::make_pair(pos.first, 0L);
      auto it = oh.find(q);
      // Heights are compared exactly, with no tolerance, since all tiles of a planet quantise over
      // one range and equal heights decode to equal values. A point the neighbour lacks counts as
      // a mismatch.
      if (it == oh.end() || it->second != h) ++mismatched;
    }
    if (mismatched)
      fault(std::to_string(mismatched) + " points of the seam with " +
            DATAGEN_scenery_tile_path(n) + " disagree");
  }

  // The start region's inner sea.
  if (t->planet == 0) {
    const double inset_lat = 2500.0 / 111120.0;
    // The cosine is taken at 35 N, the region's northern edge, where a degree of longitude is
    // shortest. The inset of about 0.0275 degrees is thus 2,500 m there and more further south,
    // about 2,560 m at 33 N.
    const double inset_lon = 2500.0 / (111120.0 * std::cos(35.0 * kPi / 180.0));
    const double lat_lo = DATAGEN_EARTH_REGION_LAT + inset_lat;
    const double lat_hi = DATAGEN_EARTH_REGION_LAT + lat_secs[0] - inset_lat;
    const double lon_lo = DATAGEN_EARTH_REGION_LON + inset_lon, lon_hi = -118.55;
    auto inside = [&](const read_vertex_struct& v) {
      return v.lat >= lat_lo && v.lat <= lat_hi && v.lon >= lon_lo && v.lon <= lon_hi;
    };
    const std::string water = DATAGEN_land_use_definition(TUSE_WATER);
    // Counts vertices, so a point shared by several patches can count more than once. A base
    // vertex fails if its patch is not water or its height is not exactly 0 m; an overlay vertex
    // fails only if a dry definition shows there with a level above zero.
    int dry = 0;
    for (const read_patch_struct& p : tile.patches) {
      const bool wet = p.def < tile.terrain.size() && tile.terrain[p.def] == water;
      for (const read_vertex_struct& v : p.vertices)
        if (inside(v) && (p.overlay ? (!wet && v.level > 0.0) : (!wet || v.ele != 0.0))) ++dry;
    }
    if (dry) fault(std::to_string(dry) + " points of the inner sea west of 118.55 W are not water");
  }

  // Comparing addresses works because `t` points into the same static list. The content files
  // belong to no single tile, so they are checked once, with the first.
  if (t == &DATAGEN_scenery_tiles().front()) {
    std::vector<std::string> content;
    DATAGEN_verify_scenery_content(tree, content);
    for (const std::string& c : content) faults->push_back(c);
  }
}
