/* A sample plug-in that reads and writes the simulator's state by name: every frame it reads the
   indicated airspeed and NAV 1's frequency and tunes COM 1's standby to that frequency; once it
   tries to write the read-only "has sound" flag. Its counts go to the log when it stops. */
#include <stdio.h>

#include "corvessa_plugin.h"

static const cv_host* g_host;
static int32_t g_ias, g_nav1, g_com1_stdby, g_has_sound, g_unknown;
static int g_found, g_frames, g_readings, g_refused, g_tried, g_last_nav1;
static float g_last_ias;

static int datarefs_start(const cv_host* host, void* self) {
  (void)self;
  g_host = host;
  if (host->struct_size < (int32_t)sizeof(cv_host)) return 0;
  g_ias = host->dref_find("sim/flightmodel/position/indicated_airspeed");
  g_nav1 = host->dref_find("sim/cockpit/radios/nav1_freq_hz");
  g_com1_stdby = host->dref_find("sim/cockpit/radios/com1_stdby_freq_hz");
  g_has_sound = host->dref_find("sim/operation/sound/has_sound");
  g_unknown = host->dref_find("sim/no/such/dataref");
  g_found = (g_ias != 0) + (g_nav1 != 0) + (g_com1_stdby != 0) + (g_has_sound != 0);
  g_frames = g_readings = g_refused = g_tried = 0;
  char line[CV_PLUGIN_TEXT_MIN];
  snprintf(line, sizeof(line), "datarefs sample started: found %d unknown %d", g_found,
           (int)g_unknown);
  host->log(line);
  return 1;
}

static void datarefs_stop(void* self) {
  (void)self;
  char line[CV_PLUGIN_TEXT_MIN];
  snprintf(line, sizeof(line),
           "datarefs sample stopped: frames %d readings %d nav1 %d com1 standby %d "
           "has_sound write refused %d",
           g_frames, g_readings, g_last_nav1, g_host->dref_get_int(g_com1_stdby), g_refused);
  g_host->log(line);
}

static void datarefs_event(int type, float elapsed_s, int32_t slot, void* self) {
  (void)elapsed_s;
  (void)slot;
  (void)self;
  if (type != AVPI_EVENT_FRAME) return;
  ++g_frames;
  g_last_ias = g_host->dref_get_float(g_ias);
  g_last_nav1 = g_host->dref_get_int(g_nav1);
  if (g_last_ias == g_last_ias) ++g_readings;
  g_host->dref_set_int(g_com1_stdby, g_last_nav1);
  if (!g_tried) {
    g_tried = 1;
    if (!g_host->dref_set_int(g_has_sound, 0)) ++g_refused;
  }
}

static const cv_plugin_info g_info = {CV_PLUGIN_ABI,  sizeof(cv_plugin_info), "datarefs sample",
                                      datarefs_start, datarefs_stop,          datarefs_event,
                                      NULL};

__attribute__((visibility("default"))) const cv_plugin_info* cv_plugin_entry(void) {
  return &g_info;
}
