// The UDP datagram network as the shell uses it (simulator only). Until the network layer exists,
// stand-ins in shell/standins.cpp send and receive nothing.
// The shell reaches them through the hook records of shell/program_hooks.h and
// shell/service_hooks.h, never by name: its library sits below this one.
#pragma once

// Processes the datagrams that arrived; once per frame before anything is drawn. The socket is
// polled here: no window message announces arrivals.
void NET_listen();

// Sends one datagram with the four-character label and data_len bytes of data_in to the
// destination ip_index_to (an index of net.use_ip).
void NET_send(const char* label, const void* data_in, int data_len, int ip_index_to);

// Closes the network at shut-down.
void NET_close();

// With 1 receives one waiting datagram into the next receive slot; any other value does nothing.
void net_interrupt(long what);
