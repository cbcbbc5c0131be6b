// The panel's switches and buttons, operated by a click or by a command from elsewhere in the
// program (the keyboard, joystick buttons, cockpit hardware, the autopilot). Main thread.
//
// The command forms of the switches that other sources operate act so far (the list below);
// every other switch type, and the drawing request (-1), does nothing until the panel's switches
// are built; the drawing request notes its call ("update_dashbool", -1 and en) while stand-in
// recording is on.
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
// 76: toggles the propeller clutch (the settings field clutch_trq_engag).
// Toggles of the settings fields (through the flight model's settings view): 11 pre_rotating,
// 21 dumping_fuel, 61 yaw_damper_on, 62 arrest_gear, 64 chute_on, 69 art_stab_on, 70 water_scoop,
// 94 fadec_on[en], 95 idle_speed[en] (an en outside the engines does nothing).
// 65: jato_on becomes 1 while flt[0].jato_left is above 0.01 s, else 0.
// 71: releases one drop tank (weapon type 23): the highest station 0..23 holding one that is not
// yet released gets action_mode 1; with none left nothing happens.
// A command sets ins_type to its switch type, which it keeps until the next panel pass.
//
// 78: flips nav.km_is_mach and converts the autopilot speed target nav.asi_hold_kts_mac between
// knots and Mach with the local speed of sound in knots times the root of the density ratio
// (the root held within 0.01..1), so the speed the autopilot holds does not jump.
void update_dashbool(int manual_type, int en);
