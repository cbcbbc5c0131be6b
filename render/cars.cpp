// The road vehicles before their bodies land: the builder only notes the type and emits nothing.
#include "render/cars.h"

#include "shell/standins.h"

void init_a_car_geo(int car_type) { STANDIN_note("init_a_car_geo", {double(car_type)}); }
