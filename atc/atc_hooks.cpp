// The controller dialogue's calls into the simulator.
#include "atc/atc_hooks.h"

#include "aircraft/files/acf_defaults.h"

namespace {

int atch_no_load(int) { return 0; }
void atch_no_place(int, float, float, float, float, float, float, float) {}
void atch_default_tanker(std::string* path, float* v_ktas, float* alt_ft) {
  if (path) *path = ACF_TANKER_AIRCRAFT;
  if (v_ktas) *v_ktas = 400.0f;
  if (alt_ft) *alt_ft = 25000.0f;
}

// Works on a copy and replaces only the null entries, so a partly bound record keeps its own calls
// and takes defaults for the rest.
atc_hooks_struct atch_filled(const atc_hooks_struct& h) {
  atc_hooks_struct r = h;
  if (!r.load_aircraft) r.load_aircraft = atch_no_load;
  if (!r.place_aircraft) r.place_aircraft = atch_no_place;
  if (!r.tanker_settings) r.tanker_settings = atch_default_tanker;
  return r;
}

atc_hooks_struct atch_given;  // as the program bound it: null entries are the unbound ones
// Filled from an empty record, so ATC_hooks returns callable defaults even when ATC_set_hooks has
// not run.
atc_hooks_struct atch_bound = atch_filled(atc_hooks_struct());

}  // namespace

void ATC_set_hooks(const atc_hooks_struct& hooks) {
  atch_given = hooks;
  atch_bound = atch_filled(hooks);
}

const atc_hooks_struct& ATC_hooks() { return atch_bound; }

std::vector<hook_entry_struct> ATC_hook_entries() {
  std::vector<hook_entry_struct> out;
// Tests atch_given, not atch_bound: the filled record has no null entries, so it would report each
// hook as bound.
#define ATCH_ENTRY(ret, name, params) out.push_back({"atc", #name, atch_given.name != nullptr});
  ATC_HOOK_ENTRIES(ATCH_ENTRY)
#undef ATCH_ENTRY
  return out;
}
