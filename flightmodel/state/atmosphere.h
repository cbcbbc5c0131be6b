// The state room: what the rest of the flight model reads and keeps — the flight state's inline
// operations, quaternions, position, atmosphere and wind, the guard, settings view, hooks, failures.
//
// The air: temperature of the standard layers shifted by the day's sea-level temperature, the
// density ratio of the day, and the air at the user's aircraft that the world step refreshes
// every frame.
//
// Planets: env.planet 0 Earth, 1 Mars; the standard density is find_standard_rho
// (aircraft/std_atmosphere.h). Heights are metres above sea level, temperatures degrees Celsius.
// Reads con (planet and sea-level fields, R), env.planet and flt[0]; main thread.
#pragma once

// Temperature at height h: the planet's layer temperature plus the day's sea-level offset. Below
// sea level the first layer's line continues. A planet other than Earth or Mars gives 0.
float find_temp_cel(float h);

// Density ratio of the day's sea-level air to the planet's standard sea-level air (pressure
// ratio over temperature ratio); 1 for a planet other than Earth or Mars. Temperatures count as
// at least 1 K, and a negative pressure as none.
float find_current_rho_rat();

// Refreshes con.lcl_g, lcl_T_cel, lcl_r_met, lcl_P_pas, lcl_sig, lcl_a and lcl_T_cel_total at
// the user's aircraft (flt[0].dob_y for gravity, flt[0].dob_ele for the air, flt[0].AV_msc for the
// total temperature). No field becomes NaN for any finite sea-level temperature or pressure.
void update_local_air();
