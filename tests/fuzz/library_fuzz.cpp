// The scenery library reader on a package's library file, read as the second package's on top of
// the first's; an invariant broken aborts.
//
// A ratio statement stores its path as many times over as its count (up to 1,000): a line of a
// few dozen bytes makes a thousand copies. Under the fuzzer an input whose ratio counts add up to
// more than two copies a byte of itself is not read, so that the rate follows the input's size
// (a count of 1,000 comes with inputs of 500 bytes or more); a replay reads everything.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/program.h"
#include "scenery/formats/io_locate.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/navdata/navdata_support.h"

int app_program = PROG_AVIORNA;

namespace {

constexpr size_t kCopiesPerByte = 2;

// The copies the input's ratio statements ask for at most: every "EXPORT_RATIO" and the count
// after it folded as the reader's number scan folds it (every byte up to a blank or a line end,
// held within the int's range), each taken as the reader holds it (below 0 none, above the limit
// the limit).
size_t library_planned_copies(const uint8_t* data, size_t size) {
  static const char kWord[] = "EXPORT_RATIO";
  const size_t word = sizeof kWord - 1;
  constexpr long long kIntLimit = 2147483647LL;
  size_t copies = 0;
  for (size_t i = 0; i + word <= size; ++i) {
    if (data[i] != kWord[0] || std::memcmp(data + i, kWord, word) != 0) continue;
    size_t c = i + word;
    while (c < size && data[c] == ' ') ++c;
    long long sign = 1;
    if (c < size && data[c] == '-') sign = -1, ++c;
    if (c < size && data[c] == '+') sign = 1, ++c;
    long long count = 0;
    for (; c < size && data[c] != ' ' && data[c] != '\n' && data[c] != '\r'; ++c) {
      count = count * 10 + (static_cast<int>(data[c]) - '0');
      if (count > kIntLimit) count = kIntLimit;
      if (count < -kIntLimit) count = -kIntLimit;
    }
    count *= sign;
    if (count > 0) copies += size_t(count > ZAD_EXPORT_RATIO_MAX ? ZAD_EXPORT_RATIO_MAX : count);
  }
  return copies;
}

}  // namespace

// Every input copies the first package's map and allocates a node a statement; with the default
// quarantine each of those takes fresh pages, and with eight fuzzers at once the page faults, not
// the reader, set the rate. A 64 MB quarantine still holds every block freed within many inputs.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=64"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!g_fuzz_replay && library_planned_copies(data, size) > kCopiesPerByte * size) return 0;
  NAVDATA_fuzz_library(data, size);
  return 0;
}
