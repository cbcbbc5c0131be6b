// The cockpit hardware's frame work: one full receive (200 bytes of lever, yoke and brake
// messages decoded with every unit fitted and the four-lever configuration) and one display
// refresh with every head powered, built and compared (the changed groups are not written: no
// port is open). Target well under 50 µs together.
#include <benchmark/benchmark.h>

#include <cstring>

#include "aircraft/files/acf_defaults.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "core/records_reset.h"
#include "io/cockpit_hw.h"

namespace {

void bench_setup() {
  setup_base_acf_record(0);
  clear_flt(0);
  mnw.eq_pfc_yoke = mnw.eq_pfc_pedals = mnw.eq_pfc_centercon = mnw.eq_pfc_switches = 1;
  mnw.eq_ped_wibrk = 1;
  mnw.eq_pfc_throt = 4;
  for (int c = 0; c < MNW_PFC_THROTTLES; ++c) mnw.PFC_thro_min[c] = 10, mnw.PFC_thro_max[c] = 240;
  CHW_reset_for_tests();
}

void BM_receive_200_bytes(benchmark::State& state) {
  bench_setup();
  static const unsigned char kAddr[] = {0x85, 0x89, 0x84, 0x88, 0x83, 0x87, 0x80, 0x81, 0x82, 0x86};
  unsigned char bytes[CHW_FRAME_BYTES];
  for (int i = 0; i < CHW_FRAME_BYTES; i += 2) bytes[i] = kAddr[(i / 2) % 10], bytes[i + 1] = (i * 7) & 0x7F;
  for (auto _ : state) {
    CHW_decode_frame(bytes, CHW_FRAME_BYTES);
    mnw.totl_time += 0.02f;
  }
}
BENCHMARK(BM_receive_200_bytes)->Unit(benchmark::kMicrosecond);

void BM_display_refresh(benchmark::State& state) {
  bench_setup();
  std::memset(&nav, 0, sizeof nav);
  for (int r = 0; r < 6; ++r) nav.nav_power[r] = nav.com_power[r % 2] = 1;
  nav.Cfreq[0] = 11825, nav.CfreqSTDBY[0] = 12150, nav.Nfreq[0] = 11030, nav.Nfreq[2] = 365;
  nav.transponder = 1200;
  mnw.puff20 = 1;
  CHW_display().panel_needs_reset = 0;
  int k = 0;
  for (auto _ : state) {
    nav.Cfreq[1] = 11800 + (k++ & 15);  // one window changes each refresh
    CHW_output_step();
  }
}
BENCHMARK(BM_display_refresh)->Unit(benchmark::kMicrosecond);

}  // namespace
