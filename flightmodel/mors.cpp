#include "flightmodel/mors.h"

// Identifier tones follow.
void mors_class::manage() {}
