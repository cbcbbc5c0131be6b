// The transponder: its code, mode knob and ident button. Main thread.
#pragma once

// With a nonzero argument starts the ident, as the ident button does: 5 s of reply light and
// tran_ID 1, in every state (power, mode, failure and the current slot are not looked at).
// With 0 draws and operates the current slot's transponder head (types 200-203).
void update_XPNDR(int manual_press);

// The code rules every transponder head shares (the current panel's and the legacy one's).
// The four digits of the code's magnitude, thousands first.
void XPNDR_split_code(int code, int d[4]);
// The code the four digits make (digits are taken as they are, 8 and 9 included).
int XPNDR_join_code(const int d[4]);
// The mode knob's position after a step of the knob rule, held within 0..4 (a stored value
// outside it comes back in with any step, 0 included).
int XPNDR_mode_after(int mode, int step);
// The double knob: a ring step (+-1) picks the digit *digit edits (0 thousands .. 3 units,
// wrapping), an inner step (+-2) moves that digit of *code within 0..7. A *digit outside 0..3
// counts as 0.
void XPNDR_double_knob(int step, int* digit, int* code);
// A keypad key: a digit writes d[*pos] and moves *pos on (3 wraps to 0); a negative key (the
// back key) only puts *pos back on the first digit. A *pos outside 0..3 counts as 0.
void XPNDR_keypad_key(int key, int d[4], int* pos);
