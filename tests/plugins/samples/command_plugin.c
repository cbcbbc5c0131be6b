/* A sample plug-in with a menu and a key: the menu "Sample" on the menu bar has the item
   "Say hello", which has the simulator speak; F8 runs the simulator's pause command. */
#include <stddef.h>

#include "corvessa_plugin.h"

#define HAS_MEMBER(host, member) \
  ((size_t)(host)->struct_size >= offsetof(cv_host, member) + sizeof((host)->member))

#define KEY_F8 119
#define COMMAND_PAUSE 0

static const cv_host* g_host;
static int g_menu = -1;

static void say_hello(int32_t code, void* self) {
  (void)code;
  (void)self;
  char text[] = "hello from a plug-in";
  g_host->sim->AVPISpeakString_f(text);
}

static void pause_key(int virtual_key, void* self) {
  (void)virtual_key;
  (void)self;
  g_host->sim->AVPICommandKeyStroke_f(COMMAND_PAUSE);
}

static int command_start(const cv_host* host, void* self) {
  (void)self;
  if (!HAS_MEMBER(host, hot_key)) return 0;
  g_host = host;
  char title[] = "Sample";
  g_menu = host->sim->AVPICreateMenu_f(0, 0, title);
  if (g_menu < 0) return 0;
  if (host->menu_item(g_menu, "Say hello", say_hello, NULL) == 0 ||
      !host->hot_key(KEY_F8, pause_key, NULL)) {
    host->sim->AVPIDestroyMenu_f(g_menu);
    g_menu = -1;
    return 0;
  }
  return 1;
}

static void command_stop(void* self) {
  (void)self;
  if (g_menu >= 0) g_host->sim->AVPIDestroyMenu_f(g_menu);
  g_menu = -1;
}

static const cv_plugin_info g_info = {
    CV_PLUGIN_ABI, sizeof(cv_plugin_info), "command sample", command_start, command_stop, NULL,
    NULL};

__attribute__((visibility("default"))) const cv_plugin_info* cv_plugin_entry(void) {
  return &g_info;
}
