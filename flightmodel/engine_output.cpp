// Engine output: mixture, temperatures, spool, torque, fuel flow, pressures and battery drain.
#include "flightmodel/engine_step.h"

// Not modelled yet.
float fuelburn_kgpersec(float, int) { return 0.0f; }
