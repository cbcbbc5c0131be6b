// The panel loop: each pass that shows the instrument panel walks the user's aircraft's 300
// instrument slots in order, makes each one the current instrument (position, scale, side, bus,
// power, art-layer sizes; core/hl_types.h) and hands it to the handler of its type.
//
// The renderer calls APP_update_panel through render_hooks.update_panel, at the start of a pass
// that needs the panel as the 3-D cockpit's texture, or at its end over the finished scene in the
// forward panel view. Handlers in panel/avionics and the legacy panel are reached through
// panel/panel_hooks.h. Main thread only; commands from keys, joysticks and the network reach the
// handlers between passes and then find the no-instrument state.
#pragma once

// 1 when this pass draws the panel for a 3-D cockpit texture rather than flat on the screen; hot
// spots are dead then. Set by each APP_update_panel, kept between calls.
extern int is_3dc;

// Draws and operates the whole panel of aircraft 0 once. A legacy-art aircraft is handed whole to
// the legacy loop. The drawing origin (mnw.win_x, mnw.win_y) is the caller's again on return and
// the current-instrument state is the no-instrument state. A slot type outside -1..653 (the
// aircraft reader makes them -1; only a program fault gets here) raises the fatal alert "Bad
// instrument type!".
void APP_update_panel();

// Makes slot `slot` (0..299) the current instrument; slot < 0 sets the no-instrument state (index
// 0, type -1, size 1, pilot side, main bus, the three power flags from the main bus's avionics; the
// layer sizes stay). A type that needs no power runs with all three power flags 0, and so does a
// powered one whose slot has failed (failure item 26 + slot). The layer sizes come from the texture
// manager's references 642 + 300 x L + slot.
void set_cur_ins(int slot);

// Once-per-frame gate for the panel's shared animations (filters, blinkers, timers): 1 the first
// time it is asked with a given mnw.real_time, which it then stores in *stamp; 0 for every later
// ask in the same frame, however many passes draw the panel. Start a stamp at -1.
int PANEL_new_frame(float* stamp);
