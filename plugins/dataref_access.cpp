// The plain dataref accessors: copies between a plug-in's buffer and the global
// records.
//
// Every call is checked as outside input: a missing row, an offset or count
// outside the row, a value that is not finite or outside its variable's range is
// refused whole with a log line (at most one per dataref and second) and counted
// for the manager, which answers the plug-in's write with failure; nothing is read
// or written outside the row's storage or the caller's buffer. The ranges are the
// ones the data sets already keep for the same variables (atc/data_sets.h), and for
// a setting no data set carries, the one its setting window keeps.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <string>

#include "atc/data_router.h"
#include "atc/data_sets.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "plugins/callbacks.h"
#include "plugins/datarefs.h"
#include "plugins/plugin_hooks.h"

namespace {

// Copies values between a plug-in's buffer and live records through an untyped pointer to a table
// row, which gives address, element kind and, for arrays, count and spacing. Getters trim a
// request to what the row holds and answer a null buffer with the row's length. Setters test the
// whole request first, against the row's extent and a map of allowed ranges keyed by variable
// address, and store only when it passes. A refusal raises one shared counter, which the manager
// reads and clears. The range map is rebuilt on demand, by the same clock that spaces the log
// lines.
constexpr double kLineSpacingS = 1.0;       // one refusal line per dataref this often
constexpr double kRangeRebuildS = 1.0;      // the range map follows resized records this often

int g_writes_refused = 0;
std::map<std::string, double> g_last_line;  // dataref name -> real time of its last line

// The count goes up before the spacing test, so a refusal whose log line is held back still shows
// in AVDataWritesRefused.
void refuse(const char* name, const char* why) {
  ++g_writes_refused;
  const std::string key = name ? name : "?";
  const double now = mnw.real_time;
  auto it = g_last_line.find(key);
  // A clock that has gone back also lets the line through. With the last line at 10.0, a refusal
  // at 10.4 is silent, while one at 11.0 or at 3.0 is logged. Without the first comparison, a
  // clock reset would silence the dataref until the old time came round again.
  if (it != g_last_line.end() && now >= it->second && now - it->second < kLineSpacingS) return;
  g_last_line[key] = now;
  std::string line = "Dataref " + key + ": " + why;
  AVP_log_line(line.c_str());
}

struct value_range_struct {
  double lo, hi;
};
// The key is the variable's own address, so an entry holds only while its record stays where it
// was when the map was built.
std::map<const void*, value_range_struct> g_ranges;
// Far enough in the past that the first lookup builds the map.
double g_ranges_built = -1.0e30;

// Keeps the overlap when an address comes up twice: 0..10 followed by 5..20 leaves 5..10.
void add_range(const void* at, double lo, double hi) {
  auto [it, fresh] = g_ranges.try_emplace(at, value_range_struct{lo, hi});
  if (fresh) return;
  // A variable two sets read takes what both allow.
  it->second.lo = std::fmax(it->second.lo, lo);
  it->second.hi = std::fmin(it->second.hi, hi);
}

// The order of the three sources matters. Data set ranges go in first, setting windows then fill
// only addresses still absent, and the position limits at the end narrow whatever is already
// there.
void build_ranges() {
  g_ranges.clear();
  for (int set = 0; set < DATA_SET_COUNT; ++set) {
    data_set_struct d;
    if (!DATA_describe(set, &d)) continue;
    for (int k = 0; k < DATA_POSITIONS; ++k) {
      const data_pos_struct& p = d.pos[k];
      const data_range_struct& r = DATA_RANGE_TABLE[set][k];
      // The open range says nothing about the variable.
      if (r.lo <= -data_range::kLimit && r.hi >= data_range::kLimit) continue;
      // An integer position takes the table's limits as they stand; the factor is applied only to
      // float positions.
      if (p.i) {
        add_range(p.i, r.lo, r.hi);
      } else if (p.f && p.f != &empty_slot && p.factor != 0.0f && std::isfinite(p.factor)) {
        // Dividing by the factor turns the table's limits into limits on the stored float. Limits
        // 0..100 with factor 2 give 0..50. With factor -2 the quotients are 0 and -50, which is
        // why the smaller and larger are picked afresh below.
        const double a = double(r.lo) / p.factor, b = double(r.hi) / p.factor;
        add_range(p.f, std::fmin(a, b), std::fmax(a, b));
      }
    }
  }
  // A setting no data set carries keeps the range of the window that edits it.
  const plugin_hooks_struct& hooks = AVP_plugin_hooks();
  // The hook may be unset. try_emplace leaves a range from a data set untouched, and a setting
  // whose lo lies above its hi adds no entry.
  if (hooks.setting_ranges)
    for (const AVP_setting_range_struct& r : hooks.setting_ranges())
      if (r.data && r.lo <= r.hi) g_ranges.try_emplace(r.data, value_range_struct{r.lo, r.hi});
  for (int p = 0; p < ACF_SLOTS; ++p) {
    const flt_struct& f = flt[p];
    add_range(&f.dob_lat, data_range::LAT.lo, data_range::LAT.hi);
    add_range(&f.dob_lon, data_range::LON.lo, data_range::LON.hi);
    add_range(&f.dob_ele, data_range::ELE_M.lo, data_range::ELE_M.hi);
    for (const double* x : {&f.dob_x, &f.dob_y, &f.dob_z})
      add_range(x, data_range::LOCAL_M.lo, data_range::LOCAL_M.hi);
  }
  // Stamped after the build, so AVP_value_range reuses this map until a second has passed or the
  // clock goes back.
  g_ranges_built = mnw.real_time;
}

// False (and the refusal) when the value is no number or outside its variable's range.
bool value_fits(const char* name, const void* at, double value) {
  // This has to come before the range lookup: a variable with no known range accepts whatever gets
  // past this line.
  if (!std::isfinite(value)) {
    refuse(name, "value not finite refused");
    return false;
  }
  double lo = 0.0, hi = 0.0;
  // Both ends are allowed. The two zeros above are placeholders, read only when the lookup
  // succeeds.
  if (!AVP_value_range(at, &lo, &hi) || (value >= lo && value <= hi)) return true;
  const std::string why = "value " + std::to_string(value) + " outside " + std::to_string(lo) +
                          ".." + std::to_string(hi) + " refused";
  refuse(name, why.c_str());
  return false;
}

// False (and the refusal) when a write of `want` elements from `offset` does not lie inside a
// row of `count`.
bool span_fits(const char* name, int32_t count, int64_t offset, int64_t want) {
  // The room left is compared with the count wanted, in 64 bits, so no sum can overflow. In a row
  // of 8, offset 6 takes 2 values but not 3. A count of 0 at offset 8 passes, and the array
  // setters return on it without a refusal.
  if (offset >= 0 && want >= 0 && offset <= count && want <= int64_t(count) - offset) return true;
  const std::string why = "write of " + std::to_string(want) + " values at offset " +
                          std::to_string(offset) + " outside the " + std::to_string(count) +
                          " elements refused";
  refuse(name, why.c_str());
  return false;
}

// Clamps first because converting an out-of-range double to int is undefined. The limits are
// compared as doubles, which hold them exactly, where a float would round the upper one up. In
// between, the fraction is dropped: 2.9 gives 2 and -2.9 gives -2. Callers must rule out NaN,
// which would slip past both tests.
int saturate_int(double v) {
  if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(v);
}

// Elements to copy from `offset`, at most `want`, of a row holding `count`; 0
// for any argument outside the row.
int32_t span(int32_t count, int64_t offset, int64_t want) {
  if (count <= 0 || offset < 0 || want <= 0 || offset >= count) return 0;
  // Reads are shortened where writes are refused: 5 values wanted from offset 6 of a row of 8
  // yield 2.
  const int64_t left = int64_t(count) - offset;
  return int32_t(want < left ? want : left);
}

// memcpy lets the address have any alignment and avoids reading storage through the wrong type. A
// float that is not finite reads as 0, and a kind other than float or byte is taken as a 4-byte
// int.
int read_int_elem(const void* at, int32_t kind) {
  switch (kind) {
    case AVD_FLOAT_FIELD: {
      float f;
      std::memcpy(&f, at, 4);
      return std::isfinite(f) ? saturate_int(f) : 0;
    }
    case AVD_BYTE_ITEMS: return *static_cast<const uint8_t*>(at);
    default: {
      int v;
      std::memcpy(&v, at, 4);
      return v;
    }
  }
}

// False when the value does not fit the element (logged by the caller).
bool write_int_elem(void* at, int32_t kind, int value) {
  switch (kind) {
    case AVD_FLOAT_FIELD: {
      // A float holds integers exactly only up to 2^24, so 16777217 is stored as 16777216.
      const float f = float(value);
      std::memcpy(at, &f, 4);
      return true;
    }
    case AVD_BYTE_ITEMS:
      if (value < 0 || value > 255) return false;
      *static_cast<uint8_t*>(at) = uint8_t(value);
      return true;
    default: std::memcpy(at, &value, 4); return true;
  }
}

// Only int fields are converted; for other kinds the four bytes are taken as a float unchanged.
float read_float_elem(const void* at, int32_t kind) {
  if (kind == AVD_INT_FIELD) {
    int v;
    std::memcpy(&v, at, 4);
    return float(v);
  }
  float f;
  std::memcpy(&f, at, 4);
  return f;
}

void write_float_elem(void* at, int32_t kind, float value) {
  if (kind == AVD_INT_FIELD) {
    // An int field stores the value cut toward zero and clamped. The setters refuse non-finite
    // values before calling, as saturate_int needs.
    const int v = saturate_int(value);
    std::memcpy(at, &v, 4);
    return;
  }
  std::memcpy(at, &value, 4);
}

// The spacing of packed elements, used by the int array pair when a row gives no positive stride.
size_t elem_size(int32_t kind) { return kind == AVD_BYTE_ITEMS ? 1 : 4; }

}  // namespace

// Counts a refusal without logging it, so callers wanting a line use AVP_refuse_write instead.
void AVP_count_refused_write() { ++g_writes_refused; }

void AVP_refuse_write(const char* key, const char* why) { refuse(key, why); }

// Reading clears the count, so the result covers refusals since the previous call, and a second
// reader would find 0.
int AVDataWritesRefused() {
  const int n = g_writes_refused;
  g_writes_refused = 0;
  return n;
}

bool AVP_value_range(const void* at, double* lo, double* hi) {
  const double now = mnw.real_time;
  // Written as a negation so that a clock that went back, or a time that is not a number, also
  // forces a rebuild.
  if (!(now >= g_ranges_built && now - g_ranges_built < kRangeRebuildS)) build_ranges();
  const auto it = g_ranges.find(at);
  // On false the caller's lo and hi are left as they were.
  if (it == g_ranges.end()) return false;
  *lo = it->second.lo;
  *hi = it->second.hi;
  return true;
}

// ---- scalars
// ---------------------------------------------------------------------------------

int AVGetIntData(void* inRefCon) {
  auto* row = static_cast<AVDataItem*>(inRefCon);
  if (!row || !row->data) return 0;
  return read_int_elem(row->data, row->kind);
}

void AVSetIntData(void* inRefCon, int value) {
  auto* row = static_cast<AVDataItem*>(inRefCon);
  if (!row || !row->data) return;
  // A row with lo above hi has no range of its own. The shared range map is still consulted below,
  // so a value must satisfy both where both exist.
  if (row->lo <= row->hi && (value < row->lo || value > row->hi)) {
    refuse(row->name, "value outside its range refused");
    return;
  }
  if (!value_fits(row->name, row->data, value)) return;
  // For a byte item write_int_elem stores nothing when it returns false, so the old value stays.
  if (!write_int_elem(row->data, row->kind, value)) refuse(row->name, "value outside 0..255");
}

float AVGetFloatData(void* inRefCon) {
  auto* row = static_cast<AVDataItem*>(inRefCon);
  if (!row || !row->data) return 0.0f;
  return read_float_elem(row->data, row->kind);
}

void AVSetFloatData(void* inRefCon, float value) {
  auto* row = static_cast<AVDataItem*>(inRefCon);
  if (!row || !row->data) return;
  if (!std::isfinite(value)) {
    refuse(row->name, "value not finite refused");
    return;
  }
  // The row's own limits are tested on the integer that would be stored: with 0..3, a value of 3.7
  // becomes 3 and passes here. value_fits below compares the uncut 3.7 with any range in the map.
  // Float rows do not use lo and hi.
  if (row->kind == AVD_INT_FIELD && row->lo <= row->hi) {
    const int v = saturate_int(value);
    if (v < row->lo || v > row->hi) {
      refuse(row->name, "value outside its range refused");
      return;
    }
  }
  if (!value_fits(row->name, row->data, value)) return;
  write_float_elem(row->data, row->kind, value);
}

float AVGetDoubleDataAsFloat(void* inRefCon) {
  auto* row = static_cast<AVDataItem*>(inRefCon);
  if (!row || !row->data) return 0.0f;
  return float(*static_cast<const double*>(row->data));
}

// Widening a float to double is exact, so the null, finite and range checks in AVSetDoubleData see
// the plug-in's own value.
void AVSetDoubleDataAsFloat(void* inRefCon, float value) {
  AVSetDoubleData(inRefCon, double(value));
}

double AVGetDoubleData(void* inRefCon) {
  auto* row = static_cast<AVDataItem*>(inRefCon);
  if (!row || !row->data) return 0.0;
  return *static_cast<const double*>(row->data);
}

void AVSetDoubleData(void* inRefCon, double value) {
  auto* row = static_cast<AVDataItem*>(inRefCon);
  if (!row || !row->data) return;
  // Only the shared range map limits a double; the row's kind, lo and hi are not consulted, and
  // the storage must really be a double.
  if (!value_fits(row->name, row->data, value)) return;
  *static_cast<double*>(row->data) = value;
}

// ---- contiguous arrays
// -----------------------------------------------------------------------

int32_t AVGetIntArrayData(void* inRefcon, int* outValues, int offset, int inMax) {
  auto* row = static_cast<AVArrayDataItem*>(inRefcon);
  if (!row || !row->data) return 0;
  // A null buffer asks for the length, and offset and maximum are then ignored.
  if (!outValues) return row->count;
  const int32_t n = span(row->count, offset, inMax);
  if (n == 0) return 0;  // nothing to copy; the offset may lie outside the row
  // A positive stride is the byte distance between elements: stride 12 and offset 2 start at byte
  // 24. Otherwise the elements lie packed at their own size.
  const size_t es = row->stride > 0 ? size_t(row->stride) : elem_size(row->kind);
  auto* base = static_cast<const uint8_t*>(row->data) + size_t(offset) * es;
  for (int32_t i = 0; i < n; ++i) outValues[i] = read_int_elem(base + size_t(i) * es, row->kind);
  return n;
}

void AVSetIntArrayData(void* inRefcon, int* inValues, int offset, int inCount) {
  auto* row = static_cast<AVArrayDataItem*>(inRefcon);
  if (!row || !row->data || !inValues) return;
  if (!span_fits(row->name, row->count, offset, inCount) || inCount == 0) return;
  const int32_t n = inCount;
  const size_t es = row->stride > 0 ? size_t(row->stride) : elem_size(row->kind);
  auto* base = static_cast<uint8_t*>(row->data) + size_t(offset) * es;
  // One pass checks and a second writes. If the third of four values is bad, none of the four is
  // stored. Merging the loops would leave the row half changed.
  for (int32_t i = 0; i < n; ++i) {
    // Has to be tested here, because the write loop ignores what write_int_elem returns.
    if (row->kind == AVD_BYTE_ITEMS && (inValues[i] < 0 || inValues[i] > 255)) {
      refuse(row->name, "element outside 0..255 refused");
      return;
    }
    if (!value_fits(row->name, base + size_t(i) * es, inValues[i])) return;
  }
  for (int32_t i = 0; i < n; ++i) write_int_elem(base + size_t(i) * es, row->kind, inValues[i]);
}

int32_t AVGetFloatArrayData(void* inRefcon, float* outValues, int offset, int inMax) {
  auto* row = static_cast<AVArrayDataItem*>(inRefcon);
  if (!row || !row->data) return 0;
  if (!outValues) return row->count;
  const int32_t n = span(row->count, offset, inMax);
  if (n == 0) return 0;  // nothing to copy; the offset may lie outside the row
  const size_t es = row->stride > 0 ? size_t(row->stride) : 4;
  auto* base = static_cast<const uint8_t*>(row->data) + size_t(offset) * es;
  // Int fields are converted to float here, so large integers may come back rounded.
  for (int32_t i = 0; i < n; ++i) outValues[i] = read_float_elem(base + size_t(i) * es, row->kind);
  return n;
}

void AVSetFloatArrayData(void* inRefcon, float* inValues, int offset, int inCount) {
  auto* row = static_cast<AVArrayDataItem*>(inRefcon);
  if (!row || !row->data || !inValues) return;
  if (!span_fits(row->name, row->count, offset, inCount) || inCount == 0) return;
  const int32_t n = inCount;
  const size_t es = row->stride > 0 ? size_t(row->stride) : 4;
  auto* base = static_cast<uint8_t*>(row->data) + size_t(offset) * es;
  // All elements are checked before the first is stored. For an int row the check sees the uncut
  // value, while the write drops its fraction.
  for (int32_t i = 0; i < n; ++i)
    if (!value_fits(row->name, base + size_t(i) * es, inValues[i])) return;
  for (int32_t i = 0; i < n; ++i) write_float_elem(base + size_t(i) * es, row->kind, inValues[i]);
}

int32_t AVGetByteArrayData(void* inRefcon, void* outValues, int offset, int32_t inMax) {
  auto* row = static_cast<AVArrayDataItem*>(inRefcon);
  if (!row || !row->data) return 0;
  if (!outValues) return row->count;
  const int32_t n = span(row->count, offset, inMax);
  // Offset and count are plain bytes here; the row's kind and stride play no part.
  if (n > 0) std::memcpy(outValues, static_cast<const uint8_t*>(row->data) + offset, size_t(n));
  return n;
}

void AVSetByteArrayData(void* inRefcon, void* inValues, int offset, int32_t inCount) {
  auto* row = static_cast<AVArrayDataItem*>(inRefcon);
  if (!row || !row->data || !inValues) return;
  if (!span_fits(row->name, row->count, offset, inCount) || inCount == 0) return;
  // memmove, because a plug-in may pass a pointer into the same storage. Byte contents get no
  // range check, only the extent is tested.
  std::memmove(static_cast<uint8_t*>(row->data) + offset, inValues, size_t(inCount));
}

// ---- strided arrays
// --------------------------------------------------------------------------

int32_t AVGetIntOffsetArrayData(void* inRefcon, int* outValues, int inOffset, int inMax) {
  auto* row = static_cast<AVOffsetArrayDataItem*>(inRefcon);
  if (!row || !row->data) return 0;
  if (!outValues) return row->count;
  const int32_t n = span(row->count, inOffset, inMax);
  auto* base = static_cast<const uint8_t*>(row->data);
  // The offset is widened to 64 bits before it is multiplied by the byte step: step 400, offset 2
  // and i = 1 address byte 1200. The address is formed inside the loop, so an offset outside the
  // row, which gives n = 0, forms none.
  for (int32_t i = 0; i < n; ++i)
    outValues[i] = read_int_elem(base + (int64_t(inOffset) + i) * row->delta, row->kind);
  return n;
}

void AVSetIntOffsetArrayData(void* inRefcon, int* inValues, int inOffset, int inCount) {
  auto* row = static_cast<AVOffsetArrayDataItem*>(inRefcon);
  if (!row || !row->data || !inValues) return;
  if (!span_fits(row->name, row->count, inOffset, inCount) || inCount == 0) return;
  const int32_t n = inCount;
  auto* base = static_cast<uint8_t*>(row->data);
  // As for contiguous rows, this pass must finish cleanly before the next one stores anything.
  for (int32_t i = 0; i < n; ++i) {
    if (row->kind == AVD_BYTE_ITEMS && (inValues[i] < 0 || inValues[i] > 255)) {
      refuse(row->name, "element outside 0..255 refused");
      return;
    }
    if (!value_fits(row->name, base + (int64_t(inOffset) + i) * row->delta, inValues[i])) return;
  }
  for (int32_t i = 0; i < n; ++i)
    write_int_elem(base + (int64_t(inOffset) + i) * row->delta, row->kind, inValues[i]);
}

int32_t AVGetFloatOffsetArrayData(void* inRefcon, float* outValues, int inOffset, int inMax) {
  auto* row = static_cast<AVOffsetArrayDataItem*>(inRefcon);
  if (!row || !row->data) return 0;
  if (!outValues) return row->count;
  // The values past those served read 0; a negative maximum names no buffer to
  // clear.
  for (int i = 0; i < inMax; ++i) outValues[i] = 0.0f;
  // With 8 elements, offset 6 and a maximum of 4, all four outputs were cleared above, two are
  // then filled and 2 is returned. An offset outside the row returns 0 but still leaves the buffer
  // cleared.
  const int32_t n = span(row->count, inOffset, inMax);
  auto* base = static_cast<const uint8_t*>(row->data);
  for (int32_t i = 0; i < n; ++i)
    outValues[i] = read_float_elem(base + (int64_t(inOffset) + i) * row->delta, row->kind);
  return n;
}

void AVSetFloatOffsetArrayData(void* inRefcon, float* inValues, int inOffset, int inCount) {
  auto* row = static_cast<AVOffsetArrayDataItem*>(inRefcon);
  if (!row || !row->data || !inValues) return;
  if (!span_fits(row->name, row->count, inOffset, inCount) || inCount == 0) return;
  const int32_t n = inCount;
  auto* base = static_cast<uint8_t*>(row->data);
  // Each element is looked up at its own strided address, since the range map is keyed by variable
  // and not by row.
  for (int32_t i = 0; i < n; ++i)
    if (!value_fits(row->name, base + (int64_t(inOffset) + i) * row->delta, inValues[i])) return;
  for (int32_t i = 0; i < n; ++i)
    write_float_elem(base + (int64_t(inOffset) + i) * row->delta, row->kind, inValues[i]);
}

// No strided byte row exists; the pair copies contiguous bytes like the byte
// array pair.
int32_t AVGetByteOffsetArrayData(void* inRefcon, void* outValues, int inOffset, int32_t inMax) {
  auto* row = static_cast<AVOffsetArrayDataItem*>(inRefcon);
  if (!row || !row->data) return 0;
  if (!outValues) return row->count;
  const int32_t n = span(row->count, inOffset, inMax);
  // The row's byte step is not applied: offset 5 means the fifth byte after the row's start.
  if (n > 0) std::memcpy(outValues, static_cast<const uint8_t*>(row->data) + inOffset, size_t(n));
  return n;
}

void AVSetByteOffsetArrayData(void* inRefcon, void* inValues, int inOffset, int32_t inCount) {
  auto* row = static_cast<AVOffsetArrayDataItem*>(inRefcon);
  if (!row || !row->data || !inValues) return;
  if (!span_fits(row->name, row->count, inOffset, inCount) || inCount == 0) return;
  std::memmove(static_cast<uint8_t*>(row->data) + inOffset, inValues, size_t(inCount));
}
