// What scenery/formats/mem_file.h keeps for its own folder's code and tests (resets, state peeks,
// inner steps); other folders include scenery/formats/mem_file.h alone.
#pragma once
#include "scenery/formats/mem_file.h"

// Test seam: replaces the largest archive entry that is unpacked (kMemFileArchiveLimit). Returns
// the previous limit.
size_t MemFile_SetArchiveLimit(size_t limit);

// Test seam: the bytes the archive step allocated for entries since the previous call (0 when
// every entry was refused before allocating), and starts counting again.
size_t MemFile_TakeArchiveAllocation();

// Test seam: with true, the mapping step acts as if the file could not be mapped, so the
// reading step runs. Returns the previous setting.
bool MemFile_SetMapFault(bool fail_mapping);
