// The simulator's frame list: the rows, and running them.
#include "sim/frame_list.h"

#include <cstring>

#include "atc/data_output.h"
#include "core/mnw_struct.h"
#include "flightmodel/world/fm_frame.h"
#include "flightmodel/world/world_step.h"
#include "io/devices.h"
#include "io/net_listen.h"
#include "panel/panel_loop.h"
#include "plugins/plugin_host.h"
#include "render/ship_motion.h"
#include "render/world_scene.h"
#include "sim/app_update.h"
#include "sim/failures.h"
#include "sim/net_status.h"

namespace {

constexpr int FRAME_EVENT_FLYING = 0;  // the plug-in manager's event of a flying frame

void frame_failures() {
  FAIL_timers();
  FAIL_pulse_check();
}

void frame_data_output() {
  WORLD_data_output(WORLD_state(), WORLD_recording_allowed(), in_out_dat);
}

// The frame's flight is decided here, before the event, once a frame.
bool frame_flying_outside_replay() { return FM_decide_flying() && !mnw.replay_mode; }
void frame_plugin_event() { AVPEventHook(FRAME_EVENT_FLYING, mnw.real_time, 0.0f, 0, 0); }

void frame_flight_model() { FM_flight(); }

bool frame_main_view() { return mnw.top_win == 0; }
bool frame_window_open() { return mnw.top_win != 0; }

const std::vector<frame_step_struct> FRAME_LIST = {
    {"network in", frame_phase::input, nullptr, NET_listen},
    {"restart", frame_phase::simulate, nullptr, APP_random_restart},
    {"failures", frame_phase::simulate, nullptr, frame_failures},
    {"network status", frame_phase::simulate, nullptr, NETSTAT_step},
    {"traffic", frame_phase::simulate, nullptr, APP_load_traffic},
    {"world clock", frame_phase::simulate, nullptr, WORLD_clock_step},
    {"sound", frame_phase::simulate, nullptr, WORLD_sound},
    {"joystick", frame_phase::simulate, nullptr, [] { (void)JOY_read(); }},
    {"serial and hardware output", frame_phase::simulate, nullptr, update_hardware_out},
    {"joystick buttons", frame_phase::simulate, nullptr, JOY_buttons},
    {"weather", frame_phase::simulate, nullptr, WORLD_weather_step},
    {"replay", frame_phase::simulate, nullptr, WORLD_replay_step},
    {"data output", frame_phase::simulate, nullptr, frame_data_output},
    {"plug-in event", frame_phase::simulate, frame_flying_outside_replay, frame_plugin_event},
    {"flight model", frame_phase::simulate, nullptr, frame_flight_model},
    // Right after the flight model cleared the surface findings, so the deck flags are raised
    // again on every frame, whether the world is drawn or a window is open.
    {"ships", frame_phase::simulate, nullptr, ships_per_frame},
    {"world", frame_phase::picture, frame_main_view, WORLD_scene_passes},
    {"overlay", frame_phase::picture, frame_main_view, WORLD_scene_overlay},
    {"window", frame_phase::picture, frame_window_open, APP_window_picture},
    {"panel", frame_phase::pass, nullptr, APP_update_panel},
};

std::vector<frame_step_struct> frame_rows = FRAME_LIST;

}  // namespace

const std::vector<frame_step_struct>& FRAME_steps() { return frame_rows; }

void FRAME_run(frame_phase phase) {
  // By index: a row may be replaced while the list runs (a test's recorder).
  for (size_t i = 0; i < frame_rows.size(); ++i) {
    const frame_step_struct& s = frame_rows[i];
    if (s.phase != phase || !s.run) continue;
    if (s.when && !s.when()) continue;
    s.run();
  }
}

void (*FRAME_replace_step(const char* name, void (*run)()))() {
  for (frame_step_struct& s : frame_rows) {
    if (std::strcmp(s.name, name) != 0) continue;
    void (*before)() = s.run;
    s.run = run;
    return before;
  }
  return nullptr;
}

void FRAME_restore_steps() { frame_rows = FRAME_LIST; }
