// Snap guides of the panel editor.
#include "apps/hullcraft/panel_lock.h"

#include <cmath>

#include "shell/ogl_draw.h"

std::map<float, pnl_lock_entry> gLockH;
std::map<float, pnl_lock_entry> gLockV;

namespace {

// One pass over one map for the three edges of the moving rectangle (low edge, centre, high
// edge): the nearest guide in reach sets the offset; guides as near as the best are kept too.
void lock_pass(const std::map<float, pnl_lock_entry>& guides, const float edges[3], float across,
               float& offset, std::vector<pnl_lockresult>& result, float& best) {
  for (int e = 0; e < 3; ++e) {
    const int edge_type = e + 1;
    const float target = std::trunc(edges[e]);
    const auto from = guides.lower_bound(target - LOCK_REACH);
    const auto to = guides.lower_bound(target + LOCK_REACH);
    for (auto it = from; it != to; ++it) {
      if (!LOCK_match(it->second.second, edge_type)) continue;
      const float dist = std::fabs(it->first - target);
      if (dist < best) {
        best = dist;
        result.clear();
        offset = it->first - target;
      }
      if (dist == best)
        result.emplace_back(it->second.first.first, it->second.first.second, across, it->first,
                            it->second.second);
    }
  }
}

int lock_colour(int type) { return type == 1 ? 10 : type == 2 ? 12 : 1; }

}  // namespace

void LOCK_clear() {
  gLockH.clear();
  gLockV.clear();
}

void LOCK_add(float l, float b, float r, float t) {
  const float h = (l + r) * 0.5f, v = (t + b) * 0.5f;
  gLockH.emplace(l, pnl_lock_entry{{b, t}, 1});
  gLockH.emplace(h, pnl_lock_entry{{b, t}, 2});
  gLockH.emplace(r, pnl_lock_entry{{b, t}, 3});
  gLockV.emplace(b, pnl_lock_entry{{l, r}, 1});
  gLockV.emplace(v, pnl_lock_entry{{l, r}, 2});
  gLockV.emplace(t, pnl_lock_entry{{l, r}, 3});
}

int LOCK_match(int t1, int t2) { return t1 == t2 || (t1 != 2 && t2 != 2) ? 1 : 0; }

void LOCK_align(float l, float b, float r, float t, float& dx, float& dy,
                std::vector<pnl_lockresult>& x_result, std::vector<pnl_lockresult>& y_result,
                float& best_h, float& best_v) {
  const float h = (l + r) * 0.5f, v = (t + b) * 0.5f;
  const float x_edges[3] = {l, h, r};
  const float y_edges[3] = {b, v, t};
  lock_pass(gLockH, x_edges, v, dx, x_result, best_h);
  lock_pass(gLockV, y_edges, h, dy, y_result, best_v);
}

void LOCK_draw(const std::vector<pnl_lockresult>& x_result,
               const std::vector<pnl_lockresult>& y_result) {
  // From the moving centre to the guide instrument's far end when the centre lies before it,
  // else to its near end.
  for (const pnl_lockresult& r : x_result)
    OGL_line(lock_colour(r.type), 0.7f, r.pos, r.val, r.pos, r.val < r.min ? r.max : r.min);
  for (const pnl_lockresult& r : y_result)
    OGL_line(lock_colour(r.type), 0.7f, r.val, r.pos, r.val < r.min ? r.max : r.min, r.pos);
}
