// The flight model's calls into the program that runs it.
#include "flightmodel/fm_hooks.h"

namespace {

void fmh_no_key(int, int) {}
void fmh_no_dashbool(int, int) {}
void fmh_no_start(int, int) {}

// Swaps null entries for the empty functions, so callers need no null test.
fm_hooks_struct fmh_filled(const fm_hooks_struct& h) {
  fm_hooks_struct r;
  r.key_command = h.key_command ? h.key_command : fmh_no_key;
  r.dashbool = h.dashbool ? h.dashbool : fmh_no_dashbool;
  r.init_flt_0 = h.init_flt_0 ? h.init_flt_0 : fmh_no_start;
  return r;
}

fm_hooks_struct fmh_bound = fmh_filled(fm_hooks_struct());

}  // namespace

// Replaces the whole set: an entry left null here drops the hook bound earlier.
void FM_set_hooks(const fm_hooks_struct& hooks) { fmh_bound = fmh_filled(hooks); }

const fm_hooks_struct& FM_hooks() { return fmh_bound; }
