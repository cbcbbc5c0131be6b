// The annunciator lamps, the master caution and warning lights and the lamp test.
#include "panel/annunciators.h"

#include "shell/standins.h"

void update_annunciator(int en) { STANDIN_note("update_annunciator", {double(en)}); }
