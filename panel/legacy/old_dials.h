// The legacy engine and airspeed dials and their drawn scales.
//
// Called by the legacy loop (old_loop.h) with the current-instrument globals set and the origin on
// the slot. Aircraft-file scale rows are outside input: non-finite or huge ends draw no scale or a
// bounded one, never a stalled frame. Main thread, inside the panel pass.
#pragma once

// Engine dials 284-325 and the rotor dials 366-367: type the art, eng the engine the loop picked.
void OLD_update_eng_asi(int type, float lo, float hi, int eng, int scale);

// The needle angle (0..360 degrees) of `vel` knots on the current type's preset airspeed face,
// types 505-510 (the same curves as the current panel's printed faces); 0 for any other type.
float OLD_a_of_v(float vel);
