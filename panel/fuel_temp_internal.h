// What panel/fuel_temp.h keeps for its own folder's code and tests (resets, state peeks, test
// seams); other folders include panel/fuel_temp.h alone.
#pragma once
#include "panel/fuel_temp.h"

// The thermometer's unit: 1 Celsius, 0 Fahrenheit (initially), for tests.
int& THERMO_metric_units();
