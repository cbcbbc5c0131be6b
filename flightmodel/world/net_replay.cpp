// Aircraft that move without being simulated: network aircraft between their datagrams, and the
// user's aircraft while a recorded flight plays back.
//
// A network aircraft is extrapolated each frame with the velocity and body rates of its last
// datagram; the receiving side overwrites the state whenever a new one arrives. The datagram comes
// from outside, so a non-finite velocity, rate or quaternion must not spread into the position:
// such a slot stands still until a finite datagram arrives.
//
// The replay owns mnw.totl_time as its clock. Each frame it moves the clock by the replay mode,
// scans the whole ring for pairs of consecutive snapshots that bracket the clock, lets the
// snapshot code place the aircraft between them, and replays the recorder file's warnings and
// texts whose times the clock passed while playing forwards.
#include "flightmodel/world/plane_step.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>

#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/snap_struct.h"
#include "core/soun.h"
#include "core/sound_slots.h"
#include "flightmodel/state/fm_hooks.h"
#include "flightmodel/state/quat.h"
#include "shell/sound_entry.h"

namespace {

// State of this file that lives for the program.
struct nr_state_struct {
  // Replay clock of the previous replay frame: the start of the span whose events play. Kept
  // across replays, so a new replay's first span starts at the clock the last one ended on.
  float prev_time = 0.0f;
  // The line about warnings without a sound slot is written for the warning list of this size
  // (-1: not written); a new recorder file's list gets its own line.
  std::ptrdiff_t warn_logged_for = -1;
  // The line about a non-finite datagram is written for this slot and not yet cleared by a
  // finite state.
  int net_logged[ACF_SLOTS] = {};
};
nr_state_struct nr_state;

// Clock rate of each replay mode in units of the flight-model period: 2 fast rewind, 3 rewind,
// 4 slow rewind, 6 slow play, 7 play, 8 fast forward; the rest hold the clock.
float nr_clock_rate(int mode) {
  switch (mode) {
    case 2: return -5.0f;
    case 3: return -1.0f;
    case 4: return -0.2f;
    case 6: return 0.2f;
    case 7: return 1.0f;
    case 8: return 5.0f;
    default: return 0.0f;
  }
}

bool nr_record_usable(int slot) {
  return pat.snap[slot].byt_dat[0] != 0 && std::isfinite(pat.snap[slot].lcl_tot_time[1]);
}

bool nr_state_finite(const flt_struct& f) {
  const float v[] = {f.vx, f.vy, f.vz, f.Prad, f.Qrad, f.Rrad, f.q[0], f.q[1], f.q[2], f.q[3]};
  for (float x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

// Recorded warnings and texts whose times lie in the closed span lo..hi. An event on a span end
// plays in both frames that share it; with float times off the frame grid that does not happen.
void nr_play_events(float lo, float hi) {
  for (std::size_t k = 0; k < pat.warn.size(); ++k) {
    const warn_struct w = pat.warn[k];
    if (w.time < lo || w.time > hi) continue;
    if (w.warn_index >= SND_FIRST_PATH_SLOT && w.warn_index <= SND_LAST_PATH_SLOT) {
      SOUND_set(w.warn_index, 1.0f, 1.0f);
      continue;
    }
    // Recorder files load sounds into slots up to 221 only; entries past the 101st have no
    // sound of their own.
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(pat.warn.size());
    if (nr_state.warn_logged_for != n) {
      nr_state.warn_logged_for = n;
      xer << "The replay's warning entry " << k + 1 << " names sound slot " << w.warn_index
          << ", outside the recorder sounds " << SND_FIRST_PATH_SLOT << ".."
          << SND_LAST_PATH_SLOT << "; such entries play nothing.\n";
      xer.flush();
    }
  }
  for (const text_struct& t : pat.text)
    if (t.time >= lo && t.time <= hi) SPEECH_speakstring(t.text_str, 0);
}

}  // namespace

void update_with_net(int p) {
  if (p < 0 || p >= ACF_SLOTS) return;
  if (mnw.paused) return;
  flt_struct& f = flt[p];

  if (!nr_state_finite(f)) {
    if (!nr_state.net_logged[p]) {
      nr_state.net_logged[p] = 1;
      xer << "Network aircraft " << p
          << " received a non-finite velocity, rate or attitude and stands still until a"
             " finite one arrives.\n";
      xer.flush();
    }
    return;
  }
  nr_state.net_logged[p] = 0;

  const float dt = mnw.top_win == 0 ? mnw.prd_FM : mnw.prd_UI;
  f.dob_x += static_cast<double>(f.vx) * dt;
  f.dob_y += static_cast<double>(f.vy) * dt;
  f.dob_z += static_cast<double>(f.vz) * dt;

  // Body rates as one small turn: yaw, pitch and roll taken as heading, pitch and roll
  // increments, applied in the aircraft's own axes (multiplied on the right).
  const float k = con.radtodeg * dt;
  float dq[4];
  init_quaternion(f.Rrad * k, f.Qrad * k, f.Prad * k, dq);
  mul_quat(f.q, dq, f.q);
  quat_to_euler(f.q, &f.psi, &f.the, &f.phi);
}

void update_with_replay() {
  mnw.totl_time += nr_clock_rate(mnw.replay_mode) * mnw.prd_FM;

  // Every bracketing pair is applied in slot order; the clock is read afresh for each, since a
  // recall may set it. A record read from a file may carry a time that is not finite: it is
  // passed over as an empty slot, so neither the clock nor a ratio becomes one.
  pat.lotime = 999999.9f;
  pat.hitime = -999999.9f;
  bool bracketed = false;
  for (int i = 0; i < SNAP_RING_SLOTS; ++i) {
    if (!nr_record_usable(i)) continue;
    const float t1 = pat.snap[i].lcl_tot_time[1];
    pat.lotime = std::min(pat.lotime, t1);
    pat.hitime = std::max(pat.hitime, t1);
    const int j = (i + 1) % SNAP_RING_SLOTS;
    if (!nr_record_usable(j)) continue;
    const float t2 = pat.snap[j].lcl_tot_time[1];
    const float now = mnw.totl_time;
    if (t1 <= now && now <= t2) {
      const float ratio = t2 == t1 ? 0.5f : (now - t1) / (t2 - t1);
      FM_hooks().snap_recall(pat.snap[i], pat.snap[j], ratio);
      bracketed = true;
    }
  }

  if (mnw.replay_mode == 6 || mnw.replay_mode == 7)
    nr_play_events(std::min(nr_state.prev_time, mnw.totl_time),
                   std::max(nr_state.prev_time, mnw.totl_time));
  nr_state.prev_time = mnw.totl_time;

  if (!bracketed) mnw.replay_mode = 5;

  // With fewer than two distinct record times there is no span to hold the clock in.
  if (pat.lotime < pat.hitime) {
    if (mnw.replay_mode == 1) mnw.totl_time = pat.lotime;
    if (mnw.replay_mode == 9) mnw.totl_time = pat.hitime;
    mnw.totl_time = std::clamp(mnw.totl_time, pat.lotime, pat.hitime);
  }
}

void REPLAY_reset_state() { nr_state = nr_state_struct(); }
