// Window 18 as an instructor's station: the names of pilot and instructor and a comment, the
// computer's date and time, one-click take-off and approach starts on every runway of a typed
// reference airport, a column of commands, and every start and map placement repeated to a
// second simulator at network destination 17. Each start is made on this simulator too.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "core/flt_struct.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/net_records.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "core/zoom.h"
#include "flightmodel/propulsion/engine_controls.h"
#include "io/network.h"
#include "platform/clock.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/menu_commands.h"
#include "shell/ogl_text.h"
#include "shell/text_ids.h"
#include "sim/flight_start.h"
#include "sim/key_commands.h"
#include "sim/stg_struct.h"
#include "sim/windows/windows.h"

ins_state_struct ins_state;

namespace instructor_station {

constexpr int PARTNER = 17;  // the second simulator's destination slot
constexpr int PLACEMENT_CHARS = 33;
constexpr int COL_HEADING = 37, COL_CLOCK = 38;
constexpr int CLOCK_BAR_STYLE = 9;

// One field of the placement text: its value, its width and its name for the log.
struct field_struct {
  double value;
  int width;
  const char* name;
};

// The fields reported once already when they did not fit.
bool g_logged[7] = {};

// The value rounded (halves away from zero) and held within what `width` characters hold: up to
// width digits, or '-' and width - 1 digits.
long fit_field(const field_struct& f, int index) {
  long hi = 1, lo = 1;
  for (int k = 0; k < f.width; ++k) hi *= 10;
  for (int k = 1; k < f.width; ++k) lo *= 10;
  hi -= 1;
  lo = -(lo - 1);
  long v = 0;
  bool held = false;
  if (std::isnan(f.value)) {
    held = true;
  } else if (f.value >= static_cast<double>(hi) + 0.5) {
    v = hi, held = true;
  } else if (f.value <= static_cast<double>(lo) - 0.5) {
    v = lo, held = true;
  } else {
    v = std::lround(f.value);
  }
  if (held && !g_logged[index]) {
    g_logged[index] = true;
    xer << "Placement message: the " << f.name << " does not fit its " << f.width
        << " characters and is sent as " << v << ".\n";
    xer.flush();
  }
  return v;
}

void put_field(std::string* out, long v, int width) {
  if (v < 0) {
    std::string digits;
    int_to_str(static_cast<int>(-v), &digits, width - 1, 0);
    *out += "-" + digits;
    return;
  }
  std::string digits;
  int_to_str(static_cast<int>(v), &digits, width, 0);
  *out += digits;
}

bool partner_ready() { return net.use_ip[PARTNER] && net.got_ip[PARTNER]; }

bool airport_index_ok(int a) { return a >= 0 && static_cast<size_t>(a) < vec_apt.size(); }

void operator_field(float x, float y, std::string& text, int chars, int field, const char* label) {
  BTN_enterstring(x, y, text, chars + 1, field, label);
  // The field keeps what it holds; a longer text (set from elsewhere) is cut to the field.
  if (static_cast<int>(text.size()) > chars) text.resize(static_cast<size_t>(chars));
}

void clock_strips() {
  const plat_calendar_struct now = PLAT_calendar(false);
  // Three right of 968, so that the instructor field's caption ends before the bars.
  BTN_frame1(CLOCK_BAR_STYLE, 971.0f, 33.0f, 95.0f, 0);
  OGL_string(COL_CLOCK, 938.0f, 30.0f, INS_date_text(now, &stl.text[TXT_TIM_MONTH_FIRST]),
             OGL_NO_WRAP, CHARSET_PROP);
  BTN_frame1(CLOCK_BAR_STYLE, 971.0f, 13.0f, 95.0f, 0);
  OGL_string(COL_CLOCK, 943.0f, 10.0f, INS_time_text(now), OGL_NO_WRAP, CHARSET_PROP);
}

// The eleven commands, each a menu command unless it says otherwise.
struct command_struct {
  int text;
  int menu;  // 0: not a menu command
};
constexpr command_struct COMMANDS[] = {
    {TXT_INS_DATA, MENU_CMD_WIN_DATA_OUTPUT},
    {TXT_INS_OPEN_AIRCRAFT, MENU_CMD_OPEN_AIRCRAFT},
    {TXT_INS_OPEN_SITUATION, MENU_CMD_OPEN_SITUATION},
    {TXT_INS_AIRPORT, MENU_CMD_AIRPORTS},
    {TXT_INS_DATE_TIME, MENU_CMD_WIN_DATE_TIME},
    {TXT_INS_WEATHER, MENU_CMD_WIN_WEATHER},
    {TXT_INS_WEIGHT, MENU_CMD_WIN_WEIGHT_FUEL},
    {TXT_INS_FAILURES, MENU_CMD_WIN_FAILURES},
    {TXT_INS_PAUSE, 0},
    {TXT_INS_CLEAR_PATH, MENU_CMD_CLEAR_PATH},
    {TXT_INS_QUIT, MENU_CMD_QUIT_AVIORNA},
};

void command_column() {
  const map_actions_struct& act = MAP_actions();
  for (int k = 0; k < static_cast<int>(std::size(COMMANDS)); ++k) {
    const command_struct& c = COMMANDS[k];
    const float y = 238.0f - 20.0f * static_cast<float>(k);
    const bool pause = c.text == TXT_INS_PAUSE;
    const int pressed = pause ? mnw.paused : 0;
    const int show_press = k < 8 ? 1 : 0;
    if (!BTN_action(79.0f, y, pressed, show_press, stl.text[c.text])) continue;
    if (pause) {
      act.handlekey(KEY_KIND_ASSIGNED, static_cast<unsigned char>(mnw.key[KEY_CMD_PAUSE]));
      continue;
    }
    if (c.menu == MENU_CMD_QUIT_AVIORNA) NET_send("QUIT", nullptr, 0, PARTNER);
    act.handlemenu(c.menu);
  }
}

}  // namespace instructor_station

// ---- pure parts --------------------------------------------------------------------------------

std::string INS_placement_text(float lat, float lon, float psi, float alt, float v, float pwr,
                               int slot) {
  namespace is = instructor_station;
  // The scaled longitude, latitude and power are single-precision values before rounding.
  const float lon_s = (lon + 500.0f) * 10000.0f;
  const float lat_s = (lat + 500.0f) * 10000.0f;
  const float pwr_s = pwr * 100.0f;
  const is::field_struct fields[7] = {
      {lon_s, 7, "longitude"}, {lat_s, 7, "latitude"}, {psi, 3, "heading"},
      {alt, 6, "altitude"},    {v, 5, "speed"},        {pwr_s, 3, "power"},
      {static_cast<double>(slot), 2, "aircraft slot"}};
  std::string out;
  out.reserve(is::PLACEMENT_CHARS);
  for (int k = 0; k < 7; ++k) is::put_field(&out, is::fit_field(fields[k], k), fields[k].width);
  return out;
}

void INS_placement_log_reset() {
  for (bool& b : instructor_station::g_logged) b = false;
}

std::string INS_date_text(const plat_calendar_struct& c, const std::string* months) {
  std::string day, year;
  int_to_str(c.day, &day, 2, 0);
  int_to_str(c.year, &year, 2, 0);
  const int m = c.month >= 1 && c.month <= 12 ? c.month - 1 : 0;
  return day + " " + months[m] + " " + year;
}

std::string INS_time_text(const plat_calendar_struct& c) {
  std::string h, m;
  int_to_str(c.hour, &h, 2, 0);
  int_to_str(c.minute, &m, 2, 0);
  return h + ":" + m + " local";
}

std::vector<ins_runway_row_struct> INS_runway_rows(int apt_wrl, float y) {
  std::vector<ins_runway_row_struct> rows;
  if (!instructor_station::airport_index_ok(apt_wrl)) return rows;
  const vec_apt_struct& apt = vec_apt[static_cast<size_t>(apt_wrl)];
  for (size_t r = 0; r < apt.rwy.size(); ++r) {
    if (apt.rwy[r].num_str[0] == 'x') continue;
    std::string end1, end2;
    get_rway_strings(apt_wrl, static_cast<int>(r), &end1, &end2);
    for (int b = 0; b < 2; ++b) {
      std::string label;
      rway_to_cs(b == 0 ? end1 : end2, &label);
      // A push button is its text and 21 wide.
      const float half = 0.5f * (str_dx(label) + 21.0f);
      if (36.0f - half >= 0.0f) {
        rows.push_back({static_cast<int>(r), b, label, y, 36.0f, y});
        y -= 25.0f;
      } else {
        rows.push_back({static_cast<int>(r), b, label, y, 2.0f + half, y - 25.0f});
        y -= 50.0f;
      }
    }
  }
  return rows;
}

bool INS_reference_in_region(int apt_wrl) {
  if (!instructor_station::airport_index_ok(apt_wrl)) return false;
  if (!vec_apt[static_cast<size_t>(apt_wrl)].in_reg) return false;
  for (int k = 0; k <= apt_lcl_max && k < static_cast<int>(std::size(apt_lcl_to_wrl)); ++k)
    if (apt_lcl_to_wrl[k] == apt_wrl) return true;
  return false;
}

void INS_runway_start(int apt_wrl, int rwy, int backwards, int type_start) {
  namespace is = instructor_station;
  if (!is::airport_index_ok(apt_wrl)) return;
  msc.loc_apt_wrl = apt_wrl;
  msc.lcl_rwy_ram = rwy;
  msc.backwards = backwards;
  if (is::partner_ready()) {
    std::memset(&net_papt, 0, sizeof net_papt);
    const vec_apt_struct& apt = vec_apt[static_cast<size_t>(apt_wrl)];
    std::memcpy(net_papt.apt_ID, apt.apt_id,
                std::min(sizeof net_papt.apt_ID - 1, sizeof apt.apt_id));
    net_papt.apt_ID[sizeof net_papt.apt_ID - 1] = 0;
    net_papt.type_start = type_start;
    net_papt.lcl_rwy_ram = rwy;
    net_papt.backwards = backwards;
    NET_send("PAPT", &net_papt, static_cast<int>(sizeof net_papt), is::PARTNER);
  }
  MAP_actions().init_flt_0(START_AT_AIRPORT, type_start);
}

// ---- the station's parts of the frame ----------------------------------------------------------

void INS_draw_operator(float x1) {
  namespace is = instructor_station;
  is::operator_field(x1 + 2.0f, 30.0f, ins_state.pilot, INS_PILOT_CHARS, 1, "pilot");
  is::operator_field(x1 + 398.0f, 30.0f, ins_state.instructor, INS_INSTRUCTOR_CHARS, 2,
                     "instructor");
  is::operator_field(x1 + 2.0f, 10.0f, ins_state.comment, INS_COMMENT_CHARS, 3, "comment");
  is::clock_strips();
}

void INS_draw_station() {
  namespace is = instructor_station;
  ins_state_struct& s = ins_state;
  float y = zoom.Pmap_y2_pix - 6.0f;
  BTN_enterstring(17.0f, y, s.ref_apt_str, 6, 0, "reference field");
  // The heading one higher and the rows four lower than 21 and 31 below the field: so the
  // heading clears the first row's buttons.
  OGL_string(is::COL_HEADING, 12.0f, y - 20.0f, "TAKEOFF    FINAL APPROACH", OGL_NO_WRAP,
             CHARSET_PROP);
  y -= 35.0f;
  for (int k = 0; k < 4 && s.ref_apt_str[k]; ++k)
    if (s.ref_apt_str[k] >= 'a' && s.ref_apt_str[k] <= 'z') s.ref_apt_str[k] -= 'a' - 'A';

  if (mnw.puff1 && s.ref_apt_str[0])
    get_index_from_id(s.ref_apt_str, 1, &s.ref_apt_wrl, static_cast<float>(flt[0].dob_lat),
                      static_cast<float>(flt[0].dob_lon));

  if (INS_reference_in_region(s.ref_apt_wrl)) {
    msc.plt_apt_wrl = s.ref_apt_wrl;
    for (const ins_runway_row_struct& row : INS_runway_rows(s.ref_apt_wrl, y)) {
      int type = 0;
      if (BTN_action(row.x, row.y, 0, 1, row.label)) type = START_RUNWAY;
      if (BTN_action(91.0f, row.finals_y, 0, 1, "short")) type = START_VFR_FINAL;
      if (BTN_action(136.0f, row.finals_y, 0, 1, "long")) type = START_IFR_FINAL;
      if (type == 0) continue;
      INS_runway_start(s.ref_apt_wrl, row.rwy, row.backwards, type);
    }
  }
  is::command_column();
}

void INS_send_placement() {
  const std::string text =
      INS_placement_text(stg.cus_lat, stg.cus_lon, stg.cus_psi, stg.cus_alt, stg.cus_v,
                         stg.cus_pwr, stg.cus_acf_to_place);
  NET_send("PMAP", text.data(), static_cast<int>(text.size()), instructor_station::PARTNER);
}
