// Whether the seed replay drives the target rather than libFuzzer. An object of its own: the
// replay of a target that needs nothing of the framework (the datagram ring) links only this of
// the support library, not the alerts and paths the rest of it calls.
bool g_fuzz_replay = false;
