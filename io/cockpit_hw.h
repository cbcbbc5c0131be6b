// The cockpit hardware's exchange on the cockpit port (io/serial_ports.h): its received bytes
// drive the controls, switches and radios, and its displays and lamps follow the simulator.
#pragma once

// The frame's exchange on an open cockpit port; update_hardware_out calls it on the frames
// without a half-second tick.
void UTIL_cirrus_update();
