// Alerts taken out of the window path for scenery loader tests: every alert is kept, and a fatal
// one leaves the loader as a scenery_fatal_struct exception (in the program it ends the run).
#pragma once
#include <vector>

#include "core/alert.h"

struct scenery_fatal_struct {
  alert_report_struct report;
};

class scenery_alerts_class {
 public:
  scenery_alerts_class() {
    g_alerts = &alerts;
    previous_ = MACIBM_set_alert_display(show);
  }
  ~scenery_alerts_class() {
    MACIBM_set_alert_display(previous_);
    g_alerts = nullptr;
  }
  scenery_alerts_class(const scenery_alerts_class&) = delete;
  scenery_alerts_class& operator=(const scenery_alerts_class&) = delete;
  std::vector<alert_report_struct> alerts;

 private:
  static void show(const alert_report_struct& r) {
    g_alerts->push_back(r);
    if (r.type == ALERT_FATAL) {
      in_alert = 0;  // the alert never returns to clear its own mark
      throw scenery_fatal_struct{r};
    }
  }
  static inline std::vector<alert_report_struct>* g_alerts = nullptr;
  alert_display_fn previous_;
};
