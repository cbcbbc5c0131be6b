// Alerts: how every layer reports a problem to the user.
#include "core/alert.h"

#include <cstdio>
#include <cstdlib>

int in_alert = 0;

static alert_display_fn g_alert_display = nullptr;
static alert_shutdown_fn g_alert_shutdown = nullptr;

alert_display_fn MACIBM_set_alert_display(alert_display_fn display) {
  alert_display_fn old = g_alert_display;
  g_alert_display = display;
  return old;
}

void MACIBM_set_alert_shutdown(alert_shutdown_fn shutdown) { g_alert_shutdown = shutdown; }

void __MACIBM_alert(int close_to, const std::string& C_string1, const std::string& C_string2,
                    const std::string& C_string3, const std::string& C_string4, int type,
                    const char* file, int line) {
  alert_report_struct report{close_to, {C_string1, C_string2, C_string3, C_string4}, type,
                             file ? file : "", line};
  if (g_alert_display) {
    g_alert_display(report);
  } else {
    std::fprintf(stderr, "%s\n\n%s\n\n%s\n\n%s\n", C_string1.c_str(), C_string2.c_str(),
                 C_string3.c_str(), C_string4.c_str());
  }
  if (type == ALERT_FATAL) {
    if (g_alert_shutdown) g_alert_shutdown();
    std::abort();
  }
}
