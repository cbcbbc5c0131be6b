// The noting panel hook record.
#include "tests/support/panel/panel_hook_recorder.h"

#include "tests/support/call_record.h"

namespace {

// Builds a table of hook functions at compile time: one pass over the entry list makes the name
// strings, a second fills each pointer with a call function whose parameters are deduced from that
// pointer's type.
template <const char* Name, class F>
struct phr_noting;
template <const char* Name, class... A>
struct phr_noting<Name, void (*)(A...)> {
  static void call(A... a) { STANDIN_note(Name, {static_cast<double>(a)...}); }
};

#define PHR_NAME(ret, name, params) constexpr char phr_name_##name[] = "panel." #name;
PANEL_HOOK_ENTRIES(PHR_NAME)
#undef PHR_NAME

}  // namespace

panel_hooks_struct PANELT_noting_hooks() {
  panel_hooks_struct h;
#define PHR_FILL(ret, name, params) h.name = phr_noting<phr_name_##name, decltype(h.name)>::call;
  PANEL_HOOK_ENTRIES(PHR_FILL)
#undef PHR_FILL
  return h;
}
