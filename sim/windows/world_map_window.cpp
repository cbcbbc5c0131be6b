// Window 17: the world map. A lit, textured globe turned towards the map's heading and tilt, the
// airports and the recorded path as points, the user's aircraft and a cross under the pointer.
// A click in the drawing area restarts the flight at the nearest airport when one is close,
// else in the air over the pointed place.
#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/snap_struct.h"
#include "core/stl_struct.h"
#include "core/zoom.h"
#include "platform/random.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_layer.h"
#include "shell/ogl_setstate.h"
#include "shell/ogl_text.h"
#include "shell/program_hooks.h"
#include "shell/startwind.h"
#include "shell/text_ids.h"
#include "shell/tman.h"
#include "shell/ui_texels.h"
#include "sim/flight_start.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"

wrl_view_struct wrl_view;

namespace world_map_window {

constexpr int PANEL_STYLE = 15;
constexpr float NEAR_DIM = 1.0f, CLIP_DIM = 10.0f;
constexpr float FOG1_DIM = 9.0f, FOG2_DIM = 10.0f;
constexpr int LAT_SECS[2] = {2, 6};
constexpr int LON_SECS[2] = {3, 9};
constexpr float NO_AIRPORT = 9.9e9f;
constexpr float STANDARD_DENSITY = 1.225f;
constexpr int TEX_WEST = 301, TEX_EAST = 302, TEX_USER_ACF = 278;
constexpr int COL_GLOBE = 43, COL_PATH_EVEN = 74, COL_PATH_ODD = 73, COL_ACF = 71,
              COL_CROSS = 52, COL_TEXT = 40;

// Into -180..180 by whole turns; a value that is not finite is left for the caller's clamps.
float wrap180(float a) {
  if (!std::isfinite(a)) return a;
  a = std::remainder(a, 360.0f);
  return a;
}

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// One axis of the pick: the pointer across 10..edge maps onto -90..90.
float pick_offset(float m, float edge) {
  if (edge == 10.0f) return 0.0f;
  return clamp((m - 10.0f) * 180.0f / (edge - 10.0f) - 90.0f, -90.0f, 90.0f);
}

// A place on the globe of radius r.
void globe_vertex(double lat, double lon, double r) {
  const double la = lat * con.degtorad, lo = lon * con.degtorad;
  glVertex3d(r * std::cos(la) * std::cos(lo), r * std::sin(la), -r * std::cos(la) * std::sin(lo));
}

void globe_translate(double lat, double lon, double r) {
  const double la = lat * con.degtorad, lo = lon * con.degtorad;
  glTranslated(r * std::cos(la) * std::cos(lo), r * std::sin(la), -r * std::cos(la) * std::sin(lo));
}

// The two half-sphere strips, compiled once into a pair of display lists: they depend on nothing
// but the whole-degree tables, and emitting 65,160 vertices in immediate mode every frame costs
// the main thread more than the rest of the window together. A new GL context (the lists gone)
// compiles them again.
GLuint g_globe_lists = 0;

void emit_half_globe(int h) {
  for (int i = 0; i < 180; ++i) {
    glBegin(GL_QUAD_STRIP);
    for (int j = 180 * h; j <= 180 * h + 180; ++j) {
      const float s = static_cast<float>(j) / 180.0f - static_cast<float>(h);
      const float x0 = -lookup_cos[j] * lookup_sin[i], y0 = -lookup_cos[i],
                  z0 = lookup_sin[j] * lookup_sin[i];
      const float x1 = -lookup_cos[j] * lookup_sin[i + 1], y1 = -lookup_cos[i + 1],
                  z1 = lookup_sin[j] * lookup_sin[i + 1];
      glNormal3f(x0, y0, z0);
      glTexCoord2f(s, static_cast<float>(i) / 180.0f);
      glVertex3f(x0, y0, z0);
      glTexCoord2f(s, static_cast<float>(i + 1) / 180.0f);
      glVertex3f(x1, y1, z1);
    }
    glEnd();
  }
}

void draw_globe() {
  OGL_setstate(fog_on, 1, lit_on, blend_none, depth_test_off, depth_write_off);
  if (g_globe_lists == 0 || !glIsList(g_globe_lists) || !glIsList(g_globe_lists + 1)) {
    g_globe_lists = glGenLists(2);
    for (int h = 0; h < 2 && g_globe_lists != 0; ++h) {
      glNewList(g_globe_lists + h, GL_COMPILE);
      emit_half_globe(h);
      glEndList();
    }
  }
  for (int h = 0; h < 2; ++h) {
    tman.bind_ref(TEX_WEST + h, 0, 0);
    if (g_globe_lists != 0)
      glCallList(g_globe_lists + h);
    else
      emit_half_globe(h);  // no list to be had: draw it directly
  }
}

void draw_airports() {
  OGL_setstate(fog_on, 0, lit_off, blend_on, depth_test_off, depth_write_off);
  glBegin(GL_POINTS);
  OGL_setcolorINDEX(COL_GLOBE, 0.25f);
  for (const vec_apt_struct& a : vec_apt)
    if (!a.rwy.empty()) globe_vertex(a.rwy[0].lat, a.rwy[0].lon, 1.0);
  glEnd();
}

void draw_path() {
  OGL_setstate(fog_on, 0, lit_off, blend_on, depth_test_off, depth_write_off);
  glBegin(GL_POINTS);
  for (int i = 0; i < SNAP_RING_SLOTS; ++i) {
    const snap_struct& s = pat.snap[i];
    if (s.byt_dat[0] == 0) continue;
    OGL_setcolorINDEX(i % 2 == 0 ? COL_PATH_EVEN : COL_PATH_ODD, 0.5f);
    globe_vertex(s.lat_lon_ele[0], s.lat_lon_ele[1],
                 (con.planet_rad + s.lat_lon_ele[2]) / con.planet_rad);
  }
  glEnd();
}

// The window's still picture of the drawing area (its panel, the globe and the airports),
// kept between frames: it changes only while the globe turns or when the window, the planet or
// the airports change, while the path, the aircraft and the cross are drawn over it each frame.
ogl_layer_class g_still;

void key_bits(ogl_layer_class::key_type* k, const void* p, size_t bytes) {
  // Folded 64 bits at a time into one running hash, so a long list adds one key entry.
  std::uint64_t h = 1469598103934665603ull;
  const unsigned char* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < bytes; ++i) h = (h ^ b[i]) * 1099511628211ull;
  k->push_back(double(h >> 11));
}

ogl_layer_class::key_type still_key(const GLfloat fog_col[4], const wrl_view_struct& v) {
  ogl_layer_class::key_type k;
  k.insert(k.end(), {double(mnw.x_off), double(mnw.y_off), double(mnw.xy_scale),
                     double(v.lon_angle), double(v.lat_angle),
                     double(zoom.Pmap3_zoom), double(mnw.win_x), double(mnw.win_y),
                     double(mnw.win_dx), double(mnw.win_dy), double(fog_col[0]),
                     double(fog_col[1]), double(fog_col[2]), double(ren.current_alpha),
                     double(ren.night_vision_on), double(env.planet), double(vec_apt.size())});
  std::vector<float> places;
  places.reserve(vec_apt.size() * 2);
  for (const vec_apt_struct& a : vec_apt)
    if (!a.rwy.empty()) places.push_back(a.rwy[0].lat), places.push_back(a.rwy[0].lon);
  key_bits(&k, places.data(), places.size() * sizeof(float));
  for (int ref : {TEX_WEST, TEX_EAST, TMAN_BLANK_REF}) {
    const bool known = ref < static_cast<int>(tman.ref_dat.size());
    const std::string path = known ? tman.ref_dat[size_t(ref)].hard_path : std::string();
    key_bits(&k, path.data(), path.size());
    k.push_back(known ? tman.ref_dat[size_t(ref)].tex_vram : 0);
  }
  return k;
}

void draw_user_aircraft(float lon_angle, float lat_angle) {
  OGL_setstate(fog_off, 1, lit_off, blend_on, depth_test_off, depth_write_off);
  glPushMatrix();
  globe_translate(flt[0].dob_lat, flt[0].dob_lon, (con.planet_rad + flt[0].dob_ele) / con.planet_rad);
  glRotatef(-lon_angle, 0.0f, 1.0f, 0.0f);
  glRotatef(-lat_angle, 1.0f, 0.0f, 0.0f);
  glRotatef(-flt[0].psi, 0.0f, 0.0f, 1.0f);
  tman.bind_ref(TEX_USER_ACF, 0, 0);
  OGL_setcolorINDEX(COL_ACF, 1.0f);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0), glVertex3f(-0.02f, -0.02f, 0.0f);
  glTexCoord2f(0, 1), glVertex3f(-0.02f, 0.02f, 0.0f);
  glTexCoord2f(1, 1), glVertex3f(0.02f, 0.02f, 0.0f);
  glTexCoord2f(1, 0), glVertex3f(0.02f, -0.02f, 0.0f);
  glEnd();
  glPopMatrix();
}

void draw_cross(const wrl_pick_struct& p, float lon_angle, float lat_angle) {
  OGL_setstate(fog_off, 0, lit_off, blend_none, depth_test_off, depth_write_off);
  glPushMatrix();
  globe_translate(p.lat_sel, p.lon_sel, 1.0);
  glRotatef(-lon_angle, 0.0f, 1.0f, 0.0f);
  glRotatef(-lat_angle, 1.0f, 0.0f, 0.0f);
  OGL_setcolorINDEX(COL_CROSS, 0.25f);
  glBegin(GL_LINES);
  glVertex3f(-0.02f, 0.0f, 0.0f), glVertex3f(0.02f, 0.0f, 0.0f);
  glVertex3f(0.0f, -0.02f, 0.0f), glVertex3f(0.0f, 0.02f, 0.0f);
  glEnd();
  glPopMatrix();
}

void start_flight(const wrl_start_struct& s) {
  if (s.airport >= 0) msc.loc_apt_wrl = s.airport;
  if (s.at_airport) {
    MACIBM_startwind(0, "select airport");
    return;
  }
  stg.cus_lat = s.cus_lat, stg.cus_lon = s.cus_lon, stg.cus_alt = s.cus_alt;
  stg.cus_psi = s.cus_psi, stg.cus_v = s.cus_v, stg.cus_pwr = s.cus_pwr;
  // The same region move and flight start the shell's "select airport" switch goes through.
  const program_hooks_struct& h = MACIBM_program_hooks();
  if (h.check_for_shift) h.check_for_shift(stg.cus_lat, stg.cus_lon);
  if (h.init_flt_0) h.init_flt_0(START_CUSTOM, 0);
  MACIBM_startwind(0, "planet region");
}

}  // namespace world_map_window

wrl_pick_struct WRL_pick(float mx, float my, float pix_x2, float pix_y2, float lon_angle,
                         float lat_angle) {
  namespace wm = world_map_window;
  const float xo = wm::pick_offset(mx, pix_x2), yo = wm::pick_offset(my, pix_y2);
  return {wm::clamp(lat_angle + yo, -90.0f, 90.0f), wm::wrap180(xo - lon_angle - 90.0f)};
}

void WRL_turn(float& lon_angle, float& lat_angle, float targ_lon, float targ_lat, float prd_ui) {
  namespace wm = world_map_window;
  const float d_lon = wm::wrap180(targ_lon - lon_angle);
  const float d_lat = wm::clamp(targ_lat - lat_angle, -90.0f, 90.0f);
  lon_angle = wm::wrap180(lon_angle + d_lon * prd_ui * 10.0f);
  lat_angle = wm::clamp(lat_angle + d_lat * prd_ui * 10.0f, -90.0f, 90.0f);
}

wrl_nearest_struct WRL_nearest_airport(const std::vector<vec_apt_struct>& apts, float lat,
                                       float lon) {
  wrl_nearest_struct best{-1, world_map_window::NO_AIRPORT};
  for (size_t k = 0; k < apts.size(); ++k) {
    if (apts[k].rwy.empty()) continue;  // no runway, no position
    const float d_lat = apts[k].rwy[0].lat - lat;
    // The short way across the date line: a pick just over it is next to the airport.
    const float d_lon = world_map_window::wrap180(apts[k].rwy[0].lon - lon);
    const float d = std::sqrt(d_lat * d_lat + d_lon * d_lon);
    if (d < best.dist) best = {static_cast<int>(k), d};
  }
  return best;
}

wrl_start_struct WRL_click_start(const std::vector<vec_apt_struct>& apts, float lat_sel,
                                 float lon_sel, int planet, float v_ref_ms, float sl_r_met,
                                 float fttomtrs) {
  namespace wm = world_map_window;
  const int p = planet == 1 ? 1 : 0;
  const float a = static_cast<float>(wm::LAT_SECS[p]), b = static_cast<float>(wm::LON_SECS[p]);
  const float radius = 0.5f * std::sqrt(a * a + b * b);
  const wrl_nearest_struct near = WRL_nearest_airport(apts, lat_sel, lon_sel);
  // A density that is no positive number (a preference field left at 0) would give an
  // infinite start speed: take the standard one instead.
  const float rho = std::isfinite(sl_r_met) && sl_r_met > 0.0f ? sl_r_met : wm::STANDARD_DENSITY;
  wrl_start_struct s{};
  s.airport = near.index;
  s.at_airport = near.index >= 0 && near.dist < radius;
  s.cus_lat = lat_sel, s.cus_lon = lon_sel;
  s.cus_alt = 30000.0f * fttomtrs;
  s.cus_psi = 0.0f;
  s.cus_v = v_ref_ms * 2.0f * std::sqrt(wm::STANDARD_DENSITY / rho);
  s.cus_pwr = 0.65f;
  return s;
}

void WRL_forget_still() { world_map_window::g_still.forget(); }

bool WRL_still_kept() { return world_map_window::g_still.holds(); }

void manage_wrl() {
  namespace wm = world_map_window;
  wrl_view_struct& v = wrl_view;
  const float pix_x2 = mnw.win_dx - 10.0f, pix_y2 = mnw.win_dy - 30.0f;

  if (!v.started) {
    v.started = true;
    v.lon_angle = static_cast<float>(PLAT_rand()) * 360.0f / 32767.0f - 180.0f;
    v.lat_angle = static_cast<float>(PLAT_rand()) * 180.0f / 32767.0f - 90.0f;
  }
  WRL_turn(v.lon_angle, v.lat_angle, con.radtodeg * zoom.Pmap3_psi_rad,
           con.radtodeg * zoom.Pmap3_the_rad, mnw.prd_UI);
  const unsigned char* sky = skyc.raw_sky_256[0][8][32][8];
  const GLfloat fog_col[4] = {sky[0] / 255.0f, sky[1] / 255.0f, sky[2] / 255.0f, 1.0f};

  // The drawing area's panel belongs to the still picture, which spans it with the shadow it
  // paints round itself.
  const ui_panel_style_struct* panel = UI_panel_style(wm::PANEL_STYLE);
  const float sdx = panel ? float(panel->shadow_dx) : 0.0f;
  const float sdb = panel ? float(panel->shadow_dyb) : 0.0f;
  const float sdt = panel ? float(panel->shadow_dyt) : 0.0f;
  OGL_scissors(10.0f - sdx, 10.0f - sdb, pix_x2 - 10.0f + 2.0f * sdx, pix_y2 - 10.0f + sdb + sdt);
  GLint box[4] = {};
  glGetIntegerv(GL_SCISSOR_BOX, box);
  OGL_scissors_end();
  int x = box[0], y = box[1], w = box[2], h = box[3];
  const bool keep = ogl_layer_class::available() && ogl_layer_class::clip_rect(&x, &y, &w, &h);
  const ogl_layer_class::key_type key =
      keep ? wm::still_key(fog_col, v) : ogl_layer_class::key_type();
  const bool kept =
      keep && wm::g_still.restore(key, x, y, w, h, ogl_layer_class::RESTORE_COLOUR);
  // The window's frame; where the still picture was put back, every pixel of it is the picture's,
  // so the frame goes round it.
  if (kept)
    BTN_fillwin_around(1, 19, x, y, w, h);
  else
    BTN_fillwin(1, 19);
  if (!kept)
    BTN_frame2(wm::PANEL_STYLE, 10.0f, 10.0f, mnw.win_dx - 20.0f, mnw.win_dy - 40.0f, "");

  OGL_scissors(10.0f, 10.0f, pix_x2 - 10.0f, pix_y2 - 10.0f);
  OGL_viewport(OGL_PASS_3D, -1.0f, -1.0f, 1.0f, 1.0f, mnw.win_x + 10.0f, mnw.win_y + 10.0f,
               mnw.win_x + pix_x2, mnw.win_y + pix_y2, wm::NEAR_DIM, wm::CLIP_DIM,
               7.0f * zoom.Pmap3_zoom);

  glFogfv(GL_FOG_COLOR, fog_col);
  glFogf(GL_FOG_START, wm::FOG1_DIM);
  glFogf(GL_FOG_END, wm::FOG2_DIM);
  const GLfloat amb[4] = {0.25f, 0.25f, 0.25f, 1.0f}, dif[4] = {0.75f, 0.75f, 0.75f, 1.0f},
                dir[4] = {0.707f, 0.0f, 0.707f, 0.0f};
  glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
  glLightfv(GL_LIGHT0, GL_POSITION, dir);

  glTranslatef(0.0f, 0.0f, -wm::CLIP_DIM);
  glRotatef(v.lat_angle, 1.0f, 0.0f, 0.0f);
  glRotatef(v.lon_angle, 0.0f, 1.0f, 0.0f);

  const wrl_pick_struct pick = WRL_pick(mnw.mx, mnw.my, pix_x2, pix_y2, v.lon_angle, v.lat_angle);

  if (!kept) {
    wm::draw_globe();
    wm::draw_airports();
    if (keep) wm::g_still.keep(key, x, y, w, h, ogl_layer_class::RESTORE_COLOUR);
  }
  wm::draw_path();
  wm::draw_user_aircraft(v.lon_angle, v.lat_angle);
  wm::draw_cross(pick, v.lon_angle, v.lat_angle);

  OGL_scissors_end();
  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);

  for (int k = 0; k < 5; ++k)
    OGL_string(wm::COL_TEXT, 20.0f, 60.0f - 10.0f * k, stl.text[TXT_WRL_HELP_FIRST + k],
               OGL_NO_WRAP, CHARSET_PROP);
  OGL_number(wm::COL_TEXT, 200.0f, 30.0f, pick.lat_sel, 2, 0, CHARSET_MONO);
  OGL_number(wm::COL_TEXT, 200.0f, 20.0f, pick.lon_sel, 3, 0, CHARSET_MONO);

  if (mnw.mouse_clicked && mnw.mx >= 10.0f && mnw.mx <= pix_x2 && mnw.my >= 10.0f &&
      mnw.my <= pix_y2)
    wm::start_flight(WRL_click_start(vec_apt, pick.lat_sel, pick.lon_sel, env.planet,
                                     veh[0].V_ref_ms, con.sl_r_met, con.fttomtrs));
}
