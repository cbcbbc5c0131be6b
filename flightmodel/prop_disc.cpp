// Blade-element discs.
#include "flightmodel/prop_disc.h"

// Not modelled yet.
void do_a_prop(int) {}
float get_dv_total(float dv_total_now, float, float, float) { return dv_total_now; }
