// The legacy bitmap text as plug-ins reach it: a font ID (the plug-in range 5..17 and one past
// it), the proportional flag, a wrap width, a position, a number with its digit, decimal and sign
// counts, a slot scale and arbitrary bytes, through OLD_OGL_string and OLD_OGL_number into the
// panel recorder. Every call must end without an alert, leave no batch open, and draw only finite
// vertices.
//
// Input: byte 0 font ID (5 + b % 14), byte 1 proportional flag, bytes 2..17 four floats (wrap
// width, x, y, the number), byte 18 digits, byte 19 decimals (signed), byte 20 sign, byte 21 the
// scale (0.25 + b / 32), byte 22 the colour; the rest is the text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "panel/legacy/old_text.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/panel/panel_recorder.h"

int app_program = PROG_AVIORNA;

namespace {

constexpr size_t LTF_HEADER = 23;

panel_recorder_class* g_rec = nullptr;

void ltf_require(bool ok) {
  if (!ok) std::abort();
}

float ltf_float(const uint8_t* p) {
  float f;
  std::memcpy(&f, p, sizeof f);
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_rec = new panel_recorder_class();
  mnw.win_x = 12.0f;
  mnw.win_y = 34.0f;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!g_rec) LLVMFuzzerInitialize(nullptr, nullptr);
  if (size < LTF_HEADER) return 0;
  fuzz_alerts_class alerts(false);
  const int charset = OLD_charset_of_font_id(5 + data[0] % 14, data[1] & 1);
  const float dx = ltf_float(data + 2), x = ltf_float(data + 6), y = ltf_float(data + 10);
  const float number = ltf_float(data + 14);
  const int dig = data[18], dec = static_cast<int8_t>(data[19]), sign = data[20] & 1;
  ins_size = 0.25f + static_cast<float>(data[21]) / 32.0f;
  const int color = data[22] % 94;
  const std::string text(reinterpret_cast<const char*>(data + LTF_HEADER), size - LTF_HEADER);
  g_rec->clear();
  if (charset >= 0) {
    OLD_OGL_string(color, x, y, text.c_str(), dx, charset);
    OLD_OGL_number(color, x, y, number, dig, dec, sign, charset);
  } else {
    // A font ID past the tables maps to no charset: the plug-in call draws nothing.
    ltf_require(charset == -1);
  }
  ltf_require(alerts.count() == 0);
  ltf_require(g_rec->faults().empty());
  for (const panel_prim_struct& p : g_rec->prims())
    for (const panel_vertex_struct& v : p.v)
      ltf_require(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.s) &&
                  std::isfinite(v.t));
  ins_size = 1.0f;
  return 0;
}
