// Engine levers.
#include "flightmodel/engine_controls.h"

// Not modelled yet.
void set_thro(int, float) {}
void set_prop(int, float) {}
void set_mixt(int, float) {}
void set_ptch(int, float) {}
// Returns the first argument unchanged; the two int arguments play no part in the result.
float set_thro_prop(float flt_dat, int, int) { return flt_dat; }
void rway_to_cs(const std::string& c_input, std::string* c_output) { *c_output = c_input; }
