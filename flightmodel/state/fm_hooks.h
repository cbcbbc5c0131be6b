// Calls from the flight model up into the program that runs it: the flight model never links
// upward, so where it must start a simulator command or a panel switch it calls one of these, and
// the simulator binds them once at start. An unbound hook does nothing, which is what the editors
// (which link the flight model too) and tests that bind nothing get. Main thread.
#pragma once
#include <string>

struct snap_struct;
class HTTPClient;

struct fm_hooks_struct {
  // A keyboard command, as the simulator's key handler takes it.
  void (*key_command)(int use_code, int int_key) = nullptr;
  // A panel switch of the given type for engine en.
  void (*dashbool)(int manual_type, int en) = nullptr;
  // A new flight of the given start types.
  void (*init_flt_0)(int type_start1, int type_start2) = nullptr;
  // Places AI aircraft p afresh (airport, runway, mode), for one that left the traffic square.
  void (*init_flt_p_other_ai)(int p) = nullptr;

  // Snapshots of one aircraft: fills *out from slot p; sets the user's aircraft between two
  // snapshots by ratio 0..1 (records passed by value: they are packed, never point into them).
  void (*snap_save)(snap_struct* out, int p) = nullptr;
  void (*snap_recall)(snap_struct a, snap_struct b, float ratio) = nullptr;

  // Air traffic control: the next step of an active flight plan, the controller's answer to the
  // request being vectored, the landing-signal officer's call.
  void (*handle_plan)(int step) = nullptr;
  void (*controller_respond)(std::string request) = nullptr;
  void (*LSO_respond)() = nullptr;
  // A menu command, as the program's menu handler takes it (the automatic views).
  void (*handle_menu)(int code) = nullptr;
  // How many aircraft slots the program moves this frame, given the slots in use (a plug-in
  // manager may take some over); unbound, all of them.
  int (*planes_to_handle)(int num_planes) = nullptr;

  // One HTTP transfer of the weather download: start (host, port, request target, destination
  // system path; the new transfer or null when none could start), one bounded step, its state
  // (the client's status code, response number, percent done) and delete.
  HTTPClient* (*transfer_start)(const std::string& host, int port, const std::string& target,
                                const std::string& dest_path) = nullptr;
  void (*transfer_step)(HTTPClient* t) = nullptr;
  void (*transfer_state)(HTTPClient* t, int* status, int* response, float* percent) = nullptr;
  void (*transfer_delete)(HTTPClient* t) = nullptr;
};

// Binds the hooks; a null entry does nothing when called.
void FM_set_hooks(const fm_hooks_struct& hooks);
// The bound hooks; every entry is callable.
const fm_hooks_struct& FM_hooks();
