// The directional gyros and the course deviation indicators. Until the family is built each handler
// only notes its call (its name and arguments) while stand-in recording is on and draws nothing.
// Main thread, inside the panel pass.
#pragma once

// Types 554-556: draws and works the current slot as a directional gyro.
void update_DG();
// Types 581-588: draws and works the current slot as a course deviation indicator.
void update_VOR();
