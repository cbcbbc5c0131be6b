// Read side of the chunked atom layout: spans, atoms, containers, string tables, planar numeric
// tables and a packed-field cursor, all small values over bytes the caller keeps in memory.
//
// An atom is a little-endian u32 id, a little-endian u32 length (the whole atom, its 8 header
// bytes included) and its contents; the contents of some atoms are again a sequence of atoms.
// Atoms follow each other with no gap, so nothing here is aligned: every multi-byte value is
// loaded with memcpy. Nothing allocates, copies or owns bytes, and nothing reads or even forms
// an address outside the span it was given: every length from the file is compared with the
// bytes that remain before it is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

// Hosts are little-endian, as the files are.
template <class T>
inline T SwapValueTyped(T v) {
  return v;
}

template <class T>
inline T XChunky_Load(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  return SwapValueTyped(v);
}

// A half-open byte range.
struct XSpan {
  const char* begin = nullptr;
  const char* end = nullptr;
};

struct XAtom : XSpan {
  static constexpr ptrdiff_t kHeaderBytes = 8;

  uint32_t GetID() const { return begin ? XChunky_Load<uint32_t>(begin) : 0; }
  uint32_t GetContentLengthWithHeader() const { return begin ? XChunky_Load<uint32_t>(begin + 4) : 0; }
  uint32_t GetContentLength() const { return begin ? GetContentLengthWithHeader() - uint32_t(kHeaderBytes) : 0; }
  void GetContents(XSpan& outContents) const {
    outContents.begin = begin ? begin + kHeaderBytes : nullptr;
    outContents.end = end;
  }

  // The atom that starts at `p`, when at least a header remains before `limit` and its length
  // lies between the header's size and the bytes remaining.
  static bool TakeAt(const char* p, const char* limit, XSpan& out) {
    if (!p || p >= limit) return false;
    const size_t remaining = static_cast<size_t>(limit - p);
    if (remaining < size_t(kHeaderBytes)) return false;
    const uint32_t length = XChunky_Load<uint32_t>(p + 4);
    if (length < uint32_t(kHeaderBytes) || length > remaining) return false;
    out.begin = p;
    out.end = p + length;
    return true;
  }

  bool GetNext(const XSpan& inContainer, XAtom& outNext) const {
    if (!end || end >= inContainer.end) return false;
    XSpan next;
    if (!TakeAt(end, inContainer.end, next)) return false;
    outNext.begin = next.begin;
    outNext.end = next.end;
    return true;
  }
};

struct XAtomContainer : XSpan {
  XAtomContainer() = default;
  explicit XAtomContainer(const XSpan& s) : XSpan(s) {}

  bool GetFirst(XAtom& outAtom) const {
    XSpan first;
    if (!XAtom::TakeAt(begin, end, first)) return false;
    outAtom.begin = first.begin;
    outAtom.end = first.end;
    return true;
  }

  // Atom number inIndex (from 0, in file order) among those of id inID. Typed atoms are found
  // by passing them as outAtom.
  bool GetNthAtomOfID(uint32_t inID, int inIndex, XAtom& outAtom) const {
    if (inIndex < 0) return false;
    XAtom a;
    if (!GetFirst(a)) return false;
    for (;;) {
      if (a.GetID() == inID) {
        if (inIndex == 0) {
          outAtom.begin = a.begin;
          outAtom.end = a.end;
          return true;
        }
        --inIndex;
      }
      if (!a.GetNext(*this, a)) return false;
    }
  }
};

// Contents: NUL-terminated strings back to back. A tail without its NUL is never handed out.
struct XAtomStringTable : XAtom {
  const char* GetFirstString() const {
    if (!begin || end - begin <= kHeaderBytes) return nullptr;
    return Terminated(begin + kHeaderBytes);
  }
  const char* GetNextString(const char* inString) const {
    if (!inString || !begin || inString < begin + kHeaderBytes || inString >= end) return nullptr;
    const void* nul = std::memchr(inString, 0, static_cast<size_t>(end - inString));
    if (!nul) return nullptr;
    const char* next = static_cast<const char*>(nul) + 1;
    if (next >= end) return nullptr;
    return Terminated(next);
  }
  // Whether the contents are empty or end in NUL, so that every string is terminated inside.
  bool IsWellTerminated() const { return !begin || end - begin <= kHeaderBytes || end[-1] == 0; }

 private:
  const char* Terminated(const char* s) const {
    return std::memchr(s, 0, static_cast<size_t>(end - s)) ? s : nullptr;
  }
};

// ---- planes of packed numbers --------------------------------------------------------------------

// Decoders of one plane's values. Fetch gives false when the next value does not lie wholly
// before `end` (or, for run-length records, at a record of count 0): the plane is incomplete.
template <class T>
struct FlatDecoder {
  const char* p;
  const char* end;
  FlatDecoder(const char* mem, const char* inEnd) : p(mem), end(inEnd) {}
  bool Fetch(T& out) {
    if (static_cast<size_t>(end - p) < sizeof(T)) return false;
    out = XChunky_Load<T>(p);
    p += sizeof(T);
    return true;
  }
  const char* EndPos() const { return p; }
};

template <class T>
struct RLEDecoder {
  const char* p;
  const char* end;
  bool is_run = false;
  bool is_individual = false;
  int32_t run_length = 0;
  RLEDecoder(const char* mem, const char* inEnd) : p(mem), end(inEnd) {}
  bool Fetch(T& out) {
    if (!is_run && !is_individual) {
      if (p >= end) return false;
      const uint8_t code = static_cast<uint8_t>(*p++);
      run_length = code & 0x7F;
      if (run_length == 0) return false;  // a record that would never end
      if (code & 0x80)
        is_run = true;
      else
        is_individual = true;
    }
    if (static_cast<size_t>(end - p) < sizeof(T)) return false;
    out = XChunky_Load<T>(p);
    if (is_run) {
      if (run_length == 1) {
        p += sizeof(T);
        is_run = false;
      } else {
        --run_length;
      }
    } else {
      p += sizeof(T);
      if (run_length == 1)
        is_individual = false;
      else
        --run_length;
    }
    return true;
  }
  const char* EndPos() const { return p; }
};

enum {
  XPLANE_RAW = 0,
  XPLANE_DIFFERENCED = 1,
  XPLANE_RLE = 2,
  XPLANE_RLE_DIFFERENCED = 3,
};

template <class T, class D>
inline bool XChunky_DecodeOnePlane(D& dec, bool differenced, int plane, int inPlaneCount,
                                   int inPlaneSize, bool inInterleaved, T* ioPlane) {
  if (inPlaneSize <= 0) return true;  // an empty pool has no buffer to point into
  T sum = 0;
  const size_t stride = inInterleaved ? static_cast<size_t>(inPlaneCount) : 1;
  T* out = ioPlane + (inInterleaved ? static_cast<size_t>(plane)
                                    : static_cast<size_t>(plane) * static_cast<size_t>(inPlaneSize));
  for (int e = 0; e < inPlaneSize; ++e, out += stride) {
    T v;
    if (!dec.Fetch(v)) return false;
    if (differenced) {
      sum = static_cast<T>(sum + v);  // wraps at the value's width
      v = sum;
    }
    *out = v;
  }
  return true;
}

// Decodes up to inPlaneCount planes of inPlaneSize values from [inAtomData, inAtomDataEnd) into
// ioPlane, which holds inPlaneCount x inPlaneSize values. Returns the number of planes complete;
// *outBroken tells whether decoding stopped inside a plane (its values are then partly written).
// An encoding byte above 3 leaves its plane as it was.
template <class T>
int DecodeNumericPlane(int inPlaneCount, int inPlaneSize, int inInterleaved, const char* inAtomData,
                       const char* inAtomDataEnd, T* ioPlane, bool* outBroken = nullptr) {
  if (outBroken) *outBroken = false;
  const char* pos = inAtomData;
  for (int plane = 0; plane < inPlaneCount; ++plane) {
    if (pos >= inAtomDataEnd) return plane;
    const uint8_t encoding = static_cast<uint8_t>(*pos++);
    bool ok = true;
    switch (encoding) {
      case XPLANE_RAW:
      case XPLANE_DIFFERENCED: {
        FlatDecoder<T> dec(pos, inAtomDataEnd);
        ok = XChunky_DecodeOnePlane<T>(dec, encoding == XPLANE_DIFFERENCED, plane, inPlaneCount,
                                       inPlaneSize, inInterleaved != 0, ioPlane);
        pos = dec.EndPos();
        break;
      }
      case XPLANE_RLE:
      case XPLANE_RLE_DIFFERENCED: {
        RLEDecoder<T> dec(pos, inAtomDataEnd);
        ok = XChunky_DecodeOnePlane<T>(dec, encoding == XPLANE_RLE_DIFFERENCED, plane, inPlaneCount,
                                       inPlaneSize, inInterleaved != 0, ioPlane);
        pos = dec.EndPos();
        break;
      }
      default:
        break;
    }
    if (!ok) {
      if (outBroken) *outBroken = true;
      return plane;
    }
  }
  return inPlaneCount;
}

// Contents: s32 array size, u8 plane count, then the planes, each an encoding byte and its data.
struct XAtomPlanerNumericTable : XAtom {
  static constexpr ptrdiff_t kTableHeaderBytes = 5;

  bool HasTableHeader() const { return begin && end - begin >= kHeaderBytes + kTableHeaderBytes; }
  int GetArraySize() const {
    return begin && end - begin >= kHeaderBytes + 4 ? XChunky_Load<int32_t>(begin + kHeaderBytes) : 0;
  }
  int GetPlaneCount() const {
    return HasTableHeader() ? static_cast<uint8_t>(begin[kHeaderBytes + 4]) : 0;
  }

  // Decodes numberOfPlanes planes of planeSize values into the buffer; nothing at all when the
  // buffer is too small for them. Returns the number of complete planes.
  int DecompressShort(int numberOfPlanes, int planeSize, int interleaved,
                      std::span<uint16_t> ioPlaneBuffer, bool* outBroken = nullptr) const {
    return Decompress<uint16_t>(numberOfPlanes, planeSize, interleaved, ioPlaneBuffer, outBroken);
  }
  int DecompressInt(int numberOfPlanes, int planeSize, int interleaved,
                    std::span<uint32_t> ioPlaneBuffer, bool* outBroken = nullptr) const {
    return Decompress<uint32_t>(numberOfPlanes, planeSize, interleaved, ioPlaneBuffer, outBroken);
  }

 private:
  template <class T>
  int Decompress(int numberOfPlanes, int planeSize, int interleaved, std::span<T> buf,
                 bool* outBroken) const {
    if (outBroken) *outBroken = false;
    if (!HasTableHeader() || numberOfPlanes < 0 || planeSize < 0) return 0;
    const uint64_t need = static_cast<uint64_t>(numberOfPlanes) * static_cast<uint64_t>(planeSize);
    if (need > buf.size()) return 0;
    return DecodeNumericPlane<T>(numberOfPlanes, planeSize, interleaved,
                                 begin + kHeaderBytes + kTableHeaderBytes, end, buf.data(),
                                 outBroken);
  }
};

// A cursor reading packed little-endian fields from an atom's contents. It keeps an offset from
// the atom's start and never moves past the atom's end: a read or advance that would reach past
// it fetches nothing, returns 0, leaves the cursor at the end and marks it overrun.
struct XAtomPackedData : XAtom {
  size_t position = 0;  // offset from `begin`
  bool overrun = false;

  void Reset() {
    position = size_t(kHeaderBytes);
    overrun = false;
  }
  size_t Size() const { return begin ? static_cast<size_t>(end - begin) : 0; }
  size_t Remaining() const { return position < Size() ? Size() - position : 0; }
  bool Done() const { return position >= Size(); }
  bool Overrun() const { return overrun; }

  uint8_t ReadUInt8() { return Read<uint8_t>(); }
  uint16_t ReadUInt16() { return Read<uint16_t>(); }
  uint32_t ReadUInt32() { return Read<uint32_t>(); }
  float ReadFloat32() { return Read<float>(); }
  void Advance(uint64_t bytes) {
    if (bytes > Remaining()) {
      position = Size();
      overrun = true;
      return;
    }
    position += static_cast<size_t>(bytes);
  }

 private:
  template <class T>
  T Read() {
    if (Remaining() < sizeof(T)) {
      position = Size();
      overrun = true;
      return T(0);
    }
    const T v = XChunky_Load<T>(begin + position);
    position += sizeof(T);
    return v;
  }
};
