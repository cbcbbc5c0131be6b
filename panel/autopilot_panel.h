// The autopilot panel: engage buttons, mode lamps, selector knobs with their bank-angle ring,
// digital and drum displays of the targets. It toggles modes through the key commands (and the
// back course itself) and writes the targets in `nav`; the autopilot step does the rest. Main
// thread, inside the panel pass.
//
// Plug-ins and peers write the targets unchecked: every call first resets a target that is not a
// number to 0 (logged once), and while no mouse button is held rounds them to their knob's step
// within the knob's limits (speed 0.01 Mach or 1 kt, heading 1 degree kept in 0..360, altitude
// and vertical speed 100 ft).
#pragma once

// Types 415-478 and 651: draws and works the current slot.
void update_otto();
