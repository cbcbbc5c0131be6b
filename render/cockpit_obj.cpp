// The 3-D cockpit object before object drawing lands: nothing is drawn; the answer is the one
// tests choose (STANDIN_results().plot_OBJ7_cock).
#include "render/cockpit_obj.h"

#include "shell/standins.h"

int plot_OBJ7_cock() {
  STANDIN_note("plot_OBJ7_cock");
  return STANDIN_results().plot_OBJ7_cock;
}
