/* What a plug-in for Aviorna compiles against (C, usable from C++).

   A plug-in is a shared library dropped into the installation's "Resources/plugins/" folder with
   a name ending ".so". The plug-in manager loads every such library at start-up, in name order,
   and asks each for its description through the one function it must export:

       const cv_plugin_info* cv_plugin_entry(void);

   The record it returns must live as long as the library (a static). The manager refuses a
   plug-in whose `abi` is not CV_PLUGIN_ABI or whose `struct_size` is smaller than
   sizeof(cv_plugin_info), and unloads one whose `start` returns 0. At most CV_PLUGIN_MAX are
   loaded.

   Every callback runs on the simulator's main thread, inside the simulator's own frame: a
   plug-in must return promptly and must not keep the thread. A plug-in runs in the simulator's
   process with the user's rights; what it passes back is still checked, and a bad value gets a
   logged refusal.

   Buffers: every path or aircraft name the simulator writes into a plug-in's buffer needs
   AVPI_TEXT_BUFFER (500) bytes; CV_PLUGIN_TEXT_MIN below is the size to allocate. Navaid and
   flight-plan identifiers need AVPI_NAV_ID_BUFFER (16), navaid names AVPI_NAV_NAME_BUFFER (256)
   and the region flag AVPI_NAV_REG_BUFFER (2) bytes. Texts a plug-in passes in are read up to
   their terminator and cut at AVPI_TEXT_BUFFER - 1 characters. */
#ifndef CORVESSA_PLUGIN_H
#define CORVESSA_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

#include "avpi_abi.h"

#ifdef __cplusplus
extern "C" {
#endif

#define CV_PLUGIN_ABI 1
#define CV_PLUGIN_MAX 64
/* The least size of a buffer a plug-in passes for a text the simulator writes. */
#define CV_PLUGIN_TEXT_MIN 512

/* The manager's services. Later revisions append members; a plug-in reads a member only when
   `struct_size` covers it. */
typedef struct cv_host {
  int32_t struct_size;
  /* The simulator's callback table: plug-ins call its 51 functions directly. */
  const AVPIHooks* sim;
  /* Writes one line to the simulator's log ("Error.out"), prefixed with the plug-in's file
     name; lines longer than 499 characters are cut. */
  void (*log)(const char* line);

  /* Datarefs: the simulator's named values. A handle (from dref_find; 0 = no such name) is
     checked on every call; a bad handle, a type the dataref does not have, or a write to a
     read-only one is refused (logged once per handle and reason): getters then answer 0,
     setters 0 (1 when the value was passed on). Array calls take a first index and a count;
     a null `out` answers the dataref's length. `out` must hold `max` values. */
  int32_t (*dref_find)(const char* name);
  int (*dref_types)(int32_t h);    /* AVPI_TYPE_* bits */
  int (*dref_writable)(int32_t h); /* 1 when it takes writes */
  int (*dref_get_int)(int32_t h);
  float (*dref_get_float)(int32_t h);
  double (*dref_get_double)(int32_t h);
  int (*dref_set_int)(int32_t h, int value);
  int (*dref_set_float)(int32_t h, float value);
  int (*dref_set_double)(int32_t h, double value);
  int32_t (*dref_get_ints)(int32_t h, int* out, int offset, int max);
  int32_t (*dref_get_floats)(int32_t h, float* out, int offset, int max);
  int32_t (*dref_get_bytes)(int32_t h, void* out, int offset, int max);
  int (*dref_set_ints)(int32_t h, const int* in, int offset, int count);
  int (*dref_set_floats)(int32_t h, const float* in, int offset, int count);
  int (*dref_set_bytes)(int32_t h, const void* in, int offset, int count);

  /* Drawing: `fn` is called whenever the simulator reaches drawing kind `kind` (AVPI_DRAW_*,
     1..20), after the callbacks of the plug-ins loaded before this one; a 0 from any of them
     skips the simulator's own drawing of that kind. Answers 1 when registered, 0 when refused
     (no function, a kind that is never raised, too many registrations). */
  int (*draw_callback)(int kind, int (*fn)(int kind, void* self), void* self);

  /* Menus: appends an item titled `title` (cut to 39 characters) to the plug-in menu
     `menu_index` (made with sim->AVPICreateMenu_f) and calls `fn` with the item's code when the
     user picks it; the simulator then does nothing else with the pick. Answers the item's code
     (negative), or 0 when refused: no function or title, no such plug-in menu, a full menu, or a
     code another plug-in already owns. */
  int32_t (*menu_item)(int menu_index, const char* title, void (*fn)(int32_t code, void* self),
                       void* self);
  /* The check box of an item this plug-in owns: -1 none, 0 empty, 1 ticked. Answers 1 when set,
     0 for a code the plug-in does not own. */
  int (*menu_check)(int32_t code, int state);

  /* Keys: takes the key with virtual-key code `virtual_key` (the platform's codes: letters and
     digits their upper-case ASCII, F1..F12 112..123): its key-down calls `fn` and neither its
     key-down nor its key-up reaches the simulator. Answers 1 when taken, 0 when refused (no
     function, a code outside 1..255, a key another plug-in took). */
  int (*hot_key)(int virtual_key, void (*fn)(int virtual_key, void* self), void* self);
} cv_host;

typedef struct cv_plugin_info {
  int32_t abi;         /* CV_PLUGIN_ABI */
  int32_t struct_size; /* sizeof(cv_plugin_info) */
  const char* name;    /* shown in the log; need not be unique */
  /* Called once after loading; nonzero keeps the plug-in loaded. `host` stays valid until
     `stop` returns. */
  int (*start)(const cv_host* host, void* self);
  /* Called once at the simulator's exit, in the reverse order of the starts. */
  void (*stop)(void* self);
  /* Optional (null): told every event (AVPI_EVENT_*), with the simulator's elapsed time in
     seconds and, for AVPI_EVENT_PLANE_LOADED, the aircraft slot. */
  void (*event)(int type, float elapsed_s, int32_t slot, void* self);
  void* self; /* passed back to every callback */
} cv_plugin_info;

typedef const cv_plugin_info* (*cv_plugin_entry_fn)(void);

#ifdef __cplusplus
}
#endif

#endif
