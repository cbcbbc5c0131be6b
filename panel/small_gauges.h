// The small gauges: angle of attack, DME displays, G meter, variometer, digital barometer, storm
// scope, stall warning, water quantity and suction. Until the family is built each handler only
// notes its call (its name and arguments) while stand-in recording is on and draws nothing. Main
// thread, inside the panel pass.
#pragma once

// Types 517-519 and 642.
void update_AOA();
// Types 589-592.
void update_dme_dig_disp();
// Types 614-615.
void update_Gmeter();
// Types 616-617.
void update_totenergy();
// Type 619.
void update_baro_pressdig();
// Type 620.
void update_stormscope();
// Type 621.
void update_stall();
// Type 623.
void update_water_quan();
// Type 624.
void update_suction();
