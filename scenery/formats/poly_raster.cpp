// Scanline polygon fill.
#include "scenery/formats/poly_raster.h"

#include <algorithm>
#include <climits>
#include <cmath>

void PolyRasterSeg_t::CalcCurX(double now) {
  if (now == y1) {
    cur_x = x1;
  } else if (now == y2) {
    cur_x = x2;
  } else if (y1 == y2) {
    cur_x = x1;
  } else {
    cur_x = x1 + (now - y1) / (y2 - y1) * (x2 - x1);
  }
}

double PolyRasterSeg_t::X_InFuture() const {
  if (y1 == y2 || x1 == x2) return x1;
  return cur_x + (x2 - x1) / (y2 - y1);
}

void PolyRasterizer::SortMasters() {
  // A NaN key breaks the strict ordering the sort relies on, which may read outside the array.
  std::erase_if(masters, [](const PolyRasterSeg_t& s) {
    return !std::isfinite(s.x1) || !std::isfinite(s.y1) || !std::isfinite(s.x2) || !std::isfinite(s.y2);
  });
  std::sort(masters.begin(), masters.end());
  actives.clear();
  unused_master_index = 0;
  current_scan_y = 0.0;
  current_active_index = 0;
}

void PolyRasterizer::StartScanline(double y) {
  current_scan_y = y;
  InsertNewMasters();
  CleanupFinishedMasters();
  current_active_index = 0;
}

void PolyRasterizer::AdvanceScanline(double y) {
  current_scan_y = y;
  RecalcActiveCurX();
  // Finished edges go before new ones are placed among the rest; the second pass removes new
  // edges that began and ended between the two scanlines.
  CleanupFinishedMasters();
  InsertNewMasters();
  CleanupFinishedMasters();
  current_active_index = 0;
}

void PolyRasterizer::InsertNewMasters() {
  const double y = current_scan_y;
  while (static_cast<std::size_t>(unused_master_index) < masters.size() &&
         masters[unused_master_index].y1 <= y) {
    PolyRasterSeg_t& seg = masters[unused_master_index];
    seg.CalcCurX(y);
    const double future = seg.X_InFuture();
    auto at = actives.begin();
    for (; at != actives.end(); ++at) {
      const PolyRasterSeg_t& a = masters[*at];
      if (a.cur_x > seg.cur_x || (a.cur_x == seg.cur_x && a.X_InFuture() > future)) break;
    }
    actives.insert(at, static_cast<uint32_t>(unused_master_index));
    ++unused_master_index;
  }
}

void PolyRasterizer::CleanupFinishedMasters() {
  const double y = current_scan_y;
  std::erase_if(actives, [&](uint32_t i) { return y >= masters[i].y2 && y > masters[i].y1; });
}

void PolyRasterizer::RecalcActiveCurX() {
  for (uint32_t i : actives) masters[i].CalcCurX(current_scan_y);
}

namespace {

// Rounds a crossing up to a whole number the way spans are cut: truncate toward zero, then add 1
// when that changed the value (so -2.5 gives -1). Values beyond int are limited to it first.
int PolyRasterEnd(double v) {
  v = std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
  const int i = static_cast<int>(v);
  return static_cast<double>(i) != v ? i + 1 : i;
}

}  // namespace

bool PolyRasterizer::GetRange(int& x1, int& x2) {
  const std::size_t n = actives.size();
  while (static_cast<std::size_t>(current_active_index) + 1 < n) {
    const double left = masters[actives[current_active_index]].cur_x;
    const double right = masters[actives[current_active_index + 1]].cur_x;
    current_active_index += 2;
    if (!std::isfinite(left) || !std::isfinite(right)) continue;
    const int a = PolyRasterEnd(left);
    const int b = PolyRasterEnd(right);
    if (a < b) {
      x1 = a;
      x2 = b;
      return true;
    }
  }
  // An edge without a partner ends the scanline too.
  current_active_index = static_cast<int>(n);
  return false;
}

bool PolyRasterizer::DoneScan() const {
  return static_cast<std::size_t>(unused_master_index) >= masters.size() && actives.empty();
}
