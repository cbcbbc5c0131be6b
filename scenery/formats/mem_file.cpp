// Memory files (archive entry, mapping, read buffer) and the line and token scanner.
#include "scenery/formats/mem_file.h"

#include <unzip.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "scenery/formats/mem_file_internal.h"

namespace {

std::atomic<size_t> mf_archive_limit{kMemFileArchiveLimit};
std::atomic<bool> mf_map_fault{false};
std::atomic<size_t> mf_archive_allocated{0};

// Deflate cannot unpack more than 1032 bytes from one byte: at best a 258-byte copy costs two
// bits. A stored entry unpacks to its own bytes.
constexpr uint64_t kMfDeflateMaxRatio = 1032;

// The most an entry's data can unpack to, from what the archive can hold: its recorded
// compressed size, itself no more than the archive file's size, times its method's ratio. 0 for
// a method this reader does not unpack (unzOpenCurrentFile refuses those anyway).
uint64_t mf_entry_ceiling(const unz_file_info64& info, uint64_t file_bytes) {
  const uint64_t packed = info.compressed_size < file_bytes ? info.compressed_size : file_bytes;
  if (info.compression_method == 0) return packed;
  if (info.compression_method != Z_DEFLATED) return 0;
  return packed > UINT64_MAX / kMfDeflateMaxRatio ? UINT64_MAX : packed * kMfDeflateMaxRatio;
}

// What the archive step made of a path. Only a readable archive of several entries, or
// something that is no archive at all, goes on to be mapped or read as it stands.
enum mf_archive_result { MF_NO_ARCHIVE, MF_SEVERAL_ENTRIES, MF_ENTRY_FAILED, MF_ENTRY_READ };

// A size or offset too big for its 32-bit field is stored as this mark, with the value in the
// entry's zip64 field.
constexpr uint64_t kMfZip64Mark = 0xFFFFFFFF;

uint64_t mf_le(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// The zip64 field (id 1) among a central record's extra fields holds, in this order and only for
// the values marked in the record, the unpacked size, the compressed size and the local header's
// offset, 8 bytes each. The library we link returns the marks themselves as the sizes on 64-bit
// systems, so this reads them. False when a marked size has no value there. *offset is set when
// the field goes on to hold one.
bool mf_zip64_sizes(const std::vector<unsigned char>& extra, unz_file_info64* info,
                    bool* has_offset, uint64_t* offset) {
  *has_offset = false;
  size_t at = 0;
  while (at + 4 <= extra.size()) {
    const uint64_t id = mf_le(&extra[at], 2), len = mf_le(&extra[at + 2], 2);
    const size_t body = at + 4;
    if (body + len > extra.size()) return false;
    if (id != 1) {
      at = body + len;
      continue;
    }
    size_t p = body;
    const size_t end = body + len;
    for (ZPOS64_T* value : {&info->uncompressed_size, &info->compressed_size}) {
      if (*value != kMfZip64Mark) continue;
      if (p + 8 > end) return false;
      *value = mf_le(&extra[p], 8);
      p += 8;
    }
    if (p + 8 <= end) {
      *has_offset = true;
      *offset = mf_le(&extra[p], 8);
    }
    return true;
  }
  return false;
}

// Where a zip64 entry's data begins: past its local header, found through the zip64 field's
// offset when it gives one and through the library otherwise. 0 when there is no local header.
uint64_t mf_zip64_data_start(unzFile zf, const std::string& path, bool has_offset,
                             uint64_t offset) {
  if (!has_offset) {
    if (unzOpenCurrentFile(zf) != UNZ_OK) return 0;
    const uint64_t at = unzGetCurrentFileZStreamPos64(zf);
    unzCloseCurrentFile(zf);
    return at;
  }
  std::ifstream in(path, std::ios::binary);
  unsigned char head[30];
  if (offset > uint64_t(std::numeric_limits<std::streamoff>::max()) ||
      !in.seekg(std::streamoff(offset)) ||
      !in.read(reinterpret_cast<char*>(head), sizeof head) || std::memcmp(head, "PK\x03\x04", 4) != 0)
    return 0;
  return offset + sizeof head + mf_le(head + 26, 2) + mf_le(head + 28, 2);
}

// Reads a zip64 entry's data from the archive file itself, since the library reads as many
// bytes as the marks say: stored or raw deflate, exactly `size` bytes that match the checksum.
bool mf_read_zip64_data(const std::string& path, uint64_t data_at, const unz_file_info64& info,
                        char* buf, uint64_t size) {
  std::ifstream in(path, std::ios::binary);
  if (data_at > uint64_t(std::numeric_limits<std::streamoff>::max()) ||
      !in.seekg(std::streamoff(data_at)))
    return false;
  constexpr uint64_t kChunk = 1u << 16;
  bool ok = false;
  if (info.compression_method == 0) {
    ok = info.compressed_size == size && in.read(buf, std::streamsize(size));
  } else {
    z_stream zs = {};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;
    std::vector<char> packed(kChunk);
    uint64_t packed_left = info.compressed_size, out_left = size;
    char spare;  // room to see that the data goes on past the recorded size
    int r = Z_OK;
    while (r == Z_OK) {
      if (zs.avail_in == 0) {
        if (packed_left == 0) break;
        const uint64_t n = packed_left < kChunk ? packed_left : kChunk;
        if (!in.read(packed.data(), std::streamsize(n))) break;
        zs.next_in = reinterpret_cast<Bytef*>(packed.data());
        zs.avail_in = static_cast<uInt>(n);
        packed_left -= n;
      }
      if (zs.avail_out == 0) {
        if (zs.total_out > size) break;
        const uint64_t n = out_left < (1u << 30) ? out_left : (1u << 30);
        zs.next_out = reinterpret_cast<Bytef*>(n ? buf + (size - out_left) : &spare);
        zs.avail_out = n ? static_cast<uInt>(n) : 1;
        out_left -= n;
      }
      r = inflate(&zs, Z_NO_FLUSH);
    }
    ok = r == Z_STREAM_END && zs.total_out == size;
    inflateEnd(&zs);
  }
  uLong crc = crc32(0, nullptr, 0);
  for (uint64_t done = 0; ok && done < size;) {
    const uint64_t n = size - done < (1u << 30) ? size - done : (1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(buf + done), static_cast<uInt>(n));
    done += n;
  }
  return ok && crc == info.crc;
}

// Step 1: a zip archive of exactly one entry, unpacked whole. Anything that opens as such an
// archive but cannot be unpacked in full, with a good checksum, fails the whole open.
mf_archive_result mf_read_archive(const std::string& path, char** out_buf, size_t* out_size) {
  unzFile zf = unzOpen64(path.c_str());
  if (!zf) return MF_NO_ARCHIVE;
  unz_global_info64 global;
  unz_file_info64 info;
  if (unzGetGlobalInfo64(zf, &global) != UNZ_OK) {
    unzClose(zf);
    return MF_NO_ARCHIVE;
  }
  if (global.number_entry > 1) {
    unzClose(zf);
    return MF_SEVERAL_ENTRIES;
  }
  bool one_entry = global.number_entry == 1 && unzGoToFirstFile(zf) == UNZ_OK &&
                   unzGetCurrentFileInfo64(zf, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK;
  std::vector<unsigned char> extra(one_entry ? info.size_file_extra : 0);
  one_entry = one_entry && unzGetCurrentFileInfo64(zf, &info, nullptr, 0, extra.data(), extra.size(),
                                                   nullptr, 0) == UNZ_OK;
  if (!one_entry) {
    unzClose(zf);
    return MF_NO_ARCHIVE;
  }
  // A size still marked is a zip64 entry's: its sizes are in its zip64 field, and its data is
  // read here rather than through the library.
  const bool zip64 =
      info.uncompressed_size == kMfZip64Mark || info.compressed_size == kMfZip64Mark;
  bool has_offset = false;
  uint64_t offset = 0;
  if (zip64 && !mf_zip64_sizes(extra, &info, &has_offset, &offset)) {
    unzClose(zf);
    return MF_ENTRY_FAILED;
  }
  // The recorded size is only a claim: a few bytes of archive may claim a gigabyte, so a claim
  // the archive cannot hold fails before anything is allocated.
  std::error_code size_error;
  const uintmax_t file_bytes = std::filesystem::file_size(path, size_error);
  const uint64_t size = info.uncompressed_size;
  if (size == 0 || size > mf_archive_limit.load() || size > SIZE_MAX || size_error ||
      size > mf_entry_ceiling(info, file_bytes)) {
    unzClose(zf);
    return MF_ENTRY_FAILED;
  }
  const uint64_t data_at = zip64 ? mf_zip64_data_start(zf, path, has_offset, offset) : 0;
  char* buf = nullptr;
  if ((zip64 && (data_at == 0 || data_at > file_bytes ||
                 info.compressed_size > file_bytes - data_at)) ||
      !(buf = new (std::nothrow) char[static_cast<size_t>(size)])) {
    unzClose(zf);
    return MF_ENTRY_FAILED;
  }
  mf_archive_allocated += static_cast<size_t>(size);
  bool ok = true;
  if (zip64) {
    ok = mf_read_zip64_data(path, data_at, info, buf, size);
  } else if (unzOpenCurrentFile(zf) != UNZ_OK) {
    ok = false;
  } else {
    uint64_t got = 0;
    while (ok && got < size) {
      constexpr uint64_t kChunk = 1u << 30;
      const uint64_t want = size - got < kChunk ? size - got : kChunk;
      const int n = unzReadCurrentFile(zf, buf + got, static_cast<unsigned>(want));
      if (n <= 0) ok = false;
      else got += static_cast<uint64_t>(n);
    }
    // Closing the entry is where a checksum that does not match shows.
    if (unzCloseCurrentFile(zf) != UNZ_OK) ok = false;
  }
  unzClose(zf);
  if (!ok) {
    delete[] buf;
    return MF_ENTRY_FAILED;
  }
  *out_buf = buf;
  *out_size = static_cast<size_t>(size);
  return MF_ENTRY_READ;
}

// A file that begins with a zip entry's local header but did not open as a readable archive
// is a damaged or cut archive: its raw bytes are not the content anyone asked for.
bool mf_is_broken_archive(const char* begin, const char* end) {
  return end - begin >= 4 && std::memcmp(begin, "PK\x03\x04", 4) == 0;
}

// Step 3: a regular, non-empty file that could not be mapped, read into a buffer.
bool mf_read_whole(const std::string& path, char** out_buf, size_t* out_size) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char* buf = nullptr;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  const long end = ok ? std::ftell(f) : -1;
  ok = ok && end > 0 && std::fseek(f, 0, SEEK_SET) == 0;
  const size_t size = ok ? static_cast<size_t>(end) : 0;
  if (ok) buf = new (std::nothrow) char[size];
  ok = ok && buf && std::fread(buf, 1, size, f) == size;
  std::fclose(f);
  if (!ok) {
    delete[] buf;
    return false;
  }
  *out_buf = buf;
  *out_size = size;
  return true;
}

}  // namespace

size_t MemFile_SetArchiveLimit(size_t limit) { return mf_archive_limit.exchange(limit); }

bool MemFile_SetMapFault(bool fail_mapping) { return mf_map_fault.exchange(fail_mapping); }

size_t MemFile_TakeArchiveAllocation() { return mf_archive_allocated.exchange(0); }

MFMemFile* MemFile_Open(const char* inPath) {
  if (!inPath) return nullptr;
  const std::string resolved = PLAT_resolve_path(inPath);
  MFMemFile* mf = new (std::nothrow) MFMemFile;
  if (!mf) return nullptr;

  char* buf = nullptr;
  size_t size = 0;
  const mf_archive_result archive = mf_read_archive(resolved, &buf, &size);
  switch (archive) {
    case MF_ENTRY_READ:
      mf->mFree = true;
      mf->mBegin = buf;
      mf->mEnd = buf + size;
      return mf;
    case MF_ENTRY_FAILED:
      delete mf;
      return nullptr;
    case MF_NO_ARCHIVE:
    case MF_SEVERAL_ENTRIES:
      break;
  }
  const bool refuse_zip_bytes = archive == MF_NO_ARCHIVE;

  int mapped = PLAT_map_file(inPath, &mf->mMap);
  if (mapped == PLAT_MAP_OK && mf_map_fault.load()) {
    PLAT_unmap_file(&mf->mMap);
    mapped = PLAT_MAP_FAILED;
  }
  if (mapped == PLAT_MAP_OK) {
    mf->mUnmap = true;
    mf->mBegin = reinterpret_cast<const char*>(mf->mMap.data);
    mf->mEnd = mf->mBegin + mf->mMap.size;
  } else if (mapped == PLAT_MAP_FAILED && mf_read_whole(resolved, &buf, &size)) {
    // A missing or empty file, a folder, a device or a pipe is not read either.
    mf->mFree = true;
    mf->mBegin = buf;
    mf->mEnd = buf + size;
  } else {
    delete mf;
    return nullptr;
  }
  if (refuse_zip_bytes && mf_is_broken_archive(mf->mBegin, mf->mEnd)) {
    MemFile_Close(mf);
    return nullptr;
  }
  return mf;
}

void MemFile_Close(MFMemFile* inFile) {
  if (!inFile) return;
  if (inFile->mFree) delete[] inFile->mBegin;
  if (inFile->mUnmap) PLAT_unmap_file(&inFile->mMap);
  delete inFile;
}

// ---- lines -----------------------------------------------------------------------------------------

namespace {

const char* mf_line_end(const char* p, const char* end) {
  while (p < end && *p != '\r' && *p != '\n') ++p;
  return p;
}

}  // namespace

MFTextScanner* TextScanner_Open(MFMemFile* inFile) {
  if (!inFile) return nullptr;
  MFTextScanner* s = new (std::nothrow) MFTextScanner;
  if (!s) return nullptr;
  s->mRunBegin = inFile->mBegin;
  s->mFileEnd = inFile->mEnd;
  s->mRunEnd = mf_line_end(s->mRunBegin, s->mFileEnd);
  return s;
}

void TextScanner_Close(MFTextScanner* inScanner) { delete inScanner; }

bool TextScanner_IsDone(const MFTextScanner* inScanner) {
  return inScanner->mRunBegin >= inScanner->mFileEnd;
}

void TextScanner_Next(MFTextScanner* s) {
  if (TextScanner_IsDone(s)) return;
  if (s->mRunEnd >= s->mFileEnd) {
    s->mRunBegin = s->mFileEnd;
    return;
  }
  const char* p = s->mRunEnd;
  if (*p == '\r') {
    ++p;
    if (p < s->mFileEnd && *p == '\n') ++p;
  } else {
    ++p;
  }
  s->mRunBegin = p;
  if (p >= s->mFileEnd) return;
  s->mRunEnd = mf_line_end(p, s->mFileEnd);
}

// ---- tokens ----------------------------------------------------------------------------------------

void TextScanner_TokenizeLine(MFTextScanner* inScanner, const char* inDelim, const char* inTerm,
                              MFTokenizeFunc inFunc, void* inRef) {
  // Built per call: cheap next to a line's work, and nothing is shared between threads.
  bool delim[256] = {};
  bool term[256] = {};
  for (const char* d = inDelim ? inDelim : ""; *d; ++d) delim[static_cast<unsigned char>(*d)] = true;
  for (const char* t = inTerm ? inTerm : ""; *t; ++t) term[static_cast<unsigned char>(*t)] = true;
  term[0] = true;

  const char* p = inScanner->mRunBegin;
  const char* const end = inScanner->mRunEnd;
  while (p < end) {
    while (p < end && delim[static_cast<unsigned char>(*p)]) ++p;
    if (p >= end || term[static_cast<unsigned char>(*p)]) return;
    const char* q = p;
    while (q < end && !delim[static_cast<unsigned char>(*q)] && !term[static_cast<unsigned char>(*q)])
      ++q;
    if (!inFunc(p, q, inRef)) return;
    p = q;
  }
}
