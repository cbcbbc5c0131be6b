// Services of subsystems above the shell that the shell and the aircraft loader call: the plug-in
// manager, the joysticks and hardware outputs, and the 3-D cockpit object. A static library may
// not call up the chain, so the simulator installs the owners' services here at start
// (AVIORNA_bind_service_hooks). Until a program installs its own, the record holds the shell's
// stand-ins of those services (STANDIN_service_hooks below), which answer as a run
// without them; a test that wants to see the calls installs recorders of its own. A null pointer
// does nothing and answers 0.
// Main thread only.
#pragma once
#include <vector>

#include "core/hook_table.h"

#define SERVICE_HOOK_ENTRIES(X)                                                                    \
  /* ---- plug-in manager (simulator): start-up, with the program's folder; shut-down --------- */ \
  X(void, init_plugins, (char* folder))                                                            \
  X(void, shutdown_plugins, ())                                                                    \
  /* Rewrites the name and path (500-character buffers) of the aircraft about to be loaded. */     \
  X(void, update_plane_name_and_path, (int plane, char* name, char* path))                         \
  /* Passes an event to the manager; 1 when none is loaded. */                                     \
  X(int, event_hook, (int type, float elapsed, float future0, long future1, long future2))         \
                                                                                                   \
  /* ---- devices (simulator) ---------------------------------------------------------------- */  \
  X(void, joy_init, ())                                                                            \
  X(void, joy_close, ())                                                                           \
  X(void, close_hardware_out, ())                                                                  \
                                                                                                   \
  /* ---- rendering: 1 when the 3-D cockpit object is drawn for the current view -------------- */ \
  X(int, cockpit_object_drawn, ())

struct service_hooks_struct {
  SERVICE_HOOK_ENTRIES(HOOK_MEMBER)
};
inline constexpr int SERVICE_HOOK_COUNT = 0 SERVICE_HOOK_ENTRIES(HOOK_COUNT_ONE);

// The entries by name (record "service"): bound once a program installed its own body; the
// stand-ins (and a null entry) count as unbound.
std::vector<hook_entry_struct> MACIBM_service_hook_entries();

// Replaces the whole record (copied).
void MACIBM_set_service_hooks(const service_hooks_struct& hooks);
const service_hooks_struct& MACIBM_service_hooks();

// The stand-ins: a run without a plug-in manager (every event is the program's), joysticks,
// hardware outputs or a 3-D cockpit object. They change nothing; the event answers 1.
service_hooks_struct STANDIN_service_hooks();
