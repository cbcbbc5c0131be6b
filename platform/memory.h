// Large work areas that live for the whole program.
#pragma once
#include <cstddef>

// Asks the system to back the area with large pages where it can: the simulator's image areas
// are tens of megabytes that an aircraft load writes from end to end, and with ordinary pages
// that first write spends most of its time taking page faults. Nothing changes where the
// system has no large pages.
void PLAT_prefer_large_pages(void* area, std::size_t bytes);

// Keeps the blocks the program frees for its own later use instead of handing them back to the
// system at once: a scenery tile's load writes tens of megabytes of fresh arrays, frees much of
// them as they go to GL, and the next tile asks for as much again, and memory the system hands out
// anew takes a page fault per page on its first write. Blocks of 32 MB and more still come
// straight from the system and go back to it. The first call sets it; later calls do nothing.
// Also called as a GL context is made: the software rasteriser allocates and frees its per-frame
// memory every frame, and handed back each time it costs tens of thousands of page faults a
// second, more than the drawing itself.
void PLAT_keep_freed_memory();

// Takes `bytes` of fresh memory from the system at once, in large pages where the system has
// them, writes it and hands it back to the allocator, which keeps it (PLAT_keep_freed_memory,
// called first): the allocations that follow on the calling thread reuse it instead of taking a
// page fault per 4 kB page on first write. A start-up writes some hundred megabytes of fresh
// arrays, and on a virtual machine each of those faults costs some ten microseconds. Nothing
// changes but where the memory comes from. Meant for the main thread, early: other threads
// allocate from arenas of their own.
void PLAT_prefill_heap(std::size_t bytes);
