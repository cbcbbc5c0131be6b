// The ECAM systems display and its page buttons.
#include "panel/avionics/ecam.h"

#include <algorithm>
#include <cmath>

#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_struct.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/avionics/efis_elements.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/panel_gl.h"
#include "panel/panel_text.h"

namespace {

// Draws the systems page that nav.mode_ecam selects and works the buttons that write that
// selection. update_ECAM handles the button row of type 266, then hands the selection to
// draw_page; update_ECAM_mode handles one separate button per slot. Text pages come from functions
// that turn the flight state into lists of positioned strings, which draw_texts plots, while the
// controls and hydraulics pages also draw lines, boxes and markers directly. Both entry points do
// nothing, clicks included, while ins_esys is 0.
constexpr int ECAM_FIRST_BUTTON = 268;
constexpr int ECAM_PAGES = 5;
// Palette entries of the pages' lines and boxes.
constexpr int EC_LIT = 42, EC_GREEN = 44, EC_RED = 51, EC_YELLOW = 52, EC_BLUE = 53;
// Engines the fuel and failures pages list at most.
constexpr int EC_MAX_ENGINES = 4;
// Floor for the fuel-flow divisor, so the endurance stays finite with all engines stopped.
constexpr float EC_MIN_FLOW_KGS = 0.00001f;
// Serves two tests: how far the handle and the surfaces may differ before the bars turn yellow,
// and how far a surface must be out before its bar is drawn.
constexpr float EC_MOVING = 0.01f;
// Type 266's page origin sits above its button row.
constexpr float EC_BUTTON_ROW_LIFT = 15.0f;

// The cap protects the four-entry label table of the fuel page and keeps the per-engine failure
// numbers inside their own groups.
int engines() { return std::clamp(veh[0].num_engines, 0, EC_MAX_ENGINES); }
// An item number outside the table counts as not failed; the bounds are tested before the array is
// read.
bool failed(int item) { return item >= 0 && item < FLT_FAIL_ITEMS && flt[0].fail_stat[item] == FLT_FAILED; }
// num_engines and the engine list are separate counts, so an engine missing from the list reads as
// zero flow.
float eng_flow(int e) {
  return e < static_cast<int>(flt[0].engn.size()) ? flt[0].engn[static_cast<size_t>(e)].FF_kgs : 0.0f;
}
float eng_n1(int e) {
  return e < static_cast<int>(flt[0].engn.size()) ? flt[0].engn[static_cast<size_t>(e)].N1 : 0.0f;
}

void draw_texts(const std::vector<ecam_text_struct>& texts) {
  for (const ecam_text_struct& t : texts)
    TEXT_plot_string(t.x, t.y, t.text, static_cast<float>(t.row), 3);
}

// Page-origin rectangles and lines, art pixels times the slot size.
void line(int col, float x1, float y1, float x2, float y2) {
  const float s = ins_size;
  PANEL_gl().line(col, 1.0f, x1 * s, y1 * s, x2 * s, y2 * s);
}
void frame_box(int col, float x, float y, float dx, float dy) {
  const float s = ins_size;
  PANEL_gl().framerect(col, 1.0f, x * s, y * s, dx * s, dy * s);
}
void fill_box(int col, float x, float y, float dx, float dy) {
  const float s = ins_size;
  PANEL_gl().fillrect(col, 1.0f, x * s, y * s, dx * s, dy * s);
}

// A marker frame placed without snapping, when finite.
void marker(float x, float y, int f) {
  if (std::isfinite(x) && std::isfinite(y)) plot_ins_overlay(x, y, 0, f, 2, 1, 1, 0);
}

void controls_page() {
  frame_box(EC_BLUE, -68, 27, 63, 22);
  frame_box(EC_BLUE, -1, 27, 63, 22);
  frame_box(EC_BLUE, -65, 43, 57, 6);
  frame_box(EC_BLUE, 2, 43, 57, 6);
  frame_box(EC_BLUE, -52, 36, 19, 6);
  frame_box(EC_BLUE, 27, 36, 19, 6);
  frame_box(EC_BLUE, -52, 27, 47, 8);
  frame_box(EC_BLUE, -1, 27, 47, 8);
  static const char* const kLabels[3] = {"AILERON ", "RUDDER  ", "ELEVATOR"};
  for (int k = 0; k < 3; ++k) {
    // Row lines fall at 15, -7 and -29, each with its scale and label below.
    const float y = 15.0f - 22.0f * static_cast<float>(k);
    line(EC_BLUE, -70, y, 70, y);
    line(EC_BLUE, -10, y - 4, 50, y - 4);
    line(EC_BLUE, -10, y - 6, 50, y - 6);
    for (float x : {-10.0f, 19.0f, 48.0f}) fill_box(EC_BLUE, x, y - 4, 3, 3);
    TEXT_plot_string(-67, y - 10, kLabels[k], 0, 3);
  }
  // One handle ratio drives both the slat and the flap bars; they are yellow while the surfaces
  // still travel. A request of 0.5 with 0.3 reached differs by 0.2, hence yellow.
  const float act = flt[0].handle_rat_act;
  const int col = std::fabs(act - flt[0].handle_rat_req) > EC_MOVING ? EC_YELLOW : EC_GREEN;
  if (veh[0].slat_EQ && act > EC_MOVING) {
    fill_box(col, -63, 45, 54, 3);
    fill_box(col, 4, 45, 54, 3);
  }
  if (veh[0].flap_EQ && act > EC_MOVING) {
    fill_box(col, -50, 29, 44, 5);
    fill_box(col, 1, 29, 44, 5);
  }
  if (veh[0].sbrk_EQ && flt[0].sbrk_rat > EC_MOVING) {
    fill_box(EC_GREEN, -50, 38, 16, 3);
    fill_box(EC_GREEN, 29, 38, 16, 3);
  }
  // Each scale spans -10 to 50 around 20, so a full input of 1 lands on 20 + 30 = 50 and -1 on
  // -10. The heights 4, -18 and -40 sit 11 below the row lines of the loop above and must move
  // with them, in the label order aileron, rudder, elevator.
  marker(20 + 30 * flt[0].FC_roll, 4, 0);
  marker(20 + 30 * flt[0].FC_hdng, -18, 0);
  marker(20 + 30 * flt[0].FC_ptch, -40, 0);
}

void hydraulics_page() {
  for (int k = 0; k < 2; ++k) {
    const float y = 12.0f - 18.0f * static_cast<float>(k);
    line(EC_LIT, -70, y - 2, 70, y - 2);
    line(EC_LIT, -70, y, 70, y);
    for (float yy : {y - 4, y - 6}) {
      // The shorter lines are drawn over the longer, so the order makes the bands: red 8 to 23,
      // yellow to 38, green to 58, yellow to 63, red to 68.
      line(EC_RED, 8, yy, 68, yy);
      line(EC_YELLOW, 23, yy, 63, yy);
      line(EC_GREEN, 38, yy, 58, yy);
    }
  }
  draw_texts(ECAM_hydraulic_texts());
  // Pressure is a ratio: 0 puts the marker at 9, 0.5 at 35.5 in the lower yellow band and 0.9 at
  // 56.7 in the green.
  marker(9 + 53 * flt[0].hyd_press[0], 0, 1);
  marker(9 + 53 * flt[0].hyd_press[1], -18, 1);
}

void draw_page(int page) {
  switch (page) {
    case 1: draw_texts(ECAM_fuel_texts()); return;
    case 2: controls_page(); return;
    case 3: hydraulics_page(); return;
    case 4: draw_texts(ECAM_failure_texts()); return;
    default: return;  // the engine page is the gauges around the display; others show nothing
  }
}

// A page button with its hot box; selects `page` on a click.
void page_button(int page, float x1, float y1, float x2, float y2) {
  if (but_mouse_region(x1, y1, x2, y2, 0)) nav.mode_ecam = page;
}

}  // namespace

std::vector<ecam_text_struct> ECAM_fuel_texts() {
  std::vector<ecam_text_struct> out;
  const veh_struct& v = veh[0];
  if (v.num_engines <= 0) return out;
  const float lbs = con.kgstolbs;
  float y = 58;
  // Lowers y before writing, so the first line lands at 48, and adds two entries per line, the
  // label and then its value.
  auto add = [&](const char* label, float value, int D, int d, float gap) {
    y -= gap;
    out.push_back({label, -65, y, 0});
    out.push_back({EFIS_text_number(value, D, d), -5, y, 0});
  };
  const float* m = flt[0].m_fuel;
  if (v.num_tanks >= 1) add("FUEL 1:            LB", m[0] * lbs, 6, 0, 10);
  if (v.num_tanks >= 2) add("FUEL 2:            LB", m[1] * lbs, 6, 0, 10);
  if (v.num_tanks >= 3) add("FUEL 3:            LB", m[2] * lbs, 6, 0, 10);
  if (v.num_tanks >= 2) add("FUEL TOT:          LB", (m[0] + m[1] + m[2]) * lbs, 6, 0, 10);
  static const char* const kFlow[EC_MAX_ENGINES] = {
      "FF #1:             PPH", "FF #2:             PPH", "FF #3:             PPH",
      "FF #4:             PPH"};
  float flow = 0.0f;
  for (int e = 0; e < engines(); ++e) {
    // Kilograms a second become pounds an hour: 0.5 kg/s is 1800 kg/h, about 3968 PPH. The first
    // engine gets a double gap to set the flows apart from the tanks.
    add(kFlow[e], eng_flow(e) * lbs * 3600.0f, 6, 0, e == 0 ? 20 : 10);
    flow += eng_flow(e);
  }
  // Fuel mass over mass burnt per hour: 3600 kg at 0.5 kg/s gives 2 hours, shown as 02.0. The
  // range below multiplies this by the present speed, so 250 kt gives 500 NM.
  const float hours = (m[0] + m[1] + m[2]) / (3600.0f * std::max(flow, EC_MIN_FLOW_KGS));
  add("ENDURANCE:         HR", hours, 3, 1, 10);
  add("RANGE:             NM", hours * flt[0].V_msc * con.msctokts, 5, 0, 10);
  add("WEIGHT:            LB", flt[0].m_total * lbs, 6, 0, 10);
  return out;
}

std::vector<ecam_text_struct> ECAM_failure_texts() {
  std::vector<ecam_text_struct> out;
  const veh_struct& v = veh[0];
  float y = 58;
  // Every message is listed whether or not its item failed; only the font row differs, 2 for
  // failed and 1 for normal.
  auto left = [&](const char* text, bool bad) {
    y -= 8;
    out.push_back({text, -68, y, bad ? 2 : 1});
  };
  left("AILERONS", failed(326) || failed(327));
  left("ELEVATORS", failed(328) || failed(329));
  left("RUDDERS", failed(330) || failed(331));
  left("L FLAP", failed(335));
  left("R FLAP", failed(336));
  left("SLATS", failed(351));
  // Skipped messages leave no hole, because y moves only when a line is added.
  if (v.skid_EQ == 0) {
    left("NOSE GEAR", failed(339));
    left("LEFT GEAR", failed(340));
    left("RIGHT GEAR", failed(341));
  }
  left("ANTI-ICE", failed(352));
  if (v.hydraulic_sys != 0) {
    // Written as a negated comparison so that a pressure that is not a number also reads as
    // failed.
    left("HYD PRESS 1", !(flt[0].hyd_press[0] >= 0.5f));
    left("HYD PRESS 2", !(flt[0].hyd_press[1] >= 0.5f));
  }
  left("S.A.S.", failed(354));
  // Back to the top for the right column.
  y = 58;
  auto right = [&](const std::string& text, bool bad) {
    y -= 8;
    out.push_back({text, 2, y, bad ? 2 : 1});
  };
  const int n = engines();
  for (int e = 0; e < n; ++e)
    right("ENGINE #" + std::to_string(e + 1), failed(374 + e) || failed(382 + e));
  for (int e = 0; e < n; ++e) right("OIL PRES #" + std::to_string(e + 1), failed(422 + e));
  for (int e = 0; e < n; ++e) right("REVERSE #" + std::to_string(e + 1), failed(406 + e));
  return out;
}

// Without engines, or with engine type 6 or 7 on the first engine, both pumps count as running.
// Otherwise a pump needs its engine's N1 above 10: pump 1 follows the second engine if there is
// one, and on a single-engine aircraft both follow the first.
bool ECAM_pump_runs(int pump) {
  const veh_struct& v = veh[0];
  const int kind = v.engn.empty() ? -1 : v.engn[0].engn_type;
  if (v.num_engines <= 0 || kind == 6 || kind == 7) return true;
  const int e = v.num_engines >= 2 && pump == 1 ? 1 : 0;
  return eng_n1(e) > 10.0f;
}

// Row 2 marks a stopped pump but a running turbine, so the turbine's test is the other way round.
std::vector<ecam_text_struct> ECAM_hydraulic_texts() {
  return {{"HYDRAULIC PUMP 1", -68, 40, ECAM_pump_runs(0) ? 1 : 2},
          {"HYDRAULIC PUMP 2", -68, 30, ECAM_pump_runs(1) ? 1 : 2},
          {"RAM AIR TURBINE ON", -68, 20, *FM_settings().RAT_on ? 2 : 1}};
}

void update_ECAM_mode() {
  if (ins_esys == 0) return;
  // Type 270, for example, selects page 2. The click is handled before the picture is drawn, so
  // the button lights in the same frame.
  const int page = ins_type - ECAM_FIRST_BUTTON;
  page_button(page, -5, -8, 5, 2);
  plot_ins_overlay(0, 0, 0, nav.mode_ecam == page ? 1 : 0, 2, 1, 0, 0);
}

void update_ECAM() {
  if (ins_esys == 0) return;
  if (ins_type == 266) {
    for (int k = 0; k < ECAM_PAGES; ++k) {
      const float x = -58.0f + 28.0f * static_cast<float>(k);
      page_button(k, x - 10, -82, x + 10, -62);
    }
    // Drawn after every box has been tried, so a click lights its button in the same frame.
    for (int k = 0; k < ECAM_PAGES; ++k) {
      const float x = -58.0f + 28.0f * static_cast<float>(k);
      plot_ins_overlay(x, -72, 0, nav.mode_ecam == k ? 1 : 0, 2, 1, 0, 1);
    }
    // Must follow both button loops so that only the page moves up. The shift is still in
    // mnw.win_y on return.
    mnw.win_y += EC_BUTTON_ROW_LIFT;
  }
  draw_page(nav.mode_ecam);
}
