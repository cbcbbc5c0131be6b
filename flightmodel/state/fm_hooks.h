// Calls from the flight model up into the program that runs it: the flight model never links
// upward, so where it must start a simulator command, a panel switch or a service of a higher
// folder (scenery loading, puffs, the plug-in manager, the flight-management computer) it calls
// one of these, and the simulator binds them once at start
// (AVIORNA_bind_fm_hooks). An unbound hook does nothing, which is what the editors (which link the
// flight model too) and tests that bind nothing get; the services' hooks, unbound, answer as the
// service would without its owner. A test that wants to see what the flight model asked binds
// recorders of its own. Main thread, except where an entry says otherwise.
//
// Only what the physics itself asks for is here: the frame's services (sound, joysticks, serial
// and hardware output, data output, the plug-in manager's per-frame event) are steps of the
// simulator's frame list (sim/frame_list.h), which the flight model never schedules.
#pragma once
#include <string>
#include <vector>

#include "core/hook_table.h"

struct snap_struct;
class HTTPClient;

#define FM_HOOK_ENTRIES(X)                                                                         \
  /* A keyboard command, as the simulator's key handler takes it. */                               \
  X(void, key_command, (int use_code, int int_key))                                                \
  /* A panel switch of the given type for engine en. */                                            \
  X(void, dashbool, (int manual_type, int en))                                                     \
  /* A new flight of the given start types. */                                                     \
  X(void, init_flt_0, (int type_start1, int type_start2))                                          \
  /* Places AI aircraft p afresh (airport, runway, mode), for one that left the traffic square. */ \
  X(void, init_flt_p_other_ai, (int p))                                                            \
                                                                                                   \
  /* Snapshots of one aircraft: fills *out from slot p; sets the user's aircraft between two       \
     snapshots by ratio 0..1 (records passed by value: they are packed, never point into them). */ \
  X(void, snap_save, (snap_struct* out, int p))                                                    \
  X(void, snap_recall, (snap_struct a, snap_struct b, float ratio))                                \
                                                                                                   \
  /* Air traffic control: the next step of an active flight plan, the controller's answer to the   \
     request being vectored, the landing-signal officer's call. */                                 \
  X(void, handle_plan, (int step))                                                                 \
  X(void, controller_respond, (std::string request))                                               \
  X(void, LSO_respond, ())                                                                         \
  /* A menu command, as the program's menu handler takes it (the automatic views). */              \
  X(void, handle_menu, (int code))                                                                 \
  /* How many aircraft slots the program moves this frame, given the slots in use (a plug-in       \
     manager may take some over); unbound, all of them.                                           \
     Also called from the region shift's worker. */                                                \
  X(int, planes_to_handle, (int num_planes))                                                       \
  /* An event for the plug-in manager (type, elapsed time, three reserved values); its answer is   \
     1 when no manager took the event. Unbound: 1. */                                             \
  X(int, plugin_event, (int type, float elapsed, float future0, long future1, long future2))       \
                                                                                                   \
  /* Loading the region's scenery (scenery/build/region_load.h): empty the old region, load one    \
     tile (IO_type 0 the region load; lat_file and lon_file the tile's south-west corner in whole  \
     degrees, lat_os and lon_os its row and column within the region), build what needs them all.  \
     Unbound: nothing, no tile loads (the ground query falls back to the sea-level sphere). */     \
  X(void, region_start, ())                                                                        \
  X(void, region_tile, (int IO_type, int lat_file, int lat_os, int lon_file, int lon_os))          \
  X(void, region_finish, ())                                                                       \
                                                                                                   \
  /* Smoke puffs (render/puff.h): one puff at (x, y, z) moving at (vx, vy, vz), local frame, of    \
     half-width `size` metres, colour and behaviour code `colour` and opacity `alpha`; and the     \
     turn of every live puff with the local frame when the region shifts (q_shift scalar first;    \
     called from the region shift's worker). Unbound: no puff. */                                  \
  X(void, spawn_puff, (float x, float y, float z, float vx, float vy, float vz, float size,        \
      int colour, float alpha))                                                                    \
  X(void, shift_puffs, (const float q_shift[4]))                                                   \
                                                                                                   \
  /* One update of the flight-management computer; plot 1 also draws it (panel/avionics/fms.h).    \
     Unbound: nothing. */                                                                          \
  X(void, update_fms, (int plot))                                                                  \
                                                                                                   \
  /* One HTTP transfer of the weather download: start (host, port, request target, destination     \
     system path; the new transfer or null when none could start), one bounded step, its state     \
     (the client's status code, response number, percent done) and delete. */                      \
  X(HTTPClient*, transfer_start, (const std::string& host, int port, const std::string& target,    \
      const std::string& dest_path))                                                               \
  X(void, transfer_step, (HTTPClient* t))                                                          \
  X(void, transfer_state, (HTTPClient* t, int* status, int* response, float* percent))             \
  X(void, transfer_delete, (HTTPClient* t))

struct fm_hooks_struct {
  FM_HOOK_ENTRIES(HOOK_MEMBER)
};
inline constexpr int FM_HOOK_COUNT = 0 FM_HOOK_ENTRIES(HOOK_COUNT_ONE);

// The entries by name (record "fm"), each bound or left to its default.
std::vector<hook_entry_struct> FM_hook_entries();

// Binds the hooks; a null entry does nothing when called.
void FM_set_hooks(const fm_hooks_struct& hooks);
// The bound hooks; every entry is callable.
const fm_hooks_struct& FM_hooks();
