// Serial ports through the system's terminal interface: an exclusive, raw, non-blocking line at a
// chosen baud rate with 8 data bits, no parity, 1 stop bit and no flow control, and a pair of
// pseudo-terminals for tests. A port is a plain int handle, -1 for none. Every call returns at
// once: reads take what has arrived, writes take what the line's queue has room for. Main thread.
#pragma once
#include <cstddef>
#include <string>

// Opens the device at `path` for reading and writing, locked against every other open through
// this call (another program, or the other use of the same device) even for the super-user,
// raw, at `baud` (one of the standard rates), no modem control, both queues emptied. -1 with the
// reason when the device is missing, held, not a terminal or refuses a setting; `set_up_failed`
// (may be null) tells the last two from the first two. While the environment variable
// CORVESSA_LOOPBACK_ONLY is "1" (every test case runs with it) only pseudo-terminals
// ("/dev/pts/...") are opened: no test reaches a real serial line.
int PLAT_serial_open(const std::string& path, int baud, std::string* reason,
                     bool* set_up_failed = nullptr);
// Up to `max` bytes that have already arrived; 0 when none has, -1 when the line failed.
long PLAT_serial_read(int port, void* buf, size_t max);
// Hands `n` bytes to the line without waiting; the count taken (short when its queue is full),
// -1 when the line failed (the other end gone).
long PLAT_serial_write(int port, const void* buf, size_t n);
void PLAT_serial_close(int port);

// For tests: a pseudo-terminal pair in raw mode at both ends. The master stays with the test (a
// non-blocking handle for PLAT_serial_read and PLAT_serial_write); `slave_path` names the end a
// program opens as its port. False when the system gives none.
bool PLAT_serial_test_pty(int* master, std::string* slave_path);
