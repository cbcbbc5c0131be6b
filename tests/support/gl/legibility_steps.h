// Legibility of a whole program's screens in an end-to-end run: a step that starts the probe once
// the screen to check is up, and one a frame later that reports what the probe saw in that frame.
// Header-only; runs in the run's child process.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/sim/gl/e2e_harness.h"
#include "tests/support/gl/legibility_probe.h"

namespace legibility_steps {

inline std::unique_ptr<legibility_probe::probe_class>& probe() {
  static std::unique_ptr<legibility_probe::probe_class> p;
  return p;
}

// Once `ready` holds, the next frame is recorded; then every text of it that leaves the window
// or the screen, overlaps another text or runs onto a control's face is a problem of the run,
// named `what`, unless `ignore` takes it (a map's labels, clipped to the map and placed by the
// world, not by the layout).
inline void add_check(
    const std::string& what, std::function<bool()> ready,
    std::function<bool(const legibility_probe::report_struct&)> ignore = nullptr) {
  e2e::add(what + " up", std::move(ready),
           [] { probe() = std::make_unique<legibility_probe::probe_class>(); });
  e2e::add(what + " legible", [] { return true; }, [what, ignore] {
    std::vector<legibility_probe::report_struct> r =
        probe()->check(legibility_probe::probe_class::window_box());
    if (ignore) std::erase_if(r, ignore);
    e2e::check(!probe()->texts().empty(), what + ": no text seen");
    e2e::check(r.empty(), what + ":\n" + legibility_probe::describe(r));
    probe().reset();
  });
}

}  // namespace legibility_steps
