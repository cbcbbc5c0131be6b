// The frame pacer's beat: waits measured against a fixed schedule, never against the last wake-up.
#include "platform/frame_pacer.h"

double PLAT_pacer_interval(int refresh_hz) { return 1.0 / (refresh_hz > 0 ? refresh_hz : 60); }

void PLAT_pacer_reset(plat_pacer_struct* pacer, double interval_s) {
  pacer->interval_s = interval_s;
  pacer->due_s = 0.0;
  pacer->started = false;
}

double PLAT_pacer_wait(plat_pacer_struct* pacer, double now_s) {
  const double interval = pacer->interval_s;
  if (!(interval > 0.0)) return 0.0;
  // The first frame, or a frame a whole interval or more late: the beat starts again from now.
  if (!pacer->started || now_s - pacer->due_s >= interval) pacer->due_s = now_s;
  pacer->started = true;
  // A reading from before the last frame's (a clock that went back) waits no more than a frame.
  if (pacer->due_s - now_s > interval) pacer->due_s = now_s + interval;
  const double wait = pacer->due_s > now_s ? pacer->due_s - now_s : 0.0;
  pacer->due_s += interval;
  return wait;
}
