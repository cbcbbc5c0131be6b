// A writer of ZAD tiles for generated scenery, tests and fuzz seeds: whole tiles from a
// description, broken tiles from an editable atom tree, and seeded tiles of a requested size.
// The programs themselves never write tiles. Links only the decoder library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// ---- bytes -----------------------------------------------------------------------------------------

void ZADW_Put8(std::string& out, uint8_t v);
void ZADW_Put16(std::string& out, uint16_t v);
void ZADW_Put32(std::string& out, uint32_t v);
void ZADW_PutF32(std::string& out, float v);

// An atom: the id as a little-endian u32 value (HEAD is 0x48454144, so its bytes read "DAEH"),
// the whole atom's length, the contents.
std::string ZADW_Atom(uint32_t id, const std::string& contents);
// Strings each followed by NUL, as a string table's contents.
std::string ZADW_StringTable(const std::vector<std::string>& strings);

// ---- planes ----------------------------------------------------------------------------------------

enum zadw_encoding_enum {
  ZADW_RAW = 0,
  ZADW_DIFFERENCED = 1,
  ZADW_RLE = 2,
  ZADW_RLE_DIFFERENCED = 3,
  ZADW_SMALLEST = 4,  // all four tried, the shortest kept; ties go to the lower encoding
};

// One plane: its encoding byte and data. Values are cut to `width_bytes` (2 or 4). Run-length
// records hold counts 1 to 127.
std::string ZADW_EncodePlane(const std::vector<uint32_t>& values, int width_bytes, int encoding);
// A planar table's contents: array size, plane count, then the planes' bytes as given.
std::string ZADW_TableContents(int32_t array_size, uint8_t plane_count, const std::string& planes);

// The raw value nearest to `value` in a plane scaled by (scale, offset), clamped to the width;
// a scale of 0 stores the value itself.
uint32_t ZADW_Quantise(double value, float scale, float offset, bool wide);

// ---- commands --------------------------------------------------------------------------------------

// One call per command; counts are u8, so a list holds at most 255 entries.
class zad_command_writer_class {
 public:
  std::string bytes;

  void PoolSelect(uint16_t pool);
  void JunctionOffset(uint32_t offset);
  void Definition8(uint8_t def);
  void Definition16(uint16_t def);
  void Definition32(uint32_t def);
  void RoadSubtype(uint8_t subtype);
  void Object(uint16_t index);
  void ObjectRange(uint16_t first, uint16_t end);
  void Chain(const std::vector<uint16_t>& indices);
  void ChainRange(uint16_t first, uint16_t end);
  void Chain32(const std::vector<uint32_t>& indices);
  void Polygon(uint16_t param, const std::vector<uint16_t>& indices);
  void PolygonRange(uint16_t param, uint16_t first, uint16_t end);
  void NestedPolygon(uint16_t param, const std::vector<std::vector<uint16_t>>& windings);
  void NestedPolygonRange(uint16_t param, uint16_t first, const std::vector<uint16_t>& ends);
  void Patch();
  void PatchFlags(uint8_t flags);
  void PatchFlagsLOD(uint8_t flags, float near_m, float far_m);
  // type 0 triangles, 1 strip, 2 fan
  void Primitive(int type, const std::vector<uint16_t>& indices);
  void PrimitiveCrossPool(int type, const std::vector<std::pair<uint16_t, uint16_t>>& pool_index);
  void PrimitiveRange(int type, uint16_t first, uint16_t end);
  void Comment8(const std::string& text);
  void Comment16(const std::string& text);
  void Comment32(const std::string& text);
  void Raw(const std::string& raw) { bytes += raw; }
};

// ---- atom trees ------------------------------------------------------------------------------------

// One atom of a tile being written. A container's contents are its children; a leaf's are
// `contents`. A forged length is written instead of the real one.
struct zadw_atom_struct {
  uint32_t id = 0;
  std::string name;  // "HEAD", "POOL#1": the id's letters, and the index among equal ids
  bool is_container = false;
  std::string contents;
  std::vector<zadw_atom_struct> children;
  int64_t forged_length = -1;
};

// Where an atom landed in the tile: its path ("GEOD/POOL#0"), offset and whole length.
struct zadw_placed_struct {
  std::string path;
  size_t offset = 0;
  size_t length = 0;
};

zadw_atom_struct ZADW_Leaf(uint32_t id, const std::string& contents);
zadw_atom_struct ZADW_Container(uint32_t id, std::vector<zadw_atom_struct> children);
// The atom at a path such as "DEFN/NETW" or "GEOD/SCAL#1"; null when there is none.
zadw_atom_struct* ZADW_Find(std::vector<zadw_atom_struct>& top, const std::string& path);
bool ZADW_Remove(std::vector<zadw_atom_struct>& top, const std::string& path);

// cookie (any bytes, cut or padded to 8), version, atoms, footer (cut or padded to 16).
std::string ZADW_Serialise(const std::string& cookie, int32_t version,
                           const std::vector<zadw_atom_struct>& top, const std::string& footer,
                           std::vector<zadw_placed_struct>* where = nullptr);
const zadw_placed_struct* ZADW_Placed(const std::vector<zadw_placed_struct>& where,
                                      const std::string& path);

// ---- tiles -----------------------------------------------------------------------------------------

struct zadw_pool_struct {
  uint32_t points = 0;
  int planes = 0;
  std::vector<uint32_t> values;  // point-major: plane p of point i is values[i * planes + p]
  std::vector<int> encodings;    // per plane; a plane without an entry uses `encoding`
  int encoding = ZADW_SMALLEST;
};

class zad_tile_writer_class {
 public:
  std::string cookie = "AVRNADSF";
  int32_t version = 1;
  std::string footer = std::string(16, '\0');
  std::vector<std::string> properties;  // name, value, name, value ...
  std::vector<std::string> terrain, objects, polygons, networks;
  std::vector<zadw_pool_struct> pools16, pools32;
  std::vector<std::vector<std::pair<float, float>>> scalings16, scalings32;  // (scale, offset)
  zad_command_writer_class cmds;

  // Adds a pool with its scaling; returns its number among the pools of its width.
  int AddPool(bool wide, uint32_t points, int planes, std::vector<uint32_t> values, int encoding,
              std::vector<std::pair<float, float>> scaling);

  // HEAD { PROP }, DEFN { TERT OBJT POLY NETW }, GEOD { POOL n, SCAL n ..., PO32 n, SC32 n ... },
  // CMDS: ready to be edited into a broken tile.
  std::vector<zadw_atom_struct> Tree() const;
  std::string Write(std::vector<zadw_placed_struct>* where = nullptr) const;
};

// A tile of about `approx_bytes` from a seed: about half pools (16-bit pools of 5 planes in all
// four encodings, a 32-bit pool of 7 planes), half commands of every kind, mostly patch
// primitives. It decodes without error. The same seed gives the same bytes on every machine.
std::string ZADW_GenerateTile(uint32_t seed, size_t approx_bytes);
