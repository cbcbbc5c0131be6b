// The legacy audio panels, NAV/COM/ADF heads and DME units.
#include "panel/legacy/old_radios.h"

#include "shell/standins.h"

void OLD_update_rad_audiopanel() {
  STANDIN_note("OLD_update_rad_audiopanel");
}

void OLD_update_navcomadf(int w, int is_nav, int is_com, int is_adf, int is_FF) {
  STANDIN_note("OLD_update_navcomadf", {double(w), double(is_nav), double(is_com), double(is_adf), double(is_FF)});
}

void OLD_update_DME() {
  STANDIN_note("OLD_update_DME");
}
