#include "render/plane_details.h"

#include "shell/standins.h"

// Until the aircraft drawing lands, a call is only noted: the weight window's preview asks for
// a weapon and tests see which one.
void plot_weapon(int p, int en) { STANDIN_note("plot_weapon", {double(p), double(en)}); }
