// Window 24: filing a flight plan. Rules and form of address, the two airports, the cruise
// altitude and a runway end at the arrival airport; the request to flight service is shown at
// the window's foot. The plan is filed by the window switch when the window is left.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/flt_struct.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/stl_struct.h"
#include "flightmodel/propulsion/engine_controls.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_text.h"
#include "shell/text_ids.h"
#include "sim/windows/windows.h"

namespace flight_plan_window {

constexpr int FILL_NONE = 19;
constexpr int PANEL_STYLE = 15;
constexpr int COL_TEXT = 40;
constexpr int AIRPORT = 1;

// A number as plain decimal text; a value that is no number, or beyond an int, reads 0 or the
// int's end rather than whatever the conversion would give.
long long whole(double v) {
  if (!std::isfinite(v)) return 0;
  if (v > 2147483647.0) return 2147483647;
  if (v < -2147483648.0) return -2147483648LL;
  return static_cast<long long>(v);
}
std::string num(double v) { return std::to_string(whole(v)); }

float speed_factor(int engn_type) {
  switch (engn_type) {
    case 0:
    case 1:
      return 1.1f;  // reciprocating
    case 2:
    case 8:
      return 1.5f;
    case 4:
    case 5:
      return 2.0f;  // jets
    default:
      return 1.0f;
  }
}

// Each pair stays exclusive: turning one on turns its partner off.
void exclusive_box(float x, float y, int& field, int& partner, int text) {
  if (BTN_bool(x, y, field, stl.text[text], 0) && field) partner = 0;
}

void upper4(char* id) {
  for (int i = 0; i < 4 && id[i]; ++i) xchr_to_upper(&id[i]);
}

// Which airport's hidden runways were last reported, so the log line comes once per airport.
int g_reported_airport = -1;

}  // namespace flight_plan_window

std::string PLN_request_text(const pln_request_struct& r) {
  namespace fp = flight_plan_window;
  std::string t;
  const float hour = r.locl_time / 3600.0f;
  if (hour < 12.0f)
    t = "Good morning flight service! ";
  else if (hour < 18.0f)
    t = "Good afternoon flight service! ";
  else
    t = "Good evening flight service! ";
  if (r.ifr) t += "I would like to file an IFR plan please. ";
  if (r.vfr) t += "I would like to file an VFR plan please. ";
  t += "This is " + r.tailnum + ", a " + r.acf_name;
  if (t.size() > 4) t.resize(t.size() - 4);  // the aircraft file's extension

  const float v_cruise = r.vne_kts * 0.67f * fp::speed_factor(r.engn_type);
  const long long s = fp::whole(r.zulu_time);
  const long long dep_hrs = s / 3600, dep_min = s / 60 - 60 * dep_hrs;
  const double fuel = std::round(static_cast<double>(r.fuel_hours) + 0.5);
  t += ". True airspeed " + fp::num(v_cruise) + " knots, departing " + r.dep_id +
       ". Proposed departure time is " + std::to_string(dep_hrs) + " " + std::to_string(dep_min) +
       " Zulu, cruising at " + fp::num(r.cruise_ft) + " feet, flying direct to " + r.arr_id +
       ", no remarks. We have " + fp::num(fuel) +
       " hours fuel on board, no alternate airport filed.";
  return t;
}

std::vector<pln_rwy_button_struct> PLN_runway_buttons(int apt_wrl, float win_dx) {
  std::vector<pln_rwy_button_struct> out;
  if (apt_wrl < 0 || apt_wrl >= static_cast<int>(vec_apt.size())) return out;
  const std::vector<vec_rwy_struct>& rwy = vec_apt[apt_wrl].rwy;
  float x = 100.0f, y = 240.0f;
  for (size_t r = 0; r < rwy.size(); ++r) {
    if (rwy[r].num_str[0] == 'x') continue;
    // A column that would start past the window's edge is not drawn.
    const bool shown = x < win_dx;
    y -= 20.0f;
    if (shown) out.push_back({2 * static_cast<int>(r), x, y});
    y -= 20.0f;
    if (shown) out.push_back({2 * static_cast<int>(r) + 1, x, y});
    if (y < 150.0f) y = 240.0f, x += 100.0f;
  }
  return out;
}

void manage_pln() {
  namespace fp = flight_plan_window;
  BTN_fillwin(1, fp::FILL_NONE);
  float x2 = 0.0f, y2 = 0.0f;
  BTN_subwin(0.0f, fp::PANEL_STYLE, -1.0f, -1.0f, -1.0f, 90.0f, "", x2, y2);

  float f = static_cast<float>(fpl.cruise_alt);

  fp::exclusive_box(100.0f, 315.0f, fpl.ifr, fpl.vfr, TXT_PLN_IFR);
  fp::exclusive_box(100.0f, 295.0f, fpl.vfr, fpl.ifr, TXT_PLN_VFR);
  fp::exclusive_box(200.0f, 315.0f, fpl.mr, fpl.mrs, TXT_PLN_SIR);
  fp::exclusive_box(200.0f, 295.0f, fpl.mrs, fpl.mr, TXT_PLN_MADAM);

  BTN_enterstring(60.0f, 255.0f, fpl.dep_id_str, FPL_ID_CHARS, 0, stl.text[TXT_PLN_DEPARTURE]);
  fp::upper4(fpl.dep_id_str);
  BTN_flt(260.0f, 255.0f, f, 5, 0, 0, stl.text[TXT_PLN_CRUISE]);
  BTN_enterstring(460.0f, 255.0f, fpl.arr_id_str, FPL_ID_CHARS, 1, stl.text[TXT_PLN_ARRIVAL]);
  fp::upper4(fpl.arr_id_str);

  const std::string arr(fpl.arr_id_str, strnlen(fpl.arr_id_str, FPL_ID_CHARS));
  if (get_index_from_id(arr, fp::AIRPORT, &atc.plan_apt_wrl, static_cast<float>(flt[0].dob_lat),
                        static_cast<float>(flt[0].dob_lon))) {
    int rwy_and_dir = 2 * atc.plan_rwy_wrl + atc.plan_rwy_dir;
    const std::vector<pln_rwy_button_struct> buttons =
        PLN_runway_buttons(atc.plan_apt_wrl, mnw.win_dx);
    for (const pln_rwy_button_struct& b : buttons) {
      std::string end[2], spoken;
      get_rway_strings(atc.plan_apt_wrl, b.target / 2, &end[0], &end[1]);
      rway_to_cs(end[b.target % 2], &spoken);
      BTN_is_int(b.x, b.y, rwy_and_dir, b.target, spoken + stl.text[TXT_PLN_RUNWAY]);
    }
    if (!buttons.empty()) {
      atc.plan_rwy_wrl = rwy_and_dir / 2;
      atc.plan_rwy_dir = rwy_and_dir % 2;
    }
    int usable = 0;
    for (const vec_rwy_struct& r : vec_apt[atc.plan_apt_wrl].rwy) usable += r.num_str[0] != 'x';
    const int hidden = usable - static_cast<int>(buttons.size()) / 2;
    if (hidden > 0 && fp::g_reported_airport != atc.plan_apt_wrl) {
      fp::g_reported_airport = atc.plan_apt_wrl;
      std::fprintf(stderr, "flight plan: %d runways of %s have no room in the window\n", hidden,
                   arr.c_str());
    }
  }

  const veh_struct& v = veh[0];
  pln_request_struct r;
  r.locl_time = mnw.locl_time, r.zulu_time = mnw.zulu_time;
  r.ifr = fpl.ifr, r.vfr = fpl.vfr;
  r.tailnum = std::string(v.tailnum, strnlen(v.tailnum, sizeof v.tailnum));
  r.acf_name = std::string(v.name, strnlen(v.name, sizeof v.name));
  r.vne_kts = v.Vne_kts;
  r.engn_type = v.engn.empty() ? -1 : v.engn[0].engn_type;
  r.dep_id = std::string(fpl.dep_id_str, strnlen(fpl.dep_id_str, FPL_ID_CHARS));
  r.arr_id = arr;
  r.cruise_ft = f;
  r.fuel_hours = util_hours_fuel();
  OGL_string(fp::COL_TEXT, 20.0f, 80.0f, PLN_request_text(r), mnw.win_dx - 96.0f, CHARSET_PROP);

  fpl.cruise_alt = static_cast<int>(fp::whole(f));
}
