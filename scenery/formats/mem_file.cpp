// Memory files (archive entry, mapping, read buffer) and the line and token scanner.
#include "scenery/formats/mem_file.h"

#include <unzip.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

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

enum mf_archive_result { MF_NOT_ONE_ENTRY, MF_ENTRY_FAILED, MF_ENTRY_READ };

// Step 1: a zip archive of exactly one entry, unpacked whole. Anything that opens as such an
// archive but cannot be unpacked in full, with a good checksum, fails the whole open.
mf_archive_result mf_read_archive(const std::string& path, char** out_buf, size_t* out_size) {
  unzFile zf = unzOpen64(path.c_str());
  if (!zf) return MF_NOT_ONE_ENTRY;
  unz_global_info64 global;
  unz_file_info64 info;
  if (unzGetGlobalInfo64(zf, &global) != UNZ_OK || global.number_entry != 1 ||
      unzGoToFirstFile(zf) != UNZ_OK ||
      unzGetCurrentFileInfo64(zf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    unzClose(zf);
    return MF_NOT_ONE_ENTRY;
  }
  // The recorded size is only a claim: a few bytes of archive may claim a gigabyte, so a claim
  // the archive cannot hold fails before anything is allocated.
  std::error_code size_error;
  const uintmax_t file_bytes = std::filesystem::file_size(path, size_error);
  const uint64_t size = info.uncompressed_size;
  char* buf = nullptr;
  if (size == 0 || size > mf_archive_limit.load() || size > SIZE_MAX || size_error ||
      size > mf_entry_ceiling(info, file_bytes) ||
      !(buf = new (std::nothrow) char[static_cast<size_t>(size)])) {
    unzClose(zf);
    return MF_ENTRY_FAILED;
  }
  mf_archive_allocated += static_cast<size_t>(size);
  if (unzOpenCurrentFile(zf) != UNZ_OK) {
    delete[] buf;
    unzClose(zf);
    return MF_ENTRY_FAILED;
  }
  bool ok = true;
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
  unzClose(zf);
  if (!ok) {
    delete[] buf;
    return MF_ENTRY_FAILED;
  }
  *out_buf = buf;
  *out_size = static_cast<size_t>(size);
  return MF_ENTRY_READ;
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
  switch (mf_read_archive(resolved, &buf, &size)) {
    case MF_ENTRY_READ:
      mf->mFree = true;
      mf->mBegin = buf;
      mf->mEnd = buf + size;
      return mf;
    case MF_ENTRY_FAILED:
      delete mf;
      return nullptr;
    case MF_NOT_ONE_ENTRY:
      break;
  }

  int mapped = PLAT_map_file(inPath, &mf->mMap);
  if (mapped == PLAT_MAP_OK && mf_map_fault.load()) {
    PLAT_unmap_file(&mf->mMap);
    mapped = PLAT_MAP_FAILED;
  }
  if (mapped == PLAT_MAP_OK) {
    mf->mUnmap = true;
    mf->mBegin = reinterpret_cast<const char*>(mf->mMap.data);
    mf->mEnd = mf->mBegin + mf->mMap.size;
    return mf;
  }
  // A missing or empty file, a folder, a device or a pipe is not read either.
  if (mapped == PLAT_MAP_FAILED && mf_read_whole(resolved, &buf, &size)) {
    mf->mFree = true;
    mf->mBegin = buf;
    mf->mEnd = buf + size;
    return mf;
  }
  delete mf;
  return nullptr;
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
