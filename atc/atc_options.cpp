// The controller dialogue's grid of requests.
#include "atc/atc_options.h"

#include "shell/standins.h"

void plot_atc_options(int is_clicked) { STANDIN_note("plot_atc_options", {double(is_clicked)}); }
