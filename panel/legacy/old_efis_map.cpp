// The legacy EFIS map-option buttons and moving maps.
#include "panel/legacy/old_efis_map.h"

#include "shell/standins.h"

void OLD_update_EFIS_mode() {
  STANDIN_note("OLD_update_EFIS_mode");
}

void OLD_update_EFIS_map() {
  STANDIN_note("OLD_update_EFIS_map");
}
