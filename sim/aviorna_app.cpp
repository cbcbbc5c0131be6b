// Aviorna, the simulator: its entry, callbacks and what it hands the shared shell.
#include "sim/aviorna_app.h"

#include <cstring>
#include <exception>
#include <fstream>
#include <string>

#include "aircraft/acf_checks.h"
#include "aircraft/files/acf_io.h"
#include "aircraft/files/acf_defaults.h"
#include "aircraft/load_plane.h"
#include "atc/atc_controller.h"
#include "atc/atc_hooks.h"
#include "atc/atc_phrases.h"
#include "atc/data_output.h"
#include "atc/element_report.h"
#include "atc/flight_plan_flow.h"
#include "atc/lso_calls.h"
#include "core/hl_types.h"
#include "core/hook_table.h"
#include "core/mem_map.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/rwy_geo_struct.h"
#include "core/soun.h"
#include "core/zoom.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "io/io_hooks.h"
#include "io/io_settings.h"
#include "render/apt_local.h"
#include "render/view_commands.h"
#include "shell/sound_entry.h"
#include "sim/windows/window_drawing.h"
#include "sim/windows/windows.h"
#include "flightmodel/world/logbook.h"
#include "flightmodel/world/region_shift.h"
#include "flightmodel/state/wind.h"
#include "io/devices.h"
#include "io/net_listen.h"
#include "io/net_objects.h"
#include "io/network.h"
#include "io/udp_link.h"
#include "platform/udp_socket.h"
#include "plugins/plugin_hooks.h"
#include "plugins/plugin_host.h"
#include "io/sound_engine.h"
#include "io/version_check.h"
#include "io/weather_transfer.h"
#include "panel/avionics/audio_panel.h"
#include "panel/avionics/fms.h"
#include "panel/avionics/ecam.h"
#include "panel/avionics/efis_map.h"
#include "panel/avionics/efis_elements.h"
#include "panel/avionics/glass_pfd.h"
#include "panel/avionics/gps.h"
#include "panel/avionics/hud.h"
#include "panel/avionics/radio_heads.h"
#include "panel/avionics/rotorcraft_page.h"
#include "panel/avionics/shuttle_displays.h"
#include "panel/avionics/synthetic_vision.h"
#include "panel/avionics/transponder.h"
#include "panel/dashbool.h"
#include "panel/legacy/old_hud.h"
#include "panel/legacy/old_loop.h"
#include "panel/panel_hooks.h"
#include "panel/panel_loop.h"
#include "panel/panel_settings.h"
#include "render/aircraft_pass.h"
#include "render/clou.h"
#include "render/cockpit_obj.h"
#include "render/effects.h"
#include "render/planet_seams.h"
#include "render/puff.h"
#include "render/render_hooks.h"
#include "render/ship_motion.h"
#include "render/world_scene.h"
#include "scenery/build/region_load.h"
#include "scenery/build/scn_settings.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/draw/draw_settings.h"
#include "scenery/draw/obj_read.h"
#include "scenery/draw/world_init.h"
#include "scenery/draw/terrain_hooks.h"
#include "scenery/formats/scenery_res.h"
#include "scenery/formats/planet.h"
#include "shell/alert_window.h"
#include "shell/btn_widgets.h"
#include "shell/event_proc.h"
#include "shell/fire_key.h"
#include "shell/lang_texts.h"
#include "shell/macibm_init.h"
#include "shell/menu_commands.h"
#include "core/mnw_struct.h"
#include "shell/program_hooks.h"
#include "shell/service_hooks.h"
#include "shell/showinit.h"
#include "sim/app_update.h"
#include "sim/frame_list.h"
#include "sim/flight_start.h"
#include "sim/menu_commands.h"
#include "sim/other_aircraft.h"
#include "sim/init_gen.h"
#include "sim/other_aircraft.h"
#include "sim/sitmov.h"
#include "sim/snapshot.h"
#include "sim/prefs_sim.h"
#include "sim/sim_main.h"
#include "sim/start_airport.h"
#include "sim/stg_struct.h"


// Cleared settings name the project's default aircraft: the loader falls back to it, and
// start-up needs it.
static void clear_stg() {
  std::memset(static_cast<void*>(&stg), 0, sizeof(stg));
  std::strncpy(stg.def_pln_path, ACF_DEFAULT_AIRCRAFT, sizeof(stg.def_pln_path) - 1);
  std::strncpy(stg.def_pln_file, "Trainer.acf", sizeof(stg.def_pln_file) - 1);
}

static void sound_set(int snd_en, float frq_rat, float vol_rat) {
  SOUND_set(snd_en, frq_rat, vol_rat);
}
static void sound_stop() { SOUND_stop(); }
static void cloud_update() { CLOU_cloud_update(); }
static void speak(const std::string& text, int can_write) {
  SPEECH_speakstring(text, can_write);
}
static int key_press(int message, int wparam, long lparam) {
  return AVPKeyPressHook(static_cast<unsigned>(message), static_cast<unsigned long>(wparam),
                         lparam);
}

program_hooks_struct AVIORNA_program_hooks() {
  program_hooks_struct h;
  h.app_update = APP_update;
  h.app_handlekey = APP_handlekey;
  h.app_handlemenu = APP_handlemenu;
  h.window_size = MACIBM_sim_window_size;
  h.switch_effects = MACIBM_sim_switch_effects;
  h.handle_prefs = handle_prefs;
  h.version_check = version_check;
  h.quit_command = MENU_CMD_QUIT_AVIORNA;
  h.key_press_hook = key_press;
  h.mouse_click_hook = AVPMouseClickHook;
  h.handle_menu_hook = AVPHandleMenu;
  h.menu_item_enabled = AVPMenuItemEnabled;
  h.check_menu = AVPCheckMenu;
  h.stop_fire = stop_fire;
  h.stop_starter = stop_starter;
  // The frame list's input phase: the network in, right after the shell's own input.
  h.net_listen = [] { FRAME_run(frame_phase::input); };
  h.net_close = NET_close;
  h.sound_set = sound_set;
  h.sound_stop = sound_stop;
  h.cloud_update = cloud_update;
  h.set_dataoutput_params = set_dataoutput_params;
  h.net_send = NET_send;
  h.check_for_shift = check_for_shift;
  h.init_flt_0 = init_flt_0;
  h.start_command_string = start_command_string;
  h.speak = speak;
  // The flight so far goes into the logbook, as a quit would write it.
  h.keep_flight = logbook_write;
  h.datW_tab = &stg.datW_tab;
  h.start_ramp = &stg.start_ramp;
  h.auto_coord_helos = &stg.auto_coord_helos;
  return h;
}

// A language switch empties slot 0's path; the rendering window kept the user's own, which the
// loader reads again (the default aircraft only when that file no longer loads).
void AVIORNA_reload_user_aircraft() {
  REN_take_kept_aircraft();
  load_plane(0, 0);
}
static void reload_scenery() { load_region(1); }
static void restart_flight() { init_flt_0(START_AT_AIRPORT, START_RUNWAY); }

void AVIORNA_bind_settings() {
  LOAD_bind_settings({&stg.num_acf, &stg.over_g, &stg.over_vne, &stg.over_vfe, &stg.over_vle,
                      stg.def_pln_path, stg.def_pln_file});
  // Every field of the flight model's view is the settings member of its name.
  fm_settings_struct fm;
#define AVIORNA_BIND_FM_SETTING(type, name, count) fm.name = SETTINGS_target<count>(stg.name);
  FM_SETTINGS_FIELDS(AVIORNA_BIND_FM_SETTING)
#undef AVIORNA_BIND_FM_SETTING
  FM_bind_settings(fm);
  // And scene assembly's, the same way.
  scn_settings_struct scn;
#define AVIORNA_BIND_SCN_SETTING(type, name, count) scn.name = SETTINGS_target<count>(stg.name);
  SCN_SETTINGS_FIELDS(AVIORNA_BIND_SCN_SETTING)
#undef AVIORNA_BIND_SCN_SETTING
  SCN_bind_settings(scn);
  // And the drawing's.
  draw_settings_struct draw;
#define AVIORNA_BIND_DRAW_SETTING(type, name, count) draw.name = SETTINGS_target<count>(stg.name);
  DRAW_SETTINGS_SIM_FIELDS(AVIORNA_BIND_DRAW_SETTING)
#undef AVIORNA_BIND_DRAW_SETTING
  DRAW_bind_settings(draw);
  // And the device layer's.
  io_settings_struct io;
#define AVIORNA_BIND_IO_SETTING(type, name, count) io.name = SETTINGS_target<count>(stg.name);
  IO_SETTINGS_FIELDS(AVIORNA_BIND_IO_SETTING)
#undef AVIORNA_BIND_IO_SETTING
  IO_bind_settings(io);
  // And the instrument panel's.
  panel_settings_struct panel;
#define AVIORNA_BIND_PANEL_SETTING(type, name, count) panel.name = SETTINGS_target<count>(stg.name);
  PANEL_SETTINGS_FIELDS(AVIORNA_BIND_PANEL_SETTING)
#undef AVIORNA_BIND_PANEL_SETTING
  PANEL_bind_settings(panel);
  wind_cloud_field_struct cloud;
  cloud.origin_x = &clou.cld_buc00_origin_x;
  cloud.origin_z = &clou.cld_buc00_origin_z;
  cloud.span_x = &clou.all_bucs_dx;
  cloud.span_z = &clou.all_bucs_dz;
  WIND_bind_cloud_field(cloud);
}

static int cockpit_object(const std::string& path, int, int) { return build_obs(path, 1, 0); }

void AVIORNA_bind_object_loaders() {
  scn_obj_hooks_struct h;
  h.build_obs = build_obs;
  h.build_obs_lib = build_obs_lib;
  SCN_set_obj_hooks(h);
  ACF_set_build_obs_hook(cockpit_object);
}

void AVIORNA_finish_region() {
  finish_region();
  APT_LCL_set_bounds(msc.loc_apt_wrl, vec_apt, vec_rwy_geo, msc);
}

void AVIORNA_bind_fm_hooks() {
  fm_hooks_struct h;
  h.key_command = APP_handlekey;
  h.dashbool = update_dashbool;
  h.init_flt_0 = init_flt_0;
  h.init_flt_p_other_ai = init_flt_p_other_ai;
  h.handle_menu = APP_handlemenu;
  h.snap_save = snap_save;
  h.snap_recall = snap_recall;
  h.transfer_start = RWX_transfer_start;
  h.transfer_step = RWX_transfer_step;
  h.transfer_state = RWX_transfer_state;
  h.transfer_delete = RWX_transfer_delete;
  h.planes_to_handle = [](int num_planes) { return AVPGetNumberPlanesToHandle(num_planes, 0); };
  h.plugin_event = AVPEventHook;
  h.region_start = start_region;
  h.region_tile = IO_scene;
  h.region_finish = AVIORNA_finish_region;
  h.spawn_puff = [](float x, float y, float z, float vx, float vy, float vz, float size,
                    int colour, float alpha) {
    PUFF_spawn_puff(x, y, z, vx, vy, vz, size, colour, alpha);
  };
  h.shift_puffs = [](const float q_shift[4]) { PUFF_shift_puffs(q_shift); };
  h.update_fms = update_FMS;
  h.controller_respond = controller_respond;
  h.handle_plan = handle_plan;
  h.LSO_respond = LSO_respond;
  FM_set_hooks(h);
}

void AVIORNA_bind_atc_hooks() {
  atc_hooks_struct h;
  h.load_aircraft = [](int p) { return load_plane(p, 0); };
  h.place_aircraft = [](int p, float the, float psi, float phi, float x, float y, float z,
                        float v_msc) { init_flt_p(p, the, psi, phi, x, y, z, v_msc, 0); };
  h.tanker_settings = [](std::string* path, float* v_ktas, float* alt_ft) {
    *path = stg.acf_path_ref_airforce;
    *v_ktas = stg.ref_v_ktas;
    *alt_ft = stg.ref_alt_ft;
  };
  ATC_set_hooks(h);
}

void AVIORNA_bind_io_hooks() {
  io_hooks_struct h;
  h.key_command = APP_handlekey;
  h.menu_command = APP_handlemenu;
  // A situation that does not open leaves the flight as it was; the loader says why.
  h.load_situation = [](const char* path) { (void)load_sitmov(303, 2, path, path); };
  h.menu_command_net = MENU_handle_from_net;
  h.flight_start = init_flt_0;
  h.place_aircraft = init_flt_p;
  h.load_situation_net = [](const char* path) { return load_sitmov_net(path); };
  h.get_random_plane = get_random_plane;
  h.init_flt_p_other_ai = init_flt_p_other_ai;
  h.snap_recall = snap_recall;
  IO_set_hooks(h);
}

void AVIORNA_bind_panel_hooks() {
  panel_hooks_struct h;
  h.key_command = APP_handlekey;
  h.nav_com_adf = update_NAV_COM_ADF;
  h.audio_panel = update_audiopanel;
  h.markers = update_markers;
  h.transponder = update_XPNDR;
  h.gps = update_GPS;
  h.fms = update_FMS;
  // The moving maps and their layer selector.
  h.efis_mode = update_EFIS_mode;
  h.efis_map = update_EFIS_map;
  h.orbiter_primary = update_orb_prim;
  h.orbiter_horizontal = update_orb_horz;
  h.orbiter_vertical = update_orb_vert;
  h.efis_element = update_EFIS_element;
  h.ecam = update_ECAM;
  h.ecam_mode = update_ECAM_mode;
  h.rotorcraft_page = update_rotor_page;
  h.old_ins_loop = OLD_ins_loop;
  // The legacy highway display's runway lines stand in the outside world.
  OLD_set_scene_camera(WORLD_enter_scene_camera);
  // The glass PFD and MFD, and the synthetic-vision, camera and weapon window.
  h.glass_pfd = update_glass_PFD;
  h.glass_mfd = update_glass_MFD;
  h.synthetic_vision = HITS_render;
  PANEL_set_hooks(h);
}

void AVIORNA_bind_service_hooks() {
  service_hooks_struct h;
  h.init_plugins = AVPInitializePlugins;
  h.shutdown_plugins = AVPShutdownPlugins;
  h.update_plane_name_and_path = AVPUpdatePlaneNameAndPath;
  h.event_hook = AVPEventHook;
  h.joy_init = JOY_init;
  h.joy_close = JOY_close;
  h.close_hardware_out = close_hardware_out;
  h.cockpit_object_drawn = plot_OBJ7_cock;
  MACIBM_set_service_hooks(h);
}

void AVIORNA_bind_render_hooks() {
  render_hooks_struct h;
  h.drawing_hook = AVPDoDrawingHook;
  h.handle_menu = APP_handlemenu;
  h.camera_hook = AVPCameraHook;
  h.planes_to_handle = [](int count) { return AVPGetNumberPlanesToHandle(count, 0); };
  // The overlay's option list, on-screen data rows and element reports; the head-up display's
  // slots in the overlay and its approach hoops in the scene.
  // The frame list's panel row, run by each world pass that draws the panel.
  h.update_panel = [] { FRAME_run(frame_phase::pass); };
  h.hud_reg_plot = HUD_reg_plot;
  h.hud_hoops_plot = HUD_HOOPS_plot;
  h.atc_options = plot_atc_options;
  h.data_output = in_out_dat;
  h.part_report = part_rep;
  RENDER_set_hooks(h);
  // The terrain pass's phases around the airports and the other aircraft, its aircraft and ship
  // passes, the network objects, and the map's radar, aircraft count and flight path.
  terrain_hooks_struct t;
  t.drawing_hook = AVPDoDrawingHook;
  t.plot_airplanes = plot_airplanes;
  t.manage_ships = manage_ships;
  t.radar_plot = CLOU_radar_plot;
  t.planes_to_handle = [](int count) { return AVPGetNumberPlanesToHandle(count, 0); };
  t.flight_path_3d = plot_flight_path_3d;
  t.plot_objects = plot_objects;
  // The synthetic-vision window's airport region.
  t.hits_in_region = HITS_in_region;
  TERRAIN_set_hooks(t);
}

void AVIORNA_bind_window_drawing() {
  window_drawing_struct d;
  d.radar_plot = CLOU_radar_plot;
  WINDOW_set_drawing(d);
}

void AVIORNA_bind_widgets() {
  // The map's pan-and-zoom control commands the camera's view state.
  btn_backend_struct widgets{};
  widgets.zoom = [](int command) { ZOOM_poke_zoom(command); };
  BTN_set_backend(widgets);
}

aviorna_entry_calls_struct AVIORNA_default_entry_calls() {
  aviorna_entry_calls_struct c;
  c.init_sim = init_sim;
  c.update_back_texes = MACIBM_update_back_texes;
  c.event_proc = MACIBM_event_proc;
  c.finishup = MACIBM_finishup;
  return c;
}

aviorna_entry_calls_struct aviorna_entry_calls = AVIORNA_default_entry_calls();

void AVIORNA_bind_hook_records() {
  // The simulator runs its start-up itself (no start hook) and keeps no undo snapshots.
  HOOK_use_tables({MACIBM_program_hook_entries, MACIBM_service_hook_entries, FM_hook_entries,
                   RENDER_hook_entries, TERRAIN_hook_entries, IO_hook_entries,
                   PANEL_hook_entries, ATC_hook_entries, AVP_plugin_hook_entries,
                   WINDOW_drawing_entries},
                  {"program.app_start", "program.save_undo", "program.restore_undo"});
  MACIBM_set_program_hooks(AVIORNA_program_hooks());
  AVIORNA_bind_render_hooks();
  AVIORNA_bind_fm_hooks();
  AVIORNA_bind_io_hooks();
  AVIORNA_bind_service_hooks();
  AVIORNA_bind_panel_hooks();
  AVIORNA_bind_atc_hooks();
  AVIORNA_bind_plugin_hooks();
  AVIORNA_bind_window_drawing();
}

void AVIORNA_bind_all() {
  AVIORNA_bind_hook_records();
  // Tests run two copies on one machine, each bound to its own loopback address.
  uint32_t bind_ip = 0;
  uint16_t bind_port = 0;
  if (PLAT_udp_test_bind(NET_UDP_PORT, &bind_ip, &bind_port))
    NET_set_bind_address(bind_ip, bind_port);
  SOUND_bind_engine(SOUND_engine());
  ACF_install_hooks();
  AVIORNA_bind_widgets();
  START_install_airport_seam();
  RENDER_install_planet_seams();
  AVIORNA_bind_settings();
  AVIORNA_bind_object_loaders();
  lang_reset_hooks_struct lang_hooks;
  lang_hooks.reload_aircraft = AVIORNA_reload_user_aircraft;
  lang_hooks.reload_scenery = reload_scenery;
  lang_hooks.restart_flight = restart_flight;
  MACIBM_set_lang_reset_hooks(lang_hooks);
  MACIBM_set_settings_clear(clear_stg);
}

// Anything but the program's own exception ends the run where it stands: the normal shut-down
// could save preferences from a half-built state. The exit status tells the caller it failed.
static int crashed(const char* what) {
  xer << "catch anything else\n";
  if (what) xer << what << "\n";
  xer.flush();
  return 1;
}

int WinMain(void* instance, void* prev_instance, [[maybe_unused]] char* cmd_line,
            int show_mode) {
  active_inst = instance;
  active_windstyle = show_mode;
  if (prev_instance) return 0;
  AVIORNA_bind_all();
  try {
    aviorna_entry_calls.init_sim();
    mnw.top_win = 0;
    ren.view_type_act = MENU_CMD_VIEW_FORWARD;
    aviorna_entry_calls.update_back_texes();
    MACIBM_frames_begin();
    while (!g_done) aviorna_entry_calls.event_proc();
    aviorna_entry_calls.finishup(1);
  } catch (const XException& e) {
    e.ReportAndQuit();
  } catch (const std::exception& e) {
    return crashed(e.what());
  } catch (...) {
    return crashed(nullptr);
  }
  return 0;
}
