// The last stages of the user's in-flight step: automatic views, arresting wire and launch starts,
// the airframe limits and their damage, the frame-rate protection and the crash test.
#include "flightmodel/pilot/limits_crash.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/fail_items.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/ren_struct.h"
#include "core/soun.h"
#include "core/start_codes.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "flightmodel/contact/terrain_lookup.h"
#include "flightmodel/pilot/limits_crash_internal.h"
#include "flightmodel/state/fm_guard.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "shell/menu_commands.h"
#include "shell/sound_entry.h"
#include "shell/text_ids.h"

namespace {

// Automatic views: a random view of the first 26 every 10 to 30 s; the ones before the tower view
// are followed by the forward view.
constexpr int LCR_VIEW_CHOICES = 26;
constexpr float LCR_VIEW_MIN_S = 10.0f;
constexpr float LCR_VIEW_SPREAD_S = 20.0f;

// The wire lets go once the aircraft is nearly stopped or sliding off to the side.
constexpr float LCR_WIRE_MIN_SPEED = 2.0f;   // m/s
constexpr float LCR_WIRE_MAX_SLIP = 60.0f;   // deg between heading and path
constexpr float LCR_LAUNCH_BRAKE = 0.01f;    // parking brake below this lets a launch go

// Limits and crashes are not judged while the flight settles after its start.
constexpr float LCR_GRACE_S = 5.0f;
constexpr float LCR_G_FACTOR = 1.5f;
constexpr float LCR_SPEED_FACTOR = 1.1f;
constexpr float LCR_FLAP_DOWN = 0.01f;
constexpr float LCR_CRASH_G = 25.0f;

// Structural items: engines 0 and 1 separated, left wing panels 1 to 4 off.
constexpr int LCR_ENGINE_ITEMS[] = {FAIL_ENGINE_SEPARATED, FAIL_ENGINE_SEPARATED + 1};
constexpr int LCR_LEFT_WING_ITEMS[] = {FAIL_surface_item(14), FAIL_surface_item(12),
                                       FAIL_surface_item(10), FAIL_surface_item(8)};
constexpr int LCR_VACUUM_PUMP_0 = 0;

// Frame-rate protection.
constexpr float LCR_SLOW_SHARE = 0.85f;   // of prd_max: a longer period is a slow second
constexpr float LCR_VIS_SHRINK = 0.96f;
constexpr float LCR_VIS_GROW = 1.02f;
constexpr float LCR_VIS_MIN = 0.1f;
constexpr float LCR_VIS_MAX = 0.99f;
constexpr int LCR_CLOUD_OPEN_TOPS = 5;    // the layer type the frame rate is left alone in
constexpr int LCR_SLOW_ADVISORY = 10;     // slow seconds in a row before the advisory
// Destinations that show the outside view elsewhere: the visibility is theirs to keep, and the
// map's (17) as well for the advisory.
constexpr int LCR_VIEW_DEST_FIRST = 14;
constexpr int LCR_VIEW_DEST_LAST = 16;
constexpr int LCR_ADVISORY_DEST_LAST = 17;

// The crash and its restart.
constexpr int LCR_EVENT_CRASH = 2;
constexpr int LCR_SOUND_CRASH = 44;
constexpr double LCR_CRASH_HOLD_S = 3.0;
constexpr float LCR_CARB_ICE_SHOWN = 0.01f;

struct lcr_state_struct {
  float time_vew_change = 0.0f;  // totl_time of the next automatic view change
  int slowcounter = 0;           // slow seconds in a row
  int warned = 0;                // the frame-rate advisory was shown in this run
};
lcr_state_struct lcr_state;

bool lcr_dest_in_use(int first, int last) {
  for (int d = first; d <= last; ++d)
    if (net.use_ip[d]) return true;
  return false;
}

void lcr_auto_views() {
  if (!msc.ai_views || !(mnw.totl_time > lcr_state.time_vew_change)) return;
  const fm_hooks_struct& h = FM_hooks();
  h.handle_menu(MENU_CMD_VIEW_FIRST + PLAT_rand() * LCR_VIEW_CHOICES / 32768);
  if (ren.view_type_act < MENU_CMD_VIEW_TOWER) h.handle_menu(MENU_CMD_VIEW_FIRST);
  lcr_state.time_vew_change =
      mnw.totl_time + PLAT_rand() * LCR_VIEW_SPREAD_S / 32767.0f + LCR_VIEW_MIN_S;
}

void lcr_wire_and_launches(const flt_struct& f) {
  const fm_settings_struct& s = FM_settings();
  if (*s.wired) {
    const float slip = fltwrap(f.psi - f.h_path, -180.0f, 180.0f);
    if (f.V_msc < LCR_WIRE_MIN_SPEED || std::fabs(slip) > LCR_WIRE_MAX_SLIP) *s.wired = 0;
  }
  if (!(*s.parkbrake < LCR_LAUNCH_BRAKE)) return;
  if (*s.cat_waiting) {
    *s.cat_waiting = 0;
    *s.cat_inprog = 1;
    *s.cat_start_time = mnw.totl_time;
  }
  if (*s.tow_waiting) {
    *s.tow_waiting = 0;
    *s.tow_inprog = 1;
  }
  if (*s.win_waiting) {
    *s.win_waiting = 0;
    *s.win_inprog = 1;
  }
}

void lcr_fail(flt_struct& f, int item) { f.fail_stat[item] = FLT_FAILED; }

void lcr_limits(flt_struct& f, const veh_struct& v) {
  const fm_settings_struct& s = FM_settings();
  if (mnw.miss_time > LCR_GRACE_S) {
    const bool busted = *s.over_vne || *s.over_g;
    if (!busted && *s.warn_oG &&
        (f.g_nrml > LCR_G_FACTOR * v.Gpos || f.g_nrml < -LCR_G_FACTOR * v.Gneg))
      *s.over_g = 1;
    if (!*s.over_vne && !*s.over_g && *s.warn_oV && f.AV_sig_kts > LCR_SPEED_FACTOR * v.Vne_kts)
      *s.over_vne = 1;
    if (!*s.over_vle && *s.warn_oVle && f.AV_sig_kts > LCR_SPEED_FACTOR * v.Vle_kts &&
        v.gear_retract && f.gear_handle)
      *s.over_vle = 1;
    if (!*s.over_vfe && *s.warn_oVfe && f.AV_sig_kts > LCR_SPEED_FACTOR * v.Vfe_kts &&
        f.handle_rat_act > LCR_FLAP_DOWN) {
      *s.over_vfe = 1;
      const int outcome = PLAT_rand() * 3 / 32768;  // left off, right off, both off
      if (outcome != 1) lcr_fail(f, FAIL_FLAP_OFF_L);
      if (outcome != 0) lcr_fail(f, FAIL_FLAP_OFF_R);
    }
  }
  // The damage stands as long as the flags do, whatever repaired it in between.
  if (*s.over_g)
    for (int item : LCR_ENGINE_ITEMS) lcr_fail(f, item);
  if (*s.over_g || *s.over_vne)
    for (int item : LCR_LEFT_WING_ITEMS) lcr_fail(f, item);
}

bool lcr_in_open_tops_cloud(const flt_struct& f) {
  for (int l = 0; l < ATM_CLOUD_LAYERS; ++l)
    if (atm.cld_type[l] == LCR_CLOUD_OPEN_TOPS && f.dob_y >= atm.base_h_MSL[l] &&
        f.dob_y <= atm.tops_h_MSL[l])
      return true;
  return false;
}

void lcr_frame_rate(const flt_struct& f) {
  if (mnw.puff1 && mnw.menu_up == -1 && !lcr_in_open_tops_cloud(f)) {
    const float limit = mnw.prd_max * LCR_SLOW_SHARE;
    const bool shown_elsewhere = lcr_dest_in_use(LCR_VIEW_DEST_FIRST, LCR_VIEW_DEST_LAST);
    // The wall clock's period: a frame that stood still is as slow as it was. It is still one
    // slow check, not as many seconds as it lasted: the long frame of an aircraft or region load
    // is no run of slow flying, and the advisory waits for frames that stay slow.
    const float period = MNW_seen_period(mnw);
    if (period > limit) {
      ++lcr_state.slowcounter;
      if (atm.vis_frmult > LCR_VIS_MIN && !shown_elsewhere) atm.vis_frmult *= LCR_VIS_SHRINK;
    } else {
      lcr_state.slowcounter = 0;
    }
    if (period < limit * LCR_SLOW_SHARE && atm.vis_frmult < LCR_VIS_MAX && !shown_elsewhere)
      atm.vis_frmult *= LCR_VIS_GROW;
    if (ren.view_type_act == MENU_CMD_VIEW_FREE_CAMERA) atm.vis_frmult = 1.0f;
  }
  if (lcr_state.slowcounter > LCR_SLOW_ADVISORY && !lcr_state.warned &&
      !lcr_dest_in_use(LCR_VIEW_DEST_FIRST, LCR_ADVISORY_DEST_LAST) && *FM_settings().warn_frame) {
    lcr_state.warned = 1;
    __MACIBM_alert(0, stl.text[TXT_SIM_FRAME_SLOW], stl.text[TXT_SIM_FRAME_VIS_SHORTENED],
                   stl.text[TXT_SIM_FRAME_HELP], stl.text[TXT_SIM_FRAME_SWITCH_OFF], ALERT_WARN,
                   "limits_crash", __LINE__);
  }
}

bool lcr_crashed(const flt_struct& f) {
  if (!(mnw.miss_time > LCR_GRACE_S) || f.update_type != 0 || !f.onground_any) return false;
  const float g_total = std::sqrt(f.g_side * f.g_side + f.g_nrml * f.g_nrml + f.g_axil * f.g_axil);
  if (g_total > LCR_CRASH_G) return true;
  return f.terrain_y_cg > f.dob_y && !wheels_are_wet();
}

void lcr_explain(const char* l1, const char* l2, const char* l3, const char* l4) {
  __MACIBM_alert(0, l1, l2, l3, l4, ALERT_WARN, "limits_crash", __LINE__);
}

void lcr_explain_crash(const flt_struct& f) {
  const fm_settings_struct& s = FM_settings();
  const char* const careful =
      "(To avoid this occurrence again, you can fly more carefully or select the 'Warnings' "
      "item in the 'Settings' menu).";
  if (f.frame_ice > 0.0f || f.prop_ice > 0.0f || f.window_ice > 0.0f || f.inlet_ice > 0.0f)
    lcr_explain("The aircraft was carrying ice at time of impact.",
                "You have to keep out of the clouds between 0 and 32 deg F.",
                "There is a thermometer in the upper-right hand corner of the screen.", "");
  bool carb_ice = false;
  for (std::size_t e = 0; e < f.engn.size() && e < FLT_ENGN_COUNT; ++e)
    carb_ice = carb_ice || f.engn[e].carb_ice > LCR_CARB_ICE_SHOWN;
  if (carb_ice)
    lcr_explain("The aircraft was carrying carb ice at time of impact.",
                "You have to use carb heat when at low power in these weather conditions.",
                "Use carb heat on carbureted engines when operating with engine RPM below the "
                "green arc.",
                "");
  if (f.fail_stat[LCR_VACUUM_PUMP_0] == FLT_FAILED)
    lcr_explain("Your vacuum system had failed before impact.",
                "You have to keep a cross-check going.",
                "The rest of the airplane was in one piece until you buried it.",
                "Aviorna features realistic gyro spin-down effects, including gyro sluggishness "
                "and tumble.");
  if (*s.over_g) lcr_explain("You busted the airframe G-limit.", careful, "", "");
  if (*s.over_vne) lcr_explain("You busted the redline speed.", careful, "", "");
  if (*s.over_vfe) lcr_explain("You extended the flaps above Vfe_kts.", careful, "", "");
}

void lcr_handle_crash(const flt_struct& f) {
  FM_hooks().plugin_event(LCR_EVENT_CRASH, mnw.real_time, 0.0f, 0, 0);
  if (!*FM_settings().reset_on_crash) {
    if (mnw.totl_time > msc.crash_damp_timeout) msc.crash_damp_timeout = mnw.totl_time + 1.0f;
    return;
  }
  SOUND_stop();
  SOUND_set(LCR_SOUND_CRASH, 1.0f, 1.0f);
  // The pilot sees the moment of impact before the explanations cover it.
  PLAT_sleep_seconds(LCR_CRASH_HOLD_S);
  lcr_explain_crash(f);
  FM_hooks().init_flt_0(START_AT_AIRPORT, START_RUNWAY);
}

}  // namespace

void LIMITS_crash_stages() {
  flt_struct& f = flt[0];
  lcr_auto_views();
  lcr_wire_and_launches(f);
  lcr_limits(f, veh[0]);
  lcr_frame_rate(f);
  // A non-finite half step leaves the aircraft frozen at its last finite state wherever it was:
  // the flight cannot go on as it is, so it ends like a crash, early in a flight or in the air.
  const bool fault = fm_guard.fault != 0;
  if (fault || lcr_crashed(f)) {
    lcr_handle_crash(f);
    if (fault) fm_guard.fault = 0;
  }
}

void LIMITS_reset_flight_state() { lcr_state.time_vew_change = 0.0f; }

void LIMITS_reset_state() { lcr_state = lcr_state_struct{}; }
