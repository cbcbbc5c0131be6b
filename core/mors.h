// Morse identifier tones of the radio selected for listening: the station's identifier as a
// timed queue of dots, dashes and gaps. One instance, the global mors, zero at start; the radios
// play it (flightmodel/pilot/mors.h).
#pragma once

// Four characters of at most four elements each, plus a gap after each.
const int MORS_ELEMENTS = 20;

class mors_class {
 public:
  ~mors_class() {}

  int type_snd[MORS_ELEMENTS];     // 0 none or gap, 1 dot, 2 dash
  int crt_n;                       // elements queued while composing
  // Start of each element, seconds of real time; the extra entry holds only the time after the
  // last element, which the longest identifier writes.
  float time_snd[MORS_ELEMENTS + 1];
  int end_n;                       // last queued element; the next identifier waits 3 s past it
};

// Defined with the other globals in core/hl_types.cpp.
extern mors_class mors;
