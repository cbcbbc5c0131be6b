// The GPS unit: its waypoint kinds and knobs. Main thread.
#pragma once

// With a nonzero input operates the unit as if a control were used: 10, 11, 12, 13 select the
// waypoint kind (airport, VOR, NDB, fix), 3 steps the kind, -1, +1, -2, +2 (and -3, +3) are the
// knobs' steps. Until the unit is built this only notes its call ("update_GPS" with the input)
// while stand-in recording is on.
void update_GPS(int input);
