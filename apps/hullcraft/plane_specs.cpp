// The aircraft's derived values.
#include "apps/hullcraft/plane_specs.h"

#include "aircraft/acf_checks.h"

void update_plane_specs() { ACF_autoset(0); }
