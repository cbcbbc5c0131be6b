// The text and checklist files shown on screen.
#include "sim/text_display.h"

#include <cstring>

#include "core/hl_types.h"
#include "core/msc_struct.h"
#include "core/scan.h"
#include "core/stl_struct.h"

namespace {

// Opens the file on the program's input stream in text form, without a header: the user picks
// any file.
bool open_text(const std::string& path) {
  plat_ifstream_class& in = inf[inf_use];
  if (in.is_open()) in.close();
  in.clear();
  inf_is_bin[inf_use] = 0;
  in.open(path, std::ios::in);
  if (!in.is_open() || in.fail()) {
    in.close();
    in.clear();
    return false;
  }
  return true;
}

void close_text() {
  inf[inf_use].close();
  inf[inf_use].clear();
}

}  // namespace

void text_display_clear() {
  msc.checklist_now = 0;
  msc.checklist_max = 0;
  stl.buff_text_disp.clear();
  for (std::string& line : stl.buff_checklist) line.clear();
}

int text_display_load(const std::string& path) {
  if (!open_text(path)) return 0;
  plat_ifstream_class& in = inf[inf_use];
  std::string text;
  char c = 0;
  while (in.get(c)) {
    // A CR LF pair is one line end, as on the systems whose files use it.
    if (c == '\n' && !text.empty() && text.back() == '\r') text.back() = '\n';
    else text.push_back(c);
  }
  close_text();
  stl.buff_text_disp = std::move(text);
  return 1;
}

int checklist_load(const std::string& path) {
  if (!open_text(path)) return 0;
  plat_ifstream_class& in = inf[inf_use];
  int index = 0;
  std::string lines[STL_CHECKLIST_LINES];
  while (!in.fail()) {
    str_scan(C_s, TEXT_MAX, 0);
    // A blank line, or the LF a CR LF leaves behind, reads empty: the next step takes the slot,
    // and the end of the file does not blank the last step.
    if (C_s[0] == 0) continue;
    lines[index] = C_s;
    if (index < STL_CHECKLIST_LINES - 1) index++;
  }
  close_text();
  for (int i = 0; i < STL_CHECKLIST_LINES; i++) stl.buff_checklist[i] = std::move(lines[i]);
  msc.checklist_max = index;
  return 1;
}
