// Memory files: a whole file, or the single entry of a one-entry zip archive, as one read-only
// byte range; and a text scanner that walks such a range line by line and hands out the tokens
// of a line without copying them.
//
// Opening tries, for every path whatever its name: a zip archive of exactly one entry (its
// entry's bytes, unpacked into a buffer; zip64 entries too), a read-only mapping of the file, and
// reading the file into a buffer when it is a regular file that could not be mapped. An archive of
// several entries is the file itself, but a file that begins with a zip local-header signature
// and does not open as an archive is a damaged one and fails. Failures are a null result and
// show no message; the caller reports them. Sizes are 64-bit throughout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/files.h"

struct MFMemFile {
  bool mFree = false;   // the content is a heap buffer that closing frees
  bool mClose = false;  // reserved; always false
  bool mUnmap = false;  // the content is a mapping that closing releases
  int32_t mFile = 0;    // reserved; always 0
  const char* mBegin = nullptr;
  const char* mEnd = nullptr;
  plat_map_struct mMap;  // the mapping, for mapped files only
};

// A cursor over one memory file's lines; closed before its memory file. A line is the run of
// bytes before the next CR or LF or the end; CR LF is one line end, LF CR two.
struct MFTextScanner {
  const char* mRunBegin = nullptr;
  const char* mRunEnd = nullptr;  // the current line's first line-end byte, or the file's end
  const char* mFileEnd = nullptr;
};

// Called once per token with its first byte and one past its last; false ends the line's scan.
typedef bool (*MFTokenizeFunc)(const char* inBegin, const char* inEnd, void* inRef);

MFMemFile* MemFile_Open(const char* inPath);
void MemFile_Close(MFMemFile* inFile);

MFTextScanner* TextScanner_Open(MFMemFile* inFile);
void TextScanner_Close(MFTextScanner* inScanner);
bool TextScanner_IsDone(const MFTextScanner* inScanner);
void TextScanner_Next(MFTextScanner* inScanner);
// Splits the current line at bytes of inDelim; a byte of inTerm (or NUL) ends the line's tokens.
// Reentrant: nothing is shared between calls.
void TextScanner_TokenizeLine(MFTextScanner* inScanner, const char* inDelim, const char* inTerm,
                              MFTokenizeFunc inFunc, void* inRef);

// The largest archive entry that is unpacked; a larger recorded size fails the open before
// anything is allocated, and so does a recorded size the archive cannot hold (more than its
// compressed size, at most the file's size, can unpack to: 1032 times for deflate, once stored).
constexpr size_t kMemFileArchiveLimit = size_t(1) << 30;
