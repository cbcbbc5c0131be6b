// Game controllers: the devices attached at start, which axes and hats each has, and their state
// once a frame. The device layer (io/) builds its raw-axis and button slots on these answers.
// Devices are taken when the joysticks are opened; one plugged in later waits for the next start.
// Main thread only.
#pragma once

inline constexpr int PLAT_JOY_DEVICES = 4;   // device slots
inline constexpr int PLAT_JOY_AXES = 8;      // X, Y, Z, X rot, Y rot, Z rot, slider 1, slider 2
inline constexpr int PLAT_JOY_HATS = 4;
inline constexpr int PLAT_JOY_OBJECTS = PLAT_JOY_AXES + PLAT_JOY_HATS;  // hats are objects 8..11
inline constexpr int PLAT_JOY_BUTTONS = 22;

// Hat readings besides the eight directions 0, 4500, ..., 31500 (hundredths of a degree).
inline constexpr int PLAT_JOY_HAT_CENTRED = -1;
inline constexpr int PLAT_JOY_HAT_OTHER = -2;  // a combination that is no direction

// One device's state in a frame: axes -100..100, hat angles, buttons down (nonzero).
struct plat_joy_state {
  float axis[PLAT_JOY_AXES] = {};
  int hat[PLAT_JOY_HATS] = {PLAT_JOY_HAT_CENTRED, PLAT_JOY_HAT_CENTRED, PLAT_JOY_HAT_CENTRED,
                            PLAT_JOY_HAT_CENTRED};
  int button[PLAT_JOY_BUTTONS] = {};
};

// Opens the joystick subsystem and takes up to four attached devices, in the order the system
// lists them. A device that cannot be opened leaves its slot empty; no subsystem, no devices.
void PLAT_joy_open();
// Releases the devices and the subsystem; nothing when not open.
void PLAT_joy_close();

// Whether slot 0..3 holds a device, and whether it has object 0..11.
bool PLAT_joy_present(int slot);
bool PLAT_joy_has(int slot, int object);
// The device's state now; false when it does not answer (unplugged, or no device in the slot).
bool PLAT_joy_read(int slot, plat_joy_state& out);

// The scalings, apart for their tests: a raw axis -32768..32767 to -100..100 (rounded, clamped);
// a direction bit set (up 1, right 2, down 4, left 8) to a hat reading.
float PLAT_joy_scale_axis(int raw);
int PLAT_joy_hat_angle(int bits);

// A table of devices in place of the system's, for tests: four entries, read in place each time
// (so a test changes the states between frames). Null goes back to the system's devices.
struct plat_joy_table_device {
  bool present = false;
  bool has[PLAT_JOY_OBJECTS] = {};
  bool read_fails = false;
  plat_joy_state state;
};
void PLAT_joy_set_source(const plat_joy_table_device* table);

// A virtual device the system lists like a real one (from the next PLAT_joy_open): for tests and
// scripted runs on machines without a controller. Returns its handle, or -1 when the system
// cannot make one. The setters change what the device reports from the next read.
int PLAT_joy_attach_virtual(int axes, int hats, int buttons);
void PLAT_joy_virtual_axis(int handle, int axis, int raw);
void PLAT_joy_virtual_hat(int handle, int hat, int bits);
void PLAT_joy_virtual_button(int handle, int button, bool down);
void PLAT_joy_detach_virtual(int handle);
