// Engine-to-disc drive.
#include "flightmodel/prop_drive.h"

// Not modelled yet.
void do_all_props() {}
float get_clutch_TRQ(int, float) { return 0.0f; }
