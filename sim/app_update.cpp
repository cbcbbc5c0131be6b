// The simulator's per-frame driver.
#include "sim/app_update.h"

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "flightmodel/world/plane_step.h"
#include "plugins/plugin_host.h"
#include "platform/random.h"
#include "shell/ogl_draw.h"
#include "sim/flight_start.h"
#include "sim/frame_list.h"
#include "sim/other_aircraft.h"
#include "sim/stg_struct.h"
#include "sim/window_table.h"

namespace {

constexpr int APP_NETWORK_AIRCRAFT = 2;      // flt_struct::update_type of a network aircraft
constexpr float APP_RESTART_SPREAD_S = 300.0f;  // restarts come 300..600 s apart
constexpr float APP_RAND_MAX = 32767.0f;

// Fills each null entry with the program's own function, so the steps below call through the
// record without testing for null.
app_update_steps_struct app_filled(const app_update_steps_struct& s) {
  app_update_steps_struct r = s;
  if (!r.update_with_net) r.update_with_net = update_with_net;
  if (!r.plot_background) r.plot_background = OGL_plot_background;
  if (!r.get_random_plane) r.get_random_plane = get_random_plane;
  if (!r.init_flt_0) r.init_flt_0 = init_flt_0;
  if (!r.init_flt_p_other_ai) r.init_flt_p_other_ai = init_flt_p_other_ai;
  if (!r.planes_to_handle) r.planes_to_handle = AVPGetNumberPlanesToHandle;
  return r;
}

app_update_steps_struct app_steps = app_filled(app_update_steps_struct());
app_update_state_struct app_state;

}  // namespace

void APP_random_restart() {
  // The comparison is strict: with next_time still 0, nothing restarts until the clock has moved
  // past 0.
  if (!msc.ai_opens || !(mnw.totl_time > app_state.next_time)) return;
  const float r = static_cast<float>(PLAT_rand()) * APP_RESTART_SPREAD_S / APP_RAND_MAX;
  // Counted from the current clock, not from the missed due time, so a late restart does not bring
  // on a second one. At clock 1000 a draw of 16384 makes r about 150, and the next restart is due
  // after about 1450.
  app_state.next_time = mnw.totl_time + r + APP_RESTART_SPREAD_S;
  app_steps.get_random_plane(0);
  app_steps.init_flt_0(START_AT_AIRPORT, START_RUNWAY);
}

// The count is asked again before each slot, as a plug-in manager may change its answer while
// aircraft load.
void APP_load_traffic() {
  // Slot 0 is left out because it holds the user's aircraft. The ACF_SLOTS test comes first and
  // bounds the veh index whatever count is answered.
  for (int p = 1; p < ACF_SLOTS && p < app_steps.planes_to_handle(stg.num_acf, 1); ++p) {
    // An empty name marks a free slot; occupied slots keep their aircraft, so repeated calls only
    // fill gaps.
    if (veh[p].name[0] != 0) continue;
    app_steps.get_random_plane(p);
    app_steps.init_flt_p_other_ai(p);
  }
}

void APP_window_picture() {
  for (int p = 0; p < ACF_SLOTS && p < app_steps.planes_to_handle(stg.num_acf, 0); ++p)
    if (flt[p].update_type == APP_NETWORK_AIRCRAFT) app_steps.update_with_net(p);
  app_steps.plot_background();
  // Runs after the background so that the window is drawn over it; without a manager only the
  // background shows.
  if (const window_manager_fn manager = WINDOW_manager(mnw.top_win)) manager();
}

void APP_simulate() { FRAME_run(frame_phase::simulate); }

void APP_picture() { FRAME_run(frame_phase::picture); }

void APP_update() {
  APP_simulate();
  APP_picture();
}

// A null entry gets the program's function, not the one bound by an earlier call.
void APP_set_update_steps(const app_update_steps_struct& steps) { app_steps = app_filled(steps); }
void APP_reset_update_steps() { app_steps = app_filled(app_update_steps_struct()); }

const app_update_state_struct& APP_update_state() { return app_state; }
void APP_reset_update_state() { app_state = app_update_state_struct(); }
