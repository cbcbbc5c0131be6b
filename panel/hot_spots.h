// Hot spots of the panel: whether the mouse is on a part of the current instrument and what the
// user does there. Boxes are in the instrument's art pixels from its centre, y up, scaled by
// ins_size and moved by the drawing origin (mnw.win_x, mnw.win_y); bounds are inclusive. They also
// outline themselves when the user shows hot spots (msc.show_hotspots) and set the cursor shape
// (mnw.cursor_type) that tells what a click does. All of them are dead while a pull-down menu is
// open (no reaction, no cursor) and in the 3-D cockpit pass (is_3dc: no reaction, no cursor, no
// outline). Stateless: every call decides from the frame's mouse state. Main thread, inside the
// panel pass.
#pragma once

// Cursor shapes the hot spots set.
inline constexpr int CURSOR_KNOB_DOWN_SMALL = 2, CURSOR_KNOB_UP_SMALL = 3;
inline constexpr int CURSOR_KNOB_DOWN_LARGE = 4, CURSOR_KNOB_UP_LARGE = 5;
inline constexpr int CURSOR_KNOB_LOWER = 6, CURSOR_KNOB_UPPER = 7;
inline constexpr int CURSOR_KNOB_LEFT = 8, CURSOR_KNOB_RIGHT = 9;
inline constexpr int CURSOR_HAND = 10, CURSOR_GRIP = 11;

// 1 when the mouse lies in the box; the buttons are not looked at.
int in_ins_box(float x1, float y1, float x2, float y2);

// With the mouse in the box, sets the grip cursor over the levers and flap handles (types 133-151)
// and the hand elsewhere. constant_drag 0: 1 in the click frame; constant_drag 1: 1 in every frame
// the button is held (the click frame included). Else 0.
int but_mouse_region(float x1, float y1, float x2, float y2, int constant_drag);

// A knob: the square of half size s around (x, y). Returns the signed step to apply this frame:
// rate1 in the click frame; rate2 x mnw.prd_FM per frame once the button has been held past the
// drag delay (mnw.delay_dragging) when keep_going is 1 (this wins over the click); 0 otherwise. The
// sign comes from the half the mouse is on: but_typ 0 the diagonal (lower left down), 1
// lower/upper, 2 left/right. On the dividing line itself, and for any other but_typ, 0 and no
// cursor. Over the knob the cursor shows the way a click turns it, pressed or not.
float but_scroll(int but_typ, float x, float y, float s, float rate1, float rate2, int keep_going);
