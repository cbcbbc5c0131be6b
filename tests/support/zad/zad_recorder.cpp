// The recording callback table (text, counting and checking forms) and the fuzz entry.
#include "tests/support/zad/zad_recorder.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// One mask of pass bits per pass, ended by 0. Networks (0x08) are absent from the first two passes
// and are delivered in both of the last two.
const int kZADR_LoaderPasses[5] = {0x37, 0x34, 0x08, 0x08, 0};

namespace {

// `ref` is the recorder that Decode hands to ZADReadMem as its last argument; the slots are free
// functions and have no other way to reach it.
zad_recorder_class& zadr_self(void* ref) { return *static_cast<zad_recorder_class*>(ref); }

// ---- text ------------------------------------------------------------------------------------------

std::string zadr_num(double v) {
  char buf[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same double,
  // whatever the locale, so recorded lines compare exactly. It adds no terminator, hence the end
  // pointer below.
  const auto r = std::to_chars(buf, buf + sizeof(buf), v);
  return std::string(buf, r.ptr);
}

// Puts a space before each number, so the result can be appended straight to a call's name.
std::string zadr_coords(const double* c, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += " " + zadr_num(c[i]);
  return s;
}

// ---- counting --------------------------------------------------------------------------------------

inline void zadr_fold(zad_recorder_class& r, uint64_t v) {
  // XOR before the multiplication makes the result depend on the order of the values. The
  // multiplier is odd, so the step loses nothing modulo 2^64.
  r.checksum = (r.checksum ^ v) * 0x100000001B3ull;
}
inline void zadr_fold(zad_recorder_class& r, double d) {
  uint64_t bits;
  // Folds the exact bit pattern, so 0.0 and -0.0 count as different.
  std::memcpy(&bits, &d, 8);
  zadr_fold(r, bits);
}
// The coordinates of one call folded as one value: each is multiplied by a factor of its own
// position, so the products do not wait on each other and a swap of two coordinates still
// shows; the running checksum then takes one step per call instead of one per coordinate.
inline void zadr_fold_coords(zad_recorder_class& r, const double* c, int n) {
  // Starting from the count keeps calls with different numbers of coordinates apart.
  uint64_t h = static_cast<uint64_t>(n);
  for (int i = 0; i < n; ++i) {
    uint64_t bits;
    std::memcpy(&bits, &c[i], 8);
    // An odd constant plus 2i stays odd, so no bits of a coordinate are lost in the product.
    // Adding i lets a 0.0 past the first position still contribute.
    h ^= (bits + static_cast<uint64_t>(i)) * (0x9E3779B97F4A7C15ull + 2 * static_cast<uint64_t>(i));
  }
  zadr_fold(r, h);
}

// ---- checking --------------------------------------------------------------------------------------

void zadr_violate(zad_recorder_class& r, const std::string& what) {
  // Keeps the first complaint only, since later ones may just follow from it.
  if (r.violation.empty()) r.violation = what;
}

// Without a pass list, every kind of call is allowed. With one, the index moves on to the closing
// 0 after the last pass, and any call checked there is a violation.
int zadr_word(const zad_recorder_class& r) { return r.passes ? r.passes[r.pass] : kZADPass_All; }

void zadr_kind(zad_recorder_class& r, int bit, const char* call) {
  if (!(zadr_word(r) & bit))
    zadr_violate(r, std::string(call) + " in pass " + std::to_string(r.pass) + " of word " +
                        std::to_string(zadr_word(r)));
}

void zadr_string(zad_recorder_class& r, const char* s, const char* call) {
  // The range tests come first: they make the subtraction positive, and the search for the
  // terminator then stays inside the tile. They also require the decoder to pass pointers into the
  // tile, not copies.
  if (!s || s < r.tile_begin || s >= r.tile_end ||
      !std::memchr(s, 0, static_cast<size_t>(r.tile_end - s)))
    zadr_violate(r, std::string(call) + ": a string outside the tile or unterminated");
}

void zadr_finite(zad_recorder_class& r, const double* c, int n, const char* call) {
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(c[i])) zadr_violate(r, std::string(call) + ": a coordinate not finite");
}

// Order complaints are kept apart from the others because the fuzz entry counts them only when the
// tile was accepted.
void zadr_nest(zad_recorder_class& r, bool ok, const char* call) {
  if (!ok && r.nesting_violation.empty()) r.nesting_violation = std::string(call) + " out of order";
}

// ---- the twenty slots ------------------------------------------------------------------------------

bool zadr_next_pass(int pass, void* ref) {
  zad_recorder_class& r = zadr_self(ref);
  ++r.counts[ZADR_NextPass];
  if (r.mode == ZADR_TEXT) r.lines.push_back("NextPass " + std::to_string(pass));
  if (r.mode == ZADR_COUNT) zadr_fold(r, static_cast<uint64_t>(pass));
  if (r.mode == ZADR_CHECK) {
    if (pass != r.pass) zadr_violate(r, "NextPass out of order");
    zadr_nest(r, !r.in_patch && !r.in_primitive && !r.in_polygon && !r.in_winding, "NextPass");
  }
  // Moves to the next pass only after the checks above, which compare with the pass just finished.
  // Nothing stays open across passes, and -1 again means that no patch has set a coordinate count.
  r.pass = pass + 1;
  r.coords_per_vertex = -1;
  r.in_patch = r.in_primitive = r.in_polygon = r.in_winding = false;
  // Returning false asks the decoder to stop, which happens only after the pass chosen in
  // cancel_at_pass.
  return pass != r.cancel_at_pass;
}

// Shared body of the four definition slots. The counting form folds the length of the string and
// not its text; the checking form reads the string only through the bounded search in zadr_string.
void zadr_def(void* ref, int slot, const char* name, const char* s) {
  zad_recorder_class& r = zadr_self(ref);
  ++r.counts[slot];
  if (r.mode == ZADR_TEXT) r.lines.push_back(std::string(name) + " " + s);
  if (r.mode == ZADR_COUNT) zadr_fold(r, static_cast<uint64_t>(std::strlen(s)));
  if (r.mode == ZADR_CHECK) {
    zadr_kind(r, kZADPass_Definitions, name);
    zadr_string(r, s, name);
  }
}
void zadr_terrain_def(const char* s, void* ref) { zadr_def(ref, ZADR_TerrainDef, "AcceptTerrainDef", s); }
void zadr_object_def(const char* s, void* ref) { zadr_def(ref, ZADR_ObjectDef, "AcceptObjectDef", s); }
void zadr_polygon_def(const char* s, void* ref) { zadr_def(ref, ZADR_PolygonDef, "AcceptPolygonDef", s); }
void zadr_network_def(const char* s, void* ref) { zadr_def(ref, ZADR_NetworkDef, "AcceptNetworkDef", s); }

void zadr_property(const char* name, const char* value, void* ref) {
  zad_recorder_class& r = zadr_self(ref);
  ++r.counts[ZADR_Property];
  if (r.mode == ZADR_TEXT) r.lines.push_back(std::string("AcceptProperty ") + name + " " + value);
  if (r.mode == ZADR_COUNT) zadr_fold(r, static_cast<uint64_t>(std::strlen(name) + std::strlen(value)));
  if (r.mode == ZADR_CHECK) {
    zadr_kind(r, kZADPass_Properties, "AcceptProperty");
    zadr_string(r, name, "AcceptProperty");
    zadr_string(r, value, "AcceptProperty");
  }
}

void zadr_begin_patch(unsigned type, double near_lod, double far_lod, unsigned char flags,
                      float* st_proj, float* st_mask, int cpv, void* ref) {
  zad_recorder_class& r = zadr_self(ref);
  ++r.counts[ZADR_BeginPatch];
  // Stored in all modes, because the vertex call brings no count of its own.
  r.coords_per_vertex = cpv;
  if (r.mode == ZADR_TEXT)
    r.lines.push_back("BeginPatch " + std::to_string(type) + " " + zadr_num(near_lod) + " " +
                      zadr_num(far_lod) + " " + std::to_string(flags) + " " + std::to_string(cpv));
  if (r.mode == ZADR_COUNT) {
    zadr_fold(r, static_cast<uint64_t>(type));
    zadr_fold(r, near_lod);
    zadr_fold(r, far_lod);
    // The shift binds tighter than the XOR, so flags fill the low 8 bits and the count starts at
    // bit 8: flags 1 with 5 coordinates give 0x501.
    zadr_fold(r, static_cast<uint64_t>(flags) ^ static_cast<uint64_t>(cpv) << 8);
  }
  if (r.mode == ZADR_CHECK) {
    zadr_kind(r, kZADPass_Patches, "BeginPatch");
    // Only NaN is refused; an infinite distance is valid input and reaches this call.
    if (std::isnan(near_lod) || std::isnan(far_lod)) zadr_violate(r, "BeginPatch: a NaN distance");
    for (int i = 0; i < 6; ++i)
      if (st_proj[i] != 0.0f || st_mask[i] != 0.0f) zadr_violate(r, "BeginPatch: st arrays set");
    if (cpv < 0 || cpv > 255) zadr_violate(r, "BeginPatch: coordinate count");
    zadr_nest(r, !r.in_patch && !r.in_primitive, "BeginPatch");
  }
  r.in_patch = true;
}

void zadr_begin_primitive(int type, void* ref) {
  zad_recorder_class& r = zadr_self(ref);
  ++r.counts[ZADR_BeginPrimitive];
  if (r.mode == ZADR_TEXT) r.lines.push_back("BeginPrimitive " + std::to_string(type));
  if (r.mode == ZADR_COUNT) zadr_fold(r, static_cast<uint64_t>(type));
  if (r.mode == ZADR_CHECK) {
    zadr_kind(r, kZADPass_Patches, "BeginPrimitive");
    if (type < 0 || type > 2) zadr_violate(r, "BeginPrimitive: type");
    // An open patch is not required, since a primitive may come outside one; it may only not start
    // inside another primitive.
    zadr_nest(r, !r.in_primitive, "BeginPrimitive");
  }
  r.in_primitive = true;
}

void zadr_vertex(double* c, void* ref) {
  zad_recorder_class& r = zadr_self(ref);
  ++r.counts[ZADR_AddPatchVertex];
  // Outside a patch the count comes from vertex_planes_outside_patch, which the test has to set to
  // suit its tile. The test is >= 0 because 0 is a count and -1 is the mark for none. A count set
  // by BeginPatch stays in use until NextPass.
  const int n = r.coords_per_vertex >= 0 ? r.coords_per_vertex : r.vertex_planes_outside_patch;
  if (r.mode == ZADR_TEXT) r.lines.push_back("AddPatchVertex" + zadr_coords(c, n));
  if (r.mode == ZADR_COUNT) zadr_fold_coords(r, c, n);
  if (r.mode == ZADR_CHECK) {
    zadr_kind(r, kZADPass_Patches, "AddPatchVertex");
    zadr_finite(r, c, n, "AddPatchVertex");
    zadr_nest(r, r.in_primitive, "AddPatchVertex");
  }
}

void zadr_simple(void* ref, int slot, const char* name, int bit) {
  zad_recorder_class& r = zadr_self(ref);
  ++r.counts[slot];
  if (r.mode == ZADR_TEXT) r.lines.push_back(name);
  // Calls without data fold their slot number, so that they still differ from each other in the
  // checksum.
  if (r.mode == ZADR_COUNT) zadr_fold(r, static_cast<uint64_t>(slot));
  if (r.mode == ZADR_CHECK) zadr_kind(r, bit, name);
}

void zadr_end_primitive(void* ref) {
  zad_recorder_class& r = zadr_self(ref);
  zadr_simple(ref, ZADR_EndPrimitive, "EndPrimitive", kZADPass_Patches);
  // Checks the flag before clearing it. Unlike the begin calls, this check runs in every mode, and
  // it builds a string only on failure.
  zadr_nest(r, r.in_primitive, "EndPrimitive");
  r.in_primitive = false;
}

void zadr_end_patch(void* ref) {
  zad_recorder_class& r = zadr_self(ref);
  zadr_simple(ref, ZADR_EndPatch, "EndPatch", kZADPass_Patches);
  zadr_nest(r, r.in_patch && !r.in_primitive, "EndPatch");
  r.in_patch = false;
}

void zadr_object(unsigned def, double* pos, double rot, void* ref) {
  zad_recorder_class& r = zadr_self(ref);
  ++r.counts[ZADR_AddObject];
  if (r.mode == ZADR_TEXT)
    r.lines.push_back("AddObject " + std::to_string(def) + zadr_coords(pos, 2) + " " + zadr_num(rot));
  if (r.mode == ZADR_COUNT) {
    // Gathers the position and the rotation so that they fold in one step.
    const double c[3] = {pos[0], pos[1], rot};
    zadr_fold(r, static_cast<uint64_t>(def));
    zadr_fold_coords(r, c, 3);
  }
  if (r.mode == ZADR_CHECK) {
    zadr_kind(r, kZADPass_Objects, "AddObject");
    zadr_finite(r, pos, 2, "AddObject");
    zadr_finite(r, &rot, 1, "AddObject");
  }
}

// `text` is the line's head, built by the caller in text form only (the counting form must not
// allocate; an empty string does not).
void zadr_segment(void* ref, int slot, const char* name, const std::string& text, double* c,
                  bool curved) {
  zad_recorder_class& r = zadr_self(ref);
  ++r.counts[slot];
  if (r.mode == ZADR_TEXT) r.lines.push_back(text + zadr_coords(c, 6) + (curved ? " 1" : " 0"));
  if (r.mode == ZADR_COUNT) {
    zadr_fold_coords(r, c, 6);
    zadr_fold(r, static_cast<uint64_t>(curved));
  }
  if (r.mode == ZADR_CHECK) {
    zadr_kind(r, kZADPass_Networks, name);
    zadr_finite(r, c, 6, name);
  }
}

void zadr_begin_segment(unsigned type, unsigned sub, unsigned node, double* c, bool curved,
                        void* ref) {
  zad_recorder_class& r = zadr_self(ref);
  // The cast must come before the shift, because shifting a 32-bit unsigned by 32 is undefined.
  // `sub` takes the upper half; `type` and `node` are combined in the lower, so 1, 2, 3 give
  // 0x200000002.
  if (r.mode == ZADR_COUNT) zadr_fold(r, static_cast<uint64_t>(type) ^ uint64_t(sub) << 32 ^ node);
  std::string text;
  if (r.mode == ZADR_TEXT)
    text = "BeginSegment " + std::to_string(type) + " " + std::to_string(sub) + " " +
           std::to_string(node);
  zadr_segment(ref, ZADR_BeginSegment, "BeginSegment", text, c, curved);
}
void zadr_shape_point(double* c, bool curved, void* ref) {
  zad_recorder_class& r = zadr_self(ref);
  std::string text;
  if (r.mode == ZADR_TEXT) text = "AddSegmentShapePoint";
  zadr_segment(ref, ZADR_AddSegmentShapePoint, "AddSegmentShapePoint", text, c, curved);
}
void zadr_end_segment(unsigned node, double* c, bool curved, void* ref) {
  zad_recorder_class& r = zadr_self(ref);
  if (r.mode == ZADR_COUNT) zadr_fold(r, static_cast<uint64_t>(node));
  std::string text;
  if (r.mode == ZADR_TEXT) text = "EndSegment " + std::to_string(node);
  zadr_segment(ref, ZADR_EndSegment, "EndSegment", text, c, curved);
}

void zadr_begin_polygon(unsigned type, uint16_t param, void* ref) {
  zad_recorder_class& r = zadr_self(ref);
  ++r.counts[ZADR_BeginPolygon];
  if (r.mode == ZADR_TEXT)
    r.lines.push_back("BeginPolygon " + std::to_string(type) + " " + std::to_string(param));
  // `param` has 16 bits, so the two values do not overlap: type 2 with param 5 gives 0x20005.
  if (r.mode == ZADR_COUNT) zadr_fold(r, static_cast<uint64_t>(type) << 16 ^ param);
  if (r.mode == ZADR_CHECK) {
    zadr_kind(r, kZADPass_Polygons, "BeginPolygon");
    zadr_nest(r, !r.in_polygon, "BeginPolygon");
  }
  r.in_polygon = true;
}
void zadr_begin_winding(void* ref) {
  zad_recorder_class& r = zadr_self(ref);
  zadr_simple(ref, ZADR_BeginPolygonWinding, "BeginPolygonWinding", kZADPass_Polygons);
  // A polygon may have several windings, one after another but never one inside another.
  zadr_nest(r, r.in_polygon && !r.in_winding, "BeginPolygonWinding");
  r.in_winding = true;
}
void zadr_polygon_point(double* pos, void* ref) {
  zad_recorder_class& r = zadr_self(ref);
  ++r.counts[ZADR_AddPolygonPoint];
  if (r.mode == ZADR_TEXT) r.lines.push_back("AddPolygonPoint" + zadr_coords(pos, 2));
  if (r.mode == ZADR_COUNT) zadr_fold_coords(r, pos, 2);
  if (r.mode == ZADR_CHECK) {
    zadr_kind(r, kZADPass_Polygons, "AddPolygonPoint");
    zadr_finite(r, pos, 2, "AddPolygonPoint");
    zadr_nest(r, r.in_winding, "AddPolygonPoint");
  }
}
void zadr_end_winding(void* ref) {
  zad_recorder_class& r = zadr_self(ref);
  zadr_simple(ref, ZADR_EndPolygonWinding, "EndPolygonWinding", kZADPass_Polygons);
  zadr_nest(r, r.in_winding, "EndPolygonWinding");
  r.in_winding = false;
}
void zadr_end_polygon(void* ref) {
  zad_recorder_class& r = zadr_self(ref);
  zadr_simple(ref, ZADR_EndPolygon, "EndPolygon", kZADPass_Polygons);
  // The last winding has to be closed before the polygon ends.
  zadr_nest(r, r.in_polygon && !r.in_winding, "EndPolygon");
  r.in_polygon = false;
}

}  // namespace

zad_recorder_class::zad_recorder_class(zadr_mode_enum m) : mode(m) {
  // Filled by position, so the order must be that of the fields in ZADCallbacks_t. The four
  // definition slots share one signature, and swapping two of them would still compile.
  callbacks = ZADCallbacks_t{
      zadr_next_pass,   zadr_terrain_def,   zadr_object_def,    zadr_polygon_def,
      zadr_network_def, zadr_property,      zadr_begin_patch,   zadr_begin_primitive,
      zadr_vertex,      zadr_end_primitive, zadr_end_patch,     zadr_object,
      zadr_begin_segment, zadr_shape_point, zadr_end_segment,   zadr_begin_polygon,
      zadr_begin_winding, zadr_polygon_point, zadr_end_winding, zadr_end_polygon,
  };
}

int zad_recorder_class::Decode(const std::string& tile, const int* pass_list) {
  return Decode(tile.data(), tile.data() + tile.size(), pass_list);
}

// Resets the state that belongs to one decode. Counts, lines, checksum and `violation` are kept,
// so a second call on the same recorder adds to them. The bytes must stay valid until the call
// returns, because the string checks read them.
int zad_recorder_class::Decode(const char* begin, const char* end, const int* pass_list) {
  tile_begin = begin;
  tile_end = end;
  passes = pass_list;
  pass = 0;
  coords_per_vertex = -1;
  in_patch = in_primitive = in_polygon = in_winding = false;
  nesting_violation.clear();
  return ZADReadMem(begin, end, &callbacks, pass_list, this);
}

int ZADR_FuzzEntry(const uint8_t* data, size_t size) {
  static const int kNetworksThenPatches[3] = {0x08, 0x04, 0};
  // A null list means one pass with everything; the others split the same tile over several
  // passes, the last with networks ahead of patches.
  const int* lists[3] = {nullptr, kZADR_LoaderPasses, kNetworksThenPatches};
  const char* begin = reinterpret_cast<const char*>(data);
  for (const int* list : lists) {
    // A new recorder for each list, as Decode does not clear `violation`.
    zad_recorder_class r(ZADR_CHECK);
    const int result = r.Decode(begin, begin + size, list);
    if (result < 0 || result >= kZADErrorCount) zadr_violate(r, "result outside the codes");
    // For a refused tile the order complaints are dropped, while wrong passes, strings or numbers
    // still count.
    if (result == zad_ErrOK && !r.nesting_violation.empty()) zadr_violate(r, r.nesting_violation);
    if (!r.violation.empty()) {
      std::fprintf(stderr, "zad fuzz entry: %s (result %d)\n", r.violation.c_str(), result);
      // A fuzzer takes the abort as a crash and keeps the input; the line printed before it says
      // which rule was broken.
      std::abort();
    }
  }
  return 0;
}
