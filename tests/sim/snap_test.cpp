// The replay ring: snapshots at every position of the ring keep their doubles, including the
// records whose doubles fall off an 8-byte boundary.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "core/snap_struct.h"

namespace {

TEST(snap_ring, doubles_survive_at_every_ring_position) {
  // Slots lie 260 bytes apart, so every other slot holds its doubles on a 4-byte boundary;
  // writing and reading them field by field must work there too (checked under UBSan).
  auto pat = std::make_unique<path_struct>();
  for (int k : {0, 1, 2, 3, SNAP_RING_SLOTS - 1}) {
    SCOPED_TRACE(k);
    pat->snap[k].lat_lon_ele[0] = 34.5 + k;
    pat->snap[k].lat_lon_ele[1] = -117.25 - k;
    pat->snap[k].lat_lon_ele[2] = 1500.125 * k;
    pat->snap[k].byt_dat[0] = 1;
    pat->snap[k].byt_dat[1] = static_cast<std::uint8_t>(k % 10);
  }

  const auto* ring = reinterpret_cast<const unsigned char*>(&pat->snap[0]);
  for (int k : {0, 1, 2, 3, SNAP_RING_SLOTS - 1}) {
    SCOPED_TRACE(k);
    const double lat = pat->snap[k].lat_lon_ele[0];
    const double lon = pat->snap[k].lat_lon_ele[1];
    const double ele = pat->snap[k].lat_lon_ele[2];
    EXPECT_EQ(lat, 34.5 + k);
    EXPECT_EQ(lon, -117.25 - k);
    EXPECT_EQ(ele, 1500.125 * k);

    // The ring's bytes are what movie files store: record k's latitude sits 8 bytes into it.
    double stored_lat;
    std::memcpy(&stored_lat, ring + 260 * std::size_t(k) + 8, sizeof(stored_lat));
    EXPECT_EQ(stored_lat, 34.5 + k);
    EXPECT_EQ(ring[260 * std::size_t(k) + 136], 1);

    snap_struct copy;
    std::memcpy(&copy, &pat->snap[k], sizeof(copy));
    EXPECT_EQ(std::memcmp(&copy, &pat->snap[k], sizeof(copy)), 0);
  }
}

}  // namespace
