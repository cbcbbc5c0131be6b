// Window 19: the logbook. Up to 52 rows of the logbook in memory from the scroll bar's entry,
// totals over every entry, and the buttons that open another logbook or start a new one. The
// file handling belongs to the logbook itself; the window only chooses the name.
#include <string>

#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/scan.h"
#include "core/stl_struct.h"
#include "flightmodel/world/logbook.h"
#include "platform/files.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"
#include "shell/dialog_opensave.h"
#include "shell/ogl_text.h"
#include "shell/text_ids.h"
#include "sim/windows/windows.h"

int log_center_index = 0;

namespace logbook_window {

constexpr int FILL_NONE = 19;
constexpr int PANEL_STYLE = 15;
constexpr int LOGBOOK_FILES = 10;
constexpr int ROWS = 52;
constexpr int COL_TEXT = 40;

// The path a logbook of this name has in the logbook folder, as the logbook opens it.
std::string folder_path(const std::string& name) {
  std::string path = log_path + logbook_file_name(name);
  set_dir_chars(&path);
  return path;
}

// Whether a name chosen in the browser can become the logbook's name; alerts when not. The
// logbook reads and writes only by name in its own folder, and the name field holds 39
// characters.
bool usable_choice(const std::string& name, const std::string& path) {
  if (name.size() >= MSC_LOG_PILOT_CHARS) {
    __MACIBM_alert(mnw.top_win, "This logbook name is too long.", name,
                   "Logbook names have at most 39 characters.", "", ALERT_WARN, "logbook_window",
                   __LINE__);
    return false;
  }
  if (path != folder_path(name)) {
    __MACIBM_alert(mnw.top_win, "Logbooks are kept in the logbooks folder.", path,
                   "Choose a logbook in that folder.", "", ALERT_WARN, "logbook_window", __LINE__);
    return false;
  }
  return true;
}

void open_logbook() {
  std::string name = field_text(msc.log_pilot, sizeof msc.log_pilot), path = name;
  if (!BTN_file_browser(OPENSAVE_WIN_OPEN, LOGBOOK_FILES, &name, &path)) return;
  if (!usable_choice(name, path)) return;
  logbook_write();
  C_to_C(name.c_str(), msc.log_pilot, MSC_LOG_PILOT_CHARS);
  logbook_read();
}

void new_logbook() {
  std::string name = field_text(msc.log_pilot, sizeof msc.log_pilot), path = name;
  if (!BTN_file_browser(OPENSAVE_WIN_SAVE, LOGBOOK_FILES, &name, &path)) return;
  if (!usable_choice(name, path)) return;
  // The browser does not ask before a name is reused: an empty logbook saved under it would
  // replace that pilot's flights.
  if (PLAT_file_exists(path)) {
    __MACIBM_alert(mnw.top_win, "A logbook of this name exists already.", name,
                   "Open it instead, or choose another name.", "", ALERT_WARN, "logbook_window",
                   __LINE__);
    return;
  }
  // The flights since the last save would be lost otherwise: the logbook is written only when
  // another is opened and when the program quits.
  logbook_write();
  C_to_C(name.c_str(), msc.log_pilot, MSC_LOG_PILOT_CHARS);
  logbook_clear();
}

void draw_row(const log_row_struct& r) {
  const int e = r.entry;
  const float y = r.y;
  OGL_number(COL_TEXT, 52.0f, y, static_cast<float>(r.year), 2, 0, CHARSET_MONO);
  OGL_string(COL_TEXT, 64.0f, y, "-", OGL_NO_WRAP, CHARSET_MONO);
  OGL_number(COL_TEXT, 70.0f, y, static_cast<float>(r.month), 2, 0, CHARSET_MONO);
  OGL_string(COL_TEXT, 82.0f, y, "-", OGL_NO_WRAP, CHARSET_MONO);
  OGL_number(COL_TEXT, 88.0f, y, static_cast<float>(r.day), 2, 0, CHARSET_MONO);
  OGL_string(COL_TEXT, 105.0f, y, field_text(msc.log_tail[e], MSC_LOG_TAIL_CHARS), OGL_NO_WRAP,
             CHARSET_MONO);
  // A long aircraft name is cut to its column so it never runs into the identifiers: 34 cells
  // of the mono-spaced face fit between x 154 and 358.
  std::string acft = field_text(msc.log_acft[e], MSC_LOG_ACFT_CHARS);
  if (acft.size() > 33) acft.resize(33);
  OGL_string(COL_TEXT, 154.0f, y, acft, OGL_NO_WRAP, CHARSET_MONO);
  OGL_string(COL_TEXT, 358.0f, y, field_text(msc.log_depa[e], MSC_APT_ID_CHARS), OGL_NO_WRAP,
             CHARSET_MONO);
  OGL_string(COL_TEXT, 418.0f, y, field_text(msc.log_dest[e], MSC_APT_ID_CHARS), OGL_NO_WRAP,
             CHARSET_MONO);
  OGL_number(COL_TEXT, 490.0f, y, static_cast<float>(msc.log_numb_land[e]), 2, 0, CHARSET_MONO);
  OGL_number(COL_TEXT, 550.0f, y, msc.log_flit_time[e], 3, 1, CHARSET_MONO);
  OGL_number(COL_TEXT, 610.0f, y, msc.log_nigt_time[e], 3, 1, CHARSET_MONO);
  OGL_number(COL_TEXT, 670.0f, y, msc.log_inst_time[e], 3, 1, CHARSET_MONO);
  OGL_number(COL_TEXT, 730.0f, y, msc.log_xcnt_time[e], 3, 1, CHARSET_MONO);
}

}  // namespace logbook_window

log_view_struct LOG_view(int log_index, int center_index) {
  log_view_struct v;
  const int last = log_index < MSC_LOG_ENTRIES ? log_index : MSC_LOG_ENTRIES - 1;
  for (int e = 0; e <= last; ++e) {
    v.tot_numb_land += msc.log_numb_land[e];
    v.tot_flit_time += msc.log_flit_time[e];
    v.tot_nigt_time += msc.log_nigt_time[e];
    v.tot_inst_time += msc.log_inst_time[e];
    v.tot_xcnt_time += msc.log_xcnt_time[e];
    const int k = e - center_index;
    if (k < 0 || k >= logbook_window::ROWS) continue;
    const int date = msc.log_date[e];
    const int year = date / 10000;
    const int month = date / 100 - year * 100;
    const int day = date - month * 100 - year * 10000;
    v.rows.push_back({e, 540.0f - 10.0f * static_cast<float>(k), year, month, day});
  }
  return v;
}

void manage_log() {
  namespace lw = logbook_window;
  BTN_fillwin(1, lw::FILL_NONE);
  BTN_frame2(lw::PANEL_STYLE, 10.0f, 10.0f, 790.0f, 572.0f, "");
  if (BTN_action(80.0f, 600.0f, 0, 0, stl.text[TXT_LOG_OPEN])) lw::open_logbook();
  if (BTN_action(202.0f, 600.0f, 0, 0, stl.text[TXT_LOG_NEW])) lw::new_logbook();

  OGL_string(lw::COL_TEXT, 20.0f, 570.0f, field_text(msc.log_pilot, sizeof msc.log_pilot),
             OGL_NO_WRAP, CHARSET_PROP);
  OGL_string(lw::COL_TEXT, 52.0f, 550.0f, stl.text[TXT_LOG_HEADER], OGL_NO_WRAP, CHARSET_PROP);

  // Held within the logbook in memory, so a shorter logbook loaded after a longer one still
  // shows its rows (the bar leaves an index alone when its range is empty).
  const int hi = msc.log_index > 0 ? msc.log_index : 0;
  if (log_center_index > hi) log_center_index = hi;
  if (log_center_index < 0) log_center_index = 0;
  BTN_vert_slider(816.0f, 20.0f, 582.0f, 0, msc.log_index, log_center_index);

  const log_view_struct v = LOG_view(msc.log_index, log_center_index);
  for (const log_row_struct& r : v.rows) lw::draw_row(r);
  OGL_number(lw::COL_TEXT, 478.0f, 20.0f, static_cast<float>(v.tot_numb_land), 4, 0, CHARSET_MONO);
  OGL_number(lw::COL_TEXT, 544.0f, 20.0f, v.tot_flit_time, 4, 1, CHARSET_MONO);
  OGL_number(lw::COL_TEXT, 604.0f, 20.0f, v.tot_nigt_time, 4, 1, CHARSET_MONO);
  OGL_number(lw::COL_TEXT, 664.0f, 20.0f, v.tot_inst_time, 4, 1, CHARSET_MONO);
  OGL_number(lw::COL_TEXT, 724.0f, 20.0f, v.tot_xcnt_time, 4, 1, CHARSET_MONO);
}
