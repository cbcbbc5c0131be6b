// Progress line: recorded for the progress screen.
#include "shell/showinit.h"

namespace {
std::string g_last_line;
int g_lines_shown = 0;
}  // namespace

void MACIBM_showinit(const std::string& init_string) {
  g_last_line = init_string;
  ++g_lines_shown;
}

const std::string& MACIBM_showinit_last() { return g_last_line; }

int MACIBM_showinit_count() { return g_lines_shown; }
