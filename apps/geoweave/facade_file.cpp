// The facade document's commands. Until the facade editor is built there is never an unsaved
// facade: the question goes on at once, and the commands only note their calls.
#include "apps/geoweave/geoweave_local.h"
#include "shell/standins.h"

int check_save_fac() {
  STANDIN_note("check_save_fac");
  return 1;
}

void handle_new_facade() { STANDIN_note("handle_new_facade"); }
void handle_open_facade() { STANDIN_note("handle_open_facade"); }
void handle_save_facade() { STANDIN_note("handle_save_facade"); }
