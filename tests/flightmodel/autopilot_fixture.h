// A flight state for the flight control computer, set in code: a one-engine aircraft with the
// default autopilot tuning in level flight at 100 kt, 5,000 ft, heading 000, its bus and first
// inverter powered, every mode off, and the simulator hooks replaced by recorders.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "aircraft/files/acf_autopilot_tuning.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/pilot/autopilot.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "tests/flightmodel/flight_fixture.h"

namespace ap_fixture {

// Calls that reached the simulator hooks, (first argument, second argument).
inline std::vector<std::pair<int, int>> ap_keys;
inline std::vector<std::pair<int, int>> ap_switches;

inline void ap_record_key(int use_code, int key) { ap_keys.emplace_back(use_code, key); }
// Records the knots/Mach switch and flips the unit as the panel's switch does (the conversion of
// the target is the panel's and is not modelled here).
inline void ap_record_switch(int type, int en) {
  ap_switches.emplace_back(type, en);
  if (type == 78) nav.km_is_mach = !nav.km_is_mach;
}

class AutopilotTest : public flight_fixture::FlightTest {
 protected:
  // Also called again inside a test to start a case afresh.
  void SetUp() override {
    harness.reset();  // the old harness gives back what it took before the new one takes it
    start();
    AP_reset_statics();
    ap_keys.clear();
    ap_switches.clear();
    fm_hooks_struct hooks;
    hooks.key_command = ap_record_key;
    hooks.dashbool = ap_record_switch;
    FM_set_hooks(hooks);

    veh_struct& v = veh[0];
    v.num_engines = 1;
    v.num_thrustpoints = 1;
    v.engn[0].engn_type = 0;
    v.engn[0].prop_type = 0;
    v.throt_max_FWD = 1.0f;
    v.throt_max_REV = 0.5f;
    v.V_ref_ms = 30.0f;
    v.min_trim_elev = v.max_trim_elev = 1.0f;
    v.min_trim_ailn = v.max_trim_ailn = 1.0f;
    v.min_trim_rudd = v.max_trim_rudd = 1.0f;
    v.gear_steer_EN = 0;
    for (const acf_ott_default_struct& d : ACF_OTT_DEFAULTS) v.*d.field = d.value;

    flt_struct& f = flt[0];
    for (int s = 0; s < 2; ++s) {
      f.ind_v_kts[s] = 100.0f;
      f.ind_h_ft[s] = 5000.0f;
      f.ind_vvi_fpm[s] = 0.0f;
    }
    for (int i = 0; i < 4; ++i) f.ind_psi_mag[i] = f.ind_the_deg[i] = f.ind_phi_deg[i] = 0.0f;
    f.V_msc = f.AV_msc = 100.0f * con.ktstomsc;
    f.dob_y = 5000.0 * con.fttomtrs;
    f.y_agl_mtr = static_cast<float>(f.dob_y);
    f.g_nrml = 1.0f;
    f.Mach = f.AV_msc / 340.0f;
    f.hyd_press[0] = f.hyd_press[1] = 1.0f;
    f.engn[0].bat_volt = 1.0f;
    f.engn[0].thro_ref = 0.5f;

    std::memset(&nav, 0, sizeof(nav));
    nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
    std::memset(&net, 0, sizeof(net));
    mnw.prd_FM = 0.05f;
    mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
    mnw.AS_ptch = mnw.AS_roll = mnw.AS_hdng = 0.0f;
    mnw.eq_pfc_switches = 0;
    mnw.key[1] = 'b';
    mnw.key[9] = 'z';

    const fm_settings_struct& s = FM_settings();
    *s.battery = 1;
    s.inverter[0] = 1;
  }

  void TearDown() override {
    FM_set_hooks(fm_hooks_struct());
    AP_reset_statics();
    FlightTest::TearDown();
  }

  static void frames(int n) {
    for (int i = 0; i < n; ++i) update_autopilot(0);
  }
  static flt_engn_struct& engine(int e) { return flt[0].engn[static_cast<size_t>(e)]; }
};

}  // namespace ap_fixture
