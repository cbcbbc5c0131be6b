// The legacy heading and navigation indicators.
#include "panel/legacy/old_heading.h"

#include "shell/standins.h"

void OLD_update_heading_bug() {
  STANDIN_note("OLD_update_heading_bug");
}

void OLD_update_DG_HSI() {
  STANDIN_note("OLD_update_DG_HSI");
}

void OLD_update_VOR_GS(int receiver) {
  STANDIN_note("OLD_update_VOR_GS", {double(receiver)});
}

void OLD_update_RMI_ADF() {
  STANDIN_note("OLD_update_RMI_ADF");
}
