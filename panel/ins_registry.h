// The instrument-type registry: one row per type 0..653 holding the type's facts (name, family,
// power, counters, legacy handler; core/ins_types.h), the handler the panel loop runs for it
// and its art-contract row (panel/art_contract.h). The panel loop dispatches through it, and tests
// check its invariants instead of writing the mapping again. Built on first use; read-only after.
// Main thread.
#pragma once

#include "core/ins_types.h"
#include "panel/art_contract.h"
#include "panel/panel_pass.h"

// A family's handler: draws and operates the slot `ctx` with the pass's counter(s) of the row
// (null when the row names none). Wrap counters are moved on by the loop after the handler;
// engine counters are moved by the handler (get_next_eng) before use.
using ins_handler_fn = void (*)(const ins_ctx_struct& ctx, int* counter, int* counter2);

struct ins_registry_row_struct {
  const ins_type_row_struct* facts;
  ins_handler_fn handler;  // null: the panel loop draws nothing live for the type
  ins_counter_info_struct counter;  // how facts->counter moves through a pass
  const ins_art_struct* art;
};

// The row of `type`, 0..653 (the caller checks the range).
const ins_registry_row_struct& INS_registry(int type);

// The handler the panel loop runs for every type of `family`; null for the families it draws
// nothing for (the baked background, the head-up display).
ins_handler_fn INS_family_handler(ins_family_enum family);

// The per-pass counters, each at its start: 0, or -1 for the engine counters moved before use.
struct ins_pass_counters_struct {
  int v[CTR_COUNT];
  ins_pass_counters_struct();
};

// Moves counter `c` on after its slot's handler ran, by its kind; `engines` is the aircraft's
// engine count (0..8; an engineless aircraft's engine wraps count to the 8 engines the engine
// data hold).
void INS_counter_advance(const ins_counter_info_struct& info, int* c, int engines);
