// The controller: answers one request text and speaks the reply, and the background radio
// traffic of other aircraft.
//
// Requests are recognised by their beginning: "request VEC", "request LAN", "request ILS",
// "request LOC", "request PAR", "request TAX" and "request TAK" name their facility (an airport
// or a navaid) by its whole name from the 12th character on; "WIN", "ALT", "MIS", "DEC", "CAR",
// "FRI", "TAN", "BRI" and "DIM" take none. Anything else is answered "say again please".
//
// The approach requests (ILS, LOC, PAR) start a vectoring: the request is kept in
// atc.command_string and the aircraft step repeats it once a second while
// atc.vectors_in_progress is set; a new vector is spoken at most every 20..40 s (PAR 15..20 s),
// and only when it differs from the last one given.
//
// Names come from navigation files: a name that matches nothing (a stale request after the lists
// were refilled) or a request too long for command_string is answered "say again please", ends
// any vectoring and writes one line to "Error.out"; it never raises an alert. Main thread only.
#pragma once
#include <string>

void controller_respond(std::string request);

// Speaks at most one call of other traffic (or, with can_be_us, now and then a traffic vector
// for the user; with can_change_frq as well, now and then a frequency change for the user).
// Silent while the last message still shows. 1 when it gave the user a traffic vector.
int make_random_call(int can_be_us, int can_change_frq);
