// Opening an aircraft through the File menu, and slot boxes on the screen.
#include "tests/acceptance/support/open_aircraft.h"

#include <cmath>

namespace {

// The menu bar's File title and its Open Aircraft entry.
constexpr int kOpenMenuFileX = 14, kOpenMenuBarY = 763, kOpenAircraftY = 731;
constexpr int kOpenAircraftDx = 46;

}  // namespace

bool ACC_open_aircraft(acc_run_struct& run, const std::vector<int>& rows_from_chosen) {
  acc_image_struct before;
  if (!run.wait_until("the forward view", [&](const acc_image_struct& s) {
        before = s;
        const unsigned char* sky = s.px(512, 740);
        return sky[2] > sky[0] + 20 && sky[0] > 100;
      }))
    return false;
  run.screen.click(kOpenMenuFileX, kOpenMenuBarY);
  run.screen.click(kOpenMenuFileX + kOpenAircraftDx, kOpenAircraftY);
  return ACC_browse(run, before, rows_from_chosen);
}

acc_box_struct ACC_slot_box(const datagen_panel_slot_struct& slot) {
  const datagen_slot_box_struct b = DATAGEN_slot_box(slot);
  return {static_cast<int>(std::ceil(b.x1)), static_cast<int>(std::ceil(b.y1)),
          static_cast<int>(std::floor(b.x2)), static_cast<int>(std::floor(b.y2))};
}
