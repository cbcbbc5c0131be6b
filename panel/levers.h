// The engine levers: throttles, propeller, mixture, carburettor heat, cowl flaps, alternate air and
// the single handles. Until the family is built each handler only notes its call (its name and
// arguments) while stand-in recording is on and draws nothing. Main thread, inside the panel pass.
#pragma once

// Draws and works the lever instrument of the current slot for engine `en` (the slot family's wrap
// counter; 0 for the single handles 142-148).
void update_econs(int en);
