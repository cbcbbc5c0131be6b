// The ZAD tile writer of the generator, the tests and the benchmarks: bytes, planes, commands, atom
// trees and seeded tiles.
#include "tools/zad/zad_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "scenery/formats/zad_lib.h"

// ---- bytes -----------------------------------------------------------------------------------------

void ZADW_Put8(std::string& out, uint8_t v) { out += static_cast<char>(v); }
// Integers go out low byte first by shifting, so the byte order does not depend on the host:
// 0x1234 becomes 34 12.
void ZADW_Put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
void ZADW_Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
// The float's bit pattern is copied into an integer with memcpy, which avoids an aliasing
// violation and lets ZADW_Put32 fix the byte order.
void ZADW_PutF32(std::string& out, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  ZADW_Put32(out, bits);
}

// The stored length counts the 8 header bytes as well as the contents, so an atom with 10 bytes of
// contents says 18. zadw_write_atoms follows the same rule.
std::string ZADW_Atom(uint32_t id, const std::string& contents) {
  std::string out;
  ZADW_Put32(out, id);
  ZADW_Put32(out, static_cast<uint32_t>(contents.size() + 8));
  return out + contents;
}

// Each string ends in a zero byte and its position is its definition index: {"a", "bc"} gives 5
// bytes. An empty list gives an empty table, and a zero byte inside a string would split it and
// shift the indices after it.
std::string ZADW_StringTable(const std::vector<std::string>& strings) {
  std::string out;
  for (const std::string& s : strings) {
    out += s;
    out += '\0';
  }
  return out;
}

// ---- planes ----------------------------------------------------------------------------------------

namespace {

void zadw_put_value(std::string& out, uint32_t v, int width) {
  if (width == 2)
    ZADW_Put16(out, static_cast<uint16_t>(v));
  else
    ZADW_Put32(out, v);
}

// Run-length records: runs of two or more equal values, literal groups between them.
std::string zadw_rle(const std::vector<uint32_t>& v, int width) {
  // Each record starts with a byte whose top bit marks a run and whose low 7 bits hold the count,
  // hence the limit of 127. For 7 7 7 1 2 2 the output is 0x83 7, 0x01 1, 0x82 2.
  std::string out;
  size_t i = 0;
  while (i < v.size()) {
    size_t run = 1;
    while (i + run < v.size() && run < 127 && v[i + run] == v[i]) ++run;
    if (run >= 2) {
      ZADW_Put8(out, static_cast<uint8_t>(0x80 | run));
      zadw_put_value(out, v[i], width);
      i += run;
      continue;
    }
    // The literal group grows until the next two values are equal, so that pair starts a run
    // record of its own. The value at i already differs from its successor or is the last one, so
    // a group holds at least one value and the loop always advances.
    size_t n = 1;
    while (i + n < v.size() && n < 127 && !(i + n + 1 < v.size() && v[i + n + 1] == v[i + n])) ++n;
    ZADW_Put8(out, static_cast<uint8_t>(n));
    for (size_t k = 0; k < n; ++k) zadw_put_value(out, v[i + k], width);
    i += n;
  }
  return out;
}

// Each value is replaced by its difference from the one before, the first from 0, wrapping at the
// plane's width. At width 2, 5 3 becomes 5 0xFFFE, and a running sum modulo 65536 gives 5 3 back.
std::vector<uint32_t> zadw_differences(const std::vector<uint32_t>& v, int width) {
  const uint32_t mask = width == 2 ? 0xFFFFu : 0xFFFFFFFFu;
  std::vector<uint32_t> d(v.size());
  uint32_t prev = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    d[i] = (v[i] - prev) & mask;
    prev = v[i] & mask;
  }
  return d;
}

}  // namespace

// An encoded plane is one encoding byte followed by the data. Differencing runs before run-length
// coding, so a steadily rising plane turns into a run of equal steps.
std::string ZADW_EncodePlane(const std::vector<uint32_t>& values, int width_bytes, int encoding) {
  if (encoding == ZADW_SMALLEST) {
    std::string best;
    // Tries every real encoding by calling itself and keeps the shortest result; on a tie the
    // lower encoding number wins. The byte written is that of the winner, so ZADW_SMALLEST itself
    // never reaches the output.
    for (int e = ZADW_RAW; e <= ZADW_RLE_DIFFERENCED; ++e) {
      std::string s = ZADW_EncodePlane(values, width_bytes, e);
      if (e == ZADW_RAW || s.size() < best.size()) best = std::move(s);
    }
    return best;
  }
  std::string out;
  ZADW_Put8(out, static_cast<uint8_t>(encoding));
  const bool diff = encoding == ZADW_DIFFERENCED || encoding == ZADW_RLE_DIFFERENCED;
  const std::vector<uint32_t> v = diff ? zadw_differences(values, width_bytes) : values;
  if (encoding == ZADW_RLE || encoding == ZADW_RLE_DIFFERENCED) {
    out += zadw_rle(v, width_bytes);
  } else {
    for (uint32_t x : v) zadw_put_value(out, x, width_bytes);
  }
  return out;
}

// The point count takes four bytes and the plane count one, so a pool has at most 255 planes.
// `planes` must already be the encoded planes joined in order, each with its own encoding byte.
std::string ZADW_TableContents(int32_t array_size, uint8_t plane_count, const std::string& planes) {
  std::string out;
  ZADW_Put32(out, static_cast<uint32_t>(array_size));
  ZADW_Put8(out, plane_count);
  return out + planes;
}

// Maps offset .. offset + scale onto the full raw range and rounds to the nearest step. With scale
// 1 and offset 35, 35.5 gives 32767.5 and so raw 32768 in a 16-bit plane. A zero scale means the
// value is already raw.
uint32_t ZADW_Quantise(double value, float scale, float offset, bool wide) {
  const double max = wide ? 4294967295.0 : 65535.0;
  double raw = scale == 0.0f ? value : (value - offset) * max / scale;
  // Written as a negated comparison so that NaN becomes 0 along with zero and negative values.
  // Together with the upper clamp this keeps the cast to an unsigned integer in range.
  if (!(raw > 0.0)) return 0;
  if (raw >= max) return static_cast<uint32_t>(max);
  return static_cast<uint32_t>(std::floor(raw + 0.5));
}

// ---- commands --------------------------------------------------------------------------------------

namespace {
void zadw_code(std::string& b, int code) { ZADW_Put8(b, static_cast<uint8_t>(code)); }
}  // namespace

// The command methods only append to `bytes`: a code byte, then the operands. Nothing checks that
// a pool, definition or index exists, so the caller must issue the selections a command depends on
// before it.
void zad_command_writer_class::PoolSelect(uint16_t pool) {
  zadw_code(bytes, kZADCmd_PoolSelect);
  ZADW_Put16(bytes, pool);
}
void zad_command_writer_class::JunctionOffset(uint32_t offset) {
  zadw_code(bytes, kZADCmd_JunctionOffset);
  ZADW_Put32(bytes, offset);
}
void zad_command_writer_class::Definition8(uint8_t def) {
  zadw_code(bytes, kZADCmd_Definition8);
  ZADW_Put8(bytes, def);
}
void zad_command_writer_class::Definition16(uint16_t def) {
  zadw_code(bytes, kZADCmd_Definition16);
  ZADW_Put16(bytes, def);
}
void zad_command_writer_class::Definition32(uint32_t def) {
  zadw_code(bytes, kZADCmd_Definition32);
  ZADW_Put32(bytes, def);
}
void zad_command_writer_class::RoadSubtype(uint8_t subtype) {
  zadw_code(bytes, kZADCmd_RoadSubtype);
  ZADW_Put8(bytes, subtype);
}
void zad_command_writer_class::Object(uint16_t index) {
  zadw_code(bytes, kZADCmd_Object);
  ZADW_Put16(bytes, index);
}
// `end` is one past the last index, as in the other range commands: first 4 and end 7 cover 4, 5
// and 6.
void zad_command_writer_class::ObjectRange(uint16_t first, uint16_t end) {
  zadw_code(bytes, kZADCmd_ObjectRange);
  ZADW_Put16(bytes, first);
  ZADW_Put16(bytes, end);
}
// The count is a single byte, so a list may hold at most 255 indices; a longer one must be split
// by the caller. The same limit holds for the other commands that write an index list.
void zad_command_writer_class::Chain(const std::vector<uint16_t>& indices) {
  zadw_code(bytes, kZADCmd_Chain);
  ZADW_Put8(bytes, static_cast<uint8_t>(indices.size()));
  for (uint16_t i : indices) ZADW_Put16(bytes, i);
}
void zad_command_writer_class::ChainRange(uint16_t first, uint16_t end) {
  zadw_code(bytes, kZADCmd_ChainRange);
  ZADW_Put16(bytes, first);
  ZADW_Put16(bytes, end);
}
void zad_command_writer_class::Chain32(const std::vector<uint32_t>& indices) {
  zadw_code(bytes, kZADCmd_Chain32);
  ZADW_Put8(bytes, static_cast<uint8_t>(indices.size()));
  for (uint32_t i : indices) ZADW_Put32(bytes, i);
}
void zad_command_writer_class::Polygon(uint16_t param, const std::vector<uint16_t>& indices) {
  zadw_code(bytes, kZADCmd_Polygon);
  ZADW_Put16(bytes, param);
  ZADW_Put8(bytes, static_cast<uint8_t>(indices.size()));
  for (uint16_t i : indices) ZADW_Put16(bytes, i);
}
void zad_command_writer_class::PolygonRange(uint16_t param, uint16_t first, uint16_t end) {
  zadw_code(bytes, kZADCmd_PolygonRange);
  ZADW_Put16(bytes, param);
  ZADW_Put16(bytes, first);
  ZADW_Put16(bytes, end);
}
// Two levels of counts: one byte for the number of windings, then one byte before each winding's
// indices. Both are limited to 255.
void zad_command_writer_class::NestedPolygon(uint16_t param,
                                             const std::vector<std::vector<uint16_t>>& windings) {
  zadw_code(bytes, kZADCmd_NestedPolygon);
  ZADW_Put16(bytes, param);
  ZADW_Put8(bytes, static_cast<uint8_t>(windings.size()));
  for (const std::vector<uint16_t>& w : windings) {
    ZADW_Put8(bytes, static_cast<uint8_t>(w.size()));
    for (uint16_t i : w) ZADW_Put16(bytes, i);
  }
}
// The count covers the ends only and is written before `first`. Each winding starts where the
// previous one ended, so first 100 with ends 104 and 112 describes 100 to 103 and 104 to 111.
void zad_command_writer_class::NestedPolygonRange(uint16_t param, uint16_t first,
                                                  const std::vector<uint16_t>& ends) {
  zadw_code(bytes, kZADCmd_NestedPolygonRange);
  ZADW_Put16(bytes, param);
  ZADW_Put8(bytes, static_cast<uint8_t>(ends.size()));
  ZADW_Put16(bytes, first);
  for (uint16_t e : ends) ZADW_Put16(bytes, e);
}
void zad_command_writer_class::Patch() { zadw_code(bytes, kZADCmd_Patch); }
void zad_command_writer_class::PatchFlags(uint8_t flags) {
  zadw_code(bytes, kZADCmd_PatchFlags);
  ZADW_Put8(bytes, flags);
}
void zad_command_writer_class::PatchFlagsLOD(uint8_t flags, float near_m, float far_m) {
  zadw_code(bytes, kZADCmd_PatchFlagsLOD);
  ZADW_Put8(bytes, flags);
  ZADW_PutF32(bytes, near_m);
  ZADW_PutF32(bytes, far_m);
}
// The codes of the primitive types lie three apart, so type 0 uses the base code, type 1 the base
// plus 3 and type 2 the base plus 6. The cross-pool and range forms step the same way from their
// own base codes.
void zad_command_writer_class::Primitive(int type, const std::vector<uint16_t>& indices) {
  zadw_code(bytes, kZADCmd_Triangles + 3 * type);
  ZADW_Put8(bytes, static_cast<uint8_t>(indices.size()));
  for (uint16_t i : indices) ZADW_Put16(bytes, i);
}
// The count is in pairs, not in 16-bit words: 3 vertices write a count of 3 and then 12 bytes.
// Each vertex names its own pool.
void zad_command_writer_class::PrimitiveCrossPool(
    int type, const std::vector<std::pair<uint16_t, uint16_t>>& pool_index) {
  zadw_code(bytes, kZADCmd_TrianglesCrossPool + 3 * type);
  ZADW_Put8(bytes, static_cast<uint8_t>(pool_index.size()));
  for (const auto& [pool, index] : pool_index) {
    ZADW_Put16(bytes, pool);
    ZADW_Put16(bytes, index);
  }
}
void zad_command_writer_class::PrimitiveRange(int type, uint16_t first, uint16_t end) {
  zadw_code(bytes, kZADCmd_TrianglesRange + 3 * type);
  ZADW_Put16(bytes, first);
  ZADW_Put16(bytes, end);
}
// The three comment forms differ only in the width of the length field. The text has no
// terminator, so it must fit that field: at most 255 bytes here and 65535 in Comment16.
void zad_command_writer_class::Comment8(const std::string& text) {
  zadw_code(bytes, kZADCmd_Comment8);
  ZADW_Put8(bytes, static_cast<uint8_t>(text.size()));
  bytes += text;
}
void zad_command_writer_class::Comment16(const std::string& text) {
  zadw_code(bytes, kZADCmd_Comment16);
  ZADW_Put16(bytes, static_cast<uint16_t>(text.size()));
  bytes += text;
}
void zad_command_writer_class::Comment32(const std::string& text) {
  zadw_code(bytes, kZADCmd_Comment32);
  ZADW_Put32(bytes, static_cast<uint32_t>(text.size()));
  bytes += text;
}

// ---- atom trees ------------------------------------------------------------------------------------

namespace {

// Reads the id from its high byte down, while ZADW_Put32 stores the low byte first, so these
// letters appear in reverse order in the file.
std::string zadw_letters(uint32_t id) {
  std::string s;
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((id >> shift) & 0xFF);
  return s;
}

// "POOL#2" -> ("POOL", 2); "POOL" -> ("POOL", 0).
std::pair<std::string, int> zadw_component(const std::string& c) {
  const size_t hash = c.find('#');
  if (hash == std::string::npos) return {c, 0};
  return {c.substr(0, hash), std::atoi(c.c_str() + hash + 1)};
}

// Rewrites each component in the form zadw_write_atoms records, where the first atom of an id has
// no number: "GEOD/POOL#0" becomes "GEOD/POOL", and "GEOD/POOL#2" stays as it is.
std::string zadw_normalise(const std::string& path) {
  std::string out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    auto [name, k] = zadw_component(path.substr(start, slash - start));
    if (!out.empty()) out += '/';
    out += k == 0 ? name : name + "#" + std::to_string(k);
    start = slash + 1;
  }
  return out;
}

// Writes the atoms depth first and, when `where` is given, records each one's path and place.
// Offsets count from the start of `out`, so they are file offsets only because ZADW_Serialise has
// already put the cookie and version there.
void zadw_write_atoms(std::string& out, const std::vector<zadw_atom_struct>& atoms,
                      const std::string& prefix, std::vector<zadw_placed_struct>* where) {
  // Numbering starts afresh in every container and counts each id separately, so POOL SCAL POOL
  // SCAL gets POOL, SCAL, POOL#1, SCAL#1.
  std::vector<std::pair<uint32_t, int>> seen;  // id, atoms of that id so far
  for (size_t i = 0; i < atoms.size(); ++i) {
    const zadw_atom_struct& a = atoms[i];
    std::string path;
    if (where) {
      int k = 0;
      auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& e) { return e.first == a.id; });
      if (it == seen.end())
        seen.push_back({a.id, 1});
      else
        k = it->second++;
      path = prefix + zadw_letters(a.id) + (k == 0 ? "" : "#" + std::to_string(k));
    }
    const size_t start = out.size();
    ZADW_Put32(out, a.id);
    // A placeholder: the length is known only once the contents or all the children have been
    // written, and is then patched in at start + 4.
    ZADW_Put32(out, 0);
    if (a.is_container)
      zadw_write_atoms(out, a.children, path + "/", where);
    else
      out += a.contents;
    // A forged length, zero included, replaces only the number in this header. The enclosing
    // containers still count the bytes really written.
    const uint32_t length = a.forged_length >= 0 ? static_cast<uint32_t>(a.forged_length)
                                                 : static_cast<uint32_t>(out.size() - start);
    for (int k = 0; k < 4; ++k) out[start + 4 + k] = static_cast<char>((length >> (8 * k)) & 0xFF);
    // The recorded size is the real one even when the header's length is forged. A container is
    // recorded after its children, so `where` is not sorted by offset.
    if (where) where->push_back({path, start, out.size() - start});
  }
}

}  // namespace

// `name` is a readable copy of the id. The lookups below and the writer go by `id`, so changing
// `name` alone has no effect on them.
zadw_atom_struct ZADW_Leaf(uint32_t id, const std::string& contents) {
  zadw_atom_struct a;
  a.id = id;
  a.name = zadw_letters(id);
  a.contents = contents;
  return a;
}

zadw_atom_struct ZADW_Container(uint32_t id, std::vector<zadw_atom_struct> children) {
  zadw_atom_struct a;
  a.id = id;
  a.name = zadw_letters(id);
  a.is_container = true;
  a.children = std::move(children);
  return a;
}

// Walks one level per path component and returns null as soon as one is not found; an empty path
// or a trailing slash therefore finds nothing. The pointer refers into the tree itself and lasts
// only until the vector holding the atom is changed.
zadw_atom_struct* ZADW_Find(std::vector<zadw_atom_struct>& top, const std::string& path) {
  std::vector<zadw_atom_struct>* level = &top;
  zadw_atom_struct* found = nullptr;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    auto [name, k] = zadw_component(path.substr(start, slash - start));
    found = nullptr;
    for (zadw_atom_struct& a : *level) {
      // `k` is decremented only when the name matches, because && stops early. For "POOL#2" the
      // first two POOL atoms take it from 2 to 0 and the third one is the match.
      if (zadw_letters(a.id) == name && k-- == 0) {
        found = &a;
        break;
      }
    }
    if (!found) return nullptr;
    level = &found->children;
    start = slash + 1;
  }
  return found;
}

// Removes one atom with everything below it. Later siblings of the same id move down a number, so
// after removing POOL#1 the former POOL#2 is found as POOL#1; remove several from the highest
// number down.
bool ZADW_Remove(std::vector<zadw_atom_struct>& top, const std::string& path) {
  const size_t slash = path.rfind('/');
  std::vector<zadw_atom_struct>* level = &top;
  if (slash != std::string::npos) {
    zadw_atom_struct* parent = ZADW_Find(top, path.substr(0, slash));
    if (!parent) return false;
    level = &parent->children;
  }
  auto [name, k] = zadw_component(slash == std::string::npos ? path : path.substr(slash + 1));
  for (size_t i = 0; i < level->size(); ++i) {
    if (zadw_letters((*level)[i].id) == name && k-- == 0) {
      level->erase(level->begin() + static_cast<long>(i));
      return true;
    }
  }
  return false;
}

// The layout is 8 cookie bytes, a 4-byte version, the atoms and 16 footer bytes, so the first atom
// starts at offset 12. Cookie and footer are cut or padded with zeros to those sizes, and the
// footer is written as given, not computed.
std::string ZADW_Serialise(const std::string& cookie, int32_t version,
                           const std::vector<zadw_atom_struct>& top, const std::string& footer,
                           std::vector<zadw_placed_struct>* where) {
  std::string out = cookie.substr(0, 8);
  out.resize(8, '\0');
  ZADW_Put32(out, static_cast<uint32_t>(version));
  zadw_write_atoms(out, top, "", where);
  std::string foot = footer.substr(0, 16);
  foot.resize(16, '\0');
  return out + foot;
}

// The pointer refers into `where` and is valid only while that vector is unchanged. Null means
// that no atom has the path.
const zadw_placed_struct* ZADW_Placed(const std::vector<zadw_placed_struct>& where,
                                      const std::string& path) {
  const std::string want = zadw_normalise(path);
  for (const zadw_placed_struct& p : where)
    if (p.path == want) return &p;
  return nullptr;
}

// ---- tiles -----------------------------------------------------------------------------------------

int zad_tile_writer_class::AddPool(bool wide, uint32_t points, int planes,
                                   std::vector<uint32_t> values, int encoding,
                                   std::vector<std::pair<float, float>> scaling) {
  // `values` holds all planes of point 0, then those of point 1, and so on. It is cut or padded
  // with zeros to points * planes, so later code can index it without checks.
  zadw_pool_struct p;
  p.points = points;
  p.planes = planes;
  p.values = std::move(values);
  p.values.resize(static_cast<size_t>(points) * static_cast<size_t>(planes), 0);
  p.encoding = encoding;
  std::vector<zadw_pool_struct>& pools = wide ? pools32 : pools16;
  auto& scalings = wide ? scalings32 : scalings16;
  pools.push_back(std::move(p));
  scalings.push_back(std::move(scaling));
  // 16-bit and 32-bit pools are numbered separately, each from 0, so the first pool of either
  // width returns 0.
  return static_cast<int>(pools.size()) - 1;
}

namespace {

std::string zadw_pool_contents(const zadw_pool_struct& p, int width) {
  std::string planes;
  std::vector<uint32_t> plane(p.points);
  for (int k = 0; k < p.planes; ++k) {
    // Gathers one plane from the point-by-point values: with 5 planes, plane 2 takes the values at
    // 2, 7, 12 and so on.
    for (uint32_t i = 0; i < p.points; ++i)
      plane[i] = p.values[static_cast<size_t>(i) * static_cast<size_t>(p.planes) + k];
    // A per-plane encoding takes precedence; planes past the end of `encodings` use the pool's
    // own.
    const int enc = k < static_cast<int>(p.encodings.size()) ? p.encodings[k] : p.encoding;
    planes += ZADW_EncodePlane(plane, width, enc);
  }
  return ZADW_TableContents(static_cast<int32_t>(p.points), static_cast<uint8_t>(p.planes), planes);
}

std::string zadw_scaling_contents(const std::vector<std::pair<float, float>>& pairs) {
  std::string out;
  for (const auto& [scale, offset] : pairs) {
    ZADW_PutF32(out, scale);
    ZADW_PutF32(out, offset);
  }
  return out;
}

void zadw_add_pools(std::vector<zadw_atom_struct>& geod, const std::vector<zadw_pool_struct>& pools,
                    const std::vector<std::vector<std::pair<float, float>>>& scalings, bool wide) {
  // Each pool is followed by its scaling, and a reader pairs them by their order within the width.
  // Going to the longer of the two lists lets a caller write a tile in which the counts differ.
  const size_t n = pools.size() > scalings.size() ? pools.size() : scalings.size();
  for (size_t i = 0; i < n; ++i) {
    if (i < pools.size())
      geod.push_back(ZADW_Leaf(wide ? kZADAtom_PO32 : kZADAtom_POOL,
                               zadw_pool_contents(pools[i], wide ? 4 : 2)));
    if (i < scalings.size())
      geod.push_back(ZADW_Leaf(wide ? kZADAtom_SC32 : kZADAtom_SCAL,
                               zadw_scaling_contents(scalings[i])));
  }
}

}  // namespace

// Builds a new tree on every call, so a caller can alter the copy and pass it to ZADW_Serialise
// without touching the writer. Empty definition lists still produce their atoms, with no contents.
std::vector<zadw_atom_struct> zad_tile_writer_class::Tree() const {
  std::vector<zadw_atom_struct> geod;
  zadw_add_pools(geod, pools16, scalings16, false);
  zadw_add_pools(geod, pools32, scalings32, true);
  return {
      ZADW_Container(kZADAtom_HEAD, {ZADW_Leaf(kZADAtom_PROP, ZADW_StringTable(properties))}),
      ZADW_Container(kZADAtom_DEFN, {ZADW_Leaf(kZADAtom_TERT, ZADW_StringTable(terrain)),
                                     ZADW_Leaf(kZADAtom_OBJT, ZADW_StringTable(objects)),
                                     ZADW_Leaf(kZADAtom_POLY, ZADW_StringTable(polygons)),
                                     ZADW_Leaf(kZADAtom_NETW, ZADW_StringTable(networks))}),
      ZADW_Container(kZADAtom_GEOD, std::move(geod)),
      ZADW_Leaf(kZADAtom_CMDS, cmds.bytes),
  };
}

std::string zad_tile_writer_class::Write(std::vector<zadw_placed_struct>* where) const {
  return ZADW_Serialise(cookie, version, Tree(), footer, where);
}

// ---- seeded tiles ----------------------------------------------------------------------------------

namespace {

// xorshift32: plain integer arithmetic, the same sequence everywhere.
struct zadw_rng {
  uint32_t s;
  explicit zadw_rng(uint32_t seed) : s(seed ^ 0x9E3779B9u) {
    // Zero is a fixed point of xorshift: from it, every later number would be zero too.
    if (s == 0) s = 1;
  }
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  // Returns 0 to n - 1. For n = 0 it returns 0 without advancing the sequence.
  uint32_t below(uint32_t n) { return n ? next() % n : 0; }
};

constexpr int kGenPlanes16 = 5;
constexpr int kGenPlanes32 = 7;

// Gives each kind of plane data that suits a different encoding: planes 0 and 1 favour
// differences, plane 2 of a 16-bit pool favours runs, and the random planes favour raw storage.
// `planes` may be at most kGenPlanes32, the size of `walk`.
std::vector<uint32_t> zadw_gen_values(zadw_rng& r, uint32_t points, int planes, bool wide) {
  std::vector<uint32_t> v(static_cast<size_t>(points) * static_cast<size_t>(planes));
  const uint32_t mask = wide ? 0xFFFFFFFFu : 0xFFFFu;
  uint32_t walk[kGenPlanes32] = {};
  uint32_t held = 0, hold_left = 0;
  for (int k = 0; k < planes; ++k) walk[k] = r.next() & mask;
  for (uint32_t i = 0; i < points; ++i) {
    for (int k = 0; k < planes; ++k) {
      uint32_t x;
      if (k < 2) {  // a smooth walk: small differences
        // Steps by -32 to 31 and wraps at the plane's width.
        walk[k] = (walk[k] + r.below(64) - 32) & mask;
        x = walk[k];
      } else if (k == 2 && !wide) {  // long runs of equal values
        if (hold_left == 0) {
          held = r.next() & mask;
          hold_left = 1 + r.below(40);
        }
        --hold_left;
        x = held;
      } else if (k == 3 && wide) {  // node ids: mostly shape points
        x = r.below(4) == 0 ? 1 + r.below(5000) : 0;
      } else {
        x = r.next() & mask;
      }
      v[static_cast<size_t>(i) * static_cast<size_t>(planes) + k] = x;
    }
  }
  return v;
}

}  // namespace

std::string ZADW_GenerateTile(uint32_t seed, size_t approx_bytes) {
  zadw_rng r(seed);
  zad_tile_writer_class w;
  w.properties = {"generator", "seeded", "seed", std::to_string(seed)};
  w.terrain = {"terrain/grass.ter", "terrain/rock.ter"};
  w.objects = {"objects/house.obj", "objects/tower.obj"};
  w.polygons = {"facades/block.fac"};
  w.networks = {"roads/roads.net"};

  // Pools: 16-bit pools cycling through the four encodings until about 85% of half the tile,
  // then one 32-bit pool of 7 planes for the chains.
  const size_t pool_budget = approx_bytes / 2;
  // Sizes a pool at a quarter of the budget in raw bytes. For approx_bytes 1000000 the budget is
  // 500000, which gives 12500 points, or 125000 bytes a pool, and the loop stops after four pools.
  uint64_t points16 = pool_budget / (2 * kGenPlanes16 * 4);
  // The cap of 65535 keeps a range's `end`, which may equal the point count, within 16 bits.
  // Larger tiles get more pools instead of larger ones.
  points16 = points16 < 8 ? 8 : points16 > 65535 ? 65535 : points16;
  // One (scale, offset) pair per plane, in plane order: the first plane spans -120 to -119, and
  // the last has scale 0, which means raw values.
  const std::vector<std::pair<float, float>> scal16 = {
      {1.0f, -120.0f}, {1.0f, 35.0f}, {360.0f, 0.0f}, {100.0f, -50.0f}, {0.0f, 0.0f}};
  const std::vector<std::pair<float, float>> scal32 = {
      {1.0f, -120.0f}, {1.0f, 35.0f}, {1000.0f, 0.0f}, {4294967296.0f, 0.0f},
      {1.0f, -120.0f}, {1.0f, 35.0f}, {1000.0f, 0.0f}};
  size_t pool_bytes = 0;
  int encoding = ZADW_RAW;
  do {
    const uint32_t n = static_cast<uint32_t>(points16);
    w.AddPool(false, n, kGenPlanes16, zadw_gen_values(r, n, kGenPlanes16, false), encoding, scal16);
    // Counts raw sizes, not encoded ones, so the finished tile only roughly matches approx_bytes.
    pool_bytes += static_cast<size_t>(n) * kGenPlanes16 * 2;
    encoding = (encoding + 1) % 4;
  } while (pool_bytes < pool_budget * 85 / 100 || w.pools16.size() < 4);
  uint64_t points32 = pool_budget * 15 / 100 / (kGenPlanes32 * 4);
  points32 = points32 < 8 ? 8 : points32 > 65535 ? 65535 : points32;
  const uint32_t n32 = static_cast<uint32_t>(points32);
  w.AddPool(true, n32, kGenPlanes32, zadw_gen_values(r, n32, kGenPlanes32, true), ZADW_SMALLEST,
            scal32);
  // These take precedence over the encoding passed to AddPool, so the seven planes use encodings 0
  // 1 2 3 0 1 2.
  for (int k = 0; k < kGenPlanes32; ++k)
    w.pools32[0].encodings.push_back(k % 4);
  pool_bytes += static_cast<size_t>(n32) * kGenPlanes32 * 4;

  const uint32_t n16 = static_cast<uint32_t>(w.pools16.size());
  const uint32_t pts = static_cast<uint32_t>(points16);
  zad_command_writer_class& c = w.cmds;
  // Selects a pool and a definition and opens a patch before the loop, because its first command
  // may already be a primitive.
  c.PoolSelect(0);
  c.Definition8(0);
  c.JunctionOffset(0);
  c.PatchFlagsLOD(1, 0.0f, 10000.0f);
  uint16_t cur = 0;
  // The commands fill what the pools left over, or 64 bytes if they used it all. The loop checks
  // the size only between rounds, so the last round can run slightly past it.
  const size_t cmd_budget = approx_bytes > pool_bytes ? approx_bytes - pool_bytes : 64;
  // Draws with repetition, so an index can occur more than once in a list. The callers ask for at
  // most 60, well inside the one-byte count.
  auto index_list = [&](uint32_t count, uint32_t limit) {
    std::vector<uint16_t> v(count);
    for (uint16_t& i : v) i = static_cast<uint16_t>(r.below(limit));
    return v;
  };
  while (c.bytes.size() < cmd_budget) {
    // The thresholds are cumulative percentages: about half the rounds write an indexed primitive,
    // 6 in 100 a range, 6 a cross-pool primitive, and so on down to the last 5.
    const uint32_t k = r.below(100);
    if (k < 50) {
      if (r.below(8) == 0) {
        cur = static_cast<uint16_t>(r.below(n16));
        c.PoolSelect(cur);
      }
      c.Primitive(static_cast<int>(r.below(3)), index_list(3 * (1 + r.below(20)), pts));
    } else if (k < 56) {
      const uint32_t first = r.below(pts);
      uint32_t end = first + 3 + r.below(28);
      // Keeps the range inside the pool: with 12500 points, first 12490 and a drawn end of 12503
      // are cut back to 12500.
      if (end > pts) end = pts;
      c.PrimitiveRange(static_cast<int>(r.below(3)), static_cast<uint16_t>(first),
                       static_cast<uint16_t>(end));
    } else if (k < 62) {
      std::vector<std::pair<uint16_t, uint16_t>> v(3 * (1 + r.below(10)));
      for (auto& [pool, index] : v) {
        pool = static_cast<uint16_t>(r.below(n16));
        index = static_cast<uint16_t>(r.below(pts));
      }
      c.PrimitiveCrossPool(static_cast<int>(r.below(3)), v);
    } else if (k < 66) {
      c.Definition8(static_cast<uint8_t>(r.below(2)));
      const uint32_t form = r.below(3);
      if (form == 0)
        c.Patch();
      else if (form == 1)
        c.PatchFlags(static_cast<uint8_t>(r.below(4)));
      else
        c.PatchFlagsLOD(static_cast<uint8_t>(r.below(4)), static_cast<float>(r.below(1000)),
                        static_cast<float>(1000 + r.below(50000)));
    } else if (k < 72) {
      c.Definition8(static_cast<uint8_t>(r.below(2)));
      if (r.below(2) == 0) {
        c.Object(static_cast<uint16_t>(r.below(pts)));
      } else {
        const uint32_t first = r.below(pts);
        uint32_t end = first + 1 + r.below(8);
        if (end > pts) end = pts;
        c.ObjectRange(static_cast<uint16_t>(first), static_cast<uint16_t>(end));
      }
    } else if (k < 80) {
      cur = 0;  // pool 0 exists among both widths
      c.PoolSelect(0);
      c.Definition8(0);
      if (r.below(4) == 0) c.RoadSubtype(static_cast<uint8_t>(r.below(8)));
      const uint32_t form = r.below(3);
      // 2 to 12 points. Chain indices are drawn below n32, the size of the 32-bit pool, not below
      // `pts`.
      const uint32_t count = 2 + r.below(11);
      if (form == 0) {
        std::vector<uint32_t> v(count);
        for (uint32_t& i : v) i = r.below(n32);
        c.Chain32(v);
      } else if (form == 1) {
        c.Chain(index_list(count, n32));
      } else {
        const uint32_t first = r.below(n32);
        uint32_t end = first + count;
        if (end > n32) end = n32;
        c.ChainRange(static_cast<uint16_t>(first), static_cast<uint16_t>(end));
      }
    } else if (k < 88) {
      c.Definition8(0);
      const uint16_t param = static_cast<uint16_t>(r.below(65536));
      const uint32_t form = r.below(4);
      if (form == 0) {
        c.Polygon(param, index_list(3 + r.below(12), pts));
      } else if (form == 1) {
        const uint32_t first = r.below(pts);
        uint32_t end = first + 3 + r.below(12);
        if (end > pts) end = pts;
        c.PolygonRange(param, static_cast<uint16_t>(first), static_cast<uint16_t>(end));
      } else if (form == 2) {
        std::vector<std::vector<uint16_t>> windings(1 + r.below(3));
        for (auto& wd : windings) wd = index_list(3 + r.below(8), pts);
        c.NestedPolygon(param, windings);
      } else {
        uint32_t at = r.below(pts);
        const uint16_t first = static_cast<uint16_t>(at);
        std::vector<uint16_t> ends(1 + r.below(3));
        for (uint16_t& e : ends) {
          // `at` only grows and stops at the pool's size, so the ends never decrease and each
          // winding begins where the one before it ended.
          at += 3 + r.below(6);
          if (at > pts) at = pts;
          e = static_cast<uint16_t>(at);
        }
        c.NestedPolygonRange(param, first, ends);
      }
    } else if (k < 92) {
      // These numbers mostly lie outside the definition tables. The patch, object, chain and
      // polygon branches each select a definition of their own first, so none of them picks these
      // up.
      if (r.below(2) == 0)
        c.Definition16(static_cast<uint16_t>(r.below(65536)));
      else
        c.Definition32(r.next());
    } else if (k < 95) {
      const std::string text(r.below(12), 'c');
      const uint32_t form = r.below(3);
      if (form == 0)
        c.Comment8(text);
      else if (form == 1)
        c.Comment16(text);
      else
        c.Comment32(text);
    } else {
      c.PrimitiveRange(static_cast<int>(r.below(3)), 0, static_cast<uint16_t>(pts < 6 ? pts : 6));
    }
  }
  (void)cur;
  return w.Write();
}
