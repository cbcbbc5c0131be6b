// Services of other subsystems that the shell calls before their owners exist. Each keeps the
// minimal behaviour its caller relies on (see the declaring headers); until the owner lands,
// tests read here what the shell asked of them and choose what the ones with an answer say.
//
// In shell/standins.cpp, declared in their owners' headers:
//   - methods of the global service objects, whose instances core/hl_types.cpp defines:
//     clou_class::cloud_update (render/clou.h);
//     skyc_class::cockpit_lites_on and skyc_class::conditions_update (core/skyc.h);
//     puff_class::spawn_puff and puff_class::shift_puffs (render/puff.h);
//     zoom_class::update_per_frame (core/zoom.h), which
//     records nothing and does nothing;
//   - plot_plane_2D (render/plane_preview.h), which records its rectangle and slot and draws
//     nothing;
//   - soun_class::SOUND_maintain (core/soun.h), which sets no sound level;
//   - JOY_init, JOY_close, JOY_get, close_hardware_out (io/devices.h), JOY_get leaving the axes
//     as they are; plot_OBJ7_cock (render/cockpit_obj.h);
//     set_dataoutput_params, start_command_string, in_out_dat (atc/data_output.h), in_out_dat
//     recording its kind, set and row and putting nothing out; update_FMS
//     (panel/avionics/fms.h), recording its argument; init_flt_0 and
//     init_flt_p_other_ai (sim/flight_start.h); start_region, IO_scene, finish_region
//     (scenery/build/region_load.h),
//     which load no tile; AVPEventHook (io/plugin_host.h), recording its event number;
//     AVPGetNumberPlanesToHandle (io/plugin_host.h).
// Elsewhere, recording:
//   - io/net_listen.cpp: NET_listen (io/network.h), which empties the receive ring and notes each
//     datagram as "NET_receive".
// The UDP link's NET_send is real, but while recording is on it only notes "NET_send" (length
// and slot, the label as text) and returns without sending (io/network.h).
// Elsewhere, recording nothing:
//   - shell/zoom_standin.cpp: zoom_class::poke_zoom (core/zoom.h), the 2-D map's zoom commands
//     and, in the aircraft editor, the regular view's zoom codes on Preq_zoom;
//   - aircraft/acf_panel_images.cpp: init_tapes_specs (aircraft/acf_panel_images.h), which reads
//     no instrument specification file and does nothing.
// Not stand-ins: the fire and starter key switches of io/devices.h (stop_fire, stop_starter and
// the fire trigger's queries) are complete and live in shell/fire_key.cpp.
#pragma once
#include <string>
#include <vector>

#include "shell/service_hooks.h"

// One call a stand-in received: its name, its numeric arguments in order and its text argument
// (NET_send's label, the spoken sentence, the command string), if any.
struct standin_call_struct {
  std::string name;
  std::vector<double> args;
  std::string text;
};

// Calls are recorded only while recording is on (the frame loop calls some of them every frame).
// Turning it on or off clears the record. Any thread: the record is locked, and reads return
// copies (the region shift notes calls from a worker).
void STANDIN_record(bool on);
std::vector<standin_call_struct> STANDIN_calls();
// The calls of one name, in order.
std::vector<standin_call_struct> STANDIN_calls_of(const std::string& name);
// For services outside this file that keep the recording seam (the UDP link, the sound
// members of shell/sound_entry.h): whether recording is on, and a note of one call (ignored while
// recording is off).
bool STANDIN_recording();
void STANDIN_note(const std::string& name, std::vector<double> args = {}, std::string text = {});

// What the stand-ins with an answer say (sound_init and speech_init: what the sound members
// answer while no engine is bound). The defaults are what a machine without the owners'
// devices would report: sound starts, no voice, no 3-D cockpit, cockpit lights off.
struct standin_results_struct {
  int sound_init = 1;
  int speech_init = 0;
  int plot_OBJ7_cock = 0;
  int cockpit_lites_on = 0;
};
standin_results_struct& STANDIN_results();
// Back to the defaults above, recording off.
void STANDIN_reset();

// The stand-ins among the services the shell reaches through its hook record: what that record
// holds until an owner installs its own.
service_hooks_struct STANDIN_service_hooks();
