// Frame pacing for drivers that refuse vertical sync: the arithmetic of when the next frame may
// begin, kept apart from any clock or sleep so it can be stepped with made-up clock readings.
//
// The pacer keeps a beat of one display refresh. At the end of each shown frame it is given the
// clock reading and answers how long to wait; the beat advances by exactly one interval per frame,
// so a sleep that overshoots a little shortens the next wait instead of adding up (no drift). A
// frame that ran past its beat is not delayed further; one that fell a whole interval or more
// behind starts a new beat from now, so a stall is never followed by a burst of unpaced frames.
#pragma once

struct plat_pacer_struct {
  double interval_s = 1.0 / 60.0;  // seconds per frame, above 0 (0 or less turns pacing off)
  double due_s = 0.0;              // when the next frame may begin, on the caller's clock
  bool started = false;            // false until the first frame was shown
};

// Seconds per frame for a display refreshing at `refresh_hz`; a display that reports no rate
// (0 or less) counts as 60 Hz.
double PLAT_pacer_interval(int refresh_hz);

// Starts a new beat at `interval_s` (the next frame is the first).
void PLAT_pacer_reset(plat_pacer_struct* pacer, double interval_s);

// The wait, 0 to one interval in seconds, before the next frame may begin, given the clock
// reading `now_s` (seconds) taken just after a frame was shown. Advances the beat by one frame.
double PLAT_pacer_wait(plat_pacer_struct* pacer, double now_s);
