// The frame's handling of arrived datagrams: the dispatcher of the device layer, above the UDP
// link (io/network.h) that receives them. Main thread.
//
// Each full ring slot, in slot order 0..99, is taken apart (label, index byte, payload), converted
// from wire order, recorded in the last-heard table and acted on by its label: data rows, data-set
// selections, destination settings, remote commands, peer discovery, settings, airport starts,
// sounds, status, aircraft and objects. Nothing a datagram holds raises an alert or ends the
// program (except QUIT and MENU 308, which quit by design): a refused message or part of one
// writes one line to "Error.out" (at most one per label and second).
#pragma once

// Processes the datagrams that arrived; once per frame before anything is drawn. Nothing is
// processed while the alert window is open. At most one ring's worth (100) per frame; the rest
// waits in the socket for the next frame.
void NET_listen();

// Forgets the refusal-line counts (a new run of the dispatcher); for tests.
void NET_listen_reset();
