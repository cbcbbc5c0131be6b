// The planet record's unit factors and constants, as every program's start-up sets them.
#pragma once

struct con_struct;

// Sets pi, the gas constant, light speed, gravity and every unit factor with its inverse. The
// planet and local-air fields are left as they are.
void CON_set_units(con_struct& c);
