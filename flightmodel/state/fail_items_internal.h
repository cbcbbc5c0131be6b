// What flightmodel/state/fail_items.h keeps for its own folder's code and tests (resets, state
// peeks, inner steps); other folders include flightmodel/state/fail_items.h alone.
#pragma once
#include "flightmodel/state/fail_items.h"

// Its first name, "" for none.
const std::string& FAIL_item_name(int item);
