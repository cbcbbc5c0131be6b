// The panel pass's state: the current instrument's context record, the 3-D cockpit flag and the
// once-per-frame gate. Every instrument handler may read it; it needs nothing else of the panel.
//
// The loop hands each handler the record of its slot; the current-instrument globals of
// core/hl_types.h (ins_index, ins_type, ins_size, ins_copi01, ins_emer01, ins_esys, ins_avio,
// ins_ac, the layer sizes) and the drawing origin mnw.win_x/win_y stay the loop's mirror of that
// record for the code that reads them (commands between passes, the HUD, the legacy panel).
// Main thread only.
#pragma once

// 1 when this pass draws the panel for a 3-D cockpit texture rather than flat on the screen; hot
// spots are dead then. Set by each APP_update_panel, kept between calls.
extern int is_3dc;

// One slot as its handler sees it.
struct ins_ctx_struct {
  int type = -1;       // instrument type 0..653
  int slot = 0;        // 0..299
  float size = 1.0f;   // scale: 1 draws the art at its own pixel size
  float x = 0, y = 0;  // the slot's centre, screen pixels: the drawing origin
  int copi01 = 0;      // copilot side
  int emer01 = 0;      // emergency bus
  int esys = 0, avio = 0, ac = 0;  // power: bus, avionics, AC; all 0 for an unpowered type
  int is_3dc = 0;      // the pass draws the 3-D cockpit's texture
};

// The record of slot `slot` (0..299) of aircraft 0: type, scale, side, bus and power. A type that
// needs no power gets all three power flags 0, and so does a powered one whose slot has failed
// (failure item 26 + slot). The origin is 0, 0 and is_3dc the current flag.
ins_ctx_struct PANEL_slot_ctx(int slot);

// Mirrors `ctx` into the current-instrument globals, reads the slot's four art-layer sizes from
// the texture manager (references 642 + 300 x L + slot) and moves the drawing origin to ctx.x,
// ctx.y.
void PANEL_make_current(const ins_ctx_struct& ctx);

// Makes slot `slot` (0..299) the current instrument as PANEL_make_current does, the origin left as
// it is; slot < 0 sets the no-instrument state (index 0, type -1, size 1, pilot side, main bus, the
// three power flags from the main bus's avionics; the layer sizes stay).
void set_cur_ins(int slot);

// Once-per-frame gate for the panel's shared animations (filters, blinkers, timers): 1 the first
// time it is asked with a given mnw.real_time, which it then stores in *stamp; 0 for every later
// ask in the same frame, however many passes draw the panel. Start a stamp at -1.
int PANEL_new_frame(float* stamp);
