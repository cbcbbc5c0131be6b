/* A stub plug-in manager: answers as its control record says and records every call. Built in
   several forms, each leaving out one export (STUB_WITHOUT_<ENTRY>). */
#include <dlfcn.h>
#include <math.h>
#include <stddef.h>
#include <string.h>

#include "tests/plugins/stubs/stub_control.h"

#define EXPORT __attribute__((visibility("default")))

/* The one record of this library, zeroed at load. The constructor then sets the defaults that are
   not zero, and the test reads and changes it through stub_control. */
static stub_control_struct g_control;
static int g_registers;

/* Appends one call to the record. Once STUB_MAX_CALLS entries are used, further calls are dropped
   silently, so ncalls is at most 4096 and the array is not overrun. */
static void note(int what, int a, int b, int c) {
  if (g_control.ncalls >= STUB_MAX_CALLS) return;
  stub_call_struct* k = &g_control.calls[g_control.ncalls++];
  k->what = what;
  k->a = a;
  k->b = b;
  k->c = c;
}

/* The test's function is looked up at run time instead of being linked, so the library also loads
   into a program that does not export it; then nothing is noted. */
static void life(const char* what) {
  stub_life_note_fn f = (stub_life_note_fn)dlsym(RTLD_DEFAULT, "TEST_stub_life_note");
  if (f) f(what);
}

/* Runs while the library is being loaded, before a caller can reach stub_control, so these
   defaults cannot overwrite what a test sets. By default the hooks that use answer or draw_answer
   return 1. */
__attribute__((constructor)) static void stub_loaded(void) {
  g_control.revision = AVPI_REVISION;
  g_control.answer = 1;
  for (int k = 0; k < 32; ++k) g_control.draw_answer[k] = 1;
  life("manager loaded");
}
__attribute__((destructor)) static void stub_unloaded(void) { life("manager unloaded"); }

/* The pointer leads into the library's own static storage, so it must not be used after the
   library is unloaded. */
EXPORT stub_control_struct* stub_control(void) { return &g_control; }

#ifndef STUB_WITHOUT_INIT
EXPORT int AVPIInitializePlugins(char* folder, AVPIHooks* table) {
  note(STUB_INIT, 0, 0, 0);
  /* At most AVPI_TEXT_BUFFER - 1 bytes are copied; the record starts zeroed, so the last byte
     still ends a folder name that fills the buffer. */
  strncpy(g_control.init_folder, folder, AVPI_TEXT_BUFFER - 1);
  g_control.init_seen_version = table->version;
  g_control.init_seen_size = table->structSize;
  /* Taken at this moment to show the order of calls: it holds how many accessors were registered
     before initialisation. */
  g_control.init_registers_before = g_registers;
  /* Reads the table as a plain array of 51 function pointers starting at AVPIGetScreenSize_f. This
     relies on those members lying next to each other; a changed table layout needs a changed count
     here. */
  void (**slot)(void) = (void (**)(void))((char*)table + offsetof(AVPIHooks, AVPIGetScreenSize_f));
  int n = 0;
  for (int k = 0; k < 51; ++k) n += slot[k] != NULL;
  g_control.init_nonnull_slots = n;
  return g_control.revision;
}
#endif

#ifndef STUB_WITHOUT_SHUTDOWN
EXPORT void AVPIShutdownPlugins(void) {
  note(STUB_SHUTDOWN, 0, 0, 0);
  life("manager shutdown");
}
#endif

#ifndef STUB_WITHOUT_DRAWING
EXPORT int AVPIDoDrawingHook(int kind) {
  note(STUB_DRAW, kind, 0, 0);
  /* A kind outside 0 to 31 answers 1 without touching the array. */
  return kind >= 0 && kind < 32 ? g_control.draw_answer[kind] : 1;
}
#endif

#ifndef STUB_WITHOUT_MOUSE
EXPORT int AVPIMouseClickHook(int x, int y, int down) {
  note(STUB_MOUSE, x, y, down);
  return g_control.answer;
}
#endif

#ifndef STUB_WITHOUT_KEY
EXPORT int AVPIKeyPressHook(int32_t message, int32_t vkey, int32_t data) {
  note(STUB_KEY, message, vkey, data);
  return g_control.answer;
}
#endif

#ifndef STUB_WITHOUT_EVENT
EXPORT int AVPIEventHook(int type, float elapsed, float f0, int32_t f1, int32_t f2) {
  (void)elapsed;
  (void)f0;
  (void)f2;
  /* Only the type and f1 are kept, as a and b; the elapsed time, f0 and f2 leave no trace in the
     record. */
  note(STUB_EVENT, type, f1, 0);
  return g_control.answer;
}
#endif

#ifndef STUB_WITHOUT_CAMERA
EXPORT int AVPICameraHook(float* x, float* y, float* z, float* the, float* psi, float* phi,
                          float* zoom) {
  note(STUB_CAMERA, 0, 0, 0);
  /* Tested first, so it wins over camera_set. Only the and x are written; the other five values
     stay as the caller had them. */
  if (g_control.nan_camera) {
    *the = NAN;
    *x = INFINITY;
    return 0;
  }
  if (g_control.camera_set) {
    /* The order here fixes the meaning of camera[0] to camera[6]: x, y, z, the, psi, phi, zoom. */
    float* v[7] = {x, y, z, the, psi, phi, zoom};
    for (int k = 0; k < 7; ++k) *v[k] = g_control.camera[k];
    return 0;
  }
  return g_control.answer;
}
#endif

#ifndef STUB_WITHOUT_REGISTER
EXPORT int AVPIRegisterDataAccessor(char* name, int type, int writable, AVPIGetInt_fn get_int,
                                    AVPISetInt_fn set_int, AVPIGetFloat_fn get_float,
                                    AVPISetFloat_fn set_float, AVPIGetDouble_fn get_double,
                                    AVPISetDouble_fn set_double, AVPIGetIntArray_fn get_ints,
                                    AVPISetIntArray_fn set_ints, AVPIGetFloatArray_fn get_floats,
                                    AVPISetFloatArray_fn set_floats, AVPIGetBytes_fn get_bytes,
                                    AVPISetBytes_fn set_bytes, void* read_ref, void* write_ref) {
  (void)name, (void)get_int, (void)set_int, (void)get_float, (void)set_float, (void)get_double;
  (void)set_double, (void)get_ints, (void)set_ints, (void)get_floats, (void)set_floats;
  (void)get_bytes, (void)set_bytes, (void)read_ref, (void)write_ref;
  /* Counted apart from the call list because AVPIInitializePlugins reports it, and it goes on
     counting when the list is full. */
  ++g_registers;
  note(STUB_REGISTER, type, writable, 0);
  return 1;
}
#endif

/* Present in each built form and not recorded; it answers 0 whatever the reference. */
EXPORT int AVPIUnregisterDataAccessor(void* ref) {
  (void)ref;
  return 0;
}

#ifndef STUB_WITHOUT_MENU
EXPORT int AVPIMenuHook(int code) {
  note(STUB_MENU, code, 0, 0);
  return g_control.answer;
}
#endif

#ifndef STUB_WITHOUT_CHECK
EXPORT int AVPICheckMenuHook(int menu, int item, int* checked) {
  note(STUB_CHECK, menu, item, 0);
  /* The check mark is written only with an answer of 0; otherwise the caller's value is left
     alone. */
  if (!g_control.answer) *checked = 1;
  return g_control.answer;
}
#endif

#ifndef STUB_WITHOUT_ENABLED
EXPORT int AVPIMenuItemEnabled(int menu, int item) {
  note(STUB_ENABLED, menu, item, 0);
  return g_control.answer;
}
#endif

#ifndef STUB_WITHOUT_PLANES
EXPORT int AVPIGetNumberPlanesToHandle(int max, int loading) {
  note(STUB_PLANES, max, loading, 0);
  /* The separate flag lets a test answer 0 or a negative number on purpose; without it the stub
     accepts the offered maximum. */
  return g_control.planes_answer_set ? g_control.planes_answer : max;
}
#endif

#ifndef STUB_WITHOUT_NAME_PATH
EXPORT void AVPIUpdatePlaneNameAndPath(int slot, char* name, char* path) {
  (void)name;
  note(STUB_NAME_PATH, slot, 0, 0);
  if (g_control.long_path) memset(path, 'x', AVPI_TEXT_BUFFER); /* no terminator */
  /* Comes after the long_path fill and replaces it when both are set. The whole buffer is copied,
     not just the text up to a terminator. */
  if (g_control.new_path_set) memcpy(path, g_control.new_path, AVPI_TEXT_BUFFER);
}
#endif
