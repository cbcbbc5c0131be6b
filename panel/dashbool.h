// The panel's switches and buttons, operated by a click or by a command from elsewhere in the
// program (the keyboard, joystick buttons, cockpit hardware, the autopilot). Main thread.
//
// A drawing request reacts to the mouse over the current slot (ins_type) and draws the switch's
// position as one frame of its art layer 0: toggles and held buttons 2 frames, the rotary
// selectors one per position. A type the handler does not know raises "Bad update_dashbool type!".
// An instance outside the records (engines 0..7, inverters 0..1, gear legs 0..9) does nothing and
// is logged once per type.
#pragma once

// manual_type -1 draws the switch of the current panel slot; any other value operates that
// switch type as a click would, for instance en (an engine, gear leg or inverter; 0 when the
// switch has none).
//
// 13: on an aircraft whose gear retracts (veh[0].gear_retract), toggles flt[0].gear_handle and
// plays sound 39; a fixed gear has no handle, so nothing happens.
// 63: drops the jettisonable load at once (flt[0].m_jettison = 0), or for a load of water
// (veh[0].jett_is_water) sets flt[0].is_dumping_water while water is left and clears it when
// none is.
// Toggle switches (1-5, 11, 12, 36-44, 60-62, 64, 67-70, 72, 74, 76, 77, 79, 90-95, 638, 639, 641,
// 643, 644) flip their flag; held buttons (8-10, 30, 31, 73, 75, 80, 89, 96, 396) press once;
// 21 toggles dumping_fuel; 14 and 15 act as 13. Rotary and special switches ignore commands.
// 65: jato_on becomes 1 while flt[0].jato_left is above 0.01 s, else 0.
// 71: releases one drop tank (weapon type 23): the highest station 0..23 holding one that is not
// yet released gets action_mode 1; with none left nothing happens.
// A command sets ins_type to its switch type, which it keeps until the next panel pass.
//
// 78: flips nav.km_is_mach and converts the autopilot speed target nav.asi_hold_kts_mac between
// knots and Mach with the local speed of sound in knots times the root of the density ratio
// (the root held within 0.01..1), so the speed the autopilot holds does not jump.
void update_dashbool(int manual_type, int en);
