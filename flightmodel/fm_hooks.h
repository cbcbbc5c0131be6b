// Calls from the flight model up into the program that runs it: the flight model never links
// upward, so where it must start a simulator command or a panel switch it calls one of these, and
// the simulator binds them once at start. An unbound hook does nothing, which is what the editors
// (which link the flight model too) and tests that bind nothing get. Main thread.
#pragma once

struct fm_hooks_struct {
  // A keyboard command, as the simulator's key handler takes it.
  void (*key_command)(int use_code, int int_key) = nullptr;
  // A panel switch of the given type for engine en.
  void (*dashbool)(int manual_type, int en) = nullptr;
  // A new flight of the given start types.
  void (*init_flt_0)(int type_start1, int type_start2) = nullptr;
};

// Binds the hooks; a null entry does nothing when called.
void FM_set_hooks(const fm_hooks_struct& hooks);
// The bound hooks; every entry is callable.
const fm_hooks_struct& FM_hooks();
