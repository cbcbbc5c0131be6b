// The legacy annunciators, small gauges, ECAM pages and engine, fuel and temperature gauges.
#include "panel/legacy/old_systems.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "aircraft/std_atmosphere.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/dashbool.h"
#include "panel/hot_spots.h"
#include "panel/legacy/old_air_data.h"
#include "panel/legacy/old_prims.h"
#include "panel/legacy/old_systems_internal.h"
#include "panel/legacy/old_tapes.h"
#include "panel/legacy/old_text.h"
#include "panel/panel_gl.h"
#include "panel/panel_settings.h"
#include "panel/panel_utils.h"
#include "panel/rockets.h"

namespace {

constexpr int OSY_OUTLINE_COL = 52;
constexpr float OSY_OUTLINE_ALPHA = 0.5f;
constexpr int OSY_WHITE = 43, OSY_GREEN = 44, OSY_RED = 51, OSY_YELLOW = 52, OSY_BLUE = 53,
              OSY_GREY = 61;
constexpr int OSY_ECAM_FONT = 110;
constexpr int OSY_EXT_TANK_WEAPON = 23;

// A zero, negative or non-finite slot size counts as 1, because osy_pointer divides by this value.
float osy_size() { return ins_size > 0.0f && std::isfinite(ins_size) ? ins_size : 1.0f; }
float osy_fin(float v) { return std::isfinite(v) ? v : 0.0f; }
// A non-finite value lands on lo whatever its sign, so plus infinity reads as the low end and not
// the high one.
float osy_lim(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }
int osy_side() { return ins_emer01 ? 1 : 0; }

// The record of engine `en`, or a zeroed one for an index outside the aircraft's engines.
const flt_engn_struct& osy_engine(int en) {
  // Callers get a reference in every case, so pages can read e.g. engine 1 of a single-engine
  // aircraft without a check of their own and simply show zeros.
  static const flt_engn_struct none{};
  if (en < 0 || en >= static_cast<int>(flt[0].engn.size())) return none;
  return flt[0].engn[en];
}

// The aircraft's engine count is held to the records that exist in flt[0].engn, so loops bounded
// by this may index that array directly.
int osy_engines() {
  return std::clamp(veh[0].num_engines, 0, static_cast<int>(flt[0].engn.size()));
}

// A box in slot pixels (scaled, relative to the origin) tested like the click primitives.
bool osy_in_px(float x1, float y1, float x2, float y2) {
  // The outline comes before the menu test, so hot spots stay marked while an open menu blocks the
  // clicks.
  if (msc.show_hotspots)
    PANEL_gl().framerect(OSY_OUTLINE_COL, OSY_OUTLINE_ALPHA, x1, y1, x2 - x1, y2 - y1);
  if (mnw.menu_up != -1) return false;
  // The mouse is made relative to the slot's origin but not divided by its size, which is why
  // callers multiply their box by osy_size() first. Points on the edge count as inside.
  const float rx = mnw.mx - mnw.win_x, ry = mnw.my - mnw.win_y;
  return x1 <= rx && rx <= x2 && y1 <= ry && ry <= y2;
}

// ---- annunciators -------------------------------------------------------------------------------

struct osy_ann_struct {
  // The instrument number, the index into ann_code, and whether that entry has to be decoded per
  // engine with get_ann_code_eng.
  int type;
  int code;
  bool per_engine;
};
constexpr osy_ann_struct OSY_ANNS[] = {
    {377, 0, false},  {379, 2, false},  {381, 3, false},  {383, 4, false},  {384, 5, false},
    {385, 6, false},  {386, 7, false},  {387, 13, true},  {388, 14, true},  {389, 10, true},
    {390, 11, true},  {391, 12, true},  {392, 17, true},  {393, 15, true},  {394, 16, true},
};

// ---- cabin pressure -----------------------------------------------------------------------------

// A cabin setting knob centred at (cx, cy) with its box: the change a click or a hold gives.
float osy_cabin_knob(float cx, float cy, float x1, float y1, float x2, float y2, float step,
                     float rate) {
  // The result is signed by the half under the mouse, and is zero outside the box or on the
  // dividing line. The cursor changes on hover alone, before any press.
  if (!OLD_in_ins_box(x1, y1, x2, y2)) return 0.0f;
  const int side = OLD_knob_side(cx, cy);
  if (side == 0) return 0.0f;
  mnw.cursor_type = side > 0 ? CURSOR_KNOB_UP_LARGE : CURSOR_KNOB_DOWN_LARGE;
  float inc = 0.0f;
  if (mnw.mouse_clicked) inc = step;
  // A hold replaces the click step and does not add to it. A rate of 250 with a 0.02 s frame gives
  // 5 units that frame, so the speed does not depend on the frame rate.
  if (mnw.delay_dragging) inc = rate * mnw.prd_FM;
  return static_cast<float>(side) * inc;
}

float osy_std_rho_ft(float ft) { return find_standard_rho(env.planet, ft * con.fttomtrs); }

// ---- ECAM ---------------------------------------------------------------------------------------

// The shell's lines and boxes add the slot's origin themselves: positions stay slot-relative.
void osy_line(int col, float x1, float y1, float x2, float y2) {
  PANEL_gl().line(col, 1.0f, x1, y1, x2, y2);
}
void osy_frame(int col, float x, float y, float dx, float dy) {
  PANEL_gl().framerect(col, 1.0f, x, y, dx, dy);
}
void osy_fill(int col, float x, float y, float dx, float dy) {
  PANEL_gl().fillrect(col, 1.0f, x, y, dx, dy);
}
void osy_text(int col, float x, float y, const char* s, float dx = 9999.0f) {
  OLD_OGL_string(col, x, y, s, dx, OSY_ECAM_FONT);
}
// A pointer on an ECAM scale at page position (x, y); the needle primitive scales positions, so
// they are handed over divided by the slot's size.
void osy_pointer(float x, float y) {
  const float sz = osy_size();
  OLD_plot_INS_needle(x / sz, y / sz, 0.0f, 38);
}

// Out-of-range items count as working. The failure page relies on this: its rows with a single
// item pass -1 as the second one.
bool osy_failed(int item) {
  return item >= 0 && item < FLT_FAIL_ITEMS && flt[0].fail_stat[item] == FLT_FAILED;
}

void osy_ecam_fuel() {
  const int engines = std::min(osy_engines(), 8);
  if (engines < 1) return;
  const flt_struct& f = flt[0];
  const float k = con.kgstolbs;
  float y = 48.0f;
  // Each call prints one line and moves y down by 10, so the order of the calls is the layout of
  // the page.
  auto row = [&](const char* label, float value, int dig, int dec) {
    osy_text(OSY_BLUE, -65.0f, y, label);
    OLD_OGL_number(OSY_BLUE, -5.0f, y, value, dig, dec, 0, OSY_ECAM_FONT);
    y -= 10.0f;
  };
  // The total covers the three tanks listed on the page, and endurance and range below are worked
  // out from it.
  const float fuel = f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2];
  row("FUEL 1:\t\t\t LB", f.m_fuel[0] * k, 6, 0);
  row("FUEL 2:\t\t\t LB", f.m_fuel[1] * k, 6, 0);
  row("FUEL 3:\t\t\t LB", f.m_fuel[2] * k, 6, 0);
  row("FUEL TOT:\t\t  LB", fuel * k, 6, 0);
  y -= 10.0f;
  float flow = 0.0f;
  for (int e = 0; e < engines; ++e) {
    const std::string label = "FF #" + std::to_string(e + 1) + ":\t\t\t  PPH";
    row(label.c_str(), f.engn[e].FF_kgs * k * 3600.0f, 6, 0);
    flow += f.engn[e].FF_kgs;
  }
  // The floor on the flow avoids a division by zero with the engines stopped; endurance then just
  // becomes very large. With 360 kg left and 0.05 kg/s the result is 7200 s, or 2 hours.
  const float hours = fuel / std::max(flow, 0.000001f) / 3600.0f;
  row("ENDURANCE:\t\t HR", hours, 3, 1);
  row("RANGE:\t\t\t  NM", hours * f.V_msc * con.msctokts, 5, 0);
  row("WEIGHT:\t\t\t LB", f.m_total * k, 6, 0);
}

void osy_ecam_controls() {
  const flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  // Each row is x, y, width and height. The coloured fills further down start two units in from
  // these corners, e.g. the slat fill at (-63, 45) inside the frame at (-65, 43), so move both
  // together.
  const float outlines[8][4] = {{-68, 27, 63, 22}, {-1, 27, 63, 22}, {-65, 43, 57, 6},
                                {2, 43, 57, 6},    {-52, 36, 19, 6}, {27, 36, 19, 6},
                                {-52, 27, 47, 8},  {-1, 27, 47, 8}};
  for (const auto& o : outlines) osy_frame(OSY_BLUE, o[0], o[1], o[2], o[3]);
  const char* labels[3] = {"AILERON ", "RUDDER  ", "ELEVATOR"};
  for (int r = 0; r < 3; ++r) {
    // The rows sit at 15, -7 and -29. The pointers at the end of this function are placed 9 below
    // each, at 6, -16 and -38, and must keep the order of the labels.
    const float y = 15.0f - 22.0f * static_cast<float>(r);
    osy_line(OSY_BLUE, -70.0f, y, 70.0f, y);
    osy_line(OSY_BLUE, -10.0f, y - 4.0f, 50.0f, y - 4.0f);
    osy_line(OSY_BLUE, -10.0f, y - 6.0f, 50.0f, y - 6.0f);
    for (float x : {-10.0f, 19.0f, 48.0f}) osy_fill(OSY_BLUE, x, y - 4.0f, 3.0f, 3.0f);
    osy_text(OSY_BLUE, -67.0f, y - 10.0f, labels[r], 99.0f);
  }
  if (v.slat_EQ && f.slat_rat > 0.01f) {
    // Slats are yellow until practically fully out, whereas flaps below are yellow while they
    // differ from the position the handle asks for, so a steady partial flap setting is green.
    const int col = f.slat_rat < 0.99f ? OSY_YELLOW : OSY_GREEN;
    osy_fill(col, -63.0f, 45.0f, 54.0f, 3.0f);
    osy_fill(col, 4.0f, 45.0f, 54.0f, 3.0f);
  }
  if (v.flap_EQ && f.fla1_rat > 0.01f) {
    const int col = std::fabs(f.fla1_rat - f.handle_rat_req) > 0.01f ? OSY_YELLOW : OSY_GREEN;
    osy_fill(col, -50.0f, 29.0f, 44.0f, 5.0f);
    osy_fill(col, 1.0f, 29.0f, 44.0f, 5.0f);
  }
  if (v.sbrk_EQ && f.sbrk_rat > 0.01f) {
    osy_fill(OSY_GREEN, -50.0f, 38.0f, 16.0f, 3.0f);
    osy_fill(OSY_GREEN, 29.0f, 38.0f, 16.0f, 3.0f);
  }
  // Full travel either way moves the pointer 30 units from the centre mark at 20, which covers the
  // drawn scale from -10 to 50.
  osy_pointer(20.0f + 30.0f * osy_lim(f.FC_roll, -1.0f, 1.0f), 6.0f);
  osy_pointer(20.0f + 30.0f * osy_lim(f.FC_hdng, -1.0f, 1.0f), -16.0f);
  osy_pointer(20.0f + 30.0f * osy_lim(f.FC_ptch, -1.0f, 1.0f), -38.0f);
}

void osy_ecam_hydraulics() {
  const flt_struct& f = flt[0];
  for (int r = 0; r < 2; ++r) {
    const float y = 12.0f - 18.0f * static_cast<float>(r);
    osy_line(OSY_WHITE, -70.0f, y - 2.0f, 70.0f, y - 2.0f);
    osy_line(OSY_WHITE, -70.0f, y, 70.0f, y);
    const struct {
      int col;
      float x1, x2;
    } bands[] = {{OSY_RED, 8, 68}, {OSY_YELLOW, 23, 63}, {OSY_GREEN, 38, 58}};
    for (const auto& b : bands) {
      osy_line(b.col, b.x1, y - 4.0f, b.x2, y - 4.0f);
      osy_line(b.col, b.x1, y - 6.0f, b.x2, y - 6.0f);
    }
  }
  const int engines = osy_engines();
  const int kind0 = !veh[0].engn.empty() ? veh[0].engn[0].engn_type : 0;
  // Both pumps read as running unless an engine says otherwise: with no engines, or a first engine
  // of type 6 or 7, N1 is not consulted.
  bool pump1 = true, pump2 = true;
  if (engines > 0 && kind0 != 6 && kind0 != 7) {
    pump1 = osy_engine(0).N1 > 10.0f;
    // A single engine drives both lines; with two or more, pump 2 follows the second engine.
    pump2 = engines == 1 ? pump1 : osy_engine(1).N1 > 10.0f;
  }
  osy_text(pump1 ? OSY_GREY : OSY_RED, -68.0f, 40.0f, "HYDRAULIC PUMP 1");
  osy_text(pump2 ? OSY_GREY : OSY_RED, -68.0f, 30.0f, "HYDRAULIC PUMP 2");
  osy_text(*FM_settings().RAT_on ? OSY_YELLOW : OSY_GREY, -68.0f, 20.0f, "RAM AIR TURBINE ON");
  // The pressure ratio 0..1 spans 9 to 62 along the bands, so 0.5 puts the pointer at 35.5, in the
  // yellow and just short of the green that starts at 38.
  osy_pointer(9.0f + 53.0f * osy_lim(f.hyd_press[0], 0.0f, 1.0f), 0.0f);
  osy_pointer(9.0f + 53.0f * osy_lim(f.hyd_press[1], 0.0f, 1.0f), -18.0f);
}

void osy_ecam_failures() {
  const veh_struct& v = veh[0];
  float y = 48.0f;
  // A row turns red when either of its two items has failed; rows for a single part leave b at -1,
  // which osy_failed reports as working.
  auto left = [&](const char* label, int a, int b = -1) {
    osy_text(osy_failed(a) || osy_failed(b) ? OSY_RED : OSY_GREY, -68.0f, y, label);
    y -= 10.0f;
  };
  left("AILERONS", 326, 327);
  left("ELEVATORS", 328, 329);
  left("RUDDERS", 330, 331);
  left("L FLAP", 335);
  left("R FLAP", 336);
  left("SLATS", 351);
  if (!v.skid_EQ) {
    left("NOSE GEAR", 339);
    left("LEFT GEAR", 340);
    left("RIGHT GEAR", 341);
  }
  left("ANTI-ICE", 352);
  if (v.hydraulic_sys) left("HYD SYSTEM", 364);
  left("S.A.S.", 354);
  // The right column has room for four engines: three groups of four rows run from 48 down to -62.
  // Each group's items are consecutive, so OIL PRES #3 is item 424.
  const int engines = std::clamp(v.num_engines, 0, 4);
  y = 48.0f;
  const struct {
    const char* name;
    int first;
  } groups[] = {{"ENGINE #", 374}, {"OIL PRES #", 422}, {"REVERSE #", 406}};
  for (const auto& g : groups)
    for (int i = 0; i < engines; ++i) {
      const std::string label = g.name + std::to_string(i + 1);
      osy_text(osy_failed(g.first + i) ? OSY_RED : OSY_GREY, 2.0f, y, label.c_str());
      y -= 10.0f;
    }
}

// The rotorcraft data screen (267): a page of labelled values.
void osy_ecam_carter() {
  const flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  const flt_engn_struct& e0 = osy_engine(0);
  const flt_engn_struct& e1 = osy_engine(1);
  const float rpm = con.rsctorpm;
  const float semilen = v.wing.size() > 1 ? v.wing[1].semilen_SEG : 0.0f;
  // The blade tip speed, from the second engine's propeller rate and the second wing's
  // semi-length; without that wing the length is zero.
  float tip = e1.tacrad_PROP * semilen;
  // A stopped rotor would make mu divide by zero, so a tip speed near zero is pushed out to 0.1
  // with its sign kept. At 50 m/s and a tip speed of 200 m/s, mu is 0.25.
  if (tip >= -0.1f && tip <= 0.1f) tip = tip < 0.0f ? -0.1f : 0.1f;
  const float anem = f.AV_msc * con.msctokts * con.nm_to_sm;
  const float mu = f.V_msc / tip;
  float y = 40.0f;
  auto row = [&](const char* label, float value, int dig, int dec) {
    osy_text(OSY_WHITE, -70.0f, y, label);
    // The number starts after its label at 6 units a character: the 18 characters of "Hi Pressure
    // Fuel  " put it at 44. Trailing blanks in the labels therefore set the column and must not be
    // trimmed.
    const float x = -64.0f + 6.0f * static_cast<float>(std::char_traits<char>::length(label));
    OLD_OGL_number(OSY_WHITE, x, y, osy_fin(value), dig, dec, 1, OSY_ECAM_FONT);
    y -= 10.0f;
  };
  // This page shares nav.mode_ecam with the other ECAM screens, so choosing a page there also
  // changes the one shown here.
  switch (nav.mode_ecam) {
    case 0:
      row("Engine RPM\t\t  ", e0.tacrad_ENGN * rpm, 4, 0);
      row("Oil Pressure\t\t", e0.OILP * 60.0f, 4, 0);
      row("Hi Pressure Fuel  ", v.max_OILP * e0.OILP, 4, 0);
      row("Lo Pressure Fuel  ", v.max_OILP * e0.OILP * 0.25f, 4, 0);
      row("Alternator L Amps ", e0.bat_amp * 20.0f, 4, 0);
      row("Alternator R Amps ", e0.bat_amp * 20.0f, 4, 0);
      row("Charging Amps\t  ", e0.bat_amp * 40.0f, 4, 0);
      row("Rotor Lift\t\t  ", e1.thrust * con.ntntolbs, 4, 0);
      row("Battery Voltage\t", 14.0f, 4, 0);
      return;
    case 1:
      row("Airspeed Anem\t  ", anem, 4, 0);
      row("Mu\t\t\t\t\t ", mu, 4, 3);
      // The two blade angles are at right angles to each other, so they combine as a root of
      // squares: 3 and 4 degrees show as 5.
      row("Rotor Flapping\t ",
          std::sqrt(e1.cyclic_elev_blad_alph * e1.cyclic_elev_blad_alph +
                    e1.cyclic_ailn_blad_alph * e1.cyclic_ailn_blad_alph),
          4, 1);
      row("Rotor Pitch\t\t ", e1.pitch_deg_use, 4, 1);
      row("Rotor RPM\t\t\t", e1.tacrad_PROP * rpm, 4, 0);
      row("Spindle Trim Pos %", f.rotr_trim * 100.0f, 3, 0);
      row("Engine RPM\t\t  ", e0.tacrad_ENGN * rpm, 4, 0);
      row("Rotor Lift\t\t  ", e1.thrust * con.ntntolbs, 4, 0);
      return;
    case 2:
      row("Engine RPM\t\t  ", e0.tacrad_ENGN * rpm, 4, 0);
      row("Rotor  RPM\t\t  ", e1.tacrad_PROP * rpm, 4, 0);
      // The vector angle is 90 when upright, so subtracting 90 makes the display zero there and
      // leaves the trim offset.
      row("Spindle F/A\t\t ", e1.cyclic_elev_command + e1.vert_disc_vector - 90.0f, 4, 1);
      row("Spindle S/S\t\t ", e1.cyclic_ailn_command, 4, 1);
      row("Rotor Torque\t\t", e1.TRQ_nm * con.nmtoftlb, 4, 0);
      row("Manifold Pressure ", e0.MPR, 4, 1);
      row("Water Temp\t\t  ", e0.OILT, 4, 0);
      row("Pitch Hold\t\t  ", 0.0f, 4, 0);
      return;
    case 3:
      row("Airspeed Anem\t  ", anem, 4, 0);
      row("Mu\t\t\t\t\t ", mu, 4, 3);
      row("Airspeed Hold\t  ", 0.0f, 4, 0);
      row("Prop Eff\t\t\t ", e0.prop_eff, 4, 2);
      row("Prop Pitch\t\t  ", e0.pitch_deg_use, 4, 0);
      row("Fuse RTA\t\t\t ", f.alpha, 4, 0);
      row("Pylon Angle\t\t ", e1.vert_nace_vector - 90.0f, 3, 0);
      row("Engine Power-Trq  ", e0.power * con.watttohp, 4, 0);
      return;
    case 4:
      row("Engine RPM\t\t  ", e0.tacrad_ENGN * rpm, 4, 0);
      row("Engine Trq\t\t  ", e0.TRQ_nm * con.nmtoftlb, 4, 0);
      row("Engine Power-Trq  ", e0.power * con.watttohp, 4, 0);
      row("Manifold Pressure ", e0.MPR, 4, 0);
      row("Thrust\t\t\t\t", e0.thrust * con.ntntolbs, 4, 0);
      row("Fuel Flow\t\t\t", e0.FF_kgs * con.kgstolbs * 3600.0f, 4, 0);
      return;
    default: return;
  }
}

// ---- engine, fuel and temperature gauges --------------------------------------------------------

// The custom scale entry and fill ratio of the fuel gauge being drawn.
int g_crt_fuel_en = 18;
// Handed from OLD_update_fuel to osy_square_gauge for type 408, so it must be set before that
// gauge is drawn.
float g_crt_fuel_rat = 0.0f;
// Digital thermometers show Celsius when set.
int g_metric_units = 0;

// Step 4 of the square gauges: the angle of `val` on lo..hi mapped onto a_lo..a_hi.
float osy_gauge_angle(float val, float lo, float hi, float a_lo, float a_hi) {
  // A scale with no width has no slope; the needle rests midway instead of dividing by zero.
  if (lo == hi) return (a_lo + a_hi) / 2.0f;
  const float a = a_lo + (osy_fin(val) - lo) * (a_hi - a_lo) / (hi - lo);
  // Custom scales may run backwards, with a_lo above a_hi, so the stops are sorted before
  // clamping. A value of 0.25 on 0..1 over -135..135 gives -67.5.
  const float mn = std::min(a_lo, a_hi), mx = std::max(a_lo, a_hi);
  return std::isfinite(a) ? std::clamp(a, mn, mx) : mn;
}

// The needle of the square gauges' default window: clipped, pivoting below the window.
void osy_window_needle(float angle) {
  const float s = osy_size();
  const panel_gl_struct& gl = PANEL_gl();
  // The clip box is in window coordinates and so adds win_x and win_y, while the needle is
  // relative to the slot. The pair must be closed with scissors_end, or later drawing would be
  // clipped too.
  gl.scissors(mnw.win_x - 33.0f * s, mnw.win_y - 15.0f * s, 66.0f * s, 30.0f * s);
  OLD_plot_INS_needle(0.0f, -40.0f, angle, 55);
  gl.scissors_end();
}

void osy_square_gauge(int en) {
  const flt_engn_struct& e = osy_engine(en);
  const veh_struct& v = veh[0];
  float val = 0.0f, lo = 0.0f, hi = 1.0f;
  // Stays -1 for a gauge with no custom scale entry, such as 370, which then keeps the default
  // range and angles.
  int entry = -1;
  switch (ins_type) {
    case 368: val = e.EGT; hi = v.max_EGT; entry = 12; break;
    case 370: val = e.OILQ; break;
    case 371: val = e.OILP; hi = v.max_OILP; entry = 14; break;
    case 372: val = e.OILT; hi = v.max_OILT; entry = 15; break;
    case 373: {
      // The ammeter shows volts while its timeout lies ahead of the clock. The type 96 button in
      // old_switches.cpp pushes that timeout 0.1 s ahead on every frame it is held, so the gauge
      // falls back to amps just after release.
      const bool volts = en >= 0 && en < PANEL_SET_ENGINES &&
                         PANEL_settings().amvo_timeout[en] > mnw.totl_time;
      val = volts ? e.bat_volt : e.bat_amp;
      // Amps run from -1 to 1, so no current leaves the needle in the middle of the default scale.
      lo = -1.0f;
      entry = 24;
      break;
    }
    case 374: val = e.bat_volt; entry = 25; break;
    case 408: val = g_crt_fuel_rat; entry = g_crt_fuel_en; break;
    default: return;
  }
  // Without electrical power the value drops to the default low end: 0, or -1 for type 373.
  if (!ins_esys) val = lo;
  float a_lo = -30.0f, a_hi = 30.0f;
  const bool custom = entry >= 0 && entry < ACF_CUS_GAUGES && v.cus_rnd_use[entry];
  if (custom) {
    lo = v.cus_rnd_lo_val[entry];
    hi = v.cus_rnd_hi_val[entry];
    a_lo = v.cus_rnd_lo_ang[entry];
    a_hi = v.cus_rnd_hi_ang[entry];
    // Odd-numbered engines get the scale reflected left to right: 210..330 becomes 150..30. The
    // ends are then in falling order, which osy_gauge_angle accepts.
    if (v.cus_rnd_mirror[entry] && (en & 1)) {
      a_lo = 360.0f - a_lo;
      a_hi = 360.0f - a_hi;
    }
  }
  const float a = osy_gauge_angle(val, lo, hi, a_lo, a_hi);
  // A custom scale turns the needle about the slot's centre without clipping; the default one uses
  // the small window with its pivot below.
  if (custom)
    OLD_plot_INS_needle(0.0f, 0.0f, a, 55);
  else
    osy_window_needle(a);
}

struct osy_digit_struct {
  int type;
  const char* label;
  int dig, dec;
};
constexpr osy_digit_struct OSY_DIGITS[] = {
    {273, "RPM:", 4, 0}, {274, "RPM:", 4, 0}, {275, " N1:", 3, 0}, {277, "MPR:", 4, 2},
    {278, "EPR:", 3, 2}, {279, "TRQ:", 3, 0}, {280, " FF:", 4, 0}, {281, "ITT:", 4, 0},
};

float osy_digit_value(int type, const flt_engn_struct& e) {
  switch (type) {
    case 273: return e.tacrad_PROP * con.rsctorpm;
    case 274: return e.tacrad_ENGN * con.rsctorpm;
    case 275: return e.N1;
    case 277: return e.MPR;
    case 278: return e.EPR;
    case 279: {
      const float max = veh[0].trq_max_eng;
      // An aircraft with no maximum torque reads 0 percent; otherwise 150 of 200 reads 75.
      return max != 0.0f ? e.TRQ_nm / max * 100.0f : 0.0f;
    }
    // Kilograms a second become pounds an hour: 0.1 kg/s shows as about 794.
    case 280: return e.FF_kgs * con.kgstolbs * 3600.0f;
    default: return e.ITT;
  }
}

// The tank of fuel gauge `n` in slot order: capacity and contents in kilograms.
struct osy_tank_struct {
  // These defaults describe an empty tank, which is what a gauge shows when osy_tank finds nothing
  // to read.
  float capacity = 1.0f, contents = 0.0f;
  bool external = false;
};

// Indices run through the aircraft's own tanks first and then its external tanks in weapon order:
// with two tanks, index 3 is the second external one. The index is passed by pointer because it
// may be set back to 0 here.
osy_tank_struct osy_tank(int* fen) {
  const veh_struct& v = veh[0];
  const flt_struct& f = flt[0];
  const int tanks = std::clamp(v.num_tanks, 0, ACF_TANKS);
  osy_tank_struct t;
  int n = std::max(*fen, 0);
  if (n >= tanks) {
    int seen = 0;
    bool found = false;
    for (const wpn_struct& w : v.wpn) {
      if (w.type != OSY_EXT_TANK_WEAPON) continue;
      if (seen == n - tanks) {
        t.capacity = w.fuel_warhead_mass_max;
        // A weapon that is both flying free and in an action mode no longer feeds the gauge: its
        // capacity stays but its contents read zero.
        t.contents = w.free_flyer && w.action_mode ? 0.0f : w.fuel_warhead_mass_now;
        found = true;
      }
      // The count also includes the matching tank, because zero after the loop has to mean that
      // there are no external tanks.
      ++seen;
    }
    // With no external tanks the gauges start over: on an aircraft with two tanks the third gauge
    // shows tank 0 again, and since the caller's index restarts too, the fourth shows tank 1.
    if (seen == 0) {
      n = 0;
      *fen = 0;
    } else {
      t.external = true;
      (void)found;  // fewer external tanks than gauges: an empty gauge
    }
  }
  // Still false for n when the aircraft has no tanks, so the empty default is returned and the
  // arrays are not read.
  if (!t.external && n < tanks) {
    t.capacity = v.m_fuel_tot * v.tank_rat[n];
    t.contents = f.m_fuel[n];
  }
  return t;
}

}  // namespace

void OLD_update_but_knots_mach(int /*manual*/) {
  // Only the hot spot is handled here; the press goes on to the current panel's update_dashbool as
  // type 78.
  if (OLD_but_mouse_region(-10.0f, -10.0f, 10.0f, 10.0f, 0)) update_dashbool(78, 0);
}

void OLD_update_annunciator(int en) {
  if (!ins_esys) return;
  const fm_settings_struct& s = FM_settings();
  const int t = ins_type;
  // The press clears a flag in the settings, while the lamp below is drawn from ann_code, which
  // this function only reads.
  if (t == 377 && OLD_but_mouse_region(-15.0f, -15.0f, 15.0f, 15.0f, 0))
    *s.master_caution_working = 0;
  if (t == 379 && OLD_but_mouse_region(-15.0f, -15.0f, 15.0f, 15.0f, 0))
    *s.master_accept__working = 0;
  for (const osy_ann_struct& a : OSY_ANNS) {
    if (a.type != t) continue;
    const int code = s.ann_code[a.code];
    const bool on = a.per_engine ? get_ann_code_eng(code, en) != 0 : code != 0;
    if (on) OLD_plot_INS_handle(0.0f, 0.0f, 0);
    return;
  }
}

void OLD_update_cabin_press() {
  const fm_settings_struct& s = FM_settings();
  const int t = ins_type;
  const int e = osy_side();
  if (t == 397) {
    float& set = *s.cabin_alt_set_ft;
    // One click moves the setting by 10 ft, and holding moves it by 250 ft a second.
    const float change = osy_cabin_knob(0.0f, -19.0f, -15.0f, -34.0f, 15.0f, -4.0f, 10.0f, 250.0f);
    set = osy_lim(set + change, 0.0f, 12500.0f);
    // One step a frame towards the highest altitude at which the set cabin can be held.
    const float cabin_pa = osy_std_rho_ft(set) / con.sl_r_met * 101325.0f;
    // The lowest outside pressure allowed is the cabin's less the maximum differential. It is
    // turned back into a density by the same sea-level ratio used the other way above, so both
    // lines must use the same constants.
    const float rho_out = (cabin_pa - veh[0].max_press_diff) / 101325.0f * con.sl_r_met;
    float& max_alt = *s.max_allowable_alt_ft;
    // Air still denser than the limit at the current answer moves it up, thinner air moves it
    // down: an excess of 0.1 adds 500 ft. The value lives in the settings between frames and
    // settles over several of them.
    const float next = osy_fin(max_alt) + 5000.0f * (osy_std_rho_ft(osy_fin(max_alt)) - rho_out);
    max_alt = osy_lim(next, 0.0f, 100000.0f);
    OLD_plot_solid_tape_group(-15.0f, 19.0f, set / 100.0f, 3);
    OLD_plot_solid_tape_group(-15.0f, 1.0f, max_alt / 100.0f, 3);
    return;
  }
  if (t == 398) {
    float& set = *s.cabin_vvi_set_fpm;
    const float change = osy_cabin_knob(0.0f, 0.0f, -20.0f, -20.0f, 20.0f, 20.0f, 0.1f, 2.5f);
    set = osy_lim(set + change, 250.0f, 2500.0f);
    // The range 250..2500 sweeps 270 degrees: 250 points to -135, 1375 to 0 and 2500 to 135.
    OLD_plot_INS_needle(0.0f, 0.0f, (set - 250.0f) * 0.12f - 135.0f, 52);
    return;
  }
  if (t == 399) {
    // The altimeter is reused by lending it the cabin altitude in this side's indicated altitude.
    // The real reading must be put back straight after drawing, since flt[0] is shared with the
    // rest of the program.
    const float keep = flt[0].ind_h_ft[e];
    flt[0].ind_h_ft[e] = *s.cabin_alt_act_ft;
    OLD_update_altitude();
    flt[0].ind_h_ft[e] = keep;
    return;
  }
  if (t == 400) {
    // The same loan as for type 399, here with the vertical speed indicator.
    const float keep = flt[0].ind_vvi_fpm[e];
    flt[0].ind_vvi_fpm[e] = *s.cabin_vvi_act_fpm;
    OLD_update_VVI();
    flt[0].ind_vvi_fpm[e] = keep;
  }
}

void OLD_update_rocket(int manual, int /*slot*/, float period) {
  // The firing itself is the panel's rocket command, the one the joystick buttons use too.
  if (ins_type >= 402 && ins_type <= 407 && OLD_but_mouse_region(-12.0f, -12.0f, 12.0f, 12.0f, 1))
    update_rocket(manual, ins_type, period);
}

void OLD_update_AOA() {
  const flt_struct& f = flt[0];
  const float v = osy_fin(f.V_msc);
  // Below 1 m/s the angle means little, so it is faded by the square of the speed: at 0.5 m/s a
  // quarter of it is left.
  const float fade = osy_lim(v * v, 0.0f, 1.0f);
  const float a = osy_fin(f.alpha) * fade;
  const int t = ins_type;
  if (t == 518) {
    OLD_plot_clear_tape(0, 1, -13, 9, 0, 58, -999, a * osy_lim(v, 0.0f, 1.0f), 1, 5, 10, 2, 0,
                        110);
  } else if (t == 517) {
    // Six degrees of needle for each degree of angle of attack, zero at 90: an angle of 10 points
    // to 30.
    OLD_plot_INS_needle(0.0f, 0.0f, 90.0f - 6.0f * std::clamp(a, -30.0f, 30.0f), 35);
  } else if (t == 519) {
    const float kt = osy_fin(f.ind_v_kts[osy_side()]);
    const float vso = veh[0].Vso_kts;
    // Written as a negated range so that a NaN stall speed also leaves the indexer dark.
    if (!(kt >= 0.2f * vso && kt <= 2.0f * vso)) return;
    // The centre is 60 percent of the stall warning angle. With a warning at 15 the centre is 9:
    // the upper light shows above 10, the middle one from 7 to 11 and the lower one below 8, so
    // neighbours overlap by one degree.
    const float o = 0.6f * veh[0].stall_warn_aoa;
    const float s = osy_size();
    if (a > o + 1.0f) OLD_plot_INS_handle(0.0f, 19.0f * s, 0);
    if (a >= o - 2.0f && a <= o + 2.0f) OLD_plot_INS_handle(0.0f, 0.0f, 1);
    if (a < o - 1.0f) OLD_plot_INS_handle(0.0f, -19.0f * s, 2);
  }
}

void OLD_update_ECAM_display() {
  if (!ins_esys) return;
  const int t = ins_type;
  if (t == 266) {
    const float s = osy_size();
    for (int p = 0; p < 5; ++p) {
      // Five buttons 20 wide at a pitch of 30 along the bottom edge; page 2 covers -10 to 10. They
      // are handled before the page is drawn, so a click shows its page in the same frame.
      const float x1 = -70.0f + 30.0f * static_cast<float>(p);
      if (!osy_in_px(x1 * s, -80.0f * s, (x1 + 20.0f) * s, -60.0f * s)) continue;
      mnw.cursor_type = CURSOR_HAND;
      if (mnw.mouse_clicked) nav.mode_ecam = p;
    }
  }
  if (t == 267) {
    osy_ecam_carter();
    return;
  }
  if (t != 265 && t != 266) return;
  switch (nav.mode_ecam) {
    case 1: osy_ecam_fuel(); return;
    case 2: osy_ecam_controls(); return;
    case 3: osy_ecam_hydraulics(); return;
    case 4: osy_ecam_failures(); return;
    default: return;  // the engine page is the panel's own engine instruments
  }
}

void OLD_update_ECAM_mode() {
  if (!ins_esys) return;
  // Types 268 to 272 select pages 0 to 4.
  const int page = ins_type - 268;
  if (page < 0 || page > 4) return;
  const float s = osy_size();
  if (osy_in_px(-10.0f * s, -10.0f * s, 10.0f * s, 10.0f * s)) {
    mnw.cursor_type = CURSOR_HAND;
    if (mnw.mouse_clicked) nav.mode_ecam = page;
  }
  // Tested after the click, so the chosen button lights in the frame it is pressed.
  if (nav.mode_ecam == page) OLD_plot_INS_handle(0.0f, 0.0f, 0);
}

void OLD_update_mini_eng(int en) {
  const int t = ins_type;
  for (const osy_digit_struct& d : OSY_DIGITS) {
    if (d.type != t) continue;
    OLD_OGL_string(OSY_GREEN, -24.0f, -4.0f, d.label, 9999.0f, OSY_ECAM_FONT);
    OLD_OGL_number(OSY_GREEN, 0.0f, -4.0f, osy_fin(osy_digit_value(t, osy_engine(en))), d.dig,
                   d.dec, 0, OSY_ECAM_FONT);
    return;
  }
  if (t == 413 || t == 414) {
    const float c = osy_fin(con.lcl_T_cel);
    const float temp = t == 413 ? c : c * 1.8f + 32.0f;
    // The scale runs from -40 to 80 degrees across the window's -30 to 30, with 20 in the middle.
    // It is the same for Celsius and Fahrenheit; only the value differs.
    osy_window_needle(std::clamp((temp + 40.0f) * 0.5f - 30.0f, -30.0f, 30.0f));
    return;
  }
  osy_square_gauge(en);
}

// Draws the gauge for tank *en and moves the index on, so successive gauges show successive tanks.
// The index advances even when a readout is dark, which keeps later gauges on their own tanks.
void OLD_update_fuel(int* en) {
  if (!en) return;
  const flt_struct& f = flt[0];
  const veh_struct& v = veh[0];
  // Must come before the scale entry is picked, because it can reset *en to 0.
  const osy_tank_struct tank = osy_tank(en);
  if (*en >= 0 && *en <= 2) g_crt_fuel_en = 18 + *en;
  // External tanks share one entry. This has to follow the line above, since on an aircraft with
  // fewer than three tanks an external one can have an index of 2 or less.
  if (tank.external) g_crt_fuel_en = 21;
  // A tank of no capacity reads empty rather than dividing by zero.
  const float rat = tank.capacity > 0.0f ? tank.contents / tank.capacity : 0.0f;
  g_crt_fuel_rat = osy_fin(rat);
  const int t = ins_type;
  if (t == 408) {
    // Engine 0 is only a placeholder, as the gauge takes its value from the two globals set above;
    // being even, it also keeps the mirrored scale out of use.
    OLD_update_mini_eng(0);
  } else if (t == 409) {
    float lo = 0.0f, hi = 1.0f, a_lo = -135.0f, a_hi = 135.0f;
    const int c = g_crt_fuel_en;
    if (c >= 0 && c < ACF_CUS_GAUGES && v.cus_rnd_use[c]) {
      lo = v.cus_rnd_lo_val[c];
      hi = v.cus_rnd_hi_val[c];
      a_lo = v.cus_rnd_lo_ang[c];
      a_hi = v.cus_rnd_hi_ang[c];
    }
    OLD_plot_INS_needle(0.0f, 0.0f, osy_gauge_angle(g_crt_fuel_rat, lo, hi, a_lo, a_hi), 51);
  } else if (t == 410) {
    // This gauge shows tanks 0 and 1 together with two needles, so it uses up two positions of the
    // index where the others use one.
    const float s = osy_size();
    const panel_gl_struct& gl = PANEL_gl();
    gl.scissors(mnw.win_x - 20.0f * s, mnw.win_y - 40.0f * s, 42.0f * s, 80.0f * s);
    const float c0 = v.m_fuel_tot * v.tank_rat[0], c1 = v.m_fuel_tot * v.tank_rat[1];
    // An empty tank points to 135 and a full one to 45, with the right needle as its mirror image.
    // A tank without capacity rests level at 90 instead of dividing by zero.
    const float left = c0 == 0.0f ? 90.0f : osy_lim(135.0f - 90.0f * f.m_fuel[0] / c0, 45.0f, 135.0f);
    const float right =
        c1 == 0.0f ? -90.0f : osy_lim(-135.0f + 90.0f * f.m_fuel[1] / c1, -135.0f, -45.0f);
    OLD_plot_INS_needle(-34.0f, 0.0f, left, 36);
    OLD_plot_INS_needle(34.0f, 0.0f, right, 36);
    gl.scissors_end();
    *en += 1;
  } else if (t == 411) {
    if (ins_esys)
      OLD_OGL_number(OSY_WHITE, -19.0f, 0.0f, osy_fin(tank.contents) * con.kgstolbs, 6, 0, 0, 112);
  }
  *en += 1;
}

void OLD_update_thermo() {
  const int t = ins_type;
  if (t == 413 || t == 414) {
    OLD_update_mini_eng(0);
    return;
  }
  if (t != 412 || !ins_esys) return;
  // The unit is shared by all type 412 thermometers, so one press changes every one of them. It
  // flips before the value is worked out, which keeps the number and its letter in step within the
  // frame.
  if (OLD_but_mouse_region(17.0f, -8.0f, 33.0f, 8.0f, 0)) g_metric_units = g_metric_units ? 0 : 1;
  const float c = osy_fin(con.lcl_T_cel);
  const float temp = g_metric_units ? c : c * 1.8f + 32.0f;
  OLD_OGL_number(0, -10.0f, -3.0f, temp, 3, 0, 1, 115);
  OLD_OGL_string(0, 10.0f, -3.0f, g_metric_units ? "C" : "F", 9999.0f, 115);
}

void OLD_reset_systems_state() {
  // These values repeat the initialisers of the three globals and have to be changed along with
  // them.
  g_crt_fuel_en = 18;
  g_crt_fuel_rat = 0.0f;
  g_metric_units = 0;
}
