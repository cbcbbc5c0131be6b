// Window 6: the weights tab sets the payload, fuel, rocket-assist propellant and jettisonable
// load of the user's aircraft and shows balance, total and endurance; the weapons tab arms the
// attachment points and shows the last weapon touched turning in a small 3-D view.
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "aircraft/files/acf_io.h"
#include "aircraft/geometry/engine_kinds.h"
#include "aircraft/load_plane_geo.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "core/win_ids.h"
#include "flightmodel/forces/forces_stages.h"
#include "platform/random.h"
#include "render/plane_details.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/text_ids.h"
#include "shell/ui_texels.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"

// Edits the load of aircraft 0 directly in the vehicle and flight state. The weights tab works out
// masses from that state, draws them on one scale, limits what was dragged and writes it back. The
// weapons tab reads weapon files into the attachment points, has the aircraft's geometry loaded
// again after a change, and hands the point last loaded to the preview. The preview's chosen point
// and pose are kept here between frames, and WGT_turn_preview advances the pose by the frame time.
wgt_preview_struct wgt_preview;

namespace weight_window {

constexpr int FILL_TAB_BAR = 1;
constexpr int COL_OVER = 51, COL_AFT = 52, COL_GOOD = 44;
constexpr float SLIDER_X = 110.0f, SLIDER_DX = 750.0f;
constexpr int WEAPON_FILES = 4;
constexpr int PREVIEW_STYLE = 15;
constexpr int WATT_NAME_BYTES = 40;  // veh_watt_struct::watt_name

// The weapon of point i is loaded and still hangs on the aircraft.
bool carried(const veh_struct& v, int i) {
  // A point without a file name counts as empty whatever its weapon entry holds. The remove button
  // clears the type and leaves the name, so a removed weapon fails the second test and can be
  // loaded again.
  if (v.watt[i].watt_name[0] == '\0') return false;
  const wpn_struct& w = v.wpn[i];
  return w.type != 0 && !(w.free_flyer && w.action_mode);
}

std::string pounds(float kg) {
  std::string s;
  int_to_str(static_cast<int>(std::trunc(kg * con.kgstolbs)), &s, 1, 0);
  return s;
}

void weights_tab() {
  veh_struct& v = veh[0];
  flt_struct& f = flt[0];

  // Derived values.
  const float max_weight_disp = 1.5f * v.m_max;
  float m_fuel012 = f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2];
  // Propellant mass per second of burn, which turns the seconds left into a mass: thrust 9810 and
  // jato_sfc 3.6 with g 9.81 give 1 kg per second, so 14 seconds are 14 kg.
  const float jato_rate = v.jato_thrust * v.jato_sfc / 3600.0f / con.g;
  float m_jato = f.jato_left * jato_rate;
  const float m_jato_max = v.jato_dur * jato_rate;
  float m_weapons = 0.0f;
  for (int i = 0; i < ACF_WATTS; ++i)
    if (carried(v, i)) m_weapons += v.wpn[i].added_mass + v.wpn[i].total_weapon_mass_now;

  // Summed before the sliders are drawn, so a drag reaches this total on the next frame.
  f.m_total = v.m_empty + f.m_fixed + m_fuel012 + f.m_jettison + m_jato + m_weapons;

  // The balance slider reaches a quarter of average_MAC_acf past each limit, so that a balance out
  // of limits can still be shown, in the over colour.
  const float z_fwd = v.cgZ_fwd - v.average_MAC_acf / 4.0f;
  const float z_aft = v.cgZ_aft + v.average_MAC_acf / 4.0f;
  const int wgt_col = f.m_total > v.m_max ? COL_OVER : COL_GOOD;
  const int bal_col = (f.cgz_ref_to_default > v.cgZ_aft || f.cgz_ref_to_default < v.cgZ_fwd)
                          ? COL_OVER
                          : (f.cgz_ref_to_default > 0.0f ? COL_AFT : COL_GOOD);

  std::string inches;
  // Metres to feet to inches, cut toward zero: 0.1 m reads 3.
  int_to_str(static_cast<int>(std::trunc(f.cgz_ref_to_default * con.mtrstoft * 12.0f)), &inches,
             1, 0);
  BTN_horz_slider(SLIDER_X, 560.0f, SLIDER_DX, bal_col, z_fwd, z_aft, f.cgz_ref_to_default, 1,
                  stl.text[TXT_WGT_BALANCE], inches);
  // The slider gets a copy, so nothing it does to its argument can reach the aircraft's empty
  // weight.
  float empty = v.m_empty;
  BTN_horz_slider(SLIDER_X, 510.0f, SLIDER_DX, COL_GOOD, 0.0f, max_weight_disp, empty, 0,
                  stl.text[TXT_WGT_EMPTY], pounds(v.m_empty));
  BTN_horz_slider(SLIDER_X, 460.0f, SLIDER_DX, COL_GOOD, 0.0f, max_weight_disp, f.m_fixed, 1,
                  stl.text[TXT_WGT_PAYLOAD], pounds(f.m_fixed));

  // Remembered here but spread over the tanks further down, after the tank sliders and their
  // limits have run; otherwise those would act on the new amounts in the same frame.
  const int fuel_dragged =
      BTN_horz_slider(SLIDER_X, 410.0f, SLIDER_DX, COL_GOOD, 0.0f, max_weight_disp, m_fuel012, 1,
                      stl.text[TXT_WGT_FUEL_TOTAL], pounds(m_fuel012));
  // Needed because the slider's scale is set by the maximum weight and can reach past the fuel
  // capacity.
  m_fuel012 = fltlim(m_fuel012, 0.0f, v.m_fuel_tot);

  for (int i = 0; i < ACF_TANKS; ++i) {
    if (v.num_tanks >= i + 1)
      BTN_horz_slider(SLIDER_X, 360.0f - 50.0f * i, SLIDER_DX, COL_GOOD, 0.0f, max_weight_disp,
                      f.m_fuel[i], 1, stl.text[TXT_WGT_TANK], pounds(f.m_fuel[i]));
    // Runs for hidden tanks too. With a capacity of 400 kg and a tank_rat of 0.25 the tank holds
    // at most 100 kg.
    f.m_fuel[i] = fltlim(f.m_fuel[i], 0.0f, v.m_fuel_tot * v.tank_rat[i]);
  }

  if (m_jato_max > 0.1f)
    BTN_horz_slider(SLIDER_X, 210.0f, SLIDER_DX, COL_GOOD, 0.0f, max_weight_disp, m_jato, 1,
                    stl.text[TXT_WGT_JATO], pounds(m_jato));
  m_jato = fltlim(m_jato, 0.0f, m_jato_max);

  if (v.m_jettison > 0.1f)
    BTN_horz_slider(SLIDER_X, 160.0f, SLIDER_DX, COL_GOOD, 0.0f, max_weight_disp, f.m_jettison,
                    1, stl.text[TXT_WGT_JETTISON], pounds(f.m_jettison));
  f.m_jettison = fltlim(f.m_jettison, 0.0f, v.m_jettison);

  BTN_horz_slider(SLIDER_X, 110.0f, SLIDER_DX, wgt_col, 0.0f, max_weight_disp, f.m_total, 0,
                  stl.text[TXT_WGT_TOTAL], pounds(f.m_total));
  float max_shown = v.m_max;
  BTN_horz_slider(SLIDER_X, 60.0f, SLIDER_DX, wgt_col, 0.0f, max_weight_disp, max_shown, 0,
                  stl.text[TXT_WGT_MAXIMUM], pounds(v.m_max));

  BTN_display_number(900.0f, 410.0f, util_hours_fuel(), 4, 1, "|-(hr)");

  // Turns the limited mass back into seconds, the form in which the flight state keeps it: half
  // the full mass with a jato_dur of 14 gives 7 seconds.
  f.jato_left = interp(0.0f, 0.0f, m_jato_max, v.jato_dur, m_jato);

  // A drag of the total overrides the single tanks: 100 kg over ratios 0.5, 0.25 and 0.25 becomes
  // 50, 25 and 25. The total was already limited to the capacity, so no tank exceeds its share.
  if (fuel_dragged)
    for (int i = 0; i < v.num_tanks && i < ACF_TANKS; ++i)
      f.m_fuel[i] = m_fuel012 * v.tank_rat[i];

  if (v.jett_is_slung) {
    float feet = f.jett_len * con.mtrstoft;
    BTN_flt_range(960.0f, 160.0f, feet, 3, 0, 5.0f, 500.0f, stl.text[TXT_WGT_SLING]);
    f.jett_len = feet * con.fttomtrs;
  }
}

// Reads the weapon of point i by its name (the aircraft's folder, then the common one).
void read_weapon(int i) {
  std::string folder;
  load_weapon(0, i, veh[0].watt[i].watt_name, &folder, 0);
}

// The file chooser of point i: a std::string copy, since the chooser may return names the
// 40-byte field cannot hold. Returns 1 when it was used (chosen or cancelled).
int choose_weapon(int i, float x, float y) {
  veh_watt_struct& w = veh[0].watt[i];
  std::string name = w.watt_name, path;
  if (!BTN_select_file(x, y, name, path, WEAPON_FILES, OPENSAVE_WIN_OPEN,
                       stl.text[TXT_WGT_WPN_FILE]))
    return 0;
  if (BTN_select_file_chosen()) {
    // The field needs room for the terminating zero, so 39 characters fit and 40 are refused.
    // Cutting the name instead would make it point at a different file.
    if (name.size() >= static_cast<size_t>(WATT_NAME_BYTES))
      __MACIBM_alert(mnw.top_win, "This weapon file name is too long for its attachment point.",
                     name, "The point keeps its weapon file.", "", ALERT_WARN, "weight_window",
                     __LINE__);
    else
      std::snprintf(w.watt_name, sizeof w.watt_name, "%s", name.c_str());
  }
  return 1;
}

void preview() {
  wgt_preview_struct& p = wgt_preview;
  // Must come before the depth clear below, because glClear leaves the depth buffer alone while
  // depth writes are off.
  OGL_setstate(fog_off, 1, lit_on, blend_on, depth_test_on, depth_write_on);
  OGL_setcolorINDEX(UI_COL_WHITE, 1.0f);
  OGL_viewport(3, -1.5f, -1.5f, 1.5f, 1.5f, mnw.win_x + 10.0f, mnw.win_y + 366.0f,
               mnw.win_x + mnw.win_dx - 10.0f, mnw.win_y + mnw.win_dy - 62.0f, 1.0f, 100.0f,
               1.0f);
  glClear(GL_DEPTH_BUFFER_BIT);
  const GLfloat ambient[] = {0.3f, 0.3f, 0.3f, 1.0f};
  const GLfloat diffuse[] = {0.7f, 0.7f, 0.7f, 1.0f};
  // The fourth component of 0 makes this a directional light, with the same direction at every
  // point of the weapon.
  const GLfloat position[] = {0.0f, 0.0f, 1.0f, 0.0f};
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_POSITION, position);

  WGT_turn_preview(p, mnw.real_time, mnw.prd_UI);

  // Guards the array index, so a preview with no valid point chosen draws nothing.
  if (p.en_disp >= 0 && p.en_disp < ACF_WATTS) {
    wpn_struct& w = veh[0].wpn[p.en_disp];
    // The pose goes into the aircraft's own weapon entry, not a copy, because plot_weapon is told
    // just the aircraft and the point.
    w.x = 0.0f, w.y = 0.0f, w.z = -5.0f;
    w.psi_wrl = p.psi, w.the_wrl = 0.0f, w.phi_wrl = p.phi;
    if (w.type != 0) plot_weapon(0, p.en_disp);
  }
  OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

void weapons_tab() {
  BTN_frame2(PREVIEW_STYLE, 10.0f, 366.0f, mnw.win_dx - 20.0f, mnw.win_dy - 428.0f,
             stl.text[TXT_WGT_PREVIEW]);

  // Reads the files of all named points first and loads the geometry once after them, rather than
  // once per weapon.
  if (BTN_action(mnw.win_dx / 2.0f, 338.0f, 0, 0, stl.text[TXT_WGT_RELOAD])) {
    for (int i = 0; i < ACF_WATTS; ++i)
      if (veh[0].watt[i].watt_name[0] != '\0') read_weapon(i);
    flt[0].swdi_rat = 0.0f;
    update_def_angles(0);
    load_plane_geo(1, 0, 0, 0);
  }

  for (int i = 0; i < ACF_WATTS; ++i) {
    if (veh[0].watt[i].watt_name[0] == '\0') continue;
    // Two columns, filled row by row: point 5 stands in the right column, 50 pixels below the
    // first row.
    const float ox = (i % 2) * 451.0f;
    const float oy = -25.0f * (i / 2);
    bool load = false;
    if (carried(veh[0], i)) {
      if (BTN_action(72.0f + ox, 303.0f + oy, 0, 0, stl.text[TXT_WGT_REMOVE]))
        veh[0].wpn[i].type = 0;
    } else if (BTN_action(72.0f + ox, 303.0f + oy, 0, 0, stl.text[TXT_WGT_LOAD])) {
      load = true;
    }
    // Called for each named point, since the chooser has to be drawn. A cancelled choice also
    // returns 1, so it reads the present file again and shows that weapon in the preview.
    if (choose_weapon(i, 159.0f + ox, 299.0f + oy)) load = true;
    if (load) {
      wgt_preview.en_disp = i;
      read_weapon(i);
      load_plane_geo(1, 0, 0, 0);
    }
  }

  preview();
}

}  // namespace weight_window

void WGT_turn_preview(wgt_preview_struct& p, float real_time, float prd_ui) {
  const bool settled =
      std::fabs(p.psi - p.targ_psi) < 0.01f && std::fabs(p.phi - p.targ_phi) < 0.01f;
  // While the weapon is turning, the next turn keeps being put off, so it rests for about a second
  // after arriving before a new target is drawn.
  if (!settled) {
    p.next_time = real_time + 1.0f;
  } else if (real_time > p.next_time) {
    const float u = static_cast<float>(PLAT_rand()) / 32767.0f;
    const float s = 2.0f * static_cast<float>(PLAT_rand()) / 32767.0f - 1.0f < 0.0f ? -1.0f : 1.0f;
    // Half of the draws turn psi by 180 degrees and the rest turn phi by 90, in either direction.
    if (u < 0.5f)
      p.targ_psi = fltwrap(p.targ_psi + 180.0f * s, 0.0f, 360.0f);
    else
      p.targ_phi = fltwrap(p.targ_phi + 90.0f * s, -180.0f, 180.0f);
  }
  const float step = 30.0f * prd_ui;
  // Moves a tenth of the way, at most 30 degrees per second: with a frame of 0.02 s the step is
  // 0.6 degrees until 6 remain, then it eases out. The difference is not wrapped, so from 270 to a
  // target of 90 it turns down through 180.
  p.psi += fltlim(0.1f * (p.targ_psi - p.psi), -step, step);
  p.phi += fltlim(0.1f * (p.targ_phi - p.phi), -step, step);
  p.psi = fltwrap(p.psi, 0.0f, 360.0f);
  p.phi = fltwrap(p.phi, -180.0f, 180.0f);
}

float util_hours_fuel() {
  const veh_struct& v = veh[0];
  float ff_kg_per_hour = 0.0f;
  // Adds up the flow of the engines from their maximum ratings and fixed weights, not from the
  // present throttle. The first matching kind decides, and an engine of no known kind adds
  // nothing.
  for (int e = 0; e < v.num_engines && e < ACF_ENGINES; ++e) {
    const int t = v.engn[e].engn_type;
    float rate = 0.0f, weight = 0.0f;
    if (t == 3) {
      // electric: burns no fuel
    } else if (en_is_roc(0, e)) {
      rate = v.SFC_max[e] * v.rock_max_opt;
      weight = 1.0f;
    } else if (en_is_jet(0, e)) {
      // A burner triples the flow. The weight is 0.2625, so a rate of 1 kg per second counts as
      // 945 kg per hour, and 1890 kg of fuel would last 2 hours.
      rate = v.SFC_max[e] * v.thrust_max * (v.burner_inc > 1.0f ? 3.0f : 1.0f);
      weight = 0.35f * 0.75f;
    } else if (en_is_prop(0, e)) {
      rate = v.SFC_max[e] * v.power_max;
      weight = 0.65f;
    }
    ff_kg_per_hour += rate * weight * 3600.0f;
  }
  // Avoids dividing by zero when no engine burns fuel, as with electric engines alone; 999.9 then
  // stands for no limit.
  if (ff_kg_per_hour < 0.001f) return 999.9f;
  return (flt[0].m_fuel[0] + flt[0].m_fuel[1] + flt[0].m_fuel[2]) / ff_kg_per_hour;
}

void manage_wgt() {
  BTN_fillwin(1, weight_window::FILL_TAB_BAR);
  BTN_tab(0, 0, stg.wgtW_tab, 0, stl.text[TXT_WGT_TAB_WEIGHTS]);
  BTN_tab(1, 0, stg.wgtW_tab, 1, stl.text[TXT_WGT_TAB_WEAPONS]);
  if (stg.wgtW_tab == 0) weight_window::weights_tab();
  if (stg.wgtW_tab == 1) weight_window::weapons_tab();
}
