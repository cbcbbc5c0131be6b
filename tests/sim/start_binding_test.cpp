// What the simulator hands the flight model at start: its settings fields behind the flight
// model's view, every hook of the flight model and of the shell bound to its services, and
// Earth's constants before anything is loaded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <vector>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <type_traits>

#include "aircraft/load_plane.h"
#include "atc/atc_controller.h"
#include "atc/atc_hooks.h"
#include "atc/data_output.h"
#include "atc/element_report.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/fm_settings.h"
#include "flightmodel/state/wind.h"
#include "flightmodel/world/logbook.h"
#include "io/devices.h"
#include "io/net_objects.h"
#include "plugins/plugin_host.h"
#include "panel/avionics/audio_panel.h"
#include "panel/avionics/ecam.h"
#include "panel/avionics/efis_elements.h"
#include "panel/avionics/efis_map.h"
#include "panel/avionics/glass_pfd.h"
#include "panel/avionics/synthetic_vision.h"
#include "panel/avionics/fms.h"
#include "panel/avionics/gps.h"
#include "panel/avionics/hud.h"
#include "panel/avionics/radio_heads.h"
#include "panel/avionics/rotorcraft_page.h"
#include "panel/avionics/shuttle_displays.h"
#include "panel/avionics/transponder.h"
#include "panel/dashbool.h"
#include "panel/legacy/old_loop.h"
#include "panel/panel_hooks.h"
#include "panel/panel_loop.h"
#include "panel/panel_settings.h"
#include "render/aircraft_pass.h"
#include "render/clou.h"
#include "render/cockpit_obj.h"
#include "render/render_hooks.h"
#include "render/ship_motion.h"
#include "scenery/build/region_load.h"
#include "scenery/build/scn_settings.h"
#include "scenery/draw/world_init.h"
#include "scenery/draw/terrain_hooks.h"
#include "shell/program_hooks.h"
#include "shell/service_hooks.h"
#include "shell/service_hooks.h"
#include "sim/aviorna_app.h"
#include "sim/flight_start.h"
#include "sim/frame_list.h"
#include "sim/sim_main.h"
#include "sim/start_airport.h"
#include "sim/stg_struct.h"
#include "sim/windows/window_drawing.h"
#include "sim/windows/windows.h"
#include "aircraft/files/acf_defaults.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "scenery/formats/io_apt_nav.h"
#include "tests/support/flight/flight_harness.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_aircraft.h"
#include "tests/support/global_guard_shell.h"
#include "tests/support/test_support.h"

namespace {

// One member of a hook record: its name and place. The records hold function pointers only, so
// a table whose rows have distinct places and add up to the record's size names every member.
struct sb_hook_row {
  const char* name;
  std::size_t offset;
};
#define SB_FM_HOOK(member) sb_hook_row{#member, offsetof(fm_hooks_struct, member)}
#define SB_SERVICE_HOOK(member) sb_hook_row{#member, offsetof(service_hooks_struct, member)}
#define SB_RENDER_HOOK(member) sb_hook_row{#member, offsetof(render_hooks_struct, member)}
#define SB_TERRAIN_HOOK(member) sb_hook_row{#member, offsetof(terrain_hooks_struct, member)}
#define SB_WINDOW_DRAWING(member) sb_hook_row{#member, offsetof(window_drawing_struct, member)}

template <class R>
std::uintptr_t sb_pointer_at(const R& record, std::size_t offset) {
  std::uintptr_t p = 0;
  std::memcpy(&p, reinterpret_cast<const char*>(&record) + offset, sizeof p);
  return p;
}

// Each member of `bound` differs from the same member of `defaults`, except the names in
// `intended_defaults`, which must still hold their default.
template <class R, std::size_t N>
void sb_expect_bound(const sb_hook_row (&rows)[N], const R& defaults, const R& bound,
                     const std::set<std::string>& intended_defaults) {
  static_assert(sizeof(void (*)()) == sizeof(std::uintptr_t));
  EXPECT_EQ(N * sizeof(void (*)()), sizeof(R)) << "a member of the record is not in the table";
  std::set<std::size_t> offsets;
  for (const sb_hook_row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(offsets.insert(row.offset).second) << "listed twice";
    const bool is_default = sb_pointer_at(bound, row.offset) == sb_pointer_at(defaults, row.offset);
    EXPECT_EQ(is_default, intended_defaults.count(row.name) == 1);
  }
}

// A value no other settings element holds: field `index` in the list's order, element `element`.
template <typename T>
T bind_marker(int index, int element) {
  return static_cast<T>(100 * (index + 1) + element + 1);
}

// The view's field is the simulator's member; a marker set in the member is seen through it.
template <typename T>
void expect_view_is_member(const char* name, T* view, T* member, int count, int index) {
  SCOPED_TRACE(name);
  EXPECT_EQ(view, member);
  for (int e = 0; e < count; ++e) member[e] = bind_marker<T>(index, e);
}

TEST(StartBindingTest, FlightModelViewsAreTheSimulatorsFields) {
  const stg_struct saved_stg = stg;
  AVIORNA_bind_settings();

  // Every field of the list, by the name it shares with the settings member.
  int index = 0;
#define EXPECT_VIEW_IS_STG(type, name, count) \
  expect_view_is_member(#name, FM_settings().name, SETTINGS_target<count>(stg.name), count, \
                        index++);
  FM_SETTINGS_FIELDS(EXPECT_VIEW_IS_STG)
#undef EXPECT_VIEW_IS_STG

  // Once every member holds its marker, each element of the view reads its own, from inside the
  // settings record: no field left on the flight model's fallback, none crossed with another.
  const auto stg_first = reinterpret_cast<std::uintptr_t>(&stg);
  const auto stg_end = stg_first + sizeof(stg);
  index = 0;
  FM_settings_each_field([&](const char* name, auto field, int count) {
    SCOPED_TRACE(name);
    const auto* view = FM_settings().*field;
    using T = std::remove_cv_t<std::remove_pointer_t<decltype(view)>>;
    const int i = index++;
    const auto first = reinterpret_cast<std::uintptr_t>(view);
    ASSERT_TRUE(first >= stg_first && first + sizeof(T) * static_cast<size_t>(count) <= stg_end);
    for (int e = 0; e < count; ++e) EXPECT_EQ(view[e], bind_marker<T>(i, e)) << e;
  });
  stg = saved_stg;

  EXPECT_EQ(LOAD_settings().num_acf, &stg.num_acf);
  EXPECT_EQ(WIND_cloud_field().origin_x, &clou.cld_buc00_origin_x);
  EXPECT_EQ(WIND_cloud_field().origin_z, &clou.cld_buc00_origin_z);
  EXPECT_EQ(WIND_cloud_field().span_x, &clou.all_bucs_dx);
  EXPECT_EQ(WIND_cloud_field().span_z, &clou.all_bucs_dz);
  WIND_reset_cloud_field();
  FM_reset_settings();
  LOAD_reset_settings();
}

TEST(StartBindingTest, SceneAssemblyViewIsTheSimulatorsFields) {
  AVIORNA_bind_settings();
  // Every field of the list, by the name it shares with the settings member.
#define EXPECT_SCN_VIEW_IS_STG(type, name, count) \
  EXPECT_EQ(SCN_settings().name, SETTINGS_target<count>(stg.name)) << #name;
  SCN_SETTINGS_FIELDS(EXPECT_SCN_VIEW_IS_STG)
#undef EXPECT_SCN_VIEW_IS_STG
  SCN_reset_settings();
  EXPECT_NE(SCN_settings().store_geo_in_VRAM, &stg.store_geo_in_VRAM);
}

// The controller's tanker reply reads the simulator's air-refuelling settings as they stand.
TEST(StartBindingTest, ControllerReadsTheSimulatorsTankerSettings) {
  const stg_struct saved = stg;
  AVIORNA_bind_atc_hooks();
  std::strcpy(stg.acf_path_ref_airforce, "Aircraft:Heavy Metal:Tanker:Tanker.acf");
  stg.ref_v_ktas = 320.0f, stg.ref_alt_ft = 21000.0f;
  std::string path;
  float v = 0, alt = 0;
  ATC_hooks().tanker_settings(&path, &v, &alt);
  EXPECT_EQ(path, "Aircraft:Heavy Metal:Tanker:Tanker.acf");
  EXPECT_EQ(v, 320.0f);
  EXPECT_EQ(alt, 21000.0f);
  ATC_set_hooks(atc_hooks_struct());
  stg = saved;
}

TEST(StartBindingTest, FlightModelHooksAreTheSimulatorsCommands) {
  AVIORNA_bind_fm_hooks();
  EXPECT_EQ(FM_hooks().key_command, &APP_handlekey);
  EXPECT_EQ(FM_hooks().dashbool, &update_dashbool);
  EXPECT_EQ(FM_hooks().init_flt_0, &init_flt_0);
  EXPECT_EQ(FM_hooks().plugin_event, &AVPEventHook);
  EXPECT_EQ(FM_hooks().region_start, &start_region);
  EXPECT_EQ(FM_hooks().region_tile, &IO_scene);
  EXPECT_EQ(FM_hooks().region_finish, &AVIORNA_finish_region);
  EXPECT_EQ(FM_hooks().update_fms, &update_FMS);
  EXPECT_EQ(FM_hooks().controller_respond, &controller_respond);
  FM_set_hooks(fm_hooks_struct());
}

// After the simulator's binding no hook the flight model calls is left at its default, except
// the flight-plan sequence's and the landing signal officer's, which have no service yet.
TEST(StartBindingTest, SimulatorBindsEveryFlightModelHook) {
  const sb_hook_row rows[] = {
      SB_FM_HOOK(key_command),    SB_FM_HOOK(dashbool),          SB_FM_HOOK(init_flt_0),
      SB_FM_HOOK(init_flt_p_other_ai), SB_FM_HOOK(snap_save),    SB_FM_HOOK(snap_recall),
      SB_FM_HOOK(handle_plan),    SB_FM_HOOK(controller_respond), SB_FM_HOOK(LSO_respond),
      SB_FM_HOOK(handle_menu),    SB_FM_HOOK(planes_to_handle),  SB_FM_HOOK(plugin_event),
      SB_FM_HOOK(region_start),   SB_FM_HOOK(region_tile),       SB_FM_HOOK(region_finish),
      SB_FM_HOOK(spawn_puff),     SB_FM_HOOK(shift_puffs),       SB_FM_HOOK(update_fms),
      SB_FM_HOOK(transfer_start),
      SB_FM_HOOK(transfer_step),  SB_FM_HOOK(transfer_state),    SB_FM_HOOK(transfer_delete),
  };
  FM_set_hooks(fm_hooks_struct());
  const fm_hooks_struct defaults = FM_hooks();
  AVIORNA_bind_fm_hooks();
  const fm_hooks_struct bound = FM_hooks();
  FM_set_hooks(fm_hooks_struct());
  sb_expect_bound(rows, defaults, bound, {});
}

TEST(StartBindingTest, SimulatorBindsEveryServiceOfTheShell) {
  const sb_hook_row rows[] = {
      SB_SERVICE_HOOK(init_plugins), SB_SERVICE_HOOK(shutdown_plugins),
      SB_SERVICE_HOOK(update_plane_name_and_path), SB_SERVICE_HOOK(event_hook),
      SB_SERVICE_HOOK(joy_init), SB_SERVICE_HOOK(joy_close),
      SB_SERVICE_HOOK(close_hardware_out), SB_SERVICE_HOOK(cockpit_object_drawn),
  };
  const service_hooks_struct defaults = STANDIN_service_hooks();
  AVIORNA_bind_service_hooks();
  const service_hooks_struct bound = MACIBM_service_hooks();
  MACIBM_set_service_hooks(defaults);
  sb_expect_bound(rows, defaults, bound, {});
  EXPECT_EQ(bound.init_plugins, &AVPInitializePlugins);
  EXPECT_EQ(bound.joy_init, &JOY_init);
  EXPECT_EQ(bound.cockpit_object_drawn, &plot_OBJ7_cock);
}

// The terrain pass's drawing phases go to the plug-in host, its aircraft to the aircraft pass and
// its ship pass to the ships and the network objects to their drawer; the synthetic-vision
// window's airport question to that window.
TEST(StartBindingTest, SimulatorBindsTheTerrainPhases) {
  const sb_hook_row rows[] = {SB_TERRAIN_HOOK(drawing_hook),   SB_TERRAIN_HOOK(manage_ships),
                              SB_TERRAIN_HOOK(plot_airplanes), SB_TERRAIN_HOOK(plot_objects),
                              SB_TERRAIN_HOOK(radar_plot),     SB_TERRAIN_HOOK(flight_path_3d),
                              SB_TERRAIN_HOOK(planes_to_handle), SB_TERRAIN_HOOK(hits_in_region)};
  TERRAIN_reset_hooks();
  RENDER_reset_hooks();
  const terrain_hooks_struct defaults = TERRAIN_hooks();
  AVIORNA_bind_render_hooks();
  const terrain_hooks_struct bound = TERRAIN_hooks();
  TERRAIN_reset_hooks();
  RENDER_reset_hooks();
  sb_expect_bound(rows, defaults, bound, {});
  EXPECT_EQ(bound.hits_in_region, &HITS_in_region);
  EXPECT_EQ(bound.drawing_hook, &AVPDoDrawingHook);
  EXPECT_EQ(bound.plot_objects, &plot_objects);
  EXPECT_EQ(bound.plot_airplanes, &plot_airplanes);
  EXPECT_EQ(bound.manage_ships, &manage_ships);
  // The map's radar is the cloud field's itself, so it gets every argument as given; without a
  // plug-in manager the simulator moves every aircraft flown.
  EXPECT_EQ(bound.radar_plot, &CLOU_radar_plot);
  EXPECT_EQ(bound.planes_to_handle(4), 4);
}

// The setting windows' radar picture is the cloud field's.
TEST(StartBindingTest, SimulatorBindsTheWindowsDrawing) {
  const sb_hook_row rows[] = {SB_WINDOW_DRAWING(radar_plot)};
  WINDOW_reset_drawing();
  const window_drawing_struct defaults = WINDOW_drawing();
  AVIORNA_bind_window_drawing();
  const window_drawing_struct bound = WINDOW_drawing();
  WINDOW_reset_drawing();
  sb_expect_bound(rows, defaults, bound, {});
  EXPECT_EQ(bound.radar_plot, &CLOU_radar_plot);
}

// The drawing phases and the camera go to the plug-in host, the forced views to the menu handler,
// the overlay's option list, data rows and element reports to their owners, the panel to the
// panel loop; the approach hoops and the display's elements stay unbound until the head-up
// display draws them.
TEST(StartBindingTest, SimulatorBindsTheDrawingPhases) {
  const sb_hook_row rows[] = {SB_RENDER_HOOK(drawing_hook), SB_RENDER_HOOK(update_panel),
                              SB_RENDER_HOOK(handle_menu), SB_RENDER_HOOK(camera_hook),
                              SB_RENDER_HOOK(planes_to_handle), SB_RENDER_HOOK(hud_hoops_plot),
                              SB_RENDER_HOOK(hud_reg_plot), SB_RENDER_HOOK(atc_options),
                              SB_RENDER_HOOK(data_output), SB_RENDER_HOOK(part_report)};
  RENDER_reset_hooks();
  const render_hooks_struct defaults = RENDER_hooks();
  AVIORNA_bind_render_hooks();
  const render_hooks_struct bound = RENDER_hooks();
  RENDER_reset_hooks();
  sb_expect_bound(rows, defaults, bound, {});
  // The passes draw the panel through the frame list's panel row (sim/frame_list.h).
  static int sb_panel_runs;
  sb_panel_runs = 0;
  void (*panel)() = FRAME_replace_step("panel", [] { ++sb_panel_runs; });
  EXPECT_EQ(panel, &APP_update_panel);
  bound.update_panel();
  FRAME_restore_steps();
  EXPECT_EQ(sb_panel_runs, 1);
  EXPECT_EQ(bound.hud_reg_plot, &HUD_reg_plot);
  EXPECT_EQ(bound.hud_hoops_plot, &HUD_HOOPS_plot);
  EXPECT_EQ(bound.drawing_hook, &AVPDoDrawingHook);
  EXPECT_EQ(bound.handle_menu, &APP_handlemenu);
  EXPECT_EQ(bound.camera_hook, &AVPCameraHook);
  EXPECT_EQ(bound.atc_options, &plot_atc_options);
  EXPECT_EQ(bound.data_output, &in_out_dat);
  EXPECT_EQ(bound.part_report, &part_rep);
  // Without a plug-in manager the built-in camera runs and nothing changes.
  float v[7] = {1, 2, 3, 4, 5, 6, 7};
  EXPECT_EQ(bound.camera_hook(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]), 1);
  EXPECT_EQ(v[6], 7.0f);
  // Without a plug-in manager every flown aircraft is handled.
  EXPECT_EQ(bound.planes_to_handle(4), 4);
  EXPECT_EQ(defaults.planes_to_handle(4), 4);
  // Without a plug-in manager every phase draws.
  for (int phase : {1, 2, 3, 12, 13, 14, 15, 16, 17, 18}) EXPECT_EQ(bound.drawing_hook(phase), 1);
  EXPECT_EQ(defaults.drawing_hook(1), 1);
}

// The panel's calls up: key commands to the key handler, the radio heads, audio panels, marker
// lights, transponder, GPS and FMS slots to their units, the orbiter's three displays to theirs,
// a legacy-art panel to the legacy loop; the other displays wait for their owners. The panel's
// settings view points at the simulator's record.
TEST(StartBindingTest, SimulatorBindsThePanel) {
  PANEL_reset_hooks();
  AVIORNA_bind_panel_hooks();
  const panel_hooks_struct bound = PANEL_hooks();
  const std::vector<hook_entry_struct> entries = PANEL_hook_entries();
  PANEL_reset_hooks();
  const std::set<std::string> expect_bound = {"key_command", "nav_com_adf", "audio_panel",
                                              "markers",     "transponder", "gps",
                                              "fms",         "old_ins_loop",
                                              "orbiter_primary", "orbiter_horizontal",
                                              "orbiter_vertical", "efis_element",
                                              "ecam",        "ecam_mode",
                                              "rotorcraft_page",
                                              // the moving maps and their layer selector
                                              "efis_mode", "efis_map",
                                              // The glass displays and the 3-D window.
                                              "glass_pfd", "glass_mfd", "synthetic_vision"};
  for (const hook_entry_struct& e : entries)
    EXPECT_EQ(e.bound, expect_bound.count(e.name) == 1) << e.name;
  EXPECT_EQ(bound.key_command, &APP_handlekey);
  EXPECT_EQ(bound.nav_com_adf, &update_NAV_COM_ADF);
  EXPECT_EQ(bound.audio_panel, &update_audiopanel);
  EXPECT_EQ(bound.markers, &update_markers);
  EXPECT_EQ(bound.transponder, &update_XPNDR);
  EXPECT_EQ(bound.old_ins_loop, &OLD_ins_loop);
  EXPECT_EQ(bound.gps, &update_GPS);
  EXPECT_EQ(bound.fms, &update_FMS);
  EXPECT_EQ(bound.orbiter_primary, &update_orb_prim);
  EXPECT_EQ(bound.orbiter_horizontal, &update_orb_horz);
  EXPECT_EQ(bound.orbiter_vertical, &update_orb_vert);
  EXPECT_EQ(bound.efis_element, &update_EFIS_element);
  EXPECT_EQ(bound.ecam, &update_ECAM);
  EXPECT_EQ(bound.ecam_mode, &update_ECAM_mode);
  EXPECT_EQ(bound.rotorcraft_page, &update_rotor_page);
  EXPECT_EQ(bound.efis_mode, &update_EFIS_mode);
  EXPECT_EQ(bound.efis_map, &update_EFIS_map);
  EXPECT_EQ(bound.glass_pfd, &update_glass_PFD);
  EXPECT_EQ(bound.glass_mfd, &update_glass_MFD);
  EXPECT_EQ(bound.synthetic_vision, &HITS_render);

  AVIORNA_bind_settings();
#define EXPECT_PANEL_VIEW_IS_STG(type, name, count) \
  EXPECT_EQ(PANEL_settings().name, SETTINGS_target<count>(stg.name)) << #name;
  PANEL_SETTINGS_FIELDS(EXPECT_PANEL_VIEW_IS_STG)
#undef EXPECT_PANEL_VIEW_IS_STG
  PANEL_reset_settings();
  EXPECT_NE(PANEL_settings().HUD_on, &stg.HUD_on);
  EXPECT_EQ(*PANEL_settings().HUD_on, 0);
}

int sb_regions = 0;
void sb_region(int) { ++sb_regions; }
int sb_texture(int, int, int ref, int, const std::string&) { return ref; }
// The world-rendering start-up's steps as the start takes them; the GL state and the art loads
// need a context, so only the steps that write records run.
std::vector<int> sb_world_steps;
void sb_world_step(const world_init_row_struct& row) {
  sb_world_steps.push_back(row.step);
  if (row.step == WINIT_DEFAULTS || row.step == WINIT_PREFS) row.run();
}

// The simulator's start-up steps as they run here: the shell's start-up and the display lists
// need a window and its context, so they are only noted.
std::vector<std::string> sb_start_steps;
void sb_start_step(const sim_start_step_struct& row) {
  sb_start_steps.push_back(row.name);
  if (std::string(row.name) != "MACIBM_init" && std::string(row.name) != "build_DLs") row.run();
}

// The simulator's start-up on a copy of the generated tree: Earth before anything is loaded, the start-up
// defaults, the world-rendering start-up, the trainer, the navigation data with the start airport and one first region, and the
// first flight on the start airport's runway.
TEST(StartBindingTest, StartUpStartsTheFirstFlight) {
  global_guard_class guard;
  temp_folder_class tmp;
  const std::string tree = TEST_copy_generated_tree(tmp.path() + "/Corvessa", {TEST_MARS_TILES});
  ASSERT_FALSE(tree.empty());
  const con_struct saved_con = con;
  const env_struct saved_env = env;
  const nav_struct saved_nav = nav;
  const stg_struct saved_stg = stg;
  const msc_struct saved_msc = msc;
  const atm_struct saved_atm = atm;
  const ren_struct saved_ren = ren;
  const std::vector<vec_apt_struct> saved_apt = vec_apt;
  const std::vector<std::string> saved_packages = scenery_packages;
  {
    flight_harness_class harness(tree + "/");
    AVIORNA_bind_settings();
    AVIORNA_bind_fm_hooks();
    stg = stg_struct{};
    std::snprintf(stg.def_pln_path, sizeof stg.def_pln_path, "%s", ACF_DEFAULT_AIRCRAFT);
    std::snprintf(stg.def_pln_file, sizeof stg.def_pln_file, "%s", "Trainer.acf");
    scenery_packages.clear();
    nav_startup_seams_struct seams = NAV_startup_seams();
    seams.progress = nullptr;
    seams.first_region = sb_region;
    seams.load_texture = sb_texture;
    NAV_set_startup_seams(seams);
    START_install_airport_seam();
    sb_regions = 0;
    con = con_struct{};
    CON_set_units(con);
    env.planet = 1;

    sb_world_steps.clear();
    sb_start_steps.clear();
    world_init_step_seam = sb_world_step;
    sim_start_step_seam = sb_start_step;
    EXPECT_EQ(AVIORNA_program_hooks().app_start, nullptr);
    init_sim();
    sim_start_step_seam = nullptr;
    world_init_step_seam = nullptr;
    LOGBOOK_reset_state();

    EXPECT_EQ(sb_start_steps,
              (std::vector<std::string>{"clear_records", "MACIBM_init", "init_gen",
                                        "init_world_rendering", "build_DLs", "logbook_read",
                                        "load_plane", "read_planet_nav", "other_aircraft",
                                        "NET_re_init", "init_flt_0", "cloud_update"}));
    EXPECT_EQ(sb_world_steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(ren.FOV, 45.0f);

    EXPECT_EQ(env.planet, 0);
    EXPECT_EQ(con.planet_rad, 6378145.0f);
    EXPECT_EQ(con.sl_P_pas, 101325.0f);
    EXPECT_EQ(con.sl_T_cel, 15.0f);
    EXPECT_EQ(nav.baro_setting_HG[0], 29.92f);
    EXPECT_STREQ(veh[0].name, "Trainer.acf");
    EXPECT_EQ(std::string(msc.apt_id_str, 4), "KSBD");
    EXPECT_EQ(sb_regions, 1);
    ASSERT_GE(msc.loc_apt_wrl, 0);
    const vec_rwy_struct& r = vec_apt[size_t(msc.loc_apt_wrl)].rwy[size_t(msc.lcl_rwy_ram)];
    // On the runway, within its length of its centre, heading along it.
    EXPECT_NEAR(flt[0].dob_lat, r.lat, r.len / 111120.0);
    EXPECT_NEAR(flt[0].dob_lon, r.lon, r.len / 90000.0);
    const float along = std::fmod(flt[0].psi - r.psi_true + 720.0f, 180.0f);
    EXPECT_TRUE(along < 1.0f || along > 179.0f) << flt[0].psi << " on " << r.psi_true;
    EXPECT_EQ(flt[0].update_type, 0);
    NAV_reset_startup_seams();
    FM_set_hooks(fm_hooks_struct());
    FM_reset_settings();
    LOAD_reset_settings();
    SCN_reset_settings();
    WIND_reset_cloud_field();
  }
  con = saved_con;
  env = saved_env;
  nav = saved_nav;
  stg = saved_stg;
  msc = saved_msc;
  atm = saved_atm;
  ren = saved_ren;
  vec_apt = saved_apt;
  scenery_packages = saved_packages;
}

}  // namespace
