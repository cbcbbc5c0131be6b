// Alerts on screen, the language chooser, the about box and the background texture.
//
// The alert and the about box are modal windows with frame loops of their own: each pass draws
// the window, reads its one button, then runs one shell frame (MACIBM_event_proc), which presents
// the drawing and collects input. The program's own update does not run meanwhile. A loop ends
// when another window replaces its own, which is also what a close request of the whole program
// does, so no modal window can outlive the program.
#include "shell/alert_window.h"

#include <cstring>
#include <iostream>

#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/program.h"
#include "core/ren_struct.h"
#include "core/skyc.h"
#include "core/stl_struct.h"
#include "core/tex_refs.h"
#include "platform/sdl_app.h"
#include "shell/about_text.h"
#include "shell/btn_widgets.h"
#include "shell/event_proc.h"
#include "shell/lang_texts.h"
#include "shell/macibm_init.h"
#include "shell/menu_commands.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_setstate.h"
#include "shell/ogl_text.h"
#include "shell/program_hooks.h"
#include "shell/service_hooks.h"
#include "shell/startwind.h"
#include "shell/tex_scale.h"
#include "shell/text_ids.h"
#include "shell/tman.h"
#include "shell/ui_texels.h"

namespace {

const char* const MESSAGE_BOX_TITLE = "Corvessa Message";
const char* const CHOOSER_TITLE = "Language:";
const char* const CHOOSER_BUTTON = "Accept";

// Palette entries: alert text, about-box text.
constexpr int ALERT_TEXT_COLOR = 37;
constexpr int ABOUT_TEXT_COLOR = 40;

// The name the background texture's scratch-image load goes by.
const char* const BACKGROUND_NAME = "scratch_array-t_tex_back";

// The forward view's images, unlit and lit (a look direction's is MENU_look_image).
constexpr int IMAGE_FORWARD = 0;
constexpr int IMAGE_FORWARD_LIT = 8;

// ---- alert ------------------------------------------------------------------------------------

// Before the context: a box where a display can show one, and always standard error and, for an
// alert the log has not received yet, "Error.out" (a fatal one was logged with its source).
void show_message_box(const alert_report_struct& r) {
  const std::string text = MACIBM_alert_box_text(r);
  std::cerr << MESSAGE_BOX_TITLE << ": " << text << std::endl;
  if (r.type != ALERT_FATAL && xer.is_open()) {
    xer << text << "\n";
    xer.flush();
  }
  PLAT_message_box(MESSAGE_BOX_TITLE, text);
}

// Window 996: the four lines (or the seven languages) over one button.
void run_alert_window(const alert_report_struct& r) {
  const bool chooser = r.type == ALERT_LANG;
  const float mx_open = mnw.mx;
  const float my_open = mnw.my;
  MACIBM_startwind(ALERT_WINDOW, "from alert open");
  // Accept must always leave a language the tables have.
  if (chooser && !LANG_is_valid(mnw.lang)) mnw.lang = LANG_ENGLISH;

  while (mnw.top_win == ALERT_WINDOW) {
    // Set every pass: the first paint of the program window reopens this window with its
    // ordinary title.
    if (chooser) stl.win_name = CHOOSER_TITLE;
    OGL_plot_background();
    BTN_fillwin(1, 19);

    std::string button_label;
    if (chooser) {
      for (int v = 0; v < LANG_COUNT; ++v)
        BTN_is_int(mnw.win_dx / 2.0f - 25.0f, 180.0f - 20.0f * static_cast<float>(v), mnw.lang, v,
                   std::string("|") + LANG_NAMES[v]);
      button_label = CHOOSER_BUTTON;
    } else {
      for (int i = 0; i < 4; ++i)
        OGL_string(ALERT_TEXT_COLOR, 10.0f, 185.0f - 40.0f * static_cast<float>(i), r.lines[i],
                   mnw.win_dx - 20.0f, CHARSET_PROP);
      button_label = stl.text[TXT_ALERT_BUTTON];
    }

    if (BTN_action(mnw.win_dx / 2.0f, 18.0f, 0, 1, button_label) || return_hit) {
      return_hit = 0;
      if (r.type == ALERT_FATAL) break;
      MACIBM_startwind(r.close_to, "from alert close");
      mnw.mx = mx_open;
      mnw.my = my_open;
    }
    if (mnw.top_win == ALERT_WINDOW) MACIBM_event_proc();
  }
}

// ---- about box --------------------------------------------------------------------------------

struct about_writer_struct {
  float y;
  void line(const std::string& text) {
    OGL_string(ABOUT_TEXT_COLOR, 20.0f, y, text, mnw.win_dx - 40.0f, CHARSET_PROP);
    y -= 10.0f;
  }
  void gap() { y -= 10.0f; }
};

void draw_about(int found, const std::string& version) {
  OGL_plot_background();
  BTN_fillwin(1, 19);
  float x2 = 0.0f, y2 = 0.0f;
  BTN_subwin(0.0f, UI_PANEL_DARK, -1.0f, 35.0f, -1.0f, -1.0f, "", x2, y2);

  about_writer_struct w{mnw.win_dy - 35.0f - 10.0f};
  w.line(MACIBM_BANNER);
  w.line(found ? std::string(ABOUT_VERSION_FOUND) + version + "." : ABOUT_VERSION_NOT_FOUND);
  w.gap();
  for (const char* l : ABOUT_MAKER_LINES) w.line(l);
  w.gap();
  for (const char* l : ABOUT_CREDIT_LINES) w.line(l);
  for (const char* l : ABOUT_CONTACT_LINES) {
    w.gap();
    w.line(l);
  }
}

}  // namespace

std::string MACIBM_alert_box_text(const alert_report_struct& r) {
  std::string text = r.lines[0];
  for (int i = 1; i < 4; ++i) {
    text += "\n\n";
    text += r.lines[i];
  }
  return text;
}

void MACIBM_show_alert(const alert_report_struct& report) {
  if (g_OGL_inited)
    run_alert_window(report);
  else
    show_message_box(report);
}

void MACIBM_install_alert_window() { MACIBM_set_alert_display(MACIBM_show_alert); }

void MACIBM_about() {
  MACIBM_startwind(ABOUT_WINDOW, "from APP_handlemenu");
  std::string version;
  while (mnw.top_win == ABOUT_WINDOW) {
    const program_hooks_struct& hooks = MACIBM_program_hooks();
    const int found = hooks.version_check ? hooks.version_check(&version) : 0;
    // The answer may come any frame; the box shows it as soon as it does.
    if (!found && hooks.version_check) MACIBM_keep_animating();
    draw_about(found, version);
    if (BTN_action(mnw.win_dx / 2.0f, 17.0f, 0, 1, ABOUT_BUTTON_LABEL))
      PLAT_open_url(ABOUT_WEB_ADDRESS);
    MACIBM_event_proc();
  }
}

// ---- background texture -----------------------------------------------------------------------

int MACIBM_back_image_index(int view_type, bool lights, bool cockpit_3d, const int* avail) {
  const int forward = lights ? IMAGE_FORWARD_LIT : IMAGE_FORWARD;
  int index = view_type == MENU_CMD_VIEW_FORWARD ? forward : MENU_look_image(view_type);
  if (cockpit_3d && view_type >= MENU_CMD_VIEW_LOOK_FIRST && view_type <= MENU_CMD_VIEW_LOOK_LAST &&
      !avail[index])
    index = forward;
  return index;
}

void MACIBM_update_back_texes() {
  // The tools have no cockpit images: their main view keeps the window fill.
  if (mnw.top_win == 0 && is_sim()) {
    const bool lights = skyc.cockpit_lites_on() && ren.view_bmp_avail[IMAGE_FORWARD_LIT];
    const service_hooks_struct& services = MACIBM_service_hooks();
    const bool cockpit_object =
        services.cockpit_object_drawn && services.cockpit_object_drawn() != 0;
    const int index =
        MACIBM_back_image_index(ren.view_type_act, lights, cockpit_object, ren.view_bmp_avail);
    if (cockpit_array[index]) std::memcpy(scratch_array, cockpit_array[index], IMAGE_AREA_BYTES);
  }
  OGL_setstate(fog_off, 1, lit_off, blend_none, depth_test_off, depth_write_off);
  scratch_dx = OGL_BACKGROUND_SIDE;
  scratch_dy = OGL_BACKGROUND_SIDE;
  tman.load_texture(1, LOAD_TEXTURE, TEX_REF_BACKGROUND, FILTER_RGBA, BACKGROUND_NAME);
}
