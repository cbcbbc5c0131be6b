// Whether a part slot of an aircraft exists: propeller blades 0-7, wing panels 8-55 and bodies
// 56-94 (77-84 the engine nacelles of engines 0-7), each present only while it has not failed.
//
// A slot outside the asked range is a programming error: the fatal alert, then 0 should the
// alert ever return. Main thread only.
#pragma once

// Surface i (0..55): for 0-7 the propeller disc of thrust point i; for 8-55 the panel's
// `part_eq`, or 0 once the panel has been torn off.
int has_this_wing(int p, int i);
// Body b (56..94): its `part_eq`, or 0 for a nacelle whose engine has separated.
int has_this_body(int p, int b);
// Any part slot 0..94, by the test of its range.
int has_this_part(int p, int i);
