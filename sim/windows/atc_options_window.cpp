// The ATC options window: the pilot's requests drawn over the scene and issued with Enter or a
// click. Immediate mode: the main list's line states are rebuilt on every draw and the next
// issue acts on what was last drawn.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "atc/atc_controller.h"
#include "atc/atis.h"
#include "atc/flight_plan_flow.h"
#include "core/acf_struct.h"
#include "core/atc_struct.h"
#include "core/flt_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/stl_struct.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/sound_entry.h"
#include "shell/startwind.h"
#include "sim/windows/windows.h"

namespace {

// Draws the pilot's list of radio requests and carries out the selected one. plot_atc_options is
// the entry: it turns mouse movement into a column and row in atc.sel_i and atc.sel_j, then
// atc.menu_level picks the main list (0) or a facility list (1 to 7). A call without a click draws
// the list; a click on the main list draws nothing and relies on the states an earlier draw left
// in stat. Facility lists keep no such state: drawing and clicking walk the airports or navaids
// through the same filter, so their places agree.
constexpr int AOW_LINES = 30;
// Only facility lists use the columns, filling the rows of one before starting the next; 6 columns
// of 30 rows give 180 places that a selection can reach.
constexpr int AOW_COLUMNS = 6;
constexpr float AOW_X1 = 5.0f;      // left edge of column 0
constexpr float AOW_SIZE_X = 170.0f;  // column width
constexpr float AOW_SIZE_Y = 10.0f;   // row height
constexpr int AOW_NORMAL = 40, AOW_HIGHLIGHT = 69;

int stat[AOW_LINES] = {};      // per main-list line: 0 hidden, 1 shown, 2 highlighted
float y2_text = 0.0f;          // screen height of row 0
// y2_text is taken on the first call and then kept, so a later change of mnw.y_off moves the list
// only after ATC_options_forget clears this flag.
bool y2_taken = false;
float omx = 0.0f, omy = 0.0f;  // mouse seen at the last call
aow_draw_struct draw_door = {&OGL_string, &OGL_framerect};

bool aow_apt_ok(int i) { return i >= 0 && static_cast<size_t>(i) < vec_apt.size(); }

// strnlen stops at the size of the array, so a tail number that fills it without a closing zero is
// still read within bounds.
std::string aow_tail() {
  const char* t = veh[0].tailnum;
  return std::string(t, strnlen(t, sizeof veh[0].tailnum));
}

// The name of an airport by a stored index; empty when the index no longer fits the list.
std::string aow_apt_name(int i) { return aow_apt_ok(i) ? vec_apt[static_cast<size_t>(i)].apt_name : std::string(); }

void aow_speak(const std::string& s) { SPEECH_speakstring(s, 1); }

// Fills line and stat together under the same index. Indices 4, 9, 17, 22, 28 and 29 are not set
// and stay hidden as blank rows. aow_issue_main switches on these same numbers, so moving a
// request means changing both places.
void aow_build_main(std::string line[AOW_LINES]) {
  const std::string T = aow_tail();
  const std::string A = aow_apt_name(msc.loc_apt_wrl);
  const std::string D = aow_apt_name(atc.plan_apt_wrl);
  const bool air = flt[0].onground_all == 0;
  const bool filed = fpl.onfile != 0;
  // The index is tested before the lookup; with no valid airport the taxi and take-off lines stay
  // hidden.
  const bool towered_here = !air && aow_apt_ok(msc.loc_apt_wrl) && vec_apt[static_cast<size_t>(msc.loc_apt_wrl)].atc_twr;
  std::fill(stat, stat + AOW_LINES, 0);
  auto set = [&](int k, bool shown, bool hilite, std::string text) {
    line[k] = std::move(text);
    stat[k] = shown ? (hilite ? 2 : 1) : 0;
  };
  set(0, !filed, true, "File flight plan");
  set(1, filed, false, "Amend flight plan");
  set(2, true, false, "Get ATIS...");
  set(3, true, false, "Get AWOS...");
  set(5, filed && !fpl.activated, true, T + " would like to pick up my flight plan.");
  set(6, filed && fpl.activated, false, T + " would like to close my flight plan.");
  std::string check_in;
  // The phase decides whom the call addresses: 6 and 7 name the airport of plan_apt_wrl as
  // approach and tower, and a phase without a case gives the bare call.
  switch (atc.plan_phase) {
    case 4: check_in = A + " departure " + T + " with you."; break;
    case 5: check_in = "Center, " + T + " with you."; break;
    case 6: check_in = D + " approach " + T + " with you inbound."; break;
    case 7: check_in = D + " tower " + T + " with you inbound."; break;
    case 9: check_in = D + " ground " + T + " clear active."; break;
    default: check_in = T + " with you."; break;
  }
  set(7, atc.waiting_new_frq != 0, filed, check_in);
  set(8, !stl.verbal_string.empty(), false, T + " say again please.");
  const bool taxi_hi = filed && atc.plan_phase == 3;
  set(10, towered_here, taxi_hi, T + " request taxi to active " + A);
  set(11, towered_here, taxi_hi, T + " request take off " + A);
  set(12, air, false, T + " request vectors...");
  set(13, air, false, T + " request landing...");
  set(14, air, false, T + " request I L S...");
  set(15, air, false, T + " request localizer...");
  set(16, air, false, T + " request precision approach radar approach...");
  set(18, true, false, T + " Wind check please!");
  set(19, true, false, T + " Altimeter setting please!");
  set(20, air, false, T + " Going missed approach.");
  set(21, air, false, T + " DECLARING AN EMERGENCY, REQUEST VECTORS NEAREST FIELD!");
  set(23, true, false, T + " request vectors to carrier!");
  set(24, true, false, T + " request vectors to frigate!");
  set(25, true, false, T + " request vectors to tanker!");
  set(26, true, false, T + " request you bring the lites up please!");
  set(27, true, false, T + " request you bring the lites down please!");
}

void aow_open_plan_window() { MACIBM_startwind(24, "fram ATC"); }

// Needs atc.sel_j already clamped, because it indexes stat directly. The cases that lead to a
// facility list leave menu_up alone so that the next call shows that list; the others close the
// menu.
void aow_issue_main() {
  const int j = atc.sel_j;
  if (stat[j] == 0) {
    atc.menu_up = 0;
    return;
  }
  static const char* const plain[] = {"WIN", "ALT", "MIS", "DEC", nullptr, "CAR",
                                      "FRI", "TAN", "BRI", "DIM"};
  switch (j) {
    case 0:
      atc.menu_up = 0;
      // The departure id is filled in before the plan window opens, and keeps its old content when
      // the airport index does not fit the list.
      if (aow_apt_ok(msc.loc_apt_wrl))
        std::memcpy(fpl.dep_id_str, vec_apt[static_cast<size_t>(msc.loc_apt_wrl)].apt_id, FPL_ID_CHARS);
      aow_open_plan_window();
      return;
    case 1: atc.menu_up = 0; aow_open_plan_window(); return;
    case 2: atc.menu_level = 1; return;
    case 3: atc.menu_level = 2; return;
    case 5:
      atc.menu_up = 0;
      fpl.activated = 1;
      atc.plan_phase = 0;
      return;
    case 6:
      atc.menu_up = 0;
      fpl.onfile = fpl.activated = 0;
      atc.vectors_in_progress = 0;
      aow_speak(aow_tail() + " flight plan closed. Squawk 1 2 0 0. Good day.");
      return;
    case 7:
      atc.menu_up = 0;
      atc.waiting_new_frq = 0;
      handle_plan(1);
      return;
    case 8: {
      atc.menu_up = 0;
      // aow_speak takes a reference, so a copy is passed: the text stays fixed even if the global
      // string changes while it is being spoken.
      const std::string again = stl.verbal_string;
      aow_speak(again);
      return;
    }
    case 10:
    case 11:
      atc.menu_up = 0;
      atc.vectors_in_progress = 0;
      controller_respond((j == 10 ? "request TAX" : "request TAK") + aow_apt_name(msc.loc_apt_wrl));
      return;
    case 12: case 13: case 14: case 15: case 16:
      atc.menu_level = j - 9;
      fpl.activated = fpl.onfile = 0;
      atc.vectors_in_progress = 0;
      return;
    default:
      atc.menu_up = 0;
      if (j >= 18 && j <= 27 && plain[j - 18]) controller_respond(plain[j - 18]);
      return;
  }
}

// Which navaid type a navaid list shows; 0 for the airport lists.
int aow_nav_type(int level) { return level >= 5 && level <= 7 ? level - 1 : 0; }

// Walks the facility list of the current level; visit(place, index, name) for each entry.
template <typename F>
void aow_walk(F visit) {
  // Levels 5, 6 and 7 list navaids of type 4, 5 and 6. Any other level gives 0 and walks the
  // airports with use_apt as the filter.
  const int nav_type = aow_nav_type(atc.menu_level);
  int place = 0;
  if (nav_type) {
    for (size_t n = 0; n < vec_nav.size(); n++) {
      if (!vec_nav[n].in_reg || vec_nav[n].type != nav_type) continue;
      // place advances only for entries that pass the filter, so the list has no gaps, while n
      // remains the position in vec_nav. A false from visit ends the walk.
      if (!visit(place++, static_cast<int>(n), vec_nav[n].nav_name)) return;
    }
  } else {
    for (size_t a = 0; a < vec_apt.size(); a++) {
      if (!use_apt(static_cast<int>(a))) continue;
      if (!visit(place++, static_cast<int>(a), vec_apt[a].apt_name)) return;
    }
  }
}

void aow_facilities(int is_clicked) {
  atc.sel_i = std::clamp(atc.sel_i, 0, AOW_COLUMNS - 1);
  atc.sel_j = std::clamp(atc.sel_j, 0, AOW_LINES - 1);
  const int level = atc.menu_level;
  if (is_clicked) {
    atc.menu_up = 0;
    // The place in the list, counted down the columns: column 2, row 5 is 2 * 30 + 5 = 65. The
    // drawing below splits a place the opposite way.
    const int want = atc.sel_i * AOW_LINES + atc.sel_j;
    int index = -1;
    std::string name;
    aow_walk([&](int place, int i, const std::string& n) {
      if (place != want) return true;
      index = i;
      name = n;
      return false;
    });
    // A click on an empty place ends here with the menu closed. A level that lists nothing ends
    // here too, which keeps kind[level - 3] within its five entries.
    if (index < 0) return;
    if (level <= 2) {
      get_ATIS(index);
      return;
    }
    static const char* const kind[] = {"request VEC", "request LAN", "request ILS", "request LOC",
                                       "request PAR"};
    controller_respond(kind[level - 3] + name);
    return;
  }
  draw_door.framerect(AOW_NORMAL, 1.0f, 3.0f + AOW_SIZE_X * atc.sel_i, y2_text - 2.0f - AOW_SIZE_Y * atc.sel_j,
                168.0f, AOW_SIZE_Y);
  // Names come from scenery and navigation files: show only what fits, never alert.
  const size_t shown = level == 7 ? 8 : 27;
  // Every name of the list in one textured pass.
  OGL_text_batch_begin();
  aow_walk([&](int place, int, const std::string& n) {
    const int c = place / AOW_LINES, r = place % AOW_LINES;
    draw_door.string(AOW_NORMAL, AOW_X1 + AOW_SIZE_X * c, y2_text - AOW_SIZE_Y * r, n.substr(0, shown), 9999.0f,
               100);
    return true;
  });
  OGL_text_batch_end();
}

}  // namespace

// Replaces the two drawing calls and returns the previous pair, so the caller can put it back. A
// null member selects the real OGL function.
aow_draw_struct ATC_options_set_draw(const aow_draw_struct& d) {
  const aow_draw_struct old = draw_door;
  draw_door = {d.string ? d.string : &OGL_string, d.framerect ? d.framerect : &OGL_framerect};
  return old;
}

// With the states cleared, a click that comes before the next draw finds a hidden line and just
// closes the main menu.
void ATC_options_forget() {
  std::fill(stat, stat + AOW_LINES, 0);
  y2_taken = false;
  omx = omy = 0.0f;
}

// The airport filter of levels 1 to 4, always limited to airports with in_reg set: 1 and 4 want a
// tower, 2 wants none, 3 takes both. Level 0 and the navaid levels accept no airport.
int use_apt(int apt_wrl) {
  if (!aow_apt_ok(apt_wrl)) return 0;
  const vec_apt_struct& a = vec_apt[static_cast<size_t>(apt_wrl)];
  if (!a.in_reg) return 0;
  switch (atc.menu_level) {
    case 1: return a.atc_twr ? 1 : 0;
    case 2: return a.atc_twr ? 0 : 1;
    case 3: return 1;
    case 4: return a.atc_twr ? 1 : 0;
    default: return 0;
  }
}

void plot_atc_options(int is_clicked) {
  if (!y2_taken) {
    y2_text = mnw.y_off + 737.0f;
    y2_taken = true;
  }
  // The selection follows the mouse only when it has moved, so a selection set by other means is
  // not overwritten while the mouse rests. omx and omy change only here, so slow drift adds up
  // until it passes half a pixel.
  if (std::fabs(mnw.mx - omx) > 0.5f || std::fabs(mnw.my - omy) > 0.5f) {
    omx = mnw.mx;
    omy = mnw.my;
    atc.sel_i = static_cast<int>((mnw.mx - AOW_X1) / AOW_SIZE_X);
    // With the mouse 20 below y2_text this gives 27 / 10, row 2. The 7 lets a row be picked from
    // up to 7 above its text height. Results outside the list are clamped later.
    atc.sel_j = static_cast<int>((y2_text - mnw.my + 7.0f) / AOW_SIZE_Y);
  }
  if (atc.menu_level != 0) {
    aow_facilities(is_clicked);
    return;
  }
  atc.sel_j = std::clamp(atc.sel_j, 0, AOW_LINES - 1);
  // Issuing comes before the rebuild on purpose: the click must act on the lines the pilot saw,
  // not on states that may have changed since.
  if (is_clicked) {
    aow_issue_main();
    return;
  }
  std::string line[AOW_LINES];
  aow_build_main(line);
  OGL_text_batch_begin();
  for (int k = 0; k < AOW_LINES; k++)
    if (stat[k] > 0)
      draw_door.string(stat[k] == 2 ? AOW_HIGHLIGHT : AOW_NORMAL, AOW_X1, y2_text - AOW_SIZE_Y * k, line[k], 9999.0f,
                 100);
  OGL_text_batch_end();
  draw_door.framerect(stat[atc.sel_j] == 2 ? AOW_HIGHLIGHT : AOW_NORMAL, 1.0f, 3.0f, y2_text - 2.0f - AOW_SIZE_Y * atc.sel_j,
                340.0f, AOW_SIZE_Y);
}
