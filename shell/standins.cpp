// The starting state of the shell's hook record of services above it: stand-ins that describe a
// run without a plug-in manager, joysticks, outputs or a 3-D cockpit.
#include "shell/standins.h"

// The services the record names answer as a run without their owners: no plug-in manager (every
// event is the program's), no joysticks or outputs, no 3-D cockpit.
service_hooks_struct STANDIN_service_hooks() {
  service_hooks_struct h;
  h.init_plugins = [](char*) {};
  h.shutdown_plugins = [] {};
  h.update_plane_name_and_path = [](int, char*, char*) {};
  h.event_hook = [](int, float, float, long, long) { return 1; };
  h.joy_init = [] {};
  h.joy_close = [] {};
  h.close_hardware_out = [] {};
  // No 3-D cockpit object until a program installs the view rule (null answers 0).
  h.cockpit_object_drawn = nullptr;
  return h;
}
