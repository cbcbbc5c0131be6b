// The legacy tile writer of the tests.
#include "tests/support/env/env_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Builds legacy terrain tiles in memory and turns them into the bytes of a tile file, so tests can
// make whole, cut or altered files. ENVW_tile or ENVW_busy_tile fills a tile struct, tests may
// change its fields, and ENVW_write serialises it: header, vertex grid, then for planet 0 the
// objects, point lists and texture names. ENVW_write_package puts those bytes in a file under a
// package folder, while ENVW_cut and ENVW_patch work on the byte string alone. The functions share
// no state; the tile's version, planet and byte order must agree with its contents.
constexpr int kEnvwNameBytes = 150;
constexpr int32_t kEnvwEnd = 99;

// Order 'a' puts the high byte first; other values put the low byte first.
void envw_put4(std::string* out, const void* value, unsigned char order) {
  // The bytes come from the value's 32 bits, not from its layout in memory, so the result does
  // not depend on the host.
  uint32_t u;
  std::memcpy(&u, value, 4);
  const unsigned char le[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                               static_cast<unsigned char>(u >> 16),
                               static_cast<unsigned char>(u >> 24)};
  if (order == 'a')
    for (int k = 3; k >= 0; --k) out->push_back(static_cast<char>(le[k]));
  else
    for (int k = 0; k < 4; ++k) out->push_back(static_cast<char>(le[k]));
}

void envw_int(std::string* out, int32_t v, unsigned char order) { envw_put4(out, &v, order); }
void envw_flt(std::string* out, float v, unsigned char order) { envw_put4(out, &v, order); }

// Fixed-width field: a longer name is cut at 150 bytes and then has no terminating zero, a shorter
// one is padded with zeros.
void envw_name(std::string* out, const std::string& name) {
  std::string field = name.substr(0, kEnvwNameBytes);
  field.resize(kEnvwNameBytes, '\0');
  *out += field;
}

}  // namespace

int ENVW_imax(int planet) { return planet == 0 ? 150 : 64; }
int ENVW_jmax(int planet) { return planet == 0 ? 200 : 64; }
int ENVW_list_count(int version) { return version == 61 ? 4 : version == 631 ? 5 : 6; }
// Offset of the first byte after the grid: 5 header bytes (order letter and version), then 10 per
// vertex (code 4, elevation 2, terrain 4). Planet 0 gives 5 + 151 * 201 * 10 = 303515.
long ENVW_grid_end(int planet) {
  return 5L + long(ENVW_imax(planet) + 1) * (ENVW_jmax(planet) + 1) * 10L;
}

// Four decimal digits per axis, so lon_step must stay within 0 to 9999 or it spills into the
// latitude part.
int32_t ENVW_steps_code(int lat_step, int lon_step) { return lat_step * 10000 + lon_step; }

// Scales indices so that the last row and column land on step 9999. On planet 0, i = 75 gives
// 4999.5, rounded to 5000, and j = 200 gives 9999, so the code is 99995000.
int32_t ENVW_grid_code(int i, int j, int imax, int jmax) {
  const int lon_step = static_cast<int>(std::lround(i * 9999.0 / imax));
  const int lat_step = static_cast<int>(std::lround(j * 9999.0 / jmax));
  return ENVW_steps_code(lat_step, lon_step);
}

// Packs decimal fields: land use below 100000, then one digit each for rotation, tex_polys and
// j_into, with i_into on top. Land use 1003, rotation 4 and ones elsewhere give 111401003.
int32_t ENVW_terrain_code(int land_use, int rotation, int tex_polys, int i_into, int j_into) {
  return land_use + rotation * 100000 + tex_polys * 1000000 + j_into * 10000000 +
         i_into * 100000000;
}

envw_tile_struct ENVW_tile(int planet, int lat_file, int lon_file, const envw_grid_fn& height,
                           const envw_grid_fn& landuse) {
  envw_tile_struct t;
  t.planet = planet, t.lat_file = lat_file, t.lon_file = lon_file;
  const int imax = ENVW_imax(planet), jmax = ENVW_jmax(planet);
  t.grid.resize(size_t(imax + 1) * size_t(jmax + 1));
  // Row by row with i running fastest; ENVW_vertex uses the same index formula and ENVW_write
  // emits the vertices in this order.
  for (int j = 0; j <= jmax; ++j)
    for (int i = 0; i <= imax; ++i) {
      envw_vertex_struct& v = t.grid[size_t(j) * size_t(imax + 1) + size_t(i)];
      v.code = ENVW_grid_code(i, j, imax, jmax);
      v.ele_m = height ? height(i, j) : 0;
      v.terrain = landuse ? ENVW_terrain_code(landuse(i, j)) : ENVW_terrain_code(10);
    }
  t.lists.resize(size_t(ENVW_list_count(t.version)));
  return t;
}

envw_vertex_struct& ENVW_vertex(envw_tile_struct& tile, int i, int j) {
  return tile.grid[size_t(j) * size_t(ENVW_imax(tile.planet) + 1) + size_t(i)];
}

std::string ENVW_write(const envw_tile_struct& t) {
  const unsigned char o = t.order;
  std::string out;
  out.push_back(static_cast<char>(o));
  envw_int(&out, t.version, o);
  for (const envw_vertex_struct& v : t.grid) {
    envw_int(&out, v.code, o);
    // Elevation is stored with 10000 added and held to 16 bits, high byte first whatever the
    // tile's order: 400 m becomes 10400, bytes 0x28 0xA0.
    const int e = std::max(0, std::min(65535, v.ele_m + 10000));
    out.push_back(static_cast<char>(e >> 8));
    out.push_back(static_cast<char>(e & 0xff));
    envw_int(&out, v.terrain, o);
  }
  if (t.planet != 0 || !t.sections) return out;
  for (const envw_object_struct& ob : t.objects) {
    envw_int(&out, ob.type, o);
    envw_flt(&out, ob.lat, o);
    envw_flt(&out, ob.lon, o);
    envw_flt(&out, ob.hdg, o);
    // Only type 8 carries a name, so object records differ in length.
    if (ob.type == 8) envw_name(&out, ob.name);
  }
  // No object count is written; the marker stands where the next type would. Clearing objects_end
  // leaves the section unterminated.
  if (t.objects_end) envw_int(&out, kEnvwEnd, o);
  for (size_t k = 0; k < t.lists.size(); ++k) {
    // The fifth list alone holds float pairs with a flag byte, so its end is two zeros and 'g'
    // instead of the integer marker.
    const bool floats = k == 4;
    for (const envw_point_struct& p : t.lists[k].points) {
      if (floats) {
        envw_flt(&out, p.lat, o);
        envw_flt(&out, p.lon, o);
        out.push_back(p.flag);
      } else {
        envw_int(&out, p.code, o);
      }
    }
    if (!t.lists[k].has_end) continue;
    if (floats) {
      envw_flt(&out, 0.0f, o);
      envw_flt(&out, 0.0f, o);
      out.push_back('g');
    } else {
      envw_int(&out, kEnvwEnd, o);
    }
  }
  for (const std::string& name : t.textures) envw_name(&out, name);
  return out;
}

std::string ENVW_file_name(int lat_file, int lon_file) {
  // The offset keeps the division non-negative, so blocks round down: latitude -5 gives block -10,
  // where plain division would give 0. Tile -5, 7 is named "-10+000/-05+007.env".
  const int lat_block = (lat_file + 90) / 10 * 10 - 90;
  const int lon_block = (lon_file + 180) / 10 * 10 - 180;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%c%02d%c%03d/%c%02d%c%03d.env", lat_block < 0 ? '-' : '+',
                std::abs(lat_block), lon_block < 0 ? '-' : '+', std::abs(lon_block),
                lat_file < 0 ? '-' : '+', std::abs(lat_file), lon_file < 0 ? '-' : '+',
                std::abs(lon_file));
  return buf;
}

// The folder is joined as plain text, so package_folder must end with a separator.
std::string ENVW_write_package(const envw_tile_struct& tile, const std::string& package_folder) {
  const std::string path = package_folder +
                           (tile.planet == 0 ? "Earth nav data/" : "Mars nav data/") +
                           ENVW_file_name(tile.lat_file, tile.lon_file);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream f(path, std::ios::binary);
  const std::string bytes = ENVW_write(tile);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string ENVW_cut(const std::string& bytes, size_t length) {
  return bytes.substr(0, std::min(length, bytes.size()));
}

std::string ENVW_patch(std::string bytes, size_t offset, const std::string& with) {
  // Zero-fills up to the end of the patch, since replace throws when the offset lies past the end.
  // Otherwise the length is unchanged.
  if (bytes.size() < offset + with.size()) bytes.resize(offset + with.size(), '\0');
  bytes.replace(offset, with.size(), with);
  return bytes;
}

std::string ENVW_int_bytes(int32_t v, unsigned char order) {
  std::string out;
  envw_int(&out, v, order);
  return out;
}

envw_tile_struct ENVW_busy_tile(int planet, int lat_file, int lon_file, int version, int objects,
                                int points, int names) {
  envw_tile_struct t = ENVW_tile(
      planet, lat_file, lon_file,
      [](int i, int j) {
        return 400 + static_cast<int>(120.0 * std::sin(i * 0.11) * std::cos(j * 0.07) +
                                      30.0 * std::sin((i + j) * 0.5));
      },
      [](int i, int j) {
        static const int kUses[10] = {1, 5, 10, 14, 20, 30, 40, 50, 60, 70};
        return kUses[(i / 9 + j / 13) % 10];
      });
  const int imax = ENVW_imax(planet), jmax = ENVW_jmax(planet);
  for (int j = 0; j <= jmax; j += 7)
    for (int i = 0; i <= imax; ++i)
      ENVW_vertex(t, i, j).terrain = ENVW_terrain_code(1000 + (i % 20), 1 + i % 4, 1, i % 2, j % 2);
  t.version = version;
  // ENVW_tile sized the lists for the struct's default version, so they are made again for this
  // one.
  t.lists.assign(size_t(ENVW_list_count(version)), {});
  if (planet != 0) return t;
  for (int k = 0; k < objects; ++k) {
    envw_object_struct o;
    // Types run 2, 3, 4, 8, 3, 4, 2, 8 and so on: every fourth object is a named one.
    o.type = k % 4 == 3 ? 8 : 2 + k % 3;
    o.lat = static_cast<float>(lat_file + (k % 97 + 1) / 99.0);
    o.lon = static_cast<float>(lon_file + (k % 89 + 1) / 91.0);
    o.hdg = static_cast<float>(k % 360);
    if (o.type == 8) o.name = "custom:object" + std::to_string(k % 5);
    t.objects.push_back(o);
  }
  for (int k = 0; k < points; ++k) {
    const size_t list = size_t(k) % t.lists.size();
    // Points are dealt to the lists in turn, and each list's every eighth point ends a run. With 6
    // lists, k = 42 to 47 are the first ends; k = 42 gets code -15542226 and flag 'e'.
    const bool end = k / int(t.lists.size()) % 8 == 7;
    envw_point_struct p;
    const int lat_step = (k * 37) % 9999, lon_step = (k * 53) % 9999;
    p.code = ENVW_steps_code(lat_step, lon_step) * (end ? -1 : 1);
    p.lat = static_cast<float>(lat_file + lat_step / 9999.0);
    p.lon = static_cast<float>(lon_file + lon_step / 9999.0);
    p.flag = end ? 'e' : 'c';
    t.lists[list].points.push_back(p);
  }
  // The table has 500 slots whatever names asks for; unused ones are written as 150 zero bytes.
  t.textures.assign(500, std::string());
  for (int k = 0; k < names && k < 500; ++k) t.textures[size_t(k)] = "custom" + std::to_string(k);
  return t;
}
