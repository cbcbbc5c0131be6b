// The digital and square engine readouts.
#include "panel/engine_readouts.h"

#include "shell/standins.h"

void update_num_eng(int en) { STANDIN_note("update_num_eng", {double(en)}); }

void update_sqr_eng(int en) { STANDIN_note("update_sqr_eng", {double(en)}); }
