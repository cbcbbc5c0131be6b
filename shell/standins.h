// Services of other subsystems that their callers need before their owners exist. Each keeps the
// minimal behaviour its caller relies on (see the declaring headers) and, while recording is on,
// notes its call here; tests read what was asked and choose what the ones with an answer say.
//
// Where the stand-ins live:
//   - A service whose callers sit at or above its owner's folder: a minimal body in the owner's
//     own file, under the name the owner keeps, which the owner completes in place:
//     update_FMS (panel/avionics/fms.cpp); update_XPNDR (panel/avionics/transponder.cpp) and
//     update_GPS (panel/avionics/gps.cpp), recording their argument and doing nothing;
//     the legacy panel's handlers not yet built (panel/legacy/old_dials, old_loop_instruments,
//     old_attitude, old_air_data, old_heading, old_switches, old_levers, old_autopilot,
//     old_timers, old_systems, old_radios, old_xpndr, old_gps, old_fms, old_efis_map,
//     old_efis_elements, old_hud, old_orbiter), each recording its name and arguments and drawing
//     nothing;
//     the panel's instrument handlers not yet built (panel/knobs, levers, flaps, sync_console,
//     annunciators, autopilot_panel, engine_dials, engine_readouts, attitude, altimeter,
//     turn_slip, vsi, dg_cdi, hsi, rmi_adf, clocks, fuel_temp, radalt, small_gauges;
//     get_ann_code_eng, plot_eng_slider and plot_CC_ecam in panel/panel_utils), each recording its
//     name and numeric arguments and drawing nothing; the drawing requests of update_dashbool,
//     update_trims and update_rocket (-1), recording theirs;
//     the
//     plug-in callbacks of the table (plugins/callbacks_*.cpp) and dataref registration
//     (plugins/datarefs.cpp), noting their calls and changing nothing.
// The plug-in hooks (plugins/plugin_glue.cpp) are real; while recording is on, AVPEventHook notes
// its event number.
//   - A service called from a lower folder: reached through that folder's hook record, whose
//     default (a stand-in recording under the service's name) holds until the program binds the
//     owner's body: the flight model's puffs, plug-in events and slot count,
//     joystick read, data output and flight-management update (flightmodel/state/fm_hooks.h); the
//     panel's avionics, key commands and legacy loop (panel/panel_hooks.h, recording as
//     "panel.<entry>"); the
//     shell's and the loader's plug-in, device and cockpit-object services
//     (shell/service_hooks.h, whose defaults STANDIN_service_hooks below gives).
// Elsewhere, recording:
//   - io/serial_ports.cpp: update_hardware_out and close_hardware_out (io/devices.h), real, each
//     noting its call as it starts.
//   - io/net_aircraft.cpp and io/net_objects.cpp: the handlers of the aircraft and object
//     datagrams (handle_VEHN, handle_VEH1, handle_VEHA, handle_SNAP, handle_OBJN, handle_OBJL),
//     each noting its call.
// The weather radar clou_class::radar_plot (render/cloud_radar.cpp) is real; while recording is
// on it notes "radar_plot" with its eleven arguments, clip and picture corners in turn.
// The view commands ZOOM_poke_zoom and ZOOM_poke_view (render/view_commands.cpp) are real; while
// recording is on they note "poke_zoom" and "poke_view" with the code before they act.
// The airports pass plot_airports (scenery/draw/airports_pass.cpp) and the local airport search
// find_apt_lcl (render/apt_local.cpp) are real; while recording is on they note their arguments
// as they start.
// The simulator's menu handler APP_handlemenu (sim/menu_commands.cpp) is real too; while recording is
// on it notes "APP_handlemenu" with the command's code before it handles it.
// Not stand-ins: the fire and starter key switches (shell/fire_key.h) are complete.
#pragma once
#include <atomic>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "shell/service_hooks.h"

// One call a stand-in received: its name, its numeric arguments in order and its text argument
// (the spoken sentence, the command string), if any.
struct standin_call_struct {
  std::string name;
  std::vector<double> args;
  std::string text;
};

// Calls are recorded only while recording is on (the frame loop calls some of them every frame).
// Turning it on or off clears the record. Any thread: the record is locked, and reads return
// copies (the region shift notes calls from a worker).
void STANDIN_record(bool on);
// Set only by STANDIN_record; read through STANDIN_recording.
extern std::atomic<bool> standin_recording_flag;
std::vector<standin_call_struct> STANDIN_calls();
// The calls of one name, in order.
std::vector<standin_call_struct> STANDIN_calls_of(const std::string& name);
// For stand-ins outside this file (in their owners' files and hook records) and services that
// keep the recording seam: whether
// recording is on, and a note of one call (ignored while recording is off).
// A note costs one flag test while recording is off: no lock, no allocation (the frame calls
// some of them every pass). The arguments of a note are built on the caller's stack.
inline bool STANDIN_recording() { return standin_recording_flag.load(std::memory_order_relaxed); }
void STANDIN_note_kept(std::string_view name, std::initializer_list<double> args,
                       std::string_view text);
inline void STANDIN_note(std::string_view name, std::initializer_list<double> args = {},
                         std::string_view text = {}) {
  if (STANDIN_recording()) STANDIN_note_kept(name, args, text);
}

// What the tests' recording sound engine answers (tests/support/sound_recorder.h). The defaults
// are what a machine without the owners' devices would report: sound starts, no voice.
struct standin_results_struct {
  int sound_init = 1;
  int speech_init = 0;
};
standin_results_struct& STANDIN_results();
// Back to the defaults above, recording off.
void STANDIN_reset();

// The stand-ins of the services the shell reaches through its hook record: what that record
// holds until a program installs the owners' own.
service_hooks_struct STANDIN_service_hooks();
