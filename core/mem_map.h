// Whole files mapped read-only into memory, and the exception that carries an alert's report
// from a worker thread to the thread that waits for it.
#pragma once
#include <string>

#include "platform/files.h"

// Read-only view of one whole file. The bytes are exactly the file's: nothing terminates them,
// so readers stop at end(). Pointers into the data are valid until the object maps another
// file or is destroyed. Belongs to the thread that made it; not copied.
class XMappedFile {
 public:
  // Maps `inFileName` (none for a null or empty name) and stores the start of the data, or null,
  // in *MAP_add when MAP_add is given.
  XMappedFile(const char* inFileName, unsigned char** MAP_add);
  XMappedFile(const std::string& inFileName, unsigned char** MAP_add);
  ~XMappedFile();
  XMappedFile(const XMappedFile&) = delete;
  XMappedFile& operator=(const XMappedFile&) = delete;

  // Releases what the object holds, then maps the named file. The start of the data, or null for
  // a missing, unreadable or empty file. A file that opens but cannot be mapped is the fatal
  // "Xmapped file ran out of memory" alert (an XException on a worker thread).
  unsigned char* retry(const char* inFileName);
  unsigned char* retry(const std::string& inFileName) { return retry(inFileName.c_str()); }

  unsigned char* begin() const { return mBegin; }
  unsigned char* end() const { return mEnd; }
  long size() const { return static_cast<long>(mEnd - mBegin); }
  bool ok() const { return mBegin != nullptr; }

 private:
  void release();

  unsigned char* mBegin = nullptr;
  unsigned char* mEnd = nullptr;
  plat_map_struct mMap;  // the platform's hold on the file and its view
};

// An alert's report: four lines, the source file and the line. Thrown by value; copies carry all
// six fields.
class XException {
 public:
  XException();
  // `file` is not copied: it must point at a static text, as the alerts' source names do.
  XException(const std::string& c1, const std::string& c2, const std::string& c3,
             const std::string& c4, const char* file, int line);
  XException(const XException&) = default;
  XException& operator=(const XException&) = default;
  virtual ~XException();

  // Ends the program through the fatal alert with the four lines. The alert names this module as
  // its source, not the place the exception arose.
  [[noreturn]] void ReportAndQuit() const;

  std::string c1_, c2_, c3_, c4_;
  const char* file_;
  int line_;
};
