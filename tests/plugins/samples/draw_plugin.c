/* A sample plug-in that draws: after the simulator's 2-D overlay it puts a translucent dark box
   with the word "sample" in white on the screen. */
#include <stddef.h>

#include "corvessa_plugin.h"

#define HAS_MEMBER(host, member) \
  ((size_t)(host)->struct_size >= offsetof(cv_host, member) + sizeof((host)->member))

static const cv_host* g_host;

static int draw_overlay(int kind, void* self) {
  (void)kind;
  (void)self;
  float white[3] = {1.0f, 1.0f, 1.0f};
  char text[] = "sample";
  g_host->sim->AVPIDrawTranslucentDarkBox_f(100, 100, 300, 60);
  g_host->sim->AVPIDrawString_f(white, 110, 75, text, NULL, 0);
  return 1;
}

static int draw_start(const cv_host* host, void* self) {
  (void)self;
  if (!HAS_MEMBER(host, draw_callback)) return 0;
  g_host = host;
  return host->draw_callback(AVPI_DRAW_AFTER_OVERLAY, draw_overlay, NULL);
}

static void draw_stop(void* self) { (void)self; }

static const cv_plugin_info g_info = {
    CV_PLUGIN_ABI, sizeof(cv_plugin_info), "draw sample", draw_start, draw_stop, NULL, NULL};

__attribute__((visibility("default"))) const cv_plugin_info* cv_plugin_entry(void) {
  return &g_info;
}
