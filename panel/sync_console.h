// The engine synchroscope and the autopilot's lamp console. Main thread, inside the panel pass.
#pragma once

// Type 625: the synchroscope's disc (layer 1) turned by an angle to which the difference of the
// propeller speeds of engines 1 and 0 (rad/s) is added as degrees once a frame, kept in 0..360:
// it stands still while the two turn alike.
void update_engine_sync();
// Type 653: the 14 lamps of the autopilot console, lamp k frame k dark and 14 + k lit of one
// 28-frame strip; the autopilot lamp blinks (flipping each half second) while the autopilot has
// just disconnected, and the autopilot lamp test lights all 14.
void update_otto_console();

// The synchroscope's angle in degrees (tests).
float SYNC_angle();
// Back to rest: angle 0, the console's blink dark (program start and tests).
void SYNC_reset();
