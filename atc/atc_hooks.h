// Calls from the controller dialogue up into the simulator that runs it: the tanker reply loads
// aircraft 1, places it with the simulator's flight start and reads the simulator's tanker
// settings, which live above this folder. The simulator binds the record at start
// (AVIORNA_bind_hook_records). Unbound, loading and placing do nothing (loading answers 0), and
// the settings answer the generated defaults (the tanker aircraft, 400 knots, 25000 ft). Main
// thread.
#pragma once
#include <string>
#include <vector>

#include "core/hook_table.h"

#define ATC_HOOK_ENTRIES(X)                                                                        \
  /* Loads the aircraft named by veh[p].path into slot p (the simulator's load_plane). */         \
  X(int, load_aircraft, (int p))                                                                   \
  /* Places aircraft p in flight: pitch, heading, roll (degrees), local x, y, z (metres) and      \
     speed (m/s). */                                                                               \
  X(void, place_aircraft, (int p, float the, float psi, float phi, float x, float y, float z,      \
      float v_msc))                                                                                \
  /* The air-refuelling settings: the tanker's aircraft path (':' separators), its true airspeed  \
     in knots and its altitude in feet. */                                                         \
  X(void, tanker_settings, (std::string* path, float* v_ktas, float* alt_ft))

struct atc_hooks_struct {
  ATC_HOOK_ENTRIES(HOOK_MEMBER)
};

// The entries by name (record "atc"), each bound or left to its default.
std::vector<hook_entry_struct> ATC_hook_entries();

// Binds the hooks; a null entry takes its default.
void ATC_set_hooks(const atc_hooks_struct& hooks);
// The bound hooks; every entry is callable.
const atc_hooks_struct& ATC_hooks();
