// The file browser window: each pass lists the working folder, draws the list, the folder panel,
// the name line and the drop-down, acts on this frame's click or Enter, then runs one shell frame
// (MACIBM_event_proc), which presents the drawing and collects the next input.
#include "shell/dialog_opensave.h"

#include <cstring>

#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/opensave.h"
#include "core/stl_struct.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/event_proc.h"
#include "shell/ogl_draw.h"
#include "shell/ogl_text.h"
#include "shell/startwind.h"
#include "shell/text_ids.h"

namespace {

// Palette entries: the name line and its caret, the staircase and the description.
constexpr int NAME_COLOR = 38;
constexpr int FOLDER_COLOR = 40;
// The question before a save replaces a file, and its two buttons.
constexpr int QUESTION_COLOR = 37;
constexpr float QUESTION_Y = 260.0f;
constexpr float ANSWER_Y = 220.0f;
constexpr float REPLACE_X = 100.0f;
constexpr float KEEP_X = 240.0f;
constexpr const char* REPLACE_LABEL = "Replace";

// The drop-down's selection lasts for the whole run, like the working folder.
int g_level = 0;

// Counts the alerts shown while a browser runs: an alert takes the user out of the browser, so
// the browser gives up its choice even when the alert hands the window back to it.
alert_display_fn g_outer_display = nullptr;
int g_alerts_seen = 0;
void counting_display(const alert_report_struct& report) {
  ++g_alerts_seen;
  if (g_outer_display) g_outer_display(report);
}

class alert_watch_class {
 public:
  alert_watch_class() : seen_at_start_(g_alerts_seen) {
    // Without a display the alert only prints and never leaves the browser.
    alert_display_fn current = MACIBM_set_alert_display(nullptr);
    if (current && current != counting_display) {
      previous_ = g_outer_display;
      g_outer_display = current;
      MACIBM_set_alert_display(counting_display);
      installed_ = true;
    } else {
      MACIBM_set_alert_display(current);
    }
  }
  ~alert_watch_class() {
    if (!installed_) return;
    MACIBM_set_alert_display(g_outer_display);
    g_outer_display = previous_;
  }
  alert_watch_class(const alert_watch_class&) = delete;
  alert_watch_class& operator=(const alert_watch_class&) = delete;
  bool alert_seen() const { return g_alerts_seen != seen_at_start_; }

 private:
  int seen_at_start_;
  bool installed_ = false;
  alert_display_fn previous_ = nullptr;
};

void set_typed(const std::string& text) {
  const size_t n = text.size() < static_cast<size_t>(TEXT_MAX - 1) ? text.size() : TEXT_MAX - 1;
  std::memcpy(C_s_input, text.data(), n);
  C_s_input[n] = 0;
}

float text_width(const char* text) {
  float w = 0.0f;
  for (const char* c = text; *c; ++c) w += chr_dx(*c);
  return w;
}

bool in_listing(int index, int count) { return index >= 0 && index < count; }

enum replace_answer_enum { REPLACE_PENDING, REPLACE_YES, REPLACE_NO };

// One frame of the question asked before a save writes over an existing file. The list is not
// drawn under it, so a click meant for a button cannot pick an entry.
int ask_replace(const std::string& name) {
  OGL_plot_background();
  BTN_fillwin(1, 19);
  OGL_string(QUESTION_COLOR, 20.0f, QUESTION_Y, opensave_replace_question(name),
             OPENSAVE_WIN_DX - 40.0f, CHARSET_PROP);
  if (BTN_action(REPLACE_X, ANSWER_Y, 0, 1, REPLACE_LABEL)) return REPLACE_YES;
  if (BTN_action(KEEP_X, ANSWER_Y, 0, 1, stl.text[TXT_CANCEL])) return REPLACE_NO;
  return REPLACE_PENDING;
}

}  // namespace

int dialog_opensave(int open_save, int file_type, std::string* file, std::string* path) {
  const int topwin = mnw.top_win;
  wrk_path = opensave_start_folder(file_type);
  int count = opensave_getitems(file_type);
  int file_ctr = count / 2;
  int file_hil = count / 2;
  MACIBM_startwind(open_save, "from opensave");
  // The Return that chose the command opening the browser is not a confirmation inside it.
  return_hit = 0;
  set_typed(*file);

  alert_watch_class alerts;
  opensave_dropdown_struct dropdown;
  // The save waiting for the answer to the replace question; none while the browser shows.
  opensave_step_struct pending;
  while (mnw.top_win == open_save) {
    if (alerts.alert_seen()) {
      MACIBM_startwind(topwin, "from opensave alert");
      return 0;
    }
    if (pending.action == OPENSAVE_ASK_REPLACE) {
      const int answer = ask_replace(pending.replaces);
      if (answer == REPLACE_YES) {
        *file = pending.file;
        *path = pending.path;
        MACIBM_startwind(topwin, "from opensave win_save replace");
        return 1;
      }
      if (answer == REPLACE_NO) pending = opensave_step_struct();
      // The Enter that asked is not an answer, nor a confirmation once back in the browser.
      return_hit = 0;
      MACIBM_event_proc();
      continue;
    }
    OGL_plot_background();
    BTN_fillwin(1, 19);

    count = opensave_getitems(file_type);
    const int selected_a_file = BTN_big_name_list(open_save, 20.0f, 180.0f, 0.0f, 0.0f, file_ctr,
                                                  file_hil, 0, count - 1, C_s_input, nullptr);

    BTN_frame2(15, 20.0f, 300.0f, 280.0f, 120.0f, "");
    BTN_frame1(9, 160.0f, 52.0f, 280.0f, 0);

    if (open_save == OPENSAVE_WIN_SAVE) {
      set_typed(opensave_cut_name(C_s_input));
      OGL_string(NAME_COLOR, 25.0f, 49.0f, C_s_input, 510.0f, CHARSET_PROP);
      const float w = text_width(C_s_input);
      OGL_line(NAME_COLOR, mnw.pulse_alpha, 26.0f + w, 48.0f, 26.0f + w, 55.0f);
      MACIBM_keep_animating();  // the caret blinks
    } else if (in_listing(file_hil, count)) {
      OGL_string(NAME_COLOR, 25.0f, 49.0f, g_file[file_hil], 510.0f, CHARSET_PROP);
    }

    opensave_dropdown(file_type, count, &dropdown);
    if (file_type == FTYPE_FDR) {
      const std::string& comment =
          opensave_fdr_comment(in_listing(file_hil, count) ? g_path[file_hil] : std::string());
      if (!comment.empty())
        OGL_string(FOLDER_COLOR, 30.0f, 405.0f, comment, 280.0f, CHARSET_PROP);
    } else {
      for (const opensave_level_struct& l : dropdown.staircase)
        OGL_string(FOLDER_COLOR, l.x, l.y, l.name, 9999.0f, CHARSET_PROP);
    }

    g_level = opensave_dropdown_level(dropdown, g_level);
    const bool chosen = BTN_textlist(mnw.win_dx * 0.5f, 438.0f, g_level, dropdown.C_list, "") != 0;
    const bool level_ok =
        g_level >= 0 && g_level < static_cast<int>(dropdown.pop_wrk_path.size());
    const opensave_step_struct step = opensave_decide(
        open_save, count, file_hil, selected_a_file != 0, return_hit != 0, chosen && level_ok,
        level_ok ? dropdown.pop_wrk_path[g_level] : std::string(), C_s_input, file_type);

    switch (step.action) {
      case OPENSAVE_GO_DROPDOWN:
        wrk_path = step.path;
        break;
      case OPENSAVE_ENTER:
        wrk_path = step.path;
        count = opensave_getitems(file_type);
        file_hil = count / 2;
        break;
      case OPENSAVE_ASK_REPLACE:
        pending = step;
        break;
      case OPENSAVE_TAKE:
        *file = step.file;
        *path = step.path;
        MACIBM_startwind(topwin, open_save == OPENSAVE_WIN_SAVE
                                     ? "from opensave win_save return_hit"
                                     : "from opensave win_open return_hit");
        return 1;
      default:
        break;
    }

    if (BTN_action(45.0f, 28.0f, 0, 1, stl.text[TXT_CANCEL])) {
      MACIBM_startwind(topwin, "from opensave Cancel");
      return 0;
    }
    MACIBM_event_proc();
  }
  return 0;
}

int dialog_opensave(int open_save, int file_type, char* cfile, char* cpath) {
  std::string file(cfile, strnlen(cfile, TEXT_MAX - 1));
  std::string path(cpath, strnlen(cpath, TEXT_MAX - 1));
  if (!dialog_opensave(open_save, file_type, &file, &path)) return 0;
  // A choice the caller's buffers cannot hold is refused: cutting it would name another file.
  if (file.size() >= static_cast<size_t>(TEXT_MAX) ||
      path.size() >= static_cast<size_t>(TEXT_MAX)) {
    __MACIBM_alert(mnw.top_win, "This path is too long to use.", path, "", "", ALERT_WARN,
                   "dialog_opensave", __LINE__);
    return 0;
  }
  std::memcpy(cfile, file.c_str(), file.size() + 1);
  std::memcpy(cpath, path.c_str(), path.size() + 1);
  return 1;
}
