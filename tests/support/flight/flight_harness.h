// The headless flight harness: the simulator's start-up steps the flight model depends on, a
// real load of an aircraft into slot 0, a placed flight and frames stepped in the simulator's
// order at a fixed period, with nothing drawn, heard or read from the wall clock.
//
// Free of GoogleTest, so the benchmarks link it too; it does not define app_program (the test and
// benchmark support do). One harness at a time: it owns the process's records while it lives,
// and on leaving it puts back the log streams, the alert display, the texture door and the
// stand-ins' recording, and destroys the tiles a test built (tests/support/flight/terrain_scene.h);
// the records themselves are the test's guard's to restore.
//
// Direct-controls mode: a frame's script writes the final control commands into flt[0]
// (FC_ptch, FC_roll, FC_hdng, the trims, the flap-handle, speed-brake and gear requests, the
// throttle and propeller requests) where the input and control-command stages would leave them.
// Pilot-input mode (place_with_pilot_inputs): the script writes pilot inputs and the flight
// model's input stage and autopilot make the commands, and each frame is the flight model's
// frame as the simulator's driver runs it (FM_frame, flightmodel/world/fm_frame.h).
//
// Every placing starts a new flight of the flight model (FM_new_flight) before it sets the
// records.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/alert.h"
#include "core/flt_struct.h"
#include "flightmodel/state/fm_hooks.h"

// What a placing does to the engines. switches_only: the battery, generator and digital-control
// switches on, the throttle and mixture as placed, everything else as the last flight or the
// load left it. cold and running: every engine row of a flight start, the engines stopped with
// the switches that follow them off, or running with those switches on (the throttle as placed;
// the mixture and ignition as the flight start sets them).
enum class flight_engine_start { switches_only, cold, running };

// Where and how a flight starts.
struct flight_place_struct {
  double x = 0.0, y = 1000.0, z = 0.0;  // m, local frame
  bool y_above_ground = false;          // y is a height above the ground, not the frame's y
  float psi = 0.0f, the = 0.0f, phi = 0.0f;  // deg
  float vel[3] = {0.0f, 0.0f, 0.0f};    // m/s, local frame, used when airspeed is below 0
  float airspeed = -1.0f;               // m/s along the nose, when 0 or more
  float P = 0.0f, Q = 0.0f, R = 0.0f;   // deg/s, body rates
  int gear_handle = 1;
  float flap_handle = 0.0f;             // 0..1
  float throttle = 0.0f;                // 0..1, every engine
  float mixture = 1.0f;                 // switches_only only
  float running_mixture = 1.0f;         // running only: the lever the pilot set (full rich)
  flight_engine_start engines = flight_engine_start::switches_only;
};

class flight_harness_class {
 public:
  using script_fn = std::function<void(int frame, flt_struct& f)>;
  using sample_fn = std::function<void(int frame, const flt_struct& f)>;

  // Starts as the simulator does, with `folder` (ending in '/') as the installation folder.
  explicit flight_harness_class(const std::string& folder);
  ~flight_harness_class();
  flight_harness_class(const flight_harness_class&) = delete;
  flight_harness_class& operator=(const flight_harness_class&) = delete;

  // Loads the aircraft at `rel` (':' separators, under the installation) into slot 0 through the
  // real loader; load_plane's result.
  int load(const std::string& rel);
  // Places the loaded aircraft in the air and runs one frame of period 0: parking brake off,
  // auto-brake 1.
  void place(const flight_place_struct& where);
  // A ground start at (x, z) heading psi (deg), as the simulator's flight start leaves it: at
  // rest at the resting pitch, the origin the resting height above the ground found there (plus
  // `raise` metres), the runway and object flags of the query kept as last frame's, parking
  // brake 1, nose-wheel steering on, auto-brake 1, gear down; then one frame of period 0.
  void place_on_ground(double x, double z, float psi, float raise = 0.0f);
  // The same with the engines started cold or running (flight_place_struct's engines).
  void place_on_ground(double x, double z, float psi, flight_engine_start engines,
                       float raise = 0.0f);
  // One frame of the given period.
  void frame(float period);
  // `frames` frames at `period`; script before the flight model, sample after each frame.
  void run(int frames, const script_fn& script = {}, float period = 0.02f,
           const sample_fn& sample = {});

  // Pilot-input mode: from this placing on, each frame runs the control inputs and the
  // autopilot (update_with_fullsim1) before the moving parts, and a script writes what a pilot
  // does instead of the final commands: the axes (mnw.axis, mnw.assigned), the keyboard yoke
  // (mnw.YK_*), switches in the harness's settings record, autopilot modes and targets in nav.
  // The placing is place()'s, plus a running start's electrics (battery, avionics, both
  // inverters, generators) on and its gyros spun up, the flight director on with every channel
  // off, and both barometers at standard; the mission clock starts at 0. Each frame is FM_frame:
  // the world step in all cases; unless paused or a window is open, the world step in flight
  // (not in a replay; it moves the clocks and gives hydraulic pressure and vacuum); the script;
  // unless paused or a window is open, the per-aircraft steps; then the region check at the
  // user's position. The flight model's hooks are bound: the key commands are recorded
  // (key_commands), the panel switch goes to the panel, a new flight and a traffic placing to the
  // recorders below. place() and place_on_ground() go back to direct controls.
  void place_with_pilot_inputs(const flight_place_struct& where);
  bool pilot_inputs() const;
  // The key commands the flight model sent since the pilot-input placing: {use code, key}.
  const std::vector<std::pair<int, int>>& key_commands() const;

  std::string cycle_log() const;
  std::string error_log() const;
  void clear_logs();
  const std::vector<alert_report_struct>& alerts() const;
  // Every texture load asked for, "ref path", in order; and whether each was answered 1.
  const std::vector<std::string>& texture_loads() const;

 private:
  struct impl_struct;
  std::unique_ptr<impl_struct> impl_;
  // Puts back the process-wide records the harness redirected; once only.
  void release_records();
};

// Recorders a test binds in the flight model's new-flight and traffic hooks instead of the
// simulator's flight start: they note "init_flt_0" with both codes and "init_flt_p_other_ai"
// with the slot through STANDIN_note (while recording is on) and change nothing. The pilot-input
// mode binds them.
void FLIGHT_record_init_flt_0(int type_start1, int type_start2);
void FLIGHT_record_init_flt_p_other_ai(int p);

// `hooks` with the flight model's service entries it leaves unbound filled by recorders that
// answer as the unbound services do and note the call (while recording is on) under the service's
// name: "AVPGetNumberPlanesToHandle" and "AVPEventHook" with their first argument, "spawn_puff"
// with its nine numbers, "shift_puffs" with the turn, "update_FMS" with plot.
fm_hooks_struct FLIGHT_noting_hooks(fm_hooks_struct hooks = fm_hooks_struct());
// Binds FLIGHT_noting_hooks() alone while it lives; unbinds every entry when it ends.
class fm_noting_hooks_scope_class {
 public:
  fm_noting_hooks_scope_class() { FM_set_hooks(FLIGHT_noting_hooks()); }
  ~fm_noting_hooks_scope_class() { FM_set_hooks(fm_hooks_struct()); }
  fm_noting_hooks_scope_class(const fm_noting_hooks_scope_class&) = delete;
  fm_noting_hooks_scope_class& operator=(const fm_noting_hooks_scope_class&) = delete;
};

// Raises the payload of the aircraft in slot 0 so that its mass is its maximum.
void FLIGHT_fill_to_max_mass();
// Brings the aircraft in slot 0 to `lb`: the payload set to make it up, or, where the fuel alone
// weighs more, no payload and the fuel taken off evenly.
void FLIGHT_set_mass_lb(double lb);

// Loading an aircraft reads the instrument specification files of the default tree, whose
// absence is install damage; a folder made in code gets the generator's files.
void FLIGHT_ensure_ins_specs();

// The point-mass fixture: an aircraft with no engines, wings or bodies, 1,000 lb empty and radii
// of gyration of 5 ft, written to `rel` under the current installation with its folders. False
// when it did not write.
bool FLIGHT_write_point_mass(const std::string& rel);
