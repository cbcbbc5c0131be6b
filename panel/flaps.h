// The flap handles, flap position indicators and flap lights of the user's aircraft. Main thread,
// inside the panel pass.
#pragma once

// Types 149-157: draws and works the current slot. With y1, y2 the type's first two custom values
// (full and up): the handles (149-151) run from up at y2 to full at y1 and set
// flt[0].handle_rat_req while dragged; the linear indicator (153) sits at y2 + (y1 - y2) x
// handle_rat_act; the round indicator (152) turns from y1 degrees at 0 to y2 at 1, or by the
// aircraft's custom round dial 22 when it uses one; the four lights (154 transit, 155 up, 156
// approach, 157 down) light at (-29, 0) only with bus power.
void update_flaps();
