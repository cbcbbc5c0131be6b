// The airport boxes and the cell grid that names each cell's highest airport.
#include "scenery/build/region_airports.h"

#include <algorithm>
#include <cmath>

#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "scenery/build/region_airports_internal.h"
#include "scenery/build/rwy_layout.h"
#include "shell/xdl.h"

namespace {

std::vector<float> apt_lo_x, apt_hi_x, apt_lo_z, apt_hi_z, apt_elev;
std::vector<int> apt_on_parcel;

constexpr int APT_NO_CELL = -1;

// Column (or row) of a coordinate: half + trunc(v * 0.002). A coordinate so far out (or not a
// number) that the product leaves every grid gives a value outside any grid, never an overflow.
int apt_grid_line(float v_m, int half) {
  const float cells = v_m * APT_GRID_CELLS_PER_M;
  if (!(std::fabs(cells) < 1.0e6f)) return cells > 0.0f ? 2000000 : -2000000;
  return half + static_cast<int>(cells);
}

bool apt_owns_no_cells(unsigned char type) { return type == 16 || type == 17 || type == 20; }

}  // namespace

float handle_airport(d3_struct* geo, int type_op) {
  switch (type_op) {
    case APT_GRID_BUILD: {
      apt_lo_x.clear(), apt_hi_x.clear(), apt_lo_z.clear(), apt_hi_z.clear(), apt_elev.clear();
      apt_on_parcel.assign(APT_GRID_COLUMNS * APT_GRID_ROWS, APT_NO_CELL);
      const int last = std::min(apt_lcl_max, static_cast<int>(std::size(apt_lcl_to_wrl)) - 1);
      for (int apt_lcl = 0; apt_lcl <= last; ++apt_lcl) {
        const int apt_wrl = apt_lcl_to_wrl[apt_lcl];
        const bool known = apt_wrl >= 0 && apt_wrl < static_cast<int>(vec_apt.size());
        float lo_x = 9.9e9f, hi_x = -9.9e9f, lo_z = 9.9e9f, hi_z = -9.9e9f;
        // An index outside the world list keeps its place with an empty box: no cells.
        apt_elev.push_back(known ? vec_apt[apt_wrl].ele : 0.0f);
        if (known) {
          const int rwys = static_cast<int>(vec_apt[apt_wrl].rwy.size());
          for (int r = 0; r < rwys; ++r) {
            float corner_xyz[4][3];
            build_rwy_layout(apt_wrl, r, corner_xyz);
            for (const auto& c : corner_xyz) {
              lo_x = std::min(lo_x, c[0]), hi_x = std::max(hi_x, c[0]);
              lo_z = std::min(lo_z, c[2]), hi_z = std::max(hi_z, c[2]);
            }
          }
        }
        lo_x -= APT_BOX_MARGIN_M, hi_x += APT_BOX_MARGIN_M;
        lo_z -= APT_BOX_MARGIN_M, hi_z += APT_BOX_MARGIN_M;
        apt_lo_x.push_back(lo_x), apt_hi_x.push_back(hi_x);
        apt_lo_z.push_back(lo_z), apt_hi_z.push_back(hi_z);
        if (!known || apt_owns_no_cells(vec_apt[apt_wrl].apt_type)) continue;

        // Only the cells inside the grid: a box reaching past a side owns nothing beyond it.
        const int i1 = std::max(apt_grid_line(lo_x, APT_GRID_COLUMNS / 2), 0);
        const int i2 = std::min(apt_grid_line(hi_x, APT_GRID_COLUMNS / 2), APT_GRID_COLUMNS - 1);
        const int j1 = std::max(apt_grid_line(lo_z, APT_GRID_ROWS / 2), 0);
        const int j2 = std::min(apt_grid_line(hi_z, APT_GRID_ROWS / 2), APT_GRID_ROWS - 1);
        const float ele = apt_elev[apt_lcl];
        for (int i = i1; i <= i2; ++i)
          for (int j = j1; j <= j2; ++j) {
            int& owner = apt_on_parcel[i + APT_GRID_COLUMNS * j];
            // The highest airport owns a shared cell; at equal heights the first keeps it.
            if (owner == APT_NO_CELL || apt_elev[owner] < ele) owner = apt_lcl;
          }
      }
      return -1.0f;
    }
    case APT_GRID_QUERY: {
      if (!geo || apt_on_parcel.empty()) return -1.0f;
      const float x = geo->xyz[0], z = geo->xyz[2];
      const int i = apt_grid_line(x, APT_GRID_COLUMNS / 2);
      const int j = apt_grid_line(z, APT_GRID_ROWS / 2);
      if (i < 0 || i >= APT_GRID_COLUMNS || j < 0 || j >= APT_GRID_ROWS) return -1.0f;
      const int a = apt_on_parcel[i + APT_GRID_COLUMNS * j];
      if (a == APT_NO_CELL) return -1.0f;
      if (apt_lo_x[a] <= x && x <= apt_hi_x[a] && apt_lo_z[a] <= z && z <= apt_hi_z[a])
        return apt_elev[a];
      return -1.0f;
    }
    case APT_GRID_RELEASE:
      apt_lo_x.clear(), apt_hi_x.clear(), apt_lo_z.clear(), apt_hi_z.clear(), apt_elev.clear();
      apt_on_parcel.clear();
      apt_on_parcel.shrink_to_fit();  // 1.4 MB that only a region load needs
      return -1.0f;
    default:
      return -1.0f;
  }
}

apt_grid_view_struct REGION_airport_grid() {
  return {apt_lo_x, apt_hi_x, apt_lo_z, apt_hi_z, apt_elev, apt_on_parcel};
}
