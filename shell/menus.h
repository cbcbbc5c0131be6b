// The program-drawn menus: the table `menu`, the calls that fill it, and the menu file reader.
//
// The bar and the open pull-down are drawn and clicked by the frame loop; this unit only decides
// what each menu holds and where every title and item lies, in logical units. Titles sit on the
// bar (the top 18 units) left to right in the order menus are created; items drop down from
// their title, one below the other. Main thread only.
//
// Menu file layout (text header of version 1), one block per menu in menu order:
//   I
//   1 version
//   any free text
//   0 File                    <- title line: parent code, a blank, the title
//   0 About                   <- item lines: command code, a blank, the text
//   0 -                          (a text "-..." is a separator; "=..." an item of no height)
//   308 Quit
//                             <- an empty line ends the block
//   302 Recent                <- parent code = parent menu * 300 + parent item: a submenu
//   ...
//                             <- a further empty line (or the end of the file) ends the menus
// In Korean the texts are glyph numbers separated by blanks ("1 128"), stored as two bytes per
// glyph (charset 103).
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "core/menu_struct.h"

// ---- table shape -------------------------------------------------------------------------------

inline constexpr int MENU_COUNT = 1520;       // menus 0..1519
inline constexpr int MENU_ITEMS_MAX = 300;    // items 0..299 of one menu
inline constexpr int MENU_TOP_COUNT = 7;      // menus 0..6: the program's top-level menus
inline constexpr int MENU_FILE_END = 1220;    // a menu file replaces menus 0..1219
inline constexpr int MENU_REGION_FIRST = 7;   // menus 7..13: refilled with the region's names
inline constexpr int MENU_REGION_LAST = 13;
inline constexpr int MENU_RUNTIME_FIRST = 20; // 20..1219 are emptied when a region is loaded
inline constexpr int MENU_POPUP = 1519;       // the pop-up list widget's menu

// Text limits: a title keeps at most 40 bytes, an item 39, a Korean item 38 (whole glyphs).
inline constexpr int MENU_TITLE_MAX = 40;
inline constexpr int MENU_ITEM_MAX = 39;
inline constexpr int MENU_KOREAN_ITEM_MAX = 38;

// Layout in logical units.
inline constexpr int MENU_BAR_FIRST_X = 10;    // left end of the first title
inline constexpr int MENU_TITLE_MARGIN = 30;   // added to a title's and an item's text width
inline constexpr int MENU_ITEM_DX = 180;       // width of an item before it is fitted; column step
inline constexpr int MENU_ITEM_DY = 12;
inline constexpr int MENU_KOREAN_ITEM_DY = 14;
inline constexpr int MENU_SEPARATOR_DY = 2;
inline constexpr int MENU_COLUMN_ITEMS = 60;   // items per column of a long list
inline constexpr int MENU_SCREEN_INSET = 5;    // long lists stay this far inside the screen

// A parent code names the menu and item that open a submenu.
inline constexpr int MENU_parent_code(int m, int i) { return m * MENU_ITEMS_MAX + i; }

// ---- filling the table -------------------------------------------------------------------------

// 1: the table becomes MENU_COUNT empty menus; 2: empties menus 0..1219 (before a menu file);
// 3: empties menus 20..1219 and removes the items, not the titles, of menus 7..13 (before a
// region's names are added). An emptied menu has no name, parent -1, a zero rectangle and no
// items. Other levels do nothing.
void MACIBM_clear_menus(int level);

// Makes menu m titled stl_string (cut to 40 bytes). Parent code 0: a title on the bar, placed
// after the last title made (menu 0 starts the bar again). Otherwise a submenu of the menu and
// item the code names, whose rectangle it takes; a code that names no menu makes nothing.
// m of MENU_COUNT or more is fatal; a negative m does nothing.
void MACIBM_create_menu(int m, int i, std::string stl_string);

// Sets item i of menu m to stl_string with the command `code` and lays it out. is_name 1 marks
// a proper name (airport, navaid), which is never Korean. A text past the item limit is cut, so
// names from data files cannot stop the program; m of MENU_COUNT or more or i of
// MENU_ITEMS_MAX or more is fatal; a negative m or i does nothing.
void MACIBM_append_menu(int m, int i, int code, std::string stl_string, int is_name);

// Replaces menus 0..1219 by the menu file `name` of the current language (`men_path` + the
// language folder + name). A file that cannot be opened is fatal, as is a wrong version.
void MACIBM_read_menus(std::string name);

// ---- the file reader, for start-up and for checkers --------------------------------------------

// One fault of a language file: the four lines of the alert it raises, and whether that alert
// stops the program (0: the reader mended it, as with a text cut to its limit).
struct lang_fault_struct {
  int fatal;
  std::string lines[4];
};

// The fault's lines joined by " / ", empty lines left out.
std::string LANG_fault_text(const lang_fault_struct& fault);

// Empties menus 0..1219 and reads the menu file at `path` (':' separators, converted when
// opened) into them, laid out for language `lang`. With `faults` null every fatal fault is the
// program's fatal alert; otherwise every fault, mended ones too, is appended there and the read
// goes on without the block or item at fault (checkers list them all).
void MACIBM_read_menu_file(const std::string& path, int lang,
                           std::vector<lang_fault_struct>* faults);

// One line of a language file: leading blanks and tabs dropped, up to CR or LF (consumed, not
// kept) or the end of the data. At most 499 bytes are kept; bytes past that replace the last
// one, as the programs' 500-byte line buffers always did. Empty for an empty line and at the end.
std::string LANG_read_line(std::istream& in);

// A menu file's code token: an optional sign and 1 to 9 digits is that signed number; anything
// else (empty, longer, other characters) is -1.
int MENU_token_value(const std::string& token);

// Korean captions: glyph numbers separated by blanks become two bytes each, n / 127 + 1 and
// n % 127 + 1. At most three digits make one number (a fourth starts the next); any other
// character is skipped.
std::string MENU_korean_bytes(const std::string& numbers);

// Width in logical units a text takes in a title or item: the proportional font's advances, or
// 16 per glyph pair for Korean text.
int MENU_text_dx(const std::string& text, bool korean);
