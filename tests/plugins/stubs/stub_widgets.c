/* A stub widget library: exports nothing the simulator uses; notes its loading and unloading. */
#include <dlfcn.h>

#include "tests/plugins/stubs/stub_control.h"

static void life(const char* what) {
  stub_life_note_fn f = (stub_life_note_fn)dlsym(RTLD_DEFAULT, "TEST_stub_life_note");
  if (f) f(what);
}

__attribute__((constructor)) static void widgets_loaded(void) { life("widgets loaded"); }
__attribute__((destructor)) static void widgets_unloaded(void) { life("widgets unloaded"); }
