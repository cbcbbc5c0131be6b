// Snap guides of the panel editor: while instruments are dragged, their edges and centres snap
// to the edges and centres of the still instruments within 5 pixels, and the guides that caught
// them are drawn. All values are screen pixels. Main thread only.
#pragma once
#include <map>
#include <utility>
#include <vector>

// A guide: its extent along the line and its type (1 left or bottom edge, 2 centre, 3 right or
// top edge).
using pnl_lock_entry = std::pair<std::pair<float, float>, int>;

// Vertical guides by x (gLockH) and horizontal guides by y (gLockV); the first guide at a key
// stays, a later one at the same key is dropped.
extern std::map<float, pnl_lock_entry> gLockH;
extern std::map<float, pnl_lock_entry> gLockV;

// One guide that caught a moving instrument, for drawing.
struct pnl_lockresult {
  pnl_lockresult(float in_min, float in_max, float in_val, float in_pos, int in_type)
      : min(in_min), max(in_max), val(in_val), pos(in_pos), type(in_type) {}
  float min, max;  // the guide instrument's extent along the guide
  float val;       // the moving instrument's centre across the guide
  float pos;       // where the guide lies
  int type;
};

inline constexpr float LOCK_REACH = 5.0f;

void LOCK_clear();
// The six guides of one still instrument.
void LOCK_add(float l, float b, float r, float t);
// Whether a guide of type t1 catches an edge of type t2: centres only centres, edges any edge.
int LOCK_match(int t1, int t2);
// Looks for the nearest guides of one moving rectangle. The caller sets dx = dy = 0 and
// best_h = best_v = 9999 once per frame and calls this for every moving instrument, so the
// offsets and results are the best over all of them.
void LOCK_align(float l, float b, float r, float t, float& dx, float& dy,
                std::vector<pnl_lockresult>& x_result, std::vector<pnl_lockresult>& y_result,
                float& best_h, float& best_v);
// Draws the found guides: vertical ones, then horizontal ones.
void LOCK_draw(const std::vector<pnl_lockresult>& x_result,
               const std::vector<pnl_lockresult>& y_result);
