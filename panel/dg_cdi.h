// The directional gyros (types 554-556) and the VOR/ILS course deviation indicators (types
// 581-588): a compass card on the slot's gyro (flt[0].ind_psi_mag of its bus) with a heading bug,
// and course, glideslope and TO/FROM/OFF indications of NAV1 or NAV2 (record nav) under the
// course card. Both draw on a failed or unpowered slot. Main thread, inside the panel pass.
#pragma once

// Types 554-556: draws the current slot as a directional gyro; 556 has the heading-bug knob,
// 555 and 556 the drift knob that aligns the gyro.
void update_DG();
// Types 581-588: draws the current slot as a course deviation indicator; all but 581 and 582
// have the course knob.
void update_VOR();

// The receiver of a course indicator type: 0 (NAV1) for the odd types 581, 583, ..., 1 for the
// even ones.
int CDI_receiver(int type);
// The glideslope flag of NAV receiver w: tuned to an ILS frequency without a received glideslope.
int CDI_glideslope_flag(int w);
