// Window 3: what the data outputs carry (the selection grid of the data sets and the element
// report's switches), the graph of the recorded sets, and where the UDP link sends (the
// multiplayer destinations and the others) with who was heard from lately.
//
// The window never alerts. Address and port fields only ever hold text the link parses itself
// (a bad port text is refused there); the address text is cleaned here to digits and dots.
#include <cstdio>
#include <string>

#include "atc/graph_view.h"
#include "atc/data_output.h"
#include "core/data_struct.h"
#include "core/flt_struct.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "io/network.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/ogl_text.h"
#include "core/stl_struct.h"
#include "shell/text_ids.h"
#include "sim/stg_struct.h"
#include "sim/windows/setting_ranges.h"
#include "sim/windows/windows.h"

namespace data_window {

constexpr int TAB_SETS = 0, TAB_GRAPH = 1, TAB_MULTI = 2, TAB_OTHER = 3;
constexpr int PANEL_PLAIN = 15;
constexpr int HEADING_COLOR = 37;
constexpr int NOTE_COLOR = 44;
constexpr int ADDRESS_COLOR = 43;
constexpr int HEARD_COLOR = 52;
constexpr int TEXT_FONT = 100;
constexpr int NUMBER_FONT = 101;
constexpr float HEARD_SECONDS = 30.0f;

// The grid's columns start at these sets; a blank row stands before each set of BLANK_BEFORE.
constexpr int COLUMN_FIRST[] = {0, 30, 63, 95, DATA_SET_COUNT};
constexpr float COLUMN_X[] = {60.0f, 300.0f, 540.0f, 780.0f};
constexpr int BLANK_BEFORE[] = {2,  4,  7,  10, 13, 18, 23, 37, 45,  55,  57,
                                61, 70, 76, 82, 86, 99, 101, 105, 108};

struct dest_row_struct {
  float y;
  int text1, text2;  // text2 0: no second caption line
  const char* heard;
};
// Destinations 9..20 of the second network tab.
constexpr dest_row_struct OTHER_ROWS[] = {
    {600.0f, 267, 0, "someone talking to an external monitor 1"},
    {580.0f, 268, 0, "someone talking to an external monitor 2"},
    {560.0f, 269, 0, "someone talking to an external monitor 3"},
    {540.0f, 270, 0, "someone talking to an external monitor 4"},
    {520.0f, 271, 701, "someone talking to an external monitor 5"},
    {480.0f, 272, 702, "someone talking to a master machine, is external view"},
    {440.0f, 273, 703, "someone talking to a master machine, is external cockpit"},
    {400.0f, 274, 704, "someone talking to a master machine, is external anything"},
    {360.0f, 275, 705, "someone talking to a master machine, is external IOS"},
    {320.0f, 276, 706, "someone talking to an IOS"},
    {280.0f, 278, 708, "someone talking to a data output sender"},
    {240.0f, TXT_DAT_OTHER_UDP, TXT_DAT_OTHER_UDP_2, "someone sending some sort of UDP data"},
};
constexpr int FIRST_OTHER = 9, LAST_DEST = 20;
constexpr int DATA_DEST = 19;

bool master_role(int d) { return d >= 14 && d <= 17; }
bool monitor_role(int d) { return (d >= 9 && d <= 13) || d == 18; }

void draw_grid() {
  OGL_string(HEADING_COLOR, 380.0f, mnw.win_dy - 40.0f, stl.text[TXT_DAT_GRID_HEADING], OGL_NO_WRAP,
             TEXT_FONT);
  int column = 0, blanks = 0;
  for (int i = 0; i < DATA_SET_COUNT; ++i) {
    if (i == COLUMN_FIRST[column + 1]) ++column, blanks = 0;
    for (int b : BLANK_BEFORE) blanks += b == i;
    const float x = COLUMN_X[column];
    const float y = 680.0f - 18.0f * static_cast<float>(i - COLUMN_FIRST[column] + blanks);
    BTN_bool(x, y, mnw.Binet[i], stl.text[TXT_DAT_BOX_UDP], 0);
    BTN_bool(x + 18.0f, y, mnw.Bdisk[i], stl.text[TXT_DAT_BOX_DISK], 0);
    BTN_bool(x + 36.0f, y, mnw.Bgraf[i], stl.text[TXT_DAT_BOX_GRAPH], 0);
    BTN_bool(x + 54.0f, y, mnw.Breal[i], stl.text[TXT_DAT_BOX_SCREEN], 0);
    // The set numbers stand 22 and 28 pixels left of their column, not 24 and 30: the longest
    // description of the column before ("feather, normal, beta, reverse") would otherwise end a
    // single dark column short of the number beside it, and the two read as one word.
    if (i >= 100)
      OGL_number(HEADING_COLOR, x - 28.0f, y, static_cast<float>(i), 3, 0, NUMBER_FONT);
    else
      OGL_number(HEADING_COLOR, x - 22.0f, y, static_cast<float>(i), 2, 0, NUMBER_FONT);
    in_out_dat(8, i, static_cast<int>(x + 68.0f) * 1000 + static_cast<int>(y));
  }
  DAT_limit_marks(mnw.Bgraf, DATA_GRAPH_SLOTS);
  DAT_limit_marks(mnw.Breal, DAT_SCREEN_SETS);
  BTN_bool(780.0f, 86.0f, mnw.Psumm[0], stl.text[TXT_DAT_REPORT_PROPS], 0);
  BTN_bool(780.0f, 68.0f, mnw.Psumm[1], stl.text[TXT_DAT_REPORT_WINGS], 0);
  BTN_bool(780.0f, 50.0f, mnw.Psumm[2], stl.text[TXT_DAT_REPORT_MISC], 0);
}

void draw_destination(int d, float y, const std::string& line1, const std::string& line2) {
  util_inet_string(y, line1, line2);
  if (net.use_ip[d]) {
    BTN_enterstring(20.0f, y, net.their_ip_str[d], NET_IP_CHARS, d, "");
    BTN_enterstring(130.0f, y, net.their_port_str[d], NET_PORT_CHARS, 40 + d, "");
  }
  if (BTN_bool(185.0f, y, net.use_ip[d], stl.text[TXT_DAT_USE], 0)) DAT_exclude_roles(d);
  DAT_clean_address(net.their_ip_str[d]);
}

void draw_heard(int d, int first, float t, int ip, const std::string& description) {
  const std::string line = DAT_heard_line(description, ip, mnw.real_time - t);
  if (!(t > 0.0f) || line.empty()) return;
  OGL_string(HEARD_COLOR, 215.0f, 140.0f - 10.0f * static_cast<float>(d - first), line, 900.0f,
             TEXT_FONT);
}

void draw_network(int tab) {
  float x2 = 0.0f, y2 = 0.0f;
  BTN_subwin(34.0f, PANEL_PLAIN, 200.0f, 10.0f, -1.0f, 612.0f, "", x2, y2);
  BTN_subwin(34.0f, PANEL_PLAIN, 10.0f, y2, -1.0f, -1.0f, "", x2, y2);

  char ours[16];
  ip_int_to_str(net.our_ip_int, ours);
  OGL_string(NOTE_COLOR, 20.0f, 680.0f, stl.text[TXT_DAT_ADDRESS_1], 900.0f, TEXT_FONT);
  OGL_string(NOTE_COLOR, 20.0f, 670.0f, stl.text[TXT_DAT_ADDRESS_2], 900.0f, TEXT_FONT);
  OGL_string(NOTE_COLOR, 20.0f, 660.0f, stl.text[TXT_DAT_ADDRESS_3], 900.0f, TEXT_FONT);
  OGL_string(ADDRESS_COLOR, 290.0f, 660.0f, ours, 900.0f, TEXT_FONT);

  if (tab == TAB_MULTI) {
    for (int d = 0; d < FIRST_OTHER; ++d) {
      const float y = d == 8 ? 440.0f : 600.0f - 20.0f * static_cast<float>(d);
      draw_destination(d, y, stl.text[266], d == 8 ? stl.text[700] : std::string());
    }
    // One line ('-'), so that it stands clear of the address fields below it.
    BTN_bool(185.0f, 50.0f, net.auto_set_mp, "-auto-set multiplayer IP addresses|", 0);
    if (net.auto_set_mp)
      for (int k = 0; k < 4; ++k)
        BTN_int_range(14.0f + 46.0f * static_cast<float>(k), 20.0f, net.mp_dig[k], 3, 0.0f, 255.0f,
                      "");
    for (int d = 0; d < FIRST_OTHER; ++d)
      draw_heard(d, 0, flt[d + 1].last_time_rcvd, flt[d + 1].ip_from_int,
                 "a multiplayer in your multiplayer airplane " + std::to_string(d + 1));
  } else {
    for (int d = FIRST_OTHER; d <= LAST_DEST; ++d) {
      const dest_row_struct& r = OTHER_ROWS[d - FIRST_OTHER];
      draw_destination(d, r.y, stl.text[r.text1], r.text2 ? stl.text[r.text2] : std::string());
    }
    if (net.use_ip[DATA_DEST])
      BTN_flt_range(100.0f, 50.0f, net.data_rate, 2, 0, setting_range::DATA_RATE.lo,
                    setting_range::DATA_RATE.hi, stl.text[TXT_DAT_RATE]);
    for (int d = FIRST_OTHER; d <= LAST_DEST; ++d)
      draw_heard(d, FIRST_OTHER, net.con_time[d], net.con_ip_int[d],
                 OTHER_ROWS[d - FIRST_OTHER].heard);
  }

  NET_follow_settings();
  bool master = false;
  for (int d = 14; d <= 17; ++d) master = master || net.use_ip[d];
  // Nothing moves the user's aircraft from the network any more: it flies on its own again.
  if (!master && flt[0].update_type == 2) flt[0].update_type = 0;
}

}  // namespace data_window

void DAT_limit_marks(int* marks, int most) {
  int marked = 0;
  for (int i = 0; i < DATA_SET_COUNT; ++i) marked += marks[i] != 0;
  if (marked <= most) return;
  for (int i = 0; i < DATA_SET_COUNT; ++i)
    if (marks[i]) {
      marks[i] = 0;
      return;
    }
}

void DAT_exclude_roles(int d) {
  using namespace data_window;
  if (monitor_role(d))
    for (int m = 14; m <= 17; ++m) net.use_ip[m] = 0;
  if (master_role(d)) {
    for (int m = 9; m <= 13; ++m) net.use_ip[m] = 0;
    net.use_ip[18] = 0;
    for (int m = 14; m <= 17; ++m)
      if (m != d) net.use_ip[m] = 0;
  }
}

void DAT_clean_address(char (&ip)[NET_IP_CHARS]) {
  for (char& c : ip)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '\0')) c = '.';
  ip[NET_IP_CHARS - 1] = '\0';
}

std::string DAT_heard_line(const std::string& description, int ip, float age) {
  if (!(age < data_window::HEARD_SECONDS)) return "";
  char dotted[16];
  ip_int_to_str(ip, dotted);
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, " %4.1f", static_cast<double>(age));
  return "Got a transmission from " + description + " from IP address " + dotted + " " + seconds +
         " seconds ago.";
}

void util_inet_string(float y, const std::string& string1, const std::string& string2) {
  OGL_string(52, 215.0f, y, string1, 600.0f, 100);
  OGL_string(44, 233.0f, y - 10.0f, string2, 600.0f, 100);
}

void manage_dat() {
  using namespace data_window;
  BTN_fillwin(1, 1);
  if (stg.datW_tab < TAB_SETS || stg.datW_tab > TAB_OTHER) stg.datW_tab = TAB_SETS;
  BTN_tab(0, 0, stg.datW_tab, TAB_SETS, stl.text[TXT_DAT_TAB_SETS]);
  BTN_tab(1, 0, stg.datW_tab, TAB_GRAPH, stl.text[TXT_DAT_TAB_GRAPH]);
  BTN_tab(2, 0, stg.datW_tab, TAB_MULTI, stl.text[TXT_DAT_TAB_MULTI]);
  BTN_tab(3, 0, stg.datW_tab, TAB_OTHER, stl.text[TXT_DAT_TAB_OTHER]);
  switch (stg.datW_tab) {
    case TAB_SETS: draw_grid(); break;
    case TAB_GRAPH: draw_graph_view(); break;
    default: draw_network(stg.datW_tab); break;
  }
}
