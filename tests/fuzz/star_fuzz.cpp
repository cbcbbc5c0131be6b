// The star catalogue parser on a catalogue a user edited. Every input must end with no display
// list left open, no list ended that was not begun, at most one list at a time, no star outside a
// list and only finite positions on the sky sphere.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/program.h"
#include "render/star.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_AVIORNA;

namespace {

void starf_require(bool ok) {
  if (!ok) std::abort();
}

class starf_sink_class : public star_sink_class {
 public:
  void begin_band(int band) override {
    starf_require(band >= 0 && band < STAR_BANDS);
    starf_require(open == 0);
    starf_require(band > last_band);  // bands never go back
    last_band = band;
    open = 1;
  }
  void vertex(float x, float y, float z) override {
    starf_require(open == 1);
    starf_require(std::isfinite(x) && std::isfinite(y) && std::isfinite(z));
    starf_require(std::fabs(std::sqrt(x * x + y * y + z * z) - 1759.4f) < 1.0f);
  }
  void end_list() override {
    starf_require(open == 1);
    open = 0;
  }
  int open = 0;
  int last_band = -1;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_alerts_class alerts(false);
  starf_sink_class sink;
  const bool accepted = STAR_parse(data, static_cast<long>(size), sink);
  starf_require(sink.open == 0);
  starf_require(accepted == STAR_header_ok(data, static_cast<long>(size)));
  if (!accepted) starf_require(sink.last_band == -1);
  return 0;
}
