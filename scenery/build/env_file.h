// The legacy environment tile file (".env"): its cursor readers, the decoding of its coded
// fields and the readers of its sections, front to back with one cursor.
//
// Layout (no gaps, no offsets stored; each section starts where the one before ended):
//   header      1 byte 'i' (little-endian) or 'a' (big-endian: every 4-byte value reversed),
//               int32 version 650, 631 or 61
//   grid        (jmax + 1) rows south to north of (imax + 1) vertices west to east, 10 bytes each:
//               int32 lat/lon code, elevation high byte, low byte (always high first, metres
//               + 10000), int32 terrain code
//   -- Earth only from here on; a Mars file ends after its grid --
//   objects     int32 type (99 ends the section), float32 latitude, longitude, heading;
//               type 8 adds a 150-byte name
//   segments    4 lists (version 61), 5 (631) or 6 (650). List 4: float32 latitude, longitude
//               and a flag byte ('e' ends a chain, 'g' ends the list); the others: int32 codes
//               (99 ends the list, a negative code ends its chain)
//   textures    500 slots of 150 bytes, custom terrain texture names for land use 1000 + k
// Names are zero-padded fields; a name without a zero byte is its whole field.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int ENV_HEADER_BYTES = 5;
inline constexpr int ENV_VERTEX_BYTES = 10;
inline constexpr int ENV_NAME_BYTES = 150;
inline constexpr int ENV_TEXTURE_SLOTS = 500;
inline constexpr int ENV_OBJECT_END = 99;
inline constexpr int ENV_OBJECT_CUSTOM = 8;
inline constexpr int ENV_LIST_END = 99;
inline constexpr int ENV_FLOAT_LIST = 4;     // the list of float points with flags
inline constexpr char ENV_FLAG_CHAIN_END = 'e';
inline constexpr char ENV_FLAG_LIST_END = 'g';
inline constexpr int ENV_MAX_LISTS = 6;

// The read position in a tile's bytes. A reader that cannot read its whole value (the data ends
// first) reads nothing, moves the cursor to the end and sets `cut`: a cut tile is refused.
struct env_cursor_struct {
  const unsigned char* MAP_add = nullptr;
  int c_use = 0;
  int c_max = 0;
  bool cut = false;
  bool alerted = false;  // a range alert was raised (it ends the program; a harness may return)
};

// 4 bytes, reversed when rev_inf_bin is set; 0 (0.0) when cut.
int32_t BIN_MAP_int_scan(env_cursor_struct& cur);
float BIN_MAP_flt_scan(env_cursor_struct& cur);
// 1 byte; 0 when cut.
unsigned char BIN_MAP_chr_scan(env_cursor_struct& cur);
// dim bytes into buf as stored; when fewer remain buf is left as it was.
void BIN_MAP_str_scan_DIM(env_cursor_struct& cur, char* buf, int dim);
// Reverses the four bytes of a 32-bit value in place.
void rev_byte_order4(void* value);

// The lat/lon code of a vertex or segment point: v = code (+ 10000 when negative); latitude step
// v / 10000, longitude step v % 10000, truncated toward zero, each in 1/9999 degree from the
// corner (lat_ref, lon_ref). Each fraction is formed in double, rounded to float, then added.
void code_to_lat_lon(int code, float* lat, float* lon, int lat_ref, int lon_ref);

// The terrain code: i_into_custom = code / 1e8, j_into_custom = its next digit, tex_polys the
// next; the remaining six digits R give rotation (R / 100000 for 100000..499999, else none) and
// land use (R minus the rotation's part), stored modulo 65536. Body id (i * 100 + j * 10 +
// tex_polys) mod 256, 0 for land use 1000 or more. With a rotation, st (layer 0's four corners
// c0..c3) gets the piece's coordinates; without one st is left as it was. *rotation 0 for none.
void code_to_state(uint16_t* land_use, float st[4][2], int* tex_polys, int* i_into_custom,
                   int* j_into_custom, char* body_id, int* rotation, int code);

// The layer-0 coordinates of piece (I, J) of a custom texture cut into N + 1 by N + 1 pieces,
// turned by `rotation` (1 to 4; 4 is the piece unturned).
void ENV_piece_st(float st[4][2], int rotation, int N, int I, int J);

// ---- decoded records ----------------------------------------------------------------------------

struct env_vertex_struct {
  float lat = 0.0f, lon = 0.0f;  // degrees, range-checked and snapped onto the outer edges
  float ele = 0.0f;              // metres above sea level
  int terrain = 0;               // raw terrain code (code_to_state)
};

// Reads vertex [i][j] of a grid of imax x jmax cells. False when it lies more than 0.001 degree
// outside the tile (the caller's fatal alert); the snap onto the edge follows the check.
bool ENV_read_vertex(env_cursor_struct& cur, int i, int j, int imax, int jmax, int lat_file,
                     int lon_file, env_vertex_struct* v);

struct env_object_struct {
  int type = 0;
  float lat = 0.0f, lon = 0.0f, hdg = 0.0f;
  char name[ENV_NAME_BYTES + 1] = {};  // type 8 only; always terminated
};

struct env_point_struct {
  float lat = 0.0f, lon = 0.0f;
  int chain_end = 0;  // 1: the last point of its chain
  int junc_id = 0;    // the point's code (list 4: 0), shared by chains meeting there
};

// Everything of an Earth tile after its grid.
struct env_sections_struct {
  std::vector<env_object_struct> objects;
  std::vector<std::vector<env_point_struct>> lists;  // one per list the version carries
  std::vector<std::string> textures;                 // ENV_TEXTURE_SLOTS names, "" for empty
};

// Number of linear-segment lists of a version: 61 four, 631 five, 650 six.
int ENV_list_count(int version);

// Reads the next point of list type_vec: 1 for a point, 0 at the list's end record or when the
// data ends (cur.cut then tells). A point outside the tile is the fatal alert "Lat lon out of
// range for linear segment!" (0 when the alert returns).
int scan_lat_lon(env_cursor_struct& cur, int type_vec, int lat_file, int lon_file, float* lat,
                 float* lon, int* chain_end, int* junc_id);

// Reads the objects, the lists of `version` and the texture slots. False when a section met the
// end of the data before its end record, or a value was cut (cur.cut), or a range alert
// returned. An object outside the tile (no tolerance) is the fatal alert "Found an object outside
// of the ENV file!" naming env_path.
bool ENV_read_sections(env_cursor_struct& cur, int version, int lat_file, int lon_file,
                       const std::string& env_path, env_sections_struct* out);
