// The panel loop: each pass that shows the instrument panel walks the user's aircraft's 300
// instrument slots in order, builds each slot's context record (type, slot, scale, side, bus,
// power, origin; panel/panel_pass.h), makes it the current instrument and runs the handler the
// instrument-type registry (panel/ins_registry.h) names for its type.
//
// The renderer calls APP_update_panel through render_hooks.update_panel, at the start of a pass
// that needs the panel as the 3-D cockpit's texture, or at its end over the finished scene in the
// forward panel view. Handlers in panel/avionics and the legacy panel are reached through
// panel/panel_hooks.h. Main thread only; commands from keys, joysticks and the network reach the
// handlers between passes and then find the no-instrument state.
#pragma once

#include "panel/ins_registry.h"
#include "panel/panel_pass.h"

// Draws and operates the whole panel of aircraft 0 once. A legacy-art aircraft is handed whole to
// the legacy loop. The drawing origin (mnw.win_x, mnw.win_y) is the caller's again on return and
// the current-instrument state is the no-instrument state. A slot type outside -1..653 (the
// aircraft reader makes them -1; only a program fault gets here) raises the fatal alert "Bad
// instrument type!".
void APP_update_panel();

// One slot's turn in a pass: runs `row.handler` (never null here) on the slot's context with the
// row's counters, which the loop moves on afterwards.
using panel_dispatch_fn = void (*)(const ins_registry_row_struct& row, const ins_ctx_struct& ctx,
                                   int* counter, int* counter2);
// The pass of APP_update_panel with `dispatch` running each slot's handler: a test passes one
// that watches what the registry hands each slot and then runs the handler.
void PANEL_pass(panel_dispatch_fn dispatch);
