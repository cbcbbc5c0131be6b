// The world's picture of one frame in the main view.
#include "render/world_scene.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/helpers.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/tex_refs.h"
#include "core/zoom.h"
#include "flightmodel/propulsion/engine_systems.h"
#include "flightmodel/state/quat.h"
#include "platform/random.h"
#include "render/camera.h"
#include "render/clou.h"
#include "render/effects.h"
#include "render/overlay.h"
#include "render/render_hooks.h"
#include "render/scenery_pass.h"
#include "render/sky_colors.h"
#include "render/star.h"
#include "render/view_class.h"
#include "scenery/draw/planet_draw.h"
#include "scenery/draw/terrain_draw.h"
#include "shell/alert_window.h"
#include "shell/menu_commands.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/tman.h"
#include "shell/ui_texels.h"
#include "shell/xcam.h"

#ifndef GL_FOG_DISTANCE_MODE_NV
#define GL_FOG_DISTANCE_MODE_NV 0x855A
#define GL_EYE_RADIAL_NV 0x855B
#endif

namespace {

constexpr int WS_MAX_PASSES = 4;  // the settings window's range of the multi-view count
constexpr float WS_MIN_MANUAL_LIGHTING = 0.75f;

// Texture references the pass binds.
constexpr int WS_TEX_AURORA = 288;

// Palette entries: the sun, moon and lower strip colour, and white.
constexpr int WS_COL_SKY = 92;
constexpr int WS_COL_WHITE = 43;

constexpr int WS_CLOUD_TOPS_FREE = 5;  // a layer of this type has no shadows, and no glare inside
constexpr int WS_MARS = 1;

world_frame_steps_struct ws_filled(world_frame_steps_struct s) {
#define WS_FILL(ret, name, params) \
  if (!s.name) s.name = hook_nothing<decltype(s.name)>::call;
  WORLD_FRAME_STEP_ENTRIES(WS_FILL)
#undef WS_FILL
  return s;
}

world_frame_steps_struct ws_program_steps() {
  world_frame_steps_struct s;
  s.per_dome = WORLD_scene_per_dome;
  s.conditions = SKYC_conditions_update;
  return ws_filled(s);
}

world_frame_steps_struct ws_steps = ws_program_steps();
int ws_pass_index = 0;

// The camera the current pass drew its world with, kept for the panel's outside-world lines:
// the 2-D overlay and the panel replace xcam's matrices before those lines are drawn.
xcam_class ws_scene_camera;
GLint ws_scene_viewport[4] = {0, 0, 0, 0};
bool ws_scene_camera_valid = false;

// Whether the pass before drew the panel background: a plug-in may skip it through its drawing
// phases, and the world is then drawn whole again.
bool ws_background_drawn = false;

// The lower sky strip waiting for the ground: what it needs once the terrain calls back, since
// the call carries no arguments. Pending only between the sky and the end of the terrain.
struct ws_lower_sky_struct {
  bool pending = false;
  world_pass_locals_struct locals{};
  GLfloat sky_view[16] = {};  // the rotation-only model-view the strips are drawn with
};
ws_lower_sky_struct ws_lower_sky;

float ws_clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float ws_finite_or_0(float v) { return std::isfinite(v) ? v : 0.0f; }
float ws_rad(float deg) { return deg * 0.017453292519943295f; }
float ws_deg(float rad) { return rad * 57.29577951308232f; }

// An angle difference into -180..180.
float ws_wrap_180(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a - 180.0f;
}

int ws_phase(int phase) { return RENDER_hooks().drawing_hook(phase); }

// ---- GL emission -------------------------------------------------------------------------------

void ws_sky_strip(int lower, const world_pass_locals_struct& L) {
  world_sky_row_struct rows[WORLD_LOWER_ROWS];
  WORLD_sky_rows(lower, L, ren.cos_final_psi, ren.sin_final_psi, rows);
  const int n = lower ? WORLD_LOWER_ROWS : WORLD_SKY_ROWS;
  glBegin(GL_QUAD_STRIP);
  for (int r = 0; r < n; ++r)
    for (int v = 0; v < 2; ++v) {
      if (lower)
        OGL_setcolorINDEX(WS_COL_SKY, rows[r].alpha);
      else
        glTexCoord2f(rows[r].s[v], rows[r].t);
      glVertex3f(rows[r].xyz[v][0], rows[r].xyz[v][1], rows[r].xyz[v][2]);
    }
  glEnd();
}

// The sky frame of the stars and discs: the camera undone, the local view at the aircraft's
// true position applied, then the latitude.
void ws_push_local_sky(const float loc[3], float lat) {
  glPushMatrix();
  glRotatef(-ren.final_psi, 0.0f, 1.0f, 0.0f);
  glRotatef(-ren.final_the, -1.0f, 0.0f, 0.0f);
  glRotatef(-ren.final_phi, 0.0f, 0.0f, 1.0f);
  glRotatef(loc[2], 0.0f, 0.0f, 1.0f);
  glRotatef(loc[1], -1.0f, 0.0f, 0.0f);
  glRotatef(loc[0], 0.0f, 1.0f, 0.0f);
  glRotatef(lat, 1.0f, 0.0f, 0.0f);
}

// A quad centred on the origin of the current frame, corners (-x, -y), (-x, y), (x, y), (x, -y).
void ws_disc(int tex, int col, float alpha, float x, float y, float s1, float t1, float s2,
             float t2) {
  OGL_2dquad(tex, col, alpha, -x, -y, s1, t1, -x, y, s1, t2, x, y, s2, t2, x, -y, s2, t1, 1,
             blend_on);
}

bool ws_finite_all(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

void ws_celestial(const world_pass_locals_struct& L, float vis_nm) {
  static float sm_dx[2] = {WORLD_DIS_TO_SUN * 0.04f, WORLD_DIS_TO_SUN * 0.02f};
  static float sm_dy[2] = {WORLD_DIS_TO_SUN * 0.04f, WORLD_DIS_TO_SUN * 0.02f};
  static world_aurora_struct aurora = WORLD_aurora_start(WORLD_DIS_TO_SUN);

  const double lat = flt[0].dob_lat, lon = flt[0].dob_lon;
  const float lat_c = env.lat_sou + lat_secs_os[env.planet == WS_MARS ? 1 : 0];
  const float lon_c = env.lon_wes + lon_secs_os[env.planet == WS_MARS ? 1 : 0];
  float shift[4], view_loc[4], loc[3];
  axis_shift_to_quat(static_cast<float>(lat_c - lat), static_cast<float>(lon_c - lon), shift);
  for (int k = 1; k < 4; ++k) shift[k] = -shift[k];
  float q_view[4] = {L.q_view[0], L.q_view[1], L.q_view[2], L.q_view[3]};
  mul_quat(shift, q_view, view_loc);
  quat_to_euler(view_loc, &loc[0], &loc[1], &loc[2]);  // psi, the, phi
  const float latf = static_cast<float>(lat);

  // A record a file or a peer wrote may hold anything: no turn of the sky is drawn from a
  // non-finite angle.
  if (!ws_finite_all({ren.final_psi, ren.final_the, ren.final_phi, loc[0], loc[1], loc[2], latf,
                      skyc.side_time_hrs, skyc.lgt_azi_sun_mon_any[0],
                      skyc.lgt_azi_sun_mon_any[1], skyc.lgt_dec_sun_mon_any[0],
                      skyc.lgt_dec_sun_mon_any[1], skyc.lgt_the_sun_mon_any[0],
                      skyc.lgt_the_sun_mon_any[1]}))
    return;

  const world_celestial_struct B = WORLD_celestial_brightness(
      skyc.lgt_amb, skyc.view_sig_earth_rat, vis_nm, env.planet, ren.night_vision_on);

  if (WORLD_brighter_than_ambient(B.brat_star, skyc.lgt_amb)) {
    ws_push_local_sky(loc, latf);
    glRotatef(skyc.side_time_hrs * 360.0f / 24.0f, 0.0f, 0.0f, 1.0f);
    STAR_plot(B.brat_star, skyc.view_sig_earth_rat);
    glPopMatrix();
  }

  for (int s = 0; s < 2; ++s) {
    if (!(B.brat_sm[s] > 0.01f)) continue;
    const float azi = skyc.lgt_azi_sun_mon_any[s], dec = skyc.lgt_dec_sun_mon_any[s];
    ws_push_local_sky(loc, latf);
    glRotatef(azi, 0.0f, 0.0f, 1.0f);
    glRotatef(dec, 1.0f, 0.0f, 0.0f);
    glTranslatef(0.0f, WORLD_DIS_TO_SUN, 0.0f);
    glRotatef(-dec, 1.0f, 0.0f, 0.0f);
    glRotatef(-azi, 0.0f, 0.0f, 1.0f);
    glRotatef(-latf, 1.0f, 0.0f, 0.0f);
    glRotatef(-ren.final_psi, 0.0f, 1.0f, 0.0f);
    glRotatef(ren.final_the, 1.0f, 0.0f, 0.0f);
    const float* col = s == 0 ? skyc.sun_col : skyc.mon_col;
    OGL_assigncolor(WS_COL_SKY, col[0], col[1], col[2]);
    const float k = WORLD_disc_size(skyc.lgt_the_sun_mon_any[s]);
    if (s == 0)
      ws_disc(TEX_REF_LIGHTS, WS_COL_SKY, B.brat_sm[s], k * sm_dx[s], k * sm_dy[s], 0.0f, 0.5f,
              0.25f, 1.0f);
    else
      ws_disc(skyc.moon_tex, WS_COL_SKY, B.brat_sm[s], k * sm_dx[s], k * sm_dy[s], 0.0f, 0.0f,
              1.0f, 1.0f);
    if (s == 0) {
      const float g = WORLD_sun_glow(vis_nm, env.planet, L.night_glare_fadeout);
      if (g > 0.0f)
        ws_disc(WTEX_REF_SUN_GLOW, WS_COL_WHITE, g, 7.0f * sm_dx[0], 7.0f * sm_dy[0], 0.0f, 0.0f,
                1.0f, 1.0f);
      if (ren.glare_rat > 0.01f)
        ws_disc(TEX_REF_LIGHTS, WS_COL_WHITE, ren.glare_rat, 5.0f * sm_dx[0], 5.0f * sm_dy[0], 0.5f,
                0.0f, 1.0f, 1.0f);
    }
    glPopMatrix();
  }

  if (atm.plot_aurora && WORLD_brighter_than_ambient(B.brat_ab, skyc.lgt_amb)) {
    glPushMatrix();
    glTranslatef(0.0f, 0.4f * WORLD_DIS_TO_SUN, -0.7f * WORLD_DIS_TO_SUN);
    for (int b = 0; b < WORLD_AURORA_BANDS; ++b) {
      world_aurora_band_struct& band = aurora.band[b];
      const float ar_mult = WORLD_aurora_step(band, mnw.prd_FM, WORLD_DIS_TO_SUN);
      const float alpha = ws_finite_or_0(ar_mult * band.al * B.brat_ab * 0.4f);
      const float bottom = -0.5f * WORLD_DIS_TO_SUN, top = band.dy;
      const float xs = -band.dx + 2.0f * band.dx * band.cx;
      OGL_2dquad(WS_TEX_AURORA + b, WS_COL_WHITE, alpha, -band.dx, bottom, 0.0f, 0.0f, -band.dx,
                 top, 0.0f, 1.0f, xs, top, 0.5f, 1.0f, xs, bottom, 0.5f, 0.0f, 1, blend_on);
      OGL_2dquad(WS_TEX_AURORA + b, WS_COL_WHITE, alpha, xs, bottom, 0.5f, 0.0f, xs, top, 0.5f,
                 1.0f, band.dx, top, 1.0f, 1.0f, band.dx, bottom, 1.0f, 0.0f, 1, blend_on);
    }
    glPopMatrix();
  }
}

// The lower strip: the fog-coloured ground beyond the terrain, fading out above the horizon.
void ws_lower_strip(const world_pass_locals_struct& L) {
  OGL_setstate(fog_off, 0, lit_off, blend_on, depth_test_on, depth_write_on);
  OGL_assigncolor(WS_COL_SKY, skyc.sig_rat_bot * skyc.fog_col[0],
                  skyc.sig_rat_bot * skyc.fog_col[1], skyc.sig_rat_bot * skyc.fog_col[2]);
  ws_sky_strip(1, L);
}

// Called by the terrain once the opaque ground is drawn: the lower strip then fills only what
// the ground left, where before it was blended over the whole lower half of the view and then
// mostly painted over. The ground's depth stops it wherever ground lies in front of it, which
// is where the ground painted over it when drawn after it; a farther ground is covered as before.
// The strip lies a hundredth inside the dome along every ray, which near the far plane can be
// a single step of the depth buffer: it is drawn a few steps nearer so it always wins over the
// dome, whose colour it is blended onto.
void ws_lower_strip_after_ground() {
  if (!ws_lower_sky.pending) return;
  ws_lower_sky.pending = false;
  GLint mode = GL_MODELVIEW;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadMatrixf(ws_lower_sky.sky_view);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(0.0f, -4.0f);
  ws_lower_strip(ws_lower_sky.locals);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glPopMatrix();
  glMatrixMode(static_cast<GLenum>(mode));
}

void ws_lighting_and_fog() {
  xcam.Translate(-ren.view_xyz[0], -ren.view_xyz[1], -ren.view_xyz[2]);
  xcam.LoadModelView();
  ws_scene_camera = xcam;
  glGetIntegerv(GL_VIEWPORT, ws_scene_viewport);
  ws_scene_camera_valid = true;
  glPushMatrix();
  glRotatef(skyc.lgt_lat_sun_mon_any[2], 1.0f, 0.0f, 0.0f);
  glRotatef(skyc.lgt_azi_sun_mon_any[2], 0.0f, 0.0f, 1.0f);
  glRotatef(skyc.lgt_dec_sun_mon_any[2], 1.0f, 0.0f, 0.0f);
  const float amb[4] = {skyc.lgt_amb[0], skyc.lgt_amb[1], skyc.lgt_amb[2], 1.0f};
  const float dif[4] = {skyc.lgt_dir[0], skyc.lgt_dir[1], skyc.lgt_dir[2], 1.0f};
  const float up[4] = {0.0f, 1.0f, 0.0f, 0.0f};
  glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
  glLightfv(GL_LIGHT0, GL_POSITION, up);
  glPopMatrix();
  const float fog[4] = {skyc.fog_col[0], skyc.fog_col[1], skyc.fog_col[2], 1.0f};
  glFogfv(GL_FOG_COLOR, fog);
  glFogf(GL_FOG_START, skyc.near_fog);
  glFogf(GL_FOG_END, skyc.far_fog);
  if (dis_fog_avail) glFogi(GL_FOG_DISTANCE_MODE_NV, GL_EYE_RADIAL_NV);
}

void ws_raise_lighting_now() {
  float rgb[3] = {r_manual_lighting, g_manual_lighting, b_manual_lighting};
  WORLD_raise_manual_lighting(skyc.cockpit_lites_on_priv, ren.view_bmp_avail[8], ren.pan_brt,
                              rgb);
  r_manual_lighting = rgb[0];
  g_manual_lighting = rgb[1];
  b_manual_lighting = rgb[2];
}

// Window rows, counted from the bottom, that this pass's panel background will cover with fully
// opaque texels: the world drawn there would only be painted over, and a software rasteriser
// pays for every depth-tested pixel of it. None while the background may not come (a plug-in
// skipped it in the last pass), is see-through, leaves margins or is not drawn in this view.
int ws_rows_under_panel(bool background_last, bool cockpit_object, bool panel_3d) {
  if (!background_last || cockpit_object || panel_3d || ren.trans_panel) return 0;
  if (view_counts_as_outside()) return 0;
  const int v = ren.view_type_act;
  if (v != MENU_CMD_VIEW_FORWARD && (v < MENU_CMD_VIEW_LOOK_FIRST || v > MENU_CMD_VIEW_BACK))
    return 0;
  if (mnw.x_off > 0.5f || mnw.y_off > 0.5f || !(mnw.y2_pix > mnw.y1_pix)) return 0;
  const float dy_tot = tman.tex_dy_tot(TEX_REF_BACKGROUND);
  if (!(dy_tot > 0.0f)) return 0;
  const float scroll = (is_sim() && mnw.top_win == 0) ? zoom.Pscroll_pix : 0.0f;
  const float top = static_cast<float>(tman.opaque_rows(TEX_REF_BACKGROUND)) *
                        static_cast<float>(OGL_BACKGROUND_SIDE) / dy_tot - scroll;
  // Two rows of margin: a magnified background is filtered across its opaque edge.
  const float rows = std::floor((top - mnw.y1_pix) * static_cast<float>(mnw.y_res_now) /
                                (mnw.y2_pix - mnw.y1_pix)) - 2.0f;
  if (!(rows >= 1.0f)) return 0;
  return static_cast<int>(std::min(rows, static_cast<float>(mnw.y_res_now)));
}

// The panel background and, where asked, the panel, with their phases.
void ws_panel(bool with_panel) {
  if (ws_phase(WORLD_PHASE_PANEL_BACK)) {
    OGL_plot_background();
    ws_background_drawn = true;
  }
  ws_phase(WORLD_PHASE_PANEL_BACK_DONE);
  if (!with_panel) return;
  if (ws_phase(WORLD_PHASE_PANEL)) RENDER_hooks().update_panel();
  ws_phase(WORLD_PHASE_PANEL_DONE);
}

// The panel drawn into the back buffer and copied into the 3-D cockpit's texture.
void ws_panel_prepass() {
  const float saved[3] = {r_manual_lighting, g_manual_lighting, b_manual_lighting};
  ws_raise_lighting_now();
  ws_panel(true);
  OGL_setstate(fog_off, 1, lit_off, blend_on, depth_test_off, depth_write_off);
  tman.bind_ref(TEX_REF_PANEL_COPY, 0, 0);
  world_copy_rect_struct r =
      WORLD_panel_copy_rect(zoom.Pscroll_pix, mnw.x_off, mnw.x_res_now, mnw.y_res_now);
  // A texture made smaller than asked (a lower texture resolution) takes only what fits.
  GLint tw = 0, th = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &tw);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &th);
  r.w = std::min(r.w, std::max(0, static_cast<int>(tw) - r.tex_x));
  r.h = std::min(r.h, std::max(0, static_cast<int>(th) - r.tex_y));
  if (r.w > 0 && r.h > 0)
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, r.tex_x, r.tex_y, r.win_x, r.win_y, r.w, r.h);
  r_manual_lighting = saved[0];
  g_manual_lighting = saved[1];
  b_manual_lighting = saved[2];
}

}  // namespace

// ---- the frame ---------------------------------------------------------------------------------

int WORLD_pass_count(int elum_renders) {
  return std::min(std::max(elum_renders, 1), WS_MAX_PASSES);
}

const world_frame_steps_struct& WORLD_frame_steps() { return ws_steps; }

void WORLD_set_frame_steps(const world_frame_steps_struct& steps) { ws_steps = ws_filled(steps); }

void WORLD_reset_frame_steps() { ws_steps = ws_program_steps(); }

int WORLD_pass_index() { return ws_pass_index; }

bool WORLD_enter_scene_camera() {
  if (!ws_scene_camera_valid) return false;
  xcam = ws_scene_camera;
  glViewport(ws_scene_viewport[0], ws_scene_viewport[1], ws_scene_viewport[2],
             ws_scene_viewport[3]);
  xcam.LoadPerspective();
  xcam.LoadModelView();
  return true;
}

void WORLD_scene_passes() {
  plot_init_lights = 0;
  // The sky strips cover the view only through the camera's frustum and the sky's near distance.
  // Before the camera has set its frustum and the sky its near distance (the first frame, a
  // window without a camera), the strips cover nothing, so the view is filled plain first: no
  // frame may show what an earlier one drew.
  if (!(mnw.x2_rat > mnw.x1_rat) || !(skyc.near_dis > 0.0f)) OGL_fill_screen(UI_COL_BORDER);
  const int passes = WORLD_pass_count(ren.elum_renders);
  for (int p = 0; p < passes; ++p) {
    ws_pass_index = p;
    ws_steps.per_dome();
  }
  ws_pass_index = 0;
}

void WORLD_scene_overlay() {
  WORLD_scene_2d_overlay();
  r_manual_lighting = std::max(r_manual_lighting, WS_MIN_MANUAL_LIGHTING);
  g_manual_lighting = std::max(g_manual_lighting, WS_MIN_MANUAL_LIGHTING);
  b_manual_lighting = std::max(b_manual_lighting, WS_MIN_MANUAL_LIGHTING);
  if (mnw.track_cpu) profile_chart("scene_frame", 0);
}

void WORLD_scene_all_cases() {
  WORLD_scene_passes();
  WORLD_scene_overlay();
}

void WORLD_scene_per_dome() {
  static int o_lit_cus_panel = -1;
  ws_scene_camera_valid = false;
  const bool background_last = ws_background_drawn;
  ws_background_drawn = false;

  ZOOM_update_per_frame();
  ws_steps.conditions();

  const int n_lit_cus_panel = skyc.cockpit_lites_on_priv && ren.view_bmp_avail[8] ? 1 : 0;
  if (o_lit_cus_panel != -1 && n_lit_cus_panel != o_lit_cus_panel) MACIBM_update_back_texes();
  o_lit_cus_panel = n_lit_cus_panel;

  const float sun_ele = skyc.lgt_the_sun_mon_any[0];
  const world_pass_locals_struct L =
      WORLD_pass_locals(sun_ele, skyc.far_dis, ren.FOV, ren.view_ele_msl, con.planet_rad,
                        skyc.del_psi_from_sun, ren.final_phi, ren.final_the, ren.final_psi);
  const float manual_sum = r_manual_lighting + g_manual_lighting + b_manual_lighting;
  const float vis_nm = atm.vis_sky * con.mtrstonm;
  const int prim_type = atm.cld_type[atm.prim_layer == 1 ? 1 : 0];

  ren.plot_lan_litemap = 0;
  ren.plot_sun_reflect = 0;
  ren.shadow_build_tex = 0;
  ren.shadow_final_tex = 0;

  flt[0].lite_map = WORLD_lite_map(flt[0].lan_lite, flt[0].tax_lite, tot_volt_avail(0));
  ren.plot_lan_litemap = WORLD_plot_lan_litemap(L.lit_possible, flt[0].lite_map, manual_sum);

  if (L.sha_possible && ren.draw_shadows) {
    const world_shadow_struct sh = WORLD_cloud_shadow(L.sha_possible, ren.draw_shadows,
                                                      atm.cld_type, prim_type, skyc.cld_drk,
                                                      skyc.cld_lgt, sun_ele);
    ren.shadow_alpha = sh.alpha;
    ren.shadow_build_tex = sh.build_tex;
    ren.shadow_final_tex = sh.final_tex;
  }
  ren.sha_or_lit_or_sun =
      ren.shadow_final_tex != 0 || ren.plot_sun_reflect || ren.plot_lan_litemap ? 1 : 0;

  world_glare_in_struct g;
  g.manual_sum = manual_sum;
  g.night_glare_fadeout = L.night_glare_fadeout;
  g.vis_nm = vis_nm;
  g.view_the = ren.final_the;
  g.view_psi = ren.final_psi;
  g.body_the = skyc.lgt_the_sun_mon_any[2];
  g.body_psi = skyc.lgt_psi_sun_mon_any[2];
  g.sunglasses = ren.sunglasses_on;
  g.prim_type = prim_type;
  g.view_ele_msl = ren.view_ele_msl;
  g.prim_tops = atm.tops_h_MSL[atm.prim_layer == 1 ? 1 : 0];
  g.elum_renders = ren.elum_renders;
  ren.glare_rat = WORLD_glare(g);

  CLOU_cloud_update();

  const bool cockpit_object = plot_OBJ7_cock() != 0;
  const bool panel_3d = plot_AV3D_cock() != 0;
  if (cockpit_object || panel_3d) ws_panel_prepass();

  const int under_panel = ws_rows_under_panel(background_last, cockpit_object, panel_3d);
  if (ws_phase(WORLD_PHASE_WORLD)) {
    const float far_clip = 1.05f * L.dome_rad;
    OGL_viewport(OGL_PASS_3D, mnw.x1_rat, mnw.y1_rat, mnw.x2_rat, mnw.y2_rat, mnw.x1_pix,
                 mnw.y1_pix, mnw.x2_pix, mnw.y2_pix, skyc.near_dis, far_clip, zoom.Pact_zoom);
    // Cleared whole before any scissor, which the rasteriser does at almost no cost; other
    // passes' views need their depth no longer.
    const bool lower_after_ground = !PLANET_shown_from(ren.view_ele_msl);
    if (lower_after_ground) {
      OGL_setstate(fog_off, 1, lit_off, blend_none, depth_test_on, depth_write_on);
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (under_panel > 0) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(0, under_panel, std::max(mnw.x_res_now, 1), std::max(mnw.y_res_now, 1));
    }
    ren.stat_near_clip = skyc.near_dis;
    ren.stat_far_clip = far_clip;
    ren.stat_fakefar_clip = atm.vis_ground;
    ren.stat_zoom_factor = zoom.Pact_zoom;
    ren.stat_fov_rat = mnw.x1_rat;
    xcam.SetFakeFarClippingPlane(atm.vis_ground);

    if (ren.vert1) xcam.Rotate(-90.0, 0.0, 0.0, 1.0);
    if (ren.vert2) xcam.Rotate(90.0, 0.0, 0.0, 1.0);
    xcam.Rotate(ren.final_phi, 0.0, 0.0, 1.0);
    xcam.Rotate(ren.final_the, -1.0, 0.0, 0.0);
    xcam.Rotate(ren.final_psi, 0.0, 1.0, 0.0);
    xcam.LoadModelView();

    // The dome covers the view above the horizon and the lower strip all below it, both with
    // depth writes on and the depth test passing everywhere: together they replace the last
    // frame's colour and depth. The lower strip waits for the opaque ground, which covers most
    // of it (not under a globe seen from orbit, which is drawn over it): the depth under the
    // horizon is then cleared first, for the ground to be tested against.
    OGL_setstate(fog_off, 1, lit_off, blend_none, depth_test_on, depth_write_on);
    tman.bind_ref(TEX_REF_SKY_DOME, 0, 0);
    glDepthFunc(GL_ALWAYS);
    ws_sky_strip(0, L);

    if (ren.stars_are_vis) ws_celestial(L, vis_nm);

    if (lower_after_ground) {
      ws_lower_sky.pending = true;
      ws_lower_sky.locals = L;
      glGetFloatv(GL_MODELVIEW_MATRIX, ws_lower_sky.sky_view);
    } else {
      ws_lower_strip(L);
    }
    glDepthFunc(GL_LEQUAL);

    ws_lighting_and_fog();

    OGL_manage_planet();
    if (ws_phase(WORLD_PHASE_TERRAIN)) OGL_terrain_grid_then(0, 0, ws_lower_strip_after_ground);
    // Without terrain (a plug-in skipped it) the strip comes now, over the sky alone.
    ws_lower_strip_after_ground();
    ws_phase(WORLD_PHASE_SCENERY);
    APP_3D_scenery();
    if (under_panel > 0) glDisable(GL_SCISSOR_TEST);
  }

  ws_phase(WORLD_PHASE_WORLD_DONE);
  OGL_viewport(OGL_PASS_2D, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);

  if (view_counts_as_outside()) return;

  if (ws_phase(WORLD_PHASE_COCKPIT)) {
    OGL_windshield_effects(atm.hail_rat_acf, flt[0].window_ice);
    ren.current_alpha = ren.trans_panel ? 0.4f : 1.0f;
    ws_raise_lighting_now();
    const int v = ren.view_type_act;
    if (!cockpit_object && !panel_3d &&
        (v == MENU_CMD_VIEW_FORWARD || (v >= MENU_CMD_VIEW_LOOK_FIRST && v <= MENU_CMD_VIEW_BACK)))
      ws_panel(v == MENU_CMD_VIEW_FORWARD);
    ren.current_alpha = 1.0f;
  }
  ws_phase(WORLD_PHASE_PASS_DONE);
}

// ---- the decisions of one pass -----------------------------------------------------------------

world_pass_locals_struct WORLD_pass_locals(float sun_ele, float far_dis, float fov,
                                           float view_ele_msl, float planet_rad,
                                           float del_psi_from_sun, float phi, float the,
                                           float psi) {
  world_pass_locals_struct L{};
  L.lit_possible = sun_ele < -2.0f ? 1 : 0;
  L.sha_possible = sun_ele > 5.0f ? 1 : 0;
  L.night_glare_fadeout = ws_finite_or_0(ws_clamp((sun_ele - 4.0f) * 0.5f + 1.0f, 0.0f, 1.0f));
  L.dome_rad = std::max(std::sqrt(3.0f) * far_dis, 1852.0f);
  L.lat_rat = 2.0f * std::tan(ws_rad(fov) * 0.5f);
  const float h = view_ele_msl > 0.0f ? view_ele_msl : 0.0f;
  const float dip = ws_deg(std::acos(planet_rad / (planet_rad + h)));
  L.the_os = std::isfinite(dip) ? ws_clamp(dip, 0.0f, 45.0f) : 0.0f;
  L.s_lft = (del_psi_from_sun + fov) / 360.0f + 0.5f;
  L.s_rgt = (del_psi_from_sun - fov) / 360.0f + 0.5f;
  const float cf = std::cos(ws_rad(phi) * 0.5f), sf = std::sin(ws_rad(phi) * 0.5f);
  const float ct = std::cos(ws_rad(the) * 0.5f), st = std::sin(ws_rad(the) * 0.5f);
  const float cp = std::cos(ws_rad(psi) * 0.5f), sp = std::sin(ws_rad(psi) * 0.5f);
  L.q_view[0] = cf * ct * cp + sf * st * sp;
  L.q_view[1] = sf * ct * cp - cf * st * sp;
  L.q_view[2] = cf * st * cp + sf * ct * sp;
  L.q_view[3] = cf * ct * sp - sf * st * cp;
  return L;
}

int WORLD_lite_map(int lan_lite, int tax_lite, float volt_avail) {
  return (lan_lite || tax_lite) && volt_avail > 0.1f ? 1 : 0;
}

int WORLD_plot_lan_litemap(int lit_possible, int lite_map, float manual_sum) {
  return lit_possible && lite_map && manual_sum < 0.65f ? 1 : 0;
}

world_shadow_struct WORLD_cloud_shadow(int sha_possible, int draw_shadows, const int cld_type[2],
                                       int prim_type, const float cld_drk[3],
                                       const float cld_lgt[3], float sun_ele) {
  world_shadow_struct r{0.0f, 0, 0};
  if (!sha_possible || !draw_shadows) return r;
  if (cld_type[0] == 0 && cld_type[1] == 0) return r;
  if (cld_type[0] == WS_CLOUD_TOPS_FREE || cld_type[1] == WS_CLOUD_TOPS_FREE) return r;
  const float d = (cld_drk[0] + cld_drk[1] + cld_drk[2]) * 0.33f;
  const float l = (cld_lgt[0] + cld_lgt[1] + cld_lgt[2]) * 0.33f;
  const float s = l < d ? 0.0f : std::sqrt(l - d);
  const float t = ws_clamp((sun_ele - 5.0f) * 0.075f, 0.0f, 0.75f);
  r.alpha = ws_finite_or_0(ws_clamp(s * t, 0.0f, 1.0f));
  if (r.alpha > 0.01f) {
    switch (prim_type) {
      case 3:
      case 4:
        r.build_tex = CLOU_TEX_SHAD_BUILD;
        r.final_tex = CLOU_TEX_SHAD_FINAL;
        break;
      case 2:
        r.build_tex = WTEX_REF_STRATUS;
        r.final_tex = TEX_REF_CIRRUS_SHADOW;
        r.alpha *= 0.6f;
        break;
      case 1:
        r.build_tex = WTEX_REF_CIRRUS;
        r.final_tex = TEX_REF_CIRRUS_SHADOW;
        break;
      default:
        break;
    }
  }
  return r;
}

float WORLD_glare(const world_glare_in_struct& in) {
  const float v = ws_clamp((in.vis_nm - 10.0f) * 0.2f + 1.0f, 0.0f, 1.0f);
  const float dthe = ws_wrap_180(in.view_the - in.body_the);
  const float dpsi = ws_wrap_180(in.view_psi - in.body_psi);
  const float a = std::sqrt(dthe * dthe + dpsi * dpsi);
  const float raw = in.manual_sum * (1.0f - 0.05f * a) * 0.33f * in.night_glare_fadeout * v;
  // A value from a broken record counts as no glare, not as full glare.
  if (!std::isfinite(raw)) return 0.0f;
  float glare = ws_clamp(raw, 0.0f, 1.0f);
  if (in.sunglasses) glare *= 0.5f;
  if (in.prim_type == WS_CLOUD_TOPS_FREE && in.view_ele_msl < in.prim_tops) glare = 0.0f;
  if (in.elum_renders > 0) glare = 0.0f;
  return ws_finite_or_0(glare);
}

void WORLD_raise_manual_lighting(int cockpit_lites, int lit_panel_art, float pan_brt,
                                 float rgb[3]) {
  if (!cockpit_lites) return;
  const float want[3] = {lit_panel_art ? pan_brt : 0.8f * pan_brt,
                         lit_panel_art ? pan_brt : 0.2f * pan_brt,
                         lit_panel_art ? pan_brt : 0.2f * pan_brt};
  for (int k = 0; k < 3; ++k) rgb[k] = std::max(rgb[k], want[k]);
}

void WORLD_sky_rows(int lower, const world_pass_locals_struct& L, float cos_psi, float sin_psi,
                    world_sky_row_struct* rows) {
  const int n = lower ? WORLD_LOWER_ROWS : WORLD_SKY_ROWS;
  const float first = lower ? -180.0f : 0.0f;
  const float rad = lower ? 0.99f * L.dome_rad : L.dome_rad;
  for (int r = 0; r < n; ++r) {
    const float a = first + 30.0f * static_cast<float>(r);
    const float e = ws_rad(a - L.the_os);
    const float y = rad * std::sin(e);
    const float f = -rad * std::cos(e);
    const float w = rad * L.lat_rat;
    world_sky_row_struct& row = rows[r];
    row.xyz[0][0] = w * cos_psi - f * sin_psi;
    row.xyz[0][1] = y;
    row.xyz[0][2] = w * sin_psi + f * cos_psi;
    row.xyz[1][0] = -w * cos_psi - f * sin_psi;
    row.xyz[1][1] = y;
    row.xyz[1][2] = f * cos_psi - w * sin_psi;
    row.s[0] = L.s_lft;
    row.s[1] = L.s_rgt;
    row.t = ws_clamp(a / 30.0f, 0.0625f, 0.9375f);
    row.alpha = lower ? (a <= 0.0f ? 1.0f : 0.0f) : 1.0f;
  }
}

world_celestial_struct WORLD_celestial_brightness(const float lgt_amb[3], float sig_earth,
                                                  float vis_nm, int planet, int night_vision) {
  const float B = ws_clamp(lgt_amb[0] + lgt_amb[1] + lgt_amb[2], 0.0f, 1.0f) * sig_earth;
  if (std::isnan(vis_nm)) vis_nm = 0.0f;  // an unreadable visibility shows nothing
  const float n7 = std::min(1.0f, vis_nm / 7.0f), n5 = std::min(1.0f, vis_nm / 5.0f);
  world_celestial_struct c{};
  c.brat_star = n7 * (1.0f - 2.0f * B);
  c.brat_ab = n7 * (1.0f - 6.0f * B) * sig_earth;
  c.brat_sm[0] = n5;
  c.brat_sm[1] = planet == WS_MARS ? 0.0f : n5 * (1.0f - 0.4f * B);
  if (night_vision) {
    c.brat_star = 1.0f;
    c.brat_sm[1] = 1.0f;
  }
  c.brat_star = ws_finite_or_0(c.brat_star);
  c.brat_ab = ws_finite_or_0(c.brat_ab);
  c.brat_sm[0] = ws_finite_or_0(c.brat_sm[0]);
  c.brat_sm[1] = ws_finite_or_0(c.brat_sm[1]);
  return c;
}

float WORLD_disc_size(float elevation) {
  return ws_clamp(1.0f - 0.1f * (elevation - 5.0f), 1.0f, 1.5f);
}

float WORLD_sun_glow(float vis_nm, int planet, float night_glare_fadeout) {
  float g;
  if (vis_nm < 5.0f) {
    g = std::min(1.0f, vis_nm / 5.0f);
  } else {
    const float far = max_vis_ter_nm[planet == WS_MARS ? 1 : 0];
    g = 1.0f - (vis_nm - 5.0f) / (far - 5.0f);
  }
  return ws_finite_or_0(ws_clamp(g, 0.0f, 1.0f) * night_glare_fadeout);
}

int WORLD_brighter_than_ambient(float brat, const float lgt_amb[3]) {
  return brat > lgt_amb[0] || brat > lgt_amb[1] || brat > lgt_amb[2] ? 1 : 0;
}

world_aurora_struct WORLD_aurora_start(float dis_to_sun) {
  world_aurora_struct a{};
  for (int b = 0; b < WORLD_AURORA_BANDS; ++b) {
    world_aurora_band_struct& band = a.band[b];
    band.dx = dis_to_sun;
    band.dy = dis_to_sun * 0.5f;
    band.cx = 0.5f;
    band.al = b % 2 == 0 ? 1.0f : 0.0f;
  }
  return a;
}

namespace {

constexpr float WS_RAND_MAX = 32767.0f;

// One kick: a draw for the test, and when it passes a draw for the value, uniform in +-range.
void ws_kick(float& accel, float range, float prd) {
  if (static_cast<float>(PLAT_rand()) / WS_RAND_MAX < prd)
    accel = (static_cast<float>(PLAT_rand()) / WS_RAND_MAX * 2.0f - 1.0f) * range;
}

}  // namespace

float WORLD_aurora_step(world_aurora_band_struct& b, float prd, float dis_to_sun) {
  ws_kick(b.adx, 0.008f * dis_to_sun, prd);
  ws_kick(b.ady, 0.004f * dis_to_sun, prd);
  ws_kick(b.acx, 0.015f, prd);
  ws_kick(b.aal, 0.015f, prd);

  b.vdx -= (b.dx - dis_to_sun) * 0.01f;
  b.vdy -= (b.dy - 0.5f * dis_to_sun) * 0.01f;
  b.vcx -= (b.cx - 0.5f) * 0.01f;
  b.val -= (b.al - 0.5f) * 0.01f;

  b.vdx += prd * b.adx;
  b.dx += prd * b.vdx;
  b.vdy += prd * b.ady;
  b.dy += prd * b.vdy;
  b.vcx += prd * b.acx;
  b.cx = ws_clamp(b.cx + prd * b.vcx, 0.0f, 1.0f);
  b.val += prd * b.aal;
  b.al = ws_clamp(b.al + prd * b.val, 0.0f, 1.0f);

  const float half = 0.5f * dis_to_sun;
  const float fades[5] = {1.0f - 5.0f * (b.cx - 0.8f), 1.0f + 5.0f * (b.cx - 0.2f),
                          1.0f - 2.0f * (b.dy / half - 1.5f),
                          1.0f - (2.0f / 3.0f) * (b.dy / b.dx - 1.5f),
                          1.0f - 0.4f * (b.dx / b.dy - 2.5f)};
  float m = 1.0f;
  for (float f : fades) m *= ws_clamp(ws_finite_or_0(f), 0.0f, 1.0f);
  return m;
}

world_copy_rect_struct WORLD_panel_copy_rect(float scroll_pix, float x_off, int x_res, int y_res) {
  const int side = WORLD_PANEL_TEX_SIDE;
  world_copy_rect_struct r{};
  // Offsets first, then what is left of the texture above them: a scrolled panel must not ask
  // for more than fits, or GL refuses the whole copy.
  r.tex_x = 0;
  r.tex_y = std::isfinite(scroll_pix) ? static_cast<int>(ws_clamp(scroll_pix, 0.0f, 1023.0f)) : 0;
  r.win_x = std::isfinite(x_off) ? static_cast<int>(ws_clamp(x_off, 0.0f, 1024.0f)) : 0;
  r.win_y = 0;
  r.w = std::min(std::max(x_res, 0), side - r.tex_x);
  r.h = std::min(std::max(y_res, 0), side - r.tex_y);
  return r;
}
