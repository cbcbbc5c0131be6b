// The legacy tile spine: finding, mapping and checking the file, then each step of the read in
// its fixed order, and the refusal of a damaged tile.
#include "scenery/build/env_tile.h"

#include <algorithm>
#include <climits>
#include <ctime>

#include "core/atmosphere_struct.h"
#include "core/file_io.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "scenery/build/env_grids.h"
#include "scenery/build/env_landuse.h"
#include "scenery/build/env_roads.h"
#include "scenery/build/env_texturing.h"
#include "scenery/build/tile_record.h"

int read_ENV_file(int lat_file, int lat_os, int lon_file, int lon_os, const std::string& package) {
  return ENV_read_tile(lat_file, lat_os, lon_file, lon_os, package);
}

// Gives the custom texture step the same two-argument form as ENV_build_objects and
// ENV_build_segments, so that env_run_step can run all three and check each for a refusal.
void ENV_load_custom_textures(const env_sections_struct& sections,
                              const env_tile_ctx_struct& ctx) {
  ENV_apply_custom_textures(sections.textures, ctx.in_package, ctx.env_path);
}

namespace {

// Replaced only at the very end of an accepted read, so a read that returns 0 leaves the record of
// the earlier one in place.
env_last_read_struct g_env_last;

// Processor time since the last call, in milliseconds, and the clock restarted: on an idle
// machine the same as the wall time, and less disturbed by a busy one.
double env_lap_ms(std::clock_t* t) {
  const std::clock_t now = std::clock();
  const double ms = 1000.0 * double(now - *t) / CLOCKS_PER_SEC;
  *t = now;
  return ms;
}

constexpr int kEnvLonTiles = 12;  // the tile array xdeg[lon_os][lat_os]
constexpr int kEnvLatTiles = 8;

// Returns 0 so that a caller can log and leave in one statement. It writes the line only; clearing
// the slot is left to env_run_step.
int env_refuse_tile(const std::string& env_path, const char* reason) {
  xer << "Legacy tile refused, file=" << env_path << ": " << reason << "\n";
  xer.flush();
  return 0;
}

// Runs one step handed the decoded records; false when it marked the tile refused, which then
// clears whatever the step had put into the slot.
template <class step_fn>
bool env_run_step(step_fn step, const env_sections_struct& sections,
                  const env_tile_ctx_struct& ctx) {
  // A step returns nothing: its verdict is the shared refusal mark, which has to be read before
  // the next step runs.
  step(sections, ctx);
  if (!ENV_refused()) return true;
  clear_degree(xdeg[ctx.lon_os][ctx.lat_os]);
  env_refuse_tile(ctx.env_path, ENV_refuse_reason());
  return false;
}

}  // namespace

const env_last_read_struct& ENV_last_read() { return g_env_last; }
void ENV_forget_last_read() { g_env_last = env_last_read_struct(); }

int ENV_read_tile_bytes(const unsigned char* bytes, long size, int lat_file, int lat_os,
                        int lon_file, int lon_os, const std::string& in_package,
                        const std::string& env_path) {
  // INT_MAX is clamped to the tile's own cell counts further on, which makes this the whole grid.
  return ENV_read_tile_bytes_within(bytes, size, lat_file, lat_os, lon_file, lon_os, in_package,
                                    env_path, INT_MAX, INT_MAX);
}

int ENV_read_tile_bytes_within(const unsigned char* bytes, long size, int lat_file, int lat_os,
                               int lon_file, int lon_os, const std::string& in_package,
                               const std::string& env_path, int cells_i, int cells_j) {
  // The mark outlives a read. Left standing from a refused tile, it would make env_run_step refuse
  // the next one after its first step.
  ENV_clear_refusal();
  std::clock_t lap = std::clock();
  // Checked before anything else because both numbers later index xdeg directly.
  if (lon_os < 0 || lon_os >= kEnvLonTiles || lat_os < 0 || lat_os >= kEnvLatTiles) return 0;
  const int planet = ENV_planet();
  const int imax = file_imax[planet], jmax = file_jmax[planet];
  if (!bytes || size <= 0) return 0;

  env_cursor_struct cur;
  cur.MAP_add = bytes;
  int version = 0;
  // The first version that passes wins. The two counters are fresh for each try, so a failed try
  // leaves nothing behind in the cursor.
  for (int v : {650, 631, 61}) {
    int c_use = 0, c_max = 0;
    if (MAP_check_bytes(FTYPE_ENV, bytes, size, &c_use, &c_max, std::to_string(v).c_str(),
                        nullptr)) {
      version = v;
      cur.c_use = c_use, cur.c_max = c_max;
      break;
    }
  }
  // An unrecognised header counts as no tile, so it ends without the refusal line that the damage
  // checks below write.
  if (version == 0) return 0;
  if (size > INT_MAX) return env_refuse_tile(env_path, "the file is too large for a tile");
  // Vertices outnumber cells by one along each axis: 2 x 2 cells need 3 x 3 = 9 records. The cast
  // makes the product a long before it is multiplied out.
  const long grid_end = ENV_HEADER_BYTES + long(imax + 1) * (jmax + 1) * ENV_VERTEX_BYTES;
  if (size < grid_end) return env_refuse_tile(env_path, "the file ends inside its vertex grid");

  read_land_use_table();

  env_mesh_tile_struct tile;
  tile.lat_file = lat_file, tile.lon_file = lon_file;
  tile.lat_os = lat_os, tile.lon_os = lon_os;
  tile.planet = planet;
  // Only a pointer is kept here, so env_path has to outlive tile; the caller's string does.
  tile.env_path = env_path.c_str();
  if (!ENV_vertex_pass(cur, tile)) return 0;  // the range alert has been raised
  ENV_grid_fixes(planet);

  // A read refused in a later step returns without reaching the call at the end, so its objects
  // may still be here.
  ENV_begin_objects();
  env_sections_struct sections;
  if (planet == 0) {
    if (!ENV_read_sections(cur, version, lat_file, lon_file, env_path, &sections)) {
      // When the cursor has already raised an alert, the failure is reported and a refusal line
      // would only repeat it.
      if (cur.alerted) return 0;
      return env_refuse_tile(env_path, "the file ends inside its objects or segment lists");
    }
    env_tile_ctx_struct ctx;
    ctx.lat_file = lat_file, ctx.lat_os = lat_os, ctx.lon_file = lon_file, ctx.lon_os = lon_os;
    ctx.version = version, ctx.in_package = in_package, ctx.env_path = env_path;
    if (!env_run_step(ENV_build_objects, sections, ctx)) return 0;
    if (!env_run_step(ENV_build_segments, sections, ctx)) return 0;
    if (!env_run_step(ENV_load_custom_textures, sections, ctx)) return 0;
  }
  env_last_read_struct last;
  last.decode_ms = env_lap_ms(&lap);
  ENV_build_normals(tile);
  // The part of the grid that is textured and cut into patches: the whole tile but for a caller
  // that asks for less.
  const int part_i = std::clamp(cells_i, 1, imax), part_j = std::clamp(cells_j, 1, jmax);
  // The bounds are inclusive because cells share corners: 2 cells need vertices 0, 1 and 2. The
  // custom textures were applied above, and a vertex that has one keeps it.
  for (int i = 0; i <= part_i; ++i)
    for (int j = 0; j <= part_j; ++j) ENV_vertex_texture(i, j);
  const std::vector<terrain_type> ordered_terrains =
      ENV_texture_cells_within(planet, part_i, part_j);
  last.texturing_ms = env_lap_ms(&lap);
  // Has to come before the roads and the hand-off, since both work with the tile bounds found
  // here.
  ENV_build_patches_within(lon_os, lat_os, planet, part_i, part_j, ordered_terrains);
  last.patches_ms = env_lap_ms(&lap);
  ENV_build_road_network(lon_os, lat_os);
  last.roads_ms = env_lap_ms(&lap);
  ENV_hand_off_objects(lat_file, lon_file, lon_os, lat_os);
  last.hand_off_ms = env_lap_ms(&lap);
  ENV_end_texturing();
  ENV_begin_objects();

  // The whole record is assigned first; done later, it would wipe the fields set below. On Mars
  // sections was never filled and stays empty.
  g_env_last = std::move(last);
  g_env_last.version = version;
  g_env_last.c_use = cur.c_use, g_env_last.c_max = cur.c_max;
  g_env_last.sections = std::move(sections);
  return 1;
}

int ENV_read_tile(int lat_file, int lat_os, int lon_file, int lon_os,
                  const std::string& in_package) {
  // The folder is appended to in_package with nothing in between, so the package path must end in
  // its own separator. set_dir_chars then goes over the joined path before it is opened.
  const char* folder = ENV_planet() == 0 ? "Earth nav data:" : "Mars nav data:";
  std::string name;
  return_latlon_str_ENV(lat_file, lon_file, &name);
  // Swaps a four-character extension for the legacy one: "name.abc" becomes "name.env". A name of
  // four characters or fewer is kept whole.
  if (name.size() > 4) name.erase(name.size() - 4);
  name += ".env";
  std::string env_path = in_package + folder + name;
  set_dir_chars(&env_path);

  unsigned char* add = nullptr;
  // The mapping lasts until this function returns, which covers the whole read; a pointer into the
  // bytes must not be kept beyond that.
  XMappedFile map(env_path, &add);
  if (!add) return 0;
  return ENV_read_tile_bytes(map.begin(), map.size(), lat_file, lat_os, lon_file, lon_os,
                             in_package, env_path);
}
