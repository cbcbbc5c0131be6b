// Empty bodies of the radio and limit stages until their own files land.
#include "flightmodel/limits_crash.h"
#include "flightmodel/radios.h"

void handle_nav(int) {}
void handle_adf(int) {}
void RADIO_reception() {}
void RADIO_reset_state() {}
void LIMITS_crash_stages() {}
void LIMITS_reset_state() {}
