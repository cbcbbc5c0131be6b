// The simulator's rendering state: card capabilities, per-frame statistics, the camera of the
// current pass, view settings, the ground-probe cache, per-pass lighting decisions, light-sprite
// state, start-up display lists and object indices, and brightness settings.
//
// One global instance, `ren`. The window shell's start-up fills it with zeros before anything
// else, then sets the card fields and current_alpha; the simulator's start-up sets the
// brightness defaults and the display lists. Main thread only, the ground-probe cache included.
// Angles are degrees, positions local metres (x east, y up, z south), ratios 0..1 unless noted.
#pragma once
#include <type_traits>

// Ground-height test data the probe cache points into; owned by the tile's height-test tables,
// and every slot that refers to a tile is cleared when that tile is cleared.
struct ytest_patch_struct;
struct ytest_pol_struct;
struct d3_struct;

inline constexpr int REN_PROBE_SLOTS = 189;  // callers of the ground-height test
inline constexpr int REN_LCL_APTS = 300;     // airports of the loaded region
inline constexpr int REN_VIEW_BMPS = 9;      // panel art directions, 8 the lit forward panel
inline constexpr int REN_TAXI_SIGN_RWYS = 36;
inline constexpr int REN_TAXI_SIGN_KINDS = 8;

struct ren_struct {
  // Card capabilities, written once at start-up.
  float max_iso;
  int num_tex_units;

  // Per-frame statistics.
  int num_rwy_finds, num_ins_finds, num_fas_finds, num_slo_finds;
  int num_cloud_buckets, num_cloud_buckets_vis;
  int num_patches, num_objects, num_patches_test, num_objects_test, num_patch_buckets,
      num_object_buckets;
  int num_vis_buckets;
  int num_xdl_draw, num_tri_draw, num_quad_draw, num_line_draw, num_xdl_group_bind;
  int num_total_xdl_group, num_total_xdl, num_total_xdl_tri, num_total_xdl_quad,
      num_total_xdl_line, num_total_xdl_geo_mem, num_total_xdl_ind_mem;
  float stat_near_clip, stat_far_clip, stat_fakefar_clip;  // metres
  float stat_zoom_factor, stat_fov_rat;
  float stat_debug;

  // Camera and view.
  int mouse_look;
  float mouse_look_os_psi, mouse_look_os_the;
  float viewer_x, viewer_psi, viewer_y, viewer_the, viewer_z;
  float off_vrt_rat, off_lat_rat;  // frustum shift in half-widths
  float FOV;                       // horizontal field of view
  float off_vrt_deg, off_lat_deg, off_phi_deg;
  float deg_per_mtr_x, deg_per_mtr_z;
  int joy_look;
  float joy_look_os_psi, joy_look_os_the;
  int view_type_act;  // 1500..1541
  int wpn_to_track;   // 0..23, or -1
  int vert1, vert2;   // screen turned by -90 or +90 degrees
  float view_xyz[3];
  float view_ele_msl, view_ele_agl;  // metres
  int trans_panel;
  float current_alpha;  // multiplies every palette colour's opacity
  int view_bmp_avail[REN_VIEW_BMPS];
  int show_path;  // flight-path display mode 0..7
  float cockpit_the, final_the, sin_final_the, cos_final_the;
  float cockpit_psi, final_psi, sin_final_psi, cos_final_psi;
  float cockpit_phi, final_phi, sin_final_phi, cos_final_phi;

  // Ground-probe cache, indexed by the height test's caller number.
  unsigned char is_set[REN_PROBE_SLOTS];
  unsigned char is_wet[REN_PROBE_SLOTS];
  int i_lat[REN_PROBE_SLOTS];
  int i_lon[REN_PROBE_SLOTS];
  ytest_patch_struct* i_patch[REN_PROBE_SLOTS];
  ytest_pol_struct* i_pol[REN_PROBE_SLOTS];
  d3_struct* i_geo0[REN_PROBE_SLOTS];
  d3_struct* i_geo1[REN_PROBE_SLOTS];
  d3_struct* i_geo2[REN_PROBE_SLOTS];
  int apt_wrl[REN_PROBE_SLOTS];
  int rwy_wrl[REN_PROBE_SLOTS];
  int rwy_geo[REN_PROBE_SLOTS];
  int rwy_pol[REN_PROBE_SLOTS];

  // Per-pass lighting and shadows.
  int plot_lan_litemap;
  int plot_sun_reflect;
  int draw_shadows;
  float shadow_alpha;
  int shadow_build_tex, shadow_final_tex;  // texture references, 0 for none
  int sha_or_lit_or_sun;
  float sin_azi_any, sin_dec_any, cos_azi_any, cos_dec_any;
  float shadow_dx_by_dy, shadow_dz_by_dy;
  float sel_cld_num_rat, sel_cld_rad_rat;

  // Light-sprite state.
  int tex_lites;
  float size_prv;  // last point size set, -999 for none
  float size_mult;
  float x_matrix, y_matrix, z_matrix;
  float the_matrix;
  char matrix_is_tilted;
  float psi_matrix, phi_matrix;

  // Display lists and object indices made at start-up.
  int DL_apt_shoulder[REN_LCL_APTS];
  int DL_apt_taxiways[REN_LCL_APTS];
  int DL_apt_runways[REN_LCL_APTS];
  int DL_apt_snow[REN_LCL_APTS];
  int DL_apt_signs[REN_LCL_APTS];
  int DL_balloon, DL_carr, DL_frig, DL_opla, DL_orig;
  int DL_vett0, DL_vett1, DL_vett2, DL_vett3, DL_vett4, DL_vett5, DL_vett6, DL_vett7;
  int DL_cop, DL_fire, DL_tractor, DL_boat;
  int M_beacon1, M_beacon2, M_beacon3, M_bouy, M_windsock_pole, M_windsock_sock;
  int M_dis_remaining[3];
  int M_taxi_sign[REN_TAXI_SIGN_RWYS][REN_TAXI_SIGN_KINDS];

  // Brightness and visual settings.
  float hud_brt, pan_brt, ins_brt;
  int sunglasses_on, night_vision_on;
  int stars_are_vis;
  float apt_lite_rat;
  float glare_rat;
  int car_size;
  int elum_renders;
  int elum_dx, elum_dy;
  float elum_ref_psi, elum_ref_the, elum_ref_phi;
};

static_assert(std::is_trivially_copyable_v<ren_struct>);

// Defined with the other globals in core/hl_types.cpp.
extern ren_struct ren;
