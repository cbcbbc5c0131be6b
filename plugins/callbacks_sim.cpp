// Plug-in callbacks: drawing an aircraft, loading aircraft and airports, commands, paths, the log
// and the plug-ins' menus.
//
// Each is a thin layer over the simulator's own entry for the same request (the aircraft loader,
// the key command handler, the joystick-button commands, the menu builder, the flight start, the
// region loader), so a plug-in's request takes the path the same request from the user takes.
// What a plug-in passes is checked first: slots, indexes, pointers, text lengths, finiteness; a
// bad argument is refused with a log line and changes nothing.
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "aircraft/load_plane.h"
#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/menu_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "flightmodel/forces/forces_stages.h"
#include "flightmodel/world/region_shift.h"
#include "io/devices.h"
#include "plugins/callbacks.h"
#include "plugins/plugin_hooks.h"
#include "plugins/st_swap_value.h"
#include "render/plane_draw.h"
#include "shell/alert_window.h"
#include "shell/macibm_init.h"
#include "shell/menus.h"
#include "shell/sound_entry.h"
#include "shell/startwind.h"

namespace {

constexpr int k_slots = 10;
constexpr int k_gear_drawn = 5;
constexpr int k_gear_listed = 10;
constexpr int k_engines = 8;
constexpr float k_drawn_prop_speed = 20.0f;  // rad/s: a turning propeller, not a blur

// Command-key number -> slot of the key map (mnw.key) whose character runs it; -1 none.
constexpr int k_command_keys[AVP_COMMAND_KEYS] = {
    0,  1,  2,  3,  4,  5,  7,  8,  -1, 9,  10, 13, 11, 18, 12, 18, 15, 14, 20, -1, -1, 22, 23, 24,
    25, -1, -1, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
    49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72,
    73, 74, 75, 76, 77, 78, 80, 81, 82, 83, 83, 84, 85, 86, 87, 88, -1, 89, 90, -1, 92, 6};

// Button number -> the joystick button command code.
constexpr int k_joy_buttons[AVP_COMMAND_KEYS] = {
    0,   2,   3,   4,   5,   6,  7,  8,   9,   10,  13,  14,  15,  16,  17,  18,  21,  19,  20,
    22,  24,  26,  27,  28,  29, 30, 31,  32,  33,  34,  35,  37,  44,  45,  42,  43,  40,  41,
    46,  47,  54,  48,  49,  50, 51, 51,  52,  62,  63,  69,  70,  75,  73,  74,  79,  80,  76,
    77,  68,  81,  82,  83,  87, 85, 84,  109, 110, 111, 112, 113, 114, 115, 118, 108, 117, 104,
    105, 116, 119, 120, 121, 12, 23, 124, 125, 126, 97,  98,  99,  100, 101, 102, 11,  92};

// The interface language (mnw.lang) of each plug-in language code.
constexpr int k_languages[7] = {-1, 0, 1, 2, 3, 4, 5};

// A button list longer than every command twice over has lost its terminator.
constexpr int k_button_list_max = 2 * AVP_COMMAND_KEYS;

void refuse(const std::string& what) { AVP_log_line(("A plug-in's " + what).c_str()); }

const AVP_button_handlers_struct k_joystick = {JOY_press_one, JOY_press_always, JOY_release_one,
                                               JOY_release_always};
AVP_button_handlers_struct g_buttons = k_joystick;

bool slot_ok(int p) { return p >= 0 && p < k_slots; }

// Length of a text the plug-in passes, or -1 when it is AVPI_TEXT_BUFFER characters or longer.
int text_length(const char* text) {
  const size_t n = strnlen(text, AVPI_TEXT_BUFFER);
  return n >= size_t(AVPI_TEXT_BUFFER) ? -1 : int(n);
}

// A copy into a plug-in's buffer: at most AVPI_TEXT_BUFFER - 1 characters and the terminator.
void copy_out(char* out, const char* in) {
  if (!out) return;
  const size_t n = strnlen(in, AVPI_TEXT_BUFFER - 1);
  std::memcpy(out, in, n);
  out[n] = 0;
}

std::string cut_text(const char* text, size_t max) { return std::string(text, strnlen(text, max)); }

bool plugin_menu(int m) { return m >= AVP_MENU_FIRST && m <= AVP_MENU_LAST; }

bool menus_ready() { return menu.size() >= size_t(MENU_COUNT); }

}  // namespace

void AVP_log_line(const char* text) {
  if (!text) return;
  // The same 499-character limit as every text field of the simulator, and one line per call so
  // a plug-in cannot forge the log's other lines.
  std::string line(text, strnlen(text, AVPI_TEXT_BUFFER - 1));
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  xer << line << "\n";
  xer.flush();
}

// ---- drawing an aircraft
// -------------------------------------------------------------------------

void AVDrawPlane(int inPlaneIndex, float inX, float inY, float inZ, float inPitch, float inRoll,
                 float inYaw, int inFullDraw, AVPIPlaneDrawState_t* inDrawState) {
  if (!slot_ok(inPlaneIndex)) {
    refuse("aircraft drawing names slot " + std::to_string(inPlaneIndex) + ": refused");
    return;
  }
  for (float v : {inX, inY, inZ, inPitch, inRoll, inYaw})
    if (!std::isfinite(v)) {
      refuse("aircraft drawing has a position or angle that is not a number: refused");
      return;
    }
  const int p = inPlaneIndex;
  veh_struct& v = veh[p];
  flt_struct& f = flt[p];
  if (v.gear.size() < size_t(k_gear_listed) || f.engn.size() < size_t(k_engines)) return;

  AVPIPlaneDrawState_t s{};
  s.structSize = int32_t(sizeof(AVPIPlaneDrawState_t));
  s.thrust = 0.3f;
  if (inDrawState) {
    int32_t size = 0;
    std::memcpy(&size, inDrawState, sizeof(size));
    // An older, shorter record keeps the defaults of what it lacks; a longer one is read only as
    // far as this record goes, and a negative size copies nothing.
    if (size > 0)
      std::memcpy(&s, inDrawState, std::min<size_t>(size_t(size), sizeof(AVPIPlaneDrawState_t)));
  }
  for (float r : {s.gearPosition, s.flapRatio, s.spoilerRatio, s.speedBrakeRatio, s.slatRatio,
                  s.wingSweep, s.thrust, s.yolkPitch, s.yolkHeading, s.yolkRoll})
    if (!std::isfinite(r)) {
      refuse("aircraft drawing state holds a value that is not a number: refused");
      return;
    }

  {
    StSwapValue<float> x(f.dat_x, inX), y(f.dat_y, inY), z(f.dat_z, inZ);
    StSwapValue<double> dx(f.dob_x, double(inX)), dy(f.dob_y, double(inY)),
        dz(f.dob_z, double(inZ));
    StSwapValue<float> the(f.the, inPitch), phi(f.phi, inRoll), psi(f.psi, inYaw);
    StSwapValue<float> g0(v.gear[0].dep_rat, s.gearPosition), g1(v.gear[1].dep_rat, s.gearPosition),
        g2(v.gear[2].dep_rat, s.gearPosition), g3(v.gear[3].dep_rat, s.gearPosition),
        g4(v.gear[4].dep_rat, s.gearPosition);
    static_assert(k_gear_drawn == 5, "five gear take the drawn gear position");
    StSwapValue<float> flap(f.fla1_rat, s.flapRatio);
    // The flight state has no spoiler ratio: the spoilers' upward limit carries it to the
    // deflection the roll control drives.
    StSwapValue<float> spoiler(v.spo1_up, s.spoilerRatio);
    StSwapValue<float> sbrk(f.sbrk_rat, s.speedBrakeRatio), slat(f.slat_rat, s.slatRatio),
        sweep(f.swdi_rat, s.wingSweep);
    StSwapValue<float> ptch(f.FC_ptch, s.yolkPitch), roll(f.FC_roll, s.yolkRoll),
        hdng(f.FC_hdng, s.yolkHeading);
    StSwapValue<float> t0(f.engn[0].thro_ref, s.thrust), t1(f.engn[1].thro_ref, s.thrust),
        t2(f.engn[2].thro_ref, s.thrust), t3(f.engn[3].thro_ref, s.thrust),
        t4(f.engn[4].thro_ref, s.thrust), t5(f.engn[5].thro_ref, s.thrust),
        t6(f.engn[6].thro_ref, s.thrust), t7(f.engn[7].thro_ref, s.thrust);
    StSwapValue<float> r0(f.engn[0].tacrad_PROP, k_drawn_prop_speed),
        r1(f.engn[1].tacrad_PROP, k_drawn_prop_speed),
        r2(f.engn[2].tacrad_PROP, k_drawn_prop_speed),
        r3(f.engn[3].tacrad_PROP, k_drawn_prop_speed),
        r4(f.engn[4].tacrad_PROP, k_drawn_prop_speed),
        r5(f.engn[5].tacrad_PROP, k_drawn_prop_speed),
        r6(f.engn[6].tacrad_PROP, k_drawn_prop_speed),
        r7(f.engn[7].tacrad_PROP, k_drawn_prop_speed);
    StSwapValue<int> nav(f.nav_lite, 1), bea(f.bea_lite, 1), str(f.str_lite, 1), lan(f.lan_lite, 1),
        tax(f.tax_lite, 1);

    update_def_angles(p);
    if (inFullDraw == 0) {
      // The inverse of the pose the renderer applies, so the aircraft comes out centred on its
      // reference point in the caller's frame.
      glMatrixMode(GL_MODELVIEW);
      glPushMatrix();
      glRotatef(f.phi, 0.0f, 0.0f, 1.0f);
      glRotatef(f.the, -1.0f, 0.0f, 0.0f);
      glRotatef(f.psi, 0.0f, 1.0f, 0.0f);
      glTranslatef(float(-f.dob_x), float(-f.dob_y), float(-f.dob_z));
      plot_plane_3D(p, 0);
      glMatrixMode(GL_MODELVIEW);
      glPopMatrix();
    } else {
      plot_plane_3D(p, 2);
    }
  }
}

// ---- aircraft
// ------------------------------------------------------------------------------------

void AVLoadPlane(int inPlaneIndex, char* inPlanePath, char* inPlaneName) {
  if (!slot_ok(inPlaneIndex)) {
    refuse("aircraft load names slot " + std::to_string(inPlaneIndex) + ": refused");
    return;
  }
  if (!inPlanePath) {
    refuse("aircraft load has no path: refused");
    return;
  }
  const int path_len = text_length(inPlanePath);
  const int name_len = inPlaneName ? text_length(inPlaneName) : 0;
  if (path_len < 0 || name_len < 0) {
    refuse("aircraft path or name is 500 characters or longer: refused");
    return;
  }
  if (!LOAD_net_path_ok(inPlanePath)) {
    refuse("aircraft path is not an aircraft file below the Aircraft folder: refused: " +
           std::string(inPlanePath));
    return;
  }
  veh_struct& v = veh[inPlaneIndex];
  std::memcpy(v.path, inPlanePath, size_t(path_len) + 1);
  if (inPlaneName)
    std::memcpy(v.name, inPlaneName, size_t(name_len) + 1);
  else
    v.name[0] = 0;
  load_plane(inPlaneIndex, 0);
  if (inPlaneIndex == 0) MACIBM_update_back_texes();
}

void AVGetPlaneName(int inPlaneIndex, char* outPlanePath, char* outPlaneName) {
  if (!slot_ok(inPlaneIndex)) return;
  copy_out(outPlanePath, veh[inPlaneIndex].path);
  copy_out(outPlaneName, veh[inPlaneIndex].name);
}

int AVCountPlanes() {
  const int* n = LOAD_settings().num_acf;
  return n ? *n : 1;
}

void AVLoadAirport(char* inAirportCode) {
  if (!inAirportCode || text_length(inAirportCode) < 0) {
    refuse("airport start has no identifier or one of 500 characters or more: refused");
    return;
  }
  const std::string id(inAirportCode);
  if (!get_index_from_id(id, 1, &msc.loc_apt_wrl, float(flt[0].dob_lat), float(flt[0].dob_lon))) {
    // Starting at the airport chosen before would put the user somewhere not asked for.
    refuse("airport start names " + id + ", which no airport has: refused");
    return;
  }
  mnw.top_win = 2;
  MACIBM_startwind(0, "select airport");
}

// ---- keys and commands
// ---------------------------------------------------------------------------

void AVSimulateKeyPress(int inKeyType, int inKey) {
  const plugin_hooks_struct& h = AVP_plugin_hooks();
  if (h.handlekey) h.handlekey(inKeyType, inKey);
}

void AVCommandKeyStroke(int inKey) {
  if (inKey < 0 || inKey >= AVP_COMMAND_KEYS) return;
  const int slot = k_command_keys[inKey];
  if (slot < 0 || slot >= MNW_KEY_COMMANDS) return;
  const plugin_hooks_struct& h = AVP_plugin_hooks();
  if (h.handlekey) h.handlekey(0, int(static_cast<unsigned char>(mnw.key[slot])));
}

void AVP_set_button_handlers(const AVP_button_handlers_struct* handlers) {
  g_buttons = handlers ? *handlers : k_joystick;
}

void AVCommandButtonPress(int* inButton, int isUp, int isRepeating) {
  if (!inButton) return;
  for (int n = 0; inButton[n] != 0; ++n) {
    if (n >= k_button_list_max) {
      refuse("button list has no end within " + std::to_string(k_button_list_max) +
             " entries: the rest is ignored");
      return;
    }
    const int b = inButton[n];
    if (b < 1 || b >= AVP_COMMAND_KEYS) continue;
    const int use = k_joy_buttons[b];
    if (isUp == 0 && isRepeating == 0)
      g_buttons.press_one(use);
    else if (isUp == 0)
      g_buttons.press_always(use);
    else if (isRepeating == 0)
      g_buttons.release_one(use);
    else
      g_buttons.release_always(use);
  }
}

void AVSpeakString(char* inString) {
  if (!inString) return;
  SPEECH_speakstring(cut_text(inString, AVPI_TEXT_BUFFER - 1), 1);
}

void AVDebugString(char* inString) { AVP_log_line(inString); }

// ---- paths, version, language
// --------------------------------------------------------------------

void AVGetSystemPath(char* outSystemPath) { copy_out(outSystemPath, app_path.c_str()); }

void AVGetPrefsPath(char* outPrefsPath) { copy_out(outPrefsPath, gen_path.c_str()); }

void AVGetVersions(int* outAviornaVersion, int* outHostID) {
  if (outAviornaVersion) {
    const char* text = MACIBM_BANNER;
    while (*text && (*text < '0' || *text > '9')) ++text;
    int major = 0, minor = 0;
    if (std::sscanf(text, "%d.%d", &major, &minor) != 2) minor = 0;
    *outAviornaVersion = major * 100 + minor;
  }
  if (outHostID) *outHostID = 1;
}

int AVGetLanguage() {
  for (int n = 0; n < 7; ++n)
    if (k_languages[n] == mnw.lang) return n;
  return 0;
}

// ---- menus
// ---------------------------------------------------------------------------------------

int AVCreateMenu(int parentMenuIndex, int parentItemIndex, char* inTitle) {
  if (!inTitle || !inTitle[0] || !menus_ready()) {
    refuse("menu has no title: refused");
    return -1;
  }
  int parent = 0;
  if (parentMenuIndex > 0) {
    if (parentMenuIndex >= MENU_COUNT || parentItemIndex < 0 || parentItemIndex >= MENU_ITEMS_MAX ||
        menu[size_t(parentMenuIndex)].menu_name.empty()) {
      refuse("submenu names menu " + std::to_string(parentMenuIndex) + " item " +
             std::to_string(parentItemIndex) + ", which does not exist: refused");
      return -1;
    }
    parent = MENU_parent_code(parentMenuIndex, parentItemIndex);
  }
  for (int m = AVP_MENU_FIRST; m <= AVP_MENU_LAST; ++m) {
    if (!menu[size_t(m)].menu_name.empty()) continue;
    MACIBM_create_menu(m, parent, cut_text(inTitle, MENU_TITLE_MAX));
    return m;
  }
  refuse("menu cannot be made: all plug-in menus are in use");
  return -1;
}

int AVAppendMenu(int menuIndex, int itemIndex, char* inTitle, int inForceEnglish) {
  if (!menus_ready() || !plugin_menu(menuIndex) || menu[size_t(menuIndex)].menu_name.empty() ||
      itemIndex < 0 || itemIndex >= MENU_ITEMS_MAX || !inTitle) {
    refuse("menu item " + std::to_string(itemIndex) + " of menu " + std::to_string(menuIndex) +
           " is not one a plug-in may set: refused");
    return -1;
  }
  const int code = AVP_menu_item_code(menuIndex, itemIndex);
  MACIBM_append_menu(menuIndex, itemIndex, code, cut_text(inTitle, MENU_ITEM_MAX),
                     inForceEnglish != 0 ? 1 : 0);
  return code;
}

void AVSetMenuTitle(int menuIndex, int itemIndex, char* inTitle, int inForceEnglish) {
  AVAppendMenu(menuIndex, itemIndex, inTitle, inForceEnglish);
}

void AVDestroyMenu(int menuIndex) {
  if (!menus_ready() || !plugin_menu(menuIndex)) {
    refuse("menu " + std::to_string(menuIndex) + " to remove is not a plug-in menu: refused");
    return;
  }
  // The next plug-in to take the slot starts with an empty menu, not this one's items.
  menu[size_t(menuIndex)].menu_name.clear();
  menu[size_t(menuIndex)].item.clear();
}

// ---- flight and scenery
// --------------------------------------------------------------------------

void AVReinitFlight(int inParam1, int inParam2) {
  const plugin_hooks_struct& h = AVP_plugin_hooks();
  if (h.init_flt_0) h.init_flt_0(inParam1, inParam2);
}

void AVShiftScenery() { load_region(1); }
