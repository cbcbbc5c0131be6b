// The legacy panel's drawing and click primitives: needles, knob and switch art, compass cards
// and click boxes. Each draws one quad from a legacy art sheet (cuts in old_art.h) through the
// panel's drawing seam, or tests the mouse against a box of the current instrument. They read the
// current-instrument globals (ins_type, ins_size) and the origin (mnw.win_x, mnw.win_y) that the
// legacy loop sets, and keep nothing between calls. Main thread, inside the panel pass.
#pragma once

// One piece of knob art: centre (s, t) and size w x h in sheet pixels, its palette entry and the
// upward shift of the drawn piece in screen pixels (engage buttons only).
struct old_cut_struct {
  float s, t, w, h;
  int col;
  float shift;
};

// The art of instrument type `type` in `state`; false (nothing written) when it has none.
bool OLD_handle_cut(int type, int state, old_cut_struct* cut);

// The sheets for the cockpit lighting: 351 / 353 while the cockpit lights are on, else 350 / 352.
int near_tex();
int lin_tex();

// One textured quad of sheet `ref` over the screen rectangle (x1, y1)..(x2, y2) (the origin already
// added, under the current matrix), texture s1..s2 x t1..t2 (fractions of the sheet), palette entry
// `col` at `alpha`, with blend mode `blend` of the shell's state setter. The shell's own 2-D quad
// adds the origin itself; this one takes the place as given, like the needles and knobs.
void OLD_plot_quad(int ref, int col, float alpha, int blend, float x1, float y1, float x2, float y2,
                   float s1, float t1, float s2, float t2);

// Needle style `style` (0..68; any other draws nothing) pivoting at (x, y) in unscaled instrument
// units (scaled here by ins_size), turned `angle` degrees clockwise from straight up. Self-lit
// styles draw in palette entry 43, others in 0; opacity 0.4 with ren.trans_panel, else 1.
void OLD_plot_INS_needle(float x, float y, float angle, int style);

// The art of the current type (ins_type) in `state`, centred at (x, y), already scaled. Levers,
// flap handles and indicators (133-153), the EFIS maps (219-224) and the highway display (227)
// keep their art size; the others grow with ins_size.
void OLD_plot_INS_handle(float x, float y, int state);

// Compass card `card` (2, 3, 4; any other the first card) centred on the origin, turned
// counter-clockwise by `angle` degrees; glass nonzero draws self-lit. Returns its radius in
// screen pixels: the sheet's full pixel width times the cut's share of it, halved, times ins_size.
float OLD_plot_DG(float angle, int card, int glass);

// 1 when no menu is open and the mouse lies in the box (x1, y1)..(x2, y2) of unscaled instrument
// units, edges inside; a reversed box never holds it. Outlines the box while hot spots are shown,
// menu or not. Never looks at the buttons or changes the cursor.
int OLD_in_ins_box(float x1, float y1, float x2, float y2);

// The same box; with the mouse in it sets the cursor (the grip over levers and flap handles
// 133-151, the hand elsewhere) and answers 1 in the press frame (constant_drag 0) or in every frame
// the button is held (constant_drag nonzero, also a press that began outside).
int OLD_but_mouse_region(float x1, float y1, float x2, float y2, int constant_drag);

// The half of a rotary knob the mouse is on, the knob's centre at (cx, cy) in unscaled instrument
// units: -1 below the diagonal from its upper-left to its lower-right (the lowering half), +1
// above it, 0 exactly on it. Only the position: the caller tests the knob's box first.
int OLD_knob_side(float cx, float cy);

// A heading in degrees brought into 0..360 as repeated turns of 360 would: values above 360 come
// down into (0, 360], values below 0 up into [0, 360), so 360 itself stays. Non-finite reads 0.
float OLD_wrap_deg(float deg);
