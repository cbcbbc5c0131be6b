// The settings record of this program; zero at load.
#include "apps/hullcraft/stg_struct.h"

stg_struct stg;
