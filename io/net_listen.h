// The frame's handling of arrived datagrams: the dispatcher of the device layer, above the UDP
// link (io/network.h) that receives them. Main thread.
#pragma once

// Processes the datagrams that arrived; once per frame before anything is drawn. Nothing is
// processed while the alert window is open.
void NET_listen();
