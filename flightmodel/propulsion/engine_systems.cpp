// Bus voltage and the digital engine-control tests.
#include "flightmodel/propulsion/engine_systems.h"

#include <algorithm>

#include "aircraft/geometry/engine_kinds.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/util.h"
#include "flightmodel/state/fm_settings.h"

namespace {

// Works out electrical power, engine-control status and bleed air afresh at each call from the
// aircraft records, switches and failure items, and writes nothing back. The functions that take
// explicit records hold the rules, and thin entries feed them aircraft slot 0 and the current
// settings. The bus tests form a chain: avionics and alternating current both ask esys_working,
// which compares the voltage ratio with a threshold.
constexpr int ES_FAIL_BUS_0 = 370;
constexpr int ES_FAIL_BUS_1 = 371;
constexpr int ES_FAIL_FADEC = 454;  // + engine
constexpr float ES_N1_PER_VOLT = 15.0f;
constexpr int ES_FAIL_APU_BLEED = 361;
constexpr int ES_FAIL_GENERATOR = 446;  // + engine
constexpr float ES_RUNNING_N1 = 10.0f;  // %: an engine above this gives bleed air
constexpr float ES_GEN_PER_N1 = 0.05f;  // full generator output from 20 % N1

bool es_failed(int p, int item) { return flt[p].fail_stat[item] == FLT_FAILED; }

}  // namespace

float ES_volt_avail(int bus, const veh_struct& v, const flt_struct& f,
                    const fm_settings_struct& s) {
  // An engine count of 0 still reads one engine, and a count above the array limit is cut to it.
  const int engines = std::min(std::max(v.num_engines, 1), ACF_ENGINES);
  float volts = 0.0f;
  for (int i = 0; i < engines && static_cast<size_t>(i) < f.engn.size(); ++i) {
    const flt_engn_struct& e = f.engn[static_cast<size_t>(i)];
    if (*s.battery) {
      volts += e.bat_volt;
    } else if (s.generator[i]) {
      const int t = static_cast<size_t>(i) < v.engn.size() ? v.engn[static_cast<size_t>(i)].engn_type
                                                           : -1;
      // Only turbine kinds add generator voltage here, so a missing engine record (kind -1) adds
      // nothing. One engine reaches the full ratio at 15 % N1; two at 6 % add 0.4 each for 0.8.
      if (t == 2 || t == 8 || t == 4 || t == 5) volts += e.N1 / ES_N1_PER_VOLT;
    }
  }
  if (bus == 0 && f.fail_stat[ES_FAIL_BUS_0] == FLT_FAILED) return 0.0f;
  if (bus == 1 && f.fail_stat[ES_FAIL_BUS_0] == FLT_FAILED &&
      f.fail_stat[ES_FAIL_BUS_1] == FLT_FAILED)
    return 0.0f;
  return fltlim(volts, 0.0f, 1.0f);
}

float tot_volt_avail(int bus) { return ES_volt_avail(bus, veh[0], flt[0], FM_settings()); }

int eng_has_helo_fadec(int p, int e) {
  const veh_struct& v = veh[p];
  // Later lines override earlier ones, so their order is the rule: a FADEC switch wins over a
  // pre-rotator, but a missing engine, or one that drives neither a propeller nor tip jets, always
  // ends at 0.
  int r = v.collective_EQ ? 1 : 0;
  if (v.has_pre_rotate) r = 0;
  if (v.has_FADEC_switch) r = 1;
  if (!has_this_engn(p, e)) r = 0;
  if (!en_is_prop(p, e) && !en_is_tip(p, e)) r = 0;
  return r;
}

int eng_has_plane_fadec(int p, int e) {
  return has_this_engn(p, e) && !eng_has_helo_fadec(p, e) ? 1 : 0;
}

int fadec_is_running(int p, int e) {
  if (e < 0 || e >= ACF_ENGINES) return 0;
  return FM_settings().fadec_on[e] && !es_failed(p, ES_FAIL_FADEC + e) ? 1 : 0;
}

int ES_bleed_air_avail(const flt_struct& f, const fm_settings_struct& s) {
  // An engine without a record counts as stopped, so the selector cases need no size checks of
  // their own.
  const auto running = [&f](int e) {
    const size_t i = static_cast<size_t>(e);
    return i < f.engn.size() && f.engn[i].N1 > ES_RUNNING_N1;
  };
  const bool apu = *s.APU_running && f.fail_stat[ES_FAIL_APU_BLEED] != FLT_FAILED;
  switch (*s.bleed_air_mode) {
    case 1:
      return running(0) ? 1 : 0;
    case 2:
      return running(0) || running(1) ? 1 : 0;
    case 3:
      return running(1) ? 1 : 0;
    case 4:
      return apu ? 1 : 0;
    case 5:
      return apu || running(0) || running(1) ? 1 : 0;
    default:
      return 0;
  }
}

float ES_gen_avail(int en, const veh_struct& v, const flt_struct& f, const fm_settings_struct& s) {
  if (en < 0 || en >= ACF_ENGINES || static_cast<size_t>(en) >= f.engn.size()) return 0.0f;
  const size_t i = static_cast<size_t>(en);
  // The ratio is settled by successive overrides. At 12 % N1 it starts at 0.6, a switched-off or
  // failed generator makes it 0, and the auxiliary power unit comes last so that it can restore 1.
  float r = fltlim(ES_GEN_PER_N1 * f.engn[i].N1, 0.0f, 1.0f);
  const int kind = i < v.engn.size() ? v.engn[i].engn_type : -1;
  if (kind == 6 || kind == 7) r = 1.0f;  // a rocket has no spool to read: full output
  if (!s.generator[en]) r = 0.0f;
  if (f.fail_stat[ES_FAIL_GENERATOR + en] == FLT_FAILED) r = 0.0f;
  // The auxiliary power unit feeds the bus whichever engine runs, switch or failure aside.
  if (v.has_APU && *s.APU_running && f.m_fuel[0] > 0.0f) r = 1.0f;
  return r;
}

int bleed_air_avail() { return ES_bleed_air_avail(flt[0], FM_settings()); }
float gen_avail(int en) { return ES_gen_avail(en, veh[0], flt[0], FM_settings()); }

namespace {

constexpr int ES_FAIL_INVERTER = 372;  // + inverter 0 or 1
// A bus works above this voltage ratio. Compared as a double: the float nearest 0.1 lies just
// above it and so counts as power.
constexpr double ES_BUS_WORKS = 0.1;

}  // namespace

int esys_working(int bus) { return tot_volt_avail(bus) > ES_BUS_WORKS ? 1 : 0; }

int avio_working(int bus) { return *FM_settings().avionics ? esys_working(bus) : 0; }

int ac_working(int bus) {
  // Without bus voltage no inverter helps, so the bus is tested before the inverters.
  if (!esys_working(bus)) return 0;
  const fm_settings_struct& s = FM_settings();
  for (int i = 0; i < 2; ++i)
    if (s.inverter[i] && !es_failed(0, ES_FAIL_INVERTER + i)) return 1;
  return 0;
}
