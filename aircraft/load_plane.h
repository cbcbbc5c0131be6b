// Loading an aircraft into its slot. Until the aircraft loader exists, a stand-in in
// shell/standins.cpp notes the call and reports success.
#pragma once

// Loads the aircraft named by veh[p]'s path into slot p (is_net 1 for a network aircraft).
// Returns 1 when it loaded.
int load_plane(int p, int is_net);
