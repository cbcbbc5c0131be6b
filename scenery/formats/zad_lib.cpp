// The ZAD tile decoder: validation, pool expansion, the passes and the command stream.
//
// Sections: messages; coordinates; the command stream; validation and loading; the passes.
//
// Everything the tile says (lengths, counts, pool numbers, point indices, planes) is checked
// against what exists before it is used. One checked access (pool kind, pool, point, plane,
// scaling) serves every command; a miss stops the pass with code 13. Pools are expanded once per
// call and shared by all passes; coordinates are decoded on demand when a point is delivered.
#include "scenery/formats/zad_lib.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "scenery/formats/zad_lib_internal.h"

// Indexed by error code, so the strings must stay in the order of the zad_Err values: entry 9 is
// the command atom error and entry 13 the pool range error. A new code needs its string at the
// matching place, because an array longer than its list is filled up with null pointers.
const char* const zadErrorMessages[kZADErrorCount] = {
    "zad_ErrOK",
    "zad_ErrCouldNotOpenFile",
    "zad_ErrOutOfMemory",
    "zad_ErrCouldNotReadFile",
    "zad_ErrNoAtoms",
    "zad_ErrBadCookie",
    "zad_ErrBadVersion",
    "zad_ErrMissingAtom",
    "zad_ErrBadProperties",
    "zad_ErrMisformattedCommandAtom",
    "zad_ErrMisformattedScalingAtom",
    "zad_ErrBadCommand",
    "zad_ErrUserCancel",
    "zad_ErrPoolOutOfRange",
    "zad_ErrMisformattedPoolAtom",
    "zad_ErrUnterminatedStringTable",
};

namespace {

// Shared by all calls in the process, hence atomic. zad_check_pool_sizes loads it afresh for each
// pool, so a change made while another thread is loading a tile can take effect partway through
// that load.
std::atomic<size_t> zad_pool_value_limit{kZADMaxPoolValues};

// ---- messages ------------------------------------------------------------------------------------

// File bytes in a message: printable ASCII as is, every other byte as \xNN, cut after 200 bytes.
std::string zad_printable(const char* s, size_t n) {
  // Counts source bytes, not output characters: 200 unprintable bytes become 800 characters, which
  // zad_failf then cuts again to fit its own buffer.
  constexpr size_t kMaxShown = 200;
  std::string out;
  const size_t shown = n < kMaxShown ? n : kMaxShown;
  for (size_t i = 0; i < shown; ++i) {
    // Where char is signed, a byte such as 0xFF would otherwise reach the format as a negative int
    // and print as FFFFFFFF instead of FF.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof(buf), "\\x%02X", c);
      out += buf;
    }
  }
  if (n > kMaxShown) out += "...";
  return out;
}

// Hands the code back unchanged so that a caller can report and leave in one return statement. The
// flush puts the line out even if the process ends abruptly afterwards.
int zad_fail(int code, const char* line) {
  std::printf("ZAD ERROR: %s\n", line);
  std::fflush(stdout);
  return code;
}

// Arguments go straight to snprintf, so they must be plain C types that match the format; a
// std::string has to be passed as c_str(). A message longer than 511 characters is cut, never
// written past the buffer.
template <class... A>
int zad_failf(int code, const char* fmt, A... args) {
  char buf[512];
  std::snprintf(buf, sizeof(buf), fmt, args...);
  return zad_fail(code, buf);
}

// ---- coordinates ---------------------------------------------------------------------------------

// One pool as the commands see it: resolved once per command, checked once per point.
template <class T>
struct zad_pool_view {
  // Borrowed from the vectors of the ZADGeodata_t, as are scales and offsets. A view is therefore
  // valid only while that geodata lives and its pool lists are not changed.
  const T* data = nullptr;
  uint32_t points = 0;
  int depth = 0;
  int usable = 0;  // planes that have both a value and a scaling
  const float* scales = nullptr;
  const float* offsets = nullptr;
  uint32_t pool = 0xFFFFFFFF;
  // Kept apart from data because a pool with no points exists too, and its data pointer may be
  // null. It lets the error report tell a missing pool from a missing point.
  bool exists = false;
};

// A pool number past the end gives a view with no points and no usable planes, so each later point
// lookup in it fails without a separate test. The pool's scalings are found under the same number
// in the scaling lists.
template <class T>
zad_pool_view<T> zad_view(const std::vector<std::vector<T>>& data, const std::vector<int>& depths,
                          const std::vector<uint32_t>& counts,
                          const std::vector<std::vector<float>>& scales,
                          const std::vector<std::vector<float>>& offsets, uint32_t pool) {
  zad_pool_view<T> v;
  v.pool = pool;
  if (pool >= data.size()) return v;
  v.exists = true;
  v.data = data[pool].data();
  v.points = counts[pool];
  v.depth = depths[pool];
  int pairs = 0;
  if (pool < scales.size()) {
    pairs = static_cast<int>(scales[pool].size());
    v.scales = scales[pool].data();
    v.offsets = offsets[pool].data();
  }
  // A plane counts only if it has a scaling pair as well. A pool of 5 planes with 3 pairs has 3
  // usable planes, and one with no scaling atom has none. Surplus pairs are ignored.
  v.usable = v.depth < pairs ? v.depth : pairs;
  return v;
}

zad_pool_view<uint16_t> zad_view16(const ZADGeodata_t& g, uint32_t pool) {
  return zad_view(g.planarData, g.planeDepths, g.pointCounts, g.planeScales, g.planeOffsets, pool);
}
zad_pool_view<uint32_t> zad_view32(const ZADGeodata_t& g, uint32_t pool) {
  return zad_view(g.planarData32, g.planeDepths32, g.pointCounts32, g.planeScales32,
                  g.planeOffsets32, pool);
}

// Maps the full raw range onto offset to offset plus scale: with scale 10 and offset 5, a 16-bit 0
// gives 5 and 65535 gives 15. The arithmetic is done in double because a float cannot hold every
// 32-bit raw value exactly.
template <class T>
inline double zad_scaled(T raw, float scale, float offset) {
  constexpr double kMax = sizeof(T) == 2 ? 65535.0 : 4294967295.0;
  const double s = scale;
  // A scale of zero means the plane is not scaled: the raw number comes back as it is and the
  // offset is not added.
  if (s == 0.0) return static_cast<double>(raw);
  return static_cast<double>(raw) * s / kMax + static_cast<double>(offset);
}

// Planes 0 .. nplanes-1 of one point into out; false when any of them is missing.
template <class T>
inline bool zad_decode_point(const zad_pool_view<T>& v, uint32_t index, int nplanes, double* out) {
  if (index >= v.points || nplanes > v.usable) return false;
  // Points are stored whole, one after another, so the step is the full depth even when fewer
  // planes are wanted. In a pool of depth 5, point 2 starts at value 10. The product is taken in
  // size_t so that it does not wrap at 32 bits.
  const T* raw = v.data + static_cast<size_t>(index) * static_cast<size_t>(v.depth);
  for (int p = 0; p < nplanes; ++p) out[p] = zad_scaled<T>(raw[p], v.scales[p], v.offsets[p]);
  return true;
}

// Index lists name points in no particular order, so delivering them one by one waits on a cache
// miss per point. Before a list is decoded, its indices are read ahead from the command bytes
// (only those that lie inside the atom) and the points that exist are prefetched, so the misses
// overlap. Reads nothing past `avail` and forms no address outside the pool.
template <class I, class T>
inline void zad_prefetch_list(const zad_pool_view<T>& v, const char* p, size_t avail, int n,
                              uint32_t add) {
  if (!v.data || v.depth <= 0) return;
  // Counts whole indices only. A list that claims more than the atom holds is merely shortened
  // here; the delivery loop that follows is what reports the overrun.
  const size_t fits = avail / sizeof(I);
  const size_t count = static_cast<size_t>(n) < fits ? static_cast<size_t>(n) : fits;
  for (size_t k = 0; k < count; ++k) {
    // Must form the index just as the delivery loop does, including the 32-bit wrap of the
    // addition, or the wrong points would be fetched ahead.
    const uint32_t index = static_cast<uint32_t>(XChunky_Load<I>(p + k * sizeof(I))) + add;
    if (index >= v.points) continue;
    const T* point = v.data + static_cast<size_t>(index) * static_cast<size_t>(v.depth);
    __builtin_prefetch(point);
    // GCC 12 deletes a loop whose only effect is a prefetch; the empty statement keeps it.
    asm volatile("" : : "r"(point));
  }
}

// The code-13 report of a point the tables do not hold; names the first plane missing.
template <class T>
int zad_point_missing(const zad_pool_view<T>& v, uint32_t index, int nplanes) {
  const char* kind = sizeof(T) == 2 ? "16-bit" : "32-bit";
  int plane = 0;
  const char* what = "pool";
  if (v.exists) {
    if (index >= v.points) {
      what = "point";
    } else {
      // The first missing plane is the first one that is not usable. If the pool has 7 planes but
      // 4 scaling pairs and 7 are asked for, the report names plane 4 and "scaling"; if the pool
      // itself has only 4 planes, it says "plane".
      plane = v.usable;
      what = plane < v.depth ? "scaling" : "plane";
      if (plane >= nplanes) plane = nplanes - 1;
    }
  }
  return zad_failf(zad_ErrPoolOutOfRange,
                   "Coordinate out of range (no such %s).  Pool = %u (%s).  Index = %u.  Plane = %d.",
                   what, v.pool, kind, index, plane);
}

template <class T>
bool zad_decode_any(const ZADGeodata_t& g, uint32_t index, uint32_t pool, int plane, double* out) {
  // The upper bound test below would let a negative plane through, and it would then index in
  // front of the point.
  if (plane < 0) return false;
  zad_pool_view<T> v;
  // The choice has to be made at compile time, because the two functions return different view
  // types and only one of them can be assigned to v.
  if constexpr (sizeof(T) == 2)
    v = zad_view16(g, pool);
  else
    v = zad_view32(g, pool);
  if (!v.exists || index >= v.points || plane >= v.usable) return false;
  const T raw = v.data[static_cast<size_t>(index) * static_cast<size_t>(v.depth) + plane];
  *out = zad_scaled<T>(raw, v.scales[plane], v.offsets[plane]);
  return true;
}

}  // namespace

// Looks the pool up anew for every single value, unlike the commands, which resolve a pool once
// and decode whole points. When it returns false, out has not been written.
bool DECODE_SCALED(const ZADGeodata_t& geo, uint32_t index, uint32_t pool, int plane, double* out) {
  return zad_decode_any<uint16_t>(geo, index, pool, plane, out);
}

bool DECODE_SCALED32(const ZADGeodata_t& geo, uint32_t index, uint32_t pool, int plane, double* out) {
  return zad_decode_any<uint32_t>(geo, index, pool, plane, out);
}

// Returns the limit that was in force before, so a caller can lower it for a while and then put
// the old value back.
size_t ZAD_SetPoolValueLimit(size_t limit) { return zad_pool_value_limit.exchange(limit); }

// ---- the command stream --------------------------------------------------------------------------

namespace {

// Primitive decodes every plane of a pool into tri_coord_, which has this many slots, so it must
// not be smaller than the largest plane count a pool can state.
constexpr int kZADMaxPlanes = 255;
constexpr int kZADObjectPlanes = 3;   // position and rotation
constexpr int kZADPolygonPlanes = 2;  // position
constexpr int kZADChainPlanes = 4;    // position, elevation, node id
constexpr int kZADCurvedPlanes = 7;   // and the curve's control point

// One pass over the stream. Returns 0, 9, 11 or 13; `ok()` is false once the cursor overran.
class zad_interpreter {
 public:
  zad_interpreter(int word, XAtomPackedData& c, const ZADGeodata_t& g, const ZADCallbacks_t* cb,
                  void* ref)
      : word_(word), c_(c), g_(g), cb_(cb), ref_(ref) {}

  int Run();

 private:
  // Means that the command is finished and the pass goes on. It differs from zad_ErrOK on purpose:
  // Run ends the pass on any other value, so a handler that returned 0 would stop the stream early
  // with success. Handlers also return it after an overrun, which Run detects right afterwards.
  enum { kContinue = -1 };
  bool Has(int bit) const { return (word_ & bit) != 0; }
  bool Overran() const { return c_.Overrun(); }
  // The unread command bytes, for reading a list ahead.
  const char* Ahead() const { return c_.begin + c_.position; }

  // Closes the open patch before reporting, so that the client still receives the EndPatch_f that
  // belongs to its last BeginPatch_f.
  int Overrun() {
    if (patch_open_) {
      cb_->EndPatch_f(ref_);
      patch_open_ = false;
    }
    return zad_fail(zad_ErrMisformattedCommandAtom, "We overran the command atom.");
  }

  int Objects(bool range);
  int Chain(int code);
  int Polygon(int code);
  int Patch(int code);
  int Primitive(int code);

  // The chain's points: decodes and delivers point k of n.
  int ChainPoint(const zad_pool_view<uint32_t>& v, uint32_t index, int k, int n, bool curved);
  int PolygonWindingRange(const zad_pool_view<uint16_t>& v, uint32_t first, uint32_t end);

  int word_;
  XAtomPackedData& c_;
  const ZADGeodata_t& g_;
  const ZADCallbacks_t* cb_;
  void* ref_;

  // The fields from here to patch_far_ are the stream's running state. A command that sets one
  // affects all later commands until it is set again, so these commands must be carried out in
  // every pass, whatever the pass delivers. The starting values hold until the stream sets its
  // own.
  uint16_t current_pool_ = 0xFFFF;
  uint32_t current_definition_ = 0xFFFFFFFF;
  uint32_t road_subtype_ = 0xFFFFFFFF;
  uint32_t junction_offset_ = 0xFFFFFFFF;
  // A plain patch command carries neither flags nor distances and reuses these three values from
  // earlier patches.
  uint8_t patch_flags_ = 0xFF;
  double patch_near_ = -1.0;
  double patch_far_ = -1.0;
  float st_proj_[6] = {};
  float st_mask_[6] = {};
  // No command ends a patch. It stays open over any number of primitives until the next patch, the
  // end of the stream or an overrun closes it, and this flag keeps EndPatch_f from being sent
  // without a patch.
  bool patch_open_ = false;

  // These buffers are overwritten by each new point, so what a callback sees through its pointer
  // lasts only until the next point is delivered.
  double obj_coord2_[kZADObjectPlanes] = {};
  double poly_coord2_[kZADPolygonPlanes] = {};
  double seg_coord6_[kZADCurvedPlanes] = {};
  double tri_coord_[kZADMaxPlanes] = {};
};

// Each command is one byte followed directly by its operands, with no length to skip by. A handler
// must therefore consume exactly its own operands even when the pass does not want the result;
// otherwise the next operand byte would be taken for a command.
int zad_interpreter::Run() {
  // The same atom is walked once per pass, so the cursor has to go back to the start.
  c_.Reset();
  while (!c_.Done()) {
    const int code = c_.ReadUInt8();
    int r = kContinue;
    switch (code) {
      case kZADCmd_Reserved:
        return zad_fail(zad_ErrBadCommand, "We hit the reserved command.");
      case kZADCmd_PoolSelect: {
        const uint16_t pool = c_.ReadUInt16();
        // Leaves the switch, not the loop. The check below the switch then reports the overrun,
        // instead of the pool test judging a number that was not fully read.
        if (Overran()) break;
        // 16-bit and 32-bit pools share one selected number, so it is enough that either list has
        // it. With 2 normal and 5 32-bit pools, selecting 4 passes here; a chain can use it, but
        // an object would then stop with code 13.
        if (pool >= g_.planarData.size() && pool >= g_.planarData32.size())
          return zad_failf(zad_ErrPoolOutOfRange,
                           "Pool out of range at pool select.  Desired = %d.  Normal pools = %d.  "
                           "32-bit pools = %d.",
                           static_cast<int>(pool), static_cast<int>(g_.planarData.size()),
                           static_cast<int>(g_.planarData32.size()));
        current_pool_ = pool;
        break;
      }
      case kZADCmd_JunctionOffset:
        junction_offset_ = c_.ReadUInt32();
        break;
      case kZADCmd_Definition8:
        current_definition_ = c_.ReadUInt8();
        break;
      case kZADCmd_Definition16:
        current_definition_ = c_.ReadUInt16();
        break;
      case kZADCmd_Definition32:
        current_definition_ = c_.ReadUInt32();
        break;
      case kZADCmd_RoadSubtype:
        road_subtype_ = c_.ReadUInt8();
        break;
      case kZADCmd_Object:
      case kZADCmd_ObjectRange:
        r = Objects(code == kZADCmd_ObjectRange);
        break;
      case kZADCmd_Chain:
      case kZADCmd_ChainRange:
      case kZADCmd_Chain32:
        r = Chain(code);
        break;
      case kZADCmd_Polygon:
      case kZADCmd_PolygonRange:
      case kZADCmd_NestedPolygon:
      case kZADCmd_NestedPolygonRange:
        r = Polygon(code);
        break;
      case kZADCmd_Patch:
      case kZADCmd_PatchFlags:
      case kZADCmd_PatchFlagsLOD:
        r = Patch(code);
        break;
      case kZADCmd_Triangles:
      case kZADCmd_TrianglesCrossPool:
      case kZADCmd_TrianglesRange:
      case kZADCmd_Strip:
      case kZADCmd_StripCrossPool:
      case kZADCmd_StripRange:
      case kZADCmd_Fan:
      case kZADCmd_FanCrossPool:
      case kZADCmd_FanRange:
        r = Primitive(code);
        break;
      case kZADCmd_Comment8:
        // The payload is skipped unread. A length that reaches beyond the atom is caught by the
        // overrun check after the switch.
        c_.Advance(c_.ReadUInt8());
        break;
      case kZADCmd_Comment16:
        c_.Advance(c_.ReadUInt16());
        break;
      case kZADCmd_Comment32:
        c_.Advance(c_.ReadUInt32());
        break;
      default:
        return zad_failf(zad_ErrBadCommand, "We have an unknown command 0x%02X", code);
    }
    if (r != kContinue) return r;
    if (Overran()) return Overrun();
  }
  if (patch_open_) {
    cb_->EndPatch_f(ref_);
    patch_open_ = false;
  }
  return Overran() ? Overrun() : zad_ErrOK;
}

// A single object is treated as a range of one. Ranges exclude their end: 3 to 5 places points 3
// and 4, and an end at or below first places nothing. The 32-bit variables matter for point 65535,
// whose end of 65536 would wrap to 0 in 16 bits.
int zad_interpreter::Objects(bool range) {
  uint32_t first = c_.ReadUInt16();
  uint32_t end = range ? c_.ReadUInt16() : first + 1;
  // Comes after the reads so that the operands are consumed in every pass.
  if (Overran() || !Has(kZADPass_Objects)) return kContinue;
  const zad_pool_view<uint16_t> v = zad_view16(g_, current_pool_);
  for (uint32_t i = first; i < end; ++i) {
    if (!zad_decode_point(v, i, kZADObjectPlanes, obj_coord2_))
      return zad_point_missing(v, i, kZADObjectPlanes);
    cb_->AddObject_f(current_definition_, obj_coord2_, obj_coord2_[2], ref_);
  }
  return kContinue;
}

// Plane 3 holds the node number and is not passed on as a coordinate. Planes 0 to 2 fill the first
// three output values, and for a curve planes 4 to 6 close up behind them in places 3 to 5.
int zad_interpreter::ChainPoint(const zad_pool_view<uint32_t>& v, uint32_t index, int k, int n,
                                bool curved) {
  double c[kZADCurvedPlanes];
  const int nplanes = curved ? kZADCurvedPlanes : kZADChainPlanes;
  if (!zad_decode_point(v, index, nplanes, c)) return zad_point_missing(v, index, nplanes);
  seg_coord6_[0] = c[0];
  seg_coord6_[1] = c[1];
  seg_coord6_[2] = c[2];
  if (curved) {
    seg_coord6_[3] = c[4];
    seg_coord6_[4] = c[5];
    seg_coord6_[5] = c[6];
  } else {
    // The buffer is shared by all chains, so without this a straight chain would show the control
    // point of an earlier curved one.
    seg_coord6_[3] = seg_coord6_[4] = seg_coord6_[5] = 0.0;
  }
  // Truncated toward zero and saturated: anything below 1 is a shape point.
  unsigned node = 0;
  // Converting a double that does not fit in unsigned is undefined in C++, so large values are
  // caught first. A NaN fails both comparisons and leaves the node at 0.
  if (c[3] >= 4294967296.0)
    node = 0xFFFFFFFFu;
  else if (c[3] >= 1.0)
    node = static_cast<unsigned>(c[3]);
  if (node == 0) {
    cb_->AddSegmentShapePoint_f(seg_coord6_, curved, ref_);
    return kContinue;
  }
  // A node inside a chain ends one segment and starts the next; the first point only starts and
  // the last only ends. Four points with nodes 7, 0, 8, 9 give begin 7, a shape point, end 8,
  // begin 8, end 9.
  if (k > 0) cb_->EndSegment_f(node, seg_coord6_, curved, ref_);
  if (k < n - 1)
    cb_->BeginSegment_f(current_definition_, road_subtype_, node, seg_coord6_, curved, ref_);
  return kContinue;
}

int zad_interpreter::Chain(int code) {
  const bool deliver = Has(kZADPass_Networks);
  zad_pool_view<uint32_t> v;
  bool curved = false;
  if (deliver) {
    v = zad_view32(g_, current_pool_);
    // Decided by the depth, not by the usable planes. A 7-plane pool that lacks scalings for its
    // last planes thus stops with code 13 rather than being delivered as straight.
    curved = v.exists && v.depth >= kZADCurvedPlanes;
  }
  if (code == kZADCmd_ChainRange) {
    const uint32_t first = c_.ReadUInt16();
    const uint32_t end = c_.ReadUInt16();
    // The test for an empty range must precede the subtraction, which is unsigned and would wrap
    // to a huge count if end were below first.
    if (Overran() || !deliver || end <= first) return kContinue;
    const int n = static_cast<int>(end - first);
    for (int k = 0; k < n; ++k) {
      const int r = ChainPoint(v, first + static_cast<uint32_t>(k) + junction_offset_, k, n, curved);
      if (r != kContinue) return r;
    }
    return kContinue;
  }
  const int n = c_.ReadUInt8();
  const size_t width = code == kZADCmd_Chain32 ? 4 : 2;
  if (!deliver) {
    // Steps over the index list without reading it: 5 indices take 10 bytes, or 20 in the 32-bit
    // form.
    c_.Advance(static_cast<uint64_t>(n) * width);
    return kContinue;
  }
  // Only the 16-bit indices are relative to the junction offset; the 32-bit form names its points
  // directly, hence the 0.
  if (code == kZADCmd_Chain32)
    zad_prefetch_list<uint32_t>(v, Ahead(), c_.Remaining(), n, 0);
  else
    zad_prefetch_list<uint16_t>(v, Ahead(), c_.Remaining(), n, junction_offset_);
  for (int k = 0; k < n; ++k) {
    const uint32_t index = code == kZADCmd_Chain32 ? c_.ReadUInt32()
                                                    : c_.ReadUInt16() + junction_offset_;
    // Tested after each read and before the index is used, so that no point is delivered from
    // bytes beyond the atom. Run turns the overrun into code 9.
    if (Overran()) return kContinue;
    const int r = ChainPoint(v, index, k, n, curved);
    if (r != kContinue) return r;
  }
  return kContinue;
}

// Delivers one complete winding from the points first to end - 1. An empty range still sends the
// begin and end callbacks, with no points between them.
int zad_interpreter::PolygonWindingRange(const zad_pool_view<uint16_t>& v, uint32_t first,
                                         uint32_t end) {
  cb_->BeginPolygonWinding_f(ref_);
  for (uint32_t i = first; i < end; ++i) {
    if (!zad_decode_point(v, i, kZADPolygonPlanes, poly_coord2_))
      return zad_point_missing(v, i, kZADPolygonPlanes);
    cb_->AddPolygonPoint_f(poly_coord2_, ref_);
  }
  cb_->EndPolygonWinding_f(ref_);
  return kContinue;
}

// All four forms start with the same 16-bit parameter, which goes to BeginPolygon_f untouched.
// They differ only in how the points are named: by a range or an index list, with one winding or
// several.
int zad_interpreter::Polygon(int code) {
  const bool deliver = Has(kZADPass_Polygons);
  const uint16_t param = c_.ReadUInt16();
  if (Overran()) return kContinue;
  zad_pool_view<uint16_t> v;
  if (deliver) v = zad_view16(g_, current_pool_);

  if (code == kZADCmd_PolygonRange) {
    const uint32_t first = c_.ReadUInt16();
    const uint32_t end = c_.ReadUInt16();
    if (Overran() || !deliver) return kContinue;
    cb_->BeginPolygon_f(current_definition_, param, ref_);
    const int r = PolygonWindingRange(v, first, end);
    if (r != kContinue) return r;
    cb_->EndPolygon_f(ref_);
    return kContinue;
  }
  if (code == kZADCmd_NestedPolygonRange) {
    const int windings = c_.ReadUInt8();
    uint32_t first = c_.ReadUInt16();
    if (Overran()) return kContinue;
    if (!deliver) {
      // The start of the first winding has already been read, so what remains is one 16-bit end
      // per winding.
      c_.Advance(static_cast<uint64_t>(windings) * 2);
      return kContinue;
    }
    cb_->BeginPolygon_f(current_definition_, param, ref_);
    for (int w = 0; w < windings; ++w) {
      const uint32_t end = c_.ReadUInt16();
      if (Overran()) return kContinue;
      const int r = PolygonWindingRange(v, first, end);
      if (r != kContinue) return r;
      // Windings lie back to back in the pool, so each starts where the last one ended. A start of
      // 10 with ends 14 and 18 gives points 10 to 13 and 14 to 17.
      first = end;
    }
    cb_->EndPolygon_f(ref_);
    return kContinue;
  }
  // Index lists: one winding (12) or a count of windings (14).
  const int windings = code == kZADCmd_NestedPolygon ? c_.ReadUInt8() : 1;
  if (Overran()) return kContinue;
  if (deliver) cb_->BeginPolygon_f(current_definition_, param, ref_);
  for (int w = 0; w < windings; ++w) {
    const int n = c_.ReadUInt8();
    if (Overran()) return kContinue;
    if (!deliver) {
      c_.Advance(static_cast<uint64_t>(n) * 2);
      // Each winding has its own count, so the list cannot be skipped in one step. Stopping here
      // keeps the next round from reading a count beyond the atom.
      if (Overran()) return kContinue;
      continue;
    }
    cb_->BeginPolygonWinding_f(ref_);
    zad_prefetch_list<uint16_t>(v, Ahead(), c_.Remaining(), n, 0);
    for (int k = 0; k < n; ++k) {
      const uint32_t i = c_.ReadUInt16();
      if (Overran()) return kContinue;
      if (!zad_decode_point(v, i, kZADPolygonPlanes, poly_coord2_))
        return zad_point_missing(v, i, kZADPolygonPlanes);
      cb_->AddPolygonPoint_f(poly_coord2_, ref_);
    }
    cb_->EndPolygonWinding_f(ref_);
  }
  if (deliver) cb_->EndPolygon_f(ref_);
  return kContinue;
}

int zad_interpreter::Patch(int code) {
  // The flags form replaces only the flags and leaves the distances of the last LOD form in place.
  if (code == kZADCmd_PatchFlags) {
    patch_flags_ = c_.ReadUInt8();
  } else if (code == kZADCmd_PatchFlagsLOD) {
    patch_flags_ = c_.ReadUInt8();
    patch_near_ = c_.ReadFloat32();
    patch_far_ = c_.ReadFloat32();
  }
  // Flags and distances are stored before this test, while the checks and callbacks below happen
  // only in a pass that delivers patches.
  if (Overran() || !Has(kZADPass_Patches)) return kContinue;
  if (std::isnan(patch_near_) || std::isnan(patch_far_))
    return zad_fail(zad_ErrBadCommand, "We hit a terrain patch whose LOD distances are not numbers.");
  const zad_pool_view<uint16_t> v = zad_view16(g_, current_pool_);
  if (!v.exists) return zad_point_missing(v, 0, 1);
  // Patches do not nest, so a new one first ends the one before it.
  if (patch_open_) cb_->EndPatch_f(ref_);
  patch_open_ = true;
  // The depth tells the client how many values each AddPatchVertex_f of this patch's pool carries,
  // since that callback receives no count.
  cb_->BeginPatch_f(current_definition_, patch_near_, patch_far_, patch_flags_, st_proj_, st_mask_,
                    v.depth, ref_);
  return kContinue;
}

int zad_interpreter::Primitive(int code) {
  // Relies on the nine primitive codes being consecutive: triangles, strip, fan, each as index
  // list, cross-pool and range. The strip cross-pool code lies 4 above kZADCmd_Triangles, which
  // gives type 1 and form 1. Inserting or reordering codes breaks this and the lookup in
  // kCrossNames.
  const int type = (code - kZADCmd_Triangles) / 3;
  const int form = (code - kZADCmd_Triangles) % 3;  // 0 indices, 1 cross-pool, 2 range
  const bool deliver = Has(kZADPass_Patches);
  zad_pool_view<uint16_t> v;
  int d = 0;
  if (deliver) {
    v = zad_view16(g_, current_pool_);
    if (!v.exists) return zad_point_missing(v, 0, 1);
    // The selected pool sets the number of planes per vertex for all three forms. In the
    // cross-pool form the points come from other pools, but each of those must still have at least
    // this many usable planes.
    d = v.depth;
  }
  if (form == 2) {
    const uint32_t first = c_.ReadUInt16();
    const uint32_t end = c_.ReadUInt16();
    if (Overran() || !deliver) return kContinue;
    cb_->BeginPrimitive_f(type, ref_);
    for (uint32_t i = first; i < end; ++i) {
      if (!zad_decode_point(v, i, d, tri_coord_)) return zad_point_missing(v, i, d);
      cb_->AddPatchVertex_f(tri_coord_, ref_);
    }
    cb_->EndPrimitive_f(ref_);
    return kContinue;
  }
  const int n = c_.ReadUInt8();
  if (Overran()) return kContinue;
  if (form == 0) {
    if (!deliver) {
      c_.Advance(static_cast<uint64_t>(n) * 2);
      return kContinue;
    }
    cb_->BeginPrimitive_f(type, ref_);
    zad_prefetch_list<uint16_t>(v, Ahead(), c_.Remaining(), n, 0);
    for (int k = 0; k < n; ++k) {
      const uint32_t i = c_.ReadUInt16();
      if (Overran()) return kContinue;
      if (!zad_decode_point(v, i, d, tri_coord_)) return zad_point_missing(v, i, d);
      cb_->AddPatchVertex_f(tri_coord_, ref_);
    }
    cb_->EndPrimitive_f(ref_);
    return kContinue;
  }
  static const char* const kCrossNames[3] = {"triange cross-pool", "triange strip cross-pool",
                                             "triange fan cross-pool"};
  if (deliver) {
    cb_->BeginPrimitive_f(type, ref_);
    const char* p = Ahead();
    // An entry is 4 bytes, a 16-bit pool number and then a 16-bit index, and only entries wholly
    // inside the atom are looked at. With 10 bytes left and n = 5, that is 2.
    const size_t pairs = c_.Remaining() / 4 < static_cast<size_t>(n) ? c_.Remaining() / 4 : n;
    for (size_t k = 0; k < pairs; ++k) {
      const uint16_t pool = XChunky_Load<uint16_t>(p + 4 * k);
      if (pool < g_.planarData.size())
        zad_prefetch_list<uint16_t>(zad_view16(g_, pool), p + 4 * k + 2, 2, 1, 0);
    }
  }
  for (int k = 0; k < n; ++k) {
    const uint16_t pool = c_.ReadUInt16();
    if (Overran()) return kContinue;
    // Pool numbers are checked even in a pass that does not deliver patches, so a bad one stops
    // that pass as well. The point index is checked only when the point is delivered.
    if (pool >= g_.planarData.size())
      return zad_failf(zad_ErrPoolOutOfRange,
                       "Pool out of range at %s.  Desired = %d.  Normal pools = %d.",
                       kCrossNames[type], static_cast<int>(pool),
                       static_cast<int>(g_.planarData.size()));
    const uint32_t i = c_.ReadUInt16();
    if (Overran()) return kContinue;
    if (!deliver) continue;
    const zad_pool_view<uint16_t> pv = zad_view16(g_, pool);
    if (!zad_decode_point(pv, i, d, tri_coord_)) return zad_point_missing(pv, i, d);
    cb_->AddPatchVertex_f(tri_coord_, ref_);
  }
  if (deliver) cb_->EndPrimitive_f(ref_);
  return kContinue;
}

}  // namespace

// Every call builds a new interpreter, so pool, definition, offset and patch state do not carry
// over from one pass to the next.
int ZAD_RunCommands(int pass_word, XAtomPackedData& cmds, const ZADGeodata_t& geo,
                    const ZADCallbacks_t* cb, void* ref) {
  zad_interpreter run(pass_word, cmds, geo, cb, ref);
  return run.Run();
}

// ---- validation and loading ----------------------------------------------------------------------

namespace {

// The atoms are spans into the caller's memory, not copies, so the tile has to stay in place and
// unchanged until ZADReadMem returns.
struct zad_tile_atoms {
  XAtomStringTable prop, tert, objt, poly, netw;
  XAtomPackedData cmds;
  std::vector<XAtomPlanerNumericTable> pools16, pools32;
  std::vector<XAtom> scal16, scal32;
};

int zad_validate(const char* start, const char* stop, zad_tile_atoms& t) {
  // The length has to be known before the container is formed: taking the footer off a shorter
  // tile would put the end in front of the beginning, and the cookie and version are read from the
  // header.
  if (!start || !stop || stop < start ||
      static_cast<size_t>(stop - start) < kZADHeaderBytes + kZADFooterBytes)
    return zad_fail(zad_ErrNoAtoms, "this file appears to not be atomic.");
  XAtomContainer area(XSpan{start + kZADHeaderBytes, stop - kZADFooterBytes});
  // Tested ahead of the cookie, so a tile made of only a header and a footer gets code 4 whatever
  // its header says.
  if (area.begin == area.end)
    return zad_fail(zad_ErrNoAtoms, "this file appears to not to have any atoms.");
  if (std::memcmp(start, kZADCookie, 8) != 0)
    return zad_failf(zad_ErrBadCookie, "We hit a bad cookie.  Expected: '%s', got: '%s'", kZADCookie,
                     zad_printable(start, 8).c_str());
  const int32_t version = XChunky_Load<int32_t>(start + 8);
  if (version != kZADVersion)
    return zad_failf(zad_ErrBadVersion, "We hit a bad version.  Expected: %d, got: %d", kZADVersion,
                     static_cast<int>(version));

  XAtom head, defn, geod;
  if (!area.GetNthAtomOfID(kZADAtom_HEAD, 0, head))
    return zad_fail(zad_ErrMissingAtom, "We are missing the metadata atom.");
  if (!area.GetNthAtomOfID(kZADAtom_DEFN, 0, defn))
    return zad_fail(zad_ErrMissingAtom, "We are missing the definitions atom.");
  if (!area.GetNthAtomOfID(kZADAtom_GEOD, 0, geod))
    return zad_fail(zad_ErrMissingAtom, "We are missing the geodata atom.");
  if (!area.GetNthAtomOfID(kZADAtom_CMDS, 0, t.cmds))
    return zad_fail(zad_ErrMissingAtom, "We are missing the commands atom.");

  XSpan s;
  head.GetContents(s);
  const XAtomContainer head_c(s);
  defn.GetContents(s);
  const XAtomContainer defn_c(s);
  geod.GetContents(s);
  const XAtomContainer geod_c(s);

  struct {
    const XAtomContainer* in;
    uint32_t id;
    XAtomStringTable* table;
    const char* name;
  } const tables[] = {
      {&head_c, kZADAtom_PROP, &t.prop, "properties"},
      {&defn_c, kZADAtom_TERT, &t.tert, "terrain types"},
      {&defn_c, kZADAtom_OBJT, &t.objt, "object defs"},
      {&defn_c, kZADAtom_POLY, &t.poly, "polygon defs"},
      {&defn_c, kZADAtom_NETW, &t.netw, "networks"},
  };
  for (const auto& e : tables)
    if (!e.in->GetNthAtomOfID(e.id, 0, *e.table))
      return zad_failf(zad_ErrMissingAtom, "We are missing the %s atom.", e.name);
  // The string walk and the strlen in ZADReadMem run until they meet a NUL, so a table whose last
  // string is open would lead them past the atom.
  for (const auto& e : tables)
    if (!e.table->IsWellTerminated())
      return zad_failf(zad_ErrUnterminatedStringTable,
                       "The last string of the %s atom has no terminating NUL.", e.name);

  // Every pool and scaling in one walk, in file order.
  XAtom a;
  // A pool's number is its place among the atoms of its own kind, and the scaling atom with the
  // same place belongs to it. The order POOL, PO32, POOL gives 16-bit pools 0 and 1 and 32-bit
  // pool 0. Other atoms are passed over and take no number.
  if (geod_c.GetFirst(a)) {
    do {
      switch (a.GetID()) {
        case kZADAtom_POOL:
          t.pools16.emplace_back();
          static_cast<XSpan&>(t.pools16.back()) = a;
          break;
        case kZADAtom_PO32:
          t.pools32.emplace_back();
          static_cast<XSpan&>(t.pools32.back()) = a;
          break;
        case kZADAtom_SCAL:
          t.scal16.push_back(a);
          break;
        case kZADAtom_SC32:
          t.scal32.push_back(a);
          break;
        default:
          break;
      }
    } while (a.GetNext(geod_c, a));
  }
  return zad_ErrOK;
}

// Sizes before any allocation: a count is at least 0, the count times the planes is at most what
// run-length records of the atom could produce, and all pools together stay under the limit.
int zad_check_pool_sizes(const std::vector<XAtomPlanerNumericTable>& pools, const char* kind,
                         uint64_t* total) {
  constexpr uint64_t kMaxRun = 127;
  for (size_t n = 0; n < pools.size(); ++n) {
    const XAtomPlanerNumericTable& p = pools[n];
    if (!p.HasTableHeader())
      return zad_failf(zad_ErrMisformattedPoolAtom,
                       "The %s pool %d is too short to hold its sizes.", kind, static_cast<int>(n));
    const int count = p.GetArraySize();
    // A negative count is taken as 0 here, since converting it to unsigned would make a huge
    // number; it is still refused below. The product is formed in 64 bits so that it cannot wrap
    // and slip under the limit.
    const uint64_t values = static_cast<uint64_t>(count < 0 ? 0 : count) *
                            static_cast<uint64_t>(p.GetPlaneCount());
    *total += values;
    if (count < 0 || values > kMaxRun * p.GetContentLength() || *total > zad_pool_value_limit.load())
      return zad_failf(zad_ErrMisformattedPoolAtom,
                       "The %s pool %d asks for %d points of %d planes, more than it can hold.",
                       kind, static_cast<int>(n), count, p.GetPlaneCount());
  }
  return zad_ErrOK;
}

template <class T>
int zad_expand_pools(const std::vector<XAtomPlanerNumericTable>& pools, const char* kind,
                     std::vector<std::vector<T>>& data, std::vector<int>& depths,
                     std::vector<uint32_t>& counts) {
  for (size_t n = 0; n < pools.size(); ++n) {
    const XAtomPlanerNumericTable& p = pools[n];
    const int count = p.GetArraySize();
    const int planes = p.GetPlaneCount();
    // Relies on zad_check_pool_sizes having passed: the count is then known not to be negative and
    // the size to be within the limit. The three lists grow together, so that one pool number fits
    // them all.
    data.emplace_back(static_cast<size_t>(count) * static_cast<size_t>(planes), T(0));
    depths.push_back(planes);
    counts.push_back(static_cast<uint32_t>(count));
    bool broken = false;
    if constexpr (sizeof(T) == 2)
      p.DecompressShort(planes, count, 1, std::span<uint16_t>(data.back()), &broken);
    else
      p.DecompressInt(planes, count, 1, std::span<uint32_t>(data.back()), &broken);
    if (broken)
      return zad_failf(zad_ErrMisformattedPoolAtom, "The %s pool %d has a damaged plane.", kind,
                       static_cast<int>(n));
  }
  return zad_ErrOK;
}

int zad_load_scalings(const std::vector<XAtom>& atoms, int bits,
                      std::vector<std::vector<float>>& scales,
                      std::vector<std::vector<float>>& offsets) {
  // A tile may hold a million scaling atoms: growing the lists atom by atom moved them each time.
  scales.reserve(scales.size() + atoms.size());
  offsets.reserve(offsets.size() + atoms.size());
  for (const XAtom& a : atoms) {
    XAtomPackedData d;
    static_cast<XSpan&>(d) = a;
    d.Reset();
    // Added even if the atom turns out empty, because the position is the pool number. Skipping it
    // would give every later pool the scaling of its neighbour.
    scales.emplace_back();
    offsets.emplace_back();
    while (!d.Done()) {
      const float s = d.ReadFloat32();
      const float o = d.ReadFloat32();
      // Both floats are read before the test, so half a pair is never stored. An atom of 12 bytes
      // yields one pair and then a scale without an offset, which ends in code 10.
      if (d.Overrun()) break;
      // A NaN or infinity here would spread to every coordinate decoded from that plane.
      if (!std::isfinite(s) || !std::isfinite(o))
        return zad_failf(zad_ErrMisformattedScalingAtom,
                         "We hit a scale or offset that is not finite in our %d-bit scaling atom.",
                         bits);
      scales.back().push_back(s);
      offsets.back().push_back(o);
    }
    if (d.Overrun())
      return zad_failf(zad_ErrMisformattedScalingAtom, "We overran our %d-bit scaling atom.", bits);
  }
  return zad_ErrOK;
}

// Checks the sizes of all pools before expanding the first, so an oversized tile is refused
// without allocating for it. The number of scalings is not compared with the number of pools; a
// pool without one fails only when a point in it is used.
int zad_load(const zad_tile_atoms& t, ZADGeodata_t& g) {
  uint64_t total = 0;
  int r = zad_check_pool_sizes(t.pools16, "16-bit", &total);
  if (r == zad_ErrOK) r = zad_check_pool_sizes(t.pools32, "32-bit", &total);
  if (r != zad_ErrOK) return r;
  try {
    r = zad_expand_pools(t.pools16, "16-bit", g.planarData, g.planeDepths, g.pointCounts);
    if (r == zad_ErrOK)
      r = zad_expand_pools(t.pools32, "32-bit", g.planarData32, g.planeDepths32, g.pointCounts32);
    if (r == zad_ErrOK) r = zad_load_scalings(t.scal16, 16, g.planeScales, g.planeOffsets);
    if (r == zad_ErrOK) r = zad_load_scalings(t.scal32, 32, g.planeScales32, g.planeOffsets32);
  } catch (const std::bad_alloc&) {
    return zad_fail(zad_ErrOutOfMemory, "We ran out of memory expanding the pools.");
  }
  return r;
}

// ---- the passes ----------------------------------------------------------------------------------

void zad_deliver_definitions(const XAtomStringTable& table, void (*fn)(const char*, void*),
                             void* ref) {
  for (const char* s = table.GetFirstString(); s; s = table.GetNextString(s)) fn(s, ref);
}

}  // namespace

// No callback runs until the whole tile has been validated and its pools expanded, so an error
// found in those steps reaches the client only as the return code. Errors in the command stream
// appear during a pass, after earlier callbacks have been made.
int ZADReadMem(const char* inStart, const char* inStop, ZADCallbacks_t* inCallbacks,
               const int* inPasses, void* ref) {
  zad_tile_atoms t;
  int r = zad_validate(inStart, inStop, t);
  if (r != zad_ErrOK) return r;
  ZADGeodata_t g;
  r = zad_load(t, g);
  if (r != zad_ErrOK) return r;

  // The pass list ends with a 0 and has no separate count. Without a list, one pass delivers
  // everything.
  static const int kDefaultPasses[2] = {kZADPass_All, 0};
  const int* passes = inPasses ? inPasses : kDefaultPasses;
  for (int pass = 0; passes[pass] != 0; ++pass) {
    const int word = passes[pass];
    if (word & kZADPass_Properties) {
      // Strings are taken two at a time. For the strings A, 1, B the pair A and 1 is delivered,
      // and then B without a value ends the call with code 8.
      for (const char* name = t.prop.GetFirstString(); name;) {
        const char* value = t.prop.GetNextString(name);
        if (!value)
          return zad_failf(zad_ErrBadProperties,
                           "We have an odd number of property strings.  The overhanging property "
                           "is: %s",
                           zad_printable(name, std::strlen(name)).c_str());
        inCallbacks->AcceptProperty_f(name, value, ref);
        name = t.prop.GetNextString(value);
      }
    }
    if (word & kZADPass_Definitions) {
      zad_deliver_definitions(t.tert, inCallbacks->AcceptTerrainDef_f, ref);
      zad_deliver_definitions(t.objt, inCallbacks->AcceptObjectDef_f, ref);
      zad_deliver_definitions(t.poly, inCallbacks->AcceptPolygonDef_f, ref);
      zad_deliver_definitions(t.netw, inCallbacks->AcceptNetworkDef_f, ref);
    }
    // Runs whatever the pass word holds, so even a pass for properties alone walks the command
    // stream and can fail on it.
    r = ZAD_RunCommands(word, t.cmds, g, inCallbacks, ref);
    if (r != zad_ErrOK) return r;
    // Asked after every pass, the last one included, so a client that returns false there gets
    // code 12 even though all data was delivered.
    if (!inCallbacks->NextPass_f(pass, ref))
      return zad_fail(zad_ErrUserCancel, "The client cancelled the decoding.");
  }
  return zad_ErrOK;
}
