// Tow, winch and slung-load line forces.
#include "flightmodel/forces_stages.h"

// Not modelled yet.
void FS_lines() {}
