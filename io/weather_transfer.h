// The weather download's HTTP transfer, for the flight model's transfer hooks
// (flightmodel/state/fm_hooks.h): thin wrappers over HTTPClient that the simulator and the download
// tests bind. Main thread.
#pragma once
#include <string>

class HTTPClient;

// A new GET of `target` from host:port with the one extra field "Host: <host>", its body saved
// to the system path `dest_path`; starts the socket library on first use. Null when the client
// could not be made.
HTTPClient* RWX_transfer_start(const std::string& host, int port, const std::string& target,
                               const std::string& dest_path);
// One bounded, non-blocking step.
void RWX_transfer_step(HTTPClient* t);
// The client's status (HTTPClient_Status as int), the response number and the percent done
// (-1 while the length is unknown).
void RWX_transfer_state(HTTPClient* t, int* status, int* response, float* percent);
// Ends the transfer; an unfinished body's temporary file goes with it.
void RWX_transfer_delete(HTTPClient* t);
