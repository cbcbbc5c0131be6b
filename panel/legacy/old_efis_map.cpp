// The legacy EFIS layer switches and moving maps.
#include "panel/legacy/old_efis_map.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/atmosphere_struct.h"
#include "core/clou_field.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/util.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/legacy/old_art.h"
#include "panel/legacy/old_efis_map_internal.h"
#include "panel/legacy/old_heading.h"
#include "panel/legacy/old_prims.h"
#include "panel/legacy/old_text.h"
#include "panel/panel_gl.h"
#include "render/clou.h"
#include "render/render_hooks.h"
#include "shell/sound_entry.h"

namespace {

constexpr int EM_FONT = 110;
constexpr float EM_NO_WRAP = 9999.0f;
constexpr int EM_FAIL_EFIS2 = 15;
constexpr int EM_ARGUS = 225, EM_RADAR = 226, EM_HITS = 227;
constexpr int EM_TCAS_SOUND = 70;
constexpr int EM_MAX_TRAFFIC = 10;
constexpr int EM_FMS_LAST = NAV_FMS_ENTRIES - 1;

// The drawing state of the symbol batch: no fog, one texture unit, no lighting, blending without
// alpha test, no depth test, no depth writes.
constexpr int EM_FOG_OFF = 1, EM_ONE_UNIT = 1, EM_LIGHTING_OFF = 3, EM_BLEND = 5;
constexpr int EM_DEPTH_TEST_OFF = 9, EM_DEPTH_WRITE_OFF = 11;

// Nautical miles from the aircraft to the top edge of the map, indexed by nav.map_range_sel;
// readers must hold the index to 0..6.
constexpr float EM_RANGES[] = {10, 20, 40, 80, 160, 320, 640};

// Map rectangle of each type in unscaled slot pixels.
struct em_rect_struct {
  int type;
  float x1, y1, x2, y2;
};
// A type with no row here draws no map. The Argus row stops at x 23, which leaves the strip from
// 31 to 45 free for its buttons.
constexpr em_rect_struct EM_RECTS[] = {
    {219, -95, -75, 95, 85},    {220, -95, -80, 95, 80},    {221, -95, -95, 95, 65},
    {222, -95, -115, 95, 115},  {223, -95, -120, 95, 110},  {224, -95, -135, 95, 95},
    {225, -40, -40, 23, 40},    {226, -43, -45, 43, 44},    {227, -111, -118, 111, 138},
};

// The alert answer of the last map drawn. The sound starts on the change from 0 to 1, so a lasting
// alert does not restart it each frame.
int o_tcas_alert = 0;

// These types give way to the HSI when nav.map_mode_is_HSI is set and go dark with the second EFIS
// failure; 225 to 227 do neither.
bool em_is_map(int t) { return t >= 219 && t <= 224; }
// The types that draw the full map: compass layer, route, traffic and heading readout.
bool em_full(int t) { return em_is_map(t) || t == EM_HITS; }
float em_fin(float v) { return std::isfinite(v) ? v : 0.0f; }

// An entry within 0.01 degrees of zero in both coordinates counts as empty. A point on the equator
// still counts as long as its longitude is farther out than that.
bool em_has_position(int e) {
  return std::fabs(nav.fms_lat[e]) > 0.01f || std::fabs(nav.fms_lon[e]) > 0.01f;
}

// An identifier field as text: at most `n` bytes, up to its terminator.
std::string em_id(const char* field, size_t n) { return std::string(field, strnlen(field, n)); }

// The frame values one map call shares with its symbol pass.
struct em_frame_struct {
  float x1, y1, x2, y2;
  // Where the aircraft sits on the map, in the same scaled pixels as the rectangle.
  float ax, ay;
  // Pixels per metre, the one scale shared by route, traffic, weather and symbols.
  float ppm;
  // The true heading at the top of the map and the turn of the aircraft symbol. One of them is
  // zero in each mode: either the map turns or the symbol does.
  float psi_map, psi_acf;
  float range;
  int color;
};

// A local-frame offset from the aircraft (x east, z south) on the map.
void em_project(const em_frame_struct& f, double dx, double dz, float* mx, float* my) {
  // Turns the world against the map heading, then flips z because it grows southward while map y
  // grows upward. With psi_map 90, a point 1000 m east has c = 0 and s = -1, so it lands 1000 *
  // ppm straight above the aircraft.
  const float r = (360.0f - f.psi_map) * con.degtorad;
  const float c = std::cos(r), s = std::sin(r);
  *mx = f.ax + f.ppm * static_cast<float>(dx * c - dz * s);
  *my = f.ay - f.ppm * static_cast<float>(dz * c + dx * s);
}

void em_latlon_offset(double lat, double lon, double* dx, double* dz) {
  double x = 0, y = 0, z = 0;
  xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, flt[0].dob_ele);
  *dx = x - flt[0].dob_x;
  *dz = z - flt[0].dob_z;
}

// The Argus's mode and range buttons and its mode labels.
void em_argus_controls() {
  // The mouse regions take unscaled slot pixels, while the fills and text below are multiplied by
  // the instrument size. Moving a button means changing both sets of numbers.
  const float s = ins_size;
  if (OLD_but_mouse_region(31, 22, 45, 36, 0)) nav.arg_mode = 7;
  if (OLD_but_mouse_region(31, 7, 45, 21, 0)) nav.arg_mode = 8;
  if (OLD_but_mouse_region(31, -8, 45, 6, 0)) nav.arg_mode = 9;
  // The range steps stop at the ends instead of wrapping, which keeps the index inside EM_RANGES.
  if (OLD_but_mouse_region(31, -25, 45, -11, 0))
    nav.map_range_sel = std::clamp(nav.map_range_sel - 1, 0, 6);
  if (OLD_but_mouse_region(31, -39, 45, -25, 0))
    nav.map_range_sel = std::clamp(nav.map_range_sel + 1, 0, 6);
  static const char* const labels[3] = {"DP", "EN", "AR"};
  const float ys[3] = {23, 8, -7};
  // Box w belongs to mode 7 + w, and its height must follow the mouse regions above: the first box
  // covers y 23 to 35 inside the region 22 to 36.
  for (int w = 0; w < 3; ++w) {
    const bool lit = nav.arg_mode == 7 + w;
    const float y = ys[w] * s;
    PANEL_gl().fillrect(lit ? 56 : 67, 1.0f, 32 * s, y, 13 * s, 12 * s);
    OLD_OGL_string(lit ? 44 : 56, 34 * s, y + 2, labels[w], EM_NO_WRAP, EM_FONT);
  }
}

// The weather picture, laid about the slot point and turned so its north lies on the map's.
void em_weather(const em_frame_struct& f) {
  const clou_field_struct& c = clou_field;
  // The corner of the cloud grid relative to the aircraft. The z difference is taken the other way
  // round, so that north comes out positive.
  const double ox = c.cld_buc00_origin_x - flt[0].dob_x;
  const double oz = flt[0].dob_z - c.cld_buc00_origin_z;
  // The picture draws itself straight to GL: let the panel's record draw what it holds first
  // and forget the state it believes set.
  const panel_gl_struct& gl = PANEL_gl();
  gl.scissors_end();
  if (gl.radar_plot)
    gl.radar_plot(f.x1, static_cast<float>(ox * f.ppm), f.y1, static_cast<float>(oz * f.ppm), f.x2,
                  static_cast<float>((ox + c.all_bucs_dx) * f.ppm), f.y2,
                  static_cast<float>((oz + c.all_bucs_dz) * f.ppm), 42, 1.0f, -f.psi_map);
  // Needed again after the picture, since its direct GL calls changed state behind the record's
  // back.
  gl.scissors_end();
}

// Rose, heading line, range marks, selected heading and bearing pointers about the aircraft.
void em_compass(const em_frame_struct& f) {
  const panel_gl_struct& gl = PANEL_gl();
  const float s = ins_size;
  const float L = f.y2 - f.y1 - (f.ay - f.y1);  // the range length: aircraft to the top edge
  gl.push_matrix();
  // From here to the pop, coordinates are relative to the aircraft, so L is both the top edge and
  // the full range.
  gl.translate(f.ax, f.ay, 0.0f);
  OLD_plot_DG(f.psi_map + em_fin(env.mag_var), OLD_CARD_COMPASS_ROSE, 1);
  gl.line(43, 1.0f, 0, 0, 0, L);
  OLD_OGL_string(f.color, -2, 0.75f * L - 3, "-", EM_NO_WRAP, EM_FONT);
  OLD_OGL_string(f.color, -2, 0.5f * L - 3, "-\tnm", EM_NO_WRAP, EM_FONT);
  OLD_OGL_string(f.color, -2, 0.25f * L - 3, "-", EM_NO_WRAP, EM_FONT);
  // The middle mark is labelled with half the range: 20 on the 40 mile setting.
  OLD_OGL_number(f.color, 4, 0.5f * L - 3, 0.5f * f.range, 3, 0, 0, EM_FONT);
  const int side = ins_copi01 ? 1 : 0;
  const int gyro = 2 + (ins_emer01 ? 1 : 0);
  // The angle of the selected heading from the top of the map, against the gyro in use. A selected
  // 090 with 060 indicated gives 30 degrees, so the line leans right to x = 0.5 L.
  const float psi_rad = em_fin(nav.hdg_hold_mag[side] - flt[0].ind_psi_mag[gyro]) * con.degtorad;
  gl.line(45, 0.75f, 0, 0, L * std::sin(psi_rad), L * std::cos(psi_rad));
  struct pointer_struct {
    int rcv;
    const int* sel;
    int want;
    int head, tail;
  };
  // Each EFIS selector chooses between two receivers: setting 2 shows receiver 0 or 1, setting 0
  // shows receiver 2 or 3, and another setting shows no pointer.
  const pointer_struct pointers[] = {
      {0, nav.EFIS_1_sel, 2, 61, 62},
      {1, nav.EFIS_2_sel, 2, 63, 64},
      {2, nav.EFIS_1_sel, 0, 65, 66},
      {3, nav.EFIS_2_sel, 0, 67, 68},
  };
  for (const pointer_struct& p : pointers) {
    if (!nav.nav_type[p.rcv] || p.sel[side] != p.want) continue;
    // East offset over north offset gives the true bearing, and the heading is taken off it. A
    // station due east with the aircraft heading 060 is at 90 - 60 = 30 degrees right of the top.
    const float a = static_cast<float>(
        std::atan2(nav.X_nav[p.rcv] - flt[0].dob_x, flt[0].dob_z - nav.Z_nav[p.rcv]) -
        em_fin(flt[0].psi) * con.degtorad);
    // The needle takes unscaled slot pixels, so its position is divided by the size below; a zero
    // or non-finite size must not get that far.
    if (!std::isfinite(a) || !(s > 0.0f)) continue;
    const float deg = a / con.degtorad;
    OLD_plot_INS_needle(L * std::sin(a) / s, L * std::cos(a) / s, deg, p.head);
    OLD_plot_INS_needle(-L * std::sin(a) / s, -L * std::cos(a) / s, deg, p.tail);
  }
  gl.pop_matrix();
}

// The active leg and every later one; a leg starts at the last earlier entry with a position, or
// at the aircraft when there is none (the active entry is the first, or those before it are
// empty).
void em_route(const em_frame_struct& f) {
  const int e0 = std::clamp(nav.fms_next_index, 0, EM_FMS_LAST);
  for (int e = e0; e <= EM_FMS_LAST; ++e) {
    if (!em_has_position(e)) continue;
    // Empty entries are skipped backwards as well, so the line joins real positions. With entry 3
    // active, 1 and 2 empty and 0 set, the first leg runs from 0 to 3.
    int from = e - 1;
    while (from >= 0 && !em_has_position(from)) --from;
    double sdx = 0, sdz = 0, edx = 0, edz = 0;
    if (from < 0)
      em_latlon_offset(flt[0].dob_lat, flt[0].dob_lon, &sdx, &sdz);
    else
      em_latlon_offset(nav.fms_lat[from], nav.fms_lon[from], &sdx, &sdz);
    em_latlon_offset(nav.fms_lat[e], nav.fms_lon[e], &edx, &edz);
    float x1, y1, x2, y2;
    em_project(f, sdx, sdz, &x1, &y1);
    em_project(f, edx, edz, &x2, &y2);
    PANEL_gl().line(51, 1.0f, x1, y1, x2, y2);
  }
}

// How many aircraft slots to look at: the plug-in's answer, bounded by the flight's aircraft and
// the slots the traffic display reads.
int em_traffic_count() {
  // The count includes the user's own aircraft in slot 0, which the traffic loop skips, so at most
  // nine others are shown.
  const int flown = *FM_settings().num_acf;
  const int answer = RENDER_hooks().planes_to_handle(flown);
  return std::clamp(std::min({answer, flown, EM_MAX_TRAFFIC}), 0, ACF_SLOTS);
}

// Traffic symbols and relative heights; answers whether one is close enough to alert.
int em_traffic(const em_frame_struct& f) {
  // Aircraft outside the shown area are passed over before the distance tests, so they raise no
  // alert here.
  int alert = 0;
  for (int p = 1; p < em_traffic_count(); ++p) {
    const double dx = flt[p].dob_x - flt[0].dob_x;
    const double dz = flt[p].dob_z - flt[0].dob_z;
    float mx, my;
    em_project(f, dx, dz, &mx, &my);
    if (!OLD_in_efis(f.x1, f.y1, f.x2, f.y2, mx, my)) continue;
    const float delz = static_cast<float>((flt[p].dob_y - flt[0].dob_y) * con.mtrstoft);
    const float delxy = static_cast<float>(std::sqrt(dx * dx + dz * dz) * con.mtrstonm);
    // The later, tighter test overrides the earlier one. Traffic 400 feet above gets 52 at 6 miles
    // and 51 at 3 miles, and its height label reads 4, in hundreds of feet.
    int col = 43;
    if (std::fabs(delz) < 1000.0f && delxy < 8.0f) col = 52;
    if (std::fabs(delz) < 500.0f && delxy < 4.0f) col = 51;
    if (std::fabs(delz) < 100.0f && delxy < 1.0f && flt[0].onground_any == 0) alert = 1;
    OLD_OGL_string(col, mx - 2, my - 2, "o", EM_NO_WRAP, EM_FONT);
    OLD_OGL_number(col, mx - 8, my - 10, 0.01f * delz, 3, 0, 1, EM_FONT);
  }
  return alert;
}

// The magnetic heading readout above the map: the true heading at rest blending into the track
// at 10 m/s and above.
void em_heading_readout(const em_frame_struct& f) {
  OLD_plot_INS_handle(1, f.y2 + 6, 1);
  const float blended = interp(0.0f, flt[0].psi, 10.0f, flt[0].h_path, flt[0].V_msc);
  // Variation is added to a true heading to get the magnetic one, as for the compass rose. The
  // wrap turns 355 + 10 = 365 into 5.
  const float hdg = fltwrap(blended + env.mag_var, 0.0f, 360.0f);
  OLD_OGL_number(f.color, -8, f.y2 + 4, hdg, 3, 0, 0, EM_FONT);
}

// ---- symbols ------------------------------------------------------------------------------------

// Half the latitude and longitude extent of the loaded region, per planet.
constexpr float EM_LAT_SECS_OS[2] = {1.0f, 3.0f};
constexpr float EM_LON_SECS_OS[2] = {1.5f, 4.5f};

struct em_symbols_struct {
  em_frame_struct f;
  float lat_ref, lon_ref, psi_rotation;
};

// Must be called between begin and end of the quad batch, with the symbol sheet bound: it emits
// bare vertices and its label letters go into the same batch. Positions come from a flat
// projection about the region's centre, not from the conversion em_latlon_offset uses.
void em_sprite(const em_symbols_struct& m, float lat, float lon, int cell, const std::string& label) {
  const em_frame_struct& f = m.f;
  // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it covers half
  // the metres of a degree of latitude. The aircraft's local position is then taken off.
  const float dx = std::cos(lat * con.degtorad) * con.planet_deg_mtrs * (lon - m.lon_ref) -
                   static_cast<float>(flt[0].dob_x);
  const float dz = con.planet_deg_mtrs * (m.lat_ref - lat) - static_cast<float>(flt[0].dob_z);
  const float mx = f.ax + f.ppm * rx3d(dx, dz, m.psi_rotation);
  if (!fltrange(mx, f.x1, f.x2)) return;
  const float my = f.ay - f.ppm * rz3d(dx, dz, m.psi_rotation);
  if (!OLD_in_efis(f.x1, f.y1, f.x2, f.y2, mx, my)) return;
  // Vertices here need the window offset added by hand. Rounding to whole pixels keeps the 14
  // pixel symbol and its letters aligned with the pixel grid.
  const float X = static_cast<float>(intround(mx + mnw.win_x));
  const float Y = static_cast<float>(intround(my + mnw.win_y));
  const old_map_cell_struct& c = OLD_MAP_CELLS[cell];
  const float s1 = c.s1 / OLD_SHEET_PIX, s2 = c.s2 / OLD_SHEET_PIX;
  const float t1 = c.t1 / OLD_SHEET_PIX, t2 = c.t2 / OLD_SHEET_PIX;
  const panel_gl_struct& gl = PANEL_gl();
  gl.tex_coord(s1, t1);
  gl.vertex(X - 7, Y - 7);
  gl.tex_coord(s1, t2);
  gl.vertex(X - 7, Y + 7);
  gl.tex_coord(s2, t2);
  gl.vertex(X + 7, Y + 7);
  gl.tex_coord(s2, t1);
  gl.vertex(X + 7, Y - 7);
  // Centres the label under the symbol at 6 pixels a letter: three letters start 9 pixels left of
  // the centre and end 9 pixels right of it.
  float x = X - 3.0f * static_cast<float>(label.size());
  const float y = Y - 15;
  for (const char ch : label) {
    OLD_OGL_char(x, y, static_cast<unsigned char>(ch), EM_FONT);
    x += 6;
  }
}

// The sign is tested before the cast, as a negative index would otherwise become a huge unsigned
// one.
bool em_index_in(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

// Identifiers are dropped from the 80 mile range up to keep the map readable; em_fix_sprite drops
// them from 40.
void em_nav_sprite(const em_symbols_struct& m, int index, int cell) {
  if (!em_index_in(index, vec_nav.size())) return;
  const vec_nav_struct& r = vec_nav[static_cast<size_t>(index)];
  em_sprite(m, r.lat, r.lon, cell,
            m.f.range < 80 ? em_id(r.nav_id, sizeof r.nav_id) : std::string());
}

void em_fix_sprite(const em_symbols_struct& m, int index) {
  if (!em_index_in(index, vec_fix.size())) return;
  const vec_fix_struct& r = vec_fix[static_cast<size_t>(index)];
  em_sprite(m, r.lat, r.lon, OLD_MAP_FIX,
            m.f.range < 40 ? em_id(r.fix_name, sizeof r.fix_name) : std::string());
}

void em_apt_sprite(const em_symbols_struct& m, int index) {
  if (!em_index_in(index, vec_apt.size())) return;
  const vec_apt_struct& a = vec_apt[static_cast<size_t>(index)];
  // An airport's position is its first runway's: one without runways has none.
  if (a.rwy.empty()) return;
  em_sprite(m, a.rwy[0].lat, a.rwy[0].lon, OLD_MAP_APT, em_id(a.apt_id, sizeof a.apt_id));
}

// Walks a local list 0..max, the max held to the list's own length.
template <class Fn>
void em_walk(const int* list, int max, int len, Fn fn) {
  // max is the last index, not a count: 0 visits one entry and a negative value none. A max of 350
  // on a list of 300 stops at 299.
  const int last = std::min(max, len - 1);
  for (int i = 0; i <= last; ++i) fn(list[i]);
}

// The GPS destination airport: runway sprite, 20 km centreline on the approach side, identifier.
void em_detail_airport(const em_frame_struct& f, int apt) {
  if (!em_index_in(apt, vec_apt.size())) return;
  const vec_apt_struct& a = vec_apt[static_cast<size_t>(apt)];
  if (a.rwy.empty()) return;
  const vec_rwy_struct& rwy = a.rwy[0];
  // A runway direction of 1 means landing the opposite way. With psi_true 90 that gives 270, and
  // the line's far end below comes out 20 km east of the runway, where such an approach begins.
  const float rwy_psi_deg = rwy.psi_true + 180.0f * static_cast<float>(atc.plan_rwy_dir);
  double x1 = 0, y1 = 0, z1 = 0;
  xdob_xyz_with_latlonel(&x1, &y1, &z1, rwy.lat, rwy.lon, flt[0].dob_ele);
  const double psi = rwy_psi_deg * con.degtorad;
  const double x2 = x1 - 20000.0 * std::sin(psi);
  const double z2 = z1 + 20000.0 * std::cos(psi);
  float mx1, my1, mx2, my2;
  em_project(f, x1 - flt[0].dob_x, z1 - flt[0].dob_z, &mx1, &my1);
  em_project(f, x2 - flt[0].dob_x, z2 - flt[0].dob_z, &mx2, &my2);
  if (ins_size > 0.0f)
    OLD_plot_INS_needle(mx1 / ins_size, my1 / ins_size, rwy_psi_deg - f.psi_map, 47);
  PANEL_gl().line(43, 0.5f, mx1, my1, mx2, my2);
  OLD_OGL_string(43, mx1 - 11, my1 - 15, em_id(a.apt_id, sizeof a.apt_id).c_str(), EM_NO_WRAP,
                 EM_FONT);
}

void em_symbols(const em_frame_struct& f) {
  // Minus one when the GPS destination is not an airport; it matches no list entry, so the airport
  // loop then skips nothing.
  const int detail_apt_wrl = nav.gps_type == 1 ? nav.gps_apt_index : -1;
  const int planet = env.planet == 1 ? 1 : 0;
  // The south and west edges plus half the extent give the region's centre: edges 40 and -120 on
  // planet 0 make 41 and -118.5.
  em_symbols_struct m{f, env.lat_sou + EM_LAT_SECS_OS[planet], env.lon_wes + EM_LON_SECS_OS[planet],
                      360.0f - f.psi_map};
  const panel_gl_struct& gl = PANEL_gl();
  gl.setstate(EM_FOG_OFF, EM_ONE_UNIT, EM_LIGHTING_OFF, EM_BLEND, EM_DEPTH_TEST_OFF,
              EM_DEPTH_WRITE_OFF);
  gl.bind_ref(near_tex(), 0, 0);
  gl.color_index(f.color, 1.0f);
  // Everything up to the end call shares one texture and state, so only quads cut from that sheet
  // may be added in between.
  gl.begin(PANEL_GL_QUADS);
  const int use = nav.gps_use_index;
  if (nav.gps_type == 2 && em_index_in(use, vec_nav.size()))
    em_nav_sprite(m, nav.gps_ndb_index, OLD_MAP_NDB);
  if (nav.gps_type == 3 && em_index_in(use, vec_nav.size()))
    em_nav_sprite(m, nav.gps_vor_index, OLD_MAP_VOR);
  if (nav.gps_type == 11 && em_index_in(use, vec_fix.size())) em_fix_sprite(m, nav.gps_fix_index);
  if (nav.EFIS_ndb)
    em_walk(ndb_lcl_to_wrl, ndb_lcl_max, 300, [&](int i) { em_nav_sprite(m, i, OLD_MAP_NDB); });
  if (nav.EFIS_vor)
    em_walk(vor_lcl_to_wrl, vor_lcl_max, 300, [&](int i) { em_nav_sprite(m, i, OLD_MAP_VOR); });
  if (nav.EFIS_fix) em_walk(fix_lcl_to_wrl, fix_lcl_max, 1200, [&](int i) { em_fix_sprite(m, i); });
  if (nav.EFIS_apt)
    em_walk(apt_lcl_to_wrl, apt_lcl_max, 300, [&](int i) {
      // The destination airport is left out here because em_detail_airport draws it with its
      // runway.
      if (i != detail_apt_wrl) em_apt_sprite(m, i);
    });
  gl.end();
  // Comes after the batch is closed, as it draws with lines, needles and strings that are not part
  // of it.
  if (nav.EFIS_apt && detail_apt_wrl >= 0) em_detail_airport(f, detail_apt_wrl);
}

}  // namespace

// Clears the remembered alert, so that the next one sounds again.
void OLD_efis_map_reset_statics() { o_tcas_alert = 0; }

void OLD_update_EFIS_mode() {
  if (!ins_avio) return;
  int* const flags[6] = {&nav.EFIS_wxr, &nav.EFIS_tcas, &nav.EFIS_apt,
                         &nav.EFIS_fix, &nav.EFIS_vor,  &nav.EFIS_ndb};
  for (int k = 0; k < 6; ++k) {
    // Six switches 14 pixels wide, 20 apart, in the order of the flags: the first spans x -58 to
    // -44, the last 42 to 56.
    const float x1 = -58.0f + 20.0f * static_cast<float>(k);
    int& flag = *flags[k];
    if (OLD_but_mouse_region(x1, -9, x1 + 14, 5, 0)) flag = flag ? 0 : 1;
    if (flag) OLD_plot_INS_handle((x1 + 7) * ins_size, -2 * ins_size, 0);
  }
}

int OLD_in_efis(float x1, float y1, float x2, float y2, float x, float y) {
  // Written as a negated test so that NaN coordinates fail it and count as outside.
  if (!(x >= x1 && x <= x2 && y >= y1 && y <= y2)) return 0;
  if (ins_type == EM_ARGUS) return 1;
  // Other maps show a 90 degree wedge opening upward from the bottom centre. At 25 pixels above
  // the bottom edge, x = 20 is inside and x = 30 is not.
  return x <= y - y1 && -x <= y - y1 ? 1 : 0;
}

void OLD_update_EFIS_map() {
  const int t = ins_type;
  // Tested before the avionics switch, so the HSI routine is reached even with the avionics off.
  if (nav.map_mode_is_HSI && em_is_map(t)) {
    OLD_update_DG_HSI();
    return;
  }
  if (!ins_avio) return;
  if (em_is_map(t) && flt[0].fail_stat[EM_FAIL_EFIS2] == FLT_FAILED) return;
  const em_rect_struct* rect = nullptr;
  for (const em_rect_struct& r : EM_RECTS)
    if (r.type == t) rect = &r;
  if (!rect) return;
  if (t == EM_ARGUS) em_argus_controls();

  const float s = ins_size;
  em_frame_struct f{};
  const int sel = nav.map_range_sel;
  // An index outside the table falls back to the shortest range, 10 miles.
  f.range = sel >= 0 && sel <= 6 ? EM_RANGES[sel] : EM_RANGES[0];
  f.x1 = rect->x1 * s;
  f.y1 = rect->y1 * s;
  f.x2 = rect->x2 * s;
  f.y2 = rect->y2 * s;
  int mode = 6;
  if (t == EM_ARGUS) mode = nav.arg_mode >= 7 && nav.arg_mode <= 9 ? nav.arg_mode : 8;
  const float h = f.y2 - f.y1;
  // The share of the map's height that lies below the aircraft: little when looking ahead, half in
  // modes 7 and 9, where it sits in the centre.
  const float below = mode == 6 ? 0.15f : mode == 8 ? 0.25f : 0.5f;
  const float psi = em_fin(flt[0].psi);
  // Mode 9 keeps true north up and turns the aircraft symbol instead.
  f.psi_map = mode == 9 ? 0.0f : psi;
  f.psi_acf = mode == 9 ? psi : 0.0f;
  f.ax = f.x1 + (f.x2 - f.x1) / 2;
  f.ay = f.y1 + below * h;
  // The height above the aircraft covers exactly the range. Type 222 at size 1 is 230 pixels high,
  // so 0.85 * 230 = 195.5 pixels span 40 miles, about 4.9 pixels a mile.
  f.ppm = (1.0f - below) * h / (f.range * con.nmtomtrs);
  f.color = t == EM_ARGUS ? 44 : 43;

  // Drawn first so that the rest lies over it, and before the clip is set, because em_weather ends
  // any clip itself.
  if ((em_full(t) && nav.EFIS_wxr) || t == EM_RADAR) em_weather(f);
  if (t != EM_RADAR) {
    const panel_gl_struct& gl = PANEL_gl();
    gl.scissors(f.x1, f.y1, f.x2 - f.x1, f.y2 - f.y1);
    if (em_full(t)) {
      em_compass(f);
      em_route(f);
    }
    em_symbols(f);
    const int tcas_alert = em_full(t) && nav.EFIS_tcas ? em_traffic(f) : 0;
    if (tcas_alert && !o_tcas_alert) SOUND_set(EM_TCAS_SOUND, 1.0f, 1.0f);
    o_tcas_alert = tcas_alert;
    gl.scissors_end();
    // Waits for the clip to end, since the readout sits above the map's top edge.
    if (em_full(t)) em_heading_readout(f);
  }
  // Last, so the aircraft symbol stays on top. It is also the one thing the radar type adds to the
  // weather.
  if (s > 0.0f) OLD_plot_INS_needle(f.ax / s, f.ay / s, f.psi_acf, t == EM_ARGUS ? 44 : 45);
}
