// Network-placed objects: the handlers of "OBJN" (an object file for an object slot) and "OBJL"
// (place and steer an object slot). Each reads its global record (core/net_records.h), filled by
// the dispatcher after the exact-length check. Main thread.
#pragma once

void handle_OBJN();
void handle_OBJL();
