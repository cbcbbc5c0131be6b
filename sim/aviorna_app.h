// Aviorna, the simulator: the program's entry and the three callbacks the shell calls.
#pragma once

struct program_hooks_struct;

// The program: binds every hook (AVIORNA_bind_all), then inside one exception frame the
// simulator's start-up (init_sim), the 3-D world (window 0) in the forward view with the panel
// (view 1500) and its panel background, frames until g_done (tested before each frame, so one
// already set runs none), and the normal shut-down. Returns 0 at once when a previous instance is
// given, 0 after a normal run. An XException ends the program through its fatal alert; any other
// exception writes "catch anything else" (and a standard exception's text on the next line) to
// "Error.out" and returns 1 without the shut-down.
int WinMain(void* instance, void* prev_instance, char* cmd_line, int show_mode);

// What WinMain calls around the frame loop; the defaults are the real ones. Tests replace it
// and put AVIORNA_default_entry_calls() back.
struct aviorna_entry_calls_struct {
  void (*init_sim)();
  void (*update_back_texes)();
  void (*event_proc)();         // one frame
  void (*finishup)(int is_normal_exit);
};
aviorna_entry_calls_struct AVIORNA_default_entry_calls();
extern aviorna_entry_calls_struct aviorna_entry_calls;

// Every binding WinMain makes before start-up: the program hooks, the sound engine, the loader
// hooks, the drawing phases, the start-airport seam, the settings views, the flight model's and
// the shell's service hooks, the object loaders, the language-reset hooks and the settings clear.
void AVIORNA_bind_all();
// The hook records of the lower folders (program, service, flight model, render, terrain,
// instrument panel, controller, device layer, plug-in host) and the setting windows' drawing
// record, bound to the simulator's services and registered for the start-up line that names the
// entries still unbound (core/hook_table.h). Part of AVIORNA_bind_all.
void AVIORNA_bind_hook_records();
// The plug-in host's settings datarefs and key commands (sim/plugin_stg_fields.cpp).
void AVIORNA_bind_plugin_hooks();

// The per-frame callback, APP_update, is the driver's (sim/app_update.h).
// Every keyboard-style command: a kind (use_code 0..4) and a character or key code
// (sim/key_commands.h has the kinds and tables; sim/key_commands.cpp the handler).
void APP_handlekey(int use_code, int int_key);
// Every menu command code, whatever its source (sim/menu_commands.cpp).
void APP_handlemenu(int item);

// The record WinMain registers with the shell (no start hook: WinMain runs init_sim itself): the
// callbacks above, the simulator's window table and switch effects, its preferences, version check, plug-in hooks and the services of
// its other subsystems.
program_hooks_struct AVIORNA_program_hooks();

// Points the loader's and the flight model's settings views at the simulator's settings record,
// and the wind at the cloud field it drifts. WinMain does this before start-up.
void AVIORNA_bind_settings();

// Points the flight model's calls into the program at the simulator: key commands at
// APP_handlekey, panel switches at the panel's update_dashbool, new flights at init_flt_0, and
// the services of the folders above the flight model (region loading, puffs, plug-in host,
// joysticks, data output, flight-management computer) at their owners, and the repeated approach
// request at the controller (controller_respond). The flight-plan sequence and the landing
// signal officer (handle_plan, LSO_respond) keep their do-nothing defaults until they exist.
// WinMain does this beside the settings binding.
void AVIORNA_bind_fm_hooks();
// The flight model's region_finish: the region finished (finish_region), then the runway box and
// grid of the current airport made anew in the new local frame, where the region load left its
// runway geometry; the box from before the shift would test the wheels against where the
// runways were in the old frame.
void AVIORNA_finish_region();
// The controller dialogue's calls up (atc/atc_hooks.h): loading and placing the tanker in slot 1
// (load_plane, init_flt_p as traffic) and the air-refuelling settings of stg.
void AVIORNA_bind_atc_hooks();
// The device layer's calls into the simulator (io/io_hooks.h): keyboard commands to
// APP_handlekey, menu commands to APP_handlemenu, situations to load_sitmov (item 303, type 2).
void AVIORNA_bind_io_hooks();

// Installs the owners' services in the shell's hook record (shell/service_hooks.h): the plug-in
// host, the joysticks and hardware outputs, the 3-D cockpit object. WinMain does this beside the
// flight model's binding.
void AVIORNA_bind_service_hooks();

// Points the frame rendering's calls into the program (render/render_hooks.h) at their owners:
// the plug-in drawing phases at AVPDoDrawingHook, the menu commands at APP_handlemenu and the
// plug-in camera at AVPCameraHook, the panel at APP_update_panel. The terrain
// drawing's phases (scenery/draw/terrain_hooks.h) go to AVPDoDrawingHook as well.
// WinMain does this beside the aircraft loader's hooks.
void AVIORNA_bind_render_hooks();
// Points the instrument panel's calls into the program and the avionics (panel/panel_hooks.h) at
// their owners: key commands at APP_handlekey, the transponder, GPS, FMS and orbiter slots at
// their units, the glass displays and the synthetic-vision window at theirs. The EFIS map and its
// mode selector stay unbound until they draw.
void AVIORNA_bind_panel_hooks();
// Points the setting windows' drawing record (sim/windows/window_drawing.h) at the cloud field's
// radar picture (CLOU_radar_plot). Part of AVIORNA_bind_hook_records.
void AVIORNA_bind_window_drawing();
// Installs the map control's command entry (ZOOM_poke_zoom) in the shell's widgets.
void AVIORNA_bind_widgets();

// The language switch's aircraft reload: slot 0 from the path the rendering window kept of the
// user's aircraft, the default aircraft when none was kept or that file no longer loads.
void AVIORNA_reload_user_aircraft();

// Binds the object loaders: the scenery resource door's two object hooks to build_obs and
// build_obs_lib, and the aircraft loader's cockpit objects to build_obs (cached). WinMain does
// this beside the other bindings.
void AVIORNA_bind_object_loaders();
