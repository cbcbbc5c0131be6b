// Calls from the device layer up into the simulator: joystick buttons (and later the other
// outside sources) issue the simulator's own keyboard, menu and situation commands, which live
// above this folder. The simulator binds them once at start (AVIORNA_bind_io_hooks); an unbound
// entry does nothing, which is what tests that bind nothing and the other programs get.
// Main thread only.
#pragma once
#include <vector>

#include "core/hook_table.h"
#include "core/snap_struct.h"

#define IO_HOOK_ENTRIES(X)                                                                         \
  /* A keyboard command as the simulator's key handler takes it: use code 2 with the character a   \
     key command is bound to (mnw.key), use code 1 with a special key code. */                     \
  X(void, key_command, (int use_code, int key))                                                    \
  /* A menu command by number. */                                                                  \
  X(void, menu_command, (int code))                                                                \
  /* Opens the situation file at `path` (the loader's own rules decide whether it opens at      \
     all). */                                                                                      \
  X(void, load_situation, (const char* path))                                                      \
  /* A menu command that arrived from the network: run as any other, but never relayed to the     \
     network again (two copies that list each other would pass it back and forth). */             \
  X(void, menu_command_net, (int code))                                                            \
  /* The flight start (type_start1, type_start2), as the simulator's own commands start one. */   \
  X(void, flight_start, (int type_start1, int type_start2))                                        \
  /* Places aircraft p (1..9) at local x, y, z (m) with attitude (degrees) and speed (m/s). */     \
  X(void, place_aircraft,                                                                          \
    (int p, float the, float psi, float phi, float x, float y, float z, float v_msc, int mode))    \
  /* Opens the situation file at `path` for a network peer: checked as any situation, applied      \
     without telling the peers again, the aircraft it names loaded as a network aircraft (the     \
     default trainer when that file is missing). 1 when it was applied. */                       \
  X(int, load_situation_net, (const char* path))                                                  \
  /* Loads a randomly chosen traffic aircraft into slot p (1..9) and places it as traffic: the   \
     slots a network peer's aircraft index reaches beyond the aircraft flown. */                   \
  X(void, get_random_plane, (int p))                                                               \
  X(void, init_flt_p_other_ai, (int p))                                                            \
  /* Sets an aircraft between two snapshots by ratio 0..1 (records by value: they are packed). */ \
  X(void, snap_recall, (snap_struct a, snap_struct b, float ratio))

struct io_hooks_struct {
  IO_HOOK_ENTRIES(HOOK_MEMBER)
};
inline constexpr int IO_HOOK_COUNT = 0 IO_HOOK_ENTRIES(HOOK_COUNT_ONE);

// The entries by name (record "io"), each bound or left to its default.
std::vector<hook_entry_struct> IO_hook_entries();

// Binds the hooks; a null entry does nothing when called.
void IO_set_hooks(const io_hooks_struct& hooks);
// The bound hooks; every entry is callable.
const io_hooks_struct& IO_hooks();
