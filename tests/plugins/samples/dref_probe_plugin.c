/* A probe plug-in for the manager's dataref calls: it keeps the host it is given and lets the
   test that loaded it (through the same library, opened again) ask the host by name and handle. */
#include "corvessa_plugin.h"

static const cv_host* g_host;

static int probe_start(const cv_host* host, void* self) {
  (void)self;
  if (host->struct_size < (int32_t)sizeof(cv_host)) return 0;
  g_host = host;
  return 1;
}
static void probe_stop(void* self) {
  (void)self;
  g_host = 0;
}

static const cv_plugin_info g_info = {CV_PLUGIN_ABI, sizeof(cv_plugin_info), "dref probe",
                                      probe_start,   probe_stop,             NULL,
                                      NULL};

__attribute__((visibility("default"))) const cv_plugin_info* cv_plugin_entry(void) {
  return &g_info;
}
/* The host the manager handed over, or null before start and after stop. */
__attribute__((visibility("default"))) const cv_host* dref_probe_host(void) { return g_host; }
