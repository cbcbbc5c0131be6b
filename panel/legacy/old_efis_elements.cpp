// The legacy glass display elements.
#include "panel/legacy/old_efis_elements.h"

#include "shell/standins.h"

void OLD_update_EFIS_element() {
  STANDIN_note("OLD_update_EFIS_element");
}
