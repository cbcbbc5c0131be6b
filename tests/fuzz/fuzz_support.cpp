/*
 * Gives the fuzz targets a scratch folder, input files on disk or in memory, a count of alerts,
 * and inputs built by patching base files. The folder is made at the first FUZZ_folder call and
 * removed at exit. Alerts reach the count only while a fuzz_alerts_class object lives, since its
 * constructor installs the display and its destructor restores the previous one.
 */
#include "platform/plat_test_seams.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

#include "platform/files.h"

namespace {

// In memory where the system offers a memory file system: a reader that saves (the logbook, a
// download) flushes each save to the disk, which on a disk costs more than the whole read.
std::filesystem::path scratch_root() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path shm = "/dev/shm";
  if (fs::is_directory(shm, ec) && access(shm.c_str(), W_OK) == 0) return shm;
  return fs::temp_directory_path();
}

std::string make_folder() {
  namespace fs = std::filesystem;
  fs::path base = scratch_root() / ("corvessa_fuzz_" + std::to_string(std::random_device{}()));
  fs::remove_all(base);
  fs::create_directories(base);
  return base.string() + "/";
}

struct folder_struct {
  std::string path = make_folder();
  ~folder_struct() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

int g_alerts = 0;
bool g_fatal_is_contract = false;

// For a contract target the throw leaves the reader at the fatal alert, already counted, and
// carries the report to the catcher.
void count_alert(const alert_report_struct& report) {
  ++g_alerts;
  if (report.type == ALERT_FATAL && g_fatal_is_contract) throw fuzz_fatal_alert_struct{report};
}

}  // namespace

const std::string& FUZZ_folder() {
  static folder_struct folder;
  return folder.path;
}

std::string FUZZ_write(const std::string& name, const std::string& bytes) {
  const std::string path = FUZZ_folder() + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

fuzz_alerts_class::fuzz_alerts_class(bool fatal_is_contract) {
  // The count is global, so a new object starts it again from zero.
  g_alerts = 0;
  g_fatal_is_contract = fatal_is_contract;
  previous_ = MACIBM_set_alert_display(count_alert);
}

fuzz_alerts_class::~fuzz_alerts_class() {
  MACIBM_set_alert_display(previous_);
  g_fatal_is_contract = false;
}

int fuzz_alerts_class::count() const { return g_alerts; }

std::string FUZZ_memory_file(const std::string& name, const std::string& bytes) {
  // One buffer serves every name, so each call replaces the bytes given before.
  static std::string held;
  const std::string path = FUZZ_folder() + name;
  held = bytes;
  PLAT_set_memory_file(path, &held);
  return path;
}

std::string FUZZ_patched_file(const uint8_t* data, size_t size,
                              const std::vector<std::string>& bases) {
  std::string file;
  FUZZ_patched_file(data, size, bases, &file);
  return file;
}

void FUZZ_patched_file(const uint8_t* data, size_t size, const std::vector<std::string>& bases,
                       std::string* out) {
  if (size == 0) {
    out->clear();
    return;
  }
  // With one base, an even first byte takes the rest as the file and an odd one patches the base.
  const size_t choice = data[0] % (bases.size() + 1);
  if (choice == 0) {
    out->assign(reinterpret_cast<const char*>(data + 1), size - 1);
    return;
  }
  std::string& file = *out;
  file = bases[choice - 1];
  size_t at = 1;
  while (at + 4 <= size && !file.empty()) {
    // Three bytes, lowest first, wrapped to the file: 2c 01 00 is 300, which in a 256-byte file
    // lands at 44.
    const size_t offset = (data[at] | data[at + 1] << 8 | data[at + 2] << 16) % file.size();
    const size_t length = data[at + 3];
    at += 4;
    // Length zero cuts the file at the offset; a cut at 0 empties it and ends the loop, which also
    // keeps the modulo from dividing by zero.
    if (length == 0) {
      file.resize(offset);
      continue;
    }
    // Clipped at the file's end, so a patch never makes the file longer.
    const size_t n = std::min({length, size - at, file.size() - offset});
    file.replace(offset, n, reinterpret_cast<const char*>(data + at), n);
    // Skips the full length even when fewer bytes were written, so the next record starts in its
    // place.
    at += length < size - at ? length : size - at;
  }
}
