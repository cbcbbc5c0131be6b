// The RMI and ADF indicators: fixed-card ADFs whose card a knob sets, slaved-card ADFs and radio
// magnetic indicators whose needles show the bearing to a VOR, an NDB or the GPS waypoint. The
// shown bearings of the five receivers are shared by every such instrument on the panel and move
// at most once per frame. Main thread, inside the panel pass.
#pragma once

// Types 593-613 and 648-650: draws and works the current slot. Another type raises
// "Bad RMI/ADF type!".
void update_RMI_ADF();

// One step of a needle from the shown bearing towards the received relative bearing `rel`
// (degrees): the gap, taken the short way round (exactly 180 stays +180), closes at twice its size
// per second but never faster than 90 degrees a second over the period `prd` (seconds). The
// result lies in 0..360; a non-finite input leaves the needle where it is.
float RMI_needle_step(float shown, float rel, float prd);
