// The cockpit hardware's receive step on bytes from outside: a random byte stream cut into
// random frames and decoded with every unit selected, under the configuration and learning state
// the first byte picks. Whatever arrives, the controls stay within their travel and finite.
//
// Input: byte 0 picks the throttle-quadrant configuration (low nibble, 0..15) and whether the
// limits are being learned (bit 4); then runs of [length byte, that many bytes] are the frames
// (a length past the end takes the rest; lengths over 200 are cut as the read is).
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "flightmodel/state/fm_settings.h"
#include "io/cockpit_hw.h"
#include "io/io_settings.h"

int app_program = PROG_AVIORNA;

namespace {

bool sin_within(float x, float lo, float hi) { return std::isfinite(x) && x >= lo && x <= hi; }

// The user's aircraft as a new design, once.
bool sin_setup() {
  setup_base_acf_record(0);
  clear_flt(0);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = sin_setup();
  (void)ready;
  if (size == 0) return 0;
  CHW_reset_for_tests();
  flt_struct& f = flt[0];
  f.elev_trim = 0.0f;
  for (flt_engn_struct& e : f.engn) e.thro_ref = 0.0f, e.prop_mode = 1, e.mixt = 1.0f;
  mnw.eq_pfc_yoke = mnw.eq_pfc_pedals = mnw.eq_pfc_centercon = mnw.eq_pfc_switches = 1;
  mnw.eq_ped_wibrk = 1;
  mnw.eq_pfc_throt = data[0] & 0x0F;
  const bool learning = data[0] & 0x10;
  mnw.top_win = learning ? 14 : 0;
  *IO_settings().joyW_tab = learning ? 1 : 0;
  for (int c = 0; c < MNW_PFC_THROTTLES; ++c)
    mnw.PFC_thro_min[c] = learning ? 9999.9f : 10.0f, mnw.PFC_thro_max[c] = learning ? -9999.9f : 240.0f;
  mnw.totl_time = 0.0f;
  size_t at = 1;
  while (at < size) {
    const size_t want = data[at++];
    const size_t n = want < size - at ? want : size - at;
    CHW_decode_frame(data + at, static_cast<int>(n));
    at += n;
    mnw.totl_time += 0.02f;
  }
  if (!sin_within(f.elev_trim, -1.0f, 1.0f)) std::abort();
  for (float y : {mnw.YK_roll, mnw.YK_ptch, mnw.YK_hdng})
    if (!sin_within(y, -1.0f, 1.0f)) std::abort();
  for (float b : {*FM_settings().l_brake_add, *FM_settings().r_brake_add})
    if (!sin_within(b, 0.0f, 1.0f)) std::abort();
  const cockpit_in_struct& s = CHW_state();
  for (float x : s.flt_dat)
    if (!std::isfinite(x)) std::abort();
  if (mnw.eq_pfc_throt != 0)
    for (int c = 0; c < 6; ++c)
      if (!sin_within(s.flt_dat[c], 0.0f, 255.0f)) std::abort();
  for (const flt_engn_struct& e : f.engn)
    if (!std::isfinite(e.thro_ref) || !std::isfinite(e.prop_rsc) || (e.prop_mode != 1 && e.prop_mode != 3 && e.prop_mode != 0))
      std::abort();
  if (s.carry >= 0 && s.carry < 0x80) std::abort();
  return 0;
}
