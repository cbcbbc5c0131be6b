// Bus voltage and the digital engine-control tests.
#include "flightmodel/engine_systems.h"

#include <algorithm>

#include "aircraft/geometry/engine_kinds.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/util.h"
#include "flightmodel/fm_settings.h"

namespace {

constexpr int ES_FAIL_BUS_0 = 370;
constexpr int ES_FAIL_BUS_1 = 371;
constexpr int ES_FAIL_FADEC = 454;  // + engine
constexpr float ES_N1_PER_VOLT = 15.0f;

bool es_failed(int p, int item) { return flt[p].fail_stat[item] == FLT_FAILED; }

}  // namespace

// The sum is limited to 0..1 at the end, so the result is a share of supply, not volts. With the
// battery on, generators are not read at all; with it off, an N1 of 7.5 gives 0.5, and 15 or more
// gives the full 1.
float tot_volt_avail(int bus) {
  const veh_struct& v = veh[0];
  const flt_struct& f = flt[0];
  const fm_settings_struct& s = FM_settings();
  const int engines = std::min(std::max(v.num_engines, 1), ACF_ENGINES);
  float volts = 0.0f;
  for (int i = 0; i < engines && static_cast<size_t>(i) < f.engn.size(); ++i) {
    const flt_engn_struct& e = f.engn[static_cast<size_t>(i)];
    if (*s.battery) {
      volts += e.bat_volt;
    } else if (s.generator[i]) {
      // An engine without a geometry record gets type -1, which matches no generator type and so
      // adds nothing.
      const int t = static_cast<size_t>(i) < v.engn.size() ? v.engn[static_cast<size_t>(i)].engn_type
                                                           : -1;
      if (t == 2 || t == 8 || t == 4 || t == 5) volts += e.N1 / ES_N1_PER_VOLT;
    }
  }
  if (bus == 0 && es_failed(0, ES_FAIL_BUS_0)) return 0.0f;
  // Bus 1 reads 0 only when both failures are set.
  if (bus == 1 && es_failed(0, ES_FAIL_BUS_0) && es_failed(0, ES_FAIL_BUS_1)) return 0.0f;
  return fltlim(volts, 0.0f, 1.0f);
}

// The order of the tests decides: the FADEC switch overrides the pre-rotate exclusion, and the two
// engine tests come last so that they override everything.
int eng_has_helo_fadec(int p, int e) {
  const veh_struct& v = veh[p];
  int r = v.collective_EQ ? 1 : 0;
  if (v.has_pre_rotate) r = 0;
  if (v.has_FADEC_switch) r = 1;
  if (!has_this_engn(p, e)) r = 0;
  if (!en_is_prop(p, e) && !en_is_tip(p, e)) r = 0;
  return r;
}

// An engine that exists is therefore of exactly one kind, helicopter or plane.
int eng_has_plane_fadec(int p, int e) {
  return has_this_engn(p, e) && !eng_has_helo_fadec(p, e) ? 1 : 0;
}

int fadec_is_running(int p, int e) {
  if (e < 0 || e >= ACF_ENGINES) return 0;
  return FM_settings().fadec_on[e] && !es_failed(p, ES_FAIL_FADEC + e) ? 1 : 0;
}

// Not modelled yet.
int bleed_air_avail() { return 0; }
float gen_avail(int) { return 0.0f; }
