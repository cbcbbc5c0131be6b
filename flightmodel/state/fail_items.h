// The published names of the failure items of `flt[p].fail_stat`, by item number.
//
// The names are those under which the failures are offered to plug-ins; items without a
// published name have an empty one. Item 359 carries two names. The item numbers the flight model
// and the presence tests compute with are in core/fail_items.h. The table is built on first use
// and never changes; any thread may read it after that.
#pragma once
#include <string>

#include "core/fail_items.h"
#include "core/flt_struct.h"

struct fail_item_struct {
  std::string name;      // "" when the item carries no published name
  std::string alt_name;  // the second name of an item that has two, else ""
};

// Item `item` (0..FLT_FAIL_ITEMS-1); an item outside that range has no names.
const fail_item_struct& FAIL_item(int item);
