// What io/sound_device.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include io/sound_device.h alone.
#pragma once
#include "io/sound_device.h"

// Replaces the interface (null restores the real one). The caller keeps ownership.
void SOUND_set_device(snd_device_iface_class* device);
