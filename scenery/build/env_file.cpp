// Reading a legacy environment tile's bytes: the cursor readers, the coded fields and the
// sections after the grid. Every reader stops at the end of the data; a value the end cuts in two
// is not read, and marks the cursor cut so that the tile is refused.
#include "scenery/build/env_file.h"

#include <cstring>

#include "core/alert.h"
#include "core/hl_types.h"
#include "core/scan.h"

// ---- cursor readers -----------------------------------------------------------------------------

namespace {

// True when `bytes` more can be read; else the cursor goes to the end, marked cut.
bool env_can_read(env_cursor_struct& cur, int bytes) {
  // Comparing the bytes left, not c_use + bytes, keeps the sum from overflowing. After a failure
  // c_use equals c_max, so later reads of one byte or more fail too; callers can read several
  // fields and test cut once.
  if (cur.c_use >= 0 && cur.c_use <= cur.c_max && cur.c_max - cur.c_use >= bytes) return true;
  cur.c_use = cur.c_max;
  cur.cut = true;
  return false;
}

}  // namespace

void rev_byte_order4(void* value) {
  unsigned char* b = static_cast<unsigned char*>(value);
  unsigned char t = b[0];
  b[0] = b[3], b[3] = t;
  t = b[1], b[1] = b[2], b[2] = t;
}

int32_t BIN_MAP_int_scan(env_cursor_struct& cur) {
  if (!env_can_read(cur, 4)) return 0;
  int32_t v;
  // Copied bytewise because positions are often unaligned: vertices take 10 bytes and names 150.
  std::memcpy(&v, cur.MAP_add + cur.c_use, 4);
  cur.c_use += 4;
  if (rev_inf_bin) rev_byte_order4(&v);
  return v;
}

float BIN_MAP_flt_scan(env_cursor_struct& cur) {
  if (!env_can_read(cur, 4)) return 0.0f;
  float v;
  std::memcpy(&v, cur.MAP_add + cur.c_use, 4);
  cur.c_use += 4;
  if (rev_inf_bin) rev_byte_order4(&v);
  return v;
}

unsigned char BIN_MAP_chr_scan(env_cursor_struct& cur) {
  if (!env_can_read(cur, 1)) return 0;
  return cur.MAP_add[cur.c_use++];
}

void BIN_MAP_str_scan_DIM(env_cursor_struct& cur, char* buf, int dim) {
  if (dim <= 0 || !env_can_read(cur, dim)) return;
  std::memcpy(buf, cur.MAP_add + cur.c_use, static_cast<size_t>(dim));
  cur.c_use += dim;
}

// ---- coded fields -------------------------------------------------------------------------------

namespace {

constexpr int kEnvLatLonSplit = 10000;    // code = latitude step * 10000 + longitude step
constexpr double kEnvStepsPerDeg = 9999.0;
constexpr double kEnvVertexSlackDeg = 0.001;

}  // namespace

// The longitude step is at most 9999, and 9999 / 9999 is exactly 1, so a code can reach the tile's
// far edge. For example 50002500 gives steps 5000 and 2500, about 0.50005 and 0.25003 degree from
// the corner. Code -5 becomes 9995: latitude step 0, longitude step 9995.
void code_to_lat_lon(int code, float* lat, float* lon, int lat_ref, int lon_ref) {
  const int v = code < 0 ? code + kEnvLatLonSplit : code;
  *lat = static_cast<float>(lat_ref) +
         static_cast<float>(static_cast<double>(v / kEnvLatLonSplit) / kEnvStepsPerDeg);
  *lon = static_cast<float>(lon_ref) +
         static_cast<float>(static_cast<double>(v % kEnvLatLonSplit) / kEnvStepsPerDeg);
}

void ENV_piece_st(float st[4][2], int rotation, int N, int I, int J) {
  const float d = 1.0f / static_cast<float>(N + 1);
  auto set = [&](int c, int s, int t) {
    st[c][0] = static_cast<float>(s) * d;
    st[c][1] = static_cast<float>(t) * d;
  };
  switch (rotation) {
    case 4:
      set(0, I, J), set(1, I, J + 1), set(2, I + 1, J + 1), set(3, I + 1, J);
      break;
    case 3:
      set(0, N - J + 1, I), set(1, N - J, I), set(2, N - J, I + 1), set(3, N - J + 1, I + 1);
      break;
    case 2:
      set(0, N - I + 1, N - J + 1), set(1, N - I + 1, N - J), set(2, N - I, N - J),
          set(3, N - I, N - J + 1);
      break;
    case 1:
      set(0, J, N - I + 1), set(1, J + 1, N - I + 1), set(2, J + 1, N - I), set(3, J, N - I);
      break;
    default:
      break;
  }
}

// Worked example: 123401005 splits into i 1, j 2, tex_polys 3 and R = 401005, which gives rotation
// 4 and land use 1005. The body id is then 0, and st receives piece (1, 2) of a texture cut 4 by
// 4.
void code_to_state(uint16_t* land_use, float st[4][2], int* tex_polys, int* i_into_custom,
                   int* j_into_custom, char* body_id, int* rotation, int code) {
  *i_into_custom = code / 100000000;
  *j_into_custom = (code % 100000000) / 10000000;
  *tex_polys = (code % 10000000) / 1000000;
  const int R = code % 1000000;
  int rot = 0, use = R;
  // Tried from 4 down, since a remainder that passes for a high rotation also passes for every
  // lower one.
  for (int r = 4; r >= 1; --r)
    if (R >= r * 100000) {
      rot = r, use = R - r * 100000;
      break;
    }
  *rotation = rot;
  *land_use = static_cast<uint16_t>(use);
  // The second modulo brings a negative code's remainder into 0..255, as C++ remainders keep the
  // sign. Digits 2, 9, 9 make 299, stored as 43.
  const int body = ((*i_into_custom * 100 + *j_into_custom * 10 + *tex_polys) % 256 + 256) % 256;
  *body_id = use >= 1000 ? 0 : static_cast<char>(body);
  if (rot != 0) ENV_piece_st(st, rot, *tex_polys, *i_into_custom, *j_into_custom);
}

bool ENV_read_vertex(env_cursor_struct& cur, int i, int j, int imax, int jmax, int lat_file,
                     int lon_file, env_vertex_struct* v) {
  // Separate statements fix the order of the reads, which must follow the file. If the data ends
  // here the code reads as 0, the tile's own corner, which passes the range check below: a true
  // result means a whole vertex only while cur.cut is false.
  const int code = BIN_MAP_int_scan(cur);
  const int hi = BIN_MAP_chr_scan(cur);
  const int lo = BIN_MAP_chr_scan(cur);
  v->terrain = BIN_MAP_int_scan(cur);
  code_to_lat_lon(code, &v->lat, &v->lon, lat_file, lon_file);
  // The two bytes are read singly, so rev_inf_bin does not affect them. 39 and 16 make 10000,
  // which is 0 metres.
  v->ele = static_cast<float>(hi * 256 + lo - 10000);
  const float lon_lo = static_cast<float>(lon_file - kEnvVertexSlackDeg);
  const float lon_hi = static_cast<float>(lon_file + 1 + kEnvVertexSlackDeg);
  const float lat_lo = static_cast<float>(lat_file - kEnvVertexSlackDeg);
  const float lat_hi = static_cast<float>(lat_file + 1 + kEnvVertexSlackDeg);
  if (!(v->lon >= lon_lo && v->lon <= lon_hi && v->lat >= lat_lo && v->lat <= lat_hi))
    return false;
  // Outer vertices land exactly on the whole degree, where the adjoining tile's edge also lies,
  // whatever rounding the decoded steps carried. Snapping before the check would hide a vertex
  // that is far outside.
  if (i == 0) v->lon = static_cast<float>(lon_file);
  if (i == imax) v->lon = static_cast<float>(lon_file + 1);
  if (j == 0) v->lat = static_cast<float>(lat_file);
  if (j == jmax) v->lat = static_cast<float>(lat_file + 1);
  return true;
}

// ---- sections after the grid --------------------------------------------------------------------

int ENV_list_count(int version) { return version == 61 ? 4 : version == 631 ? 5 : 6; }

namespace {

bool env_in_tile(float lat, float lon, int lat_file, int lon_file) {
  // Both edges are inclusive. A NaN read from a float field fails these comparisons and so counts
  // as outside.
  return lat >= static_cast<float>(lat_file) && lat <= static_cast<float>(lat_file + 1) &&
         lon >= static_cast<float>(lon_file) && lon <= static_cast<float>(lon_file + 1);
}

}  // namespace

int scan_lat_lon(env_cursor_struct& cur, int type_vec, int lat_file, int lon_file, float* lat,
                 float* lon, int* chain_end, int* junc_id) {
  // Returning 0 covers the end record, cut data and a returned alert alike, so the caller must
  // look at cut and alerted to tell them apart.
  if (cur.c_use >= cur.c_max) {  // the list meets the end of the data before its end record
    cur.cut = true;
    return 0;
  }
  if (type_vec == ENV_FLOAT_LIST) {
    *lat = BIN_MAP_flt_scan(cur);
    *lon = BIN_MAP_flt_scan(cur);
    const unsigned char flag = BIN_MAP_chr_scan(cur);
    // The end record is a full 9 bytes: its two floats are consumed, and already written to lat
    // and lon, before the flag is seen.
    if (cur.cut || flag == static_cast<unsigned char>(ENV_FLAG_LIST_END)) return 0;
    *chain_end = flag == static_cast<unsigned char>(ENV_FLAG_CHAIN_END);
    *junc_id = 0;
  } else {
    const int32_t v = BIN_MAP_int_scan(cur);
    // Tested before the sign is taken off, so 99 is never a point, while -99 is one that ends its
    // chain. The junction id is the code without its sign, so a point matches whether or not a
    // chain ends there.
    if (cur.cut || v == ENV_LIST_END) return 0;
    *chain_end = v < 0;
    // The most negative value has no positive twin; its neighbour decodes as far outside.
    const int code = v >= 0 ? v : v == INT32_MIN ? INT32_MAX : -v;
    code_to_lat_lon(code, lat, lon, lat_file, lon_file);
    *junc_id = code;
  }
  if (!env_in_tile(*lat, *lon, lat_file, lon_file)) {
    __MACIBM_alert(0, "Lat lon out of range for linear segment!", "", "", "", ALERT_FATAL,
                   "io_env", __LINE__);
    cur.alerted = true;  // a fatal alert that returned (a harness): the tile is not used
    return 0;
  }
  return 1;
}

namespace {

bool env_read_objects(env_cursor_struct& cur, int lat_file, int lon_file,
                      const std::string& env_path, std::vector<env_object_struct>* out) {
  for (;;) {
    if (cur.c_use >= cur.c_max) {
      cur.cut = true;
      return false;
    }
    // Made afresh for each record, so the name starts all zero and its last byte stays a
    // terminator after 150 bytes are copied.
    env_object_struct o;
    o.type = BIN_MAP_int_scan(cur);
    if (cur.cut) return false;
    if (o.type == ENV_OBJECT_END) return true;
    o.lat = BIN_MAP_flt_scan(cur);
    o.lon = BIN_MAP_flt_scan(cur);
    o.hdg = BIN_MAP_flt_scan(cur);
    if (o.type == ENV_OBJECT_CUSTOM) BIN_MAP_str_scan_DIM(cur, o.name, ENV_NAME_BYTES);
    // One test covers all the fields above, since cut stays set once raised.
    if (cur.cut) return false;
    if (!env_in_tile(o.lat, o.lon, lat_file, lon_file)) {
      __MACIBM_alert(0, "Found an object outside of the ENV file!", "This is not acceptable!",
                     "The file is", env_path, ALERT_FATAL, "io_env", __LINE__);
      cur.alerted = true;
      return false;
    }
    out->push_back(o);
  }
}

}  // namespace

// The sections have no stored offsets, so each must be read to its end record before the next can
// start. On false, out may hold the part read so far.
bool ENV_read_sections(env_cursor_struct& cur, int version, int lat_file, int lon_file,
                       const std::string& env_path, env_sections_struct* out) {
  out->objects.clear();
  // Version 61 has lists 0 to 3 only, so it never reaches the float list at index 4.
  out->lists.assign(static_cast<size_t>(ENV_list_count(version)), {});
  out->textures.assign(ENV_TEXTURE_SLOTS, std::string());
  if (!env_read_objects(cur, lat_file, lon_file, env_path, &out->objects)) return false;
  for (int type_vec = 0; type_vec < static_cast<int>(out->lists.size()); ++type_vec) {
    env_point_struct p;
    while (scan_lat_lon(cur, type_vec, lat_file, lon_file, &p.lat, &p.lon, &p.chain_end,
                        &p.junc_id))
      out->lists[static_cast<size_t>(type_vec)].push_back(p);
    if (cur.cut) return false;
    if (cur.alerted) return false;
  }
  for (std::string& name : out->textures) {
    // Tested here so that the reader does not mark the cursor cut: a short texture table still
    // gives a usable tile.
    if (cur.c_max - cur.c_use < ENV_NAME_BYTES) break;  // short: the remaining slots stay empty
    char buf[ENV_NAME_BYTES + 1] = {};
    BIN_MAP_str_scan_DIM(cur, buf, ENV_NAME_BYTES);
    name.assign(buf, strnlen(buf, ENV_NAME_BYTES));
    // Clearing the name rather than removing it keeps each later texture at its own slot number.
    if (lo_case_strcmp(name, "untitled") == 0) name.clear();
  }
  return true;
}
