// The partners of the user's lines in the harness: the tow plane in slot 1 and the winch of a
// ground start. The AI step that would fly the tow plane is not run by the harness, so a test's
// script moves it.
#pragma once

// Places the tow plane in slot 1 ahead_m metres ahead of the user's aircraft along its heading,
// at its height and heading, flying level at speed_msc, and sets the aero-tow under way; the
// rope's ends are put on both hooks at once. Call after placing the user's aircraft.
void FLIGHT_place_tow_plane(float ahead_m, float speed_msc);
// Moves the tow plane along its velocity for `period` seconds.
void FLIGHT_move_tow_plane(float period);
// The winch as a ground start leaves it: every end of the tow and sling lines at the user's
// aircraft's position, 950 m of cable out and the winch 950 m ahead along the heading at the
// aircraft's height, waiting. Call after placing the user's aircraft.
void FLIGHT_place_winch();
