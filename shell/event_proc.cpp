// The frame loop, the window procedure, clicks and keys.
//
// Sections: program hooks, input and output; key translation; the window procedure; clicks;
// keys; the time step; pull-down layout and check marks; the overlay (menu bar, pull-down,
// tooltip, cursor); one frame.
//
// A frame first decides (input, clocks, what the overlay shows) and then draws what it decided,
// so everything a test wants to know is in mnw, the menu table and MACIBM_frame_overlay() even
// when MACIBM_set_frame_output(false) keeps the frame away from GL. Modal windows (alert, about
// box, file browser) run their own loops inside a menu command or a key, calling
// MACIBM_event_proc again from inside this file's pump: nothing here holds on to state across a
// call into the program.
#include "shell/event_proc.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "core/atmosphere_struct.h"
#include "core/flt_struct.h"
#include "core/helpers.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/stl_struct.h"
#include "core/util.h"
#include "core/win_ids.h"
#include "platform/sdl_app.h"
#include "shell/btn_widgets.h"
#include "shell/event_proc_internal.h"
#include "shell/lang_texts.h"
#include "shell/menu_commands.h"
#include "shell/menus.h"
#include "shell/movie.h"
#include "shell/ogl_color.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/program_hooks.h"
#include "shell/startwind.h"
#include "shell/ui_texels.h"

int have_created_ibm_win = 0;
int have_done_first_update = 0;

// ---- program hooks, input and output -----------------------------------------------------------

namespace {

program_hooks_struct g_hooks;
bool (*g_poll)(plat_event_struct*) = PLAT_poll_event;
bool g_output = true;
int g_key_shift = 0, g_key_ctrl = 0;

// Kept between frames; zero state is a program that has not painted yet.
struct frame_loop_state_struct {
  bool started = false;      // start_time has been taken
  float start_time = 0.0f;
  int cntr_FM = 0, cntr_UI = 0;
  float last_time_FM = 0.0f, last_time_UI = 0.0f;
  float ot[9] = {};          // start of each periodic flag's current period
  float prev_mx = 999.0f, prev_my = 999.0f;
  bool os_mouse_showing = true;
  bool input = false;        // an input event arrived since the last drawn frame
  bool started_rest = false; // last_input_time has been taken
  float last_input_time = 0.0f;
  bool animating = false;    // MACIBM_keep_animating since the last frame's decision
  bool rests = false;        // the last frame asked its swap to rest
  bool rested = false;       // and its swap did wait for input
  float wall_since = 0.0f;   // real_time the frames counted for prd_wall began
  int wall_frames = 0;
};
frame_loop_state_struct g_loop;
frame_overlay_struct g_overlay;

constexpr float DOUBLE_CLICK_S = 0.25f;
constexpr float DRAG_DELAY_S = 0.25f;
constexpr float TOOLTIP_REST_S = 1.0f;
constexpr float CURSOR_HIDE_S = 10.0f;
constexpr float MOVE_THRESHOLD = 0.5f;
static_assert(MACIBM_REST_AFTER_S > TOOLTIP_REST_S, "a tooltip appears before the screen rests");
constexpr int CLICK_SOUND = 222;

bool is_shell_modal(int id) { return id >= 996 && id <= 999; }
bool gets_no_update(int id) { return id == 991 || is_shell_modal(id); }

}  // namespace

void MACIBM_set_program_hooks(const program_hooks_struct& hooks) { g_hooks = hooks; }
const program_hooks_struct& MACIBM_program_hooks() { return g_hooks; }

std::vector<hook_entry_struct> MACIBM_program_hook_entries() {
  std::vector<hook_entry_struct> out;
#define PH_ENTRY(ret, name, params) out.push_back({"program", #name, g_hooks.name != nullptr});
  PROGRAM_HOOK_ENTRIES(PH_ENTRY)
#undef PH_ENTRY
  return out;
}

void MACIBM_set_event_source(bool (*poll)(plat_event_struct* ev)) {
  g_poll = poll ? poll : PLAT_poll_event;
}
void MACIBM_set_frame_output(bool on) { g_output = on; }
bool MACIBM_frame_output() { return g_output; }
void MACIBM_set_key_modifiers(int shift, int control) {
  g_key_shift = shift;
  g_key_ctrl = control;
}

void MACIBM_reset_frame_loop() {
  g_loop = frame_loop_state_struct();
  g_overlay = frame_overlay_struct();
  have_done_first_update = 0;
  g_key_shift = g_key_ctrl = 0;
}

const frame_overlay_struct& MACIBM_frame_overlay() { return g_overlay; }

// ---- key translation -----------------------------------------------------------------------------

namespace {

constexpr int KEY_NONE = -9999;
constexpr int KEY_SHIFT_CODE = -999;
constexpr int KEY_DELETE_CODE = 29999;
constexpr int KEY_SHIFTED_UP = 50000, KEY_SHIFTED_LEFT = 50001, KEY_SHIFTED_DOWN = 50002,
              KEY_SHIFTED_RIGHT = 50003;
constexpr int LANG_FRENCH = 1;

// Program key codes of F1..F12; F10 is the Insert key's code, so both reach the program as F10.
constexpr int FKEY_CODES[12] = {0x7A00, 0x7800, 0x6300, 0x7600, 0x6000, 0x6100,
                                0x6200, 0x6400, 0x6500, 0x6D00, 0x6700, 0x6F00};

bool is_arrow(unsigned vk) { return vk >= VK_LEFT_KEY && vk <= VK_DOWN_KEY; }
bool is_nav_keypad(unsigned vk) {
  const unsigned n = vk - VK_NUMPAD0_KEY;
  return vk >= VK_NUMPAD0_KEY && ((n >= 1 && n <= 6) || n == 8);
}
bool is_keypad_digit(unsigned vk) { return vk >= VK_NUMPAD0_KEY && vk <= VK_NUMPAD0_KEY + 9; }

// The function key number 1..12 of a key, 0 for none.
int function_key(unsigned vk) {
  if (vk >= VK_F1_KEY && vk <= VK_F12_KEY) return static_cast<int>(vk - VK_F1_KEY) + 1;
  if (vk == VK_INSERT_KEY) return 10;
  return 0;
}

int program_key_code(unsigned vk) {
  switch (vk) {
    case VK_LEFT_KEY: return 0x7B00;
    case VK_UP_KEY: return 0x7E00;
    case VK_RIGHT_KEY: return 0x7C00;
    case VK_DOWN_KEY: return 0x7D00;
    case VK_RETURN_KEY: return 0x2400;
    case VK_SHIFT_KEY: return KEY_SHIFT_CODE;
    case VK_DELETE_KEY:
    case VK_BACK_KEY: return KEY_DELETE_CODE;
    case VK_TAB_KEY: return 0x3000;
    default: break;
  }
  if (is_nav_keypad(vk)) {
    static constexpr int KEYPAD[9] = {0, 0x5300, 0x5400, 0x5500, 0x5600, 0x5700, 0x5800, 0, 0x5B00};
    return KEYPAD[vk - VK_NUMPAD0_KEY];
  }
  if (const int f = function_key(vk)) return FKEY_CODES[f - 1];
  return KEY_NONE;
}

// The character of a key: its code's low byte, the punctuation keys' shifted characters, then
// the case and symbols Shift chooses on a US keyboard.
int key_character(unsigned vk, int shift, int lang) {
  int c = static_cast<int>(vk & 0xFF);
  switch (vk) {
    case 189: c = '_'; break;
    case 187: c = '+'; break;
    case 219: c = '{'; break;
    case 221: c = '}'; break;
    case 186: c = ':'; break;
    case 188: c = '<'; break;
    case 190: c = '>'; break;
    case 191: c = '?'; break;
    case 192: c = '`'; break;
    case 220: c = '\\'; break;
    case 222: c = '"'; break;
    default: break;
  }
  // The keypad's codes share their low bytes with '`' and 'a'..'i'; typing must give digits.
  if (is_keypad_digit(vk)) c = '0' + static_cast<int>(vk - VK_NUMPAD0_KEY);
  if (lang == LANG_FRENCH && vk == '6') c = '_';
  if (shift) {
    static constexpr char SHIFTED_DIGITS[] = ")!@#$%^&*(";
    if (vk >= '0' && vk <= '9' && c == static_cast<int>(vk)) c = SHIFTED_DIGITS[vk - '0'];
    if (c == '`') c = '~';
    if (c == '\\') c = '|';
  } else {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    switch (c) {
      case '_': c = '-'; break;
      case '+': c = '='; break;
      case '{': c = '['; break;
      case '}': c = ']'; break;
      case ':': c = ';'; break;
      case '<': c = ','; break;
      case '>': c = '.'; break;
      case '?': c = '/'; break;
      case '~': c = '`'; break;
      case '|': c = '\\'; break;
      case '"': c = '\''; break;
      default: break;
    }
  }
  return c;
}

}  // namespace

key_translation_struct MACIBM_translate_key(unsigned vk, int shift, int control, int lang) {
  key_translation_struct t{};
  t.int_key = program_key_code(vk);
  t.chr_key = key_character(vk, shift, lang);
  if (const int f = function_key(vk)) {
    t.is_function = true;
    t.use_code = KEY_TYPE_FKEY;
    t.code = (shift ? 61 : 49) + f;
    return t;
  }
  t.use_code = control ? KEY_TYPE_CTRL : KEY_TYPE_CHAR;
  if (vk == VK_TAB_KEY || is_arrow(vk) || is_nav_keypad(vk)) t.use_code = KEY_TYPE_NAV;
  if (shift && is_arrow(vk)) {
    switch (vk) {
      case VK_UP_KEY: t.int_key = KEY_SHIFTED_UP; break;
      case VK_LEFT_KEY: t.int_key = KEY_SHIFTED_LEFT; break;
      case VK_DOWN_KEY: t.int_key = KEY_SHIFTED_DOWN; break;
      default: t.int_key = KEY_SHIFTED_RIGHT; break;
    }
  }
  t.code = t.use_code == KEY_TYPE_NAV ? t.int_key : t.chr_key;
  t.is_return = vk == VK_RETURN_KEY;
  const int c = t.chr_key;
  const bool sign_char = c == '+' || c == '=' || c == '-' || c == '_';
  t.ends_typing = sign_char || is_arrow(vk) || vk == VK_TAB_KEY;
  t.edits_input = !t.ends_typing && vk != VK_SHIFT_KEY && vk != VK_RETURN_KEY;
  t.deletes_input = vk == VK_DELETE_KEY || vk == VK_BACK_KEY;
  return t;
}

// ---- the window procedure ----------------------------------------------------------------------

namespace {

void close_request() {
  // An editor's Quit asks to save unsaved work first; it ends the program itself when it may.
  const bool editor = g_hooks.close_command != MACIBM_NO_COMMAND && g_hooks.app_handlemenu;
  // Also from one of the program's own windows: an editor's data windows hold unsaved work too.
  float shell_dx = 0.0f, shell_dy = 0.0f;
  std::string shell_title;
  const bool program_view = mnw.top_win >= 0 && !MACIBM_shell_window_size(
                                                     mnw.top_win, &shell_dx, &shell_dy, &shell_title);
  if (editor && program_view) {
    g_hooks.app_handlemenu(g_hooks.close_command);
    return;
  }
  // While the save prompt or a file browser runs its own frames the document is still unsaved;
  // ending here would lose it. The user answers the window first.
  if (editor && mnw.top_win >= 997 && mnw.top_win <= 999) return;
  g_done = 1;
  // What the window's destruction did: back to the main view, which also ends an open alert's
  // or language chooser's loop.
  MACIBM_startwind(0, "from update event");
}

// Ctrl+C or SIGTERM: what the program's File > Quit does, wherever the user is; a quit that
// ends the run also ends an open alert's or chooser's loop, as a close request does.
void quit_signal() {
  if (g_hooks.quit_command == MACIBM_NO_COMMAND || !g_hooks.app_handlemenu) {
    close_request();
    return;
  }
  g_hooks.app_handlemenu(g_hooks.quit_command);
  if (g_done) MACIBM_startwind(0, "from update event");
}

void mouse_moved(int px, int py) {
  // Before the screen is mapped the scale is still 0; the position then counts unscaled.
  const float scale = mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f;
  mnw.mx = static_cast<float>(px) / scale - mnw.win_x - mnw.x_off;
  mnw.my = (static_cast<float>(mnw.y_res_now) - static_cast<float>(py)) / scale - mnw.win_y;
}

}  // namespace

long MACIBM_key_data(const plat_event_struct& ev, bool down) {
  // A repeat count of 1, the scan code in bits 16-23, the key's previous state in bit 30 (down
  // before: an auto-repeat, or any release) and the transition in bit 31 (a release).
  unsigned long data = 1u | ((static_cast<unsigned long>(ev.scan) & 0xffu) << 16);
  if (!down || ev.repeat) data |= 1ul << 30;
  if (!down) data |= 1ul << 31;
  return static_cast<long>(data);
}

void IBM_handlewin(const plat_event_struct& ev) {
  switch (ev.kind) {
    case PLAT_EV_PAINT:
      // Only the window's first paint arrives here. A paused program still counts as painted:
      // no later paint would ever come to start its frames.
      if (!mnw.paused) MACIBM_startwind(mnw.top_win, "from update event");
      have_done_first_update = 1;
      break;
    case PLAT_EV_QUIT:
      close_request();
      break;
    case PLAT_EV_QUIT_SIGNAL:
      quit_signal();
      break;
    case PLAT_EV_KEY_DOWN:
      if (ev.vk == 0) break;
      MACIBM_set_key_modifiers(ev.shift, ev.ctrl);
      if (!g_hooks.key_press_hook || g_hooks.key_press_hook(MACIBM_MSG_KEYDOWN, ev.vk, MACIBM_key_data(ev, true))) {
        MACIBM_handlekey(static_cast<unsigned>(ev.vk));
        mnw.key_hit = 1;
        mnw.any_key_is_down = 1;
      }
      break;
    case PLAT_EV_KEY_UP:
      if (ev.vk == 0) break;
      MACIBM_set_key_modifiers(ev.shift, ev.ctrl);
      if (!g_hooks.key_press_hook || g_hooks.key_press_hook(MACIBM_MSG_KEYUP, ev.vk, MACIBM_key_data(ev, false))) {
        if (g_hooks.stop_fire) g_hooks.stop_fire();
        if (g_hooks.stop_starter) g_hooks.stop_starter();
        mnw.any_key_is_down = 0;
      }
      break;
    case PLAT_EV_MOVE:
      mouse_moved(ev.x, ev.y);
      break;
    case PLAT_EV_BUTTON_DOWN:
      if (!g_hooks.mouse_click_hook ||
          g_hooks.mouse_click_hook(static_cast<int>(mnw.mx), static_cast<int>(mnw.my), 1)) {
        mnw.mouse_clicked = 1;
        MACIBM_handleclick(0);
      }
      break;
    case PLAT_EV_BUTTON_UP:
      if (!g_hooks.mouse_click_hook ||
          g_hooks.mouse_click_hook(static_cast<int>(mnw.mx), static_cast<int>(mnw.my), 0))
        mnw.mouse_lifted = 1;
      break;
    case PLAT_EV_WHEEL:
      mnw.mouse_wheel += ev.wheel;
      break;
    default:
      break;
  }
}

// ---- clicks --------------------------------------------------------------------------------------

namespace {

bool in_rect(float x, float y, float x1, float y1, float x2, float y2) {
  return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

bool title_hit(const menu_struct& m) {
  return in_rect(mnw.mx, mnw.my, m.menux1, m.menuy1, m.menux2, m.menuy2);
}

// An item that can be chosen or highlighted: named, neither a separator nor a spacer.
bool choosable(const item_struct& it) {
  return !it.item_name.empty() && it.item_name[0] != '-' && it.item_name[0] != '=';
}

bool menu_in_table(int m) { return m >= 0 && m < static_cast<int>(menu.size()); }

// A menu whose entries are still to come (a region's submenus before it loads) has nothing to
// show: it neither opens nor draws.
bool menu_has_items(int m) {
  if (!menu_in_table(m)) return false;
  for (const item_struct& it : menu[m].item)
    if (!it.item_name.empty()) return true;
  return false;
}

bool on_close_box() {
  const bool row = mnw.my >= mnw.win_dy - 20.0f && mnw.my <= mnw.win_dy;
  const bool left = mnw.mx >= 0.0f && mnw.mx <= 25.0f;
  const bool right = mnw.mx >= mnw.win_dx - 25.0f && mnw.mx <= mnw.win_dx;
  return row && (left || right);
}

}  // namespace

void MACIBM_handleclick(int enter_close) {
  const int top = mnw.top_win;
  if (top != 0 && !is_shell_modal(top)) {
    if (enter_close == 1 || on_close_box()) {
      if (g_output) {
        BTN_zap_boxes(1);
        OGL_sbuf();
      }
      int next = 0;
      if (is_sim() && net.use_ip[NET_MAP_DEST] && top != WIN_MAP_NET) next = WIN_MAP_NET;
      MACIBM_startwind(next, "MACIBM_handleclick, close the window");
      return;
    }
  }

  if (top == 0) {
    // Titles on the bar and the parent items of the open menu's submenus, which share their
    // item's rectangle: a click there opens the submenu and never sends the item's code.
    const int last = static_cast<int>(menu.size()) < MENU_POPUP ? static_cast<int>(menu.size())
                                                                : MENU_POPUP;
    for (int m = 0; m < last; ++m) {
      const menu_struct& mm = menu[m];
      if (mm.menu_name.empty()) continue;
      if (mm.menu_prnt != -1 && mm.menu_prnt != mnw.menu_up) continue;
      if (!title_hit(mm)) continue;
      mnw.mouse_clicked = 0;
      // An empty submenu leaves its parent open; an empty title on the bar closes what was open.
      if (!menu_has_items(m)) {
        if (mm.menu_prnt == -1) mnw.menu_up = -1;
        return;
      }
      mnw.menu_up = mnw.menu_up == m ? -1 : m;
      return;
    }
  }

  const int open = mnw.menu_up;
  if (menu_in_table(open)) {
    const std::vector<item_struct>& items = menu[open].item;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      const item_struct& it = items[i];
      if (!choosable(it)) continue;
      if (!in_rect(mnw.mx, mnw.my, it.itemx1, it.itemy1, it.itemx2, it.itemy2)) continue;
      const int code = it.item_code;
      // Closed before the command runs: a command may run a modal loop of its own.
      mnw.menu_up = -1;
      mnw.mouse_clicked = 0;
      if (!g_hooks.handle_menu_hook || g_hooks.handle_menu_hook(code)) {
        if (open == MENU_POPUP) {
          popup_menu_select = i;
          select_popup_code = active_popup_code;
          active_popup_code = 0;
        } else if (g_hooks.app_handlemenu) {
          g_hooks.app_handlemenu(code);
        }
      }
      return;
    }
  }
  // A click beside the open menu closes it and stays in mouse_clicked for the window beneath.
  mnw.menu_up = -1;
}

// ---- keys ----------------------------------------------------------------------------------------

namespace {

void edit_typed_text(const key_translation_struct& t) {
  const std::size_t len = strnlen(C_s_input, TEXT_MAX - 1);
  if (t.deletes_input) {
    if (len > 0) C_s_input[len - 1] = 0;
    return;
  }
  // A full line keeps its length: the new character replaces the last one.
  const std::size_t at = len < TEXT_MAX - 2 ? len : TEXT_MAX - 2;
  C_s_input[at] = static_cast<char>(t.chr_key);
  C_s_input[at + 1] = 0;
}

}  // namespace

void MACIBM_handlekey(unsigned param) {
  const key_translation_struct t = MACIBM_translate_key(param, g_key_shift, g_key_ctrl, mnw.lang);
  if (t.is_function) {
    if (g_hooks.app_handlekey) g_hooks.app_handlekey(t.use_code, t.code);
    return;
  }
  if (t.is_return) return_hit = 1;
  if (t.ends_typing) mnw.entry_field = -1;
  mnw.key_pressed = t.chr_key;
  if (mnw.top_win != OPENSAVE_WIN_SAVE && mnw.entry_field < 0 && g_hooks.app_handlekey)
    g_hooks.app_handlekey(t.use_code, t.code);
  if (t.edits_input) edit_typed_text(t);
  // The program may have taken the Return itself by clearing return_hit.
  if (t.is_return && return_hit) MACIBM_handleclick(1);
}

// ---- the time step -----------------------------------------------------------------------------

namespace {

int* puff_flag(int k) {
  int* const flags[9] = {&mnw.puff01, &mnw.puff02, &mnw.puff05, &mnw.puff1, &mnw.puff2,
                         &mnw.puff5,  &mnw.puff10, &mnw.puff20, &mnw.puff40};
  return flags[k];
}

}  // namespace

void MACIBM_periodic_flags() {
  for (int k = 0; k < 9; ++k) {
    int* flag = puff_flag(k);
    *flag = 0;
    if (mnw.real_time > g_loop.ot[k] + MACIBM_PUFF_PERIODS[k]) {
      *flag = 1;
      g_loop.ot[k] = mnw.real_time;
    }
  }
}

namespace {

// One step of a smoothed period every tenth frame: the measured period of the last ten frames
// against the smoothed one, taken in by its fourth root.
void smooth_period(int* cntr, float* last_time, float* rt_rat, float* prd, float prd_lo,
                   float prd_hi) {
  // Records cleared at start-up leave a zero period; it starts from the usual 0.02 s.
  if (!(*prd > 0.0f)) *prd = 0.02f;
  if (*cntr % 10 == 0) {
    float ratio = (mnw.real_time - *last_time) * 0.1f / *prd;
    if (!std::isfinite(ratio)) ratio = 1.0f;
    *rt_rat = fltlim(ratio, 0.5f, 1.5f);
    *prd = fltlim(*prd * std::pow(*rt_rat, 0.25f), prd_lo, prd_hi);
    *last_time = mnw.real_time;
  }
  ++*cntr;
}

// The frame period a person sees: the frames since the last measurement over the wall time they
// took, measured again every half second. The flight model's period is smoothed and held at
// 0.08 s at most, so a frame that stood still for a minute left it nearly as it was; here such a
// frame counts whole, measured as soon as it ends.
constexpr float WALL_PERIOD_SPAN_S = 0.5f;

void wall_period() {
  if (g_loop.rested) {
    g_loop.wall_since = mnw.real_time;
    g_loop.wall_frames = 0;
    return;
  }
  ++g_loop.wall_frames;
  const float span = mnw.real_time - g_loop.wall_since;
  if (!(span >= WALL_PERIOD_SPAN_S)) return;
  mnw.prd_wall = span / static_cast<float>(g_loop.wall_frames);
  g_loop.wall_since = mnw.real_time;
  g_loop.wall_frames = 0;
}

void frame_periods() {
  wall_period();
  // A rested frame's period is the wait for input, not what a frame costs: the measurement
  // starts again from here, ten frames to go.
  if (g_loop.rested) {
    g_loop.last_time_FM = g_loop.last_time_UI = mnw.real_time;
    g_loop.cntr_FM = g_loop.cntr_UI = 1;
    return;
  }
  if (mnw.top_win == 0)
    smooth_period(&g_loop.cntr_FM, &g_loop.last_time_FM, &mnw.rt_rat_FM, &mnw.prd_FM, 0.001f,
                  0.08f);
  else
    g_loop.last_time_FM = mnw.real_time;
  if (is_shell_modal(mnw.top_win)) return;
  if (mnw.top_win != 0)
    smooth_period(&g_loop.cntr_UI, &g_loop.last_time_UI, &mnw.rt_rat_UI, &mnw.prd_UI, 0.0001f,
                  9999.9f);
  else
    g_loop.last_time_UI = mnw.real_time;
}

void mouse_timing() {
  mnw.delay_dragging = mnw.now_dragging && mnw.real_time > mnw.m_down_time + DRAG_DELAY_S;
  mnw.mouse_double_clicked = mnw.mouse_clicked && mnw.real_time < mnw.m_down_time + DOUBLE_CLICK_S;
  if (mnw.mouse_clicked) {
    mnw.now_dragging = 1;
    mnw.m_move_time = mnw.m_down_time = mnw.real_time;
    mnw.entry_field = -1;
  }
  if (mnw.mouse_lifted) {
    mnw.now_dragging = 0;
    mnw.delay_dragging = 0;
  }
  if (std::fabs(mnw.mx - g_loop.prev_mx) > MOVE_THRESHOLD ||
      std::fabs(mnw.my - g_loop.prev_my) > MOVE_THRESHOLD)
    mnw.m_move_time = mnw.real_time;
  g_loop.prev_mx = mnw.mx;
  g_loop.prev_my = mnw.my;
}

void pulse() {
  const float p = 0.7f + 0.3f * std::sin(15.0f * mnw.real_time);
  OGL_assigncolor(69, p, p, p);
  OGL_assigncolor(70, p, 0.2f * p, 0.2f * p);
  OGL_assigncolor(71, p, p, 0.2f * p);
  OGL_assigncolor(72, 0.2f * p, p, 0.2f * p);
  mnw.pulse_alpha = p;
}

// Sliding along the bar with a menu open opens the title under the mouse without a click.
void menu_switching() {
  if (mnw.menu_up < 0 || mnw.top_win != 0) return;
  const int last = static_cast<int>(menu.size()) < MENU_POPUP ? static_cast<int>(menu.size())
                                                              : MENU_POPUP;
  for (int m = 0; m < last; ++m) {
    const menu_struct& mm = menu[m];
    if (mm.menu_prnt != -1 || mm.menu_name.empty() || m == mnw.menu_up) continue;
    if (title_hit(mm)) MACIBM_handleclick(0);
  }
}

}  // namespace

// ---- pull-down layout and check marks ----------------------------------------------------------

namespace {

constexpr int COL_MENU_DISABLED = 33;

int own_check_state(int code) {
  switch (code) {
    case MENU_CMD_EARTH: return env.planet == 0;
    case MENU_CMD_MARS: return env.planet == 1;
    case MENU_CMD_VIEW_WEAPON_ORBIT:
    case MENU_CMD_VIEW_FREE_CAMERA: return ren.view_type_act == code;
    case MENU_CMD_HOTSPOTS: return msc.show_hotspots != 0;
    case MENU_CMD_SHOW_TEXT: return stl.show_text_disp != 0;
    case MENU_CMD_SHOW_CHECKLIST: return stl.show_checklist != 0;
    case MENU_CMD_AI_OPENS: return msc.ai_opens != 0;
    case MENU_CMD_AI_FLIES: return msc.ai_flys != 0;
    case MENU_CMD_AI_VIEWS: return msc.ai_views != 0;
    default: return -1;
  }
}

int fixed_check_state(int code) {
  if (code >= MENU_CMD_VIEW_FORWARD && code <= MENU_CMD_VIEW_NO_PANEL)
    return ren.view_type_act == code;
  switch (code) {
    case MENU_CMD_MOUSE_LOOK: return ren.mouse_look != 0;
    case MENU_CMD_CLEAR_PANEL: return ren.trans_panel != 0;
    case MENU_CMD_SMOKE: return flt[0].smoking != 0;
    case MENU_CMD_SUNGLASSES: return ren.sunglasses_on != 0;
    case MENU_CMD_NIGHT_VISION: return ren.night_vision_on != 0;
    case MENU_CMD_REPLAY: return mnw.replay_mode != 0;
    case MENU_CMD_SHOW_PATH: return ren.show_path != 0;
    default: return -1;
  }
}

bool item_enabled(int m, int i) {
  return !g_hooks.menu_item_enabled || g_hooks.menu_item_enabled(m, i) != 0;
}

}  // namespace

int MACIBM_menu_check(int m, int i, int code) {
  // The tools' pull-downs show no check marks.
  if (!is_sim()) return -1;
  int checked = -1;
  if (!g_hooks.check_menu || g_hooks.check_menu(m, i, &checked)) {
    const int own = own_check_state(code);
    if (own >= 0) checked = own;
  }
  const int fixed = fixed_check_state(code);
  if (fixed >= 0) checked = fixed;
  return checked;
}

void MACIBM_layout_pulldown(int m, float mx, float my, pulldown_view_struct* view) {
  *view = pulldown_view_struct();
  view->menu = m;
  if (!menu_in_table(m)) return;
  const menu_struct& mm = menu[m];
  const std::vector<item_struct>& items = mm.item;

  float x1 = 9999.0f, y1 = 9999.0f, x2 = 0.0f, y2 = 0.0f;
  bool any = false;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const item_struct& it = items[i];
    if (it.item_name.empty()) continue;
    any = true;
    x1 = fltmin2(x1, it.itemx1);
    y1 = fltmin2(y1, it.itemy1);
    x2 = fltmax2(x2, it.itemx2);
    y2 = fltmax2(y2, it.itemy2);
    if (choosable(it) && in_rect(mx, my, it.itemx1, it.itemy1, it.itemx2, it.itemy2 - 1) &&
        item_enabled(m, i))
      view->i_sel = i;
  }
  if (any) {
    view->x1 = x1;
    view->y1 = y1;
    view->x2 = x2;
    view->y2 = y2;
  }
  view->shade_title = mm.menu_prnt == -1;

  for (int i = 1; i < static_cast<int>(items.size()); ++i)
    if (items[i].itemx1 != items[i - 1].itemx1) view->rule_x.push_back(items[i].itemx1);

  const float text_dx = m == MENU_POPUP ? 3.0f : 18.0f;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const item_struct& it = items[i];
    if (it.item_name.empty()) continue;
    pulldown_line_struct line;
    line.item = i;
    line.separator = it.item_name[0] == '-';
    line.left_x = it.itemx1 + text_dx;
    line.y = it.itemy1 + 3.0f;
    line.color = item_enabled(m, i) ? UI_COL_MENU_TEXT : COL_MENU_DISABLED;
    line.charset = it.is_korean ? CHARSET_TWO_BYTE : CHARSET_PROP;
    line.checked = -1;
    if (!line.separator) {
      // A spacer ('=') takes no height and shows nothing.
      if (it.item_name[0] != '=') {
        const std::size_t bra = it.item_name.rfind('[');
        if (bra != std::string::npos && bra > 0) {
          line.left = it.item_name.substr(0, bra);
          line.right = it.item_name.substr(bra);
        } else {
          line.left = it.item_name;
        }
      }
      line.right_x = it.itemx2 - 10.0f - str_dx(line.right);
      line.checked = MACIBM_menu_check(m, i, it.item_code);
    }
    view->lines.push_back(line);
  }

  for (int s = 0; s < static_cast<int>(menu.size()); ++s)
    if (menu[s].menu_prnt == m && !menu[s].menu_name.empty()) view->submenus.push_back(s);
}

// ---- the overlay -----------------------------------------------------------------------------------

void MACIBM_tooltip_box(std::size_t length, float mx, float my, float win_x, float win_y,
                        float* x, float* y, float* h) {
  const float rows = static_cast<float>(length / 50);
  *h = fltlim(20.0f + 10.0f * rows, 60.0f, 200.0f);
  *x = fltlim(mx - 400.0f, 10.0f - win_x, 614.0f - win_x);
  *y = fltlim(my, 10.0f - win_y, 748.0f - win_y - *h);
}

namespace {

bool bar_shown() {
  const bool menu_open = mnw.menu_up >= 0 && mnw.menu_up != MENU_POPUP;
  if (is_sim()) return (mnw.top_win == 0 && mnw.my > mnw.y_off + 750.0f) || menu_open;
  return mnw.top_win == 0 || menu_open;
}

void draw_bar() {
  BTN_frame1(UI_BAR_MENU, g_overlay.bar_x, g_overlay.bar_y,
             static_cast<float>(mnw.x_res_now), 0);
  const int charset = mnw.lang == LANG_KOREAN ? CHARSET_TWO_BYTE : CHARSET_PROP;
  const int last = static_cast<int>(menu.size()) < MENU_POPUP ? static_cast<int>(menu.size())
                                                              : MENU_POPUP;
  for (int m = 0; m < last; ++m) {
    const menu_struct& mm = menu[m];
    if (mm.menu_prnt != -1 || mm.menu_name.empty()) continue;
    OGL_string(UI_COL_MENU_TEXT, mm.menux1 + 10.0f, mm.menuy1 + 6.0f, mm.menu_name, OGL_NO_WRAP,
               charset);
  }
}

// The items' texts as OGL_string draws them, but one batch per colour and charset instead of
// one per text: a long list would otherwise cost a draw call per line.
void draw_pulldown_text(const pulldown_view_struct& v) {
  std::vector<const pulldown_line_struct*> pending;
  for (const pulldown_line_struct& line : v.lines)
    if (!line.separator && (!line.left.empty() || !line.right.empty())) pending.push_back(&line);
  while (!pending.empty()) {
    const int color = pending.front()->color, charset = pending.front()->charset;
    OGL_charset_struct set;
    if (!OGL_charset_info(charset, &set)) return;
    OGL_strtex(charset, color, &set.s_pix, &set.t_pix, &set.ds_pix, &set.dt_pix);
    const auto emit = [](void* ctx, const OGL_glyph_struct& g) {
      OGL_glyph_quad_struct q;
      if (!OGL_glyph_quad(*static_cast<const OGL_charset_struct*>(ctx), g.x, g.y, g.cell,
                          ins_size, &q))
        return;
      for (int k = 0; k < 4; ++k) {
        glTexCoord2f(q.s[k], q.t[k]);
        glVertex2f(q.x[k], q.y[k]);
      }
    };
    std::vector<const pulldown_line_struct*> later;
    glBegin(GL_QUADS);
    for (const pulldown_line_struct* line : pending) {
      if (line->color != color || line->charset != charset) {
        later.push_back(line);
        continue;
      }
      OGL_layout_string(line->left_x + mnw.win_x, line->y + mnw.win_y, line->left, OGL_NO_WRAP,
                        charset, emit, &set);
      OGL_layout_string(line->right_x + mnw.win_x, line->y + mnw.win_y, line->right,
                        OGL_NO_WRAP, charset, emit, &set);
    }
    glEnd();
    pending.swap(later);
  }
}

void draw_pulldown(const pulldown_view_struct& v) {
  const menu_struct& mm = menu[v.menu];
  BTN_frame2(UI_PANEL_PULLDOWN, v.x1, v.y1, v.x2 - v.x1, v.y2 - v.y1, "");
  if (v.shade_title)
    OGL_fillrect(UI_COL_HILITE, 0.25f, mm.menux1, mm.menuy1, mm.menux2 - mm.menux1,
                 mm.menuy2 - mm.menuy1);
  if (v.i_sel >= 0) {
    const item_struct& it = mm.item[v.i_sel];
    OGL_fillrect(UI_COL_HILITE, 0.25f, it.itemx1, it.itemy1, it.itemx2 - it.itemx1,
                 it.itemy2 - it.itemy1);
  }
  for (float x : v.rule_x) {
    OGL_line(UI_COL_RULE_DARK, 1.0f, x - 1.0f, v.y1 - 1.0f, x - 1.0f, v.y2);
    OGL_line(UI_COL_RULE_LIGHT, 1.0f, x, v.y1 - 1.0f, x, v.y2);
  }
  for (const pulldown_line_struct& line : v.lines) {
    const item_struct& it = mm.item[line.item];
    if (line.separator) {
      OGL_line(UI_COL_RULE_DARK, 1.0f, it.itemx1, it.itemy1 + 1.0f, it.itemx2 - 1.0f,
               it.itemy1 + 1.0f);
      OGL_line(UI_COL_RULE_LIGHT, 1.0f, it.itemx1, it.itemy1, it.itemx2 - 1.0f, it.itemy1);
      continue;
    }
    if (line.checked >= 0)
      BTN_util_element(it.itemx1 + 8.0f, it.itemy1 + 6.0f, 109.0f, line.checked ? 206.0f : 187.0f,
                       9.0f, 9.0f, 0);
  }
  for (int s : v.submenus)
    BTN_util_element(menu[s].menux2 - 8.0f, menu[s].menuy1 + 6.0f, 167.0f, 187.0f, 9.0f, 9.0f, 0);
  draw_pulldown_text(v);
}

void draw_tooltip() {
  BTN_frame2(UI_PANEL_TOOLTIP, g_overlay.tip_x - 10.0f, g_overlay.tip_y - 10.0f, 420.0f,
             g_overlay.tip_h + 20.0f, "");
  OGL_string(UI_COL_TEXT_DARK, g_overlay.tip_x + 3.0f, g_overlay.tip_y + g_overlay.tip_h - 10.0f,
             stl.help_message, 394.0f, CHARSET_PROP);
}

void draw_cursor() {
  const float s1 = (200.0f + 32.0f * static_cast<float>(g_overlay.cursor_i)) / 512.0f;
  const float t1 = (293.0f + 32.0f * static_cast<float>(g_overlay.cursor_j)) / 512.0f;
  const float s2 = s1 + 30.0f / 512.0f, t2 = t1 + 30.0f / 512.0f;
  const float x1 = mnw.mx - 15.0f, x2 = mnw.mx + 15.0f;
  const float y1 = mnw.my - 15.0f, y2 = mnw.my + 15.0f;
  OGL_2dquad(UI_TEXTURE_REF, UI_COL_WHITE, 1.0f, x1, y1, s1, t1, x1, y2, s1, t2, x2, y2, s2, t2,
             x2, y1, s2, t1, 1, 5);
}

// Steps 13 to 16: what the overlay shows, then (with output on) drawing it.
void overlay() {
  g_overlay.bar = bar_shown();
  g_overlay.bar_x = 0.5f * static_cast<float>(mnw.x_res_now) - (is_sim() ? mnw.x_off : 0.0f);
  g_overlay.bar_y = mnw.y_off + 768.0f - 9.0f;
  if (g_overlay.bar && g_output) draw_bar();

  g_overlay.pulldown = menu_has_items(mnw.menu_up);
  if (g_overlay.pulldown) {
    MACIBM_layout_pulldown(mnw.menu_up, mnw.mx, mnw.my, &g_overlay.pull);
    if (g_output) draw_pulldown(g_overlay.pull);
  } else {
    g_overlay.pull = pulldown_view_struct();
  }

  g_overlay.tooltip =
      !stl.help_message.empty() && mnw.real_time - mnw.m_move_time > TOOLTIP_REST_S;
  if (g_overlay.tooltip) {
    MACIBM_tooltip_box(stl.help_message.size(), mnw.mx, mnw.my, mnw.win_x, mnw.win_y,
                       &g_overlay.tip_x, &g_overlay.tip_y, &g_overlay.tip_h);
    if (g_output) draw_tooltip();
  }
  if (mnw.track_cpu) profile_chart("help", 0);

  if (mnw.real_time - mnw.m_move_time > CURSOR_HIDE_S) mnw.cursor_type = 1;
  const bool want_os = mnw.cursor_type == 0;
  if (want_os != g_loop.os_mouse_showing) {
    g_loop.os_mouse_showing = want_os;
    if (g_output) PLAT_show_cursor(want_os);
  }
  g_overlay.os_cursor_showing = g_loop.os_mouse_showing;
  g_overlay.cursor_i = g_overlay.cursor_j = -1;
  for (const ui_cursor_cell_struct& c : UI_CURSOR_CELLS) {
    if (c.cursor_type != mnw.cursor_type) continue;
    g_overlay.cursor_i = mnw.now_dragging ? c.drag_i : c.i;
    g_overlay.cursor_j = mnw.now_dragging ? c.drag_j : c.j;
  }
  if (g_overlay.cursor_i >= 0 && g_output) draw_cursor();
}

// Whether what this frame shows would still be shown a moment from now without any input: then
// its swap may wait for input rather than draw the same picture again at the display's rate.
void decide_rest() {
  g_loop.rests = !g_loop.animating && !mnw.movie_in_prog && !mnw.now_dragging &&
                 !mnw.any_key_is_down && mnw.real_time - g_loop.last_input_time > MACIBM_REST_AFTER_S;
  g_loop.animating = false;
}

}  // namespace

void MACIBM_keep_animating() { g_loop.animating = true; }
bool MACIBM_animating() { return g_loop.animating; }
bool MACIBM_frame_rests() { return g_loop.rests; }

// ---- one frame -------------------------------------------------------------------------------------

void MACIBM_event_proc() {
  MACIBM_periodic_flags();

  if (mnw.track_cpu) profile_chart("init", 0);
  return_hit = 0;
  mnw.mouse_clicked = 0;
  mnw.mouse_lifted = 0;
  mnw.key_hit = 0;
  stl.help_message.clear();
  if (mnw.top_win == -1) {
    mnw.top_win = 0;
    MACIBM_main_view_background();
  }

  plat_event_struct ev;
  bool (*poll)(plat_event_struct*) = g_poll;
  while (poll(&ev)) {
    IBM_handlewin(ev);
    g_loop.input = true;
  }

  if (g_hooks.net_listen) g_hooks.net_listen();
  if (mnw.mouse_clicked && g_hooks.sound_set) g_hooks.sound_set(CLICK_SOUND, 1.0f, 1.0f);

  g_overlay.drawn = false;
  if (!have_done_first_update) return;
  g_overlay.drawn = true;

  if (mnw.track_cpu) profile_chart("event", 0);
  if (!g_loop.started) {
    g_loop.started = true;
    g_loop.start_time = time_sec();
  }
  mnw.real_time = time_sec() - g_loop.start_time;
  if (g_loop.input || !g_loop.started_rest) {
    g_loop.started_rest = true;
    g_loop.last_input_time = mnw.real_time;
  }
  g_loop.input = false;

  frame_periods();
  mouse_timing();
  pulse();
  mnw.cursor_type = 0;
  ren.num_rwy_finds = ren.num_ins_finds = ren.num_fas_finds = ren.num_slo_finds = 0;
  menu_switching();

  if (mnw.track_cpu) profile_chart("menu", 0);
  if (!gets_no_update(mnw.top_win)) {
    if (g_hooks.app_update) g_hooks.app_update();
    mnw.first_miss_cycle = 0;
  }
  if (mnw.track_cpu) profile_chart("fill", 0);

  overlay();
  decide_rest();

  // A movie frame is taken from the back buffer while it still holds this frame, and scaled and
  // read back once the frame is presented.
  if (g_output) {
    PLAT_rest_after_swap(g_loop.rests);
    if (mnw.movie_in_prog) MOV_capture();
    OGL_sbuf();
    g_loop.rested = PLAT_last_swap_rested();
    if (mnw.movie_in_prog) MOV_addframe();
  }
  if (mnw.top_win == WIN_WEATHER && !mnw.now_dragging && g_hooks.cloud_update)
    g_hooks.cloud_update();
  if (mnw.track_cpu) profile_chart("end", 1);
}
