// The plain dataref accessors: copies between a plug-in's buffer and the global
// records.
//
// Every call is checked as outside input: a missing row, an offset or count
// outside the row, a value that is not finite or outside an index range is
// refused with a log line, and nothing is read or written outside the row's
// storage or the caller's buffer.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "plugins/callbacks.h"
#include "plugins/datarefs.h"

namespace {

void refuse(const char* name, const char* why) {
  std::string line = std::string("Dataref ") + (name ? name : "?") + ": " + why;
  AVP_log_line(line.c_str());
}

int saturate_int(double v) {
  if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(v);
}

// Elements to copy from `offset`, at most `want`, of a row holding `count`; 0
// for any argument outside the row.
int32_t span(int32_t count, int64_t offset, int64_t want) {
  if (count <= 0 || offset < 0 || want <= 0 || offset >= count) return 0;
  const int64_t left = int64_t(count) - offset;
  return int32_t(want < left ? want : left);
}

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
    const int v = saturate_int(value);
    std::memcpy(at, &v, 4);
    return;
  }
  std::memcpy(at, &value, 4);
}

size_t elem_size(int32_t kind) { return kind == AVD_BYTE_ITEMS ? 1 : 4; }

}  // namespace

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
  if (row->lo <= row->hi && (value < row->lo || value > row->hi)) {
    refuse(row->name, "value outside its range refused");
    return;
  }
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
  if (row->kind == AVD_INT_FIELD && row->lo <= row->hi) {
    const int v = saturate_int(value);
    if (v < row->lo || v > row->hi) {
      refuse(row->name, "value outside its range refused");
      return;
    }
  }
  write_float_elem(row->data, row->kind, value);
}

float AVGetDoubleDataAsFloat(void* inRefCon) {
  auto* row = static_cast<AVDataItem*>(inRefCon);
  if (!row || !row->data) return 0.0f;
  return float(*static_cast<const double*>(row->data));
}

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
  if (!std::isfinite(value)) {
    refuse(row->name, "value not finite refused");
    return;
  }
  *static_cast<double*>(row->data) = value;
}

// ---- contiguous arrays
// -----------------------------------------------------------------------

int32_t AVGetIntArrayData(void* inRefcon, int* outValues, int offset, int inMax) {
  auto* row = static_cast<AVArrayDataItem*>(inRefcon);
  if (!row || !row->data) return 0;
  if (!outValues) return row->count;
  const int32_t n = span(row->count, offset, inMax);
  if (n == 0) return 0;  // nothing to copy; the offset may lie outside the row
  const size_t es = row->stride > 0 ? size_t(row->stride) : elem_size(row->kind);
  auto* base = static_cast<const uint8_t*>(row->data) + size_t(offset) * es;
  for (int32_t i = 0; i < n; ++i) outValues[i] = read_int_elem(base + size_t(i) * es, row->kind);
  return n;
}

void AVSetIntArrayData(void* inRefcon, int* inValues, int offset, int inCount) {
  auto* row = static_cast<AVArrayDataItem*>(inRefcon);
  if (!row || !row->data || !inValues) return;
  const int32_t n = span(row->count, offset, inCount);
  if (n == 0) return;  // nothing to copy; the offset may lie outside the row
  const size_t es = row->stride > 0 ? size_t(row->stride) : elem_size(row->kind);
  auto* base = static_cast<uint8_t*>(row->data) + size_t(offset) * es;
  for (int32_t i = 0; i < n; ++i)
    if (!write_int_elem(base + size_t(i) * es, row->kind, inValues[i]))
      refuse(row->name, "element outside 0..255 refused");
}

int32_t AVGetFloatArrayData(void* inRefcon, float* outValues, int offset, int inMax) {
  auto* row = static_cast<AVArrayDataItem*>(inRefcon);
  if (!row || !row->data) return 0;
  if (!outValues) return row->count;
  const int32_t n = span(row->count, offset, inMax);
  if (n == 0) return 0;  // nothing to copy; the offset may lie outside the row
  const size_t es = row->stride > 0 ? size_t(row->stride) : 4;
  auto* base = static_cast<const uint8_t*>(row->data) + size_t(offset) * es;
  for (int32_t i = 0; i < n; ++i) outValues[i] = read_float_elem(base + size_t(i) * es, row->kind);
  return n;
}

void AVSetFloatArrayData(void* inRefcon, float* inValues, int offset, int inCount) {
  auto* row = static_cast<AVArrayDataItem*>(inRefcon);
  if (!row || !row->data || !inValues) return;
  const int32_t n = span(row->count, offset, inCount);
  if (n == 0) return;  // nothing to copy; the offset may lie outside the row
  const size_t es = row->stride > 0 ? size_t(row->stride) : 4;
  auto* base = static_cast<uint8_t*>(row->data) + size_t(offset) * es;
  bool refused = false;
  for (int32_t i = 0; i < n; ++i) {
    if (!std::isfinite(inValues[i])) {
      refused = true;
      continue;
    }
    write_float_elem(base + size_t(i) * es, row->kind, inValues[i]);
  }
  if (refused) refuse(row->name, "values not finite refused");
}

int32_t AVGetByteArrayData(void* inRefcon, void* outValues, int offset, int32_t inMax) {
  auto* row = static_cast<AVArrayDataItem*>(inRefcon);
  if (!row || !row->data) return 0;
  if (!outValues) return row->count;
  const int32_t n = span(row->count, offset, inMax);
  if (n > 0) std::memcpy(outValues, static_cast<const uint8_t*>(row->data) + offset, size_t(n));
  return n;
}

void AVSetByteArrayData(void* inRefcon, void* inValues, int offset, int32_t inCount) {
  auto* row = static_cast<AVArrayDataItem*>(inRefcon);
  if (!row || !row->data || !inValues) return;
  const int32_t n = span(row->count, offset, inCount);
  if (n > 0) std::memmove(static_cast<uint8_t*>(row->data) + offset, inValues, size_t(n));
}

// ---- strided arrays
// --------------------------------------------------------------------------

int32_t AVGetIntOffsetArrayData(void* inRefcon, int* outValues, int inOffset, int inMax) {
  auto* row = static_cast<AVOffsetArrayDataItem*>(inRefcon);
  if (!row || !row->data) return 0;
  if (!outValues) return row->count;
  const int32_t n = span(row->count, inOffset, inMax);
  auto* base = static_cast<const uint8_t*>(row->data);
  for (int32_t i = 0; i < n; ++i)
    outValues[i] = read_int_elem(base + (int64_t(inOffset) + i) * row->delta, row->kind);
  return n;
}

void AVSetIntOffsetArrayData(void* inRefcon, int* inValues, int inOffset, int inCount) {
  auto* row = static_cast<AVOffsetArrayDataItem*>(inRefcon);
  if (!row || !row->data || !inValues) return;
  const int32_t n = span(row->count, inOffset, inCount);
  auto* base = static_cast<uint8_t*>(row->data);
  for (int32_t i = 0; i < n; ++i)
    if (!write_int_elem(base + (int64_t(inOffset) + i) * row->delta, row->kind, inValues[i]))
      refuse(row->name, "element outside 0..255 refused");
}

int32_t AVGetFloatOffsetArrayData(void* inRefcon, float* outValues, int inOffset, int inMax) {
  auto* row = static_cast<AVOffsetArrayDataItem*>(inRefcon);
  if (!row || !row->data) return 0;
  if (!outValues) return row->count;
  // The values past those served read 0; a negative maximum names no buffer to
  // clear.
  for (int i = 0; i < inMax; ++i) outValues[i] = 0.0f;
  const int32_t n = span(row->count, inOffset, inMax);
  auto* base = static_cast<const uint8_t*>(row->data);
  for (int32_t i = 0; i < n; ++i)
    outValues[i] = read_float_elem(base + (int64_t(inOffset) + i) * row->delta, row->kind);
  return n;
}

void AVSetFloatOffsetArrayData(void* inRefcon, float* inValues, int inOffset, int inCount) {
  auto* row = static_cast<AVOffsetArrayDataItem*>(inRefcon);
  if (!row || !row->data || !inValues) return;
  const int32_t n = span(row->count, inOffset, inCount);
  auto* base = static_cast<uint8_t*>(row->data);
  bool refused = false;
  for (int32_t i = 0; i < n; ++i) {
    if (!std::isfinite(inValues[i])) {
      refused = true;
      continue;
    }
    write_float_elem(base + (int64_t(inOffset) + i) * row->delta, row->kind, inValues[i]);
  }
  if (refused) refuse(row->name, "values not finite refused");
}

// No strided byte row exists; the pair copies contiguous bytes like the byte
// array pair.
int32_t AVGetByteOffsetArrayData(void* inRefcon, void* outValues, int inOffset, int32_t inMax) {
  auto* row = static_cast<AVOffsetArrayDataItem*>(inRefcon);
  if (!row || !row->data) return 0;
  if (!outValues) return row->count;
  const int32_t n = span(row->count, inOffset, inMax);
  if (n > 0) std::memcpy(outValues, static_cast<const uint8_t*>(row->data) + inOffset, size_t(n));
  return n;
}

void AVSetByteOffsetArrayData(void* inRefcon, void* inValues, int inOffset, int32_t inCount) {
  auto* row = static_cast<AVOffsetArrayDataItem*>(inRefcon);
  if (!row || !row->data || !inValues) return;
  const int32_t n = span(row->count, inOffset, inCount);
  if (n > 0) std::memmove(static_cast<uint8_t*>(row->data) + inOffset, inValues, size_t(n));
}
