// The special flight starts' steps within init_flt_0 (sim/flight_start.h): nearest runway of a
// surface, ship and catapult starts, water near the coast, glider tow and winch, formation,
// refuelling, the drop from a carrier aircraft, the forest fire and the space-shuttle approaches.
// Each step does something only for its own start codes; the numbers are init_flt_0's steps.
// A step that converts the start (a special start that continues as a runway start, or falls
// back to one) takes the codes by reference. Main thread, between frames.
#pragma once

// 2: the scene switches the ship and fire starts turn on.
void SPECIAL_scene_switches(int type_start1);
// 3: the companion aircraft loaded (and slot 0 reloaded for the shuttle).
void SPECIAL_companion_aircraft(int type_start1);
// 5: the tow and winch launches waiting, the carried state; tow and winch continue as 608/601.
void SPECIAL_launch_states(int& type_start1, int& type_start2);
// 6: the nearest runway of a surface becomes the current one; continues as 608/601.
void SPECIAL_nearest_runway(int& type_start1, int& type_start2);
// 7: the companion aircraft placed near the user's position of before the reset.
void SPECIAL_place_companion(int type_start1);
// 11: the ship approaches and the catapult; no ship found falls back to 608/601.
void SPECIAL_ships(int& type_start1, int& type_start2);
// 12: on the water near the coast; no water found falls back to 608/601.
void SPECIAL_water(int& type_start1, int& type_start2);
// 13: behind the lead of the formation and refuelling starts.
void SPECIAL_behind_lead(int type_start1);
// Behind a formation lead or a tanker the user flies in the air mass the lead drifts with: the
// layer wind at its height joins the velocity the start set over the ground.
void SPECIAL_join_air_mass(int type_start1);
// 14: under the carrier aircraft, to be dropped.
void SPECIAL_drop(int type_start1);
// 15: the forest-fire approach; no fire, rain or frost falls back to 608/601.
void SPECIAL_forest_fire(int& type_start1, int& type_start2);
// 16: the space shuttle's re-entry and approaches; without its airport and runway, 608/601.
void SPECIAL_shuttle(int& type_start1, int& type_start2);
// 17, after the user's runway placement: the tow plane ahead of a glider's aero-tow.
void SPECIAL_tow_plane(int type_start1, int type_start2);
