// The menu table, its layout rules and the menu file reader.
#include "shell/menus.h"

#include <istream>

#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "platform/files.h"
#include "shell/lang_texts.h"
#include "shell/ogl_text.h"

// Right end of the last title placed on the bar: the next top-level title starts here.
static int g_bar_x = MENU_BAR_FIRST_X;

static const int KOREAN_GLYPH_DX = 16;  // a Korean glyph pair's width in a title or item
static const int GLYPH_BASE = 127;      // two-byte glyph numbering: n = (b1 - 1) * 127 + b2 - 1
static const int SCREEN_DX = 1024;      // the logical screen
static const int BAR_Y_BOTTOM = 750;    // the bar: y_off + 750 to y_off + 768
static const int BAR_Y_TOP = 768;

// Parent -1 is what append_menu takes as a top-level menu, so a menu emptied here drops its items
// from its own rectangle until create_menu gives it a parent.
static void empty_menu(menu_struct* mn) {
  mn->menu_name.clear();
  mn->menu_prnt = -1;
  mn->menux1 = mn->menuy1 = mn->menux2 = mn->menuy2 = 0;
  mn->item.clear();
}

static void empty_item(item_struct* it) {
  it->item_name.clear();
  it->item_code = 0;
  it->is_korean = 0;
  it->itemx1 = it->itemy1 = it->itemx2 = it->itemy2 = 0;
}

// Callers may fill menus before start-up built the table (tests, tools); the table is then made.
static void ensure_table() {
  // The table only grows here, and menus already present keep their contents. Growing may move the
  // elements, so callers take references into the table after this call.
  if (static_cast<int>(menu.size()) >= MENU_COUNT) return;
  const size_t old = menu.size();
  menu.resize(MENU_COUNT);
  for (size_t m = old; m < menu.size(); m++) empty_menu(&menu[m]);
}

void MACIBM_clear_menus(int level) {
  if (level == 1) {
    // Without this clear, ensure_table would find a table of full size and return with the old
    // menus still in it.
    menu.clear();
    ensure_table();
    return;
  }
  if (level != 2 && level != 3) return;
  ensure_table();
  const int first = level == 2 ? 0 : MENU_RUNTIME_FIRST;
  // The end is exclusive: menus from MENU_FILE_END up, the pop-up list's among them, keep their
  // contents at levels 2 and 3.
  for (int m = first; m < MENU_FILE_END; m++) empty_menu(&menu[m]);
  // Titles, parents and rectangles of the region menus stay, because append_menu places a new
  // first item from its menu's rectangle.
  if (level == 3)
    for (int m = MENU_REGION_FIRST; m <= MENU_REGION_LAST; m++) menu[m].item.clear();
}

std::string LANG_fault_text(const lang_fault_struct& fault) {
  std::string out;
  for (const std::string& l : fault.lines) {
    if (l.empty()) continue;
    // The separator goes in only once something has been written, so lines "A", "", "B", "" give
    // "A / B".
    if (!out.empty()) out += " / ";
    out += l;
  }
  return out;
}

int MENU_text_dx(const std::string& text, bool korean) {
  if (korean) return static_cast<int>(text.size() / 2) * KOREAN_GLYPH_DX;
  return static_cast<int>(str_dx(text));
}

// Korean captions are glyph pairs; separators and no-height items keep their marker text.
static bool is_marker(const std::string& text) {
  return !text.empty() && (text[0] == '-' || text[0] == '=');
}

// Works from g_bar_x and moves it on, so a title's place depends on the order of creation, not on
// the menu's index. With a text 25 units wide, the first title spans 10 to 65 and the next one
// starts at 65.
static void place_title(menu_struct* mn, int lang) {
  const int w = MENU_text_dx(mn->menu_name, lang == LANG_KOREAN);
  mn->menux1 = static_cast<std::int16_t>(g_bar_x);
  mn->menux2 = static_cast<std::int16_t>(g_bar_x + w + MENU_TITLE_MARGIN);
  mn->menuy1 = static_cast<std::int16_t>(static_cast<int>(mnw.y_off + BAR_Y_BOTTOM));
  mn->menuy2 = static_cast<std::int16_t>(static_cast<int>(mnw.y_off + BAR_Y_TOP));
  g_bar_x = mn->menux2;
}

static void create_menu(int m, int i, std::string text, int lang) {
  if (m >= MENU_COUNT) {
    __MACIBM_alert(0, "Menu index out of range in create_menu!", "", "", text, ALERT_FATAL,
                   "menus", __LINE__);
    return;
  }
  if (m < 0) return;
  ensure_table();
  // The limit counts bytes. It is even, so a Korean title is still cut between glyph pairs.
  if (static_cast<int>(text.size()) > MENU_TITLE_MAX) text.resize(MENU_TITLE_MAX);

  menu_struct& mn = menu[m];
  // Code 0 is taken as "on the bar", so item 0 of menu 0 cannot be named as the opener of a
  // submenu.
  if (i == 0) {
    mn.menu_name = text;
    mn.menu_prnt = -1;
    if (m == 0) g_bar_x = MENU_BAR_FIRST_X;
    place_title(&mn, lang);
    return;
  }
  // A code that names no menu would leave a submenu whose parent index is unusable.
  const int parent = i / MENU_ITEMS_MAX;
  // Code 302 gives menu 1, item 2. A negative code, such as the -1 of an unreadable token, is
  // turned away on the next line before either number is used as an index.
  const int parent_item = i % MENU_ITEMS_MAX;
  if (i < 0 || parent >= MENU_COUNT) return;
  mn.menu_name = text;
  mn.menu_prnt = parent;
  mn.menux1 = mn.menuy1 = mn.menux2 = mn.menuy2 = 0;
  const menu_struct& pm = menu[parent];
  // The opener's rectangle is copied as it stands now; later changes to the parent's layout do not
  // reach it. The parent's items must therefore be complete before the submenu is created. If the
  // opener does not exist yet, the rectangle stays zero.
  if (parent_item < static_cast<int>(pm.item.size())) {
    const item_struct& opener = pm.item[parent_item];
    mn.menux1 = opener.itemx1;
    mn.menuy1 = opener.itemy1;
    mn.menux2 = opener.itemx2;
    mn.menuy2 = opener.itemy2;
  }
}

void MACIBM_create_menu(int m, int i, std::string stl_string) {
  create_menu(m, i, std::move(stl_string), mnw.lang);
}

// Shifts items 0 to last, both included, by the same amount, so the list keeps its shape. The
// caller makes sure that item last exists.
static void move_items(menu_struct* mn, int last, int dx, int dy) {
  for (int k = 0; k <= last; k++) {
    item_struct& it = mn->item[k];
    it.itemx1 = static_cast<std::int16_t>(it.itemx1 + dx);
    it.itemx2 = static_cast<std::int16_t>(it.itemx2 + dx);
    it.itemy1 = static_cast<std::int16_t>(it.itemy1 + dy);
    it.itemy2 = static_cast<std::int16_t>(it.itemy2 + dy);
  }
}

static int item_limit(bool korean) { return korean ? MENU_KOREAN_ITEM_MAX : MENU_ITEM_MAX; }

static void append_menu(int m, int i, int code, std::string text, int is_name, int lang) {
  if (i < 0 || m < 0) return;
  if (m >= MENU_COUNT) {
    __MACIBM_alert(0, "Menu index out of range in append_menu!", "", "", text, ALERT_FATAL,
                   "menus", __LINE__);
    return;
  }
  if (i >= MENU_ITEMS_MAX) {
    __MACIBM_alert(0, "Item index out of range in append_menu!", "", "", text, ALERT_FATAL,
                   "menus", __LINE__);
    return;
  }
  ensure_table();
  // The flag is stored with each item, so a menu can mix glyph pairs with plain names and still
  // have each text measured the right way.
  const bool korean = lang == LANG_KOREAN && is_name == 0;
  // Region menus carry airport and navaid names straight from data files: a long one is cut,
  // never a reason to stop. Korean text is cut at a whole glyph pair.
  if (static_cast<int>(text.size()) > item_limit(korean)) text.resize(item_limit(korean));

  menu_struct& mn = menu[m];
  // Skipping ahead fills the gap with empty items whose rectangles are zero. Since item i is
  // placed from item i - 1, items should be appended in ascending order. The reference to the item
  // is taken after the resize, which may move the items.
  if (static_cast<int>(mn.item.size()) < i + 1) {
    const size_t old = mn.item.size();
    mn.item.resize(i + 1);
    for (size_t k = old; k < mn.item.size(); k++) empty_item(&mn.item[k]);
  }
  item_struct& it = mn.item[i];
  it.item_name = text;
  it.item_code = code;
  it.is_korean = korean ? 1 : 0;

  int dy = korean ? MENU_KOREAN_ITEM_DY : MENU_ITEM_DY;
  // Markers override the language's height. This test cannot catch converted Korean text, whose
  // first byte is at most 8. A height of 0 leaves top and bottom equal, so the next item takes the
  // same place.
  if (!text.empty() && text[0] == '-') dy = MENU_SEPARATOR_DY;
  if (!text.empty() && text[0] == '=') dy = 0;

  if (i == 0) {
    if (mn.menu_prnt == -1) {
      // Heights grow upwards, so the list descends by subtraction: below a title whose lower edge
      // is 750, a plain item 0 spans 738 to 750 and item 1 spans 726 to 738.
      it.itemy1 = static_cast<std::int16_t>(mn.menuy1 - dy);
      it.itemy2 = mn.menuy1;
      it.itemx1 = mn.menux1;
    } else {
      // A submenu's first item lies level with the item that opened it, beside its right end,
      // so the pop-up reads as coming from that item.
      it.itemy1 = mn.menuy1;
      // Item 0 of a submenu takes the opener's height as well; its own dy is not used.
      it.itemy2 = mn.menuy2;
      it.itemx1 = mn.menux2;
    }
    it.itemx2 = static_cast<std::int16_t>(it.itemx1 + MENU_ITEM_DX);
  } else {
    const item_struct& prev = mn.item[i - 1];
    it.itemy1 = static_cast<std::int16_t>(prev.itemy1 - dy);
    it.itemy2 = prev.itemy1;
    it.itemx1 = prev.itemx1;
    it.itemx2 = prev.itemx2;
  }

  // Top-level menus are fitted to their widest text instead of using the fixed width. Each append
  // measures items 0 to i again, since the new one may be the widest: texts of 60 and 95 units
  // make both items 125 wide. Markers are measured as plain text because their bytes are never
  // converted. These menus return before the column and screen-edge rules below.
  if (m < MENU_TOP_COUNT) {
    int width = 0;
    for (int k = 0; k <= i; k++) {
      const item_struct& e = mn.item[k];
      const int w = MENU_text_dx(e.item_name, e.is_korean && !is_marker(e.item_name)) +
                    MENU_TITLE_MARGIN;
      if (w > width) width = w;
    }
    const std::int16_t left = mn.item[0].itemx1;
    for (int k = 0; k <= i; k++) {
      mn.item[k].itemx1 = left;
      mn.item[k].itemx2 = static_cast<std::int16_t>(left + width);
    }
    return;
  }

  // Item 60 moves one column right and back up to the height of item 0, which may itself have been
  // shifted by then. Item 61 needs no special case, as it is placed below item 60.
  if (i > 0 && i % MENU_COLUMN_ITEMS == 0) {
    it.itemx1 = static_cast<std::int16_t>(it.itemx1 + MENU_ITEM_DX);
    it.itemx2 = static_cast<std::int16_t>(it.itemx2 + MENU_ITEM_DX);
    it.itemy1 = mn.item[0].itemy1;
    it.itemy2 = mn.item[0].itemy2;
  }
  // Only the new item is tested, and the whole list moves with it. A right end of 1060 gives 41
  // over, so items 0 to i shift left and the new one ends at 1019. Likewise a lower edge of -7
  // raises the list by 12, to 5.
  const int over = it.itemx2 + MENU_SCREEN_INSET - SCREEN_DX;
  if (over > 0) move_items(&mn, i, -over, 0);
  const int under = MENU_SCREEN_INSET - it.itemy1;
  if (under > 0) move_items(&mn, i, 0, under);
}

void MACIBM_append_menu(int m, int i, int code, std::string stl_string, int is_name) {
  append_menu(m, i, code, std::move(stl_string), is_name, mnw.lang);
}

// ---- the menu file ------------------------------------------------------------------------------

int MENU_token_value(const std::string& token) {
  size_t k = 0;
  bool negative = false;
  if (k < token.size() && (token[k] == '+' || token[k] == '-')) negative = token[k++] == '-';
  const size_t digits = token.size() - k;
  // Nine digits stay at or below 999999999, so the sum below cannot overflow a 32-bit int.
  if (digits < 1 || digits > 9) return -1;
  int value = 0;
  for (; k < token.size(); k++) {
    if (token[k] < '0' || token[k] > '9') return -1;
    value = value * 10 + (token[k] - '0');
  }
  return negative ? -value : value;
}

std::string MENU_korean_bytes(const std::string& numbers) {
  std::string out;
  size_t k = 0;
  while (k < numbers.size()) {
    const char c = numbers[k];
    if (c < '0' || c > '9') {
      k++;
      continue;
    }
    int n = 0;
    // Stops after three digits, so "1285" is read as 128 and then 5.
    for (int d = 0; d < 3 && k < numbers.size() && numbers[k] >= '0' && numbers[k] <= '9'; d++)
      n = n * 10 + (numbers[k++] - '0');
    // "1 128" becomes the bytes 1, 2 and 2, 2. The largest number, 999, gives 8 and 111, so
    // neither byte is ever zero.
    out += static_cast<char>(n / GLYPH_BASE + 1);
    out += static_cast<char>(n % GLYPH_BASE + 1);
  }
  return out;
}

std::string LANG_read_line(std::istream& in) {
  std::string line;
  bool started = false;
  char c = 0;
  while (in.get(c)) {
    if (c == '\r' || c == '\n') break;
    // A line of nothing but blanks and tabs therefore comes back empty and ends a block just as an
    // empty line does.
    if (!started && (c == ' ' || c == '\t')) continue;
    started = true;
    // An overlong line is still read to its end, so the next call starts on the next line and not
    // in the middle of this one.
    if (static_cast<int>(line.size()) < TEXT_MAX - 1)
      line += c;
    else
      line.back() = c;
  }
  return line;
}

// The code token runs to the first blank, the text starts after the blanks that follow.
static void split_line(const std::string& line, std::string* token, std::string* text) {
  // Only a space separates the two; a tab would stay part of the token and make its value -1.
  const size_t blank = line.find(' ');
  if (blank == std::string::npos) {
    *token = line;
    text->clear();
    return;
  }
  *token = line.substr(0, blank);
  const size_t start = line.find_first_not_of(' ', blank);
  *text = start == std::string::npos ? std::string() : line.substr(start);
}

static std::string converted(const std::string& text, int lang) {
  if (lang != LANG_KOREAN || text.empty() || is_marker(text)) return text;
  return MENU_korean_bytes(text);
}

static void note(std::vector<lang_fault_struct>* faults, int fatal, const std::string& l1,
                 const std::string& l2, const std::string& l3, const std::string& l4) {
  faults->push_back(lang_fault_struct{fatal, {l1, l2, l3, l4}});
}

void MACIBM_read_menu_file(const std::string& path, int lang,
                           std::vector<lang_fault_struct>* faults) {
  // Emptying comes before opening, so a file that fails to open leaves these menus empty rather
  // than showing the old ones.
  MACIBM_clear_menus(2);
  std::string os_path = path;
  set_dir_chars(&os_path);
  if (!inf_open(path, FTYPE_ANY, 1, faults ? 0 : 1)) {
    // The open can fail with the stream already open, as when the header is not accepted, so it is
    // closed here.
    if (inf[inf_use].is_open()) inf[inf_use].close();
    if (!faults) {
      __MACIBM_alert(0, "Cannot open file!", os_path, "Trash this copy and re-install Aviorna.",
                     "", ALERT_FATAL, "menus", __LINE__);
    } else if (PLAT_file_exists(os_path)) {
      note(faults, 1, "Not a menu file of version 1:", os_path, "", "");
    } else {
      note(faults, 1, "Cannot open file!", os_path, "Trash this copy and re-install Aviorna.",
           "");
    }
    return;
  }
  std::istream& in = inf[inf_use];
  LANG_read_line(in);  // free text under the header

  const bool korean = lang == LANG_KOREAN;
  std::string token, raw;
  bool stop = false;
  for (int m = 0; !stop; m++) {
    const std::string title = LANG_read_line(in);
    if (title.empty()) break;
    split_line(title, &token, &raw);
    const std::string text = converted(raw, lang);
    // A checker skips a block it cannot place and goes on; the program stops at its alert.
    bool keep = true;
    // Without a fault list, stop is set but create_menu is still called below, because it raises
    // the fatal alert. With a list, the fault is noted and the call is skipped.
    if (m >= MENU_COUNT) {
      if (faults)
        note(faults, 1, "Menu index out of range in create_menu!", os_path, "", raw);
      else
        stop = true;
      keep = false;
    } else if (faults && static_cast<int>(text.size()) > MENU_TITLE_MAX) {
      note(faults, 0, "Menu title cut to " + std::to_string(MENU_TITLE_MAX) + " bytes:", os_path,
           "", raw);
    }
    if (keep || !faults) create_menu(m, MENU_token_value(token), text, lang);

    for (int i = 0; !stop; i++) {
      const std::string line = LANG_read_line(in);
      if (line.empty()) break;
      // The items of a skipped block are still read up to its empty line, so that the next line
      // read is the next block's title.
      if (!keep) continue;
      split_line(line, &token, &raw);
      const std::string item = converted(raw, lang);
      if (i >= MENU_ITEMS_MAX) {
        if (!faults) {
          // Called for its alert only: append_menu refuses this index and stores nothing.
          append_menu(m, i, MENU_token_value(token), item, 0, lang);
          stop = true;
          break;
        }
        note(faults, 1, "Item index out of range in append_menu!", os_path, "", raw);
        continue;
      }
      // Only reports the cut; append_menu makes it, using the same limit.
      if (faults && static_cast<int>(item.size()) > item_limit(korean))
        note(faults, 0, "Menu name too long in append_menu!", os_path,
             "cut to " + std::to_string(item_limit(korean)) + " bytes", raw);
      append_menu(m, i, MENU_token_value(token), item, 0, lang);
    }
  }
  inf[inf_use].close();
}

// The same language picks the folder and the layout, so the texts are converted and measured as
// the kind of text the file holds.
void MACIBM_read_menus(std::string name) {
  MACIBM_read_menu_file(men_path + LANG_folder(mnw.lang) + name, mnw.lang, nullptr);
}
