// Large work areas that live for the whole program.
#pragma once
#include <cstddef>

// Asks the system to back the area with large pages where it can: the simulator's image areas
// are tens of megabytes that an aircraft load writes from end to end, and with ordinary pages
// that first write spends most of its time taking page faults. Nothing changes where the
// system has no large pages.
void PLAT_prefer_large_pages(void* area, std::size_t bytes);
