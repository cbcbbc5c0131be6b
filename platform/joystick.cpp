// Game controllers through SDL's joystick interface (game controllers are listed as joysticks
// too). The only code that touches that interface.
#include "platform/joystick.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {

// `has` is indexed by object number: axes first, then hats from PLAT_JOY_AXES on. It is filled
// once, when the device is opened.
struct pj_device {
  SDL_Joystick* joy = nullptr;
  bool has[PLAT_JOY_OBJECTS] = {};
};
pj_device pj_dev[PLAT_JOY_DEVICES];
bool pj_open = false;
// While set, this table answers the present, has and read questions in place of pj_dev, whether or
// not the joysticks are open. It is borrowed, not copied, so it must outlive its use.
const plat_joy_table_device* pj_table = nullptr;

// Handles of virtual devices: their SDL device index at attachment and the subsystem reference
// each holds, so closing the joysticks does not remove them.
struct pj_virtual {
  bool used = false;
  SDL_Joystick* joy = nullptr;  // opened to set its state
};
constexpr int PJ_VIRTUALS = 8;
pj_virtual pj_virt[PJ_VIRTUALS];

bool pj_slot_ok(int slot) { return slot >= 0 && slot < PLAT_JOY_DEVICES; }

void pj_init_subsystem() {
  // The simulator reads its controllers whichever window has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
}

}  // namespace

// Rounds to a whole number before clamping: 16384 gives 50.0015 and so 50, and -32768 gives
// -100.003 and so -100. The clamp matters for input beyond the raw range, such as 40000, which
// would give 122.
float PLAT_joy_scale_axis(int raw) {
  const double v = std::lround(raw * 100.0 / 32767.0);
  return static_cast<float>(std::clamp(v, -100.0, 100.0));
}

// Neighbouring directions combine: up 1 and right 2 make 3, which is 4500. Opposites such as up
// and down, 5, match no case and give PLAT_JOY_HAT_OTHER.
int PLAT_joy_hat_angle(int bits) {
  switch (bits) {
    case SDL_HAT_CENTERED: return PLAT_JOY_HAT_CENTRED;
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return PLAT_JOY_HAT_OTHER;
  }
}

void PLAT_joy_open() {
  if (pj_open) return;
  pj_init_subsystem();
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;  // no joysticks, silently
  pj_open = true;
  int slot = 0;
  const int n = SDL_NumJoysticks();
  // `slot` moves on only when a device opens, so the filled slots have no gaps and a slot number
  // may differ from SDL's device index.
  for (int i = 0; i < n && slot < PLAT_JOY_DEVICES; ++i) {
    SDL_Joystick* j = SDL_JoystickOpen(i);
    if (!j) continue;
    pj_device& d = pj_dev[slot++];
    d = pj_device();
    d.joy = j;
    const int axes = std::min(SDL_JoystickNumAxes(j), PLAT_JOY_AXES);
    for (int k = 0; k < axes; ++k) d.has[k] = true;
    const int hats = std::min(SDL_JoystickNumHats(j), PLAT_JOY_HATS);
    // Hat 1, for example, becomes object 9.
    for (int h = 0; h < hats; ++h) d.has[PLAT_JOY_AXES + h] = true;
  }
}

void PLAT_joy_close() {
  if (!pj_open) return;
  // The devices are closed while the subsystem still runs. SDL counts references to it, so
  // attached virtual devices, holding their own, keep it alive past the quit below.
  for (pj_device& d : pj_dev) {
    if (d.joy) SDL_JoystickClose(d.joy);
    d = pj_device();
  }
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  pj_open = false;
}

bool PLAT_joy_present(int slot) {
  if (!pj_slot_ok(slot)) return false;
  if (pj_table) return pj_table[slot].present;
  return pj_dev[slot].joy != nullptr;
}

bool PLAT_joy_has(int slot, int object) {
  if (!pj_slot_ok(slot) || object < 0 || object >= PLAT_JOY_OBJECTS) return false;
  if (pj_table) return pj_table[slot].present && pj_table[slot].has[object];
  return pj_dev[slot].joy && pj_dev[slot].has[object];
}

bool PLAT_joy_read(int slot, plat_joy_state& out) {
  if (!pj_slot_ok(slot)) return false;
  if (pj_table) {
    const plat_joy_table_device& t = pj_table[slot];
    if (!t.present || t.read_fails) return false;
    out = t.state;
    return true;
  }
  SDL_Joystick* j = pj_dev[slot].joy;
  if (!j) return false;
  // The getters below return what the last update saw, so the update comes first, and it also lets
  // the attached check notice an unplugged device.
  SDL_JoystickUpdate();
  if (!SDL_JoystickGetAttached(j)) return false;
  // Starts from the defaults, so axes the device lacks read 0 and its missing hats read centred.
  // On the false returns above, `out` is left untouched.
  out = plat_joy_state();
  const int axes = std::min(SDL_JoystickNumAxes(j), PLAT_JOY_AXES);
  for (int k = 0; k < axes; ++k) out.axis[k] = PLAT_joy_scale_axis(SDL_JoystickGetAxis(j, k));
  const int hats = std::min(SDL_JoystickNumHats(j), PLAT_JOY_HATS);
  for (int h = 0; h < hats; ++h) out.hat[h] = PLAT_joy_hat_angle(SDL_JoystickGetHat(j, h));
  const int buttons = std::min(SDL_JoystickNumButtons(j), PLAT_JOY_BUTTONS);
  for (int b = 0; b < buttons; ++b) out.button[b] = SDL_JoystickGetButton(j, b) ? 1 : 0;
  return true;
}

void PLAT_joy_set_source(const plat_joy_table_device* table) { pj_table = table; }

// Each virtual device takes its own subsystem reference, and both failure paths after that give it
// back. The handle returned is an index into pj_virt, not a device slot.
int PLAT_joy_attach_virtual(int axes, int hats, int buttons) {
  int h = 0;
  while (h < PJ_VIRTUALS && pj_virt[h].used) ++h;
  if (h == PJ_VIRTUALS) return -1;
  pj_init_subsystem();
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return -1;
  // SDL takes the buttons before the hats, unlike this function's own parameters.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, hats);
  if (index < 0) {
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return -1;
  }
  SDL_Joystick* j = SDL_JoystickOpen(index);
  if (!j) {
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return -1;
  }
  pj_virt[h].used = true;
  pj_virt[h].joy = j;
  return h;
}

namespace {
// Gives null for a handle out of range or already detached, which turns the setters and the detach
// into no-ops.
SDL_Joystick* pj_virtual_joy(int handle) {
  if (handle < 0 || handle >= PJ_VIRTUALS || !pj_virt[handle].used) return nullptr;
  return pj_virt[handle].joy;
}
}  // namespace

void PLAT_joy_virtual_axis(int handle, int axis, int raw) {
  // Clamped before narrowing: 40000 would otherwise wrap to -25536 and push the axis the other
  // way.
  if (SDL_Joystick* j = pj_virtual_joy(handle))
    SDL_JoystickSetVirtualAxis(j, axis, static_cast<Sint16>(std::clamp(raw, -32768, 32767)));
}

void PLAT_joy_virtual_hat(int handle, int hat, int bits) {
  if (SDL_Joystick* j = pj_virtual_joy(handle))
    SDL_JoystickSetVirtualHat(j, hat, static_cast<Uint8>(bits));
}

void PLAT_joy_virtual_button(int handle, int button, bool down) {
  if (SDL_Joystick* j = pj_virtual_joy(handle))
    SDL_JoystickSetVirtualButton(j, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void PLAT_joy_detach_virtual(int handle) {
  SDL_Joystick* j = pj_virtual_joy(handle);
  if (!j) return;
  // Device indices shift as devices come and go, while the instance ID stays with the device. The
  // ID is read before the close, then used to find the current index to detach.
  const SDL_JoystickID id = SDL_JoystickInstanceID(j);
  SDL_JoystickClose(j);
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
  pj_virt[handle] = pj_virtual();
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}
