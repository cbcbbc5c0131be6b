// The attitude indicators.
#include "panel/attitude.h"

#include "shell/standins.h"

void update_art_horiz() { STANDIN_note("update_art_horiz", {}); }
