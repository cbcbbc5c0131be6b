// The location mode and the one tile the editor holds: the corner fields, the tile that follows
// a position, its extent and the map centred on it.
//
// The screens call move_to_right_file every frame with the position they show (the tile's
// centre, the selected airport's first runway, the selected navaid). A load reads scenery files
// and is slow, so it happens only when the position moved more than 0.02 degrees since the
// previous call, or the planet changed; every call records its position, so a slow drift never
// loads. The map's magnification is set only by a load: 20 in the airport and navaid modes, where
// one field is shown, else 1.
#include <cmath>

#include "apps/geoweave/geoweave_ids.h"
#include "apps/geoweave/geoweave_local.h"
#include "apps/geoweave/stg_struct.h"
#include "core/atmosphere_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/util.h"
#include "core/zoom.h"
#include "render/view_commands.h"
#include "scenery/build/region_airports.h"
#include "scenery/build/region_edges.h"
#include "scenery/build/region_load.h"
#include "shell/btn_values.h"

namespace {

constexpr float kMoveDeg = 0.02f;   // a smaller move loads nothing
constexpr float kExtentElevM = 10000.0f;
constexpr float kCornerLatMin = -90.0f, kCornerLatMax = 89.0f;
constexpr float kCornerLonMin = -180.0f, kCornerLonMax = 179.0f;
constexpr float kCornerDefaultLat = 33.0f, kCornerDefaultLon = -119.0f;
constexpr float kFieldMagnification = 20.0f;  // airport and navaid modes

// The previous call's position and planet: -999 forces the first load.
float o_lat = -999.0f, o_lon = -999.0f;
int o_pla = -999;

gw_tile_loader_struct g_loader;

void load_tile(int lat_file, int lon_file) {
  (g_loader.start ? g_loader.start : start_region)();
  (g_loader.scene ? g_loader.scene : IO_scene)(0, lat_file, 0, lon_file, 0);
  (g_loader.finish ? g_loader.finish : GW_finish_tile)();
}

float held(float v, float lo, float hi, float fallback) {
  if (!std::isfinite(v)) return fallback;
  return static_cast<float>(intround(v < lo ? lo : (v > hi ? hi : v)));
}

}  // namespace

float fltmin6(float a, float b, float c, float d, float e, float f) {
  return fltmin2(fltmin2(fltmin2(a, b), c), fltmin2(fltmin2(d, e), f));
}

float fltmax6(float a, float b, float c, float d, float e, float f) {
  return fltmax2(fltmax3(a, b, c), fltmax3(d, e, f));
}

void GW_set_tile_loader(const gw_tile_loader_struct& loader) { g_loader = loader; }

void GW_reset_location() {
  o_lat = o_lon = -999.0f;
  o_pla = -999;
}

void GW_hold_corner(float* lat_sou, float* lon_wes) {
  const bool sound = std::isfinite(*lat_sou) && std::isfinite(*lon_wes);
  *lat_sou = sound ? held(*lat_sou, kCornerLatMin, kCornerLatMax, kCornerDefaultLat) : kCornerDefaultLat;
  *lon_wes = sound ? held(*lon_wes, kCornerLonMin, kCornerLonMax, kCornerDefaultLon) : kCornerDefaultLon;
}

void GW_finish_tile() {
  handle_airport(nullptr, APT_GRID_RELEASE);
  handle_edge(0, 0, nullptr, nullptr, EDGE_CLEAR_ALL);
}

void move_to_right_file(float lat, float lon) {
  // A position that is not a number has no tile.
  if (!std::isfinite(lat) || !std::isfinite(lon)) return;
  if (std::fabs(lat - o_lat) <= kMoveDeg && std::fabs(lon - o_lon) <= kMoveDeg &&
      o_pla == env.planet) {
    o_lat = lat;
    o_lon = lon;
    return;
  }
  env.lat_sou = static_cast<float>(intround(lat - 0.5f));
  env.lon_wes = static_cast<float>(intround(lon - 0.5f));
  GW_hold_corner(&env.lat_sou, &env.lon_wes);

  const double s = env.lat_sou, w = env.lon_wes;
  float x0 = 0, y0 = 0, z0 = 0;
  xyz_with_latlonel(&x0, &y0, &z0, lat, lon, kExtentElevM);
  const double edge_lat[6] = {s, s, s, s + 1, s + 1, s + 1};
  const double edge_lon[6] = {w, w + 0.5, w + 1, w, w + 0.5, w + 1};
  float x[6], y[6], z[6];
  for (int k = 0; k < 6; ++k)
    xyz_with_latlonel(&x[k], &y[k], &z[k], edge_lat[k], edge_lon[k], kExtentElevM);
  env.reg_x1_mtr = fltmin6(x[0], x[1], x[2], x[3], x[4], x[5]);
  env.reg_x2_mtr = fltmax6(x[0], x[1], x[2], x[3], x[4], x[5]);
  env.reg_z1_mtr = fltmin6(z[0], z[1], z[2], z[3], z[4], z[5]);
  env.reg_z2_mtr = fltmax6(z[0], z[1], z[2], z[3], z[4], z[5]);

  ZOOM_poke_map_os_mtr(x0, z0);
  const bool field_mode = stg.mainW_tab == GW_MODE_AIRPORTS || stg.mainW_tab == GW_MODE_NAVAIDS;
  ZOOM_poke_map_zoom(field_mode ? kFieldMagnification : 1.0f);

  load_tile(intround(env.lat_sou), intround(env.lon_wes));

  o_lat = lat;
  o_lon = lon;
  o_pla = env.planet;
}

void handle_deg() {
  BTN_flt_range(70, 650, env.lon_wes, 3, 0, kCornerLonMin, kCornerLonMax, "longitude");
  BTN_flt_range(70, 600, env.lat_sou, 3, 0, kCornerLatMin, kCornerLatMax, "latitude");
  move_to_right_file(env.lat_sou + 0.5f, env.lon_wes + 0.5f);
}
