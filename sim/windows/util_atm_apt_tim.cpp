// The panels shared by the airport (2), weather (4), date and time (5) and combined setup (9)
// windows: the time panel, the airport panel with its top-down runway preview and the aircraft
// box; the weather panel itself lives with the weather window.
#include "sim/windows/util_atm_apt_tim.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "core/zoom.h"
#include "render/plane_preview.h"
#include "scenery/build/rwy_layout.h"
#include "scenery/draw/map_icons.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/menu_commands.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/startwind.h"
#include "shell/text_ids.h"
#include "sim/aviorna_app.h"
#include "sim/windows/windows.h"

// The list's highlighted row, at file scope because the list is run anew each frame and has to
// find the row where it left it.
int apt_list_hilight = 0;

// ---- rules --------------------------------------------------------------------------------------

tim_hm_struct TIM_hours_minutes(float secs) {
  // Infinite or NaN times count as midnight. The sums are done in double: 45296 s gives 12 whole
  // hours, then 754 whole minutes less 720, so 12:34.
  const double s = std::isfinite(secs) ? static_cast<double>(secs) : 0.0;
  // The upper limit is 24 and not 23, so the right end of the time slider reads 24:00 instead of
  // jumping back to 00:00. Negative times are held at 0.
  const double h = std::fmin(std::fmax(std::trunc(s / 3600.0), 0.0), 24.0);
  const double m = std::fmin(std::fmax(std::trunc(s / 60.0) - 60.0 * h, 0.0), 60.0);
  return {static_cast<int>(h), static_cast<int>(m)};
}

std::string TIM_readout(float secs, const char* suffix) {
  const tim_hm_struct hm = TIM_hours_minutes(secs);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d %s", hm.h, hm.m, suffix);
  return buf;
}

// Takes whole months off a day number in which 0 is 1 January. Day 31 uses up January's 31 days
// and gives month 1, day 1: the month counts from 0, as an offset from TXT_TIM_MONTH_FIRST, and
// the day from 1.
tim_month_day_struct TIM_month_day(int d) {
  int sum = 0, m = 0;
  while (m < 12 && sum + days_in_month[m] <= d) sum += days_in_month[m++];
  return {m, d - sum + 1};
}

// One zone for each 15 degrees, rounded to the nearest: longitude -122 gives -8.13, so zone -8.
// Political borders play no part.
int TIM_zone(double lon) {
  if (!std::isfinite(lon)) return 0;
  // The clamp keeps a wild longitude within what the cast to int can hold.
  return static_cast<int>(std::round(std::fmin(std::fmax(lon, -1e6), 1e6) / 15.0));
}

// Local time less the zone's hours, folded into one day. 20:00 in zone -8 is 72000 + 28800 =
// 100800 s, which folds to 14400, or 04:00.
float TIM_zulu_from_local(float locl, double lon) {
  if (!std::isfinite(locl)) return 0.0f;
  double z = static_cast<double>(locl) - 3600.0 * TIM_zone(lon);
  // A result of exactly one day is left as it is, so local 24:00 in zone 0 stays 24:00.
  if (z < 0.0 || z > TIM_DAY_SECS) {
    z = std::fmod(z, static_cast<double>(TIM_DAY_SECS));
    // fmod keeps the sign of its first argument, so a negative remainder needs a day added: 01:00
    // in zone 9 is -28800 s and becomes 57600, or 16:00.
    if (z < 0.0) z += TIM_DAY_SECS;
  }
  return static_cast<float>(z);
}

// Returns the index unchanged, or -1 when it is outside the table or the airport has no runway. A
// result of 0 or more therefore means rwy[0] may be read.
int APT_usable_index(int apt_wrl) {
  if (apt_wrl < 0 || apt_wrl >= static_cast<int>(vec_apt.size())) return -1;
  return vec_apt[apt_wrl].rwy.empty() ? -1 : apt_wrl;
}

float APT_field_elevation(int apt_wrl) {
  const int i = APT_usable_index(apt_wrl);
  return i < 0 ? 0.0f : vec_apt[i].ele;
}

apt_preview_struct APT_preview_view(const std::vector<apt_corner_struct>& corners, float dx_pix,
                                    float dy_pix, float ref_y) {
  apt_preview_struct p;
  for (const apt_corner_struct& c : corners) {
    p.xmin = std::fmin(p.xmin, c.x), p.xmax = std::fmax(p.xmax, c.x);
    p.zmin = std::fmin(p.zmin, c.z), p.zmax = std::fmax(p.zmax, c.z);
  }
  const float ex = p.xmax - p.xmin, ez = p.zmax - p.zmin;
  // The tests are negated so that NaN sizes fail them too. Returning here, before ok is set, also
  // avoids dividing by a zero extent below.
  if (corners.empty() || !(ex > 0.0f) || !(ez > 0.0f) || !std::isfinite(ex) ||
      !std::isfinite(ez) || !(dx_pix > 0.0f) || !(dy_pix > 0.0f))
    return p;
  p.ok = true;
  // How much wider the airport is than the picture, never below 1. In a square picture, 3000 wide
  // by 1000 deep gives 3; an airport deeper than wide gives 1, and its depth alone sets the
  // height.
  p.fit = std::fmax((ex / ez) / (dx_pix / dy_pix), 1.0f);
  p.cam_x = 0.5f * (p.xmin + p.xmax);
  p.cam_z = 0.5f * (p.zmin + p.zmax);
  // The 1.5 goes with the one-third view edges that preview passes: for 3000 by 1000 the height is
  // 1000 * 3 * 1.5 = 4500, and a third of that is 1500, half the width. Change one and the other
  // must follow.
  p.cam_y = ez * p.fit * 1.5f;
  // The far plane grows with the height above the field and has 1000 to spare. The near plane is a
  // fixed fraction of it, which holds the depth range at 10000 to 1 for any airport size.
  p.far_clip = std::sqrt(3.0f) * std::fabs(p.cam_y - ref_y) + 1000.0f;
  p.near_clip = p.far_clip * 0.0001f;
  return p;
}

// Inverse-square law, with rad measured from the body's centre and not from its surface: twice the
// radius gives a quarter of the pull.
float ENV_gravity(float mu, float rad) { return mu / (rad * rad); }

// ---- drawing ------------------------------------------------------------------------------------

namespace util_atm_apt_tim_panels {

constexpr int SUB_STYLE = 13;
constexpr int FRAME_STYLE = 15;
constexpr int READOUT_STYLE = 9;
constexpr int COL_SCALE = 37, COL_READOUT = 38, COL_NAME = 40, COL_NO_FILL = 11;
constexpr float NAME_DX = 275.0f;

const std::string& text(int n) { return stl.text[n]; }

std::string two_digits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

void time_panel(float ox, float oy, bool with_date) {
  // The readouts are taken before the sliders run, so a drag shows in them from the next frame.
  const std::string locl = TIM_readout(mnw.locl_time, "locl");
  const std::string zulu = TIM_readout(mnw.zulu_time, "zulu");
  const tim_month_day_struct md = TIM_month_day(mnw.locl_date_jan1);

  BTN_horz_slider(ox + 36.0f, oy + 200.0f, 500.0f, COL_NO_FILL, 0.0f, TIM_DAY_SECS,
                  mnw.locl_time, 1, "", "");
  // The slider works on a float, so the whole-numbered date goes through this copy and is written
  // back at the end.
  float day = static_cast<float>(mnw.locl_date_jan1);
  if (with_date)
    BTN_horz_slider(ox + 36.0f, oy + 80.0f, 500.0f, COL_NO_FILL, 0.0f, 365.0f, day, 1, "", "");
  BTN_bool(ox + 430.0f, oy + 155.0f, mnw.use_sys_time, text(TXT_TIM_SYS_TIME), 0);
  if (with_date) BTN_bool(ox + 430.0f, oy + 35.0f, mnw.use_sys_time, text(TXT_TIM_SYS_DATE), 0);

  // The 12 sits at ox + 286, the middle of the 500-wide slider that starts at ox + 36. The 6 taken
  // off shifts each label left of its mark.
  for (int h = 0; h <= 24; h += 2)
    OGL_string(COL_SCALE, ox + 286.0f - 6.0f + (h - 12) * 500.0f / 24.0f, oy + 188.0f,
               two_digits(h), OGL_NO_WRAP, CHARSET_MONO);
  if (with_date)
    for (int m = 0; m <= 12; ++m)
      OGL_string(COL_SCALE, ox + 286.0f - 12.0f + (m - 6) * 500.0f / 12.0f, oy + 68.0f,
                 text(TXT_TIM_MONTH_FIRST + m), OGL_NO_WRAP, CHARSET_PROP);

  BTN_frame1(READOUT_STYLE, ox + 105.0f, oy + 158.0f, 150.0f, 0);
  OGL_string(COL_READOUT, ox + 40.0f, oy + 155.0f, locl, OGL_NO_WRAP, CHARSET_MONO);
  OGL_string(COL_READOUT, ox + 120.0f, oy + 155.0f, zulu, OGL_NO_WRAP, CHARSET_MONO);
  if (with_date) {
    BTN_frame1(READOUT_STYLE, ox + 105.0f, oy + 38.0f, 150.0f, 0);
    OGL_string(COL_READOUT, ox + 40.0f, oy + 35.0f, text(TXT_TIM_MONTH_FIRST + md.month),
               OGL_NO_WRAP, CHARSET_PROP);
    OGL_string(COL_READOUT, ox + 60.0f, oy + 35.0f, two_digits(md.day), OGL_NO_WRAP,
               CHARSET_MONO);
    // Clamped before the cast, so the stored day stays within 0 to 365. Without the date controls
    // the stored date is not written at all.
    mnw.locl_date_jan1 = static_cast<int>(std::trunc(std::fmin(std::fmax(day, 0.0f), 365.0f)));
  }
  // Zulu time is derived anew each frame from local time and the longitude of aircraft 0, so here
  // local time is the master and a zulu value set elsewhere is replaced.
  mnw.zulu_time = TIM_zulu_from_local(mnw.locl_time, flt[0].dob_lon);
}

// The runway corners of airport apt_wrl in local coordinates, four per runway.
std::vector<apt_corner_struct> runway_corners(int apt_wrl) {
  std::vector<apt_corner_struct> out;
  const int runways = static_cast<int>(vec_apt[apt_wrl].rwy.size());
  for (int r = 0; r < runways; ++r) {
    float c[4][3] = {};
    // The corners come out relative to the origin in env, so preview has to move that origin
    // before asking for them. Only x and z are kept, as the picture is seen from above.
    build_rwy_layout(apt_wrl, r, c);
    for (const float* p : c) out.push_back({p[0], p[2]});
  }
  return out;
}

void preview(float ox, float oy) {
  BTN_frame2(FRAME_STYLE, ox + 331.0f, oy + 10.0f, 290.0f, 290.0f, "");
  // Checked apart from APT_usable_index so that an airport without runways still gets its name
  // drawn, though no picture.
  if (msc.loc_apt_wrl < 0 || msc.loc_apt_wrl >= static_cast<int>(vec_apt.size())) return;
  const vec_apt_struct& a = vec_apt[msc.loc_apt_wrl];
  OGL_string(COL_NAME, ox + 341.0f, oy + 285.0f, a.apt_name, NAME_DX, CHARSET_PROP);
  if (APT_usable_index(msc.loc_apt_wrl) < 0) return;

  // The scenery origin is borrowed for the picture and put back at the end, whether or not
  // anything could be drawn. An early return added in between would leave the world on the wrong
  // origin.
  const float lat_sou = env.lat_sou, lon_wes = env.lon_wes;
  // The origin moves to the whole degree nearest the first runway, which keeps local coordinates
  // small for an airport far from the aircraft. Corners, reference height and layout must all use
  // this same origin.
  env.lat_sou = static_cast<float>(intround(a.rwy[0].lat));
  env.lon_wes = static_cast<float>(intround(a.rwy[0].lon));
  const std::vector<apt_corner_struct> corners = runway_corners(msc.loc_apt_wrl);
  double rx = 0, ry = 0, rz = 0;
  xdob_xyz_with_latlonel(&rx, &ry, &rz, a.rwy[0].lat, a.rwy[0].lon, a.ele);

  // The viewport needs the window's own position added, whereas the frame and text calls above
  // take coordinates within the window.
  const float x1 = mnw.win_x + ox + 331.0f, y1 = mnw.win_y + oy + 10.0f;
  const float x2 = x1 + 290.0f, y2 = y1 + 290.0f;
  const apt_preview_struct p = APT_preview_view(corners, x2 - x1, y2 - y1, static_cast<float>(ry));
  if (p.ok) {
    zoom.Pmap_x1_pix = x1, zoom.Pmap_y1_pix = y1, zoom.Pmap_x2_pix = x2, zoom.Pmap_y2_pix = y2;
    zoom.Pmap_xc_pix = 0.5f * (x1 + x2), zoom.Pmap_yc_pix = 0.5f * (y1 + y2);
    zoom.Pmap_dx_pix = x2 - x1, zoom.Pmap_dy_pix = y2 - y1;
    zoom.Pmap_osx_mtr = p.cam_x, zoom.Pmap_osz_mtr = p.cam_z;
    ren.view_xyz[0] = p.cam_x, ren.view_xyz[1] = p.cam_y, ren.view_xyz[2] = p.cam_z;
    OGL_viewport(OGL_PASS_3D, -1.0f / 3.0f, -1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f, x1, y1, x2, y2,
                 p.near_clip, p.far_clip, 1.0f);
    // Turns the view straight down. OpenGL applies the last transform to the points first, so they
    // are moved relative to the camera and then rotated.
    glRotatef(-90.0f, -1.0f, 0.0f, 0.0f);
    glTranslatef(-p.cam_x, -p.cam_y, -p.cam_z);
    plot_apt_layout(msc.loc_apt_wrl);
    // Back to the flat pass, which the widgets and text drawn after the picture rely on.
    OGL_viewport(OGL_PASS_2D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
  }
  env.lat_sou = lat_sou, env.lon_wes = lon_wes;
}

// Returns true when a button closed the window: nothing more is drawn this frame.
bool airport_panel(float ox, float oy) {
  const int count = static_cast<int>(vec_apt.size());
  BTN_big_name_list(BTN_LIST_AIRPORTS, ox + 20.0f, oy + 180.0f, 0.0f, 0.0f, msc.loc_apt_wrl,
                    apt_list_hilight, 0, count - 1, C_s_input, nullptr);
  if (BTN_action(ox + 43.0f, oy + 28.0f, 0, 0, text(TXT_APT_CANCEL))) {
    MACIBM_startwind(0, "cancel airport");
    return true;
  }
  if (BTN_action(ox + 247.0f, oy + 28.0f, 0, 0, text(TXT_APT_SELECT))) {
    MACIBM_startwind(0, "select airport");
    return true;
  }
  preview(ox, oy);
  return false;
}

void aircraft_box() {
  // The preview draws the real aircraft 0, so its position, attitude and the view are saved,
  // replaced by a pose at the origin, and restored after drawing. Without the restore the flight
  // would continue from the pose.
  flt_struct& f = flt[0];
  const double x = f.dob_x, y = f.dob_y, z = f.dob_z;
  const float the = f.the, psi = f.psi, phi = f.phi;
  float view[3];
  std::memcpy(view, ren.view_xyz, sizeof view);
  const float final_the = ren.final_the, final_psi = ren.final_psi, final_phi = ren.final_phi;
  f.dob_x = f.dob_y = f.dob_z = 0.0;
  for (float& v : ren.view_xyz) v = 0.0f;
  ren.final_the = ren.final_psi = ren.final_phi = 0.0f;
  f.the = 0.0f;
  // 30 degrees a second, one turn in 12 seconds: 15 s gives 450, so 90. The remainder is taken in
  // double, before the cast to float, so the motion stays smooth after a long run.
  const double turn = std::isfinite(mnw.real_time) ? std::fmod(mnw.real_time * 30.0, 360.0) : 0.0;
  f.psi = f.phi = static_cast<float>(turn < 0.0 ? turn + 360.0 : turn);

  BTN_frame2(FRAME_STYLE, 667.0f, 166.0f, 957.0f - 667.0f, 428.0f - 166.0f, "");
  // Window coordinates, as the frame's: the preview adds the window's origin itself.
  plot_plane_2D(672.0f, 171.0f, 952.0f, 423.0f, 0);

  const veh_struct& v = veh[0];
  // The text swaps between author and description every 4 seconds: at 5 s the quarter is 1.25,
  // which rounds to 1, so the author shows. The wrap at 2.0e6 is an even number, so odd and even
  // stay in step across it.
  const double quarter = std::isfinite(mnw.real_time) ? std::fmod(mnw.real_time * 0.25, 2.0e6) : 0;
  const long k = std::lround(quarter);
  const bool odd = (k % 2) != 0;
  OGL_string(COL_NAME, 677.0f, 413.0f, text(odd ? TXT_QFL_AUTHOR : TXT_QFL_DESCRIP), NAME_DX,
             CHARSET_PROP);
  OGL_string(COL_NAME, 677.0f, 403.0f, odd ? v.author : v.descrip, NAME_DX, CHARSET_PROP);
  OGL_string(COL_NAME, 677.0f, 191.0f, v.path, NAME_DX, CHARSET_PROP);
  // The code may fill its array with no terminator, so its length is bounded by the array's size.
  OGL_string(COL_NAME, 677.0f, 181.0f, std::string(v.ICAO, strnlen(v.ICAO, sizeof v.ICAO)),
             NAME_DX, CHARSET_PROP);

  // Restored before the button below, so the open command meets the true state and anything it
  // changes is not overwritten by the saved values.
  f.dob_x = x, f.dob_y = y, f.dob_z = z;
  f.the = the, f.psi = psi, f.phi = phi;
  std::memcpy(ren.view_xyz, view, sizeof view);
  ren.final_the = final_the, ren.final_psi = final_psi, ren.final_phi = final_phi;
  if (BTN_action(812.0f, 149.0f, 0, 0, text(TXT_QFL_OPEN_ACF)))
    APP_handlemenu(MENU_CMD_OPEN_AIRCRAFT);
}

void panels(int wind) {
  switch (wind) {
    case 2:
      airport_panel(0.0f, 0.0f);
      return;
    case 4:
      WXR_weather_panel(4);
      return;
    case 5:
      time_panel(0.0f, 0.0f, true);
      return;
    case 9: {
      WXR_weather_panel(9);
      float x2 = 0, y2 = 0;
      // The first box reports its top edge in y2 and the second starts there, so the two stay
      // stacked if the height changes.
      BTN_subwin(0.0f, SUB_STYLE, 345.0f, 10.0f, -1.0f, 110.0f, "", x2, y2);
      BTN_subwin(0.0f, SUB_STYLE, 345.0f, y2, -1.0f, -1.0f, "", x2, y2);
      // Without the date half, the lowest controls sit at 155 above the panel's origin, so the
      // origin is put 120 below the window's edge to close the gap.
      time_panel(370.0f, -120.0f, false);
      // A button here has closed the window, so the aircraft box, with its own button, must not
      // run.
      if (airport_panel(336.0f, 428.0f)) return;
      aircraft_box();
      return;
    }
    default:
      return;
  }
}

}  // namespace util_atm_apt_tim_panels

void util_atm_apt_tim(int wind) { util_atm_apt_tim_panels::panels(wind); }
