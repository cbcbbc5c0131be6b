// The settings record and the list typing state of this program; zero at load.
#include "apps/meteodesk/stg_struct.h"

stg_struct stg;
mtd_entry_struct mtd_entry;
