// The local airport: which airport lies near the user's aircraft, and its bounds. Until the
// airport drawing lands, its body (render/apt_local.cpp) only notes the call.
#pragma once

// Finds the airport near the user's aircraft and sets its bounds: every airport when
// full_search is 1, a few per call otherwise. The stand-in changes nothing: the airport and
// runway the caller selected stay selected.
void find_apt_lcl(int full_search);
