// The program-drawn menus: one entry per menu of the table `menu`, each with its items.
//
// The global vector `menu` starts empty; the shell's start-up fills it with its empty menus and
// the menu file, the scenery loader and plug-ins refill entries later. Main thread only. Both
// records are copied and destroyed member by member, which the vector relies on.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct item_struct {
  std::string item_name;  // "-" at its start: separator; "=": no height; empty: no item
  int item_code;          // command passed to APP_handlemenu
  unsigned char is_korean;
  std::int16_t itemx1, itemy1, itemx2, itemy2;  // logical units
};

struct menu_struct {
  std::string menu_name;  // empty: the menu is not in use
  int menu_prnt;          // -1 top-level, else the menu whose item opens this one
  std::int16_t menux1, menuy1, menux2, menuy2;  // title rectangle, logical units
  std::vector<item_struct> item;
};

// Defined with the other globals in core/hl_types.cpp.
extern std::vector<menu_struct> menu;
