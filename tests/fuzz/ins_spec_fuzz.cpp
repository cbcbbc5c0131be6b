// The instrument specification reader on a file an aircraft brought along. The first byte picks
// the file's kind: a one-row tape, the altimeter's two-row tape with misc1, a scroll without and
// with tick rows, a custom file of 1, 2 or 4 rows; the rest is the file. The reader must answer
// every input without an alert, and a file it accepts must hold only finite numbers. The oracle is
// the program's own way in: the same bytes opened through inf_open as a version-750 text file
// and read from the input stream must give the same answer and the same record.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "aircraft/ins_specs.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_AVIORNA;

namespace {

void insf_require(bool ok) {
  if (!ok) std::abort();
}

const ins_spec_file_struct kKinds[] = {
    {INS_SPEC_TAPE, 1, 1, "cockpit:standard six:airspeed:ASI_linear.txt"},
    {INS_SPEC_TAPE, 6, 2, "cockpit:standard six:altimeters:alt_GA.txt"},
    {INS_SPEC_SCROLL, 7, 3, "cockpit:autopilot:autopilot select:ott_disp_HDG.txt"},
    {INS_SPEC_SCROLL, 0, 13, "cockpit:standard six:altimeters:alt_linear.txt"},
    {INS_SPEC_SCROLL, 13, 3, "cockpit:HUD:HUD_airspeed.txt"},
    {INS_SPEC_CUSTOM, 546, 1, "cockpit:standard six:turn slip:turn.txt"},
    {INS_SPEC_CUSTOM, 296, 2, "cockpit:engine:engine round:engine_RPM_engine.txt"},
    {INS_SPEC_CUSTOM, 557, 4, "cockpit:standard six:HSIs:HSI_1_GA.txt"},
};

bool insf_finite(const ins_spec_record_struct& r) {
  for (const auto& row : r.row)
    for (float v : row)
      if (!std::isfinite(v)) return false;
  return std::isfinite(r.tick_step) && std::isfinite(r.scale);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz_alerts_class alerts(false);
  const ins_spec_file_struct& f = kKinds[data[0] % (sizeof kKinds / sizeof kKinds[0])];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::istringstream in(bytes);
  ins_spec_record_struct direct;
  std::string fault;
  const bool ok = INS_parse_spec_file(in, f, &direct, &fault);
  insf_require(!ok || insf_finite(direct));
  insf_require(ok || !fault.empty());

  const std::string path = FUZZ_memory_file("spec.txt", bytes);
  ins_spec_record_struct via_stream;
  bool stream_ok = false;
  if (inf_open(path, FTYPE_ANY, INS_SPEC_VERSION, 0))
    stream_ok = INS_parse_spec(inf[inf_use], f, &via_stream, &fault);
  inf[inf_use].close();
  insf_require(stream_ok == ok);
  if (ok) insf_require(std::memcmp(&direct, &via_stream, sizeof direct) == 0);
  insf_require(alerts.count() == 0);
  return 0;
}
