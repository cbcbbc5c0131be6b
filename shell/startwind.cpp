// Window switching, and the simulator's window table and switch effects.
//
// The shell's own windows (about box, alert, confirmation, file browser) are sized here for
// every program; each program sizes its own windows and says what switching means to it through
// its hooks. The simulator's table and effects live here too, for its record to point at: they
// read the shared records and reach the other subsystems only through the hooks, so they run
// the same with the real services and with recorders.
#include "shell/startwind.h"

#include <cmath>
#include <cstring>

#include "core/alert.h"
#include "core/atc_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/net_records.h"
#include "core/program.h"
#include "core/scan.h"
#include "core/snap_struct.h"
#include "core/start_codes.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "core/win_ids.h"
#include "core/zoom.h"
#include "shell/alert_window.h"
#include "shell/event_proc.h"
#include "shell/menu_commands.h"
#include "shell/menus.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_start.h"
#include "shell/program_hooks.h"
#include "shell/tex_scale.h"
#include "shell/text_ids.h"
#include "shell/tman.h"
#include "shell/ui_texels.h"

namespace {

struct window_entry_struct {
  int id;
  int title;  // language text number
  float dx, dy;
};

constexpr window_entry_struct SHELL_WINDOWS[] = {
    {991, TXT_ABOUT_TITLE, 500, 300},  {996, TXT_ALERT_TITLE, 400, 220},
    {997, TXT_DIALOG_TITLE, 300, 166}, {998, TXT_DIALOG_TITLE, 341, 484},
    {999, TXT_DIALOG_TITLE, 341, 484},
};

constexpr window_entry_struct SIM_WINDOWS[] = {
    {2, TXT_WIN_AIRPORT, 631, 328},          {3, TXT_WIN_DATA_OUTPUT, 1024, 762},
    {4, TXT_WIN_WEATHER, 1002, 766},         {5, TXT_WIN_DATE_TIME, 572, 268},
    {6, TXT_WIN_WEIGHT_FUEL, 1024, 650},     {7, TXT_WIN_FAILURES, 1009, 756},
    {8, TXT_WIN_SPECIAL_ACF, 1000, 510},     {9, TXT_WIN_QUICK_FLIGHT, 977, 766},
    {10, TXT_WIN_SOUND, 620, 306},           {11, TXT_WIN_RENDERING, 850, 766},
    {12, TXT_WIN_MOVIE, 700, 500},           {13, TXT_WIN_FLIGHT_RECORDER, 1020, 750},
    {14, TXT_WIN_JOYSTICK, 1024, 768},       {15, TXT_WIN_WARNINGS, 374, 452},
    {16, TXT_WIN_MAP, 1024, 768},            {17, TXT_WIN_WORLD_MAP, 1020, 750},
    {18, TXT_WIN_MAP, 1024, 768},            {19, TXT_WIN_LOGBOOK, 831, 636},
    {20, TXT_WIN_INSTRUCTIONS, 835, 674},    {21, TXT_WIN_PLANET, 500, 425},
    {22, TXT_WIN_VIEW_HELP, 500, 270},       {24, TXT_WIN_FLIGHT_PLAN, 590, 356},
};

bool table_lookup(const window_entry_struct* table, int count, int id, float* dx, float* dy,
                  std::string* title) {
  for (int k = 0; k < count; ++k) {
    if (table[k].id != id) continue;
    *dx = table[k].dx;
    *dy = table[k].dy;
    *title = stl.text[table[k].title];
    return true;
  }
  return false;
}

bool airport_in_list(int index) {
  return index >= 0 && index < static_cast<int>(vec_apt.size());
}

// The id field is full for a five-letter id, with no terminator.
std::string airport_id(const vec_apt_struct& apt) {
  return std::string(apt.apt_id, strnlen(apt.apt_id, sizeof(apt.apt_id)));
}

// Window 23's title: the map airport's name, id and elevation.
std::string map_airport_title() {
  const int a = msc.plt_apt_wrl;
  if (!airport_in_list(a)) return std::string();
  const vec_apt_struct& apt = vec_apt[a];
  std::string elev;
  int_to_str(static_cast<int>(apt.ele * con.mtrstoft), &elev, 1, 0);
  return apt.apt_name + " (" + airport_id(apt) + ")" + " elev " + elev + " ft.";
}

}  // namespace

bool MACIBM_shell_window_size(int id, float* win_dx, float* win_dy, std::string* title) {
  return table_lookup(SHELL_WINDOWS, static_cast<int>(std::size(SHELL_WINDOWS)), id, win_dx,
                      win_dy, title);
}

bool MACIBM_sim_window_size(int id, float* win_dx, float* win_dy, std::string* title) {
  if (id == WIN_MAP_AIRPORT) {
    *win_dx = OGL_LOGICAL_DX;
    *win_dy = OGL_LOGICAL_DY;
    *title = map_airport_title();
    return true;
  }
  return table_lookup(SIM_WINDOWS, static_cast<int>(std::size(SIM_WINDOWS)), id, win_dx, win_dy,
                      title);
}

void MACIBM_centre_window(float win_dx, float win_dy, float* win_x, float* win_y) {
  *win_x = fltmax2(std::round((OGL_LOGICAL_DX - win_dx) * 0.5f), 0.0f);
  *win_y = fltmax2(std::round((OGL_LOGICAL_DY - win_dy) * 0.5f), 0.0f);
}

// ---- the simulator's switch effects ----------------------------------------------------------

namespace {

constexpr int REPLAY_AFTER_RECORDER = 5;
constexpr int AXIS_ROLE_YAW = 3;  // a yaw axis on the stick: no automatic coordination
constexpr float MAP_OPEN_ZOOM = 5.0f;
constexpr float DAY_S = 86400.0f;
constexpr int APT_TYPE_REQ = 1;  // get_index_from_id: airports

const char* const PLAN_AMENDED = "flight plan amended as requested.";
const char* const PLAN_NO_AIRPORT =
    "I am unable to find an airport with that identifier. You will need to file to an airport "
    "that I have in my computer.";

void controller_says(const program_hooks_struct& h, const char* sentence) {
  std::string call;
  if (h.start_command_string) h.start_command_string(&call, 1);
  call += sentence;
  if (h.speak) h.speak(call, 1);
}

// A recorded flight path was loaded in the recorder window: the replay starts from its time of
// day when the window closes.
void leave_recorder(const program_hooks_struct& h) {
  mnw.totl_time = 0.0f;
  mnw.locl_time = pat.start_time_of_day;
  const float zone_h = static_cast<float>(intround(static_cast<float>(flt[0].dob_lon / 15.0)));
  float zulu = std::fmod(mnw.locl_time - zone_h * 3600.0f, DAY_S);
  if (zulu < 0.0f) zulu += DAY_S;
  mnw.zulu_time = zulu;
  if (mnw.replay_mode == 0) {
    if (h.app_handlemenu) h.app_handlemenu(MENU_CMD_REPLAY);
  } else {
    mnw.replay_mode = REPLAY_AFTER_RECORDER;
  }
  mnw.paused = 0;
}

void start_at_selected_airport(const program_hooks_struct& h) {
  const int a = msc.loc_apt_wrl;
  const bool known = airport_in_list(a);
  if (known && net.use_ip[NET_MAP_DEST]) {
    std::memset(&net_papt, 0, sizeof(net_papt));
    const std::string id = airport_id(vec_apt[a]);
    C_to_C(id.c_str(), net_papt.apt_ID, static_cast<int>(sizeof(net_papt.apt_ID)));
    net_papt.type_start = START_RUNWAY;
    net_papt.lcl_rwy_ram = 0;
    net_papt.backwards = 0;
    if (h.net_send) h.net_send("PAPT", &net_papt, static_cast<int>(sizeof(net_papt)), NET_MAP_DEST);
  }
  if (known && !vec_apt[a].rwy.empty() && h.check_for_shift)
    h.check_for_shift(vec_apt[a].rwy[0].lat, vec_apt[a].rwy[0].lon);
  const bool ramp = h.start_ramp && *h.start_ramp != 0;
  if (h.init_flt_0) h.init_flt_0(START_AT_AIRPORT, ramp ? START_RAMP : START_RUNWAY);
}

void file_flight_plan(const program_hooks_struct& h) {
  const std::string id(fpl.arr_id_str, strnlen(fpl.arr_id_str, sizeof(fpl.arr_id_str)));
  const int found = get_index_from_id(id, APT_TYPE_REQ, &atc.plan_apt_wrl,
                                      static_cast<float>(flt[0].dob_lat),
                                      static_cast<float>(flt[0].dob_lon));
  if (!found) {
    controller_says(h, PLAN_NO_AIRPORT);
    return;
  }
  atc.vectors_in_progress = 0;
  if (fpl.activated) {
    controller_says(h, PLAN_AMENDED);
  } else {
    fpl.onfile = 1;
    fpl.activated = 0;
  }
}

void centre_map_on_airport() {
  zoom.Pmap_zoom = MAP_OPEN_ZOOM;
  const int a = msc.plt_apt_wrl;
  if (!airport_in_list(a) || vec_apt[a].rwy.empty()) return;
  double x = 0.0, y = 0.0, z = 0.0;
  xdob_xyz_with_latlonel(&x, &y, &z, vec_apt[a].rwy[0].lat, vec_apt[a].rwy[0].lon,
                         vec_apt[a].ele);
  zoom.Pmap_osx_mtr = static_cast<float>(x);
  zoom.Pmap_osz_mtr = static_cast<float>(z);
}

}  // namespace

void MACIBM_sim_switch_effects(int old_win, int new_win, const std::string& from_str) {
  const program_hooks_struct& h = MACIBM_program_hooks();
  if (new_win > 0 && h.sound_stop) h.sound_stop();
  // An alert leaves the program's state alone.
  if (new_win == ALERT_WINDOW) return;
  const bool leaving = old_win != new_win;

  if (leaving && old_win == WIN_DATA_OUTPUT && !(h.datW_tab && *h.datW_tab != 0) &&
      h.set_dataoutput_params)
    h.set_dataoutput_params();
  if (new_win == WIN_RECORDER) pat.got_file = 0;
  if (leaving && old_win == WIN_RECORDER && pat.got_file) leave_recorder(h);
  if (from_str == "select airport") start_at_selected_airport(h);
  if (leaving && old_win == WIN_FLIGHT_PLAN) file_flight_plan(h);
  if (leaving && old_win == WIN_JOYSTICK && h.auto_coord_helos) {
    for (int a = 0; a < MNW_RAW_AXES; ++a)
      if (mnw.joy_AXIS_use[a] == AXIS_ROLE_YAW) *h.auto_coord_helos = 0;
  }
  if (new_win == WIN_MAP || new_win == WIN_MAP_NET) {
    zoom.Pmap_zoom = MAP_OPEN_ZOOM;
    zoom.Pmap_osx_mtr = static_cast<float>(flt[0].dob_x);
    zoom.Pmap_osz_mtr = static_cast<float>(flt[0].dob_z);
  }
  if (new_win == WIN_MAP_AIRPORT) centre_map_on_airport();
}

// ---- switching ---------------------------------------------------------------------------------

namespace {

constexpr int WIN_START = -1;

// The plain background every window but the main view gets: palette colour 28, opaque.
void fill_background() {
  if (!scratch_array) return;
  const unsigned char r = static_cast<unsigned char>(col_rgb[UI_COL_BORDER][0] * 255.0f);
  const unsigned char g = static_cast<unsigned char>(col_rgb[UI_COL_BORDER][1] * 255.0f);
  const unsigned char b = static_cast<unsigned char>(col_rgb[UI_COL_BORDER][2] * 255.0f);
  constexpr int SIDE = 1024;
  for (int p = 0; p < SIDE * SIDE; ++p) {
    unsigned char* t = scratch_array + 4 * p;
    t[0] = r;
    t[1] = g;
    t[2] = b;
    t[3] = 255;
  }
  scratch_dx = scratch_dy = SIDE;
}

}  // namespace

void MACIBM_startwind(int new_top_win, const std::string& from_str) {
  const int old_win = mnw.top_win;
  plot_init_lights = 1;
  const bool output = MACIBM_frame_output();
  if (output) OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);

  const program_hooks_struct& h = MACIBM_program_hooks();
  if (h.switch_effects) h.switch_effects(old_win, new_top_win, from_str);

  float dx = static_cast<float>(mnw.x_res_now), dy = static_cast<float>(mnw.y_res_now);
  std::string title;
  if (MACIBM_shell_window_size(new_top_win, &dx, &dy, &title) ||
      (h.window_size && h.window_size(new_top_win, &dx, &dy, &title)))
    stl.win_name = title;
  mnw.win_dx = dx;
  mnw.win_dy = dy;

  mnw.entry_field = -1;
  mnw.menu_up = -1;
  // An open pop-up list closes with its window, so it cannot pop open when the window returns.
  active_popup_code = select_popup_code = 0;
  mnw.top_win = new_top_win;
  MACIBM_centre_window(dx, dy, &mnw.win_x, &mnw.win_y);
  mnw.now_dragging = 0;
  mnw.mouse_clicked = 0;
  mnw.mouse_wheel = 0;
  mnw.mouse_is_joy = 0;
  if (static_cast<int>(menu.size()) > MENU_POPUP) {
    menu_struct& popup = menu[MENU_POPUP];
    popup.menux1 = popup.menuy1 = popup.menux2 = popup.menuy2 = -1;
  }

  // The tools have no cockpit image: their main view gets a window's plain background too.
  if (new_top_win != 0 || !is_sim()) fill_background();
  if (!output) return;
  // The intro image is read into the work area as the canvas, without a texture of its own.
  if (new_top_win == WIN_START)
    tman.load_texture(1, LOAD_CANVAS, TMAN_SIZE_REF, FILTER_RGBA, bmp_path + "intro.png");
  MACIBM_update_back_texes();
}

void MACIBM_main_view_background() {
  if (is_sim()) return;
  fill_background();
  if (MACIBM_frame_output()) MACIBM_update_back_texes();
}
