// The legacy instrument loop: the panel of an aircraft with legacy art (veh[0].old_cus_layers),
// drawn and operated in place of the current panel. Each pass walks slots 0..199 in order, makes
// each used slot the current instrument (the current panel's set_cur_ins: globals, side, bus,
// power), moves the origin to it unrounded (scrolled by zoom.Pscroll_pix) and calls the handler of
// its type from the legacy column of the instrument-type registry (core/ins_types.h), one row
// per type. Per-engine, gear and unit families hand their k-th slot the k-th engine, gear or unit,
// counting afresh each pass.
//
// Reached from the panel's per-frame entry through the panel hook old_ins_loop, which the
// simulator binds to OLD_ins_loop. Main thread, inside the panel pass.
#pragma once

// Slots the legacy panel walks; the rest of the 300 are ignored.
inline constexpr int OLD_SLOTS = 200;

// Draws and operates the whole legacy panel of aircraft 0 once. Leaves mnw.win_x/win_y as found
// and the no-instrument state (ins_index 0, ins_type -1, ins_size 1, the power flags of the main
// bus's avionics). A slot type outside 0..653 is skipped like an empty slot.
void OLD_ins_loop();

// The orbiter's nominal entry profile, eight breakpoints from entry interface to the runway:
// distance to go (nautical miles), velocity (feet per second), altitude (feet), and the energy
// height velocity^2 / 64.23 + altitude (feet), filled before the first frame. The legacy orbiter
// vertical-situation pages read them.
inline constexpr int OLD_NOMIN_POINTS = 8;
extern const float OLD_nomin_dis[OLD_NOMIN_POINTS];
extern const float OLD_nomin_vel[OLD_NOMIN_POINTS];
extern const float OLD_nomin_alt[OLD_NOMIN_POINTS];
extern float OLD_nomin_enr[OLD_NOMIN_POINTS];
