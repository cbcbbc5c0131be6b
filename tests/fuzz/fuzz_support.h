// What the fuzz targets share: a folder for the files an input becomes, alerts taken out of the
// window path, and the patch form that lets a small input describe a large valid file.
//
// Free of GoogleTest and of the test support library: each target is a program of its own and
// defines `app_program` itself.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/alert.h"

// True in the replay driver (the seed corpora's CTest cases, a finding replayed): every input is
// then run whole, past the limits a target keeps on an input's work to stay fast under libFuzzer.
extern bool g_fuzz_replay;

// One folder per process, made on first use and removed at exit, with its trailing '/'.
const std::string& FUZZ_folder();

// Writes `bytes` to FUZZ_folder() + name and returns that path.
std::string FUZZ_write(const std::string& name, const std::string& bytes);

// Makes FUZZ_folder() + name a file in memory holding `bytes` (PLAT_set_memory_file) and returns
// that path: the reader opens and reads it as any file, with nothing written to the disk. The
// bytes stay until the next call.
std::string FUZZ_memory_file(const std::string& name, const std::string& bytes);

// A fatal alert the reader raised where its contract says a bad file stops the program.
struct fuzz_fatal_alert_struct {
  alert_report_struct report;
};

// While it lives, every alert is counted instead of shown. With `fatal_is_contract` a fatal alert
// leaves the reader as a fuzz_fatal_alert_struct exception (the readers that may raise one release
// what they hold before the alert); without it a fatal alert stops the process as it would stop
// the program, which libFuzzer reports as a crash: a finding.
class fuzz_alerts_class {
 public:
  explicit fuzz_alerts_class(bool fatal_is_contract);
  ~fuzz_alerts_class();
  fuzz_alerts_class(const fuzz_alerts_class&) = delete;
  fuzz_alerts_class& operator=(const fuzz_alerts_class&) = delete;
  int count() const;

 private:
  alert_display_fn previous_;
};

// Runs `read`, taking a contract fatal alert as the end of the read. True when it ended without
// one.
template <class F>
bool FUZZ_run_reader(F&& read) {
  try {
    read();
    return true;
  } catch (const fuzz_fatal_alert_struct&) {
    in_alert = 0;  // the alert never returned, so it could not clear its own nesting mark
    return false;
  }
}

// The input as a file. Byte 0 chooses: a multiple of (bases.size() + 1) takes the rest of the
// input as the file itself; otherwise it names a base file, and the rest is a list of patches
// on it, each a 3-byte little-endian offset (taken modulo the file's size), a length byte and
// that many bytes (cut at the file's end). A length of 0 cuts the file at the offset. The bases
// are valid files, so the patches reach what a reader does after its header and size checks.
std::string FUZZ_patched_file(const uint8_t* data, size_t size,
                              const std::vector<std::string>& bases);
// The same into *file, whose storage is kept from one input to the next (large bases).
void FUZZ_patched_file(const uint8_t* data, size_t size, const std::vector<std::string>& bases,
                       std::string* file);
