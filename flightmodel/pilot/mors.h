// Morse identifier tones of the radio selected for listening, played from the queue of the
// global mors (core/mors.h).
#pragma once

#include "core/mors.h"

// Once per frame: composes the selected radio's identifier when the last one is over and plays
// each queued element once when its time comes.
void MORS_manage();
