/* A plug-in built for another revision of the plug-in interface: refused. */
#include "corvessa_plugin.h"

static int old_start(const cv_host* host, void* self) {
  host->log("the old plug-in must not start");
  (void)self;
  return 1;
}
static void old_stop(void* self) { (void)self; }

static const cv_plugin_info g_info = {
    CV_PLUGIN_ABI + 1, sizeof(cv_plugin_info), "old", old_start, old_stop, NULL, NULL};

__attribute__((visibility("default"))) const cv_plugin_info* cv_plugin_entry(void) {
  return &g_info;
}
