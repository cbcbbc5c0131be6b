// The simulator's settings record; zero at load.
#include "sim/stg_struct.h"

stg_struct stg;
