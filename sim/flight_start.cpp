// The flight start before it lands: each start is only noted.
#include "sim/flight_start.h"

#include "shell/standins.h"

void init_flt_0(int type_start1, int type_start2) {
  STANDIN_note("init_flt_0", {double(type_start1), double(type_start2)});
}

void init_flt_p_other_ai(int p) { STANDIN_note("init_flt_p_other_ai", {double(p)}); }
