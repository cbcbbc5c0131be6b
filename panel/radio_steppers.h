// The radio steppers: one part of a NAV or COM frequency, an ADF frequency or a transponder code
// moved as the knobs of a real radio head move it. The radio heads, the keyboard commands, the
// cockpit hardware and the legacy radios all step through these. Pure functions of the value.
//
// NAV and COM frequencies are whole hundredths of a megahertz (11030 is 110.30 MHz); a valid
// channel's hundredths end in 0, 2, 5 or 7 (the 25 kHz spacing written in two digits). An ADF
// frequency is three decimal digits of kilohertz; a transponder code is four decimal digits,
// each 0..7.
#pragma once

// With `part` 1 adds `inc` whole megahertz, wrapped within 108..117; with 2 moves one 25 kHz
// channel up (inc >= 0) or down (inc < 0), wrapped within the megahertz. Every call then snaps
// the hundredths to a channel by their last digit (1, 3, 6, 8 down one; 4, 9 up one).
void NAVinc(int* in, int inc, int part);
// The same with the megahertz wrapped within 118..136.
void COMinc(int* in, int inc, int part);
// Adds `inc` to digit `part` (1 hundreds, 2 tens, 3 units), that digit wrapped within 0..9; a
// thousands digit is dropped.
void ADFinc(int* in, int inc, int part);
// Adds `inc` to digit `part` (1 thousands .. 4 units), that digit wrapped within 0..7; the other
// digits are kept as they are.
void XPNinc(int* in, int inc, int part);
