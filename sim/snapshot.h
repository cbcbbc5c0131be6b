// Snapshots of one aircraft's state: what the replay ring, the "SNAP" datagrams and the replay
// itself read and write. Main thread.
#pragma once

struct snap_struct;

// Fills *out from aircraft slot p.
void snap_save(snap_struct* out, int p);
// Places the user's aircraft between snapshots a and b, ratio 0 at a and 1 at b.
void snap_recall(snap_struct a, snap_struct b, float ratio);
