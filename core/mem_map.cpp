// Mapped files and the error exception.
#include "core/mem_map.h"

#include <cstdlib>

#include "core/alert.h"

XMappedFile::XMappedFile(const char* inFileName, unsigned char** MAP_add) {
  // Stays null when no name is given, and is still written to *MAP_add, so the caller's pointer is
  // set on every normal return.
  unsigned char* start = nullptr;
  if (inFileName && inFileName[0]) start = retry(inFileName);
  if (MAP_add) *MAP_add = start;
}

XMappedFile::XMappedFile(const std::string& inFileName, unsigned char** MAP_add)
    : XMappedFile(inFileName.c_str(), MAP_add) {}

XMappedFile::~XMappedFile() { release(); }

// Resets both pointers along with the view, so afterwards ok() is false and size() is 0.
void XMappedFile::release() {
  PLAT_unmap_file(&mMap);
  mBegin = nullptr;
  mEnd = nullptr;
}

unsigned char* XMappedFile::retry(const char* inFileName) {
  // Runs before the name is checked, so a failed call leaves the object empty, not on its previous
  // file. The name must not lie inside the old mapping, as it is read after this.
  release();
  if (!inFileName || !inFileName[0]) return nullptr;
  int result = PLAT_map_file(inFileName, &mMap);
  if (result == PLAT_MAP_FAILED)
    __MACIBM_alert(0, "Xmapped file ran out of memory", "", "", "", ALERT_FATAL, "mem_map",
                   __LINE__);
  // Results other than PLAT_MAP_FAILED raise no alert here; the caller sees only null.
  if (result != PLAT_MAP_OK) return nullptr;
  mBegin = mMap.data;
  mEnd = mMap.data + mMap.size;
  return mBegin;
}

XException::XException() : file_("no exception"), line_(0) {}

XException::XException(const std::string& c1, const std::string& c2, const std::string& c3,
                       const std::string& c4, const char* file, int line)
    : c1_(c1), c2_(c2), c3_(c3), c4_(c4), file_(file), line_(line) {}

XException::~XException() = default;

// file_ and line_ are not passed on, so a handler that wants them must read them first.
void XException::ReportAndQuit() const {
  std::string c1 = c1_, c2 = c2_, c3 = c3_, c4 = c4_;
  __MACIBM_alert(0, c1, c2, c3, c4, ALERT_FATAL, "mem_map", __LINE__);
  // A fatal alert never returns; this holds the promise should a display hook misbehave.
  std::abort();
}
