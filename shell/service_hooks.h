// Services of subsystems above the shell that the shell and the aircraft loader call: the plug-in
// manager, the joysticks and hardware outputs, and the 3-D cockpit object. A static library may
// not call up the chain, so the simulator installs the owners' services here at start
// (AVIORNA_bind_service_hooks). Until a program installs its own, the record holds the shell's
// stand-ins of those services (STANDIN_service_hooks, shell/standins.cpp), which answer as a run
// without them and note their calls. A null pointer does nothing and answers 0.
// Main thread only.
#pragma once

struct service_hooks_struct {
  // ---- plug-in manager (simulator) ------------------------------------------------------------
  void (*init_plugins)(char* folder) = nullptr;  // start-up, with the program's folder
  void (*shutdown_plugins)() = nullptr;          // shut-down
  // Rewrites the name and path (500-character buffers) of the aircraft about to be loaded.
  void (*update_plane_name_and_path)(int plane, char* name, char* path) = nullptr;
  // Passes an event to the manager; 1 when none is loaded.
  int (*event_hook)(int type, float elapsed, float future0, long future1, long future2) = nullptr;

  // ---- devices (simulator) ---------------------------------------------------------------------
  void (*joy_init)() = nullptr;
  void (*joy_close)() = nullptr;
  void (*close_hardware_out)() = nullptr;

  // ---- rendering --------------------------------------------------------------------------------
  // 1 when the 3-D cockpit object is drawn for the current view.
  int (*cockpit_object_drawn)() = nullptr;
};

// Replaces the whole record (copied).
void MACIBM_set_service_hooks(const service_hooks_struct& hooks);
const service_hooks_struct& MACIBM_service_hooks();
