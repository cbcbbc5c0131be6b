/* A plug-in whose start declines: the manager must unload it. */
#include "corvessa_plugin.h"

static int declining_start(const cv_host* host, void* self) {
  (void)host;
  (void)self;
  return 0;
}
static void declining_stop(void* self) { (void)self; }

static const cv_plugin_info g_info = {
    CV_PLUGIN_ABI, sizeof(cv_plugin_info), "declining", declining_start, declining_stop, NULL,
    NULL};

__attribute__((visibility("default"))) const cv_plugin_info* cv_plugin_entry(void) {
  return &g_info;
}
