// Joysticks and the serial hardware outputs. Lower folders reach them through hook records,
// never by name: the shell through shell/service_hooks.h (start, release, closing the outputs),
// the flight model through flightmodel/state/fm_hooks.h (the frame's read); the simulator binds
// both. Main thread only.
#pragma once

// Starts and releases the joysticks (simulator only): the devices attached at start are used.
void JOY_init();
void JOY_close();

// The frame's joystick step, JOY_read then JOY_buttons. The simulator's frame list runs the two
// as steps with the serial and hardware output between them (sim/frame_list.h), which runs
// whether or not the joysticks answered.
void JOY_get();
// Reads the devices into mnw's raw-axis and button slots, grows the calibration, stores each
// assigned axis under its role in mnw.axis (flagging mnw.assigned) and runs the mouse yoke with
// the flight view showing. False when a device did not answer: the rest of the read waits for the
// next frame.
bool JOY_read();
// The button commands with the flight view showing and the collective lever's throttle buttons,
// after a read in which every device answered; nothing after a failed one.
void JOY_buttons();

// Shapes a pitch, roll or yaw input (-1..1) of curve group `axis` (0 pitch, 1 roll, 2 yaw): the
// null zone comes off around the centre (not while the joystick window shows its response tab,
// and only once a joystick axis has moved or a hardware yoke is fitted) and the rest is bent by
// a power of 1.5 (response setting 1) to 4.5 (setting 0). No side effects.
float JOY_curve(float input, int axis);

// The joystick window's first tab, drawn every frame it shows: calibration clearing, each raw
// axis slot's role, reversal and live reading (left out with a hardware yoke, which brings its
// own axes; the pedal flags follow the roles), the button-slot grid and the function list that
// binds a function to the selected slot. A device button going down selects its slot.
void JOY_assign_axis();
// Where function n's entry of the list stands in a window win_dy high: four columns of 39 rows
// with an empty row before each group.
void JOY_function_place(int function, float win_dy, float& x, float& y);
// The button slot the function list binds (0 at start, kept for the run).
int JOY_button_sel();
void JOY_set_button_sel(int slot);

// The commands bound to the button slots, given the slot's function (0..129; any other number
// does nothing): once when the slot goes down, once when it goes up, every frame while it is
// down, every frame while it is up. The plug-in host issues the same four. Keyboard, menu and
// situation commands go up through io/io_hooks.h; settings through io/io_settings.h and the
// flight model's settings view.
void JOY_press_one(int function);
void JOY_release_one(int function);
void JOY_press_always(int function);
void JOY_release_always(int function);
// Forgets the blade-pitch governor's last cyclic magnitude, as at program start (tests).
void JOY_reset_buttons();

// The mouse yoke and view look, once a frame with the flight view showing: the yoke click near
// the view centre, the yoke switched off by any other control source or a view move, pitch and
// roll from the pointer (roles 1 and 2, 100 logical pixels full deflection, no null zone or
// curve), and the free viewer, mouse look or joystick look.
void JOY_mouse_yoke_and_look();
// Forgets the view centre's previous height, as at program start (tests).
void JOY_reset_mouse_step();

// What JOY_get calls for the button passes and the mouse step: the functions above unless a test
// installs its own to watch the passes. A null entry is the function above.
struct joy_dispatch_struct {
  void (*press_one)(int function) = nullptr;
  void (*release_one)(int function) = nullptr;
  void (*press_always)(int function) = nullptr;
  void (*release_always)(int function) = nullptr;
  void (*mouse_step)() = nullptr;
};
void JOY_set_dispatch(const joy_dispatch_struct& dispatch);

// The serial cockpit hardware: the frame's exchange, and closing the ports at shut-down
// (simulator only).
void update_hardware_out();
void close_hardware_out();
