// What io/version_check.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include io/version_check.h alone.
#pragma once
#include "io/version_check.h"

// Forgets this run's attempt, so the next call starts a new one (tests).
void version_check_reset();
