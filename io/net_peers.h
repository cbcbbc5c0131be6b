// Multiplayer peers: whether other copies of the simulator are flying with this one.
#pragma once

// How long after its last datagram a peer still counts as flying with us, seconds.
inline constexpr float NET_PEER_TIMEOUT_S = 30.0f;

// 1 while a peer is heard: for d = 0..8, destination d is in use, aircraft slot d carries a stamp
// (flt[d].last_time_rcvd above 0) and mnw.real_time is less than NET_PEER_TIMEOUT_S past it. The
// user's slot 0 never carries a stamp, and slot 9 is never examined. Main thread.
int has_multiplayer();
