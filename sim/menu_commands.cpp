// The simulator's menu commands: APP_handlemenu and the work of each command family.
//
// APP_handlemenu is a fixed sequence of independent tests, each guarded by its own code or range,
// in this order: about; open aircraft; save and open situations and movies; quit; the network
// relay of special starts; local airport starts; navaid starts; the airport window; special
// starts; random start; Earth; Mars; the setting windows; the map on a local airport; views; the
// plug-in event; then the display, recording, checklist, AI and test commands. The relay runs
// before any start so peers start first, and every code, handled or not, reaches plug-ins as
// event 1 before the last set runs. Commands may nest (a flight start issues its view code,
// opening a movie issues 1500 and 1535); each nested call is a whole run with its own event.
#include "sim/menu_commands.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "aircraft/load_plane.h"
#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/file_io.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/ren_struct.h"
#include "core/scn_struct.h"
#include "core/snap_struct.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "core/win_ids.h"
#include "core/zoom.h"
#include "flightmodel/world/logbook.h"
#include "io/net_peers.h"
#include "io/network.h"
#include "platform/quit_watch.h"
#include "plugins/plugin_host.h"
#include "render/view_commands.h"
#include "scenery/formats/io_apt_nav.h"
#include "scenery/formats/planet.h"
#include "shell/alert_window.h"
#include "shell/dialog_opensave.h"
#include "shell/menu_commands.h"
#include "shell/movie.h"
#include "shell/ogl_draw.h"
#include "shell/startwind.h"
#include "sim/aviorna_app.h"
#include "sim/flight_start.h"
#include "sim/prefs_sim.h"
#include "sim/sitmov.h"
#include "sim/snapshot.h"
#include "sim/stg_struct.h"
#include "sim/text_display.h"

namespace {

// Every flight start in the code below goes through this pointer. MENU_set_flight_start swaps it,
// and a null argument there puts init_flt_0 back, so it is never null when called.
menu_flight_start_fn g_flight_start = init_flt_0;

// Takes the two codes init_flt_0 takes: the kind of start, then the placement for an airport
// start, or 0 for custom and special starts. Airport, runway and custom position are not
// arguments, so callers store them in msc or stg first.
void flight_start(int type_start1, int type_start2) { g_flight_start(type_start1, type_start2); }

// ---- tables ----------------------------------------------------------------------------------

constexpr int LOCAL_SLOTS = 300;     // airports, VORs and NDBs a region lists
constexpr int RANDOM_MAX = 32767;    // the project generator's largest draw
constexpr int PLUGIN_EVENT_MENU = 1;
// A count, used as the wrap limit of next_wrapped, so the highest style is one less.
constexpr int SHOW_PATH_STYLES = 8;  // flight-path display styles 0..7
constexpr int MATH_LEVELS = 3;       // flight-model math display 0..2
// The value written to the five autopilot mode fields when AI flying is switched off.
constexpr int AUTOPILOT_OFF = 9;
constexpr int STAB_TEST_KICK = 2;
// Written when a replay begins. MENU_toggle_replay tests only for zero, so any other value counts
// as replaying.
constexpr int REPLAY_RUNNING = 5;
// Added to the navaid's own elevation, so the height is above the station and not above sea level.
constexpr float NAVAID_START_ABOVE_M = 1000.0f;
constexpr float START_SPEED_OF_VREF = 1.5f;
constexpr float START_POWER = 0.65f;
constexpr float RANDOM_EDGE_DEG = 0.5f;  // random starts keep this far in from the region's edges
// The second value is a width, not an upper limit: random starts lie between 2000 and 4000 m.
constexpr float RANDOM_ALT_LO_M = 2000.0f, RANDOM_ALT_SPAN_M = 2000.0f;

// The destinations a special start is relayed to, in order; 14 to 16 switch planets silently.
constexpr int RELAY_DESTS[] = {17, 9, 10, 11, 12, 13};
// These destinations only silence the explanatory alerts of MENU_switch_planet. They are not in
// RELAY_DESTS, so the menu relay sends them nothing.
constexpr int QUIET_PLANET_DESTS[] = {14, 15, 16};

// One block of airport start codes. Each airport owns 300 consecutive codes and each block holds
// 300 airports, which is why the base_menu values in START_BLOCKS are 300 apart.
struct start_block_struct {
  int first;      // first code
  // Subtracted from code / 300 to give the local airport index; it has to agree with first, or
  // every start in the block picks the wrong airport.
  int base_menu;  // code / 300 of the block's first airport
  int placement;  // init_flt_0's second code
};
// MENU_local_start takes the block a code falls in. START_RAMP is the one placement whose codes
// count ramp places; the other three count runway ends.
constexpr start_block_struct START_BLOCKS[] = {
    {MENU_CMD_START_RAMP_FIRST, 20, START_RAMP},
    {MENU_CMD_START_RUNWAY_FIRST, 320, START_RUNWAY},
    {MENU_CMD_START_VFR_FIRST, 620, START_VFR_FINAL},
    {MENU_CMD_START_IFR_FIRST, 920, START_IFR_FINAL},
};

// Pairs a menu code with the window number given to MACIBM_startwind. is_window and open_window
// walk the same rows, so a new window needs only a row here.
struct window_code_struct {
  int code, window;
};
// Codes 901, 904, 907, 910, 915 and 1203 open nothing.
constexpr window_code_struct WINDOWS[] = {
    {MENU_CMD_AIRPORTS, 2},          {MENU_CMD_WIN_DATA_OUTPUT, 3},
    {MENU_CMD_WIN_WEATHER, 4},       {MENU_CMD_WIN_DATE_TIME, 5},
    {MENU_CMD_WIN_WEIGHT_FUEL, 6},   {MENU_CMD_WIN_FAILURES, 7},
    {MENU_CMD_WIN_SPECIAL_ACF, 8},   {MENU_CMD_WIN_QUICK_FLIGHT, 9},
    {MENU_CMD_WIN_SOUND, 10},        {MENU_CMD_WIN_RENDERING, 11},
    {MENU_CMD_WIN_MOVIE, 12},        {MENU_CMD_WIN_FLIGHT_RECORDER, 13},
    {MENU_CMD_WIN_JOYSTICK, 14},     {MENU_CMD_WIN_WARNINGS, 15},
    {MENU_CMD_WIN_MAP, 16},          {MENU_CMD_WIN_WORLD_MAP, 17},
    {MENU_CMD_WIN_MAP_2, 18},        {MENU_CMD_WIN_LOGBOOK, 19},
    {MENU_CMD_WIN_INSTRUCTIONS, 20}, {MENU_CMD_WIN_PLANET, 21},
    {MENU_CMD_WIN_VIEW_HELP, 22},
};

// A local index into a region table: inside what the region filled (last_valid, -1 for none),
// inside the table, and naming an entry of the world list of world_size.
const char* local_index_problem(int n, int last_valid, const int* table, size_t world_size) {
  // With last_valid at -1 every index fails here, so an empty region refuses all codes.
  if (n < 0 || n > last_valid) return "out of local range";
  // Has to come before the table is read: the filled count alone does not prove that n lies inside
  // the fixed-size table.
  if (n >= LOCAL_SLOTS) return "out of item range";
  const int wrl = table[n];
  if (wrl < 0 || static_cast<size_t>(wrl) >= world_size) return "world index out of range";
  // Null means the index is good. Callers test the returned text directly and hand it to
  // log_refused.
  return nullptr;
}

// Codes come from peers and stale region menus too: a bad one is logged, never fatal.
void log_refused(int code, const char* what) {
  // Goes to the log only, with no alert, so a peer's bad code does not interrupt the user.
  xer << "Menu command " << code << " refused: " << what << "\n";
  xer.flush();
}

// Any nonzero value counts as on and becomes 0, so a flag holding something other than 1 still
// switches off at the first toggle.
int toggled(int v) { return v == 0 ? 1 : 0; }

// v + 1 wrapped into 0 .. count - 1, whatever v held.
int next_wrapped(int v, int count) {
  // In C++ the remainder of a negative number is negative, hence the added count and second
  // remainder. With count 8, v = -1 gives -1, then 7, and the result is 0; v = 7 also gives 0.
  // Reducing before adding 1 keeps a huge v from overflowing.
  const int n = ((v % count) + count) % count;
  return (n + 1) % count;
}

// Both ends belong to the range, so the _LAST constants name the last valid code, not one past it.
bool in_range(int code, int lo, int hi) { return code >= lo && code <= hi; }

// Tells whether a code starts a flight here. It is not the same set as MENU_is_relayed, which uses
// a different end for the A range and does not leave out MENU_CMD_SPECIAL_NONE.
bool is_special_start(int code) {
  if (code == MENU_CMD_SPECIAL_NONE) return false;
  return in_range(code, MENU_CMD_SPECIAL_A_FIRST, MENU_CMD_SPECIAL_A_LAST) ||
         in_range(code, MENU_CMD_SPECIAL_B_FIRST, MENU_CMD_SPECIAL_B_LAST) ||
         in_range(code, MENU_CMD_SPECIAL_C_FIRST, MENU_CMD_SPECIAL_C_LAST);
}

bool is_window(int code) {
  for (const window_code_struct& w : WINDOWS)
    if (w.code == code) return true;
  return false;
}

// The commands that run after the plug-in event (commands_after_event).
constexpr int AFTER_EVENT_COMMANDS[] = {
    MENU_CMD_DUMP_CYCLE,    MENU_CMD_MATH_LEVEL,    MENU_CMD_LOAD_TEXT,  MENU_CMD_LOAD_CHECKLIST,
    MENU_CMD_SHOW_TEXT,     MENU_CMD_SHOW_CHECKLIST, MENU_CMD_HOTSPOTS,  MENU_CMD_SCREENSHOT,
    MENU_CMD_RECORD_MOVIE,  MENU_CMD_AI_OPENS,      MENU_CMD_AI_FLIES,   MENU_CMD_AI_VIEWS,
    MENU_CMD_PITCH_TEST,    MENU_CMD_HEADING_TEST};

// Membership in the table is what gives a code the family MENU_FAM_COMMAND. A command added to
// commands_after_event but not to AFTER_EVENT_COMMANDS would never run.
bool is_after_event_command(int code) {
  for (int c : AFTER_EVENT_COMMANDS)
    if (c == code) return true;
  return false;
}

// ---- the commands without a work function of their own ---------------------------------------

void open_aircraft() {
  // The dialog works directly on the name and path of aircraft 0. A cancelled pick returns before
  // anything is loaded or restarted.
  if (!dialog_opensave(OPENSAVE_WIN_OPEN, FTYPE_ACF, veh[0].name, veh[0].path)) return;
  load_plane(0, 0);
  // The flight restarts only after the new aircraft is loaded, on a ramp or a runway as
  // stg.start_ramp says.
  flight_start(START_AT_AIRPORT, stg.start_ramp ? START_RAMP : START_RUNWAY);
}

void quit() {
  // The logbook is the quit watchdog's to write only while the program has not begun its end.
  PLAT_quit_begin_orderly();
  // Written before g_done is raised, so the logbook is on its way to disk before the program is
  // told to end.
  logbook_write();
  g_done = 1;
}

// A code without a row in WINDOWS opens nothing and is not logged.
void open_window(int code) {
  for (const window_code_struct& w : WINDOWS)
    if (w.code == code) MACIBM_startwind(w.window, "from APP_handlemenu");
}

// Turns the code's offset into a world airport index: the first code plus 3 reads
// apt_lcl_to_wrl[3]. A refused code leaves the previously chosen airport in place and opens no
// window.
void map_on_airport(int code) {
  const int n = code - MENU_CMD_MAP_AIRPORT_FIRST;
  if (const char* why = local_index_problem(n, apt_lcl_max, apt_lcl_to_wrl, vec_apt.size())) {
    log_refused(code, why);
    return;
  }
  // Set before the window is opened, since the window number alone does not say which airport is
  // meant.
  msc.plt_apt_wrl = apt_lcl_to_wrl[n];
  MACIBM_startwind(WIN_MAP_AIRPORT, "from APP_handlemenu");
}

// Handles the whole view range. The cases are the codes with an action of their own; the rest are
// passed on as view numbers.
void view(int code) {
  switch (code) {
    // The four codes handed to ZOOM_poke_zoom here are the values of KEY_CODE_UP, KEY_CODE_DOWN,
    // KEY_CODE_ZOOM_IN and KEY_CODE_ZOOM_OUT in sim/key_commands.h, so menu and keys must change
    // together.
    case MENU_CMD_VIEW_PAN_UP: ZOOM_poke_zoom(0x7E00); return;
    case MENU_CMD_VIEW_PAN_DOWN: ZOOM_poke_zoom(0x7D00); return;
    case MENU_CMD_ZOOM_IN: ZOOM_poke_zoom(0x7C01); return;
    case MENU_CMD_ZOOM_OUT: ZOOM_poke_zoom(0x7C02); return;
    case MENU_CMD_MOUSE_LOOK: {
      // Always back to the forward view, which ends any look; mouse look on only if it was off.
      const int mouse_did_look = ren.mouse_look;
      // The old state is saved above because this call ends a mouse look; testing ren.mouse_look
      // afterwards would switch the look on again when the user wanted it off.
      ZOOM_poke_view(MENU_CMD_VIEW_FORWARD);
      if (!mouse_did_look) ren.mouse_look = 1;
      return;
    }
    case MENU_CMD_CLEAR_PANEL: ren.trans_panel = toggled(ren.trans_panel); return;
    // Smoke acts on aircraft 0 only.
    case MENU_CMD_SMOKE: flt[0].smoking = toggled(flt[0].smoking); return;
    case MENU_CMD_SUNGLASSES: ren.sunglasses_on = toggled(ren.sunglasses_on); return;
    case MENU_CMD_NIGHT_VISION: ren.night_vision_on = toggled(ren.night_vision_on); return;
    case MENU_CMD_REPLAY: MENU_toggle_replay(); return;
    // Steps 0, 1, 2 and so on up to 7, then back to 0.
    case MENU_CMD_SHOW_PATH: ren.show_path = next_wrapped(ren.show_path, SHOW_PATH_STYLES); return;
    case MENU_CMD_CLEAR_PATH: zero_path(); return;
    // Reached by every code of the view range not named above, including numbers in the range that
    // have no constant of their own here.
    default: ZOOM_poke_view(code); return;
  }
}

void alert_dump_cycle() {
  __MACIBM_alert(0,
                 "I will dump all the data for the next cycle of Aviorna to the file "
                 "'Aviorna.out'.",
                 "This will include all the angles of attack, forces, velocities, etc. for this "
                 "instant in time.",
                 "Quit Aviorna and open the file Aviorna.out' with a word processor to read the "
                 "resultant file.",
                 "Be sure to turn off text-wrapping in your word processor or allow very wide "
                 "text area for the file to look right.",
                 ALERT_WARN, "menu_commands", __LINE__);
}

void alert_stability_test() {
  __MACIBM_alert(0,
                 "The aircraft must now be in trimmed, level flight. It must be in trimmed, "
                 "level, un-accelerated flight BEFORE you select this menu-option.",
                 "The controls should be centered, with the exception of any trim needed to hold "
                 "level, un-accelerated flight. The autopilot MAY be on, since it will not have "
                 "time to affect the test results.",
                 "I shall now instantly displace the nose exactly 1 degree, and look at the "
                 "instantaneous acceleration back to trim of the craft, before the autopilot can "
                 "respond.",
                 "By looking at that acceleration, I will know the stability derivative. I will "
                 "output my findings to the end of the text file 'Aviorna.out' for you to see.",
                 ALERT_WARN, "menu_commands", __LINE__);
}

// Called by APP_handlemenu after the plug-in event. The tests are independent, but an item matches
// one command, or one of a pair that shares a test.
void commands_after_event(int item) {
  if (item == MENU_CMD_DUMP_CYCLE) {
    alert_dump_cycle();
    // Only sets a request; nothing is dumped inside this function.
    mnw.cyc_out = 1;
  }
  if (item == MENU_CMD_MATH_LEVEL)
    scn.vis_math_level = next_wrapped(scn.vis_math_level, MATH_LEVELS);
  // Both loads share one function, which uses the item again to tell a checklist from plain text.
  if (item == MENU_CMD_LOAD_TEXT || item == MENU_CMD_LOAD_CHECKLIST) MENU_load_text(item);
  if (item == MENU_CMD_SHOW_TEXT) stl.show_text_disp = toggled(stl.show_text_disp);
  if (item == MENU_CMD_SHOW_CHECKLIST) stl.show_checklist = toggled(stl.show_checklist);
  if (item == MENU_CMD_HOTSPOTS) msc.show_hotspots = toggled(msc.show_hotspots);
  if (item == MENU_CMD_SCREENSHOT) OGL_screenshot();
  if (item == MENU_CMD_RECORD_MOVIE) MOV_toggle();
  if (item == MENU_CMD_AI_OPENS) msc.ai_opens = toggled(msc.ai_opens);
  if (item == MENU_CMD_AI_FLIES) {
    msc.ai_flys = toggled(msc.ai_flys);
    // Runs only when the toggle has just switched AI flying off, so the autopilot is not left
    // holding modes after the AI lets go. Switching it on leaves the modes alone.
    if (msc.ai_flys == 0) {
      nav.mode_thro = AUTOPILOT_OFF;
      nav.mode_hdng = AUTOPILOT_OFF;
      nav.mode_alt_ = AUTOPILOT_OFF;
      nav.mode_hnav = AUTOPILOT_OFF;
      nav.mode_vnav = AUTOPILOT_OFF;
    }
  }
  if (item == MENU_CMD_AI_VIEWS) msc.ai_views = toggled(msc.ai_views);
  // The conditional below picks the field to write: pitch or heading. The other test's field keeps
  // its value.
  if (item == MENU_CMD_PITCH_TEST || item == MENU_CMD_HEADING_TEST) {
    (item == MENU_CMD_PITCH_TEST ? msc.stab_ptch_test : msc.stab_hdng_test) = STAB_TEST_KICK;
    alert_stability_test();
  }
}

}  // namespace

// ---- the work functions ----------------------------------------------------------------------

void MENU_set_flight_start(menu_flight_start_fn fn) { g_flight_start = fn ? fn : init_flt_0; }

// Independent of the families: a special start can be both relayed and flown here, while a relayed
// code that starts nothing locally falls to MENU_FAM_RELAY_ONLY.
bool MENU_is_relayed(int code) {
  return in_range(code, MENU_CMD_SPECIAL_A_FIRST, MENU_CMD_SPECIAL_A_RELAYED_LAST) ||
         in_range(code, MENU_CMD_SPECIAL_B_FIRST, MENU_CMD_SPECIAL_B_LAST) ||
         in_range(code, MENU_CMD_SPECIAL_C_FIRST, MENU_CMD_SPECIAL_C_LAST);
}

// Gives each code exactly one family, the first that matches, so the order of the tests decides
// where ranges overlap. It depends on the code alone and changes nothing.
menu_family_enum MENU_sim_family(int code) {
  switch (code) {
    case MENU_CMD_ABOUT: return MENU_FAM_ABOUT;
    case MENU_CMD_OPEN_AIRCRAFT: return MENU_FAM_OPEN_AIRCRAFT;
    case MENU_CMD_SAVE_SITUATION:
    case MENU_CMD_SAVE_MOVIE: return MENU_FAM_SAVE_SITMOV;
    case MENU_CMD_OPEN_SITUATION:
    case MENU_CMD_OPEN_MOVIE: return MENU_FAM_OPEN_SITMOV;
    case MENU_CMD_QUIT_AVIORNA: return MENU_FAM_QUIT;
    case MENU_CMD_RANDOM_START: return MENU_FAM_RANDOM_START;
    case MENU_CMD_EARTH:
    case MENU_CMD_MARS: return MENU_FAM_PLANET;
    default: break;
  }
  // One range spans all four airport blocks; MENU_local_start then finds the block.
  if (in_range(code, MENU_CMD_START_RAMP_FIRST, MENU_CMD_START_IFR_LAST))
    return MENU_FAM_LOCAL_START;
  if (in_range(code, MENU_CMD_START_VOR_FIRST, MENU_CMD_START_NAVAID_LAST))
    return MENU_FAM_NAVAID_START;
  // Must precede the relay test: many special starts are relayed too and would otherwise be
  // classed as relay-only and never start a flight.
  if (is_special_start(code)) return MENU_FAM_SPECIAL_START;
  if (MENU_is_relayed(code)) return MENU_FAM_RELAY_ONLY;
  if (is_window(code)) return MENU_FAM_WINDOW;
  // One code for each of the 300 local slots. Whether the slot is filled is checked later, in
  // map_on_airport.
  if (in_range(code, MENU_CMD_MAP_AIRPORT_FIRST, MENU_CMD_MAP_AIRPORT_FIRST + LOCAL_SLOTS - 1))
    return MENU_FAM_MAP_AIRPORT;
  if (in_range(code, MENU_CMD_VIEW_FIRST, MENU_CMD_VIEW_LAST)) return MENU_FAM_VIEW;
  if (is_after_event_command(code)) return MENU_FAM_COMMAND;
  return MENU_FAM_NONE;
}

// Splits the code into block, airport and place. Ramp code 6604: 6604 / 300 = 22, less 20 is
// airport 2, remainder 4 is ramp place 4. Runway code 96605: 322 less 320 is airport 2, remainder
// 5 is runway 2 in the second direction. Returns true only if a flight was started.
bool MENU_local_start(int code) {
  const start_block_struct* block = nullptr;
  for (const start_block_struct& b : START_BLOCKS)
    if (code >= b.first && code < b.first + MENU_CMD_START_BLOCK_CODES) block = &b;
  // A code outside the blocks is simply not a local start, so it is not logged as refused.
  if (!block) return false;
  const int item300 = code / MENU_CMD_START_AIRPORT_CODES;
  const int apt_sel = item300 - block->base_menu;
  const int sub = code - MENU_CMD_START_AIRPORT_CODES * item300;
  const bool ramp = block->placement == START_RAMP;
  // Each runway takes two codes, one per direction: remainders 4 and 5 both mean runway 2, and the
  // parity goes to msc.backwards.
  const int lcl_rwy_ram = ramp ? sub : sub / 2;

  // Checked in full before anything is written.
  const char* why = nullptr;
  if (apt_sel < 0 || apt_sel > apt_lcl_max) why = "apt sel out of local range!";
  else if (apt_sel >= LOCAL_SLOTS) why = "apt sel out of item range!";
  // The table is read only when the airport index has passed both tests; -1 stands in otherwise
  // and is never used.
  const int wrl = why ? -1 : apt_lcl_to_wrl[apt_sel];
  if (!why && (wrl < 0 || static_cast<size_t>(wrl) >= vec_apt.size()))
    why = "loc_apt_wrl out of range!";
  if (!why) {
    const vec_apt_struct& a = vec_apt[static_cast<size_t>(wrl)];
    // The ramp list and the runway list have their own lengths, so the same number may be valid
    // for one and refused for the other.
    const size_t places = ramp ? a.sta.size() : a.rwy.size();
    if (static_cast<size_t>(lcl_rwy_ram) >= places) why = "lcl_rwy_ram out of range!";
  }
  if (why) {
    log_refused(code, why);
    return false;
  }

  // From here on nothing can be refused, so a bad code leaves the airport and place of the last
  // start untouched.
  msc.loc_apt_wrl = wrl;
  msc.lcl_rwy_ram = lcl_rwy_ram;
  // A ramp start faces the way its start location does: the runway direction of an earlier
  // start stays for whoever reads it next.
  if (!ramp) msc.backwards = sub % 2;
  flight_start(START_AT_AIRPORT, block->placement);
  return true;
}

// Starts in the air over a VOR or NDB. The two share one code range, split at
// MENU_CMD_START_NDB_FIRST, and have separate local tables, but both tables index the one world
// list vec_nav.
bool MENU_navaid_start(int code) {
  if (!in_range(code, MENU_CMD_START_VOR_FIRST, MENU_CMD_START_NAVAID_LAST)) return false;
  const bool vor = code < MENU_CMD_START_NDB_FIRST;
  const int n = code - (vor ? MENU_CMD_START_VOR_FIRST : MENU_CMD_START_NDB_FIRST);
  const int* table = vor ? vor_lcl_to_wrl : ndb_lcl_to_wrl;
  if (const char* why = local_index_problem(n, vor ? vor_lcl_max : ndb_lcl_max, table,
                                            vec_nav.size())) {
    log_refused(code, why);
    return false;
  }
  const vec_nav_struct& v = vec_nav[static_cast<size_t>(table[n])];
  stg.cus_lat = v.lat;
  stg.cus_lon = v.lon;
  stg.cus_alt = v.ele + NAVAID_START_ABOVE_M;
  // Heading 0, so a navaid start points north, unlike a random start, which draws its heading.
  stg.cus_psi = 0.0f;
  // The speed follows the loaded aircraft: a V_ref_ms of 60 gives 90 m/s.
  stg.cus_v = START_SPEED_OF_VREF * veh[0].V_ref_ms;
  stg.cus_pwr = START_POWER;
  flight_start(START_CUSTOM, 0);
  return true;
}

void MENU_random_start() {
  // Clamped because it indexes the two-entry planet tables for the region's size.
  const int planet = intlim(env.planet, 0, 1);
  // Each value from a fresh draw, in this order: latitude, longitude, elevation, heading.
  const float lat_lo = env.lat_sou + RANDOM_EDGE_DEG;
  const float lat_hi = env.lat_sou + lat_secs[planet] - RANDOM_EDGE_DEG;
  // Wrapped after the draw, not before, so the limits stay in ascending order.
  stg.cus_lat = fltwrap(flt_rand(lat_lo, lat_hi), -90.0f, 90.0f);
  const float lon_lo = env.lon_wes + RANDOM_EDGE_DEG;
  const float lon_hi = env.lon_wes + lon_secs[planet] - RANDOM_EDGE_DEG;
  // A region may cross the date line: with the west edge at 170 and a width of 20, the draw runs
  // from 170.5 to 189.5, and 185 becomes -175.
  stg.cus_lon = fltwrap(flt_rand(lon_lo, lon_hi), -180.0f, 180.0f);
  stg.cus_alt = flt_rand(RANDOM_ALT_LO_M, RANDOM_ALT_LO_M + RANDOM_ALT_SPAN_M);
  stg.cus_psi = flt_rand(0.0f, 360.0f);
  stg.cus_v = START_SPEED_OF_VREF * veh[0].V_ref_ms;
  stg.cus_pwr = START_POWER;
  flight_start(START_CUSTOM, 0);
}

// Planet 1 is Mars and 0 is Earth. Switching to the current planet only shows an alert. Otherwise
// the order matters: airport name, planet constants, that planet's navigation data, the flight
// start, and last the weather.
void MENU_switch_planet(int planet) {
  const bool mars = planet == 1;
  if (env.planet == planet) {
    if (mars)
      __MACIBM_alert(0, "You are already flying on Mars!",
                     "I cannot switch to Mars since you are already here!", "", "", ALERT_WARN,
                     "menu_commands", __LINE__);
    else
      __MACIBM_alert(0, "You are already flying on Earth!",
                     "I cannot switch to Earth since you are already here!", "", "", ALERT_WARN,
                     "menu_commands", __LINE__);
    return;
  }
  // A partner program that flies with us switches too; it needs no explanation.
  bool quiet = false;
  // One enabled destination of the three is enough to drop the explanation; the switch itself goes
  // ahead either way.
  for (int d : QUIET_PLANET_DESTS)
    if (net.use_ip[d]) quiet = true;
  if (!quiet && mars)
    __MACIBM_alert(0,
                   "I shall now switch to the Martian standard atmosphere, temperature, density, "
                   "pressure, and gravity profiles, accurate from the surface up to orbit.",
                   "This data is accurate and obtained from NASA probes, and will give air "
                   "density that is just over ONE PERCENT that of Earth's, and gravity that is "
                   "just over ONE THIRD Earth's!!!",
                   "Topography is only available for PART of Mars for now, but Aviorna will soon "
                   "have accurate digital elevation data for ALL of Mars from "
                   "pds-geosciences.wustl.edu/missions/mgs/megdr.html.",
                   "NO EARTH PLANE HAS MUCH OF A CHANCE OF FLYING IN THIS THIN AIR, SO SWITCH TO A "
                   "PLANE IN THE 'MARS PLANES' FOLDER and select a LONG runway! Get ready to fly "
                   "in some really thin air!",
                   ALERT_WARN, "menu_commands", __LINE__);
  if (!quiet && !mars)
    __MACIBM_alert(0,
                   "I shall now return you to flying in the standard Earth atmosphere and "
                   "gravity.",
                   "You should switch to an Earth plane for flight on Earth, since the excessive "
                   "lift and thrust needed on Mars could tear any Mars plane apart in Earth's "
                   "thick atmosphere!",
                   "You can still TRY flying a Mars plane back here on Earth, but expect the ride "
                   "to be really 'iffy' below 80,000 feet in the thick air and high gravity!",
                   "Remember, you are moving to air that is almost 100 times denser, and gravity "
                   "almost 3 times higher than back on Mars!",
                   ALERT_WARN, "menu_commands", __LINE__);
  // Clearing the whole field first removes a longer old name and supplies the terminator, since
  // only the four letters are copied over it.
  std::memset(msc.apt_id_str, 0, sizeof msc.apt_id_str);
  std::memcpy(msc.apt_id_str, mars ? "MAR1" : "KSBD", 4);
  // Comes before the navigation data and the start, so both work with the new planet's values.
  set_planet_specs(planet);
  read_planet_nav();
  flight_start(START_AT_AIRPORT, START_RUNWAY);
  // Read again after the switch, so the visibility limit below is that of the new planet.
  const int p = intlim(env.planet, 0, 1);
  if (!mars) {
    // Earth gets half its greatest visibility and keeps its other weather settings; Mars below
    // gets the full value.
    atm.vis_rep = 0.5f * max_vis_ter_mtrs[p];
    return;
  }
  // Cloud, rain, thunderstorm and real-weather settings carried over from Earth are cleared for
  // Mars.
  atm.cld_type[0] = 0;
  atm.cld_type[1] = 0;
  atm.vis_rep = max_vis_ter_mtrs[p];
  atm.rain_set = 0.0f;
  atm.tstm_set = 0.0f;
  atm.use_rwx = 0;
  // Other aircraft are dropped on Mars, except in multiplayer, where the count stays as it was.
  if (has_multiplayer() == 0) stg.num_acf = 1;
}

namespace {
// Set while a command that arrived by "MENU" runs: it is not relayed back to the network.
bool g_menu_from_net = false;
}  // namespace

// Runs a peer's command through the normal handler. The flag keeps it from being sent on, or two
// machines relaying to each other would pass the same code back and forth.
void MENU_handle_from_net(int code) {
  // The old value is restored instead of false, so a nested call does not clear the flag while an
  // outer network command is still running.
  const bool was = g_menu_from_net;
  g_menu_from_net = true;
  APP_handlemenu(code);
  g_menu_from_net = was;
}

void MENU_relay(int code) {
  // The code as decimal digits, sent without its terminator.
  char men_string[TEXT_MAX] = {};
  // snprintf returns the number of characters without the terminator, which is exactly the length
  // sent: code 1500 gives 4.
  const int len = std::snprintf(men_string, sizeof men_string, "%d", code);
  for (int d : RELAY_DESTS)
    if (net.use_ip[d]) NET_send("MENU", men_string, len, d);
}

// Entering a replay saves the present state in snap; leaving it recalls that state, so the flight
// goes on from where it was interrupted.
void MENU_toggle_replay() {
  if (mnw.replay_mode == 0) {
    mnw.replay_mode = REPLAY_RUNNING;
    snap_save(&snap, 0);
  } else {
    mnw.replay_mode = 0;
    snap_recall(snap, snap, 0.5f);
  }
}

// The item chooses file type, default name and kind together, so a movie is never written with a
// situation's type. Cancelling the dialog saves nothing.
void MENU_save_sitmov(int item) {
  const bool movie = item == MENU_CMD_SAVE_MOVIE;
  std::string file = movie ? "Untitled.smo" : "Untitled.sit";
  std::string path = file;
  if (!dialog_opensave(OPENSAVE_WIN_SAVE, movie ? FTYPE_SMO : FTYPE_SIT, &file, &path)) return;
  sitmov_save(movie ? PRF_MOVIE : PRF_SITUATION, path);
}

void MENU_open_sitmov(int item) {
  const bool movie = item == MENU_CMD_OPEN_MOVIE;
  std::string file = movie ? "Untitled.smo" : "Untitled.sit";
  std::string path = file;
  if (!dialog_opensave(OPENSAVE_WIN_OPEN, movie ? FTYPE_SMO : FTYPE_SIT, &file, &path)) return;
  // A true result means the file loaded and the work is done. Any failure, whatever its cause,
  // falls through to the one alert about the file format.
  if (load_sitmov(item, movie ? PRF_MOVIE : PRF_SITUATION, file, path)) return;
  __MACIBM_alert(0,
                 "This movie or situation is the wrong file format for this version of Aviorna!",
                 "The file format of Aviorna changes from time to time as new features are added, "
                 "and this movie or situation was probably created with an older format.",
                 "I cannot open this movie or situation.", "", ALERT_WARN, "menu_commands",
                 __LINE__);
}

// Picks a file and hands it to MENU_show_text_file, the part that works without a dialog.
void MENU_load_text(int item) {
  // Emptied before the browser opens: a cancelled pick leaves nothing of the old file.
  text_display_clear();
  std::string file, path;
  if (!dialog_opensave(OPENSAVE_WIN_OPEN, FTYPE_ANY, &file, &path)) return;
  MENU_show_text_file(item, path);
}

void MENU_show_text_file(int item, const std::string& path) {
  const bool checklist = item == MENU_CMD_LOAD_CHECKLIST;
  // The two kinds have their own loaders. When loading fails, the user sees the path and the
  // display flags below stay as they were.
  if (!(checklist ? checklist_load(path) : text_display_load(path))) {
    const char* what =
        checklist ? "I cannot read this checklist file:" : "I cannot read this text file:";
    __MACIBM_alert(0, what, path, "", "", ALERT_WARN, "menu_commands", __LINE__);
    return;
  }
  // Text and checklist exclude each other through their has_ flags: loading one marks the other as
  // absent. The show_ flag of the other kind is left alone.
  if (checklist) {
    stl.has_text_disp = 0;
    stl.show_checklist = 1;
    stl.has_checklist = 1;
  } else {
    stl.has_checklist = 0;
    stl.show_text_disp = 1;
    stl.has_text_disp = 1;
  }
}

// ---- the handler -----------------------------------------------------------------------------

void APP_handlemenu(int item) {
  // Classified once from the item alone, so commands nested in the steps below cannot change which
  // later steps run.
  const menu_family_enum fam = MENU_sim_family(item);
  if (fam == MENU_FAM_ABOUT) MACIBM_about();
  if (fam == MENU_FAM_OPEN_AIRCRAFT) open_aircraft();
  if (fam == MENU_FAM_SAVE_SITMOV) MENU_save_sitmov(item);
  if (fam == MENU_FAM_OPEN_SITMOV) MENU_open_sitmov(item);
  if (fam == MENU_FAM_QUIT) quit();
  // Tested by code, not by family, because a special start has its own family and still has to be
  // relayed.
  if (MENU_is_relayed(item) && !g_menu_from_net) MENU_relay(item);
  if (fam == MENU_FAM_LOCAL_START) MENU_local_start(item);
  if (fam == MENU_FAM_NAVAID_START) MENU_navaid_start(item);
  // This code has a row in WINDOWS, so its family is MENU_FAM_WINDOW. It is handled here, ahead of
  // the special starts, and excluded from the general window step so that it opens only once.
  if (item == MENU_CMD_AIRPORTS) open_window(item);
  // The item itself is the first start code, so special start numbers are shared between the menu
  // and the flight start.
  if (fam == MENU_FAM_SPECIAL_START) flight_start(item, 0);
  if (fam == MENU_FAM_RANDOM_START) MENU_random_start();
  if (item == MENU_CMD_EARTH) MENU_switch_planet(0);
  if (item == MENU_CMD_MARS) MENU_switch_planet(1);
  if (fam == MENU_FAM_WINDOW && item != MENU_CMD_AIRPORTS) open_window(item);
  if (fam == MENU_FAM_MAP_AIRPORT) map_on_airport(item);
  if (fam == MENU_FAM_VIEW) view(item);
  // Unconditional: refused codes and codes without a family get here too. An early return added
  // above would hide the command from plug-ins.
  AVPEventHook(PLUGIN_EVENT_MENU, mnw.real_time, 0.0f, 0, 0);
  if (fam == MENU_FAM_COMMAND) commands_after_event(item);
}
