// The progress line shown during start-up and long loads.
#pragma once
#include <string>

// Shows init_string as the progress screen's current line. Until the progress screen is drawn,
// the line is only recorded.
void MACIBM_showinit(const std::string& init_string);

// The last line shown and how many lines were shown since start (tests read them).
const std::string& MACIBM_showinit_last();
int MACIBM_showinit_count();
