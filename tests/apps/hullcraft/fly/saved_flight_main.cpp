// Flies a stored aircraft for ten seconds from a ground start through the headless flight
// harness, engines running and controls centred, and says whether the flight stayed finite.
// Hullcraft's whole-program test runs it on what the editor saved: the editor and the simulator
// are separate programs, and so they stay here.
//
// Usage: hullcraft_saved_flight <installation folder ending in '/'> <aircraft, ':' separators>
// Exit 0: loaded without alert and finite throughout; 1: a value went non-finite; 2: bad usage
// or the aircraft did not load; 3: loading raised an alert.
#include <cmath>
#include <cstdio>
#include <string>

#include "core/flt_struct.h"
#include "core/program.h"
#include "tests/support/flight/flight_harness.h"

int app_program = PROG_AVIORNA;

namespace {

constexpr int kFrames = 500;       // ten seconds
constexpr float kPeriod = 0.02f;   // s, a 50 Hz frame

bool hsf_finite(const flt_struct& f) {
  for (const double d : {f.dob_x, f.dob_y, f.dob_z})
    if (!std::isfinite(d)) return false;
  for (const float v : {f.vx, f.vy, f.vz, f.V_msc, f.psi, f.the, f.phi, f.P, f.Q, f.R, f.q[0],
                        f.q[1], f.q[2], f.q[3]})
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: hullcraft_saved_flight <folder/> <aircraft>\n");
    return 2;
  }
  flight_harness_class harness(argv[1]);
  if (harness.load(argv[2]) != 1) {
    std::fprintf(stderr, "the aircraft did not load\n");
    return 2;
  }
  if (!harness.alerts().empty()) {
    for (const alert_report_struct& a : harness.alerts())
      std::fprintf(stderr, "alert: %s %s\n", a.lines[0].c_str(), a.lines[1].c_str());
    return 3;
  }
  harness.place_on_ground(0.0, 0.0, 0.0f, flight_engine_start::running);
  int bad = hsf_finite(flt[0]) ? -1 : 0;
  harness.run(kFrames, {}, kPeriod, [&bad](int frame, const flt_struct& f) {
    if (bad < 0 && !hsf_finite(f)) bad = frame;
  });
  if (bad >= 0) {
    std::fprintf(stderr, "not finite from frame %d\n", bad);
    return 1;
  }
  std::printf("finite for %d frames; at %.3f, %.3f, %.3f\n", kFrames, flt[0].dob_x, flt[0].dob_y,
              flt[0].dob_z);
  return 0;
}
