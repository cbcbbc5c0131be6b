// The small gauges.
#include "panel/small_gauges.h"

#include "shell/standins.h"

void update_AOA() { STANDIN_note("update_AOA", {}); }

void update_dme_dig_disp() { STANDIN_note("update_dme_dig_disp", {}); }

void update_Gmeter() { STANDIN_note("update_Gmeter", {}); }

void update_totenergy() { STANDIN_note("update_totenergy", {}); }

void update_baro_pressdig() { STANDIN_note("update_baro_pressdig", {}); }

void update_stormscope() { STANDIN_note("update_stormscope", {}); }

void update_stall() { STANDIN_note("update_stall", {}); }

void update_water_quan() { STANDIN_note("update_water_quan", {}); }

void update_suction() { STANDIN_note("update_suction", {}); }
