// Scanline fill of polygons with holes, by the even-odd rule, into whole-number spans: the forest
// generator plants its rows of trees along them.
//
// Use: append one edge per polygon side to `masters` (lower end first, horizontal sides left
// out), SortMasters, StartScanline at the first y, take spans with GetRange until it returns
// false, then AdvanceScanline to each further y (never decreasing) while DoneScan is false.
#pragma once

#include <cstdint>
#include <vector>

// One side of the polygon: (x1, y1) is the end with the smaller y. The edge counts on scanlines
// y1 <= y < y2.
struct PolyRasterSeg_t {
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  double cur_x = 0.0;  // x on the current scanline

  PolyRasterSeg_t(double in_x1, double in_y1, double in_x2, double in_y2)
      : x1(in_x1), y1(in_y1), x2(in_x2), y2(in_y2) {}

  // cur_x = x at y = now, from the two ends afresh (no slope accumulates over scanlines); ends
  // exactly on the scanline give their own x exactly.
  void CalcCurX(double now);
  // x one unit of y beyond the current scanline: orders edges that meet the scanline at one x.
  double X_InFuture() const;
  // By y1 alone.
  bool operator<(const PolyRasterSeg_t& rhs) const { return y1 < rhs.y1; }
};

struct PolyRasterizer {
  std::vector<PolyRasterSeg_t> masters;  // every side, sorted by y1 once filled
  std::vector<uint32_t> actives;         // masters crossing the scanline, left to right
  int unused_master_index = 0;           // first master not yet activated
  double current_scan_y = 0.0;
  int current_active_index = 0;  // where the next GetRange reads in actives

  // Drops masters with a non-finite coordinate, sorts the rest by y1, empties actives and resets
  // the cursors, so a rasterizer can be filled and scanned again.
  void SortMasters();
  void StartScanline(double y);
  void AdvanceScanline(double y);
  // The next span of the scanline, left to right: x1 < x2 are the crossings rounded up to whole
  // numbers (a crossing at -2.5 gives -1). False when no further pair of edges is left, also when
  // the last edge has no partner; false again until the next scanline.
  bool GetRange(int& x1, int& x2);
  // No master left to activate and none active.
  bool DoneScan() const;

  void RecalcActiveCurX();
  void CleanupFinishedMasters();
  void InsertNewMasters();
};
