/* A sample plug-in: counts the simulator's events by type, and says so in the log when it starts
   and when it stops. */
#include <stdio.h>

#include "corvessa_plugin.h"

/* Types 0 to 7 each have their own counter; a type outside that range is counted in g_other. */
#define EVENT_TYPES 8

static const cv_host* g_host;
static int g_counts[EVENT_TYPES];
static int g_other;
/* Stays -1 until an AVPI_EVENT_PLANE_LOADED event arrives, so the stop line can tell "none seen"
   from slot 0. */
static int g_last_slot = -1;

static int events_start(const cv_host* host, void* self) {
  (void)self;
  /* events_stop is handed no host, so it can only log through the pointer kept here. */
  g_host = host;
  /* Statics outlive a stop, so a second start in the same loaded library must clear the counts
     itself. */
  for (int k = 0; k < EVENT_TYPES; ++k) g_counts[k] = 0;
  g_other = 0;
  host->log("events sample started");
  return 1;
}

static void events_stop(void* self) {
  (void)self;
  char line[CV_PLUGIN_TEXT_MIN];
  snprintf(line, sizeof(line),
           "events sample stopped: frame %d command %d crash %d aircraft %d (last slot %d) "
           "flight %d region %d count %d other %d",
           g_counts[0], g_counts[1], g_counts[2], g_counts[3], g_last_slot, g_counts[4],
           g_counts[6], g_counts[7], g_other);
  g_host->log(line);
}

static void events_event(int type, float elapsed_s, int32_t slot, void* self) {
  (void)elapsed_s;
  (void)self;
  /* The range test keeps an unexpected type, such as -1 or 8, from writing outside g_counts. */
  if (type >= 0 && type < EVENT_TYPES)
    ++g_counts[type];
  else
    ++g_other;
  if (type == AVPI_EVENT_PLANE_LOADED) g_last_slot = slot;
}

static const cv_plugin_info g_info = {
    CV_PLUGIN_ABI, sizeof(cv_plugin_info), "events sample", events_start, events_stop, events_event,
    NULL};

__attribute__((visibility("default"))) const cv_plugin_info* cv_plugin_entry(void) {
  return &g_info;
}
