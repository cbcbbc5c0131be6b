// Windows 16, 18 and 23: the map of the loaded region, from above or as a 3-D orbit view, with
// the custom start's fields beside it. A click on the map starts the user's flight there or
// places another aircraft; windows 18 and 23 add the approach profile of the recorded path
// against the runway best aligned with the user's aircraft, window 23 the airport's radio
// frequencies, and window 18 is also the instructor station (instructor_station.cpp).
#include <GL/gl.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "aircraft/std_atmosphere.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/snap_struct.h"
#include "core/stl_struct.h"
#include "core/zoom.h"
#include "plugins/plugin_host.h"
#include "scenery/draw/map_2d.h"
#include "render/effects.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/ogl_text.h"
#include "shell/startwind.h"
#include "shell/text_format.h"
#include "shell/text_ids.h"
#include "shell/xcam.h"
#include "sim/aviorna_app.h"
#include "sim/flight_start.h"
#include "sim/other_aircraft.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"

int reset_to_acf = 0;

namespace map_window {

constexpr int WIN_MAP = 16, WIN_MAP_NET = 18, WIN_MAP_AIRPORT = 23;
constexpr int FRAME_STYLE = 15;
constexpr int COL_TEXT = 40, COL_PATH_EVEN = 74, COL_PATH_ODD = 73;
constexpr float STANDARD_RHO = 1.225f;
constexpr float SIGMA_MIN = 0.01f;
constexpr float VMAX_LAST_RESORT_KTS = 1000.0f;
constexpr float PIX_PER_MTR = 0.025f;            // horizontal scale of the profile
constexpr float PIX_PER_MTR_UP = 6.0f * 0.025f;  // vertical scale, six times exaggerated
constexpr float PROFILE_HEIGHT = 190.0f;
constexpr float AIM_PAST_THRESHOLD_FT = 900.0f;
constexpr double DEG = 3.14159265358979323846 / 180.0;

map_actions_struct g_actions{};

// While the profile draws its strip: the two path colours, looked up once for the frame rather
// than once a vertex. Null otherwise.
const float (*g_path_colors)[4] = nullptr;

// Path slot c's point at window position (x, y), in the slot's colour.
void path_vertex(int c, float x, float y) {
  const int col = MAP_path_color(c);
  if (g_path_colors)
    glColor4fv(g_path_colors[col == COL_PATH_EVEN ? 0 : 1]);
  else
    OGL_setcolorINDEX(col, 1.0f);
  glVertex2f(mnw.win_x + x, mnw.win_y + y);
}

bool is_usable_runway(const vec_rwy_struct& r) { return r.num_str[0] != 'x'; }

bool airport_index_ok(int apt_wrl) {
  return apt_wrl >= 0 && static_cast<size_t>(apt_wrl) < vec_apt.size();
}

// Into -180..180.
float wrap180(float a) { return std::remainder(a, 360.0f); }

void real_startwind(int w, const std::string& from) { MACIBM_startwind(w, from); }

// ---- the 3-D view -----------------------------------------------------------------------------

void sky_colour(float rgb[3]) {
  const unsigned char* sky = skyc.raw_sky_256[0][8][32][8];
  for (int k = 0; k < 3; ++k) rgb[k] = static_cast<float>(sky[k]) / 255.0f;
}

// The 3-D view's rectangle in the window: from the layout's lower left to its mirror at the right
// and 67 below the top.
float view_x2(const map_layout_struct& L) { return mnw.win_dx - L.x1; }
float view_y2() { return mnw.win_dy - 67.0f; }

// The window's background everywhere but the 3-D view's rectangle, which the view's sky fills
// opaque right after: the background under it would never show, and filling it cost most of a
// still frame. The hole is the whole pixels the sky is sure to cover.
void fillwin_around_view(const map_layout_struct& L) {
  const float s = mnw.xy_scale;
  const int x1 = static_cast<int>(std::ceil((mnw.x_off + mnw.win_x + L.x1) * s));
  const int x2 = static_cast<int>(std::floor((mnw.x_off + mnw.win_x + view_x2(L)) * s));
  const int y1 = static_cast<int>(std::ceil((mnw.win_y + L.y1) * s));
  const int y2 = static_cast<int>(std::floor((mnw.win_y + view_y2()) * s));
  BTN_fillwin_around(1, 1, x1, y1, x2 - x1, y2 - y1);
}

void view_3d(const map_layout_struct& L) {
  const float rx = env.reg_x2_mtr - env.reg_x1_mtr, rz = env.reg_z2_mtr - env.reg_z1_mtr;
  float R = 1.5f * std::sqrt(rz * rz + rx * rx);
  if (!(R > 0.0f) || !std::isfinite(R)) R = 1.0f;  // no region loaded: any positive depth
  const float vx2 = view_x2(L), vy2 = view_y2();

  float sky[3];
  sky_colour(sky);
  OGL_setstate(fog_off, 0, lit_off, blend_none, depth_test_off, depth_write_off);
  glDisable(GL_LIGHT0);
  float r = sky[0], g = sky[1], b = sky[2];
  if (ren.night_vision_on) {
    const float sum = r + g + b;
    g = sum < 0.0f ? 0.0f : (sum > 1.0f ? 1.0f : sum);
    r = b = 0.0f;
  }
  glColor4f(r, g, b, ren.current_alpha);
  // The fill faces whichever way: the fixed state culls one winding.
  const GLboolean culling = glIsEnabled(GL_CULL_FACE);
  glDisable(GL_CULL_FACE);
  glRectf(mnw.win_x + L.x1, mnw.win_y + L.y1, mnw.win_x + vx2, mnw.win_y + vy2);
  if (culling) glEnable(GL_CULL_FACE);

  OGL_viewport(OGL_PASS_3D, -1.0f, -1.0f, 1.0f, 1.0f, mnw.win_x + L.x1, mnw.win_y + L.y1,
               mnw.win_x + vx2, mnw.win_y + vy2, 0.0001f * R, R, 1.0f);
  OGL_scissors(L.x1, L.y1, vx2 - L.x1, vy2 - L.y1);
  // The camera keeps the matrix too: the scenery culls against it.
  const float zoom3 = zoom.Pmap3_zoom > 0.0f ? zoom.Pmap3_zoom : 1.0f;
  xcam.Translate(0.0, 0.0, -0.35 * R / zoom3);
  xcam.Rotate(zoom.Pmap3_the_rad / DEG, 1.0, 0.0, 0.0);
  xcam.Rotate(zoom.Pmap3_psi_rad / DEG, 0.0, 1.0, 0.0);
  xcam.LoadModelView();

  const GLfloat fog_col[4] = {sky[0], sky[1], sky[2], 1.0f};
  glFogfv(GL_FOG_COLOR, fog_col);
  glFogf(GL_FOG_START, 0.2f * R);
  glFogf(GL_FOG_END, R);
  const GLfloat amb[4] = {0.5f, 0.5f, 0.5f, 1.0f}, dif[4] = {0.5f, 0.5f, 0.5f, 1.0f},
                dir[4] = {-0.55f, 0.55f, -0.55f, 0.0f};
  glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
  glLightfv(GL_LIGHT0, GL_POSITION, dir);

  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // The terrain is kept between frames while the view holds still: drawing the whole region's
  // ground costs more than a frame has.
  MAP_terrain_3d();
  plot_flight_path_3d();
  OGL_scissors_end();

  OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  OGL_string(COL_TEXT, 20.0f, 20.0f, stl.text[TXT_MAP_3D_HELP], OGL_NO_WRAP, CHARSET_PROP);
}

// ---- the start fields -------------------------------------------------------------------------

void start_fields() {
  const float dx = mnw.win_dx, dy = mnw.win_dy;
  const float vmax = MAP_vmax_kts(con.planet_mu, con.planet_rad, con.msctokts, stg.cus_alt,
                                  find_standard_rho(env.planet, stg.cus_alt), veh[0].Vne_kts);
  BTN_flt_range(dx - 47.0f, dy - 85.0f, stg.cus_psi, 3, 0, 0.0f, 360.0f, stl.text[TXT_MAP_HEADING]);

  float alt_ft = stg.cus_alt * con.mtrstoft;
  if (BTN_flt(dx - 77.0f, dy - 135.0f, alt_ft, 6, 0, 1, stl.text[TXT_MAP_ALTITUDE]))
    stg.cus_alt = alt_ft * con.fttomtrs;

  float v_kts = stg.cus_v * con.msctokts;
  BTN_flt_range(dx - 67.0f, dy - 185.0f, v_kts, 5, 0, 0.0f, vmax, stl.text[TXT_MAP_SPEED]);
  // The range field holds the speed within 0..Vmax every frame, so it is stored back always.
  stg.cus_v = v_kts * con.ktstomsc;

  BTN_flt_range(dx - 47.0f, dy - 230.0f, stg.cus_pwr, 3, 2, 0.0f, 1.0f, stl.text[TXT_MAP_POWER]);

  const int n = AVPGetNumberPlanesToHandle(stg.num_acf, 0);
  for (int i = 0; i < n; ++i) {
    const std::string label =
        i == 0 ? stl.text[TXT_MAP_USER_SLOT] : MAP_slot_label(stl.text[TXT_MAP_OTHER_SLOT], i);
    BTN_is_int(dx - 101.0f, dy - 270.0f - 20.0f * static_cast<float>(i), stg.cus_acf_to_place, i,
               label);
  }
}

// ---- pan, zoom and centring -------------------------------------------------------------------

// Returns true when the centring button took this frame's click.
bool pan_zoom_centre(int win, const map_layout_struct& L) {
  BTN_pan_zoom(mnw.win_dx - 58.0f, L.base + 70.0f);
  const bool toggled =
      BTN_action(mnw.win_dx - 60.0f, L.base + 3.0f, reset_to_acf, 0, stl.text[TXT_MAP_CENTRE]) != 0;
  if (toggled) reset_to_acf = reset_to_acf ? 0 : 1;
  if (reset_to_acf) {
    zoom.Pmap_osx_mtr = static_cast<float>(flt[0].dob_x);
    zoom.Pmap_osz_mtr = static_cast<float>(flt[0].dob_z);
    if (win != WIN_MAP_NET || zoom.Pmap_zoom <= 1.0f) reset_to_acf = 0;
  }
  return toggled;
}

// ---- window 23's frequencies ------------------------------------------------------------------

void frequencies(const map_layout_struct& L) {
  const int a = msc.plt_apt_wrl;
  if (!airport_index_ok(a)) return;
  const vec_apt_struct& apt = vec_apt[static_cast<size_t>(a)];
  OGL_grayrect(L.x2 - 141.0f, L.y2 - 75.0f, L.x2, L.y2, 0.5f);
  const uint16_t ints[7] = {apt.int_AWOS,  apt.int_unicom,   apt.int_clearance, apt.int_ground,
                            apt.int_tower, apt.int_approach, apt.int_departure};
  const std::string* names[7] = {&apt.str_AWOS,  &apt.str_unicom,   &apt.str_clearance,
                                 &apt.str_ground, &apt.str_tower, &apt.str_approach,
                                 &apt.str_departure};
  for (int k = 1; k <= 7; ++k) {
    const float y = L.y2 - 10.0f * static_cast<float>(k);
    if (ints[k - 1] != 0)
      OGL_number(COL_TEXT, L.x2 - 136.0f, y, static_cast<float>(ints[k - 1]) * 0.01f, 5, 2,
                 CHARSET_MONO);
    OGL_string(COL_TEXT, L.x2 - 100.0f, y, *names[k - 1], OGL_NO_WRAP, CHARSET_PROP);
  }
}

// ---- the click placement ----------------------------------------------------------------------

// Returns true when the window closed and the frame ends.
bool click_placement(int win, const map_layout_struct& L, float mx_mtr, float mz_mtr) {
  if (!mnw.mouse_clicked) return false;
  if (!(mnw.mx >= L.x1 && mnw.mx <= L.x2 && mnw.my >= L.y1 && mnw.my <= L.y2)) return false;
  double lat = 0.0, lon = 0.0, ele = 0.0;
  xdob_latlonel_with_xyz(&lat, &lon, &ele, mx_mtr, 0.0, mz_mtr);
  stg.cus_lat = static_cast<float>(lat);
  stg.cus_lon = static_cast<float>(lon);
  if (win == WIN_MAP_NET) INS_send_placement();
  const map_actions_struct& act = MAP_actions();
  if (stg.cus_acf_to_place == 0) {
    act.init_flt_0(START_CUSTOM, 0);
    if (win != WIN_MAP_NET) {
      act.startwind(0, "from map-click");
      return true;
    }
    return false;
  }
  double x = 0.0, y = 0.0, z = 0.0;
  xdob_xyz_with_latlonel(&x, &y, &z, stg.cus_lat, stg.cus_lon, stg.cus_alt);
  act.init_flt_p(stg.cus_acf_to_place, 0.0f, stg.cus_psi, 0.0f, static_cast<float>(x),
                 static_cast<float>(y), static_cast<float>(z), stg.cus_v, 0);
  return false;
}

// ---- the approach profile ---------------------------------------------------------------------

// The path's slots in local metres, kept from frame to frame: the recorder changes one slot at a
// time, and converting all 6000 every frame was most of the window's own drawing time. The
// conversion depends only on the slot's position and on the planet's radius, the region's corner
// and the planet; a slot is converted again when its position changes, every slot when the region
// or the planet does.
struct path_local_struct {
  float planet_rad = -1.0f, lat_sou = 0.0f, lon_wes = 0.0f;
  int planet = -1;
  bool have[SNAP_RING_SLOTS] = {};
  double lat_lon_ele[SNAP_RING_SLOTS][3] = {};
  double xyz[SNAP_RING_SLOTS][3] = {};
};
path_local_struct g_path_local;

void path_local_frame() {
  path_local_struct& c = g_path_local;
  if (c.planet_rad == con.planet_rad && c.lat_sou == env.lat_sou && c.lon_wes == env.lon_wes &&
      c.planet == env.planet)
    return;
  c.planet_rad = con.planet_rad, c.lat_sou = env.lat_sou, c.lon_wes = env.lon_wes;
  c.planet = env.planet;
  for (bool& h : c.have) h = false;
}

// Slot i of the ring in local metres.
const double* path_local(int i) {
  path_local_struct& c = g_path_local;
  // Copied out of the record: the snapshot is packed, so a pointer to its doubles may be
  // misaligned.
  double lle[3];
  std::memcpy(lle, reinterpret_cast<const unsigned char*>(&pat.snap[i]) +
                       offsetof(snap_struct, lat_lon_ele),
              sizeof lle);
  if (!c.have[i] || std::memcmp(lle, c.lat_lon_ele[i], sizeof lle) != 0) {
    std::memcpy(c.lat_lon_ele[i], lle, sizeof lle);
    xdob_xyz_with_latlonel(&c.xyz[i][0], &c.xyz[i][1], &c.xyz[i][2], lle[0], lle[1], lle[2]);
    c.have[i] = true;
  }
  return c.xyz[i];
}

void approach_profile(const map_layout_struct& L) {
  const float px1 = zoom.Pmap_x1_pix, px2 = zoom.Pmap_x2_pix;
  const float top = L.base + PROFILE_HEIGHT;
  OGL_scissors(px1, L.base, px2 - px1, PROFILE_HEIGHT);

  const map_profile_struct p = MAP_profile_runway(msc.plt_apt_wrl, flt[0].psi);
  const float x_ref = p.westbound ? px1 + 15.0f : px2 - 15.0f;
  const float s = p.westbound ? 1.0f : -1.0f;

  OGL_line(COL_TEXT, 1.0f, x_ref, L.base, x_ref + 1000.0f * s,
           L.base + 6000.0f * static_cast<float>(std::sin(3.0 * DEG)));

  const int step = MAP_height_step(con.fttomtrs);
  for (int a = step;; a += step) {
    const float y = L.base + static_cast<float>(a) * con.fttomtrs * PIX_PER_MTR_UP;
    if (!(y < top)) break;
    const int d = a < 1000 ? 3 : (a < 10000 ? 4 : 5);
    OGL_number(COL_TEXT, px1 + 3.0f + 5.0f * static_cast<float>(5 - d), y - 3.0f,
               static_cast<float>(a), d, 0, CHARSET_MONO);
    OGL_string(COL_TEXT, px1 + 33.0f, y - 3.0f, "AGL", OGL_NO_WRAP, CHARSET_MONO);
    OGL_line(COL_TEXT, 1.0f, px1 + 51.0f, y, px2, y);
  }

  // Drawn without fog or depth test: both would only hide a line drawn flat on the screen.
  OGL_setstate(fog_off, 0, lit_off, blend_none, depth_test_off, depth_write_off);
  const double sh = std::sin(p.h * DEG), ch = std::cos(p.h * DEG);
  float colors[2][4];
  OGL_setcolorINDEX(COL_PATH_EVEN, 1.0f);
  glGetFloatv(GL_CURRENT_COLOR, colors[0]);
  OGL_setcolorINDEX(COL_PATH_ODD, 1.0f);
  glGetFloatv(GL_CURRENT_COLOR, colors[1]);
  g_path_colors = colors;
  path_local_frame();
  // Slot i's point in the band.
  auto band_x = [&](int i) {
    const double* P = path_local(i);
    return x_ref + s * static_cast<float>(PIX_PER_MTR * ((p.ax - P[0]) * sh - (p.az - P[2]) * ch));
  };
  auto band_y = [&](int i) {
    return L.base + PIX_PER_MTR_UP * static_cast<float>(path_local(i)[1] - p.ay);
  };
  glLineWidth(2.0f);
  glBegin(GL_LINE_STRIP);
  // A recording that has wrapped around the ring runs on from its last slot into its first: the
  // strip that slot 0 continues starts at slot 5999's point, or that one piece would be missing.
  if (MAP_path_step(0) == MAP_PATH_VERTEX)
    path_vertex(SNAP_RING_SLOTS - 1, band_x(SNAP_RING_SLOTS - 1), band_y(SNAP_RING_SLOTS - 1));
  for (int i = 0; i < SNAP_RING_SLOTS; ++i) {
    if (MAP_path_step(i) == MAP_PATH_NOTHING) continue;
    plot_path_pix(i, band_x(i), band_y(i));
  }
  glEnd();
  g_path_colors = nullptr;
  glLineWidth(1.0f);
}

}  // namespace map_window

// ---- pure parts --------------------------------------------------------------------------------

map_layout_struct MAP_layout(int top_win, float win_dx, float win_dy) {
  map_layout_struct L{};
  L.x1 = top_win == map_window::WIN_MAP_NET ? 163.0f : 15.0f;
  L.base = top_win == map_window::WIN_MAP_NET ? 55.0f : 15.0f;
  L.y1 = top_win == map_window::WIN_MAP ? 15.0f : L.base + 210.0f;
  L.x2 = win_dx - 119.0f;
  L.y2 = win_dy - 67.0f;
  return L;
}

float MAP_vmax_kts(float planet_mu, float planet_rad, float msctokts, float cus_alt, float rho,
                   float vne_kts) {
  namespace mw = map_window;
  const float v_orbit = std::sqrt(planet_mu / (cus_alt + planet_rad)) * msctokts;
  float sigma = rho / mw::STANDARD_RHO;
  if (sigma > 1.0f) sigma = 1.0f;
  // At the lower clamp (or a density that is no number) only the orbit speed limits.
  float vmax = sigma > mw::SIGMA_MIN ? std::fmin(v_orbit, 1.5f * vne_kts / std::sqrt(sigma))
                                     : v_orbit;
  // An aircraft without a never-exceed speed, or a planet without constants, would leave the
  // speed field a range of nothing or of no number.
  if (!std::isfinite(vmax) || !(vmax > 0.0f)) vmax = v_orbit;
  if (!std::isfinite(vmax) || !(vmax > 0.0f)) vmax = mw::VMAX_LAST_RESORT_KTS;
  return vmax;
}

std::string MAP_slot_label(const std::string& text626, int i) {
  return TXT_with_integer(text626, i);
}

map_profile_struct MAP_profile_runway(int apt_wrl, float psi) {
  namespace mw = map_window;
  map_profile_struct p{psi, 0.0, 0.0, 0.0, false};
  if (mw::airport_index_ok(apt_wrl)) {
    const vec_apt_struct& apt = vec_apt[static_cast<size_t>(apt_wrl)];
    float best = 99999.0f;
    for (const vec_rwy_struct& r : apt.rwy) {
      if (!mw::is_usable_runway(r)) continue;
      const float d1 = std::fabs(mw::wrap180(psi - r.psi_true));
      const float d2 = std::fabs(mw::wrap180(psi - r.psi_true + 180.0f));
      bool took = false;
      if (d1 < best) best = d1, p.h = r.psi_true, took = true;
      if (d2 < best) best = d2, p.h = r.psi_true + 180.0f, took = true;
      if (!took) continue;
      double cx = 0.0, cy = 0.0, cz = 0.0;
      xdob_xyz_with_latlonel(&cx, &cy, &cz, r.lat, r.lon, apt.ele);
      const double half = r.len / 2.0 - mw::AIM_PAST_THRESHOLD_FT * con.fttomtrs;
      p.ax = cx - std::sin(p.h * mw::DEG) * half;
      p.ay = cy;
      p.az = cz + std::cos(p.h * mw::DEG) * half;
    }
  }
  p.westbound = p.h >= 180.0f && p.h <= 360.0f;
  return p;
}

int MAP_height_step(float fttomtrs) {
  const long n = std::lround(20.0 / (0.15 * static_cast<double>(fttomtrs)));
  if (n < 150) return 100;
  if (n < 350) return 200;
  if (n < 750) return 500;
  if (n < 1500) return 1000;
  if (n < 3000) return 2000;
  return 5000;
}

map_path_step_enum MAP_path_step(int c) {
  c %= SNAP_RING_SLOTS;
  if (c < 0) c += SNAP_RING_SLOTS;
  const int n = c == 0 ? SNAP_RING_SLOTS - 1 : c - 1;
  const bool here = pat.snap[c].byt_dat[0] != 0, before = pat.snap[n].byt_dat[0] != 0;
  if (here && before) return MAP_PATH_VERTEX;
  if (here != before) return MAP_PATH_NEW_STRIP;
  return MAP_PATH_NOTHING;
}

int MAP_path_color(int c) {
  return c % 3 == 0 ? map_window::COL_PATH_EVEN : map_window::COL_PATH_ODD;
}

void plot_path_pix(int c, float x, float y) {
  switch (MAP_path_step(c)) {
    case MAP_PATH_VERTEX:
      map_window::path_vertex(c, x, y);
      return;
    case MAP_PATH_NEW_STRIP:
      glEnd();
      glBegin(GL_LINE_STRIP);
      return;
    default: return;
  }
}

map_actions_struct MAP_set_actions(const map_actions_struct& a) {
  const map_actions_struct old = map_window::g_actions;
  map_window::g_actions = a;
  return old;
}

const map_actions_struct& MAP_actions() {
  static map_actions_struct filled;
  const map_actions_struct& a = map_window::g_actions;
  filled.init_flt_0 = a.init_flt_0 ? a.init_flt_0 : &init_flt_0;
  filled.init_flt_p = a.init_flt_p ? a.init_flt_p : &init_flt_p;
  filled.handlemenu = a.handlemenu ? a.handlemenu : &APP_handlemenu;
  filled.handlekey = a.handlekey ? a.handlekey : &APP_handlekey;
  filled.startwind = a.startwind ? a.startwind : &map_window::real_startwind;
  return filled;
}

// ---- the frame ---------------------------------------------------------------------------------

void manage_map() {
  namespace mw = map_window;
  const int win = mnw.top_win;
  const map_layout_struct L = MAP_layout(win, mnw.win_dx, mnw.win_dy);

  // A click may switch the view below: that frame gets the whole background.
  if (mnw.map_is_3d && !mnw.mouse_clicked)
    mw::fillwin_around_view(L);
  else
    BTN_fillwin(1, 1);
  for (int k = 0; k < 5; ++k)
    BTN_tab(k, 0, stg.mapW_tab, k, stl.text[TXT_MAP_TAB_FIRST + k]);
  BTN_is_int(mnw.win_dx - 100.0f, mnw.win_dy - 37.0f, mnw.map_is_3d, 0, "2-D");
  BTN_is_int(mnw.win_dx - 50.0f, mnw.win_dy - 37.0f, mnw.map_is_3d, 1, "3-D");

  if (mnw.map_is_3d) {
    mw::view_3d(L);
    return;
  }

  zoom.Pmap_x1_pix = L.x1, zoom.Pmap_y1_pix = L.y1;
  zoom.Pmap_x2_pix = L.x2, zoom.Pmap_y2_pix = L.y2;
  zoom.Pmap_xc_pix = 0.5f * (L.x1 + L.x2), zoom.Pmap_yc_pix = 0.5f * (L.y1 + L.y2);
  zoom.Pmap_dx_pix = L.x2 - L.x1, zoom.Pmap_dy_pix = L.y2 - L.y1;
  BTN_frame2(mw::FRAME_STYLE, L.x1 - 5.0f, L.y1 - 5.0f, L.x2 - L.x1 + 10.0f, L.y2 - L.y1 + 10.0f,
             "");
  if (win != mw::WIN_MAP)
    BTN_frame2(mw::FRAME_STYLE, L.x1 - 5.0f, L.base - 5.0f, L.x2 - L.x1 + 10.0f, 200.0f, "");
  if (win == mw::WIN_MAP_NET) INS_draw_operator(L.x1);
  // A long centring label reaches over the map's right edge: a click on the button is the
  // button's alone, or it would also start the flight there (and close windows 16 and 23).
  const bool button_took_click = mw::pan_zoom_centre(win, L);

  // The map first: the labels of the start fields stand left of them, over the map's edge.
  float mx_mtr = 0.0f, mz_mtr = 0.0f;
  plot_2d_map(&mx_mtr, &mz_mtr);

  mw::start_fields();
  if (win == mw::WIN_MAP_NET) INS_draw_station();

  if (win == mw::WIN_MAP_AIRPORT) mw::frequencies(L);
  if (!button_took_click && mw::click_placement(win, L, mx_mtr, mz_mtr)) {
    OGL_scissors_end();
    return;
  }
  if (win != mw::WIN_MAP) mw::approach_profile(L);
  OGL_scissors_end();
}
