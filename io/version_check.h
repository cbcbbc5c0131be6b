// The about box's background download of the newest version number from the project's server.
#pragma once
#include <string>

// Advances the download by one step; call once per frame of the about box. Returns 1 once the
// newest version is known; on the step that read it, the version text goes to *version_str_net.
// The simulator alone downloads (the first call starts it, once per run); in the tools it does
// nothing and returns 0. Nothing that comes over the net can end the program: a response outside
// 200..299 is logged, and any failure leaves the result 0 for the rest of the run.
int version_check(std::string* version_str_net);

// Test seams: the server asked (host and port; empty host = the project's server on port 80) and
// whether a download is under way.
void version_check_set_server(const std::string& host, int port);
bool version_check_pending();
